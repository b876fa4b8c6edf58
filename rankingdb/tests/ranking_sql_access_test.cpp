// SQL access of the ranking database: filling datasets from query text on
// the open file and through the remote file service, temporary views, and
// failures that are reported as failures, never as results without rows.
#include <gtest/gtest.h>

#include "core/ldplus_control_ticket_info.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/tests/ranking_db_fixture.h"
#include "testing/fake_file_server.h"

namespace {

// The fixture writes this id into the FileInfo row and into both farm-years, so the test rows
// belong to one file.
const QString kFile = QStringLiteral("{A1000000-0000-4000-8000-00000000000A}");

// Runs the local path against a real copy of the template. The cases below count on its rows: one
// FileInfo row, and two farm-years with 640.5 crop acres apiece.
class LocalSqlAccessTest : public OpenRankingDbTest
{
protected:
    // SetUp calls this on a direct connection that is gone again before the database object opens
    // the file, so the rows are in place by then.
    void fill(TSqlConnection& db) override
    {
        addFile(db, testGuid('1', 1), kFile, QStringLiteral("Okafor.LDX"));
        // The empty braces take the place of tenantId, so the default tenant is not used. The last
        // argument numbers the GUIDs of the child rows: with 1 and 2 the rows of the two years get
        // different keys.
        addFarmYear(db, {kFile, testGuid('9', 1), 2020, 27, 53, 1001, {}, QStringLiteral("MB1001-2020")}, 1);
        addFarmYear(db, {kFile, testGuid('9', 2), 2021, 27, 53, 1001, {}, QStringLiteral("MB1001-2021")}, 2);
    }
};

// A result set as the remote service sends it.
std::unique_ptr<TClientDataSet> remoteRows(int count)
{
    // A count of 0 still gives an open dataset with both fields, which is how an answer without
    // rows differs from no dataset.
    auto rows = std::make_unique<TClientDataSet>(QStringLiteral("rows"));
    rows->FieldDefs().Add(QStringLiteral("Year"), ftInteger);
    rows->FieldDefs().Add(QStringLiteral("AnalystName"), ftString, 255);
    rows->CreateDataSet();
    for (int i = 0; i < count; ++i) {
        rows->Append();
        // Years run from 2019, so two rows hold 2019 and 2020. The apostrophe in the name would
        // show quoting that damaged a value on the way.
        rows->FieldByName("Year")->SetAsInteger(2019 + i);
        rows->FieldByName("AnalystName")->SetAsString(QStringLiteral("D'Arcy Ng"));
        rows->Post();
    }
    return rows;
}

// Needs no database: OpenGenericCdsRemote works from the ticket, the statement and a target
// dataset. The fake server is not passed to it; the call reaches it through the proxy factory of
// TdmQvnp_FileServerClient.
class RemoteSqlAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ticket.SetMarbelKeySecret(QStringLiteral("secret-7"));
        // The target starts open with a field that no answer carries, so fields left over from
        // before a call can be told from those of the answer.
        target.FieldDefs().Add(QStringLiteral("Leftover"), ftFloat);
        target.CreateDataSet();
    }

    FakeFileServer server;
    TLdplusControlTicketInfo ticket;
    TClientDataSet target{QStringLiteral("cdsGeneric2")};
    // The fake queues its answers and counts its calls under this name, so it must match the
    // service method that OpenGenericCdsRemote calls.
    const QString method = QStringLiteral("GetGenericCDSasDataSet");
};

} // namespace

TEST_F(LocalSqlAccessTest, AQueryFillsTheDatasetAndAnEmptyResultLeavesItOpen)
{
    QString error;
    ASSERT_TRUE(OpenGenericCds(state, client->cdsGeneric2, QStringLiteral("select Year from HdbMainData order by Year"),
                               &error));
    ASSERT_EQ(client->cdsGeneric2->RecordCount(), 2);
    EXPECT_EQ(client->cdsGeneric2->FieldByName("Year")->AsInteger(), 2020);

    // The same dataset is used again while it still holds two rows. They must give way to an open
    // dataset with none, because a closed one is the sign of a failed query.
    ASSERT_TRUE(OpenGenericCds(state, client->cdsGeneric2,
                               QStringLiteral("select Year from HdbMainData where Year = 1990"), &error));
    EXPECT_TRUE(client->cdsGeneric2->Active());
    EXPECT_EQ(client->cdsGeneric2->RecordCount(), 0);
}

TEST_F(LocalSqlAccessTest, AFailingQueryClosesTheDatasetAndSaysWhy)
{
    const struct
    {
        const char* name;
        QString sql;
        const char* reason;
    } cases[] = {
        {"unknown table", QStringLiteral("select * from HdbMainDatum"), "no such table"},
        {"unknown column", QStringLiteral("select Yeer from HdbMainData"), "no such column"},
        {"two statements", QStringLiteral("select 1; delete from FileInfo"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good query comes first in every round: unless the dataset was open before the failing
        // query, finding it closed afterwards would prove nothing.
        ASSERT_TRUE(OpenGenericCds(state, client->cdsGeneric3, QStringLiteral("select * from FileInfo")));
        QString error;
        EXPECT_FALSE(OpenGenericCds(state, client->cdsGeneric3, c.sql, &error));
        EXPECT_FALSE(client->cdsGeneric3->Active());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
    // A separate connection reads the file itself. The one row still there shows that the delete
    // behind "select 1;" did not run.
    EXPECT_EQ(queryInt(*openDirect(path), QStringLiteral("select count(*) from FileInfo")), 1);

    // With the file closed, the statement that worked in every round above has to fail too, and
    // with a reason.
    database->CloseLocalFile();
    QString error;
    EXPECT_FALSE(OpenGenericCds(state, client->cdsGeneric3, QStringLiteral("select * from FileInfo"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(LocalSqlAccessTest, ViewsAreTemporaryAndDroppedQuietly)
{
    const QString view = QStringLiteral("Pd_FM_genin_");
    QString error;
    ASSERT_TRUE(
        client->Views().CreateView(view, QStringLiteral("select HdbMainDataId, TotalCropAcres from FM_GENIN"), &error))
        << error.toStdString();
    // SQLite shows a temporary view only to the connection that made it, so this query also proves
    // that CreateView and the generic datasets share one connection.
    ASSERT_TRUE(OpenGenericCds(state, client->cdsGeneric, QStringLiteral("select sum(TotalCropAcres) from ") + view));
    // The sum has no alias, so its field is read by position. Two FM_GENIN rows of 640.5 acres
    // give 1281.0.
    EXPECT_DOUBLE_EQ(client->cdsGeneric->Fields()[0]->AsFloat(), 1281.0);
    // Nothing of it reaches the file.
    EXPECT_EQ(queryInt(*openDirect(path), QStringLiteral("select count(*) from sqlite_master where type = 'view'")), 0);

    client->Views().DropView(view);
    EXPECT_FALSE(OpenGenericCds(state, client->cdsGeneric, QStringLiteral("select * from ") + view));
    client->Views().DropView(view); // gone already: nothing happens
    // A name that is not a plain name is passed over without an error, and the FileInfo row is
    // still there afterwards.
    client->Views().DropView(QStringLiteral("FileInfo; drop table FileInfo"));
    EXPECT_EQ(queryInt(*openDirect(path), QStringLiteral("select count(*) from FileInfo")), 1);

    // A view that outlives its run goes with the connection.
    ASSERT_TRUE(client->Views().CreateView(view, QStringLiteral("select 1 as One")));
    // Opening the file again ends the old connection and its temporary objects, so the view is
    // unknown to the next query.
    ASSERT_TRUE(database->OpenLocalFile(path, JetOleDbProvider, false));
    EXPECT_FALSE(OpenGenericCds(state, client->cdsGeneric, QStringLiteral("select * from ") + view));
}

TEST_F(LocalSqlAccessTest, AViewThatCannotBeMadeAnswersFalseWithTheReason)
{
    // SQLite accepts a view on a table that does not exist and complains when the view is read, so
    // in the first case a create statement that succeeds is not enough. The other two fail by
    // their names.
    const struct
    {
        const char* name;
        QString view;
        QString sql;
    } cases[] = {
        {"query the database refuses", QStringLiteral("Pd_TheFarms_"), QStringLiteral("select * from NoSuchTable")},
        {"name with SQL in it", QStringLiteral("V as select 1; drop table FileInfo; create view W"),
         QStringLiteral("select 1")},
        {"empty name", QString(), QStringLiteral("select 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(client->Views().CreateView(c.view, c.sql, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // The engine took the view on the missing table; it went again.
    EXPECT_EQ(queryInt(database->DatabaseConnection().Connection(),
                       QStringLiteral("select count(*) from sqlite_temp_master where type = 'view'")),
              0);
    // This can be read over a second connection because FileInfo is in the file; the temporary
    // views above had to be counted on the connection of the database object.
    EXPECT_EQ(queryInt(*openDirect(path), QStringLiteral("select count(*) from FileInfo")), 1);
}

TEST_F(LocalSqlAccessTest, LiteralsAreQuotedWithTheSingleQuote)
{
    // A double-quoted text equal to a column name would be read as the column.
    EXPECT_EQ(SqlQuoteChar(), QLatin1Char('\''));
    // QString::arg fills both %1 markers from the one argument, which gives FileName = 'FileName'.
    // The only file is Okafor.LDX, so the count is 0; read as the column, the name would equal
    // itself and count 1.
    const QString sql =
        QStringLiteral("select count(*) from FileInfo where FileName = %1FileName%1").arg(SqlQuoteChar());
    ASSERT_TRUE(OpenGenericCds(state, client->cdsGeneric, sql));
    EXPECT_EQ(client->cdsGeneric->Fields()[0]->AsInteger(), 0);
}

TEST_F(RemoteSqlAccessTest, ReadsAreTriedThreeTimesAndTheirRowsCopied)
{
    auto two = remoteRows(2);
    auto none = remoteRows(0);
    const struct
    {
        const char* name;
        int connectFailures;
        // Failed connections are used up before the service errors and do not count as calls of
        // the method. One of each therefore leaves the third try for the rows, with two calls
        // counted.
        int serviceErrors;
        TClientDataSet* answer; // nullptr: no dataset; not queued after three failures
        bool ok;
        int rows; // -1: closed without fields
        int calls;
    } cases[] = {
        {"rows at once", 0, 0, two.get(), true, 2, 1},
        {"two failures, then rows", 1, 1, two.get(), true, 2, 1 + 1},
        {"three failures", 1, 2, nullptr, false, -1, 2},
        {"no rows", 0, 0, none.get(), true, -1, 1},
    };
    // The target is carried from round to round, so the three failures start from the two rows of
    // the round before and have to clear them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.failConnections(c.connectFailures, QStringLiteral("connection refused"));
        for (int i = 0; i < c.serviceErrors; ++i)
            server.queueError(method, QStringLiteral("deadlock victim %1").arg(i + 1));
        if (c.answer)
            server.queueDataSet(method, *c.answer);
        // The fake counts over the whole test, so each round compares with the count before it.
        const int callsBefore = server.callCount(method);
        QString error;
        EXPECT_EQ(
            OpenGenericCdsRemote(ticket, &target, QStringLiteral("select Year, AnalystName from HdbMainData"), &error),
            c.ok);
        EXPECT_EQ(server.callCount(method) - callsBefore, c.calls);
        // A remote answer without rows succeeds but leaves the target closed and without fields,
        // unlike the local path, which keeps an empty dataset open. Callers tell it from a failure
        // by the returned value.
        if (c.rows < 0) {
            EXPECT_FALSE(target.Active());
            EXPECT_EQ(target.FieldDefs().Count(), 0);
        } else {
            ASSERT_TRUE(target.Active());
            EXPECT_EQ(target.RecordCount(), c.rows);
            EXPECT_EQ(target.FieldCount(), 2); // the answer's fields, nothing of the old ones
            EXPECT_EQ(target.RecNo(), 1);
            EXPECT_EQ(target.FieldByName("AnalystName")->AsString(), QStringLiteral("D'Arcy Ng"));
            EXPECT_FALSE(target.LogChanges());
        }
        // The reason reported is that of the last try; the refused connection and "deadlock victim
        // 1" before it are not mentioned.
        if (!c.ok) {
            EXPECT_EQ(error, QStringLiteral("deadlock victim 2"));
        }
        // The connection proxy must be released after failed tries as well as after good ones.
        EXPECT_EQ(server.liveProxies(), 0);
    }
    // The key secret goes first, the statement as given.
    ASSERT_FALSE(server.calls().isEmpty());
    EXPECT_EQ(server.calls().last().args,
              QStringList({QStringLiteral("secret-7"), QStringLiteral("select Year, AnalystName from HdbMainData")}));
}

TEST_F(RemoteSqlAccessTest, AMissingAnswerOrAMissingTransportIsAFailure)
{
    server.queueNoDataSet(method);
    QString error;
    EXPECT_FALSE(OpenGenericCdsRemote(ticket, &target, QStringLiteral("select 1"), &error));
    EXPECT_FALSE(target.Active());
    EXPECT_FALSE(error.isEmpty());
    // A call that returns without a dataset is final: it counts as a failure but is not tried
    // again, as a raised error would be.
    EXPECT_EQ(server.callCount(method), 1);

    // Without a transport every attempt fails with a clear reason.
    const auto fake = TdmQvnp_FileServerClient::InstallProxyFactory({});
    EXPECT_FALSE(OpenGenericCdsRemote(ticket, &target, QStringLiteral("select 1"), &error));
    EXPECT_EQ(error, QStringLiteral("Not connected to the remote file service."));
    // InstallProxyFactory handed back the factory it replaced. The checks in between are EXPECT,
    // which do not leave the test on a mismatch, so this line is still reached and the fake is put
    // back.
    TdmQvnp_FileServerClient::InstallProxyFactory(fake);
}

TEST_F(RemoteSqlAccessTest, TheWebEditionSendsItsStatementsAndViewsToTheService)
{
    registerRankingServers();
    TestProgramState web;
    web.webEdition = true;
    // This secret differs from the fixture's "secret-7", so the arguments checked at the end show
    // that the ticket of the program state was used.
    web.ticket->SetMarbelKeySecret(QStringLiteral("secret-9"));
    TVmLocalDatabaseFile database(web, nullptr, nullptr, nullptr, true);
    TdmVelmorDbClient* client = database.VelmorFileTables();

    auto rows = remoteRows(1);
    server.queueDataSet(method, *rows);
    // No file is opened in this test; with webEdition set, the same OpenGenericCds goes to the
    // service. This is call 0 in the fake's list, which makes the first view command call 1.
    ASSERT_TRUE(OpenGenericCds(web, client->cdsGeneric, QStringLiteral("select Year from HdbMainData")));
    EXPECT_EQ(client->cdsGeneric->RecordCount(), 1);

    // View commands: one attempt each; the service's errors reach the caller.
    server.queueBool(QStringLiteral("CreateDatabaseView"), true);
    EXPECT_TRUE(client->Views().CreateView(QStringLiteral("Pd_FmCount_ABC"), QStringLiteral("select 1")));
    server.queueError(QStringLiteral("CreateDatabaseView"), QStringLiteral("permission denied"));
    // Here a service error is thrown, whereas the local path answers false with a reason. Callers
    // that serve both editions have to expect either.
    EXPECT_THROW(client->Views().CreateView(QStringLiteral("Pd_FmCount_ABC"), QStringLiteral("select 1")), Exception);
    server.queueBool(QStringLiteral("DropDatabaseView"), false);
    // An answer of false to a drop is ignored: nothing is thrown and nothing is returned to check.
    client->Views().DropView(QStringLiteral("Pd_FmCount_ABC"));
    server.queueError(QStringLiteral("DropDatabaseView"), QStringLiteral("timeout"));
    EXPECT_THROW(client->Views().DropView(QStringLiteral("Pd_FmCount_ABC")), Exception);
    EXPECT_EQ(server.callCount(QStringLiteral("CreateDatabaseView")), 2);
    EXPECT_EQ(server.callCount(QStringLiteral("DropDatabaseView")), 2);
    EXPECT_EQ(server.calls()[1].args,
              QStringList({QStringLiteral("secret-9"), QStringLiteral("Pd_FmCount_ABC"), QStringLiteral("select 1")}));
    EXPECT_EQ(server.liveProxies(), 0);
}
