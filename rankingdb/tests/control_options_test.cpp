// Report control options of a ranking database: the defaults of a database
// without them, a stored row loaded into the program's report control
// data, an older file with two rows, the control data without a row, and
// the set-up of a new database, which writes its version only after the
// options were stored.
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/tests/ranking_db_fixture.h"

namespace {

// Compares three places that hold the control options: the ReportControlOptions table, the
// client's dataset and the program's report control data in state. Loading goes from table to
// dataset to control data, and SaveRepControlOpts() takes the dataset back to the table. Tests
// change or read the table through db(), apart from the client's own access, and look at the
// dataset through row().
class ControlOptionsTest : public OpenRankingDbTest
{
protected:
    // Adds nothing, so each test starts from a database without an options row.
    void fill(TSqlConnection&) override { }

    // Opens a new connection on each call. Used as a temporary, as in db()->ExecSQL(...), it
    // closes at the end of that statement; a test that needs several queries keeps it in a
    // variable.
    std::unique_ptr<TSqlConnection> db() { return openDirect(path); }
    // Reads the dataset's current record, so it shows edits that have not been saved yet.
    QVariant row(const char* column) const
    {
        return client->SavedOptions().cdsRepControlOpts()->FieldByName(QLatin1String(column))->Value();
    }
};

} // namespace

TEST_F(ControlOptionsTest, ADatabaseWithoutControlOptionsGetsTheDefaults)
{
    // Both start with values that are not the defaults, so the checks for 1 and 0 below prove that
    // loading overwrites them.
    state.repControlData.iBScccTreatment = 7;
    state.repControlData.reportoptrecnum = 3;
    client->SavedOptions().LoadRepControlOpts();

    const struct
    {
        const char* column;
        QVariant value;
    } defaults[] = {
        {"FarmNetVariableCode", 0},
        {"EntNetVariableCode", 1},
        {"NumSubGroups", 5},
        {"MinimumFarms", 5},
        {"ProfitValueMethodCode", 3},
        {"SolvencyValueMethodCode", 3},
        {"BScccTreatmentCode", 1},
        {"IncludeCorpBS", true},
        {"ReportTitle1", QString()},
        {"GroupRepairs", false},
        {"FooterText", "Annual Report"},
        {"UseOurCopyright", true},
        {"CopyrightText", kVelmorCopyrightText},
        {"StatusBarContentCode", 1},
        {"ShowNameInPopUpBox", true},
        {"HighlightAllEntAsOne", true},
        {"UseCropAveForThermo", true},
        {"ShowMedianNotAverage", true},
    };
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.column);
        // Comparing as text lets one table hold numbers, flags and strings. A null and an empty
        // string count as equal here, as for ReportTitle1.
        EXPECT_EQ(row(d.column).toString(), d.value.toString());
    }
    const QString cover = row("CoverPage").toString();
    EXPECT_TRUE(cover.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg1252")));
    // These markers must survive in the default cover page.
    for (const char* placeholder : {"<Year>", "<CustomReportTitle>", "<FarmName>", "<FarmID>", "<DataSourceStatement>"})
        EXPECT_TRUE(cover.contains(QLatin1String(placeholder))) << placeholder;

    const TReportControlData& data = state.repControlData;
    EXPECT_EQ(data.iMinimumFarms, 5);
    EXPECT_EQ(data.iEntNetVariable, 1);
    EXPECT_EQ(data.iBScccTreatment, 1);
    EXPECT_EQ(data.sFooter, QStringLiteral("Annual Report"));
    EXPECT_EQ(data.sCopyright, kVelmorCopyrightText);
    EXPECT_EQ(data.reportoptrecnum, 0);
    // A database without options is an ordinary case, so loading must not show a message.
    EXPECT_TRUE(state.messages.shown().isEmpty());

    // The lender's edition names its own product.
    state.velmor = false;
    client->SavedOptions().LoadRepControlOpts();
    EXPECT_EQ(state.repControlData.sCopyright, kQuorvaneCopyrightText);
}

TEST_F(ControlOptionsTest, AStoredRowFillsTheReportControlDataAndSavesBack)
{
    // The values differ from the defaults wherever the control data is checked, except for the
    // treatment code. Doubled quotes stand for one quote in SQL, so the first title reads Region
    // 'North'.
    db()->ExecSQL(QStringLiteral(
        "insert into ReportControlOptions (ReportControlOptions_Guid, FarmNetVariableCode, EntNetVariableCode, "
        "MinimumFarms, ProfitValueMethodCode, SolvencyValueMethodCode, BScccTreatmentCode, IncludeCorpBS, "
        "ReportTitle1, ReportTitle2, GroupRepairs, FooterText, UseOurCopyright, CopyrightText, "
        "ShowMedianNotAverage, CoverPage) values ('{C0000000-0000-4000-8000-000000000001}', 4, 2, 8, 1, 2, 3, 0, "
        "'Region ''North''', 'Über', 1, 'Footer', 0, 'Our bank', 0, 'cover')"));
    client->SavedOptions().LoadRepControlOpts();
    const TReportControlData& data = state.repControlData;
    EXPECT_EQ(data.iFarmNetVariable, 4);
    EXPECT_EQ(data.iEntNetVariable, 2);
    EXPECT_EQ(data.iMinimumFarms, 8);
    EXPECT_EQ(data.iProfitValMethod, 1);
    EXPECT_EQ(data.iSolvencyValMethod, 2);
    // The stored code 3 does not reach the control data, which gets 1, while the dataset keeps the
    // 3. Saving the dataset therefore does not lose the stored code.
    EXPECT_EQ(data.iBScccTreatment, 1);
    EXPECT_FALSE(data.bIncludeCorpBS);
    EXPECT_EQ(data.sReportTitle1, QStringLiteral("Region 'North'"));
    EXPECT_EQ(data.sReportTitle2, QStringLiteral("Über"));
    EXPECT_TRUE(data.bGroupRepairs);
    EXPECT_EQ(data.sFooter, QStringLiteral("Footer"));
    EXPECT_FALSE(data.bOurCopyright);
    EXPECT_EQ(data.sCopyright, QStringLiteral("Our bank"));
    EXPECT_EQ(row("BScccTreatmentCode").toInt(), 3);
    EXPECT_FALSE(row("ShowMedianNotAverage").toBool());

    // Edit and Post change the dataset alone; the table gets the 12 when SaveRepControlOpts()
    // runs.
    client->SavedOptions().cdsRepControlOpts()->Edit();
    client->SavedOptions().cdsRepControlOpts()->FieldByName(QStringLiteral("MinimumFarms"))->SetAsInteger(12);
    client->SavedOptions().cdsRepControlOpts()->Post();
    ASSERT_TRUE(client->SavedOptions().SaveRepControlOpts());
    auto connection = db();
    EXPECT_EQ(queryInt(*connection, QStringLiteral("select count(*) from ReportControlOptions")), 1);
    // Joining key, number and title checks in one value that the row kept its key, took the new 12
    // and did not damage the non-ASCII title.
    EXPECT_EQ(queryValue(*connection,
                         QStringLiteral("select ReportControlOptions_Guid || MinimumFarms || "
                                        "ReportTitle2 from ReportControlOptions"))
                  .toString(),
              QStringLiteral("{C0000000-0000-4000-8000-000000000001}12Über"));
}

TEST_F(ControlOptionsTest, AnOlderFilesTwoRowsLoadTheFirstAndASaveKeepsOnlyIt)
{
    {
        // The inner block closes this connection before the client loads.
        auto connection = db();
        // The trigger stands in the way of a second row, so it has to go before the older state
        // can be built.
        connection->ExecSQL(QStringLiteral("drop trigger ReportControlOptions_OneRow"));
        // The rows get 11 and 12 as their minimum farms, which tells later which of them was
        // loaded.
        for (int n : {1, 2})
            connection->ExecSQL(QStringLiteral("insert into ReportControlOptions (ReportControlOptions_Guid, "
                                               "MinimumFarms) values (?, ?)"),
                                {testGuid('K', n), 10 + n});
    }
    client->SavedOptions().LoadRepControlOpts();
    EXPECT_EQ(state.repControlData.iMinimumFarms, 11);
    ASSERT_TRUE(client->SavedOptions().SaveRepControlOpts());
    // group_concat would join several rows with commas. The single key with 11 therefore shows
    // both that the first row stayed and that the second is gone.
    EXPECT_EQ(queryValue(*db(),
                         QStringLiteral("select group_concat(ReportControlOptions_Guid || MinimumFarms) from "
                                        "ReportControlOptions"))
                  .toString(),
              testGuid('K', 1) + QStringLiteral("11"));
}

TEST_F(ControlOptionsTest, ControlDataWithoutARowTakeTheEditionsDefaults)
{
    for (bool web : {false, true}) {
        SCOPED_TRACE(web);
        state.webEdition = web;
        // Leaves the dataset without a record, the case in which SetReportControlData() has no row
        // to read from.
        client->SavedOptions().cdsRepControlOpts()->EmptyDataSet();
        // A fresh structure for each pass, with two fields set to odd values, so that nothing
        // carries over from the pass before.
        TReportControlData data;
        data.iBScccTreatment = 9;
        data.reportoptrecnum = 4;
        client->SavedOptions().SetReportControlData(data);
        // The web edition accepts a single farm where the other needs five; the remaining checks
        // expect the same values in both.
        EXPECT_EQ(data.iMinimumFarms, web ? 1 : 5);
        EXPECT_EQ(data.iBScccTreatment, 1);
        EXPECT_EQ(data.reportoptrecnum, 0);
        EXPECT_TRUE(data.bOurCopyright);
        EXPECT_EQ(data.sCopyright, kVelmorCopyrightText);
    }
}

TEST_F(ControlOptionsTest, ANewDatabaseGetsItsVersionOnlyAfterItsControlOptions)
{
    ProgramMasterLists lists;
    // Read before the set-up, since the date serves as the mark for whether the version row was
    // replaced.
    const QString templateDate = queryValue(*db(), QStringLiteral("select DateCreated from Version")).toString();

    // A database that refuses the options row keeps the template's version row.
    db()->ExecSQL(QStringLiteral("create trigger RefuseOptions before insert on ReportControlOptions begin select "
                                 "raise(abort, 'no options here'); end"));
    // The set-up stops at the refused options row, and the unchanged date shows that the version
    // was not written before it. A version written first would make an unfinished database look
    // complete.
    EXPECT_FALSE(client->SetupDataFromScratch(lists.client.get()));
    EXPECT_EQ(state.messages.texts(), QStringList({kSaveControlOptionsErrorText}));
    EXPECT_EQ(queryValue(*db(), QStringLiteral("select DateCreated from Version")).toString(), templateDate);

    db()->ExecSQL(QStringLiteral("drop trigger RefuseOptions"));
    // The same client tries again once the trigger is gone, so a failed attempt must not leave
    // anything behind that blocks the next one.
    ASSERT_TRUE(client->SetupDataFromScratch(lists.client.get()));
    auto connection = db();
    EXPECT_EQ(queryInt(*connection, QStringLiteral("select count(*) from ReportControlOptions")), 1);
    EXPECT_EQ(queryInt(*connection, QStringLiteral("select MinimumFarms from ReportControlOptions")), 5);
    EXPECT_EQ(queryValue(*connection, QStringLiteral("select FooterText from ReportControlOptions")).toString(),
              QStringLiteral("Annual Report"));
    // One row with a new date means that the template's version row was replaced and not joined by
    // a second.
    EXPECT_EQ(queryInt(*connection, QStringLiteral("select count(*) from Version")), 1);
    EXPECT_NE(queryValue(*connection, QStringLiteral("select DateCreated from Version")).toString(), templateDate);
}
