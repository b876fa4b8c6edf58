#include "reports/marbel/enterprise/lvst_page_calc.h"
#include "reports/marbel/enterprise/enterprise_row_head.h"

#include <QVariant>
#include <cmath>

#include "core/general_utilities.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "reports/marbel/enterprise/enterprise_codes.h"

namespace {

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

// proddata rows: number, pounds or quantity, value (-1: not added).
struct ProdRow
{
    int n, q, v;
};
constexpr ProdRow kProdRows[19] = {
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

// oth_farm rows taken straight from a figure (row, figure).
constexpr std::pair<int, int> kOthRows[] = {
    {1, lvPerWeightDivisor},
    {2, lvPerHeadOrUnitDivisor},
    {3, lvTotalDirect},
    {4, lvReturnOverDirect},
    {5, lvTotalOverhead},
    {6, lvTotalExpenses},
    {7, lvNetReturn},
    {8, lvLaborHours},
    {9, lvLaborCharge},
    {10, lvNetOverLabor},
    {11, lvFeedFedQ},
    {12, lvFeedFedV},
    {13, lvConcentrate},
    {14, lvBorn},
    {15, lvDiedBreeding},
    {16, lvDiedHeldForSale},
    {21, lvTotCostWithLabor},
    {22, lvTotCostWithOtherRev},
    {23, lvTotCostWithLabAndOthRev},
    {29, lvAverageNumberOfHead},
};

} // namespace

bool ReadLvstRow(const TDataSet& row, bool hasSumData, int sortColCode, TLvstRow& rec, QString* failedColumn)
{
    rec = TLvstRow{};
    auto fail = [&](const QString& column) {
        if (failedColumn)
            *failedColumn = column;
        rec = TLvstRow{};
        return false;
    };
    TEnterpriseRowHead head;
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
    const std::pair<const char*, int TLvstRow::*> ints[] = {{"Year", &TLvstRow::year},
                                                            {"GenderType", &TLvstRow::GenderType},
                                                            {"ContractCode", &TLvstRow::ContractCode},
                                                            {"Shared", &TLvstRow::Shared}};
    for (const auto& [name, member] : ints) {
        if (!ReadEnterpriseNumber(row.FindField(QLatin1String(name)), d))
            return fail(QLatin1String(name));
        rec.*member = int(d);
    }
    for (int i = 0; i < lvValueCount; ++i) {
        if (!ReadEnterpriseNumber(row.FindField(QLatin1String(kLvstValueColumns[i])), rec.v[i]))
            return fail(QLatin1String(kLvstValueColumns[i]));
    }
    for (int r = 1; r <= oirLastRead; ++r) {
        if (!ReadEnterpriseNumber(row.FindField(QLatin1String(kOtherInfoNames[r - 1])), rec.oid[r - 1]))
            return fail(QLatin1String(kOtherInfoNames[r - 1]));
    }
    switch (sortColCode) {
    case 1:
    case 2:
        rec.colsortitem = rec.year;
        break;
    case 20:
        rec.colsortitem = rec.statecounty;
        break;
    case 303:
        rec.colsortitem = double(rec.averagenet);
        break;
    case 304:
        rec.colsortitem = rec.totalsize;
        break;
    case 305:
        rec.colsortitem = rec.GenderType;
        break;
    case 306:
        // The shared columns are matched on the enterprise's shared flag.
        rec.colsortitem = rec.Shared;
        break;
    default:
        rec.colsortitem = 0;
    }
    return true;
}

void TLvstSums::AddRow(const TLvstRow& row, int column, TCropFarmCounting::Entry entry, int lcritter, bool copByHead)
{
    auto add = [&](int c) {
        for (int r = 0; r < 19; ++r) {
            const ProdRow& p = kProdRows[r];
            if (p.n >= 0)
                proddata[r][c - 1][0] += row.v[p.n];
            if (p.q >= 0)
                proddata[r][c - 1][1] += row.v[p.q];
            if (p.v >= 0)
                proddata[r][c - 1][2] += row.v[p.v];
        }
        Prod(16, c, 3) += row.oid[oirCostFromCombinedEnt - 1];
        for (const auto& [r, f] : kOthRows)
            Oth(r, c) += row.v[f];
        Oth(17, c) += row.v[lvBegInvHeldForSaleN] + row.v[lvBorn] + row.v[lvPurchasedN] + row.v[lvTransInN];
        Oth(30, c) += row.oid[oirCostFromCombinedEnt - 1];
        Oth(31, c) += copByHead ? row.v[lvPerHeadOrUnitDivisor] : row.v[lvCopDivisor];
        for (int r = 1; r <= oirLastRead; ++r) {
            if ((r >= 1 && r <= 27) || r >= 41)
                OtherInfoData[r - 1][c - 1] += row.oid[r - 1];
        }
        if (OtherInfoData[oirProductCode1 - 1][c - 1] == 0)
            OtherInfoData[oirProductCode1 - 1][c - 1] = lcritter;
        for (int k = 0; k < 3; ++k)
            OtherInfoData[oirNumberSold1 - 1 + k][c - 1] +=
                row.oid[oirNumberSold1 - 1 + k] + row.oid[oirNumberSold2 - 1 + k] + row.oid[oirNumberSold3 - 1 + k];
    };
    if (column >= 1 && column < 26) {
        add(column);
        if (entry.newColumnEntry)
            ++numfarms[column - 1];
    }
    add(26);
    if (entry.newFarm)
        ++numfarms[kAllFarmsColumn];
}

void TLvstSums::ShiftToDirect(int column, double x)
{
    Oth(3, column) += x;
    Oth(4, column) -= x;
    Oth(5, column) -= x;
}

void TLvstSums::ComputePerUnit(int breedFinish)
{
    for (int c = 1; c <= 26; ++c) {
        const double cop = Oth(31, c);
        if (breedFinish == kLvstBreedFinishBreeding) {
            Oth(24, c) = SafeDivide(Oth(3, c), cop);
            Oth(25, c) = SafeDivide(Oth(6, c), cop);
            Oth(26, c) = SafeDivide(Oth(21, c), cop);
            Oth(27, c) = SafeDivide(Oth(22, c), cop);
            Oth(28, c) = SafeDivide(Oth(23, c), cop);
            continue;
        }
        const double a = -Prod(6, c, 3) - Prod(7, c, 3) - Prod(8, c, 3) - Prod(9, c, 3) - Prod(10, c, 3);
        const double o = Prod(12, c, 3) + Prod(13, c, 3) + Prod(17, c, 3) + Prod(18, c, 3);
        Oth(24, c) = SafeDivide(a + Oth(3, c), cop);
        Oth(25, c) = SafeDivide(a + Oth(6, c), cop);
        Oth(26, c) = SafeDivide(a + Oth(6, c) + Oth(9, c), cop);
        Oth(27, c) = SafeDivide(a + Oth(6, c) - o, cop);
        Oth(28, c) = SafeDivide(a + Oth(6, c) + Oth(9, c) - o, cop);
    }
}

void TLvstSums::FoldMinorIncomes()
{
    for (int c = 1; c <= 26; ++c) {
        for (int r : {2, 3, 7, 12}) {
            Prod(13, c, 3) += Prod(r, c, 3);
            Prod(r, c, 3) = 0;
        }
    }
}
