// The enterprise-page toolkit: expense and feed code mapping with their add
// rules, lumping, crop units and the livestock titles.
#include "reports/marbel/enterprise/crop_units.h"
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/enterprise_lists.h"
#include "reports/marbel/enterprise/lvst_titles.h"

#include <gtest/gtest.h>

#include <map>

// Each row runs MapExpenseCode once and checks the target list, the mapped code and the move flag
// together. Code 5795 stands in twice, with grouping on and off, so a failure message, which names
// only the code, has to be read with the pass.
TEST(EnterpriseLists, ExpenseCodeMapping)
{
    const struct
    {
        int code;
        TExpensePass pass;
        // Repair grouping matters only for some codes: 5795 from overhead becomes 5780 with it and
        // stays 5795 without it, while 6250 becomes 6240 even when it is off.
        bool group;
        TExpensePass list;
        int mapped;
        // True only where an overhead amount ends up in the direct list. 5835 is also grouped into
        // 5780, but it comes from the direct pass, so nothing moves.
        bool moves;
    } cases[] = {
        {6500, TExpensePass::Direct, false, TExpensePass::Direct, 6290, false},
        {6499, TExpensePass::Overhead, false, TExpensePass::Overhead, 6499, false},
        {5795, TExpensePass::Overhead, true, TExpensePass::Direct, 5780, true},
        {5795, TExpensePass::Overhead, false, TExpensePass::Overhead, 5795, false},
        {5815, TExpensePass::Overhead, true, TExpensePass::Overhead, 5815, false}, // 581x is no repair
        {5835, TExpensePass::Direct, true, TExpensePass::Direct, 5780, false},
        {5800, TExpensePass::Overhead, true, TExpensePass::Direct, 5780, true},
        {5840, TExpensePass::Overhead, true, TExpensePass::Overhead, 5840, false},
        {6020, TExpensePass::Overhead, false, TExpensePass::Overhead, 5990, false},
        {6220, TExpensePass::Overhead, true, TExpensePass::Overhead, 6210, false},
        {6250, TExpensePass::Direct, false, TExpensePass::Direct, 6240, false},
    };
    for (const auto& c : cases) {
        const TExpenseTarget t = MapExpenseCode(c.code, c.pass, c.group);
        EXPECT_EQ(t.list, c.list) << c.code;
        EXPECT_EQ(t.histcode, c.mapped) << c.code;
        EXPECT_EQ(t.movesToDirect, c.moves) << c.code;
    }
}

// The amounts go in out of code order and from both passes, so the checks cover sorting, mapping
// and adding up in one run.
TEST(EnterpriseLists, AddingKeepsCodeOrderAndShiftsGroupedRepairs)
{
    TExpenseLists lists;
    std::map<int, double> shifted;
    // Adds up per column instead of overwriting, so a second, unwanted call for a column would
    // change the total checked below.
    auto shift = [&](int column, double x) { shifted[column] += x; };
    // Columns are counted from 1 here, while the values array starts at 0: column 26 below lands
    // in values[25].
    AddExpenseAmount(lists, TExpensePass::Direct, 6100, 1, 10, true, shift);
    AddExpenseAmount(lists, TExpensePass::Direct, 5500, 26, 5, true, shift);
    AddExpenseAmount(lists, TExpensePass::Overhead, 5792, 3, 7, true, shift);
    AddExpenseAmount(lists, TExpensePass::Direct, 5791, 3, 2, true, shift);
    AddExpenseAmount(lists, TExpensePass::Overhead, 7000, 3, 1, true, shift);
    // Maps to 5990 and must be sorted in front of the 6290 that code 7000 made just before.
    AddExpenseAmount(lists, TExpensePass::Overhead, 6020, 3, 4, true, shift);

    // Asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(lists.Direct.Items().size(), 3u);
    EXPECT_EQ(lists.Direct.Items()[0].histcode, 5500);
    EXPECT_EQ(lists.Direct.Items()[1].histcode, 5780);
    EXPECT_EQ(lists.Direct.Items()[2].histcode, 6100);
    // 7 from overhead code 5792 plus 2 from direct code 5791, both mapped to 5780, in column 3.
    EXPECT_EQ(lists.Direct.Items()[1].values[2], 9.0);
    EXPECT_EQ(lists.Direct.Items()[0].values[25], 5.0);
    // Comparing the whole map also shows that no other column was called; had the direct 2 been
    // reported too, column 3 would hold 9.
    EXPECT_EQ(shifted, (std::map<int, double>{{3, 7.0}})); // only the overhead repair moves
    ASSERT_EQ(lists.Overhead.Items().size(), 2u);
    EXPECT_EQ(lists.Overhead.Items()[0].histcode, 5990);
    EXPECT_EQ(lists.Overhead.Items()[1].histcode, 6290);
}

TEST(EnterpriseLists, FeedMappingKeepsOrganicApart)
{
    // The pairs sit on both sides of the exceptions: 241, 243 and 255 go to 231, while 242 and 256
    // between and beside them keep their own codes.
    const std::pair<int, int> cases[] = {{211, 231}, {241, 231}, {242, 242}, {243, 231}, {255, 231}, {256, 256},
                                         {258, 257}, {482, 488}, {489, 488}, {490, 490}, {496, 488}, {312, 311},
                                         {313, 311}, {517, 231}, {522, 231}, {801, 801}, {900, 801}, {100, 100}};
    for (auto [code, mapped] : cases)
        EXPECT_EQ(MapFeedCode(code), mapped) << code;

    TFeedList feeds;
    feeds.Add(100, true, 1, 50, 500);
    feeds.Add(100, false, 1, 20, 200);
    feeds.Add(900, false, 2, 3, 30);
    // 215 and 230 both map to 231 and are both non-organic, so they share one item. The fourth
    // argument is added at index 2 (8 + 1 = 9) and the fifth at index 1 (80 + 10 = 90).
    feeds.Add(215, false, 26, 8, 80);
    feeds.Add(230, false, 26, 1, 10);
    // Five additions give four items: 100 twice, because the organic flag is part of an item's
    // identity, then 231 and 801.
    ASSERT_EQ(feeds.Items().size(), 4u);
    EXPECT_EQ(feeds.Items()[0].histcode, 100);
    EXPECT_TRUE(feeds.Items()[0].IsOrganic); // the first met keeps its place
    EXPECT_FALSE(feeds.Items()[1].IsOrganic);
    EXPECT_EQ(feeds.Items()[2].histcode, 231);
    EXPECT_EQ(feeds.Items()[2].values[25][1], 90.0);
    EXPECT_EQ(feeds.Items()[2].values[25][2], 9.0);
    EXPECT_EQ(feeds.Items()[3].histcode, 801); // made first, stays after the lower codes
    EXPECT_EQ(feeds.Items()[3].values[1][2], 3.0);
}

TEST(EnterpriseLists, CropLumping)
{
    // Only columns 1 and 26 have acres; the others stay zero and must not decide whether an item
    // is kept.
    r_reportarray acres{};
    acres[0] = 100;
    acres[25] = 200;
    TExpenseList overhead;
    auto item = [&](int code, const char* name, double c1, double c26) {
        TExpenseItem& i = overhead.FindOrInsert(code);
        i.desc = QString::fromLatin1(name);
        i.values[0] = c1;
        i.values[25] = c26;
    };
    // 49 / 100 = 0.49 and 99 / 200 = 0.495 per acre.
    item(5500, "Small", 49, 99);       // below 0.5 per acre everywhere
    // 100 / 200 is exactly 0.5, so the limit itself is enough to keep an item, and one column
    // reaching it is enough for the whole item.
    item(5510, "Big in one", 49, 100); // 0.5 per acre in column 26: kept
    // At 5 and 2.5 per acre this is well above the limit; its name is what gets it lumped.
    item(5520, "Unknown", 500, 500);
    item(6100, "Always lumped", 500, 500);
    item(6480, "Never lumped", 1, 1);
    LumpCropExpenses(overhead, acres, true, "Miscellaneous");

    const auto& items = overhead.Items();
    // The list had no 6290 before, so lumping makes it. It stands last even though 6480 is a
    // higher code, so the list is no longer in pure code order afterwards.
    ASSERT_EQ(items.back().histcode, 6290);
    EXPECT_EQ(items.back().desc, "Miscellaneous");
    // 5500, 5520 and 6100. The 49 of code 5510 and the 1 of code 6480 stay out.
    EXPECT_DOUBLE_EQ(items.back().values[0], 49 + 500 + 500);
    // A lumped item stays in the list and can still be found; its description is cleared.
    EXPECT_TRUE(overhead.Find(5500)->desc.isEmpty());
    EXPECT_EQ(overhead.Find(5510)->desc, "Big in one");
    EXPECT_TRUE(overhead.Find(6100)->merged);
    EXPECT_FALSE(overhead.Find(6480)->merged);
    // Not being merged does not mean being printed: 6480 is left out of both the catch-all item
    // and the page.
    EXPECT_FALSE(ExpenseItemPrinted(*overhead.Find(6480)));
    EXPECT_TRUE(ExpenseItemPrinted(*overhead.Find(5510)));

    // In the direct list code 6100 is an item like any other.
    TExpenseList direct;
    direct.FindOrInsert(6100).values[0] = 500;
    direct.Find(6100)->desc = "Kept";
    // The third argument is what differs from the overhead call above, and it turns off the
    // lumping of 6100 by its code.
    LumpCropExpenses(direct, acres, false, "Miscellaneous");
    EXPECT_FALSE(direct.Find(6100)->merged);
}

TEST(EnterpriseLists, LivestockLumping)
{
    // Gross margin of 0 or below: both thresholds are the cap.
    for (double margin : {0.0, -50.0}) {
        // The arguments after the margin are the number of units, the feed share and the expense
        // share.
        const TLvstLumpRules r = LvstLumpThresholds(margin, 10, 0.01, 0.005);
        EXPECT_EQ(r.feedThreshold, 10000.0);
        EXPECT_EQ(r.expenseThreshold, 10000.0);
    }
    // 20000 * 0.01 gives the feed threshold of 200, and 20000 * 0.005 the expense threshold of
    // 100.
    const TLvstLumpRules r = LvstLumpThresholds(200000, 10, 0.01, 0.005); // 20000 per unit
    EXPECT_DOUBLE_EQ(r.feedThreshold, 200.0);
    EXPECT_DOUBLE_EQ(r.expenseThreshold, 100.0);

    r_reportarray divisor{};
    divisor.fill(10);
    TExpenseList direct;
    // 6290 is in the list from the start with an amount of its own, so lumping has an item to add
    // to.
    for (int code : {5570, 5580, 6290, 5850}) {
        direct.FindOrInsert(code).desc = "x";
        direct.Find(code)->values[0] = 900; // 90 per unit, below 100
    }
    TLvstLumpRules dairy = r;
    dairy.keepDairyItem = true;
    LumpLvstExpenses(direct, divisor, dairy, false);
    EXPECT_FALSE(direct.Find(5570)->merged);
    EXPECT_TRUE(direct.Find(5580)->merged);
    EXPECT_FALSE(direct.Find(5850)->merged);
    // Its own 900 plus the 900 of code 5580. Codes 5570 and 5850 are just as small but are kept,
    // so they add nothing.
    EXPECT_DOUBLE_EQ(direct.Find(6290)->values[0], 1800.0);

    TExpenseList overhead;
    for (int code : {5570, 5640, 5700}) {
        overhead.FindOrInsert(code).desc = "y";
        overhead.Find(code)->values[0] = 5000; // 500 per unit: kept by size
    }
    LumpLvstExpenses(overhead, divisor, dairy, true); // no 6290 of its own: nothing merged
    EXPECT_FALSE(overhead.Find(5640)->merged);
    overhead.FindOrInsert(6290);
    LumpLvstExpenses(overhead, divisor, dairy, true);
    // 500 per unit is above the threshold of 100, so in the overhead list 5640 is merged because
    // of its code; 5700 with the same amount is kept.
    EXPECT_TRUE(overhead.Find(5640)->merged);
    EXPECT_FALSE(overhead.Find(5570)->merged);
    EXPECT_FALSE(overhead.Find(5700)->merged);

    TFeedList feeds;
    feeds.Add(100, false, 1, 1000, 10); // 100 per unit: at most 200
    feeds.Add(110, false, 1, 3000, 10);
    // At 300 per unit this feed is above the 200 limit and is lumped only because of its name.
    feeds.Items()[1].desc = "Unknown";
    LumpLvstFeeds(feeds, divisor, r);
    EXPECT_TRUE(feeds.Items()[0].merged);
    EXPECT_TRUE(feeds.Items()[1].merged);
    // 1000 + 3000. The item for other feeds was not added here, so the lumping makes it itself,
    // where the overhead expenses above needed a 6290 in place.
    EXPECT_DOUBLE_EQ(feeds.FindOther()->values[0][2], 4000.0);
    EXPECT_DOUBLE_EQ(feeds.FindOther()->values[0][1], 20.0);
}

TEST(CropUnits, Conversion)
{
    const struct
    {
        int from, to;
        // Only conversions between 6 and 16 need it: 16 to 11 works with 0, while 6 to 16 is
        // refused at a weight of 1.
        double bushel;
        bool converts;
        double quantity;
    } cases[] = {
        {16, 11, 0, true, 0.01},     {21, 16, 0, true, 2000}, {6, 16, 56, true, 56},
        {16, 6, 56, true, 1.0 / 56}, {6, 16, 1, false, 0},    {6, 11, 0, false, 0},
        {16, 6, 0.5, false, 0},      {24, 16, 56, false, 0},  {16, 24, 56, false, 0},
    };
    for (const auto& c : cases) {
        const auto f = CropUnitConversion(c.from, c.to, c.bushel);
        ASSERT_EQ(f.has_value(), c.converts) << c.from << "->" << c.to << " bw " << c.bushel;
        if (f) {
            EXPECT_DOUBLE_EQ(f->quantity, c.quantity);
            // Quantity and price factors must cancel out so that the value stays the same: at a
            // weight of 56 the quantity is multiplied by 56 and the price divided by it.
            EXPECT_DOUBLE_EQ(f->price * f->quantity, 1.0);
        }
    }
}

TEST(CropUnits, UnitsCheck)
{
    // Counts through CountCropUnit instead of filling the array directly, so the row with unit 150
    // also tests its range check.
    auto units = [](std::initializer_list<std::pair<int, int>> counts) {
        unit_ary u{};
        for (auto [unit, n] : counts)
            for (int i = 0; i < n; ++i)
                CountCropUnit(u, unit);
        return u;
    };
    const struct
    {
        unit_ary counted;
        int base;
        double bushel;
        bool multiple;
        // The largest count met up to where the walk ends, not always over all units: with four of
        // 16 and one of 6 the walk ends at 6, before 16 is reached. It is 0 when nothing was
        // counted.
        int predominant;
    } cases[] = {
        {units({{6, 3}, {16, 5}}), 6, 56, false, 16}, // mostly pounds: the page prints pounds
        {units({{6, 3}, {24, 1}}), 6, 56, true, 6},   // a unit that cannot convert
        {units({{6, 1}, {16, 2}}), 6, 1, true, 16},   // no bushel weight: bushels do not become pounds
        {units({{16, 4}, {6, 1}}), 16, 1, true, 6},   // walk stops at unit 6, which spoils it
        {units({{24, 2}}), 24, 0, false, 24},          {units({{24, 2}, {30, 5}}), 24, 0, true, 30},
        {units({{11, 2}, {16, 2}}), 16, 0, false, 11}, // a tie goes to the lowest code
        {units({{150, 1}}), 16, 0, false, 0},          // codes above 99 are not counted
    };
    for (const auto& c : cases) {
        const TCropUnitCheck r = CheckCropUnits(c.counted, c.base, c.bushel);
        EXPECT_EQ(r.multipleUnits, c.multiple) << c.base;
        EXPECT_EQ(r.predominant, c.predominant) << c.base;
    }
}

// The argument works as a set of bits. 8 alone prints nothing, but 12 = 8 + 4 prints both names,
// and the names get shorter as more are set. The trailing blank lets a crop name follow directly.
TEST(CropUnits, PracticePrefix)
{
    EXPECT_EQ(CropPracticePrefix(0), "");
    EXPECT_EQ(CropPracticePrefix(8), "");
    EXPECT_EQ(CropPracticePrefix(4), "Irrigated ");
    EXPECT_EQ(CropPracticePrefix(12), "Norm, Irrig ");
    EXPECT_EQ(CropPracticePrefix(15), "Nm Ir DC Est ");
}

TEST(LvstTitles, CodesAndNames)
{
    // Codes such as 12180 lose 10000, the small report codes have fixed targets, and 2300 passes
    // through unchanged.
    const std::pair<int, int> codes[] = {{100, 2420},   {101, 2420},   {102, 2180},   {12180, 2180}, {103, 2240},
                                         {12240, 2240}, {12100, 2100}, {12280, 2280}, {2300, 2300}};
    for (auto [report, setup] : codes)
        EXPECT_EQ(LvstSetupEnterpriseCode(report), setup) << report;
    EXPECT_EQ(LvstGroupTitle(101), "Dairy and Repl Heifers");
    EXPECT_EQ(LvstGroupTitle(2420), "");
    // Only contract codes 0 and 1 add words; -1 and the unlisted 7 give the same plain line.
    EXPECT_EQ(LvstEnterpriseLine("Hogs", -1, "Per Cwt"), "Hogs -- Average Per Cwt");
    EXPECT_EQ(LvstEnterpriseLine("Hogs", 0, "X"), "Hogs (Contractor) -- Average X");
    EXPECT_EQ(LvstEnterpriseLine("Hogs", 1, "X"), "Hogs (Contract Grower) -- Average X");
    EXPECT_EQ(LvstEnterpriseLine("Hogs", 7, "X"), "Hogs -- Average X");
}

TEST(LvstTitles, CostOfProductionTitle)
{
    // Products: 2001 sold by head ("head"), 2002 by weight ("lb"), 2003 with
    // an empty unit name, 2004 by the hundredweight ("cwt").
    std::map<int, std::pair<int, QString>> units{
        {2001, {1, "head"}}, {2002, {2, "lb"}}, {2003, {2, ""}}, {2004, {3, "cwt"}}, {2011, {4, "dozen"}}};
    std::map<int, int> offspring{{2000, 2001}, {2010, 2011}, {2030, 0}};
    TLvstProductLookups l;
    l.FirstNonOffspringProduct = [](int k) { return k == 2000 ? 2004 : 0; };
    // Enterprises missing from the map get k + 2, so a title wrongly built from the offspring
    // instead of product k + 1 would show another unit.
    l.FirstOffspringProduct = [&](int k) { return offspring.count(k) ? offspring[k] : k + 2; };
    l.SalePriceUnit = [&](int p) { return units.count(p) ? units[p].first : 0; };
    l.SalePriceUnitName = [&](int p) { return units.count(p) ? units[p].second : QString(); };
    // The blanks around the name are deliberate: the expected title ends in "Of Milk", so they
    // must be trimmed.
    l.ProductName = [](int) { return QStringLiteral(" Milk  "); };

    const struct
    {
        // Category 40 takes its unit from product k + 1: 2001 looks up 2002, whose "lb" becomes
        // "Per Lb Produced".
        int k, category;
        bool grower;
        // Any amount above zero tried here switches to the carcass wording; the factor itself does
        // not show in the title.
        double carcass;
        const char* title;
    } cases[] = {
        {2000, 10, false, 0, " Per Cwt Of Milk"},
        {2010, 10, false, 0, ""}, // no non-offspring product
        {2000, 21, false, 0, " Per Head Sold/Trans"},
        {2010, 22, false, 0, " Per Dozen Sold/Trans"}, // unit 4
        {2000, 30, false, 2.5, "/Head Carcass Sold"},
        {2030, 21, false, 0, ""}, // no offspring product
        {2000, 40, false, 0, ""}, // k + 1 sold by head
        {2001, 40, false, 0, " Per Lb Produced"},
        {2001, 40, false, 1, "/Lb Carcass Sold"},
        {2002, 40, false, 0, ""}, // empty unit name: no title, not a broken one
        {2000, 50, false, 0, " Per Head Per Day"},
        {2000, 51, false, 0, " Per Head Sold/Trans"},
        {2003, 51, false, 0, " Per Cwt Produced"},
        {2000, 52, false, 0, " Per Head Per Day"},
        {2000, 60, true, 0, " Per Pig Space"},
        {2000, 10, true, 0, ""},
        {2000, 99, false, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LvstCostOfProductionTitle(c.k, c.category, c.grower, c.carcass, l), QString::fromLatin1(c.title))
            << c.k << " category " << c.category;
    }
}
