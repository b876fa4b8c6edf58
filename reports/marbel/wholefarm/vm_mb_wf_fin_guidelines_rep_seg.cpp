/*
 * Sums farms' figures into rows of two halves and turns them into financial ratios per report
 * column. Halves 1 and 2 mean beginning and end for balance-sheet rows, cost and market for
 * profitability rows; other rows go to one half or both. ZeroSums copies the report controls into
 * a new TGuideSums, ReadFarm fills m_farm, AddFarm adds it, and Derive computes ratios from the
 * finished sums. Page classes then describe their rows as sections, and GuideSectionRows looks up
 * the cells and the farm counts for each.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_fin_guidelines_rep_seg.h"

#include "core/general_utilities.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

void TGuideSums::AddFarm(const TMbWfGuideFarm& farm, int column)
{
    ForColumnAndAll(column, [&](size_t cell) { AddToCell(farm, cell); });
}

void TGuideSums::AddSheet(int half, const TMbWfGuideSheet& sheet, bool costValues, bool marketValues, size_t cell)
{
    // The same adjustment goes into current and total figures, keeping the sheet consistent: loans
    // counted as current liabilities are also farm liabilities.
    const TMbWfCccAdjustment ccc = CccAdjustment(m_options.cccTreatment, sheet.ccc);
    const double currentAssets = sheet.totfmca + ccc.assets;
    const double currentLiabilities = sheet.totfmcl + ccc.liabilities;
    Cell(half, kCurrentAssets, cell) += currentAssets;
    Cell(half, kCurrentLiabilities, cell) += currentLiabilities;
    Cell(half, kWorkingCapital, cell) += currentAssets - currentLiabilities;
    if (marketValues) {
        Cell(half, kMarketFarmAssets, cell) += sheet.totmktfma + ccc.assets;
        Cell(half, kMarketFarmLiabilities, cell) += sheet.totfarml + sheet.totfarmdl + ccc.liabilities;
    }
    if (costValues) {
        Cell(half, kCostFarmAssets, cell) += sheet.totcstfma + ccc.assets;
        Cell(half, kCostFarmLiabilities, cell) += sheet.totfarml + ccc.liabilities;
    }
}

void TGuideSums::AddToCell(const TMbWfGuideFarm& f, size_t cell)
{
    // Two tests decide what a farm adds to the profitability rows: its own valuation method here,
    // and below also the report's. The counts numfms_c and numfms_m follow the farm's method
    // alone.
    const bool cost = wholefarm_codes::HasCostValues(f.BS_vmeth);
    const bool market = wholefarm_codes::HasMarketValues(f.BS_vmeth);
    const bool scorecard = m_options.scorecard;
    numfarms[cell] += 1;
    if (cost)
        numfms_c[cell] += 1;
    if (market)
        numfms_m[cell] += 1;

    // Returns, average assets and production come from the same farms, so the quotients of
    // DeriveCell compare like with like. valfmprd goes into each half separately for that reason.
    if (cost && wholefarm_codes::HasCostValues(m_options.profitValMethod)) {
        Cell(1, kReturnOnAssetsSum, cell) += f.cstrofma;
        Cell(1, kAverageAssets, cell) += f.cstavfma;
        Cell(1, kReturnOnEquitySum, cell) += f.cstrofme;
        Cell(1, kAverageNetWorth, cell) += f.cstavenw;
        Cell(1, kValueOfProduction, cell) += f.valfmprd;
    }
    if (market && wholefarm_codes::HasMarketValues(m_options.profitValMethod)) {
        Cell(2, kReturnOnAssetsSum, cell) += f.mktrofma;
        Cell(2, kAverageAssets, cell) += f.mktavfma;
        Cell(2, kReturnOnEquitySum, cell) += f.mktrofme;
        Cell(2, kAverageNetWorth, cell) += f.mktavenw;
        Cell(2, kValueOfProduction, cell) += f.valfmprd;
    }

    AddBoth(kTermDebtCapacity, cell, scorecard ? f.accravfd : f.accravfd_FmPers);
    AddBoth(kTermDebtPayments, cell, scorecard ? f.termprindue : f.termprindue_FmPers);
    AddBoth(kGrossIncome, cell, f.grossincaccr);
    // Owner wages leave the expenses here and are added to income below: expenses of 200 with
    // wages of 30 count as 170, and income of 50 as 80.
    Cell(1, kOperatingExpense, cell) += f.farmopexaccr - f.owages;
    Cell(1, kDepreciation, cell) += f.depreciation;
    if (!scorecard) {
        Cell(2, kOperatingExpense, cell) += f.farmopexaccr - f.owages;
        Cell(2, kDepreciation, cell) += f.depreciation;
    }
    AddBoth(kInterest, cell, f.farmintaccr);
    AddBoth(kIncomeFromOperations, cell, f.FmIncFromOper + f.owages);
    AddBoth(kDebtPayments, cell, f.DCRDebtPymts);
    AddBoth(kCashReplacement, cell, f.CashCapRepl);
    // Repayment capacity and the margins are flows of the year like the
    // debt payments they are set against: every farm adds them.
    Cell(2, kRepaymentCapacity, cell) += f.RepayReplCap;
    if (scorecard) {
        Cell(2, kRepaymentMargin, cell) += f.RepayMargin;
        Cell(2, kReplacementMargin, cell) += f.ReplaceMargin;
        Cell(1, kNetFarmIncomeSum, cell) += f.netfarmi + f.owages;
        // Divided by the cost and market farm counts, so only those farms add.
        if (cost)
            Cell(1, kNetFarmIncome, cell) += f.netficst + f.owages;
        if (market)
            Cell(2, kNetFarmIncome, cell) += f.netfimkt + f.owages;
    }

    // Farms of other business types join the balance-sheet sums only when the report includes
    // them. Their gross income stays out of kBalanceSheetGross too: working capital 100 and gross
    // 500 from a counted farm give 20 percent, even if a farm without a counted sheet grossed
    // another 500.
    if (f.business == 1 || m_options.includeCorpBs) {
        numfmsBS[cell] += 1;
        AddSheet(1, f.begin, cost, market, cell);
        AddSheet(2, f.end, cost, market, cell);
        AddBoth(kBalanceSheetGross, cell, f.grossincaccr);
    }
}

void TGuideSums::DeriveCell(int half, size_t cell)
{
    const auto v = [&](int row) { return Cell(half, row, cell); };
    Cell(half, kCurrentRatio, cell) = SafeDivide(v(kCurrentAssets), v(kCurrentLiabilities));
    Cell(half, kDebtToAsset, cell) = SolvencyAtMarket()
        ? SafeDivide(v(kMarketFarmLiabilities), v(kMarketFarmAssets)) * 100
        : SafeDivide(v(kCostFarmLiabilities), v(kCostFarmAssets)) * 100;
    // Debt to asset has to be stored before this line, and this before debt to equity, as each
    // reads the one above: 40 percent debt leaves 60, and 40 / 60 is 0.67.
    Cell(half, kEquityToAsset, cell) = 100 - v(kDebtToAsset);
    Cell(half, kDebtToEquity, cell) = SafeDivide(v(kDebtToAsset), v(kEquityToAsset));
    Cell(half, kReturnOnAssets, cell) = SafeDivide(v(kReturnOnAssetsSum), v(kAverageAssets)) * 100;
    Cell(half, kReturnOnEquity, cell) = SafeDivide(v(kReturnOnEquitySum), v(kAverageNetWorth)) * 100;
    // With a return of 50, production of 200 and assets of 1000, the margin is 25, turnover 20 and
    // return on assets 5 percent, so margin times turnover is again the return.
    Cell(half, kOperatingProfitMargin, cell) = SafeDivide(v(kReturnOnAssetsSum), v(kValueOfProduction)) * 100;
    Cell(half, kAssetTurnover, cell) = SafeDivide(v(kValueOfProduction), v(kAverageAssets)) * 100;
    Cell(half, kTermDebtCoverage, cell) = SafeDivide(v(kTermDebtCapacity), v(kTermDebtPayments));
    Cell(half, kWorkingCapitalToRevenue, cell) = SafeDivide(v(kWorkingCapital), v(kBalanceSheetGross)) * 100;
    // Replacement joins the debt payments in the divisor: capacity 120 over 60 + 20 is 1.5, while
    // coverage of debt alone is 120 / 60 = 2.
    Cell(half, kReplacementCoverage, cell) = SafeDivide(v(kRepaymentCapacity), v(kDebtPayments) + v(kCashReplacement));
    // Half 1 serves both halves, because half 2 of these rows is empty with the scorecard option.
    const double operatingCosts = Cell(1, kOperatingExpense, cell) + Cell(1, kDepreciation, cell);
    // The option decides what kRow49 and kRow50 hold: with it, debt coverage and then working
    // capital to operating costs; without it, the same two measures in reverse order. A page has
    // to label them to match.
    if (m_options.scorecard) {
        Cell(half, kRow49, cell) = SafeDivide(v(kRepaymentCapacity), v(kDebtPayments));
        Cell(half, kRow50, cell) = SafeDivide(v(kWorkingCapital), operatingCosts) * 100;
        // Depreciation is stored as a positive expense: EBITDA adds it back.
        Cell(half, kEbitda, cell) = v(kIncomeFromOperations) + v(kInterest) + v(kDepreciation);
    } else {
        Cell(half, kRow49, cell) = SafeDivide(v(kWorkingCapital), v(kOperatingExpense) + v(kDepreciation)) * 100;
        Cell(half, kRow50, cell) = SafeDivide(v(kRepaymentCapacity), v(kDebtPayments));
    }
}

// The efficiency ratios are stored in half 1 only. Gross 500 with expenses 170 and depreciation 30
// gives an operating expense ratio of 40, so depreciation is counted in it and also shown alone.
void TGuideSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        DeriveCell(1, cell);
        DeriveCell(2, cell);
        const auto v = [&](int row) { return Cell(1, row, cell); };
        const double gross = v(kGrossIncome);
        Cell(1, kOperatingExpenseRatio, cell) = SafeDivide(v(kOperatingExpense) + v(kDepreciation), gross) * 100;
        Cell(1, kDepreciationExpenseRatio, cell) = SafeDivide(v(kDepreciation), gross) * 100;
        Cell(1, kInterestExpenseRatio, cell) = SafeDivide(v(kInterest), gross) * 100;
        Cell(1, kNetFarmIncomeRatio, cell) =
            SafeDivide(m_options.scorecard ? v(kNetFarmIncomeSum) : v(kIncomeFromOperations), gross) * 100;
    }
}

// ---- the segments

namespace {

using G = TMbWfGuideFarm;
constexpr TMbFieldMap<G> kPrflqFields[] = {
    {"CostReturnOnFarmAssets", &G::cstrofma},
    {"CostAverageFarmAssets", &G::cstavfma},
    {"CostReturnOnFarmEquity", &G::cstrofme},
    {"CostAverageFarmNetWorth", &G::cstavenw},
    {"ValueOfFarmProduction", &G::valfmprd},
    {"MktReturnOnFarmAssets", &G::mktrofma},
    {"MktAverageFarmAssets", &G::mktavfma},
    {"MktReturnOnFarmEquity", &G::mktrofme},
    {"MktAverageFarmNetWorth", &G::mktavenw},
    {"AccrCapRepayCapacityFmPers", &G::accravfd_FmPers},
    {"ScheduledTermPymtsFmPers", &G::termprindue_FmPers},
    {"AccrMoneyAvailForTermDebt", &G::accravfd},
    {"ScheduledTermPymtsFmOnly", &G::termprindue},
    {"GrossFarmIncomeAccr", &G::grossincaccr},
    {"OperatingExpenseAccr", &G::farmopexaccr},
    {"Depreciation", &G::depreciation},
    {"InterestPaidAccr", &G::farmintaccr},
    {"DCRDebtPayments", &G::DCRDebtPymts},
    {"CashCapitalReplacement", &G::CashCapRepl},
    {"NetFmIncFromOperations", &G::FmIncFromOper},
    {"OwnersWages", &G::owages},
    {"DCRRepaymentCapacity", &G::RepayReplCap},
    {"NetFmIncBeforeExtraordinaryItems", &G::netfarmi},
    {"DCRRepaymentMargin", &G::RepayMargin},
    {"DCRReplacementMargin", &G::ReplaceMargin},
};
constexpr TMbFieldMap<G> kGuideFields[] = {{"NetFarmIncomeCost", &G::netficst}, {"NetFarmIncomeMkt", &G::netfimkt}};
using S = TMbWfGuideSheet;
constexpr TMbFieldMap<S> kSheetFields[] = {
    {"TotalCurrentAssets", &S::totfmca},   {"FarmTotalCurrentLiab", &S::totfmcl},
    {"MktTotalFarmAssets", &S::totmktfma}, {"CostTotalFarmAssets", &S::totcstfma},
    {"FarmTotalLiab", &S::totfarml},       {"FarmShareOfDefLiab", &S::totfarmdl},
};

// Loan figures collect in a local record and reach the sheet after all five are read. MbReadNumber
// is not given failedColumn, so the name is set here, and failedColumn has to point to a string.
bool ReadSheet(const TDataSet& row, TMbWfGuideSheet& sheet, QString* failedColumn)
{
    TMbWfCccFields ccc;
    const std::pair<const char*, double*> cccFields[] = {{"CccCropsMarketValue", &ccc.marketValue},
                                                         {"CccCropsNetValue", &ccc.netValue},
                                                         {"CccCropsMktValueAsTagged", &ccc.marketValueTagged},
                                                         {"CccCropsPrinAndInt", &ccc.prinAndInt},
                                                         {"CccCropsPrinAndIntAsTagged", &ccc.prinAndIntTagged}};
    if (!MbReadRecord<S>(row, kSheetFields, sheet, failedColumn))
        return false;
    for (const auto& [name, value] : cccFields) {
        if (!MbReadNumber(row, name, *value)) {
            *failedColumn = QLatin1String(name);
            return false;
        }
    }
    sheet.ccc = ccc;
    return true;
}

using R = TGuideSums;

} // namespace

// Returns a reference, not a copy, so it is valid only while sums lives.
const i_reportarray& GuideDivisorCounts(const TGuideSums& sums, TGuideDivisor divisor)
{
    switch (divisor) {
    case TGuideDivisor::Cost:
        return sums.numfms_c;
    case TGuideDivisor::Market:
        return sums.numfms_m;
    case TGuideDivisor::Solvency:
        return sums.SolvencyCounts();
    case TGuideDivisor::BalanceSheet:
        return sums.numfmsBS;
    case TGuideDivisor::All:
        break;
    }
    return sums.numfarms;
}

// Every section ends with a spacer, the last one too. Each row gets the count of all farms and
// that of the farms its figures came from.
std::vector<TMbPageRow> GuideSectionRows(const TGuideSums& sums, const std::vector<TGuideSection>& sections)
{
    std::vector<TMbPageRow> rows;
    for (const TGuideSection& section : sections) {
        rows.push_back(MbSection(section.title));
        for (const TGuideRow& r : section.rows)
            rows.push_back(MbItem(QLatin1String(r.label), sums.Cells(r.half, r.row), sums.numfarms,
                                  GuideDivisorCounts(sums, r.divisor), r.decimals, r.perFarm, r.percent));
        rows.push_back(MbSpacer());
    }
    return rows;
}

TVmMb_Wf_GuideSums_RepSeg::TVmMb_Wf_GuideSums_RepSeg(TVmCustomReporter* ReportParent, bool scorecard)
    : TVmMb_Wf_SegmentFrame(ReportParent), m_scorecard(scorecard)
{ }

QStringList TVmMb_Wf_GuideSums_RepSeg::Tables() const
{
    // ReadFarm reads by position: 2 is the beginning sheet and 3 the ending one, which become
    // halves 1 and 2 in AddToCell.
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Prflq"), QStringLiteral("FM_Begbs"),
            QStringLiteral("FM_Endbs"), QStringLiteral("FM_Guide")};
}

int TVmMb_Wf_GuideSums_RepSeg::PageLineCount() const
{
    return ValuationLineCount(VmMb_ReportControls.iProfitValMethod, VmMb_ReportControls.iSolvencyValMethod);
}

void TVmMb_Wf_GuideSums_RepSeg::ZeroSums()
{
    // The sums keep these options for the whole run, so the report controls have to be set before.
    // PageRows reads the controls again, so they must not change in between.
    const TReportControlData& rc = VmMb_ReportControls;
    TMbWfGuideOptions options;
    options.profitValMethod = rc.iProfitValMethod;
    options.solvencyValMethod = rc.iSolvencyValMethod;
    options.cccTreatment = rc.iBScccTreatment;
    options.includeCorpBs = rc.bIncludeCorpBS;
    options.scorecard = m_scorecard;
    m_sums = TGuideSums(options);
}

bool TVmMb_Wf_GuideSums_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    // The farm is cleared first and filled only after every read succeeded, so a failure leaves no
    // earlier farm's figures.
    m_farm = G();
    double valuation = 0, business = 0;
    if (!MbReadNumber(rows.Table(0), "SorvikBsValuationMethod", valuation) ||
        !MbReadNumber(rows.Table(0), "TypeOfBusiness", business)) {
        *failedColumn = QStringLiteral("SorvikBsValuationMethod, TypeOfBusiness");
        return false;
    }
    G prflq, guide;
    if (!MbReadRecord<G>(rows.Table(1), kPrflqFields, prflq, failedColumn) ||
        !ReadSheet(rows.Table(2), prflq.begin, failedColumn) || !ReadSheet(rows.Table(3), prflq.end, failedColumn) ||
        !MbReadRecord<G>(rows.Table(4), kGuideFields, guide, failedColumn))
        return false;
    // prflq carries both sheets along. The valuation and business types are set after this copy,
    // which would overwrite them; guide is a separate record, so only its two incomes are taken.
    m_farm = prflq;
    m_farm.netficst = guide.netficst;
    m_farm.netfimkt = guide.netfimkt;
    m_farm.BS_vmeth = int(valuation);
    m_farm.business = int(business);
    return true;
}

QString TVmMb_Wf_FinGuideLines_RepSeg::PageTitle() const
{
    return wholefarm_texts::kFinGuidelinesTitle;
}

std::vector<TMbPageRow> TVmMb_Wf_FinGuideLines_RepSeg::PageRows() const
{
    // Profitability shows one valuation: cost when the report's method has it, else market. Half
    // and farm count are picked together so that the count fits the sums.
    const bool profitAtCost = wholefarm_codes::HasCostValues(VmMb_ReportControls.iProfitValMethod);
    const int profitHalf = profitAtCost ? 1 : 2;
    const TGuideDivisor profitCounts = profitAtCost ? TGuideDivisor::Cost : TGuideDivisor::Market;
    // Liquidity, solvency and repayment rows come from half 2, with the ending sheet and the
    // flows; efficiency rows need half 1, where Derive stores them. The labels of kRow49 and
    // kRow50 follow the layout without the scorecard option.
    const std::vector<TGuideSection> sections = {
        {QStringLiteral("Liquidity"),
         {{"  Current ratio                  ", 2, R::kCurrentRatio, 2, false, TGuideDivisor::All},
          {"  Working capital to gross revenue ", 2, R::kWorkingCapitalToRevenue, 1, true, TGuideDivisor::All},
          {"  Working capital to oper expense  ", 2, R::kRow49, 1, true, TGuideDivisor::All}}},
        {m_sums.SolvencyAtMarket() ? QStringLiteral("Solvency (market)") : QStringLiteral("Solvency (cost)"),
         {{"  Farm debt to asset ratio       ", 2, R::kDebtToAsset, 0, true, TGuideDivisor::Solvency},
          {"  Farm equity to asset ratio     ", 2, R::kEquityToAsset, 0, true, TGuideDivisor::Solvency},
          {"  Farm debt to equity ratio      ", 2, R::kDebtToEquity, 2, false, TGuideDivisor::Solvency}}},
        {profitAtCost ? QStringLiteral("Profitability (cost)") : QStringLiteral("Profitability (market)"),
         {{"  Rate of return on farm assets   ", profitHalf, R::kReturnOnAssets, 1, true, profitCounts},
          {"  Rate of return on farm equity   ", profitHalf, R::kReturnOnEquity, 1, true, profitCounts},
          {"  Operating profit margin         ", profitHalf, R::kOperatingProfitMargin, 1, true, profitCounts},
          {"  Asset turnover rate             ", profitHalf, R::kAssetTurnover, 1, true, profitCounts}}},
        {QStringLiteral("Repayment Capacity"),
         {{"  Debt coverage ratio                ", 2, R::kRow50, 2, false, TGuideDivisor::All},
          {"  Term debt coverage ratio           ", 2, R::kTermDebtCoverage, 2, false, TGuideDivisor::All},
          {"  Replacement coverage ratio         ", 2, R::kReplacementCoverage, 2, false, TGuideDivisor::All}}},
        {QStringLiteral("Efficiency"),
         {{"  Operating expense ratio         ", 1, R::kOperatingExpenseRatio, 1, true, TGuideDivisor::All},
          {"  Depreciation expense ratio      ", 1, R::kDepreciationExpenseRatio, 1, true, TGuideDivisor::All},
          {"  Interest expense ratio          ", 1, R::kInterestExpenseRatio, 1, true, TGuideDivisor::All},
          {"  Net farm income ratio           ", 1, R::kNetFarmIncomeRatio, 1, true, TGuideDivisor::All}}},
    };
    return GuideSectionRows(m_sums, sections);
}
