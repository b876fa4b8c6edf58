/*
 * Keeps the factories that make the Marbel report pages: a hash by section code for whole-farm
 * pages, single slots for crop and livestock pages. Registering a page again replaces its earlier
 * factory. Lookups return a pointer into the registry itself, so a caller must not hold one across
 * a later registration or Clear.
 */
#include "reports/marbel/marbel_page_registry.h"

#include "reports/marbel/marbel_codes.h"

TMarbelPageRegistry& TMarbelPageRegistry::Global()
{
    static TMarbelPageRegistry registry;
    return registry;
}

void TMarbelPageRegistry::RegisterWholeFarmPage(int sectionCode, TMarbelPageFactory factory)
{
    m_wholeFarm.insert(sectionCode, std::move(factory));
}

void TMarbelPageRegistry::RegisterCropPage(TMarbelPageFactory factory, bool grownAfterCoverCrop)
{
    (grownAfterCoverCrop ? m_cropGrownAfterCoverCrop : m_crop) = std::move(factory);
}

void TMarbelPageRegistry::RegisterLivestockPage(TMarbelPageFactory factory)
{
    m_livestock = std::move(factory);
}

const TMarbelPageFactory* TMarbelPageRegistry::WholeFarmPage(int sectionCode) const
{
    const auto it = m_wholeFarm.constFind(sectionCode);
    return it == m_wholeFarm.constEnd() ? nullptr : &*it;
}

const TMarbelPageFactory* TMarbelPageRegistry::CropPage(bool grownAfterCoverCrop) const
{
    // The two crop slots do not stand in for each other: with only the ordinary crop page
    // registered, asking for the cover-crop page gives nullptr.
    const TMarbelPageFactory& f = grownAfterCoverCrop ? m_cropGrownAfterCoverCrop : m_crop;
    return f ? &f : nullptr;
}

const TMarbelPageFactory* TMarbelPageRegistry::LivestockPage() const
{
    return m_livestock ? &m_livestock : nullptr;
}

void TMarbelPageRegistry::Clear()
{
    m_wholeFarm.clear();
    m_crop = nullptr;
    m_cropGrownAfterCoverCrop = nullptr;
    m_livestock = nullptr;
}

int TMarbelPageRegistry::WholeFarmValueMethod(int sectionCode)
{
    return sectionCode >= 0 && sectionCode <= 5 ? mvmCost : mvmMarket;
}
