// Saved report options and report control options of the web edition,
// against the in-process stand-in of the remote file service: what each
// call sends, the row travelling as a data packet and back, the three tries
// of a read and the one try of a write, failures reported, and a row from
// the service with a value of the wrong type.
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/tests/ranking_db_fixture.h"
#include "rankingdb/tests/saved_options_support.h"
#include "testing/fake_file_server.h"

namespace {

// Drives SavedOptions of a web-edition client against the fake service. No database file is
// opened, so what a test loads has to come from an answer it queued or from the defaults.
class RemoteOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerRankingServers();
        // The edition and the ticket are set before the database object is built on this state.
        state.webEdition = true;
        state.ticket->SetMarbelKeySecret(QStringLiteral("key-secret"));
        // The three ids differ from one another, so arguments sent in the wrong order would fail
        // the comparison with ticketArgs.
        state.ticket->SetTenantId(QStringLiteral("{7E000000-0000-4000-8000-000000000001}"));
        state.ticket->SetOrganizationId(QStringLiteral("{0A000000-0000-4000-8000-000000000002}"));
        state.ticket->SetTenantUserId(QStringLiteral("{05000000-0000-4000-8000-000000000003}"));
        database = std::make_unique<TVmLocalDatabaseFile>(state, nullptr, nullptr, nullptr, true);
        client = database->VelmorFileTables();
    }

    // The argument order that reading and writing a named option set share: secret, tenant,
    // organization, user, then the description that names the set.
    QStringList ticketArgs(const QString& description) const
    {
        return {QStringLiteral("key-secret"), state.ticket->TenantId(), state.ticket->OrganizationId(),
                state.ticket->TenantUserId(), description};
    }

    // The packet a Put sent, as a dataset.
    static std::unique_ptr<TClientDataSet> sentRow(const FakeFileServer::Call& call)
    {
        // Unpacks the bytes into a dataset of its own, apart from the client's. Tests inspect it
        // and also queue it as the service's answer, which closes the round trip.
        auto row = std::make_unique<TClientDataSet>();
        row->SetData(call.firstStream);
        return row;
    }

    // Members are destroyed in reverse order, so the database object goes before the state it was
    // built on and before the fake server.
    FakeFileServer server;
    TestProgramState state;
    std::unique_ptr<TVmLocalDatabaseFile> database;
    // Belongs to the database object and is valid as long as that lives.
    TdmVelmorDbClient* client = nullptr;
};

} // namespace

TEST_F(RemoteOptionsTest, RankOptionsTravelAsADataPacketAndComeBackAsStored)
{
    TRankRepOpts saved(QStringLiteral("LAST - CP RANK THERMO"));
    FillRankOptions(saved, 4);
    // With this field empty, the farm name is what goes into the HighlightMarbelId column, as the
    // check on the sent row shows.
    saved.sHLightMarbelID.clear();
    const QString keyBefore =
        client->SavedOptions().cdsRankRepOpts()->FieldByName(QStringLiteral("RankOpts_Guid"))->AsString();
    // The service answers a write with text: "0" means stored, and other text is taken as the
    // reason for a refusal.
    server.queueText(QStringLiteral("PutRankRepOptions"), QStringLiteral("0"));
    client->SavedOptions().SaveRankRepOptions(saved);

    ASSERT_EQ(server.callCount(QStringLiteral("PutRankRepOptions")), 1);
    const FakeFileServer::Call& put = server.calls().last();
    EXPECT_EQ(put.args, ticketArgs(saved.sReportDesc));
    auto row = sentRow(put);
    ASSERT_EQ(row->RecordCount(), 1);
    // Saving gives the row a new key instead of reusing the one the client's dataset held before.
    EXPECT_NE(row->FieldByName(QStringLiteral("RankOpts_Guid"))->AsString(), keyBefore);
    EXPECT_EQ(row->FieldByName(QStringLiteral("HighlightMarbelId"))->AsString(), saved.sHLightFarmName);
    // The year part of the highlight is sent as three blanks, not as an empty text.
    EXPECT_EQ(row->FieldByName(QStringLiteral("HighlightMarbelIdYear"))->AsString(), QStringLiteral("   "));
    EXPECT_EQ(row->FieldByName(QStringLiteral("ReportType"))->AsInteger(), 22);

    server.queueDataSet(QStringLiteral("GetRankRepOptions"), *row);
    TRankRepOpts loaded(saved.sReportDesc);
    // These two values are set to see them go: loading must reset what the stored row does not
    // supply, so that nothing of an earlier report stays in the options.
    loaded.sEnterpriseDesc = QStringLiteral("Corn");
    loaded.iXaxisCode = 3;
    bool exists = false;
    client->SavedOptions().LoadRankRepOptions(loaded, exists);
    ASSERT_TRUE(exists);
    EXPECT_EQ(server.calls().last().args, ticketArgs(saved.sReportDesc));
    // The service's row comes back untrimmed, its farm in every highlight field.
    saved.sHLightEntID = saved.sHLightFarmID = saved.sHLightFarmName;
    ExpectSameRankOptions(loaded, saved);
    EXPECT_TRUE(loaded.sEnterpriseDesc.isEmpty());
    EXPECT_EQ(loaded.iXaxisCode, 0);
    // The loaded row also becomes the client's current row, not just the source of the options
    // object.
    EXPECT_EQ(client->SavedOptions().cdsRankRepOpts()->FieldByName(QStringLiteral("ReportYear"))->AsInteger(),
              saved.iYear);
    EXPECT_TRUE(state.messages.shown().isEmpty());
}

TEST_F(RemoteOptionsTest, CriteriaAndErrorChecksComeBackFromTheService)
{
    TSummRepOpts saved(QStringLiteral("LAST - CnI STRESS REPORT"));
    FillSummOptions(saved, ReportTypeCode::StressCnI);
    // These two settings live on the client, not in the options object, yet they are saved in the
    // same row.
    client->FCurrRepDataSource = 8;
    client->FCnI_MarketOrCost = 1;
    server.queueText(QStringLiteral("PutSummRepOptions"), QStringLiteral("0"));
    client->SavedOptions().SaveSummRepOptions(saved);
    server.queueDataSet(QStringLiteral("GetSummRepOptions"), *sentRow(server.calls().last()));
    // Cleared so that the 8 checked after loading can only have come from the stored row.
    client->FCurrRepDataSource = 0;
    TSummRepOpts loaded(saved.sReportDesc);
    // The caller supplies the report type here; the error checks further down get theirs from the
    // row.
    loaded.iReportType = ReportTypeCode::StressCnI;
    bool exists = false;
    client->SavedOptions().LoadSummRepOptions(loaded, exists);
    ASSERT_TRUE(exists);
    // The column code is not brought back by loading, so the expected options have it as 0.
    saved.iColumnCodeUsed = 0;
    ExpectSameSummOptions(loaded, saved);
    EXPECT_EQ(client->FCurrRepDataSource, 8);
    EXPECT_EQ(client->FCnI_MarketOrCost, 1);

    TErrorCheckOpts checks(QStringLiteral("LAST - ERROR CHECK REPORT"));
    checks.iReportType = ReportTypeCode::MarbelErrorCheck;
    SetEveryErrorCheck(checks, true);
    server.queueText(QStringLiteral("PutErrorChkOptions"), QStringLiteral("0"));
    client->SavedOptions().SaveErrorCheckOptions(checks);
    auto sent = sentRow(server.calls().last());
    // This check goes out as false although every check was switched on. The expected set is
    // changed to match before the comparison below.
    EXPECT_FALSE(sent->FieldByName(QStringLiteral("Crop_DollarValueOnCrpEtc"))->AsBoolean());
    server.queueDataSet(QStringLiteral("GetErrorChkOptions"), *sent);
    TErrorCheckOpts checksLoaded(checks.sReportDesc);
    client->SavedOptions().LoadErrorCheckOptions(checksLoaded, exists);
    ASSERT_TRUE(exists);
    // The service's row also names the set and its report.
    EXPECT_EQ(checksLoaded.iReportType, ReportTypeCode::MarbelErrorCheck);
    checks.CropDollarValueOnCrpEtc = false;
    ExpectSameErrorChecks(checksLoaded, checks);
    EXPECT_TRUE(state.messages.shown().isEmpty());
}

TEST_F(RemoteOptionsTest, AReadIsTriedThreeTimesAndAFailureIsReported)
{
    TRankRepOpts stored(QStringLiteral("LAST - FM RANK LIST"));
    FillRankOptions(stored, 1);
    server.queueText(QStringLiteral("PutRankRepOptions"), QStringLiteral("0"));
    client->SavedOptions().SaveRankRepOptions(stored);
    auto row = sentRow(server.calls().last());
    // A second dataset from the same packet, then emptied: it keeps the fields but has no row, so
    // that "no row" and "no dataset" can be tried separately.
    auto emptyRows = sentRow(server.calls().last());
    emptyRows->EmptyDataSet();

    // Nothing means that no answer is queued, because three errors already use up the three tries.
    enum Answer { Row, NoDataSet, NoRows, Nothing };
    const struct
    {
        const char* name;
        int errorsFirst;
        Answer answer;
        int calls;
        bool exists;
        QStringList messages;
    } cases[] = {
        {"two failures, then the row", 2, Row, 3, true, {}},
        {"three failures", 3, Nothing, 3, false, {QStringLiteral("Error reading the report options. timed out")}},
        {"no dataset: nothing stored", 0, NoDataSet, 1, false, {}},
        {"no row: nothing stored", 0, NoRows, 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages gather in the shared state, so they are cleared for each round.
        state.messages.clear();
        const int before = server.callCount(QStringLiteral("GetRankRepOptions"));
        for (int i = 0; i < c.errorsFirst; ++i)
            server.queueError(QStringLiteral("GetRankRepOptions"), QStringLiteral("timed out"));
        if (c.answer == Row)
            server.queueDataSet(QStringLiteral("GetRankRepOptions"), *row);
        else if (c.answer == NoDataSet)
            server.queueNoDataSet(QStringLiteral("GetRankRepOptions"));
        else if (c.answer == NoRows)
            server.queueDataSet(QStringLiteral("GetRankRepOptions"), *emptyRows);
        TRankRepOpts loaded(stored.sReportDesc);
        // Starts as the opposite of the expected value, so a load that left it untouched would
        // fail.
        bool exists = !c.exists;
        client->SavedOptions().LoadRankRepOptions(loaded, exists);
        EXPECT_EQ(server.callCount(QStringLiteral("GetRankRepOptions")) - before, c.calls);
        EXPECT_EQ(exists, c.exists);
        // When nothing could be read, the year stays at the 0 of a new options object.
        EXPECT_EQ(loaded.iYear, c.exists ? stored.iYear : 0);
        // Two failures followed by a row stay silent. Three failures give a single message, and a
        // set that is simply not stored gives none.
        EXPECT_EQ(state.messages.texts(), c.messages);
    }

    // A service that cannot be reached counts the same.
    state.messages.clear();
    // Three refused connections use up the three tries, just as three service errors do.
    server.failConnections(3, QStringLiteral("Connection refused"));
    TRankRepOpts unreachable(stored.sReportDesc);
    bool exists = true;
    client->SavedOptions().LoadRankRepOptions(unreachable, exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(state.messages.texts(),
              QStringList({QStringLiteral("Error reading the report options. Connection refused")}));
}

TEST_F(RemoteOptionsTest, AWriteIsTriedOnceAndAFailureIsReported)
{
    const struct
    {
        const char* name;
        bool raises;
        const char* answer;
        QStringList messages;
    } cases[] = {
        {"stored", false, "0", {}},
        {"refused",
         false,
         "Quota exceeded",
         {QStringLiteral("Error saving the summary report options. Quota exceeded")}},
        {"raised", true, "service down", {QStringLiteral("Error saving the summary report options. service down")}},
    };
    // A refusal given as text and a raised error must end alike: one call, and one message with
    // the service's reason at its end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.messages.clear();
        if (c.raises)
            server.queueError(QStringLiteral("PutSummRepOptions"), QLatin1String(c.answer));
        else
            server.queueText(QStringLiteral("PutSummRepOptions"), QLatin1String(c.answer));
        const int before = server.callCount(QStringLiteral("PutSummRepOptions"));
        TSummRepOpts options(QStringLiteral("LAST - FARM SUMMARY REPORTS"));
        // A report type has to be set, since saving with type 0 sends nothing, as the rank options
        // below show.
        options.iReportType = ReportTypeCode::Farm;
        client->SavedOptions().SaveSummRepOptions(options);
        EXPECT_EQ(server.callCount(QStringLiteral("PutSummRepOptions")) - before, 1);
        EXPECT_EQ(state.messages.texts(), c.messages);
    }

    // Report type 0 sends nothing (the fake would raise on an unscripted call).
    TRankRepOpts noType(QStringLiteral("LAST - FM RANK LIST"));
    client->SavedOptions().SaveRankRepOptions(noType);
    EXPECT_EQ(server.callCount(QStringLiteral("PutRankRepOptions")), 0);
}

TEST_F(RemoteOptionsTest, AServiceRowWithAValueOfTheWrongTypeCostsOnlyThatValue)
{
    // The service's row as an older service might keep it: the year as text.
    TClientDataSet row;
    for (int i = 0; i < client->SavedOptions().cdsRankRepOpts()->FieldDefs().Count(); ++i) {
        // The definition is a copy, so changing the type of ReportYear here leaves the client's
        // own dataset as it was. The other columns keep their types.
        TFieldDef def = client->SavedOptions().cdsRankRepOpts()->FieldDefs()[i];
        if (def.Name == QLatin1String("ReportYear")) {
            def.DataType = ftString;
            def.Size = 10;
        }
        row.FieldDefs().Add(def);
    }
    row.CreateDataSet();
    row.Append();
    // The third character is the letter O, not a zero, so the text cannot be read as a year.
    row.FieldByName(QStringLiteral("ReportYear"))->SetAsString(QStringLiteral("2O19"));
    row.FieldByName(QStringLiteral("SortMethod"))->SetAsInteger(3);
    row.FieldByName(QStringLiteral("ReportItems"))->SetAsString(QStringLiteral("101;102;"));
    row.Post();
    server.queueDataSet(QStringLiteral("GetRankRepOptions"), row);

    TRankRepOpts loaded(QStringLiteral("LAST - MC RANK LIST"));
    // Set to a plausible year beforehand: the unreadable value must give 0 and not leave 2000
    // standing.
    loaded.iYear = 2000;
    bool exists = false;
    client->SavedOptions().LoadRankRepOptions(loaded, exists);
    ASSERT_TRUE(exists);
    EXPECT_EQ(loaded.iYear, 0);
    EXPECT_EQ(loaded.iSortMethod, 3);
    EXPECT_EQ(loaded.sReportItems, QStringLiteral("101;102;"));
    // One message names the option set and the column that was dropped; the sort method and the
    // report items are loaded without complaint.
    EXPECT_EQ(state.messages.texts(),
              QStringList({Format(kUnreadableOptionValuesText, {loaded.sReportDesc, QStringLiteral("ReportYear")})}));
}

TEST_F(RemoteOptionsTest, ControlOptionsKeepTheWebEditionsOwnSettings)
{
    TClientDataSet stored;
    // Starting from the client's own packet gives the stored row the right columns and a record to
    // edit.
    stored.SetData(client->SavedOptions().cdsRepControlOpts()->Data());
    stored.First();
    stored.Edit();
    stored.FieldByName(QStringLiteral("MinimumFarms"))->SetAsInteger(5);
    stored.FieldByName(QStringLiteral("ShowMedianNotAverage"))->SetAsBoolean(false);
    stored.FieldByName(QStringLiteral("CopyrightText"))->SetAsString(QStringLiteral("Somebody else"));
    stored.FieldByName(QStringLiteral("BScccTreatmentCode"))->SetAsInteger(2);
    stored.FieldByName(QStringLiteral("FooterText"))->SetAsString(QStringLiteral("Bank footer"));
    stored.Post();

    server.queueDataSet(QStringLiteral("GetRepControlOpts"), stored);
    client->SavedOptions().LoadRepControlOpts();
    // Control options are asked for by tenant and organization alone, without the user or a
    // description.
    EXPECT_EQ(server.calls().last().args,
              QStringList({QStringLiteral("key-secret"), state.ticket->TenantId(), state.ticket->OrganizationId()}));
    // This pointer is used again after the later loads, so loading has to refill this dataset and
    // not replace it.
    TClientDataSet* row = client->SavedOptions().cdsRepControlOpts();
    EXPECT_EQ(row->FieldByName(QStringLiteral("MinimumFarms"))->AsInteger(), 1);
    EXPECT_TRUE(row->FieldByName(QStringLiteral("ShowMedianNotAverage"))->AsBoolean());
    EXPECT_EQ(row->FieldByName(QStringLiteral("CopyrightText"))->AsString(), kVelmorCopyrightText);
    // Loading also copies the settings into the program state, so both places have to agree.
    EXPECT_EQ(state.repControlData.sFooter, QStringLiteral("Bank footer"));
    EXPECT_EQ(state.repControlData.iMinimumFarms, 1);
    EXPECT_EQ(state.repControlData.iBScccTreatment, 1);

    // Nothing stored, or nothing reachable: the web edition's defaults, and
    // only the failure is reported.
    for (int errors : {0, 3}) {
        SCOPED_TRACE(errors);
        state.messages.clear();
        for (int i = 0; i < errors; ++i)
            server.queueError(QStringLiteral("GetRepControlOpts"), QStringLiteral("busy"));
        if (errors == 0)
            server.queueNoDataSet(QStringLiteral("GetRepControlOpts"));
        client->SavedOptions().LoadRepControlOpts();
        // The default footer must replace "Bank footer" from the load before, so settings read
        // earlier do not survive a load that finds nothing.
        EXPECT_EQ(row->FieldByName(QStringLiteral("FooterText"))->AsString(), QStringLiteral("Annual Report"));
        EXPECT_EQ(state.repControlData.iMinimumFarms, 1);
        EXPECT_EQ(state.messages.texts(),
                  errors ? QStringList({QStringLiteral("Error reading the report control options. busy")})
                         : QStringList());
    }

    server.queueText(QStringLiteral("PutRepControlOpts"), QStringLiteral("0"));
    EXPECT_TRUE(client->SavedOptions().SaveRepControlOpts());
    // What is sent is the row as loaded, with the web edition's minimum of 1 and not the 5 that
    // had been stored.
    EXPECT_EQ(sentRow(server.calls().last())->FieldByName(QStringLiteral("MinimumFarms"))->AsInteger(), 1);
    server.queueText(QStringLiteral("PutRepControlOpts"), QStringLiteral("not yours"));
    // The last round of the loop left its read error in the list, which would spoil the comparison
    // below.
    state.messages.clear();
    // Unlike the saving of report options, this one also tells the caller by its result that the
    // service refused.
    EXPECT_FALSE(client->SavedOptions().SaveRepControlOpts());
    EXPECT_EQ(state.messages.texts(),
              QStringList({QStringLiteral("Error saving the report control options. not yours")}));
}
