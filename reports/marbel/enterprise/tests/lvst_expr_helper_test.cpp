// The livestock formula helper: identifier look-ups per column, the
// quantities by price unit, the per-farm wrap and evaluation errors.
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/vm_lvst_expr_helper.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int kProductA = 2421; // sold by price unit 3, bought by weight
constexpr int kProductB = 2422; // sold by head

struct HelperFixture
{
    oid_array data{};
    i_reportarray farms{};
    std::map<int, int> sale{{kProductA, kPriceUnitHundredweight}, {kProductB, kPriceUnitHead}};
    std::map<int, int> purchase{{kProductA, kPriceUnitWeight}, {kProductB, kPriceUnitHead}};

    void set(int row, int column, double v) { data[row - 1][column - 1] = v; }
    TLvstPriceUnits units() const
    {
        return {[this](int c) { return sale.count(c) ? sale.at(c) : 0; },
                [this](int c) { return purchase.count(c) ? purchase.at(c) : 0; }};
    }
    HelperFixture()
    {
        farms[0] = 4;
        farms[1] = 2;
        set(oirLvstSold, 1, 100);
        set(oirLvstSold, 2, 30);
        set(oirNumberHead, 1, 50);
        set(oirProductCode1, 1, kProductA + 0.7); // truncated to the product code
        set(oirProductCode1, 2, kProductB);
        set(oirNumberSold1, 1, 7);
        set(oirWeightSold1, 1, 1250);
        set(oirNumberSold1, 2, 9);
        set(oirWeightSold1, 2, 800);
        set(oirTotalWeightSold, 1, 5000);
        set(oirWeightSubstandard, 1, 400);
        set(oirWeightPurchased, 1, 600);
        set(oirLvstPurchased, 1, 3);
    }
};

} // namespace

TEST(LvstExprHelper, FormulasPerColumn)
{
    HelperFixture f;
    VmLvstExprHelper helper(f.units(), f.farms, f.data);
    const struct
    {
        const char* formula;
        int column;
        double expected;
    } cases[] = {
        {"LvstSold", 1, 25.0},                        // wrapped: sum over 4 farms
        {"lvstsold", 2, 15.0},                        // case-blind, second column's own count
        {"LvstSold / NumberHead", 1, 2.0},            // a division is used unchanged
        {"divide(LvstSold, NumberHead)", 1, 2.0},     // lower-case Divide is not wrapped again
        {"Divide(LvstSold, 0)", 1, 0.0},              // Divide by zero gives 0
        {"SalesQuantity1 + SalesQuantity1", 1, 6.25}, // price unit 3: 1250 / 100, twice, over 4 farms
        {"SalesQuantity1", 2, 4.5},                   // column 2 sells by head: its own 9, over 2 farms
        {"StandardWeightSold", 1, 11.5},              // (5000 - 400) / 100, over 4 farms
        {"PurchQuantity / 1", 1, 600.0},              // bought by weight
        {"NumFarmsInCol / 1", 2, 2.0},
        {"UnknownName + 5", 1, 1.25}, // not a helper name: the evaluator's value (0)
    };
    for (const auto& c : cases) {
        auto v = helper.EvaluateFormula(QString::fromLatin1(c.formula), c.column);
        ASSERT_TRUE(v.has_value()) << c.formula;
        EXPECT_DOUBLE_EQ(*v, c.expected) << c.formula << " column " << c.column;
    }
}

TEST(LvstExprHelper, QuantitiesByPriceUnit)
{
    HelperFixture f;
    const struct
    {
        int saleUnit;
        double sales;
    } cases[] = {{kPriceUnitHead, 7},
                 {kPriceUnitWeight, 1250},
                 {kPriceUnitHundredweight, 12.5},
                 {kPriceUnitOther, 7},
                 {0, 0},
                 {9, 0}};
    for (const auto& c : cases) {
        f.sale[kProductA] = c.saleUnit;
        f.purchase[kProductA] = c.saleUnit;
        VmLvstExprHelper helper(f.units(), f.farms, f.data);
        helper.FiCurrCol = 1;
        EXPECT_DOUBLE_EQ(helper.GetSalesQuantity("SalesQuantity1"), c.sales) << c.saleUnit;
        const double purchase = c.saleUnit == kPriceUnitHead ? 3
            : c.saleUnit == kPriceUnitWeight                 ? 600
            : c.saleUnit == kPriceUnitHundredweight          ? 6
                                                             : 0;
        EXPECT_DOUBLE_EQ(helper.GetPurchaseQuantity(), purchase) << c.saleUnit;
        EXPECT_DOUBLE_EQ(helper.GetStandardWeightSold(), c.saleUnit == kPriceUnitHundredweight ? 46 : 4600);
    }
    // A product the setup database does not know sells nothing.
    f.data[oirProductCode1 - 1][0] = 9999;
    VmLvstExprHelper helper(f.units(), f.farms, f.data);
    helper.FiCurrCol = 1;
    EXPECT_EQ(helper.GetSalesQuantity("SalesQuantity1"), 0.0);
    EXPECT_EQ(helper.GetPurchaseQuantity(), 0.0);
}

TEST(LvstExprHelper, SnapshotAndErrors)
{
    HelperFixture f;
    VmLvstExprHelper helper(f.units(), f.farms, f.data);
    f.data[oirLvstSold - 1][0] = 1e6; // later changes to the page's sums are not seen
    f.farms[0] = 1;
    EXPECT_DOUBLE_EQ(*helper.EvaluateFormula("LvstSold", 1), 25.0);

    EXPECT_FALSE(helper.EvaluateFormula("LvstSold +", 1).has_value());
    EXPECT_FALSE(helper.EvaluateFormula("LvstSold / 0", 1).has_value()); // not a finite number
    EXPECT_FALSE(helper.EvaluateFormula("LvstSold", 0).has_value());
    EXPECT_FALSE(helper.EvaluateFormula("LvstSold", 27).has_value());
    // The same helper goes on evaluating after an error.
    EXPECT_DOUBLE_EQ(*helper.EvaluateFormula("LvstSold", 26), 0.0);
}

TEST(LvstExprHelper, IdentifierTable)
{
    EXPECT_EQ(OtherInfoRowOf("costfromcombinedent"), 1);
    EXPECT_EQ(OtherInfoRowOf("CarcassConvFact"), oirCarcassConvFact);
    EXPECT_EQ(OtherInfoRowOf("LVSTBEGINVBR"), 63);
    EXPECT_EQ(OtherInfoRowOf("ProductHistCode"), oirProductHistCode);
    EXPECT_EQ(OtherInfoRowOf("WeightPurchased"), oirWeightPurchased);
    EXPECT_EQ(OtherInfoRowOf("NumFarmsInCol"), 0);
}
