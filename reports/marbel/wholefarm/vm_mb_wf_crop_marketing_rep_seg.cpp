#include "reports/marbel/wholefarm/vm_mb_wf_crop_marketing_rep_seg.h"

#include <algorithm>
#include <utility>

#include "core/general_utilities.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"

namespace {

constexpr int kHundredweight = 11;
constexpr int kPound = 16;
constexpr int kTon = 21;
constexpr int kLastCropCode = 800;
constexpr int kOtherCropCodeBase = 1000;

// Pounds per unit of the weight units that convert.
double PoundsPerUnit(int unit)
{
    switch (unit) {
    case kHundredweight:
        return 100;
    case kPound:
        return 1;
    case kTon:
        return 2000;
    default:
        return 0;
    }
}

// Where a record of (code, organic) goes: the matching node, or the place a
// new node is inserted (before the first node of a larger code).
std::pair<std::vector<TMbWfCropNode>::iterator, bool> Find(std::vector<TMbWfCropNode>& list, int code, bool organic)
{
    auto node = list.begin();
    for (; node != list.end() && node->histtype <= code; ++node)
        if (node->histtype == code && node->IsOrganic == organic)
            return {node, true};
    return {node, false};
}

void AddToNode(TMbWfCropNode& node, double data, double divisor, int column)
{
    ForColumnAndAll(column, [&](size_t cell) {
        node.the_data[cell] += data;
        node.divisor[cell] += divisor;
        node.counter[cell] += 1;
    });
}

// Exchanges a node with every later node of a larger all-farms count.
void OrderByAllFarmsCount(std::vector<TMbWfCropNode>& list)
{
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[j].counter[kAllFarmsColumn] > list[i].counter[kAllFarmsColumn])
                std::swap(list[i], list[j]);
}

} // namespace

bool ConvertCropQuantity(int fromUnit, int toUnit, double& quantity)
{
    if (fromUnit == toUnit)
        return true;
    const double from = PoundsPerUnit(fromUnit);
    const double to = PoundsPerUnit(toUnit);
    if (from == 0 || to == 0)
        return false;
    quantity = quantity * from / to;
    return true;
}

void TCropMarketingSums::AddFarm(const TMbWfCropAcreageFarm& f, int column)
{
    const double values[] = {f.total_ac, f.t_crp_ac, f.t_own_ac, f.t_csh_ac, f.t_shr_ac, f.t_pas_ac};
    ForColumnAndAll(column, [&](size_t cell) {
        for (int row = kTotalAcresOwned; row <= kPastureAcres; ++row)
            acredata[size_t(row)][cell] += values[row];
        acredata[kMachineryCost][cell] += f.MachInvPerAcCst * f.t_crp_ac;
        acredata[kMachineryMarket][cell] += f.MachInvPerAcMkt * f.t_crp_ac;
        numfarms[cell] += 1;
    });
}

void TCropMarketingSums::AddSale(int code, bool organic, int saleUnit, double quantity, double value, int column)
{
    if (quantity <= 0 || code > kLastCropCode)
        return;
    auto [node, found] = Find(pricelst, code, organic);
    if (!found) {
        TMbWfCropNode created;
        created.histtype = code;
        created.IsOrganic = organic;
        created.unitcode = saleUnit;
        node = pricelst.insert(node, created);
    } else if (!ConvertCropQuantity(saleUnit, node->unitcode, quantity)) {
        return;
    }
    AddToNode(*node, value, quantity, column);
}

void TCropMarketingSums::AddYield(int code, bool organic, int unit, double acres, double yield, int column)
{
    if (code > kOtherCropCodeBase)
        code -= kOtherCropCodeBase;
    if (code > kLastCropCode || yield <= 0)
        return;
    auto [node, found] = Find(yieldlst, code, organic);
    if (!found) {
        if (unit == 0)
            return;
        TMbWfCropNode created;
        created.histtype = code;
        created.IsOrganic = organic;
        created.unitcode = unit;
        node = yieldlst.insert(node, created);
    } else if (!ConvertCropQuantity(unit, node->unitcode, yield)) {
        return;
    }
    AddToNode(*node, yield * acres, acres, column);
}

void TCropMarketingSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        const double cropAcres = acredata[kCropAcres][cell];
        acredata[kPercentOwned][cell] = SafeDivide(acredata[kCropAcresOwned][cell], cropAcres) * 100;
        acredata[kMachineryCost][cell] = SafeDivide(acredata[kMachineryCost][cell], cropAcres);
        acredata[kMachineryMarket][cell] = SafeDivide(acredata[kMachineryMarket][cell], cropAcres);
    }
    OrderByAllFarmsCount(pricelst);
    OrderByAllFarmsCount(yieldlst);
}

bool CropMarketingCodeExcluded(int code)
{
    static constexpr int kExcluded[] = {0, 136, 339, 499, 500, 613, 650};
    return std::find(std::begin(kExcluded), std::end(kExcluded), code) != std::end(kExcluded);
}

bool CropNodePrintable(const TMbWfCropNode& node, bool showAverage, int minimumFarms)
{
    if (showAverage && node.counter[kAllFarmsColumn] >= minimumFarms)
        return true;
    for (int cell = 0; cell < kReportColumns; ++cell)
        if (node.counter[size_t(cell)] >= minimumFarms)
            return true;
    return false;
}

int CropValueDecimals(double value)
{
    return value > 0 && value < 1 ? 3 : 2;
}
