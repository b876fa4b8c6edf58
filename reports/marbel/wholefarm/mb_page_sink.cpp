/*
 * Prints Marbel pages by driving the report engine. StartPage has to run first: it sets the
 * engine's layout fields, prints the page header and keeps the definitions and report kind that
 * heading rows and EndPage use later. WriteRow then turns page rows into engine calls; plain value
 * rows go to the engine's own WriteItem, while the special kinds take their cells from
 * MbPrintedCells and are written here. Those writers share one pattern: the label, then the cells
 * from left to right, then an empty call that carries the HTML row end. EndPage closes the report.
 */
#include "reports/marbel/wholefarm/mb_page_sink.h"

#include "core/general_utilities.h"
#include "core/vm_decl.h"
#include "platform/text/delphi_text.h"
#include "reporting/report_texts.h"
#include "reporting/vm_custom_report_engine.h"

namespace {

// Section titles put this after the engine's htmColSpan, which opens the row, so the matching end
// string has to close the bold, the cell and the row.
const QString kBoldStart = QStringLiteral("<b>");
const QString kBoldRowEnd = QStringLiteral("</b> </td> </tr>");
const QString kRowEnd = QStringLiteral("</td> </tr>");
// A value over both cells (quantity and value) of a column.
const QString kSpannedCellStart =
    QStringLiteral("<td align=right colspan = 2 height = \"20\"> <font face=\"arial\" size=\"2\" font color =");

// The destinations drawn at measured positions rather than written as text or HTML. The column
// width test in StartPage and LandscapeDrawn use narrower lists that treat rdPDFScreen
// differently, so this helper cannot simply replace them.
bool DrawnDest(TReportDest dest)
{
    return dest == rdPrinter || dest == rdFancyScreen || dest == rdPDFFile || dest == rdPDFScreen;
}

} // namespace

std::vector<TMbPrintedCell> MbPrintedCells(const TMbPageRow& row, int MinimumFarms, bool ShowAverage)
{
    std::vector<TMbPrintedCell> cells;
    const auto add = [&](int index) {
        const int divisor = row.divisor[size_t(index)];
        const auto shown = [&](double value) {
            // The missing-value marker is kept undivided, since a divided marker would look like
            // an ordinary figure.
            if (row.divide && value != MissingValueMarker)
                value = SafeDivide(value, divisor);
            // Visibility and divisor are separate counts: with a minimum of 5, a cell visible for
            // 6 farms whose divisor is 2 is still printed, but as 0. This also overrides a missing
            // value.
            if (divisor < MinimumFarms && !row.paired)
                value = 0;
            return value;
        };
        cells.push_back({index + 1, shown(row.values[size_t(index)]), shown(row.begin[size_t(index)])});
    };
    // The all-farms cell depends on ShowAverage alone; its visibility count is not tested.
    if (ShowAverage)
        add(kAllFarmsColumn);
    for (int j = 0; j < kReportColumns; ++j) {
        if (row.visible[size_t(j)] >= MinimumFarms)
            add(j);
    }
    return cells;
}

void TMbEnginePageSink::StartPage(const TMbPageStart& start, const TReportControlData& controls)
{
    TVmCustomReportEngine& e = m_engine;
    e.CRE_PrintedHeader = false;
    e.iTotalColumns = start.totalColumns;
    e.InitOutputControl(start.title, start.farmCounts, start.batch, start.reportType, start.headerType, controls);
    e.iLineCount = start.lineCount;
    // These overrides follow InitOutputControl and precede the header calls, so the two-value
    // layout is in place when the headings are printed.
    if (start.twoValueMode) {
        const int columns = start.totalColumns;
        if (columns > 2)
            e.iFontSize = 8;
        e.iColumnWidth = 20;
        // The width is in characters and never below 80: with a label width of 40, three columns
        // give 100, while one column gives 60 and is raised to 80.
        e.ReportWidth = std::max(20 * columns + e.iLabelWidth, 80);
        e.rColumnInch = 2.0;
        const TReportDest dest = e.ReportDest;
        // Two or three columns keep the label width the engine already has. This must be settled
        // before the column width below, which divides what the label leaves over.
        if (start.labelInchByColumns && DrawnDest(dest)) {
            if (columns > 3)
                e.rLabelInch = 1.75;
            else if (columns == 1)
                e.rLabelInch = 2.0;
        }
        // The columns share the remaining page width, up to 2 inches each: 10 inches less a 1.75
        // inch label gives five columns 1.65 inches each.
        if (dest == rdPrinter || dest == rdFancyScreen || dest == rdPDFFile ||
            (start.labelInchByColumns && dest == rdPDFScreen))
            e.rColumnInch = std::min(SafeDivide(e.GetReportWidthInch() - e.rLabelInch, columns), 2.0);
    }
    // One more than the report columns, for the label column; section titles and spacers use this
    // to reach across the whole table.
    e.htmColSpan = e.GetColumnSpan(start.totalColumns + 1);
    m_definitions = start.definitions;
    m_reportKind = start.reportKind;
    // VmMb_NewPageHeader is not handed the sort text or the definitions, so the CRE_ fields must
    // be filled before the call. The printed flag, cleared at the top, is set by hand on this
    // path.
    if (start.headingsInRows) {
        e.CRE_showtitles = true;
        e.CRE_showfarms = true;
        e.CRE_SortedByDesc = start.sortDescription;
        e.CRE_SortByItems = start.definitions;
        e.VmMb_NewPageHeader({}, false);
        e.CRE_PrintedHeader = true;
    } else {
        e.StartPrinting_VmMb_Report(true, true, start.sortDescription, start.definitions);
    }
    // Without a section name of its own, the page goes under the engine's report name.
    e.NewScreenSection(start.screenSection.isEmpty() ? e.ReportName : start.screenSection, start.helpContext, 0, 0,
                       false);
}

void TMbEnginePageSink::WriteRow(const TMbPageRow& row)
{
    TVmCustomReportEngine& e = m_engine;
    switch (row.kind) {
    case TMbPageRow::Item:
        // The order of these tests is a precedence: a row with several flags set is written by the
        // first that matches, paired before quantity and value, then spanned, then decimals by
        // value.
        if (row.paired) {
            writePairedItem(row);
            break;
        }
        if (row.quantityValue) {
            writeQuantityItem(row);
            break;
        }
        if (row.spanned) {
            writeSpannedItem(row);
            break;
        }
        if (row.decimalsByValue)
            writeItemDecimalsByValue(row);
        else
            e.WriteItem(row.label, row.values, row.visible, row.divisor, row.decimals, row.divide, row.percent,
                        row.indent);
        break;
    case TMbPageRow::Section:
        // The font size falls back to the engine's current one, which StartPage may have lowered
        // to 8 for two-value pages.
        e.WriteOutput(true, e.MainFont, row.fontSize > 0 ? row.fontSize : e.iFontSize,
                      row.plain ? TFontStyles{} : TFontStyles{fsBold}, jLeft, e.GetPosInch(0), -1, 0, {}, row.label,
                      e.htmColSpan + kBoldStart, kBoldRowEnd);
        break;
    case TMbPageRow::Markup:
        e.WriteOutput(false, e.MainFont, e.iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), row.label, QString());
        break;
    case TMbPageRow::NewPage:
        // The old page is closed before the line count changes, and the count is set before the
        // header starts the new page. PageBreak, by contrast, leaves the line count alone.
        e.EndPage(false);
        e.iLineCount = row.lineCount;
        e.NewPageHeader({});
        if (e.ReportDest == rdHtmlFile || e.ReportDest == rdHtmlList)
            WriteRow(MbSpacer());
        break;
    case TMbPageRow::Spacer:
        e.WriteOutput(true, e.MainFont, e.iFontSize, {}, jLeft, e.GetPosInch(0), -1, 0, {}, QString(), e.htmColSpan,
                      kRowEnd);
        break;
    case TMbPageRow::Headings:
        // The block uses the definitions kept by StartPage; a row of farm counts alone turns off
        // the titles through the first argument.
        e.Add_VmMb_ColHeadings(!row.farmCountsOnly, true, row.visible, m_definitions);
        break;
    case TMbPageRow::PageBreak:
        e.NewPageHeader({});
        break;
    }
}

// Each printed column gets the beginning value half a column left of its
// right edge and the end value at the edge.
void TMbEnginePageSink::writePairedItem(const TMbPageRow& row)
{
    TVmCustomReportEngine& e = m_engine;
    writeLabel(row);
    // Both forms take 10 characters: a percentage is formatted to 8 and " %" adds two. A blank
    // beginning cell uses 10 spaces to match.
    const auto text = [&](double value) {
        return row.percent ? TVmCustomReportEngine::FormatReal(value, 8, row.decimals, true) + QStringLiteral(" %")
                           : TVmCustomReportEngine::FormatReal(value, 10, row.decimals, true);
    };
    int printed = 0;
    for (const TMbPrintedCell& c : MbPrintedCells(row, e.iMinimumFarms, e.bShowAverage)) {
        // Positions follow the printed cells, not the cell numbers, so hidden columns leave no
        // gap: cells 26, 3 and 7 land at positions 2, 3 and 4. Position 0 is where the label
        // starts.
        const double edge = e.GetPosInch(++printed + 1);
        // A blank beginning value is still written as a cell, which keeps the end value in its own
        // HTML column.
        const QString beginText = row.blankBegin ? Spaces(10) : text(c.begin);
        e.WriteOutput(false, e.MainFont, e.iFontSize, {}, jRight, edge - e.rColumnInch / 2, -1, 0, {}, beginText,
                      e.GetCellStart(c.begin), kHtmlCellEnd);
        e.WriteOutput(false, e.MainFont, e.iFontSize, {}, jRight, edge, -1, 0, {}, text(c.value),
                      e.GetCellStart(c.value), kHtmlCellEnd);
    }
    e.WriteOutput(true, e.MainFont, e.iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlRowEnd, QString());
}

// Writes the label and leaves the line open for the cells. The label is padded to the engine's
// label width so that text columns line up; an indent shifts the drawn position by 0.15 inch and
// leaves the HTML cell start unchanged.
void TMbEnginePageSink::writeLabel(const TMbPageRow& row)
{
    TVmCustomReportEngine& e = m_engine;
    e.WriteOutput(false, e.MainFont, e.iFontSize, {}, jLeft, e.GetPosInch(0) + (row.indent ? 0.15 : 0.0), -1, 0, {},
                  LeftJustify(row.label, e.iLabelWidth, false), kHtmlLabelCellStart, kHtmlCellEnd);
}

// The quantity in the first half of each column, the value at its edge.
void TMbEnginePageSink::writeQuantityItem(const TMbPageRow& row)
{
    TVmCustomReportEngine& e = m_engine;
    writeLabel(row);
    // Quantity and value split the column's characters evenly: a width of 20 gives 10 each, and an
    // odd width loses one to the whole-number division.
    const int half = e.iColumnWidth / 2;
    int column = 1;
    for (const TMbPrintedCell& c : MbPrintedCells(row, e.iMinimumFarms, e.bShowAverage)) {
        const double edge = e.GetPosInch(++column);
        e.WriteOutput(false, e.MainFont, e.iFontSize, {}, jRight, edge - e.rColumnInch / 2, -1, 0, {},
                      TVmCustomReportEngine::FormatReal(c.begin, half, row.quantityDecimals, false),
                      e.GetCellStart(c.begin), kHtmlCellEnd);
        e.WriteOutput(false, e.MainFont, e.iFontSize, {}, jRight, edge, -1, 0, {},
                      TVmCustomReportEngine::FormatReal(c.value, half, row.decimals, false), e.GetCellStart(c.value),
                      kHtmlCellEnd);
    }
    e.WriteOutput(true, e.MainFont, e.iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlRowEnd, QString());
}

// Writes one figure per column with the full column width. In HTML the cell spans two, so the row
// keeps the same number of table columns as the quantity-and-value rows around it.
void TMbEnginePageSink::writeSpannedItem(const TMbPageRow& row)
{
    TVmCustomReportEngine& e = m_engine;
    writeLabel(row);
    const bool drawn = DrawnDest(e.ReportDest);
    int column = 1;
    for (const TMbPrintedCell& c : MbPrintedCells(row, e.iMinimumFarms, e.bShowAverage)) {
        // The constant stops inside the font tag, so the colour and the closing bracket must
        // follow it directly. Drawn destinations get no markup.
        const QString start =
            drawn ? QString() : kSpannedCellStart + TVmCustomReportEngine::GetRealColor(c.value) + QLatin1Char('>');
        e.WriteOutput(false, e.MainFont, e.iFontSize, {}, jRight, e.GetPosInch(++column), -1, 0, {},
                      TVmCustomReportEngine::FormatReal(c.value, e.iColumnWidth, row.decimals, false), start,
                      kHtmlCellEnd);
    }
    e.WriteOutput(true, e.MainFont, e.iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlRowEnd, QString());
}

void TMbEnginePageSink::writeItemDecimalsByValue(const TMbPageRow& row)
{
    TVmCustomReportEngine& e = m_engine;
    writeLabel(row);
    int column = 1;
    for (const TMbPrintedCell& cell : MbPrintedCells(row, e.iMinimumFarms, e.bShowAverage)) {
        // The test sees the figure after division: 3 over 4 farms is 0.75 and gets 3 decimals.
        // Zero, 1 and negative fractions such as -0.5 keep the row's own decimals.
        const int decimals = cell.value > 0 && cell.value < 1 ? 3 : row.decimals;
        e.WriteOutput(false, e.MainFont, e.iFontSize, {}, jRight, e.GetPosInch(++column), -1, 0, {},
                      TVmCustomReportEngine::FormatReal(cell.value, e.iColumnWidth, decimals, false),
                      e.GetCellStart(cell.value), kHtmlCellEnd);
    }
    e.WriteOutput(true, e.MainFont, e.iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlRowEnd, QString());
}

// Compares the engine's page size in pixels, and does so just for the printer, the fancy screen
// and PDF files; other destinations, rdPDFScreen included, give false, as does a square page.
bool TMbEnginePageSink::LandscapeDrawn(const TVmCustomReportEngine& engine)
{
    const TReportDest dest = engine.ReportDest;
    if (dest != rdPrinter && dest != rdFancyScreen && dest != rdPDFFile)
        return false;
    return engine.GetPageWidthPixels() > engine.GetPageHeightPixels();
}

void TMbEnginePageSink::EndPage(const i_reportarray& numfarms, int DefinitionCount, const TReportControlData& controls,
                                const QString& queryDesc)
{
    // The report end is written while the page is still open, and the page is closed after it. The
    // report kind is the one StartPage stored.
    m_engine.EndReport(numfarms, DefinitionCount, queryDesc, controls.reportoptrecnum, m_reportKind, nullptr);
    m_engine.EndPage(false);
}
