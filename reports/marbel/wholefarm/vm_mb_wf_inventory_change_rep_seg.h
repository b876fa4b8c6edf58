// The Marbel inventory change page ("Inventory Changes"): per report
// column, the average beginning and ending value of each inventory account
// of the balance sheet next to the change the income statement recorded for
// it, with the hedging flows and capital sales and purchases, framed by net
// cash farm income and net operating profit.
//
// TInventoryChangeSums is the page's arithmetic without a database.
#pragma once

#include <array>

#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

// The inventory accounts of one balance sheet (FM_Begbs or FM_Endbs).
struct TMbWfInventorySheet
{
    int BsValuationMethod = 0;
    double CropsAndFeed = 0, MarketLivestock = 0, AccountsReceivable = 0, PrepaidExpenses = 0;
    double GrowingCrops = 0, HedgingAccounts = 0, OtherCurrentAssets = 0;
    double CostBreedingLivestock = 0, MktBreedingLivestock = 0;
    double CostTotalOthIntmAndOthLgtmA = 0, MktTotalOthIntmAndOthLgtmA = 0;
    double FarmAccountsPayable = 0, FarmAccruedIntWithCcc = 0;

    // Breeding livestock and other capital assets at the sheet's own
    // valuation: cost when it keeps cost values, market otherwise.
    double BreedingLivestock() const;
    double OtherAssets() const;
};

// One farm's FM_Prflq and FM_Capad values the page uses.
struct TMbWfInventoryFarm
{
    double NetCashFarmIncome = 0;
    double InvChangeCropsAndFeed = 0, InvChangeMarketLvst = 0, InvChangeAccountsRec = 0, InvChangePrepaidExp = 0;
    double InvChangeHedging = 0, InvChangeOtherCurrent = 0, InvChangeGrowingCrops = 0, InvChangeBreedingLvst = 0;
    double InvChangeOtherCap = 0, InvChangeAccountsPay = 0, InvChangeAccruedInt = 0, TotalInventoryChange = 0;
    double HedgingDeposits = 0, HedgingWithdrawals = 0, NetOperatingProfit = 0, OwnersWages = 0;
    // FM_Capad
    double PurchBreedingLvst = 0, PurchTotalOthIntmAndOthLgtm = 0, BsValBreedingLivestock = 0;
    double BsValTotalOthIntmAndOthLgtm = 0, RepoBreedingLvst = 0, RepoOtherFarmAssets = 0;
    TMbWfInventorySheet begin;
    TMbWfInventorySheet end;
};

class TInventoryChangeSums
{
public:
    enum Sum : int {
        aryNetFmIncCash,
        aryEnd_CropsFeed,
        aryBeg_CropsFeed,
        aryInvCh_CropsFeed,
        aryEnd_MarketLvst,
        aryBeg_MarketLvst,
        aryInvCh_MarketLvst,
        aryEnd_AcctsRec,
        aryBeg_AcctsRec,
        aryInvCh_AcctsRec,
        aryEnd_Prepaids,
        aryBeg_Prepaids,
        aryInvCh_Prepaids,
        aryBeg_Hedging,
        aryDep_Hedging,
        aryWith_Hedging,
        aryEnd_Hedging,
        aryInvCh_Hedging,
        aryBeg_OtherCurr,
        aryEnd_OtherCurr,
        aryInvCh_OtherCurr,
        aryBeg_BrdgLvst,
        aryEnd_BrdgLvst,
        arySales_BrdgLvst,
        aryPurch_BrdgLvst,
        aryInvCh_BrdgLvst,
        aryBeg_OthAssets,
        aryEnd_OthAssets,
        arySales_OthAssets,
        aryPurch_OthAssets,
        aryInvCh_OthAssets,
        aryBeg_AcctsPay,
        aryEnd_AcctsPay,
        aryInvCh_AcctsPay,
        aryEnd_AccruedInt,
        aryBeg_AccruedInt,
        aryInvCh_AccruedInt,
        aryInvCh_Total,
        aryNetOperProfit,
        aryOwnersWages,
        kSumCount
    };

    void AddFarm(const TMbWfInventoryFarm& farm, int column);
    // Reconciles crops and feed and accounts payable with their recorded
    // changes and adds the owner wages back to the two income rows.
    void Derive();

    const r_reportarray& Cells(Sum sum) const { return sums[size_t(sum)]; }

    std::array<r_reportarray, kSumCount> sums{};
    i_reportarray numfarms{};
};

// List code 1: FM_Genin, FM_Prflq, FM_Begbs, FM_Endbs and FM_Capad in the
// table form.
class TVmMb_Wf_InventoryChange_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    const TInventoryChangeSums& Sums() const { return m_sums; }

protected:
    QStringList Tables() const override;
    QString PageTitle() const override;
    int PageLineCount() const override { return 75; }
    void ZeroSums() override { m_sums = TInventoryChangeSums(); }
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override { m_sums.AddFarm(m_farm, column); }
    void Derive() override { m_sums.Derive(); }
    std::vector<TMbPageRow> PageRows() const override;

private:
    TInventoryChangeSums m_sums;
    TMbWfInventoryFarm m_farm;
};
