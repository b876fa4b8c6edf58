#include "reports/marbel/wholefarm/vm_mb_wf_state_own_equity_rep_seg.h"

#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"

namespace {
// Rows printed as deductions.
constexpr int kNegatedRows[] = {4, 5, 6, 10, 16, 17, 20, 25};
} // namespace

void TOwnerEquitySums::AddFarm(const TMbWfOwnerEquityFarm& f, int column)
{
    const TMbWfOwnerWageShift shift = ShiftOwnerWages(f.dNetNonfarmIncome, f.dOwnersWages);
    const std::array<double, kRows + 1> values = {0,
                                                  f.dBegNetWorth,
                                                  f.dNetFarmIncome + f.dOwnersWages,
                                                  shift.nonfarmIncome,
                                                  f.dFamilyLivingExpRep + shift.familyLivingAdded,
                                                  f.dDividendsPaid,
                                                  f.dIncomeTax,
                                                  f.dChangeInNonfarmAssets,
                                                  f.dChangeInNonfarmAcctsPayable,
                                                  f.dOtherCashFlows,
                                                  f.dCashFlowDiscrepancy,
                                                  f.dTotalChangeInRetEarnings,
                                                  f.dCapitalContributions,
                                                  f.dCashGiftsAndInheritances,
                                                  f.dDebtsForgiven,
                                                  f.dCapitalLossOnRepossessions,
                                                  f.dGiftsGiven,
                                                  f.dCapitalDistributions,
                                                  f.dTotalChangeInContributedCap,
                                                  f.dChangeInMktValueOfCapAssets,
                                                  f.dChangeInDeferredLiabilities,
                                                  f.dTotalChangeInMarketValue,
                                                  f.dChangeInNetWorth,
                                                  f.dEndingNetWorthCalculated,
                                                  f.dEndingNetWorthReported,
                                                  f.dEquityDiscrepancy,
                                                  f.dOwnersWages};
    ForColumnAndAll(column, [&](size_t cell) {
        numfarms[cell] += 1;
        for (int row = 1; row <= kRows; ++row)
            db_data[size_t(row)][cell] += values[size_t(row)];
    });
}

void TOwnerEquitySums::Derive()
{
    for (int row : kNegatedRows)
        for (double& value : db_data[size_t(row)])
            value = -value;
}

int OwnerEquityLineCount(int profitValMethod, int solvencyValMethod)
{
    return 38 + (profitValMethod == 3 ? 7 : 0) + (solvencyValMethod == 3 ? 12 : 0);
}
