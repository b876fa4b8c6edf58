// The farm-file scan over folders of generated farm files: the status each
// file gets in both editions (what the file holds, what the ranking database
// has loaded, same-name files and farm or GUID duplicates among the files),
// the counters, Cancel, and folder names that hold commas, blanks and
// apostrophes.
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include "core/misc_ld_util.h"
#include "core/orsel_program_settings.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/system_environment.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/farm_load_run.h"
#include "rankingdb/farmfiles/farm_scanner.h"
#include "rankingdb/farmfiles/ld_file_status.h"
#include "rankingdb/tests/farm_import_fixture.h"
#include "rankingdb/tools/database_file_text_routines.h"
#include "testing/test_files.h"

namespace {

// A file placed into a scanned folder: a generated file of that case under
// a name of the test's choosing.
struct Placed
{
    // The case picks the content and the name is free, so one generated file can stand under
    // several names and a name can hold the wrong file.
    FarmFileCase fileCase;
    const char* name;
};

// The values of one list row, copied out so that a test can compare them after the list has moved
// on or been filled by another scan.
struct ScanRow
{
    QString folder, fileName;
    int status;
};

// Cancels the scan after a number of files.
class CancellingView : public FarmScanView
{
public:
    // The number counts progress steps: 1 cancels at the first step. The counter is compared with
    // 0 after it is lowered, so a start of 0 or less does not cancel.
    CancellingView(int filesBeforeCancel) : m_left(filesBeforeCancel) { }
    // The scanner is created inside scan(), after the view, so scan() fills this in before it
    // starts. StepProgress uses it unchecked, and it must not be used once scan() has returned.
    FarmScanner* scanner = nullptr;
    QStringList folders;
    // One entry for each folder shown, in the order of the calls, so a test can see which folders
    // were searched after a cancel.
    QList<int> counts;

    void ShowFolder(const QString& folder) override { folders << folder; }
    void ShowFileCount(int count) override { counts << count; }
    void StepProgress() override
    {
        if (--m_left == 0)
            scanner->Cancel();
    }
    void Repaint() override { }

private:
    int m_left;
};

} // namespace

class FarmScannerTest : public FarmImportTest
{
public:
    // The cases' set-up steps reach the fixture through these.
    const GeneratedFarmFiles& files() const { return generated; }

    // A folder below the test's folder holding the files.
    QString folderWith(const QString& name, const std::vector<Placed>& placed)
    {
        // Places copies, never the generated files themselves, so a test may change, date or
        // delete them without harm to other tests.
        const QString folder = farmDir.filePath(name);
        QDir().mkpath(folder);
        for (const Placed& file : placed) {
            const QString path = QDir(folder).filePath(QLatin1String(file.name));
            // QFile::copy does not overwrite, so a file of that name from an earlier call has to
            // go first.
            QFile::remove(path);
            EXPECT_TRUE(QFile::copy(generated.file(file.fileCase).path, path));
            // A copy takes over the permissions of its source. The set-up steps change the
            // databases and set file times, which needs write permission.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        // The closing delimiter lets the tests write folder + "A.LDX", and it is also the form in
        // which the scan reports the folder.
        return IncludeTrailingPathDelimiter(folder);
    }

    static void setModified(const QString& path, const QDateTime& moment)
    {
        QFile file(path);
        // Qt sets a file time only on an open file. ReadWrite does not truncate, so the content
        // stays as it was.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(moment, QFileDevice::FileModificationTime));
    }

    // Loads one placed file as the loading tool does, with its file time
    // unless another is given.
    void loadPlaced(const QString& folder, const char* name, const GeneratedFarmFile& like, int year,
                    const QDateTime& fileDate = QDateTime())
    {
        // The details of the generated file are kept and only the path is replaced, so the placed
        // copy is loaded as the file it was copied from.
        GeneratedFarmFile file = like;
        file.path = QDir(folder).filePath(QLatin1String(name));
        // The year is both the first and the last of the range. A failed load ends only this
        // helper, so the test goes on and its status check then fails as well.
        ASSERT_EQ(load(file, year, year, QString(), fileDate), lrLoadSuccessful) << logText();
    }

    // Scans the folders with a new scanner and reads the resulting list from the first row to the
    // last. The rows come back in list order, which the tests rely on when they compare statuses
    // by position.
    std::vector<ScanRow> scan(const QStringList& folders, int year = 0, FarmScanView* view = nullptr)
    {
        FarmScanner scanner(*database, view);
        // The cast gives null for no view and for a view of another kind, so only a cancelling
        // view is handed the scanner, and it has it before Execute can report progress.
        if (auto* cancelling = dynamic_cast<CancellingView*>(view))
            cancelling->scanner = &scanner;
        // The folders are joined into one text, as the scanner expects them. Execute also returns
        // true for a scan that was cancelled.
        EXPECT_TRUE(scanner.Execute(DataFolderText(folders), year));
        std::vector<ScanRow> rows;
        TClientDataSet& list = *database->cdsLdFileInfo;
        for (list.First(); !list.Eof(); list.Next()) {
            const int status = list.FieldByName(QStringLiteral("Status"))->AsInteger();
            // Checked here for every row of every scan, so no test needs to do it: the text shown
            // is the text of the status, with the reason added where the row has one.
            EXPECT_EQ(list.FieldByName(QStringLiteral("StatusDesc"))->AsString(),
                      TextWithReason(LdFileStatusText(status, false),
                                     list.FieldByName(QStringLiteral("StatusReason"))->AsString()));
            rows.push_back({list.FieldByName(QStringLiteral("FilePath"))->AsString(),
                            list.FieldByName(QStringLiteral("FileName"))->AsString(), status});
        }
        return rows;
    }

    static QList<int> statuses(const std::vector<ScanRow>& rows)
    {
        QList<int> result;
        for (const ScanRow& row : rows)
            result << row.status;
        return result;
    }
};

TEST_F(FarmScannerTest, GivesEachFileItsStatus)
{
    const GeneratedFarmFile& regular = generated.file(FarmFileCase::Regular);
    // Each case places its files, runs its own step if it has one, scans, and compares one status
    // per file. Cases that differ only in the edition stand together where the edition changes the
    // result, as with a missing analyst name.
    const struct
    {
        const char* name;
        bool velmor;
        std::vector<Placed> files; // scanned in name order
        int year;
        // Run before the scan, with the folder.
        std::function<void(FarmScannerTest&, const QString&)> before;
        QList<int> expected;
    } cases[] = {
        {"new file", true, {{FarmFileCase::Regular, "A.LDX"}}, 0, {}, {lfsFilesToAdd}},
        {"new file, lender's edition", false, {{FarmFileCase::Regular, "A.LDX"}}, 0, {}, {lfsFilesToAdd}},
        {"no analyst name", true, {{FarmFileCase::NoAnalystName, "A.LDX"}}, 0, {}, {lfsNoAnalystName}},
        {"no analyst name, lender's edition", false, {{FarmFileCase::NoAnalystName, "A.LDX"}}, 0, {}, {lfsFilesToAdd}},
        {"no year released", true, {{FarmFileCase::NotReleased, "A.LDX"}}, 0, {}, {lfsNoDataForYear}},
        {"no analysis of the year asked", true, {{FarmFileCase::Regular, "A.LDX"}}, 1990, {}, {lfsNoDataForYear}},
        {"older file version", true, {{FarmFileCase::OldFileVersion, "A.LDX"}}, 0, {}, {lfsOlderFileVersion}},
        {"older file version, lender's edition",
         false,
         {{FarmFileCase::OldFileVersion, "A.LDX"}},
         0,
         {},
         {lfsOlderFileVersion}},
        {"no benchmark tenant", true, {{FarmFileCase::NoTenant, "A.LDX"}}, 0, {}, {lfsSorvikNeedsPreview}},
        {"not a farm analysis file",
         true,
         {{FarmFileCase::CommercialBorrower, "A.LDX"}},
         0,
         {},
         {lfsInvalidLinderoFile}},
        {"commercial file, lender's edition",
         false,
         {{FarmFileCase::CommercialBorrower, "A.LDX"}},
         0,
         {},
         {lfsFilesToAdd}},
        {"no database", true, {{FarmFileCase::Unreadable, "A.LDX"}}, 0, {}, {lfsUnableToOpen}},
        // Opens, but a table the scan reads is gone.
        {"unreadable",
         true,
         {{FarmFileCase::Regular, "A.LDX"}},
         0,
         [](FarmScannerTest&, const QString& folder) {
             // The change works on the placed copy, so a description with nothing but its path is
             // enough.
             GeneratedFarmFile file;
             file.path = folder + QStringLiteral("A.LDX");
             // Renaming the table leaves a valid database that opens, which is what separates this
             // status from lfsUnableToOpen.
             change(file, {QStringLiteral("ALTER TABLE FM_GENIN RENAME TO FM_GENIN_Old")});
         },
         {lfsUnableToRead}},
        {"loaded and unchanged",
         true,
         {{FarmFileCase::Regular, "A.LDX"}},
         0,
         [&regular](FarmScannerTest& t, const QString& folder) { t.loadPlaced(folder, "A.LDX", regular, 2012); },
         {lfsFilesCurrent}},
        {"loaded, the file changed since",
         true,
         {{FarmFileCase::Regular, "A.LDX"}},
         0,
         [&regular](FarmScannerTest& t, const QString& folder) {
             // The load records the file's time, and only then is the file dated a day ahead. The
             // other way round the load would record the new time and the file would count as
             // current.
             t.loadPlaced(folder, "A.LDX", regular, 2012);
             setModified(folder + QStringLiteral("A.LDX"), QDateTime::currentDateTime().addDays(1));
         },
         {lfsFilesToUpdate}},
        {"loaded from a later file",
         false,
         {{FarmFileCase::Regular, "A.LDX"}},
         0,
         [&regular](FarmScannerTest& t, const QString& folder) {
             t.loadPlaced(folder, "A.LDX", regular, 2012);
             // Here the file is set back to 2001 after the load, so the database holds the later
             // date of the two.
             setModified(folder + QStringLiteral("A.LDX"), QDateTime(QDate(2001, 1, 1), QTime(8, 0)));
         },
         {lfsLoadedFileIsOlder}},
        {"another file of the loaded name",
         true,
         {{FarmFileCase::Regular, "A.LDX"}},
         0,
         [](FarmScannerTest& t, const QString& folder) {
             const GeneratedFarmFile& other = t.files().file(FarmFileCase::DuplicateFarmId);
             // The second A.LDX has to lie in another folder, as the names are equal. It is a
             // subfolder of the scanned one, and the single expected status shows that the scan
             // does not go down into it.
             const QString elsewhere = folder + QStringLiteral("elsewhere/");
             QDir().mkpath(elsewhere);
             QFile::copy(other.path, elsewhere + QStringLiteral("A.LDX"));
             t.loadPlaced(elsewhere, "A.LDX", other, 2012);
         },
         {lfsDifferentSorvikLoaded}},
        // The benchmark edition knows the file's farm and finds it again
        // under a new name.
        {"loaded under another name",
         true,
         {{FarmFileCase::Regular, "B.LDX"}},
         0,
         [&regular](FarmScannerTest& t, const QString& folder) {
             // The file is loaded under the name A.LDX and that copy is then removed, so the scan
             // sees B.LDX only.
             QFile::copy(folder + QStringLiteral("B.LDX"), folder + QStringLiteral("A.LDX"));
             // The copy has a file time of its own, so the time of B.LDX is passed for the load;
             // with another date the file would not count as current.
             t.loadPlaced(folder, "A.LDX", regular, 2012, QFileInfo(folder + QStringLiteral("B.LDX")).lastModified());
             QFile::remove(folder + QStringLiteral("A.LDX"));
         },
         {lfsFilesCurrent}},
        {"loaded under another name, lender's edition",
         false,
         {{FarmFileCase::Regular, "B.LDX"}},
         0,
         [&regular](FarmScannerTest& t, const QString& folder) {
             QFile::copy(folder + QStringLiteral("B.LDX"), folder + QStringLiteral("A.LDX"));
             // The set-up is that of the case before, but in this edition the file is not
             // recognised as the one loaded, and its GUID makes it a duplicate.
             t.loadPlaced(folder, "A.LDX", regular, 0, QFileInfo(folder + QStringLiteral("B.LDX")).lastModified());
             QFile::remove(folder + QStringLiteral("A.LDX"));
         },
         {lfsDuplicateFarmFileGuid}},
        // Another file of the same farm (tenant, farm ID, state, county)
        // is loaded.
        {"farm already in the database",
         true,
         {{FarmFileCase::Regular, "B.LDX"}},
         0,
         [](FarmScannerTest& t, const QString& folder) {
             const QString regular = folder + QStringLiteral("B.LDX");
             // The regular file placed by the table only holds the name; another generated file
             // takes its place, because this case needs one that shares its farm with the file
             // loaded below.
             QFile::remove(regular);
             QFile::copy(t.files().files.at(1).path, regular);
             const GeneratedFarmFile& farm = t.files().file(FarmFileCase::DuplicateFarmId);
             // This file is loaded straight from its own folder. The text from qPrintable lives
             // until the end of the statement, which is as long as the call needs it.
             t.loadPlaced(QFileInfo(farm.path).absolutePath(), qPrintable(farm.fileName), farm, 2012);
         },
         {lfsDuplicateFarmId}},
        // Among the files: the one read later is the duplicate.
        {"farm of another file",
         true,
         {{FarmFileCase::DuplicateFarmId, "B.LDX"}},
         0,
         [](FarmScannerTest& t, const QString& folder) {
             // A.LDX is added after B.LDX but comes first in name order, so it is read first and
             // B.LDX becomes the duplicate.
             QFile::copy(t.files().files.at(1).path, folder + QStringLiteral("A.LDX"));
         },
         {lfsFilesToAdd, lfsDuplicateFarmId}},
        {"GUID of another file",
         true,
         {{FarmFileCase::DuplicateFileGuid, "B.LDX"}},
         0,
         [](FarmScannerTest& t, const QString& folder) {
             // Same order as in the case before, but these two share the file GUID instead of the
             // farm.
             QFile::copy(t.files().files.at(2).path, folder + QStringLiteral("A.LDX"));
         },
         {lfsFilesToAdd, lfsDuplicateFarmFileGuid}},
        // An empty GUID meets the file's own row, which has none yet.
        {"no file GUID",
         true,
         {{FarmFileCase::Regular, "A.LDX"}},
         0,
         [](FarmScannerTest&, const QString& folder) {
             GeneratedFarmFile file;
             file.path = folder + QStringLiteral("A.LDX");
             change(file, {QStringLiteral("UPDATE CustomerInfo SET Customer_Guid = ''")});
         },
         {lfsDuplicateFarmFileGuid}},
    };
    // The number gives each case a folder of its own, so files and subfolders of one case cannot
    // turn up in the scan of the next.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases load farms, and what is loaded decides the status, so each case begins
        // anew. The edition is set after that, as it is at the other restart in these tests.
        restart();
        setVelmor(c.velmor);
        const QString folder = folderWith(QStringLiteral("case%1").arg(++n), c.files);
        // An empty function means that the case needs no step. The step runs after the files are
        // placed, since it changes or replaces them, and before the scan that has to see the
        // result.
        if (c.before)
            c.before(*this, folder);
        EXPECT_EQ(statuses(scan({folder}, c.year)), c.expected);
    }
}

TEST_F(FarmScannerTest, SameNamedFilesKeepTheirDuplicateStatus)
{
    setVelmor(true);
    const QDateTime moment(QDate(2012, 8, 1), QTime(10, 0));
    const QString first =
        folderWith(QStringLiteral("first"), {{FarmFileCase::Regular, "Farm.LDX"}, {FarmFileCase::Regular, "Farm.DBC"}});
    // An extract without a farm file of its name in the folder. It is judged on its own and can be
    // added, while Farm.DBC is measured against Farm.LDX.
    ASSERT_TRUE(QFile::copy(generated.files.at(1).path, first + QStringLiteral("Other.DBC")));
    const QString same = folderWith(QStringLiteral("same"), {{FarmFileCase::Regular, "Farm.LDX"}});
    // The ending is in lower case, so this file is found to be a duplicate only if names are
    // compared without regard to case.
    const QString newer = folderWith(QStringLiteral("newer"), {{FarmFileCase::Regular, "Farm.ldx"}});
    const QString older = folderWith(QStringLiteral("older"), {{FarmFileCase::Regular, "Farm.LDX"}});
    const QString broken = folderWith(QStringLiteral("broken"), {{FarmFileCase::Unreadable, "Farm.LDX"}});
    // Equal times have to be set, as copies made one after the other would differ. The unreadable
    // file gets the same time too, so its date alone would make it a same-date duplicate.
    for (const QString& path : {first + "Farm.LDX", same + "Farm.LDX", broken + "Farm.LDX"})
        setModified(path, moment);
    setModified(first + "Farm.DBC", moment.addSecs(-60));
    setModified(newer + "Farm.ldx", moment.addSecs(60));
    setModified(older + "Farm.LDX", moment.addSecs(-60));

    // The folder order matters: the file in "first" is listed first and is the one the later files
    // of its name are dated against.
    const std::vector<ScanRow> rows = scan({first, same, newer, older, broken});
    // Extracts are listed after the farm files of their folder; a file of
    // the same name keeps its duplicate status although it reads well,
    // unless it does not open at all.
    const QList<int> expected = {lfsFilesToAdd,         lfsDbcOldDate,       lfsFilesToAdd,  lfsDuplicateSameDate,
                                 lfsDuplicateNewerDate, lfsDuplicateOldDate, lfsUnableToOpen};
    // Against 10:00 for the first Farm.LDX, the extract of 9:59 is old, the copy of 10:00 has the
    // same date, the one of 10:01 is newer and the one of 9:59 older.
    EXPECT_EQ(statuses(rows), expected);
    EXPECT_EQ(rows[1].fileName, QStringLiteral("Farm.DBC"));
    EXPECT_EQ(rows[2].fileName, QStringLiteral("Other.DBC"));

    // The lender's edition reads no extracts.
    restart();
    setVelmor(false);
    // The folder still holds both extracts, so a single status shows that they are left out of the
    // list and not just marked.
    EXPECT_EQ(statuses(scan({first})), QList<int>{lfsFilesToAdd});
}

TEST_F(FarmScannerTest, CountsWhatItFoundForTheStatusPane)
{
    setVelmor(true);
    const QString folder = folderWith(QStringLiteral("counted"),
                                      {{FarmFileCase::Regular, "A.LDX"},
                                       {FarmFileCase::Regular, "B.LDX"},
                                       {FarmFileCase::Regular, "C.LDX"},
                                       {FarmFileCase::OldFileVersion, "D.LDX"}});
    // A loaded and current; B loaded from another file of its name; C new.
    loadPlaced(folder, "A.LDX", generated.file(FarmFileCase::Regular), 2012);
    // A different generated file under the name B.LDX, kept in a folder that is not scanned. After
    // its load the database knows the name B.LDX with other content than the scanned file has.
    const QString otherFolder = folderWith(QStringLiteral("other"), {{FarmFileCase::DuplicateFarmId, "B.LDX"}});
    loadPlaced(otherFolder, "B.LDX", generated.file(FarmFileCase::DuplicateFarmId), 2012);
    // A.LDX and C.LDX were placed as copies of one file, so C.LDX would be a duplicate. Another
    // generated file takes its place to make it truly new.
    QFile::remove(folder + QStringLiteral("C.LDX"));
    QFile::copy(generated.files.at(2).path, folder + QStringLiteral("C.LDX"));

    const std::vector<ScanRow> rows = scan({folder});
    EXPECT_EQ(statuses(rows),
              (QList<int>{lfsFilesCurrent, lfsDifferentSorvikLoaded, lfsFilesToAdd, lfsOlderFileVersion}));
    // The counters add up: 4 files found are 1 current, 0 changed since their load and 3 not
    // loaded.
    EXPECT_EQ(database->FilesAvailable(), 4);
    EXPECT_EQ(database->FilesGoodToGo(), 1);
    EXPECT_EQ(database->FilesOutOfDate(), 0);
    // 13, a new file and an old version.
    EXPECT_EQ(database->FilesNotLoaded(), 3);
}

TEST_F(FarmScannerTest, CancelLeavesTheRestUnknownAndStillCounts)
{
    setVelmor(false);
    const QString first = folderWith(
        QStringLiteral("first"),
        {{FarmFileCase::Regular, "A.LDX"}, {FarmFileCase::NotReleased, "B.LDX"}, {FarmFileCase::NoTenant, "C.LDX"}});
    const QString second = folderWith(QStringLiteral("second"), {{FarmFileCase::NoAnalystName, "D.LDX"}});
    // The view cancels at the first progress step, which comes after A.LDX has been given its
    // status.
    CancellingView view(1);
    const std::vector<ScanRow> rows = scan({first, second}, 0, &view);
    // Files that were not read keep lfsUnknown but stay in the list. In this edition each of them
    // would otherwise have been given another status.
    EXPECT_EQ(statuses(rows), (QList<int>{lfsFilesToAdd, lfsUnknown, lfsUnknown, lfsUnknown}));
    // The later folder is still searched and shown.
    EXPECT_EQ(view.folders, (QStringList{first, second}));
    EXPECT_EQ(view.counts, (QList<int>{3, 1}));
    // The two counters part after a cancel: all 4 files were found, but only A.LDX counts as not
    // loaded, as nothing is known of the other three.
    EXPECT_EQ(database->FilesAvailable(), 4);
    EXPECT_EQ(database->FilesNotLoaded(), 1);
}

TEST_F(FarmScannerTest, FolderNamesWithCommasBlanksAndApostrophes)
{
    // In this edition a file without a tenant or without a released year can still be added. The
    // three folders can thus hold three different farms, which do not become duplicates of each
    // other, and all expect one status.
    setVelmor(false);
    const QString comma = folderWith(QStringLiteral("North, farms"), {{FarmFileCase::Regular, "A.LDX"}});
    const QString apostrophe = folderWith(QStringLiteral("O'Brien's farms"), {{FarmFileCase::NoTenant, "B.LDX"}});
    const QString quote = folderWith(QStringLiteral("The \"old\" files"), {{FarmFileCase::NotReleased, "C.LDX"}});
    // All three names travel in one folder text, so a comma inside a name must not split it, and
    // quotes or apostrophes must not end it early.
    const std::vector<ScanRow> rows = scan({comma, apostrophe, quote});
    // Stops the test here if a name was split or lost, since the lines below read the rows by
    // index.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].folder, comma);
    EXPECT_EQ(rows[1].folder, apostrophe);
    EXPECT_EQ(rows[2].folder, quote);
    for (const ScanRow& row : rows)
        EXPECT_EQ(row.status, lfsFilesToAdd) << row.fileName.toStdString();
}

// Files the scan cannot open are listed with the reader's reason, and a
// load of them says the same: genuine Access files with a database password,
// damaged, or without farm tables, and a file that is no database.
TEST_F(FarmScannerTest, FilesThatDoNotOpenSayWhy)
{
    setVelmor(true);
    const QString folder = folderWith(QStringLiteral("refused"), {{FarmFileCase::Unreadable, "A_NoDatabase.LDX"}});
    // Copies a shared Access file into the folder under a new name and, where bytes are given,
    // alters that many at the offset. With no bytes the copy stays as it is.
    const auto accessCopy = [&folder](const char* source, const char* name, qint64 at, const QByteArray& bytes) {
        const QString path = folder + QLatin1String(name);
        EXPECT_TRUE(QFile::copy(SharedTestDataFile(QStringLiteral("access/") + QLatin1String(source)), path));
        // The copy may be read-only like its source, and the change below has to open it for
        // writing.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (bytes.isEmpty())
            return;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The bytes are read with peek, which leaves the position at the offset, so the later
        // write goes over the same bytes without a second seek.
        ASSERT_TRUE(file.seek(at));
        // XOR, so the byte differs from what the file held.
        QByteArray changed = file.peek(bytes.size());
        // A mask byte other than 0 changes any byte it meets: 0x00 becomes 0x5a and 0x5a becomes
        // 0x00. Writing a fixed value could hit a byte that held it already.
        for (qsizetype i = 0; i < changed.size(); ++i)
            changed[i] = char(changed[i] ^ bytes[i]);
        file.write(changed);
    };
    // The password lies masked in the header; page 2 holds the catalogue.
    accessCopy("DateTestDatabase.mdb", "B_Password.LDX", 0x42, QByteArray(1, char(0x61)));
    // Pages of 4096 bytes are counted from 0, so page 2 starts at byte 8192, and the mask covers
    // exactly that page.
    accessCopy("ASampleDatabase.accdb", "C_Damaged.LDX", 2 * 4096, QByteArray(4096, char(0x5a)));
    accessCopy("nwind.mdb", "D_NoFarmTables.LDX", 0, {});

    const QString unable = LdFileStatusText(lfsUnableToOpen, false);
    // The reasons stand in the order of the files. The letters A to D at the front of the names
    // fix that order, because the scan lists a folder by name.
    const QStringList reasons = {kNotFarmFileFormText, kAccessFilePasswordText, kAccessFileDamagedText,
                                 kNoFarmTablesText + QStringLiteral("CustomerInfo.")};
    const std::vector<ScanRow> rows = scan({folder}, 2012);
    ASSERT_EQ(rows.size(), 4u);
    TClientDataSet& list = *database->cdsLdFileInfo;
    list.First();
    // The list and the copied rows are stepped together, so index i stands for the same file in
    // both and in the reasons.
    for (int i = 0; i < 4; ++i, list.Next()) {
        SCOPED_TRACE(rows[size_t(i)].fileName.toStdString());
        EXPECT_EQ(rows[size_t(i)].status, lfsUnableToOpen);
        EXPECT_EQ(list.FieldByName(QStringLiteral("StatusDesc"))->AsString(), unable + QStringLiteral(": ") + reasons[i]);
        // The files are selected although they cannot be opened, so that the load run takes them
        // up and has to give its own result.
        list.Edit();
        list.FieldByName(QStringLiteral("Selected"))->SetAsBoolean(true);
        list.Post();
    }

    // The run works on the list the scan left behind and writes its results into the same rows, so
    // the list must not be filled again in between.
    FarmLoadRun(*database, nullptr).Execute(2012, 2012);
    const QString willNotLoad = LoadResultText(lrWillNotLoadData, true);
    list.First();
    for (int i = 0; i < 4; ++i, list.Next()) {
        EXPECT_EQ(list.FieldByName(QStringLiteral("LoadResults"))->AsInteger(), lrWillNotLoadData);
        EXPECT_EQ(list.FieldByName(QStringLiteral("LoadResultsDesc"))->AsString(),
                  willNotLoad + QStringLiteral(": ") + reasons[i]);
        // The load adds its result beside the scan's finding: the status text, with its reason, is
        // the same as before the run.
        EXPECT_EQ(list.FieldByName(QStringLiteral("StatusDesc"))->AsString(), unable + QStringLiteral(": ") + reasons[i]);
    }
}
