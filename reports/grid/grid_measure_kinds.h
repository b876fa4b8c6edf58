// How the grid reports sort their measures into kinds, and the column codes
// their side queries write to.  A measure of the main kind is a column of the
// main selection; every other kind is filled afterwards by a query of its
// own.  The selection builder and the calculations both ask GridMeasureKindOf,
// so a measure is never read from a selection column that was not added for
// it (the field position of a main measure counts the main measures before
// it).
#pragma once

#include "reports/grid/grid_codes.h"

class QString;
struct TReportVarRec;

enum class GridMeasureKind {
    Main,
    Income,          // whole farm
    Expense,         // whole farm
    DirectExpense,   // enterprises
    OverheadExpense, // enterprises
    Feed,            // livestock
    OtherItem,       // livestock
    Price,           // crop prices and feed fed: every measure
    None,            // a grid type without measures of its own
};

GridMeasureKind GridMeasureKindOf(int ReportType, const TReportVarRec& Var);

// Whole-farm income codes above 4900 are user-added incomes, counted as one.
int FoldIncomeCode(int Code);
// Expense codes above 6500 are user-added expenses, counted as one.
int FoldExpenseCode(int Code);
// Crop sales and feeds coded above 800 are user-added items, counted as one.
int FoldItemCode(int Code);
// The five repair expense codes that also add into the repairs total.
bool IsRepairCode(int Code);
// The column of a livestock other-output item: one per block of ten codes.
int OtherItemColumnCode(int ItemCode);
