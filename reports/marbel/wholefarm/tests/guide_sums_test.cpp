// The financial guidelines and scorecard accumulator: which farms feed
// which sums, the ratios of sums, and the basis chosen by the options.
#include <gtest/gtest.h>

#include "reports/marbel/wholefarm/vm_mb_wf_fin_guidelines_rep_seg.h"

namespace {

using R = TGuideSums;
// An index that counts from 0, like those passed to At and used on the count arrays. AddFarm takes
// its column counted from 1, so column 1 is read back at index 0.
constexpr size_t kAll = kAllFarmsColumn;

// A farm with round figures whose ratios can be checked by hand. The cases show how valuation
// works: 3 feeds both the cost and the market side, 2 just cost and 1 just market. Business 3 is
// the one the corporate balance sheet option leaves out.
TMbWfGuideFarm Farm(int business, int valuation)
{
    TMbWfGuideFarm f;
    f.business = business;
    f.BS_vmeth = valuation;
    f.grossincaccr = 200000;
    f.farmopexaccr = 150000;
    f.owages = 10000;
    f.depreciation = 20000;
    f.farmintaccr = 8000;
    f.FmIncFromOper = 30000;
    f.DCRDebtPymts = 40000;
    f.CashCapRepl = 10000;
    f.RepayReplCap = 60000;
    f.end.totfmca = 100000;
    f.end.totfmcl = 50000;
    f.end.totmktfma = 1000000;
    f.end.totcstfma = 800000;
    f.end.totfarml = 400000;
    f.end.totfarmdl = 100000;
    // Copied after the end values are complete, so the year opens and closes alike. A case that
    // changes end afterwards leaves begin as it was.
    f.begin = f.end;
    return f;
}

TEST(GuideSumsTest, CorporationWithoutCorporateBalanceSheetsAddsIncomeOnly)
{
    TMbWfGuideOptions options;
    options.includeCorpBs = false;
    R sums(options);
    sums.AddFarm(Farm(1, 3), 1);
    sums.AddFarm(Farm(3, 3), 1);
    sums.Derive();
    EXPECT_EQ(sums.numfarms[0], 2);
    EXPECT_EQ(sums.numfmsBS[0], 1);
    // One farm's 100,000; with the corporation included it would be 200,000. The income below does
    // include both farms.
    EXPECT_EQ(sums.At(2, R::kCurrentAssets, 0), 100000);
    EXPECT_DOUBLE_EQ(sums.At(2, R::kCurrentRatio, 0), 2);
    EXPECT_EQ(sums.At(1, R::kGrossIncome, 0), 400000);
    // Operating expense ratio over both farms: (2 * 140,000 + 2 * 20,000) / 400,000.
    EXPECT_DOUBLE_EQ(sums.At(1, R::kOperatingExpenseRatio, 0), 80);
    // Repayment capacity and debt payments over the same farms.
    EXPECT_DOUBLE_EQ(sums.At(2, R::kRow50, 0), 1.5);
    // 60,000 / (40,000 + 10,000) per farm, the same ratio for two equal farms.
    EXPECT_DOUBLE_EQ(sums.At(2, R::kReplacementCoverage, 0), 1.2);
    // Working capital to gross revenue stays over the balance-sheet farms.
    EXPECT_DOUBLE_EQ(sums.At(2, R::kWorkingCapitalToRevenue, 0), 25);
}

TEST(GuideSumsTest, DebtToAssetFollowsTheSolvencyBasis)
{
    struct Case
    {
        int solvency;
        double debtToAsset;
        bool marketCounts;
    };
    for (const Case& c : {Case{1, 50, true}, Case{3, 50, true}, Case{2, 50, false}}) {
        TMbWfGuideOptions options;
        options.solvencyValMethod = c.solvency;
        R sums(options);
        TMbWfGuideFarm farm = Farm(1, 3);
        farm.end.totcstfma = 800000; // cost: 400,000 / 800,000; market: 500,000 / 1,000,000
        sums.AddFarm(farm, 2);
        // The second farm has just the basis under test, so both farms count there and the count
        // reaches 2.
        sums.AddFarm(Farm(1, c.solvency == 2 ? 2 : 1), 2);
        sums.Derive();
        SCOPED_TRACE(c.solvency);
        EXPECT_DOUBLE_EQ(sums.At(2, R::kDebtToAsset, 1), c.debtToAsset);
        EXPECT_DOUBLE_EQ(sums.At(2, R::kEquityToAsset, 1), 50);
        EXPECT_DOUBLE_EQ(sums.At(2, R::kDebtToEquity, 1), 1);
        // Both bases give 50 percent, so the ratio cannot show which one was used; comparing the
        // addresses of the count arrays does.
        EXPECT_EQ(&sums.SolvencyCounts(), c.marketCounts ? &sums.numfms_m : &sums.numfms_c);
        EXPECT_EQ(sums.SolvencyCounts()[1], 2);
    }
}

TEST(GuideSumsTest, DebtToEquityEdges)
{
    for (double liabilities : {0.0, 1000000.0}) {
        R sums;
        TMbWfGuideFarm farm = Farm(1, 1);
        farm.end.totfarml = liabilities;
        // Without the deferred part, the market liabilities equal the loop value.
        farm.end.totfarmdl = 0;
        sums.AddFarm(farm, 1);
        sums.Derive();
        SCOPED_TRACE(liabilities);
        EXPECT_DOUBLE_EQ(sums.At(2, R::kDebtToAsset, 0), liabilities == 0 ? 0 : 100);
        // With liabilities of 1,000,000 against assets of 1,000,000 the equity is 0, and the ratio
        // is given as 0 instead of being divided by zero.
        EXPECT_DOUBLE_EQ(sums.At(2, R::kDebtToEquity, 0), 0);
    }
}

TEST(GuideSumsTest, ProfitabilityHalvesByFarmAndOption)
{
    struct Case
    {
        int option;
        int farmValuation;
        bool costFilled, marketFilled;
    };
    // A half is filled when both the option and the farm's valuation include that basis: option 3
    // with a cost-only farm fills just the cost half.
    const Case cases[] = {
        {3, 3, true, true}, {2, 3, true, false}, {1, 3, false, true}, {3, 1, false, true}, {3, 2, true, false}};
    for (const Case& c : cases) {
        TMbWfGuideOptions options;
        options.profitValMethod = c.option;
        R sums(options);
        TMbWfGuideFarm farm = Farm(1, c.farmValuation);
        farm.cstrofma = 40000;
        farm.cstavfma = 800000;
        farm.mktrofma = 60000;
        farm.mktavfma = 1000000;
        farm.valfmprd = 160000;
        sums.AddFarm(farm, 1);
        sums.Derive();
        SCOPED_TRACE(testing::Message() << c.option << "/" << c.farmValuation);
        // Cost: 40,000 / 800,000 is 5 percent and turnover 160,000 / 800,000 is 20. Market: 60,000
        // / 1,000,000 is 6 percent and the margin 60,000 / 160,000 is 37.5.
        EXPECT_DOUBLE_EQ(sums.At(1, R::kReturnOnAssets, 0), c.costFilled ? 5 : 0);
        EXPECT_DOUBLE_EQ(sums.At(1, R::kAssetTurnover, 0), c.costFilled ? 20 : 0);
        EXPECT_DOUBLE_EQ(sums.At(2, R::kReturnOnAssets, 0), c.marketFilled ? 6 : 0);
        EXPECT_DOUBLE_EQ(sums.At(2, R::kOperatingProfitMargin, 0), c.marketFilled ? 37.5 : 0);
    }
}

TEST(GuideSumsTest, CccTreatmentAdjustsCurrentAssetsAndLiabilities)
{
    struct Case
    {
        int treatment;
        double currentAssets, currentLiabilities;
    };
    // Market 1,500, net 800, tagged market 1,000, loans 900, tagged loans 750.
    for (const Case& c : {Case{0, 100000, 50000}, Case{1, 100500, 50150}, Case{2, 99800, 49250}}) {
        TMbWfGuideOptions options;
        options.cccTreatment = c.treatment;
        R sums(options);
        TMbWfGuideFarm farm = Farm(1, 3);
        farm.end.ccc = {1500, 800, 1000, 900, 750};
        sums.AddFarm(farm, 1);
        sums.Derive();
        SCOPED_TRACE(c.treatment);
        EXPECT_DOUBLE_EQ(sums.At(2, R::kCurrentAssets, 0), c.currentAssets);
        EXPECT_DOUBLE_EQ(sums.At(2, R::kCurrentLiabilities, 0), c.currentLiabilities);
        EXPECT_DOUBLE_EQ(sums.At(2, R::kWorkingCapital, 0), c.currentAssets - c.currentLiabilities);
        EXPECT_DOUBLE_EQ(sums.At(1, R::kCurrentAssets, 0), 100000);
    }
}

TEST(GuideSumsTest, ScorecardEbitdaAndPerBasisNetFarmIncome)
{
    TMbWfGuideOptions options;
    options.scorecard = true;
    R sums(options);
    TMbWfGuideFarm cost = Farm(1, 2);
    cost.netficst = 25000;
    // 99,999 marks the basis this farm does not have; it would stand out in the sum if it were
    // added.
    cost.netfimkt = 99999;
    cost.netfarmi = 30000;
    TMbWfGuideFarm market = Farm(3, 1);
    market.netficst = 99999;
    market.netfimkt = 35000;
    market.netfarmi = 30000;
    market.RepayMargin = 5000;
    sums.AddFarm(cost, 1);
    sums.AddFarm(market, 1);
    sums.Derive();
    // Each basis only from the farms that have it.
    EXPECT_EQ(sums.At(1, R::kNetFarmIncome, 0), 35000);
    EXPECT_EQ(sums.At(2, R::kNetFarmIncome, 0), 45000);
    EXPECT_EQ(sums.numfms_c[0], 1);
    EXPECT_EQ(sums.numfms_m[0], 1);
    // EBITDA: income from operations plus owner wages, interest and depreciation.
    EXPECT_EQ(sums.At(1, R::kEbitda, 0), 2 * (30000 + 10000 + 8000 + 20000));
    // Expense rows fill half 1 only.
    EXPECT_EQ(sums.At(2, R::kOperatingExpense, 0), 0);
    EXPECT_DOUBLE_EQ(sums.At(1, R::kNetFarmIncomeRatio, 0), 20);
    EXPECT_DOUBLE_EQ(sums.At(1, R::kDepreciationExpenseRatio, 0), 10);
    // On the scorecard this row holds the 60,000 / 40,000 ratio that the guidelines keep in
    // kRow50, and kRow50 holds another figure, here 31.25.
    EXPECT_DOUBLE_EQ(sums.At(2, R::kRow49, 0), 1.5);
    EXPECT_DOUBLE_EQ(sums.At(2, R::kRow50, 0), 100.0 * 100000 / 320000);
    // One of the two farms sets a margin, so the sum is its 5,000.
    EXPECT_EQ(sums.At(2, R::kRepaymentMargin, 0), 5000);
    EXPECT_EQ(sums.numfmsBS[kAll], 2);
}

} // namespace
