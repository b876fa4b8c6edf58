/*
 * Builds the owner equity statement by adding up stored farm figures per report column. For each
 * farm ReadFarm fills m_farm from two tables, then AddFarm places its values in numbered rows and
 * adds them to the sums. After the last farm Derive turns the signs of the deductions, and
 * PageRows lays the rows out in print order. The row numbers tie these steps together: the value
 * list in AddFarm, kNegatedRows and EquityLines must agree on them.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_state_own_equity_rep_seg.h"

#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

namespace {
// Rows printed as deductions.
constexpr int kNegatedRows[] = {4, 5, 6, 10, 16, 17, 20, 25};
} // namespace

// Totals such as rows 11, 18, 21 and 22 are added up from the farm's stored totals and are not
// recomputed from the lines above them. The owner wages are the exception to plain copying, as
// they change rows 2, 3 and 4.
void TOwnerEquitySums::AddFarm(const TMbWfOwnerEquityFarm& f, int column)
{
    // The wages are added to net farm income in row 2, so they have to leave personal income, or
    // they would count twice. The part that goes to family living comes back separately in
    // familyLivingAdded and is added to row 4.
    const TMbWfOwnerWageShift shift = ShiftOwnerWages(f.dNetNonfarmIncome, f.dOwnersWages);
    // The position in this list is the row number, and the leading 0 fills the unused row 0.
    // Inserting a value in the middle renumbers the rows after it, which kNegatedRows and
    // EquityLines would then miss. Example for row 2: a net farm income of 50,000 with owner wages
    // of 12,000 gives 62,000.
    const std::array<double, kRows + 1> values = {0,
                                                  f.dBegNetWorth,
                                                  f.dNetFarmIncome + f.dOwnersWages,
                                                  shift.nonfarmIncome,
                                                  f.dFamilyLivingExpRep + shift.familyLivingAdded,
                                                  f.dDividendsPaid,
                                                  f.dIncomeTax,
                                                  f.dChangeInNonfarmAssets,
                                                  f.dChangeInNonfarmAcctsPayable,
                                                  f.dOtherCashFlows,
                                                  f.dCashFlowDiscrepancy,
                                                  f.dTotalChangeInRetEarnings,
                                                  f.dCapitalContributions,
                                                  f.dCashGiftsAndInheritances,
                                                  f.dDebtsForgiven,
                                                  f.dCapitalLossOnRepossessions,
                                                  f.dGiftsGiven,
                                                  f.dCapitalDistributions,
                                                  f.dTotalChangeInContributedCap,
                                                  f.dChangeInMktValueOfCapAssets,
                                                  f.dChangeInDeferredLiabilities,
                                                  f.dTotalChangeInMarketValue,
                                                  f.dChangeInNetWorth,
                                                  f.dEndingNetWorthCalculated,
                                                  f.dEndingNetWorthReported,
                                                  f.dEquityDiscrepancy,
                                                  f.dOwnersWages};
    // The count and the values go into a cell in the same pass, so for each cell numfarms and the
    // row sums cover the same farms.
    ForColumnAndAll(column, [&](size_t cell) {
        numfarms[cell] += 1;
        for (int row = 1; row <= kRows; ++row)
            db_data[size_t(row)][cell] += values[size_t(row)];
    });
}

// Call this once, after the last AddFarm. The signs are turned in place, so a family living sum of
// 90,000 becomes -90,000 and a second call would make it 90,000 again. A farm added afterwards
// would enter the turned rows with the wrong sign.
void TOwnerEquitySums::Derive()
{
    for (int row : kNegatedRows)
        for (double& value : db_data[size_t(row)])
            value = -value;
}

// ---- the segment

namespace {

using F = TMbWfOwnerEquityFarm;
// These three values share the record type with the FM_Stmts values but come from another table. A
// column added here also needs its own assignment in ReadFarm, or its value is dropped with the
// local record.
constexpr TMbFieldMap<F> kPrflqFields[] = {
    {"IncomeTax", &F::dIncomeTax}, {"ChangeInNetWorth", &F::dChangeInNetWorth}, {"OwnersWages", &F::dOwnersWages}};
constexpr TMbFieldMap<F> kStmtsFields[] = {
    {"BeginningNetWorth", &F::dBegNetWorth},
    {"NetFarmIncome", &F::dNetFarmIncome},
    {"NetNonfarmIncome", &F::dNetNonfarmIncome},
    {"FamilyLivingExpenseReported", &F::dFamilyLivingExpRep},
    {"DividendsPaid", &F::dDividendsPaid},
    {"ChangeInNonfarmAssets", &F::dChangeInNonfarmAssets},
    {"ChangeInNonfarmAcctsPayable", &F::dChangeInNonfarmAcctsPayable},
    {"OtherCashFlows", &F::dOtherCashFlows},
    {"CashFlowDiscrepancy", &F::dCashFlowDiscrepancy},
    {"TotalChangeInRetainedEarnings", &F::dTotalChangeInRetEarnings},
    {"CapitalContributions", &F::dCapitalContributions},
    {"CashGiftsAndInheritances", &F::dCashGiftsAndInheritances},
    {"DebtsForgiven", &F::dDebtsForgiven},
    {"CapitalLossOnRepossessions", &F::dCapitalLossOnRepossessions},
    {"GiftsGiven", &F::dGiftsGiven},
    {"CapitalDistributions", &F::dCapitalDistributions},
    {"TotalChangeInContributedCap", &F::dTotalChangeInContributedCap},
    {"ChangeInMktValueOfCapAssets", &F::dChangeInMktValueOfCapAssets},
    {"ChangeInDeferredLiabilities", &F::dChangeInDeferredLiabilities},
    {"TotalChangeInMarketValue", &F::dTotalChangeInMarketValue},
    {"EndingNetWorthCalculated", &F::dEndingNetWorthCalculated},
    {"EndingNetWorthReported", &F::dEndingNetWorthReported},
    {"EquityDiscrepancy", &F::dEquityDiscrepancy},
};

// A line of the page: its label (already at its printed width) and its row
// of the sums; row 0 is a blank line.  A line with `whenNotZero` prints
// only when the all-farms sum of its row is not 0.
struct EquityLine
{
    // The width differs between lines, so the label is stored padded and is passed on to MbItem
    // unchanged.
    QString label;
    int row;
    bool whenNotZero;
};

// leftJustified fills up with spaces and does not cut a longer label: at width 40, "Gifts given"
// with its 11 characters gets 29 spaces.
QString Padded(const char* label, int width)
{
    return QString::fromLatin1(label).leftJustified(width);
}

// The print order is not the row order: row 25 follows row 4, for example. Rows 10, 23 and 26 are
// summed but have no line here.
std::vector<EquityLine> EquityLines()
{
    const auto line = [](const char* label, int row) { return EquityLine{Padded(label, 40), row, false}; };
    // An empty pair of braces makes a line with row 0 and whenNotZero false, which PageRows turns
    // into a spacer.
    return {line("Beginning net worth", 1),
            {},
            line("Net farm income", 2),
            line("Personal income", 3),
            line("Family living/owner withdrawals", 4),
            line("Discrepancy", 25),
            line("Dividends paid", 5),
            line("Income taxes (accrued)", 6),
            line("Change in personal assets", 7),
            line("Change in nonfarm accounts payable", 8),
            {Padded("Other cash flows", 35), 9, true},
            line("Total change in retained earnings", 11),
            {},
            line("Captial contributions", 12),
            line("Gifts and inheritances received", 13),
            line("Debts forgiven", 14),
            {Padded("Capital loss on repossessions", 35), 15, true},
            line("Gifts given", 16),
            line("Capital distributions", 17),
            line("Total change in contributed capital", 18),
            {},
            {QStringLiteral("Chg in mkt value of capital assets"), 19, false},
            line("Change in deferred liabilities (-)", 20),
            line("Total change in market valuation", 21),
            {},
            line("Total change in net worth", 22),
            {},
            line("Ending net worth", 24)};
}

} // namespace

// The order matters, because ReadFarm addresses the tables by position: 0 is FM_Genin, 1 is
// FM_Stmts and 2 is FM_Prflq.
QStringList TVmMb_Wf_StateOwnEquity_RepSeg::Tables() const
{
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Stmts"), QStringLiteral("FM_Prflq")};
}

QString TVmMb_Wf_StateOwnEquity_RepSeg::PageTitle() const
{
    return wholefarm_texts::kOwnerEquityTitle;
}

// The two valuation methods of the run affect the line count here, while PageRows builds its lines
// without looking at them.
int TVmMb_Wf_StateOwnEquity_RepSeg::PageLineCount() const
{
    return ValuationLineCount(VmMb_ReportControls.iProfitValMethod, VmMb_ReportControls.iSolvencyValMethod);
}

// Each table is read into its own local record. On failure the method returns false with m_farm
// already reset to zeros, so no values of the previous farm stay behind. If FM_Stmts fails,
// FM_Prflq is not read.
bool TVmMb_Wf_StateOwnEquity_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    m_farm = F();
    F stmts, prflq;
    if (!MbReadRecord<F>(rows.Table(1), kStmtsFields, stmts, failedColumn) ||
        !MbReadRecord<F>(rows.Table(2), kPrflqFields, prflq, failedColumn))
        return false;
    // Taking the whole FM_Stmts record first and then the three FM_Prflq fields is essential: the
    // other way round, the zeros of stmts would overwrite income tax, change in net worth and
    // owner wages.
    m_farm = stmts;
    m_farm.dIncomeTax = prflq.dIncomeTax;
    m_farm.dChangeInNetWorth = prflq.dChangeInNetWorth;
    m_farm.dOwnersWages = prflq.dOwnersWages;
    return true;
}

std::vector<TMbPageRow> TVmMb_Wf_StateOwnEquity_RepSeg::PageRows() const
{
    // These are the counts inherited from the frame, not the numfarms kept inside m_sums.
    const i_reportarray& counts = numfarms;
    std::vector<TMbPageRow> rows;
    for (const EquityLine& line : EquityLines()) {
        if (line.row == 0) {
            rows.push_back(MbSpacer());
            continue;
        }
        const r_reportarray& values = m_sums.Row(line.row);
        // The test looks at the all-farms cell, so an optional line is present for the whole page
        // or absent from it, whatever a single column holds.
        if (line.whenNotZero && values[kAllFarmsColumn] == 0)
            continue;
        // The values are still sums. They go out together with the farm counts, and no average is
        // worked out in this method.
        rows.push_back(MbItem(line.label, values, counts, counts, 0, true));
    }
    return rows;
}
