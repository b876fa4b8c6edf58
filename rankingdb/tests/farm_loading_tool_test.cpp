// The farm loading tool without its windows: the load run (which rows load,
// the load result of each status that may not load, Stop between files) and
// the dialog's rules (default year, the editions' year boxes, the checks
// before a load, folders kept in the setting, scans after an unzip) and the
// status pane's lines.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/misc_ld_util.h"
#include "core/orsel_program_settings.h"
#include "core/vm_program_settings.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "rankingdb/farmfiles/add_farms_logic.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/farm_load_run.h"
#include "rankingdb/farmfiles/farm_scanner.h"
#include "rankingdb/farmfiles/ld_file_status.h"
#include "rankingdb/tests/farm_import_fixture.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "rankingdb/tools/database_file_text_routines.h"
#include "testing/temporary_home.h"

namespace {

// Stops the run from inside its own progress callback, as a press on Stop would between two files.
// The view and the run need each other: the run takes the view in its constructor, so the run
// pointer is filled in afterwards and has to be set before Execute.
class StoppingView : public FarmLoadView
{
public:
    explicit StoppingView(int filesBeforeStop) : m_left(filesBeforeStop) { }
    FarmLoadRun* run = nullptr;
    // One entry per call of Start, so a test sees both the count given and that Start came exactly
    // once.
    QList<int> starts;
    QStringList shown;

    void Start(int count) override { starts << count; }
    void ShowFile(const QString& fileName, int position, int count) override
    {
        shown << QStringLiteral("%1 %2 of %3").arg(fileName).arg(position).arg(count);
    }
    void StepProgress() override
    {
        // The test is for exactly 0 after the decrement. A view made with 1 stops after the first
        // file; one made with 0 goes to -1, -2 and so on, does not stop the run, and may leave its
        // run pointer null.
        if (--m_left == 0)
            run->Stop();
    }
    void Repaint() override { }

private:
    int m_left;
};

// Records what the dialog would show and start.
class RecordingAddFarmsView : public AddFarmsView
{
public:
    void ShowFolders(const QStringList& list, bool showFolderColumn) override
    {
        folders = list;
        folderColumn = showFolderColumn;
    }
    void ShowEdition(bool isVelmor, int from, int to) override
    {
        velmor = isVelmor;
        // A from year of 0 means that no year is proposed and leaves the box empty. The to year
        // has no such rule and would show as "0".
        yearFrom = from ? QString::number(from) : QString();
        yearTo = QString::number(to);
    }
    // The year boxes are plain strings that the logic reads back through YearFromText and
    // YearToText. A test types a year by assigning them, after open(), because opening the dialog
    // fills them again.
    void SetYearFrom(int year) override { yearFrom = QString::number(year); }
    QString YearFromText() const override { return yearFrom; }
    QString YearToText() const override { return yearTo; }
    void PostPendingEdit() override { }
    void SetControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
    int SelectedFolder() const override { return selectedFolder; }
    QString PickFolder() override { return picked; }
    void RunScan(const QString& list, int year) override
    {
        // The call is noted before the scan runs, as folders, a bar and the year, where a year of
        // 0 asks for every year.
        scans << QStringLiteral("%1|%2").arg(list).arg(year);
        // The scan runs to its end here, so the farm-file list is already filled when RunScan
        // returns and the logic can take a proposed year from it.
        if (scanWith)
            FarmScanner(*scanWith, nullptr).Execute(list, year);
    }
    void RunLoad(int from, int to) override { loads << QStringLiteral("%1-%2").arg(from).arg(to); }
    bool RunUnzip(QString& destination) override
    {
        // An empty destination plays the dialog that was closed without a run; any other text is
        // the folder the files were unpacked to.
        destination = unzipDestination;
        return !unzipDestination.isEmpty();
    }
    void RunZip(int count, int year) override { tools << QStringLiteral("zip %1 %2").arg(count).arg(year); }
    void RunDbc(int count, int year, const QString& folder) override
    {
        tools << QStringLiteral("dbc %1 %2 %3").arg(count).arg(year).arg(folder);
    }
    void ListChanged() override { }

    QStringList folders;
    bool folderColumn = false;
    bool velmor = false;
    QString yearFrom, yearTo;
    bool controlsEnabled = true;
    int selectedFolder = -1;
    QString picked;
    QString unzipDestination;
    QStringList scans, loads, tools;
    // Scans run on this database when set; otherwise they are only recorded.
    TVmLocalDatabaseFile* scanWith = nullptr;
};

} // namespace

// Drives FarmLoadRun directly on the farm-file list, without the dialog's logic. Rows are told
// apart by their position in the list, so the order in which they are added or scanned matters to
// the checks.
class FarmLoadRunTest : public FarmImportTest
{
protected:
    // Rows of the farm-file list of files that do not exist, one per status.
    void listStatuses(const QList<int>& statuses)
    {
        TClientDataSet& list = *database->cdsLdFileInfo;
        for (const int status : statuses) {
            list.Append();
            list.FieldByName(QStringLiteral("Selected"))->SetAsBoolean(true);
            list.FieldByName(QStringLiteral("FilePath"))->SetAsString(farmDir.path() + QStringLiteral("/"));
            // The status number makes each name its own, such as Missing3.LDX for status 3. No
            // such file exists, so a row that the run does try has to fail in a way the test can
            // recognise.
            list.FieldByName(QStringLiteral("FileName"))->SetAsString(QStringLiteral("Missing%1.LDX").arg(status));
            // The same id in each row, so that differences in the results come from the status and
            // not from the file's identity.
            list.FieldByName(QStringLiteral("FileId"))->SetAsString(generated.files.at(0).fileId);
            list.FieldByName(QStringLiteral("Status"))->SetAsInteger(status);
            list.FieldByName(QStringLiteral("StatusDesc"))->SetAsString(LdFileStatusText(status, false));
            list.Post();
        }
    }

    // A copy of one row's values, which stays valid when the list's cursor moves or a later run
    // changes the row.
    struct RowResult
    {
        bool selected;
        int status;
        int result;
        QString resultText;
    };
    std::vector<RowResult> results()
    {
        std::vector<RowResult> rows;
        TClientDataSet& list = *database->cdsLdFileInfo;
        // Walks the list with its own cursor and leaves it at the end. Code that reads or edits
        // rows afterwards has to position the list again, as the loops in the tests do with
        // First().
        for (list.First(); !list.Eof(); list.Next()) {
            rows.push_back({list.FieldByName(QStringLiteral("Selected"))->AsBoolean(),
                            list.FieldByName(QStringLiteral("Status"))->AsInteger(),
                            list.FieldByName(QStringLiteral("LoadResults"))->AsInteger(),
                            list.FieldByName(QStringLiteral("LoadResultsDesc"))->AsString()});
        }
        return rows;
    }
};

TEST_F(FarmLoadRunTest, RowsThatMayNotLoadGetTheResultOfTheirStatus)
{
    // Loadable rows are tried and fail for their missing file (13); the
    // others are unselected with the result of their status, untried.
    const struct
    {
        // The two editions differ for one status in this table, lfsNotAgricultureFile: the
        // benchmark edition refuses such a row with lrNoDataToLoad, the lender's edition tries it.
        int status;
        int velmorResult;
        int lenderResult;
    } cases[] = {
        {lfsFilesToAdd, lrErrorReadingFile, lrErrorReadingFile},
        {lfsInvalidLinderoFile, lrNoDataToLoad, lrNoDataToLoad},
        {lfsLoadedFileIsOlder, lrErrorReadingFile, lrErrorReadingFile},
        {lfsFilesCurrent, lrErrorReadingFile, lrErrorReadingFile},
        {lfsFilesToUpdate, lrErrorReadingFile, lrErrorReadingFile},
        {lfsNoDataForRequestedYear, lrNoDataToLoad, lrNoDataToLoad},
        {lfsDuplicateFarmId, lrFarmIdIssue, lrFarmIdIssue},
        {lfsOlderFileVersion, lrOtherDataIssue, lrOtherDataIssue},
        {lfsIncompleteSummary, lrOtherDataIssue, lrOtherDataIssue},
        {lfsErrorReadingFile, lrNoDataToLoad, lrNoDataToLoad},
        {lfsSorvikNotPreviewed, lrErrorReadingFile, lrErrorReadingFile},
        {lfsBegBalanceSheetNewer, lrErrorReadingFile, lrErrorReadingFile},
        {lfsEndBalanceSheetNewer, lrErrorReadingFile, lrErrorReadingFile},
        {lfsDifferentSorvikLoaded, lrOtherDataIssue, lrOtherDataIssue},
        {lfsNotAgricultureFile, lrNoDataToLoad, lrErrorReadingFile},
        {lfsDbcOldDate, lrDataInFileIsOld, lrDataInFileIsOld},
        {lfsDbcSameDate, lrDuplicateFile, lrDuplicateFile},
        {lfsDbcNewerDate, lrErrorReadingFile, lrErrorReadingFile},
        {lfsDuplicateOldDate, lrDataInFileIsOld, lrDataInFileIsOld},
        {lfsDuplicateNewerDate, lrErrorReadingFile, lrErrorReadingFile},
        {lfsUnknown, lrNoResult, lrNoResult},
        {lfsUnableToOpen, lrWillNotLoadData, lrWillNotLoadData},
        {lfsNoAnalystName, lrOtherDataIssue, lrOtherDataIssue},
        {lfsDuplicateSameDate, lrDuplicateFile, lrDuplicateFile},
        {lfsUnableToRead, lrErrorReadingFile, lrErrorReadingFile},
        {lfsSorvikNeedsPreview, lrErrorReadingFile, lrErrorReadingFile},
        {lfsNoDataForYear, lrErrorReadingFile, lrErrorReadingFile},
        {lfsDuplicateFarmFileGuid, lrFileGuidIssue, lrFileGuidIssue},
    };
    for (const bool velmor : {true, false}) {
        SCOPED_TRACE(velmor ? "benchmark edition" : "lender's edition");
        // The second pass again expects exactly one row per case, so it has to start from a list
        // without the rows of the first pass. The edition is set after the restart and before the
        // rows are made.
        restart();
        setVelmor(velmor);
        QList<int> statuses;
        for (const auto& c : cases)
            statuses << c.status;
        listStatuses(statuses);
        FarmLoadRun run(*database, nullptr);
        run.Execute(2012, 2012);
        const std::vector<RowResult> rows = results();
        // Has to hold before the loop, which uses a row's index to find its case.
        ASSERT_EQ(rows.size(), std::size(cases));
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(cases[i].status);
            const int expected = velmor ? cases[i].velmorResult : cases[i].lenderResult;
            // The expected result doubles as the sign of a tried row. This works because no
            // refused status in the table has lrErrorReadingFile as its result. A status that may
            // not load but gives that result would need a column of its own.
            const bool tried = expected == lrErrorReadingFile;
            EXPECT_EQ(rows[i].result, expected);
            // The wording is looked up for the edition too, since LoadResultText takes it as its
            // second argument.
            EXPECT_EQ(rows[i].resultText, LoadResultText(expected, velmor));
            // Only the rows tried stay selected; every status stays.
            EXPECT_EQ(rows[i].selected, tried);
            EXPECT_EQ(rows[i].status, cases[i].status);
        }
        // Why each tried row failed, from the import's step log.
        ASSERT_FALSE(run.Notes().empty());
        EXPECT_TRUE(run.Notes().front().text.contains(kFarmFileNotFoundText)) << run.Notes().front().text.toStdString();
    }
}

TEST_F(FarmLoadRunTest, LoadsTheSelectedFilesAndStopsBetweenFiles)
{
    setVelmor(true);
    const QString folder = farmDir.filePath(QStringLiteral("load/"));
    QDir().mkpath(folder);
    // Two files that may load and, as C, one without an analyst name that may not. The checks
    // below take A, B and C as rows 0, 1 and 2.
    QFile::copy(generated.files.at(0).path, folder + QStringLiteral("A.LDX"));
    QFile::copy(generated.files.at(1).path, folder + QStringLiteral("B.LDX"));
    QFile::copy(generated.file(FarmFileCase::NoAnalystName).path, folder + QStringLiteral("C.LDX"));
    FarmScanner(*database, nullptr).Execute(folder, 2012);
    TClientDataSet& list = *database->cdsLdFileInfo;
    // C is selected as well, so that the run itself has to unselect it and leave it out of its
    // count.
    for (list.First(); !list.Eof(); list.Next()) {
        list.Edit();
        list.FieldByName(QStringLiteral("Selected"))->SetAsBoolean(true);
        list.Post();
    }
    // Both counters come from the scan and are changed by the run, so they are read in between and
    // compared by their difference.
    const int notLoadedBefore = database->FilesNotLoaded();
    const int currentBefore = database->FilesGoodToGo();
    ASSERT_EQ(results().at(0).status, lfsFilesToAdd);
    StoppingView view(1);
    FarmLoadRun run(*database, &view);
    // StepProgress calls Stop through this pointer, so it is set before Execute starts the files.
    view.run = &run;
    EXPECT_EQ(run.Execute(2012, 2012), 1);
    // The status pane no longer counts the loaded file among those not in
    // the database.
    EXPECT_EQ(database->FilesNotLoaded(), notLoadedBefore - 1);
    // The loaded file moves from one counter to the other, while the number of files available
    // stays at the 3 that were found.
    EXPECT_EQ(database->FilesGoodToGo(), currentBefore + 1);
    EXPECT_EQ(database->FilesAvailable(), 3);
    // Of three selected rows C is sorted out before Start, which leaves 2. After A the counter of
    // the view falls from 1 to 0 and stops the run, so B is not even shown.
    EXPECT_EQ(view.starts, QList<int>{2});
    EXPECT_EQ(view.shown, QStringList{QStringLiteral("A.LDX 1 of 2")});
    std::vector<RowResult> rows = results();
    ASSERT_EQ(rows.size(), 3u);
    // Loaded: now current.  Stopped before: still selected, no result.
    // Not loadable: unselected with its result.
    EXPECT_EQ(rows[0].status, lfsFilesCurrent);
    EXPECT_EQ(rows[0].resultText, QStringLiteral("Load successful"));
    EXPECT_TRUE(rows[1].selected);
    EXPECT_EQ(rows[1].result, lrNoResult);
    EXPECT_FALSE(rows[2].selected);
    EXPECT_EQ(rows[2].result, lrOtherDataIssue);
    EXPECT_EQ(farmYearsOf(generated.files.at(0).fileId), 1);
    // A file the run did not reach leaves nothing in the database, which is why its row can stay
    // selected for a later run.
    EXPECT_EQ(farmYearsOf(generated.files.at(1).fileId), 0);

    // Nothing loadable selected: the run ends at once.
    for (list.First(); !list.Eof(); list.Next()) {
        list.Edit();
        list.FieldByName(QStringLiteral("Selected"))->SetAsBoolean(false);
        list.Post();
    }
    // With 0 this view does not stop a run, so the stopped state checked below comes from the run
    // itself.
    StoppingView idle(0);
    FarmLoadRun nothing(*database, &idle);
    EXPECT_EQ(nothing.Execute(2012, 2012), 0);
    // Start is called even when there is nothing to load, with a count of 0, and the run then
    // reports itself as stopped.
    EXPECT_EQ(idle.starts, QList<int>{0});
    EXPECT_TRUE(nothing.Stopped());
}

// The trigger fires for B's file id alone, so A is stored first. RAISE(ROLLBACK) then ends the
// open transaction as a whole; RAISE(ABORT) would undo just the failing statement and leave A's
// rows in place, and the case would not be tested.
TEST_F(FarmLoadRunTest, FilesALostTransactionTookBackAreMarkedFailed)
{
    setVelmor(true);
    const QString folder = farmDir.filePath(QStringLiteral("lost/"));
    QDir().mkpath(folder);
    QFile::copy(generated.files.at(0).path, folder + QStringLiteral("A.LDX"));
    QFile::copy(generated.files.at(1).path, folder + QStringLiteral("B.LDX"));
    FarmScanner(*database, nullptr).Execute(folder, 2012);
    TClientDataSet& list = *database->cdsLdFileInfo;
    for (list.First(); !list.Eof(); list.Next()) {
        list.Edit();
        list.FieldByName(QStringLiteral("Selected"))->SetAsBoolean(true);
        list.Post();
    }
    // Kept for the comparison at the end, because a load that succeeds changes the status to
    // lfsFilesCurrent and the run has to take that back.
    const int statusBefore = results().at(0).status;
    // B's load makes the engine roll back the whole transaction, and with
    // it A's load, which was not committed yet.
    ranking().ExecSQL(QStringLiteral("CREATE TRIGGER StopTheRun BEFORE INSERT ON HdbMainData WHEN NEW.FileId = %1 "
                                     "BEGIN SELECT RAISE(ROLLBACK, 'stopped'); END")
                          .arg(SqlQuote(generated.files.at(1).fileId)));
    FarmLoadRun run(*database, nullptr);
    // The return value counts the files worked on, failed ones included: 2 here, although neither
    // file is in the database afterwards.
    EXPECT_EQ(run.Execute(0, 0), 2);
    const std::vector<RowResult> rows = results();
    ASSERT_EQ(rows.size(), 2u);
    for (const RowResult& row : rows)
        EXPECT_EQ(row.result, lrLoadFailed);
    EXPECT_EQ(rows[0].status, statusBefore) << "A is not current after all";
    EXPECT_EQ(farmYearsOf(generated.files.at(0).fileId), 0);
    EXPECT_EQ(run.Notes().size(), 2u);
}

// Both ends of each half year are tried. Up to 30 June 2013 the default is the year before, 2012;
// from 1 July it is 2013. The date is passed in, so the result does not depend on the day the test
// runs.
TEST(AddFarmsDefaultYearTest, TurnsInJuly)
{
    const struct
    {
        QDate today;
        int year;
    } cases[] = {
        {QDate(2013, 1, 1), 2012},
        {QDate(2013, 6, 30), 2012},
        {QDate(2013, 7, 1), 2013},
        {QDate(2013, 12, 31), 2013},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddFarmsLogic::DefaultYear(c.today), c.year) << c.today.toString().toStdString();
}

// Each test drives AddFarmsLogic through the recording view. That view and the message list live
// as long as the test, so a test that opens the dialog more than once clears what it wants to
// count anew.
class AddFarmsLogicTest : public FarmImportTest
{
protected:
    void SetUp() override
    {
        FarmImportTest::SetUp();
        settings = std::make_unique<TVMProgramSettings>();
    }
    // Edition and folders are set before Execute, which shows them. Each call replaces the logic
    // object, so a reference returned by an earlier call must not be used any more. The default
    // day, 1 March 2013, gives 2012 as the calendar's year.
    AddFarmsLogic& open(bool velmor, const QStringList& folders, const QDate& today = QDate(2013, 3, 1))
    {
        setVelmor(velmor);
        settings->SetDataDir(DataFolderText(folders));
        logic = std::make_unique<AddFarmsLogic>(*database, *settings, state.messages, view);
        logic->Execute(today);
        return *logic;
    }

    // A row of the farm-file list as a scan of that year leaves it.
    void seedScannedYear(int year)
    {
        // The year is what matters in this row: it lets a dialog opened afterwards propose that
        // year without a scan. The row is left unselected, which the packaging test relies on.
        TClientDataSet& list = *database->cdsLdFileInfo;
        list.Append();
        list.FieldByName(QStringLiteral("FileName"))->SetAsString(QStringLiteral("Seed.LDX"));
        list.FieldByName(QStringLiteral("SorvikYear"))->SetAsInteger(year);
        list.FieldByName(QStringLiteral("Status"))->SetAsInteger(lfsFilesToAdd);
        list.Post();
    }

    // Members are built before SetUp runs, so the temporary home is in place when the settings
    // object is created, and it is removed after the settings are gone.
    TemporaryHome home;
    std::unique_ptr<TVMProgramSettings> settings;
    RecordingAddFarmsView view;
    // Declared last and so destroyed first, while the settings and the view it was given still
    // exist.
    std::unique_ptr<AddFarmsLogic> logic;
};

TEST_F(AddFarmsLogicTest, TheEditionsChooseTheirYears)
{
    // Before any scan the benchmark edition knows no year of the files.
    open(true, {QStringLiteral("/farms/a/")});
    EXPECT_TRUE(view.velmor);
    EXPECT_EQ(view.yearFrom, QString());
    EXPECT_EQ(logic->LastLoadYear(), 0);
    // The folder column appears when there is more than one folder to tell apart: not for the one
    // folder here, but for the two below.
    EXPECT_FALSE(view.folderColumn);
    open(false, {QStringLiteral("/farms/a/"), QStringLiteral("/farms/b/")});
    EXPECT_FALSE(view.velmor);
    // The lender's range runs from three years before the proposed year to one year after it. For
    // 2012 that is 2009 to 2013.
    EXPECT_EQ(view.yearFrom, QStringLiteral("2009"));
    EXPECT_EQ(view.yearTo, QStringLiteral("2013"));
    EXPECT_EQ(view.folders, (QStringList{QStringLiteral("/farms/a/"), QStringLiteral("/farms/b/")}));
    EXPECT_TRUE(view.folderColumn);
}

// The files end years before the calendar's year: the first scan looks at
// every year and proposes the files' latest, the lender's edition takes its
// range from the database, and the calendar year holds where the data has it.
TEST_F(AddFarmsLogicTest, TheYearProposedComesFromTheData)
{
    // September falls in the second half, so the calendar's year is 2040, which none of the files
    // reaches.
    const QDate noDataThatYear(2040, 9, 1);
    const QString folder = farmDir.filePath(QStringLiteral("years/"));
    QDir().mkpath(folder);
    // The latest year of a file that the benchmark edition loads.
    const auto latestLoadable = [](const QString& path) {
        TSqlConnection file;
        file.Open(path, TSqlConnection::omReadOnly);
        SqlStatement year(file, QStringLiteral("select max(Year) from HdbMainData where LoadInVelmorQvn <> 0 and "
                                               "AnalysisType = 0"));
        // An aggregate without grouping gives one row even when no record matches, so a file
        // without such a year still gets past step() with a null maximum.
        return year.step() ? int(year.columnInt64(0)) : 0;
    };
    QList<GeneratedFarmFile> regular;
    int latest = 0;
    for (const GeneratedFarmFile& file : generated.files) {
        if (file.fileCase != FarmFileCase::Regular)
            continue;
        // The list holds the copies, with their own paths and names. One of them is cut short
        // below, and the generated originals stay as they are for other tests.
        regular << copyOf(file, QStringLiteral("years"));
        latest = std::max(latest, latestLoadable(file.path));
    }
    // Two files are the least that work: one to be cut short and one that keeps the latest year.
    ASSERT_GE(regular.size(), 2);
    // One file ends a year earlier than the others.
    change(regular.first(), {QStringLiteral("DELETE FROM HdbMainData WHERE Year >= %1").arg(latest)});

    // The list is still empty here, so no year can be proposed yet and the box stays blank until
    // the scan.
    AddFarmsLogic& tool = open(true, {folder}, noDataThatYear);
    EXPECT_EQ(view.yearFrom, QString());
    view.scanWith = database.get();
    tool.ScanClicked();
    const QString folders = settings->GetDataDir(true);
    // Every year first; then again for the year proposed, since one file's
    // latest year is another.
    EXPECT_EQ(view.scans, QStringList({folders + QStringLiteral("|0"), folders + QStringLiteral("|%1").arg(latest)}));
    EXPECT_EQ(view.yearFrom, QString::number(latest));
    // Each file is judged by the year proposed.
    TClientDataSet& list = *database->cdsLdFileInfo;
    for (list.First(); !list.Eof(); list.Next()) {
        const QString name = list.FieldByName(QStringLiteral("FileName"))->AsString();
        const auto file = std::find_if(regular.cbegin(), regular.cend(),
                                       [&name](const GeneratedFarmFile& f) { return f.fileName == name; });
        ASSERT_NE(file, regular.cend()) << name.toStdString();
        // latestLoadable reads the copies again, after the deletion. The shortened file now ends
        // before the proposed year and has no data for it; the others still reach it and can be
        // added.
        EXPECT_EQ(list.FieldByName(QStringLiteral("Status"))->AsInteger(),
                  latestLoadable(file->path) < latest ? lfsNoDataForYear : lfsFilesToAdd)
            << name.toStdString();
    }
    tool.SelectAll(true);
    tool.LoadSelectedClicked();
    EXPECT_TRUE(state.messages.texts().isEmpty()) << state.messages.texts().join('\n').toStdString();
    // arg() fills both places of %1: the benchmark edition loads a single year, passed as from and
    // to. The view just records the load, so the database gets no data from it.
    EXPECT_EQ(view.loads, QStringList{QStringLiteral("%1-%1").arg(latest)});

    // Opened again, the dialog proposes the year of the last scan, and a
    // year typed before a scan is left as typed.
    AddFarmsLogic& reopened = open(true, {folder}, noDataThatYear);
    // open() made a new logic object, so the year has to come from what the last scan left behind
    // and not from the old dialog.
    EXPECT_EQ(view.yearFrom, QString::number(latest));
    view.scans.clear();
    view.yearFrom = QString::number(latest - 1);
    reopened.ScanClicked();
    // One scan and not two: with a year already in the box there is nothing to look for in every
    // year first.
    EXPECT_EQ(view.scans, QStringList{folders + QStringLiteral("|%1").arg(latest - 1)});
    EXPECT_EQ(view.yearFrom, QString::number(latest - 1));

    // The lender's edition: the database's latest year, unless it holds
    // the calendar's year.
    view.scanWith = nullptr;
    // The second file is loaded because the first one has lost its latest year. Until here the
    // scans filled the list, but nothing had been loaded.
    ASSERT_EQ(load(regular.at(1), 0, 0), lrLoadSuccessful) << logText();
    SqlStatement loadedYears(ranking(), QStringLiteral("select min(Year), max(Year) from HdbMainData"));
    ASSERT_TRUE(loadedYears.step());
    const int first = int(loadedYears.columnInt64(0));
    const int last = int(loadedYears.columnInt64(1));
    // The two openings below prove something just when these years differ: otherwise the latest
    // year and the calendar's year would be the same.
    ASSERT_LT(first, last);
    open(false, {folder}, noDataThatYear);
    EXPECT_EQ(view.yearFrom, QString::number(last - 3));
    EXPECT_EQ(view.yearTo, QString::number(last + 1));
    // In August the calendar's year is the year itself. The database holds it, so it is kept
    // although later data exists, and the range is first - 3 to first + 1.
    open(false, {folder}, QDate(first, 8, 1));
    EXPECT_EQ(view.yearFrom, QString::number(first - 3));
    EXPECT_EQ(view.yearTo, QString::number(first + 1));
}

TEST_F(AddFarmsLogicTest, ChecksTheYearsBeforeALoad)
{
    const struct
    {
        const char* name;
        bool velmor;
        bool scanFirst;
        // What is typed into the boxes. The benchmark cases leave the second one empty, since that
        // edition takes the first year for both ends.
        const char* from;
        const char* to;
        QString message; // empty: the load runs
        // The years RunLoad gets, as from-to, or an empty text when the load is refused. In the
        // case "to of 0" the range 2012 to 0 is passed on unchanged: a 0 there is not treated as a
        // year before 2012.
        const char* load;
    } cases[] = {
        {"default year without a scan", true, false, "2012", "", QString(), "2012-2012"},
        {"another year needs a scan", true, false, "2011", "", kScanBeforeLoadText, ""},
        {"another year after a scan", true, true, "2011", "", QString(), "2011-2011"},
        {"both years 0", false, false, "0", "0", kYearsBothZeroText, ""},
        {"no number counts as 0", false, false, "x", "", kYearsBothZeroText, ""},
        {"from after to", false, false, "2012", "2010", kYearFromAfterToText, ""},
        {"to of 0", false, false, "2012", "0", QString(), "2012-0"},
        {"a range", false, false, "2009", "2013", QString(), "2009-2013"},
    };
    // An earlier scan of that year is in the list.
    seedScannedYear(2012);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and loads of the case before would otherwise be compared with this case's.
        state.messages.clear();
        view.loads.clear();
        // A new logic object for each case, so that a scan made in one case does not count for the
        // next.
        AddFarmsLogic& tool = open(c.velmor, {farmDir.path()});
        // The scan comes before the year is typed. The check asks whether a scan was made in this
        // dialog, not for which year. scanWith is not set here, so the seeded row of 2012 stays in
        // the list.
        if (c.scanFirst)
            tool.ScanClicked();
        view.yearFrom = QLatin1String(c.from);
        view.yearTo = QLatin1String(c.to);
        tool.LoadSelectedClicked();
        EXPECT_EQ(state.messages.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(view.loads, *c.load ? QStringList{QLatin1String(c.load)} : QStringList{});
    }
    // Each load needs a scan again for another year.
    AddFarmsLogic& tool = open(true, {farmDir.path()});
    tool.ScanClicked();
    view.yearFrom = QStringLiteral("2011");
    tool.LoadSelectedClicked();
    // The load uses up the scan. A second load of 2011 is refused until there is a new one, while
    // the year in the list, 2012, could be loaded without it.
    EXPECT_FALSE(tool.FilesScanned());
    state.messages.clear();
    tool.LoadSelectedClicked();
    EXPECT_EQ(state.messages.texts(), QStringList{kScanBeforeLoadText});
}

TEST_F(AddFarmsLogicTest, FoldersAreKeptInTheSettingAndUnzipsRescan)
{
    const QString first = farmDir.filePath(QStringLiteral("first/"));
    // No closing slash, so the test sees that the logic adds it, and a comma, so that the text
    // kept in the setting has to tell a comma in a name from a break between folders.
    const QString second = farmDir.filePath(QStringLiteral("second, with a comma"));
    QDir().mkpath(first);
    QDir().mkpath(second);
    settings->AutoScanLdFiles = true;
    AddFarmsLogic& tool = open(false, {first});
    view.picked = second;
    tool.AddFolderClicked();
    const QStringList both = {first, second + QStringLiteral("/")};
    EXPECT_EQ(view.folders, both);
    EXPECT_TRUE(view.folderColumn);
    // Read back from the setting and not from the view, to show that the change was stored.
    EXPECT_EQ(DataFolderList(settings->GetDataDir(false)), both);
    // The lender's edition scans by itself when the list changes.
    EXPECT_EQ(view.scans.size(), 1);
    // The same folder again changes nothing.
    tool.AddFolderClicked();
    // The folder picked still lacks its slash and is recognised all the same. The scan count of 2
    // after the deletion below shows that this repeat started no scan either.
    EXPECT_EQ(view.folders, both);
    // The position in the list shown, so 0 removes the first folder and leaves the second.
    view.selectedFolder = 0;
    tool.DeleteFolderClicked();
    EXPECT_EQ(DataFolderList(settings->GetDataDir(false)), QStringList{both.at(1)});
    EXPECT_EQ(view.scans.size(), 2);

    // An unzip that ran adds its folder and scans; one closed without a
    // run does neither.  Its scan is no scan for the year check.
    AddFarmsLogic& benchmark = open(true, {first});
    // The view still holds the two scans of the lender's dialog.
    view.scans.clear();
    view.unzipDestination.clear();
    benchmark.UnzipClicked();
    EXPECT_TRUE(view.scans.isEmpty());
    view.unzipDestination = second;
    benchmark.UnzipClicked();
    EXPECT_EQ(view.folders, both);
    // No year proposed yet: the scan looks at every year.
    EXPECT_EQ(view.scans, QStringList{DataFolderText(both) + QStringLiteral("|0")});
    EXPECT_FALSE(benchmark.FilesScanned());
    // The controls have to be usable again once the unzip and its scan are over.
    EXPECT_TRUE(view.controlsEnabled);
}

TEST_F(AddFarmsLogicTest, PackagingNeedsASelectedFile)
{
    // Gives the dialog the year 2012 to propose, from a row that is in the list but not selected.
    seedScannedYear(2012);
    AddFarmsLogic& tool = open(true, {farmDir.path() + QStringLiteral("/")});
    tool.ZipClicked();
    tool.CreateDbcClicked();
    // Each button gives its own message, and no tool is started for either.
    EXPECT_EQ(state.messages.texts(), (QStringList{kSelectAtLeastOneFileText, kSelectAtLeastOneFileText}));
    EXPECT_TRUE(view.tools.isEmpty());
    const QString folder = farmDir.filePath(QStringLiteral("zip/"));
    QDir().mkpath(folder);
    QFile::copy(generated.files.at(0).path, folder + QStringLiteral("A.LDX"));
    QFile::copy(generated.files.at(1).path, folder + QStringLiteral("B.LDX"));
    // This scan goes past the dialog, so the year in its box is still the 2012 proposed when it
    // was opened.
    FarmScanner(*database, nullptr).Execute(folder, 0);
    tool.SelectAll(true);
    // Just A and B count after the scan; the seeded row is no longer among them.
    EXPECT_EQ(tool.SelectedCount(), 2);
    tool.ZipClicked();
    tool.CreateDbcClicked();
    // Both tools get the number of selected files and the year of the box. The DBC folder is the
    // one the dialog was opened with, not the zip folder that was scanned.
    EXPECT_EQ(view.tools,
              (QStringList{QStringLiteral("zip 2 2012"),
                           QStringLiteral("dbc 2 2012 ") + farmDir.path() + QStringLiteral("/")}));
    tool.SelectAll(false);
    EXPECT_EQ(tool.SelectedCount(), 0);
}

TEST_F(AddFarmsLogicTest, TheStatusPaneSaysWhatTheLastScanFound)
{
    EXPECT_EQ(LoadFarmsStatusLines(QStringLiteral("/farms/"), *database),
              (QStringList{QString(), kStatusPaneFolderText + QStringLiteral("/farms/"), QString(),
                           kStatusPaneNoInformationText}));
    // With counts set the pane lists them instead of saying that it has no information. The 0
    // files not loaded get no line, so 12 and 3 give two lines.
    database->SetFilesAvailable(12);
    database->SetFilesOutOfDate(3);
    database->SetFilesNotLoaded(0);
    // A single folder stands on the heading's own line; two or more get a line each, indented by
    // two spaces.
    EXPECT_EQ(
        LoadFarmsStatusLines(DataFolderText({QStringLiteral("/a b/"), QStringLiteral("/c/")}), *database),
        (QStringList{QString(), kStatusPaneFoldersText, QStringLiteral("  /a b/"), QStringLiteral("  /c/"), QString(),
                     QStringLiteral("12 Lindero files."), QStringLiteral("  3 may contain updated data.")}));
}

namespace {

// Runs the load a view would start.
class LoadingView : public RecordingAddFarmsView
{
public:
    explicit LoadingView(TVmLocalDatabaseFile& database) : m_database(database) { }
    // Replaces the recording, so loads stays empty in this view. The load is finished when the
    // call returns, and the logic goes on with the loaded database.
    void RunLoad(int from, int to) override { FarmLoadRun(m_database, nullptr).Execute(from, to); }

private:
    TVmLocalDatabaseFile& m_database;
};

} // namespace

TEST(AddFarmsLoadTest, TheRunTimeListsShowTheLoadedFarms)
{
    RegisterRankingDbServerModules(ServerModuleRegistry::Global());
    ReferenceDatabases references;
    RankingDbFolder folder;
    TestProgramState state;
    // Declared after the reference databases whose addresses it is given, and so destroyed before
    // them.
    TVmLocalDatabaseFile database(state, &references.vars.MasterListsDB(), &references.vars.MasterSetupDB(),
                                  &references.vars.VmCentralOptsDB(), true);
    // The database takes ownership of the builder, which is in place before the file is opened and
    // scanned.
    database.SetRunTimeDatasetBuilder(std::make_unique<ReportOptionDatasetBuilder>());
    ASSERT_TRUE(database.OpenLocalFile(folder.copyOfTemplate(), JetOleDbProvider, false));
    database.SetMyInternal_ThisIsVelmor(true);
    database.ScanDatabaseForStuff();
    // Walks the years list anew on each call, so the same function gives the state before and
    // after the load.
    const auto years = [&database] {
        QStringList list;
        TClientDataSet* rows = database.VelmorFileTables()->RunTimeOptions().RTcdsRepOptYears();
        for (rows->First(); !rows->Eof(); rows->Next())
            list << rows->FieldByName(QStringLiteral("Description"))->AsString();
        return list;
    };
    // Without this check, finding 2012 at the end would not prove that the load put it there.
    EXPECT_FALSE(years().contains(QStringLiteral("2012")));

    QTemporaryDir farms;
    QFile::copy(GeneratedFarmFiles::instance().files.at(0).path, farms.filePath(QStringLiteral("A.LDX")));
    // Fills the list before the dialog opens, so it proposes 2012 and can load that year without a
    // scan of its own.
    FarmScanner(database, nullptr).Execute(farms.path(), 2012);
    LoadingView view(database);
    AddFarmsLogic tool(database, references.vars.Settings(), state.messages, view);
    tool.Execute(QDate(2013, 3, 1));
    tool.SelectAll(true);
    tool.LoadSelectedClicked();
    EXPECT_TRUE(state.messages.texts().isEmpty()) << state.messages.texts().join('\n').toStdString();
    // Nothing between the load and this check refreshes the lists, so loading through the dialog
    // has to do it.
    EXPECT_TRUE(years().contains(QStringLiteral("2012"))) << years().join(',').toStdString();
}
