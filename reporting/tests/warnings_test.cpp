// The warnings section: its title, and warnings cut into lines at blanks
// with the screen name before the second line.
#include <gtest/gtest.h>

#include "engine_fixture.h"

// "alpha beta gamma delta" has 22 characters and " epsilon" would make 30, over the limit of 28,
// so the cut falls before "epsilon". The screen name is set in the 10 characters that "Warning   "
// takes, and its row is written even when no text is left for it. Without a name a short warning
// has no second row.
TEST(Warnings, TextFileSectionWrapsWarningsAndNamesTheScreen)
{
    EngineFixture f;
    TestOutputControl engine(f.env);
    engine.ReportDest = rdFile;
    engine.FileName = f.Path("warn");
    engine.ReportWidth = 40;
    engine.ReportDate = "3/4/2024";
    engine.OpenOutput(poPortrait);
    // 40 - "Warning   " - 2 = 28 characters a line
    engine.WriteWarning("alpha beta gamma delta epsilon zeta eta", "Grid", 12);
    engine.WriteWarning("short", "Grid", 12);
    engine.WriteWarning("nameless", "", 12);
    // Stops further warnings but leaves the section already begun, so Warnings and the page count
    // below stay set.
    engine.WarningsAllowed = false;
    engine.WriteWarning("not written", "", 12);
    EXPECT_TRUE(engine.Warnings);
    EXPECT_EQ(engine.WarningsPageCount, 1);
    ASSERT_TRUE(engine.CloseOutput(false));
    // The title row fills the width of 40: 6 + 10 + 8 + 8 + 8 characters, with WARNINGS centred
    // from column 16.
    const QString expected = "File: " + Blanks(10) + "WARNINGS" + Blanks(8) + "3/4/2024\n\n\n" +
        "Warning   alpha beta gamma delta\n" + "    Grid  epsilon zeta eta\n\n" + "Warning   short\n" +
        "    Grid  \n\n" + "Warning   nameless\n\n";
    EXPECT_EQ(ReadText(f.Path("warn.TXT")), expected);
    EXPECT_EQ(engine.WarningsPageCount, 0);
}

// No blank lies within the first 8 characters, so the rest of the text, "mn" included, stays on
// one line. Index 3 follows the title and its two empty lines.
TEST(Warnings, LongWordRunsToTheEndOfTheText)
{
    EngineFixture f;
    TestOutputControl engine(f.env);
    engine.ReportDest = rdScreen;
    engine.ReportWidth = 20; // 8 characters a line
    engine.OpenOutput(poPortrait);
    engine.WriteWarning("abcdefghijkl mn", "", 1);
    const QStringList lines = engine.GetScreenResultAsStringList();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[3], "Warning   abcdefghijkl mn");
}

TEST(Warnings, PdfSectionStartsAWarningsPreviewSection)
{
    OpenedEngine<TestOutputControl> run(rdPDFScreen);
    auto& engine = run.engine;
    auto& f = run.f;
    engine.Item("report", true);
    engine.WriteWarning("check the data", "Crops", 44);
    EXPECT_EQ(engine.FsPreviewSectionDesc, "Warnings");
    EXPECT_EQ(engine.FiPreviewSectionHelp, 44);
    // The section's title starts at the top of the page.
    EXPECT_EQ(f.canvas.FindText("File:")->at, QPoint(48, 48));
    EXPECT_TRUE(engine.CloseOutput(false));
    EXPECT_EQ(engine.PreviewSectionList().GetPreviewInfo(0)->sSectionDesc, "Warnings");

    engine.ReportDest = rdPDFScreen;
    engine.OpenOutput(poPortrait);
    // A cancelled run must not begin a warnings section, so the flag stays false.
    engine.CancelPrint = true;
    engine.WriteWarning("x", "", 1);
    EXPECT_FALSE(engine.Warnings);
}
