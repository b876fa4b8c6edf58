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
    // Markup: an item that carries only its HTML start (label), on the same
    // line.  NewPage: the page ends and the next starts with the engine's
    // page header (lineCount lines), after a spacer on HTML destinations.
    enum Kind { Item, Section, Spacer, Headings, PageBreak, Markup, NewPage };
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
    // A section title in the engine's style without bold, and in this font
    // size (0: the engine's).
    bool plain = false;
    int fontSize = 0;
    // A value strictly between 0 and 1 prints with 3 decimals, others with
    // `decimals`.
    bool decimalsByValue = false;
    // A heading block of the farm counts alone, no column titles.
    bool farmCountsOnly = false;
    // Pages with two figures per column under "Quantity" and "Value"
    // (livestock): a spanned value row prints one figure per column in a
    // cell over both; a quantity-and-value row keeps its quantities in
    // `begin` and prints them, with quantityDecimals, half a column left of
    // the values.  Both zero a cell of too few farms like a plain row.
    bool spanned = false;
    bool quantityValue = false;
    int quantityDecimals = 2;
    int lineCount = 0;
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

// A quantity-and-value row: the quantities and values of each cell.
inline TMbPageRow MbQuantityItem(const QString& label, const r_reportarray& quantities, const r_reportarray& values,
                                 const i_reportarray& visible, const i_reportarray& divisor, int quantityDecimals,
                                 int decimals, bool divide, bool indent = false)
{
    TMbPageRow row = MbItem(label, values, visible, divisor, decimals, divide, false, indent);
    row.quantityValue = true;
    row.begin = quantities;
    row.quantityDecimals = quantityDecimals;
    return row;
}

// A line of text across the columns, not bold.
inline TMbPageRow MbPlainSection(const QString& title)
{
    TMbPageRow row = MbSection(title);
    row.plain = true;
    return row;
}

// HTML markup written as it stands (a table end, say); nothing on paper.
inline TMbPageRow MbMarkup(const QString& html)
{
    TMbPageRow row;
    row.kind = TMbPageRow::Markup;
    row.label = html;
    return row;
}

// The rest goes on a new page of lineCount lines.
inline TMbPageRow MbNewPage(int lineCount)
{
    TMbPageRow row;
    row.kind = TMbPageRow::NewPage;
    row.lineCount = lineCount;
    return row;
}

// A "Number of farms" row with these counts, for a sub-section.
inline TMbPageRow MbFarmCountRow(const i_reportarray& counts)
{
    TMbPageRow row;
    row.kind = TMbPageRow::Headings;
    row.visible = counts;
    row.farmCountsOnly = true;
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
// (for a two-value row also the beginning value, for a quantity-and-value
// row the quantity).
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
