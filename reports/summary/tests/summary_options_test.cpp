// The rules of the summary option window and section: defaults of a fresh
// database, the saved set of each kind, the guide's pages by edition and
// kind, the check rules of the Report Columns and Location grids, the
// review text, the section's rows and which reports a database can open.
#include "platform/text/delphi_text.h"
#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_options_logic.h"
#include "reports/summary/summary_texts.h"
#include "summary_test_support.h"

namespace {

class SummaryOptionsTest : public SummaryTestBase
{
protected:
    // Three farms of one year each, then a second farm for 2021 with analysis type 8, whose result
    // from addFarmYear ties the commercial record to it. 2021 is therefore the newest year that
    // the defaults can pick.
    void SetUp() override
    {
        for (const int year : {2019, 2020, 2021})
            fixture.addFarmYear({.year = year});
        fixture.addCommercial(fixture.addFarmYear({.year = 2021, .analysisType = 8}), 1);
    }

    static QStringList checkedDescriptions(TDataSet* list)
    {
        // Descriptions come back in the list's row order. The walk moves the list's own cursor and
        // leaves it at the end, so a caller that needs a current row must position it again.
        QStringList marked;
        for (list->First(); !list->Eof(); list->Next()) {
            if (list->FieldByName(QStringLiteral("Checked"))->AsBoolean())
                marked << list->FieldByName(QStringLiteral("Description"))->AsString();
        }
        return marked;
    }
};

TEST_F(SummaryOptionsTest, FreshDatabaseOpensWithYearsAsColumnsAndTheNewestYear)
{
    TdmVelmorDbClient& client = open();
    SummLoadOptions(client, summary::kAgRepType);
    const TSummRepOpts& o = client.RunTimeOptions().CurrSummRepOptions();
    EXPECT_EQ(o.sReportDesc, summary::kFarmSavedSet);
    EXPECT_EQ(o.iColumnCodeUsed, summary::ColYears);
    EXPECT_TRUE(o.bShowAverageCol);
    EXPECT_EQ(o.iOneYearValue, 2021) << "the year list's second row, the first after All";
    // Each entry of a stored list ends with a comma, the last one included, so a single year is
    // "2021," and two codes are "2,3,".
    EXPECT_EQ(o.sYearsList, QStringLiteral("2021,"));
    EXPECT_EQ(o.sOrganic, QStringLiteral("2,3,"));
    EXPECT_EQ(checkedDescriptions(client.RunTimeOptions().RTcdsRepOptYears()), QStringList{QStringLiteral("2021")});

    // Saved, then loaded as a commercial set with the analyses' source.
    client.FCurrRepDataSource = summary::kAnalysisDataSource;
    // The current options are changed in place through the reference, then saved. Loading the
    // agricultural kind again has to find the set under its own name.
    client.RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed = summary::ColNetIncome;
    SummSaveOptions(client);
    SummLoadOptions(client, summary::kAgRepType);
    EXPECT_EQ(client.RunTimeOptions().CurrSummRepOptions().sReportDesc, summary::kFarmSavedSet);

    // Only the agricultural set has been saved by now, so this load falls back to the defaults and
    // replaces the analyses' source that was still current.
    SummLoadOptions(client, summary::kCnIRepType);
    EXPECT_EQ(client.RunTimeOptions().CurrSummRepOptions().sReportDesc, summary::kCnISavedSet);
    EXPECT_EQ(client.FCurrRepDataSource, summary::kCommercialDataSource) << "no saved set yet: the defaults";
    EXPECT_EQ(client.FCnI_MarketOrCost, 2);
}

TEST_F(SummaryOptionsTest, CommercialSetSavedWithTheAnalysesSourceReadsTheCommercialOne)
{
    TdmVelmorDbClient& client = open();
    SummLoadOptions(client, summary::kCnIRepType);
    client.FCurrRepDataSource = summary::kAnalysisDataSource;
    SummSaveOptions(client);
    // Overwritten between saving and loading, so that the value checked below comes from the load
    // and is not just left over from before the save.
    client.FCurrRepDataSource = 5;
    SummLoadOptions(client, summary::kCnIRepType);
    EXPECT_EQ(client.FCurrRepDataSource, summary::kCommercialDataSource);
}

TEST_F(SummaryOptionsTest, GuidePagesByKindAndEdition)
{
    // Whole caption lists are compared, so the order of the pages counts as well as their
    // presence. The commercial kind lacks the Data Source page, and Location comes in just before
    // the review when velmor is true.
    const auto captions = [](int type, bool velmor) {
        QStringList list;
        for (const SummGuidePage& page : SummGuidePages(type, velmor))
            list << page.Caption;
        return list;
    };
    EXPECT_EQ(captions(summary::kAgRepType, false),
              (QStringList{"Data Source", "Report Columns", "Client Criteria", "Review Selections"}));
    EXPECT_EQ(captions(summary::kCnIRepType, false),
              (QStringList{"Report Columns", "Client Criteria", "Review Selections"}));
    EXPECT_EQ(captions(summary::kAgRepType, true),
              (QStringList{"Data Source", "Report Columns", "Client Criteria", "Location", "Review Selections"}));
}

TEST_F(SummaryOptionsTest, CheckRulesOfColumnsAndLocations)
{
    TdmVelmorDbClient& client = open();
    TClientDataSet* columns = client.RunTimeOptions().RTcdsRepOptFmCols();
    ASSERT_EQ(checkedDescriptions(columns), QStringList{QStringLiteral("Year")});
    // The columns grid works like a set of radio buttons: the rule gets the description of the
    // clicked row, marks it and unmarks the one marked before. Clicking Farm Type takes the mark
    // from Year, and clicking it again changes nothing.
    SummColumnsCheckedChanged(columns, QStringLiteral("Farm Type"));
    EXPECT_EQ(checkedDescriptions(columns), QStringList{QStringLiteral("Farm Type")});
    SummColumnsCheckedChanged(columns, QStringLiteral("Farm Type"));
    EXPECT_EQ(checkedDescriptions(columns), QStringList{QStringLiteral("Farm Type")}) << "a marked row stays marked";

    TClientDataSet* places = client.RunTimeOptions().RTcdsRepOptStCnty();
    places->First();
    const QString all = places->FieldByName(QStringLiteral("Description"))->AsString();
    ASSERT_EQ(all, QStringLiteral("All"));
    places->Next();
    const QString county = places->FieldByName(QStringLiteral("Description"))->AsString();
    // Repeats what a click in the grid does. The new mark is posted first and the rule called
    // afterwards, with the cursor still on the clicked row; the rule is given no description,
    // unlike the one for the columns.
    const auto click = [&](const QString& row, bool mark) {
        ASSERT_TRUE(places->Locate(QStringLiteral("Description"), row));
        places->Edit();
        places->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(mark);
        places->Post();
        SummLocationCheckedChanged(places);
    };
    struct Step
    {
        QString row;
        bool mark;
        QStringList marked;
        const char* why;
    };
    // The steps build on each other and must stay in this order, as each starts from the marks the
    // one before left. The third only marks the county again, so that the fourth has something to
    // unmark. The second and fifth would both leave no mark at all, and in both the rule puts All
    // back.
    const Step steps[] = {
        {county, true, {county}, "marking a county unmarks All"},
        {county, false, {all}, "unmarking the last county marks All again"},
        {county, true, {county}, ""},
        {all, true, {all}, "marking All unmarks the counties"},
        {all, false, {all}, "All cannot be unmarked"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        click(step.row, step.mark);
        EXPECT_EQ(checkedDescriptions(places), step.marked);
    }
}

TEST_F(SummaryOptionsTest, ReviewListsTheChoices)
{
    TdmVelmorDbClient& client = open();
    SummLoadOptions(client, summary::kAgRepType);
    const QStringList lines = SummReviewLines(client, &central(), summary::kAgRepType, false);
    EXPECT_TRUE(lines.contains(summary::kRevReportColumns));
    EXPECT_TRUE(lines.contains(QStringLiteral("     Year")));
    EXPECT_TRUE(lines.contains(summary::kRevWithAverage));
    const int years = int(lines.indexOf(summary::kRevYears));
    ASSERT_GE(years, 0);
    EXPECT_EQ(lines.value(years + 1), QStringLiteral("          2021"));
    EXPECT_FALSE(lines.contains(summary::kRevFarmType)) << "All is marked";
    EXPECT_FALSE(lines.contains(summary::kRevCropAcres)) << "only in the other edition";

    const QStringList commercial = SummReviewLines(client, &central(), summary::kCnIRepType, false);
    // The characteristics heading is printed even when it has no entries, which makes it the last
    // line of the commercial review.
    EXPECT_EQ(commercial.last(), summary::kRevCharacteristics) << "nothing listed under it for borrowers";
}

TEST_F(SummaryOptionsTest, SectionListsAgriculturalAndCommercialDefinitions)
{
    TdmVelmorDbClient& client = open();
    TClientDataSet* all = setup().cdsAllHDBReports;
    // The rows are built from the full list of definitions, and each has to fall in one of the two
    // groups. The agricultural fixture definition is counted as well, since a duplicate row would
    // pass the group checks.
    std::vector<SummSectionRow> rows = SummSectionRows(all);
    int fixtureRows = 0;
    for (const SummSectionRow& row : rows) {
        EXPECT_TRUE(row.Group == summary::kAgricultureGroup || row.Group == summary::kCommercialGroup);
        if (row.UniqueID == kFixtureDefinition) {
            ++fixtureRows;
            EXPECT_EQ(row.Group, summary::kAgricultureGroup);
        }
        if (row.UniqueID == kCnIFixtureDefinition) {
            EXPECT_EQ(row.Group, summary::kCommercialGroup);
        }
    }
    EXPECT_EQ(fixtureRows, 1);

    QString refusal;
    EXPECT_EQ(SummReportTypeOf(all, kCnIFixtureDefinition), summary::kCnIRepType);
    // An id that is not in the list gives type 0, the same value SummOkToOpen refuses below with
    // the general message.
    EXPECT_EQ(SummReportTypeOf(all, QStringLiteral("{00000000-0000-0000-0000-000000000000}")), 0);
    EXPECT_FALSE(SummOkToOpen(client, 0, refusal));
    EXPECT_EQ(refusal, summary::kCannotRun);
    // The flags are set by hand, so one database can stand for several. Without commercial data
    // the commercial kind is refused with its own message, while the agricultural kind still opens
    // when there are analyses.
    client.DbHasCommercial = false;
    EXPECT_FALSE(SummOkToOpen(client, summary::kCnIRepType, refusal));
    EXPECT_EQ(refusal, summary::kNeedCnIData);
    client.DbHasAnalysis = true;
    EXPECT_TRUE(SummOkToOpen(client, summary::kAgRepType, refusal));
}

} // namespace
