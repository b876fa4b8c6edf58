/*
 * Builds the liquidity and repayment capacity page from one farm record at a time. ReadFarm fills
 * the shared member farm, AddFarm adds it to the arrays of its report column, Derive turns the
 * finished sums into ratios, and PageRows lays out the lines. That order matters: AddFarm works on
 * whatever ReadFarm left behind, and the ratios mean nothing before the last farm is in. Liquidity
 * figures cover only the farms counted in numfmsBS, while the repayment figures cover each farm
 * added, so the two groups of rows need different divisors.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_liquidity_rep_seg.h"

#include "core/general_utilities.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_codes;
using namespace wholefarm_texts;

namespace {

using F = TVmMb_Wf_Liquidity_RepSeg::TFarm;

// Each map pairs a column name with the TFarm member that receives its value. ReadFarm applies one
// map to one table, so a new column belongs in the map of the table that holds it.
const TMbFieldMap<F> kGeninFields[] = {{"TypeOfBusiness", &F::TypeOfBus}};
const TMbFieldMap<F> kPrflqFields[] = {
    {"GrossFarmIncomeCash", &F::dGrossIncCash},
    {"GrossFarmIncomeAccr", &F::dGrossIncAccr},
    {"NetFmIncFromOperations", &F::dNetFmIncFromOper},
    {"Depreciation", &F::dDepreciation},
    {"NetNonfarmIncome", &F::dNetNonfarmInc},
    {"IncomeTax", &F::dIncomeTax},
    {"DCRInterestAccr", &F::dDCRInterestAccr},
    {"AccrCapRepayCapacityFmPers", &F::dAvForTrmDbtAccr},
    {"ScheduledTermPymtsFmPers", &F::dFmSchedTermPmyts},
    {"CashCapitalReplacement", &F::dCashCapRepl},
    {"DCRRepaymentMargin", &F::dDCRRepayMargin},
    {"DCRReplacementMargin", &F::dReplaceMargin},
    {"DCRDebtPayments", &F::dDCRDebtPayments},
    {"DCRRepaymentCapacity", &F::dDCRRepaymentCap},
    {"OwnersWages", &F::dOwnersWages},
    {"ChangeInWorkingCapital", &F::dChangeInWorkCap},
    {"OperatingExpenseAccr", &F::dFarmOpExAccr},
    {"InterestPaidAccr", &F::dFmIntPaidAccr},
};
const TMbFieldMap<F> kStmtsFields[] = {
    {"FamilyLivingExpenseReported", &F::dFamLivReported},
    {"DividendsPaid", &F::dDividendsPaid},
    {"CashFlowDiscrepancy", &F::dCashDiscrepancy},
};
// The principal due on nonfarm term debt comes from the beginning balance sheet, whereas the
// current assets, current liabilities and CCC values below come from the ending one.
const TMbFieldMap<F> kBegFields[] = {{"NonfarmPrinDueOnTermDebt", &F::begNFPrinDueOnTerm}};
const TMbFieldMap<F> kEndFields[] = {
    {"TotalCurrentAssets", &F::totfmca},
    {"FarmTotalCurrentLiab", &F::totfmcl},
    {"CccCropsNetValue", &F::cccNetValue},
    {"CccCropsMarketValue", &F::cccMarketValue},
    {"CccCropsMktValueAsTagged", &F::cccMktValueAsTag},
    {"CccCropsPrinAndInt", &F::cccPrinAndInt},
    {"CccCropsPrinAndIntAsTagged", &F::cccPrinIntAsTag},
};

QString label(const char* text)
{
    // Pads to 40 characters so the figures line up: "Depreciation" takes 15 with its indent and
    // gets 25 trailing spaces. A longer text is not cut, so it would push its row out of line.
    return (QStringLiteral("   ") + QLatin1String(text)).leftJustified(40);
}

} // namespace

// The order here fixes the numbers ReadFarm passes to rows.Table: FM_Prflq is 2 and FM_Endbs is 5.
// FM_Guide holds place 1, though no field map reads it, so inserting or removing a name means
// renumbering there.
QStringList TVmMb_Wf_Liquidity_RepSeg::Tables() const
{
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Guide"), QStringLiteral("FM_Prflq"),
            QStringLiteral("FM_Stmts"), QStringLiteral("FM_Begbs"), QStringLiteral("FM_Endbs")};
}

QString TVmMb_Wf_Liquidity_RepSeg::PageTitle() const
{
    return kLiquidityTitle;
}

// The arrays are listed by hand. One added to the class but not here would carry its totals over
// into the next run.
void TVmMb_Wf_Liquidity_RepSeg::ZeroSums()
{
    for (r_reportarray* a : {&aryCurrentRatio,      &aryWorkingCapital,    &aryChangeInWorkCap,   &aryWorkCapToGrossRev,
                             &aryWorkCapToOperExp,  &aryCurrFarmAssets,    &aryCurrFarmLiab,      &aryGrossRevCash,
                             &aryGrossRevAccr,      &aryNetFmIncFromOper,  &aryDepreciation,      &aryPersonalInc,
                             &aryFamLivOrOwnerWith, &aryCashDiscrepancy,   &aryPymtOnPersDebt,    &aryIncTaxesPaid,
                             &aryCapDebtRepayCap,   &aryDCRRepayReplCap,   &aryFarmOpExAccr,      &aryFmIntPaidAccr,
                             &aryDCRInterestAccr,   &arySchedTermDebtPymt, &aryDCRRepaymentMarg,  &aryDCRDebtPayments,
                             &aryCashReplAllowance, &aryReplMargin,        &aryDebtCoverageRatio, &aryTermDebtCovRatio,
                             &aryReplMargCovRatio})
        a->fill(0);
    numfmsBS.fill(0);
}

// The reads are chained with &&, so the first failing table ends the chain and later reads cannot
// overwrite the column name reported. On failure the half-filled record is cleared again, so no
// partial farm stays in the member.
bool TVmMb_Wf_Liquidity_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    farm = F{};
    const bool ok = MbReadFields<F>(rows.Table(0), kGeninFields, farm, failedColumn) &&
        MbReadFields<F>(rows.Table(2), kPrflqFields, farm, failedColumn) &&
        MbReadFields<F>(rows.Table(3), kStmtsFields, farm, failedColumn) &&
        MbReadFields<F>(rows.Table(4), kBegFields, farm, failedColumn) &&
        MbReadFields<F>(rows.Table(5), kEndFields, farm, failedColumn);
    if (!ok)
        farm = F{};
    return ok;
}

void TVmMb_Wf_Liquidity_RepSeg::AddFarm(int c)
{
    const F& f = farm;
    // The business type is read as a double like the other fields, hence the cast before
    // comparing. A farm failing this test adds nothing to the liquidity sums, yet still counts in
    // all the repayment sums below.
    const bool balanceSheetFarm = VmMb_ReportControls.bIncludeCorpBS || int(f.TypeOfBus) == kSoleProprietor;
    if (balanceSheetFarm) {
        // The CCC treatment chosen for the report yields one correction for assets and one for
        // liabilities. Both have to go in together, or working capital would mix two treatments.
        const TMbWfCccAdjustment ccc =
            CccAdjustment(VmMb_ReportControls.iBScccTreatment,
                          {f.cccMarketValue, f.cccNetValue, f.cccMktValueAsTag, f.cccPrinAndInt, f.cccPrinIntAsTag});
        MbAdd(aryCurrFarmAssets, c, f.totfmca + ccc.assets);
        MbAdd(aryCurrFarmLiab, c, f.totfmcl + ccc.liabilities);
        MbAdd(aryGrossRevCash, c, f.dGrossIncCash);
        MbAdd(aryGrossRevAccr, c, f.dGrossIncAccr);
        // Working capital's change and the operating expenses it is
        // measured against are the same farms' as the working capital.
        MbAdd(aryChangeInWorkCap, c, f.dChangeInWorkCap);
        // Owner wages are taken out of expenses here, matching the net farm income below, which
        // gets them added back. Depreciation goes in with its stored sign, while the repayment row
        // turns that sign.
        MbAdd(aryFarmOpExAccr, c, f.dFarmOpExAccr - f.dOwnersWages + f.dDepreciation);
        MbCount(numfmsBS, c);
    }
    // Owner wages added to farm income would count twice if they also stayed in personal income,
    // so the shift supplies the adjusted nonfarm income and the amount that goes to family living
    // instead.
    const TMbWfOwnerWageShift shift = ShiftOwnerWages(f.dNetNonfarmInc, f.dOwnersWages);
    MbAdd(aryNetFmIncFromOper, c, f.dNetFmIncFromOper + f.dOwnersWages);
    MbAdd(aryDepreciation, c, -f.dDepreciation);
    MbAdd(aryPersonalInc, c, shift.nonfarmIncome);
    // Uses of cash are stored negative so that the page shows them as deductions. Living expenses
    // of 40000, dividends of 5000 and a shift of 10000 give -55000.
    MbAdd(aryFamLivOrOwnerWith, c, -f.dFamLivReported - f.dDividendsPaid - shift.familyLivingAdded);
    MbAdd(aryCashDiscrepancy, c, -f.dCashDiscrepancy);
    MbAdd(aryPymtOnPersDebt, c, -f.begNFPrinDueOnTerm);
    MbAdd(aryIncTaxesPaid, c, -f.dIncomeTax);
    MbAdd(aryDCRInterestAccr, c, f.dDCRInterestAccr);
    MbAdd(aryCapDebtRepayCap, c, f.dAvForTrmDbtAccr);
    MbAdd(arySchedTermDebtPymt, c, f.dFmSchedTermPmyts);
    MbAdd(aryDCRDebtPayments, c, f.dDCRDebtPayments);
    MbAdd(aryDCRRepayReplCap, c, f.dDCRRepaymentCap);
    MbAdd(aryFmIntPaidAccr, c, f.dFmIntPaidAccr);
    MbAdd(aryDCRRepaymentMarg, c, f.dDCRRepayMargin);
    MbAdd(aryCashReplAllowance, c, -f.dCashCapRepl);
    MbAdd(aryReplMargin, c, f.dReplaceMargin);
}

// Ratios are taken from column sums, not averaged over farms, so large farms weigh more. Assets of
// 300000 against liabilities of 150000 give a current ratio of 2 and working capital of 150000,
// which is 25 percent of a gross revenue of 600000.
void TVmMb_Wf_Liquidity_RepSeg::Derive()
{
    for (size_t k = 0; k < 26; ++k) {
        aryCurrentRatio[k] = SafeDivide(aryCurrFarmAssets[k], aryCurrFarmLiab[k]);
        // Has to come before the next two lines, which divide this cell.
        aryWorkingCapital[k] = aryCurrFarmAssets[k] - aryCurrFarmLiab[k];
        aryWorkCapToGrossRev[k] = 100 * SafeDivide(aryWorkingCapital[k], aryGrossRevAccr[k]);
        aryWorkCapToOperExp[k] = 100 * SafeDivide(aryWorkingCapital[k], aryFarmOpExAccr[k]);
        aryDebtCoverageRatio[k] = SafeDivide(aryDCRRepayReplCap[k], aryDCRDebtPayments[k]);
        aryTermDebtCovRatio[k] = SafeDivide(aryCapDebtRepayCap[k], arySchedTermDebtPymt[k]);
        // The allowance was summed with its sign turned, so subtracting it enlarges the divisor.
        // Capacity of 120000, payments of 80000 and an allowance held as -20000 give 120000 /
        // 100000 = 1.2.
        aryReplMargCovRatio[k] = SafeDivide(aryDCRRepayReplCap[k], aryDCRDebtPayments[k] - aryCashReplAllowance[k]);
    }
}

std::vector<TMbPageRow> TVmMb_Wf_Liquidity_RepSeg::PageRows() const
{
    std::vector<TMbPageRow> rows;
    // Rows built with avg hold sums and name their divisor. It must be the count of the farms that
    // AddFarm put into that array: with 10 farms of which 6 have a counted balance sheet, working
    // capital is spread over 6.
    const auto avg = [&](const char* text, const r_reportarray& a, const i_reportarray& divisor) {
        rows.push_back(MbItem(label(text), a, numfarms, divisor, 0, true));
    };
    // Rows built with value hold finished quotients from Derive, so they are passed without the
    // averaging flag; dividing them by a farm count would spoil them.
    const auto value = [&](const char* text, const r_reportarray& a, int decimals, bool percent = false) {
        rows.push_back(MbItem(label(text), a, numfarms, numfarms, decimals, false, percent));
    };
    rows.push_back(MbSection(kLqLiquidity));
    value("Current ratio", aryCurrentRatio, 2);
    avg("Working capital", aryWorkingCapital, numfmsBS);
    avg("Change in working capital", aryChangeInWorkCap, numfmsBS);
    value("Working capital to gross revenue", aryWorkCapToGrossRev, 1, true);
    value("Working capital to oper expense", aryWorkCapToOperExp, 1, true);
    rows.push_back(MbSpacer());
    avg("Current assets", aryCurrFarmAssets, numfmsBS);
    avg("Current liabilities", aryCurrFarmLiab, numfmsBS);
    avg("Gross revenues (accrual)", aryGrossRevAccr, numfmsBS);
    avg("Total operating expenses", aryFarmOpExAccr, numfmsBS);
    rows.push_back(MbSpacer());
    rows.push_back(MbSection(kLqRepaymentCapacity));
    avg("Net farm income from operations", aryNetFmIncFromOper, numfarms);
    avg("Depreciation", aryDepreciation, numfarms);
    avg("Personal income", aryPersonalInc, numfarms);
    avg("Family living/owner withdrawals", aryFamLivOrOwnerWith, numfarms);
    avg("Cash discrepancy", aryCashDiscrepancy, numfarms);
    avg("Income taxes", aryIncTaxesPaid, numfarms);
    avg("Interest expense", aryDCRInterestAccr, numfarms);
    avg("Debt repayment capacity", aryDCRRepayReplCap, numfarms);
    rows.push_back(MbSpacer());
    avg("Debt payments", aryDCRDebtPayments, numfarms);
    avg("Repayment margin", aryDCRRepaymentMarg, numfarms);
    rows.push_back(MbSpacer());
    avg("Cash replacement allowance", aryCashReplAllowance, numfarms);
    avg("Replacement margin", aryReplMargin, numfarms);
    rows.push_back(MbSpacer());
    value("Debt coverage ratio", aryDebtCoverageRatio, 2);
    value("Term debt coverage ratio", aryTermDebtCovRatio, 2);
    value("Replacement coverage ratio", aryReplMargCovRatio, 2);
    return rows;
}
