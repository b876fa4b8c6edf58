// The crop marketing page's price and yield lists: one node per crop and
// organic flag, quantities converted among weight units, mismatched units
// dropped, and the order by all-farms count.
#include <gtest/gtest.h>

#include "reports/marbel/wholefarm/vm_mb_wf_crop_marketing_rep_seg.h"

namespace {

constexpr size_t kAll = kAllFarmsColumn;

TEST(CropMarketingTest, UnitConversionTable)
{
    struct Case
    {
        int from, to;
        double quantity;
        bool converts;
        double expected;
    };
    // The factors chain: one of unit 21 is 20 of unit 11, each of which is 100 of unit 16, hence
    // 2,000 from 21 to 16. Equal units convert as they are, even unit 6; a pair that cannot
    // convert must return false and leave the quantity at 5.
    const Case cases[] = {{11, 16, 2, true, 200}, {16, 11, 200, true, 2},  {21, 11, 1, true, 20},
                          {11, 21, 20, true, 1},  {21, 16, 1, true, 2000}, {16, 21, 4000, true, 2},
                          {6, 6, 7, true, 7},     {6, 11, 5, false, 5},    {21, 6, 5, false, 5},
                          {0, 16, 5, false, 5}};
    for (const Case& c : cases) {
        // The conversion writes into its argument, so it works on a copy of the constant case.
        double quantity = c.quantity;
        EXPECT_EQ(ConvertCropQuantity(c.from, c.to, quantity), c.converts) << c.from << "->" << c.to;
        EXPECT_DOUBLE_EQ(quantity, c.expected) << c.from << "->" << c.to;
    }
}

TEST(CropMarketingTest, FirstUnitWinsAndMismatchesAreDropped)
{
    TCropMarketingSums sums;
    // The first accepted sale fixes the node's unit at 21, and later quantities are converted to
    // it.
    sums.AddSale(100, false, 21, 10, 1000, 1);
    sums.AddSale(100, false, 11, 100, 600, 1); // 5 tons
    sums.AddSale(100, false, 6, 5, 999, 1);    // bushels: cannot convert
    sums.AddSale(100, false, 21, 0, 500, 1);   // nothing sold
    sums.AddSale(900, false, 21, 5, 500, 1);   // not a crop code
    ASSERT_EQ(sums.pricelst.size(), 1u);
    const TMbWfCropNode& node = sums.pricelst[0];
    EXPECT_EQ(node.unitcode, 21);
    // 10 + 100 / 20 = 15. The amounts add up to 1,000 + 600 = 1,600 from two counted sales, so a
    // dropped sale must leave quantity, amount and count alike untouched. The sales went to column
    // 1 and must also reach the all-farms column.
    EXPECT_EQ(node.divisor[0], 15);
    EXPECT_EQ(node.the_data[kAll], 1600);
    EXPECT_EQ(node.counter[kAll], 2);
}

TEST(CropMarketingTest, OrganicAndConventionalAreTwoNodesInCodeOrder)
{
    TCropMarketingSums sums;
    sums.AddSale(200, true, 6, 10, 100, 2);
    sums.AddSale(100, false, 6, 10, 100, 2);
    sums.AddSale(200, false, 6, 10, 100, 2);
    sums.AddSale(150, false, 0, 10, 100, 2); // unit 0 still makes a price node
    ASSERT_EQ(sums.pricelst.size(), 4u);
    // Sales arrive as 200, 100, 200, 150 and the list must come out by code. The two nodes of 200
    // differ in the organic flag; the organic one, added first, stands first.
    const int codes[] = {100, 150, 200, 200};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(sums.pricelst[i].histtype, codes[i]);
    EXPECT_TRUE(sums.pricelst[2].IsOrganic);
    EXPECT_FALSE(sums.pricelst[3].IsOrganic);
}

TEST(CropMarketingTest, YieldRows)
{
    TCropMarketingSums sums;
    sums.AddYield(1100, false, 6, 50, 0, 1);   // no yield: no node
    sums.AddYield(1100, false, 0, 50, 180, 1); // unit 0: no node
    EXPECT_TRUE(sums.yieldlst.empty());
    sums.AddYield(1100, false, 6, 50, 180, 1);
    sums.AddYield(100, false, 6, 150, 200, 1);
    sums.AddYield(100, false, 0, 150, 200, 1); // unit 0 differs from every node's
    sums.AddYield(100, false, 6, 150, 0, 1);   // a zero yield feeds nothing
    ASSERT_EQ(sums.yieldlst.size(), 1u);
    // Codes 1100 and 100 share the node of 100. Yields are weighted by the fourth argument: (9,000
    // + 30,000) / 200 = 195. Had the zero yield counted, its 150 would have raised the divisor to
    // 350.
    const TMbWfCropNode& node = sums.yieldlst[0];
    EXPECT_EQ(node.histtype, 100);
    EXPECT_EQ(node.counter[0], 2);
    EXPECT_DOUBLE_EQ(node.the_data[0] / node.divisor[0], (50 * 180 + 150 * 200) / 200.0);
}

TEST(CropMarketingTest, OrderByAllFarmsCountExchangesNodes)
{
    TCropMarketingSums sums;
    const int counts[][2] = {{10, 5}, {20, 5}, {30, 7}};
    for (const auto& [code, count] : counts)
        for (int i = 0; i < count; ++i)
            sums.AddSale(code, false, 6, 1, 1, 26);
    // Node 30 trades places with node 10, giving 30, 20, 10. A stable sort would keep the tied
    // nodes as 10, 20, so replacing the exchange changes the printed order.
    sums.Derive();
    ASSERT_EQ(sums.pricelst.size(), 3u);
    EXPECT_EQ(sums.pricelst[0].histtype, 30);
    EXPECT_EQ(sums.pricelst[1].histtype, 20);
    EXPECT_EQ(sums.pricelst[2].histtype, 10);
    // Sales given directly to column 26 must count once there, not a second time as the all-farms
    // share.
    EXPECT_EQ(sums.pricelst[0].counter[kAll], 7);
}

TEST(CropMarketingTest, AcreageRatios)
{
    TCropMarketingSums sums;
    TMbWfCropAcreageFarm farm;
    farm.t_crp_ac = 400;
    farm.t_own_ac = 100;
    farm.MachInvPerAcCst = 200;
    farm.MachInvPerAcMkt = 300;
    sums.AddFarm(farm, 1);
    farm.t_crp_ac = 600;
    farm.t_own_ac = 300;
    // The market figure is left at 300 from the first farm, so its weighted average must stay 300.
    farm.MachInvPerAcCst = 100;
    sums.AddFarm(farm, 1);
    sums.Derive();
    // Ratios come from sums, not from averaged farm ratios: (100 + 300) / (400 + 600) is 40 %,
    // where averaging 25 % and 50 % would give 37.5 %. Machinery cost is weighted by crop acres in
    // the same way: 140,000 / 1,000 = 140.
    EXPECT_DOUBLE_EQ(sums.acredata[TCropMarketingSums::kPercentOwned][0], 40);
    EXPECT_DOUBLE_EQ(sums.acredata[TCropMarketingSums::kMachineryCost][0], (400 * 200 + 600 * 100) / 1000.0);
    EXPECT_DOUBLE_EQ(sums.acredata[TCropMarketingSums::kMachineryMarket][kAll], 300);
    EXPECT_EQ(sums.numfarms[0], 2);
}

TEST(CropMarketingTest, PrintRules)
{
    // Three decimals apply strictly between 0 and 1; both limits and negative values take two.
    EXPECT_EQ(CropValueDecimals(0.5), 3);
    EXPECT_EQ(CropValueDecimals(1), 2);
    EXPECT_EQ(CropValueDecimals(0), 2);
    EXPECT_EQ(CropValueDecimals(-0.5), 2);
    for (int code : {0, 136, 339, 499, 500, 613, 650})
        EXPECT_TRUE(CropMarketingCodeExcluded(code));
    EXPECT_FALSE(CropMarketingCodeExcluded(100));
    TMbWfCropNode node;
    node.counter[kAll] = 5;
    node.counter[3] = 3;
    // With true, the all-farms count of 5 meets the minimum. With false, the count of 3 in the
    // single column decides, which fails a minimum of 5 and passes one of 3.
    EXPECT_TRUE(CropNodePrintable(node, true, 5));
    EXPECT_FALSE(CropNodePrintable(node, false, 5));
    EXPECT_TRUE(CropNodePrintable(node, false, 3));
}

} // namespace
