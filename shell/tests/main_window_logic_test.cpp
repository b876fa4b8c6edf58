// The main window's database flows on fake databases and a recording view:
// opening (the same file, a second file, a failed open, a refused close),
// New (template copy, refusals, a file in use, a failed set-up), Close,
// Exit and the window's close request, and the one-time start-up message.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include "core/ldplus_control_ticket_info.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/sql/database_file_lock.h"
#include "platform/system/long_run.h"
#include "platform/text/delphi_text.h"
#include "shell/database_file_check.h"
#include "shell/main_window_logic.h"
#include "shell/recent_file_list.h"
#include "shell/shell_texts.h"
#include "shell/tests/shell_test_support.h"
#include "testing/peer_program.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"
#include "testing/test_files.h"

namespace {

// Runs the real MainWindowLogic against a fake database world, a recording view and scripted
// dialogs. The members are declared in the order they depend on each other: logic refers to the
// ones before it, so it comes last and is destroyed first.
class MainWindowLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both folder paths end in a slash, because the tests append file names to them directly.
        programFolder = home.filePath(QStringLiteral("program/"));
        dataFolder = home.filePath(QStringLiteral("data/"));
        QDir().mkpath(programFolder);
        QDir().mkpath(dataFolder);
        vars.Settings().ProgDir = programFolder;
        vars.Settings().DatabaseDir = dataFolder;
        // In this edition opening a database starts no farm file scan, even with AutoScanLdFiles
        // set, so the flows below stay free of it.
        vars.SetThisIsVelmor(true);
        view.vars = &vars;
        // A real but tiny database stands in as the template. New copies it byte for byte, and the
        // tests compare the copies with it.
        ASSERT_TRUE(CreateTestDatabase(programFolder + kRankingTemplateFile,
                                       {QStringLiteral("create table Version (CurrentVersion integer)"),
                                        QStringLiteral("insert into Version values (0)")}));
    }

    // Only builds the path and creates no file. The fake databases open a path that does not
    // exist, unless it is listed in failingFiles.
    QString dataFile(const QString& name) const { return dataFolder + name; }
    // The data folder's files of databases under construction.
    QStringList stagingFiles() const
    {
        // Hidden files are included so that a leftover cannot slip past the check. Lock files that
        // start with the same prefix are listed as well.
        return QDir(dataFolder).entryList({kNewDatabaseStagingPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    }
    bool open(const QString& path) { return logic.OpenDatabase(path, false); }

    TemporaryHome home;
    RecordingMessageSink sink;
    TVM_Vars vars{sink, {}, QString()};
    QString programFolder;
    QString dataFolder;
    // Shared by the fake databases the factory makes: it logs their calls in order, counts those
    // created and those still alive, and carries the switches and hooks that make a step fail or
    // interrupt it.
    FakeDatabaseWorld world;
    RecordingMainWindowView view;
    // Answers each file dialog with the next queued path. With nothing queued the dialog counts as
    // cancelled.
    ScriptedFileDialogs dialogs;
    RecentFileList recent{QString()};
    MainWindowLogic logic{vars, view, sink, dialogs, recent, FakeDatabaseFactory(world)};
};

} // namespace

TEST_F(MainWindowLogicTest, OpeningASecondDatabaseClosesTheFirstAndTheSameFileIsLeftAlone)
{
    const QString first = QStringLiteral("/elsewhere/North.MDB");
    const QString second = dataFile(QStringLiteral("Farms2023.MDB"));
    ASSERT_TRUE(open(first));
    EXPECT_TRUE(logic.ReadyForReports());
    // DatabaseDir follows the folder of the file opened last, with its closing slash.
    EXPECT_EQ(vars.Settings().DatabaseDir, QStringLiteral("/elsewhere/"));

    // The same file in another letter case is the open one.
    EXPECT_TRUE(open(QStringLiteral("/ELSEWHERE/north.mdb")));
    // Still one database object: the paths are compared without regard to case before a second one
    // is made.
    EXPECT_EQ(world.created, 1);

    ASSERT_TRUE(open(second));
    // The second database is opened and scanned before the first is emptied and closed. This order
    // is what lets a failed or cancelled open leave the first one untouched.
    EXPECT_EQ(
        world.log,
        QStringList({QStringLiteral("open ") + first, QStringLiteral("scan"), QStringLiteral("open ") + second,
                     QStringLiteral("scan"), QStringLiteral("empty"), QStringLiteral("close ") + first}));
    EXPECT_EQ(world.alive, 1);
    EXPECT_EQ(logic.Database()->FileName(), second);
    EXPECT_EQ(view.mainTabs, QStringList({QStringLiteral("North"), QStringLiteral("Farms2023")}));
    EXPECT_EQ(view.mainTabsFreed, 1);
    // One state for each successful open and no 0 between them: the window never shows "no
    // database" during the change.
    EXPECT_EQ(view.menuStates, QList<int>({1, 1}));
    // The newest file comes first, and the repeated open of North.MDB in other letters has added
    // no entry.
    EXPECT_EQ(recent.Items(), QStringList({second, first}));
    EXPECT_EQ(vars.Settings().DatabaseDir, dataFolder);
    EXPECT_TRUE(sink.shown().isEmpty());
}

TEST_F(MainWindowLogicTest, AFailedOpenIsReportedAndLaterOpensStillWork)
{
    const QString bad = dataFile(QStringLiteral("Broken.MDB"));
    const QString good = dataFile(QStringLiteral("Good.MDB"));
    world.failingFiles << bad;

    EXPECT_FALSE(open(bad));
    EXPECT_EQ(sink.texts(), QStringList({QStringLiteral("cannot open ") + bad}));
    EXPECT_EQ(logic.Database(), nullptr);
    // The database object made for the failed attempt must be destroyed, not kept half open.
    EXPECT_EQ(world.alive, 0);
    // State 0 stands for no open database and 1 for an open one.
    EXPECT_EQ(view.menuStates, QList<int>({0}));
    EXPECT_FALSE(logic.ReadyForReports());

    // Twice in a row, then a good one.
    EXPECT_FALSE(open(bad));
    // The second failure is reported like the first, so an earlier failure neither blocks nor
    // silences later opens.
    EXPECT_EQ(sink.shown().size(), 2);
    ASSERT_TRUE(open(good));
    EXPECT_EQ(logic.Database()->FileName(), good);
    // A file enters the recent list only after it has opened; the two failed attempts left
    // nothing.
    EXPECT_EQ(recent.Items(), QStringList({good}));
}

TEST_F(MainWindowLogicTest, AFileThatDoesNotOpenLeavesTheOpenDatabaseOpen)
{
    const QString first = dataFile(QStringLiteral("First.MDB"));
    const QString notRanking = dataFile(QStringLiteral("Farm.LDX"));
    world.failingFiles << notRanking;
    ASSERT_TRUE(open(first));

    EXPECT_FALSE(open(notRanking));
    EXPECT_EQ(sink.texts(), QStringList({QStringLiteral("cannot open ") + notRanking}));
    ASSERT_NE(logic.Database(), nullptr);
    EXPECT_EQ(logic.Database()->FileName(), first);
    EXPECT_TRUE(logic.ReadyForReports());
    EXPECT_EQ(world.alive, 1);
    // No database is closed at all, so the first one was not shut and reopened behind the scenes.
    EXPECT_EQ(world.log.filter(QStringLiteral("close")), QStringList());
    EXPECT_EQ(view.mainTabsFreed, 0);
    // The single 1 comes from opening the first file. With a database still open a failed open
    // leaves the menus alone, while without one it sets them to 0.
    EXPECT_EQ(view.menuStates, QList<int>({1}));
    EXPECT_EQ(vars.Settings().DatabaseDir, dataFolder);
    EXPECT_EQ(recent.Items(), QStringList({first}));
}

// The option lists of a large database are built in a long run the user
// may cancel: the database open before stays open, with its own options.
TEST_F(MainWindowLogicTest, ACancelWhileTheListsAreBuiltKeepsTheOpenDatabase)
{
    const QString first = dataFile(QStringLiteral("First.MDB"));
    const QString second = dataFile(QStringLiteral("Second.MDB"));
    ASSERT_TRUE(open(first));
    world.log.clear();
    // The hook cancels from inside the scan, and Yield is the point where the run can stop.
    // Current() is dereferenced, so this relies on the open having started a long run around the
    // scan.
    world.onScan = [] {
        LongRun::Current()->Cancel();
        LongRun::Yield();
    };
    EXPECT_FALSE(open(second));
    // The second database gets as far as the scan and is then emptied and closed itself; the first
    // does not appear in the log.
    EXPECT_EQ(world.log, QStringList({QStringLiteral("open ") + second, QStringLiteral("scan"), QStringLiteral("empty"),
                                      QStringLiteral("close ") + second}));
    ASSERT_NE(logic.Database(), nullptr);
    EXPECT_EQ(logic.Database()->FileName(), first);
    EXPECT_EQ(world.alive, 1);
    // The scan has disturbed the option lists, so those of the first database must be loaded again
    // after the cancel.
    EXPECT_EQ(world.optionsLoaded.last(), first);
    EXPECT_TRUE(logic.ReadyForReports());
    EXPECT_EQ(view.mainTabsFreed, 0);
    EXPECT_EQ(view.menuStates, QList<int>({1}));
    EXPECT_EQ(recent.Items(), QStringList({first}));
    // A cancel is the user's own choice and brings no error message.
    EXPECT_TRUE(sink.shown().isEmpty());
    EXPECT_FALSE(LongRun::Active());

    // Without a database before, the window shows that none is open.
    logic.CloseDatabase();
    // The onScan hook is still set, so this open is cancelled in the same way, this time with no
    // database to go back to.
    EXPECT_FALSE(open(second));
    EXPECT_EQ(logic.Database(), nullptr);
    EXPECT_EQ(view.menuStates.last(), 0);
}

// While a long run goes on, no command touches the database; a close
// request cancels the run and waits for its end.
TEST_F(MainWindowLogicTest, DatabaseCommandsWaitForALongRun)
{
    const QString first = dataFile(QStringLiteral("First.MDB"));
    ASSERT_TRUE(open(first));
    world.log.clear();
    // A path is waiting, so a command that did reach its dialog would show up in requests() below.
    dialogs.queue(dataFile(QStringLiteral("Other.MDB")));
    {
        // The run lasts until the closing brace, and the commands in this block are called while
        // it is active.
        LongRun run(QString(), nullptr);
        logic.FileOpen();
        logic.FileNew();
        logic.OpenRecentFile(first);
        EXPECT_FALSE(logic.OpenDatabase(dataFile(QStringLiteral("Other.MDB")), false));
        EXPECT_FALSE(logic.FileClose());
        logic.AdminUtility();
        // The close is refused for now, but it has two effects: the run is cancelled and the wish
        // to close is remembered in CloseAfterRun().
        EXPECT_FALSE(logic.CloseRequested());
        EXPECT_TRUE(run.Cancelled());
        EXPECT_TRUE(logic.CloseAfterRun());
    }
    // No dialog was asked for, so FileOpen and FileNew turn back before they bother the user, not
    // after a file has been chosen.
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(world.log.isEmpty());
    EXPECT_EQ(logic.Database()->FileName(), first);
    EXPECT_TRUE(sink.shown().isEmpty());
    // After the run the close goes ahead.
    EXPECT_TRUE(logic.CloseRequested());
    EXPECT_EQ(logic.Database(), nullptr);
}

TEST_F(MainWindowLogicTest, ARefusingChildWindowKeepsTheDatabaseOpen)
{
    const QString first = dataFile(QStringLiteral("First.MDB"));
    ASSERT_TRUE(open(first));
    view.refuseClose = true;

    // Changing databases needs the child windows of the first to close, so one refusal stops the
    // open as well as Close and Exit.
    EXPECT_FALSE(open(dataFile(QStringLiteral("Second.MDB"))));
    EXPECT_FALSE(logic.FileClose());
    EXPECT_FALSE(logic.FileClosed());
    logic.Exit();
    EXPECT_FALSE(logic.CloseRequested());

    EXPECT_EQ(logic.Database()->FileName(), first);
    EXPECT_TRUE(logic.Database()->IsFileOpen());
    EXPECT_EQ(view.windowCloses, 0);
    // A refused Exit must also take back the terminating state; otherwise the program would go on
    // as if it were ending.
    EXPECT_FALSE(logic.Terminating());

    view.refuseClose = false;
    logic.Exit();
    EXPECT_EQ(view.windowCloses, 1);
    EXPECT_EQ(logic.Database(), nullptr);
    // With the database already closed by Exit, the window's own close request has nothing left to
    // refuse it.
    EXPECT_TRUE(logic.CloseRequested());
}

TEST_F(MainWindowLogicTest, CloseEmptiesAndClosesTheDatabaseAndShowsNoDatabase)
{
    ASSERT_TRUE(open(dataFile(QStringLiteral("A.MDB"))));
    // Drops the state recorded by the open, so the list below holds only what Close did.
    view.menuStates.clear();
    EXPECT_TRUE(logic.FileClose());
    EXPECT_EQ(world.alive, 0);
    // The last two entries: the database is emptied while it is still open and closed after that.
    EXPECT_EQ(world.log.mid(world.log.size() - 2),
              QStringList({QStringLiteral("empty"), QStringLiteral("close ") + dataFile(QStringLiteral("A.MDB"))}));
    EXPECT_EQ(view.menuStates, QList<int>({0}));
    EXPECT_FALSE(logic.ReadyForReports());
    // With no database open the answer is yes at once, so callers need not check first.
    EXPECT_TRUE(logic.FileClosed());

    // The window's close box: Close runs, and the window may close.
    EXPECT_TRUE(logic.CloseRequested());
    // Set by the close request, not by FileClose above: closing a file does not mean the program
    // ends.
    EXPECT_TRUE(logic.Terminating());
}

TEST_F(MainWindowLogicTest, NewCopiesTheTemplateOpensAndPreparesTheCopy)
{
    const QString target = dataFile(QStringLiteral("Fresh.MDB"));
    ASSERT_TRUE(WriteTestFile(target, "old content"));
    // The template is made read-only because a plain file copy takes over the permissions. The
    // writable check further down fails if New forgets to lift them from the copy.
    QFile::setPermissions(programFolder + kRankingTemplateFile, QFileDevice::ReadOwner);
    // Killed while the copy is prepared, New would leave the file as it was.
    QByteArray midway;
    // Runs while the copy is being prepared and reads the target at that moment. It captures
    // midway and target by reference, so it may only run while this test's locals exist.
    world.onSetup = [&] { midway = ReadTestFile(target); };
    dialogs.queue(target);
    logic.FileNew();
    EXPECT_EQ(midway, QByteArray("old content"));

    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].title, kNewDatabaseTitle);
    EXPECT_TRUE(dialogs.requests()[0].confirmOverwrite);
    // The fake set-up writes nothing into the file, so the finished database is still equal to the
    // template.
    EXPECT_EQ(ReadTestFile(target), ReadTestFile(programFolder + kRankingTemplateFile));
    EXPECT_TRUE(QFileInfo(target).isWritable());
    // Prepared under a name of its own beside the target, then opened as
    // the target.
    const QStringList setups = world.log.filter(QStringLiteral("setup "));
    // Asserted, because the next line reads the first entry.
    ASSERT_EQ(setups.size(), 1);
    EXPECT_TRUE(setups[0].startsWith(QStringLiteral("setup ") + dataFolder + kNewDatabaseStagingPrefix))
        << setups[0].toStdString();
    // Ends with a normal open of the finished file: its lists are scanned after the set-up and the
    // replacement.
    EXPECT_EQ(world.log.last(), QStringLiteral("scan"));
    EXPECT_TRUE(world.log.contains(QStringLiteral("open ") + target));
    // The prepared copy has become the target, so nothing with the staging prefix may be left in
    // the folder.
    EXPECT_TRUE(stagingFiles().isEmpty()) << stagingFiles().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(logic.Database()->FileName(), target);
    EXPECT_FALSE(view.startPanelVisible);
    EXPECT_TRUE(sink.shown().isEmpty());

    // Cancelled: nothing happens.
    logic.FileNew();
    // The queue is empty by now, so the dialog was cancelled, and the open database has to stay as
    // it is.
    EXPECT_EQ(logic.Database()->FileName(), target);
}

TEST_F(MainWindowLogicTest, NewCopiesNothingWhenTheOpenDatabaseCannotBeClosed)
{
    const QString open1 = dataFile(QStringLiteral("Open.MDB"));
    ASSERT_TRUE(WriteTestFile(open1, "the user's data"));
    ASSERT_TRUE(open(open1));
    view.refuseClose = true;
    // The user picks the very file that is open. If New replaced it before the child windows
    // agreed to close, their data would be lost.
    dialogs.queue(open1);
    logic.FileNew();
    EXPECT_EQ(ReadTestFile(open1), QByteArray("the user's data"));
    EXPECT_EQ(logic.Database()->FileName(), open1);
    // Only the database opened at the start was ever made; New stopped before it created one for
    // the copy.
    EXPECT_EQ(world.created, 1);
}

TEST_F(MainWindowLogicTest, NewRefusesAMissingTemplateAFileInUseAndReportsAFailedSetup)
{
    const QString target = dataFile(QStringLiteral("Busy.MDB"));
    ASSERT_TRUE(CreateTestDatabase(target, {QStringLiteral("create table T (A integer)")}));
    const QByteArray before = ReadTestFile(target);

    // Another program writing in the file right now.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(target).constData(), &other), SQLITE_OK);
    // An exclusive transaction locks the file without changing it. After the rollback the bytes
    // are the same as before, so a difference further down could only come from New.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    dialogs.queue(target);
    logic.FileNew();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(sink.texts(), QStringList({Format(kDatabaseInUse, {target})}));
    // The chosen file is compared byte by byte after each refusal, since a user who confirmed the
    // overwrite would otherwise lose it for nothing.
    EXPECT_EQ(ReadTestFile(target), before);
    EXPECT_EQ(logic.Database(), nullptr);

    sink.clear();
    // SetUp created the template, so it has to be taken away for this step. The message names the
    // full path that was looked for.
    QFile::remove(programFolder + kRankingTemplateFile);
    dialogs.queue(target);
    logic.FileNew();
    EXPECT_EQ(sink.texts(), QStringList({Format(kTemplateMissing, {programFolder + kRankingTemplateFile})}));
    EXPECT_EQ(ReadTestFile(target), before);

    sink.clear();
    // Plain text is enough for a template here: the copy is only handed to a fake database, whose
    // set-up is told to fail.
    ASSERT_TRUE(WriteTestFile(programFolder + kRankingTemplateFile, "template"));
    world.failSetup = true;
    dialogs.queue(target);
    logic.FileNew();
    EXPECT_EQ(sink.texts(), QStringList({kUnableToFinishNewDatabase}));
    EXPECT_EQ(logic.Database(), nullptr);
    // The failed New ends with the menus showing that no database is open.
    EXPECT_EQ(view.menuStates.last(), 0);
    // A failure after the copy leaves the chosen file as it was and no copy.
    EXPECT_EQ(ReadTestFile(target), before);
    // The copy under construction is cleaned up on failure too, not only after success.
    EXPECT_TRUE(stagingFiles().isEmpty()) << stagingFiles().join(QLatin1Char(' ')).toStdString();
}

// A New killed half way leaves only its database under construction (with
// the engine's journal and its lock file); the next New in the folder
// removes them, but not the one another program's New is working on.
TEST_F(MainWindowLogicTest, NewRemovesWhatAKilledNewLeftBehind)
{
    // The three files below are what a killed New can leave: the unfinished database, its journal
    // and its lock file.
    const QString stale = dataFile(kNewDatabaseStagingPrefix + QStringLiteral("dead.tmp"));
    for (const QString& file : {stale, stale + QStringLiteral("-journal"), DatabaseFileLock::LockFileName(stale)})
        ASSERT_TRUE(WriteTestFile(file, "left behind"));
    const QString live = dataFile(kNewDatabaseStagingPrefix + QStringLiteral("busy.tmp"));
    ASSERT_TRUE(WriteTestFile(live, "being built"));
    DatabaseFileLock working;
    // The lock is the only thing that tells this file from the stale one. The object has to live
    // until FileNew has run, or the file would count as abandoned and be removed.
    ASSERT_TRUE(working.Share(live));

    const QString target = dataFile(QStringLiteral("Fresh.MDB"));
    dialogs.queue(target);
    logic.FileNew();
    EXPECT_TRUE(sink.shown().isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(ReadTestFile(target), ReadTestFile(programFolder + kRankingTemplateFile));
    // The file in use and its lock file remain, and the three stale ones are gone. The new
    // database itself is in the folder under its own name and does not match the prefix.
    EXPECT_EQ(stagingFiles(), QStringList({QFileInfo(live).fileName(), QFileInfo(live).fileName() + "-lock"}));
    EXPECT_EQ(ReadTestFile(live), QByteArray("being built"));
}

TEST_F(MainWindowLogicTest, NewLeavesADatabaseAnotherProgramHasOpenAlone)
{
    // A ranking database that another program has open and sits idle in.
    const QString target = dataFile(QStringLiteral("Shared.MDB"));
    // A full database is needed here, because the peer program really opens the file instead of
    // going through the fakes.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), target));
    // The copy may have taken over read-only permissions, so reading and writing are set
    // explicitly before the peer opens it.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray before = ReadTestFile(target);
    PeerProgram peer({QStringLiteral("hold"), target});
    // Waits until the peer reports that it has the file open; without this New could run first and
    // find the file free.
    ASSERT_TRUE(peer.WaitForLine(QStringLiteral("open"))) << peer.Output().toStdString();
    dialogs.queue(target);
    logic.FileNew();
    // The peer holds no write transaction, unlike the exclusive one in the test of refusals. An
    // idle program that merely has the file open is enough to refuse.
    EXPECT_EQ(sink.texts(), QStringList({Format(kDatabaseInUse, {target})}));
    EXPECT_EQ(ReadTestFile(target), before);
    EXPECT_EQ(logic.Database(), nullptr);

    // Once that program has ended the file may be replaced.
    EXPECT_EQ(peer.Finish(), 0);
    sink.clear();
    dialogs.queue(target);
    logic.FileNew();
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join('\n').toStdString();
    // The file now holds the small template from SetUp in place of the full database.
    EXPECT_NE(ReadTestFile(target), before);
    ASSERT_NE(logic.Database(), nullptr);
    EXPECT_EQ(logic.Database()->FileName(), target);
}

TEST_F(MainWindowLogicTest, OpenAndRecentFilesGoThroughTheOpenDialogOrTheList)
{
    const QString chosen = dataFile(QStringLiteral("Chosen.MDB"));
    dialogs.queue(chosen);
    logic.FileOpen();
    ASSERT_EQ(dialogs.requests().size(), 1);
    const FileDialogRequest& request = dialogs.requests()[0];
    EXPECT_EQ(request.title, kOpenDatabaseTitle);
    EXPECT_EQ(request.folder, dataFolder);
    EXPECT_EQ(request.filter, kDatabaseFilter);
    EXPECT_EQ(request.defaultExtension, kDatabaseExtension);
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_EQ(logic.Database()->FileName(), chosen);
    EXPECT_FALSE(view.startPanelVisible);

    const QString listed = dataFile(QStringLiteral("Listed.MDB"));
    // The file must exist on disk, because a recent file is looked for before it is opened; a
    // missing one leads to the question tested below.
    ASSERT_TRUE(WriteTestFile(listed, "x"));
    logic.OpenRecentFile(listed);
    EXPECT_EQ(logic.Database()->FileName(), listed);
}

TEST_F(MainWindowLogicTest, AGoneRecentFileIsReportedAndTakenOffTheListOnRequest)
{
    // Never written, so it counts as missing from the start.
    const QString gone = dataFile(QStringLiteral("Gone.MDB"));
    const QString kept = dataFile(QStringLiteral("Kept.MDB"));
    ASSERT_TRUE(WriteTestFile(kept, "x"));
    struct Case
    {
        const char* name;
        MessageButton answer;
        bool databaseOpen;
    };
    // The cases share one fixture and run in this order. Each begins by closing the database and
    // adding the missing file again, because a Yes in an earlier case has removed it.
    const Case cases[] = {
        {"removed, no database", MessageButton::Yes, false},
        {"kept, no database", MessageButton::No, false},
        {"removed, a database open", MessageButton::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logic.FileClose();
        recent.Add(gone);
        if (c.databaseOpen) {
            ASSERT_TRUE(open(kept));
        }
        // Cleared after the optional open, so what is recorded from here on belongs to the click
        // alone.
        sink.clear();
        view.menuStates.clear();
        // The start panel hides itself for the click.
        view.startPanelVisible = false;
        // Queued before the call, since OpenRecentFile asks its question and acts on the answer
        // before it returns.
        sink.queueAnswer(c.answer);

        logic.OpenRecentFile(gone);
        ASSERT_EQ(sink.shown().size(), 1);
        EXPECT_EQ(sink.shown()[0].kind, MessageKind::Question);
        EXPECT_EQ(sink.shown()[0].text, Format(kRecentFileMissing, {gone}));
        // Yes takes the file off the list and No keeps it, so the entry must be present exactly
        // when the answer was No.
        EXPECT_EQ(recent.Items().contains(gone), c.answer == MessageButton::No);
        // The missing path never reaches a database, not even as a failed open.
        EXPECT_EQ(world.log.filter(QStringLiteral("Gone")), QStringList());
        if (c.databaseOpen) {
            ASSERT_NE(logic.Database(), nullptr);
            EXPECT_EQ(logic.Database()->FileName(), kept);
            // An open database stays in use, so the menus are not touched.
            EXPECT_TRUE(view.menuStates.isEmpty());
        } else {
            EXPECT_EQ(view.menuStates, QList<int>({0}));
            // With no database open the panel has to be shown again, or the user would be left
            // with an empty window.
            EXPECT_TRUE(view.startPanelVisible);
        }
    }
}

TEST_F(MainWindowLogicTest, TheFarmFileScanRunsOnlyForThePortfolioEditionWithAutoScan)
{
    struct Case
    {
        bool velmor;
        bool autoScan;
        int scans;
    };
    // The scan needs both conditions: the edition that is not Velmor, and AutoScanLdFiles. Each of
    // the other two rows breaks one of them.
    const Case cases[] = {{false, true, 1}, {false, false, 0}, {true, true, 0}};
    int opened = 0;
    for (const Case& c : cases) {
        vars.SetThisIsVelmor(c.velmor);
        vars.Settings().AutoScanLdFiles = c.autoScan;
        view.farmFileScans = 0;
        // Each case opens a new name, F1.MDB to F3.MDB. A repeated name would be taken for the
        // file already open, and the open flow with its scan would not run.
        ASSERT_TRUE(open(dataFile(QStringLiteral("F%1.MDB").arg(++opened))));
        EXPECT_EQ(view.farmFileScans, c.scans) << c.velmor << c.autoScan;
    }
}

TEST_F(MainWindowLogicTest, CheckParamsRunsOnceAndOnlyTheWebEditionStartsUp)
{
    // Both copies of the view name start out filled, to show that the start-up check empties them
    // when the program was not started from the web side.
    vars.SetCloudSqlDbViewAdd(QStringLiteral("left_over"));
    vars.RepControlData.MB_CloudSqlDbViewAdd = QStringLiteral("left_over");
    logic.CheckParams();
    EXPECT_TRUE(vars.CloudSqlDbViewAdd().isEmpty());
    EXPECT_TRUE(vars.RepControlData.MB_CloudSqlDbViewAdd.isEmpty());
    EXPECT_EQ(world.created, 0);

    // If the second call did its work, the web start-up would now create a database. The count
    // staying at 0 shows that the first call used up the one run.
    vars.SetStartedFromLdplus(true);
    logic.CheckParams();
    EXPECT_EQ(world.created, 0);
}

TEST_F(MainWindowLogicTest, WebEditionStartUpSetsEditionAndViewNamesOrClosesTheWindow)
{
    struct Case
    {
        bool fails;
        int tenantType;
        const char* title;
    };
    const Case cases[] = {{false, 1, "Lindero+ Velmor"}, {false, 7, "Lindero+ Quorvane"}, {true, 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenantType);
        // Each case gets its own settings, view, world and logic, because CheckParams runs only
        // once for each logic object.
        TVM_Vars webVars(sink, {}, QString());
        webVars.SetStartedFromLdplus(true);
        webVars.LdplusControlTicket().SetLdplusControlTicketGuid(
            QStringLiteral("{5E0B6A1C-2D3F-4A5B-8C7D-9E0F1A2B3C4D}"));
        webVars.LdplusControlTicket().SetTenantType(c.tenantType);
        RecordingMainWindowView webView;
        webView.vars = &webVars;
        webView.webStartupFails = c.fails;
        FakeDatabaseWorld webWorld;
        MainWindowLogic webLogic(webVars, webView, sink, dialogs, recent, FakeDatabaseFactory(webWorld));
        webLogic.CheckParams();

        // A database is created in the failing case too; the start-up breaks off after that and
        // closes the window.
        EXPECT_EQ(webWorld.created, 1);
        EXPECT_FALSE(webView.startPanelVisible);
        if (c.fails) {
            EXPECT_EQ(webView.windowCloses, 1);
            EXPECT_TRUE(webView.mainTabs.isEmpty());
            // No title, view name or main tabs exist after a failed start-up, so the remaining
            // checks do not apply.
            continue;
        }
        EXPECT_EQ(webView.windowCloses, 0);
        // The view name is the ticket's id without its braces and with each hyphen turned into an
        // underscore: {5E0B6A1C-2D3F-...} becomes 5E0B6A1C_2D3F_... The report settings must hold
        // the same name.
        EXPECT_EQ(webVars.CloudSqlDbViewAdd(), QStringLiteral("5E0B6A1C_2D3F_4A5B_8C7D_9E0F1A2B3C4D"));
        EXPECT_EQ(webVars.RepControlData.MB_CloudSqlDbViewAdd, webVars.CloudSqlDbViewAdd());
        EXPECT_EQ(webView.title, QLatin1String(c.title));
        // The edition chosen from the tenant type, 1 for Velmor and 7 for Quorvane here, has to
        // reach the database object as well as the title.
        EXPECT_EQ(webLogic.Database()->MyInternal_ThisIsVelmor(), webVars.ThisIsVelmor());
        EXPECT_EQ(webView.mainTabs.size(), 1);
        // Files are not opened in the web edition.
        EXPECT_FALSE(webLogic.OpenDatabase(dataFile(QStringLiteral("A.MDB")), false));
        // The refusal comes before a database object is made, so the one from the start-up stays
        // the only one.
        EXPECT_EQ(webWorld.created, 1);
    }
}
