// TVmMb_Wf_BalanceSheet_RepSeg, the balance sheet page (section code 5 at
// cost values, 6 at market values): per report column the average
// beginning and end balance sheet of the farms valued the page's way (sole
// proprietors unless corporate balance sheets are included), with the
// report's CCC treatment applied, net worth and its change, and the
// liability-to-asset ratios of the column sums.  With few columns each
// column shows the beginning and the end value side by side.
#pragma once

#include <array>

#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"

class TVmMb_Wf_BalanceSheet_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    // The balance sheets of a farm-year.
    enum Sheet : int { bsBegin, bsEnd };

    // The items valued alike on both pages, as read from the balance sheet
    // (the CCC treatment replaces or adjusts some), in the page's order.
    enum BothItem : int {
        biCashAndChecking,
        biPrepaidExpenses,
        biGrowingCrops,
        biAccountsReceivable,
        biHedgingAccounts,
        biCropsAndFeed,
        biCropsUnderGovtLoan,
        biMarketLivestock,
        biOtherCurrentAssets,
        biTotalCurrentAssets,
        biAccruedInterest,
        biCccInterestAsTagged,
        biAccountsPayable,
        biCurrentNotes,
        biGovtCropLoans,
        biPrinDueOnTermDebt,
        biTotalCurrentLiab,
        biTotalIntmLiab,
        biTotalLongtermLiab,
        biTotalFarmLiab,
        biNonfarmTotalLiab,
        biCccNetValue,
        biCccMarketValue,
        biCccPrincipal,
        biCccInterest,
        biCccPrinAndInt,
        // The tagged CCC figures once more, never replaced.
        biCccPrincipalAsTaggedRead,
        biCccInterestAsTaggedRead,
        biCccPrinAndIntAsTagged,
        kBothItems = 32
    };

    // The items of the page's own valuation (cost or market), read or
    // worked out per farm, and the ratios and changes of the column sums.
    // Three places hold a different figure on each page.
    enum OwnItem : int {
        oiBreedingLivestock,
        oiMachAndEquipment,
        oiOtherIntermediateAssets,
        oiTotalIntermediateAssets,
        oiFarmLand,
        oiBuildings,
        oiOtherLongtermAssets,
        oiTotalLongtermAssets,
        oiTotalFarmAssets,
        oiNonfarmAssets,
        oiTotalAssets,
        oiCostTotalLiab,
        oiMktDeferredLiab = oiCostTotalLiab,
        oiCostNetWorth,
        oiMktTotalLiab = oiCostNetWorth,
        oiCostNetWorthChange,
        oiMktNetWorth = oiCostNetWorthChange,
        oiCurrentLiabToAssets,
        oiIntmLiabToAssets,
        oiLongtermLiabToAssets,
        oiDebtToAssets = oiLongtermLiabToAssets + 2,
        oiTitledVehicles,
        oiMktNetWorthChange,
        oiMktLiabNoDeferred,
        oiMktValuationEquity,
        oiMktNetWorthNoDeferred,
        oiMktDebtToAssetsNoDeferred,
        oiPercentNetWorthChange,
        kOwnItems
    };
    static_assert(kOwnItems == 26);

    // [sheet][item][cell]
    using botharray = std::array<std::array<r_reportarray, kBothItems>, 2>;
    using switcharray = std::array<std::array<r_reportarray, kOwnItems>, 2>;

    struct FM_BalSh_DataRec
    {
        std::array<double, kBothItems> bothdata{};
        std::array<double, kOwnItems> costdata{};
        std::array<double, kOwnItems> mrktdata{};
    };

    botharray both{};
    switcharray cost{};
    switcharray market{};
    i_reportarray numfms_m{};
    i_reportarray numfms_c{};
    // Every farm added so far has both cost and market values.
    bool all_both = true;

    // Applies the CCC treatment to one balance sheet (items as read).
    static void ApplyCccTreatment(int treatment, FM_BalSh_DataRec& rec);
    // The farm's own totals of one balance sheet.
    static void DeriveTotals(FM_BalSh_DataRec& rec, bool hasCost, bool hasMarket);

    bool MarketPage() const { return VmMb_ValueMethod == wholefarm_codes::kPageMarketValues; }

protected:
    QStringList Tables() const override;
    QString PageTitle() const override;
    int PageLineCount() const override;
    const i_reportarray& PageFarmCounts() const override { return MarketPage() ? numfms_m : numfms_c; }
    bool PageTwoValueMode(int totalColumns) const override;
    void ZeroSums() override;
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override;
    void Derive() override;
    std::vector<TMbPageRow> PageRows() const override;

private:
    void deriveMarket();
    void deriveCost();

    int m_business = 0;
    int m_valuation = 0;
    std::array<FM_BalSh_DataRec, 2> m_sheets;
    mutable bool m_twoValues = false;
};
