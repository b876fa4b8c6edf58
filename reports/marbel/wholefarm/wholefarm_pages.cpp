/*
 * Connects each whole-farm list code with a factory that creates its page. Registration stores
 * factories and creates no page; a page comes into being when its factory is called with a
 * request, which supplies the reporter and the layout. Two page classes are registered under two
 * codes each, so the 18 codes lead to 16 classes.
 */
#include "reports/marbel/wholefarm/wholefarm_pages.h"

#include <memory>

#include "reports/marbel/marbel_page_registry.h"
#include "reports/marbel/vm_marbel_reporter.h"
#include "reports/marbel/wholefarm/vm_mb_wf_balance_sheet_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_cash_flow_stmt_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_crop_marketing_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_depreciation_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_fin_guidelines_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_financial_summary_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_household_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_income_expense_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_inventory_change_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_liquidity_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_nonfarm_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_operator_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_profitability_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_scorecard_items_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_state_own_equity_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_summary_inc_stmt_rep_seg.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"

namespace {

// The master's layout goes into every page; the help number of a
// whole-farm page's preview section is 0.
template <class Page>
TMarbelPageFactory pageFactory()
{
    // The lambda captures nothing and reads the request at the time of the call, so each page gets
    // the layout of its own request. Page must be constructible from the reporter and derive from
    // TVmCustomReportSegment. The caller owns the returned page.
    return [](const TMarbelPageRequest& r) -> std::unique_ptr<TVmCustomReportSegment> {
        auto page = std::make_unique<Page>(r.Reporter);
        // Set after construction, so it replaces whatever help number the page started with.
        page->FHelpContext = 0;
        // The three layout values are assigned, not passed to the constructor, so code that runs
        // inside a page's constructor must not rely on them.
        page->FTitleWidthInch = r.Layout.TitleWidthInch;
        page->FColWidthInch = r.Layout.ColumnWidthInch;
        page->FYRS_PER_PAGE = r.Layout.YearsPerPage;
        return page;
    };
}

} // namespace

// The registry is passed in, so the same set of pages can be entered into a registry other than
// the global one. A new page needs a list code in wholefarm_codes.h, its include above and a line
// here.
void RegisterWholeFarmPages(TMarbelPageRegistry& registry)
{
    using namespace wholefarm_codes;
    registry.RegisterWholeFarmPage(kListIncomeExpense, pageFactory<TVmMb_Wf_IncomeExpense_RepSeg>());
    registry.RegisterWholeFarmPage(kListInventoryChange, pageFactory<TVmMb_Wf_InventoryChange_RepSeg>());
    registry.RegisterWholeFarmPage(kListFinGuidelines, pageFactory<TVmMb_Wf_FinGuideLines_RepSeg>());
    registry.RegisterWholeFarmPage(kListCropMarketing, pageFactory<TVmMb_Wf_CropMarketing_RepSeg>());
    registry.RegisterWholeFarmPage(kListHousehold, pageFactory<TVmMb_Wf_Household_RepSeg>());
    registry.RegisterWholeFarmPage(kListOperator, pageFactory<TVmMb_Wf_Operator_RepSeg>());
    registry.RegisterWholeFarmPage(kListNonfarm, pageFactory<TVmMb_Wf_Nonfarm_RepSeg>());
    registry.RegisterWholeFarmPage(kListOwnerEquity, pageFactory<TVmMb_Wf_StateOwnEquity_RepSeg>());
    registry.RegisterWholeFarmPage(kListScorecard, pageFactory<TVmMb_Wf_ScoreCardItems_RepSeg>());
    registry.RegisterWholeFarmPage(kListProfitability, pageFactory<TVmMb_Wf_Profitability_RepSeg>());
    // One page class at cost and at market values: the master sets the
    // value method.
    registry.RegisterWholeFarmPage(kListBalanceSheetCost, pageFactory<TVmMb_Wf_BalanceSheet_RepSeg>());
    // This factory does the same as the one for the cost code. The list code is not passed to the
    // page, so the basis has to be set on the page after it is created.
    registry.RegisterWholeFarmPage(kListBalanceSheetMarket, pageFactory<TVmMb_Wf_BalanceSheet_RepSeg>());
    // With and without deferred liabilities: the page reads the code the
    // master puts into reporthistcode.
    registry.RegisterWholeFarmPage(kListFinancialSummary, pageFactory<TVmMb_Wf_FinancialSummary_RepSeg>());
    // Codes 14 and 114 also share one class, and the factory does not tell the page which of them
    // was asked for.
    registry.RegisterWholeFarmPage(kListFinancialSummaryNoDeferred, pageFactory<TVmMb_Wf_FinancialSummary_RepSeg>());
    registry.RegisterWholeFarmPage(kListSummaryIncomeStatement, pageFactory<TVmMb_Wf_SummaryIncStmt_RepSeg>());
    registry.RegisterWholeFarmPage(kListCashFlow, pageFactory<TVmMb_Wf_CashFlowStmt_RepSeg>());
    registry.RegisterWholeFarmPage(kListDepreciation, pageFactory<TVmMb_Wf_Depreciation_RepSeg>());
    registry.RegisterWholeFarmPage(kListLiquidity, pageFactory<TVmMb_Wf_Liquidity_RepSeg>());
}
