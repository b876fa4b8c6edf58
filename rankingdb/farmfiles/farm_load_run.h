// One run of the farm loading tool: the selected rows of the farm-file list
// (cdsLdFileInfo of the open database file object) are loaded one after
// another through AddFarmToDatabase, as one FarmImportRun (each file whole or
// not at all, the files committed a few at a time), and every row gets its
// load result; files a failed commit took back get lrLoadFailed and their
// earlier status again.  Selected rows whose scan status may not be
// loaded are unselected and given the load result of their status
// (LoadResultForStatus) without loading.  The progress dialog shows the
// run through a FarmLoadView; Stop ends it after the file being loaded, so
// no file is ever half-loaded.  The scan's counters of the database file
// object (what the status pane shows) move the loaded files to the current
// ones.
//
//     FarmLoadRun run(database, &view);
//     run.Execute(2012, 2012);
//     // each row: LoadResults, LoadResultsDesc; a row loaded with result 1
//     // shows status 3 ("Files that are current")
//     for (const FarmLoadRun::Note& note : run.Notes()) ... why a file failed ...
#pragma once

#include <QHash>
#include <QString>
#include <vector>

class FarmImportRun;
class TVmLocalDatabaseFile;

class FarmLoadView
{
public:
    virtual ~FarmLoadView() = default;
    // The number of files to load, before the first.
    virtual void Start(int count) = 0;
    // The file about to be loaded and its place ("3 of 12").
    virtual void ShowFile(const QString& fileName, int position, int count) = 0;
    virtual void StepProgress() = 0;
    // Lets the dialog repaint and take a click on Stop (which calls
    // FarmLoadRun::Stop).
    virtual void Repaint() = 0;
};

class FarmLoadRun
{
public:
    // Why a file did not load, as the load's step log says it.
    struct Note
    {
        QString filePath, fileName;
        QString text;
    };

    // view may be null.
    FarmLoadRun(TVmLocalDatabaseFile& VmDbConn, FarmLoadView* view);

    // Loads the selected rows within FromYear..ToYear (0: no bound).
    // Answers the number of files the load was tried on.
    int Execute(int FromYear, int ToYear);
    void Stop() { FbCancelCheck = true; }
    bool Stopped() const { return FbCancelCheck; }
    const std::vector<Note>& Notes() const { return FNotes; }

private:
    int settleUnloadable();
    void loadCurrentRow(int FromYear, int ToYear);
    QString failureNote() const;
    // Marks the rows whose loads the run's failed commit undid.
    void settleUndone(const FarmImportRun& run, const QHash<QString, int>& statusBefore);
    // The status pane's counts follow the files that are loaded now, as
    // the next scan would count them.
    void settleCounters(const QHash<QString, int>& statusBefore);

    TVmLocalDatabaseFile& FDatabase;
    FarmLoadView* FView;
    bool FVelmor;
    bool FbCancelCheck = false;
    std::vector<Note> FNotes;
};
