/*
 * Writes and unpacks ZIP archives through libzip in such a way that a finished file takes its
 * final name only at the end. On the writing side a FarmZipArchive is begun, takes files through
 * AddFile and is written in Close; its m_archive is non-null just while the archive is open. On
 * the reading side ExtractFarmZip walks the entries and hands each accepted one to extractEntry,
 * noting the outcome in a report. Writing failures raise Exception, while extraction failures come
 * back as false, so ZipSelectedFiles stops at the first problem and UnzipAll goes on to the next
 * archive.
 */
#include "rankingdb/farmfiles/farm_zip.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "platform/dataset/client_data_set.h"
#include "platform/system/aside_file.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/farmfiles/farm_data_texts.h"

namespace {

// The archive grows in this companion of the aside file.
const QString kArchiveSuffix = QStringLiteral("zip");

QString zipError(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

QString archiveError(zip* archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

} // namespace

QString ZipArchivePath(const QString& typedName, const QString& defaultFolder)
{
    const QFileInfo name(typedName.trimmed());
    const bool hasFolder = typedName.contains(QLatin1Char('/')) || typedName.contains(QLatin1Char('\\'));
    // A name without folder goes into the default folder, not into a folder
    // of its own name that would usually not exist.
    const QString folder = hasFolder ? name.absolutePath() : QDir(defaultFolder).absolutePath();
    // Just the last extension is dropped, whatever it is: "Farms.2012.zip" gives "Farms.2012.ZIP",
    // but "Farms.2012" gives "Farms.ZIP".
    const QString base = name.suffix().isEmpty() ? name.fileName() : name.completeBaseName();
    return IncludeTrailingPathDelimiter(folder) + base + QStringLiteral(".ZIP");
}

FarmZipArchive::FarmZipArchive(const QString& archivePath) : m_path(archivePath)
{
    // A package that was killed half-way left its archive aside.
    RemoveStaleAsideFiles(archivePath);
    m_aside = std::make_unique<AsideFile>(archivePath);
    QString reason;
    if (!m_aside->Open(&reason))
        throw Exception(QStringLiteral("The ZIP file %1 cannot be created: %2").arg(archivePath, reason));
    int code = 0;
    // libzip writes the archive only on close, into a temporary file of its
    // own beside the one named here; both carry the aside file's name, so
    // what a killed run leaves is found and removed by the next one.
    m_archive =
        zip_open(QFile::encodeName(m_aside->Companion(kArchiveSuffix)).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // Without an archive there is no object to ask for the error, so the text comes from the bare
    // code. It is copied into a QString before zip_error_fini releases the error. The destructor
    // does not run when a constructor throws; m_archive is null here and the unique_ptr releases
    // m_aside.
    if (!m_archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString message = zipError(&error);
        zip_error_fini(&error);
        throw Exception(QStringLiteral("The ZIP file %1 cannot be created: %2").arg(archivePath, message));
    }
}

FarmZipArchive::~FarmZipArchive()
{
    // Drops the archive without writing it. This runs before m_aside is destroyed, so libzip lets
    // go of its file first.
    if (m_archive)
        zip_discard(m_archive);
}

void FarmZipArchive::AddFile(const QString& path)
{
    if (!m_archive)
        throw Exception(QStringLiteral("The ZIP file %1 is closed.").arg(m_path));
    // Checked up front because libzip reads the contents only in Close, where a failure could no
    // longer be tied to this path.
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        throw Exception(QStringLiteral("The file %1 cannot be read.").arg(path));
    // Offset 0 and length -1 mean the whole file. The source only refers to the file, which
    // therefore must stay in place until Close.
    zip_source_t* source = zip_source_file(m_archive, QFile::encodeName(path).constData(), 0, -1);
    if (!source)
        throw Exception(QStringLiteral("The file %1 cannot be read: %2").arg(path, archiveError(m_archive)));
    // Entries are keyed by bare name, so of two files with the same name from different folders
    // the one added later remains.
    const zip_int64_t index =
        zip_file_add(m_archive, file.fileName().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // The archive takes ownership of the source only when the add succeeds; after a failure it
    // must be freed here.
    if (index < 0) {
        zip_source_free(source);
        throw Exception(QStringLiteral("The file %1 cannot be added: %2").arg(path, archiveError(m_archive)));
    }
    // The last argument 0 asks for the default deflate level, not for storing uncompressed.
    zip_set_file_compression(m_archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
}

void FarmZipArchive::Close()
{
    if (!m_archive)
        return;
    // A failed zip_close leaves the archive allocated, so it is discarded here, after its message
    // has been read. Clearing m_archive keeps the destructor from discarding it again.
    if (zip_close(m_archive) != 0) {
        const QString message = archiveError(m_archive);
        zip_discard(m_archive);
        m_archive = nullptr;
        m_aside->Discard();
        throw Exception(QStringLiteral("The ZIP file %1 cannot be written: %2").arg(m_path, message));
    }
    // A successful zip_close has already freed the archive.
    m_archive = nullptr;
    const QString written = m_aside->Companion(kArchiveSuffix);
    if (!PathTaken(written)) {
        // libzip writes no archive without entries: the old one goes, as
        // replacing it with nothing would.
        m_aside->Discard();
        QFile::remove(m_path);
        return;
    }
    QString reason;
    if (!m_aside->Commit(&reason, written))
        throw Exception(QStringLiteral("The ZIP file %1 cannot be written: %2").arg(m_path, reason));
}

bool IsBareEntryName(const QString& name)
{
    // The colon rules out drive names such as "C:Farm.LDX". Folder entries such as "sub/" fail on
    // their slash.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
        !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

namespace {

// Writes one entry to target through a file aside, which then takes the
// target's name: a link already under that name is replaced, never written
// through.  False when the entry cannot be read whole.
bool extractEntry(zip* archive, zip_uint64_t index, const QString& target)
{
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry)
        return false;
    const auto closeEntry = qScopeGuard([entry] { zip_fclose(entry); });
    RemoveStaleAsideFiles(target);
    AsideFile aside(target);
    if (!aside.Open())
        return false;
    QFile out;
    // The handle stays owned by the aside file, so closing this QFile does not close it.
    if (!out.open(aside.Handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return false;
    char buffer[64 * 1024];
    while (true) {
        // Returns the bytes read, 0 at the end and a negative number on an error, which includes a
        // checksum mismatch noticed at the end. An entry of 150,000 bytes takes at least three
        // reads, for example 65,536, 65,536 and 18,928, before the 0.
        const zip_int64_t read = zip_fread(entry, buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (out.write(buffer, read) != read)
            return false;
    }
    // Buffered bytes may fail to reach the disk only now, so this is tested before Commit gives
    // the file its name.
    if (!out.flush())
        return false;
    out.close();
    return aside.Commit();
}

} // namespace

bool ExtractFarmZip(const QString& archivePath, const QString& folder, bool overwrite, FarmUnzipReport& report)
{
    // No folder would mean the program's current folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the directory with the entry headers and refuse an
    // inconsistent archive before anything is extracted.
    zip* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        return false;
    const auto closeArchive = qScopeGuard([archive] { zip_discard(archive); });
    const QDir destination(folder);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // libzip converts names it takes for an older encoding, so the result is UTF-8 in either
        // case.
        const char* rawName = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rawName)
            return false;
        const QString name = QString::fromUtf8(rawName);
        if (!IsBareEntryName(name)) {
            report.refusedNames << name;
            continue;
        }
        const QString target = destination.filePath(name);
        // A link under the name counts, also one that leads nowhere.
        if (PathTaken(target) && !overwrite) {
            report.keptExisting << name;
            continue;
        }
        // The first unreadable entry ends the run; later entries are not tried.
        if (!extractEntry(archive, zip_uint64_t(i), target))
            return false;
        report.extracted << name;
    }
    return true;
}

QStringList ZipFilesIn(const QString& folder)
{
    const QDir dir(folder);
    // An empty path makes QDir stand for the current folder, which exists, so it is tested
    // separately.
    if (folder.isEmpty() || !dir.exists())
        return {};
    QStringList archives;
    // QDir matches name filters without regard to case unless told otherwise, so "farms.zip" is
    // found too.
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("*.ZIP")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        archives << file.absoluteFilePath();
    return archives;
}

QString ZipSelectedFiles(TClientDataSet& list, const QString& typedName, const QString& defaultFolder, bool overwrite,
                         MessageSink& messages, const std::function<void()>& stepped)
{
    if (typedName.trimmed().isEmpty()) {
        messages.information(LdTranslate(kNoZipNameText));
        return QString();
    }
    const QString path = ZipArchivePath(typedName, defaultFolder);
    // With overwrite the archive is replaced only once the new one is whole.
    if (QFileInfo::exists(path) && !overwrite) {
        messages.information(LdTranslate(kZipExistsText) + path + LdTranslate(kZipExistsEndText));
        return QString();
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    FarmZipArchive archive(path);
    for (list.First(); !list.Eof(); list.Next()) {
        if (!list.FieldByName(QStringLiteral("Selected"))->AsBoolean())
            continue;
        // The two fields are joined without a separator, so FilePath has to end with one. If
        // AddFile raises, unwinding destroys the archive unwritten and the list stays on the
        // failing row.
        archive.AddFile(list.FieldByName(QStringLiteral("FilePath"))->AsString() +
                        list.FieldByName(QStringLiteral("FileName"))->AsString());
        if (stepped)
            stepped();
    }
    list.First();
    archive.Close();
    return path;
}

QStringList UnzipAll(const QStringList& archives, const QString& destination, bool overwrite, MessageSink& messages,
                     const std::function<void(const QString&)>& starting, const std::function<void()>& stepped)
{
    QStringList extracted;
    for (const QString& archive : archives) {
        const QString name = QFileInfo(archive).fileName();
        if (starting)
            starting(name);
        FarmUnzipReport report;
        if (!ExtractFarmZip(archive, destination, overwrite, report))
            messages.error(Format(LdTranslate(kUnzipFailedText), {name}));
        if (!report.refusedNames.isEmpty())
            messages.warning(
                Format(LdTranslate(kUnzipRefusedText), {name, report.refusedNames.join(QLatin1Char('\n'))}));
        // Also reached after a failure, so files written before the damaged entry are counted.
        extracted << report.extracted;
        if (stepped)
            stepped();
    }
    return extracted;
}
