// The open database file object: opening a file made from the template with
// the master lists' version check, the short name, reopening, the farm
// count, the run-time datasets, and files that must be refused with a clear
// reason and left as they were.
#include <QFile>
#include <gtest/gtest.h>

#include "core/ld_server_dm_list.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/run_time_option_dataset_builder.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/tests/ranking_db_fixture.h"

namespace {

// Garbage over count pages of the database file from page first on (pages
// count from 1).
void overwritePages(const QString& path, int first, int count)
{
    // The page size comes from the file itself, so the offsets fit whatever size the template
    // uses. The ASSERT checks end just this helper when they fail; the calling test runs on.
    const int pageSize = queryInt(*openDirect(path), QStringLiteral("pragma page_size"));
    QFile file(path);
    // ReadWrite keeps the existing content, whereas WriteOnly alone would cut the file to nothing.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // With pages of 4096 bytes, first 2 and count 40, writing starts at byte 4096 and covers
    // 163840 bytes. The cast makes the product 64-bit.
    ASSERT_TRUE(file.seek(qint64(first - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(count * pageSize, char(0xab))), count * pageSize);
}

// The database object is declared last so that it is destroyed first, while the master lists, the
// folder and the program state it was given still exist.
class LocalDatabaseFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerRankingServers();
        database = std::make_unique<TVmLocalDatabaseFile>(state, masterLists.client.get(), nullptr, nullptr, true);
    }

    bool open(const QString& path) { return database->OpenLocalFile(path, JetOleDbProvider, true); }

    ProgramMasterLists masterLists;
    RankingDbFolder folder;
    TestProgramState state;
    std::unique_ptr<TVmLocalDatabaseFile> database;
};

// Stands in for a real builder. The test hands the builder over to the database object, so the
// calls are counted in a variable of the test, which must outlive the last build.
class CountingBuilder : public RunTimeOptionDatasetBuilder
{
public:
    explicit CountingBuilder(int& calls) : m_calls(calls) { }
    void BuildRunTimeDatasets(TVmLocalDatabaseFile& database) override
    {
        ++m_calls;
        TClientDataSet* years = database.VelmorFileTables()->RunTimeOptions().RTcdsRepOptYears();
        // Closing and clearing first lets a build run again over a dataset left active by an
        // earlier one, without adding the Year field twice.
        years->Close();
        years->FieldDefs().Clear();
        years->FieldDefs().Add(QStringLiteral("Year"), ftInteger);
        years->CreateDataSet();
        // One row is enough to tell a built dataset from an emptied one.
        years->Append();
        years->FieldByName(QStringLiteral("Year"))->SetAsInteger(2021);
        years->Post();
    }

private:
    int& m_calls;
};

} // namespace

TEST_F(LocalDatabaseFileTest, OpensAFileWithItsPricesAndShortName)
{
    // The expected short name is the file name less its last four characters, whatever the
    // extension: "North.accdb" has eleven, so seven remain, "North.a".
    const struct
    {
        const char* file;
        const char* shortName;
    } cases[] = {
        {"Farms2023.mdb", "Farms2023"}, {"Farms2023.MDB", "Farms2023"}, {"North.accdb", "North.a"}, {"A.MST", "A"}};
    // The same object opens all four files in turn with no close in between, so each round after
    // the first also covers reopening.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = folder.copyOfTemplate(QLatin1String(c.file));
        ASSERT_TRUE(open(path)) << database->LastOpenError().toStdString();
        EXPECT_TRUE(database->IsFileOpen());
        EXPECT_EQ(database->FileName(), path);
        EXPECT_EQ(database->ShortFileName(), QLatin1String(c.shortName));
        EXPECT_EQ(database->VelmorFileTables()->cdsCp_Price->RecordCount(), 6);
        EXPECT_TRUE(database->UserPasswordOK());
        EXPECT_FALSE(database->VelmorFileTables()->FbInternalNamesProtected);
    }
    // Checked once after the loop, as the messages of all the rounds add up in the same state.
    EXPECT_TRUE(state.messages.shown().isEmpty());
}

TEST_F(LocalDatabaseFileTest, OpeningAnotherFileClosesTheFirstAndReadsItsOwnRows)
{
    const QString first = folder.copyOfTemplate(QStringLiteral("First.MDB"));
    // The inner block ends the direct connection before the file is opened through the object
    // under test.
    const QString second = folder.copyOfTemplate(QStringLiteral("Second.MDB"));
    {
        auto db = openDirect(second);
        // Leaves one price row in place of the template's six, so the count below shows which file
        // the rows were read from.
        db->ExecSQL(QStringLiteral("delete from Cp_Price where HistoricCode <> 125"));
        addFile(*db, testGuid('1', 1), testGuid('A', 1), QStringLiteral("Okafor.LDX"));
        addFile(*db, testGuid('1', 2), testGuid('A', 2), QStringLiteral("Lindqvist.LDX"));
    }
    ASSERT_TRUE(open(first));
    // Values other than zero, so that the reset by the next open can be seen. The farm count stays
    // 0 in spite of them, as it does not come from these counters.
    database->SetFilesAvailable(4);
    database->SetFilesGoodToGo(2);
    EXPECT_EQ(database->GetFarmCount(), 0);

    ASSERT_TRUE(open(second));
    EXPECT_EQ(database->FileName(), second);
    EXPECT_EQ(database->FilesAvailable(), 0);
    EXPECT_EQ(database->FilesGoodToGo(), 0);
    EXPECT_EQ(database->VelmorFileTables()->cdsCp_Price->RecordCount(), 1);
    EXPECT_EQ(database->GetFarmCount(), 2);

    database->CloseLocalFile();
    EXPECT_FALSE(database->IsFileOpen());
    EXPECT_TRUE(database->FileName().isEmpty());
}

TEST_F(LocalDatabaseFileTest, AnOlderFileIsRaisedToTheMasterListsVersion)
{
    const QString path = folder.atVersion(380, QStringLiteral("Base.MDB"));
    ASSERT_TRUE(open(path)) << database->LastOpenError().toStdString();
    // Closed first, so that the version is then read from the stored file through a separate
    // connection.
    database->CloseLocalFile();
    // The expected number is read from the master file instead of being written here, so the test
    // holds when that file moves to a later version.
    EXPECT_EQ(queryInt(*openDirect(path), QStringLiteral("select CurrentVersion from Version")),
              queryInt(*openDirect(programFile("VelmorDB.MST")), QStringLiteral("select CurrentVersion from Version")));
}

TEST_F(LocalDatabaseFileTest, AFileThatCannotBeUsedIsRefusedWithItsReasonAndLeftAsItWas)
{
    database->DatabaseConnection().SetBusyTimeout(50);
    // Each case spoils a fresh copy in its own way and returns the start of the reason that the
    // open must report.
    const struct
    {
        const char* name;
        std::function<QString(const QString& path)> make; // answers the reason expected
        bool shown;                                       // told in a warning box already
    } cases[] = {
        {"not a database",
         [](const QString& path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             // The 4096 bytes lack the header by which SQLite recognises its files.
             file.write(QByteArray(4096, 'x'));
             return Format(kNotADatabaseText, {path, QStringLiteral("file is not a database")});
         },
         false},
        {"read-only",
         [](const QString& path) {
             QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
             return Format(kReadOnlyFileText, {path});
         },
         false},
        {"missing tables",
         [](const QString& path) {
             auto db = openDirect(path);
             // Two tables are dropped to show that the reason names them all, separated by commas,
             // not just the first one found.
             db->ExecSQL(QStringLiteral("drop table Cp_Price"));
             db->ExecSQL(QStringLiteral("drop table ErrorCheckOpts"));
             return Format(kMissingTablesText, {path, QStringLiteral("Cp_Price, ErrorCheckOpts")});
         },
         false},
        {"no version table",
         [](const QString& path) {
             openDirect(path)->ExecSQL(QStringLiteral("drop table Version"));
             return Format(kNotADatabaseText, {path, kNoVersionTableText});
         },
         false},
        {"damaged catalogue",
         [](const QString& path) {
             // Page 1 is spared because it holds the SQLite header. The file still counts as a
             // database, and the damage is met only on reading further.
             overwritePages(path, 2, 40);
             return Format(kDamagedDatabaseText, {path, QStringLiteral("database disk image is malformed")});
         },
         false},
        // The catalogue reads; the version check meets the damage.
        {"damaged version table",
         [](const QString& path) {
             // The root page is where the table's content begins, so overwriting that single page
             // hits Version and leaves the other tables alone.
             const int page = queryInt(*openDirect(path),
                                       QStringLiteral("select rootpage from sqlite_master where name = 'Version'"));
             overwritePages(path, page, 1);
             return Format(kDamagedDatabaseText, {path, QStringLiteral("database disk image is malformed")});
         },
         false},
        {"newer",
         [](const QString& path) {
             openDirect(path)->ExecSQL(QStringLiteral("update Version set CurrentVersion = 999"));
             return kNewerVersionText;
         },
         true},
        {"missing",
         [](const QString& path) {
             QFile::remove(path);
             return Format(kCannotOpenText, {path, QStringLiteral("Could not find file")});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.messages.clear();
        const QString path = folder.copyOfTemplate(QStringLiteral("Bad.MDB"));
        const QString reason = c.make(path);
        // The hash is taken after the file was spoiled and before the open, so a difference
        // afterwards can come only from the refused open.
        const QByteArray before = fileHash(path);
        EXPECT_FALSE(open(path));
        EXPECT_FALSE(database->IsFileOpen());
        // Only the beginning is compared, which leaves room for further detail after the reason.
        EXPECT_TRUE(database->LastOpenError().startsWith(reason)) << database->LastOpenError().toStdString();
        EXPECT_EQ(database->LastOpenErrorShown(), c.shown);
        EXPECT_EQ(state.messages.shown().size(), c.shown ? 1 : 0);
        EXPECT_EQ(fileHash(path), before);
        // Gives write access back after the read-only case, since the next round puts a new copy
        // under the same name. For the removed file the call simply fails.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(LocalDatabaseFileTest, AFileLockedByAnotherProgramIsRefused)
{
    // A short timeout, as the lock below is not released while the open waits for it.
    database->DatabaseConnection().SetBusyTimeout(50);
    const QString path = folder.copyOfTemplate();
    auto other = openDirect(path);
    // The exclusive lock lasts as long as this transaction, so the connection must stay alive
    // until the rollback.
    other->ExecSQL(QStringLiteral("begin exclusive"));
    other->ExecSQL(QStringLiteral("update Cp_Price set ValuePerUnit = 5"));
    EXPECT_FALSE(open(path));
    EXPECT_EQ(database->LastOpenError(), Format(kLockedFileText, {path}));
    other->ExecSQL(QStringLiteral("rollback"));
    // The same object opens the file once the lock is gone, so a refusal leaves nothing behind
    // that blocks a later try.
    EXPECT_TRUE(open(path));
}

TEST_F(LocalDatabaseFileTest, EveryConnectionEnforcesForeignKeys)
{
    const QString path = folder.copyOfTemplate();
    ASSERT_TRUE(open(path));
    // SQLite keeps this setting per connection, not in the file, so it must be asked on the
    // object's own connection; a direct one would tell nothing about it.
    EXPECT_EQ(queryInt(database->DatabaseConnection().Connection(), QStringLiteral("PRAGMA foreign_keys")), 1);
}

TEST_F(LocalDatabaseFileTest, RunTimeDatasetsAreBuiltByTheInstalledBuilderAndEmptied)
{
    ASSERT_TRUE(open(folder.copyOfTemplate()));
    TdmVelmorDbClient* client = database->VelmorFileTables();

    database->ScanDatabaseForStuff(); // nothing installed: nothing built
    EXPECT_FALSE(client->RtDataSetsPopulated);

    int builds = 0;
    database->SetRunTimeDatasetBuilder(std::make_unique<CountingBuilder>(builds));
    database->ScanDatabaseForStuff();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(client->RtDataSetsPopulated);
    EXPECT_EQ(client->RunTimeOptions().RTcdsRepOptYears()->RecordCount(), 1);

    // Emptying removes the rows but keeps the dataset open with its fields, so it can still be
    // read afterwards.
    database->EmptyDatabaseStuff();
    EXPECT_FALSE(client->RtDataSetsPopulated);
    EXPECT_TRUE(client->RunTimeOptions().RTcdsRepOptYears()->Active());
    EXPECT_EQ(client->RunTimeOptions().RTcdsRepOptYears()->RecordCount(), 0);
}

TEST_F(LocalDatabaseFileTest, TheWebEditionOpensNoFileAndCountsByItsDataKinds)
{
    TestProgramState web;
    web.webEdition = true;
    // Built with its own state and without master lists, because the fixture's object belongs to
    // the local edition.
    TVmLocalDatabaseFile webDatabase(web, nullptr, nullptr, nullptr, true);
    EXPECT_FALSE(webDatabase.OpenLocalFile(folder.copyOfTemplate(), JetOleDbProvider, true));
    EXPECT_EQ(webDatabase.LastOpenError(), kNoLocalFileInWebEditionText);

    TdmVelmorDbClient* client = webDatabase.VelmorFileTables();
    EXPECT_EQ(webDatabase.GetFarmCount(), 0);
    // Each flag is set alone and taken back before the next, so every one of the four is shown to
    // give a count of 1 by itself.
    for (bool TdmVelmorDbClient::*flag : {&TdmVelmorDbClient::DbHasBsOnly, &TdmVelmorDbClient::DbHasAnalysis,
                                          &TdmVelmorDbClient::DbHasCashFlows, &TdmVelmorDbClient::DbHasCommercial}) {
        client->*flag = true;
        EXPECT_EQ(webDatabase.GetFarmCount(), 1);
        client->*flag = false;
    }
}

TEST_F(LocalDatabaseFileTest, TheFarmFileListStartsEmptyWithItsFields)
{
    // Read before any file is opened: the list exists from construction on.
    TClientDataSet* files = database->cdsLdFileInfo.get();
    ASSERT_TRUE(files->Active());
    EXPECT_EQ(files->RecordCount(), 0);
    // The list's own 43 fields and the reason a file could not be read.
    EXPECT_EQ(files->FieldCount(), 44);
    // Without a change log, edits go straight into the data and no earlier row versions pile up.
    EXPECT_FALSE(files->LogChanges());
    for (const char* name : {"Selected", "FileNameOnly", "Sorvik_Guid", "LoadResultsDesc", "Stop", "StatusReason"})
        EXPECT_NE(files->FindField(QLatin1String(name)), nullptr) << name;
}
