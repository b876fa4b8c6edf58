// The grids' sizing rules with given metrics.
#include <gtest/gtest.h>

#include "dataentry/grid_geometry.h"

TEST(GridGeometryTest, TableHeightCountsOneRowMoreThanTheRecords)
{
    TableGridHeightInput in;
    in.RowHeight = 20;
    in.RecordCount = 3;
    in.LineWidth = 1;
    in.HeaderHeight = 24;
    in.FooterHeight = 22;
    in.ParentClientHeight = 500;
    // 4 rows + 3 lines + header + footer.
    GridHeightResult out = TableGridHeight(in);
    EXPECT_EQ(out.Height, 4 * 20 + 3 + 24 + 22);
    EXPECT_FALSE(out.Capped);

    in.HScrollBarShown = true;
    in.HScrollBarHeight = 16;
    EXPECT_EQ(TableGridHeight(in).Height, 4 * 20 + 3 + 24 + 22 + 16);

    // Capped at the parent's client height less the margin.
    in.RecordCount = 100;
    out = TableGridHeight(in);
    EXPECT_EQ(out.Height, 500 - 25);
    EXPECT_TRUE(out.Capped);
}

TEST(GridGeometryTest, TablePlacementByPlacementType)
{
    struct Case
    {
        OrselGridPlaceType placement;
        int gridWidth;
        int expectedLeft;
        int expectedWidth;
        bool both;
    };
    // Parent 400 wide, margin 5, indent 8.
    const Case cases[] = {
        {gptCenterFixedRows, 200, 100, 200, false},
        // Too wide: narrowed to the parent less the margins, then centred.
        {gptCenterHeightScroll, 500, 5, 390, true},
        // Left-fixed placements centre, but never further in than the indent.
        {gptFixedLeftHeightScroll, 200, 8, 200, false},
        {gptFixedLeftRowsHeight, 396, 5, 390, true},
        {gptFixedLeftWidScroll, 200, 33, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.placement));
        TableGridPlacementInput in;
        in.Placement = c.placement;
        in.ParentClientWidth = 400;
        in.GridWidth = c.gridWidth;
        in.Left = 33;
        in.LeftMarginFromParent = 5;
        in.GridIndent = 8;
        const TableGridPlacementResult out = TableGridPlacement(in);
        EXPECT_EQ(out.Width, c.expectedWidth);
        EXPECT_EQ(out.BothScrollBars, c.both);
        EXPECT_EQ(out.Left, c.expectedLeft);
    }
    TableGridPlacementInput none;
    none.ParentClientWidth = 0;
    none.Left = 40;
    EXPECT_EQ(TableGridPlacement(none).Left, 0);
}

TEST(GridGeometryTest, VerticalGridWidthFromRecordsAndHeader)
{
    VerticalGridWidthInput in;
    in.RecordCount = 5;
    in.VertLineWidth = 1;
    in.ValueWidth = 50;
    in.MaxHeaderWidth = 120;
    in.ParentClientWidth = 800;
    in.GridIndent = 8;
    // Line width x 9 + 5 value widths + header, centred when it fits.
    VerticalGridWidthResult out = VerticalGridWidth(in);
    EXPECT_EQ(out.Width, 9 + 250 + 120);
    EXPECT_EQ(out.Left, (800 - out.Width) / 2);

    in.SingleRecord = true;
    EXPECT_EQ(VerticalGridWidth(in).Width, 5 + 50 + 120);

    in.SingleRecord = false;
    in.Placement = gptCenterFixedRowsScroll;
    in.VerticalScrollBars = true;
    in.VScrollBarWidth = 17;
    EXPECT_EQ(VerticalGridWidth(in).Width, 9 + 250 + 120 + 17);

    // Too wide for the parent: the room between the indents, at the indent.
    in.ParentClientWidth = 300;
    out = VerticalGridWidth(in);
    EXPECT_EQ(out.Width, 300 - 16);
    EXPECT_EQ(out.Left, 8);

    in.Placement = gptFixedLeftWidScroll;
    in.ParentClientWidth = 800;
    EXPECT_EQ(VerticalGridWidth(in).Width, 800 - 16);
}

TEST(GridGeometryTest, VerticalGridContentHeight)
{
    VerticalGridHeightInput in;
    in.VisibleRowHeights = {18, 30, 18};
    in.DefaultRowHeight = 20;
    in.ParentClientHeight = 600;
    in.BorderSize = 1;
    // Border 2, lines 2 + 2 between rows, rows 20 + 30 + 20.
    VerticalGridHeightResult out = VerticalGridContentHeight(in);
    EXPECT_EQ(out.ContentHeight, 2 + 2 + 2 + 70);
    EXPECT_EQ(out.WidthGrowth, 2 + 2);

    in.Placement = gptFixedLeftWidScroll;
    in.HScrollBarHeight = 16;
    EXPECT_EQ(VerticalGridContentHeight(in).ContentHeight, 76 + 16);

    in.ParentClientHeight = 60;
    EXPECT_EQ(VerticalGridContentHeight(in).ContentHeight, 60 - 25);
}
