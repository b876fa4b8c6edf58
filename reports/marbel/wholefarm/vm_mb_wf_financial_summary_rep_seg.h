// TVmMb_Wf_FinancialSummary_RepSeg, the financial summary page (section
// codes 14 and 114, the latter without deferred liabilities in the market
// figures): per report column the income statement with the median net
// farm income, profitability at cost and at market, liquidity and
// repayment, solvency at cost and at market, nonfarm information and crop
// acres.  Every ratio is a ratio of the column's sums over the same farms.
#pragma once

#include <array>
#include <vector>

#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"

class TVmMb_Wf_FinancialSummary_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    // The item rows, the page's rows 1 to 96 in its numbering from 0.  The
    // last three keep the divisors of ratios over the farms their
    // numerators were summed over: the balance-sheet farms' operating
    // expense and the value of farm production of the cost and of the
    // market profitability farms.  Rows the page does not use stay 0.
    enum ItemRow : int {
        irGrossCashIncome,
        irCashExpense,
        irNetCashIncome,
        irInventoryChange,
        irDepreciation,
        irNetFromOperations,
        irUnused7,
        irCostRoaPct,
        irCostRoePct,
        irCostProfitMarginPct,
        irCostAssetTurnoverPct,
        irUnused12,
        irMktRoaPct,
        irMktRoePct,
        irMktProfitMarginPct,
        irMktAssetTurnoverPct,
        irTermDebtCoverage,
        irUnused18,
        irUnused19,
        irCostSolvencyFarms,
        irCostFarmAssets,
        irCostFarmLiab,
        irCostTotalAssets,
        irCostTotalLiab,
        irCostNetWorth,
        irCostNetWorthChange,
        irCostFarmDebtToAssetPct,
        irUnused28,
        irCostTotalDebtToAssetPct,
        irMktSolvencyFarms,
        irMktFarmAssets,
        irMktFarmLiab,
        irMktTotalAssets,
        irMktTotalLiab,
        irMktNetWorth,
        irMktNetWorthChange,
        irMktFarmDebtToAssetPct,
        irUnused38,
        irMktTotalDebtToAssetPct,
        irLivingExpenseFarms,
        irFamilyLiving,
        irLivingInvestCapPurchases,
        irNetNonfarmIncome,
        irUnused44,
        irTotalCropAcres,
        irOwnedCropAcres,
        irCashRentedCropAcres,
        irShareRentedCropAcres,
        irCostReturnOnAssets,
        irCostAverageAssets,
        irCostReturnOnEquity,
        irCostAverageNetWorth,
        irMktReturnOnAssets,
        irMktAverageAssets,
        irMktReturnOnEquity,
        irMktAverageNetWorth,
        irValueOfFarmProduction,
        irTermDebtRepayCapacity,
        irScheduledTermPayments,
        irUnused60,
        irUnused61,
        irUnused62,
        irUnused63,
        irUnused64,
        irCostBeginNetWorth,
        irUnused66,
        irUnused67,
        irMktBeginNetWorth,
        irCurrentAssets,
        irCurrentLiab,
        irCurrentRatio,
        irWorkingCapital,
        irWorkingCapitalToGrossPct,
        irUnused74,
        irUnused75,
        irCashCapitalReplacement,
        irReplacementCoverage,
        irGainOnCapitalSales,
        irNetFarmIncome,
        irAccrualGrossIncome,
        irUnused81,
        irUnused82,
        irEbitda,
        irBeginTermDebt,
        irTermDebtToEbitda,
        irCostEarnedNetWorthChangePct,
        irMktNetWorthChangePct,
        irMachineryValue,
        irMachineryValuePerAcre,
        irChangeInWorkingCapital,
        irDcrRepaymentCapacity,
        irDcrDebtPayments,
        irAccrualOperatingExpense,
        irWorkingCapitalToOperExpensePct,
        irDebtCoverage,
        irMedianNetFarmIncome,
        irBsOperatingExpense,
        irCostValueOfProduction,
        irMktValueOfProduction,
        kItemRows
    };
    static_assert(kItemRows == 99);
    using item_ary = std::array<r_reportarray, kItemRows>;

    item_ary db_items{};
    i_reportarray numfms_c{};
    i_reportarray numfms_m{};
    i_reportarray numfmsBS{};
    // Per column, every added farm's net farm income with owner wages.
    std::array<std::vector<double>, 26> Medians;

    // The item row numbered `row` by the page (irGrossCashIncome is 1) of
    // report column 1 to 26.
    double Item(int row, int column) const { return db_items[size_t(row - 1)][size_t(column - 1)]; }

    // The median of the values; 0 without values.
    static double Median(std::vector<double> values);

    struct GeninRec
    {
        double BS_V_Meth, TypeOfBus, TotCropAc, OwnCropAc, CshCropAc, ShrCropAc, MachInvPerAcCost, MachInvPerAcMkt;
    };
    struct PrflqRec
    {
        double GrossIncCash, cashexp, netcashinc, invchange, depreciation, netfromopr, gainonsales, netfarminc,
            cst_retonast, cst_aveasset, cst_retoneq, cst_aveNW, valueofprod, mkt_retonast, mkt_aveasset, mkt_retoneq,
            mkt_aveNW, netnonfinc, acr_gross, acr_operexp, dAvForTrmDbtAccr, dFmSchedTermPmyts, owner_wages,
            CashCapReplace, ChangeInWorkCap, dDCRRepaymentCap, dDCRDebtPayments;
    };
    struct BalShRec
    {
        double cst_fmasset, cst_totasset, mkt_fmasset, mkt_totasset, totfarmliab, totdefliab, farmshrofdef, totliabndef,
            networth_wdef, networth_ndef, totfmca, totfmcl, totfmintl, totfmltml, cccNetValue, cccMarketValue,
            cccMktValueAsTag, cccPrinAndInt, cccPrinIntAsTag;
    };
    struct HholdRec
    {
        double detailexists, partwithdraw, corpdividend, totfamliving, totnonfexp, NumFamMembers, CashFamExp,
            Discrepancy;
        std::array<double, 22> categories;
    };
    struct GuideRec
    {
        double EBITDACost, EBITDAMkt;
    };

protected:
    QStringList Tables() const override;
    QString PageTitle() const override;
    int PageLineCount() const override;
    void ZeroSums() override;
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override;
    void Derive() override;
    std::vector<TMbPageRow> PageRows() const override;

private:
    bool WithDeferred() const { return VmMb_ReportControls.reporthistcode == wholefarm_codes::kListFinancialSummary; }
    std::array<double, kItemRows> farmValues(bool balanceSheetFarm, bool householdOk) const;

    GeninRec genin{};
    PrflqRec prflq{};
    BalShRec beg{};
    BalShRec end{};
    HholdRec hhold{};
    GuideRec guide{};
};
