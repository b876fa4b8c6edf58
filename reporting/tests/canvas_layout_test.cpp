// Where the output engine puts items, rules and boxes on a canvas page,
// checked on the recording canvas (5 pixels a character and 16-pixel lines
// at 8 points and 96 pixels per inch, 0.5-inch margins of 48 pixels).
#include <gtest/gtest.h>

#include "engine_fixture.h"

using CanvasEngine = OpenedEngine<TestOutputControl>;

TEST(CanvasLayout, PdfPageGeometryFollowsTheOrientation)
{
    struct Case
    {
        TPrinterOrientation orientation;
        QSize page;
        int lines;
        int lineHeight;
    };
    // Landscape: (816 - 48 - 48) div 45 = 16; portrait (1056 - 96) div 60 = 16.
    const Case cases[] = {{poPortrait, QSize(816, 1056), 60, 16}, {poLandscape, QSize(1056, 816), 45, 16}};
    for (const Case& c : cases) {
        CanvasEngine run(rdPDFScreen, c.orientation);
        EXPECT_EQ(run.f.canvas.pageSize, c.page);
        EXPECT_EQ(run.engine.GetPageWidthPixels(), c.page.width());
        EXPECT_EQ(run.engine.MaxPgLine, c.lines);
        EXPECT_EQ(run.engine.LineHeight, c.lineHeight);
        EXPECT_EQ(run.engine.FiTopMargin, 48);
        EXPECT_EQ(run.engine.GetCurrentPosition(), QPoint(48, 48));
        EXPECT_EQ(run.engine.FontStyleHeading, TFontStyles(fsBold) | fsItalic);
        EXPECT_TRUE(run.engine.CloseOutput(false));
    }
    // A portrait opening keeps the lines a page that a landscape one left.
    CanvasEngine run(rdPDFScreen, poLandscape);
    EXPECT_TRUE(run.engine.CloseOutput(false));
    run.engine.ReportDest = rdPDFScreen;
    run.engine.OpenOutput(poPortrait);
    EXPECT_EQ(run.engine.MaxPgLine, 45);
}

TEST(CanvasLayout, ItemsArePlacedByJustification)
{
    CanvasEngine run(rdPDFFile);
    TestOutputControl& e = run.engine;
    e.Item("  Net  ", false, 1.0, jLeft);
    e.Item("Net", false, 2.0, jRight);
    e.Item("Net", false, 0.0, jCenter, 1.0);
    e.Item("Tail", true);
    e.Item("Next");
    const auto& texts = run.f.canvas.Calls(RecordedCanvasCall::Text);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, "Net"); // trimmed before it is placed
    EXPECT_EQ(texts[0].at, QPoint(48 + 96, 48));
    EXPECT_EQ(texts[1].at, QPoint(48 + 192 - 15, 48));      // right edge at 2 inches
    EXPECT_EQ(texts[2].at, QPoint(48 + (96 - 15) / 2, 48)); // centred in one inch
    EXPECT_EQ(texts[3].at, QPoint(48 + 40 + 15, 48));       // at the pen, after "Net"
    EXPECT_EQ(texts[4].at, QPoint(48, 64));                 // the line end moved the pen down a line
    EXPECT_EQ(texts[0].font, (TReportFont{"Arial", 8, {}}));
    EXPECT_TRUE(e.CloseOutput(false));
}

TEST(CanvasLayout, FixedFontWritesAtThePenInCourier)
{
    CanvasEngine run(rdPDFScreen);
    run.engine.bFixedFont = true;
    run.engine.Item("  a  ", false, 3.0, jRight);
    run.engine.SpecialFontName = QStringLiteral("Tahoma");
    run.engine.Item("b", false, 3.0, jRight);
    const auto& texts = run.f.canvas.Calls(RecordedCanvasCall::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "  a  ");
    EXPECT_EQ(texts[0].at, QPoint(48, 48));
    EXPECT_EQ(texts[0].font, (TReportFont{"Courier New", 7, {}}));
    EXPECT_EQ(texts[1].font, (TReportFont{"Courier New", 8, {}}));
    EXPECT_TRUE(run.engine.SpecialFontName.isEmpty());
}

TEST(CanvasLayout, FullPageCallsThePageHeaderOnce)
{
    CanvasEngine run(rdPDFScreen);
    for (int line = 0; line < 60; ++line)
        run.engine.Item("x", true);
    EXPECT_EQ(run.engine.headers, 0);
    run.engine.Item("x", true);
    EXPECT_EQ(run.engine.headers, 1);
    EXPECT_EQ(run.f.canvas.Pages(), 2);

    // An item placed below the printable area: one header, drawn at the top.
    CanvasEngine below(rdPDFScreen);
    below.engine.firstHeaderOnly = false;
    below.engine.WriteOutput(false, "Arial", 8, {}, jLeft, 1.0, 10.6, 0, {}, "low", "", "");
    EXPECT_EQ(below.engine.headers, 1);
    EXPECT_EQ(below.f.canvas.FindText("low")->at, QPoint(48 + 96, 48));
}

TEST(CanvasLayout, RulePenWidthsScaleFrom600thsOfAnInch)
{
    CanvasEngine pdf(rdPDFScreen);
    pdf.engine.DrawLine(-1, -1, 2.0, 5, 5);
    pdf.engine.DrawLine(-1, 1.0, 2.0, 5, 5);
    pdf.engine.DrawBox(-1, -1, 2.0, -2, 5);
    const auto lines = pdf.f.canvas.Calls(RecordedCanvasCall::Polyline);
    ASSERT_EQ(lines.size(), 3u);
    // 5 pixels above the pen's line, one pixel wide (96 / 600 x 5 = 0.8).
    EXPECT_EQ(lines[0].points, QVector<QPoint>({{48, 43}, {48 + 192, 43}}));
    EXPECT_EQ(lines[0].penWidth, 1);
    // an explicit top: one inch below the top margin, yup has no effect
    EXPECT_EQ(lines[1].points, QVector<QPoint>({{48, 144}, {48 + 192, 144}}));
    // a negative end counts line heights below the start
    EXPECT_EQ(lines[2].points, QVector<QPoint>({{48, 48}, {240, 48}, {240, 80}, {48, 80}, {48, 48}}));
    EXPECT_EQ(pdf.engine.GetCurrentPosition(), QPoint(48, 48)); // rules leave the pen

    CanvasEngine printer(rdPrinter);
    EXPECT_EQ(printer.f.canvas.pixelsPerInch, 600);
    printer.engine.DrawLine(-1, -1, 2.0, 5, 5);
    EXPECT_EQ(printer.f.canvas.Calls(RecordedCanvasCall::Polyline)[0].penWidth, 5);

    CanvasEngine bitmap(rdBMPCanvas);
    bitmap.engine.DrawBox(QPoint(10, 10), 1.0, 0.5, 5);
    const auto box = bitmap.f.canvas.Calls(RecordedCanvasCall::Polyline)[0];
    EXPECT_EQ(box.penWidth, 5); // boxes keep the width on the bitmap
    EXPECT_EQ(box.points[2], QPoint(10 + 96, 10 + 48));
}

TEST(CanvasLayout, RulesBecomeEmptyLinesInTextFiles)
{
    EngineFixture f;
    TestOutputControl engine(f.env);
    engine.ReportDest = rdFile;
    engine.FileName = f.Path("rules");
    engine.OpenOutput(poPortrait);
    engine.Item("a");
    engine.DrawLine(-1, -1, 2, 0, 5);
    engine.DrawBox(-1, -1, 2, 2, 5);
    engine.Item("b", true);
    EXPECT_TRUE(engine.CloseOutput(false));
    EXPECT_EQ(ReadText(f.Path("rules.TXT")), "a\nb\n");
}

TEST(CanvasLayout, ColouredItemsFillTheirBandAndRestoreColours)
{
    CanvasEngine run(rdPDFScreen);
    run.engine.WriteOutputColor(false, "Arial", 8, {}, jLeft, 1.0, -1, 1.0, 0x0000FF, 0x00FF00, {}, "hot", "", "");
    run.engine.Item("plain");
    const auto fills = run.f.canvas.Calls(RecordedCanvasCall::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    // the band runs from 0.05 inch before the item to its width after it
    EXPECT_EQ(fills[0].rect, QRect(QPoint(139, 48), QPoint(239, 48 + 16 - 3 - 1)));
    EXPECT_EQ(fills[0].color, QColor(0, 255, 0));
    EXPECT_EQ(run.f.canvas.FindText("hot")->color, QColor(255, 0, 0));
    EXPECT_EQ(run.f.canvas.FindText("plain")->color, QColor(Qt::black));

    // The printer prints colour only when colour printing is on.
    CanvasEngine printer(rdPrinter);
    printer.engine.WriteOutputColor(false, "Arial", 8, {}, jLeft, 1.0, -1, 1.0, 0x0000FF, 0x00FF00, {}, "hot", "", "");
    EXPECT_TRUE(printer.f.canvas.Calls(RecordedCanvasCall::FillRect).empty());
    EXPECT_EQ(printer.f.canvas.FindText("hot")->color, QColor(Qt::black));
}

TEST(CanvasLayout, LineHeightForABlockIsCompressedToNoLessThanTwoThirds)
{
    struct Case
    {
        int lines;
        bool normal;
        int penY; // pixels left below the pen: 1056 - 48 - penY
        int expected;
    };
    // A normal line of 20 pixels: (1056 - 96) div 48.
    const Case cases[] = {
        {40, false, 1008 - 500, 20},                              // 500 div 40 = 12 is only 0.6 of normal
        {40, false, 1008 - 700, 17},                              // 0.85 of normal
        {40, false, 1008 - 1000, 20},                             // 25 is more than normal
        {40, true, 1008 - 500, 20},   {0, false, 1008 - 500, 16}, // no lines: the current height
    };
    for (const Case& c : cases) {
        CanvasEngine run(rdPDFScreen);
        run.engine.MaxPgLine = 48;
        run.engine.PositionItem(48, c.penY);
        EXPECT_EQ(run.engine.ResetLineHeight(c.lines, c.normal), c.expected) << c.lines << " lines, pen " << c.penY;
        EXPECT_EQ(run.engine.LineHeight, 16); // the engine's own height stays
    }
}

TEST(CanvasLayout, BitmapKeepsItsPageAfterClosing)
{
    CanvasEngine run(rdBMPCanvas);
    EXPECT_EQ(run.engine.GetPageWidthPixels(), 816);
    run.engine.Item("Hello", true);
    EXPECT_TRUE(run.engine.CloseOutput(false));
    EXPECT_EQ(run.engine.ReportDest, rdBMPCanvas);
    const auto whole = run.engine.GetBMPOutputImage();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), QSize(816, 1056));
    // The written part reaches the text's right end and the top of its line.
    const auto cropped = run.engine.GetCroppedBMPOutputImage();
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->size(), QSize(48 + 25, 48));

    CanvasEngine pdf(rdPDFScreen);
    EXPECT_FALSE(pdf.engine.GetBMPOutputImage());
    EXPECT_FALSE(pdf.engine.GetCroppedBMPOutputImage());
}

TEST(CanvasLayout, MeasuresConvertBetweenInchesAndPixels)
{
    CanvasEngine run(rdPDFScreen, poLandscape);
    TestOutputControl& e = run.engine;
    e.MoveToInchPos(2.0, 3.0);
    EXPECT_EQ(e.GetCurrentPosition(), QPoint(192, 288));
    EXPECT_DOUBLE_EQ(e.GetHorizPosInch(), 2.0);
    EXPECT_DOUBLE_EQ(e.GetVertPosInch(), 3.0);
    EXPECT_DOUBLE_EQ(e.GetLineHeight(), 16.0 / 96);
    EXPECT_DOUBLE_EQ(e.GetPaperHeight(), 8.5);
    EXPECT_DOUBLE_EQ(e.GetReportWidthInch(), 10.0);
    EXPECT_EQ(e.GetReportWidthPixels(), 1056 - 96);
    EXPECT_DOUBLE_EQ(e.GetStringWidthInch("abcd"), 20.0 / 96);
    e.MoveHorizLines(1.5);
    EXPECT_EQ(e.GetCurrentPosition(), QPoint(192, 288 + 24));
    e.MoveToTopOfPage();
    EXPECT_EQ(e.GetCurrentPosition(), QPoint(48, 48));
    EXPECT_TRUE(e.CloseOutput(false));

    // Off the canvases the measures answer their neutral values.
    EXPECT_EQ(e.ActiveCanvasPixelsPerInch(), 1);
    EXPECT_DOUBLE_EQ(e.GetReportWidthInch(), 1.0);
    EXPECT_DOUBLE_EQ(e.GetPaperHeight(), 8.5);
    EXPECT_EQ(e.GetPageWidthPixels(), 1);
}

TEST(CanvasLayout, PdfPageBreaksListPreviewSections)
{
    CanvasEngine run(rdPDFScreen);
    TestOutputControl& e = run.engine;
    e.NewScreenSection("Summary", 5, 0, 2, false);
    e.NewScreenSection("Ignored", 6, 0, 3, false); // a pending title stays
    e.Item("page 1", true);
    e.NextPage();
    e.Item("page 2", true);
    e.NextPage();
    e.NewScreenSection("Detail", 7, 0, 4, true);
    e.Item("page 3", true);
    EXPECT_TRUE(e.CloseOutput(false));
    const TLdPreviewList& sections = e.PreviewSectionList();
    ASSERT_EQ(sections.Count(), 3);
    EXPECT_EQ(sections.GetPreviewInfo(0)->sSectionDesc, "Summary");
    EXPECT_EQ(sections.GetPreviewInfo(0)->iHelpNumber, 6);
    EXPECT_EQ(sections.GetPreviewInfo(0)->CategoryNumber, 3);
    EXPECT_EQ(sections.GetPreviewInfo(1)->sSectionDesc, "Summary (continued)");
    EXPECT_EQ(sections.GetPreviewInfo(2)->sSectionDesc, "Detail");
    EXPECT_EQ(run.f.canvas.Pages(), 3);

    // The last page of a section without a new title.
    CanvasEngine more(rdPDFScreen);
    more.engine.NewScreenSection("Summary", 5, 0, 2, false);
    more.engine.NextPage();
    EXPECT_TRUE(more.engine.CloseOutput(false));
    ASSERT_EQ(more.engine.PreviewSectionList().Count(), 2);
    EXPECT_EQ(more.engine.PreviewSectionList().GetPreviewInfo(1)->sSectionDesc, "Summary (continued)");
}

TEST(CanvasLayout, PdfThatCannotBeBegunOrFinishedFailsTheRun)
{
    EngineFixture f;
    f.canvas.failCreate = true;
    TestOutputControl engine(f.env);
    engine.ReportDest = rdPDFFile;
    engine.FileName = f.Path("locked");
    engine.OpenOutput(poPortrait);
    EXPECT_TRUE(engine.CancelPrint);
    EXPECT_EQ(f.messages.texts(),
              QStringList({"Unable to create the PDF file. Check that it is not open in another "
                           "application or by another user."}));
    EXPECT_FALSE(engine.CloseOutput(false));
    EXPECT_FALSE(engine.OutputError().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.Path("locked.PDF")));
    EXPECT_TRUE(f.opened.isEmpty());

    f.canvas.failCreate = false;
    f.canvas.failFinish = true;
    engine.ReportDest = rdPDFFile;
    engine.OpenOutput(poPortrait);
    engine.Item("x", true);
    EXPECT_FALSE(engine.CloseOutput(false));
    EXPECT_FALSE(QFileInfo::exists(f.Path("locked.PDF")));
    EXPECT_TRUE(f.opened.isEmpty());
}
