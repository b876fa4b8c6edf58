// Codes of the data-entry framework: grid placements and record types, the
// edit kinds that pick a cell's editor, the answers of the close dialog, the
// Edit menu codes that pages enable and disable, and the menu states a host
// asks of the main window.  The numbers are the ones pages and option rows
// have always used; never renumber.
#pragma once

#include <QtGlobal>

#include "core/orsel_types.h"

// How a grid is placed and sized in its parent.
enum OrselGridPlaceType : int {
    gptCenterFixedRows,
    gptCenterFixedRowsScroll,
    gptCenterHeightScroll,
    gptFixedLeftHeightScroll,
    gptFixedLeftClientHeight,
    gptFixedLeftRowsHeight,
    gptFixedLeftWidScroll,
};

// Whether the user may append records to a table view.
enum OrselGridType : int { gtFixedRecords, gtVariableRecords };

// The edit kind of a field: a byte that selects the cell's editor, number
// format and default width.
using TEditKind = quint8;
namespace EditKind {
constexpr TEditKind None = 0;
constexpr TEditKind CheckBox = 1;        // Boolean
constexpr TEditKind CheckBoxInteger = 2; // checked 2, unchecked 1, grey 3
constexpr TEditKind LookupCombo = 3;
constexpr TEditKind CheckCombo = 4;
constexpr TEditKind CheckGroup = 5;
constexpr TEditKind ImageCombo = 6;
constexpr TEditKind Memo = 7;
constexpr TEditKind Plain8 = 8;
constexpr TEditKind Popup = 9;
constexpr TEditKind RadioGroup = 10;
constexpr TEditKind Text = 11;
constexpr TEditKind TextCentred = 12;
constexpr TEditKind MaskNonBlank = 13;
constexpr TEditKind Plain14 = 14;
constexpr TEditKind CheckColumn = 15; // Boolean as 1: the option pages' tick columns
constexpr TEditKind Date = 16;
constexpr TEditKind Month = 17;
constexpr TEditKind MonthCurrency = 18;
constexpr TEditKind MonthYear = 19;
constexpr TEditKind Year = 20;
constexpr TEditKind NumberFirst = 21; // 21-38: numbers with the formats of BuildNumberFormats
constexpr TEditKind FourDecimals24 = 24;
constexpr TEditKind WholeNumber = 25;
constexpr TEditKind OneDecimal = 26;
constexpr TEditKind TwoDecimals = 27;
constexpr TEditKind ThreeDecimals = 28;
constexpr TEditKind UpToFourDecimals = 29;
constexpr TEditKind WholeNumber30 = 30;
constexpr TEditKind WholeNoSeparator = 31;
constexpr TEditKind NumberLast = 38;

constexpr bool IsNumber(int kind)
{
    return kind >= NumberFirst && kind <= NumberLast;
}
} // namespace EditKind

// The program-wide width of numeric columns, in characters.
constexpr int kNumericColumnWidth = 13;

// The answer of the close dialog.
enum TCloseDEAction { deaSave, deaAbort, deaCancel };

// The host's Edit commands that a page enables or disables (the menu items'
// tags).
enum DataEntryMenuCode : int {
    mcDetail = 1,
    mcNotes = 2,
    mcDeleteLine = 3,
    mcInsertLine = 4,
};

// The main window's menu states that hosts ask for (WM_SETMENUPROP).
namespace HostMenuState {
constexpr int DatabaseOpen = 1;
constexpr int Modified = 2;
constexpr int Saved = 4;
} // namespace HostMenuState
