/*
 * Adds up farms' beginning and ending inventories, recorded inventory changes and related income
 * figures by report column, and lays them out as the page's rows. ReadFarm gathers one farm from
 * its profit, balance sheet and capital tables into m_farm, and TInventoryChangeSums::AddFarm adds
 * such a farm to the sums. Derive then adjusts the finished sums, so it has to run once, after the
 * last farm and before PageRows. The row table and the sums are tied together by the Sum
 * enumerators, which serve both as row references and as array positions.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_inventory_change_rep_seg.h"

#include <cmath>

#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

namespace {
// A difference of this size or less between the balance sheets and the
// recorded change is left as it is.
constexpr double kUnsplitDifference = 1;
} // namespace

// The choice is made per sheet, from that sheet's own valuation method, so a farm's beginning and
// ending values can come from different bases when its two sheets differ.
double TMbWfInventorySheet::BreedingLivestock() const
{
    return wholefarm_codes::HasCostValues(BsValuationMethod) ? CostBreedingLivestock : MktBreedingLivestock;
}

// Follows the same cost or market choice as BreedingLivestock, so both capital groups of one sheet
// stay on one basis.
double TMbWfInventorySheet::OtherAssets() const
{
    return wholefarm_codes::HasCostValues(BsValuationMethod) ? CostTotalOthIntmAndOthLgtmA : MktTotalOthIntmAndOthLgtmA;
}

void TInventoryChangeSums::AddFarm(const TMbWfInventoryFarm& f, int column)
{
    const TMbWfInventorySheet& b = f.begin;
    const TMbWfInventorySheet& e = f.end;
    // Position decides meaning here: entry n is added to sums[n], and Derive and PageRows find it
    // again by its Sum enumerator. The list must therefore keep the enum's order; a swapped pair
    // still compiles but puts amounts under the wrong label. Growing crops are merged into other
    // current assets in the beginning, ending and change entries alike, so the three stay
    // comparable.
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
        // Counted once per cell, outside the loop over the sums, so a farm weighs one in each cell
        // it enters however many amounts it has.
        numfarms[cell] += 1;
    });
}

// Works on column totals, not on single farms, so differences of opposite sign between farms
// cancel before the test. It is not repeatable: a second call would add the owner wages again.
void TInventoryChangeSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        auto at = [&](Sum sum) -> double& { return sums[size_t(sum)][cell]; };
        // What the recorded change has beyond ending less beginning. With ending 500, beginning
        // 400 and a recorded change of 120, this is 120 - 100 = 20.
        const double crops = at(aryInvCh_CropsFeed) - (at(aryEnd_CropsFeed) - at(aryBeg_CropsFeed));
        // Half the difference goes to each side, so the two inventories then differ by exactly the
        // recorded change, which itself stays untouched. In the example ending becomes 510 and
        // beginning 390, again 120 apart. A difference of exactly 1 is not split.
        if (std::abs(crops) > kUnsplitDifference) {
            at(aryEnd_CropsFeed) += crops / 2;
            at(aryBeg_CropsFeed) -= crops / 2;
        }
        // A liability: its change is beginning less ending.
        const double payable = at(aryInvCh_AcctsPay) - (at(aryBeg_AcctsPay) - at(aryEnd_AcctsPay));
        // The signs are the reverse of the crops case. With beginning 300, ending 250 and a
        // recorded change of 60, the difference is 10: ending drops to 245, beginning rises to
        // 305, and beginning less ending is 60.
        if (std::abs(payable) > kUnsplitDifference) {
            at(aryEnd_AcctsPay) -= payable / 2;
            at(aryBeg_AcctsPay) += payable / 2;
        }
        // Both income figures get the same amount, so the gap between them, which the inventory
        // change explains, is not altered.
        at(aryNetFmIncCash) += at(aryOwnersWages);
        at(aryNetOperProfit) += at(aryOwnersWages);
    }
}

// ---- the segment

namespace {

using F = TMbWfInventoryFarm;
constexpr TMbFieldMap<F> kPrflqFields[] = {
    {"NetCashFarmIncome", &F::NetCashFarmIncome},
    {"InvChangeCropsAndFeed", &F::InvChangeCropsAndFeed},
    {"InvChangeMarketLvst", &F::InvChangeMarketLvst},
    {"InvChangeAccountsRec", &F::InvChangeAccountsRec},
    {"InvChangePrepaidExp", &F::InvChangePrepaidExp},
    {"InvChangeHedging", &F::InvChangeHedging},
    {"InvChangeOtherCurrent", &F::InvChangeOtherCurrent},
    {"InvChangeGrowingCrops", &F::InvChangeGrowingCrops},
    {"InvChangeBreedingLvst", &F::InvChangeBreedingLvst},
    {"InvChangeOtherCap", &F::InvChangeOtherCap},
    {"InvChangeAccountsPay", &F::InvChangeAccountsPay},
    {"InvChangeAccruedInt", &F::InvChangeAccruedInt},
    {"TotalInventoryChange", &F::TotalInventoryChange},
    {"HedgingDeposits", &F::HedgingDeposits},
    {"HedgingWithdrawals", &F::HedgingWithdrawals},
    {"NetOperatingProfit", &F::NetOperatingProfit},
    {"OwnersWages", &F::OwnersWages},
};
// This list is used twice by ReadFarm, to read the capital record and to copy its members into the
// farm, so a field added here is carried through both steps.
constexpr TMbFieldMap<F> kCapadFields[] = {
    {"PurchBreedingLvst", &F::PurchBreedingLvst},
    {"PurchTotalOthIntmAndOthLgtm", &F::PurchTotalOthIntmAndOthLgtm},
    {"BsValBreedingLivestock", &F::BsValBreedingLivestock},
    {"BsValTotalOthIntmAndOthLgtm", &F::BsValTotalOthIntmAndOthLgtm},
    {"RepoBreedingLvst", &F::RepoBreedingLvst},
    {"RepoOtherFarmAssets", &F::RepoOtherFarmAssets},
};
using S = TMbWfInventorySheet;
constexpr TMbFieldMap<S> kSheetFields[] = {
    {"CropsAndFeed", &S::CropsAndFeed},
    {"MarketLivestock", &S::MarketLivestock},
    {"AccountsReceivable", &S::AccountsReceivable},
    {"PrepaidExpenses", &S::PrepaidExpenses},
    {"GrowingCrops", &S::GrowingCrops},
    {"HedgingAccounts", &S::HedgingAccounts},
    {"OtherCurrentAssets", &S::OtherCurrentAssets},
    {"CostBreedingLivestock", &S::CostBreedingLivestock},
    {"MktBreedingLivestock", &S::MktBreedingLivestock},
    {"CostTotalOthIntmAndOthLgtmA", &S::CostTotalOthIntmAndOthLgtmA},
    {"MktTotalOthIntmAndOthLgtmA", &S::MktTotalOthIntmAndOthLgtmA},
    {"FarmAccountsPayable", &S::FarmAccountsPayable},
    {"FarmAccruedIntWithCcc", &S::FarmAccruedIntWithCcc},
};

// Returns false at the first column that can't be read. The sheet may already be partly filled by
// then, so a caller must not use it after a failure.
bool ReadSheet(const TDataSet& row, S& sheet, QString* failedColumn)
{
    double method = 0;
    if (!MbReadRecord<S>(row, kSheetFields, sheet, failedColumn))
        return false;
    // The valuation method is read apart from the field map because it arrives as a double and is
    // stored as an int.
    if (!MbReadNumber(row, "BsValuationMethod", method)) {
        *failedColumn = QStringLiteral("BsValuationMethod");
        return false;
    }
    sheet.BsValuationMethod = int(method);
    return true;
}

using I = TInventoryChangeSums;
// The page's rows in order: a section title (sum -1), a spacer (sum -2) or
// a value row.
struct InventoryRow
{
    const char* label;
    int sum;
};
// Both markers are negative so that they can't collide with a Sum value, which is an array
// position from 0 up.
constexpr int kTitle = -1;
constexpr int kSpacer = -2;
constexpr const char* kEnding = "  Ending inventory               ";
constexpr const char* kBeginning = "  Beginning inventory            ";
constexpr const char* kChange = "  Inventory change               ";
constexpr const char* kSales = "  Capital sales                  ";
constexpr const char* kPurchases = "  Capital purchases              ";
constexpr const char* kAdjust = "  Depreciation, capital adjust   ";
// The order is the printed order. Asset groups put ending before beginning, while the two
// liabilities put beginning first, matching the direction in which their change is taken. Value
// labels are padded with blanks to a common width; titles are not.
constexpr InventoryRow kInventoryRows[] = {
    {"Net cash farm income             ", I::aryNetFmIncCash},
    {nullptr, kSpacer},
    {"Crops and Feed", kTitle},
    {kEnding, I::aryEnd_CropsFeed},
    {kBeginning, I::aryBeg_CropsFeed},
    {kChange, I::aryInvCh_CropsFeed},
    {nullptr, kSpacer},
    {"Market Livestock", kTitle},
    {kEnding, I::aryEnd_MarketLvst},
    {kBeginning, I::aryBeg_MarketLvst},
    {kChange, I::aryInvCh_MarketLvst},
    {nullptr, kSpacer},
    {"Accts Receivable", kTitle},
    {kEnding, I::aryEnd_AcctsRec},
    {kBeginning, I::aryBeg_AcctsRec},
    {kChange, I::aryInvCh_AcctsRec},
    {nullptr, kSpacer},
    {"Prepaid Expenses and Supplies", kTitle},
    {kEnding, I::aryEnd_Prepaids},
    {kBeginning, I::aryBeg_Prepaids},
    {kChange, I::aryInvCh_Prepaids},
    {nullptr, kSpacer},
    {"Hedging Activities", kTitle},
    {kEnding, I::aryEnd_Hedging},
    {"  Withdrawals                    ", I::aryWith_Hedging},
    {kBeginning, I::aryBeg_Hedging},
    {"  Deposits                       ", I::aryDep_Hedging},
    {"  Gain or loss                   ", I::aryInvCh_Hedging},
    {nullptr, kSpacer},
    {"Other Current Assets", kTitle},
    {kEnding, I::aryEnd_OtherCurr},
    {kBeginning, I::aryBeg_OtherCurr},
    {kChange, I::aryInvCh_OtherCurr},
    {nullptr, kSpacer},
    {"Breeding Livestock", kTitle},
    {kEnding, I::aryEnd_BrdgLvst},
    {kSales, I::arySales_BrdgLvst},
    {kBeginning, I::aryBeg_BrdgLvst},
    {kPurchases, I::aryPurch_BrdgLvst},
    {kAdjust, I::aryInvCh_BrdgLvst},
    {nullptr, kSpacer},
    {"Other Capital Assets", kTitle},
    {kEnding, I::aryEnd_OthAssets},
    {kSales, I::arySales_OthAssets},
    {kBeginning, I::aryBeg_OthAssets},
    {kPurchases, I::aryPurch_OthAssets},
    {kAdjust, I::aryInvCh_OthAssets},
    {nullptr, kSpacer},
    {"Accounts Payable", kTitle},
    {kBeginning, I::aryBeg_AcctsPay},
    {kEnding, I::aryEnd_AcctsPay},
    {kChange, I::aryInvCh_AcctsPay},
    {nullptr, kSpacer},
    {"Accrued Interest", kTitle},
    {kBeginning, I::aryBeg_AccruedInt},
    {kEnding, I::aryEnd_AccruedInt},
    {kChange, I::aryInvCh_AccruedInt},
    {nullptr, kSpacer},
    {"Total inventory change           ", I::aryInvCh_Total},
    {nullptr, kSpacer},
    {"Net operating profit             ", I::aryNetOperProfit},
};

} // namespace

QStringList TVmMb_Wf_InventoryChange_RepSeg::Tables() const
{
    // ReadFarm addresses these tables by position, so reordering or inserting a name here means
    // changing its indexes too.
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Prflq"), QStringLiteral("FM_Begbs"),
            QStringLiteral("FM_Endbs"), QStringLiteral("FM_Capad")};
}

QString TVmMb_Wf_InventoryChange_RepSeg::PageTitle() const
{
    return wholefarm_texts::kInventoryChangeTitle;
}

bool TVmMb_Wf_InventoryChange_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    // Two separate records are filled because each field map covers only part of the farm.
    F prflq, capad;
    if (!MbReadRecord<F>(rows.Table(1), kPrflqFields, prflq, failedColumn) ||
        !ReadSheet(rows.Table(2), prflq.begin, failedColumn) || !ReadSheet(rows.Table(3), prflq.end, failedColumn) ||
        !MbReadRecord<F>(rows.Table(4), kCapadFields, capad, failedColumn))
        return false;
    // m_farm is assigned only after all four reads succeed, so a failed farm leaves the previous
    // contents whole. This assignment also overwrites the capital members, which is why they are
    // copied in afterwards.
    m_farm = prflq;
    for (const TMbFieldMap<F>& field : kCapadFields)
        m_farm.*(field.member) = capad.*(field.member);
    return true;
}

std::vector<TMbPageRow> TVmMb_Wf_InventoryChange_RepSeg::PageRows() const
{
    std::vector<TMbPageRow> rows;
    for (const InventoryRow& r : kInventoryRows) {
        // The markers must be ruled out first: a spacer has a null label, and neither marker is a
        // valid position in the sums.
        if (r.sum == kSpacer)
            rows.push_back(MbSpacer());
        else if (r.sum == kTitle)
            rows.push_back(MbSection(QLatin1String(r.label)));
        else
            rows.push_back(MbItem(QLatin1String(r.label), m_sums.Cells(I::Sum(r.sum)), numfarms, numfarms, 0, true));
    }
    return rows;
}
