// The update dialog's runs on real ranking databases: the step log line by
// line for each way a run can go (with and without "Stop on errors"), the
// version each leaves, the files it must leave alone (missing, no database,
// in use by another program), the old files' repairs that the opening's own
// updater makes, "Set Version" with what an administrator may type, and the
// master lists of a program folder.
#include <QDir>
#include <gtest/gtest.h>

#include "admin/admin_texts.h"
#include "admin/tests/admin_test_support.h"
#include "admin/update_master_lists.h"
#include "core/dm_vm_mst_file_client.h"
#include "platform/sql/database_file_lock.h"
#include "testing/recording_message_sink.h"
#include "testing/reference_fixture.h"
#include "testing/scripted_file_dialogs.h"
#include "testing/scripted_update_source.h"
#include "testing/test_files.h"

namespace {

const QString kFailingScript = QStringLiteral("create table Half (A INTEGER);\ninsert into NoSuchTable values (1);");

class UpdateFileLogicTest : public ::testing::Test
{
protected:
    // The template stopped at that version (its structure stays the
    // template's), named in the dialog's box.
    QString databaseAt(int version)
    {
        fixture.exec(QStringLiteral("update Version set CurrentVersion = ?"), {version});
        fixture.close();
        view.fileName = fixture.path();
        return fixture.path();
    }

    QString starting() const { return QStringLiteral("Starting update on %1...").arg(fixture.path()); }

    RankingFixture fixture;
    RecordingUpdateView view;
    RecordingMessageSink messages;
    ScriptedFileDialogs dialogs;
    ScriptedUpdateSource scripts;
    UpdateFileLogic logic{view, messages, dialogs};
};

} // namespace

TEST_F(UpdateFileLogicTest, EachRunLogsItsStepsAndLeavesTheVersionItReached)
{
    const QList<RankingUpdateScript> threeSteps = {
        {381, 382, QStringLiteral("create table Step1 (A INTEGER);")},
        {382, 383, kFailingScript},
        {383, 384, QStringLiteral("create table Step3 (A INTEGER);")},
    };
    const struct
    {
        const char* name;
        int fileVersion;
        int target;
        bool available;
        bool stopOnErrors;
        QStringList log; // after "Starting update on ..."
        int versionAfter;
        QStringList tablesMade;
    } cases[] = {
        {"up to date", 384, 384, true, true, {"File version=384, Master list version=384", "Done"}, 384, {}},
        {"newer than the master lists",
         390,
         384,
         true,
         true,
         {"File version=390, Master list version=384",
          "The file version is newer than expected. Unable to open this file.", "Done"},
         390,
         {}},
        {"no scripts to be had",
         381,
         384,
         false,
         true,
         {"File version=381, Master list version=384",
          "Unable to update this file from version 381 to 384. GetUpdateScripts failed.", "Done"},
         381,
         {}},
        {"a failing step stops the run",
         381,
         384,
         true,
         true,
         {"File version=381, Master list version=384", "Updated to version 382.",
          "Update to version 383 FAILED (exception line 2: no such table: NoSuchTable).", "Done"},
         382,
         {"Step1"}},
        {"driving on past a failing step",
         381,
         384,
         true,
         false,
         {"File version=381, Master list version=384", "Updated to version 382.",
          "Update to version 383 FAILED, driving on.", "Updated to version 384.", "Done"},
         384,
         {"Step1", "Step3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RankingFixture file;
        file.exec(QStringLiteral("update Version set CurrentVersion = ?"), {c.fileVersion});
        file.close();
        view.fileName = file.path();
        view.stopOnErrors = c.stopOnErrors;
        view.results = QStringList{QStringLiteral("from an earlier run")};
        scripts.target = c.target;
        scripts.available = c.available;
        scripts.scripts = threeSteps;
        logic.SetScripts(&scripts);

        logic.DoUpdates();
        EXPECT_EQ(view.results, QStringList{QStringLiteral("Starting update on %1...").arg(file.path())} + c.log);
        EXPECT_EQ(storedVersion(file.path()), c.versionAfter);
        for (const char* table : {"Step1", "Step3"})
            EXPECT_EQ(tableExists(file.path(), QLatin1String(table)), c.tablesMade.contains(QLatin1String(table)))
                << table;
        // A failed step leaves nothing of itself behind, driven on or not.
        EXPECT_FALSE(tableExists(file.path(), QStringLiteral("Half")));
        EXPECT_FALSE(DatabaseFileInUse(file.path()));
    }
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(UpdateFileLogicTest, FilesItCannotUpdateAreLeftAsTheyWere)
{
    scripts.target = 384;
    scripts.scripts = {{381, 384, QStringLiteral("create table Step (A INTEGER);")}};
    logic.SetScripts(&scripts);
    const QString path = databaseAt(381);
    const QString text = QFileInfo(path).absolutePath() + QStringLiteral("/Notes.MDB");
    ASSERT_TRUE(WriteTestFile(text, QByteArray(4096, 'x')));

    // A name that is no file: nothing at all.
    view.fileName = path + QStringLiteral(".missing");
    view.results = QStringList{QStringLiteral("kept")};
    logic.DoUpdates();
    EXPECT_EQ(view.results, QStringList{QStringLiteral("kept")});

    // No database: said so below what was there.
    view.fileName = text;
    logic.DoUpdates();
    EXPECT_EQ(view.results, QStringList({QStringLiteral("kept"), QStringLiteral("Unable to open %1...").arg(text)}));

    // Open in another program: refused, untouched.
    const QByteArray before = fileBytes(path);
    {
        DatabaseFileLock otherProgram;
        ASSERT_TRUE(otherProgram.Share(path));
        view.fileName = path;
        view.results.clear();
        logic.DoUpdates();
        EXPECT_EQ(view.results,
                  QStringList{QStringLiteral("The database \"%1\" is in use by another program. "
                                             "Unable to update this file.")
                                  .arg(path)});
        EXPECT_EQ(fileBytes(path), before);
    }
    logic.DoUpdates();
    EXPECT_EQ(storedVersion(path), 384);
}

TEST_F(UpdateFileLogicTest, OldFilesGetTheRepairsTheOpeningMakes)
{
    // A file at 250 whose farm-years all have their keys: the key-repair
    // steps (beginning above 241 and below 262) are passed over, as when the
    // program opens it, and the run ends at the target.
    fixture.exec(QStringLiteral("alter table FM_GENIN add column Hdb_Guid GUID"));
    fixture.exec(QStringLiteral("alter table FM_GENIN add column Farm_Guid GUID"));
    const QString path = databaseAt(250);
    scripts.target = 263;
    scripts.scripts = {{250, 255, kFailingScript},
                       {255, 262, kFailingScript},
                       {262, 263, QStringLiteral("create table After262 (A INTEGER);")}};
    logic.SetScripts(&scripts);
    logic.DoUpdates();
    EXPECT_EQ(view.results,
              QStringList({starting(), QStringLiteral("File version=250, Master list version=263"),
                           QStringLiteral("Updated to version 263."), QStringLiteral("Done")}));
    EXPECT_EQ(storedVersion(path), 263);
}

TEST_F(UpdateFileLogicTest, SetVersionWritesOnlyANumberThatDiffers)
{
    const QString path = databaseAt(381);
    const struct
    {
        const char* typed;
        int versionAfter;
        QStringList shown;
    } cases[] = {
        {"390", 390, {"Version updated to 390"}},
        {" 377 ", 377, {"Version updated to 377"}},
        {"377", 377, {}},                          // the same: nothing
        {"", 377, {}},                             // cancelled
        {"three hundred", 377, {}},                // no number
        {"1; drop table Version", 377, {}},        // no number either
        {"$17E", 382, {"Version updated to 382"}}, // hexadecimal, as Delphi reads it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = storedVersion(path);
        messages.clear();
        view.asked.clear();
        view.answers = QStringList{QLatin1String(c.typed)};
        logic.SetVersion();
        EXPECT_EQ(
            view.asked,
            QStringList{QStringLiteral("Set Database Version...|The current version is %1   Enter the new value: ")
                            .arg(before)});
        EXPECT_EQ(storedVersion(path), c.versionAfter);
        EXPECT_EQ(messages.texts(), c.shown);
    }
    EXPECT_TRUE(tableExists(path, QStringLiteral("Version")));

    // In use by another program: said so, nothing asked.
    DatabaseFileLock otherProgram;
    ASSERT_TRUE(otherProgram.Share(path));
    view.asked.clear();
    messages.clear();
    logic.SetVersion();
    EXPECT_TRUE(view.asked.isEmpty());
    EXPECT_EQ(
        messages.texts(),
        QStringList{
            QStringLiteral("The database \"%1\" is in use by another program. Unable to update this file.").arg(path)});
}

TEST_F(UpdateFileLogicTest, TheMasterListsOfTheProgramFolderRaiseAnOldDatabase)
{
    ReferenceFixture program;
    UpdateMasterLists lists(messages);
    QString reason;
    ASSERT_TRUE(lists.Open(program.programFolder(), reason)) << reason.toStdString();
    const int target = lists.Scripts().VersionVelmor();

    QTemporaryDir dir;
    const QString path =
        rankingDatabaseAt(dir.filePath(QStringLiteral("Old.MDB")), program.path(ReferenceFile::MasterLists), 381);
    view.fileName = path;
    logic.SetScripts(&lists.Scripts());
    logic.DoUpdates();
    EXPECT_EQ(storedVersion(path), target);
    EXPECT_EQ(view.results.value(1), QStringLiteral("File version=381, Master list version=%1").arg(target));
    EXPECT_EQ(view.results.last(), QStringLiteral("Done"));
    EXPECT_FALSE(view.results.join('\n').contains(QLatin1String("FAILED")));

    // No master lists in the folder: the reason, and no scripts.
    program.remove(ReferenceFile::MasterLists);
    UpdateMasterLists missing(messages);
    EXPECT_FALSE(missing.Open(program.programFolder(), reason));
    EXPECT_FALSE(reason.isEmpty());
}
