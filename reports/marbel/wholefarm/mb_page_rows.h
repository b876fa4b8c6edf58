// The rows of a Marbel page as data: a page lists its value rows, section
// titles, spacers and extra heading blocks in print order, and the frame
// hands them to a page sink (the report engine, or a recording sink in
// tests).  MbPrintedCells tells which cells a value row prints and with
// what number, by the engine's rules, so tests can check figures without
// parsing output.
//
//     rows.push_back(MbItem(u"Net farm income"_s, netinc, numfarms, numfarms, 0, true));
//     rows.push_back(MbItem(u"Rate of return on assets"_s, roa, numfarms, numfarms, 1, false, true));
#pragma once

#include <QString>
#include <vector>

#include "reporting/report_types.h"

struct TMbPageRow
{
    enum Kind { Item, Section, Spacer, Headings, PageBreak };
    Kind kind = Item;
    // The label of a value row, the title of a section.
    QString label;
    r_reportarray values{};
    // Which report columns print (cells reaching the minimum farm count);
    // for a heading block, the farm counts it shows.
    i_reportarray visible{};
    // The counts a value is divided by, and which cells print 0.
    i_reportarray divisor{};
    int decimals = 0;
    bool divide = false;
    bool percent = false;
    bool indent = false;
    // Two-value rows (beginning and end of year in each column): the
    // beginning values, and whether the beginning cells stay blank.  Zero
    // prints as 0 in them and no cell is zeroed for too few farms.
    bool paired = false;
    r_reportarray begin{};
    bool blankBegin = false;
};

inline TMbPageRow MbItem(const QString& label, const r_reportarray& values, const i_reportarray& visible,
                         const i_reportarray& divisor, int decimals, bool divide, bool percent = false,
                         bool indent = false)
{
    return TMbPageRow{TMbPageRow::Item, label, values, visible, divisor, decimals, divide, percent, indent};
}

inline TMbPageRow MbSection(const QString& title)
{
    TMbPageRow row;
    row.kind = TMbPageRow::Section;
    row.label = title;
    return row;
}

inline TMbPageRow MbSpacer()
{
    TMbPageRow row;
    row.kind = TMbPageRow::Spacer;
    return row;
}

// A further block of column headings with these farm counts, for a page
// with a second section on the same page.
inline TMbPageRow MbHeadings(const i_reportarray& counts)
{
    TMbPageRow row;
    row.kind = TMbPageRow::Headings;
    row.visible = counts;
    return row;
}

// A new page with the page header, on drawn destinations.
inline TMbPageRow MbPageBreak()
{
    TMbPageRow row;
    row.kind = TMbPageRow::PageBreak;
    return row;
}

// One printed value: the cell (1 to 26) and the number the engine formats
// (for a two-value row also the beginning value).
struct TMbPrintedCell
{
    int cell = 0;
    double value = 0;
    double begin = 0;
};

// The cells a value row prints, in print order (the all-farms cell first
// when shown, then cells 1 to 25 whose visibility count reaches
// MinimumFarms): each value divided by its divisor count when the row
// divides (a missing value stays missing), 0 when that count is below the
// minimum.
std::vector<TMbPrintedCell> MbPrintedCells(const TMbPageRow& row, int MinimumFarms, bool ShowAverage);
