#include "reports/marbel/wholefarm/vm_mb_wf_inventory_change_rep_seg.h"

#include <cmath>

#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"

namespace {
// A difference of this size or less between the balance sheets and the
// recorded change is left as it is.
constexpr double kUnsplitDifference = 1;
} // namespace

double TMbWfInventorySheet::BreedingLivestock() const
{
    return wholefarm_codes::HasCostValues(BsValuationMethod) ? CostBreedingLivestock : MktBreedingLivestock;
}

double TMbWfInventorySheet::OtherAssets() const
{
    return wholefarm_codes::HasCostValues(BsValuationMethod) ? CostTotalOthIntmAndOthLgtmA : MktTotalOthIntmAndOthLgtmA;
}

void TInventoryChangeSums::AddFarm(const TMbWfInventoryFarm& f, int column)
{
    const TMbWfInventorySheet& b = f.begin;
    const TMbWfInventorySheet& e = f.end;
    const std::array<double, kSumCount> values = {
        f.NetCashFarmIncome,
        e.CropsAndFeed,
        b.CropsAndFeed,
        f.InvChangeCropsAndFeed,
        e.MarketLivestock,
        b.MarketLivestock,
        f.InvChangeMarketLvst,
        e.AccountsReceivable,
        b.AccountsReceivable,
        f.InvChangeAccountsRec,
        e.PrepaidExpenses,
        b.PrepaidExpenses,
        f.InvChangePrepaidExp,
        b.HedgingAccounts,
        f.HedgingDeposits,
        f.HedgingWithdrawals,
        e.HedgingAccounts,
        f.InvChangeHedging,
        b.OtherCurrentAssets + b.GrowingCrops,
        e.OtherCurrentAssets + e.GrowingCrops,
        f.InvChangeOtherCurrent + f.InvChangeGrowingCrops,
        b.BreedingLivestock(),
        e.BreedingLivestock(),
        f.BsValBreedingLivestock + f.RepoBreedingLvst,
        f.PurchBreedingLvst,
        f.InvChangeBreedingLvst,
        b.OtherAssets(),
        e.OtherAssets(),
        f.BsValTotalOthIntmAndOthLgtm + f.RepoOtherFarmAssets,
        f.PurchTotalOthIntmAndOthLgtm,
        f.InvChangeOtherCap,
        b.FarmAccountsPayable,
        e.FarmAccountsPayable,
        f.InvChangeAccountsPay,
        e.FarmAccruedIntWithCcc,
        b.FarmAccruedIntWithCcc,
        f.InvChangeAccruedInt,
        f.TotalInventoryChange,
        f.NetOperatingProfit,
        f.OwnersWages,
    };
    ForColumnAndAll(column, [&](size_t cell) {
        for (size_t sum = 0; sum < values.size(); ++sum)
            sums[sum][cell] += values[sum];
        numfarms[cell] += 1;
    });
}

void TInventoryChangeSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        auto at = [&](Sum sum) -> double& { return sums[size_t(sum)][cell]; };
        const double crops = at(aryInvCh_CropsFeed) - (at(aryEnd_CropsFeed) - at(aryBeg_CropsFeed));
        if (std::abs(crops) > kUnsplitDifference) {
            at(aryEnd_CropsFeed) += crops / 2;
            at(aryBeg_CropsFeed) -= crops / 2;
        }
        // A liability: its change is beginning less ending.
        const double payable = at(aryInvCh_AcctsPay) - (at(aryBeg_AcctsPay) - at(aryEnd_AcctsPay));
        if (std::abs(payable) > kUnsplitDifference) {
            at(aryEnd_AcctsPay) -= payable / 2;
            at(aryBeg_AcctsPay) += payable / 2;
        }
        at(aryNetFmIncCash) += at(aryOwnersWages);
        at(aryNetOperProfit) += at(aryOwnersWages);
    }
}
