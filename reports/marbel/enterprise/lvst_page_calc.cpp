/*
 * Turns one livestock enterprise row of a dataset into a TLvstRow and adds such rows into the
 * column sums of a TLvstSums. ReadLvstRow fills the record and its column sort key, and AddRow
 * then adds it to one report column and to the all-farms column. The steps after that work on the
 * sums in place, so their order matters: ShiftToDirect and ComputePerUnit expect finished sums,
 * and FoldMinorIncomes belongs last because it empties rows that ComputePerUnit reads. Two
 * constant tables tie the figures of a row to the page rows they are added to.
 */
#include "reports/marbel/enterprise/lvst_page_calc.h"
#include "reports/marbel/enterprise/enterprise_row_head.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

#include "core/general_utilities.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "reports/marbel/enterprise/enterprise_codes.h"

namespace {

// The position of a name is its TLvstValue index, since ReadLvstRow stores column i in v[i]. A
// name added, removed or moved here needs the same change in the enum; two swapped names still
// compile and put each figure in the other's slot.
constexpr std::array<const char*, lvValueCount> kLvstValueColumns = {"ProductsSoldQuantity",
                                                                     "ProductsSoldValue",
                                                                     "ProductsUsedQuantity",
                                                                     "ProductsUsedValue",
                                                                     "ProductsFedQuantity",
                                                                     "ProductsFedValue",
                                                                     "AnimalSalesNumber",
                                                                     "AnimalSalesPounds",
                                                                     "AnimalSalesValue",
                                                                     "TransferredOutNumber",
                                                                     "TransferredOutPounds",
                                                                     "TransferredOutValue",
                                                                     "CullSalesNumber",
                                                                     "CullSalesPounds",
                                                                     "CullSalesValue",
                                                                     "ButcheredNumber",
                                                                     "ButcheredPounds",
                                                                     "ButcheredValue",
                                                                     "PurchasedNumber",
                                                                     "PurchasedPounds",
                                                                     "PurchaseValue",
                                                                     "TransferredInNumber",
                                                                     "TransferredInPounds",
                                                                     "TransferredInValue",
                                                                     "TotalInvChangeNumber",
                                                                     "TotalInvChangePounds",
                                                                     "TotalInvChangeValue",
                                                                     "TotalAllProductionPounds",
                                                                     "TotalAllProductionValue",
                                                                     "HedgeAcctIncome",
                                                                     "MiscLvstIncome",
                                                                     "GrossReturn",
                                                                     "GrossMargin",
                                                                     "LvstInsIncome",
                                                                     "LvstGovtPayments",
                                                                     "LvstContractIncome",
                                                                     "PerWeightDivisor",
                                                                     "PerHeadOrUnitDivisor",
                                                                     "TotalDirectExpenses",
                                                                     "ReturnOverDirectExpenses",
                                                                     "TotalOverheadExpenses",
                                                                     "TotalExpenses",
                                                                     "NetReturnForEnterprise",
                                                                     "TotalLaborHours",
                                                                     "LaborAndManagementCharge",
                                                                     "NetReturnOverLaborAndMgt",
                                                                     "TotalFeedFedQuantity",
                                                                     "TotalFeedFedValue",
                                                                     "TotalLbsOfConcentrate",
                                                                     "BornNumber",
                                                                     "DiedBreedingLvstNumber",
                                                                     "DiedHeldForSaleNumber",
                                                                     "BegInvHeldForSaleNumber",
                                                                     "TotCostWithLabor",
                                                                     "TotCostWithOtherRev",
                                                                     "TotCostWithLabAndOthRev",
                                                                     "AverageNumberOfHead",
                                                                     "CopDivisor"};

// The figures of each production row, in row order: number, pounds or
// quantity, value (-1: not added).
struct ProdRow
{
    // Each member is a TLvstValue index into TLvstRow::v. The mark for "none" has to be negative
    // because 0 is a real index, that of lvProductsSoldQ.
    int n, q, v;
};
// Entry r belongs to TLvstProdRow r, as AddRow uses the same r for this table and for proddata.
// Entry 3, for example, sends the three animal sales figures to proddata[lprAnimalSales].
constexpr ProdRow kProdRows[lprRowCount] = {
    {-1, lvProductsSoldQ, lvProductsSoldV},
    {-1, lvProductsUsedQ, lvProductsUsedV},
    {-1, lvProductsFedQ, lvProductsFedV},
    {lvSalesN, lvSalesP, lvSalesV},
    {lvTransOutN, lvTransOutP, lvTransOutV},
    {lvCullN, lvCullP, lvCullV},
    {lvButcheredN, lvButcheredP, lvButcheredV},
    {lvPurchasedN, lvPurchasedP, lvPurchasedV},
    {lvTransInN, lvTransInP, lvTransInV},
    {lvInvChangeN, lvInvChangeP, lvInvChangeV},
    {-1, lvProductionP, lvProductionV},
    {-1, -1, lvHedge},
    {-1, -1, lvMiscIncome},
    {-1, -1, lvGrossReturn},
    {-1, -1, lvGrossMargin},
    {-1, -1, -1}, // CostFromCombinedEnt, an other-information figure
    {-1, -1, lvInsIncome},
    {-1, -1, lvGovtPayments},
    {-1, -1, lvContractIncome},
};

// The divisor and total rows taken straight from a figure.
constexpr std::pair<TLvstOthRow, TLvstValue> kOthRows[] = {
    {lorPerWeightDivisor, lvPerWeightDivisor},
    {lorPerHeadOrUnitDivisor, lvPerHeadOrUnitDivisor},
    {lorTotalDirect, lvTotalDirect},
    {lorReturnOverDirect, lvReturnOverDirect},
    {lorTotalOverhead, lvTotalOverhead},
    {lorTotalExpenses, lvTotalExpenses},
    {lorNetReturn, lvNetReturn},
    {lorLaborHours, lvLaborHours},
    {lorLaborCharge, lvLaborCharge},
    {lorNetOverLabor, lvNetOverLabor},
    {lorFeedFedQuantity, lvFeedFedQ},
    {lorFeedFedValue, lvFeedFedV},
    {lorConcentrate, lvConcentrate},
    {lorBorn, lvBorn},
    {lorDiedBreeding, lvDiedBreeding},
    {lorDiedHeldForSale, lvDiedHeldForSale},
    {lorTotCostWithLabor, lvTotCostWithLabor},
    {lorTotCostWithOtherRev, lvTotCostWithOtherRev},
    {lorTotCostWithLabAndOthRev, lvTotCostWithLabAndOthRev},
    {lorAverageNumberOfHead, lvAverageNumberOfHead},
};

} // namespace

// Stops at the first column that cannot be read and returns false with rec back at its defaults,
// so a caller never sees a half-filled record. failedColumn may be null; otherwise it receives the
// name of that column.
bool ReadLvstRow(const TDataSet& row, bool hasSumData, int sortColCode, TLvstRow& rec, QString* failedColumn)
{
    // Clearing first lets a caller reuse one record for many rows without figures of the last row
    // staying behind.
    rec = TLvstRow{};
    auto fail = [&](const QString& column) {
        if (failedColumn)
            *failedColumn = column;
        rec = TLvstRow{};
        return false;
    };
    TEnterpriseRowHead head;
    // The head reader is given failedColumn itself, so this branch only clears rec and does not go
    // through fail, which would write a name of its own.
    if (!ReadEnterpriseRowHead(row, hasSumData, QStringLiteral("TotalSize"), head, failedColumn)) {
        rec = TLvstRow{};
        return false;
    }
    rec.totalsize = head.size;
    rec.averagenet = head.averagenet;
    rec.statecounty = head.statecounty;
    rec.HdbMainDataId = head.HdbMainDataId;
    rec.OrganizationId = head.OrganizationId;
    double d = 0;
    // Pointers to members let one loop read the whole-number columns, which all pass through the
    // double d.
    const std::pair<const char*, int TLvstRow::*> ints[] = {{"Year", &TLvstRow::year},
                                                            {"GenderType", &TLvstRow::GenderType},
                                                            {"ContractCode", &TLvstRow::ContractCode},
                                                            {"Shared", &TLvstRow::Shared}};
    for (const auto& [name, member] : ints) {
        if (!ReadEnterpriseNumber(row.FindField(QLatin1String(name)), d))
            return fail(QLatin1String(name));
        // The conversion drops a fraction, so 2.9 would become 2.
        rec.*member = int(d);
    }
    for (int i = 0; i < lvValueCount; ++i) {
        if (!ReadEnterpriseNumber(row.FindField(QLatin1String(kLvstValueColumns[i])), rec.v[i]))
            return fail(QLatin1String(kLvstValueColumns[i]));
    }
    // Other-information rows count from 1 while both arrays count from 0, hence r - 1 for the name
    // and for the slot.
    for (int r = 1; r <= oirLastRead; ++r) {
        if (!ReadEnterpriseNumber(row.FindField(QLatin1String(kOtherInfoNames[r - 1])), rec.oid[r - 1]))
            return fail(QLatin1String(kOtherInfoNames[r - 1]));
    }
    // colsortitem is the key by which the caller places the row in a column. Both year codes give
    // the same key, so a reversed order has to come from the placement and not from here.
    switch (sortColCode) {
    case kColYears:
    case kColYearsReversed:
        rec.colsortitem = rec.year;
        break;
    case kColStateCounty:
        rec.colsortitem = rec.statecounty;
        break;
    case kColLvstNetReturn:
        // The 64-bit net return becomes a double to share the one key field; whole numbers up to
        // 2^53 keep their exact value.
        rec.colsortitem = double(rec.averagenet);
        break;
    case kColLvstEntSize:
        rec.colsortitem = rec.totalsize;
        break;
    case kColLvstGender:
        rec.colsortitem = rec.GenderType;
        break;
    case kColLvstShared:
        // The shared columns are matched on the enterprise's shared flag.
        rec.colsortitem = rec.Shared;
        break;
    default:
        // With any other sort code all rows share the key 0.
        rec.colsortitem = 0;
    }
    return true;
}

// The component is the innermost index of proddata, so the cells of one page row do not lie side
// by side and are gathered into a copy. Changing the result leaves the sums alone.
r_reportarray TLvstSums::ProdComponent(TLvstProdRow row, TLvstComponent component) const
{
    r_reportarray cells{};
    for (size_t c = 0; c < cells.size(); ++c)
        cells[c] = proddata[row][c][component];
    return cells;
}

const r_reportarray& TLvstSums::DivisorRow(int userlvstdivisor) const
{
    // A number out of range is pulled to the nearest row: 0 gives the first row, the per-weight
    // divisor, and 99 gives row 31, the cost-of-production divisor. The reference stays valid only
    // as long as this object.
    return oth_farm[std::clamp(userlvstdivisor, 1, int(lorRowCount)) - 1];
}

// The all-farms column is summed from the rows themselves and not from the other columns, so a row
// outside the report columns still counts there.
void TLvstSums::AddRow(const TLvstRow& row, int reportColumn, TCropFarmCounting::Entry entry, int lcritter,
                       bool copByHead)
{
    const auto otherInfo = [&](int oir) { return row.oid[oir - 1]; };
    // Takes a column index from 0, unlike reportColumn, which counts from 1.
    auto add = [&](int c) {
        for (int r = 0; r < lprRowCount; ++r) {
            const ProdRow& p = kProdRows[r];
            if (p.n >= 0)
                proddata[r][c][lcNumber] += row.v[p.n];
            if (p.q >= 0)
                proddata[r][c][lcQuantity] += row.v[p.q];
            if (p.v >= 0)
                proddata[r][c][lcValue] += row.v[p.v];
        }
        // This figure lies in oid and not in v, which is why its kProdRows entry is all -1. It is
        // added here by hand, and once more to lorCombinedEntCost below.
        Prod(lprCombinedEntCost, c, lcValue) += otherInfo(oirCostFromCombinedEnt);
        for (const auto& [r, f] : kOthRows)
            Oth(r, c) += row.v[f];
        // For example, 10 head held at the start, 40 born, 5 purchased and 2 transferred in add
        // 57.
        Oth(lorHeadAvailable, c) +=
            row.v[lvBegInvHeldForSaleN] + row.v[lvBorn] + row.v[lvPurchasedN] + row.v[lvTransInN];
        Oth(lorCombinedEntCost, c) += otherInfo(oirCostFromCombinedEnt);
        // The divisor is chosen for each row, so a column can mix both kinds if the caller's flag
        // changes between rows.
        Oth(lorCopDivisor, c) += copByHead ? row.v[lvPerHeadOrUnitDivisor] : row.v[lvCopDivisor];
        // The product codes and their sales are summed apart below.
        for (int r = 1; r <= oirLastRead; ++r) {
            // Both ends of the range are left out. The sold figures added below have to lie inside
            // it, or those of the first product would be counted twice.
            if (r < oirProductCode1 || r > oirProductHistCode)
                OtherInfoData[r - 1][c] += otherInfo(r);
        }
        // A code cannot be summed, so the cell keeps the first nonzero lcritter: after 7, a later
        // row with 9 leaves it at 7.
        if (OtherInfoData[oirProductCode1 - 1][c] == 0)
            OtherInfoData[oirProductCode1 - 1][c] = lcritter;
        // Three consecutive rows of each product are added into the rows of the first product, so
        // sales of 12, 3 and 0 in one row add 15. This relies on the three figures of each product
        // being numbered one after another.
        for (int k = 0; k < 3; ++k)
            OtherInfoData[oirNumberSold1 - 1 + k][c] +=
                otherInfo(oirNumberSold1 + k) + otherInfo(oirNumberSold2 + k) + otherInfo(oirNumberSold3 + k);
    };
    // Column 26 must not pass this test: it is the all-farms cell, which the add below fills
    // anyway, and the row would count twice.
    if (reportColumn >= 1 && reportColumn <= kReportColumns) {
        add(reportColumn - 1);
        // Figures are added for every row, but the farm count rises only when the entry is flagged
        // as new, so further rows of a counted farm need not raise it.
        if (entry.newColumnEntry)
            ++numfarms[reportColumn - 1];
    }
    add(kAllFarmsColumn);
    // The farm total has its own flag because a farm new to a column may already have been counted
    // in another one.
    if (entry.newFarm)
        ++numfarms[kAllFarmsColumn];
}

// Moves x from overhead to direct expenses, which leaves total expenses and net return as they
// are. With direct 300, return over direct 200 and overhead 120, an x of 50 gives 350, 150 and 70.
// Only the given column changes, so the all-farms column needs a call of its own with 26;
// reportColumn must be 1 to 26.
void TLvstSums::ShiftToDirect(int reportColumn, double x)
{
    const int c = reportColumn - 1;
    Oth(lorTotalDirect, c) += x;
    Oth(lorReturnOverDirect, c) -= x;
    Oth(lorTotalOverhead, c) -= x;
}

// Works from the sums of a column, so a result is a weighted average and not a mean of the rows'
// own costs. The five cost rows are overwritten, so a repeated call on unchanged sums gives the
// same result.
void TLvstSums::ComputePerUnit(int breedFinish)
{
    for (int c = 0; c <= kAllFarmsColumn; ++c) {
        const double cop = Oth(lorCopDivisor, c);
        const auto perUnit = [&](double cost) { return SafeDivide(cost, cop); };
        // Breeding enterprises divide the cost totals that were read and summed ready-made; the
        // others build theirs from the parts below.
        if (breedFinish == kLvstBreedFinishBreeding) {
            Oth(lorCopDirect, c) = perUnit(Oth(lorTotalDirect, c));
            Oth(lorCopTotal, c) = perUnit(Oth(lorTotalExpenses, c));
            Oth(lorCopWithLabor, c) = perUnit(Oth(lorTotCostWithLabor, c));
            Oth(lorCopWithOtherRevenue, c) = perUnit(Oth(lorTotCostWithOtherRev, c));
            Oth(lorCopWithLaborAndOtherRevenue, c) = perUnit(Oth(lorTotCostWithLabAndOthRev, c));
            continue;
        }
        // The minus signs turn values into cost: income lowers it, and a purchase held as a
        // negative value raises it. Culls 100, butchered 50, purchased -400, transferred in 0 and
        // inventory change 30 give 220.
        const double a = -Prod(lprCullSales, c, lcValue) - Prod(lprButchered, c, lcValue) -
            Prod(lprPurchased, c, lcValue) - Prod(lprTransferredIn, c, lcValue) - Prod(lprInventoryChange, c, lcValue);
        const double o = Prod(lprHedging, c, lcValue) + Prod(lprOtherIncome, c, lcValue) +
            Prod(lprInsuranceIncome, c, lcValue) + Prod(lprGovtPayments, c, lcValue);
        // With a = 220, expenses 1000, labor 80, other revenue 60 and a divisor of 10, the total
        // is 1220 and the costs are 122 in total, 130 with labor, 116 with other revenue and 124
        // with both.
        const double total = a + Oth(lorTotalExpenses, c);
        const double labor = Oth(lorLaborCharge, c);
        Oth(lorCopDirect, c) = perUnit(a + Oth(lorTotalDirect, c));
        Oth(lorCopTotal, c) = perUnit(total);
        Oth(lorCopWithLabor, c) = perUnit(total + labor);
        Oth(lorCopWithOtherRevenue, c) = perUnit(total - o);
        Oth(lorCopWithLaborAndOtherRevenue, c) = perUnit(total + labor - o);
    }
}

// Moves only the value component; numbers and quantities stay in their rows. Run earlier, it would
// spoil ComputePerUnit for enterprises other than breeding, which takes butchered value apart from
// other income and leaves out products used and fed.
void TLvstSums::FoldMinorIncomes()
{
    for (int c = 0; c <= kAllFarmsColumn; ++c) {
        for (TLvstProdRow r : {lprProductsUsed, lprProductsFed, lprButchered, lprHedging}) {
            Prod(lprOtherIncome, c, lcValue) += Prod(r, c, lcValue);
            // Emptying the source keeps the sum of these rows unchanged and lets a second call add
            // nothing.
            Prod(r, c, lcValue) = 0;
        }
    }
}
