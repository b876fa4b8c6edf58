/*
 * Copies criteria rows out of a dataset once and then tests farm values against the copies.
 * FromDataSet goes through readRows and ReadCriteriaRow, FromRows takes finished rows, and both
 * feed the same tests. Place and Passes walk the rows in their stored order and stop at the first
 * one whose Holds accepts the value, so row order decides between overlapping groups. In a column
 * set the first row also speaks for the whole set: its CategoryId and UseRecPos choose how columns
 * are numbered and what happens to a farm that matches nothing.
 */
#include "reports/marbel/wholefarm/mb_column_placement.h"

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"

using namespace wholefarm_codes;

namespace {

const QString kAll = QStringLiteral("All");

QString text(const TDataSet& row, const char* name)
{
    const TField* f = row.FindField(QLatin1String(name));
    return f ? f->AsString() : QString();
}

bool flag(const TDataSet& row, const char* name)
{
    const TField* f = row.FindField(QLatin1String(name));
    return f && !f->IsNull() && f->AsBoolean();
}

double number(const TDataSet& row, const char* name)
{
    const TField* f = row.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Reads the visible rows through a cursor of its own, so the caller's
// dataset keeps its place.
std::vector<TMbCriteriaRow> readRows(TDataSet* rows)
{
    std::vector<TMbCriteriaRow> out;
    if (!rows || !rows->Active())
        return out;
    TClientDataSet* cds = dynamic_cast<TClientDataSet*>(rows);
    TClientDataSet clone;
    // A dataset that is not a client dataset is walked directly and is left at its end.
    TDataSet* cursor = rows;
    if (cds) {
        clone.CloneCursor(cds, false);
        cursor = &clone;
    }
    for (cursor->First(); !cursor->Eof(); cursor->Next())
        out.push_back(ReadCriteriaRow(*cursor));
    return out;
}

} // namespace

TMbCriteriaRow ReadCriteriaRow(const TDataSet& r)
{
    TMbCriteriaRow row;
    row.Description = text(r, "Description");
    row.Checked = flag(r, "Checked");
    // A missing or null number becomes 0, which Place treats as an unusable column number.
    row.SubCategoryID = int(number(r, "SubCategoryID"));
    row.CategoryId = int(number(r, "CategoryId"));
    row.ColumnDesc = text(r, "ColumnDesc");
    row.OrderDesc = text(r, "OrderDesc");
    row.UseRecPos = flag(r, "UseRecPos");
    row.RangeType = flag(r, "RangeType");
    row.UseLeft = flag(r, "UseLeft");
    row.LeftValue = number(r, "LeftValue");
    row.UseRight = flag(r, "UseRight");
    row.RightValue = number(r, "RightValue");
    row.SortReverse = flag(r, "SortReverse");
    return row;
}

bool TMbCriteriaRow::IsAllRow() const
{
    // The match is exact and case-sensitive; any other spelling makes the row an ordinary group.
    return Description == kAll;
}

bool TMbCriteriaRow::Holds(double value) const
{
    // A row that is no range needs an exact match with LeftValue; UseLeft and UseRight are not
    // consulted.
    if (!RangeType)
        return value == LeftValue;
    // A reversed range runs downwards from LeftValue and includes its lower end: with left 20 and
    // right 10, 10 holds and 20 does not.
    if (SortReverse) {
        if (UseLeft && UseRight)
            return RightValue <= value && value < LeftValue;
        if (UseLeft)
            return value < LeftValue;
        if (UseRight)
            return value >= RightValue;
        return false;
    }
    // The lower end is excluded and the upper included, so adjoining groups share no value: 20
    // belongs to 10-20, not to 20-30.
    if (UseLeft && UseRight)
        return LeftValue < value && value <= RightValue;
    if (UseLeft)
        return value > LeftValue;
    if (UseRight)
        return value <= RightValue;
    return false;
}

int MbPositionPercentile(int k, int n)
{
    if (n <= 0)
        return 0;
    // Adding n - 1 before the whole-number division rounds up: k = 1, n = 3 gives 102 / 3 = 34.
    // The LL keeps the product from overflowing int.
    return int((100LL * k + n - 1) / n);
}

TMbColumnSet TMbColumnSet::FromDataSet(TDataSet* Definitions, bool AllRowsAreColumns)
{
    TMbColumnSet set;
    set.m_rows = readRows(Definitions);
    set.m_allRowsAreColumns = AllRowsAreColumns;
    return set;
}

TMbColumnSet TMbColumnSet::FromRows(std::vector<TMbCriteriaRow> Rows, bool AllRowsAreColumns)
{
    TMbColumnSet set;
    set.m_rows = std::move(Rows);
    set.m_allRowsAreColumns = AllRowsAreColumns;
    return set;
}

int TMbColumnSet::Place(int k, int n, double value) const
{
    if (m_rows.empty())
        return -1;
    const TMbCriteriaRow& first = m_rows.front();
    // With k or n at 0 there is no position, and the value passed in is compared as it stands.
    if (first.UseRecPos && k != 0 && n != 0)
        value = MbPositionPercentile(k, n);
    const int category = first.CategoryId;
    const bool byPosition = category == kCatStateCounty || category == kCatPositional1 || category == kCatPositional2;
    for (size_t i = first.IsAllRow() ? 1 : 0; i < m_rows.size(); ++i) {
        const TMbCriteriaRow& row = m_rows[i];
        if (!(row.Checked || m_allRowsAreColumns) || !row.Holds(value))
            continue;
        // By position, the number is the row's place in the list, with a leading "All" row and
        // unchecked rows counted: the first group after "All" is column 2.
        const int column = byPosition ? int(i) + 1 : row.SubCategoryID;
        if (column < 1) {
            // A column without a usable number addresses no cell.
            m_badColumnSeen = true;
            return kAllFarmsCell;
        }
        return column > kLastReportColumn ? kAllFarmsCell : column;
    }
    // No group matched: these kinds of report still count the farm in the all-farms cell, the
    // others leave it out.
    if (first.UseRecPos || category == kCatStateCounty || category == kCatFarmNetReturn ||
        category == kCatCropNetReturn || category == kCatLvstNetReturn)
        return kAllFarmsCell;
    return -1;
}

TMbNetReturnList TMbNetReturnList::FromDataSet(TDataSet* List)
{
    TMbNetReturnList list;
    list.m_rows = readRows(List);
    return list;
}

TMbNetReturnList TMbNetReturnList::FromRows(std::vector<TMbCriteriaRow> Rows)
{
    TMbNetReturnList list;
    list.m_rows = std::move(Rows);
    return list;
}

bool TMbNetReturnList::Passes(double value) const
{
    if (m_rows.empty())
        return true;
    // Skipping the "All" row means that a list holding nothing else passes no farm.
    for (size_t i = m_rows.front().IsAllRow() ? 1 : 0; i < m_rows.size(); ++i) {
        if (m_rows[i].Holds(value))
            return true;
    }
    return false;
}
