// Rules several Marbel whole-farm pages apply to one farm's figures alike:
// adding a farm to its report column and to the all-farms column, the test
// of usable household records, the adjustment of crops under government
// loan, and the move of owner wages out of personal income.
//
//     ForColumnAndAll(column, [&](size_t cell) { sums[cell] += farm.value; });
//     const TMbWfCccAdjustment ccc = CccAdjustment(treatment, sheet);
//     const TMbWfOwnerWageShift shift = ShiftOwnerWages(nonfarmIncome, ownerWages);
#pragma once

#include <array>
#include <cstddef>

#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"

// A farm placed in report column `column` (1 to 25, or 26 for the all-farms
// column only) is added to that column and always to the all-farms column;
// `add` gets the 0-based cell of each.
template <class AddToCell>
void ForColumnAndAll(int column, AddToCell&& add)
{
    if (column >= 1 && column <= kReportColumns)
        add(size_t(column - 1));
    add(size_t(kAllFarmsColumn));
}

// Household figures the usability tests look at.
struct TMbWfHouseholdFigures
{
    int expenseDetailExists = 0;
    double familyMembers = 0;
    double foodAndMeals = 0;
    double totalCashFamilyExpense = 0;
    double discrepancy = 0;
    // The 22 family-living categories; none may take half the cash family expense.
    std::array<double, 22> categories{};
};

// A sole proprietor's household record is complete and plausible: details
// entered, a family, food bought, cash spent, a discrepancy below a fifth
// of the cash family expense (a negative one passes) and no category of half
// the cash family expense or more.
bool SoleProprietorHouseholdUsable(const TMbWfHouseholdFigures& household);
// The looser test of partnerships and LLCs: details entered, cash spent and
// the discrepancy below a fifth of it.
bool PartnershipHouseholdUsable(int expenseDetailExists, double totalCashFamilyExpense, double discrepancy);

// The crops-under-loan fields of one balance sheet.
struct TMbWfCccFields
{
    double marketValue = 0;       // CccCropsMarketValue
    double netValue = 0;          // CccCropsNetValue
    double marketValueTagged = 0; // CccCropsMktValueAsTagged
    double prinAndInt = 0;        // CccCropsPrinAndInt
    double prinAndIntTagged = 0;  // CccCropsPrinAndIntAsTagged
};

// What the report's treatment of crops under government loan adds to a
// balance sheet's assets and liabilities (current and total alike).
struct TMbWfCccAdjustment
{
    double assets = 0;
    double liabilities = 0;
};
// Treatment 1 values the crops at market and counts their loans as current
// liabilities; 2 values them at net value and takes the tagged loans out;
// any other treatment keeps the sheet as stored.
TMbWfCccAdjustment CccAdjustment(int treatment, const TMbWfCccFields& sheet);

// Owner wages move out of personal income into net farm income; when the
// personal income is smaller than the wages it stays whole and the wages are
// counted as family living instead.
struct TMbWfOwnerWageShift
{
    double nonfarmIncome = 0;     // what is left of the personal income
    double familyLivingAdded = 0; // what family living gains
};
TMbWfOwnerWageShift ShiftOwnerWages(double netNonfarmIncome, double ownerWages);

// The line count of the pages whose length grows with the valuations shown:
// 38, plus 7 with both profit valuations and 12 with both solvency valuations.
int ValuationLineCount(int profitValMethod, int solvencyValMethod);
