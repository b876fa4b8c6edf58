/*
 * Tests a value against the rows of a criteria dataset, each row being an exact code or a range.
 * The public functions position the cursor, step over an "All" first row where they honour one,
 * and walk on until rowMatches accepts a row. The cursor is the shared state: the helpers read
 * from wherever it stands, so First() has to come before them.
 */
#include "rankingdb/queries/criteria_tests.h"

#include <cmath>

#include "platform/dataset/data_set.h"

namespace {

const QString kAll = QStringLiteral("All");

// The bounds are read as integers but held as doubles, because the tested value may have a
// fraction.
struct CriteriaRow
{
    bool rangeType = false;
    bool useLeft = false;
    bool useRight = false;
    double left = 0;
    double right = 0;
    bool sortReverse = false;
};

// The current row's bounds.  Lists without SortReverse (the groups and
// branches) read it as False rather than failing every test.
CriteriaRow currentRow(TDataSet* DataSet, bool readSortReverse)
{
    CriteriaRow row;
    row.rangeType = DataSet->FieldByName(QStringLiteral("RangeType"))->AsBoolean();
    row.useLeft = DataSet->FieldByName(QStringLiteral("UseLeft"))->AsBoolean();
    row.useRight = DataSet->FieldByName(QStringLiteral("UseRight"))->AsBoolean();
    row.left = DataSet->FieldByName(QStringLiteral("LeftValue"))->AsInteger();
    row.right = DataSet->FieldByName(QStringLiteral("RightValue"))->AsInteger();
    if (readSortReverse) {
        if (TField* field = DataSet->FindField(QStringLiteral("SortReverse")))
            row.sortReverse = field->AsBoolean();
    }
    return row;
}

// One end of a two-sided range is open, so neighbouring groups do not both claim a shared bound.
// With rows 0 to 100 and 100 to 200, the value 100 matches only the first; reversed, as 200 to 100
// and 100 to 0, it again matches only the row ending at 100.
bool rowMatches(const CriteriaRow& row, double v)
{
    if (!row.rangeType)
        return v == row.left;
    if (row.useLeft && row.useRight)
        return row.sortReverse ? (v < row.left && v >= row.right) : (row.left < v && v <= row.right);
    if (row.useLeft)
        return row.sortReverse ? v < row.left : v > row.left;
    if (row.useRight)
        return row.sortReverse ? v >= row.right : v <= row.right;
    return false;
}

bool firstRowIsAll(TDataSet* DataSet, const QString& DescFieldName)
{
    // Reads the current row, and the comparison respects letter case. Without the description
    // field the first row is tested like the others.
    const TField* description = DataSet->FindField(DescFieldName);
    return description && description->AsString() == kAll;
}

// Whether some row from the current one on matches.
bool anyRowMatches(TDataSet* DataSet, double v, bool readSortReverse)
{
    for (; !DataSet->Eof(); DataSet->Next()) {
        if (rowMatches(currentRow(DataSet, readSortReverse), v))
            return true;
    }
    return false;
}

bool partHolds(bool test, TDataSet* DataSet, double v)
{
    if (!test || !DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return true;
    DataSet->First();
    return anyRowMatches(DataSet, v, false);
}

} // namespace

bool ValueInCriteriaRows(int iValue, TDataSet* DataSet, const QString& DescFieldName)
{
    if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return true;
    try {
        DataSet->First();
        if (firstRowIsAll(DataSet, DescFieldName))
            DataSet->Next();
        // A list holding nothing but the "All" row is already at its end here and gives False.
        return anyRowMatches(DataSet, iValue, true);
    } catch (const Exception&) {
        return false;
    }
}

bool ValuesInCriteriaRows(int iValue, bool bTestInteger, TDataSet* IntDataSet, double fValue, bool bTestFloat,
                          TDataSet* FloatDataSet)
{
    // When the integer part fails, the second dataset is not touched. Errors reach the caller
    // here, as nothing catches them.
    return partHolds(bTestInteger, IntDataSet, iValue) && partHolds(bTestFloat, FloatDataSet, fValue);
}

void FindValueSubCategory(int iPos, int iCount, int& iSubCat, double fValue, TDataSet* DataSet,
                          const QString& CheckFieldName, const QString& DescFieldName)
{
    iSubCat = -1;
    if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return;
    try {
        DataSet->First();
        double v = fValue;
        const TField* useRecPos = DataSet->FindField(QStringLiteral("UseRecPos"));
        const bool fromPosition = useRecPos && useRecPos->AsBoolean();
        if (fromPosition) {
            if (iPos == 0 || iCount == 0)
                return;
            // Rounds halves up: position 3 of 7 is 42.86 and becomes 43, and 1 of 8 is 12.5 and
            // becomes 13.
            v = std::floor(double(iPos) / double(iCount) * 100.0 + 0.5);
        }
        // Category and UseRecPos are taken before the "All" row is skipped, so they describe the
        // list's first row.
        const TField* categoryField = DataSet->FindField(QStringLiteral("CategoryId"));
        const int category = categoryField ? categoryField->AsInteger() : 0;
        if (firstRowIsAll(DataSet, DescFieldName))
            DataSet->Next();
        // The filter text is compared literally; a filter worded differently leaves the check on
        // CheckFieldName in force.
        const bool everyVisibleRow = DataSet->Filtered() && DataSet->Filter() == QLatin1String("Checked = 0");
        const bool byRecordNumber = category == 20 || category == 305 || category == 306;
        for (; !DataSet->Eof(); DataSet->Next()) {
            if (!everyVisibleRow && !DataSet->FieldByName(CheckFieldName)->AsBoolean())
                continue;
            if (rowMatches(currentRow(DataSet, true), v)) {
                iSubCat = byRecordNumber ? DataSet->RecNo()
                                         : DataSet->FieldByName(QStringLiteral("SubCategoryID"))->AsInteger();
                return;
            }
        }
        // Reached only when no row matched, since a match returns from inside the loop.
        if (fromPosition || category == 20 || category == 106 || category == 205 || category == 303)
            iSubCat = 26;
    } catch (const Exception&) {
        iSubCat = -1;
    }
}
