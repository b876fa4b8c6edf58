// Where a farm goes on a Marbel page: the report columns of the run (the
// visible rows of the column definitions, read once into plain rows) and
// the farm net-return groups that filter the farms.  Pure logic over
// copies of the rows, so the farm loop reads no dataset per farm.
//
//     TMbColumnSet columns = TMbColumnSet::FromDataSet(cdsSortByItems, allRowsAreColumns);
//     TMbNetReturnList net = TMbNetReturnList::FromDataSet(cdsUsedNetList);
//     if (net.Passes(MbPositionPercentile(k, n)))
//         column = columns.Place(k, n, sortValue);    // -1 left out, 1..25, 26 all farms only
//
// A position percentile is ceil(100 k / n) in whole numbers: the top farm
// is 100 and a group "up to 25" of four farms holds exactly the first.
#pragma once

#include <QString>
#include <vector>

class TDataSet;

// One criteria row as the placement reads it.
struct TMbCriteriaRow
{
    QString Description;
    bool Checked = false;
    int SubCategoryID = 0;
    int CategoryId = 0;
    QString ColumnDesc;
    QString OrderDesc;
    bool UseRecPos = false;
    bool RangeType = false;
    bool UseLeft = false;
    double LeftValue = 0;
    bool UseRight = false;
    double RightValue = 0;
    bool SortReverse = false;

    // Whether the row's value or range holds value (SortReverse honoured).
    bool Holds(double value) const;
    bool IsAllRow() const;
};

// ceil(100 k / n); 0 when n is 0.
int MbPositionPercentile(int k, int n);

class TMbColumnSet
{
public:
    // The visible rows of Definitions (nullptr or closed: no columns).
    // AllRowsAreColumns: every visible row takes part, checked or not (the
    // rows were filtered to the unchecked ones because "All" was checked).
    static TMbColumnSet FromDataSet(TDataSet* Definitions, bool AllRowsAreColumns);
    static TMbColumnSet FromRows(std::vector<TMbCriteriaRow> Rows, bool AllRowsAreColumns);

    bool Empty() const { return m_rows.empty(); }
    // The column-definition count of the page end (1 without definitions).
    int DefinitionCount() const { return m_rows.empty() ? 1 : int(m_rows.size()); }
    bool UsesPositions() const { return !m_rows.empty() && m_rows.front().UseRecPos; }
    int Category() const { return m_rows.empty() ? 0 : m_rows.front().CategoryId; }

    // The farm's column: 1 to 25, 26 when it counts in the all-farms
    // column only, -1 when it is left out.  With position rows the value is
    // the farm's position percentile of k in n.  A matching row whose
    // column number is outside 1 to 25 gives 26 and sets BadColumnSeen.
    int Place(int k, int n, double value) const;
    bool BadColumnSeen() const { return m_badColumnSeen; }

    const std::vector<TMbCriteriaRow>& Rows() const { return m_rows; }

private:
    std::vector<TMbCriteriaRow> m_rows;
    bool m_allRowsAreColumns = false;
    mutable bool m_badColumnSeen = false;
};

class TMbNetReturnList
{
public:
    // Every row of List (nullptr or closed: no list, every farm passes).
    static TMbNetReturnList FromDataSet(TDataSet* List);
    static TMbNetReturnList FromRows(std::vector<TMbCriteriaRow> Rows);

    // True without rows; otherwise whether a row after a first "All" row
    // holds value (Checked is not looked at).
    bool Passes(double value) const;

private:
    std::vector<TMbCriteriaRow> m_rows;
};

// Reads the current row of a criteria dataset (missing fields stay at
// their defaults).
TMbCriteriaRow ReadCriteriaRow(const TDataSet& Row);
