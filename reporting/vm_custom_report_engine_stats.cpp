// The report engine's statistics layout: column geometry, value rows,
// number texts and the end of a statistics report.
#include "core/general_utilities.h"
#include "platform/text/delphi_text.h"
#include "reporting/report_texts.h"
#include "reporting/vm_custom_report_engine.h"

namespace {

bool IsDrawnDest(TReportDest dest)
{
    return dest == rdPrinter || dest == rdFancyScreen || dest == rdPDFFile || dest == rdPDFScreen;
}

} // namespace

// Set ReportDest and iTotalColumns before this call: both decide the column geometry worked out
// here, and later changes to them do not recompute it. Page headers and value rows then read the
// stored members.
void TVmCustomReportEngine::InitOutputControl(const QString& RepTitle, const i_reportarray& numfarms, bool doingbatch,
                                              TReportType rep_type, THeaderType header_type,
                                              const TReportControlData& ReportControls)
{
    ReportName = RepTitle;
    bBatchReport = doingbatch;
    ReportType = rep_type;
    HeaderType = header_type;
    iFontSize = 10;
    sTableNumber.clear();
    sGroupTitle1 = ReportControls.sReportTitle1;
    sGroupTitle2 = ReportControls.sReportTitle2;
    // Other report types keep the description, so a caller may have set it before this call.
    if (rep_type == rtFarm || rep_type == rtNone)
        sEnterpriseDesc.clear();
    sLeftFooter = ReportControls.sFooter;
    sRightFooter = ReportControls.sCopyright;
    if (rep_type != rtNone) {
        iLabelWidth = 35;
        iColumnWidth = 12;
        // Width in characters for text output: three columns need 35 + 36 = 71 and get the minimum
        // of 80, four columns get 83.
        ReportWidth = std::max(80, 35 + 12 * iTotalColumns);
        rLabelInch = iTotalColumns == 1 ? 3.25 : 2.0;
        rColumnInch = 1.5;
        // The test for columns above zero also guards the division. With 7.5 printable inches and
        // a 2 inch label, three columns would get 1.83 inches and are capped at 1.5; ten get 0.55,
        // which falls under 0.65 and brings the font down to 8.
        if (IsDrawnDest(ReportDest) && iTotalColumns > 0) {
            rColumnInch = std::min((GetReportWidthInch() - rLabelInch) / iTotalColumns, 1.5);
            if (rColumnInch < 0.65)
                iFontSize = 8;
        }
    }
    // These counts later decide which columns get a heading, so they must agree with the
    // totnumfarms that WriteItem is given.
    iNumberFarms = numfarms;
    iMinimumFarms = ReportControls.iMinimumFarms;
    bShowAverage = ReportControls.showaveragecol;
    bPanelDataReport = ReportControls.PanelDataReport;
    iPanelDataFarmYr = ReportControls.PanelDataFarmYr;
    iPanelDataRepYr1 = ReportControls.PanelDataRepYr1;
    iPanelDataRepYrX = ReportControls.PanelDataRepYrX;
}

// The table is centred on the printable width: column 0 is the label's
// left edge, column n the left edge of data column n (and the right edge
// of data column n - 1).
double TVmCustomReportEngine::GetPosInch(int column) const
{
    if (!IsDrawnDest(ReportDest))
        return 0.0;
    // With 7.5 printable inches, a 2 inch label and three columns of 1.5, the spare inch is
    // halved: the label starts at 0.5, data column 1 at 2.5, and position 4, the right edge of the
    // last column, is 7.0.
    const double left = (GetReportWidthInch() - rLabelInch - iTotalColumns * rColumnInch) / 2;
    if (column == 0)
        return left;
    return left + rLabelInch + (column - 1) * rColumnInch;
}

QString TVmCustomReportEngine::GetColumnSpan(int columns) const
{
    if (IsDrawnDest(ReportDest))
        return QString();
    return kHtmlSpanCellStart + QString::number(columns) + kHtmlSpanCellRest + kHtmlBlack + QLatin1Char('>');
}

QString TVmCustomReportEngine::FormatInt(int intnum, int numwidth, bool showzero)
{
    // The dash and its trailing blank take two places, so a suppressed zero is as wide as a number
    // and text columns stay aligned.
    if (intnum == 0 && !showzero)
        return Spaces(numwidth - 2) + QStringLiteral("- ");
    return Format(QLatin1Char('%') + QString::number(numwidth) + QLatin1Char('d'), {intnum});
}

QString TVmCustomReportEngine::FormatReal(double realnum, int numwidth, int decpts, bool showzero)
{
    // The marker is recognised by exact equality, so no arithmetic may touch a missing value
    // before it gets here.
    if (realnum == MissingValueMarker)
        return Spaces(numwidth - 3) + kNotAvailable;
    if (realnum == 0 && !showzero)
        return Spaces(numwidth - 2) + QStringLiteral("- ");
    // A width of 12 with 2 decimals builds the pattern "%12.2n", in which n is Delphi's number
    // format with thousands separators.
    return Format(QLatin1Char('%') + QString::number(numwidth) + QLatin1Char('.') + QString::number(decpts) +
                      QLatin1Char('n'),
                  {realnum});
}

QString TVmCustomReportEngine::GetRealColor(double realnum)
{
    return realnum < 0 ? kHtmlRed : kHtmlBlack;
}

QString TVmCustomReportEngine::GetCellStart(double realnum) const
{
    if (IsDrawnDest(ReportDest))
        return QString();
    return kHtmlValueCellStart + GetRealColor(realnum) + QLatin1Char('>');
}

void TVmCustomReportEngine::WriteStatisticsValue(double value, int column, int decpts, bool showpct)
{
    // The percent sign takes two places from the number: with a column width of 12, the value is
    // formatted to 10 and " %" fills the rest.
    const QString text = showpct ? FormatReal(value, iColumnWidth - 2, decpts, false) + QStringLiteral(" %")
                                 : FormatReal(value, iColumnWidth, decpts, false);
    // The column passed in names a right edge, one higher than the data column's own number. The
    // blanks inside the text align it where GetPosInch answers 0.
    WriteOutput(false, MainFont, iFontSize, {}, jRight, GetPosInch(column), -1, 0, {}, text, GetCellStart(value),
                kHtmlCellEnd);
}

void TVmCustomReportEngine::WriteItem(const QString& desc, const r_reportarray& the_data,
                                      const i_reportarray& totnumfarms, const i_reportarray& subnumfarms, int decpts,
                                      bool divideit, bool showpct, bool bIndent)
{
    // A value is divided by its column's farm count (a missing value stays
    // missing) and is 0 when the column has too few farms.
    const auto columnValue = [&](int j) {
        double value = the_data[size_t(j)];
        if (divideit && value != MissingValueMarker)
            value = SafeDivide(value, subnumfarms[size_t(j)]);
        // The minimum is tested after the division and so also overrides a missing value. With a
        // minimum of 5, a total of 300 over 4 farms becomes 0 rather than 75, and FormatReal
        // prints it as a dash.
        if (subnumfarms[size_t(j)] < iMinimumFarms)
            value = 0;
        return value;
    };
    const double labelX = GetPosInch(0) + (bIndent ? 0.15 : 0.0);
    WriteOutput(false, MainFont, iFontSize, {}, jLeft, labelX, -1, 0, {}, LeftJustify(desc, iLabelWidth, false),
                kHtmlLabelCellStart, kHtmlCellEnd);
    // The counter is raised before each use, so the first value goes to position 2, the right edge
    // of data column 1. The average, when shown, takes that place and moves the report columns one
    // to the right.
    int column = 1;
    if (bShowAverage)
        WriteStatisticsValue(columnValue(kAllFarmsColumn), ++column, decpts, showpct);
    // A skipped column does not raise the counter, so the printed ones close up without a gap. The
    // column is chosen by totnumfarms, not subnumfarms: a row with too few farms of its own still
    // fills its place, and later values stay under their headings.
    for (int j = 0; j < kReportColumns; ++j) {
        if (totnumfarms[size_t(j)] >= iMinimumFarms)
            WriteStatisticsValue(columnValue(j), ++column, decpts, showpct);
    }
    // The cells above are written without ending the line; this empty write ends it, and the HTML
    // row with it.
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlRowEnd, QString());
}

// A line of 79 underscores that separates reports, and an empty line.
void TVmCustomReportEngine::WriteRuleOfUnderscores()
{
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(79, QLatin1Char('_')), kHtmlRuleStart,
                kHtmlParagraphEnd);
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
}

void TVmCustomReportEngine::EndReport(const i_reportarray& numfarms, int totcolumns, const QString& querydesc,
                                      int optionrecnum, int, tDataSourceRec* pDataSourceList)
{
    if (IsHtmlDest())
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlTableEnd, kHtmlBreak);
    if (bMarbel) {
        EndMarbelReport(numfarms, totcolumns, querydesc, optionrecnum, pDataSourceList);
        return;
    }
    // The separator is only for batch reports that follow one another in the same output: an HTML
    // list, or a text or HTML file when all reports go into one.
    const bool oneFile = (ReportDest == rdFile || ReportDest == rdHtmlFile) && SaveAsOneFile;
    if (bBatchReport && (ReportDest == rdHtmlList || oneFile)) {
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
        WriteRuleOfUnderscores();
    }
}

void TVmCustomReportEngine::EndMarbelReport(const i_reportarray& numfarms, int totcolumns, const QString& querydesc,
                                            int optionrecnum, tDataSourceRec* pDataSourceList)
{
    const auto line = [&](const QString& text, const QString& start, const QString& end) {
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, text, start, end);
    };
    // Counts the columns that reached the minimum. With a minimum of 5 and counts of 12, 8, 3, 9
    // and 6, four are printed out of five, so the note about the minimum is added.
    int printed = 0;
    for (int j = 0; j < kReportColumns; ++j) {
        if (numfarms[size_t(j)] >= iMinimumFarms)
            ++printed;
    }
    if (printed < totcolumns) {
        line(QString(), QString(), QString());
        line(Format(kMinimumFarmsNote, {iMinimumFarms}), kHtmlNoteStart, kHtmlParagraphEnd);
    }
    // The note must be written before this, while the statistics page is still open. EndPage draws
    // that page's footer, and the new header then starts the summary page without column headings,
    // as no statistics follow.
    EndPage(CancelPrint);
    VmMb_NewPageHeader({}, false);
    line(QString(), QString(), QString());
    if (pDataSourceList)
        AddDataSourceList(pDataSourceList);
    // Closes the table that VmMb_NewPageHeader opened for the summary page; the statistics table
    // was already closed in EndReport.
    line(QString(), kHtmlTableEnd, QString());
    WriteOutput(false, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlParagraphStart,
                kHtmlParagraphEnd);
    WriteRuleOfUnderscores();
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, 0.75, -1, 0, {}, kReportSummary, kHtmlSummaryTitleStart,
                kHtmlSummaryTitleEnd);
    WriteReportQuery(querydesc, optionrecnum);
    line(QString(), kHtmlParagraphStart, kHtmlParagraphEnd);
    line(QString(), kHtmlParagraphStart, kHtmlParagraphEnd);
    // The link's file name is the option record number: 42 gives the server text, "42" and the CSV
    // extension.
    if (IsPdfDest())
        WriteHyperLinkInPDF(-1, -1, 3.0, {}, HtmlServer + QString::number(optionrecnum) + kCsvExtension);
    // These end the HTML document, so they must remain the last output of the report.
    line(QString(), kHtmlBodyEnd, QString());
    line(QString(), kHtmlEnd, QString());
}
