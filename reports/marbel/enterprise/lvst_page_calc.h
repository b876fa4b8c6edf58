// The figures of the livestock enterprise page, apart from the database: a
// livestock row as read from the page's row view, the production and income
// triples, the divisor and total rows, the other-information sums, the
// per-unit cost rows and the folding of minor incomes.
//
//     TLvstRow row;
//     if (ReadLvstRow(rows, useSummary, columnCode, row, &failed))
//         sums.AddRow(row, column, counting.Enter(row.HdbMainDataId, row.colsortitem), rules);
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "reporting/report_types.h"
#include "reports/marbel/enterprise/crop_page_calc.h"
#include "reports/marbel/enterprise/enterprise_lists.h"
#include "reports/marbel/enterprise/lvst_other_info.h"

class TDataSet;

// The LV_Genin figures the page sums, in the order of kLvstValueColumns.
enum TLvstValue : int {
    lvProductsSoldQ,
    lvProductsSoldV,
    lvProductsUsedQ,
    lvProductsUsedV,
    lvProductsFedQ,
    lvProductsFedV,
    lvSalesN,
    lvSalesP,
    lvSalesV,
    lvTransOutN,
    lvTransOutP,
    lvTransOutV,
    lvCullN,
    lvCullP,
    lvCullV,
    lvButcheredN,
    lvButcheredP,
    lvButcheredV,
    lvPurchasedN,
    lvPurchasedP,
    lvPurchasedV,
    lvTransInN,
    lvTransInP,
    lvTransInV,
    lvInvChangeN,
    lvInvChangeP,
    lvInvChangeV,
    lvProductionP,
    lvProductionV,
    lvHedge,
    lvMiscIncome,
    lvGrossReturn,
    lvGrossMargin,
    lvInsIncome,
    lvGovtPayments,
    lvContractIncome,
    lvPerWeightDivisor,
    lvPerHeadOrUnitDivisor,
    lvTotalDirect,
    lvReturnOverDirect,
    lvTotalOverhead,
    lvTotalExpenses,
    lvNetReturn,
    lvLaborHours,
    lvLaborCharge,
    lvNetOverLabor,
    lvFeedFedQ,
    lvFeedFedV,
    lvConcentrate,
    lvBorn,
    lvDiedBreeding,
    lvDiedHeldForSale,
    lvBegInvHeldForSaleN,
    lvTotCostWithLabor,
    lvTotCostWithOtherRev,
    lvTotCostWithLabAndOthRev,
    lvAverageNumberOfHead,
    lvCopDivisor,
    lvValueCount
};

struct TLvstRow
{
    double totalsize = 0;
    std::int64_t averagenet = 0;
    int statecounty = 0;
    QString HdbMainDataId;
    QString OrganizationId;
    int year = 0;
    int GenderType = 0;
    int ContractCode = 0;
    int Shared = 0;
    std::array<double, lvValueCount> v{};
    std::array<double, oirLastRead> oid{}; // other-information row r at [r - 1]
    double colsortitem = 0;
};

bool ReadLvstRow(const TDataSet& row, bool hasSumData, int sortColCode, TLvstRow& rec, QString* failedColumn);

// [row 1..19 at 0..18][column][component: 0 number, 1 pounds or quantity, 2 value]
using lvst_proddata = std::array<std::array<std::array<double, 3>, 26>, 19>;
// [row 1..31 at 0..30][column]
using lvst_othfarm = std::array<r_reportarray, 31>;

struct TLvstSums
{
    lvst_proddata proddata{};
    lvst_othfarm oth_farm{};
    oid_array OtherInfoData{};
    i_reportarray numfarms{};
    TExpenseLists lists;
    TFeedList feeds;

    double& Prod(int row, int column, int component) { return proddata[row - 1][column - 1][component - 1]; }
    double Prod(int row, int column, int component) const { return proddata[row - 1][column - 1][component - 1]; }
    double& Oth(int row, int column) { return oth_farm[row - 1][column - 1]; }
    double Oth(int row, int column) const { return oth_farm[row - 1][column - 1]; }

    // Adds a row to column (1..25) and the all-farms cell, or to the
    // all-farms cell alone for 26.  copByHead: the cost-of-production
    // divisor is the head or unit divisor (contract growers of pig spaces).
    void AddRow(const TLvstRow& row, int column, TCropFarmCounting::Entry entry, int lcritter, bool copByHead);
    void ShiftToDirect(int column, double x);
    // The per-unit cost rows 24 to 28 of every column.
    void ComputePerUnit(int breedFinish);
    // Products used and fed, butchered and hedging into other income.
    void FoldMinorIncomes();
};
