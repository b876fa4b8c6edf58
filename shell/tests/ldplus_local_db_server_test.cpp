// The web edition's local database module: its version check over a file
// built from the base structure and the master lists' type-3 scripts, with
// the outcomes of a file without version, up to date, newer, without a way
// up, and a failing step (which leaves nothing of itself behind).
#include <gtest/gtest.h>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "data/ref_db_builder.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "shell/dm_ldplus_local_db_server.h"
#include "shell/shell_texts.h"
#include "testing/recording_message_sink.h"
#include "testing/reference_fixture.h"
#include "testing/temporary_home.h"

namespace {

// Gives the first column of the first row, or an invalid value when the query finds no row.
// Callers can tell "no row" from a stored value by isValid().
QVariant storedValue(TSqlConnection& db, const QString& sql)
{
    SqlStatement statement(db, sql);
    return statement.step() ? statement.columnValue(0) : QVariant();
}

class LdPlusLocalDbTest : public ::testing::Test
{
protected:
    // The changes are applied to the reference files while the fixture is built, before SetUp
    // opens the master lists. A derived test can therefore alter the update scripts that the
    // version check will see.
    explicit LdPlusLocalDbTest(const QList<ReferenceFileChange>& changes = {}) : fixture(changes) { }

    void SetUp() override
    {
        // The master lists are opened and loaded first, because the version check takes both its
        // target version and its scripts from them.
        ASSERT_TRUE(listsServer->OpenConnection(fixture.path(ReferenceFile::MasterLists), JetOleDbProvider, true));
        ASSERT_TRUE(lists.LoadData(QString())) << lists.LoadDataErrMsg.toStdString();
        QString error;
        // Each test gets its own file in its temporary home, built from the base structure, so a
        // version raised by one test does not reach the next.
        ASSERT_TRUE(
            buildDatabaseFromSql(filePath, sqlFilesInFolder(QStringLiteral(VM_SOURCE_DIR "/data/sql/ldplus")), &error))
            << error.toStdString();
        ASSERT_TRUE(local.OpenConnection(filePath, JetOleDbProvider)) << local.LastConnectError().toStdString();
    }

    // A file without a version row reads as 0 here, since an invalid value converts to 0.
    int fileVersion() { return storedValue(local.Connection(), "select CurrentVersion from Version").toInt(); }

    // The order of the members matters: lists is built from listsServer, and filePath from home,
    // so each source has to be declared before its user.
    TemporaryHome home;
    ReferenceFixture fixture;
    std::shared_ptr<TdmLdMSTFileServer> listsServer = std::make_shared<TdmLdMSTFileServer>();
    TdmMSTFileClient lists{listsServer->GetLocalRemoteServer(), listsServer, nullptr, nullptr, 0, QString()};
    QString filePath = home.filePath("LdPlus.SET");
    TdmLdPlusLocalDbServer local;
    RecordingMessageSink messages;
};

// The second step of the shipped chain made to fail after its first
// statement.
class FailingStepTest : public LdPlusLocalDbTest
{
protected:
    // The replaced script is the step that ends at version 12. Its first statement adds a column
    // and would succeed alone; its second names a table that does not exist. That makes it visible
    // whether the first is undone when the second fails.
    FailingStepTest()
        : LdPlusLocalDbTest(
              {{ReferenceFile::MasterLists,
                "UPDATE UpdateScripts SET Script = 'ALTER TABLE LdFileActionPlus ADD COLUMN Extra "
                "INTEGER; INSERT INTO NoSuchTable VALUES (1);' WHERE ScriptType = 3 AND VersionEnd = 12;"}})
    { }
};

} // namespace

TEST_F(LdPlusLocalDbTest, TheTypeThreeScriptsRaiseTheBaseFileToTheMasterListsVersion)
{
    // The base file starts at 10, so two steps are needed to reach 12: from 10 to 11 and from 11
    // to 12.
    ASSERT_EQ(fileVersion(), 10);
    EXPECT_TRUE(local.CheckAndUpdateFileVersion(lists, messages));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(fileVersion(), 12);
    // The literal 12 pins the shipped version, and this line ties it to the number in the master
    // lists. A new update step means changing the literals in these tests too.
    EXPECT_EQ(fileVersion(), lists.cdsLdMasterLists->FieldByName("VersionLdPlusLocalDb")->AsInteger());

    // Every query of the module runs on the raised file.
    for (TSqlQuery* query : local.DataSets()) {
        SCOPED_TRACE(query->Name().toStdString());
        // Opening a query fails when it names a table or column the raised file lacks, so this
        // compares the module's SQL with the structure the scripts produce.
        EXPECT_NO_THROW(query->Open());
        query->Close();
    }
    // A second check has nothing to do.
    EXPECT_TRUE(local.CheckAndUpdateFileVersion(lists, messages));
    EXPECT_TRUE(messages.texts().isEmpty());

    // A registry of its own keeps this registration out of the global one.
    ServerModuleRegistry registry;
    RegisterLdPlusLocalDbServerModule(registry);
    ASSERT_TRUE(registry.Find("IdmLdPlusLocalDbServer"));
    // Find returns a function that makes the module, hence the second pair of parentheses. The
    // cast shows that the module made has the interface it is registered under.
    EXPECT_TRUE(std::dynamic_pointer_cast<IdmLdPlusLocalDbServer>(registry.Find("IdmLdPlusLocalDbServer")()));
}

TEST_F(LdPlusLocalDbTest, VersionOutcomes)
{
    struct Case
    {
        const char* name;
        const char* change; // run on the file before the check
        bool result;
        int versionAfter;
        QString warning;
    };
    // The cases run in this order on one file. The update statements need a Version row, and the
    // check in the first case puts one back after the delete. A file at 13 is above the wanted 12,
    // and one at 9 has no step to start from; both are refused and keep their number.
    const QList<Case> cases = {
        {"no version row", "delete from Version", true, 12, {}},
        {"up to date", "update Version set CurrentVersion = 12", true, 12, {}},
        {"newer", "update Version set CurrentVersion = 13", false, 13, kLdPlusFileNewer},
        {"no way up", "update Version set CurrentVersion = 9", false, 9,
         "Unable to update this file from version 9 to 12. Please contact technical support."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        local.Connection().ExecSQL(QString::fromUtf8(c.change));
        RecordingMessageSink sink;
        EXPECT_EQ(local.CheckAndUpdateFileVersion(lists, sink), c.result);
        EXPECT_EQ(fileVersion(), c.versionAfter);
        // An empty warning in the table means that no message at all may appear.
        EXPECT_EQ(sink.texts(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
    }
    // The row a file without one gets.
    local.Connection().ExecSQL("delete from Version");
    EXPECT_TRUE(local.CheckAndUpdateFileVersion(lists, messages));
    // The check must add exactly one row, as the version is read from the first row found.
    EXPECT_EQ(storedValue(local.Connection(), "select count(*) from Version").toInt(), 1);
    EXPECT_EQ(storedValue(local.Connection(), "select ChangesMade from Version").toString(), kLdPlusNewFileChanges);
    EXPECT_TRUE(storedValue(local.Connection(), "select DateCreated from Version").isValid());
}

TEST_F(FailingStepTest, AFailingStepKeepsTheStepsBeforeItAndNoneOfItself)
{
    EXPECT_FALSE(local.CheckAndUpdateFileVersion(lists, messages));
    // A failed step is told by the false result alone; no message is shown for it.
    EXPECT_TRUE(messages.texts().isEmpty());
    // The step from 10 to 11 is kept and the one from 11 to 12 is not, so the file stands between
    // the two.
    EXPECT_EQ(fileVersion(), 11);
    // The first step's table is there; the failing step's column is not.
    EXPECT_EQ(storedValue(local.Connection(), "select count(*) from LocalLocation").toInt(), 0);
    // The column names come from the statement itself, so the table can be empty. Extra was added
    // before the failing insert, and its absence shows that the whole step was undone.
    SqlStatement actions(local.Connection(), "select * from LdFileActionPlus");
    for (int i = 0; i < actions.columnCount(); ++i)
        EXPECT_NE(actions.columnName(i), "Extra");
}

TEST_F(LdPlusLocalDbTest, AFileThatCannotBeOpenedLeavesTheModuleClosed)
{
    // SetUp has opened the module already, so it must be closed before a failed opening can be
    // seen.
    local.CloseConnection();
    EXPECT_FALSE(local.OpenConnection(home.filePath("missing.SET"), JetOleDbProvider));
    EXPECT_FALSE(local.GetConnected());
    EXPECT_FALSE(local.OpenConnection(filePath, "No.Such.Provider"));
    EXPECT_FALSE(local.GetConnected());
    // Neither failed attempt may spoil the module: with a good path and provider it opens again.
    EXPECT_TRUE(local.OpenConnection(filePath, JetOleDbProvider));
    EXPECT_EQ(local.FileName(), filePath);
}
