/*
 * Turns the records of one farm-year at a time into a flat array of item values, sums these by
 * report column, and forms the summary page from the sums. ReadFarm fills the record members,
 * AddFarm passes them through TFsFarmValues and adds the result to db_items, Derive writes ratios
 * and medians into further rows of the same table, and PageRows has TFsRowWriter lay it all out.
 * ZeroSums has to come before the first farm, and Derive after the last one and before PageRows.
 * Whether a farm enters a row depends on its valuation method, its type of business and the report
 * controls, so several farm counts are kept beside the sums to divide them.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_financial_summary_rep_seg.h"

#include <algorithm>

#include "core/general_utilities.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"
#include "reports/marbel/wholefarm/vm_mb_wf_household_rep_seg.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_codes;
using namespace wholefarm_texts;

namespace {

using Seg = TVmMb_Wf_FinancialSummary_RepSeg;
using G = Seg::GeninRec;
using P = Seg::PrflqRec;
using B = Seg::BalShRec;
using H = Seg::HholdRec;
using E = Seg::GuideRec;

// Each map pairs a table column with the record member that receives it. The valuation method and
// the type of business are read like the other numbers and cast to int where they are compared
// with codes.
const TMbFieldMap<G> kGeninFields[] = {
    {"SorvikBsValuationMethod", &G::BS_V_Meth},
    {"TypeOfBusiness", &G::TypeOfBus},
    {"TotalCropAcres", &G::TotCropAc},
    {"TotalOwnedAcres", &G::OwnCropAc},
    {"TotalCashRentedAcres", &G::CshCropAc},
    {"TotalShareRentedAcres", &G::ShrCropAc},
    {"MachInvestPerAcreCost", &G::MachInvPerAcCost},
    {"MachInvestPerAcreMkt", &G::MachInvPerAcMkt},
};

const TMbFieldMap<P> kPrflqFields[] = {
    {"GrossFarmIncomeCash", &P::GrossIncCash},
    {"OperatingExpenseCash", &P::cashexp},
    {"NetCashFarmIncome", &P::netcashinc},
    {"TotalInventoryChange", &P::invchange},
    {"Depreciation", &P::depreciation},
    {"NetFmIncFromOperations", &P::netfromopr},
    {"GainOrLossOnCapitalSales", &P::gainonsales},
    {"NetFmIncBeforeExtraordinaryItems", &P::netfarminc},
    {"CostReturnOnFarmAssets", &P::cst_retonast},
    {"CostAverageFarmAssets", &P::cst_aveasset},
    {"CostReturnOnFarmEquity", &P::cst_retoneq},
    {"CostAverageFarmNetWorth", &P::cst_aveNW},
    {"ValueOfFarmProduction", &P::valueofprod},
    {"MktReturnOnFarmAssets", &P::mkt_retonast},
    {"MktAverageFarmAssets", &P::mkt_aveasset},
    {"MktReturnOnFarmEquity", &P::mkt_retoneq},
    {"MktAverageFarmNetWorth", &P::mkt_aveNW},
    {"NetNonfarmIncome", &P::netnonfinc},
    {"GrossFarmIncomeAccr", &P::acr_gross},
    {"OperatingExpenseAccr", &P::acr_operexp},
    {"AccrCapRepayCapacityFmPers", &P::dAvForTrmDbtAccr},
    {"ScheduledTermPymtsFmPers", &P::dFmSchedTermPmyts},
    {"OwnersWages", &P::owner_wages},
    {"CashCapitalReplacement", &P::CashCapReplace},
    {"ChangeInWorkingCapital", &P::ChangeInWorkCap},
    {"DCRRepaymentCapacity", &P::dDCRRepaymentCap},
    {"DCRDebtPayments", &P::dDCRDebtPayments},
};

// Used for both FM_Begbs and FM_Endbs, so a column added here must exist in both tables.
const TMbFieldMap<B> kBalShFields[] = {
    {"CostTotalFarmAssets", &B::cst_fmasset},
    {"CostTotalAssets", &B::cst_totasset},
    {"MktTotalFarmAssets", &B::mkt_fmasset},
    {"MktTotalAssets", &B::mkt_totasset},
    {"FarmTotalLiab", &B::totfarmliab},
    {"TotalDefLiab", &B::totdefliab},
    {"FarmShareOfDefLiab", &B::farmshrofdef},
    {"TotalLiabNoDef", &B::totliabndef},
    {"NetWorthWithDef", &B::networth_wdef},
    {"NetWorthNoDef", &B::networth_ndef},
    {"TotalCurrentAssets", &B::totfmca},
    {"FarmTotalCurrentLiab", &B::totfmcl},
    {"FarmTotalIntmLiab", &B::totfmintl},
    {"FarmTotalLongtermLiab", &B::totfmltml},
    {"CccCropsNetValue", &B::cccNetValue},
    {"CccCropsMarketValue", &B::cccMarketValue},
    {"CccCropsMktValueAsTagged", &B::cccMktValueAsTag},
    {"CccCropsPrinAndInt", &B::cccPrinAndInt},
    {"CccCropsPrinAndIntAsTagged", &B::cccPrinIntAsTag},
};

const TMbFieldMap<H> kHholdFields[] = {
    {"ExpenseDetailExists", &H::detailexists},    {"PartneshipWithdrawals", &H::partwithdraw},
    {"CorporateDividends", &H::corpdividend},     {"TotalFamilyLiving", &H::totfamliving},
    {"TotalNonfarmExpenditures", &H::totnonfexp}, {"NumberOfFamilyMembers", &H::NumFamMembers},
    {"TotalCashFamilyExpense", &H::CashFamExp},   {"Discrepancy", &H::Discrepancy},
};

const TMbFieldMap<E> kGuideFields[] = {{"EBITDACost", &E::EBITDACost}, {"EBITDAMkt", &E::EBITDAMkt}};

// The values are matched by position, with the market value ahead of the net value, unlike the
// order in kBalShFields. All five are taken from the record, so a swap here would compile and give
// a wrong adjustment.
TMbWfCccFields cccFields(const B& sheet)
{
    return {sheet.cccMarketValue, sheet.cccNetValue, sheet.cccMktValueAsTag, sheet.cccPrinAndInt,
            sheet.cccPrinIntAsTag};
}

QString label(const char* text)
{
    // Pads to 40 characters so the value columns line up. "Median net farm income" has 22
    // characters, 25 with the indent, and gets 15 blanks. Longer text is not cut.
    return (QStringLiteral("   ") + QLatin1String(text)).leftJustified(40);
}

} // namespace

// Takes the list by value, so the sort leaves the caller's order alone. An even count averages the
// two middle values: 40, 10, 30, 20 sorts to 10, 20, 30, 40 and gives (20 + 30) / 2 = 25. With
// three values the one at index 1 is returned.
double TVmMb_Wf_FinancialSummary_RepSeg::Median(std::vector<double> values)
{
    // A column without farms has an empty list; without this test the even branch would index
    // below the start of the vector.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n % 2 == 1)
        return values[n / 2];
    return (values[n / 2 - 1] + values[n / 2]) / 2;
}

QStringList TVmMb_Wf_FinancialSummary_RepSeg::Tables() const
{
    // ReadFarm fetches the tables by their position in this list, 0 to 5, so the two must change
    // together.
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Prflq"), QStringLiteral("FM_Begbs"),
            QStringLiteral("FM_Endbs"), QStringLiteral("FM_Hhold"), QStringLiteral("FM_Guide")};
}

QString TVmMb_Wf_FinancialSummary_RepSeg::PageTitle() const
{
    // The same flag decides in farmValues whether deferred liabilities enter the market figures,
    // which keeps title and numbers in step.
    return WithDeferred() ? kFinancialSummaryTitle : kFinancialSummaryNoDeferredTitle;
}

int TVmMb_Wf_FinancialSummary_RepSeg::PageLineCount() const
{
    // The base of 58 goes with one valuation basis each for profitability and solvency. With both
    // bases for both, the page takes 58 + 7 + 12 = 77 lines. The number comes from the controls
    // alone and is not counted from the rows that PageRows builds, so a change to the sections
    // there may need a change here.
    return 58 + (VmMb_ReportControls.iProfitValMethod == kValBoth ? 7 : 0) +
        (VmMb_ReportControls.iSolvencyValMethod == kValBoth ? 12 : 0);
}

void TVmMb_Wf_FinancialSummary_RepSeg::ZeroSums()
{
    db_items = {};
    numfms_c.fill(0);
    numfms_m.fill(0);
    numfmsBS.fill(0);
    // The median lists grow by one value per farm, so values left from an earlier run would shift
    // the new medians.
    for (std::vector<double>& m : Medians)
        m.clear();
}

bool TVmMb_Wf_FinancialSummary_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    // The chain stops at the first table that fails. Records read before that already hold the new
    // farm while the later ones still hold the previous farm, so after false the members must not
    // go to AddFarm.
    if (!(MbReadRecord<G>(rows.Table(0), kGeninFields, genin, failedColumn) &&
          MbReadRecord<P>(rows.Table(1), kPrflqFields, prflq, failedColumn) &&
          MbReadRecord<B>(rows.Table(2), kBalShFields, beg, failedColumn) &&
          MbReadRecord<B>(rows.Table(3), kBalShFields, end, failedColumn) &&
          MbReadRecord<H>(rows.Table(4), kHholdFields, hhold, failedColumn) &&
          MbReadRecord<E>(rows.Table(5), kGuideFields, guide, failedColumn)))
        return false;
    // The family-living categories are the household page's first items.
    static_assert(std::tuple_size_v<decltype(hhold.categories)> <= std::tuple_size_v<decltype(kHouseholdItemColumns)>);
    // Category i is read from column i of the shared household list. AddFarm takes categories[0]
    // as food and meals, so the order of that list matters here too.
    for (size_t i = 0; i < hhold.categories.size(); ++i) {
        // MbReadNumber is not given failedColumn, so the name of the column is filled in here.
        if (!MbReadNumber(rows.Table(4), kHouseholdItemColumns[i], hhold.categories[i])) {
            *failedColumn = QLatin1String(kHouseholdItemColumns[i]);
            return false;
        }
    }
    return true;
}

namespace {

// The farm's values of the item rows, section by section, from the records
// of one farm-year; rows the farm does not enter stay 0.
struct TFsFarmValues
{
    // The records and controls are held by reference; an object of this struct is good only while
    // the segment's members stay in place and unchanged. farmValues uses it within one call.
    const Seg::GeninRec& genin;
    const Seg::PrflqRec& prflq;
    const Seg::BalShRec& beg;
    const Seg::BalShRec& end;
    const TReportControlData& rc;
    bool deferred;
    // The zeros matter: a row that a farm skips then adds nothing to the column's sum, and a
    // skipped farm-count row adds no farm to the divisor.
    std::array<double, Seg::kItemRows> v{};

    int method() const { return int(genin.BS_V_Meth); }
    double ownerWages() const { return prflq.owner_wages; }
    double& at(Seg::ItemRow row) { return v[row]; }

    // Owner wages are taken out of the expenses and so left in the incomes.
    void incomeStatement()
    {
        // With cash income 500, cash expense 400 and owner wages 30, the expense becomes 370 and
        // the net cash income 130 instead of 100. Gross income, inventory change, depreciation,
        // capital gains and value of production are taken as read.
        const double ow = ownerWages();
        at(Seg::irGrossCashIncome) = prflq.GrossIncCash;
        at(Seg::irCashExpense) = prflq.cashexp - ow;
        at(Seg::irNetCashIncome) = prflq.netcashinc + ow;
        at(Seg::irInventoryChange) = prflq.invchange;
        at(Seg::irDepreciation) = prflq.depreciation;
        at(Seg::irNetFromOperations) = prflq.netfromopr + ow;
        at(Seg::irGainOnCapitalSales) = prflq.gainonsales;
        at(Seg::irNetFarmIncome) = prflq.netfarminc + ow;
        at(Seg::irValueOfFarmProduction) = prflq.valueofprod;
    }

    // The end balance sheet with the CCC adjustment, net worth without it.
    void solvency(bool bs)
    {
        // Since net worth leaves the adjustment out, printed assets less printed liabilities need
        // not equal it. Assets 1000 and liabilities 400 with adjustments of 50 and 30 print as
        // 1050 and 430, while net worth stays 600.
        const TMbWfCccAdjustment ccc = CccAdjustment(rc.iBScccTreatment, cccFields(end));
        // The farm must have cost values and the report must ask for them. If either fails, or the
        // balance sheet is left out, the whole block stays 0, including the farm flag.
        if (bs && HasCostValues(method()) && HasCostValues(rc.iSolvencyValMethod)) {
            // Summed over the farms, this 1 becomes the count by which TFsRowWriter divides the
            // rows of this block. It must be set under the same condition as they are.
            at(Seg::irCostSolvencyFarms) = 1;
            at(Seg::irCostFarmAssets) = end.cst_fmasset + ccc.assets;
            at(Seg::irCostFarmLiab) = end.totfarmliab + ccc.liabilities;
            at(Seg::irCostTotalAssets) = end.cst_totasset + ccc.assets;
            // The cost basis leaves deferred liabilities out whatever the flag says; only the
            // market block below looks at it.
            at(Seg::irCostTotalLiab) = end.totliabndef + ccc.liabilities;
            at(Seg::irCostNetWorth) = end.cst_totasset - end.totliabndef;
            at(Seg::irCostBeginNetWorth) = beg.cst_totasset - beg.totliabndef;
            at(Seg::irCostNetWorthChange) = at(Seg::irCostNetWorth) - at(Seg::irCostBeginNetWorth);
        }
        if (bs && HasMarketValues(method()) && HasMarketValues(rc.iSolvencyValMethod)) {
            at(Seg::irMktSolvencyFarms) = 1;
            at(Seg::irMktFarmAssets) = end.mkt_fmasset + ccc.assets;
            at(Seg::irMktFarmLiab) = end.totfarmliab + ccc.liabilities + (deferred ? end.farmshrofdef : 0);
            at(Seg::irMktTotalAssets) = end.mkt_totasset + ccc.assets;
            at(Seg::irMktTotalLiab) = end.totliabndef + ccc.liabilities + (deferred ? end.totdefliab : 0);
            // Beginning and ending net worth follow the same flag, so the change never mixes a
            // figure with deferred liabilities and one without.
            at(Seg::irMktNetWorth) = deferred ? end.networth_wdef : end.networth_ndef;
            at(Seg::irMktBeginNetWorth) = deferred ? beg.networth_wdef : beg.networth_ndef;
            at(Seg::irMktNetWorthChange) = at(Seg::irMktNetWorth) - at(Seg::irMktBeginNetWorth);
        }
        // Current assets and liabilities do not depend on the valuation basis, so only the
        // balance-sheet test applies. Their averages divide by numfmsBS, which AddFarm counts by
        // the same test.
        if (bs) {
            at(Seg::irCurrentAssets) = end.totfmca + ccc.assets;
            at(Seg::irCurrentLiab) = end.totfmcl + ccc.liabilities;
        }
    }

    void nonfarm(const Seg::HholdRec& hhold, bool householdOk)
    {
        // Living expenses count only for sole proprietors whose household record passed the check
        // in AddFarm. The flag row gives the divisor for the two amounts, so other farms do not
        // pull the averages down.
        if (int(genin.TypeOfBus) == kSoleProprietor && householdOk) {
            at(Seg::irLivingExpenseFarms) = 1;
            // Withdrawals and dividends come out of both totals: family living of 60 with
            // withdrawals of 5 and dividends of 2 enters as 53.
            at(Seg::irFamilyLiving) = hhold.totfamliving - hhold.partwithdraw - hhold.corpdividend;
            at(Seg::irLivingInvestCapPurchases) = hhold.totnonfexp - hhold.partwithdraw - hhold.corpdividend;
        }
        // Entered for each farm, outside the test above. It is passed the same owner wages that
        // incomeStatement left in the farm incomes.
        at(Seg::irNetNonfarmIncome) = ShiftOwnerWages(prflq.netnonfinc, ownerWages()).nonfarmIncome;
    }

    void cropAcres()
    {
        at(Seg::irTotalCropAcres) = genin.TotCropAc;
        at(Seg::irOwnedCropAcres) = genin.OwnCropAc;
        at(Seg::irCashRentedCropAcres) = genin.CshCropAc;
        at(Seg::irShareRentedCropAcres) = genin.ShrCropAc;
    }

    // The returns of the bases the farm and the report both have, each with
    // the value of production its ratios divide by.
    void profitability(const Seg::GuideRec& guide)
    {
        // Both flags can be true for one farm. Value of production is then stored once per basis,
        // because a farm with cost values only would otherwise enlarge the denominator of the
        // market profit margin without adding to its return.
        const bool profCost = HasCostValues(method()) && HasCostValues(rc.iProfitValMethod);
        const bool profMkt = HasMarketValues(method()) && HasMarketValues(rc.iProfitValMethod);
        if (profCost) {
            at(Seg::irCostReturnOnAssets) = prflq.cst_retonast;
            at(Seg::irCostAverageAssets) = prflq.cst_aveasset;
            at(Seg::irCostReturnOnEquity) = prflq.cst_retoneq;
            at(Seg::irCostAverageNetWorth) = prflq.cst_aveNW;
            at(Seg::irCostValueOfProduction) = prflq.valueofprod;
        }
        if (profMkt) {
            at(Seg::irMktReturnOnAssets) = prflq.mkt_retonast;
            at(Seg::irMktAverageAssets) = prflq.mkt_aveasset;
            at(Seg::irMktReturnOnEquity) = prflq.mkt_retoneq;
            // Without deferred liabilities the average is formed here from the two balance sheets:
            // 600 at the beginning and 680 at the end give 640.
            at(Seg::irMktAverageNetWorth) = deferred
                ? prflq.mkt_aveNW
                : ((beg.mkt_fmasset - beg.totliabndef) + (end.mkt_fmasset - end.totliabndef)) / 2;
            at(Seg::irMktValueOfProduction) = prflq.valueofprod;
        }
        // EBITDA by the profitability basis the farm has; its term debt only
        // with it, so the ratio compares the same farms.
        if (profCost || profMkt) {
            // The cost figure wins when the farm and report have both bases. Owner wages are added
            // back as in the incomes above.
            at(Seg::irEbitda) = (profCost ? guide.EBITDACost : guide.EBITDAMkt) + ownerWages();
            at(Seg::irBeginTermDebt) = beg.totfmintl + beg.totfmltml;
        }
        // The per-acre value is turned into a total so that Derive can divide by summed acres and
        // weight farms by size. 100 acres at 500 and 300 acres at 300 make 140,000 over 400 acres,
        // or 350, where a plain average would give 400. Here the market figure wins when there are
        // both, and a farm with neither basis uses the cost figure.
        at(Seg::irMachineryValue) = genin.TotCropAc * (profMkt ? genin.MachInvPerAcMkt : genin.MachInvPerAcCost);
    }

    void repayment(bool bs)
    {
        // Expense of 300 with owner wages of 20 and depreciation of 40 gives 300 - 20 + 40 = 320.
        const double operatingExpense = prflq.acr_operexp - ownerWages() + prflq.depreciation;
        at(Seg::irTermDebtRepayCapacity) = prflq.dAvForTrmDbtAccr;
        at(Seg::irScheduledTermPayments) = prflq.dFmSchedTermPmyts;
        // Working capital is summed only over farms whose balance sheet is included. The gross
        // income and operating expense it is divided by are held to the same farms, hence the
        // separate expense row beside the one entered for each farm below.
        if (bs) {
            at(Seg::irAccrualGrossIncome) = prflq.acr_gross;
            at(Seg::irChangeInWorkingCapital) = prflq.ChangeInWorkCap;
            at(Seg::irBsOperatingExpense) = operatingExpense;
        }
        at(Seg::irCashCapitalReplacement) = prflq.CashCapReplace;
        at(Seg::irDcrRepaymentCapacity) = prflq.dDCRRepaymentCap;
        at(Seg::irDcrDebtPayments) = prflq.dDCRDebtPayments;
        at(Seg::irAccrualOperatingExpense) = operatingExpense;
    }
};

} // namespace

std::array<double, Seg::kItemRows> TVmMb_Wf_FinancialSummary_RepSeg::farmValues(bool bs, bool householdOk) const
{
    // The members are filled in declaration order. The beginning and ending sheets have the same
    // type, so exchanging them would still compile. The six calls after this write separate rows
    // and could run in a different order.
    TFsFarmValues farm{genin, prflq, beg, end, VmMb_ReportControls, WithDeferred()};
    farm.incomeStatement();
    farm.solvency(bs);
    farm.nonfarm(hhold, householdOk);
    farm.cropAcres();
    farm.profitability(guide);
    farm.repayment(bs);
    return farm.v;
}

void TVmMb_Wf_FinancialSummary_RepSeg::AddFarm(int column)
{
    const int method = int(genin.BS_V_Meth);
    // Sole proprietors always have their balance sheet included; other types of business only when
    // the report control allows it.
    const bool bs = VmMb_ReportControls.bIncludeCorpBS || int(genin.TypeOfBus) == kSoleProprietor;
    // These figures serve only the usability check. The amounts that get summed are read straight
    // from hhold in TFsFarmValues::nonfarm.
    TMbWfHouseholdFigures household;
    household.expenseDetailExists = int(hhold.detailexists);
    household.familyMembers = hhold.NumFamMembers;
    household.foodAndMeals = hhold.categories[0];
    household.totalCashFamilyExpense = hhold.CashFamExp;
    household.discrepancy = hhold.Discrepancy;
    household.categories = hhold.categories;
    const std::array<double, kItemRows> v = farmValues(bs, SoleProprietorHouseholdUsable(household));
    for (size_t row = 0; row < v.size(); ++row)
        MbAdd(db_items[row], column, v[row]);
    // A median cannot be formed from sums, so each farm's own net farm income is kept. It is the
    // value with owner wages left in, the same one the average row uses.
    ForColumnAndAll(column, [&](size_t cell) { Medians[cell].push_back(v[irNetFarmIncome]); });
    // These two counts go by the farm's own method and ignore the report's choice of basis. A farm
    // with both kinds of values is counted in both.
    if (HasMarketValues(method))
        MbCount(numfms_m, column);
    if (HasCostValues(method))
        MbCount(numfms_c, column);
    if (bs)
        MbCount(numfmsBS, column);
}

// Ratios are formed from the column sums, not averaged over farms. Returns of 10 on assets of 100
// and 90 on assets of 300 give 100 / 400 = 25%, where the mean of 10% and 30% would be 20%. The
// underlying sums are not altered, so a second call gives the same results.
void TVmMb_Wf_FinancialSummary_RepSeg::Derive()
{
    for (size_t k = 0; k < 26; ++k) {
        // Returns a reference, so the assignments below store their results in db_items beside the
        // sums they come from.
        const auto r = [&](ItemRow row) -> double& { return db_items[row][k]; };
        const auto ratio = [&](ItemRow n, ItemRow d) { return SafeDivide(r(n), r(d)); };
        const auto pct = [&](ItemRow n, ItemRow d) { return 100 * ratio(n, d); };
        r(irCostRoaPct) = pct(irCostReturnOnAssets, irCostAverageAssets);
        r(irCostRoePct) = pct(irCostReturnOnEquity, irCostAverageNetWorth);
        r(irCostProfitMarginPct) = pct(irCostReturnOnAssets, irCostValueOfProduction);
        r(irCostAssetTurnoverPct) = pct(irCostValueOfProduction, irCostAverageAssets);
        r(irMktRoaPct) = pct(irMktReturnOnAssets, irMktAverageAssets);
        r(irMktRoePct) = pct(irMktReturnOnEquity, irMktAverageNetWorth);
        r(irMktProfitMarginPct) = pct(irMktReturnOnAssets, irMktValueOfProduction);
        r(irMktAssetTurnoverPct) = pct(irMktValueOfProduction, irMktAverageAssets);
        r(irTermDebtCoverage) = ratio(irTermDebtRepayCapacity, irScheduledTermPayments);
        // Equals the sum of the farms' own changes, already in this row. Both net worth changes
        // must stand before the percentages further down divide them by beginning net worth: from
        // 500 to 550 is 50, or 10%.
        r(irCostNetWorthChange) = r(irCostNetWorth) - r(irCostBeginNetWorth);
        r(irCostFarmDebtToAssetPct) = pct(irCostFarmLiab, irCostFarmAssets);
        r(irCostTotalDebtToAssetPct) = pct(irCostTotalLiab, irCostTotalAssets);
        r(irMktNetWorthChange) = r(irMktNetWorth) - r(irMktBeginNetWorth);
        r(irMktFarmDebtToAssetPct) = pct(irMktFarmLiab, irMktFarmAssets);
        r(irMktTotalDebtToAssetPct) = pct(irMktTotalLiab, irMktTotalAssets);
        r(irCurrentRatio) = ratio(irCurrentAssets, irCurrentLiab);
        // Must come before the two percentages that use working capital as numerator, or they
        // would be formed from an empty row.
        r(irWorkingCapital) = r(irCurrentAssets) - r(irCurrentLiab);
        r(irWorkingCapitalToGrossPct) = pct(irWorkingCapital, irAccrualGrossIncome);
        // Cash replacement joins the debt payments in the denominator: capacity 120 over 60 + 20
        // gives 1.5, while the debt coverage ratio below gives 120 / 60 = 2.
        r(irReplacementCoverage) =
            SafeDivide(r(irDcrRepaymentCapacity), r(irDcrDebtPayments) + r(irCashCapitalReplacement));
        r(irTermDebtToEbitda) = ratio(irBeginTermDebt, irEbitda);
        r(irCostEarnedNetWorthChangePct) = pct(irCostNetWorthChange, irCostBeginNetWorth);
        r(irMktNetWorthChangePct) = pct(irMktNetWorthChange, irMktBeginNetWorth);
        r(irMachineryValuePerAcre) = ratio(irMachineryValue, irTotalCropAcres);
        r(irWorkingCapitalToOperExpensePct) = pct(irWorkingCapital, irBsOperatingExpense);
        r(irDebtCoverage) = ratio(irDcrRepaymentCapacity, irDcrDebtPayments);
        r(irMedianNetFarmIncome) = Median(Medians[k]);
    }
}

namespace {

// Writes the page's rows section by section.  Sums print as averages over
// the farms that entered them; ratios, counts and the median as they are.
class TFsRowWriter
{
public:
    using Row = Seg::ItemRow;

    // The counts are copied out of db_items here, so the sums have to be complete before a writer
    // is made. Members are initialized in declaration order, and countsOf reads page, so page must
    // stay declared ahead of the three count arrays.
    explicit TFsRowWriter(const Seg& page)
        : page(page),
          rc(page.VmMb_ReportControls),
          solvCost(countsOf(Seg::irCostSolvencyFarms)),
          solvMkt(countsOf(Seg::irMktSolvencyFarms)),
          living(countsOf(Seg::irLivingExpenseFarms))
    { }

    void incomeStatement()
    {
        section(kFsIncomeStatement);
        avg("Gross cash farm income", Seg::irGrossCashIncome);
        avg("Total cash farm expense", Seg::irCashExpense);
        avg("Net cash farm income", Seg::irNetCashIncome);
        avg("Inventory change", Seg::irInventoryChange);
        avg("Depreciation", Seg::irDepreciation);
        avg("Net farm income from operations", Seg::irNetFromOperations);
        avg("Gain or loss on capital sales", Seg::irGainOnCapitalSales);
        avg("Average net farm income", Seg::irNetFarmIncome);
        // The median is already a per-farm value and must not be divided by the farm count again.
        asIs("Median net farm income", Seg::irMedianNetFarmIncome, page.numfarms, 0);
        close();
    }

    void profitability()
    {
        // The two bases are tested separately, so a report that asks for both gets two sections,
        // each with the count of farms that have values of that basis.
        if (HasCostValues(rc.iProfitValMethod)) {
            section(kFsProfitabilityCost);
            returns(Seg::irCostRoaPct, Seg::irCostRoePct, Seg::irCostProfitMarginPct, Seg::irCostAssetTurnoverPct,
                    page.numfms_c);
        }
        if (HasMarketValues(rc.iProfitValMethod)) {
            section(kFsProfitabilityMarket);
            returns(Seg::irMktRoaPct, Seg::irMktRoePct, Seg::irMktProfitMarginPct, Seg::irMktAssetTurnoverPct,
                    page.numfms_m);
        }
    }

    void liquidity()
    {
        const i_reportarray& all = page.numfarms;
        section(kFsLiquidity);
        // Amounts divide by the farms whose balance sheet was included. With 3 such farms out of
        // 4, working capital of 900 prints as 300, not 225. The ratios are finished in Derive and
        // go through asIs.
        avg("Current assets", Seg::irCurrentAssets, page.numfmsBS);
        avg("Current liabilities", Seg::irCurrentLiab, page.numfmsBS);
        asIs("Current ratio", Seg::irCurrentRatio, all, 2);
        avg("Working capital", Seg::irWorkingCapital, page.numfmsBS);
        avg("Change in working capital", Seg::irChangeInWorkingCapital, page.numfmsBS);
        asIs("Working capital to gross revenue", Seg::irWorkingCapitalToGrossPct, all, 1, true);
        asIs("Working capital to oper expense", Seg::irWorkingCapitalToOperExpensePct, all, 1, true);
        asIs("Debt coverage ratio", Seg::irDebtCoverage, all, 2);
        asIs("Term debt coverage ratio", Seg::irTermDebtCoverage, all, 2);
        asIs("Replacement coverage ratio", Seg::irReplacementCoverage, all, 2);
        asIs("Term debt to EBITDA", Seg::irTermDebtToEbitda, all, 2);
        close();
    }

    void solvency()
    {
        // When corporate balance sheets are excluded, only sole proprietors pass the balance-sheet
        // test in AddFarm, so the label says what the count then holds.
        const char* farmsLabel = rc.bIncludeCorpBS ? "Number of farms" : "Number of sole proprietors";
        if (HasCostValues(rc.iSolvencyValMethod)) {
            section(kFsSolvencyCost);
            asIs(farmsLabel, Seg::irCostSolvencyFarms, page.numfarms, 0);
            // solvCost is used and not numfms_c, which also counts farms whose balance sheet was
            // left out and which therefore added nothing to these sums.
            avg("Total assets", Seg::irCostTotalAssets, solvCost);
            avg("Total liabilities", Seg::irCostTotalLiab, solvCost);
            avg("Net worth", Seg::irCostNetWorth, solvCost);
            avg("Net worth change", Seg::irCostNetWorthChange, solvCost);
            asIs("Farm debt to asset ratio", Seg::irCostFarmDebtToAssetPct, solvCost, 0, true);
            asIs("Total debt to asset ratio", Seg::irCostTotalDebtToAssetPct, solvCost, 0, true);
            asIs("Change in earned net worth %", Seg::irCostEarnedNetWorthChangePct, solvCost, 0, true);
            close();
        }
        if (HasMarketValues(rc.iSolvencyValMethod)) {
            section(kFsSolvencyMarket);
            asIs(farmsLabel, Seg::irMktSolvencyFarms, page.numfarms, 0);
            avg("Total assets", Seg::irMktTotalAssets, solvMkt);
            avg("Total liabilities", Seg::irMktTotalLiab, solvMkt);
            avg("Net worth", Seg::irMktNetWorth, solvMkt);
            avg("Total net worth change", Seg::irMktNetWorthChange, solvMkt);
            asIs("Farm debt to asset ratio", Seg::irMktFarmDebtToAssetPct, solvMkt, 0, true);
            asIs("Total debt to asset ratio", Seg::irMktTotalDebtToAssetPct, solvMkt, 0, true);
            asIs("Change in total net worth %", Seg::irMktNetWorthChangePct, solvMkt, 0, true);
            close();
        }
    }

    void nonfarm()
    {
        section(kFsNonfarm);
        avg("Net nonfarm income", Seg::irNetNonfarmIncome);
        // One cell that reaches the minimum number of farms brings in all three living rows for
        // the whole page; if none does, the section holds only net nonfarm income.
        if (std::any_of(living.begin(), living.end(), [&](int n) { return n >= rc.iMinimumFarms; })) {
            asIs("Farms reporting living expenses", Seg::irLivingExpenseFarms, page.numfarms, 0);
            avg("Total family living expense", Seg::irFamilyLiving, living);
            // Built without the label helper, so the indent is typed in and the text is not padded
            // to 40 characters.
            rows.push_back(MbItem(QStringLiteral("   Total living, invest, cap. purch"),
                                  page.db_items[Seg::irLivingInvestCapPurchases], page.numfarms, living, 0, true));
        }
        close();
    }

    void cropAcres()
    {
        section(kFsCropAcres);
        avg("Total crop acres", Seg::irTotalCropAcres);
        avg("Total crop acres owned", Seg::irOwnedCropAcres);
        avg("Total crop acres cash rented", Seg::irCashRentedCropAcres);
        avg("Total crop acres share rented", Seg::irShareRentedCropAcres);
        asIs("Machinery value per crop acre", Seg::irMachineryValuePerAcre, page.numfarms, 0);
        close();
    }

    std::vector<TMbPageRow> rows;

private:
    // A row that counts farms, as the counts of each column.
    i_reportarray countsOf(Row row) const
    {
        // The row is a sum of ones held as double, so the cast to int drops no fraction.
        i_reportarray counts{};
        for (size_t k = 0; k < counts.size(); ++k)
            counts[k] = int(page.db_items[row][k]);
        return counts;
    }
    void avg(const char* text, Row row) { avg(text, row, page.numfarms); }
    // Hands MbItem the per-farm flag, for rows that hold sums. The divisor must be the count of
    // the farms that entered the row, since farms left out have added 0.
    void avg(const char* text, Row row, const i_reportarray& divisor)
    {
        rows.push_back(MbItem(label(text), page.db_items[row], page.numfarms, divisor, 0, true));
    }
    // For values that are final after Derive: ratios, counts and the median. The counts are still
    // passed on, but with the per-farm flag off.
    void asIs(const char* text, Row row, const i_reportarray& divisor, int decimals, bool percent = false)
    {
        rows.push_back(MbItem(label(text), page.db_items[row], page.numfarms, divisor, decimals, false, percent));
    }
    void returns(Row assets, Row equity, Row margin, Row turnover, const i_reportarray& counts)
    {
        asIs("Rate of return on assets", assets, counts, 1, true);
        asIs("Rate of return on equity", equity, counts, 1, true);
        asIs("Operating profit margin", margin, counts, 1, true);
        asIs("Asset turnover rate", turnover, counts, 1, true);
        close();
    }
    void section(const QString& title) { rows.push_back(MbSection(title)); }
    void close() { rows.push_back(MbSpacer()); }

    const Seg& page;
    const TReportControlData& rc;
    const i_reportarray solvCost;
    const i_reportarray solvMkt;
    const i_reportarray living;
};

} // namespace

std::vector<TMbPageRow> TVmMb_Wf_FinancialSummary_RepSeg::PageRows() const
{
    // The order of the calls is the order of the sections on the page.
    TFsRowWriter writer(*this);
    writer.incomeStatement();
    writer.profitability();
    writer.liquidity();
    writer.solvency();
    writer.nonfarm();
    writer.cropAcres();
    // A member of a local object is not moved on return by itself, so without std::move the whole
    // vector would be copied. The writer is not used afterwards.
    return std::move(writer.rows);
}
