// Where the frame puts a farm: position percentiles, the report column of a
// value, the all-farms fallback and the net-return filter.
#include <gtest/gtest.h>

#include "reports/marbel/wholefarm/mb_column_placement.h"

namespace {

// Makes a range row; a negative bound means the range is open on that side. range(1, -1, 25) has
// no left bound and range(4, 75, -1) no right one, so a range with a bound below zero cannot be
// made with this helper.
TMbCriteriaRow range(int id, double left, double right, bool checked = true, int category = 104)
{
    TMbCriteriaRow row;
    row.SubCategoryID = id;
    row.CategoryId = category;
    row.Checked = checked;
    row.RangeType = true;
    row.UseLeft = left >= 0;
    row.LeftValue = left;
    row.UseRight = right >= 0;
    row.RightValue = right;
    return row;
}

// The row that stands for all farms. It has no bounds and is unchecked unless asked for, so it
// does not switch the other rows on by itself.
TMbCriteriaRow allRow(int category = 104, bool checked = false)
{
    TMbCriteriaRow row;
    row.Description = QStringLiteral("All");
    row.CategoryId = category;
    row.Checked = checked;
    return row;
}

} // namespace

TEST(MbPlacement, PositionPercentileIsCeilingSoEqualGroupsHoldEqualFarms)
{
    struct Case
    {
        int k, n, p;
    };
    // The percentile is 100 * k / n rounded up: 3 of 8 is 37.5 and gives 38. 7 of 25 must stay 28,
    // although 0.28 * 100 in floating point lands just above it and would round up to 29. With no
    // farms the result is 0 and nothing is divided.
    for (const Case c : {Case{1, 4, 25},
                         {2, 4, 50},
                         {3, 4, 75},
                         {4, 4, 100},
                         {2, 8, 25},
                         {3, 8, 38},
                         {1, 3, 34},
                         {1, 1, 100},
                         {7, 25, 28},
                         {1, 0, 0}})
        EXPECT_EQ(MbPositionPercentile(c.k, c.n), c.p) << c.k << "/" << c.n;
}

TEST(MbPlacement, RowsHoldValuesByRangeAndReverseOrder)
{
    struct Case
    {
        double left, right;
        bool reverse;
        double value;
        bool holds;
    };
    // The left bound is outside the range and the right bound inside it, in both orders: 100 to
    // 200 holds 200 but not 100, and the reversed 200 to 100 holds 100 but not 200. A range open
    // on both sides holds nothing.
    for (const Case c : {Case{100, 200, false, 100, false},
                         {100, 200, false, 200, true},
                         {100, -1, false, 100.5, true},
                         {-1, 200, false, 200, true},
                         {-1, 200, false, 200.1, false},
                         {200, 100, true, 100, true},
                         {200, 100, true, 200, false},
                         {200, -1, true, 199, true},
                         {-1, 100, true, 100, true},
                         {-1, -1, false, 5, false}}) {
        TMbCriteriaRow row = range(1, c.left, c.right);
        row.SortReverse = c.reverse;
        EXPECT_EQ(row.Holds(c.value), c.holds) << c.left << " " << c.right << " " << c.reverse << " " << c.value;
    }
    // A row that is not a range holds only the value equal to its LeftValue.
    TMbCriteriaRow single;
    single.LeftValue = 3;
    EXPECT_TRUE(single.Holds(3));
    EXPECT_FALSE(single.Holds(4));
}

TEST(MbPlacement, ColumnBySubCategoryOrPositionAndUnplacedFarms)
{
    // Acres: only checked rows are columns; an unplaced farm is left out.
    const TMbColumnSet acres =
        TMbColumnSet::FromRows({allRow(), range(3, 0, 100), range(7, 100, 500, false), range(9, 500, -1)}, false);
    // The column is the row's SubCategoryID, not its place in the list: 50 lies in 0 to 100, the
    // second row, and gives 3.
    EXPECT_EQ(acres.Place(1, 10, 50), 3);
    EXPECT_EQ(acres.Place(1, 10, 300), -1); // its row is not checked
    EXPECT_EQ(acres.Place(1, 10, 900), 9);
    EXPECT_EQ(acres.Place(1, 10, -5), -1);
    // The unchecked range is counted here too, although it takes no farms.
    EXPECT_EQ(acres.DefinitionCount(), 4);

    // With "All" checked every visible row is a column, checked or not.
    const TMbColumnSet everyRow = TMbColumnSet::FromRows({range(3, 0, 100), range(7, 100, 500, false)}, true);
    EXPECT_EQ(everyRow.Place(1, 10, 300), 7);

    // States and counties: numbered by position; unplaced farms count in
    // the all-farms column.
    TMbCriteriaRow county1 = range(41, -1, -1, true, 20);
    // A county is matched by one value, so the range made by the helper is turned into a single
    // value row.
    county1.RangeType = false;
    county1.LeftValue = 27053;
    TMbCriteriaRow county2 = county1;
    county2.LeftValue = 27055;
    const TMbColumnSet counties = TMbColumnSet::FromRows({county1, county2}, false);
    // Both rows carry id 41, so the 2 can only come from the row's position.
    EXPECT_EQ(counties.Place(1, 1, 27055), 2);
    EXPECT_EQ(counties.Place(1, 1, 19001), 26);

    // A value outside the only range goes to column 26 in these categories, where category 104
    // above gives -1.
    for (const int category : {106, 205, 303})
        EXPECT_EQ(TMbColumnSet::FromRows({range(1, 0, 10, true, category)}, false).Place(1, 1, 50), 26) << category;
    EXPECT_TRUE(TMbColumnSet::FromRows({}, false).Empty());
    // Without any rows a farm has no column at all, not even the all-farms one, yet the definition
    // count stays 1.
    EXPECT_EQ(TMbColumnSet::FromRows({}, false).Place(1, 1, 5), -1);
    EXPECT_EQ(TMbColumnSet::FromRows({}, false).DefinitionCount(), 1);
}

TEST(MbPlacement, PositionGroupsOfFourFarmsHoldOneFarmEach)
{
    // The outer groups are open, and each inner bound belongs to the group on its left, so a farm
    // exactly at 25 falls in the first group.
    std::vector<TMbCriteriaRow> quartiles = {range(1, -1, 25), range(2, 25, 50), range(3, 50, 75), range(4, 75, -1)};
    for (TMbCriteriaRow& row : quartiles) {
        row.UseRecPos = true;
        row.CategoryId = 106;
    }
    const TMbColumnSet groups = TMbColumnSet::FromRows(quartiles, false);
    // With UseRecPos the farm's position decides and the value -999 plays no part: farm 2 of 4 is
    // at 50 percent, which is in 25 to 50, column 2.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(groups.Place(k, 4, -999), k);
}

TEST(MbPlacement, ColumnNumbersOutsideTheCellsGoToAllFarms)
{
    // The numbers 0 and 31 both lie outside cells 1 to 26 and end in 26, but only the 0 is
    // reported by BadColumnSeen.
    const TMbColumnSet zero = TMbColumnSet::FromRows({range(0, 0, 10)}, false);
    EXPECT_EQ(zero.Place(1, 1, 5), 26);
    EXPECT_TRUE(zero.BadColumnSeen());
    const TMbColumnSet high = TMbColumnSet::FromRows({range(31, 0, 10)}, false);
    EXPECT_EQ(high.Place(1, 1, 5), 26);
    EXPECT_FALSE(high.BadColumnSeen());
}

TEST(MbPlacement, NetReturnListSkipsAllRowAndIgnoresChecked)
{
    // An empty list filters nothing out.
    EXPECT_TRUE(TMbNetReturnList::FromRows({}).Passes(12345));
    TMbCriteriaRow all = allRow(106, true);
    all.RangeType = true;
    all.UseRight = true;
    all.RightValue = 100; // would hold everything if it took part
    const TMbNetReturnList list = TMbNetReturnList::FromRows({all, range(1, -1, 25, false), range(4, 75, -1)});
    // 20 is held only by the unchecked range up to 25, apart from the "All" row, so passing shows
    // that Checked is ignored.
    EXPECT_TRUE(list.Passes(20));
    // 50 lies between the two ranges and under the "All" row's bound of 100, so it would pass if
    // that row took part.
    EXPECT_FALSE(list.Passes(50));
    EXPECT_TRUE(list.Passes(100));
}
