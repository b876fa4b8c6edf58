/*
 * Builds a page of 20 averaged rows from one table of row specs, kRowSpecs, whose index ties the
 * steps together. ReadFarm loads five tables into farm, AddFarm runs each spec's value function on
 * it and adds the result to the sums row of the same index, and PageRows prints by index. Owners'
 * wages are summed apart and added by Derive to the three flagged rows. A round therefore goes
 * ZeroSums, ReadFarm and AddFarm for each farm, Derive once, then PageRows.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_depreciation_rep_seg.h"

#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_codes;
using namespace wholefarm_texts;

namespace {

using F = TVmMb_Wf_Depreciation_RepSeg::TFarm;

// All maps fill the same TFarm, and the beginning and ending sheets use equal column names, so
// only the map chosen in ReadFarm keeps the beg and end members apart.
const TMbFieldMap<F> kGeninFields[] = {{"SorvikBsValuationMethod", &F::BS_vmeth}};
const TMbFieldMap<F> kPrflqFields[] = {
    {"NetOperatingProfit", &F::dNetOperProfit},
    {"DeprMachAndEquip", &F::dMachEqDepr},
    {"DeprTitledVehicles", &F::dTitledVehDepr},
    {"DeprBldgsAndImprov", &F::dBldgImprovDepr},
    {"Depreciation", &F::dTotalDepr},
    {"NetFmIncBeforeExtraordinaryItems", &F::dNetFarmIncB4xItems},
    {"OwnersWages", &F::dOwnersWages},
    {"NetFmIncFromOperations", &F::dNfiFromOper},
    {"GainOrLossOnCapitalSales", &F::dGorLOnCapSales},
};
const TMbFieldMap<F> kBegFields[] = {
    {"CostMachAndEquipment", &F::begCstMachEq}, {"CostTitledVehicles", &F::begCstTitledVeh},
    {"CostBuildings", &F::begCstBldgImprov},    {"MktMachAndEquipment", &F::begMktMachEq},
    {"MktTitledVehicles", &F::begMktTitledVeh}, {"MktBuildings", &F::begMktBldgImprov},
};
const TMbFieldMap<F> kEndFields[] = {
    {"CostMachAndEquipment", &F::endCstMachEq}, {"CostTitledVehicles", &F::endCstTitledVeh},
    {"CostBuildings", &F::endCstBldgImprov},    {"MktMachAndEquipment", &F::endMktMachEq},
    {"MktTitledVehicles", &F::endMktTitledVeh}, {"MktBuildings", &F::endMktBldgImprov},
};
const TMbFieldMap<F> kCapadFields[] = {
    {"PurchMachAndEquipment", &F::PurchMachEq}, {"PurchTitledVehicles", &F::PurchTitledVeh},
    {"PurchBuildings", &F::PurchBldgImprov},    {"BsValMachAndEquipment", &F::SoldMachEq},
    {"BsValTitledVehicles", &F::SoldTitledVeh}, {"BsValBuildings", &F::SoldBldgImprov},
    {"RepoMachAndEquipment", &F::RepoMachEq},   {"RepoTitledVehicles", &F::RepoTitledVeh},
    {"RepoBuildings", &F::RepoBldgImprov},
};

// Decided by each farm's own valuation method, so one report column may average cost inventories
// of some farms with market inventories of others.
bool costInventory(const F& f)
{
    return HasCostValues(int(f.BS_vmeth));
}

} // namespace

// PageRows depends on this order: row 0 opens the page, 1 to 5, 6 to 10 and 11 to 15 are the
// machinery, vehicle and building groups, and 16 to 19 close it. A row inserted here shifts those
// numbers. The depreciation rows are read from FM_Prflq, not worked out from the four rows above
// them.
const std::array<TVmMb_Wf_Depreciation_RepSeg::TRowSpec, TVmMb_Wf_Depreciation_RepSeg::kRows>
    TVmMb_Wf_Depreciation_RepSeg::kRowSpecs = {{
        {"Net operating profit             ", [](const F& f) { return f.dNetOperProfit; }, true},
        {"  Ending inventory               ",
         [](const F& f) { return costInventory(f) ? f.endCstMachEq : f.endMktMachEq; }, false},
        {"  Capital sales                  ", [](const F& f) { return f.SoldMachEq + f.RepoMachEq; }, false},
        {"  Beginning inventory            ",
         [](const F& f) { return costInventory(f) ? f.begCstMachEq : f.begMktMachEq; }, false},
        {"  Capital purchases              ", [](const F& f) { return f.PurchMachEq; }, false},
        {"  Depreciation, capital adjust.  ", [](const F& f) { return f.dMachEqDepr; }, false},
        {"  Ending inventory               ",
         [](const F& f) { return costInventory(f) ? f.endCstTitledVeh : f.endMktTitledVeh; }, false},
        {"  Capital sales                  ", [](const F& f) { return f.SoldTitledVeh + f.RepoTitledVeh; }, false},
        {"  Beginning inventory            ",
         [](const F& f) { return costInventory(f) ? f.begCstTitledVeh : f.begMktTitledVeh; }, false},
        {"  Capital purchases              ", [](const F& f) { return f.PurchTitledVeh; }, false},
        {"  Depreciation, capital adjust.  ", [](const F& f) { return f.dTitledVehDepr; }, false},
        {"  Ending inventory               ",
         [](const F& f) { return costInventory(f) ? f.endCstBldgImprov : f.endMktBldgImprov; }, false},
        {"  Capital sales                  ", [](const F& f) { return f.SoldBldgImprov + f.RepoBldgImprov; }, false},
        {"  Beginning inventory            ",
         [](const F& f) { return costInventory(f) ? f.begCstBldgImprov : f.begMktBldgImprov; }, false},
        {"  Capital purchases              ", [](const F& f) { return f.PurchBldgImprov; }, false},
        {"  Depreciation, capital adjust.  ", [](const F& f) { return f.dBldgImprovDepr; }, false},
        {"Total depreciation, capital adj. ", [](const F& f) { return f.dTotalDepr; }, false},
        {"Net farm income from operations  ", [](const F& f) { return f.dNfiFromOper; }, true},
        {"Gain or loss on capital sales    ", [](const F& f) { return f.dGorLOnCapSales; }, false},
        {"Net farm income                  ", [](const F& f) { return f.dNetFarmIncB4xItems; }, true},
    }};

QStringList TVmMb_Wf_Depreciation_RepSeg::Tables() const
{
    // ReadFarm takes these by position, 0 to 4, so both orders change together.
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Prflq"), QStringLiteral("FM_Begbs"),
            QStringLiteral("FM_Endbs"), QStringLiteral("FM_Capad")};
}

QString TVmMb_Wf_Depreciation_RepSeg::PageTitle() const
{
    return kDepreciationTitle;
}

void TVmMb_Wf_Depreciation_RepSeg::ZeroSums()
{
    sums = {};
    // The wages need clearing with the sums, or Derive would add those of an earlier run.
    aryOwnersWages.fill(0);
}

bool TVmMb_Wf_Depreciation_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    // Each map fills only part of the record, so it starts from zeros. The reads stop at the first
    // failure, and the record is then cleared again so that no half-read farm remains.
    farm = F{};
    const bool ok = MbReadFields<F>(rows.Table(0), kGeninFields, farm, failedColumn) &&
        MbReadFields<F>(rows.Table(1), kPrflqFields, farm, failedColumn) &&
        MbReadFields<F>(rows.Table(2), kBegFields, farm, failedColumn) &&
        MbReadFields<F>(rows.Table(3), kEndFields, farm, failedColumn) &&
        MbReadFields<F>(rows.Table(4), kCapadFields, farm, failedColumn);
    if (!ok)
        farm = F{};
    return ok;
}

void TVmMb_Wf_Depreciation_RepSeg::AddFarm(int column)
{
    for (size_t i = 0; i < kRowSpecs.size(); ++i)
        MbAdd(sums[i], column, kRowSpecs[i].value(farm));
    MbAdd(aryOwnersWages, column, farm.dOwnersWages);
}

// Adding summed wages to summed income gives the same average as adding them farm by farm: incomes
// 100 and 200 with wages 10 and 30 give 340 / 2 = 170. The rows change in place, so a second call
// would add the wages twice.
void TVmMb_Wf_Depreciation_RepSeg::Derive()
{
    for (size_t i = 0; i < kRowSpecs.size(); ++i) {
        if (!kRowSpecs[i].addOwnersWages)
            continue;
        for (size_t c = 0; c < 26; ++c)
            sums[i][c] += aryOwnersWages[c];
    }
}

std::vector<TMbPageRow> TVmMb_Wf_Depreciation_RepSeg::PageRows() const
{
    std::vector<TMbPageRow> rows;
    // All rows are still sums here; MbItem gets the farm counts and averages them.
    const auto value = [&](size_t i) {
        rows.push_back(MbItem(QLatin1String(kRowSpecs[i].label), sums[i], numfarms, numfarms, 0, true));
    };
    const QString groups[] = {kDeprMachinery, kDeprTitledVehicles, kDeprBuildings};
    value(0);
    for (size_t g = 0; g < 3; ++g) {
        rows.push_back(MbSpacer());
        TMbPageRow title = MbSection(groups[g]);
        title.fontSize = 10;
        rows.push_back(title);
        // Group g covers five specs from 1 + 5 * g: g = 1 prints rows 6 to 10, the titled
        // vehicles.
        for (size_t i = 1 + 5 * g; i < 6 + 5 * g; ++i)
            value(i);
    }
    rows.push_back(MbSpacer());
    value(16);
    rows.push_back(MbSpacer());
    value(17);
    value(18);
    rows.push_back(MbSpacer());
    value(19);
    return rows;
}
