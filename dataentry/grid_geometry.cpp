/*
 * Computes grid sizes and positions from the numbers in an input struct and returns them in a
 * result struct. The functions share no state and do not call each other, so a caller can use them
 * in any order.
 */
#include "dataentry/grid_geometry.h"

#include <algorithm>

GridHeightResult TableGridHeight(const TableGridHeightInput& in)
{
    // With rows of 20, lines of 1 and a header of 22, 10 records need 20 * 11 + 3 + 22 = 245. In a
    // parent of 300 with margin 25 that fits into 275; 12 records need 285 and are capped at 275.
    // An exact fit is not capped.
    int h = in.RowHeight * (in.RecordCount + 1) + 3 * in.LineWidth + in.GroupByBoxHeight + in.HeaderHeight +
        in.FooterHeight;
    if (in.HScrollBarShown)
        h += in.HScrollBarHeight;
    const int available = in.ParentClientHeight - in.HeightMargin;
    return h > available ? GridHeightResult{available, true} : GridHeightResult{h, false};
}

TableGridPlacementResult TableGridPlacement(const TableGridPlacementInput& in)
{
    TableGridPlacementResult out{in.Left, in.GridWidth, false, false};
    const int w = in.ParentClientWidth;
    // A parent without a width gives nothing to fit into: the grid keeps its width and goes to the
    // left edge.
    if (w <= 0) {
        out.Left = 0;
        return out;
    }
    const int room = w - 2 * in.LeftMarginFromParent;
    bool narrowed = false;
    if (out.Width > room) {
        out.BothScrollBars = true;
        out.Width = room;
        out.Left = in.LeftMarginFromParent;
        narrowed = true;
    }
    switch (in.Placement) {
    case gptCenterFixedRows:
    case gptCenterFixedRowsScroll:
    case gptCenterHeightScroll:
        out.Left = out.Width < w ? (w - out.Width) / 2 : 0;
        break;
    case gptFixedLeftHeightScroll:
    case gptFixedLeftClientHeight:
    case gptFixedLeftRowsHeight:
        // The centred offset is limited to GridIndent: in a parent of 800, a grid of 600 would
        // start at 100 but is held at an indent of 8. An indent of 0 leaves it centred; a negative
        // one is not allowed, because std::clamp needs ordered bounds.
        out.Left = (w - out.Width) / 2;
        if (in.GridIndent != 0)
            out.Left = std::clamp(out.Left, 0, in.GridIndent);
        out.AnchorRight = narrowed;
        break;
    case gptFixedLeftWidScroll:
        break;
    }
    return out;
}

VerticalGridHeightResult VerticalGridContentHeight(const VerticalGridHeightInput& in)
{
    VerticalGridHeightResult out;
    int h = 0;
    if (in.Border) {
        h += 2 * in.BorderSize;
        out.WidthGrowth += 2 * in.BorderSize;
    }
    if (in.VertLines)
        out.WidthGrowth += 2;
    const int rows = int(in.VisibleRowHeights.size());
    if (in.HorzLines) {
        h += 2;
        if (rows > 1)
            h += rows - 1;
    }
    // Rows of 18, 20 and 25 with a default of 20 add 65; a border of 1 and the horizontal lines
    // add 2 + 2 + 2, giving 71.
    for (int rowHeight : in.VisibleRowHeights)
        h += std::max(rowHeight, in.DefaultRowHeight);
    if (in.HScrollBarVisible || in.Placement == gptFixedLeftWidScroll)
        h += in.HScrollBarHeight;
    out.ContentHeight = std::min(h, in.ParentClientHeight - 25);
    return out;
}

VerticalGridWidthResult VerticalGridWidth(const VerticalGridWidthInput& in)
{
    const bool oneRecord = in.SingleRecord ||
        (in.OnlyHiddenField && (in.Placement == gptFixedLeftClientHeight || in.Placement == gptFixedLeftRowsHeight));
    // At least one value column is counted, so an empty dataset still gets a usable width.
    const int r = oneRecord ? 1 : std::max(1, in.RecordCount);
    int w = in.VertLineWidth * (r + 4) + r * in.ValueWidth + in.MaxHeaderWidth;
    if (in.Placement != gptCenterFixedRows && in.VerticalScrollBars)
        w += in.VScrollBarWidth;
    const int available = in.ParentClientWidth - 2 * in.GridIndent;
    if (available < w || in.Placement == gptFixedLeftWidScroll)
        w = available;
    VerticalGridWidthResult out{w, in.Left};
    switch (in.Placement) {
    case gptCenterFixedRows:
    case gptCenterFixedRowsScroll:
        out.Left = w < available ? (in.ParentClientWidth - w) / 2 : in.GridIndent;
        break;
    case gptFixedLeftClientHeight:
    case gptFixedLeftRowsHeight:
    case gptFixedLeftWidScroll:
        out.Left = in.GridIndent;
        break;
    default:
        break;
    }
    return out;
}
