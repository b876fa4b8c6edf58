/*
 * Turns crop records into the rows of a crop enterprise page. ReadCropRow loads a record,
 * PrepareCropRow turns its per-acre and per-unit figures into totals, TCropFarmCounting tells
 * whether it starts a new farm or column value, and TCropSums adds it to the page columns.
 * ApplyUnitCheck can then restate the sums in another unit before CropPageRows divides them into
 * averages. Because division comes last, large fields weigh more than small ones, and a row must
 * be prepared exactly once before it is added.
 */
#include "reports/marbel/enterprise/crop_page_calc.h"
#include "reports/marbel/enterprise/enterprise_row_head.h"

#include "core/general_utilities.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/enterprise_texts.h"
#include "reports/marbel/wholefarm/mb_page_rows.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {

// The Double columns of a crop row, in TCropValue order.
constexpr std::array<const char*, cvOperShare> kValueColumns = {"NormalAcres",
                                                                "Yield",
                                                                "SetAsideAcres",
                                                                "ShareOfProduction",
                                                                "ValuePerUnit",
                                                                "MainProductValue",
                                                                "OtherProductValue",
                                                                "HedgeAcctIncome",
                                                                "CropInsIncome",
                                                                "LdpIncome",
                                                                "OtherIncome",
                                                                "TotalMiscCropIncome",
                                                                "GrossReturn",
                                                                "TotalDirectExpenses",
                                                                "ReturnOverDirectExp",
                                                                "TotalOverheadExpenses",
                                                                "TotalExpenses",
                                                                "NetReturn",
                                                                "NetValuePerUnit",
                                                                "DirectExpensePerUnit",
                                                                "TotalExpensePerUnit",
                                                                "NetReturnPerUnit",
                                                                "BreakEvenYieldPerAcre",
                                                                "EstLaborHoursPerAcre",
                                                                "NetReturnWithGovt",
                                                                "LbrMgtChargePerAcre",
                                                                "GovtSupportPerAcre",
                                                                "CostWithLbrMgtPerUnit",
                                                                "CostWithLbrMgtOthPerUnit",
                                                                "NetRetWithGovtLessLbrMgt",
                                                                "CopWithGovtAndOthIncPerUnit",
                                                                "MachineryCostPerAcre"};

// Pairs a column name with the member it fills, so one loop reads all integer fields and can name
// the one that failed.
struct IntColumn
{
    const char* name;
    int TCropRow::*member;
};
constexpr IntColumn kIntColumns[] = {
    {"Year", &TCropRow::year},
    {"CropTenureCode", &TCropRow::ten_code},
    {"CropType", &TCropRow::croptype},
    {"CropUnitCode", &TCropRow::unitcode},
    {"TillageSystem", &TCropRow::iTillage},
    {"RowWidth", &TCropRow::iRowWidth},
    {"GmoTechnology", &TCropRow::iGMOtech},
    {"OrganicTransition", &TCropRow::iOrganic},
    {"Manure", &TCropRow::iManure},
    {"CoverCrop", &TCropRow::iCoverCrop},
    {"GrownAfterCoverCrop", &TCropRow::iGrownAfterCC},
    {"PreviousCrop", &TCropRow::previousCrop},
};

// Picks the figure a row is sorted into columns by. Both year codes give the plain year, so the
// reversed order is not made here. An unknown code gives 0 for every row, which puts them all at
// one column value.
double ColumnValue(const TCropRow& r, int code)
{
    switch (code) {
    case kColYears:
    case kColYearsReversed:
        return r.year;
    case kColStateCounty:
        return r.statecounty;
    case kColCropTenure:
        return r.ten_code;
    case kColCropNetReturn:
        return double(r.averagenet);
    case kColCropEntSize:
        return r.totalacres;
    case kColCropPractice:
        return r.croptype;
    case kColCropTillage:
        return r.iTillage;
    case kColCropRowWidth:
        return r.iRowWidth;
    case kColCropGmoTech:
        return r.iGMOtech;
    case kColCropOrgTransition:
        return r.iOrganic;
    case kColCropManure:
        return r.iManure;
    case kColCropCoverCrop:
        return r.iCoverCrop;
    case kColCropPreviousCrop:
        return r.previousCrop;
    default:
        return 0;
    }
}

} // namespace

bool ReadCropRow(const TDataSet& row, bool hasSumData, int sortColCode, TCropRow& rec, QString* failedColumn)
{
    // The record is cleared at the start and again on each failure, so a caller never sees a
    // half-filled row.
    rec = TCropRow{};
    auto fail = [&](const QString& column) {
        if (failedColumn)
            *failedColumn = column;
        rec = TCropRow{};
        return false;
    };
    TEnterpriseRowHead head;
    // The head reader is handed failedColumn itself, so this branch only clears the record; going
    // through fail would need a column name that is not known here.
    if (!ReadEnterpriseRowHead(row, hasSumData, QStringLiteral("TotalAcres"), head, failedColumn)) {
        rec = TCropRow{};
        return false;
    }
    rec.totalacres = head.size;
    rec.averagenet = head.averagenet;
    rec.statecounty = head.statecounty;
    rec.HdbMainDataId = head.HdbMainDataId;
    rec.OrganizationId = head.OrganizationId;
    double d = 0;
    for (const IntColumn& c : kIntColumns) {
        if (!ReadEnterpriseNumber(row.FindField(QLatin1String(c.name)), d))
            return fail(QLatin1String(c.name));
        // Numbers are read as doubles, and the conversion drops any fraction.
        rec.*(c.member) = int(d);
    }
    // The index is both the position in kValueColumns and the TCropValue, so the two orders must
    // stay the same. The array ends before cvOperShare, which has no column and is worked out in
    // PrepareCropRow.
    for (int i = 0; i < int(kValueColumns.size()); ++i) {
        if (!ReadEnterpriseNumber(row.FindField(QLatin1String(kValueColumns[i])), rec.v[i]))
            return fail(QLatin1String(kValueColumns[i]));
    }
    // This comes last because ColumnValue reads the fields filled above.
    rec.colsortitem = ColumnValue(rec, sortColCode);
    return true;
}

// Changes the row in place from averages to totals that can be added across rows. The steps depend
// on order: unit and price changes work on per-unit figures and must precede the multiplication by
// acres. A second call on the same row would multiply by acres again.
void PrepareCropRow(TCropRow& row, const TCropPreparation& prep, unit_ary& unitsUsed)
{
    auto& v = row.v;
    // Set-aside acres are added to the crop acres as a weight below, so a negative figure would
    // shrink that weight.
    if (v[cvSaAcres] < 0)
        v[cvSaAcres] = 0;
    CountCropUnit(unitsUsed, row.unitcode);
    // Yield and price take separate factors, while the money per acre stays as it is. If the units
    // have no conversion, the row keeps its own figures; row.unitcode is not changed in either
    // case.
    if (prep.convert && prep.convertUnits && row.unitcode != prep.baseUnit) {
        if (const auto f = CropUnitConversion(row.unitcode, prep.baseUnit, prep.bushelWeight)) {
            v[cvYield] *= f->quantity;
            v[cvValue] *= f->price;
        }
    }
    if (prep.defaultPrice != 0) {
        // Main value over price gives the quantity, which is then valued at the default price.
        // With a main value of 600, a price of 4 and a default of 5, the quantity is 150, q is 750
        // and gross return rises by 150. The old price and main value are needed for this, so they
        // are replaced last, after the returns that follow from gross.
        const double q = SafeDivide(v[cvMainVal], v[cvValue]) * prep.defaultPrice;
        v[cvGrossRet] = v[cvGrossRet] - v[cvMainVal] + q;
        v[cvRtODir] = v[cvGrossRet] - v[cvTotDir];
        v[cvNetRet] = v[cvGrossRet] - v[cvTotalExp];
        v[cvNetrWsa] = v[cvNetRet] + v[cvGvpayPa];
        v[cvNetRetWithGovtLessLbrMgt] = v[cvNetrWsa] - v[cvLmCharge];
        v[cvValue] = prep.defaultPrice;
        v[cvMainVal] = q;
    }
    const double a = v[cvAcres];
    // From here yield means production, and the next three lines build on it. With 100 acres, a
    // yield of 150, a share of 50 percent and a price of 4, production is 15000, the operator's
    // part 7500, the weighted share 750000 and the value 30000. The share must be used as a
    // percentage before it is itself multiplied.
    v[cvYield] *= a;
    v[cvOperShare] = v[cvMainShr] / 100.0 * v[cvYield];
    v[cvMainShr] *= v[cvYield];
    v[cvValue] *= v[cvOperShare];
    for (TCropValue f :
         {cvMainVal, cvOtherVal, cvHedgeAcctInc, cvCropInsInc, cvLdpInc, cvOtherInc, cvTotMiscInc, cvGrossRet, cvTotDir,
          cvRtODir, cvTotOvhd, cvTotalExp, cvNetRet, cvLaborPa, cvGvpayPa, cvMachineryCostPerAcre})
        v[f] *= a;
    // These three are weighted by crop and set-aside acres together, unlike the fields above.
    for (TCropValue f : {cvNetrWsa, cvLmCharge, cvNetRetWithGovtLessLbrMgt})
        v[f] *= a + v[cvSaAcres];
    // The per-unit columns read from the record are replaced by money totals, built from fields
    // already multiplied by acres. They become per-unit figures when the page divides them by the
    // operator's production.
    v[cvNetvalPu] = v[cvValue] + v[cvHedgeAcctInc] + v[cvLdpInc];
    v[cvCstwlbrPu] = v[cvTotalExp] + v[cvLmCharge];
    v[cvCstwlmgPu] = v[cvCstwlbrPu] - v[cvGvpayPa] - v[cvOtherVal] - v[cvTotMiscInc];
    v[cvCopWithGovtAndOthIncPerU] = v[cvTotalExp] - v[cvGvpayPa] - v[cvOtherVal] - v[cvTotMiscInc];
    // Without a labor charge the last net return repeats the one with government payments, or the
    // plain net return where that is zero.
    if (v[cvLmCharge] == 0)
        v[cvNetRetWithGovtLessLbrMgt] = v[cvNetrWsa] != 0 ? v[cvNetrWsa] : v[cvNetRet];
}

// Only the previous row is remembered, so rows must arrive grouped by farm and, within a farm, by
// column value; otherwise a farm is counted again. For farm A with values 1, 1, 2 and then farm B
// with 2, the first row sets both flags, the second none, the third only newColumnEntry and the
// fourth both.
TCropFarmCounting::Entry TCropFarmCounting::Enter(const QString& farmId, double columnValue)
{
    Entry e;
    if (farmId != m_farm) {
        e.newFarm = e.newColumnEntry = true;
        m_farm = farmId;
        m_value = columnValue;
    } else if (columnValue != m_value) {
        e.newColumnEntry = true;
        m_value = columnValue;
    }
    return e;
}

// reportColumn counts from 1, and a row outside 1 to kReportColumns enters no report column but
// can still enter the all-farms column. Fields are counted per row, farms only when the entry
// flags say so, so a farm with two fields in one column adds 2 to numfields and 1 to numfarms.
void TCropSums::AddRow(const TCropRow& row, int reportColumn, TCropFarmCounting::Entry entry, bool allColumn)
{
    auto add = [&](size_t c) {
        for (int f = 0; f < cvCount; ++f)
            maininfo[f][c] += row.v[f];
        ++numfields[c];
    };
    if (reportColumn >= 1 && reportColumn <= kReportColumns) {
        add(size_t(reportColumn - 1));
        if (entry.newColumnEntry)
            ++numfarms[size_t(reportColumn - 1)];
    }
    if (allColumn) {
        add(kAllFarmsColumn);
        if (entry.newFarm)
            ++numfarms[kAllFarmsColumn];
    }
}

// Moves x from overhead to direct expense in one column. Total expense and net return need no
// change, since the sum of the two stays equal. The column counts from 1, is not range-checked
// here, and the all-farms column is not adjusted along with it.
void TCropSums::ShiftToDirect(int reportColumn, double x)
{
    const size_t c = size_t(reportColumn - 1);
    maininfo[cvTotDir][c] += x;
    maininfo[cvRtODir][c] -= x;
    maininfo[cvTotOvhd][c] -= x;
}

// Restates the sums in the predominant unit and hands that unit back through baseUnit, so later
// steps must use the changed value. The return value says whether the page mixes units.
bool TCropSums::ApplyUnitCheck(int& baseUnit, double bushelWeight)
{
    const TCropUnitCheck check = CheckCropUnits(unitused, baseUnit, bushelWeight);
    if (check.predominant != 0 && check.predominant != baseUnit) {
        if (const auto f = CropUnitConversion(baseUnit, check.predominant, bushelWeight)) {
            for (int c = 0; c < 26; ++c) {
                // The weighted share is percent times production, so it takes the same factor as
                // production and their quotient stays the percentage. cvOperShare keeps the old
                // unit and cvValue takes only the price factor, so value over operator share gives
                // the new price: with factors 0.5 and 2, 400 over 100 units becomes 800 over 100,
                // a price of 8 instead of 4.
                maininfo[cvYield][c] *= f->quantity;
                maininfo[cvMainShr][c] *= f->quantity;
                maininfo[cvValue][c] *= f->price;
            }
        }
        baseUnit = check.predominant;
    }
    return check.multipleUnits;
}

namespace {

bool AllZero(const r_reportarray& a)
{
    return std::all_of(a.begin(), a.end(), [](double x) { return x == 0; });
}

// Divides column by column; a column with a zero divisor comes out as 0.
r_reportarray Divided(const r_reportarray& sums, const r_reportarray& by)
{
    r_reportarray out{};
    for (int c = 0; c < 26; ++c)
        out[c] = SafeDivide(sums[c], by[c]);
    return out;
}

r_reportarray PerFarm(const r_reportarray& sums, const i_reportarray& farms)
{
    r_reportarray out{};
    for (int c = 0; c < 26; ++c)
        out[c] = SafeDivide(sums[c], farms[c]);
    return out;
}

// An ordinary page judges the row by the all-farms column alone, a cover crop page by its first
// four columns.
bool IncomeRowCounts(const r_reportarray& sums, bool coverCropPage)
{
    if (!coverCropPage)
        return sums[kAllFarmsColumn] != 0;
    return std::any_of(sums.begin(), sums.begin() + 4, [](double x) { return x != 0; });
}

constexpr TCropValue kOptionalIncomeRows[] = {cvHedgeAcctInc, cvCropInsInc, cvLdpInc, cvOtherInc};

} // namespace

namespace {

// Writes the page's rows section by section: every value row prints in the
// visible cells and divides by the farm counts the page keeps.
class TCropRowWriter
{
public:
    // The writer keeps references to the sums and the page info, so both must outlive it.
    TCropRowWriter(const TCropSums& sums, const TCropPageInfo& info) : s(sums), info(info), acres(sums.Row(cvAcres))
    {
        visible = s.numfarms;
        if (info.coverCropPage) {
            // Raising the count to minimumFarms affects only which cells show; the real farm
            // counts are passed to each row separately.
            for (size_t c = 0; c < 4; ++c)
                visible[c] = std::max(visible[c], info.minimumFarms);
        }
        const r_reportarray& production = info.useCopYields ? info.copYields : s.Row(cvYield);
        // The quotient is the average share in percent. A weighted share of 750000 over a
        // production of 15000 gives 50, and 50 percent of 15000 is 7500 units. A column without
        // production gets 0, and so do its per-unit costs.
        for (size_t c = 0; c < 26; ++c)
            operatorProduction[c] = SafeDivide(s.Row(cvMainShr)[c], production[c]) / 100.0 * production[c];
        single = info.coverCropPage || !info.multipleUnits;
    }

    // Acres, yield, the product returns, the other incomes and gross return.
    void incomeRows()
    {
        // A crop without a yield drops the product and other income rows but still prints acres
        // and gross return. Yield, share and price rows also need a single unit, as quantities in
        // different units cannot be averaged.
        const bool productRows = info.baseUnit != kUnitNoYield;
        const bool yieldRows = single && productRows;
        item(QString::fromLatin1(kCropAcres), PerFarm(acres, s.numfarms));
        if (yieldRows) {
            QString label = QString::fromLatin1(kCropYieldPerAcre);
            if (info.baseUnit != 0)
                label += u'(' + info.unitName + u')';
            item(label, Divided(s.Row(cvYield), acres));
            item(QString::fromLatin1(kCropOperatorShare), Divided(s.Row(cvMainShr), s.Row(cvYield)));
            // Both sums are weighted by the operator's units, so this is the average price by
            // quantity, not the mean of the rows' prices.
            item(QString::fromLatin1(kCropValuePer) + info.unitName, Divided(s.Row(cvValue), s.Row(cvOperShare)));
            perAcre(kCropOtherProductReturn, cvOtherVal, false);
        }
        if (productRows) {
            perAcre(kCropTotalProductReturn, cvMainVal);
            perAcre(kCropHedging, cvHedgeAcctInc, false);
            perAcre(kCropInsurance, cvCropInsInc, false);
            perAcre(kCropLdp, cvLdpInc, false);
            perAcre(kCropOtherIncome, cvOtherInc, false);
        }
        perAcre(kCropGrossReturn, cvGrossRet);
    }

    // Direct and overhead expenses item by item, their totals and the net
    // returns down to the one over labor and management.
    void expenseRows()
    {
        section(kSectionDirect);
        expenseItems(s.lists.Direct);
        perAcre(kCropTotalDirect, cvTotDir);
        perAcre(kCropReturnOverDirect, cvRtODir);
        section(kSectionOverhead);
        expenseItems(s.lists.Overhead);
        perAcre(kCropTotalOverhead, cvTotOvhd);
        perAcre(kCropTotalExpenses, cvTotalExp);
        perAcre(kCropNetReturn, cvNetRet);
        rows.push_back(MbSpacer());
        perAcre(kCropGovtPayments, cvGvpayPa);
        perAcre(kCropNetWithGovt, cvNetrWsa);
        perAcre(kCropLaborCharge, cvLmCharge);
        perAcre(kCropNetOverLabor, cvNetRetWithGovtLessLbrMgt);
    }

    // Costs per unit of the operator's production, where the page has one
    // unit and the crop a cost of production.
    void costOfProductionRows()
    {
        bool copRows =
            single && info.cropCode != kCropNoCostOfProduction && info.baseUnit != 0 && info.baseUnit != kUnitNoYield;
        // On a cover crop page the crop list alone decides, and the result of the unit and crop
        // test above is discarded.
        if (info.coverCropPage)
            copRows = std::find(kCoverCropNoCostOfProduction.begin(), kCoverCropNoCostOfProduction.end(),
                                info.cropCode) == kCoverCropNoCostOfProduction.end();
        if (!copRows)
            return;
        section(kSectionCostOfProduction);
        // Total direct expense over operator units: 30000 over 7500 gives 4 per unit.
        perUnit(QString::fromLatin1(kCropCopDirect) + info.unitName, cvTotDir);
        perUnit(QString::fromLatin1(kCropCopTotal) + info.unitName, cvTotalExp);
        perUnit(QString::fromLatin1(kCropCopLessGovt), cvCopWithGovtAndOthIncPerU);
        perUnit(QString::fromLatin1(kCropCopWithLabor), cvCstwlmgPu);
    }

    void closingRows()
    {
        rows.push_back(MbSpacer());
        if (single)
            perUnit(QString::fromLatin1(kCropNetValuePerUnit), cvNetvalPu);
        perAcre(kCropMachineryCost, cvMachineryCostPerAcre);
        perAcre(kCropLaborHours, cvLaborPa);
    }

    std::vector<TMbPageRow> rows;

private:
    void item(const QString& label, const r_reportarray& values, bool indent = false)
    {
        rows.push_back(MbItem(label, values, visible, s.numfarms, 2, false, false, indent));
    }
    void perAcre(const char* label, TCropValue v, bool whenZero = true)
    {
        // Rows passed with whenZero false are left out only if every column is zero, so one
        // nonzero column keeps the row for the whole page.
        if (whenZero || !AllZero(s.Row(v)))
            item(QString::fromLatin1(label), Divided(s.Row(v), acres));
    }
    void perUnit(const QString& label, TCropValue v) { item(label, Divided(s.Row(v), operatorProduction)); }
    void section(const char* title)
    {
        rows.push_back(MbSpacer());
        rows.push_back(MbSection(QString::fromLatin1(title)));
    }
    void expenseItems(const TExpenseList& list)
    {
        for (const TExpenseItem& e : list.Items()) {
            // An item with a printable description is still skipped when all its columns are zero.
            if (ExpenseItemPrinted(e) && !AllZero(e.values))
                item(QString::fromLatin1(kItemIndent) + e.desc, Divided(e.values, acres), true);
        }
    }

    const TCropSums& s;
    const TCropPageInfo& info;
    const r_reportarray& acres;
    i_reportarray visible{};
    r_reportarray operatorProduction{};
    bool single = false;
};

} // namespace

// The order of these calls is the order of the sections on the page.
std::vector<TMbPageRow> CropPageRows(const TCropSums& s, const TCropPageInfo& info)
{
    TCropRowWriter writer(s, info);
    writer.incomeRows();
    writer.expenseRows();
    writer.costOfProductionRows();
    writer.closingRows();
    // rows is a member of a local object, so without the move it would be copied.
    return std::move(writer.rows);
}

// Works out the page length from the sums without building the rows. Ten direct items, five
// overhead items and two optional incomes give 10 + 2 + 36 + 5 + 3 = 56. Expense items are counted
// by ExpenseItemPrinted alone, including those whose values are all zero.
int CropPageLineCount(const TCropSums& s, bool coverCropPage)
{
    auto named = [](const TExpenseList& list) {
        return int(std::count_if(list.Items().begin(), list.Items().end(), ExpenseItemPrinted));
    };
    int incomeRows = 0;
    for (TCropValue v : kOptionalIncomeRows)
        incomeRows += IncomeRowCounts(s.Row(v), coverCropPage) ? 1 : 0;
    return named(s.lists.Direct) + incomeRows + 36 + named(s.lists.Overhead) + 3;
}
