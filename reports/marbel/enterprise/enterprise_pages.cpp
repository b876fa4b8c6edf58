#include "reports/marbel/enterprise/enterprise_pages.h"

#include <memory>

#include "reports/marbel/enterprise/vm_mb_cp_enterprise_rep_seg.h"
#include "reports/marbel/enterprise/vm_mb_lv_enterprise_rep_seg.h"
#include "reports/marbel/marbel_page_registry.h"
#include "reports/marbel/vm_marbel_reporter.h"

void RegisterEnterprisePages(TMarbelPageRegistry& registry)
{
    registry.RegisterCropPage([](const TMarbelPageRequest& r) -> std::unique_ptr<TVmCustomReportSegment> {
        auto page = std::make_unique<TVmMb_Cp_Enterprise_RepSeg>(r.Reporter);
        page->FHelpContext = 0;
        page->MyCropReportInfo = r.Pick;
        page->FTitleWidthInch = r.Layout.TitleWidthInch;
        page->FColWidthInch = r.Layout.ColumnWidthInch;
        page->FYRS_PER_PAGE = r.Layout.YearsPerPage;
        return page;
    });
    registry.RegisterLivestockPage([](const TMarbelPageRequest& r) -> std::unique_ptr<TVmCustomReportSegment> {
        auto page = std::make_unique<TVmMb_Lv_Enterprise_RepSeg>(r.Reporter);
        page->FHelpContext = 0;
        page->MyLvstReportInfo = r.Pick;
        page->FTitleWidthInch = r.Layout.TitleWidthInch;
        page->FColWidthInch = r.Layout.ColumnWidthInch;
        page->FYRS_PER_PAGE = r.Layout.YearsPerPage;
        return page;
    });
}
