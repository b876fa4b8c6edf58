// The inventory change, nonfarm and operator pages' arithmetic: the
// reconciliation splits, the nonfarm income codes and owner wages, and the
// per-operator divisors.
#include <gtest/gtest.h>

#include "reports/marbel/wholefarm/vm_mb_wf_inventory_change_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_nonfarm_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_operator_rep_seg.h"

namespace {

// Checks three accumulators that share one pattern: farms or income rows are added to a 1-based
// column, Derive then turns the sums into printed figures, and cells are read by 0-based column or
// at kAll. Derive has to follow the last add, since splits, net worths and per-operator quotients
// need complete sums. Owner wages run through all three pages, and each test fixes which figures
// they raise or lower. Expected values are mostly written as the arithmetic behind them, with the
// divisor visible.
constexpr size_t kAll = kAllFarmsColumn;
using Inv = TInventoryChangeSums;

// When the stored change differs from ending less beginning, each end takes half of the gap. In
// the first case the change is 1,000 but the values differ by 500, so the gap of 500 gives 5,000 +
// 250 and 4,500 - 250. A gap of 1 either way is left alone, and the change prints as stored.
TEST(InventoryChangeTest, ReconciliationSplits)
{
    struct Case
    {
        double change, ending, beginning, printedEnding, printedBeginning;
    };
    const Case crops[] = {{1000, 5000, 4500, 5250, 4250},
                          {1001, 5000, 4000, 5000, 4000},
                          {999, 5000, 4000, 5000, 4000},
                          {-500, 1000, 1000, 750, 1250}};
    for (const Case& c : crops) {
        TMbWfInventoryFarm farm;
        farm.InvChangeCropsAndFeed = c.change;
        farm.end.CropsAndFeed = c.ending;
        farm.begin.CropsAndFeed = c.beginning;
        Inv sums;
        sums.AddFarm(farm, 1);
        sums.Derive();
        SCOPED_TRACE(c.change);
        EXPECT_DOUBLE_EQ(sums.Cells(Inv::aryEnd_CropsFeed)[0], c.printedEnding);
        EXPECT_DOUBLE_EQ(sums.Cells(Inv::aryBeg_CropsFeed)[0], c.printedBeginning);
        EXPECT_DOUBLE_EQ(sums.Cells(Inv::aryInvCh_CropsFeed)[0], c.change);
    }
    // Accounts payable: change 200, beginning 3,000, ending 3,100.
    TMbWfInventoryFarm farm;
    // A payable works the other way round, as beginning less ending. That is -100 here against a
    // change of 200, so the gap of 300 moves 150 to each end: 3,150 - 2,950 = 200.
    farm.InvChangeAccountsPay = 200;
    farm.begin.FarmAccountsPayable = 3000;
    farm.end.FarmAccountsPayable = 3100;
    Inv sums;
    sums.AddFarm(farm, 1);
    sums.Derive();
    EXPECT_DOUBLE_EQ(sums.Cells(Inv::aryBeg_AcctsPay)[0], 3150);
    EXPECT_DOUBLE_EQ(sums.Cells(Inv::aryEnd_AcctsPay)[0], 2950);
}

// Each balance sheet follows its own valuation method, so one farm can use cost at the end (method
// 2) and market at the beginning (method 1). The 999 values would show up if the wrong one were
// read.
TEST(InventoryChangeTest, ValuationSalesAndOwnerWages)
{
    TMbWfInventoryFarm costFarm;
    costFarm.end.BsValuationMethod = 2;
    costFarm.end.CostBreedingLivestock = 100;
    costFarm.end.MktBreedingLivestock = 999;
    costFarm.begin.BsValuationMethod = 1;
    costFarm.begin.CostBreedingLivestock = 999;
    costFarm.begin.MktBreedingLivestock = 70;
    costFarm.RepoBreedingLvst = 40;
    costFarm.OwnersWages = 5000;
    costFarm.NetCashFarmIncome = 20000;
    costFarm.NetOperatingProfit = 10000;
    costFarm.end.OtherCurrentAssets = 30;
    costFarm.end.GrowingCrops = 12;
    Inv sums;
    sums.AddFarm(costFarm, 3);
    sums.Derive();
    EXPECT_EQ(sums.Cells(Inv::aryEnd_BrdgLvst)[2], 100);
    EXPECT_EQ(sums.Cells(Inv::aryBeg_BrdgLvst)[2], 70);
    EXPECT_EQ(sums.Cells(Inv::arySales_BrdgLvst)[2], 40);
    // Growing crops join other current assets: 30 + 12.
    EXPECT_EQ(sums.Cells(Inv::aryEnd_OtherCurr)[2], 42);
    // Owner wages are added back to both profit figures: 20,000 + 5,000 here and 10,000 + 5,000
    // below.
    EXPECT_EQ(sums.Cells(Inv::aryNetFmIncCash)[kAll], 25000);
    EXPECT_EQ(sums.Cells(Inv::aryNetOperProfit)[kAll], 15000);
    EXPECT_EQ(sums.numfarms[kAll], 1);
}

// The list is ordered by code, not arrival: 4410 is added last and comes first. Codes 4905 and
// 4950 share one line, 300 + 200. Gifts stay out of both the list and the total, which is 800 -
// 1,000 + 500 = 300.
TEST(NonfarmTest, IncomeCodes)
{
    TNonfarmSums sums;
    sums.AddIncomeRow(6340, 0, 1000, 1); // interest paid: net business income, negative
    sums.AddIncomeRow(4630, 1, 500, 1);  // gifts only
    sums.AddIncomeRow(4640, 1, 500, 1);  // nowhere
    sums.AddIncomeRow(4905, 1, 300, 1);  // other nonfarm income
    sums.AddIncomeRow(4950, 1, 200, 1);
    sums.AddIncomeRow(4400, 2, 900, 1); // an expense: ignored
    sums.AddIncomeRow(4410, 1, 800, 1);
    ASSERT_EQ(sums.inc_list.size(), 3u);
    EXPECT_EQ(sums.inc_list[0].histtype, 4410);
    EXPECT_EQ(sums.inc_list[1].histtype, TNonfarmSums::kNetBusinessIncome);
    EXPECT_EQ(sums.inc_list[1].the_data[0], -1000);
    EXPECT_EQ(sums.inc_list[2].histtype, TNonfarmSums::kOtherNonfarmIncome);
    EXPECT_EQ(sums.inc_list[2].the_data[kAll], 500);
    EXPECT_EQ(sums.giftsinh[0], 500);
    EXPECT_EQ(sums.my_gross[kAll], 800 - 1000 + 500);
}

// Wages of 5,000 come off the total only if the farm's nonfarm income covers them, so 4,000 takes
// nothing and exactly 5,000 takes all. The individual income lines keep their amounts, so they no
// longer add up to the total.
TEST(NonfarmTest, OwnerWagesLeaveTheTotalOnly)
{
    for (double nonfarm : {4000.0, 5000.0}) {
        TNonfarmSums sums;
        TMbWfNonfarmFarm farm;
        farm.ownerwages = 5000;
        farm.totnfarminc = nonfarm;
        sums.AddFarm(farm, 2, 3);
        sums.AddIncomeRow(4410, 1, 7000, 2);
        sums.AddIncomeRow(4500, 1, 3000, 2);
        sums.Derive();
        const double wages = nonfarm == 5000 ? 5000 : 0;
        EXPECT_EQ(sums.o_wages[1], wages);
        EXPECT_EQ(sums.my_gross[1], 10000 - wages);
        EXPECT_EQ(sums.inc_list[0].the_data[1], 7000);
    }
    // Nothing to take them from: the total stays 0.
    TNonfarmSums empty;
    TMbWfNonfarmFarm farm;
    farm.ownerwages = 5000;
    farm.totnfarminc = 5000;
    empty.AddFarm(farm, 2, 3);
    empty.Derive();
    EXPECT_EQ(empty.my_gross[1], 0);
}

// A sheet of method 3 offers both values, and option 2 then takes cost. A sheet holding just one
// kind overrides the option: option 2 on a market sheet gives 200, option 1 on a cost sheet gives
// 100.
TEST(NonfarmTest, AssetBasisAndDerivedLiabilityRows)
{
    struct Case
    {
        int option, sheet;
        double expected;
    };
    // Market values 200, cost values 100.
    const Case cases[] = {{1, 3, 200}, {3, 1, 200}, {2, 3, 100}, {2, 1, 200}, {1, 2, 100}};
    for (const Case& c : cases) {
        TNonfarmSums sums;
        TMbWfNonfarmFarm farm;
        farm.BsValuationMethod = c.sheet;
        farm.mktassets.fill(200);
        farm.cstassets.fill(100);
        // The 99 is a marker in the fifth place: row 5 must come out as 20, so the stored value is
        // not used. The last entry, 50, feeds net worth and the debt percentage, 100 * 50 / 200 =
        // 25 on market values.
        farm.liability = {1, 2, 3, 4, 99, 10, 20, 50};
        sums.AddFarm(farm, 1, c.option);
        sums.Derive();
        SCOPED_TRACE(testing::Message() << c.option << "/" << c.sheet);
        EXPECT_EQ(sums.Asset(12)[0], c.expected);
        EXPECT_EQ(sums.Liability(5)[0], 20);
        EXPECT_EQ(sums.Liability(9)[0], c.expected - 50);
        EXPECT_DOUBLE_EQ(sums.Liability(10)[0], 100 * 50 / c.expected);
    }
    TNonfarmSums none;
    // A farm with no assets must give a percentage of 0 rather than a division by zero.
    none.AddFarm({}, 1, 1);
    none.Derive();
    EXPECT_EQ(none.Liability(10)[0], 0);
}

// Two operators, but a birth year for just one, so that the divisors for age, years farming and
// operators differ. Valuation method 3 makes the farm usable for both market and cost balance
// sheets.
TMbWfOperatorFarm Operator()
{
    TMbWfOperatorFarm f;
    f.year = 2020;
    f.BS_vmeth = 3;
    f.num_oprs = 2;
    f.business = 1;
    f.yr_born = {1960, 0, 0, 0, 0};
    f.yr_farm = {1980, 1990, 0, 0, 0};
    f.nopaylab = 3000;
    f.ftimelab = 1000;
    f.awagehlabor = 15;
    f.thegross = 300000;
    f.the_texp = 250000;
    f.NfiFromOperations = 50000;
    f.the_vfpm = 200000;
    f.the_owag = 5000;
    f.the_nnfm = 4000;
    f.the_fltx = 40000;
    f.tassetsm = 1000000;
    f.tliabs = 400000;
    f.def_liabs = 50000;
    f.tassetsc = 800000;
    f.tliabsnodef = 350000;
    return f;
}

// A year of 0 means unknown and adds neither to the sum nor to the divisor: 2020 - 1960 = 60 over
// one operator, while 40 + 30 years go over two.
TEST(OperatorTest, AgesDivideByOperatorsWithAYear)
{
    TOperatorSums sums(1, 0);
    sums.AddFarm(Operator(), 1);
    EXPECT_EQ(sums.opage[0], 60);
    EXPECT_EQ(sums.agediv[0], 1);
    EXPECT_EQ(sums.opyears[0], 40 + 30);
    EXPECT_EQ(sums.yeardiv[0], 2);
    EXPECT_EQ(sums.numopers[0], 2);
}

// The second farm has the wrong kind of sheet for the option, so balance sheet rows divide by 2
// operators and income rows by 4. Market net worth is (1,000,000 - 400,000) / 2 with deferred
// liabilities and (1,000,000 - 350,000) / 2 without. On cost values the second figure stays 0.
TEST(OperatorTest, BalanceSheetOnlyFromFarmsOfTheBasis)
{
    for (int option : {1, 2}) {
        TOperatorSums sums(option, 0);
        TMbWfOperatorFarm fits = Operator();
        TMbWfOperatorFarm other = Operator();
        other.BS_vmeth = option == 1 ? 2 : 1;
        sums.AddFarm(fits, 1);
        sums.AddFarm(other, 1);
        sums.Derive();
        SCOPED_TRACE(option);
        EXPECT_EQ(sums.numoprbs[0], 2);
        EXPECT_EQ(sums.dbtota[0], option == 1 ? 500000 : 400000);
        EXPECT_EQ(sums.dbnwwith[0], option == 1 ? 300000 : 225000);
        EXPECT_EQ(sums.dbnwwout[0], option == 1 ? 325000 : 0);
        // Income rows take both farms, per operator.
        EXPECT_EQ(sums.db_gross[0], 150000);
    }
}

// Owner wages raise net income to 55,000 and lower expenses to 245,000 on both farms. The first
// farm's 4,000 nonfarm income cannot cover them, so its living rises to 45,000; the second farm's
// 5,000 drops to 0.
TEST(OperatorTest, OwnerWagesAndLabor)
{
    TOperatorSums sums(1, 0);
    TMbWfOperatorFarm farm = Operator();
    sums.AddFarm(farm, 1);
    farm.the_nnfm = 5000;
    farm.nopaylab = farm.ftimelab = 0;
    sums.AddFarm(farm, 1);
    sums.Derive();
    // Wages above nonfarm income go to living; wages within it leave it.
    EXPECT_EQ(sums.dbnnonfm[0], (4000 + 0) / 4.0);
    EXPECT_EQ(sums.dbflivtx[0], (45000 + 40000) / 4.0);
    EXPECT_EQ(sums.dbnetinc[0], 2 * 55000 / 4.0);
    EXPECT_EQ(sums.db_texp[0], 2 * 245000 / 4.0);
    // Only the first farm has hours.
    EXPECT_EQ(sums.numf_lbr[0], 1);
    EXPECT_DOUBLE_EQ(sums.db_lbr[TOperatorSums::kUnpaidPerOperator][0], 1500);
    // Production is spread over unpaid and hired hours together, 200,000 / (3,000 + 1,000) = 50,
    // whereas income below uses the unpaid hours alone.
    EXPECT_DOUBLE_EQ(sums.db_lbr[TOperatorSums::kProductionPerHour][0], 50);
    EXPECT_DOUBLE_EQ(sums.db_lbr[TOperatorSums::kIncomePerUnpaidHour][0], 55000 / 3000.0);
    EXPECT_DOUBLE_EQ(sums.db_lbr[TOperatorSums::kHiredWages][0], 15);
}

// All three partnerships count as farms, with 6 operators, but just one passes the tests for
// withdrawals. Its 36,000 is divided by its own 2 operators, giving 18,000, and not by all 6.
TEST(OperatorTest, PartnershipsAndCorporations)
{
    TOperatorSums sums(1, 0);
    struct Case
    {
        int detail;
        double discrepancyShare;
    };
    for (const Case& c : {Case{1, -0.5}, Case{1, 0.2}, Case{2, 0}}) {
        TMbWfOperatorFarm farm = Operator();
        farm.business = 2;
        farm.detail = c.detail;
        farm.totalCashFamilyExpense = 40000;
        farm.discrepancy = 40000 * c.discrepancyShare;
        farm.familySpendingAndWithdrawals = 36000;
        sums.AddFarm(farm, 1);
    }
    TMbWfOperatorFarm corp = Operator();
    corp.business = 3;
    corp.num_oprs = 3;
    sums.AddFarm(corp, 1);
    sums.Derive();
    EXPECT_EQ(sums.numparts[0], 3);
    EXPECT_EQ(sums.npartopr[0], 6);
    EXPECT_EQ(sums.numpwdwl[0], 1);
    EXPECT_EQ(sums.partwdwl[0], 36000);
    EXPECT_EQ(sums.pwperopr[0], 18000);
    EXPECT_EQ(sums.numcorps[kAll], 1);
    EXPECT_EQ(sums.ncorpopr[kAll], 3);
    EXPECT_EQ(sums.numfarms[kAll], 4);
}

} // namespace
