// The value rules of the stress working records: every derived figure and
// recomputed ratio over one hand-computed farm and one borrower record, and
// the shocks that act only when a code is read.
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_value_rules.h"
#include "reports/stress/stress_working_fields.h"

using namespace StressCode;

namespace {

// Serves both directions: as an input written to a working field and as a figure expected back
// from it.
struct CodeValue
{
    int code;
    double value;
};

// A working record with a float field for every working code.
class RecordFixture : public ::testing::Test
{
protected:
    // A code that stands on both field lists, or twice on one, gets a single field, because the
    // name is looked up first. The field name is the code in decimal, which is how every helper
    // below finds it again.
    void SetUp() override
    {
        for (const auto* list : {&StressFarmFields(), &StressBorrowerFields()})
            for (const StressWorkingField& f : *list)
                if (cds.FieldDefs().IndexOf(QString::number(f.Code)) < 0)
                    cds.FieldDefs().Add(QString::number(f.Code), ftFloat);
        cds.CreateDataSet();
        // The appended record stays open and is never posted here, so the tests write to its
        // fields directly and as often as they like.
        cds.Append();
    }
    // Calls add up: codes not named in this call keep what an earlier call or derive() wrote.
    void set(std::initializer_list<CodeValue> values)
    {
        for (const CodeValue& v : values)
            cds.FieldByName(QString::number(v.code))->SetAsFloat(v.value);
    }
    // Computes the derived codes of the record in working-field order.
    void derive(const TStressFactors& factors, bool productionExpense, int method = 1)
    {
        // Each result goes back into the record before the next code is computed, so a ratio later
        // in the list can read a total derived earlier. A code that yields no value leaves its
        // field as it was. Running it again recomputes the derived codes over the same inputs,
        // which lets a test compare neutral and shocked figures on one record.
        StressRecord record(&cds);
        for (const auto* list : {&StressFarmFields(), &StressBorrowerFields()})
            for (const StressWorkingField& f : *list)
                if (IsDerivedStressCode(f.Code))
                    if (auto v = DerivedStressValue(f.Code, record, factors, productionExpense, method))
                        record.Field(f.Code)->SetAsFloat(*v);
    }
    double F(int code) { return cds.FieldByName(QString::number(code))->AsFloat(); }
    // The inputs differ enough for a swapped term to show. Beginning current assets, for example,
    // come out at 1000 + 100 - 80 = 1020, the crops at market value replacing the tagged value,
    // and current liabilities at 600 + 90 - 70 = 620 in the same way.
    void setFarm()
    {
        set({{BegCccCropsMarketValue, 100},
             {BegTotalCurrentAssets, 1000},
             {BegCccCropsMktValueAsTagged, 80},
             {BegMktTotalLongtermAssets, 5000},
             {BegMktTotalIntermediateAssets, 2000},
             {BegMktNfTotalAssets, 500},
             {BegFarmTotalCurrentLiab, 600},
             {BegFarmAccruedIntWithCcc, 50},
             {BegFarmCurrentNotes, 100},
             {BegFarmPrinDueOnTermDebt, 150},
             {BegCccCropsPrinAndInt, 90},
             {BegCccCropsPrinAndIntAsTagged, 70},
             {BegFarmTotalLongtermLiab, 3000},
             {BegFarmTotalIntmLiab, 1000},
             {BegNonfarmTotalLiab, 200},
             {EndCccCropsMarketValue, 200},
             {EndTotalCurrentAssets, 1200},
             {EndCccCropsMktValueAsTagged, 150},
             {EndMktTotalLongtermAssets, 6000},
             {EndMktTotalIntermediateAssets, 2500},
             {EndMktNfTotalAssets, 250},
             {EndFarmTotalCurrentLiab, 800},
             {EndFarmAccruedIntWithCcc, 40},
             {EndFarmCurrentNotes, 160},
             {EndFarmPrinDueOnTermDebt, 100},
             {EndCccCropsPrinAndInt, 120},
             {EndCccCropsPrinAndIntAsTagged, 100},
             {EndFarmTotalLongtermLiab, 2800},
             {EndFarmTotalIntmLiab, 880},
             {EndNonfarmTotalLiab, 500},
             {GrossFarmIncomeAccr, 10000},
             {ValueOfFarmProduction, 9000},
             {OperatingExpenseAccr, 6000},
             {InterestPaidAccr, 400},
             {GainOrLossOnCapitalSales, 100},
             {EndNetWorthNoDef, 5000},
             {BegNetWorthNoDef, 4000},
             {NetFmIncBeforeExtraordinaryItems, 3500},
             {ValueOfOperatorsLaborAndMgmt, 1600},
             {DCRDebtPayments, 2000},
             {DCRInterestAccr, 500},
             {DepreciationAsExpense, 700},
             {NetNonfarmIncome, 300},
             {IncomeTax, 200},
             {OwnerWithdrawsAdjFamLiv, 1500},
             {CashFlowDiscrepancy, 100},
             {CashCapitalReplacement, 1000},
             {Depreciation, 500}});
    }
    // Fixed assets, intangibles and other noncurrent assets carry different cost and market
    // amounts, so total assets tell which valuation was used: 1000 + 3000 + 400 + 100 = 4500 at
    // market, 1000 + 2000 + 300 + 200 = 3500 at cost.
    void setBorrower()
    {
        set({{CniCashAndEquiv, 100},     {CniNetTradeRec, 200},          {CniInventory, 300},
             {CniOthCurrentAssets, 400}, {CniTotalCurrentAssets, 1000},  {CniNetFixedACst, 2000},
             {CniNetIntangCst, 300},     {CniOthNoncurrentACst, 200},    {CniNetFixedAMkt, 3000},
             {CniNetIntangMkt, 400},     {CniOthNoncurrentAMkt, 100},    {CniTotalLiab, 2500},
             {CniNetSales, 10000},       {CniCostOfGoodsSold, 6000},     {CniOperatingExpense, 2000},
             {CniInterestExpense, 500},  {CniOtherExpense, 800},         {CniOperatingProfit, 2000},
             {CniDepreciation, 300},     {CniCurrentMaturitiesLTD, 400}, {CniTotalCurrentLiab, 800}});
    }
    TClientDataSet cds;
};

// Takes the reader as a function because F() is a protected member of the fixture, which a free
// function cannot call. The tests pass a lambda that captures the fixture.
void expectValues(const std::function<double(int)>& F, std::initializer_list<CodeValue> expected)
{
    for (const CodeValue& e : expected) {
        // Adds the code to a failure message, which would otherwise show only two numbers.
        SCOPED_TRACE(e.code);
        // The tolerance is absolute up to a magnitude of one and relative above it: 1e-9 for a
        // ratio of 0.375, but 8.52e-6 for a total of 8520.
        EXPECT_NEAR(F(e.code), e.value, 1e-9 * std::max(1.0, std::abs(e.value)));
    }
}

} // namespace

// The expected values name one factor and leave the rest at their defaults, so comparing the whole
// structure also shows that no other factor moved. A percentage becomes a multiplier for most
// types, 10 giving 1.1 and -10 giving 0.9, while the interest rate is a signed difference, -10
// giving -0.1.
TEST(StressFactors, ShockColumnTypesSetTheirFactor)
{
    struct Case
    {
        int type, percent;
        TStressFactors expected;
    };
    const Case cases[] = {
        {kShockGrossIncome, 10, {.GrossInc = 1.1}},
        {kShockOperatingExpenses, 10, {.OperExp = 1.1}},
        {kShockInterestRates, -10, {.IntRate = -0.1}},
        {kShockCurrentAssets, -10, {.CurrAsset = 0.9}},
        {kShockNoncurrentAssets, -10, {.NoncAsset = 0.9}},
        {kShockNetSales, 5, {.NetSales = 1.05}},
        {kShockCogs, 5, {.Cogs = 1.05}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TStressFactors f;
        EXPECT_TRUE(ApplyShockFactor(f, c.type, c.percent));
        EXPECT_EQ(f, c.expected);
    }
    // Type 2 is no shock: the call reports false and the factors must stay neutral.
    TStressFactors f;
    EXPECT_FALSE(ApplyShockFactor(f, 2, 10));
    EXPECT_EQ(f, TStressFactors());
}

TEST_F(RecordFixture, FarmFiguresAndRatios)
{
    setFarm();
    // Passing true also derives the production expense, as the load does: 10000 gross income less
    // 9000 value of production gives 1000.
    derive(TStressFactors(), true);
    const auto V = [&](int c) { return F(c); };
    // The totals build on one another. Ending farm assets are 1250 + 6000 + 2500 = 9750, and 250
    // of nonfarm assets make 10000. Farm liabilities are 820 + 2800 + 880 = 4500, and 500 of
    // nonfarm liabilities make 5000. Average net worth is that of the farm alone: (8020 - 4620 +
    // 9750 - 4500) / 2 = 4325.
    expectValues(V, {{BegCurrentAssets, 1020},        {BegTotalFarmAssets, 8020},
                     {BegTotalAssets, 8520},          {BegOtherCurrentLiab, 300},
                     {BegTotalCurrentLiab, 620},      {BegTotalFarmLiab, 4620},
                     {BegTotalLiabNoDef, 4820},       {EndCurrentAssets, 1250},
                     {EndTotalFarmAssets, 9750},      {EndTotalAssets, 10000},
                     {EndOtherCurrentLiab, 500},      {EndTotalCurrentLiab, 820},
                     {EndTotalFarmLiab, 4500},        {EndTotalLiabNoDef, 5000},
                     {FarmProductionExp, 1000},       {NfiFromOperations, 3600},
                     {NetFarmIncome, 3700},           {EndMktNetWorth, 5000},
                     {MktNetWorthChange, 1200},       {PctNetWorthChange, 30},
                     {ReturnOnFarmAssets, 2400},      {CalcValueOfFarmProduction, 9000},
                     {AverageFarmAssetsMarket, 8885}, {AverageNetWorthMarket, 4325},
                     {DebtPaymentsForDcr, 2000},      {RepaymentAndReplacementCapacity, 3300}});
    // The ratios read the totals checked above. Working capital to revenue is (1250 - 820) / 10000
    // x 100 = 4.3, debt coverage 3300 / 2000 = 1.65, and with 1000 of capital replacement added to
    // the divisor 3300 / 3000 = 1.1.
    expectValues(V,
                 {{NewCurrentRatioEnd, 1250.0 / 820},
                  {NewWorkingCapToRevEnd, 4.3},
                  {NewEndMktFmDebtToAssetRatioNoDef, 4500.0 / 9750 * 100},
                  {NewEndMktFmDebtToEquityRatioNoDef, 4500.0 / 5250},
                  {NewRateOfRetOnFarmAssetsMkt, 2400.0 / 8885 * 100},
                  {NewRateOfRetOnFarmEquityMkt, 2000.0 / 4325 * 100},
                  {NewOperatingProfitMarginCost, 2400.0 / 9000 * 100},
                  {NewNetFarmIncomeCost, 3700},
                  {NewDebtCoverageRatioAccr, 1.65},
                  {NewDCRReplacementRatio, 1.1},
                  {NewAssetTurnoverRateMkt, 9000.0 / 8885 * 100},
                  {NewOperatingExpenseRatio, 65},
                  {NewMktNwChangePct, 30}});
}

TEST_F(RecordFixture, BorrowerFiguresAndRatiosByValuationMethod)
{
    setBorrower();
    derive(TStressFactors(), true, 1);
    const auto V = [&](int c) { return F(c); };
    // Some traces: quick ratio (100 + 200) / 800 = 0.375, sales to working capital 10000 / (1000 -
    // 800) = 50, profit before tax 2000 - 800 = 1200, and profit plus depreciation over current
    // maturities (1200 + 300) / 400 = 3.75.
    expectValues(V,
                 {{CniTotalAssetsForOutput, 4500},
                  {CniNetWorthForOutput, 2000},
                  {CniTotLiabAndNetWorthForOutput, 4500},
                  {CniCalcGrossProfit, 4000},
                  {CniCalcOperatingProfit, 2000},
                  {CniAdjustedInterest, 500},
                  {CniCalcOtherExpenses, 800},
                  {CniCalcProfitBeforeTax, 1200},
                  {NewCniCurrentRatio, 1.25},
                  {NewCniQuickRatio, 0.375},
                  {NewCniSalesToWorkCapital, 50},
                  {NewCniEbitToInterest, 4},
                  {NewCniNetProfPlusDeprToCpltd, 3.75},
                  {NewCniEbitdaToClptdPlusInt, 2000.0 / 900},
                  {NewCniDebtToEquity, 1.25},
                  {NewCniDebtToEbitda, 1.25},
                  {NewCniGrossMargin, 40},
                  {NewCniOperMargin, 20},
                  {NewCniNetMarginPreTax, 12},
                  {NewCniROA, 1200.0 / 4500 * 100},
                  {NewCniROE, 60},
                  {NewCniSalesToTotAssets, 10000.0 / 4500}});
    // Cost valuation builds total assets from the cost items.
    derive(TStressFactors(), true, 2);
    // Only figures that rest on total assets are checked again. Liabilities stay at 2500, so net
    // worth falls to 3500 - 2500 = 1000 and return on equity doubles to 1200 / 1000 x 100 = 120.
    expectValues(V,
                 {{CniTotalAssetsForOutput, 3500},
                  {CniNetWorthForOutput, 1000},
                  {NewCniROA, 1200.0 / 3500 * 100},
                  {NewCniROE, 120},
                  {NewCniSalesToTotAssets, 10000.0 / 3500}});
}

// The same shock works differently on the two kinds of record. For the farm, 2 points on 400000 +
// 100000 of term debt add 10000 to the interest of 20000. For the borrower, the interest itself
// grows by 2 percent, 20000 x 1.02 = 20400.
TEST_F(RecordFixture, InterestShockOnFarmAndBorrower)
{
    set({{EndFarmTotalLongtermLiab, 400000},
         {EndFarmTotalIntmLiab, 100000},
         {InterestPaidAccr, 20000},
         {GrossFarmIncomeAccr, 100000},
         {OperatingExpenseAccr, 50000},
         {CniInterestExpense, 20000}});
    derive(TStressFactors(), true);
    // Has to be read before the shocked derive(), which overwrites the same field.
    const double neutralNfi = F(NfiFromOperations);
    TStressFactors shock;
    ASSERT_TRUE(ApplyShockFactor(shock, kShockInterestRates, 2));
    StressRecord record(&cds);
    // The shocked interest is seen through GetStressValue; the field itself still holds 20000.
    EXPECT_DOUBLE_EQ(GetStressValue(InterestPaidAccr, record, shock), 30000);
    derive(shock, false);
    EXPECT_DOUBLE_EQ(F(NfiFromOperations), neutralNfi - 10000);
    EXPECT_DOUBLE_EQ(F(CniAdjustedInterest), 20400);
}

TEST_F(RecordFixture, CurrentAssetShockActsOnTheEndingBalanceSheetOnly)
{
    setFarm();
    derive(TStressFactors(), true);
    const double ratio = F(NewCurrentRatioEnd);
    // The beginning figures are copied because the second derive() writes over them. Both loops
    // count through the codes, so the beginning totals must stay numbered without a gap.
    std::vector<double> beginning;
    for (int c = BegCurrentAssets; c <= BegTotalLiabNoDef; ++c)
        beginning.push_back(F(c));
    TStressFactors shock;
    ApplyShockFactor(shock, kShockCurrentAssets, 10);
    derive(shock, false);
    // Only the numerator moves: 1250 / 820 is about 1.524, and 1375 / 820 about 1.677.
    EXPECT_NEAR(F(NewCurrentRatioEnd), ratio * 1.1, 1e-12);
    for (int c = BegCurrentAssets; c <= BegTotalLiabNoDef; ++c)
        EXPECT_EQ(F(c), beginning[size_t(c - BegCurrentAssets)]) << c;
    // The production expense keeps its loaded value outside the load.
    EXPECT_EQ(F(FarmProductionExp), 1000);
}

TEST_F(RecordFixture, BorrowerAssetShocksScaleTheTotalsNotTheOutputTotal)
{
    setBorrower();
    set({{CniTotalAssets, 5000}, {CniTotalACst, 4000}, {CniTotalAMkt, 6000}});
    TStressFactors shock;
    ApplyShockFactor(shock, kShockCurrentAssets, 10);
    ApplyShockFactor(shock, kShockNoncurrentAssets, -10);
    StressRecord record(&cds);
    // Both factors multiply a stored total as a whole, 5000 x 1.1 x 0.9 = 4950, since such a total
    // does not tell its current part from its noncurrent part.
    EXPECT_NEAR(GetStressValue(CniTotalAssets, record, shock), 5000 * 1.1 * 0.9, 1e-9);
    EXPECT_NEAR(GetStressValue(CniTotalAMkt, record, shock), 6000 * 1.1 * 0.9, 1e-9);
    derive(shock, false, 1);
    // The output total is built from its items, so each part takes only its own factor: 1100 +
    // 3150 = 4250.
    EXPECT_NEAR(F(CniTotalAssetsForOutput), 1000 * 1.1 + (3000 + 400 + 100) * 0.9, 1e-9);
}

TEST_F(RecordFixture, ZeroDivisorsAndUnknownCodes)
{
    set({{EndFarmTotalCurrentLiab, 0},
         {EndCccCropsPrinAndInt, 0},
         {EndCccCropsPrinAndIntAsTagged, 0},
         {EndCccCropsMarketValue, 500}});
    derive(TStressFactors(), true);
    // Ending current liabilities come to 0 + 0 - 0 while current assets are 500, and the ratio
    // must be 0, not infinite.
    EXPECT_EQ(F(NewCurrentRatioEnd), 0);
    StressRecord record(&cds);
    // Reading never fails: the detail columns and an unknown code both give 0.
    for (int code : {kDetailPercentChange, kDetailScoreOriginal, kDetailScoreAdjusted, 12345})
        EXPECT_EQ(GetStressValue(code, record, TStressFactors()), 0) << code;
    // The derived rule returns no value here instead of 0, so a caller can leave the field alone.
    EXPECT_FALSE(DerivedStressValue(12345, record, TStressFactors(), true, 1));
}
