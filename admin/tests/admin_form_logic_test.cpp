// The main form's rules on real settings files and ranking databases: the
// code of the day locking and unlocking the editing, saving and cancelling
// the settings text, the driver choice saved at once, the shared settings
// file of a network installation, the file information, and repair and
// update of a database that this program lets go of first.
#include <QDir>
#include <gtest/gtest.h>

#include "admin/admin_texts.h"
#include "admin/database_file_information.h"
#include "admin/settings_text.h"
#include "admin/tests/admin_test_support.h"
#include "core/server_module_registry.h"
#include "core/vm_program_settings.h"
#include "platform/sql/database_file_lock.h"
#include "platform/system/ini_file.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "testing/recording_message_sink.h"
#include "testing/scripted_file_dialogs.h"
#include "testing/temporary_home.h"
#include "testing/test_files.h"

namespace {

using Button = AdminFormView::Button;

const QDate kToday(2024, 3, 7);
const QString kTodaysCode = QStringLiteral("TJXZ"); // see admin_day_code_test.cpp
const QByteArray kSettings = "[Main]\nProgramLocation=/opt/velmorqvn/\n[User]\nName=Pat Doe\n";

// The file object needs the ranking server modules registered first.
struct RankingServers
{
    RankingServers() { RegisterRankingDbServerModules(ServerModuleRegistry::Global()); }
};

class AdminFormLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.ProgDir = home.filePath(QStringLiteral("program/"));
        ASSERT_TRUE(QDir().mkpath(settings.ProgDir));
        localSettings = settings.GetSettingsFileName(true);
        ASSERT_TRUE(WriteTestFile(localSettings, kSettings));
    }

    void unlock()
    {
        logic.CodeChanged(kTodaysCode);
        ASSERT_TRUE(logic.ValidTodayIsCode());
    }

    // A ranking database at version 384 with two farm files.
    QString rankingDatabase(RankingFixture& fixture)
    {
        fixture.exec(QStringLiteral("update Version set CurrentVersion = 384"));
        for (const char* key : {"{F0000000-0000-4000-8000-000000000001}", "{F0000000-0000-4000-8000-000000000002}"})
            fixture.exec(QStringLiteral("insert into FileInfo (FileInfo_Guid, FileId) values (?, ?)"),
                         {QLatin1String(key), QLatin1String(key)});
        fixture.close();
        return fixture.path();
    }

    QStringList informationAt(int version, int files) const
    {
        QStringList lines = {kAdoVersionLine + DatabaseEngineVersion(),
                             kDatabaseVersionLine + QString::number(version)};
        if (files > 0)
            lines << kFileRecordsLine + QString::number(files);
        return lines;
    }

    TemporaryHome home;
    TVMProgramSettings settings;
    QString localSettings;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    RankingServers servers;
    TVmLocalDatabaseFile sourceFile{state, nullptr, nullptr, nullptr, true};
    RecordingAdminView view;
    ScriptedFileDialogs dialogs;
    QDate today = kToday;
    AdminFormLogic logic{settings,
                         sourceFile,
                         view,
                         messages,
                         dialogs,
                         AdminDayCode::FromSettings(QStringLiteral("HMAC-SHA256"),
                                                    QStringLiteral("correct horse battery staple"),
                                                    QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ")),
                         [this] { return today; }};
};

} // namespace

TEST_F(AdminFormLogicTest, TheCodeOfTheDayUnlocksEditingAndAnyOtherTextLocksItAgain)
{
    logic.Start();
    EXPECT_EQ(view.settingsFileName, localSettings);
    EXPECT_EQ(view.settingsLines, QStringList({"[Main]", "ProgramLocation=/opt/velmorqvn/", "[User]", "Name=Pat Doe"}));
    EXPECT_EQ(view.firstPageShown, 1);
    EXPECT_TRUE(view.settingsReadOnly);
    for (Button button :
         {Button::SaveLocal, Button::CancelLocalChanges, Button::DBProviders, Button::RepairFile, Button::UpdateFile})
        EXPECT_FALSE(view.isVisible(button));

    const struct
    {
        const char* typed;
        bool unlocked;
    } cases[] = {
        {"tjxz", true},  // typed in lower case
        {"TJX", false},  // a letter deleted
        {"TJXZ", true},  //
        {"XGYH", false}, // tomorrow's
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // An unsaved edit made while unlocked stays through every change.
        view.settingsLines = QStringList{QStringLiteral("[Main]"), QStringLiteral("edited=1")};
        view.enabled.clear();
        logic.CodeChanged(QLatin1String(c.typed));
        EXPECT_EQ(logic.ValidTodayIsCode(), c.unlocked);
        EXPECT_EQ(view.settingsReadOnly, !c.unlocked);
        for (Button button : {Button::SaveLocal, Button::CancelLocalChanges, Button::DBProviders, Button::UpdateFile})
            EXPECT_EQ(view.isVisible(button), c.unlocked);
        // Shown, but there is nothing to save or cancel yet.
        EXPECT_EQ(view.isEnabled(Button::SaveLocal), !c.unlocked);
        EXPECT_EQ(view.isEnabled(Button::CancelLocalChanges), !c.unlocked);
        EXPECT_FALSE(view.isVisible(Button::RepairFile));
        EXPECT_EQ(view.settingsLines, QStringList({"[Main]", "edited=1"}));
    }

    // Today's code stops working when the date moves on, at the next change.
    today = kToday.addDays(1);
    logic.CodeChanged(kTodaysCode);
    EXPECT_FALSE(logic.ValidTodayIsCode());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(AdminFormLogicTest, SaveWritesTheTextAndCancelChangesPutsTheLastSavedTextBack)
{
    logic.Start();
    const QStringList loaded = view.settingsLines;

    // Locked, nothing is written whatever the memo holds.
    view.settingsLines << QStringLiteral("Sneaked=1");
    logic.SaveLocal();
    EXPECT_EQ(ReadTestFile(localSettings), kSettings);

    unlock();
    view.settingsLines = loaded + QStringList{QStringLiteral("VersionType=4")};
    logic.SettingsEdited();
    EXPECT_TRUE(view.isEnabled(Button::SaveLocal));
    EXPECT_TRUE(view.isEnabled(Button::CancelLocalChanges));
    logic.CancelLocalChanges();
    EXPECT_EQ(view.settingsLines, loaded);
    EXPECT_FALSE(view.isEnabled(Button::SaveLocal));
    EXPECT_FALSE(view.isEnabled(Button::CancelLocalChanges));
    EXPECT_EQ(ReadTestFile(localSettings), kSettings);

    const QStringList edited = loaded + QStringList{QStringLiteral("VersionType=4")};
    view.settingsLines = edited;
    logic.SettingsEdited();
    logic.SaveLocal();
    EXPECT_EQ(ReadTestFile(localSettings), kSettings + "VersionType=4\n");
    EXPECT_EQ(logic.OriginalLocalSettings(), edited);
    EXPECT_FALSE(view.isEnabled(Button::SaveLocal));
    view.settingsLines = QStringList{QStringLiteral("[Main]")};
    logic.CancelLocalChanges();
    EXPECT_EQ(view.settingsLines, edited);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(AdminFormLogicTest, ASaveThatFailsSaysWhyAndKeepsTheEdits)
{
    logic.Start();
    unlock();
    // The settings file replaced by something that cannot be read or written.
    ASSERT_TRUE(QFile::remove(localSettings));
    ASSERT_TRUE(QDir().mkpath(localSettings + QStringLiteral("/inside")));
    view.settingsLines = QStringList{QStringLiteral("[Main]"), QStringLiteral("X=1")};
    logic.SettingsEdited();
    logic.SaveLocal();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.shown()[0].text.contains(localSettings)) << messages.shown()[0].text.toStdString();
    EXPECT_TRUE(view.isEnabled(Button::SaveLocal));
    EXPECT_EQ(view.settingsLines, QStringList({"[Main]", "X=1"}));
    EXPECT_NE(logic.OriginalLocalSettings(), view.settingsLines);
    EXPECT_TRUE(QDir(localSettings + QStringLiteral("/inside")).exists());
}

TEST_F(AdminFormLogicTest, AChosenDriverIsSavedAtOnceAndACancelledChoiceChangesNothing)
{
    logic.Start();
    unlock();
    ASSERT_FALSE(view.isEnabled(Button::SaveLocal));

    logic.SetDBProvider(); // the picker is cancelled
    EXPECT_EQ(view.pickerRuns, 1);
    EXPECT_EQ(ReadTestFile(localSettings), kSettings);

    view.pickedProvider = QStringLiteral("QSQLITE");
    logic.SetDBProvider();
    EXPECT_EQ(IniFile(localSettings).readString(QStringLiteral("Main"), QStringLiteral("DBProvider"), QString()),
              QStringLiteral("QSQLITE"));
    EXPECT_EQ(LoadSettingsText(localSettings), view.settingsLines);
    EXPECT_FALSE(view.isEnabled(Button::SaveLocal));
}

TEST_F(AdminFormLogicTest, ANetworkInstallationEditsTheSharedSettingsFile)
{
    const QString shared = settings.ProgDir + QStringLiteral("NETWORK.SET");
    ASSERT_TRUE(WriteTestFile(shared, "[Main]\nDBProvider=Microsoft.Jet.OLEDB.4.0\n"));
    logic.Start();
    EXPECT_TRUE(settings.NetworkInstall);
    EXPECT_EQ(view.settingsFileName, shared);
    EXPECT_EQ(view.settingsLines, QStringList({"[Main]", "DBProvider=Microsoft.Jet.OLEDB.4.0"}));

    unlock();
    view.pickedProvider = QStringLiteral("QSQLITE");
    logic.SetDBProvider();
    EXPECT_EQ(ReadTestFile(shared), QByteArray("[Main]\nDBProvider=QSQLITE\n"));
    EXPECT_EQ(ReadTestFile(localSettings), kSettings);
}

TEST_F(AdminFormLogicTest, TheFileBoxShowsTheInformationOfADatabaseItCanOpen)
{
    RankingFixture withFiles;
    const QString database = rankingDatabase(withFiles);
    RankingFixture empty;
    empty.exec(QStringLiteral("update Version set CurrentVersion = 383"));
    empty.close();
    const QString notADatabase = home.filePath(QStringLiteral("Notes.MDB"));
    ASSERT_TRUE(WriteTestFile(notADatabase, QByteArray(4096, 'x')));
    logic.Start();

    logic.DatabaseFileNameChanged(database);
    EXPECT_EQ(view.fileInformation, informationAt(384, 2));
    EXPECT_TRUE(view.isVisible(Button::RepairFile));
    EXPECT_TRUE(DatabaseFileInUse(database));

    logic.DatabaseFileNameChanged(empty.path());
    EXPECT_EQ(view.fileInformation, informationAt(383, 0));
    EXPECT_FALSE(DatabaseFileInUse(database));
    EXPECT_TRUE(messages.shown().isEmpty());

    // Not a database: the warning; "Repair File" stays as it was.
    logic.DatabaseFileNameChanged(notADatabase);
    EXPECT_EQ(messages.texts(), QStringList{kUnableToOpenFile});
    EXPECT_TRUE(view.isVisible(Button::RepairFile));

    // A name that is no file: cleared without a word, and nothing kept open.
    logic.DatabaseFileNameChanged(database);
    messages.clear();
    logic.DatabaseFileNameChanged(database + QStringLiteral("x"));
    EXPECT_EQ(view.fileInformation, QStringList());
    EXPECT_FALSE(view.isVisible(Button::RepairFile));
    EXPECT_FALSE(DatabaseFileInUse(database));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(AdminFormLogicTest, BrowsingStartsInTheDataFolderAndOpensTheChosenFile)
{
    RankingFixture fixture;
    const QString database = rankingDatabase(fixture);
    settings.SetDataDir(QStringLiteral("/farms/first,/farms/second"));
    logic.Start();

    logic.BrowseDatabase(); // cancelled
    EXPECT_EQ(view.databaseFileName, QString());
    dialogs.queue(database);
    logic.BrowseDatabase();
    ASSERT_EQ(dialogs.requests().size(), 2);
    const FileDialogRequest& request = dialogs.requests()[1];
    EXPECT_EQ(request.folder, QStringLiteral("/farms/first"));
    EXPECT_EQ(request.filter, QStringLiteral("Databases|*.mdb"));
    EXPECT_EQ(request.defaultExtension, QStringLiteral("mdb"));
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_EQ(view.databaseFileName, database);
    EXPECT_EQ(view.fileInformation, informationAt(384, 2));
}

TEST_F(AdminFormLogicTest, RepairClosesTheDatabaseAndReportsWhatReallyHappened)
{
    RankingFixture fixture;
    // Rows written and deleted again leave free pages to compact away.
    fixture.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
                                "insert into FileInfo (FileInfo_Guid, FileName) "
                                "select printf('{E0000000-0000-4000-8000-%012d}', i), hex(zeroblob(200)) from n"));
    fixture.exec(QStringLiteral("delete from FileInfo"));
    const QString database = rankingDatabase(fixture);
    const qint64 sizeBefore = QFileInfo(database).size();
    logic.Start();
    view.databaseFileName = database;
    logic.DatabaseFileNameChanged(database);

    // "No": nothing happens.
    messages.queueAnswer(MessageButton::No);
    logic.RepairFile();
    EXPECT_EQ(messages.texts(), QStringList{kRepairConfirm});
    EXPECT_TRUE(sourceFile.IsFileOpen());
    EXPECT_EQ(view.databaseFileName, database);

    messages.clear();
    logic.RepairFile();
    EXPECT_EQ(messages.texts(), QStringList({kRepairConfirm, kRepairDone}));
    EXPECT_FALSE(sourceFile.IsFileOpen());
    EXPECT_EQ(view.databaseFileName, QString());
    EXPECT_EQ(view.fileInformation, QStringList());
    EXPECT_FALSE(view.isVisible(Button::RepairFile));
    EXPECT_LT(QFileInfo(database).size(), sizeBefore);
    EXPECT_EQ(storedVersion(database), 384);
    EXPECT_EQ(queryFile(database, QStringLiteral("select count(*) from FileInfo")).toInt(), 2);
}

TEST_F(AdminFormLogicTest, ARepairThatCannotBeDoneIsReportedAndLeavesTheFile)
{
    RankingFixture fixture;
    const QString database = rankingDatabase(fixture);
    RankingFixture damagedFixture;
    const QString damaged = rankingDatabase(damagedFixture);
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 pageSize = 4096;
        file.seek(pageSize * 2);
        file.write(QByteArray(int(pageSize * (file.size() / pageSize - 2)), '\x55'));
    }
    logic.Start();

    const struct
    {
        const char* name;
        QString file;
        bool openElsewhere;
        QString expected;
    } cases[] = {
        {"open in another program", database, true,
         QStringLiteral("The database \"%1\" is in use by another program. Unable to repair this file.").arg(database)},
        {"damaged", damaged, false, QStringLiteral("Unable to repair the database \"%1\".").arg(damaged)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseFileLock otherProgram;
        if (c.openElsewhere) {
            ASSERT_TRUE(otherProgram.Share(c.file));
        }
        const QByteArray before = fileBytes(c.file);
        messages.clear();
        view.databaseFileName = c.file;
        logic.RepairFile();
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown()[1].kind, MessageKind::Error);
        EXPECT_TRUE(messages.shown()[1].text.startsWith(c.expected)) << messages.shown()[1].text.toStdString();
        EXPECT_EQ(fileBytes(c.file), before);
    }
}

TEST_F(AdminFormLogicTest, UpdateFileLetsGoOfTheDatabaseAndShowsItsInformationAfterwards)
{
    RankingFixture fixture;
    const QString database = rankingDatabase(fixture);
    logic.Start();
    view.databaseFileName = database;
    logic.DatabaseFileNameChanged(database);

    // Locked: no update.
    logic.UpdateFile();
    EXPECT_TRUE(view.updatedFiles.isEmpty());

    unlock();
    bool inUseDuringUpdate = true;
    view.duringUpdate = [&](const QString& file) {
        inUseDuringUpdate = DatabaseFileInUse(file);
        TSqlConnection db;
        db.Open(file);
        db.ExecSQL(QStringLiteral("update Version set CurrentVersion = 390"));
    };
    logic.UpdateFile();
    EXPECT_EQ(view.updatedFiles, QStringList{database});
    EXPECT_FALSE(inUseDuringUpdate);
    EXPECT_EQ(view.fileInformation, informationAt(390, 2));
    EXPECT_TRUE(sourceFile.IsFileOpen());

    // A name that is no file: no dialog.
    view.databaseFileName = database + QStringLiteral(".gone");
    logic.UpdateFile();
    EXPECT_EQ(view.updatedFiles.size(), 1);
    EXPECT_TRUE(messages.shown().isEmpty());
}
