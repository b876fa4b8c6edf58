// ZIP archives of farm data files, for moving them between sites: an archive
// holds each file under its bare name, compressed with deflate.
//
//     FarmZipArchive archive(ZipArchivePath("Farms.zip", defaultFolder));
//     archive.AddFile(path);               // for each file
//     archive.Close();                     // written here, all or nothing
//
//     FarmUnzipReport report;
//     if (!ExtractFarmZip(archivePath, destination, overwrite, report))
//         ... the archive is corrupt or no ZIP file: report it, go on ...
//
// Extraction keeps every file inside the destination folder: an entry whose
// name has a folder part ("..", an absolute path, "sub/Farm.LDX") is refused
// and listed, never written.  A file of the same name is replaced only when
// asked; each file is written aside and renamed over the name when whole, so
// a damaged entry leaves no half file and a symbolic link already under the
// name is replaced, never written through.  Archives are never deleted.
// Archives and extracted files grow aside (platform/system/aside_file.h):
// what a run killed half-way left is removed by the next run on the same
// names.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class AsideFile;
class MessageSink;
class TClientDataSet;
struct zip;

// The archive path for a typed name: its folder (defaultFolder when it has
// none), its name without the extension and ".ZIP".
QString ZipArchivePath(const QString& typedName, const QString& defaultFolder);

class FarmZipArchive
{
public:
    // Begins a new archive at archivePath; an existing file there is
    // replaced only when Close succeeds.  Raises Exception when the archive
    // cannot be begun.
    explicit FarmZipArchive(const QString& archivePath);
    // Discards an archive that was not closed.
    ~FarmZipArchive();
    FarmZipArchive(const FarmZipArchive&) = delete;
    FarmZipArchive& operator=(const FarmZipArchive&) = delete;

    // Adds the file under its bare name; raises Exception for a file that
    // cannot be read.
    void AddFile(const QString& path);
    // Writes the archive; raises Exception when it cannot be written (the
    // archive is then discarded).
    void Close();
    const QString& Path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<AsideFile> m_aside;
    zip* m_archive = nullptr;
};

// What extracting one archive did.
struct FarmUnzipReport
{
    QStringList extracted;    // file names written
    QStringList keptExisting; // file names not replaced
    QStringList refusedNames; // entry names with a folder part
};

// Extracts every file entry of the archive into the folder.  False when the
// folder does not exist, the archive cannot be opened or an entry cannot be
// read whole (what was extracted before stays; the report says what).
bool ExtractFarmZip(const QString& archivePath, const QString& folder, bool overwrite, FarmUnzipReport& report);

// Whether an entry name is a bare file name that stays inside the folder.
bool IsBareEntryName(const QString& name);

// The "*.ZIP" files of a folder (any letter case), in name order; none for
// a folder that does not exist.
QStringList ZipFilesIn(const QString& folder);

// "Create Zip File": the selected rows' files of the farm-file list into
// the archive named typedName (its folder defaultFolder when it has none).
// An empty name and an existing archive without overwrite are told and
// end the run; answers the archive's path, empty when none was made.
// stepped is called after each file.  Raises Exception when a file cannot
// be read or the archive written (no archive is then left).
QString ZipSelectedFiles(TClientDataSet& list, const QString& typedName, const QString& defaultFolder, bool overwrite,
                         MessageSink& messages, const std::function<void()>& stepped = {});

// "Unzip All Files": every archive into the destination folder; an archive
// that cannot be read is told and skipped, and entries refused for their
// folder parts are told.  starting is called with each archive's file name
// before it, stepped after it.  Answers the files extracted.
QStringList UnzipAll(const QStringList& archives, const QString& destination, bool overwrite, MessageSink& messages,
                     const std::function<void(const QString&)>& starting = {},
                     const std::function<void()>& stepped = {});
