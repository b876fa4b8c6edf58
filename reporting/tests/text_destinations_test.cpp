// Items, line ends, pages and files of the text destinations: text, CSV,
// HTML, WKS files, the screen list and the HTML list.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "reporting/report_texts.h"

namespace {

struct Item
{
    QString text;
    bool writeln = false;
    QString start = QString();
    QString end = QString();
};

} // namespace

TEST(TextDestinations, WriteItemsAsEachDestinationLaysThemOut)
{
    struct Case
    {
        const char* name;
        TReportDest dest;
        QString fileName;
        QString writtenAs; // empty: no file expected
        std::vector<Item> items;
        QString expected;
    };
    const Case cases[] = {
        {"text file gets .TXT", rdFile, "out", "out.TXT", {{"A", false}, {"B", true}}, "AB\n"},
        {"a dotted name stays", rdFile, "out.dat", "out.dat", {{"x", true}}, "x\n"},
        // thousands separators leave numbers; each cell ends with a comma
        {"csv numbers", rdCSVFile, "r", "r.CSV", {{"1,234", false}, {"5", true}}, "1234,5,\r\n"},
        {"html trims between tags", rdHtmlFile, "h", "h.HTML", {{"  v  ", true, "<td>", "</td>"}}, "<td>v</td>\n"},
        {"wks stays empty", rdWKSFile, "w", "w.WKS", {{"x", true}, {"y", true}}, ""},
        // the missing-value marker in any of its written forms
        {"missing value in text",
         rdFile,
         "m",
         "m.TXT",
         {{"-2147483647", true}, {"-2,147,483,647", true}, {"-2147483647%", true}, {"-2147483646", true}},
         "n/a\nn/a\nn/a\n-2147483646\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture f;
        TestOutputControl engine(f.env);
        engine.ReportDest = c.dest;
        engine.FileName = f.Path(c.fileName);
        engine.OpenOutput(poPortrait);
        for (const Item& item : c.items)
            engine.Item(item.text, item.writeln, -1, jLeft, 0, item.start, item.end);
        ASSERT_TRUE(engine.CloseOutput(false)) << engine.OutputError().toStdString();
        EXPECT_EQ(ReadText(f.Path(c.writtenAs)), c.expected);
        EXPECT_EQ(engine.ReportDest, rdNone);
    }
}

TEST(TextDestinations, ScreenAndHtmlListsCollectFinishedLines)
{
    OpenedEngine<TestOutputControl> run(rdScreen);
    auto& engine = run.engine;
    engine.Item("-2,147,483,647", true);
    engine.Item("a");
    engine.Item("b", true);
    engine.NextPage();
    EXPECT_EQ(engine.GetScreenResultAsStringList(), QStringList({"n/a", "ab", QString(132, QLatin1Char('='))}));
    EXPECT_TRUE(engine.CloseOutput(false));

    engine.ReportDest = rdHtmlList;
    engine.OpenOutput(poPortrait);
    engine.Item(" x ", false, -1, jLeft, 0, "<td>", "</td>");
    engine.Item("", true, -1, jLeft, 0, "</tr>", "");
    EXPECT_EQ(engine.ReportContents(), QStringList({"<td>x</td></tr>"}));
    EXPECT_TRUE(engine.CloseOutput(false));
}

// Item texts are data: farm names and titles must not become markup or
// spreadsheet formulas, and a comma inside a name must not split a cell.
TEST(TextDestinations, HtmlEscapesAndCsvQuotesItemTexts)
{
    struct Case
    {
        TReportDest dest;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {rdHtmlFile, "<script>alert('x')</script>", "<td>&lt;script&gt;alert('x')&lt;/script&gt;</td>\n"},
        {rdHtmlFile, "Smith & Sons \"East\"", "<td>Smith &amp; Sons &quot;East&quot;</td>\n"},
        {rdCSVFile, "Smith, John", "\"Smith, John\",\r\n"},
        {rdCSVFile, "6\" pipe", "\"6\"\" pipe\",\r\n"},
        {rdCSVFile, "say \"hi\", then", "\"say \"\"hi\"\", then\",\r\n"},
        {rdCSVFile, "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\",\r\n"},
        {rdCSVFile, "@SUM(A1)", "'@SUM(A1),\r\n"},
        {rdCSVFile, "+1+2 ", "'+1+2 ,\r\n"},
        {rdCSVFile, "-1,234.5", "-1234.5,\r\n"},
        {rdCSVFile, "  12.5 %", "  12.5 %,\r\n"},
        {rdCSVFile, "-cmd|' /C calc'!A0", "'-cmd|' /C calc'!A0,\r\n"},
        // a zero shown as a dash is no formula
        {rdCSVFile, "          - ", "          - ,\r\n"},
        {rdCSVFile, "        -  %", "        -  %,\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EngineFixture f;
        TestOutputControl engine(f.env);
        engine.ReportDest = c.dest;
        engine.FileName = f.Path("out");
        engine.OpenOutput(poPortrait);
        engine.Item(c.text, true, -1, jLeft, 0, "<td>", "</td>");
        ASSERT_TRUE(engine.CloseOutput(false));
        EXPECT_EQ(ReadText(f.Path(c.dest == rdCSVFile ? "out.CSV" : "out.HTML")), c.expected);
    }
}

TEST(TextDestinations, PageFitCountsLinesOnFilesOnly)
{
    EngineFixture f;
    TestOutputControl engine(f.env);
    engine.ReportDest = rdFile;
    engine.FileName = f.Path("fit");
    engine.OpenOutput(poPortrait);
    for (int line = 0; line < 60; ++line) {
        ASSERT_TRUE(engine.ThisManyPageLines(-1, 1)) << "line " << line;
        engine.Item("x", true);
    }
    EXPECT_FALSE(engine.ThisManyPageLines(-1, 1));
    EXPECT_TRUE(engine.ThisManyPageLines(10, 50));
    EXPECT_FALSE(engine.ThisManyPageLines(10, 51));
    engine.ThisManyPageLinesEnabled = false;
    EXPECT_TRUE(engine.ThisManyPageLines(-1, 1));
    EXPECT_TRUE(engine.CloseOutput(false));

    engine.ReportDest = rdScreen;
    engine.OpenOutput(poPortrait);
    for (int line = 0; line < 100; ++line)
        engine.Item("x", true);
    EXPECT_TRUE(engine.ThisManyPageLines(-1, 1));
    EXPECT_TRUE(engine.CloseOutput(false));

    engine.ReportDest = rdNone;
    engine.OpenOutput(poPortrait);
    EXPECT_FALSE(engine.ThisManyPageLines(-1, 1));
}

TEST(TextDestinations, CloseWithNoDestinationLeavesFlagsAlone)
{
    EngineFixture f;
    TestOutputControl engine(f.env);
    engine.CancelPrint = true;
    engine.WarningsPageCount = 3;
    engine.bPrintPDF = true;
    EXPECT_TRUE(engine.CloseOutput(false));
    EXPECT_TRUE(engine.CancelPrint);
    EXPECT_EQ(engine.WarningsPageCount, 3);
    EXPECT_TRUE(engine.bPrintPDF);
}

// A file that cannot be created is an error the caller sees, after the
// line that the report contents have always carried.
TEST(TextDestinations, FileThatCannotBeOpenedFailsTheRun)
{
    EngineFixture f;
    TestOutputControl engine(f.env);
    engine.ReportDest = rdFile;
    engine.FileOutFolder = QStringLiteral("/folder/");
    engine.FileName = f.Path("missing-folder/out");
    engine.OpenOutput(poPortrait);
    engine.Item("x", true);
    EXPECT_FALSE(engine.CloseOutput(false));
    EXPECT_TRUE(engine.OutputError().contains(QStringLiteral("missing-folder/out.TXT")));
    ASSERT_EQ(engine.ReportContents().size(), 1);
    EXPECT_TRUE(engine.ReportContents()[0].startsWith(QStringLiteral("--Exception in OpenOutput [")));
    EXPECT_TRUE(engine.ReportContents()[0].endsWith(QStringLiteral("] File \"/folder/") + f.Path("missing-folder/out") +
                                                    QStringLiteral("\".")));
    EXPECT_FALSE(QFileInfo::exists(f.Path("missing-folder")));
}

// A cancelled run leaves no file that looks finished: a new file never
// appears, and a file appended to keeps only what it held before, also
// while the report is being written.
TEST(TextDestinations, CancelledRunLeavesNoPartialFile)
{
    EngineFixture f;
    TestOutputControl engine(f.env);
    engine.ReportDest = rdFile;
    engine.FileName = f.Path("new");
    engine.OpenOutput(poPortrait);
    engine.Item("first", true);
    engine.CancelPrint = true;
    engine.Item("ignored", true);
    EXPECT_FALSE(engine.CloseOutput(false));
    EXPECT_TRUE(engine.OutputError().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.Path("new.TXT")));
    EXPECT_TRUE(QDir(f.dir.path()).entryList(QDir::Files).isEmpty());

    ASSERT_TRUE(WriteTestFileForAppend(f.Path("old.TXT")));
    engine.ReportDest = rdFile;
    engine.FileName = f.Path("old");
    engine.bAppendFile = true;
    engine.OpenOutput(poPortrait);
    engine.Item("appended", true);
    engine.CancelPrint = true;
    EXPECT_FALSE(engine.CloseOutput(false));
    EXPECT_EQ(ReadText(f.Path("old.TXT")), QStringLiteral("kept\n"));

    // While the report runs (long enough for any buffer to reach the disk)
    // the file holds the old text only, so a run killed meanwhile leaves it.
    engine.ReportDest = rdFile;
    engine.OpenOutput(poPortrait);
    QString expected = QStringLiteral("kept\n");
    for (int line = 0; line < 3000; ++line) {
        const QString text = QStringLiteral("appended line %1").arg(line);
        engine.Item(text, true);
        expected += text + QLatin1Char('\n');
    }
    EXPECT_EQ(ReadText(f.Path("old.TXT")), QStringLiteral("kept\n"));
    EXPECT_TRUE(engine.CloseOutput(false));
    EXPECT_EQ(ReadText(f.Path("old.TXT")), expected);
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.TXT")});
}
