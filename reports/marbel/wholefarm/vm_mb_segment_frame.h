// TVmMb_Wf_SegmentFrame, the body every Marbel whole-farm page shares (and
// the enterprise pages build on): the report columns chosen by the report
// column code, the farm net-return filter, the farm queries over the
// ranking database, the farm loop that places each farm-year in a report
// column (cells 1 to 25) and in the all-farms cell 26, and the page written
// through a page sink.  A page says what is its own: its tables, how it
// reads and adds a farm, its derived values and its rows.
//
//     class TVmMb_Wf_Profitability_RepSeg : public TVmMb_Wf_SegmentFrame
//     {
//         QStringList Tables() const override { return {u"FM_Genin"_s, u"FM_Prflq"_s}; }
//         bool ReadFarm(const TMbFarmRows& rows, QString* failed) override;   // fill the records
//         void AddFarm(int column) override { MbAdd(netinc, column, prflq.NetFarmIncome); ... }
//         void Derive() override;                                            // ratios of sums
//         std::vector<TMbPageRow> PageRows() const override;
//     };
//
// Two forms: the table form reads one query per table, all with the same
// farm-years in the same order (checked farm-year by farm-year), and
// places a farm by its position percentile and sort value; the sort-view
// form makes a view of every farm's sort and net value and joins the
// page's one table to it.
//
// Failures are never shown as "no data": a query the database refuses or
// tables that do not pair up leave a note naming the page and the page
// prints nothing.  A farm-year whose row cannot be read is left out and
// counted in a note.  Views carry a suffix unique to the run and process
// and are dropped before the calculation ends.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "reporting/framework/vm_custom_report_segment.h"
#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/mb_column_placement.h"
#include "reports/marbel/wholefarm/mb_page_rows.h"

class TClientDataSet;
class TDataSet;
class TMbPageSink;
class TVmCustomReportEngine;

enum class TMbFrameForm { Table, SortView };

// Sort-view form: a table joined to the sort view, with a further
// condition on its rows (empty: none).
struct TMbJoinedTable
{
    QString table;
    QString condition;
};
// Sort-view form: one pass over tables joined to the sort view.  The first
// pass reads the farms (its tables paired farm-year by farm-year, as in the
// table form); a later pass reads one table's item rows, each placed by its
// own farm's sort and net value.
struct TMbSortViewPass
{
    std::vector<TMbJoinedTable> tables;
    bool farms = true;
};

// The current rows of one farm-year: in the table form one per table in
// the page's order, in the sort-view form the one joined row.
class TMbFarmRows
{
public:
    explicit TMbFarmRows(std::vector<TDataSet*> rows) : m_rows(std::move(rows)) { }
    const TDataSet& Table(int index) const { return *m_rows.at(size_t(index)); }
    int Count() const { return int(m_rows.size()); }

private:
    std::vector<TDataSet*> m_rows;
};

// Adds value to a farm's column (1 to 25) and to the all-farms cell; a
// column of 26 adds to the all-farms cell alone.
inline void MbAdd(r_reportarray& cells, int column, double value)
{
    if (column >= 1 && column < 26)
        cells[size_t(column - 1)] += value;
    cells[size_t(kAllFarmsColumn)] += value;
}

inline void MbCount(i_reportarray& counts, int column)
{
    if (column >= 1 && column < 26)
        ++counts[size_t(column - 1)];
    ++counts[size_t(kAllFarmsColumn)];
}

// Cell by cell: result[c] = f(c) for every cell (0-based index).
template <class F>
r_reportarray MbCells(F f)
{
    r_reportarray out{};
    for (size_t c = 0; c < out.size(); ++c)
        out[c] = f(c);
    return out;
}

class TVmMb_Wf_SegmentFrame : public TVmCustomReportSegment
{
public:
    explicit TVmMb_Wf_SegmentFrame(TVmCustomReporter* ReportParent);
    ~TVmMb_Wf_SegmentFrame() override;

    void DoInternalCalculations() override;
    // Writes the page to the reporter's engine.
    void Print() override;
    // The page step through any sink.
    void PrintTo(TMbPageSink& sink);

    // The notes the page left for the user (also in the engine's report
    // contents).
    const QStringList& Notes() const { return FNotes; }
    // The table form's farm tables: what later pages read again.  The
    // sort-view form reads through views of its own.
    std::optional<QStringList> TablesRead() const override;
    // The name of a working view of this run: base + run suffix.
    QString WorkingName(const QString& base) const { return base + FRunSuffix; }
    const QString& RunSuffix() const { return FRunSuffix; }
    bool Failed() const { return FFailed; }

    // Copied from the master; the page reads none of them.
    int FNumPrnCols = 0;
    int FYRS_PER_PAGE = 0;
    double FTitleWidthInch = 0;
    double FColWidthInch = 0;
    int FHelpContext;

    bool bMarbelHasData = false;
    bool bNoDataExists = false;
    bool abort = false;
    // The column definitions (nullptr when the report has none) and the
    // used farm net-return list (nullptr when not used).
    std::unique_ptr<TClientDataSet> cdsSortByItems;
    std::unique_ptr<TClientDataSet> cdsUsedNetList;
    // Farms added to each cell.
    i_reportarray numfarms{};

protected:
    virtual TMbFrameForm Form() const { return TMbFrameForm::Table; }
    // Table form: the page's tables in query order.  Sort-view form: the
    // one table joined to the sort view.
    virtual QStringList Tables() const = 0;
    virtual QString PageTitle() const = 0;
    virtual int PageLineCount() const = 0;
    virtual THeaderType PageHeaderType() const { return htFarm; }
    // The counts that decide which columns print and head the page.
    virtual const i_reportarray& PageFarmCounts() const { return numfarms; }
    // True: the page's rows carry its heading blocks (MbHeadings).
    virtual bool PageWritesHeadings() const { return false; }
    // True: two values (beginning, end) per column; called with the
    // number of printed columns.
    virtual bool PageTwoValueMode(int totalColumns) const { return false; }
    // Zeroes the page's own sums and counts (numfarms is the frame's).
    virtual void ZeroSums() = 0;
    // Reads the farm-year into the page's records; False (with the column
    // that failed) leaves the farm out.
    virtual bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) = 0;
    // Adds the farm just read to column (1 to 25, or 26: all farms only),
    // with MbAdd / MbCount.
    virtual void AddFarm(int column) = 0;
    // Sort-view form: the passes (by default one farm pass over Tables()).
    virtual std::vector<TMbSortViewPass> SortViewPasses() const;
    // A row of an item pass (pass 1, 2, ...) placed in column (1 to 25, or
    // 26); False with the column that failed leaves the row out.
    virtual bool AddItemRow(int pass, const TDataSet& row, int column, QString* failedColumn) { return true; }
    // The note when the farms cannot be read in net order (sort-view form).
    virtual QString SummedDataErrorNote() const;
    // Turns the sums into the page's derived cells.
    virtual void Derive() { }
    virtual std::vector<TMbPageRow> PageRows() const = 0;
    // False: though some column has its farms, none of the page's parts
    // has enough of its own to print, and the page is the too-few-farms
    // note.
    virtual bool PageHasRows() const { return true; }

    // Adds a note to the engine's report contents.
    void AddNote(const QString& note);
    TVmCustomReportEngine& Engine() const;
    // The sort view's columns TheSortByItem and TheNetIncItem of the
    // current farm (sort-view form).
    double FarmSortValue() const { return FFarmSortValue; }

private:
    struct Run;
    bool selectNetList(Run& run);
    void selectColumns(Run& run);
    bool openTableForm(Run& run);
    bool openSortViewForm(Run& run);
    bool openSortViewPasses(Run& run, const QString& view);
    bool joinLivestockFilter(Run& run, QString& view);
    bool convertNetBounds(Run& run, TClientDataSet& ordered);
    void farmLoop(Run& run);
    bool itemPass(Run& run, int pass, const QString& sql, int& unread, QString& unreadColumn);
    bool placeFarm(Run& run, int k, int n, const TDataSet& main, int& column);
    void fail(const QString& note);
    QString queryFailed(const QString& error) const;
    QString SortDescription() const;

    QString FRunSuffix;
    TMbColumnSet FColumns;
    TMbNetReturnList FNetList;
    QStringList FNotes;
    bool FFailed = false;
    double FFarmSortValue = 0;
};
