// The database-information reports written to HTML: the error check's
// tables (titles, listed rows, "None found, check passed.", a refused query
// said as such) and the data-source counts, each row a well-formed table row
// and every table closed once.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/server_module_registry.h"
#include "opened_ranking.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/marbel_texts.h"
#include "reports/marbel/vm_mb_oth_data_source_rep_seg.h"
#include "reports/marbel/vm_mb_oth_error_check_rep_seg.h"
#include "testing/error_check_farms.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"

namespace {

constexpr int kYear = 2021;

// A report of one database-information segment written to the HTML list.
struct HtmlRun : OpenedRanking
{
    using OpenedRanking::OpenedRanking;
    // Segment is the report segment to print. The lines of its HTML come back, and the error text
    // is left in lastError for the test to look at.
    template <class Segment>
    QStringList run()
    {
        return runToHtml<Segment>(&lastError);
    }
    QString lastError;
};

// Data rows start a row with their first cell and end it with their last;
// tables open and close in pairs.
void ExpectWellFormed(const QStringList& lines)
{
    // Tables are counted over the whole output, because one may open and close on different lines.
    const QString all = lines.join('\n');
    EXPECT_EQ(all.count(QStringLiteral("<table>")), all.count(QStringLiteral("</table>"))) << all.toStdString();
    for (const QString& line : lines) {
        // Heading lines lack this fragment and are passed over. For a data row, the checks below
        // demand that the whole row is one entry of the list, from its <tr> to its </tr>.
        if (!line.contains(marbel_texts::kRowLeftFirst))
            continue;
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(line.count(QStringLiteral("<tr>")), 1);
        EXPECT_EQ(line.count(QStringLiteral("</tr>")), 1);
        EXPECT_TRUE(line.endsWith(QStringLiteral("</tr>")));
    }
}

// Finds the text anywhere in a line and minds upper and lower case. A number is matched as part of
// a longer one too.
QStringList linesWith(const QStringList& lines, const QString& text)
{
    return lines.filter(text);
}

} // namespace

// One farm breaks the depreciation check and a crop on a second farm breaks the yield check, so
// two tables list rows and the other farm checks report that they passed.
TEST(DbInfoSegments, ErrorCheckTablesInHtml)
{
    RankingFixture fixture;
    ErrorCheckFarmWriter farms(fixture, kYear);
    farms.addFarmYear({{"FM_PRFLQ.Depreciation", 1234567}});
    // Taken before the next addFarmYear call, while the writer's farm number is still that of the
    // depreciating farm.
    const int depreciating = farms.farmId();
    farms.addCrop(farms.addFarmYear(), {{"CP_GENIN.Yield", 0}});
    fixture.close();
    HtmlRun run(fixture.path());
    ASSERT_TRUE(run.opened);
    TdmVelmorDbClient& client = run.client();
    client.RunTimeOptions().CurrRankRepOptions().iYear = kYear;
    client.RunTimeOptions().CurrRankRepOptions().bShowIDs = true;
    client.RunTimeOptions().CurrErrorCheckOptions().FarmGeneral = true;
    client.RunTimeOptions().CurrErrorCheckOptions().CropNoYieldOrValue = true;

    const QStringList lines = run.run<TVmMb_Oth_ErrorCheck_RepSeg>();
    ExpectWellFormed(lines);
    EXPECT_TRUE(run.lastError.isEmpty());
    // The farm number is all that picks the row out, so the first match has to be the depreciation
    // row; the two expectations after it confirm the value and the client's name.
    const QStringList depreciation = linesWith(lines, QString::number(depreciating));
    ASSERT_FALSE(depreciation.isEmpty());
    // Farm ID, analyst, value with thousands separators, name.
    EXPECT_TRUE(depreciation[0].contains(QStringLiteral("1,234,567")));
    EXPECT_TRUE(depreciation[0].contains(QStringLiteral("Client %1").arg(depreciating)));
    EXPECT_EQ(linesWith(lines, QStringLiteral("Farms with Total Depreciation greater than 0.")).size(), 1);
    // The title appears once although the check covers two faults, a missing yield and a missing
    // value.
    EXPECT_EQ(linesWith(lines, QStringLiteral("No Yield or Value Per Unit.")).size(), 1);
    // Checks 2 to 14 find nothing; the insurance check writes nothing at all.
    EXPECT_EQ(linesWith(lines, marbel_texts::kCheckPassed).size(), 13);
    EXPECT_TRUE(linesWith(lines, QStringLiteral("property insurance")).isEmpty());
    // At least the two tables that list rows carry this heading.
    EXPECT_TRUE(linesWith(lines, QStringLiteral("Farm Name")).size() >= 2);
}

// Proves that a query the database refuses is not mistaken for a check that found nothing.
TEST(DbInfoSegments, ErrorCheckSaysWhenACheckCouldNotRun)
{
    RankingFixture fixture;
    ErrorCheckFarmWriter farms(fixture, kYear);
    farms.addFarmYear();
    fixture.close();
    HtmlRun run(fixture.path());
    ASSERT_TRUE(run.opened);
    // The table is dropped after the database was opened, so opening succeeds and the failure
    // comes when the check runs its query.
    fixture.exec(QStringLiteral("drop table FM_STMTS"));
    fixture.close();
    run.client().RunTimeOptions().CurrRankRepOptions().iYear = kYear;
    run.client().RunTimeOptions().CurrErrorCheckOptions().FarmDeferredLiab = true;

    const QStringList lines = run.run<TVmMb_Oth_ErrorCheck_RepSeg>();
    // An empty result and a failed query both give no rows, and the passed text must not stand for
    // the second.
    EXPECT_TRUE(linesWith(lines, marbel_texts::kCheckPassed).isEmpty());
    EXPECT_EQ(linesWith(lines, QStringLiteral("Check could not be run")).size(), 1);
    ExpectWellFormed(lines);
}

TEST(DbInfoSegments, DataSourceCountsByYearNewestFirst)
{
    RankingFixture fixture;
    // (year, analysis type): analyses 0/1, projections 3/5, commercial 8; type 7 is not counted.
    const std::pair<int, int> farmYears[] = {{2020, 0}, {2020, 1}, {2020, 3}, {2020, 7},
                                             {2019, 8}, {2019, 8}, {2019, 5}};
    for (const auto& [year, type] : farmYears)
        fixture.addFarmYear({.year = year, .analysisType = type});
    // Marked as deleted. Were it counted, 2021 would be the newest year and make a third row,
    // which the size check below would catch.
    fixture.addFarmYear({.year = 2021, .analysisType = 0, .deleteData = true});
    fixture.close();
    HtmlRun run(fixture.path());
    ASSERT_TRUE(run.opened);
    const QStringList lines = run.run<TVmMb_Oth_DataSource_RepSeg>();
    ExpectWellFormed(lines);
    const QStringList rows = lines.filter(marbel_texts::kRowLeftFirst);
    ASSERT_EQ(rows.size(), 2) << lines.join('\n').toStdString();
    // Removes the tags and shrinks each run of white space to one blank. The blanks between the
    // tags of a row keep neighbouring cells apart, so a row reads as "2020 2 1 0".
    const auto cells = [](const QString& row) {
        QString plain = row;
        plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        return plain.simplified();
    };
    // For 2020, types 0 and 1 make two analyses, type 3 one projection, and there is no commercial
    // record; type 7 adds nothing.
    EXPECT_EQ(cells(rows[0]), "2020 2 1 0");
    // For 2019 there is no analysis, type 5 makes one projection, and the two records of type 8
    // make two commercial ones.
    EXPECT_EQ(cells(rows[1]), "2019 0 1 2");
}

// An empty database and one that cannot be read both yield no counts, yet the report must say
// different things about them.
TEST(DbInfoSegments, DataSourceOfAnEmptyOrUnreadableDatabase)
{
    RankingFixture fixture;
    fixture.close();
    HtmlRun run(fixture.path());
    ASSERT_TRUE(run.opened);
    EXPECT_EQ(run.run<TVmMb_Oth_DataSource_RepSeg>().filter(marbel_texts::kNoDataAvailable).size(), 1);

    RankingFixture broken;
    // The table is still there but the column is gone, so the database opens and the query that
    // needs AnalysisType fails.
    broken.exec(QStringLiteral("alter table HdbMainData rename column AnalysisType to KindOfAnalysis"));
    broken.close();
    HtmlRun unreadable(broken.path());
    ASSERT_TRUE(unreadable.opened);
    const QStringList lines = unreadable.run<TVmMb_Oth_DataSource_RepSeg>();
    EXPECT_TRUE(lines.filter(marbel_texts::kNoDataAvailable).isEmpty());
    EXPECT_EQ(lines.filter(QStringLiteral("could not be read")).size(), 1);
    // The failure is told inside the report; no message goes to the user besides.
    EXPECT_TRUE(unreadable.sink.texts().isEmpty());
}
