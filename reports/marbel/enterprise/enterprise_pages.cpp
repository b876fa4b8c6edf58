#include "reports/marbel/enterprise/enterprise_pages.h"

#include <memory>

#include "reports/marbel/enterprise/vm_mb_cp_enterprise_rep_seg.h"
#include "reports/marbel/enterprise/vm_mb_cp_grown_after_cc_rep_seg.h"
#include "reports/marbel/enterprise/vm_mb_lv_enterprise_rep_seg.h"
#include "reports/marbel/marbel_page_registry.h"
#include "reports/marbel/vm_marbel_reporter.h"

namespace {

// An enterprise page of a pick, with the master's layout.
template <class Page, auto Pick>
std::unique_ptr<TVmCustomReportSegment> makePage(const TMarbelPageRequest& r)
{
    auto page = std::make_unique<Page>(r.Reporter);
    page->FHelpContext = 0;
    (*page).*Pick = r.Pick;
    page->FTitleWidthInch = r.Layout.TitleWidthInch;
    page->FColWidthInch = r.Layout.ColumnWidthInch;
    page->FYRS_PER_PAGE = r.Layout.YearsPerPage;
    return page;
}

} // namespace

void RegisterEnterprisePages(TMarbelPageRegistry& registry)
{
    registry.RegisterCropPage(makePage<TVmMb_Cp_Enterprise_RepSeg, &TVmMb_Cp_Enterprise_RepSeg::MyCropReportInfo>);
    // Runs whose columns are the "Grown after Cover Crop" groups get the
    // cover-crop page for every crop pick.
    registry.RegisterCropPage(makePage<TVmMb_Cp_GrownAfterCC_RepSeg, &TVmMb_Cp_GrownAfterCC_RepSeg::MyCropReportInfo>,
                              true);
    registry.RegisterLivestockPage(makePage<TVmMb_Lv_Enterprise_RepSeg, &TVmMb_Lv_Enterprise_RepSeg::MyLvstReportInfo>);
}
