// The rules of the farm loading tool's dialog ("Add or Update Client Lindero
// Data"): the default year, the two editions' year boxes, the folder list
// kept in the data-folder setting, the scans, selecting rows, the checks
// before the packaging tools and before a load, and the load itself with
// the rebuild of the run-time lists.  The dialog widget is thin: it shows
// what this class tells its AddFarmsView and hands it the clicks.
//
//     AddFarmsLogic logic(database, settings, messages, view);
//     logic.Execute(QDate::currentDate());  // fills the view
//     logic.ScanClicked();                  // "Scan Folder(s)"
//     logic.LoadSelectedClicked();          // "Load Selected Files"
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class MessageSink;
class TVMProgramSettings;
class TVmLocalDatabaseFile;

// The lines of the status pane of the farm data: the data folders and what
// the last scan found.
QStringList LoadFarmsStatusLines(const QString& dataDir, const TVmLocalDatabaseFile& database);

class AddFarmsView
{
public:
    virtual ~AddFarmsView() = default;
    // The folder list, and whether the grid shows its "Folder" column.
    virtual void ShowFolders(const QStringList& folders, bool showFolderColumn) = 0;
    // The benchmark edition offers the packaging tools and one analysis
    // year; the lender's edition a range of years.  A year of 0 leaves its
    // box empty.
    virtual void ShowEdition(bool velmor, int yearFrom, int yearTo) = 0;
    // The year the tool proposes after a scan that looked at every year.
    virtual void SetYearFrom(int year) = 0;
    virtual QString YearFromText() const = 0;
    virtual QString YearToText() const = 0;
    // Ends an edit of the grid's check box that is still open.
    virtual void PostPendingEdit() = 0;
    virtual void SetControlsEnabled(bool enabled) = 0;
    // The selected folder in the list (-1: none).
    virtual int SelectedFolder() const = 0;
    // The folder picker; empty when cancelled.
    virtual QString PickFolder() = 0;

    // The tools the dialog starts.  RunScan shows the scan's progress
    // dialog and runs the scan of the folders; RunLoad the progress dialog
    // of a load.  RunUnzip answers True (with the destination folder) when
    // the unzip dialog was closed after a run.
    virtual void RunScan(const QString& folders, int year) = 0;
    virtual void RunLoad(int fromYear, int toYear) = 0;
    virtual bool RunUnzip(QString& destination) = 0;
    virtual void RunZip(int fileCount, int year) = 0;
    virtual void RunDbc(int fileCount, int year, const QString& startingFolder) = 0;
    // The list changed as a whole (scan, load, selection).
    virtual void ListChanged() = 0;
};

class AddFarmsLogic
{
public:
    AddFarmsLogic(TVmLocalDatabaseFile& database, TVMProgramSettings& settings, MessageSink& messages,
                  AddFarmsView& view);

    // The calendar's analysis year: the current year from July on, the
    // year before until June.
    static int DefaultYear(const QDate& today);

    // Fills the view as the dialog opens.  The year proposed is the
    // calendar's when the data holds it, else the latest year it holds
    // (ProposedAnalysisYear): in the benchmark edition the data is the last
    // scan's files (with none scanned yet the box stays empty, so the first
    // scan looks at every year and then proposes one); in the lender's
    // edition it is the open database, and the range runs from three years
    // before the year proposed to the year after it.
    void Execute(const QDate& today);

    void AddFolderClicked();
    void DeleteFolderClicked();
    void UnzipClicked();
    void ScanClicked();
    void SelectAll(bool selected);
    void ZipClicked();
    void CreateDbcClicked();
    void LoadSelectedClicked();

    // The number of ticked rows (the grid's footer).
    int SelectedCount() const;
    bool FilesScanned() const { return bFilesScanned; }
    int LastLoadYear() const { return iLastLoadYear; }
    const QStringList& Folders() const { return m_folders; }

private:
    bool velmor() const;
    static int yearOf(const QString& text);
    void showFolders();
    // The folder list became the data-folder setting; write it, and scan
    // when the lender's edition scans by itself.
    void foldersChanged();
    void scan();
    // The latest year of each file the last scan read (benchmark edition).
    QList<int> scannedYears() const;
    // The years of the open database's farm-years.
    QList<int> databaseYears() const;
    // After a scan of every year: the year the files propose goes into the
    // empty box, and the files are scanned again for it when some file's
    // latest year is another.
    void proposeScannedYear(const QString& folders);
    // The ticked rows for a packaging tool; none is told.
    int packagingCount();

    TVmLocalDatabaseFile& m_database;
    TVMProgramSettings& m_settings;
    MessageSink& m_messages;
    AddFarmsView& m_view;
    QStringList m_folders;
    bool bFilesScanned = false;
    int iLastLoadYear = 0;
    int m_calendarYear = 0;
};
