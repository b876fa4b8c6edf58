/*
 * Prints the finished result table as fixed-width text with HTML markup alongside. Print measures
 * the labels, sends each group of columns through printColumnGroup, and ends with the selections
 * on a page of their own. A group first stores its heading and farm count lines in members,
 * because breakPage has to repeat them when the rows run over a page. The definition table
 * supplies the format of a row and the result table its label and values, so both are read in
 * step. FTableOpen keeps the HTML table tags paired across pages.
 */
#include "reports/summary/vm_summ_rep_segment.h"

#include <algorithm>

#include "core/general_utilities.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/summary/dm_vm_summ_rep_output.h"
#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_texts.h"
#include "reports/summary/vm_summ_rep_module.h"

using namespace summary;

namespace {

const QString kCellStart = QStringLiteral("<td align=\"right\" nowrap>");
const QString kHeadStart = QStringLiteral("<th align=\"right\" nowrap>");

// The rows of a commercial borrower's statement header, which its summary
// does not print.
bool isHiddenCnIRow(const QString& field)
{
    for (const char* name : {"Title", "CNI_PeriodEndDate", "CNI_MonthsInPeriod", "CNI_StatementType"}) {
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString dataSourceText(int code)
{
    switch (code) {
    case SourceSorvik:
        return kSorvik;
    case SourceSchF:
        return kSchF;
    case SourceUnknown:
        return kUnknown;
    }
    return kMultiple;
}

TFontStyles stylesOf(int fontStyle)
{
    TFontStyles styles;
    for (const TFontStyle style : {fsBold, fsItalic, fsUnderline, fsStrikeOut}) {
        if (fontStyle & style)
            styles |= style;
    }
    return styles;
}

// One-line criteria: the title, two blanks and the marked rows' descriptions.
void addCriterion(QStringList& lines, TDataSet* list, const QString& title, bool evenWithAll = false)
{
    // A list that is missing or closed adds no line, so the callers need not check which options
    // are loaded.
    if (!list || !list->Active())
        return;
    AddCheckedItemsToLines(true, list, !evenWithAll, QString(), QStringLiteral("Description"), QStringLiteral("; "),
                           title, false, lines);
}

} // namespace

// What the printer needs of a definition row.
struct TVmSummRep_Wf_Segment::RowFormat
{
    int code = 0;
    QString field;
    // TitleData prints the label alone and NumberData formatted numbers; a TextData row has text
    // in its cells only when its code is DataSourceCode.
    int dataType = 0;
    int fontStyle = 0;
    bool showZero = false;
    bool isPercent = false;
    int decimals = 0;
    QString label;
};

// Only kCnIRepType gets the commercial wording; any other type takes the farm criteria. The gross
// and asset lists serve both branches under different titles, so a change to those lists shows in
// both kinds of report.
QStringList SummarySelectionLines(int ReportType, TdmVelmorDbClient& c)
{
    QStringList lines;
    if (ReportType == kCnIRepType) {
        // The years chosen for this report, not those of another report kind.
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptYears(), kSelYear, true);
        // The valuation is not an option list, so a commercial report always has this line: 1
        // means market, any other value cost.
        lines << kSelAssetValuation + (c.FCnI_MarketOrCost == 1 ? kSelMarket : kSelCost);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptFmBusType(), kSelBusinessType);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptFmGross(), kSelNetSales);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptCNI_NetRet(), kSelProfitability);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptFmAsset(), kSelTotalAssets);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptCnI_DtoE(), kSelDebtToEquity);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptBranchInfo(), kSelBranches);
    } else {
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptYears(), kSelYears, true);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptFmType(), kSelFarmType);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptFmGross(), kSelGrossFarmIncome);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptFmNetRet(), kSelNetFarmIncome);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptFmAsset(), kSelTotalFarmAssets);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptFmDtoA(), kSelDebtToAsset);
        addCriterion(lines, c.RunTimeOptions().RTcdsRepOptBranchInfo(), kSelBranches);
    }
    return lines;
}

TVmSummRep_Wf_Segment::TVmSummRep_Wf_Segment(TVmCustomReporter* Reporter)
    : TVmCustomReportSegment(Reporter), FHelpContext(kSegmentHelp)
{
    // The callback holds this segment's address, so the object must stay where it was built for as
    // long as the callback can run.
    FPageHeader = [this] { WriteSummPageHeader(); };
}

TVmSummReporter* TVmSummRep_Wf_Segment::Reporter() const
{
    return static_cast<TVmSummReporter*>(TVmCustomReportSegment::Reporter());
}

// FLabelWidth is zero until Print has measured the labels, and until then nothing is padded. Text
// longer than the width stays whole, as a long selection line may be.
QString TVmSummRep_Wf_Segment::padded(const QString& Text) const
{
    return Text.leftJustified(FLabelWidth, QLatin1Char(' '));
}

// Position counts from 1 for the first value column on the page, whatever its number in the table.
// With the default widths position 1 lies at 2.25 + 0.875 = 3.125 inches and position 6 at 7.5.
double TVmSummRep_Wf_Segment::columnInch(int Position) const
{
    return FTitleWidthInch + Position * FColWidthInch;
}

// The HTML destinations get one table per page of a column group; the
// markup items are empty texts, which the other destinations do not show.
void TVmSummRep_Wf_Segment::setTableOpen(bool Open)
{
    // Asking for the state already reached writes nothing, so newPage can close the table without
    // knowing whether one was opened.
    if (FTableOpen == Open)
        return;
    TVmCustomReportEngine& engine = Reporter()->Engine();
    engine.WriteOutput(false, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, {}, QString(),
                       Open ? QStringLiteral("<table>") : QStringLiteral("</table>"), QString());
    FTableOpen = Open;
}

void TVmSummRep_Wf_Segment::newPage()
{
    // The closing tag must go out before the page header, or the header's title and paragraph
    // would land inside the table.
    setTableOpen(false);
    Reporter()->Engine().NewPageHeader(FPageHeader);
}

// Continues the same column group on a new page. The headings come from the lines printColumnGroup
// stored, now with the farm counts, since the first result row that holds them is not reached
// again in this group.
void TVmSummRep_Wf_Segment::breakPage()
{
    TVmCustomReportEngine& engine = Reporter()->Engine();
    newPage();
    setTableOpen(true);
    WriteSummColumnHeadings(true);
    engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, FPageHeader, QString(), QString(),
                       QString());
    FRowsOnPage = 0;
}

void TVmSummRep_Wf_Segment::Print()
{
    TVmCustomReportEngine& engine = Reporter()->Engine();
    TdmVmSummRepOutput& output = *Reporter()->Output();
    FPrintedHeader = false;
    engine.iFontSize = 8;
    engine.PrintHeadings = true;

    // The width is taken over all definition rows, even those marked InternalUse that are not
    // printed, so a long label there widens the label column too.
    FLabelWidth = 0;
    TClientDataSet* defs = output.cdsReportDef;
    for (defs->First(); !defs->Eof(); defs->Next())
        FLabelWidth =
            std::max(FLabelWidth, int(defs->FieldByName(QStringLiteral("DisplayDescription"))->AsString().size()));

    const int columns = output.iFinalReportColCount;
    if (columns == 0) {
        // The note is the whole report.
        newPage();
        engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, FPageHeader, kNotEnoughData,
                           QStringLiteral("<p>"), QStringLiteral("</p>"));
        return;
    }
    // Column 0 holds the average, the others start at 1, and the count includes the average when
    // it is printed. In groups of six, seven columns with an average print as 0 to 5 and 6,
    // without it as 1 to 6 and 7.
    const int first = output.bPrintAverageCol ? 0 : 1;
    const int last = first + columns - 1;
    for (int start = first; start <= last; start += FYRS_PER_PAGE) {
        newPage();
        printColumnGroup(start, std::min(last, start + FYRS_PER_PAGE - 1));
    }
    newPage();
    writeSelections();
}

void TVmSummRep_Wf_Segment::printColumnGroup(int FirstColumn, int LastColumn)
{
    TdmVmSummRepOutput& output = *Reporter()->Output();
    TClientDataSet* headings = output.cdsFinalReportHeadings;
    TClientDataSet* results = output.cdsFinalReportResults;
    FRowsOnPage = 0;
    setTableOpen(true);
    FHeaderLine1.clear();
    FHeaderLine2.clear();
    FFarmCountLine.clear();
    results->First();
    for (int k = FirstColumn; k <= LastColumn; ++k) {
        const QString name = QString::number(k);
        // The heading table holds one heading line per row: its first row fills the upper line and
        // its second the lower, so the cursor goes back to the start for each column.
        headings->First();
        // A blank and 12 characters make 13, the same width as the number cells in writeRow, which
        // keeps the headings above their values in plain text.
        FHeaderLine1 << Format(QStringLiteral(" %12s"),
                               {headings->FieldByName(QStringLiteral("HeadCol") + name)->AsString()});
        headings->Next();
        FHeaderLine2 << Format(QStringLiteral(" %12s"),
                               {headings->FieldByName(QStringLiteral("HeadCol") + name)->AsString()});
        FFarmCountLine << Format(QStringLiteral(" %12s"),
                                 {results->FieldByName(QStringLiteral("DataCol") + name)->AsString()});
    }
    WriteSummColumnHeadings(false);

    const bool commercial = Reporter()->VmDbConn()->CurrentRepType() == kCnIRepType;
    TClientDataSet* defs = output.cdsReportDef;
    results->First();
    // The walk takes the result table to have no row for an InternalUse definition, so that one is
    // skipped without moving the result cursor. Every other definition moves both, and the loop
    // ends with whichever table ends first.
    for (defs->First(); !defs->Eof() && !results->Eof(); defs->Next()) {
        if (defs->FieldByName(QStringLiteral("InternalUse"))->AsBoolean())
            continue;
        RowFormat row;
        row.code = defs->FieldByName(QStringLiteral("HistoricCode"))->AsInteger();
        row.field = defs->FieldByName(QStringLiteral("DBFieldName"))->AsString();
        row.dataType = defs->FieldByName(QStringLiteral("DataType"))->AsInteger();
        row.fontStyle = defs->FieldByName(QStringLiteral("FontStyle"))->AsInteger();
        row.showZero = defs->FieldByName(QStringLiteral("ShowZero"))->AsBoolean();
        row.isPercent = defs->FieldByName(QStringLiteral("IsPercent"))->AsBoolean();
        row.decimals = defs->FieldByName(QStringLiteral("DecimalPlaces"))->AsInteger();
        row.label = results->FieldByName(QStringLiteral("DisplayDescription"))->AsString();
        if (row.code == PageBreakCode) {
            breakPage();
        } else {
            // The count is tested before the row is written and raised after it, so the break
            // comes when kRowsPerPage + 1 rows stand on the page.
            if (FRowsOnPage > kRowsPerPage)
                breakPage();
            if (!(commercial && isHiddenCnIRow(row.field)))
                writeRow(row, FirstColumn, LastColumn);
        }
        // Page break and hidden rows must move the result cursor too, or each later label and
        // value would be printed with the format of the wrong definition.
        results->Next();
    }
}

void TVmSummRep_Wf_Segment::writeRow(const RowFormat& Row, int FirstColumn, int LastColumn)
{
    TVmCustomReportEngine& engine = Reporter()->Engine();
    TClientDataSet* results = Reporter()->Output()->cdsFinalReportResults;
    const TFontStyles style = stylesOf(Row.fontStyle);
    // A title row has no value cells, so its label must also close the table row; in other rows
    // the last value cell does.
    const bool cells = Row.dataType != TitleData;
    engine.WriteOutput(false, engine.MainFont, engine.iFontSize, style, jLeft, -1, -1, 0, FPageHeader,
                       padded(Row.label), QStringLiteral("<tr><td nowrap>"),
                       cells ? QStringLiteral("</td>") : QStringLiteral("</td></tr>"));
    if (cells) {
        for (int k = FirstColumn; k <= LastColumn; ++k) {
            const TField* field = results->FieldByName(QStringLiteral("DataCol") + QString::number(k));
            QString cell;
            if (Row.dataType == NumberData) {
                const double v = field->AsFloat();
                const QString d = QString::number(Row.decimals);
                // Zero is shown as a dash unless the row asks for zeros. All forms are 12 wide
                // while the number fits: a percentage takes 10 places, a blank and the sign, the
                // dash 10 blanks before it and one after. A percentage is not multiplied, so 45.3
                // prints as 45.3 %.
                if (v != 0.0 || Row.showZero)
                    cell = Row.isPercent ? Format(QStringLiteral("%10.") + d + QStringLiteral("n %%"), {v})
                                         : Format(QStringLiteral("%12.") + d + QStringLiteral("n"), {v});
                else
                    cell = Spaces(10) + QStringLiteral("- ");
            } else if (Row.dataType == TextData && Row.code == DataSourceCode) {
                cell = dataSourceText(field->AsInteger());
            }
            const bool lastCell = k == LastColumn;
            // The position counts within the group: in a group from 6 to 11, column 6 is printed
            // at position 1.
            engine.WriteOutput(false, engine.MainFont, engine.iFontSize, style, jRight, columnInch(k - FirstColumn + 1),
                               -1, 0, FPageHeader, QLatin1Char(' ') + cell, kCellStart,
                               lastCell ? QStringLiteral("</td></tr>") : QStringLiteral("</td>"));
        }
    }
    engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, FPageHeader, QString(), QString(),
                       QString());
    ++FRowsOnPage;
}

// Runs as the page header callback itself, so its own writes are given no callback.
void TVmSummRep_Wf_Segment::WriteSummPageHeader()
{
    TVmCustomReportEngine& engine = Reporter()->Engine();
    const QString title = Reporter()->GetReportDescription();
    const QString shown = FPrintedHeader ? Format(kContinuedTitle, {title}) : title;
    engine.NewScreenSection(shown, FHelpContext, 0, 0, true);
    const double width = engine.GetReportWidthInch();
    const auto centred = [&](const QString& text, const QString& start, const QString& end) {
        engine.WriteOutput(true, engine.HeadingFont, engine.iFontSize, engine.FontStyleHeading, jCenter, 0, -1, width,
                           {}, CenterText(text, engine.ReportWidth), start, end);
    };
    centred(shown, QStringLiteral("<h3 align=\"center\">"), QStringLiteral("</h3>"));
    centred(QLatin1Char('(') + Reporter()->GetReportSortedByDesc() + QLatin1Char(')'),
            QStringLiteral("<p align=\"center\">"), QStringLiteral("</p>"));
    engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(),
                       QString());
    FPrintedHeader = true;
}

void TVmSummRep_Wf_Segment::WriteSummColumnHeadings(bool WithFarmCount)
{
    TVmCustomReportEngine& engine = Reporter()->Engine();
    const auto headingLine = [&](const QStringList& items, TFontStyles style, const QString& label, bool heading) {
        const QString cellStart = heading ? kHeadStart : kCellStart;
        const QString cellEnd = heading ? QStringLiteral("</th>") : QStringLiteral("</td>");
        // An empty label is still padded to the full width, or the headings in plain text would
        // start at the left edge.
        engine.WriteOutput(false, engine.MainFont, engine.iFontSize, style, jLeft, -1, -1, 0, FPageHeader,
                           padded(label), QStringLiteral("<tr><td nowrap>"), QStringLiteral("</td>"));
        for (int i = 0; i < items.size(); ++i)
            engine.WriteOutput(false, engine.MainFont, engine.iFontSize, style, jRight, columnInch(i + 1), -1, 0,
                               FPageHeader, items[i], cellStart,
                               i + 1 == items.size() ? cellEnd + QStringLiteral("</tr>") : cellEnd);
        engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, FPageHeader, QString(),
                           QString(), QString());
    };
    for (const QStringList* items : {&FHeaderLine1, &FHeaderLine2}) {
        // Each item is at least 13 blanks, so only the trimmed text shows whether a heading line
        // has content.
        if (!items->join(QString()).trimmed().isEmpty())
            headingLine(*items, engine.FontStyleHeading, QString(), true);
    }
    if (WithFarmCount && !FFarmCountLine.join(QString()).trimmed().isEmpty())
        headingLine(FFarmCountLine, {}, kNumberOfFarms, false);
}

void TVmSummRep_Wf_Segment::writeSelections()
{
    TVmCustomReportEngine& engine = Reporter()->Engine();
    for (int i = 0; i < 2; ++i)
        engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, FPageHeader, QString(),
                           QString(), QStringLiteral("<br>"));
    engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, 0, -1, 0, FPageHeader,
                       padded(kReportSelections), QStringLiteral("<p>"), QStringLiteral("<br>"));
    TdmVelmorDbClient& client = *Reporter()->VmDbConn()->VelmorFileTables();
    // The type comes from the connection's current report, the same source printColumnGroup uses
    // to hide the commercial header rows.
    for (const QString& line : SummarySelectionLines(Reporter()->VmDbConn()->CurrentRepType(), client))
        engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, 0.25, -1, 0, FPageHeader, padded(line),
                           QString(), QStringLiteral("<br>"));
}
