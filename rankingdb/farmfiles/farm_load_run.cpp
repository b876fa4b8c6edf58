/*
 * Loads the selected farm data files of the dataset cdsLdFileInfo into the open ranking database
 * and writes each outcome back to the file's row. Execute first settles the selected files whose
 * status rules out a load, then loads the others one by one inside a FarmImportRun. Once that run
 * has ended, it corrects the rows whose loads were undone and adjusts the database's file
 * counters. The steps share the dataset's cursor: loadCurrentRow acts on the row where Execute's
 * loop stands, while the settle methods walk the list themselves.
 */
#include "rankingdb/farmfiles/farm_load_run.h"

#include <QHash>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

#include "core/misc_ld_util.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_import_run.h"
#include "rankingdb/farmfiles/ld_file_status.h"
#include "rankingdb/tools/database_file_text_routines.h"

namespace {

// The import's step-log lines that say why a load failed begin so.
const QString kFailureLinePrefix = QStringLiteral("X. ");

// The text of a row's status; a file the scan could not open or read keeps
// the reader's reason with it.
QString statusText(TClientDataSet& list, int status)
{
    const bool hasReason = status == lfsUnableToOpen || status == lfsUnableToRead;
    return TextWithReason(LdFileStatusText(status, false),
                          hasReason ? list.FieldByName(QStringLiteral("StatusReason"))->AsString() : QString());
}

} // namespace

// The view may be null, so Execute tests it before use.
FarmLoadRun::FarmLoadRun(TVmLocalDatabaseFile& VmDbConn, FarmLoadView* view)
    : FDatabase(VmDbConn), FView(view), FVelmor(VmDbConn.MyInternal_ThisIsVelmor())
{ }

// Returns how many files were handed to the import, failed ones included. With five files
// selected, one of them unloadable and one failing during its load, the result is 4.
int FarmLoadRun::Execute(int FromYear, int ToYear)
{
    TClientDataSet& list = *FDatabase.cdsLdFileInfo;
    FNotes.clear();
    const int count = settleUnloadable();
    // Starts the run with the flag cleared, or already set when there is nothing to load. The loop
    // tests it only between rows, so a file whose load has begun is always completed.
    FbCancelCheck = count == 0;
    if (FView)
        FView->Start(count);
    int position = 0;
    // The files share one transaction, committed every few files, which
    // keeps a long run from writing the same pages again for every file.
    std::optional<FarmImportRun> run;
    // The constructor of FarmImportRun raises when no database is open, so a run is created only
    // when there is a file to load.
    if (count > 0)
        run.emplace(FDatabase);
    QHash<QString, int> statusBefore;
    for (list.First(); !list.Eof() && !FbCancelCheck; list.Next()) {
        if (!list.FieldByName(QStringLiteral("Selected"))->AsBoolean())
            continue;
        if (FView) {
            FView->ShowFile(list.FieldByName(QStringLiteral("FileName"))->AsString(), position + 1, count);
            FView->Repaint();
        }
        // The status must be kept before the load, because loadCurrentRow overwrites it on
        // success. The key joins path and name without a separator, the form in which settleUndone
        // looks files up in UndoneFiles.
        statusBefore.insert(list.FieldByName(QStringLiteral("FilePath"))->AsString() +
                                list.FieldByName(QStringLiteral("FileName"))->AsString(),
                            list.FieldByName(QStringLiteral("Status"))->AsInteger());
        loadCurrentRow(FromYear, ToYear);
        ++position;
        if (FView) {
            FView->StepProgress();
            FView->Repaint();
        }
    }
    // Finish makes the last commit, so only now is it certain which loads were kept. The undone
    // rows must be corrected before settleCounters, which would otherwise count them as loaded.
    if (run && !run->Finish())
        settleUndone(*run, statusBefore);
    settleCounters(statusBefore);
    list.First();
    return position;
}

// Moves each loaded file from the counter of its earlier status to the good ones. From 3 out of
// date, 5 good and 2 not loaded, one added and one updated file give 2, 7 and 1. Rows this run did
// not attempt are skipped, whatever result they hold.
void FarmLoadRun::settleCounters(const QHash<QString, int>& statusBefore)
{
    TClientDataSet& list = *FDatabase.cdsLdFileInfo;
    int outOfDate = FDatabase.FilesOutOfDate();
    int goodToGo = FDatabase.FilesGoodToGo();
    int notLoaded = FDatabase.FilesNotLoaded();
    for (list.First(); !list.Eof(); list.Next()) {
        const QString file = list.FieldByName(QStringLiteral("FilePath"))->AsString() +
            list.FieldByName(QStringLiteral("FileName"))->AsString();
        const auto before = statusBefore.constFind(file);
        if (before == statusBefore.cend() ||
            list.FieldByName(QStringLiteral("LoadResults"))->AsInteger() != lrLoadSuccessful)
            continue;
        // The file now counts where a scan would count it: in the database,
        // with its date.
        if (*before == lfsFilesToAdd)
            --notLoaded;
        else if (*before == lfsLoadedFileIsOlder || *before == lfsFilesToUpdate)
            --outOfDate;
        else if (*before == lfsFilesCurrent)
            --goodToGo;
        // For a file that was already current this cancels the decrement above, so reloading it
        // leaves the counter unchanged.
        ++goodToGo;
    }
    FDatabase.SetFilesOutOfDate(std::max(outOfDate, 0));
    FDatabase.SetFilesGoodToGo(goodToGo);
    FDatabase.SetFilesNotLoaded(std::max(notLoaded, 0));
}

// Puts back the earlier status of each file whose load was lost with a failed commit, and turns
// its result into lrLoadFailed, even if that result was lrDataIsCurrent.
void FarmLoadRun::settleUndone(const FarmImportRun& run, const QHash<QString, int>& statusBefore)
{
    TClientDataSet& list = *FDatabase.cdsLdFileInfo;
    const auto field = [&list](const char* name) { return list.FieldByName(QLatin1String(name)); };
    for (list.First(); !list.Eof(); list.Next()) {
        const QString filePath = field("FilePath")->AsString();
        const QString fileName = field("FileName")->AsString();
        const QString file = filePath + fileName;
        // The file being loaded when the commit failed has its result
        // already.
        if (!run.UndoneFiles().contains(file) || !statusBefore.contains(file) ||
            field("LoadResults")->AsInteger() == lrLoadFailed)
            continue;
        list.Edit();
        field("Status")->SetAsInteger(statusBefore.value(file));
        field("StatusDesc")->SetAsString(statusText(list, statusBefore.value(file)));
        field("LoadResults")->SetAsInteger(lrLoadFailed);
        field("LoadResultsDesc")->SetAsString(LoadResultText(lrLoadFailed, FVelmor));
        list.Post();
        FNotes.push_back({filePath, fileName, run.LastError()});
    }
}

// Gives each selected file that cannot be loaded its result and deselects it, so Execute's loop
// passes over it. The returned count covers the rows still selected and is the total shown as
// progress.
int FarmLoadRun::settleUnloadable()
{
    TClientDataSet& list = *FDatabase.cdsLdFileInfo;
    list.DisableControls();
    // The guard turns the controls back on even when an edit raises.
    const auto enable = qScopeGuard([&list] { list.EnableControls(); });
    int count = 0;
    for (list.First(); !list.Eof(); list.Next()) {
        if (!list.FieldByName(QStringLiteral("Selected"))->AsBoolean())
            continue;
        const int status = list.FieldByName(QStringLiteral("Status"))->AsInteger();
        if (IsLoadableStatus(status, FVelmor)) {
            ++count;
            continue;
        }
        const LoadResultCode result = LoadResultForStatus(status);
        list.Edit();
        list.FieldByName(QStringLiteral("Selected"))->SetAsBoolean(false);
        list.FieldByName(QStringLiteral("LoadResults"))->SetAsInteger(result);
        list.FieldByName(QStringLiteral("LoadResultsDesc"))
            ->SetAsString(TextWithReason(LoadResultText(result, FVelmor),
                                         list.FieldByName(QStringLiteral("StatusReason"))->AsString()));
        list.Post();
    }
    return count;
}

// Relies on the cursor still standing on the same row after the import, since the result is
// written to the current row.
void FarmLoadRun::loadCurrentRow(int FromYear, int ToYear)
{
    TClientDataSet& list = *FDatabase.cdsLdFileInfo;
    const auto field = [&list](const char* name) { return list.FieldByName(QLatin1String(name)); };
    const QString filePath = field("FilePath")->AsString();
    const QString fileName = field("FileName")->AsString();
    int result = lrLoadSuccessful;
    FDatabase.AddFarmToDatabase(filePath, fileName, field("FileDateTime")->AsDateTime(), field("FileId")->AsString(),
                                field("FbmFarmID")->AsInteger(), FromYear, ToYear, result);
    // Taken right after the load, before the next file adds its own lines to the step log.
    const QString note = failureNote();
    if (result != lrLoadSuccessful && !note.isEmpty())
        FNotes.push_back({filePath, fileName, note});
    // Status changes only on success; after any other result the file keeps the status it had.
    list.Edit();
    if (result == lrLoadSuccessful)
        field("Status")->SetAsInteger(lfsFilesCurrent);
    field("StatusDesc")->SetAsString(statusText(list, field("Status")->AsInteger()));
    field("LoadResults")->SetAsInteger(result);
    field("LoadResultsDesc")->SetAsString(LoadResultText(result, FVelmor));
    list.Post();
}

// Searches the log backwards, so the last failure line wins; without one the note is empty and
// loadCurrentRow adds nothing to FNotes.
QString FarmLoadRun::failureNote() const
{
    const QStringList& log = FDatabase.slAddFarmActivityLog;
    for (auto line = log.crbegin(); line != log.crend(); ++line) {
        // Trimming lets indented lines match: "  X. Disk full" yields "Disk full". A line with
        // nothing after the prefix loses its trailing space, no longer matches and is passed over.
        const QString text = line->trimmed();
        if (text.startsWith(kFailureLinePrefix))
            return text.mid(kFailureLinePrefix.size());
    }
    return QString();
}
