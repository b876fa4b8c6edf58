// The codes of the Marbel whole-farm pages: report column codes the frame
// treats apart, the categories whose columns are numbered by position, the
// all-farms cell and the help number a page starts with.
#pragma once

namespace wholefarm_codes {

// Report column codes (reportcolcode).
inline constexpr int kColYears = 1;
inline constexpr int kColYearsReversed = 2;
inline constexpr int kColStateCounty = 20;
inline constexpr int kColFarmType = 103;
inline constexpr int kColFarmAcres = 104;
inline constexpr int kColGrossIncome = 105;
inline constexpr int kColFarmNetReturn = 106;
inline constexpr int kColFarmAssets = 107;
inline constexpr int kColDebtToAsset = 108;
inline constexpr int kColOperatorAge = 109;
inline constexpr int kColYearsFarming = 110;
inline constexpr int kColBusinessType = 111;
inline constexpr int kColLvstNetReturn = 303;
inline constexpr int kColLvstEntSize = 304;

// Categories (CategoryId of the first column row) whose columns are
// numbered by their place among the visible rows.
inline constexpr int kCatStateCounty = 20;
inline constexpr int kCatPositional1 = 305;
inline constexpr int kCatPositional2 = 306;
// Categories whose unplaced farms still count in the all-farms column.
inline constexpr int kCatFarmNetReturn = 106;
inline constexpr int kCatCropNetReturn = 205;
inline constexpr int kCatLvstNetReturn = 303;

// Report columns 1 to 25; cell 26 is every placed farm.
inline constexpr int kLastReportColumn = 25;
inline constexpr int kAllFarmsCell = 26;
// Counties beyond this many are not columns of their own.
inline constexpr int kMaxCountyColumns = 25;

// The help number of a page's preview section until the master resets it.
inline constexpr int kWholeFarmHelpContext = 7950;

// Business types (TypeOfBusiness) and valuation methods
// (SorvikBsValuationMethod, iProfitValMethod, iSolvencyValMethod).
inline constexpr int kSoleProprietor = 1;
inline constexpr int kLastBusinessType = 6;
inline constexpr int kValMarketOnly = 1;
inline constexpr int kValCostOnly = 2;
inline constexpr int kValBoth = 3;
// The page's VmMb_ValueMethod.
inline constexpr int kPageMarketValues = 1;
inline constexpr int kPageCostValues = 2;

inline bool HasCostValues(int method)
{
    return method == kValCostOnly || method == kValBoth;
}
inline bool HasMarketValues(int method)
{
    return method == kValMarketOnly || method == kValBoth;
}

// List codes of the whole-farm pages (the Marbel report list's sections).
inline constexpr int kListIncomeExpense = 0;
inline constexpr int kListInventoryChange = 1;
inline constexpr int kListFinGuidelines = 8;
inline constexpr int kListCropMarketing = 9;
inline constexpr int kListHousehold = 11;
inline constexpr int kListOperator = 12;
inline constexpr int kListNonfarm = 13;
inline constexpr int kListOwnerEquity = 16;
inline constexpr int kListScorecard = 20;
inline constexpr int kListDepreciation = 2;
inline constexpr int kListProfitability = 3;
inline constexpr int kListLiquidity = 4;
// One balance sheet page class at cost and one at market values.
inline constexpr int kListBalanceSheetCost = 5;
inline constexpr int kListBalanceSheetMarket = 6;
inline constexpr int kListCashFlow = 7;
// One financial summary page class with and one without deferred
// liabilities in the market figures.
inline constexpr int kListFinancialSummary = 14;
inline constexpr int kListFinancialSummaryNoDeferred = 114;
inline constexpr int kListSummaryIncomeStatement = 15;

} // namespace wholefarm_codes
