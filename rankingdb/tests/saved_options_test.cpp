// Saved report options in a ranking database: each kind saved and loaded
// back field for field under awkward descriptions, the highlight blanks,
// the column code of stress criteria, saves that store nothing, older files
// with several rows of one description, and stored rows with a missing
// column or a value of the wrong type.
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/tests/ranking_db_fixture.h"
#include "rankingdb/tests/saved_options_support.h"

namespace {

// Each test writes an option object through the client's SavedOptions() and loads it into a second
// object built with the same description, which is the only link between the two. Queries on a
// separate connection to the same file check what was stored, or damage it before a load. Messages
// gather in the shared state and are compared as exactly as the fields. A load does not return
// each field just as it was saved, so tests adjust the expected object by hand before comparing.
class SavedOptionsTest : public OpenRankingDbTest
{
protected:
    // Adds no rows: the counts over whole option tables below hold only if a test's own saves are
    // all there is.
    void fill(TSqlConnection&) override { }

    // Each call opens a new connection, so one used as *db() is gone at the end of that statement;
    // keep the pointer to run several statements on one connection.
    std::unique_ptr<TSqlConnection> db() { return openDirect(path); }

    // A second module of the other edition on the same file.
    std::unique_ptr<TVmLocalDatabaseFile> openAsEdition(bool velmor)
    {
        auto other = std::make_unique<TVmLocalDatabaseFile>(state, nullptr, nullptr, nullptr, velmor);
        // ASSERT_TRUE works only in functions returning void, so a failed open is recorded here
        // and the caller still receives the module.
        EXPECT_TRUE(other->OpenLocalFile(path, JetOleDbProvider, false));
        return other;
    }
};

// Both kinds of quote would break SQL that pasted the description in unescaped, and the last text
// has letters and a dash beyond ASCII, so the loop converts from UTF-8.
const char* const kDescriptions[] = {
    "LAST - FM RANK THERMO",
    "Dana's \"best\" set",
    "Ernte Süd – Ærø",
};

} // namespace

TEST_F(SavedOptionsTest, RankOptionsComeBackFieldForField)
{
    for (const char* description : kDescriptions) {
        SCOPED_TRACE(description);
        TRankRepOpts saved(QString::fromUtf8(description));
        FillRankOptions(saved, 3);
        client->SavedOptions().SaveRankRepOptions(saved);

        TRankRepOpts loaded(QString::fromUtf8(description));
        bool exists = false;
        client->SavedOptions().LoadRankRepOptions(loaded, exists);
        ASSERT_TRUE(exists);
        // The Velmor edition stores the highlighted farm's id and reads it
        // into every highlight field.
        saved.sHLightEntID = saved.sHLightFarmName = saved.sHLightFarmID;
        ExpectSameRankOptions(loaded, saved);
    }
    // The loop keeps all three sets in one table, so 3 means that no save replaced the row of
    // another description.
    EXPECT_EQ(queryInt(*db(), QStringLiteral("select count(*) from RankOpts")), 3);
    EXPECT_TRUE(state.messages.shown().isEmpty());
}

TEST_F(SavedOptionsTest, EmptyHighlightIdsAreStoredAsThreeBlanksAndLoadEmpty)
{
    TRankRepOpts saved(QStringLiteral("LAST - CP RANK LIST"));
    saved.iReportType = ReportTypeCode::GridCrop;
    saved.sHLightFarmID = QStringLiteral("Farm 17");
    saved.sHLightFarmName = QStringLiteral("Okafor Farms");
    client->SavedOptions().SaveRankRepOptions(saved);
    // The save changes the object passed to it: the blanks written to the table also replace the
    // caller's empty id.
    EXPECT_EQ(saved.sHLightMarbelID, QStringLiteral("   "));
    EXPECT_EQ(queryValue(*db(), QStringLiteral("select HighlightMarbelIdYear from RankOpts")).toString(),
              QStringLiteral("   "));

    TRankRepOpts loaded(saved.sReportDesc);
    bool exists = false;
    client->SavedOptions().LoadRankRepOptions(loaded, exists);
    ASSERT_TRUE(exists);
    EXPECT_TRUE(loaded.sHLightMarbelID.isEmpty());
    EXPECT_EQ(loaded.sHLightEntID, QStringLiteral("Farm 17"));

    // The other edition stores the farm's name and reads it into the name
    // only: the id is cleared, the enterprise id keeps what it had.
    auto quorvane = openAsEdition(false);
    // This save reuses the description stored above, where the highlight was Farm 17. Getting
    // Okafor Farms back shows that the later save counts.
    quorvane->VelmorFileTables()->SavedOptions().SaveRankRepOptions(saved);
    TRankRepOpts other(saved.sReportDesc);
    // Both fields start with a text so that the two outcomes differ: an id the load clears ends
    // empty, one it leaves alone still says "kept".
    other.sHLightEntID = QStringLiteral("kept");
    other.sHLightFarmID = QStringLiteral("cleared");
    quorvane->VelmorFileTables()->SavedOptions().LoadRankRepOptions(other, exists);
    ASSERT_TRUE(exists);
    EXPECT_EQ(other.sHLightFarmName, QStringLiteral("Okafor Farms"));
    EXPECT_TRUE(other.sHLightFarmID.isEmpty());
    EXPECT_EQ(other.sHLightEntID, QStringLiteral("kept"));
}

TEST_F(SavedOptionsTest, CriteriaComeBackFieldForFieldAndStressCriteriaHaveNoColumn)
{
    const struct
    {
        int reportType;
        // The column code expected after loading. Each case goes in with 60, and only the plain
        // farm type brings it back; the two stress types give 0.
        int columnLoaded;
    } cases[] = {
        {ReportTypeCode::Farm, 60},
        {ReportTypeCode::StressFarm, 0},
        {ReportTypeCode::StressCnI, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reportType);
        // The type number in the description gives each case a set of its own, so no case can read
        // what an earlier one stored.
        const QString description = QStringLiteral("Criteria 'of' type %1 – ü").arg(c.reportType);
        TSummRepOpts saved(description);
        FillSummOptions(saved, c.reportType);
        saved.iColumnCodeUsed = 60;
        // These two values live on the client, not in the option object, yet they are saved and
        // loaded with the set. They are zeroed before the load so that 8 and 2 can only come from
        // the file.
        client->FCurrRepDataSource = 8;
        client->FCnI_MarketOrCost = 2;
        client->SavedOptions().SaveSummRepOptions(saved);

        client->FCurrRepDataSource = 0;
        client->FCnI_MarketOrCost = 0;
        TSummRepOpts loaded(description);
        loaded.iReportType = c.reportType;
        bool exists = false;
        client->SavedOptions().LoadSummRepOptions(loaded, exists);
        ASSERT_TRUE(exists);
        saved.iColumnCodeUsed = c.columnLoaded;
        ExpectSameSummOptions(loaded, saved);
        EXPECT_EQ(client->FCurrRepDataSource, 8);
        EXPECT_EQ(client->FCnI_MarketOrCost, 2);
    }
}

TEST_F(SavedOptionsTest, ErrorCheckOptionsComeBackAndTheDollarValueCheckIsNeverKept)
{
    TErrorCheckOpts saved(QStringLiteral("LAST - ERROR CHECK REPORT"));
    // Without a report type the save would store nothing, and the queries below would find no row.
    saved.iReportType = ReportTypeCode::MarbelErrorCheck;
    SetEveryErrorCheck(saved, true);
    client->SavedOptions().SaveErrorCheckOptions(saved);
    EXPECT_EQ(queryInt(*db(), QStringLiteral("select Crop_DollarValueOnCrpEtc from ErrorCheckOpts")), 0);
    // The control for the query before it: another check that was on is stored as 1, so the 0
    // belongs to the dollar value check alone.
    EXPECT_EQ(queryInt(*db(), QStringLiteral("select Lvst_NegativeExp from ErrorCheckOpts")), 1);

    TErrorCheckOpts loaded(saved.sReportDesc);
    // Starts out true so that the false expected below has to be written by the load and cannot be
    // left over from construction.
    loaded.CropDollarValueOnCrpEtc = true;
    bool exists = false;
    client->SavedOptions().LoadErrorCheckOptions(loaded, exists);
    ASSERT_TRUE(exists);
    saved.CropDollarValueOnCrpEtc = false;
    ExpectSameErrorChecks(loaded, saved);
}

TEST_F(SavedOptionsTest, SavesThatStoreNothingAndLoadsThatFindNothing)
{
    // Braces are needed: with parentheses this line would declare a function taking a function
    // that returns a QString.
    TRankRepOpts noDescription{QString()};
    // The type is set so that the missing description is the only reason for storing nothing; the
    // next two objects have a description but no type.
    noDescription.iReportType = ReportTypeCode::GridFarm;
    client->SavedOptions().SaveRankRepOptions(noDescription);
    TSummRepOpts noType(QStringLiteral("LAST - FARM SUMMARY REPORTS"));
    client->SavedOptions().SaveSummRepOptions(noType);
    TErrorCheckOpts noCheckType(QStringLiteral("LAST - ERROR CHECK REPORT"));
    client->SavedOptions().SaveErrorCheckOptions(noCheckType);
    EXPECT_EQ(queryInt(*db(),
                       QStringLiteral("select (select count(*) from RankOpts) + (select count(*) from "
                                      "SummOpts) + (select count(*) from ErrorCheckOpts)")),
              0);

    TRankRepOpts missing(QStringLiteral("never saved"));
    missing.iYear = 2015;
    // Starts as true so that a load that forgets to set it fails the test. The year 2015 does the
    // same for the fields: a load that finds no row must leave them alone.
    bool exists = true;
    client->SavedOptions().LoadRankRepOptions(missing, exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(missing.iYear, 2015);
    EXPECT_TRUE(state.messages.shown().isEmpty());
}

TEST_F(SavedOptionsTest, AnOlderFilesSecondRowOfADescriptionGivesWayToTheFirst)
{
    {
        // The index and the trigger go first so that the table can take two rows of one
        // description. The block ends the connection before the client reads the file.
        auto connection = db();
        connection->ExecSQL(QStringLiteral("drop index RankOpts_ReportDescription"));
        connection->ExecSQL(QStringLiteral("drop trigger ReportControlOptions_OneRow"));
        for (int year : {2016, 2017})
            connection->ExecSQL(QStringLiteral("insert into RankOpts (RankOpts_Guid, ReportDescription, ReportYear) "
                                               "values (?, 'LAST - FM RANK LIST', ?)"),
                                {testGuid('R', year), year});
    }
    // The rows were inserted in capitals, so finding them this way also shows that descriptions
    // match in any letter case.
    TRankRepOpts loaded(QStringLiteral("last - fm rank list"));
    bool exists = false;
    client->SavedOptions().LoadRankRepOptions(loaded, exists);
    ASSERT_TRUE(exists);
    EXPECT_EQ(loaded.iYear, 2016);

    loaded.iYear = 2020;
    loaded.iReportType = ReportTypeCode::GridFarm;
    client->SavedOptions().SaveRankRepOptions(loaded);
    auto connection = db();
    EXPECT_EQ(queryInt(*connection, QStringLiteral("select count(*) from RankOpts")), 1);
    // Guid and year are checked as one text. The guid of the 2016 row with the year 2020 means
    // that the save updated the first row in place, and the count of 1 above means that it removed
    // the 2017 row.
    EXPECT_EQ(queryValue(*connection, QStringLiteral("select RankOpts_Guid || ReportYear from RankOpts")).toString(),
              testGuid('R', 2016) + QStringLiteral("2020"));
}

TEST_F(SavedOptionsTest, AStoredValueThatCannotBeReadCostsOnlyItsOwnField)
{
    TRankRepOpts saved(QStringLiteral("LAST - LV RANK THERMO"));
    FillRankOptions(saved, 5);
    client->SavedOptions().SaveRankRepOptions(saved);
    // SQLite keeps text it cannot convert to the column's type, so both words stay in the row for
    // the load to stumble over.
    db()->ExecSQL(QStringLiteral("update RankOpts set ReportYear = 'twenty', DropZeroCols = 'maybe'"));

    TRankRepOpts loaded(saved.sReportDesc);
    bool exists = false;
    client->SavedOptions().LoadRankRepOptions(loaded, exists);
    ASSERT_TRUE(exists);
    // The whole set gives a single message that names both columns, not one message for each.
    EXPECT_EQ(state.messages.texts(),
              QStringList({Format(kUnreadableOptionValuesText,
                                  {saved.sReportDesc, QStringLiteral("ReportYear, DropZeroCols")})}));
    // The defaults of a new option object for those two, the rest as saved.
    saved.iYear = 0;
    saved.bDropZeroCols = true;
    saved.sHLightEntID = saved.sHLightFarmName = saved.sHLightFarmID;
    ExpectSameRankOptions(loaded, saved);

    // The set can be saved again, and then reads cleanly.
    state.messages.clear();
    // 2021 is neither the year first saved nor the default 0, so reading it back proves that this
    // save replaced the bad value.
    loaded.iYear = 2021;
    client->SavedOptions().SaveRankRepOptions(loaded);
    EXPECT_TRUE(state.messages.shown().isEmpty());
    TRankRepOpts again(saved.sReportDesc);
    client->SavedOptions().LoadRankRepOptions(again, exists);
    EXPECT_EQ(again.iYear, 2021);
    EXPECT_TRUE(state.messages.shown().isEmpty());

    // A column an older file lacks keeps its default as well.
    database->CloseLocalFile();
    // The column is dropped while the module has the file closed, and the reopening must accept
    // the table without it.
    db()->ExecSQL(QStringLiteral("alter table SummOpts drop column ShockColCodes"));
    ASSERT_TRUE(database->OpenLocalFile(path, JetOleDbProvider, false));
    TSummRepOpts criteria(QStringLiteral("LAST - FARM STRESS REPORT"));
    FillSummOptions(criteria, ReportTypeCode::StressFarm);
    client->SavedOptions().SaveSummRepOptions(criteria);
    TSummRepOpts criteriaLoaded(criteria.sReportDesc);
    client->SavedOptions().LoadSummRepOptions(criteriaLoaded, exists);
    ASSERT_TRUE(exists);
    EXPECT_TRUE(criteriaLoaded.sShockColCodes.isEmpty());
    EXPECT_EQ(criteriaLoaded.sAnalystNames, criteria.sAnalystNames);
    // Exactly one message for the save and the load together, and the analyst names came back, so
    // a missing column does not stop the rest of the set from being stored.
    EXPECT_EQ(
        state.messages.texts(),
        QStringList({Format(kUnreadableOptionValuesText, {criteria.sReportDesc, QStringLiteral("ShockColCodes")})}));
}

TEST_F(SavedOptionsTest, ADatabaseThatCannotBeReadOrWrittenIsReported)
{
    db()->ExecSQL(QStringLiteral("drop table ErrorCheckOpts"));
    TErrorCheckOpts options(QStringLiteral("LAST - ERROR CHECK REPORT"));
    options.iReportType = ReportTypeCode::MarbelErrorCheck;
    // Starts as true: a load that fails has to report "not found" as well as show its message.
    bool exists = true;
    client->SavedOptions().LoadErrorCheckOptions(options, exists);
    EXPECT_FALSE(exists);
    client->SavedOptions().SaveErrorCheckOptions(options);
    // The load and the save each report their own failure, in the order of the calls, and neither
    // throws out of the test.
    EXPECT_EQ(state.messages.texts(), QStringList({kReadErrorCheckOptionsErrorText, kSaveErrorCheckOptionsErrorText}));
}
