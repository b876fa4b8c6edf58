/*
 * Prints a list of clients with the chosen columns on a report engine. The constructor counts the
 * ticked columns and adds up their widths, and these totals steer the page orientation, font size
 * and column positions. Print sets up the engine, has layOutColumns fill the engine's column
 * table, and then writes the headings and the rows. That order matters, because writeHeadings and
 * writeRow take their positions from the column table. Both layOutColumns and writeRow skip
 * unticked items in the same way, so a row's cells meet the entries of their own columns.
 */
#include "shell/client_list_report.h"

#include <QDate>

#include "core/dm_ld_set_file_client.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_review.h"
#include "rankingdb/client/client_tools_texts.h"
#include "reporting/vm_custom_report_engine.h"

namespace {

const QString kHeadingStart =
    QStringLiteral("<td %1align=left width=\"85\" > <font face=\"arial\" size=\"2\" font color=#008463> <b>");
const QString kHeadingEnd = QStringLiteral("</b> </td>");
const QString kCellStart = QStringLiteral("<td nowrap align=left width=\"85\" > <font face=\"arial\" size=\"2\" font "
                                          "color=#000000>");
const QString kCellEnd = QStringLiteral("</td>");

// Pads but never cuts, so a text longer than its column keeps its full length.
QString padded(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), false);
}

QString orDash(const QString& text, const QString& dash)
{
    return text.isEmpty() ? dash : text;
}

QString businessType(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Sole Prop. ");
    case 2:
        return QStringLiteral("Partnership");
    case 3:
        return QStringLiteral("Corporation");
    case 4:
        return QStringLiteral("LLC");
    case 5:
        return QStringLiteral("LLP");
    case 6:
        return QStringLiteral("Corp Sub S");
    default:
        return QStringLiteral("?");
    }
}

} // namespace

// Indexed by ClientListItem, so the entries must stand in the order of that enum; moving one alone
// would put headings and widths over the wrong data.
const std::array<ClientListColumn, cliItemCount>& ClientListColumns()
{
    static const std::array<ClientListColumn, cliItemCount> columns = {{
        {QStringLiteral("Farm Id"), QString(), QStringLiteral("Farm ID"), 10, true},
        {QStringLiteral("Year"), QStringLiteral("Recent"), QStringLiteral("Year"), 6, false},
        {QStringLiteral("Name"), QString(), QStringLiteral("Name"), 37, false},
        {QStringLiteral("Address"), QString(), QStringLiteral("Address"), 37, false},
        {QStringLiteral("County"), QString(), QStringLiteral("County"), 22, false},
        {QStringLiteral("State"), QString(), QStringLiteral("State"), 7, false},
        {QStringLiteral("Age of operator"), QString(), QStringLiteral("Age"), 5, false},
        {QStringLiteral("Type of business"), QStringLiteral("Type Of"), QStringLiteral("Business"), 13, true},
        {QStringLiteral("Whole farm data only"), QStringLiteral("Farm"), QStringLiteral("Data Only "), 12, true},
        {QStringLiteral("File Name"), QStringLiteral("File"), QStringLiteral("Name"), 30, true},
        {QStringLiteral("Analyst Name"), QStringLiteral("Analyst"), QStringLiteral("Name"), 15, true},
    }};
    return columns;
}

std::array<bool, cliItemCount> DefaultClientListItems()
{
    // The empty braces set every item to false before the six are ticked.
    std::array<bool, cliItemCount> ticked{};
    for (ClientListItem item : {cliFarmId, cliName, cliAddress, cliCounty, cliState, cliFileName})
        ticked[item] = true;
    return ticked;
}

ClientListReport::ClientListReport(const QList<ClientListRow>& rows, const std::array<bool, cliItemCount>& ticked,
                                   bool thisIsVelmor, TdmLdSetFileClient* setup)
    : m_rows(rows), m_ticked(ticked), m_velmor(thisIsVelmor), m_setup(setup)
{
    // The default items add up to 10 + 37 + 37 + 22 + 7 + 30 = 143 characters, which Print turns
    // into landscape with font size 8.
    for (int item = 0; item < cliItemCount; ++item) {
        if (m_ticked[size_t(item)]) {
            ++iColumnCount;
            iSelectedWidth += ClientListColumns()[size_t(item)].width;
        }
    }
}

QString ClientListReport::CellText(ClientListItem item, const ClientListRow& row) const
{
    const int width = ClientListColumns()[item].width;
    switch (item) {
    case cliFarmId: {
        // A customer ID that is not a number converts to 0 and prints as 0. Eight places and two
        // blanks fill the column width of 10.
        const double id = m_velmor ? row.FbmFarmId : row.CustomerID.trimmed().toDouble();
        return Format(QStringLiteral("%8.0f"), {id}) + QStringLiteral("  ");
    }
    case cliYear:
        // A client without a year prints 0.
        return Format(QStringLiteral("%4d"), {row.Year.value_or(0)}) + QStringLiteral("  ");
    case cliName:
        return padded(orDash(row.FirstLastName, QStringLiteral("- ")), width);
    case cliAddress:
        // Cut to 30 before padding to 37, so at least seven blanks part the address from the next
        // column.
        return padded(orDash(row.Address, QStringLiteral("- ")).left(30), width);
    case cliCounty:
        // Without a setup client the county, like the state below, stays blank but keeps its
        // width.
        return padded(m_setup ? m_setup->GetCountyName(row.State, row.County) : QString(), width);
    case cliState:
        return padded(m_setup ? m_setup->GetStateAbbr(row.State) : QString(), width);
    case cliAge:
        return Format(QStringLiteral("%3d"), {row.AgeOfOperator1}) + QStringLiteral("  ");
    case cliBusiness:
        return padded(businessType(row.TypeOfBusiness), width);
    case cliWholeFarmOnly:
        // The column says whole farm data only, so a client with an enterprise analysis gets No.
        return padded(row.EnterpriseAnalysis != 0 ? QStringLiteral("No ") : QStringLiteral("Yes"), width);
    case cliFileName:
        return orDash(row.FileName, QStringLiteral("  - "));
    case cliAnalystName:
        return orDash(row.AnalystName, QStringLiteral("  - "));
    default:
        return QString();
    }
}

void ClientListReport::layOutColumns(TVmCustomReportEngine& engine) const
{
    engine.ClearColInfo();
    const double reportWidth = engine.GetReportWidthInch();
    double start = 0;
    int previousWidth = 0;
    size_t column = 0;
    for (int item = 0; item < cliItemCount; ++item) {
        if (!m_ticked[size_t(item)])
            continue;
        const ClientListColumn& c = ClientListColumns()[size_t(item)];
        // A column starts where the widths before it end, as a share of the report width. With the
        // default items Name starts at 10/143 of it and Address at 47/143.
        if (column > 0)
            start += reportWidth * (double(previousWidth) / iSelectedWidth);
        TOneColInfo& info = engine.ColInfo[column];
        info.sHeading[0] = c.upperHeading;
        info.sHeading[1] = c.heading;
        info.rPosInch = start;
        info.iWidth = c.width;
        info.pgJust = jLeft;
        info.fsStyleSet = engine.FontStyleHeading;
        info.htmlStart = (column == 0 ? QStringLiteral("<tr> ") : QString()) +
            kHeadingStart.arg(c.nowrap ? QStringLiteral("nowrap ") : QString());
        info.htmlEnd = kHeadingEnd;
        previousWidth = c.width;
        ++column;
    }
}

void ClientListReport::writeHeadings(TVmCustomReportEngine& engine) const
{
    engine.WriteColHeads(2, iColumnCount, false);
    // Lines under the headings are drawn only for these four destinations, and not with a fixed
    // font.
    const bool drawn = engine.ReportDest == rdPrinter || engine.ReportDest == rdFancyScreen ||
        engine.ReportDest == rdPDFFile || engine.ReportDest == rdPDFScreen;
    if (!drawn || engine.bFixedFont)
        return;
    const double reportWidth = engine.GetReportWidthInch();
    for (int c = 0; c < iColumnCount; ++c) {
        const TOneColInfo& info = engine.ColInfo[size_t(c)];
        // Ends the line a tenth of an inch short of the column's share, which leaves a gap before
        // the next column's line.
        const double end = info.rPosInch + reportWidth * (double(info.iWidth) / iSelectedWidth);
        engine.DrawLine(info.rPosInch, -1, end - 0.1, 0, 5);
    }
}

void ClientListReport::writeRow(TVmCustomReportEngine& engine, const ClientListRow& row) const
{
    // Handed to each write of the row, so that the engine can repeat the column headings on a new
    // page.
    const pageheaderproc headings = [this, &engine] { writeHeadings(engine); };
    engine.WriteOutput(false, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, headings, QString(),
                       QStringLiteral("<tr>"), QString());
    size_t column = 0;
    for (int item = 0; item < cliItemCount; ++item) {
        if (!m_ticked[size_t(item)])
            continue;
        const TOneColInfo& info = engine.ColInfo[column++];
        engine.WriteOutput(false, engine.MainFont, engine.iFontSize, {}, jLeft, info.rPosInch, -1, info.iWidth,
                           headings, CellText(ClientListItem(item), row), kCellStart, kCellEnd);
    }
    engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, headings, QString(), QString(),
                       QStringLiteral("</tr>"));
}

bool ClientListReport::Print(TVmCustomReportEngine& engine, const QString& title, const TReportControlData& controls,
                             MessageSink& messages)
{
    // With no columns ticked nothing is opened and the call counts as a success. This also keeps a
    // total width of zero from being used as a divisor in layOutColumns.
    if (iColumnCount == 0)
        return true;
    // The list has no farms of its own to pass, so the engine gets an array of default values.
    const i_reportarray noFarms{};
    engine.ReportName = title;
    engine.sEnterpriseDesc = title;
    engine.ReportDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    engine.ThisIsAVelmorMarbelReport = false;
    engine.ThisIsAVelmorMarbelGrid = false;
    engine.iTotalColumns = iColumnCount;
    engine.ReportWidth = iSelectedWidth;
    engine.bIncludePgNum = true;
    engine.MaxPgLine = 55;
    // A total of 120 characters still prints portrait, 121 and more landscape. From 66 on the font
    // size is also set to 8, so a medium width stays portrait with the small font.
    engine.OpenOutput(iSelectedWidth < 121 ? poPortrait : poLandscape);
    engine.InitOutputControl(title, noFarms, false, rtFarm, htNone, controls);
    if (iSelectedWidth > 65)
        engine.iFontSize = 8;
    layOutColumns(engine);

    engine.iLineCount = int(m_rows.size()) + 4;
    engine.CRE_showtitles = true;
    engine.CRE_showfarms = true;
    engine.CRE_SortedByDesc.clear();
    engine.CRE_SortByItems = nullptr;
    engine.PageNum = 0;
    engine.VmMb_NewPageHeader({}, false);
    engine.CRE_PrintedHeader = true;
    writeHeadings(engine);
    try {
        for (const ClientListRow& row : m_rows) {
            if (!onlySelected || row.Selected)
                writeRow(engine, row);
        }
    } catch (const Exception&) {
        // A failing row ends the list with a message, but the calls after the loop still run, so
        // the report is ended and its output closed. The return value is CloseOutput's in either
        // case.
        messages.error(Format(LdTranslate(kClientListError), {title}));
    }
    engine.EndReport(noFarms, iColumnCount, QString(), 0, 0, nullptr);
    engine.EndPage(false);
    return engine.CloseOutput(false);
}
