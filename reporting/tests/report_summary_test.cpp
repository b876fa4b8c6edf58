// The report summary page written from a query description.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "reporting/vm_custom_report_engine.h"

namespace {

// Pads a label to 30 characters, the column where values start in the text file. "   State:" has 9
// characters and gets 21 blanks. The text must not be longer than 30, or the blank count turns
// negative.
QString Label(const QString& text)
{
    return text + Blanks(30 - int(text.size()));
}

// Opens the engine on a file in the fixture's folder and gives back what the summary wrote there.
// One object serves one summary, because closing resets ReportDest to rdNone.
struct SummaryRun
{
    explicit SummaryRun(TReportDest dest) : engine(f.env, QString())
    {
        // The destination and file name must be set before OpenOutput, which does nothing for
        // rdNone.
        engine.ReportDest = dest;
        engine.FileName = f.Path("summary");
        engine.OpenOutput(poPortrait);
    }
    // The summary's lines up to the citation.
    QStringList Lines(const QString& query, int number)
    {
        // Read before closing, since CloseOutput resets ReportDest and the file extension could no
        // longer be chosen.
        const bool html = engine.ReportDest == rdHtmlFile;
        engine.WriteReportQuery(query, number);
        // The file must be closed before it is read, because the report's text reaches its final
        // name only then.
        EXPECT_TRUE(engine.CloseOutput(false));
        return ReadText(f.Path(html ? "summary.HTML" : "summary.TXT")).split('\n');
    }
    // Declared before the engine, which is built from f.env and so must be constructed after the
    // fixture and destroyed before it.
    EngineFixture f;
    TVmCustomReportEngine engine;
};

} // namespace

// A query is a run of tokens split by semicolons. Heading codes such as 1 stand alone, while codes
// such as 2 take the next token as their value, so "1;2;IA" gives the Location heading and then
// the state.
TEST(ReportSummary, TextFileListsSectionsAndPaddedLabels)
{
    struct Case
    {
        const char* name;
        QString query;
        QStringList expected; // the lines after the report number
    };
    const Case cases[] = {
        {"location",
         "1;2;IA;5;Adams, Brown;51;2021, 2022",
         {"2. Location", Label("   State:") + "IA", Label("   County(s):") + "Adams, Brown",
          Label("   Year(s):") + "2021, 2022"}},
        {"counties wrap at 50 characters",
         "5;Audubon, Buchanan, Cerro Gordo, Des Moines, Fayette, Pocahontas",
         {Label("   County(s):") + "Audubon, Buchanan, Cerro Gordo, Des Moines", "Fayette, Pocahontas"}},
        {"a value with a line break", "202;Corn<Br>Soybeans", {Label("   Crop name:") + "Corn", "Soybeans"}},
        {"livestock size with its unit",
         "300;304;head;100 to 200",
         {"2. Livestock Characteristics", Label("   Enterprise size (head):") + "100 to 200"}},
        // unknown codes skip their value; a token that is no code is passed over
        {"unknown and malformed entries", "999;skipped;x7;2;NE", {Label("   State:") + "NE"}},
        {"sections count up",
         "101;201;300",
         {"2. Farm Characteristics", "3. Crop Characteristics", "4. Livestock Characteristics"}},
        {"an empty token ends the description", "2;IA;;3;Ignored", {Label("   State:") + "IA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SummaryRun run(rdFile);
        const QStringList lines = run.Lines(c.query, 17);
        // Stops the case here if lines are lacking, so that the index below stays in range.
        ASSERT_GE(lines.size(), 1 + c.expected.size());
        EXPECT_EQ(lines[0], Label("1. Report number") + "17");
        EXPECT_EQ(lines.mid(1, c.expected.size()), c.expected);
        EXPECT_EQ(lines.value(1 + int(c.expected.size())), ""); // the table's end
    }
}

// The query names the citation's date (10;6 month, 11;15 day, 12;2023 year) ahead of the location,
// yet the citation is printed last. The report number is item 1, so Location becomes 2 and the
// panel section 3.
TEST(ReportSummary, PanelDataAndCitationFollowTheEntries)
{
    SummaryRun run(rdFile);
    run.engine.bPanelDataReport = true;
    run.engine.iPanelDataFarmYr = 2022;
    run.engine.iPanelDataRepYr1 = 2018;
    run.engine.iPanelDataRepYrX = 2022;
    const QStringList lines = run.Lines("10;6;11;15;12;2023;1;2;MN", 3);
    const QStringList expected = {
        Label("1. Report number") + "3",
        "2. Location",
        Label("   State:") + "MN",
        "3. Panel Data Report",
        "This report was generated from a list of farms that matched",
        "all of the above locations and characteristics in 2022 and",
        "had data every year from 2018 to 2022.",
        "",
        "",
        "Suggested citation:",
        "Marbel (2023). Lindero Farm Business Software.",
        "Retrieved from the Marbel benchmark database (originally created  June 15, 2023).",
        "",
    };
    // Compares the whole file, so an extra line fails too. The last empty entry comes from
    // splitting after the final line end.
    EXPECT_EQ(lines, expected);
}

// Month 13 lies outside 1 to 12, so the date shrinks to the year and the two blanks before it
// remain.
TEST(ReportSummary, CitationWithoutAValidMonthNamesOnlyTheYear)
{
    SummaryRun run(rdFile);
    const QStringList lines = run.Lines("10;13;12;2023", 1);
    EXPECT_TRUE(lines.contains("Retrieved from the Marbel benchmark database (originally created  2023)."));
}

// The <Br> in the value must survive as markup, while the other angle brackets and the ampersand
// become entities. The label's indent is written as non-breaking spaces, because a browser would
// collapse plain blanks.
TEST(ReportSummary, HtmlKeepsLineBreaksInOneEscapedCell)
{
    SummaryRun run(rdHtmlFile);
    const QStringList lines = run.Lines("202;Corn & <Wheat><Br>Soybeans", 5);
    const QString valueCell = "<td width=\"500\" > <font face=\"arial\" size=\"2\" font color=#000000>";
    EXPECT_EQ(lines.value(0),
              "<div align=\"center\"> <center> <table>"
              "<tr> <td valign=top width=\"300\"> <font face=\"arial\" size=\"2\" font color=#000000><b>"
              "1. Report number</b> </td>" +
                  valueCell + "5</td>");
    EXPECT_EQ(lines.value(1),
              "<tr> <td valign=top width=\"300\"> <font face=\"arial\" size=\"2\" font "
              "color=#000000>&nbsp;&nbsp;&nbsp;&nbsp;Crop name:</td>" +
                  valueCell + "Corn &amp; &lt;Wheat&gt;<Br>Soybeans</td>");
}
