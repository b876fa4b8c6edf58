// The user-visible texts of the Marbel whole-farm pages: the report notes
// the frame leaves for the user after a run, page titles and row labels.
#pragma once

#include <QString>

namespace wholefarm_texts {

// ---- notes added to the engine's report contents
inline const QString kNoDataNote = QStringLiteral("No data is available for this report.");
// This note has no place markers and can be added as it stands, unlike the notes below that begin
// with %1. Being inline, each string is one object shared by the source files that include this
// header.
inline const QString kTooFewFarmsNote = QStringLiteral("There are not enough farms to create this report.");
inline const QString kSummedDataError = QStringLiteral("Unable to retrieve summed data from the main database table.");
// Failures the frame reports instead of passing them off as "no data".
inline const QString kQueryFailedNote = QStringLiteral("%1: the report query failed: %2");
// This one concerns the whole page, which is not calculated, while kRowUnreadNote reports single
// farm-years left out of a page that is still made.
inline const QString kRowsNotPairedNote =
    QStringLiteral("%1: the report tables do not list the same farm-years; the page was not calculated.");
// Three values must be filled in, the second being the number of farm-years. With A, 3 and B it
// reads "A: 3 farm-year(s) could not be read and were left out (B)." Chained calls of arg would
// also replace a marker that occurs inside an inserted text; the form of arg that takes several
// strings at once does not.
inline const QString kRowUnreadNote = QStringLiteral("%1: %2 farm-year(s) could not be read and were left out (%3).");
// The limit is written out in the text, so change it together with kMaxCountyColumns in
// wholefarm_codes.h. With 30 counties chosen, five have no column of their own.
inline const QString kCountyColumnsCutNote =
    QStringLiteral("%1: more than 25 counties were chosen; the first 25 are report columns.");
// The report columns are numbered 1 to 25 in wholefarm_codes.h, and cell 26 holds all farms.
inline const QString kBadColumnNote =
    QStringLiteral("%1: a report column has no usable column number; its farms count in the all-farms column only.");

// ---- household to operator pages
inline const QString kHouseholdTitle = QStringLiteral("Household and Personal Expenses");
inline const QString kOwnerEquityTitle = QStringLiteral("Statement Of Owner's Equity");
inline const QString kFinGuidelinesTitle = QStringLiteral("Financial Standards Measures");
// The scorecard page takes its title from here, but its section titles are literals in its own
// source file.
inline const QString kScorecardTitle = QStringLiteral("Lindero Score Card Items");
inline const QString kCropMarketingTitle = QStringLiteral("Crop Production and Marketing Summary");
inline const QString kIncomeExpenseTitle = QStringLiteral("Farm Income Statement");
inline const QString kInventoryChangeTitle = QStringLiteral("Inventory Changes");
inline const QString kNonfarmTitle = QStringLiteral("Nonfarm Summary");
inline const QString kOperatorTitle = QStringLiteral("Operator and Labor Information");
// The expense line added when the setup lists no 6290 line.
inline const QString kMiscExpenseLine = QStringLiteral("Miscellaneous");
// Differs from kSummedDataError in naming the lvst general table, so keep the two apart when
// rewording either.
inline const QString kNonfarmSummedDataError =
    QStringLiteral("Unable to retrieve summed data from the main database lvst general table.");

} // namespace wholefarm_texts

namespace wholefarm_texts {

// ---- profitability
inline const QString kProfitabilityTitle = QStringLiteral("Profitability Measures");
// The cost and market headings differ in one word, which is what tells the reader the basis of the
// figures below.
inline const QString kProfitabilityCostSection = QStringLiteral("Profitability (assets valued at cost)");
inline const QString kProfitabilityMarketSection = QStringLiteral("Profitability (assets valued at market)");

} // namespace wholefarm_texts

namespace wholefarm_texts {

// ---- balance sheet
inline const QString kBalanceSheetCostTitle = QStringLiteral("Balance Sheet at Cost Values");
// The title for list code 6, whose page class also serves code 5 with the cost title, so the page
// has to choose between the two.
inline const QString kBalanceSheetMarketTitle = QStringLiteral("Balance Sheet at Market Values");
inline const QString kBsAssets = QStringLiteral("Assets");
inline const QString kBsCurrentFarmAssets = QStringLiteral("Current Farm Assets");
inline const QString kBsIntermediateFarmAssets = QStringLiteral("Intermediate Farm Assets");
inline const QString kBsLongTermFarmAssets = QStringLiteral("Long Term Farm Assets");
inline const QString kBsLiabilities = QStringLiteral("Liabilities");
inline const QString kBsCurrentFarmLiabilities = QStringLiteral("Current Farm Liabilities");
inline const QString kBsRatioAnalysis = QStringLiteral("Ratio Analysis");

} // namespace wholefarm_texts

namespace wholefarm_texts {

// ---- financial summary
inline const QString kFinancialSummaryTitle = QStringLiteral("Financial Summary");
// Belongs to list code 114, which shares its page class with code 14 and kFinancialSummaryTitle.
inline const QString kFinancialSummaryNoDeferredTitle =
    QStringLiteral("Financial Summary Excluding Deferred Liabilities");
inline const QString kFsIncomeStatement = QStringLiteral("Income Statement");
// The scorecard page has a section with this same wording as its own literal, so a change here
// does not reach it.
inline const QString kFsProfitabilityCost = QStringLiteral("Profitability (cost)");
inline const QString kFsProfitabilityMarket = QStringLiteral("Profitability (market)");
// Qt menus and buttons take a single ampersand as a shortcut mark, so this text would need it
// doubled there; drawn as plain text it is right as it stands.
inline const QString kFsLiquidity = QStringLiteral("Liquidity & Repayment (end of year)");
inline const QString kFsSolvencyCost = QStringLiteral("Solvency (end of year at cost)");
inline const QString kFsSolvencyMarket = QStringLiteral("Solvency (end of year at market)");
inline const QString kFsNonfarm = QStringLiteral("Nonfarm Information");
inline const QString kFsCropAcres = QStringLiteral("Crop Acres");

} // namespace wholefarm_texts

namespace wholefarm_texts {

// ---- summary income statement and cash flow statement
inline const QString kSummaryIncomeStatementTitle = QStringLiteral("Summary Farm Income Statement");
// The three headings below follow the usual division of a cash flow statement into operating,
// investing and financing activities.
inline const QString kCashFlowTitle = QStringLiteral("Statement Of Cash Flows");
inline const QString kCfOperating = QStringLiteral("Cash Provided By Operating Activities");
inline const QString kCfInvesting = QStringLiteral("Cash Provided By Investing Activities");
inline const QString kCfFinancing = QStringLiteral("Cash Provided By Financing Activities");

} // namespace wholefarm_texts

namespace wholefarm_texts {

// ---- depreciation and liquidity
inline const QString kDepreciationTitle = QStringLiteral("Depreciation");
inline const QString kDeprMachinery = QStringLiteral("Machinery and Equipment");
inline const QString kDeprTitledVehicles = QStringLiteral("Titled Vehicles");
inline const QString kDeprBuildings = QStringLiteral("Buildings and Improvements");
inline const QString kLiquidityTitle = QStringLiteral("Liquidity & Repayment Capacity Measures");
inline const QString kLqLiquidity = QStringLiteral("Liquidity");
// Written with a small c, while the scorecard page has its own literal "Repayment Capacity"; the
// two are independent, so a search for one with matching case misses the other.
inline const QString kLqRepaymentCapacity = QStringLiteral("Repayment capacity");

} // namespace wholefarm_texts
