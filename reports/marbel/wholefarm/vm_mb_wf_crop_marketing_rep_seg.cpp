/*
 * Turns farm, sale and crop-enterprise records into an acreage table and two crop lists, each with
 * 25 report columns and an all-farms cell. The three passes of SortViewPasses feed
 * TCropMarketingSums: ReadFarm fills m_farm for the acreage sums, while AddItemRow sends sale rows
 * to AddSale and enterprise rows to AddYield. Everything stays a plain sum until Derive, which
 * forms the acreage ratios in place and reorders the lists. It must run once, after the last
 * record, since the lists are searched by ascending code while records arrive. PageRows then
 * divides each node's sums and prints crops with enough records.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_crop_marketing_rep_seg.h"

#include <algorithm>
#include <utility>

#include "core/dm_ld_set_file_client.h"
#include "core/general_utilities.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

namespace {

constexpr int kHundredweight = 11;
constexpr int kPound = 16;
constexpr int kTon = 21;
// The highest code either list takes, 800 itself included.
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
    // Zero marks a unit without a fixed weight, such as 6, the bushel of UnitName;
    // ConvertCropQuantity tests for it before it divides.
    default:
        return 0;
    }
}

// Where a record of (code, organic) goes: the matching node, or the place a
// new node is inserted (before the first node of a larger code).
std::pair<std::vector<TMbWfCropNode>::iterator, bool> Find(std::vector<TMbWfCropNode>& list, int code, bool organic)
{
    // The list has to be in ascending code order, with the organic and ordinary nodes of one code
    // side by side. With codes 10, 20 and 30, a search for 20 organic passes the ordinary 20 and
    // stops at 30, where the insert keeps the order.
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
    // Nodes of equal count may change places: counts 3, 3 and 5 end as 5, second 3, first 3. The
    // code order that Find depends on is lost here.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[j].counter[kAllFarmsColumn] > list[i].counter[kAllFarmsColumn])
                std::swap(list[i], list[j]);
}

} // namespace

// Both units are taken to pounds: 50 hundredweight to tons is 50 * 100 / 2000 = 2.5. A yield per
// acre converts the same way, as the acres stay the same. On false the quantity is left as it
// came.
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
    // The order has to follow rows 0 to 5 of AcreRow, because the row number is the index here.
    const double values[] = {f.total_ac, f.t_crp_ac, f.t_own_ac, f.t_csh_ac, f.t_shr_ac, f.t_pas_ac};
    ForColumnAndAll(column, [&](size_t cell) {
        for (int row = kTotalAcresOwned; row <= kPastureAcres; ++row)
            acredata[size_t(row)][cell] += values[row];
        // The per-acre investment is weighted by crop acres, so Derive gets an average over acres,
        // not over farms: 100 acres at 300 and 300 acres at 500 give 180000 / 400 = 450.
        acredata[kMachineryCost][cell] += f.MachInvPerAcCst * f.t_crp_ac;
        acredata[kMachineryMarket][cell] += f.MachInvPerAcMkt * f.t_crp_ac;
        numfarms[cell] += 1;
    });
}

// The first sale of a crop fixes the unit its price is printed in, and later quantities are
// converted to it: 1000 pounds add 10 to a hundredweight node. A sale whose unit does not convert
// is left out whole, value and count included, so the price never mixes units.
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
        // insert can move the vector's storage, so the iterator it returns replaces the old one.
        node = pricelst.insert(node, created);
    } else if (!ConvertCropQuantity(saleUnit, node->unitcode, quantity)) {
        return;
    }
    AddToNode(*node, value, quantity, column);
}

// Yields are weighted by acres: 100 acres at 150 and 50 acres at 180 give 24000 / 150 = 160. The
// node's first record fixes the unit, and a later one that does not convert is dropped.
void TCropMarketingSums::AddYield(int code, bool organic, int unit, double acres, double yield, int column)
{
    // This has to come before the limit test: 1112 becomes 112 and counts as that crop, while 801
    // to 1000 stay as they are and are dropped.
    if (code > kOtherCropCodeBase)
        code -= kOtherCropCodeBase;
    if (code > kLastCropCode || yield <= 0)
        return;
    auto [node, found] = Find(yieldlst, code, organic);
    if (!found) {
        // Unit 0 cannot start a node, and with no node of unit 0 it never matches or converts
        // later, so such records add nothing.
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
    // The machinery rows change from investment sums to per-acre averages in place, so a second
    // run would divide them again. Owned 240 of 400 crop acres gives 60 percent.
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
    // Without the average column, counts of 4, 4 and 4 do not meet a minimum of 5, though their
    // total of 12 would.
    for (int cell = 0; cell < kReportColumns; ++cell)
        if (node.counter[size_t(cell)] >= minimumFarms)
            return true;
    return false;
}

int CropValueDecimals(double value)
{
    // 0.45 gets 3 decimals; 0, exactly 1 and negative values get 2.
    return value > 0 && value < 1 ? 3 : 2;
}

// ---- the segment

namespace {

using A = TMbWfCropAcreageFarm;
constexpr TMbFieldMap<A> kAcreageFields[] = {
    {"TotalAcreageOwned", &A::total_ac},
    {"TotalCropAcres", &A::t_crp_ac},
    {"TotalOwnedAcres", &A::t_own_ac},
    {"TotalCashRentedAcres", &A::t_csh_ac},
    {"TotalShareRentedAcres", &A::t_shr_ac},
    {"TotalPastureAcres", &A::t_pas_ac},
    {"MachInvestPerAcreCost", &A::MachInvPerAcCst},
    {"MachInvestPerAcreMkt", &A::MachInvPerAcMkt},
};
constexpr int kPricePass = 1;
constexpr int kYieldPass = 2;
constexpr int kFixedLines = 21;

// The unit names the page gives the weight units itself.
QString UnitName(int unit, TdmLdSetFileClient* setup)
{
    switch (unit) {
    case 0:
        return QStringLiteral("unit");
    case 6:
        return QStringLiteral("bushel");
    case 11:
        return QStringLiteral("cwt");
    case 16:
        return QStringLiteral("lb");
    case 21:
        return QStringLiteral("ton");
    default:
        return setup ? setup->GetCropUnitDescription(unit) : QString();
    }
}

} // namespace

std::vector<TMbSortViewPass> TVmMb_Wf_CropMarketing_RepSeg::SortViewPasses() const
{
    // The order has to match kPricePass and kYieldPass, by which AddItemRow tells the passes
    // apart. The sale filter already stops below 800 and leaves out 499; the enterprise pass has
    // no code filter, so AddYield sorts out its codes itself.
    return {{{{QStringLiteral("FM_Genin"), QString()}}, true},
            {{{QStringLiteral("FM_Fminc"),
               QStringLiteral("(FM_Fminc.TypeOfSale = 1) AND (FM_Fminc.HistoricCode <> 499) AND "
                              "(FM_Fminc.HistoricCode < 800)")}},
             false},
            // Crop enterprises of the analysis only, none marked deleted.
            {{{QStringLiteral("CP_Genin"),
               QStringLiteral("(CP_Genin.DeleteEnterprise = 0) AND (CP_Genin.EnterpriseAnalysis = 1)")}},
             false}};
}

QString TVmMb_Wf_CropMarketing_RepSeg::PageTitle() const
{
    return wholefarm_texts::kCropMarketingTitle;
}

bool TVmMb_Wf_CropMarketing_RepSeg::Printable(const TMbWfCropNode& node) const
{
    return !CropMarketingCodeExcluded(node.histtype) &&
        CropNodePrintable(node, VmMb_ReportControls.showaveragecol, VmMb_ReportControls.iMinimumFarms);
}

int TVmMb_Wf_CropMarketing_RepSeg::PageLineCount() const
{
    // Nodes of excluded codes count as well, as the page always counted them.
    int lines = kFixedLines;
    for (const auto* list : {&m_sums.pricelst, &m_sums.yieldlst})
        for (const TMbWfCropNode& node : *list)
            if (CropNodePrintable(node, VmMb_ReportControls.showaveragecol, VmMb_ReportControls.iMinimumFarms))
                ++lines;
    return lines;
}

bool TVmMb_Wf_CropMarketing_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    return MbReadRecord<A>(rows.Table(0), kAcreageFields, m_farm, failedColumn);
}

bool TVmMb_Wf_CropMarketing_RepSeg::AddItemRow(int pass, const TDataSet& row, int column, QString* failedColumn)
{
    // amount and value change meaning with the pass: quantity and sale value for prices, acres and
    // yield for enterprises. A column that cannot be read ends the row before anything is added.
    double code = 0, organic = 0, unit = 0, amount = 0, value = 0;
    if (pass == kPricePass) {
        if (!MbReadColumns(row,
                           {{"HistoricCode", &code},
                            {"IsOrganic", &organic},
                            {"SaleUnitCode", &unit},
                            {"Quantity", &amount},
                            {"Value", &value}},
                           failedColumn))
            return false;
        m_sums.AddSale(int(code), organic != 0, int(unit), amount, value, column);
    } else if (pass == kYieldPass) {
        if (!MbReadColumns(row,
                           {{"CropHistoricCode", &code},
                            {"IsOrganic", &organic},
                            {"CropUnitCode", &unit},
                            {"NormalAcres", &amount},
                            {"Yield", &value}},
                           failedColumn))
            return false;
        m_sums.AddYield(int(code), organic != 0, int(unit), amount, value, column);
    }
    return true;
}

void TVmMb_Wf_CropMarketing_RepSeg::AddCropRows(std::vector<TMbPageRow>& rows, const std::vector<TMbWfCropNode>& list,
                                                bool prices) const
{
    // Names come only from the setup tables, so without a database connection no crop row is made.
    TVmLocalDatabaseFile* database = Reporter()->VmDbConn();
    TdmLdSetFileClient* setup = database ? database->MasterSetupTables() : nullptr;
    for (const TMbWfCropNode& node : list) {
        if (!Printable(node))
            continue;
        const QString name = setup ? setup->CropNameFromHistCode(node.histtype, node.IsOrganic, 0) : QString();
        if (name.isEmpty())
            continue;
        const QString unit = UnitName(node.unitcode, setup);
        const QString label = prices ? QStringLiteral("  ") + name + QStringLiteral(" per ") + unit
                                     : QStringLiteral("  ") + name + QStringLiteral(" (") + unit + QStringLiteral(")");
        const r_reportarray values = MbCells([&](size_t c) { return SafeDivide(node.the_data[c], node.divisor[c]); });
        // A column whose crop count is below the minimum prints 0.
        TMbPageRow row = MbItem(label, values, numfarms, node.counter, 2, false);
        row.decimalsByValue = true;
        rows.push_back(row);
    }
}

std::vector<TMbPageRow> TVmMb_Wf_CropMarketing_RepSeg::PageRows() const
{
    using C = TCropMarketingSums;
    const auto& a = m_sums.acredata;
    const int solvency = VmMb_ReportControls.iSolvencyValMethod;
    std::vector<TMbPageRow> rows;
    rows.push_back(MbSection(QStringLiteral("Acreage Summary")));
    const std::pair<const char*, int> perFarm[] = {{"  Total acres owned", C::kTotalAcresOwned},
                                                   {"  Total crop acres ", C::kCropAcres},
                                                   {"  Crop acres owned ", C::kCropAcresOwned},
                                                   {"  Crop acres cash rented", C::kCropAcresCashRented},
                                                   {"  Crop acres share rented", C::kCropAcresShareRented},
                                                   {"  Total pasture acres", C::kPastureAcres}};
    // These rows hold sums and are averaged over the farm counts; the ratios below are final and
    // pass false.
    for (const auto& [label, row] : perFarm)
        rows.push_back(MbItem(QLatin1String(label), a[size_t(row)], numfarms, numfarms, 0, true));
    rows.push_back(
        MbItem(QStringLiteral("  Percent crop acres owned"), a[C::kPercentOwned], numfarms, numfarms, 0, false, true));
    rows.push_back(MbSpacer());
    // Method 1 prints the market line, 2 the cost line and 3 both.
    if (solvency > 1)
        rows.push_back(
            MbItem(QStringLiteral("  Mach invest/crop acre cost"), a[C::kMachineryCost], numfarms, numfarms, 0, false));
    if (solvency != 2)
        rows.push_back(MbItem(QStringLiteral("  Mach invest/crop acre market"), a[C::kMachineryMarket], numfarms,
                              numfarms, 0, false));
    rows.push_back(MbSpacer());
    rows.push_back(MbSection(QStringLiteral("Average Price Received (Cash Sales Only)")));
    AddCropRows(rows, m_sums.pricelst, true);
    rows.push_back(MbSpacer());
    rows.push_back(MbSpacer());
    rows.push_back(MbSection(QStringLiteral("Average Yield Per Acre")));
    AddCropRows(rows, m_sums.yieldlst, false);
    return rows;
}
