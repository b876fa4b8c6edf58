// The database merge: a new target made from the template, the duplicate
// check with its three messages (and a farm-year key taken by another
// farm-year), FileInfo rows the target already has, the market-channel
// tables, and one transaction per source so that a failed source leaves the
// target exactly as it was.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/tests/client_rows_fixture.h"
#include "rankingdb/tests/farm_import_fixture.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "rankingdb/tools/database_merge.h"

namespace {

// Exercises a database merge at two levels. Some tests hand file paths to
// DatabaseMergeRun::Execute, which also asks its question and makes the target, while others give
// DatabaseMerger two open connections and call MergeOneDatabase directly. Either way the progress
// texts land in a recording sink, and the tests compare those lines, the row counts or a snapshot
// of the target with what they expect. Sources and targets are copies of a template filled with a
// few client rows per test.
class RecordingResults : public MergeResultsSink
{
public:
    void ClearResults() override
    {
        lines.clear();
        finished = false;
    }
    // Both bool callbacks answer true each time, so the sink never gives the merge a reason to
    // stop.
    bool AddResult(const QString& sMsg) override
    {
        lines << sMsg;
        return true;
    }
    bool UpdateStatusBar(int, int) override { return true; }
    void Finished() override { finished = true; }

    QStringList lines;
    bool finished = false;
};

// A ranking database of a few clients in the test's folder.
struct ClientDatabase
{
    ClientDatabase(const RankingDbFolder& folder, const QString& name) : path(folder.copyOfTemplate(name))
    {
        db.Open(path);
        // SQLite leaves foreign key enforcement off for a new connection, so it is switched on
        // after every open. Without it, a row whose parent is absent would be accepted silently.
        db.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
    }

    QString path;
    TSqlConnection db;
};

class DatabaseMergeTest : public RunTimeDatasetsTestBase
{
protected:
    // The context holds addresses of objects owned by the fixture, so a run built from it must not
    // outlive the test.
    RankingFileContext context() { return {state, &lists(), &setup(), &central(), true}; }

    ClientFileSpec file(int n)
    {
        // The number n fixes both the farm and the file name: file(1) is farm 101 loaded from
        // F1.LDX. The expected messages below spell that farm id out as "101".
        return {.n = n, .farmId = double(100 + n), .fileName = QStringLiteral("F%1.LDX").arg(n)};
    }

    RankingDbFolder folder;
    RecordingResults results;
};

} // namespace

TEST_F(DatabaseMergeTest, NewTargetGetsEverySourceWhole)
{
    ClientDatabase a(folder, "A.MDB");
    addClientYear(a.db, file(1), {.year = 2010});
    addClientFile(a.db, file(1));
    ClientDatabase b(folder, "B.MDB");
    addClientFile(b.db, file(2));
    addClientYear(b.db, file(2), {.year = 2011});
    // Execute receives paths and not connections, so both sources are closed before the run
    // starts.
    a.db.Close();
    b.db.Close();

    // The name is typed without an extension; the run is expected to add ".mdb", so the target
    // becomes Merged.mdb next to the sources.
    const QString typed = QFileInfo(a.path).absolutePath() + "/Merged";
    QString databaseDir;
    DatabaseMergeRun run(context(), messages, results);
    ASSERT_TRUE(run.Execute(typed, {a.path, b.path}, VM_PROGRAM_DIR "/", databaseDir));

    // No answer was queued, so the default answer of the message double lets the run go on. The
    // question shows the completed file name, not the typed one.
    EXPECT_EQ(messages.texts(), QStringList({kMergeIntoNew + typed + ".mdb"}));
    EXPECT_EQ(databaseDir, QFileInfo(a.path).absolutePath() + "/");
    TSqlConnection merged;
    merged.Open(typed + ".mdb");
    // Each source brings one file and one farm-year, so two rows here and in each table below mean
    // that neither source was dropped or copied twice.
    EXPECT_EQ(rowCount(merged, "FileInfo"), 2);
    for (const char* table : {"HdbMainData", "FM_GENIN", "CP_GENIN", "CP_DIREX", "MC_GENIN", "MC_DIREX"})
        EXPECT_EQ(rowCount(merged, table), 2) << table;
    // A fresh version row and the default options of a new database.
    EXPECT_EQ(rowCount(merged, "Version"), 1);
    EXPECT_GE(rowCount(merged, "ReportControlOptions"), 1);

    // This must be an ASSERT, because first() and last() below may not be called on an empty list.
    ASSERT_GE(results.lines.size(), 4);
    EXPECT_TRUE(results.lines.first().startsWith(kMergeStarted));
    EXPECT_TRUE(results.lines.last().startsWith(kMergeFinished));
    // The three lines right after the opening one show the order of work for a source: its
    // heading, the duplicate search, and then HdbMainData as the first table copied.
    EXPECT_EQ(results.lines.mid(1, 3),
              QStringList({"*** " + a.path + " ***", kMergeSearching, kMergeCopyingTable + "HdbMainData"}));
    EXPECT_TRUE(results.lines.contains(kMergeCopyingTable + "MC_OvhEx_Flat"));
    EXPECT_TRUE(results.finished);
}

TEST_F(DatabaseMergeTest, CancelledOrEmptyRequestsDoNothing)
{
    ClientDatabase a(folder, "A.MDB");
    a.db.Close();
    const QString target = QFileInfo(a.path).absolutePath() + "/New.MDB";
    QString databaseDir;
    DatabaseMergeRun run(context(), messages, results);
    EXPECT_FALSE(run.Execute(target, {}, VM_PROGRAM_DIR "/", databaseDir));
    EXPECT_FALSE(run.Execute(QString(), {a.path}, VM_PROGRAM_DIR "/", databaseDir));
    // The answer is queued only now, so that it meets the question of the third request. The first
    // two fail for want of a source and of a target name.
    messages.queueAnswer(MessageButton::Cancel);
    EXPECT_FALSE(run.Execute(target, {a.path}, VM_PROGRAM_DIR "/", databaseDir));
    // Cancelling has to come before the target is created and before the first progress line, so
    // neither a file nor any text may be left behind.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(results.lines.isEmpty());
}

TEST_F(DatabaseMergeTest, TargetNames)
{
    // An mdb extension is kept in the case it was typed, another extension is replaced, and a
    // missing one is added. The last case has its dot in the folder name, which must not be taken
    // for the start of an extension.
    const std::pair<const char*, const char*> cases[] = {
        {"/d/Farms.MDB", "/d/Farms.MDB"}, {"/d/Farms.mdb", "/d/Farms.mdb"}, {"/d/Farms", "/d/Farms.mdb"},
        {"/d/Farms.db", "/d/Farms.mdb"},  {"/d.x/Farms", "/d.x/Farms.mdb"},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(DatabaseMergeRun::TargetFileName(typed), expected) << typed;
}

TEST_F(DatabaseMergeTest, DuplicateFarmYearsRefuseTheWholeSource)
{
    const ClientFileSpec there = file(1);
    const ClientYearSpec year{.year = 2011, .name = QStringLiteral("Target Name")};
    struct Case
    {
        const char* what;
        ClientFileSpec file;
        ClientYearSpec year;
        QString line;
    };
    ClientFileSpec otherFile = file(2);
    // With the farm id of file(1), 101 instead of 102, this file describes the same farm although
    // its own number differs. The cases can then vary the file and the key separately.
    otherFile.farmId = there.farmId;
    const Case cases[] = {
        // The same farm-year of the same file again.
        {"same file",
         there,
         {.year = 2011, .name = QStringLiteral("Source Name")},
         Format(kMergeAlreadyThere, {"Target Name", "101", "19", "85", "2011"})},
        // The same farm, state, county and year under another key.
        {"other key",
         otherFile,
         {.year = 2011, .name = QStringLiteral("Source Name")},
         Format(kMergeIdInUse, {"101", "19", "85", "2011"})},
        // The same key and farm-year, loaded from another file.
        {"other file",
         otherFile,
         {.year = 2011, .name = QStringLiteral("Source Name"), .keyNumber = 1},
         Format(kMergeFromOtherFile, {"Source Name", "101", "19", "85", "2011"})},
        // The key of the target's farm-year on a different farm-year.
        {"key taken",
         otherFile,
         {.year = 2011, .county = 7, .keyNumber = 1},
         Format(kMergeKeyInUse, {"101", "19", "7", "2011"})},
    };
    // Every pass builds its target and source anew under the same two names, so no case sees rows
    // of an earlier one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientDatabase target(folder, "Target.MDB");
        addClientFile(target.db, there);
        addClientYear(target.db, there, year);
        ClientDatabase source(folder, "Source.MDB");
        addClientFile(source.db, c.file);
        addClientYear(source.db, c.file, c.year);
        // A farm-year that does not collide goes with the rest.
        addClientYear(source.db, c.file, {.year = 2005});
        // The snapshot is taken after the setup rows are in, so any later difference comes from
        // the merge.
        const QByteArray before = databaseContent(target.db);

        // The sink is shared by all passes and the merger is used without a run, so the lines of
        // the previous case are dropped by hand.
        results.ClearResults();
        DatabaseMerger merger(target.db, results);
        merger.MergeOneDatabase("Source.MDB", source.db);
        // The whole list is compared: it has no line about copying a table, so the refusal falls
        // before the first copy. The year 2005 row is therefore held back together with the
        // colliding one.
        EXPECT_EQ(results.lines, QStringList({"*** Source.MDB ***", kMergeSearching, c.line, kMergeDuplicatesFound}));
        EXPECT_EQ(databaseContent(target.db), before);
        // A refused source does not stop the next one.
        EXPECT_TRUE(merger.OkToContinue());
    }
}

TEST_F(DatabaseMergeTest, TheDuplicateLineNamesTheFirstTargetFarmYearOfTheKey)
{
    // The target holds the key twice (loaded from two files); the line is
    // about the first of them, as a search of the target finds it.
    const ClientFileSpec first = file(1);
    ClientFileSpec second = file(2);
    second.farmId = first.farmId;
    ClientDatabase target(folder, "Target.MDB");
    addClientFile(target.db, first);
    addClientYear(target.db, first, {.year = 2011, .name = QStringLiteral("First Target")});
    addClientFile(target.db, second);
    addClientYear(target.db, second, {.year = 2011, .name = QStringLiteral("Second Target")});
    ClientDatabase source(folder, "Source.MDB");
    addClientFile(source.db, first);
    addClientYear(source.db, first, {.year = 2011, .name = QStringLiteral("Source Name")});

    results.ClearResults();
    DatabaseMerger merger(target.db, results);
    merger.MergeOneDatabase("Source.MDB", source.db);
    // Three names are in play and only "First Target" may appear, which rules out both the later
    // target row and the name carried by the source.
    EXPECT_EQ(results.lines, QStringList({"*** Source.MDB ***", kMergeSearching,
                                          Format(kMergeAlreadyThere, {"First Target", "101", "19", "85", "2011"}),
                                          kMergeDuplicatesFound}));
}

TEST_F(DatabaseMergeTest, KnownFileKeepsItsFileInfoAndStillCopiesFarmYears)
{
    ClientDatabase target(folder, "Target.MDB");
    addClientFile(target.db, file(1));
    addClientYear(target.db, file(1), {.year = 2010});
    ClientDatabase source(folder, "Source.MDB");
    // The file keeps number 1 and changes only its name, so the target must recognise it by
    // something other than the file name.
    ClientFileSpec renamed = file(1);
    renamed.fileName = "Renamed.LDX";
    addClientFile(source.db, renamed);
    addClientYear(source.db, renamed, {.year = 2011});

    DatabaseMerger merger(target.db, results);
    merger.MergeOneDatabase("Source.MDB", source.db);
    // The message gives the name stored in the target, F1.LDX, and not the one the source carries.
    EXPECT_TRUE(results.lines.contains(Format(kMergeFileInfoExists, {"F1.LDX"})));
    // group_concat joins the names of all rows, so a second FileInfo row would show up as an extra
    // name in this one value.
    EXPECT_EQ(textValue(target.db, "select group_concat(FileName) from FileInfo"), "F1.LDX");
    // One farm-year was there and one was copied: 2010 and 2011 do not collide, so a known file
    // does not hold back its new years.
    EXPECT_EQ(rowCount(target.db, "HdbMainData"), 2);
    EXPECT_EQ(rowCount(target.db, "MC_DIREX"), 2);
    EXPECT_TRUE(merger.OkToContinue());
}

TEST_F(DatabaseMergeTest, AFailedTableUndoesTheSourceAndStopsTheMerge)
{
    ClientDatabase target(folder, "Target.MDB");
    addClientFile(target.db, file(1));
    addClientYear(target.db, file(1), {.year = 2010});
    // One column more in the target: the copy stops at that table, after
    // the farm-years, whole-farm and crop rows went in.
    target.db.ExecSQL("alter table LV_DIREX add column Extra INTEGER");
    ClientDatabase source(folder, "Source.MDB");
    addClientFile(source.db, file(2));
    addClientYear(source.db, file(2), {.year = 2011});
    ClientDatabase next(folder, "Next.MDB");
    addClientFile(next.db, file(3));
    addClientYear(next.db, file(3), {.year = 2011});
    // Taken after the column was added, so the comparison covers the rows and leaves the changed
    // table itself out of the question.
    const QByteArray before = databaseContent(target.db);

    DatabaseMerger merger(target.db, results);
    merger.MergeOneDatabase("Source.MDB", source.db);
    // This source would merge without trouble by itself. It is passed in to show that the merger,
    // once failed, ignores further calls and does not even write their heading.
    merger.MergeOneDatabase("Next.MDB", next.db);

    EXPECT_EQ(databaseContent(target.db), before);
    EXPECT_FALSE(merger.OkToContinue());
    // The crop table had been announced before the failure, so there was copied data to take back
    // and the unchanged target is not just the result of an early stop.
    EXPECT_TRUE(results.lines.contains(kMergeCopyingTable + "Cp_DirEx"));
    // The source table has 4 columns and the altered target 5, reported in that order.
    EXPECT_TRUE(results.lines.contains(Format(kMergeFieldCountMismatch, {"Lv_DirEx", 4, 5})));
    EXPECT_FALSE(results.lines.contains(kMergeCopyingTable + "Lv_OvhEx"));
    EXPECT_EQ(results.lines.last(), kMergeSourceUndone);
    EXPECT_FALSE(results.lines.contains("*** Next.MDB ***"));
}

TEST_F(DatabaseMergeTest, ATargetOpenElsewhereIsNotTouched)
{
    ClientDatabase a(folder, "A.MDB");
    addClientFile(a.db, file(1));
    addClientYear(a.db, file(1), {.year = 2010});
    a.db.Close();
    ClientDatabase target(folder, "Target.MDB");
    // The test's own connection is closed first, so the lock taken next is the only thing that can
    // keep the run out.
    target.db.Close();
    // Another program has the target open.
    DatabaseFileLock other;
    ASSERT_TRUE(other.Share(target.path));

    QString databaseDir;
    DatabaseMergeRun run(context(), messages, results);
    EXPECT_FALSE(run.Execute(target.path, {a.path}, VM_PROGRAM_DIR "/", databaseDir));
    // Only the last message is compared, since the run may have asked its merge question before it
    // found the target in use.
    EXPECT_EQ(messages.texts().last(), Format(kMergeTargetInUse, {target.path}));
    other.Release();
    TSqlConnection check;
    check.Open(target.path);
    // The target started as an empty template copy and A holds one farm-year, so zero rows means
    // nothing was copied.
    EXPECT_EQ(rowCount(check, "HdbMainData"), 0);
}
