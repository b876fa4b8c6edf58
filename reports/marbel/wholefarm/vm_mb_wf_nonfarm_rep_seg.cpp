#include "reports/marbel/wholefarm/vm_mb_wf_nonfarm_rep_seg.h"

#include "core/general_utilities.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"

const std::array<const char*, 12> kNonfarmMarketAssetColumns = {
    "MktNfSavings",    "MktNfStocksAndBonds",    "MktNfOtherCurrentAssets", "MktNfFurnitureAndAppl",
    "MktNfVehicles",   "MktNfLifeInsuranceCash", "MktNfRetireAccounts",     "MktNfOtherIntmAssets",
    "MktNfRealEstate", "MktNfPersBusInvest",     "MktNfOtherLgtmAssets",    "MktNfTotalAssets"};
const std::array<const char*, 12> kNonfarmCostAssetColumns = {
    "CostNfSavings",    "CostNfStocksAndBonds",    "CostNfOtherCurrentAssets", "CostNfFurnitureAndAppl",
    "CostNfVehicles",   "CostNfLifeInsuranceCash", "CostNfRetireAccounts",     "CostNfOtherIntmAssets",
    "CostNfRealEstate", "CostNfPersBusInvest",     "CostNfOtherLgtmAssets",    "CostNfTotalAssets"};

namespace {
constexpr int kOperatingInterestExpense = 6340;
constexpr int kLastNamedIncome = 4900;
constexpr int kNotCounted = 4640;
constexpr int kTotalAssetsRow = 12;
constexpr int kCurrentLiabilitiesRow = 5;
constexpr int kIntermediateRow = 6;
constexpr int kLongtermRow = 7;
constexpr int kTotalLiabilitiesRow = 8;
constexpr int kNetWorthRow = 9;
constexpr int kDebtToAssetRow = 10;
} // namespace

void TNonfarmSums::AddFarm(const TMbWfNonfarmFarm& farm, int column, int solvencyValMethod)
{
    bool market = wholefarm_codes::HasMarketValues(solvencyValMethod);
    const int own = farm.BsValuationMethod;
    if (market && !wholefarm_codes::HasMarketValues(own) && wholefarm_codes::HasCostValues(own))
        market = false;
    else if (!market && !wholefarm_codes::HasCostValues(own) && wholefarm_codes::HasMarketValues(own))
        market = true;
    const std::array<double, 12>& assets = market ? farm.mktassets : farm.cstassets;
    ForColumnAndAll(column, [&](size_t cell) {
        for (size_t row = 0; row < assets.size(); ++row)
            nfendass[row + 1][cell] += assets[row];
        for (size_t row = 0; row < farm.liability.size(); ++row)
            nf_eliab[row + 1][cell] += row + 1 == kCurrentLiabilitiesRow ? 0 : farm.liability[row];
        if (farm.ownerwages <= farm.totnfarminc)
            o_wages[cell] += farm.ownerwages;
        numfarms[cell] += 1;
    });
}

void TNonfarmSums::AddIncomeRow(int code, int incomeOrExpense, double value, int column)
{
    if (incomeOrExpense != 1 && code != kOperatingInterestExpense)
        return;
    if (code == kOperatingInterestExpense) {
        code = kNetBusinessIncome;
        value = -value;
    }
    if (code > kLastNamedIncome)
        code = kOtherNonfarmIncome;
    if (code == kNotCounted)
        return;
    if (code == kGiftsAndInheritances) {
        ForColumnAndAll(column, [&](size_t cell) { giftsinh[cell] += value; });
        return;
    }
    auto item = inc_list.begin();
    while (item != inc_list.end() && item->histtype < code)
        ++item;
    if (item == inc_list.end() || item->histtype != code)
        item = inc_list.insert(item, {code, {}});
    ForColumnAndAll(column, [&](size_t cell) {
        item->the_data[cell] += value;
        my_gross[cell] += value;
    });
}

void TNonfarmSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        const double total = nf_eliab[kTotalLiabilitiesRow][cell];
        nf_eliab[kCurrentLiabilitiesRow][cell] =
            total - nf_eliab[kLongtermRow][cell] - nf_eliab[kIntermediateRow][cell];
        nf_eliab[kNetWorthRow][cell] = nfendass[kTotalAssetsRow][cell] - total;
        nf_eliab[kDebtToAssetRow][cell] = 100 * SafeDivide(total, nfendass[kTotalAssetsRow][cell]);
        // The owner wages the farm paid are farm income on these pages: the
        // total leaves them out, and the page shows them as their own line
        // rather than taking them off whichever item has the lowest code.
        if (!inc_list.empty())
            my_gross[cell] -= o_wages[cell];
    }
}
