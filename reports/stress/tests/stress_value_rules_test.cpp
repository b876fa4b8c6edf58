// The value rules of the stress working records: every derived figure and
// recomputed ratio over one hand-computed farm and one borrower record, and
// the shocks that act only when a code is read.
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_value_rules.h"
#include "reports/stress/stress_working_fields.h"

namespace {

struct CodeValue
{
    int code;
    double value;
};

// A working record with a float field for every working code.
class RecordFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto* list : {&StressFarmFields(), &StressBorrowerFields()})
            for (const StressWorkingField& f : *list)
                if (cds.FieldDefs().IndexOf(QString::number(f.Code)) < 0)
                    cds.FieldDefs().Add(QString::number(f.Code), ftFloat);
        cds.CreateDataSet();
        cds.Append();
    }
    void set(std::initializer_list<CodeValue> values)
    {
        for (const CodeValue& v : values)
            cds.FieldByName(QString::number(v.code))->SetAsFloat(v.value);
    }
    // Computes the derived codes of the record in working-field order.
    void derive(const TStressFactors& factors, bool productionExpense, int method = 1)
    {
        StressRecord record(&cds);
        for (const auto* list : {&StressFarmFields(), &StressBorrowerFields()})
            for (const StressWorkingField& f : *list)
                if (IsDerivedStressCode(f.Code))
                    if (auto v = DerivedStressValue(f.Code, record, factors, productionExpense, method))
                        record.Field(f.Code)->SetAsFloat(*v);
    }
    double F(int code) { return cds.FieldByName(QString::number(code))->AsFloat(); }
    void setFarm()
    {
        set({{30060, 100},  {21100, 1000}, {30070, 80},    {24310, 5000}, {24300, 2000}, {24260, 500},  {21120, 600},
             {24150, 50},   {24160, 100},  {24170, 150},   {30080, 90},   {30090, 70},   {24211, 3000}, {24190, 1000},
             {24340, 200},  {30110, 200},  {21110, 1200},  {30120, 150},  {25340, 6000}, {25320, 2500}, {25280, 250},
             {21130, 800},  {25150, 40},   {25160, 160},   {25170, 100},  {30130, 120},  {30140, 100},  {25210, 2800},
             {25190, 880},  {25370, 500},  {29010, 10000}, {1015, 9000},  {29000, 6000}, {29070, 400},  {29150, 100},
             {22830, 5000}, {22850, 4000}, {107, 3500},    {1010, 1600},  {29630, 2000}, {29620, 500},  {29470, 700},
             {1208, 300},   {29170, 200},  {29160, 1500},  {1830, 100},   {29200, 1000}, {29080, 500}});
    }
    void setBorrower()
    {
        set({{60010, 100},  {60020, 200},  {60030, 300}, {60040, 400},  {60050, 1000}, {60100, 2000},  {60110, 300},
             {60120, 200},  {60140, 3000}, {60150, 400}, {60160, 100},  {60270, 2500}, {60300, 10000}, {60310, 6000},
             {60330, 2000}, {60370, 500},  {60350, 800}, {60340, 2000}, {60380, 300},  {60190, 400},   {60230, 800}});
    }
    TClientDataSet cds;
};

void expectValues(const std::function<double(int)>& F, std::initializer_list<CodeValue> expected)
{
    for (const CodeValue& e : expected) {
        SCOPED_TRACE(e.code);
        EXPECT_NEAR(F(e.code), e.value, 1e-9 * std::max(1.0, std::abs(e.value)));
    }
}

} // namespace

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
    TStressFactors f;
    EXPECT_FALSE(ApplyShockFactor(f, 2, 10));
    EXPECT_EQ(f, TStressFactors());
}

TEST_F(RecordFixture, FarmFiguresAndRatios)
{
    setFarm();
    derive(TStressFactors(), true);
    const auto V = [&](int c) { return F(c); };
    expectValues(V,
                 {{9000001, 1020}, {9000002, 8020}, {9000003, 8520}, {9000004, 300},   {9000005, 620},  {9000006, 4620},
                  {9000007, 4820}, {9000008, 1250}, {9000009, 9750}, {9000010, 10000}, {9000011, 500},  {9000012, 820},
                  {9000013, 4500}, {9000014, 5000}, {9000015, 1000}, {9000016, 3600},  {9000017, 3700}, {9000018, 5000},
                  {9000019, 1200}, {9000020, 30},   {9000021, 2400}, {9000022, 9000},  {9000023, 8885}, {9000024, 4325},
                  {9000025, 2000}, {9000026, 3300}});
    expectValues(V,
                 {{9101702, 1250.0 / 820},
                  {9120520, 4.3},
                  {9122590, 4500.0 / 9750 * 100},
                  {9122710, 4500.0 / 5250},
                  {9101718, 2400.0 / 8885 * 100},
                  {9101720, 2000.0 / 4325 * 100},
                  {9101721, 2400.0 / 9000 * 100},
                  {9101723, 3700},
                  {9129610, 1.65},
                  {9129670, 1.1},
                  {9101730, 9000.0 / 8885 * 100},
                  {9101731, 65},
                  {9101426, 30}});
}

TEST_F(RecordFixture, BorrowerFiguresAndRatiosByValuationMethod)
{
    setBorrower();
    derive(TStressFactors(), true, 1);
    const auto V = [&](int c) { return F(c); };
    expectValues(V, {{9060001, 4500}, {9060002, 2000},
                     {9060003, 4500}, {9060004, 4000},
                     {9060005, 2000}, {9060006, 500},
                     {9060007, 800},  {9060008, 1200},
                     {9160390, 1.25}, {9160400, 0.375},
                     {9160410, 50},   {9160420, 4},
                     {9160430, 3.75}, {9160440, 2000.0 / 900},
                     {9160450, 1.25}, {9160460, 1.25},
                     {9160470, 40},   {9160480, 20},
                     {9160490, 12},   {9160500, 1200.0 / 4500 * 100},
                     {9160510, 60},   {9160520, 10000.0 / 4500}});
    // Cost valuation builds total assets from the cost items.
    derive(TStressFactors(), true, 2);
    expectValues(
        V,
        {{9060001, 3500}, {9060002, 1000}, {9160500, 1200.0 / 3500 * 100}, {9160510, 120}, {9160520, 10000.0 / 3500}});
}

TEST_F(RecordFixture, InterestShockOnFarmAndBorrower)
{
    set({{25210, 400000}, {25190, 100000}, {29070, 20000}, {29010, 100000}, {29000, 50000}, {60370, 20000}});
    derive(TStressFactors(), true);
    const double neutralNfi = F(9000016);
    TStressFactors shock;
    ASSERT_TRUE(ApplyShockFactor(shock, kShockInterestRates, 2));
    StressRecord record(&cds);
    EXPECT_DOUBLE_EQ(GetStressValue(29070, record, shock), 30000);
    derive(shock, false);
    EXPECT_DOUBLE_EQ(F(9000016), neutralNfi - 10000);
    EXPECT_DOUBLE_EQ(F(9060006), 20400);
}

TEST_F(RecordFixture, CurrentAssetShockActsOnTheEndingBalanceSheetOnly)
{
    setFarm();
    derive(TStressFactors(), true);
    const double ratio = F(9101702);
    std::vector<double> beginning;
    for (int c = 9000001; c <= 9000007; ++c)
        beginning.push_back(F(c));
    TStressFactors shock;
    ApplyShockFactor(shock, kShockCurrentAssets, 10);
    derive(shock, false);
    EXPECT_NEAR(F(9101702), ratio * 1.1, 1e-12);
    for (int c = 9000001; c <= 9000007; ++c)
        EXPECT_EQ(F(c), beginning[size_t(c - 9000001)]) << c;
    // The production expense keeps its loaded value outside the load.
    EXPECT_EQ(F(9000015), 1000);
}

TEST_F(RecordFixture, BorrowerAssetShocksScaleTheTotalsNotTheOutputTotal)
{
    setBorrower();
    set({{60090, 5000}, {60130, 4000}, {60170, 6000}});
    TStressFactors shock;
    ApplyShockFactor(shock, kShockCurrentAssets, 10);
    ApplyShockFactor(shock, kShockNoncurrentAssets, -10);
    StressRecord record(&cds);
    EXPECT_NEAR(GetStressValue(60090, record, shock), 5000 * 1.1 * 0.9, 1e-9);
    EXPECT_NEAR(GetStressValue(60170, record, shock), 6000 * 1.1 * 0.9, 1e-9);
    derive(shock, false, 1);
    EXPECT_NEAR(F(9060001), 1000 * 1.1 + (3000 + 400 + 100) * 0.9, 1e-9);
}

TEST_F(RecordFixture, ZeroDivisorsAndUnknownCodes)
{
    set({{21130, 0}, {30130, 0}, {30140, 0}, {30110, 500}});
    derive(TStressFactors(), true);
    EXPECT_EQ(F(9101702), 0);
    StressRecord record(&cds);
    for (int code : {kDetailPercentChange, kDetailScoreOriginal, kDetailScoreAdjusted, 12345})
        EXPECT_EQ(GetStressValue(code, record, TStressFactors()), 0) << code;
    EXPECT_FALSE(DerivedStressValue(12345, record, TStressFactors(), true, 1));
}
