/*
 * Sums each farm's profitability figures into a cost section, a market section or both, then turns
 * the sums into rates and page rows. ReadFarm() fills the genin and prflq records, and AddFarm()
 * picks the sections from the farm's valuation method and the report's option. Derive() changes
 * the sums in place, so it must run once, after the last farm and before PageRows(). Each section
 * keeps its own farm count, which decides whether it is printed and what its averages are divided
 * by.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_profitability_rep_seg.h"

#include "core/general_utilities.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_codes;
using namespace wholefarm_texts;

namespace {

using Seg = TVmMb_Wf_Profitability_RepSeg;
using Prflq = Seg::FM_Prflq_DataRec;

// The valuation code is read into a double like the other mapped fields and cast to int in
// AddFarm().
const TMbFieldMap<Seg::FM_Genin_DataRec> kGeninFields[] = {
    {"SorvikBsValuationMethod", &Seg::FM_Genin_DataRec::BS_vmeth}};

// Four columns appear twice because interest, operator labor, production and owners' wages have no
// separate cost and market versions; each section gets its own copy.
const TMbFieldMap<Prflq> kPrflqFields[] = {
    {"CostNetFarmIncome", &Prflq::the_nfic},
    {"FarmInterest", &Prflq::the_intc},
    {"ValueOfOperatorsLaborAndMgmt", &Prflq::the_vlmc},
    {"CostReturnOnFarmAssets", &Prflq::the_rfac},
    {"CostAverageFarmAssets", &Prflq::the_afac},
    {"CostReturnOnFarmEquity", &Prflq::the_rfec},
    {"CostAverageFarmNetWorth", &Prflq::the_afec},
    {"ValueOfFarmProduction", &Prflq::the_vfpc},
    {"OwnersWages", &Prflq::the_owgc},
    {"MktNetFarmIncome", &Prflq::the_nfim},
    {"FarmInterest", &Prflq::the_intm},
    {"ValueOfOperatorsLaborAndMgmt", &Prflq::the_vlmm},
    {"MktReturnOnFarmAssets", &Prflq::the_rfam},
    {"MktAverageFarmAssets", &Prflq::the_afam},
    {"MktReturnOnFarmEquity", &Prflq::the_rfem},
    {"MktAverageFarmNetWorth", &Prflq::the_afem},
    {"ValueOfFarmProduction", &Prflq::the_vfpm},
    {"OwnersWages", &Prflq::the_owgm},
};

// AddFarm() fills this by position and every member is a double, so reordering the members without
// changing both lists there would still compile and put figures in the wrong rows.
struct FarmValues
{
    double nfi, interest, laborMgt, retAssets, aveAssets, retEquity, aveEquity, production, ownerWages;
};

// The sums and the farm count must grow together, since the count is the divisor of every averaged
// row.
void addToSection(Seg::TSection& s, int column, const FarmValues& v)
{
    MbAdd(s.aryNetFarmInc, column, v.nfi);
    MbAdd(s.aryFarmInterest, column, v.interest);
    MbAdd(s.aryValueLaborMgt, column, v.laborMgt);
    MbAdd(s.aryRetOnFmAssets, column, v.retAssets);
    MbAdd(s.aryAveFarmInvest, column, v.aveAssets);
    MbAdd(s.aryRetOnFmEquity, column, v.retEquity);
    MbAdd(s.aryAveFarmEquity, column, v.aveEquity);
    MbAdd(s.aryValueFarmProd, column, v.production);
    MbAdd(s.aryOwnerWages, column, v.ownerWages);
    MbCount(s.numfms, column);
}

// Owners' wages are added to income and labor value here, at column level, so a second call would
// add them twice. The returns and average investments are left as sums for the page to average.
void deriveSection(Seg::TSection& s)
{
    for (size_t c = 0; c < s.aryNetFarmInc.size(); ++c) {
        s.aryNetFarmInc[c] += s.aryOwnerWages[c];
        s.aryValueLaborMgt[c] += s.aryOwnerWages[c];
        // Dividing sums weights each farm by its size: returns of 10 on 100 and 10 on 900 give 20
        // / 1000 = 2 percent, not the 5.6 percent mean of the two farm rates.
        s.aryRateRetAssets[c] = SafeDivide(s.aryRetOnFmAssets[c], s.aryAveFarmInvest[c]) * 100;
        s.aryRateRetEquity[c] = SafeDivide(s.aryRetOnFmEquity[c], s.aryAveFarmEquity[c]) * 100;
        // Margin times turnover gives the rate of return on assets. A return of 50, production of
        // 250 and assets of 1000 make 20 percent, 25 percent and 5 percent.
        s.aryOperProfitMarg[c] = SafeDivide(s.aryRetOnFmAssets[c], s.aryValueFarmProd[c]) * 100;
        s.aryAssetTurnRate[c] = SafeDivide(s.aryValueFarmProd[c], s.aryAveFarmInvest[c]) * 100;
    }
}

// One column with enough farms is sufficient. A minimum of 0 or less is met even by columns
// without farms.
bool anyReaches(const i_reportarray& counts, int minimum)
{
    for (const int n : counts) {
        if (n >= minimum)
            return true;
    }
    return false;
}

// visible holds the page's farm counts, while s.numfms holds the section's own and serves as the
// divisor, so farms valued the other way do not dilute the averages.
void addSectionRows(std::vector<TMbPageRow>& rows, const Seg::TSection& s, const i_reportarray& visible)
{
    const auto avg = [&](const char* label, const r_reportarray& a) {
        rows.push_back(MbItem(QLatin1String(label), a, visible, s.numfms, 0, true));
    };
    // The rates are finished quotients, so unlike the avg rows they are not divided by the farm
    // count again.
    const auto pct = [&](const char* label, const r_reportarray& a) {
        rows.push_back(MbItem(QLatin1String(label), a, visible, s.numfms, 1, false, true));
    };
    avg("  Net farm income from operations", s.aryNetFarmInc);
    pct("  Rate of return on assets       ", s.aryRateRetAssets);
    pct("  Rate of return on equity       ", s.aryRateRetEquity);
    pct("  Operating profit margin        ", s.aryOperProfitMarg);
    pct("  Asset turnover rate            ", s.aryAssetTurnRate);
    rows.push_back(MbSpacer());
    avg("  Farm interest expense          ", s.aryFarmInterest);
    avg("  Value of operator lbr and mgmt.", s.aryValueLaborMgt);
    avg("  Return on farm assets          ", s.aryRetOnFmAssets);
    avg("  Average farm assets            ", s.aryAveFarmInvest);
    avg("  Return on farm equity          ", s.aryRetOnFmEquity);
    avg("  Average farm equity            ", s.aryAveFarmEquity);
    avg("  Value of farm production       ", s.aryValueFarmProd);
}

} // namespace

// ReadFarm() reads the tables by their position in this list.
QStringList TVmMb_Wf_Profitability_RepSeg::Tables() const
{
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Prflq")};
}

QString TVmMb_Wf_Profitability_RepSeg::PageTitle() const
{
    return kProfitabilityTitle;
}

int TVmMb_Wf_Profitability_RepSeg::PageLineCount() const
{
    return 39;
}

bool TVmMb_Wf_Profitability_RepSeg::CostWanted() const
{
    return HasCostValues(VmMb_ReportControls.iProfitValMethod);
}

bool TVmMb_Wf_Profitability_RepSeg::MarketWanted() const
{
    return HasMarketValues(VmMb_ReportControls.iProfitValMethod);
}

// The option is tested as well as the counts: an unwanted section has only zero counts, which
// would still pass a minimum of 0.
bool TVmMb_Wf_Profitability_RepSeg::CostPrinted() const
{
    return CostWanted() && anyReaches(Cst.numfms, VmMb_ReportControls.iMinimumFarms);
}

bool TVmMb_Wf_Profitability_RepSeg::MarketPrinted() const
{
    return MarketWanted() && anyReaches(Mkt.numfms, VmMb_ReportControls.iMinimumFarms);
}

// Farms valued only the other way fill the page's columns but neither
// section: a header over no rows would say nothing.
bool TVmMb_Wf_Profitability_RepSeg::PageHasRows() const
{
    return CostPrinted() || MarketPrinted();
}

void TVmMb_Wf_Profitability_RepSeg::ZeroSums()
{
    Cst = TSection{};
    Mkt = TSection{};
}

bool TVmMb_Wf_Profitability_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    // FM_Prflq is read only if FM_Genin succeeded. The reads go straight into the members, so
    // these are fit for AddFarm() only after a true result.
    return MbReadRecord<FM_Genin_DataRec>(rows.Table(0), kGeninFields, genin, failedColumn) &&
        MbReadRecord<FM_Prflq_DataRec>(rows.Table(1), kPrflqFields, prflq, failedColumn);
}

void TVmMb_Wf_Profitability_RepSeg::AddFarm(int column)
{
    const int method = int(genin.BS_vmeth);
    // The two tests are independent: a farm valued both ways enters both sections when the report
    // wants both, and one valued only in an unwanted way enters neither.
    if (HasCostValues(method) && CostWanted()) {
        addToSection(Cst, column,
                     {prflq.the_nfic, prflq.the_intc, prflq.the_vlmc, prflq.the_rfac, prflq.the_afac, prflq.the_rfec,
                      prflq.the_afec, prflq.the_vfpc, prflq.the_owgc});
    }
    if (HasMarketValues(method) && MarketWanted()) {
        addToSection(Mkt, column,
                     {prflq.the_nfim, prflq.the_intm, prflq.the_vlmm, prflq.the_rfam, prflq.the_afam, prflq.the_rfem,
                      prflq.the_afem, prflq.the_vfpm, prflq.the_owgm});
    }
}

// A section that is not wanted received no farms, so there is nothing to derive in it.
void TVmMb_Wf_Profitability_RepSeg::Derive()
{
    if (CostWanted())
        deriveSection(Cst);
    if (MarketWanted())
        deriveSection(Mkt);
}

// Each section's heading block shows its own farm counts; its columns are
// the page's (numfarms), so headings and value cells always line up.
std::vector<TMbPageRow> TVmMb_Wf_Profitability_RepSeg::PageRows() const
{
    std::vector<TMbPageRow> rows;
    const bool costPrinted = CostPrinted();
    if (costPrinted) {
        rows.push_back(MbHeadings(Cst.numfms));
        rows.push_back(MbSection(kProfitabilityCostSection));
        addSectionRows(rows, Cst, numfarms);
    }
    if (MarketPrinted()) {
        // The gap is needed only between two printed sections; a market section standing alone
        // starts at the top.
        if (costPrinted) {
            rows.push_back(MbSpacer());
            rows.push_back(MbSpacer());
        }
        rows.push_back(MbHeadings(Mkt.numfms));
        rows.push_back(MbSection(kProfitabilityMarketSection));
        addSectionRows(rows, Mkt, numfarms);
    }
    return rows;
}
