// The whole-farm pages the program registers: each section code gets its
// page class, with the preview help number the master expects.
#include "reports/marbel/marbel_page_registry.h"
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_wf_balance_sheet_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_cash_flow_stmt_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_depreciation_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_financial_summary_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_liquidity_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_profitability_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_summary_inc_stmt_rep_seg.h"
#include "reports/marbel/wholefarm/wholefarm_pages.h"

// Registers the whole-farm pages in a fresh registry, asks for each section code's factory, and
// checks the class and help number of the page it makes. The fixture supplies the reporter that
// every page request carries.
class PageRegistrationTest : public WholeFarmTestBase
{ };

TEST_F(PageRegistrationTest, SectionCodesMakeTheirPages)
{
    open();
    TMarbelPageRegistry registry;
    RegisterWholeFarmPages(registry);
    // An unregistered code gives a null page, which the caller reports as a failed cast.
    const auto make = [&](int code) -> std::unique_ptr<TVmCustomReportSegment> {
        const TMarbelPageFactory* factory = registry.WholeFarmPage(code);
        if (!factory)
            return nullptr;
        TMarbelPageRequest request;
        request.Reporter = reporter.get();
        return (*factory)(request);
    };
    // The pointer argument is always null and only carries the type to Page, sparing an explicit
    // template argument. ASSERT_NE leaves just this lambda, so the remaining codes are still
    // checked.
    const auto is = [&]<class Page>(int code, Page*) {
        auto page = make(code);
        ASSERT_NE(dynamic_cast<Page*>(page.get()), nullptr) << code;
        EXPECT_EQ(static_cast<TVmMb_Wf_SegmentFrame*>(page.get())->FHelpContext, 0) << code;
    };
    is(2, static_cast<TVmMb_Wf_Depreciation_RepSeg*>(nullptr));
    is(3, static_cast<TVmMb_Wf_Profitability_RepSeg*>(nullptr));
    is(4, static_cast<TVmMb_Wf_Liquidity_RepSeg*>(nullptr));
    is(5, static_cast<TVmMb_Wf_BalanceSheet_RepSeg*>(nullptr));
    is(6, static_cast<TVmMb_Wf_BalanceSheet_RepSeg*>(nullptr));
    is(7, static_cast<TVmMb_Wf_CashFlowStmt_RepSeg*>(nullptr));
    // Codes 14 and 114 share one class, as 5 and 6 do; the code, not the class, tells them apart.
    is(14, static_cast<TVmMb_Wf_FinancialSummary_RepSeg*>(nullptr));
    is(114, static_cast<TVmMb_Wf_FinancialSummary_RepSeg*>(nullptr));
    is(15, static_cast<TVmMb_Wf_SummaryIncStmt_RepSeg*>(nullptr));
    // Balance sheets: cost values for 5, market for 6.
    EXPECT_EQ(TMarbelPageRegistry::WholeFarmValueMethod(5), 2);
    EXPECT_EQ(TMarbelPageRegistry::WholeFarmValueMethod(6), 1);
}
