// The household and owner-equity pages' arithmetic: which households count,
// what the totals net out, the move of owner wages and the deductions'
// signs.
#include <gtest/gtest.h>

#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"
#include "reports/marbel/wholefarm/vm_mb_wf_household_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_state_own_equity_rep_seg.h"

namespace {

// Hand-built farm records go through the household and owner-equity accumulators, and the
// resulting cells are compared with sums worked out by hand. A test passes each farm to AddFarm
// with a 1-based column number, calls Derive before it reads derived rows, then reads Row(n) by
// 1-based row and 0-based column. A farm added to column 4 is therefore looked up at index 3 and
// again at kAll. The amounts are whole numbers, which a double holds exactly, so EXPECT_EQ is
// enough.
constexpr size_t kAll = kAllFarmsColumn;

// Items by their 1-based number.
void SetItem(TMbWfHouseholdFarm& farm, int item, double value)
{
    // Item 34 lands at index 33. The subtraction comes before the cast, so item must be at least
    // 1; an item of 0 would wrap to a huge index.
    farm.the_data[size_t(item - 1)] = value;
}

// A sole proprietor spending 40,000 in cash, 5,000 of it on food.
TMbWfHouseholdFarm SoleProprietor()
{
    TMbWfHouseholdFarm farm;
    farm.business = 1;
    farm.iDetailExists = 1;
    farm.iNumFamMembers = 3;
    SetItem(farm, 1, 5000);
    SetItem(farm, 2, 4000);
    // The limits in the cases below hang on this total: a fifth of it is 8,000 and half of it is
    // 20,000. Changing it moves both boundaries.
    SetItem(farm, 34, 40000);
    return farm;
}

// The values laid over SoleProprietor() for one case; counts is what AddFarm must return.
struct HouseholdCase
{
    const char* what;
    int detail;
    double members;
    double food;
    double discrepancy;
    double dwellingRent;
    bool counts;
};

// Both limits are strict: 7,999 passes and 8,000 fails, 19,999 passes and 20,000 fails. The
// discrepancy is compared with its sign, so -30,000 still counts.
TEST(HouseholdTest, WhichSoleProprietorsCount)
{
    const HouseholdCase cases[] = {
        {"discrepancy just under a fifth", 1, 3, 5000, 7999, 0, true},
        {"discrepancy of exactly a fifth", 1, 3, 5000, 8000, 0, false},
        {"negative discrepancy", 1, 3, 5000, -30000, 0, true},
        {"category just under half", 1, 3, 5000, 0, 19999, true},
        {"category of half", 1, 3, 5000, 0, 20000, false},
        {"no family members", 1, 0, 5000, 0, 0, false},
        {"no expense detail", 2, 3, 5000, 0, 0, false},
        {"no food bought", 1, 3, 0, 0, 0, false},
    };
    for (const HouseholdCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMbWfHouseholdFarm farm = SoleProprietor();
        farm.iDetailExists = c.detail;
        farm.iNumFamMembers = c.members;
        SetItem(farm, 1, c.food);
        SetItem(farm, 36, c.discrepancy);
        SetItem(farm, 16, c.dwellingRent);
        THouseholdSums sums;
        EXPECT_EQ(sums.AddFarm(farm, 4), c.counts);
        EXPECT_EQ(sums.numsolep[3], c.counts ? 1 : 0);
        EXPECT_EQ(sums.numsolep[kAll], c.counts ? 1 : 0);
        EXPECT_EQ(sums.Row(1)[kAll], c.counts ? c.food : 0);
    }
}

TEST(HouseholdTest, OtherBusinessesNeverChangeAPrintedFigure)
{
    THouseholdSums sums;
    for (int business : {2, 3, 4, 5, 6}) {
        TMbWfHouseholdFarm farm = SoleProprietor();
        farm.business = business;
        farm.num_oprs = 2;
        EXPECT_FALSE(sums.AddFarm(farm, 1));
    }
    sums.Derive();
    // The loop stops at 37 because rows 39 and 40 do collect partnership figures, as checked
    // below.
    for (int row = 1; row <= 37; ++row)
        EXPECT_EQ(sums.Row(row)[kAll], 0) << row;
    EXPECT_EQ(sums.numsolep[kAll], 0);
    EXPECT_EQ(sums.families[kAll], 0);
    // Partnerships and LLCs are kept apart, unprinted.
    EXPECT_EQ(sums.numparts[0], 2);
    // Two of the five business codes land here, each with 2 operators, giving 4. The 9,000 per
    // farm equals items 1 and 2 of the fixture, 5,000 + 4,000.
    EXPECT_EQ(sums.Row(39)[0], 4);
    EXPECT_EQ(sums.Row(40)[0], 2 * 9000);
}

// The 1,500 + 500 = 2,000 comes off rows 26, 33 and 34 alike, for example 40,000 - 2,000 = 38,000.
// Row 37 is 7,000 + 3,000.
TEST(HouseholdTest, TotalsNetOfWithdrawalsAndTaxesInOtherSpending)
{
    TMbWfHouseholdFarm farm = SoleProprietor();
    SetItem(farm, 23, 1500); // partnership withdrawals
    SetItem(farm, 24, 500);  // corporate dividends
    SetItem(farm, 26, 30000);
    SetItem(farm, 33, 12000);
    SetItem(farm, 28, 7000); // nonfarm vehicle purchases
    SetItem(farm, 32, 3000); // income and social security taxes
    THouseholdSums sums;
    ASSERT_TRUE(sums.AddFarm(farm, 2));
    sums.Derive();
    EXPECT_EQ(sums.Row(26)[1], 28000);
    EXPECT_EQ(sums.Row(34)[1], 38000);
    EXPECT_EQ(sums.Row(33)[1], 10000);
    EXPECT_EQ(sums.Row(37)[1], 10000);
    // The categories stay as entered.
    EXPECT_EQ(sums.Row(1)[1], 5000);
    EXPECT_EQ(sums.Row(23)[1], 1500);
}

// Column number 26 reaches the all-farms cell and none before it. The sums keep 2 + 3 + 5 = 10
// members beside 3 farms, the two parts of the average.
TEST(HouseholdTest, FamilySizeAveragesOverCountedFarms)
{
    THouseholdSums sums;
    for (double members : {2.0, 3.0, 5.0}) {
        TMbWfHouseholdFarm farm = SoleProprietor();
        farm.iNumFamMembers = members;
        sums.AddFarm(farm, 26);
    }
    EXPECT_EQ(sums.numsolep[kAll], 3);
    EXPECT_EQ(sums.families[kAll], 10);
    for (size_t cell = 0; cell < kAll; ++cell)
        EXPECT_EQ(sums.numsolep[cell], 0);
}

// Wages come out of nonfarm income when it covers them, equality included: 20,000 - 20,000 leaves
// 0. At 15,000 the income stays whole and the full 20,000 joins living, not just the shortfall.
TEST(OwnerWageShiftTest, WagesLeavePersonalIncomeOrJoinFamilyLiving)
{
    struct Case
    {
        double nonfarm, wages, left, livingAdded;
    };
    for (const Case& c : {Case{30000, 20000, 10000, 0}, Case{20000, 20000, 0, 0}, Case{15000, 20000, 15000, 20000}}) {
        const TMbWfOwnerWageShift shift = ShiftOwnerWages(c.nonfarm, c.wages);
        EXPECT_EQ(shift.nonfarmIncome, c.left) << c.nonfarm;
        EXPECT_EQ(shift.familyLivingAdded, c.livingAdded) << c.nonfarm;
    }
}

TEST(OwnerEquityTest, OwnerWagesMoveIntoNetFarmIncome)
{
    for (double nonfarm : {30000.0, 15000.0}) {
        TMbWfOwnerEquityFarm farm;
        farm.dOwnersWages = 20000;
        farm.dNetFarmIncome = 50000;
        farm.dNetNonfarmIncome = nonfarm;
        farm.dFamilyLivingExpRep = 40000;
        TOwnerEquitySums sums;
        sums.AddFarm(farm, 1);
        sums.Derive();
        SCOPED_TRACE(nonfarm);
        EXPECT_EQ(sums.Row(2)[0], 70000);
        EXPECT_EQ(sums.Row(3)[0], nonfarm == 30000 ? 10000 : 15000);
        EXPECT_EQ(sums.Row(4)[0], nonfarm == 30000 ? -40000 : -60000);
        // Farm income plus personal income less living stays as stored.
        EXPECT_EQ(sums.Row(2)[0] + sums.Row(3)[0] + sums.Row(4)[0], 50000 + nonfarm - 40000);
        EXPECT_EQ(sums.Row(26)[kAll], 20000);
    }
}

TEST(OwnerEquityTest, DeductionsPrintNegative)
{
    TOwnerEquitySums sums;
    TMbWfOwnerEquityFarm a, b;
    a.dDividendsPaid = 1000;
    b.dDividendsPaid = 3000;
    a.dEquityDiscrepancy = 500;
    a.dIncomeTax = 10;
    a.dCashFlowDiscrepancy = 20;
    a.dGiftsGiven = 30;
    a.dCapitalDistributions = 40;
    a.dChangeInDeferredLiabilities = 50;
    a.dOtherCashFlows = 60;
    sums.AddFarm(a, 3);
    sums.AddFarm(b, 3);
    sums.Derive();
    EXPECT_EQ(sums.numfarms[2], 2);
    EXPECT_EQ(sums.Row(5)[2], -4000);
    EXPECT_EQ(sums.Row(25)[2], -500);
    // These rows are checked for sign alone, so the small distinct inputs above matter only by
    // being positive.
    for (int row : {6, 10, 16, 17, 20})
        EXPECT_LT(sums.Row(row)[2], 0) << row;
    // Other cash flows is the contrast: it keeps its positive sign.
    EXPECT_EQ(sums.Row(9)[2], 60);
}

// With the first argument held at 3, raising the second from 1 to 3 adds 12 lines, 45 to 57.
TEST(ValuationLineCountTest, GrowsWithBothValuations)
{
    EXPECT_EQ(ValuationLineCount(1, 2), 38);
    EXPECT_EQ(ValuationLineCount(3, 1), 45);
    EXPECT_EQ(ValuationLineCount(3, 3), 57);
}

} // namespace
