// A page sink that keeps what a Marbel page writes: the page start, every
// row and the page end, for tests that check figures and row order without
// parsing output.
#pragma once

#include <QString>
#include <vector>

#include "core/vm_decl.h"
#include "reports/marbel/wholefarm/mb_page_sink.h"

class RecordingPageSink : public TMbPageSink
{
public:
    void StartPage(const TMbPageStart& s, const TReportControlData& controls) override
    {
        ++starts;
        start = s;
        minimumFarms = controls.iMinimumFarms;
        showAverage = controls.showaveragecol;
    }
    void WriteRow(const TMbPageRow& row) override { rows.push_back(row); }
    void EndPage(const i_reportarray& numfarms, int DefinitionCount, const TReportControlData&, const QString&) override
    {
        ++ends;
        endFarms = numfarms;
        definitionCount = DefinitionCount;
    }

    // The value row with that label (trimmed), nullptr when there is none.
    const TMbPageRow* item(const QString& label) const
    {
        for (const TMbPageRow& row : rows) {
            if (row.kind == TMbPageRow::Item && row.label.trimmed() == label.trimmed())
                return &row;
        }
        return nullptr;
    }
    // What the row prints in cell (1 to 26); NaN when the cell is not printed.
    double printed(const TMbPageRow& row, int cell) const
    {
        for (const TMbPrintedCell& c : MbPrintedCells(row, minimumFarms, showAverage)) {
            if (c.cell == cell)
                return c.value;
        }
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::vector<int> printedCells(const TMbPageRow& row) const
    {
        std::vector<int> cells;
        for (const TMbPrintedCell& c : MbPrintedCells(row, minimumFarms, showAverage))
            cells.push_back(c.cell);
        return cells;
    }

    int starts = 0;
    int ends = 0;
    TMbPageStart start;
    std::vector<TMbPageRow> rows;
    i_reportarray endFarms{};
    int definitionCount = 0;
    int minimumFarms = 0;
    bool showAverage = false;
};
