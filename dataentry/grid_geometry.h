// The sizing rules of the dressers' grids as plain arithmetic, so the rules
// can be checked with any metrics: the table view's height from its
// records, the placement of a grid in its parent, and the vertical grid's
// content height and width.  The dressers measure the widgets and call
// these.
#pragma once

#include <QList>

#include "dataentry/data_entry_codes.h"

struct TableGridHeightInput
{
    int RowHeight = 0;
    int RecordCount = 0;
    int LineWidth = 1;
    int HeaderHeight = 0; // 0 when hidden
    int FooterHeight = 0; // 0 when hidden
    int GroupByBoxHeight = 0;
    int HScrollBarHeight = 0; // counted when HScrollBarShown
    bool HScrollBarShown = false;
    int ParentClientHeight = 0;
    int HeightMargin = 25;
};

struct GridHeightResult
{
    int Height = 0;
    // The rows did not fit: the grid scrolls (and widens once for its
    // vertical scroll bar).
    bool Capped = false;
};

// One row more than the records (the new-item row), three grid lines,
// group-by box, header, footer and horizontal scroll bar; at most the
// parent's client height less the margin.
GridHeightResult TableGridHeight(const TableGridHeightInput& in);

struct TableGridPlacementInput
{
    OrselGridPlaceType Placement = gptCenterFixedRows;
    int ParentClientWidth = 0;
    int GridWidth = 0;
    int Left = 0;
    int LeftMarginFromParent = 0;
    int GridIndent = 8;
};

struct TableGridPlacementResult
{
    int Left = 0;
    int Width = 0;
    bool BothScrollBars = false; // the grid was narrowed to fit
    bool AnchorRight = false;
};

TableGridPlacementResult TableGridPlacement(const TableGridPlacementInput& in);

struct VerticalGridHeightInput
{
    OrselGridPlaceType Placement = gptCenterFixedRows;
    bool Border = true;
    int BorderSize = 1;
    bool VertLines = true;
    bool HorzLines = true;
    QList<int> VisibleRowHeights;
    int DefaultRowHeight = 0;
    bool HScrollBarVisible = false;
    int HScrollBarHeight = 0;
    int ParentClientHeight = 0;
};

struct VerticalGridHeightResult
{
    int ContentHeight = 0;
    // What the border and vertical lines add to the grid's width.
    int WidthGrowth = 0;
};

VerticalGridHeightResult VerticalGridContentHeight(const VerticalGridHeightInput& in);

struct VerticalGridWidthInput
{
    OrselGridPlaceType Placement = gptCenterFixedRows;
    bool SingleRecord = false;
    bool OnlyHiddenField = false;
    int RecordCount = 0;
    int VertLineWidth = 1;
    int ValueWidth = 0;
    int MaxHeaderWidth = 0;
    // The grid shows a vertical scroll bar (vertical or both).
    bool VerticalScrollBars = false;
    int VScrollBarWidth = 0;
    int ParentClientWidth = 0;
    int GridIndent = 8;
    int Left = 0;
};

struct VerticalGridWidthResult
{
    int Width = 0;
    int Left = 0;
};

VerticalGridWidthResult VerticalGridWidth(const VerticalGridWidthInput& in);
