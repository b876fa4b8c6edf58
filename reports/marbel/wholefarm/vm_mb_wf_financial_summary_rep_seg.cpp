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

TMbWfCccFields cccFields(const B& sheet)
{
    return {sheet.cccMarketValue, sheet.cccNetValue, sheet.cccMktValueAsTag, sheet.cccPrinAndInt,
            sheet.cccPrinIntAsTag};
}

QString label(const char* text)
{
    return (QStringLiteral("   ") + QLatin1String(text)).leftJustified(40);
}

} // namespace

double TVmMb_Wf_FinancialSummary_RepSeg::Median(std::vector<double> values)
{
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
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Prflq"), QStringLiteral("FM_Begbs"),
            QStringLiteral("FM_Endbs"), QStringLiteral("FM_Hhold"), QStringLiteral("FM_Guide")};
}

QString TVmMb_Wf_FinancialSummary_RepSeg::PageTitle() const
{
    return WithDeferred() ? kFinancialSummaryTitle : kFinancialSummaryNoDeferredTitle;
}

int TVmMb_Wf_FinancialSummary_RepSeg::PageLineCount() const
{
    return 58 + (VmMb_ReportControls.iProfitValMethod == kValBoth ? 7 : 0) +
        (VmMb_ReportControls.iSolvencyValMethod == kValBoth ? 12 : 0);
}

void TVmMb_Wf_FinancialSummary_RepSeg::ZeroSums()
{
    db_items = {};
    numfms_c.fill(0);
    numfms_m.fill(0);
    numfmsBS.fill(0);
    for (std::vector<double>& m : Medians)
        m.clear();
}

bool TVmMb_Wf_FinancialSummary_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    if (!(MbReadRecord<G>(rows.Table(0), kGeninFields, genin, failedColumn) &&
          MbReadRecord<P>(rows.Table(1), kPrflqFields, prflq, failedColumn) &&
          MbReadRecord<B>(rows.Table(2), kBalShFields, beg, failedColumn) &&
          MbReadRecord<B>(rows.Table(3), kBalShFields, end, failedColumn) &&
          MbReadRecord<H>(rows.Table(4), kHholdFields, hhold, failedColumn) &&
          MbReadRecord<E>(rows.Table(5), kGuideFields, guide, failedColumn)))
        return false;
    // The family-living categories are the household page's first items.
    static_assert(std::tuple_size_v<decltype(hhold.categories)> <= std::tuple_size_v<decltype(kHouseholdItemColumns)>);
    for (size_t i = 0; i < hhold.categories.size(); ++i) {
        if (!MbReadNumber(rows.Table(4), kHouseholdItemColumns[i], hhold.categories[i])) {
            *failedColumn = QLatin1String(kHouseholdItemColumns[i]);
            return false;
        }
    }
    return true;
}

// The farm's value of every item row (index row - 1); rows the farm does
// not enter stay 0.
std::array<double, Seg::kItemRows> TVmMb_Wf_FinancialSummary_RepSeg::farmValues(bool bs, bool householdOk) const
{
    std::array<double, kItemRows> v{};
    const auto at = [&](int row) -> double& { return v[size_t(row - 1)]; };
    const TReportControlData& rc = VmMb_ReportControls;
    const int method = int(genin.BS_V_Meth);
    const double ow = prflq.owner_wages;
    const bool deferred = WithDeferred();
    const bool profCost = HasCostValues(method) && HasCostValues(rc.iProfitValMethod);
    const bool profMkt = HasMarketValues(method) && HasMarketValues(rc.iProfitValMethod);
    const bool solvCost = bs && HasCostValues(method) && HasCostValues(rc.iSolvencyValMethod);
    const bool solvMkt = bs && HasMarketValues(method) && HasMarketValues(rc.iSolvencyValMethod);
    const TMbWfCccAdjustment ccc = CccAdjustment(rc.iBScccTreatment, cccFields(end));

    at(1) = prflq.GrossIncCash;
    at(2) = prflq.cashexp - ow;
    at(3) = prflq.netcashinc + ow;
    at(4) = prflq.invchange;
    at(5) = prflq.depreciation;
    at(6) = prflq.netfromopr + ow;
    if (solvCost) {
        at(20) = 1;
        at(21) = end.cst_fmasset + ccc.assets;
        at(22) = end.totfarmliab + ccc.liabilities;
        at(23) = end.cst_totasset + ccc.assets;
        at(24) = end.totliabndef + ccc.liabilities;
        at(25) = end.cst_totasset - end.totliabndef;
        at(65) = beg.cst_totasset - beg.totliabndef;
        at(26) = at(25) - at(65);
    }
    if (solvMkt) {
        at(30) = 1;
        at(31) = end.mkt_fmasset + ccc.assets;
        at(32) = end.totfarmliab + ccc.liabilities + (deferred ? end.farmshrofdef : 0);
        at(33) = end.mkt_totasset + ccc.assets;
        at(34) = end.totliabndef + ccc.liabilities + (deferred ? end.totdefliab : 0);
        at(35) = deferred ? end.networth_wdef : end.networth_ndef;
        at(68) = deferred ? beg.networth_wdef : beg.networth_ndef;
        at(36) = at(35) - at(68);
    }
    if (int(genin.TypeOfBus) == kSoleProprietor && householdOk) {
        at(40) = 1;
        at(41) = hhold.totfamliving - hhold.partwithdraw - hhold.corpdividend;
        at(42) = hhold.totnonfexp - hhold.partwithdraw - hhold.corpdividend;
    }
    at(43) = ShiftOwnerWages(prflq.netnonfinc, ow).nonfarmIncome;
    at(45) = genin.TotCropAc;
    at(46) = genin.OwnCropAc;
    at(47) = genin.CshCropAc;
    at(48) = genin.ShrCropAc;
    if (profCost) {
        at(49) = prflq.cst_retonast;
        at(50) = prflq.cst_aveasset;
        at(51) = prflq.cst_retoneq;
        at(52) = prflq.cst_aveNW;
        at(98) = prflq.valueofprod;
    }
    if (profMkt) {
        at(53) = prflq.mkt_retonast;
        at(54) = prflq.mkt_aveasset;
        at(55) = prflq.mkt_retoneq;
        at(56) = deferred ? prflq.mkt_aveNW
                          : ((beg.mkt_fmasset - beg.totliabndef) + (end.mkt_fmasset - end.totliabndef)) / 2;
        at(99) = prflq.valueofprod;
    }
    at(57) = prflq.valueofprod;
    at(58) = prflq.dAvForTrmDbtAccr;
    at(59) = prflq.dFmSchedTermPmyts;
    if (bs) {
        at(69) = end.totfmca + ccc.assets;
        at(70) = end.totfmcl + ccc.liabilities;
        at(80) = prflq.acr_gross;
        at(90) = prflq.ChangeInWorkCap;
        at(97) = prflq.acr_operexp - ow + prflq.depreciation;
    }
    at(76) = prflq.CashCapReplace;
    at(78) = prflq.gainonsales;
    at(79) = prflq.netfarminc + ow;
    // EBITDA by the profitability basis the farm has; its term debt only
    // with it, so the ratio compares the same farms.
    if (profCost || profMkt) {
        at(83) = (profCost ? guide.EBITDACost : guide.EBITDAMkt) + ow;
        at(84) = beg.totfmintl + beg.totfmltml;
    }
    at(88) = genin.TotCropAc * (profMkt ? genin.MachInvPerAcMkt : genin.MachInvPerAcCost);
    at(91) = prflq.dDCRRepaymentCap;
    at(92) = prflq.dDCRDebtPayments;
    at(93) = prflq.acr_operexp - ow + prflq.depreciation;
    return v;
}

void TVmMb_Wf_FinancialSummary_RepSeg::AddFarm(int column)
{
    const int method = int(genin.BS_V_Meth);
    const bool bs = VmMb_ReportControls.bIncludeCorpBS || int(genin.TypeOfBus) == kSoleProprietor;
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
    ForColumnAndAll(column, [&](size_t cell) { Medians[cell].push_back(v[78]); });
    if (HasMarketValues(method))
        MbCount(numfms_m, column);
    if (HasCostValues(method))
        MbCount(numfms_c, column);
    if (bs)
        MbCount(numfmsBS, column);
}

void TVmMb_Wf_FinancialSummary_RepSeg::Derive()
{
    for (size_t k = 0; k < 26; ++k) {
        const auto r = [&](int row) -> double& { return db_items[size_t(row - 1)][k]; };
        const auto pct = [&](int n, int d) { return 100 * SafeDivide(r(n), r(d)); };
        r(8) = pct(49, 50);
        r(9) = pct(51, 52);
        r(10) = pct(49, 98);
        r(11) = pct(98, 50);
        r(13) = pct(53, 54);
        r(14) = pct(55, 56);
        r(15) = pct(53, 99);
        r(16) = pct(99, 54);
        r(17) = SafeDivide(r(58), r(59));
        r(26) = r(25) - r(65);
        r(27) = pct(22, 21);
        r(29) = pct(24, 23);
        r(36) = r(35) - r(68);
        r(37) = pct(32, 31);
        r(39) = pct(34, 33);
        r(71) = SafeDivide(r(69), r(70));
        r(72) = r(69) - r(70);
        r(73) = pct(72, 80);
        r(77) = SafeDivide(r(91), r(92) + r(76));
        r(85) = SafeDivide(r(84), r(83));
        r(86) = pct(26, 65);
        r(87) = pct(36, 68);
        r(89) = SafeDivide(r(88), r(45));
        r(94) = pct(72, 97);
        r(95) = SafeDivide(r(91), r(92));
        r(96) = Median(Medians[k]);
    }
}

std::vector<TMbPageRow> TVmMb_Wf_FinancialSummary_RepSeg::PageRows() const
{
    std::vector<TMbPageRow> rows;
    const TReportControlData& rc = VmMb_ReportControls;
    const auto countsOf = [&](int row) {
        i_reportarray counts{};
        for (size_t k = 0; k < counts.size(); ++k)
            counts[k] = int(db_items[size_t(row - 1)][k]);
        return counts;
    };
    const i_reportarray solvCost = countsOf(20);
    const i_reportarray solvMkt = countsOf(30);
    const i_reportarray living = countsOf(40);
    const auto avg = [&](const char* text, int row, const i_reportarray& divisor) {
        rows.push_back(MbItem(label(text), db_items[size_t(row - 1)], numfarms, divisor, 0, true));
    };
    const auto asIs = [&](const char* text, int row, const i_reportarray& divisor, int decimals, bool percent = false) {
        rows.push_back(MbItem(label(text), db_items[size_t(row - 1)], numfarms, divisor, decimals, false, percent));
    };
    const auto section = [&](const QString& title) { rows.push_back(MbSection(title)); };
    const auto close = [&] { rows.push_back(MbSpacer()); };

    section(kFsIncomeStatement);
    avg("Gross cash farm income", 1, numfarms);
    avg("Total cash farm expense", 2, numfarms);
    avg("Net cash farm income", 3, numfarms);
    avg("Inventory change", 4, numfarms);
    avg("Depreciation", 5, numfarms);
    avg("Net farm income from operations", 6, numfarms);
    avg("Gain or loss on capital sales", 78, numfarms);
    avg("Average net farm income", 79, numfarms);
    asIs("Median net farm income", 96, numfarms, 0);
    close();
    for (const bool cost : {true, false}) {
        if (!(cost ? HasCostValues(rc.iProfitValMethod) : HasMarketValues(rc.iProfitValMethod)))
            continue;
        const int first = cost ? 8 : 13;
        const i_reportarray& counts = cost ? numfms_c : numfms_m;
        section(cost ? kFsProfitabilityCost : kFsProfitabilityMarket);
        asIs("Rate of return on assets", first, counts, 1, true);
        asIs("Rate of return on equity", first + 1, counts, 1, true);
        asIs("Operating profit margin", first + 2, counts, 1, true);
        asIs("Asset turnover rate", first + 3, counts, 1, true);
        close();
    }
    section(kFsLiquidity);
    avg("Current assets", 69, numfmsBS);
    avg("Current liabilities", 70, numfmsBS);
    asIs("Current ratio", 71, numfarms, 2);
    avg("Working capital", 72, numfmsBS);
    avg("Change in working capital", 90, numfmsBS);
    asIs("Working capital to gross revenue", 73, numfarms, 1, true);
    asIs("Working capital to oper expense", 94, numfarms, 1, true);
    asIs("Debt coverage ratio", 95, numfarms, 2);
    asIs("Term debt coverage ratio", 17, numfarms, 2);
    asIs("Replacement coverage ratio", 77, numfarms, 2);
    asIs("Term debt to EBITDA", 85, numfarms, 2);
    close();
    const char* farmsLabel = rc.bIncludeCorpBS ? "Number of farms" : "Number of sole proprietors";
    if (HasCostValues(rc.iSolvencyValMethod)) {
        section(kFsSolvencyCost);
        asIs(farmsLabel, 20, numfarms, 0);
        avg("Total assets", 23, solvCost);
        avg("Total liabilities", 24, solvCost);
        avg("Net worth", 25, solvCost);
        avg("Net worth change", 26, solvCost);
        asIs("Farm debt to asset ratio", 27, solvCost, 0, true);
        asIs("Total debt to asset ratio", 29, solvCost, 0, true);
        asIs("Change in earned net worth %", 86, solvCost, 0, true);
        close();
    }
    if (HasMarketValues(rc.iSolvencyValMethod)) {
        section(kFsSolvencyMarket);
        asIs(farmsLabel, 30, numfarms, 0);
        avg("Total assets", 33, solvMkt);
        avg("Total liabilities", 34, solvMkt);
        avg("Net worth", 35, solvMkt);
        avg("Total net worth change", 36, solvMkt);
        asIs("Farm debt to asset ratio", 37, solvMkt, 0, true);
        asIs("Total debt to asset ratio", 39, solvMkt, 0, true);
        asIs("Change in total net worth %", 87, solvMkt, 0, true);
        close();
    }
    section(kFsNonfarm);
    avg("Net nonfarm income", 43, numfarms);
    if (std::any_of(living.begin(), living.end(), [&](int n) { return n >= rc.iMinimumFarms; })) {
        asIs("Farms reporting living expenses", 40, numfarms, 0);
        avg("Total family living expense", 41, living);
        rows.push_back(
            MbItem(QStringLiteral("   Total living, invest, cap. purch"), db_items[41], numfarms, living, 0, true));
    }
    close();
    section(kFsCropAcres);
    avg("Total crop acres", 45, numfarms);
    avg("Total crop acres owned", 46, numfarms);
    avg("Total crop acres cash rented", 47, numfarms);
    avg("Total crop acres share rented", 48, numfarms);
    asIs("Machinery value per crop acre", 89, numfarms, 0);
    close();
    return rows;
}
