/*
 * Provides the shared frame for the database-information reports: engine mode, page start, column
 * layout, table output, failure handling and report end. A report calls StartPage, then SetColumns
 * before StartTable and WriteCell, since those read the column data stored by SetColumns, and
 * finishes with EndDbInfoReport. FTableOpen runs through nearly all of it and records whether the
 * HTML has an open table, so that table ends and starts stay paired. WriteCell also hands the
 * engine a procedure that repeats the title and headings when a page overflows.
 */
#include "reports/marbel/vm_mb_oth_report_seg.h"

#include <exception>

#include "core/general_utilities.h"
#include "platform/system/message_sink.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_texts.h"

using namespace marbel_texts;

TVmMbOthReportSegment::TVmMbOthReportSegment(TVmCustomReporter* ReportParent)
    : TVmCustomReportSegment(ReportParent), FHelpContext(kDbInfoHelpContext)
{
    Engine().ThisIsAVelmorMarbelReport = true;
}

TVmMbOthReportSegment::~TVmMbOthReportSegment()
{
    // The reporter may already be gone when the segment is destroyed, and Engine() goes through it
    // without a null check.
    if (Reporter())
        Engine().ThisIsAVelmorMarbelReport = false;
}

void TVmMbOthReportSegment::DoInternalCalculations()
{
    TVmCustomReportSegment::DoInternalCalculations();
    // EndDbInfoReport sets this back to true as its last step, so a run that is left by an
    // exception RunGuarded does not catch stays marked unfinished.
    Client().FCurrRepFinishedOk = false;
}

TVmCustomReportEngine& TVmMbOthReportSegment::Engine() const
{
    return Reporter()->Engine();
}

TdmLdSetFileClient* TVmMbOthReportSegment::SetupClient() const
{
    TVmLocalDatabaseFile* database = Reporter()->VmDbConn();
    return database ? database->MasterSetupTables() : nullptr;
}

TdmVmMstFileClient* TVmMbOthReportSegment::ListsClient() const
{
    TVmLocalDatabaseFile* database = Reporter()->VmDbConn();
    return database ? database->MasterFileTables() : nullptr;
}

bool TVmMbOthReportSegment::DrawnDestination() const
{
    // Decides whether title and heading rules are drawn as lines; for destinations not listed here
    // they are left out.
    const TReportDest dest = Engine().ReportDest;
    return dest == rdPrinter || dest == rdFancyScreen || dest == rdPDFFile || dest == rdPDFScreen;
}

void TVmMbOthReportSegment::StartPage(const QString& title)
{
    TVmCustomReportEngine& engine = Engine();
    engine.CRE_PrintedHeader = false;
    engine.ReportName = title;
    engine.sEnterpriseDesc.clear();
    engine.CRE_SortedByDesc.clear();
    engine.bIncludePgNum = true;
    engine.ReportWidth = 200;
    engine.InitOutputControl(title, iary_NoNumbers, false, rtNone, htNone, VmMb_ReportControls);
    engine.iLineCount = kDbInfoPageLines;
    engine.PageNum = 0;
    engine.htmColSpan = engine.GetColumnSpan(engine.iTotalColumns + 1);
    engine.CRE_showtitles = true;
    engine.CRE_showfarms = true;
    // Without an open database the sort description stays empty instead of keeping the text of an
    // earlier report.
    engine.CRE_SortedByDesc = Reporter()->VmDbConn() ? Reporter()->VmDbConn()->CurrentRepSort() : QString();
    engine.CRE_SortByItems = nullptr;
    engine.VmMb_NewPageHeader([this] { WritePageTitle(); }, false);
    engine.CRE_PrintedHeader = true;
    // The page header counts as leaving a table open, so the first StartTable closes it before
    // opening its own.
    FTableOpen = true;
    engine.NewScreenSection(title, FHelpContext, -1, 0, false);
}

void TVmMbOthReportSegment::NewPage()
{
    // Closes the old page's table before the header, which again counts as opening one.
    if (FTableOpen)
        WriteMarkup(false, QString(), kTableClose);
    Engine().VmMb_NewPageHeader([this] { WritePageTitle(); }, false);
    FTableOpen = true;
}

void TVmMbOthReportSegment::SetColumns(const std::vector<TMbColumn>& columns, int reportWidth)
{
    TVmCustomReportEngine& engine = Engine();
    engine.ClearColInfo();
    // Kept beside the engine's column info because StartTable needs the rule ends, which are not
    // copied into it.
    FColumns = columns;
    iColumnCount = int(columns.size());
    iHeaderCount = 1;
    for (size_t i = 0; i < columns.size(); ++i) {
        const TMbColumn& c = columns[i];
        TOneColInfo& info = engine.ColInfo[i];
        info.sHeading[0] = c.heading1;
        info.sHeading[1] = c.heading2;
        // One second heading is enough to give the whole table two heading lines; columns without
        // one leave theirs blank.
        if (!c.heading2.isEmpty())
            iHeaderCount = 2;
        info.rPosInch = c.x;
        info.iWidth = c.width;
        info.pgJust = c.just;
        info.fsStyleSet = engine.FontStyleHeading;
        info.htmlStart = c.htmlStart;
        info.htmlEnd = kHeadEnd;
    }
    iThisPartsWidth = reportWidth;
    engine.iTotalColumns = iColumnCount;
    engine.ReportWidth = reportWidth;
}

void TVmMbOthReportSegment::StartTable()
{
    TVmCustomReportEngine& engine = Engine();
    // A table goes after the one open, never into it.
    WriteMarkup(false, QString(), (FTableOpen ? kTableClose : QString()) + kParagraphEnd);
    WriteMarkup(false, kTableOpen, QString());
    FTableOpen = true;
    engine.WriteColHeads(iHeaderCount, iColumnCount, false);
    // Rules need a drawn destination and a proportional font. They run from ruleFrom to ruleTo of
    // the current columns, just below the headings.
    if (DrawnDestination() && !engine.bFixedFont)
        for (const TMbColumn& c : FColumns)
            engine.DrawLine(c.ruleFrom, -1, c.ruleTo, 0, 5);
}

void TVmMbOthReportSegment::WritePageTitle()
{
    TVmCustomReportEngine& engine = Engine();
    const bool drawn = DrawnDestination();
    const double width = engine.GetReportWidthInch();
    if (drawn)
        engine.DrawLine(0, -1, width, 5, 5);
    engine.WriteOutput(false, engine.MainFont, 10, engine.FontStyleHeading, jCenter, -1, -1, width, {}, QString(),
                       kTitleBlockStart, QString());
    const auto titleLine = [&](const QString& text) {
        engine.WriteOutput(true, engine.MainFont, 10, engine.FontStyleHeading, jCenter, -1, -1, width, {},
                           CenterText(text, engine.ReportWidth), kTitleStart, kTitleEnd);
    };
    titleLine(engine.ReportName);
    // Blank group titles are skipped so that they take up no line in the title block.
    for (const QString& group : {engine.sGroupTitle1, engine.sGroupTitle2})
        if (!group.trimmed().isEmpty())
            titleLine(group);
    if (drawn)
        engine.DrawLine(0, -1, width, -5, 5);
    WriteMarkup(true, QString(), kLineBreak);
}

void TVmMbOthReportSegment::WritePageAndTableHeader()
{
    WritePageTitle();
    StartTable();
}

void TVmMbOthReportSegment::WriteCell(int column, const QString& text, const QString& htmlStart, const QString& htmlEnd,
                                      bool lineEnd)
{
    TVmCustomReportEngine& engine = Engine();
    // Column 1 reads ColInfo[0]. Passing 0 would wrap to a huge index, so callers must count from
    // 1.
    const TOneColInfo& info = engine.ColInfo[size_t(column - 1)];
    // The overflow procedure writes headings from the columns set at that moment, so SetColumns
    // must already match the rows being written.
    engine.WriteOutput(
        lineEnd, engine.MainFont, engine.iFontSize, {}, info.pgJust, info.rPosInch, -1, 0,
        [this] { WritePageAndTableHeader(); }, text, htmlStart, htmlEnd);
}

void TVmMbOthReportSegment::WriteMarkup(bool lineEnd, const QString& htmlStart, const QString& htmlEnd)
{
    TVmCustomReportEngine& engine = Engine();
    // Passes no overflow procedure, so markup by itself does not bring on a repeated title and
    // headings.
    engine.WriteOutput(lineEnd, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), htmlStart,
                       htmlEnd);
}

void TVmMbOthReportSegment::CloseTable()
{
    WriteMarkup(true, QString(), kTableClose);
    // Lets the next StartTable, NewPage or EndDbInfoReport know there is nothing left to close.
    FTableOpen = false;
}

void TVmMbOthReportSegment::RunGuarded(const std::function<void()>& body, const QString& message)
{
    // Cleared first, so LastError speaks of the latest run alone.
    FLastError.clear();
    try {
        body();
    } catch (const std::exception& e) {
        // The report keeps what it has written and ends as usual; the
        // failure is said once, through the program's message sink.
        FLastError = message + QLatin1Char(' ') + QString::fromUtf8(e.what());
        // The user sees the general message, while the exception's own text is kept in LastError.
        // Exceptions not derived from std::exception pass through.
        Client().ProgramState().Messages().error(message);
    }
}

void TVmMbOthReportSegment::EndDbInfoReport()
{
    TVmCustomReportEngine& engine = Engine();
    // The end of the report closes one table on HTML pages.
    if (!FTableOpen)
        WriteMarkup(false, QStringLiteral("<table>"), QString());
    engine.EndReport(iary_NoNumbers, iColumnCount, QString(), 0, 0, nullptr);
    engine.EndPage(false);
    // Also reached after a failure that RunGuarded caught, so a report cut short counts as
    // finished; LastError is what tells the two apart.
    Client().FCurrRepFinishedOk = true;
}
