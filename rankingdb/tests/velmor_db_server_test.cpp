// The ranking database's server modules: the farm-table datasets select the
// rows of a farm-year or a farm file through HdbMainData, every provider the
// client names exists and serves the columns the ranking code reads, and the
// balance-sheet module serves balance sheets with their summaries nested.
#include <gtest/gtest.h>

#include "core/ld_server_dm_list.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/sql_query.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_bs_sum_edit_server.h"
#include "rankingdb/tests/ranking_db_fixture.h"

namespace {

// The ids serve as FileId in the seeded farm-years and as values of the Farm_Guid parameter, which
// the farm-table queries compare with FileId.
const QString kFileA = QStringLiteral("{A1000000-0000-4000-8000-00000000000A}");
const QString kFileB = QStringLiteral("{A1000000-0000-4000-8000-00000000000B}");

} // namespace

TEST(VelmorDbServer, FarmTableQueriesReachTheirRowsThroughTheFarmYear)
{
    // FM_GENIN carries HdbMainDataId itself, so one subselect on HdbMainData is enough.
    EXPECT_EQ(TdmVelmorDbServer::FarmTableSql(QStringLiteral("FM_GENIN")),
              QStringLiteral("SELECT * FROM FM_GENIN where HdbMainDataId in (select HdbMainDataId from HdbMainData "
                             "where MarbelIdYear = :MarbelIdYear OR FileId = :Farm_Guid)"));
    // CP_DIREX has no farm-year key of its own in this query. It is reached through its parent
    // CP_GENIN, which adds one more level of subselect around the same farm-year condition.
    EXPECT_EQ(TdmVelmorDbServer::FarmTableSql(QStringLiteral("CP_DIREX")),
              QStringLiteral("SELECT * FROM CP_DIREX where CP_GENIN_Guid in (select CP_GENIN_Guid from CP_GENIN "
                             "where HdbMainDataId in (select HdbMainDataId from HdbMainData where MarbelIdYear = "
                             ":MarbelIdYear OR FileId = :Farm_Guid))"));
    // The closing bracket and the space after it are both part of the expected text, so tidying
    // the trailing space would fail here.
    EXPECT_TRUE(TdmVelmorDbServer::FarmTableSql(QStringLiteral("FM_PRFLQ")).endsWith(QLatin1String(") ")));

    RankingDbFolder folder;
    const QString path = folder.copyOfTemplate();
    auto db = openDirect(path);
    addFarmYear(*db, {kFileA, testGuid('9', 1), 2020, 27, 53, 1001, {}, QStringLiteral("MB1001-2020")}, 1);
    addFarmYear(*db, {kFileA, testGuid('9', 2), 2021, 27, 53, 1001, {}, QStringLiteral("MB1001-2021")}, 2);
    addFarmYear(*db, {kFileB, testGuid('9', 3), 2021, 19, 7, 2002, {}, QStringLiteral("MB2002-2021")}, 3);

    // Registration has to come before the lookup, because the list finds a server module by its
    // interface name.
    registerRankingServers();
    TLdServerDMList servers(db.get());
    auto server = servers.GetServerDataModule(QStringLiteral("IdmVelmorDbServer"));
    // Each case fills one parameter and leaves the other null. In SQL a comparison with null is
    // not true, so the filled half of the OR decides alone: MB1001-2021 gives one FM_GENIN row,
    // while kFileA gives two, for 2020 and 2021. A lower-case file id has to find the same rows,
    // and tables without rows for the farm still have to open.
    const struct
    {
        const char* provider;
        QVariant marbelIdYear;
        QVariant farm;
        int rows;
    } cases[] = {
        {"dspFm_Genin", QStringLiteral("MB1001-2021"), QVariant(), 1},
        {"dspFm_Genin", QVariant(), kFileA, 2},
        {"dspCp_DirEx", QVariant(), kFileA.toLower(), 2},
        {"dspLv_FdExp", QStringLiteral("MB2002-2021"), QVariant(), 1},
        {"dspFm_PrfLq", QStringLiteral("MB1001-2020"), QVariant(), 0},
        {"dspMc_DirEx_Flat", QVariant(), kFileB, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.provider);
        TClientDataSet rows;
        rows.SetRemoteServer(server->GetLocalRemoteServer());
        rows.SetProviderName(QLatin1String(c.provider));
        // The parameters come from the provider, so the server and the provider name have to be
        // set first. The values must then be in place before Open, which runs the query with them.
        rows.FetchParams();
        rows.Params().ParamByName(QStringLiteral("MarbelIdYear"))->SetValue(c.marbelIdYear);
        rows.Params().ParamByName(QStringLiteral("Farm_Guid"))->SetValue(c.farm);
        rows.Open();
        EXPECT_EQ(rows.RecordCount(), c.rows);
    }
}

TEST(VelmorDbServer, EveryProviderTheClientNamesIsServed)
{
    registerRankingServers();
    TestProgramState state;
    // No connection is given, since this test looks providers up by name and opens none of them.
    TLdServerDMList servers(nullptr);
    // The client states which server interface it wants, so the test covers the same pairing that
    // the client relies on.
    auto server = servers.GetServerDataModule(TdmVelmorDbClient::GetServerInterface());
    TdmVelmorDbClient client(state, true, server, server->GetLocalRemoteServer());
    // The datasets hold provider names as text, which no compiler checks. A name without a
    // provider would otherwise show up only when that dataset is opened.
    for (TClientDataSet* dataSet :
         {client.cdsFileInfo, client.cdsHdbMainData, client.cdsVersion, client.cdsCp_Price, client.cdsGeneric,
          client.cdsGeneric4, client.cdsGeneric6, client.cdsFarmSearch, client.ReportValues().RepCdsHdbMainData(),
          client.ReportValues().RepCdsFm_Nf_IE(), client.ReportValues().RepCdsC_N_I_Info()}) {
        SCOPED_TRACE(dataSet->Name().toStdString());
        EXPECT_NE(server->GetLocalRemoteServer()->FindProvider(dataSet->ProviderName()), nullptr);
    }
}

TEST(VelmorDbServer, EveryProviderServesTheColumnsTheRankingCodeReads)
{
    RankingDbFolder folder;
    auto db = openDirect(folder.copyOfTemplate());
    registerRankingServers();
    TLdServerDMList servers(db.get());
    auto server = servers.GetServerDataModule(QStringLiteral("IdmVelmorDbServer"));
    // Gives the caller a new, opened dataset. No parameter values are set, because the checks look
    // at columns, and an empty result still has those.
    const auto opened = [&](const QString& provider) {
        auto rows = std::make_unique<TClientDataSet>();
        rows->SetRemoteServer(server->GetLocalRemoteServer());
        rows->SetProviderName(provider);
        rows->Open();
        return rows;
    };
    // Providers whose text the client sends are left out: they serve what
    // they are asked for.
    for (TDataSetProvider* provider : server->GetLocalRemoteServer()->Providers()) {
        if (provider->DataSet()->SQL().isEmpty())
            continue;
        SCOPED_TRACE(provider->Name().toStdString());
        // Opening runs the provider's query against the template, so a table or column that the
        // query names but the template lacks fails here under the provider's name.
        EXPECT_NO_THROW(opened(provider->Name()));
    }

    // The column names are separated by spaces and split below, so a name must not contain one.
    const struct
    {
        const char* provider;
        const char* columns;
    } reads[] = {
        {"dspVersion", "CurrentVersion DateCreated"},
        {"dspFileInfo",
         "FileInfo_Guid FileId FbmFarmId FileName FileDateModified CustomerID FirstName LastName City "
         "StateDesc"},
        {"dspHdbMainData",
         "HdbMainDataId FileId TenantId OrganizationId BranchId BranchState PrimaryBankerUserId "
         "PrimaryBankerName AnalystName FbmFarmId MarbelId MarbelIdYear Dataset LdSourceId "
         "LdSourceDateModified AnalysisType Year State County ClientFirstLastName "
         "ClientAddrCityState DeleteData"},
        {"dspCp_Price", "HistoricCode ValuePerUnit"},
        {"dspFm_Genin", "SpecialSortList SorvikBsValuationMethod"},
        {"dspLv_Genin",
         "TotalHiredLaborExp Combined LivestockHistoricCode DuplicateCount SpecialSortList "
         "DeleteEnterprise LV_GENIN_Guid PerHeadOrUnitDivisor"},
        {"dspCp_Genin",
         "SpecialSortList DeleteEnterprise CoverCrop GrownAfterCoverCrop CombinedGroupGuid "
         "CombinedWithCoverCrop CP_GENIN_Guid"},
        {"dspVa_Genin", "DeleteEnterprise VA_GENIN_Guid"},
        {"dspMc_Genin", "MktChHistoricCode DuplicateCount"},
        {"dspFm_FmInc", "HistoricCode IsOrganic TypeOfSale"},
        {"dspLv_FdExp", "FeedCode IsOrganic LV_GENIN_Guid"},
        {"dspC_N_I_Info", "RatioValutationMethod NAICSSector ProfitBeforeTax DebtToEquity"},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.provider);
        // A missing provider ends the test at once, because opening it in the next step would have
        // nothing to work with.
        ASSERT_NE(server->GetLocalRemoteServer()->FindProvider(QLatin1String(read.provider)), nullptr);
        auto rows = opened(QLatin1String(read.provider));
        // Missing columns are gathered before the check, so one failure message lists all that a
        // provider lacks.
        QStringList missing;
        for (const QString& column : QString::fromLatin1(read.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!rows->FindField(column))
                missing << column;
        EXPECT_EQ(missing.join(QLatin1Char(' ')).toStdString(), "");
    }

    // The saved options are stored in tables of the client's own layout.
    TestProgramState state;
    TdmVelmorDbClient client(state, true, server, server->GetLocalRemoteServer());
    const struct
    {
        TClientDataSet* options;
        const char* table;
    } optionTables[] = {
        {client.SavedOptions().cdsRepControlOpts(), "ReportControlOptions"},
        {client.SavedOptions().cdsRankRepOpts(), "RankOpts"},
        {client.SavedOptions().cdsSummRepOpts(), "SummOpts"},
        {client.SavedOptions().cdsErrorRepOpts(), "ErrorCheckOpts"},
    };
    for (const auto& t : optionTables) {
        SCOPED_TRACE(t.table);
        // Field and column names are joined in order and compared as one text. A field that is
        // renamed, added or moved on one side alone therefore fails, even if both sides hold the
        // same set of names.
        QStringList fields;
        for (int i = 0; i < t.options->FieldCount(); ++i)
            fields << t.options->Fields()[i]->FieldName();
        QStringList columns;
        SqlStatement info(*db, QStringLiteral("select name from pragma_table_info(?)"));
        info.bind(0, QLatin1String(t.table));
        while (info.step())
            columns << info.columnText(0);
        EXPECT_EQ(columns.join(QLatin1Char(' ')).toStdString(), fields.join(QLatin1Char(' ')).toStdString());
    }
}

TEST(VelmorDbServer, TheBalanceSheetModuleServesSheetsWithTheirSummaries)
{
    // An in-memory database lasts as long as its connection, so db has to outlive the server list
    // and the datasets below. The test creates the two tables it needs by itself.
    TSqlConnection db;
    db.Open(QStringLiteral(":memory:"));
    db.ExecSQL(QStringLiteral("create table BalanceSheet (BalanceSheet_Guid GUID primary key, Farm_Guid GUID, "
                              "BalanceSheetDate DATETIME, BSDescription VARCHAR(25))"));
    db.ExecSQL(QStringLiteral("create table BSSummary (BSSummary_Guid GUID primary key, BalanceSheet_Guid GUID, "
                              "TotalAssets DOUBLE)"));
    const QString farm = testGuid('F', 1);
    // The 2021 sheet is inserted before the 2020 one, so that getting them back by date cannot be
    // mistaken for insertion order.
    db.ExecSQL(QStringLiteral("insert into BalanceSheet values (?, ?, '2021-12-31 00:00:00.000', 'Year end')"),
               {testGuid('B', 1), farm});
    db.ExecSQL(QStringLiteral("insert into BalanceSheet values (?, ?, '2020-12-31 00:00:00.000', 'Year end')"),
               {testGuid('B', 2), farm});
    // Only the 2021 sheet gets a summary, which makes it matter which sheet is current when the
    // nested rows are read.
    db.ExecSQL(QStringLiteral("insert into BSSummary values (?, ?, 1250000.0)"), {testGuid('S', 1), testGuid('B', 1)});

    registerRankingServers();
    TLdServerDMList servers(&db);
    auto server = servers.GetServerDataModule(QStringLiteral("IdmBsSumEditServer"));
    // Checks that the interface name led to the balance-sheet module's own class and not merely to
    // some server module.
    ASSERT_NE(dynamic_cast<IdmBsSumEditServer*>(server.get()), nullptr);
    TClientDataSet sheets;
    sheets.SetRemoteServer(server->GetLocalRemoteServer());
    sheets.SetProviderName(QStringLiteral("dspBSSummaryEdit"));
    sheets.FetchParams();
    sheets.Params().ParamByName(QStringLiteral("Farm_Guid"))->SetAsString(farm);
    sheets.Open();
    ASSERT_EQ(sheets.RecordCount(), 2);
    EXPECT_EQ(sheets.FieldByName("BalanceSheet_Guid")->AsString(), testGuid('B', 2)); // by date
    // Nested rows belong to the current record. The last one by date is the 2021 sheet, the one
    // that has a summary, so the move has to come before the nested dataset is read.
    sheets.Last();
    TClientDataSet summaries;
    // The summaries come out of a field of the sheet record, so this dataset needs no server,
    // provider or Open of its own.
    summaries.SetDataSetField(sheets.FieldByName("sdsBSSummary"));
    ASSERT_EQ(summaries.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(summaries.FieldByName("TotalAssets")->AsFloat(), 1250000.0);
}
