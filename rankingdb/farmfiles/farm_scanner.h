// The farm-file status scan: every farm data file of the data folders gets a
// row in the farm-file list of the open database file object
// (cdsLdFileInfo) with a status against the open ranking database (new,
// current, newer or older than what is loaded, a duplicate, unreadable, or
// not loadable for a stated reason; LdFileStatus), and the object's four
// counters are set for the status pane.  The scan dialog shows its progress
// through a FarmScanView and stops between files when asked to.
//
//     FarmScanner scanner(database, &view);
//     scanner.Execute(settings.GetDataDir(true), 0);   // 0: any year
//     // database.cdsLdFileInfo holds one row per file
//
// Per folder the ".LDX" files are listed first and, in the benchmark edition,
// the ".DBC" extracts after them (file names match in any letter case).  A
// file of a name seen before in this scan keeps its duplicate status (15 to
// 19, 23) whatever reading it finds, unless it cannot be opened (21).  A
// file that cannot be opened (21) or read (24) says why: the reader's
// reason follows the status text and is kept in StatusReason.  In the
// benchmark edition SorvikYear holds the year of the analysis a file was
// judged by: its latest loadable one, or the year asked.
// Folder names may hold commas, blanks and apostrophes: rows are picked by
// their place in the list, never by a filter text.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class FarmFileSource;
class TClientDataSet;
class TVmLocalDatabaseFile;

// What the scan dialog shows while the scan works.
class FarmScanView
{
public:
    virtual ~FarmScanView() = default;
    virtual void ShowFolder(const QString& folder) = 0;
    // The files found in the folder; the progress runs from 1 to count.
    virtual void ShowFileCount(int count) = 0;
    virtual void StepProgress() = 0;
    // Lets the dialog repaint and take a click on Cancel (which calls
    // FarmScanner::Cancel).
    virtual void Repaint() = 0;
};

class FarmScanner
{
public:
    // view may be null (no dialog).
    FarmScanner(TVmLocalDatabaseFile& VmDbConn, FarmScanView* view);
    ~FarmScanner();
    FarmScanner(const FarmScanner&) = delete;
    FarmScanner& operator=(const FarmScanner&) = delete;

    // Scans the folders of sFileLoc (comma text, a name with a comma or
    // blank in double quotes) for the analysis year (0: any) and answers
    // True once it has run through; the counters are stored then.  An
    // error outside the reading of one file (the ranking database's
    // FileInfo cannot be read) raises, and the counters are not stored.
    bool Execute(const QString& sFileLoc, int iAnalysisYear);
    // Stops the scan before the next file; the rows not read keep status
    // 20 ("Unknown").  Later folders are still searched for files.
    void Cancel() { FbCancelCheck = true; }

private:
    struct Counters
    {
        int available = 0, outOfDate = 0, goodToGo = 0, notLoaded = 0;
    };
    // A loaded file of the ranking database (its FileInfo row).
    struct LoadedFile
    {
        QString fileName, fileId;
        int farmId = 0;
        QString dateModified; // storage text
    };
    // What the scan has seen of a file of one name.
    struct SeenName
    {
        QString ext;
        QString dateTime; // storage text
    };
    // What one file's reading found.
    struct FileReading;
    // What the duplicate walk compares of each row of the list, kept beside
    // it in the list's order.
    struct RowKeys
    {
        QString fileId, tenantId;
        int farmId = 0, state = 0, county = 0;
    };

    int listFolder(const QString& folder, const QString& ext);
    void appendRow(const QString& folder, const QString& fileName, const QString& ext, const QDateTime& modified,
                   int status);
    void readLoadedFiles();
    void scanFolderRows(int firstRow, int rowCount, int iAnalysisYear);
    void scanRow(FarmFileSource& file, int iAnalysisYear);
    int decide(FarmFileSource& file, FileReading& reading, int iAnalysisYear);
    int decideBenchmark(FarmFileSource& file, FileReading& reading, int iAnalysisYear);
    int compareWithDatabase(FileReading& reading);
    int dateStatus(const LoadedFile& loaded);
    int duplicateWalk(const FileReading& reading);
    void storeReading(const FileReading& reading, int status);
    // Statuses 24 and 21, with the reader's reason.
    void storeUnreadable(const FileReading& reading, const QString& reason);
    void storeUnopened(const QString& reason);

    TVmLocalDatabaseFile& FDatabase;
    TClientDataSet& FList;
    FarmScanView* FView;
    bool FVelmor;
    bool FbCancelCheck = false;
    Counters FCounters;
    QHash<QString, SeenName> FSeenNames;
    std::vector<RowKeys> FRows;
    std::vector<LoadedFile> FLoadedFiles;
    QHash<QString, int> FLoadedByName;
    QHash<QString, int> FLoadedById; // upper case
};
