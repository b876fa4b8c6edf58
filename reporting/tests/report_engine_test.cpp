// The report engine: settings, statistics layout, number texts, page
// headers and footers, progress display and the end of a report.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "reporting/print_progress.h"
#include "reporting/vm_custom_report_engine.h"

namespace {

// Stands in for the progress window and records what the engine asks of it. The environment holds
// a plain pointer to it, so the tests declare it before the engine, which is then destroyed first.
class RecordingProgress : public IPrintProgress
{
public:
    void ShowProgress() override { ++shown; }
    void SetPageNumber(int PageNumber) override { pages << PageNumber; }
    void HideProgress() override
    {
        ++hidden;
        // Taking the number of message boxes at this moment records the order of two events: a
        // count of 0 means the window went away before the first box appeared.
        if (messages)
            messagesWhenHidden = int(messages->texts().size());
    }
    int shown = 0;
    int hidden = 0;
    QList<int> pages;
    // The boxes already shown when the window was hidden.
    const RecordingMessageSink* messages = nullptr;
    // Stays -1 until the window is hidden with a sink attached, so "never hidden" cannot pass for
    // "hidden before the first box".
    int messagesWhenHidden = -1;
};

// Builds a count array from index and value pairs. Value-initialisation sets the indexes not named
// to zero, so a test lists just the columns it needs.
i_reportarray Counts(std::initializer_list<std::pair<int, int>> entries)
{
    i_reportarray counts{};
    for (const auto& [index, value] : entries)
        counts[size_t(index)] = value;
    return counts;
}

} // namespace

TEST(ReportEngine, CreationTakesPrintSettingsAndFooterDefaults)
{
    EngineFixture f;
    TVmCustomReportEngine engine(f.env, "farms.MDB");
    EXPECT_EQ(engine.GetDataFileName(), "farms.MDB");
    EXPECT_EQ(engine.ReportDest, rdNone);
    // 8.5 inches of Letter width less these two margins leave the 7.7 printable inches that the
    // layout tests below calculate with.
    EXPECT_DOUBLE_EQ(engine.LeftMargin, 0.3);
    EXPECT_DOUBLE_EQ(engine.RightMargin, 0.5);
    EXPECT_EQ(engine.MainFont, "Arial");
    EXPECT_TRUE(engine.bPrintFooter());
    EXPECT_EQ(engine.iNumFooterLines(), 2);
    EXPECT_TRUE(engine.bIncludePgNum);
    EXPECT_FALSE(engine.bMarbel);
}

TEST(ReportEngine, StatisticsGeometryFitsThePage)
{
    struct Case
    {
        TReportDest dest;
        int columns;
        double labelInch;
        double columnInch;
        int fontSize;
        int reportWidth;
    };
    // Letter portrait with 0.3 and 0.5 inch side margins: 7.7 inches.
    const Case cases[] = {
        {rdPDFScreen, 5, 2.0, (7.7 - 2.0) / 5, 10, 95},
        {rdPDFScreen, 10, 2.0, (7.7 - 2.0) / 10, 8, 155},
        {rdPDFScreen, 1, 3.25, 1.5, 10, 80},
        {rdFile, 5, 2.0, 1.5, 10, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dest) + " with " + std::to_string(c.columns));
        EngineFixture f;
        TVmCustomReportEngine engine(f.env, QString());
        engine.ReportDest = c.dest;
        engine.FileName = f.Path("stats");
        engine.OpenOutput(poPortrait);
        // The column count has to be set before InitOutputControl, which works out the label and
        // column widths and the font size from it.
        engine.iTotalColumns = c.columns;
        TReportControlData controls;
        controls.sReportTitle1 = "Group 1";
        controls.sFooter = "Left";
        controls.sCopyright = "Right";
        controls.iMinimumFarms = 5;
        controls.showaveragecol = true;
        engine.InitOutputControl("Title", Counts({{0, 7}}), false, rtFarm, htFarm, controls);
        EXPECT_DOUBLE_EQ(engine.rLabelInch, c.labelInch);
        EXPECT_NEAR(engine.rColumnInch, c.columnInch, 1e-9);
        EXPECT_EQ(engine.iFontSize, c.fontSize);
        EXPECT_EQ(engine.ReportWidth, c.reportWidth);
        EXPECT_EQ(engine.ReportName, "Title");
        EXPECT_EQ(engine.sGroupTitle1, "Group 1");
        EXPECT_EQ(engine.sLeftFooter, "Left");
        EXPECT_EQ(engine.iNumberFarms[0], 7);
        EXPECT_TRUE(engine.bShowAverage);
        EXPECT_TRUE(engine.CloseOutput(false));
    }
}

TEST(ReportEngine, NumberTextsAreRightAlignedWithMarkers)
{
    struct Case
    {
        double value;
        int width;
        int decimals;
        bool showZero;
        QString expected;
    };
    // Sign, thousands separators and decimals all count towards the width: "1,234.5" has 7
    // characters and gets 3 blanks to make 10. A hidden zero is a dash followed by one blank, so
    // the dash stands one place in from the right edge, while n/a ends at the edge.
    const Case reals[] = {
        {1234.5, 10, 1, false, "   1,234.5"},
        {-1234.5, 10, 2, false, " -1,234.50"},
        {0, 10, 1, false, Blanks(8) + "- "},
        {0, 10, 1, true, "       0.0"},
        {MissingValueMarker, 10, 1, false, Blanks(7) + "n/a"},
    };
    for (const Case& c : reals)
        EXPECT_EQ(TVmCustomReportEngine::FormatReal(c.value, c.width, c.decimals, c.showZero), c.expected) << c.value;
    EXPECT_EQ(TVmCustomReportEngine::FormatInt(42, 6, false), "    42");
    EXPECT_EQ(TVmCustomReportEngine::FormatInt(0, 6, false), "    - ");
    EXPECT_EQ(TVmCustomReportEngine::FormatInt(0, 6, true), "     0");
    // The colour follows the value itself and not its rounded text: -0.01 is red even where one
    // decimal would leave no digit of it to see.
    EXPECT_EQ(TVmCustomReportEngine::GetRealColor(-0.01), "#FF0000");
    EXPECT_EQ(TVmCustomReportEngine::GetRealColor(0), "#000000");
}

TEST(ReportEngine, StatisticsRowsSkipThinColumnsAndDashEmptyOnes)
{
    EngineFixture f;
    TVmCustomReportEngine engine(f.env, QString());
    engine.ReportDest = rdFile;
    engine.FileName = f.Path("rows");
    engine.OpenOutput(poPortrait);
    engine.iTotalColumns = 3;
    TReportControlData controls;
    controls.iMinimumFarms = 5;
    controls.showaveragecol = true;
    const i_reportarray total = Counts({{0, 10}, {1, 3}, {2, 8}});
    engine.InitOutputControl("T", total, false, rtFarm, htFarm, controls);
    r_reportarray values{};
    // Index 25 holds the average column, which is written first in the row: 4000 over its count of
    // 20 gives 200.0. Column 0 gives 1000 / 10 = 100.0.
    values[0] = 1000;
    values[1] = 99;
    values[2] = 500;
    values[25] = 4000;
    const i_reportarray sub = Counts({{0, 10}, {1, 3}, {2, 4}, {25, 20}});
    // Column 1 has too few farms for a cell; column 2's own count is too
    // small for a value, so it shows a dash.
    engine.WriteItem("Gross income", values, total, sub, 1, true, false, false);
    // The missing marker must be recognised before the division, or the row would show a huge
    // quotient in place of n/a. The average has its own value at index 25 and still prints 200.0.
    values[0] = MissingValueMarker;
    engine.WriteItem("Missing", values, total, sub, 1, true, true, false);
    ASSERT_TRUE(engine.CloseOutput(false));
    // Each cell is 12 characters wide. The percent sign of the second row is taken out of those
    // 12, so both rows stay aligned. Column 1 leaves no gap, since its total of 3 is below the
    // minimum of 5; column 2 passes with 8, but its own count of 4 turns the value into a dash.
    const QString expected = LeftJustifyForTest("Gross income") + "       200.0" + "       100.0" + Blanks(10) + "- " +
        "\n" + LeftJustifyForTest("Missing") + "     200.0 %" + "       n/a %" + Blanks(8) + "-  %" + "\n";
    EXPECT_EQ(ReadText(f.Path("rows.TXT")), expected);
}

TEST(ReportEngine, HtmlRowsColourNegativeValues)
{
    OpenedEngine<TVmCustomReportEngine> run(rdHtmlList);
    auto& engine = run.engine;
    engine.iTotalColumns = 1;
    TReportControlData controls;
    // A minimum of 1 lets a column with a single farm through; with the 5 used in other tests this
    // cell would be left out.
    controls.iMinimumFarms = 1;
    engine.InitOutputControl("T", Counts({{0, 1}}), false, rtFarm, htFarm, controls);
    r_reportarray values{};
    values[0] = -12;
    engine.WriteItem("Net <loss>", values, Counts({{0, 1}}), Counts({{0, 1}}), 0, false, false, false);
    const QString cell = "<td align=right width=\"85\" > <font face=\"arial\" size=\"2\" font color=";
    // The label's angle brackets must arrive escaped, or a browser would take them for a tag. Just
    // the negative number is red; its label stays black.
    EXPECT_EQ(
        engine.ReportContents().value(0),
        "<tr> <td valign=top width=\"300\"> <font face=\"arial\" size=\"2\" font color=#000000>Net &lt;loss&gt;</td>" +
            cell + "#FF0000>-12</td></tr>");
    EXPECT_EQ(engine.GetColumnSpan(3),
              "<tr> <td colspan = 3 height = \"20\"> <font face=\"arial\" size=\"2\" font color = #000000>");
    EXPECT_TRUE(engine.CloseOutput(false));
    engine.ReportDest = rdPDFScreen;
    engine.OpenOutput(poPortrait);
    // Cell markup belongs to HTML output. On a drawn page both calls have to give an empty text,
    // because tags would be printed as words.
    EXPECT_TRUE(engine.GetColumnSpan(3).isEmpty());
    EXPECT_TRUE(engine.GetCellStart(-1).isEmpty());
}

TEST(ReportEngine, ColumnsAreCentredOnDrawnPages)
{
    OpenedEngine<TVmCustomReportEngine> run(rdPDFScreen);
    auto& engine = run.engine;
    auto& f = run.f;
    engine.iTotalColumns = 3;
    TReportControlData controls;
    controls.iMinimumFarms = 1;
    engine.InitOutputControl("T", Counts({{0, 1}, {1, 1}}), false, rtFarm, htFarm, controls);
    // (7.7 - 2.0 - 3 x 1.5) / 2 = 0.6 inch to the label's left edge
    EXPECT_NEAR(engine.GetPosInch(0), 0.6, 1e-9);
    // Position 1 is the label's left edge plus its 2.0 inches, and each later position adds a
    // column of 1.5: 2.6, 4.1, 5.6. The right edge of one column is therefore the position of the
    // next.
    EXPECT_NEAR(engine.GetPosInch(1), 2.6, 1e-9);
    EXPECT_NEAR(engine.GetPosInch(3), 5.6, 1e-9);
    r_reportarray values{};
    values[0] = 5;
    engine.WriteItem("Label", values, Counts({{0, 1}}), Counts({{0, 1}}), 0, false, false, true);
    // The last flag of WriteItem indents the label by 0.15 inch. The offset of 28 is the left
    // margin of 0.3 inch, 28.8 pixels, cut to a whole number.
    EXPECT_EQ(f.canvas.FindText("Label")->at.x(), 28 + int((engine.GetPosInch(0) + 0.15) * 96)); // indented
    const RecordedCanvasCall* five = f.canvas.FindText("5");
    // Position 2 is 4.1 inches, 393 whole pixels, so the cell ends at x = 421 and a digit 6 pixels
    // wide has to start at 415.
    ASSERT_TRUE(five);
    // right edge of data column 1 (10-point digits are 6 pixels wide)
    EXPECT_EQ(five->at.x() + 6, 28 + int(engine.GetPosInch(2) * 96));
}

TEST(ReportEngine, FooterPlacesThePageNumberByItsTexts)
{
    struct Case
    {
        QString left;
        QString right;
        bool pageNumber;
        int pageX; // -1: no page number drawn
    };
    // 7.7 printable inches from x = 28; "Page 1" is 30 pixels at 8 points.
    // The footer's lines begin two line heights above the bottom margin,
    // where a full page's last row ends: the rule a third of a line (16
    // pixels) below, the text a third of a line below the rule, so a full
    // page's last row touches neither.
    const int footerTop = int((11.0 - 0.5 - 2 * (16 / 96.0)) * 96);
    const int ruleY = footerTop + 16 / 3;
    const int footerY = int((11.0 - 0.5 - 2 * (16 / 96.0) + 2 * (16 / 96.0) / 3) * 96);
    ASSERT_GT(footerY, ruleY + 3);
    // The page number goes where the texts leave room. The width is 739 pixels, so right-aligned
    // it starts at 28 + 709 = 737 and centred at 28 + 354 = 382. With just a right text it moves
    // to the table's edge: (7.7 - 2.0 - 2 x 1.5) / 2 = 1.35 inches, 129 pixels.
    const Case cases[] = {
        {"Left text", "", true, 28 + 739 - 30},                 // right-aligned
        {"", "Right text", true, 28 + 129},                     // at the table's left edge (1.35 inches)
        {"Left text", "Right text", true, 28 + (739 - 30) / 2}, // centred
        {"", "", true, 28 + (739 - 30) / 2},
        {"", "", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.left + "|" + c.right).toStdString());
        EngineFixture f;
        TVmCustomReportEngine engine(f.env, QString());
        engine.ReportDest = rdPDFScreen;
        engine.OpenOutput(poPortrait);
        engine.iTotalColumns = 2;
        // The widths are set directly, without InitOutputControl, so the table's left edge does
        // not depend on the fitting rules tested above.
        engine.rLabelInch = 2.0;
        engine.rColumnInch = 1.5;
        engine.sLeftFooter = c.left;
        engine.sRightFooter = c.right;
        engine.bIncludePgNum = c.pageNumber;
        // No page header has run in this test, so the page number has to be given by hand.
        engine.PageNum = 1;
        const int bottomMargin = engine.FiBottomMargin;
        engine.EndPage(false);
        EXPECT_EQ(engine.FiBottomMargin, bottomMargin); // the footer lines are reserved again
        const RecordedCanvasCall* page = f.canvas.FindText("Page 1");
        if (c.pageX < 0) {
            EXPECT_FALSE(page);
            EXPECT_TRUE(f.canvas.Texts().isEmpty());
        } else {
            ASSERT_TRUE(page);
            EXPECT_EQ(page->at, QPoint(c.pageX, footerY));
        }
        if (!c.left.isEmpty()) {
            EXPECT_EQ(f.canvas.FindText(c.left)->at, QPoint(28, footerY));
        }
        const auto rule = f.canvas.Calls(RecordedCanvasCall::Polyline);
        // The rule is drawn in every case, even in the last one, where the footer has neither
        // texts nor a page number.
        ASSERT_EQ(rule.size(), 1u);
        EXPECT_EQ(rule[0].points, QVector<QPoint>({{28, ruleY}, {28 + 739, ruleY}}));
    }
}

// A page filled to its last line keeps a gap between its last row, the
// footer's rule and the footer's text.
TEST(ReportEngine, FooterStandsClearOfAFullPagesLastRow)
{
    EngineFixture f;
    TVmCustomReportEngine engine(f.env, QString());
    engine.ReportDest = rdPDFScreen;
    engine.OpenOutput(poPortrait);
    engine.PageNum = 1;
    int rows = 0;
    // The engine is asked before each row whether one more line fits, so the loop stops at exactly
    // the last row the page can hold, the one closest to the footer.
    while (engine.ThisManyPageLines(-1, 1))
        engine.WriteOutput(true, engine.MainFont, 8, {}, jLeft, 0, -1, 0, {}, QString("row %1").arg(++rows), "", "");
    // Guards the measurement: if the loop ended early, the gaps below would be wide and prove
    // nothing.
    ASSERT_GT(rows, 40);
    engine.EndPage(false);
    const RecordedCanvasCall* last = f.canvas.FindText(QString("row %1").arg(rows));
    const RecordedCanvasCall* page = f.canvas.FindText("Page 1");
    const auto rule = f.canvas.Calls(RecordedCanvasCall::Polyline);
    ASSERT_TRUE(last && page);
    ASSERT_EQ(rule.size(), 1u);
    const int lastRowBottom = last->at.y() + engine.LineHeight;
    EXPECT_GE(rule[0].points[0].y() - lastRowBottom, 3);
    EXPECT_GE(page->at.y() - rule[0].points[0].y(), 3);
}

TEST(ReportEngine, TextReportPagesStartWithAFormFeedAndARunningHeader)
{
    EngineFixture f;
    TVmCustomReportEngine engine(f.env, QString());
    engine.ReportDest = rdFile;
    engine.FileName = f.Path("pages");
    engine.ReportWidth = 60;
    engine.OpenOutput(poPortrait);
    int special = 0;
    // The callback adds a report's own lines to the header. It has to run on the first page as
    // well as on later ones, hence the count of 2.
    engine.NewPageHeader([&] { ++special; });
    engine.WriteOutput(true, "Arial", 8, {}, jLeft, -1, -1, 0, {}, "body", "", "");
    engine.NewPageHeader([&] { ++special; });
    ASSERT_TRUE(engine.CloseOutput(false));
    EXPECT_EQ(special, 2);
    // The first page begins with line breaks in place of a form feed, and shows neither page
    // number nor date.
    const QString firstPage = "\n\nVelmor" + Blanks(24) + "\n" + "\n" + "\n\n";
    // The running header divides the report width of 60 into three fields of 20: the name on the
    // left, the page number centred between 7 and 7 blanks, and the 17 characters of date and time
    // on the right behind 3 blanks.
    const QString secondPage = QString(QChar(12)) + "Velmor" + Blanks(14) + Blanks(7) + "Page 2" + Blanks(7) +
        Blanks(3) + "3/4/2024  9:05 AM" + "\n\n\n";
    EXPECT_EQ(ReadText(f.Path("pages.TXT")), firstPage + "body\n" + secondPage);
}

TEST(ReportEngine, ProgressShowsForPrintedOutputButNotThePreview)
{
    struct Case
    {
        TReportDest dest;
        int shown;
    };
    const Case cases[] = {{rdFile, 1},    {rdHtmlFile, 1},  {rdPDFFile, 1},
                          {rdPrinter, 1}, {rdPDFScreen, 0}, {rdScreen, 0}};
    for (const Case& c : cases) {
        EngineFixture f;
        RecordingProgress progress;
        // The progress window is put into the environment before the engine is created from it.
        f.env.Progress = &progress;
        TVmCustomReportEngine engine(f.env, QString());
        engine.ReportDest = c.dest;
        engine.FileName = f.Path("progress");
        engine.OpenOutput(poPortrait);
        engine.NewPageHeader({});
        engine.NewPageHeader({});
        EXPECT_EQ(progress.shown, c.shown) << c.dest;
        // The first header reports no page number and the second reports 2. This holds for the
        // previews too, where the window itself is not shown.
        EXPECT_EQ(progress.pages, QList<int>({2})) << c.dest;
        EXPECT_TRUE(engine.CloseOutput(false));
    }
}

// A finished PDF file opens on the desktop outside the web edition; a file
// that nothing opens, a text file among them, is announced with its full
// name, so the user knows where to look.
TEST(ReportEngine, FinishedFileOpensOrIsAnnounced)
{
    struct Case
    {
        const char* name;
        TReportDest dest;
        bool web;
        bool opens;
        const char* file;
        bool tried;
        bool announced;
    };
    // A PDF is offered to the desktop and announced only if nothing opens it. The web edition does
    // neither. Text and HTML files are never offered, even where a viewer would accept them, so
    // they are announced.
    const std::vector<Case> cases = {
        {"PDF opened", rdPDFFile, false, true, "report.PDF", true, false},
        {"PDF no viewer", rdPDFFile, false, false, "report.PDF", true, true},
        {"PDF web edition", rdPDFFile, true, false, "report.PDF", false, false},
        {"text file", rdFile, false, true, "report.TXT", false, true},
        {"HTML file", rdHtmlFile, false, true, "report.HTML", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture f;
        // The flag is copied into the function, which the engine may call later, so it does not
        // refer back to the loop's case.
        f.env.StartedFromLdplus = [web = c.web] { return web; };
        f.opensDocuments = c.opens;
        RecordingProgress progress;
        progress.messages = &f.messages;
        f.env.Progress = &progress;
        TVmCustomReportEngine engine(f.PainterEnvironment(), QString());
        engine.ReportDest = c.dest;
        engine.FileName = f.Path("report");
        engine.OpenOutput(poPortrait);
        engine.WriteOutput(true, "Arial", 8, {}, jLeft, -1, -1, 0, {}, "text", "", "");
        ASSERT_TRUE(engine.CloseOutput(false));
        const QString path = f.Path(c.file);
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(f.opened, c.tried ? QStringList({path}) : QStringList());
        EXPECT_EQ(f.messages.texts(),
                  c.announced ? QStringList({"The report was saved in the file \"" + path + "\"."}) : QStringList());
        // The progress window is gone before the notice shows.
        if (c.announced)
            EXPECT_EQ(progress.messagesWhenHidden, 0);
        // Closing the output must leave the footer switched on for the next report.
        EXPECT_TRUE(engine.bPrintFooter());
    }
}

TEST(ReportEngine, MarbelReportEndsWithTheOmittedColumnsNoteAndSummary)
{
    EngineFixture f;
    TVmCustomReportEngine engine(f.env, QString());
    engine.ReportDest = rdFile;
    engine.FileName = f.Path("end");
    engine.OpenOutput(poPortrait);
    engine.bMarbel = true;
    engine.iMinimumFarms = 5;
    engine.ReportName = "Balance Sheet";
    engine.ReportType = rtNone;
    // Columns 0 to 5 have 9 farms, above the minimum of 5, while columns 6 and 7 fall short. The
    // second argument of EndReport says how many columns count: with 8 the short ones are included
    // and the note appears, with 6 they are outside and it does not.
    const i_reportarray counts = Counts({{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 2}, {7, 1}});
    engine.EndReport(counts, 8, "1;2;IA", 42, 0, nullptr);
    ASSERT_TRUE(engine.CloseOutput(false));
    const QString text = ReadText(f.Path("end.TXT"));
    EXPECT_TRUE(text.contains("\nA minimum of 5 farms required per column.  Some columns were omitted.\n"));
    EXPECT_TRUE(text.contains("Report Summary\n"));
    // The label is filled up to 30 characters before its value: 16 characters of text and 14
    // blanks.
    EXPECT_TRUE(text.contains("1. Report number" + Blanks(14) + "42\n"));
    EXPECT_TRUE(text.indexOf("omitted") < text.indexOf("Balance Sheet"));
    EXPECT_LT(text.indexOf("Balance Sheet"), text.indexOf("Report Summary"));

    // Every column reached the minimum: no note.
    engine.ReportDest = rdFile;
    // The second run writes to the same file name. Opening it must replace the old contents, or
    // the first run's note would still be found.
    engine.OpenOutput(poPortrait);
    engine.EndReport(counts, 6, "", 1, 0, nullptr);
    ASSERT_TRUE(engine.CloseOutput(false));
    EXPECT_FALSE(ReadText(f.Path("end.TXT")).contains("omitted"));
}

TEST(ReportEngine, BatchReportsInOneFileAreSeparatedByARule)
{
    for (const bool oneFile : {false, true}) {
        EngineFixture f;
        TVmCustomReportEngine engine(f.env, QString());
        engine.ReportDest = rdFile;
        engine.FileName = f.Path("batch");
        engine.SaveAsOneFile = oneFile;
        engine.OpenOutput(poPortrait);
        engine.bBatchReport = true;
        engine.EndReport({}, 0, "", 0, 0, nullptr);
        ASSERT_TRUE(engine.CloseOutput(false));
        // The rule is needed only where several reports share a file: a line break, 79 underscores
        // and an empty line. With a file for each report, the end of a batch report writes
        // nothing.
        EXPECT_EQ(ReadText(f.Path("batch.TXT")), oneFile ? "\n" + QString(79, '_') + "\n\n" : QString());
    }
}

TEST(ReportEngine, ColumnHeadingListPrintsItsLines)
{
    OpenedEngine<TVmCustomReportEngine> run(rdScreen);
    auto& engine = run.engine;
    engine.ColumnHeadingList = QStringList({"Farm   Acres", "-----  -----"});
    engine.WriteColumnHeadings();
    // The lines are printed as they stand, and an empty line is added to set the headings off from
    // the rows.
    EXPECT_EQ(engine.GetScreenResultAsStringList(), QStringList({"Farm   Acres", "-----  -----", ""}));
}

TEST(ReportEngine, LinkToTheCsvFileIsAClickableText)
{
    OpenedEngine<TVmCustomReportEngine> run(rdPDFScreen);
    auto& engine = run.engine;
    auto& f = run.f;
    // The caller passes just the target; the visible words are the engine's own. One inch from the
    // left margin is x = 28 + 96 = 124.
    engine.WriteHyperLinkInPDF(1.0, -1, 3.0, {}, "https://reports.example/42.CSV");
    const auto links = f.canvas.Calls(RecordedCanvasCall::Link);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].text, "Click to open CSV file.");
    EXPECT_EQ(links[0].url, "https://reports.example/42.CSV");
    EXPECT_TRUE(links[0].font.Style.testFlag(fsUnderline));
    EXPECT_EQ(links[0].at.x(), 28 + 96);
}
