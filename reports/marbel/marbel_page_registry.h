// Where the Marbel report pages come from: the whole-farm pages (by section
// code) and the crop and livestock enterprise pages register a factory
// here, and the Marbel report master asks for the page of each entry of a
// run.  The master does not know the page classes, so the page kinds can
// be added without touching it.
//
//     TMarbelPageRegistry::Global().RegisterWholeFarmPage(3, [](const TMarbelPageRequest& r) {
//         auto page = std::make_unique<TVmMb_Wf_Profitability_RepSeg>(r.Reporter);
//         page->FHelpContext = 0;
//         return page;
//     });
//
// The master then sets on every page it gets: VmMb_ReportControls (its own
// copy of the run's report control data), VmMb_ValueMethod,
// VmMb_DoingBatchReps, VmMb_QueryDesc and VmMb_bLastPage.  A factory sets
// what is the page's own (its help context, its pick, the layout).
#pragma once

#include <QHash>
#include <functional>
#include <memory>

#include "core/vm_decl.h"

class TVmCustomReportSegment;
class TVmMarbelReporter;

// The master's layout settings every page copies.
struct TMarbelPageLayout
{
    double TitleWidthInch = 2.25;
    double ColumnWidthInch = 0.875;
    int YearsPerPage = 6;
};

struct TMarbelPageRequest
{
    TVmMarbelReporter* Reporter = nullptr;
    // The page's entry of the run (section code, crop or livestock pick).
    const TEnterprisePickObj* Pick = nullptr;
    // The run's report control data as the page will get it.
    const TReportControlData* ReportControls = nullptr;
    TMarbelPageLayout Layout;
};

using TMarbelPageFactory = std::function<std::unique_ptr<TVmCustomReportSegment>(const TMarbelPageRequest&)>;

class TMarbelPageRegistry
{
public:
    // The program's registry, filled at start-up by the page kinds.
    static TMarbelPageRegistry& Global();

    void RegisterWholeFarmPage(int sectionCode, TMarbelPageFactory factory);
    // The crop enterprise page, and the page of runs whose columns are the
    // "Grown after Cover Crop" groups.
    void RegisterCropPage(TMarbelPageFactory factory, bool grownAfterCoverCrop = false);
    void RegisterLivestockPage(TMarbelPageFactory factory);

    // nullptr when nothing is registered for it.
    const TMarbelPageFactory* WholeFarmPage(int sectionCode) const;
    const TMarbelPageFactory* CropPage(bool grownAfterCoverCrop) const;
    const TMarbelPageFactory* LivestockPage() const;

    void Clear();

    // The asset valuation a whole-farm section prints with: market values
    // for sections 0 to 5, cost values for the others.
    static int WholeFarmValueMethod(int sectionCode);

private:
    QHash<int, TMarbelPageFactory> m_wholeFarm;
    TMarbelPageFactory m_crop;
    TMarbelPageFactory m_cropGrownAfterCoverCrop;
    TMarbelPageFactory m_livestock;
};
