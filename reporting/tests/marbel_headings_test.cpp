// Marbel-style page headers and column headings.
#include <gtest/gtest.h>

#include "core/general_utilities.h"
#include "engine_fixture.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "reporting/vm_custom_report_engine.h"

namespace {

struct SortRow
{
    int category;
    int subCategory;
    QString desc1;
    QString desc2;
};

// The caller owns the returned data set, and the tests lend it to the engine as a plain pointer,
// so it has to stay alive during those calls. RangeType exists as a field but is left without a
// value in these rows.
std::unique_ptr<TClientDataSet> SortByItems(const std::vector<SortRow>& rows)
{
    auto cds = std::make_unique<TClientDataSet>();
    cds->FieldDefs().Add("CategoryId", ftInteger);
    cds->FieldDefs().Add("SubCategoryID", ftInteger);
    cds->FieldDefs().Add("RangeType", ftInteger);
    cds->FieldDefs().Add("SubCategoryDesc1", ftWideString, 40);
    cds->FieldDefs().Add("SubCategoryDesc2", ftWideString, 40);
    cds->CreateDataSet();
    for (const SortRow& row : rows) {
        cds->Append();
        cds->FieldByName("CategoryId")->SetAsInteger(row.category);
        cds->FieldByName("SubCategoryID")->SetAsInteger(row.subCategory);
        cds->FieldByName("SubCategoryDesc1")->SetAsString(row.desc1);
        cds->FieldByName("SubCategoryDesc2")->SetAsString(row.desc2);
        cds->Post();
    }
    return cds;
}

// The output is opened first and the titles, header type and limits are set afterwards, so they
// take effect when a test asks for a header or headings. Tests may therefore still change them
// after constructing the run.
struct MarbelRun
{
    explicit MarbelRun(TReportDest dest) : engine(f.env, QString())
    {
        engine.ReportDest = dest;
        engine.FileName = f.Path("marbel");
        engine.OpenOutput(poPortrait);
        engine.ReportName = "Crop Report";
        engine.sGroupTitle1 = "Iowa";
        engine.ReportType = rtCrop;
        engine.HeaderType = htCrop;
        engine.iMinimumFarms = 5;
        engine.iTotalColumns = 2;
        engine.ThisIsAVelmorMarbelReport = true;
    }
    // The engine is built from this fixture's environment, so the fixture must be declared first:
    // members are constructed in this order and destroyed in reverse.
    EngineFixture f;
    TVmCustomReportEngine engine;
};

} // namespace

TEST(MarbelHeadings, TextHeaderCentresTitlesAndListsColumnsWithEnoughFarms)
{
    MarbelRun run(rdFile);
    // A row's SubCategoryID, less one, selects its farm count here. IDs 1 and 3 have 10 and 8
    // farms and reach the minimum of 5, so "Low" and "High" are printed side by side with no gap
    // for "Mid".
    run.engine.iNumberFarms[0] = 10;
    run.engine.iNumberFarms[1] = 3; // below the minimum: no column
    run.engine.iNumberFarms[2] = 8;
    const auto items = SortByItems({{1, 1, "Low", "Third"}, {1, 2, "Mid", "Third"}, {1, 3, "High", "Third"}});
    run.engine.StartPrinting_VmMb_Report(true, true, "Net income", items.get());
    run.engine.NewPageHeader({});
    ASSERT_TRUE(run.engine.CloseOutput(false));
    const QStringList lines = ReadText(run.f.Path("marbel.TXT")).split('\n');
    // The label area takes 35 characters and each column 12. The two description rows are centred
    // as one block: "Low" is 2 shorter than "Third", so one blank follows it, while "High" is only
    // 1 shorter and 1 div 2 gives none. The farm counts are right-aligned to the full 12.
    const QStringList firstPage = {
        CenterText("Crop Report", 80),
        CenterText("Iowa", 80),
        CenterText("(Farms Sorted By Net income)", 80),
        "", // the rule
        "",
        Blanks(35) + Blanks(8) + "Low " + Blanks(8) + "High",
        Blanks(35) + Blanks(7) + "Third" + Blanks(7) + "Third",
        "",
        "Number of farms" + Blanks(20) + Blanks(10) + "10" + Blanks(11) + "8",
        "",
    };
    // This stops the test before the line after the first page is indexed in a report that came
    // out too short.
    ASSERT_GE(lines.size(), firstPage.size() + 1);
    EXPECT_EQ(lines.mid(0, firstPage.size()), firstPage);
    // Every later page starts with a form feed and continues the title.
    EXPECT_EQ(lines[firstPage.size()], QString(QChar(12)) + CenterText("Crop Report (continued)", 80));
}

TEST(MarbelHeadings, SortByRowsMapToFarmCounts)
{
    // Only counts 1, 5 and 6 reach the minimum. "A" is numbered 1 and "D" 6, while "C" uses its
    // own ID 5, so these three get columns. "B" is numbered 2, which has too few farms.
    MarbelRun run(rdScreen);
    run.engine.iNumberFarms[0] = 9;
    run.engine.iNumberFarms[4] = 9;
    run.engine.iNumberFarms[5] = 9;
    // Categories 20, 305 and 306 are numbered in sequence (1, 2, then 6
    // after the row numbered 5); an ID past the 26 counts gets no column.
    const auto items =
        SortByItems({{20, 9, "A", ""}, {305, 99, "B", ""}, {1, 5, "C", ""}, {306, 7, "D", ""}, {1, 30, "E", ""}});
    run.engine.Add_VmMb_ColHeadings(true, false, run.engine.iNumberFarms, items.get());
    // ColInfo[0] is not checked because the headings start at index 1. They fill consecutive
    // entries, so the skipped "B" leaves no hole and entry 4 stays empty. Trimming removes the
    // padding that does not matter here.
    EXPECT_EQ(TrimString(run.engine.ColInfo[1].sHeading[0]), "A");
    EXPECT_EQ(TrimString(run.engine.ColInfo[2].sHeading[0]), "C");
    EXPECT_EQ(TrimString(run.engine.ColInfo[3].sHeading[0]), "D");
    EXPECT_TRUE(run.engine.ColInfo[4].sHeading[0].isEmpty());
    EXPECT_EQ(run.engine.ColInfo[1].iWidth, 12);
}

TEST(MarbelHeadings, HtmlHeadingsAreEscaped)
{
    MarbelRun run(rdHtmlList);
    run.engine.iNumberFarms[0] = 9;
    const auto items = SortByItems({{1, 1, "<5 acres", "a<b"}});
    run.engine.StartPrinting_VmMb_Report(true, false, QString(), items.get());
    // The lines are joined so that a text is found whichever line holds it. Descriptions from the
    // data must be escaped, while the tags the engine writes around the title must stay as markup.
    const QString html = run.engine.ReportContents().join('\n');
    EXPECT_TRUE(html.contains("&lt;5 acres"));
    EXPECT_TRUE(html.contains("a&lt;b"));
    EXPECT_FALSE(html.contains("<5"));
    EXPECT_TRUE(html.contains("<b>Crop Report</b> <Br>"));
}

TEST(MarbelHeadings, ColumnRulesAreCappedInWidth)
{
    struct Case
    {
        THeaderType header;
        double ruleInch;
    };
    // Both cases use columns one inch wide, yet the rule is limited to 0.75 inch (72 pixels) for
    // the crop header and 0.85 inch (81.6 pixels) for the balance sheet.
    const Case cases[] = {{htCrop, 0.75}, {htBalsheet, 0.85}};
    for (const Case& c : cases) {
        MarbelRun run(rdPDFScreen);
        run.engine.HeaderType = c.header;
        run.engine.rLabelInch = 2.0;
        run.engine.rColumnInch = 1.0;
        run.engine.iNumberFarms[0] = 9;
        run.engine.iNumberFarms[1] = 9;
        const auto items = SortByItems({{1, 1, "One", ""}, {1, 2, "Two", ""}});
        // Anything recorded while the output was opened is dropped, so the two rules counted below
        // can only come from the column headings, one for each column.
        run.f.canvas.Clear();
        run.engine.Add_VmMb_ColHeadings(true, false, run.engine.iNumberFarms, items.get());
        const auto rules = run.f.canvas.Calls(RecordedCanvasCall::Polyline);
        ASSERT_EQ(rules.size(), 2u);
        // The ends of a rule are whole pixels, so its length may differ from the exact value by up
        // to one pixel.
        for (const auto& rule : rules)
            EXPECT_NEAR(rule.points[1].x() - rule.points[0].x(), c.ruleInch * 96, 1.0);
        // The second column's rule has to end at the position GetPosInch(3) gives, so the rules
        // stay in line with the column layout as well as having the right length.
        EXPECT_EQ(rules[1].points[1].x(), 28 + int(run.engine.GetPosInch(3) * 96));
        if (c.header == htBalsheet) {
            EXPECT_TRUE(run.f.canvas.FindText("Beginning"));
            EXPECT_TRUE(run.f.canvas.FindText("Beginning")->font.Style.testFlag(fsUnderline));
            EXPECT_TRUE(run.f.canvas.FindText("Ending"));
        }
    }
}

// A page that fills up and one the report ends itself (EndPage) both get
// exactly one footer before the next page, in grids and in Marbel reports.
TEST(MarbelHeadings, EveryPageGetsOneFooterBeforeTheNextPage)
{
    for (const bool grid : {true, false}) {
        for (const bool endedByReport : {false, true}) {
            SCOPED_TRACE(testing::Message() << (grid ? "grid" : "Marbel report")
                                            << (endedByReport ? ", page ended by the report" : ", page filled up"));
            MarbelRun run(rdPDFScreen);
            // The run is set up as a Marbel report, so both flags are set here to leave exactly
            // one of them on.
            run.engine.ThisIsAVelmorMarbelReport = !grid;
            run.engine.ThisIsAVelmorMarbelGrid = grid;
            int gridHeads = 0;
            // The first call heads page 1 and the second one moves on to page 2. If the report has
            // not called EndPage in between, the second call has to write the footer of page 1
            // itself; if it has, a repeated footer would make the count below 2.
            run.engine.VmMb_NewPageHeader([&] { ++gridHeads; }, false);
            if (endedByReport)
                run.engine.EndPage(false);
            run.engine.VmMb_NewPageHeader([&] { ++gridHeads; }, false);
            // The callback runs once for each page header in a grid and is not called in a Marbel
            // report.
            EXPECT_EQ(gridHeads, grid ? 2 : 0);
            const auto& calls = run.f.canvas.calls;
            const auto isFooter = [](const auto& c) { return c.text == "Page 1"; };
            EXPECT_EQ(std::count_if(calls.begin(), calls.end(), isFooter), 1);
            const auto footer = std::find_if(calls.begin(), calls.end(), isFooter);
            // The first recorded page break must be the one between the two headers. A break made
            // already by the first header would precede the footer and fail the order check below.
            const auto newPage = std::find_if(calls.begin(), calls.end(),
                                              [](const auto& c) { return c.kind == RecordedCanvasCall::NewPage; });
            ASSERT_NE(footer, calls.end());
            ASSERT_NE(newPage, calls.end());
            // The canvas log keeps its calls in drawing order, so a smaller index means the footer
            // was drawn while page 1 was still the current page.
            EXPECT_LT(footer - calls.begin(), newPage - calls.begin());
            // The continued title shows that the second call did write a header for the new page
            // and not just the footer.
            EXPECT_TRUE(run.f.canvas.FindText("Crop Report (continued)"));
        }
    }
}
