// The local database made from the web edition's data: the client list of
// a year (with the tenant condition), the target's name, each chosen client
// copied whole with a FileInfo row built from its farm-year, one transaction
// per client, and a failed read that stops the run with a message instead of
// leaving a table empty.
#include <QFile>
#include <gtest/gtest.h>

#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/tests/client_rows_fixture.h"
#include "rankingdb/tests/ranking_db_fixture.h"
#include "rankingdb/tools/database_merge.h"
#include "rankingdb/tools/web_data_pull.h"
#include "testing/recording_message_sink.h"

namespace {

// The web edition's data: a ranking database read through SQL, as the
// remote service answers (no columns when nothing was found).
class FakeWebData
{
public:
    explicit FakeWebData(const QString& path)
    {
        db.Open(path);
        db.ExecSQL("PRAGMA foreign_keys = ON");
    }

    PullFill Fill()
    {
        return [this](const QString& sql, PulledRows& rows, QString* error) {
            queries << sql;
            if (!failOn.isEmpty() && sql.contains(failOn, Qt::CaseInsensitive)) {
                *error = QStringLiteral("the service did not answer");
                return false;
            }
            SqlStatement statement(db, sql);
            QStringList columns;
            for (int i = 0; i < statement.columnCount(); ++i)
                columns << statement.columnName(i);
            while (statement.step()) {
                QVariantList row;
                for (int i = 0; i < statement.columnCount(); ++i)
                    row << statement.columnValue(i);
                rows.rows << row;
            }
            if (!rows.rows.isEmpty())
                rows.columns = columns;
            return true;
        };
    }

    TSqlConnection db;
    QStringList queries;
    QString failOn;
};

class WebDataPullTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registerRankingServers(); }
    void SetUp() override
    {
        web = std::make_unique<FakeWebData>(folder.copyOfTemplate("Web.MDB"));
        for (int n : {1, 2, 3}) {
            const ClientFileSpec file{.n = n, .farmId = double(100 + n), .fileName = QStringLiteral("F%1.LDX").arg(n)};
            addClientYear(web->db, file, {.year = 2011, .name = QStringLiteral("Client %1").arg(n)});
            addClientYear(web->db, file, {.year = 2010});
        }
        target = folder.copyOfTemplate("Target.MDB");
        QFile::remove(target);
    }

    QList<PullClientRow> clients(WebDataPull& pull) { return pull.BuildClientList("2011", QString()); }
    // The program is the web edition; the new file is a local one all the same.
    RankingFileContext context()
    {
        state.webEdition = true;
        return {state, masterLists.client.get(), nullptr, nullptr, true};
    }

    RankingDbFolder folder;
    ProgramMasterLists masterLists;
    std::unique_ptr<FakeWebData> web;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    QString target;
    const QString templateFile = programFile("VelmorDB.MST");
};

} // namespace

TEST_F(WebDataPullTest, ClientListOfAYearAndTheTargetName)
{
    WebDataPull pull(web->Fill(), messages, nullptr, true);
    const QList<PullClientRow> list = clients(pull);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].FbmFarmId, "101");
    EXPECT_EQ(list[0].ClientFirstLastName, "Client 1");
    EXPECT_EQ(list[0].AnalystName, "Rita Analyst");
    EXPECT_TRUE(list[0].Selected);
    // The lender's edition shows the banker in the analyst's place.
    WebDataPull lender(web->Fill(), messages, nullptr, false);
    EXPECT_EQ(clients(lender)[0].AnalystName, "Bob Banker");

    // A tenant's list carries the tenant condition; a year that is no
    // number reads nothing.
    const QString tenant = " HdbMainData.TenantId = '{T}' and HdbMainData.OrganizationId = '{O}'";
    EXPECT_TRUE(PullClientListSql(2011, tenant).endsWith("Year = 2011 and" + tenant));
    web->queries.clear();
    EXPECT_TRUE(pull.BuildClientList("2011 or 1=1", QString()).isEmpty());
    EXPECT_TRUE(web->queries.isEmpty());

    EXPECT_EQ(PullTargetFile("/data/", "2011"), "/data/2011_Data.MDB");
    EXPECT_EQ(PullTargetFile("/data", "2011"), "/data/2011_Data.MDB");
    EXPECT_TRUE(PullTableSql(PullTables().first(), "{O'K}").endsWith("= '{O''K}'"));
}

TEST_F(WebDataPullTest, ChosenClientsArriveWholeInANewFile)
{
    WebDataPull pull(web->Fill(), messages, nullptr, true);
    QList<PullClientRow> list = clients(pull);
    list[1].Selected = false;
    // A file of that name is replaced.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    int steps = 0;
    ASSERT_TRUE(pull.CreateDatabase(target, templateFile, list, context(), [&] { ++steps; }));
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(messages.texts().isEmpty());

    TSqlConnection db;
    db.Open(target);
    EXPECT_EQ(rowCount(db, "HdbMainData"), 2);
    for (const char* table : {"FM_GENIN", "CP_GENIN", "CP_DIREX", "MC_GENIN", "MC_DIREX"})
        EXPECT_EQ(rowCount(db, table), 2) << table;
    // The FileInfo row is built from the farm-year.
    EXPECT_EQ(rowCount(db, "FileInfo",
                       QStringLiteral("FileId = '%1' and LastName = 'Client 1' and City = '1 Main St, "
                                      "Ames IA' and FbmFarmId = 101")
                           .arg(clientFileId(1))),
              1);
    EXPECT_EQ(rowCount(db, "HdbMainData", QStringLiteral("FileId = '%1'").arg(clientFileId(2))), 0);
}

TEST_F(WebDataPullTest, NothingSelectedCreatesNothing)
{
    WebDataPull pull(web->Fill(), messages, nullptr, true);
    QList<PullClientRow> list = clients(pull);
    for (PullClientRow& client : list)
        client.Selected = false;
    EXPECT_FALSE(pull.CreateDatabase(target, templateFile, list, context()));
    EXPECT_EQ(messages.texts(), QStringList({kPullNoClients}));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(WebDataPullTest, AFailureStopsTheRunAndKeepsTheClientsBefore)
{
    struct Case
    {
        const char* what;
        QString failOn;
        std::function<void()> prepare;
        QString message;
        int copied;
    };
    const Case cases[] = {
        // The service fails on a table of the first client.
        {"failed read", QStringLiteral("lv_direx"), {}, Format(kPullReadFailed, {"Lv_DirEx"}), 0},
        // The second client's farm-year row is not there (any more).
        {"row count", QString(),
         [&] { web->db.ExecSQL(QStringLiteral("delete from HdbMainData where FileId = '%1'").arg(clientFileId(2))); },
         Format(kPullRecordCount, {0}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        messages.clear();
        WebDataPull pull(web->Fill(), messages, nullptr, true);
        const QList<PullClientRow> list = clients(pull);
        web->failOn = c.failOn;
        if (c.prepare)
            c.prepare();
        int steps = 0;
        EXPECT_FALSE(pull.CreateDatabase(target, templateFile, list, context(), [&] { ++steps; }));
        EXPECT_EQ(steps, c.copied);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().first().startsWith(c.message)) << messages.texts().first().toStdString();
        TSqlConnection db;
        db.Open(target);
        // The client that failed is left out entirely, the ones before it
        // stay, and none after it is copied.
        EXPECT_EQ(rowCount(db, "HdbMainData"), steps);
        EXPECT_EQ(rowCount(db, "FileInfo"), steps);
        EXPECT_EQ(rowCount(db, "CP_DIREX"), steps);
    }
}

TEST_F(WebDataPullTest, TheNewFileOpensAsAnyRankingDatabaseWithItsVersionCheck)
{
    // A template of a newer structure than the program's: the new file is
    // refused as the program refuses such a database, and nothing is copied.
    const QString newer = folder.copyOfTemplate("Newer.MST");
    {
        TSqlConnection db;
        db.Open(newer);
        db.ExecSQL(QStringLiteral("update Version set CurrentVersion = 999"));
    }
    WebDataPull pull(web->Fill(), messages, nullptr, true);
    const QList<PullClientRow> list = clients(pull);
    int steps = 0;
    EXPECT_FALSE(pull.CreateDatabase(target, newer, list, context(), [&] { ++steps; }));
    EXPECT_EQ(steps, 0);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(kNewerVersionText)) << messages.texts().first().toStdString();
    TSqlConnection db;
    db.Open(target);
    EXPECT_EQ(rowCount(db, "HdbMainData"), 0);
}
