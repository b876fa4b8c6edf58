#include "platform/system/aside_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kCreateTries = 10;
const QString kPrefix = QStringLiteral("TEMP");

// The lock that marks a running job: one byte at the start of the file.  It
// does not meet the database engine's own locks, which lie far beyond, so a
// database the engine writes aside keeps its mark meanwhile.  The lock
// belongs to the open descriptor, not to the process, and ends with it (also
// when the process is killed).
bool lockByte(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The descriptor still names the file at that path: nobody removed it
// between its opening and its locking.
bool stillThere(int fd, const QByteArray& path)
{
    struct stat opened = {};
    struct stat named = {};
    return fstat(fd, &opened) == 0 && lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// What a new file of this process gets: read and write for all, less the
// process's mask.  Read from the process status, as setting the mask to learn
// it would change it for every thread meanwhile.
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    mode_t mask = 022;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
        }
    }
    return 0666 & ~mask;
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool regularFile(const QByteArray& path)
{
    struct stat info = {};
    return lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The entries of the folder whose names begin with prefix, whatever they are.
QStringList namesStartingWith(const QString& folder, const QString& prefix)
{
    QStringList names;
    const QStringList all =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : all) {
        if (name.startsWith(prefix))
            names << name;
    }
    return names;
}

// Removes the files named "<aside file>.<anything>" (not folders).
void removeCompanions(const QString& asideFile)
{
    const QFileInfo aside(asideFile);
    for (const QString& name : namesStartingWith(aside.absolutePath(), aside.fileName() + QLatin1Char('.'))) {
        const QByteArray path = QFile::encodeName(QDir(aside.absolutePath()).filePath(name));
        struct stat info = {};
        if (lstat(path.constData(), &info) == 0 && !S_ISDIR(info.st_mode))
            unlink(path.constData());
    }
}

} // namespace

AsideFile::AsideFile(QString target) : m_target(std::move(target))
{ }

AsideFile::~AsideFile()
{
    Discard();
}

bool AsideFile::Open(QString* error)
{
    Discard();
    const QFileInfo target(m_target);
    const QString folder = target.absolutePath();
    const QString pattern = QDir(folder).filePath(kPrefix + target.fileName() + QStringLiteral(".XXXXXX"));
    for (int attempt = 0; attempt < kCreateTries; ++attempt) {
        QByteArray name = QFile::encodeName(pattern);
        const int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return fail(error, QStringLiteral("No file can be made in %1: %2").arg(folder, systemError()));
        // A job clearing stale files may have taken this one between its
        // making and its locking: then it is gone, and another name is tried.
        if (!lockByte(fd) || !stillThere(fd, name)) {
            ::close(fd);
            continue;
        }
        fchmod(fd, newFileMode());
        m_fd = fd;
        m_fileName = QFile::decodeName(name);
        return true;
    }
    return fail(error, QStringLiteral("No file can be made in %1.").arg(folder));
}

QString AsideFile::Companion(const QString& suffix) const
{
    return m_fileName + QLatin1Char('.') + suffix;
}

bool AsideFile::Commit(QString* error, const QString& written, const QString& keepPermissionsOf)
{
    if (m_fd < 0)
        return fail(error, QStringLiteral("Nothing was written for %1.").arg(m_target));
    const QString source = written.isEmpty() ? m_fileName : written;
    const QByteArray from = QFile::encodeName(source);
    bool synced = false;
    if (source == m_fileName) {
        synced = ::fsync(m_fd) == 0;
    } else {
        const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
        synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!synced) {
        const QString reason = systemError();
        Discard();
        return fail(error, QStringLiteral("%1 cannot be written: %2").arg(m_target, reason));
    }
    struct stat kept = {};
    if (!keepPermissionsOf.isEmpty() && stat(QFile::encodeName(keepPermissionsOf).constData(), &kept) == 0)
        chmod(from.constData(), kept.st_mode & 07777);
    // One rename: the target's name shows the old file or the whole new one,
    // and a link under that name is replaced, not followed.
    if (std::rename(from.constData(), QFile::encodeName(m_target).constData()) != 0) {
        const QString reason = systemError();
        Discard();
        return fail(error, QStringLiteral("%1 cannot be put in place: %2").arg(m_target, reason));
    }
    syncFolder(QFileInfo(m_target).absolutePath());
    removeCompanions(m_fileName);
    if (source != m_fileName)
        unlink(QFile::encodeName(m_fileName).constData());
    ::close(m_fd);
    m_fd = -1;
    m_fileName.clear();
    return true;
}

void AsideFile::Discard()
{
    if (m_fd < 0)
        return;
    // The companions first: a job killed in between leaves its aside file,
    // by which the next job finds them.
    removeCompanions(m_fileName);
    unlink(QFile::encodeName(m_fileName).constData());
    ::close(m_fd);
    m_fd = -1;
    m_fileName.clear();
}

QStringList RemoveStaleAsideFiles(const QString& target)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{6}(\\..*)?$"));
    const QFileInfo info(target);
    const QDir folder(info.absolutePath());
    const QString prefix = kPrefix + info.fileName() + QLatin1Char('.');
    QStringList asideFiles;
    QStringList companions;
    for (const QString& name : namesStartingWith(folder.absolutePath(), prefix)) {
        const QString rest = name.mid(prefix.size());
        if (!shape.match(rest).hasMatch())
            continue;
        (rest.size() == 6 ? asideFiles : companions) << name;
    }
    QStringList removed;
    QStringList running;
    for (const QString& name : asideFiles) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        if (!regularFile(path))
            continue;
        const int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Taking the lock is the test: a running job holds it.
        if (lockByte(fd) && stillThere(fd, path)) {
            for (const QString& companion : std::as_const(companions)) {
                if (companion.startsWith(name + QLatin1Char('.')) &&
                    unlink(QFile::encodeName(folder.filePath(companion)).constData()) == 0)
                    removed << companion;
            }
            unlink(path.constData());
            removed << name;
        } else {
            running << name;
        }
        ::close(fd);
    }
    // Companions whose aside file went before them (a job killed between
    // the two removals).
    for (const QString& name : companions) {
        const QString owner = name.left(prefix.size() + 6);
        if (running.contains(owner) || PathTaken(folder.filePath(owner)))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat st = {};
        if (lstat(path.constData(), &st) == 0 && !S_ISDIR(st.st_mode) && unlink(path.constData()) == 0)
            removed << name;
    }
    return removed;
}

bool PathTaken(const QString& path)
{
    struct stat info = {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}
