// Column headings, split long headings, captioned rules and memo lines.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

// Runs body on a text-file engine and answers the file's text.
template <typename Body>
QString TextFileOf(Body body, int reportWidth = 80)
{
    // The fixture owns the temporary folder and the environment, so it is declared before the
    // engine that uses them. The file is read back while the fixture still exists, because the
    // folder goes with it when the function returns.
    EngineFixture f;
    TestOutputControl engine(f.env);
    // The destination, width and file name are set before OpenOutput, and CloseOutput comes before
    // the file is read, so that the text compared is the finished report.
    engine.ReportDest = rdFile;
    engine.ReportWidth = reportWidth;
    engine.FileName = f.Path("out");
    engine.OpenOutput(poPortrait);
    body(engine);
    EXPECT_TRUE(engine.CloseOutput(false));
    return ReadText(f.Path("out.TXT"));
}

} // namespace

TEST(ColumnHeadings, TextRulesJustifyEachColumn)
{
    struct Case
    {
        const char* name;
        TPageJust just;
        QStringList rows;
        QString expected;
    };
    // The column is 12 characters wide, so "Net" gets 9 blanks before it when right-aligned and 9
    // after it when left-aligned.
    const Case cases[] = {
        {"right", jRight, {"Net"}, Blanks(9) + "Net\n"},
        {"left", jLeft, {"Net"}, "Net" + Blanks(9) + "\n"},
        // a centred block as wide as its longest row, right-aligned in the
        // column: half the difference (3 div 2 = 1) follows the shorter row
        {"centre", jCenter, {"Net", "Return"}, Blanks(8) + "Net \n" + Blanks(6) + "Return\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = TextFileOf([&](TestOutputControl& e) {
            e.ClearColInfo();
            TOneColInfo& column = e.ColInfo[0];
            column.pgJust = c.just;
            column.iWidth = 12;
            for (int r = 0; r < c.rows.size(); ++r)
                column.sHeading[size_t(r)] = c.rows[r];
            // With false as the last argument the rows in sHeading are written as they stand. The
            // long heading test passes true, which fills those rows from sLongHeading first.
            e.WriteColHeads(int(c.rows.size()), 1, false);
        });
        EXPECT_EQ(file, c.expected);
    }
}

// The cell tags go out unchanged while the heading between them is escaped, and "Farm" is not
// padded to its width of 10 as it would be in a text file. The heading row closes with its own row
// tag.
TEST(ColumnHeadings, HtmlRowsCarryTheColumnTags)
{
    OpenedEngine<TestOutputControl> run(rdHtmlList);
    auto& engine = run.engine;
    engine.ClearColInfo();
    for (int c = 0; c < 2; ++c) {
        engine.ColInfo[size_t(c)].sHeading[0] = c == 0 ? "Farm" : "Net <5%>";
        engine.ColInfo[size_t(c)].pgJust = jLeft;
        engine.ColInfo[size_t(c)].iWidth = 10;
        engine.ColInfo[size_t(c)].htmlStart = "<td>";
        engine.ColInfo[size_t(c)].htmlEnd = "</td>";
    }
    engine.WriteColHeads(1, 2, false);
    EXPECT_EQ(engine.ReportContents(), QStringList({"<td>Farm</td><td>Net &lt;5%&gt;</td></tr>"}));
    EXPECT_TRUE(engine.CloseOutput(false));
}

// A heading left by an earlier table must not reappear. After clearing, three columns add no
// blanks, so each of the two rows is a bare line end.
TEST(ColumnHeadings, ClearedColumnsWriteOnlyEmptyCells)
{
    const QString file = TextFileOf([](TestOutputControl& e) {
        e.ColInfo[1].sHeading[0] = "stale";
        e.ClearColInfo();
        EXPECT_EQ(e.ColInfo[299].pgJust, jCenter);
        e.WriteColHeads(2, 3, false);
    });
    EXPECT_EQ(file, "\n\n");
}

TEST(ColumnHeadings, LongHeadingsSpreadOverTheRowsFromTheBottom)
{
    struct Case
    {
        QString heading;
        int rows;
        int width;
        QStringList expected;
    };
    const Case cases[] = {
        {"Net farm income", 3, 12, {"Net", "farm", "income"}},
        {"Net farm income", 4, 12, {"", "Net", "farm", "income"}},
        {"Net farm income", 1, 12, {"Net farm in"}}, // the last row takes the rest, cut to width - 1
        {"Net farm income per acre", 2, 12, {"Net farm", "income per "}},
        {"Net_farm income", 2, 12, {"Net farm", "income"}}, // underscores keep words together
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading.toStdString() + " in " + std::to_string(c.rows));
        EngineFixture f;
        TestOutputControl engine(f.env);
        engine.ReportDest = rdScreen;
        engine.OpenOutput(poPortrait);
        engine.ClearColInfo();
        engine.ColInfo[0].sLongHeading = c.heading;
        engine.ColInfo[0].iWidth = c.width;
        engine.ColInfo[0].pgJust = jLeft;
        // The split result is read back from sHeading rather than from the written output, which
        // shows how the words were shared out before any justification. Spare rows stay empty at
        // the top.
        engine.WriteColHeads(c.rows, 1, true);
        QStringList rows;
        for (int r = 0; r < c.rows; ++r)
            rows << engine.ColInfo[0].sHeading[size_t(r)];
        EXPECT_EQ(rows, c.expected);
    }
    // Joined by underscores, the words of a heading are kept on one row by the splitting above,
    // which turns the underscores back into blanks.
    EXPECT_EQ(TOrselReportControl::SpaceToUnderscore("Net farm income"), "Net_farm_income");
}

TEST(ColumnHeadings, CaptionedRuleIsMadeOfDashesInText)
{
    // The rule is indented by 2 characters and is 20 wide in all. " Total " takes 7, leaving 13
    // dashes: 6 go before the caption and the odd one joins the 7 after it. Without a caption the
    // 10 dashes are unbroken. The rule leaves its line open, so an empty item ends it.
    const QString file = TextFileOf([](TestOutputControl& e) {
        e.DrawLineCenterText(-1, -1, 3, 0, 5, 2, 20, {}, "Total");
        e.Item("", true);
        e.DrawLineCenterText(-1, -1, 3, 0, 5, 0, 10, {}, "");
        e.Item("", true);
    });
    EXPECT_EQ(file, "  ------ Total -------\n----------\n");
}

TEST(ColumnHeadings, CaptionedRuleOnCanvasCentresTheCaption)
{
    OpenedEngine<TestOutputControl> run(rdPDFScreen);
    auto& engine = run.engine;
    auto& f = run.f;
    // The recording canvas measures 5 pixels a character at 8 points, so this font fixes the width
    // of the caption that the expected positions depend on.
    engine.GetActiveCanvas()->SetFont({"Arial", 8, {}});
    engine.DrawLineCenterText(1.0, -1, 3.0, 0, 5, 0, 0, {}, "Total"); // 25 pixels wide
    const auto rules = f.canvas.Calls(RecordedCanvasCall::Polyline);
    ASSERT_EQ(rules.size(), 2u);
    // e = 1 + (2 - 25/96) / 2 - 0.05 inch; both rules 0.07 inch below the pen
    const double e = 1.0 + (2.0 - 25.0 / 96) / 2 - 0.05;
    // Inches count from the 48-pixel left margin and are cut to whole pixels. Here e is about
    // 1.82, so the first rule runs from 144 to 48 + 174 = 222, and the caption starts 0.05 inch
    // later at 227.
    EXPECT_EQ(rules[0].points, QVector<QPoint>({{48 + 96, 54}, {48 + int(e * 96), 54}}));
    EXPECT_EQ(f.canvas.FindText("Total")->at.x(), 48 + int((e + 0.05) * 96));
    EXPECT_EQ(rules[1].points[1], QPoint(48 + 288, 54));
}

TEST(MemoLines, EachCallTakesTheWordsThatFit)
{
    // The positions are the values of iChar after each call, which is where the next call resumes.
    // A line holds at most one character less than the report width: with 6, "aa bb " is too long,
    // so the first call stops after "aa ". A line feed ends its line and is returned with it.
    struct Case
    {
        QString memo;
        int reportWidth;
        QStringList lines;
        QList<int> positions;
    };
    const Case cases[] = {
        {"aa bb cc", 6, {"aa ", "bb cc"}, {3, 8}},
        {"one\ntwo three", 40, {"one\n", "two three"}, {4, 13}},
        // a word wider than the line is split rather than never taken
        {"abcdefghij xy", 6, {"abcde", "fghij", " xy"}, {5, 10, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memo.toStdString());
        EngineFixture f;
        TestOutputControl engine(f.env);
        engine.ReportDest = rdFile;
        engine.ReportWidth = c.reportWidth;
        QStringList lines;
        QList<int> positions;
        int iChar = 0;
        // The limit of 10 lines ends the loop even if a call fails to advance iChar.
        while (iChar < c.memo.size() && lines.size() < 10) {
            lines << engine.GetMemoLine(c.memo, iChar, 0);
            positions << iChar;
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(positions, c.positions);
    }
}

TEST(MemoLines, CanvasLinesFitTheirWidthInInches)
{
    OpenedEngine<TestOutputControl> run(rdPDFScreen);
    auto& engine = run.engine;
    engine.GetActiveCanvas()->SetFont({"Arial", 8, {}});
    const QString memo = "aaaa bbbb cccc";
    int iChar = 0;
    // 10 characters are 50 pixels: "aaaa bbbb " fits below 0.55 inch (52.8)
    EXPECT_EQ(engine.GetMemoLine(memo, iChar, 0.55), "aaaa bbbb ");
    EXPECT_EQ(iChar, 10);
    // The previous call moved iChar to 10, so it must go back to 0 to read the whole memo again.
    // The 14 characters need 70 pixels and the printable width is 720.
    iChar = 0;
    EXPECT_EQ(engine.GetMemoLine(memo, iChar, -1), memo); // -1: the printable width
}

TEST(FileNames, IllegalCharactersBecomeUnderscores)
{
    // A dot is replaced as well, so a name should be passed without its extension. Blanks, hyphens
    // and accented letters stay.
    EXPECT_EQ(TOrselReportControl::DeleteIllegalFileNameChars("a&b*c.d/e:f<g>h?i\\j|k l-é"),
              "a_b_c_d_e_f_g_h_i_j_k l-é");
}
