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

// The production and income rows of the page, each a triple of components
// per column; a row without a figure for a component keeps it 0.
enum TLvstProdRow : int {
    lprProductsSold,
    lprProductsUsed,
    lprProductsFed,
    lprAnimalSales,
    lprTransferredOut,
    lprCullSales,
    lprButchered,
    lprPurchased,
    lprTransferredIn,
    lprInventoryChange,
    lprTotalProduction,
    lprHedging,
    lprOtherIncome,
    lprGrossReturn,
    lprGrossMargin,
    lprCombinedEntCost, // dairy replacement return (0 or more) or cost (below 0)
    lprInsuranceIncome,
    lprGovtPayments,
    lprContractIncome,
    lprRowCount
};

// The components of a production or income row.
enum TLvstComponent : int { lcNumber, lcQuantity, lcValue, lcComponentCount };

// The divisor, total and per-unit rows of the page.  The reporting unit the
// options choose is one of these rows by its number (1 for the first).
enum TLvstOthRow : int {
    lorPerWeightDivisor,
    lorPerHeadOrUnitDivisor,
    lorTotalDirect,
    lorReturnOverDirect,
    lorTotalOverhead,
    lorTotalExpenses,
    lorNetReturn,
    lorLaborHours,
    lorLaborCharge,
    lorNetOverLabor,
    lorFeedFedQuantity,
    lorFeedFedValue,
    lorConcentrate,
    lorBorn,
    lorDiedBreeding,
    lorDiedHeldForSale,
    lorHeadAvailable, // beginning held for sale, born, purchased and transferred in
    lorUnused18,
    lorUnused19,
    lorUnused20,
    lorTotCostWithLabor,
    lorTotCostWithOtherRev,
    lorTotCostWithLabAndOthRev,
    lorCopDirect,
    lorCopTotal,
    lorCopWithLabor,
    lorCopWithOtherRevenue,
    lorCopWithLaborAndOtherRevenue,
    lorAverageNumberOfHead,
    lorCombinedEntCost,
    lorCopDivisor,
    lorRowCount
};

// [production row][column index][component]
using lvst_proddata = std::array<std::array<std::array<double, lcComponentCount>, 26>, lprRowCount>;
// [divisor, total or per-unit row][column index]
using lvst_othfarm = std::array<r_reportarray, lorRowCount>;

// Columns are indexes as in r_reportarray (kAllFarmsColumn for all farms)
// except where a parameter says it is a report column (1..25, 26 all farms),
// the numbering of the column placement and the expense lists.
struct TLvstSums
{
    lvst_proddata proddata{};
    lvst_othfarm oth_farm{};
    oid_array OtherInfoData{};
    i_reportarray numfarms{};
    TExpenseLists lists;
    TFeedList feeds;

    double& Prod(TLvstProdRow row, int column, TLvstComponent component) { return proddata[row][column][component]; }
    double Prod(TLvstProdRow row, int column, TLvstComponent component) const
    {
        return proddata[row][column][component];
    }
    double& Oth(TLvstOthRow row, int column) { return oth_farm[row][column]; }
    double Oth(TLvstOthRow row, int column) const { return oth_farm[row][column]; }
    // One component of a production row in every column.
    r_reportarray ProdComponent(TLvstProdRow row, TLvstComponent component) const;
    // The reporting unit's row: userlvstdivisor counts the rows from 1.
    const r_reportarray& DivisorRow(int userlvstdivisor) const;

    // Adds a row to reportColumn (1..25) and the all-farms cell, or to the
    // all-farms cell alone for 26.  copByHead: the cost-of-production
    // divisor is the head or unit divisor (contract growers of pig spaces).
    void AddRow(const TLvstRow& row, int reportColumn, TCropFarmCounting::Entry entry, int lcritter, bool copByHead);
    void ShiftToDirect(int reportColumn, double x);
    // The per-unit cost rows of every column.
    void ComputePerUnit(int breedFinish);
    // Products used and fed, butchered and hedging into other income.
    void FoldMinorIncomes();
};
