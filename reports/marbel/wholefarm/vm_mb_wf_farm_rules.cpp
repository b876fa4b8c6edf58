/*
 * Holds stateless rules that depend only on their arguments, so pages can apply them per farm in
 * any order.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"

#include "core/general_utilities.h"

namespace {
constexpr double kMaxDiscrepancyShare = 0.2;
}

bool SoleProprietorHouseholdUsable(const TMbWfHouseholdFigures& household)
{
    if (household.familyMembers <= 0 || household.foodAndMeals <= 0)
        return false;
    if (!PartnershipHouseholdUsable(household.expenseDetailExists, household.totalCashFamilyExpense,
                                    household.discrepancy))
        return false;
    const double half = household.totalCashFamilyExpense / 2;
    // With an expense of 40000, one category of 20000 is already too much.
    for (double category : household.categories)
        if (category >= half)
            return false;
    return true;
}

bool PartnershipHouseholdUsable(int expenseDetailExists, double totalCashFamilyExpense, double discrepancy)
{
    return expenseDetailExists == 1 && totalCashFamilyExpense > 0 &&
        SafeDivide(discrepancy, totalCashFamilyExpense) < kMaxDiscrepancyShare;
}

TMbWfCccAdjustment CccAdjustment(int treatment, const TMbWfCccFields& sheet)
{
    switch (treatment) {
    case 1:
        // The sheet already holds the tagged amounts, so only the difference is added: tagged 40
        // and market 100 add 60 to assets.
        return {sheet.marketValue - sheet.marketValueTagged, sheet.prinAndInt - sheet.prinAndIntTagged};
    case 2:
        return {sheet.netValue - sheet.marketValueTagged, -sheet.prinAndIntTagged};
    default:
        return {};
    }
}

TMbWfOwnerWageShift ShiftOwnerWages(double netNonfarmIncome, double ownerWages)
{
    // Income 50000 and wages 30000 leave 20000; income 20000 stays whole and 30000 goes to family
    // living.
    if (netNonfarmIncome >= ownerWages)
        return {netNonfarmIncome - ownerWages, 0};
    return {netNonfarmIncome, ownerWages};
}

int ValuationLineCount(int profitValMethod, int solvencyValMethod)
{
    // Both methods at 3 give 57 lines.
    return 38 + (profitValMethod == 3 ? 7 : 0) + (solvencyValMethod == 3 ? 12 : 0);
}
