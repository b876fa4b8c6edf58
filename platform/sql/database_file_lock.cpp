#include "platform/sql/database_file_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A holder that leaves takes the exclusive lock for a moment to learn
// whether it is the last one; a lock seen during such a moment is no
// program's.  Only a lock that is still there after these tries counts.
constexpr int kTries = 10;
constexpr int kPauseMs = 20;

// The mark of a program that has the database open (shared) or claims it
// (exclusive): the lock file's first byte.  Its second byte is the mark of a
// writer waiting for its turn (write_turns.h).
struct flock openMark(short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return lock;
}

bool isConflict(int error)
{
    return error == EAGAIN || error == EACCES;
}

// The descriptor still names the file at that path: its last holder did not
// remove it between our opening and our locking it.
bool stillThere(int fd, const QByteArray& path)
{
    struct stat opened = {};
    struct stat named = {};
    return fstat(fd, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino;
}

// Some descriptor, of this program or another, holds a lock on the lock file.
bool lockFileHeld(const QByteArray& path)
{
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe = openMark(F_WRLCK);
    const bool held = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    close(fd);
    return held;
}

bool lockFileHeldForAWhile(const QByteArray& path)
{
    for (int i = 0; i < kTries; ++i) {
        if (!lockFileHeld(path))
            return false;
        QThread::msleep(kPauseMs);
    }
    return true;
}

// Another connection is reading or writing in the database right now.
bool engineBusy(const QString& databaseFile)
{
    if (!QFileInfo(databaseFile).isFile())
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return busy;
}

} // namespace

DatabaseFileLock::~DatabaseFileLock()
{
    Release();
}

QString DatabaseFileLock::LockFileName(const QString& databaseFile)
{
    return databaseFile + QStringLiteral("-lock");
}

DatabaseFileLock::Outcome DatabaseFileLock::acquire(const QString& lockFile, bool exclusive)
{
    const QByteArray path = QFile::encodeName(lockFile);
    for (int attempt = 0; attempt < kTries; ++attempt) {
        int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // A lock file another user made may be readable only: enough to
        // share, not to claim.
        if (fd < 0 && !exclusive && errno == EACCES)
            fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Outcome::Unavailable;
        struct flock lock = openMark(exclusive ? F_WRLCK : F_RDLCK);
        if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            const int error = errno;
            close(fd);
            if (!isConflict(error))
                return Outcome::Unavailable;
            QThread::msleep(kPauseMs);
            continue;
        }
        if (stillThere(fd, path)) {
            m_fd = fd;
            m_lockFile = lockFile;
            return Outcome::Held;
        }
        close(fd);
    }
    return Outcome::Conflict;
}

bool DatabaseFileLock::Share(const QString& databaseFile)
{
    Release();
    return acquire(LockFileName(databaseFile), false) != Outcome::Conflict;
}

bool DatabaseFileLock::ClaimExclusive(const QString& databaseFile)
{
    Release();
    const QString lockFile = LockFileName(databaseFile);
    switch (acquire(lockFile, true)) {
    case Outcome::Conflict:
        return false;
    case Outcome::Unavailable:
        if (lockFileHeldForAWhile(QFile::encodeName(lockFile)))
            return false;
        break;
    case Outcome::Held:
        break;
    }
    // A program that does not take these locks still shows in the engine's
    // own while it works in the file.
    if (engineBusy(databaseFile)) {
        Release();
        return false;
    }
    return true;
}

void DatabaseFileLock::Release()
{
    if (m_fd < 0)
        return;
    // Only the last holder gets the exclusive lock; with it, nobody can be
    // relying on the file any more.
    struct flock lock = openMark(F_WRLCK);
    const QByteArray path = QFile::encodeName(m_lockFile);
    if (fcntl(m_fd, F_OFD_SETLK, &lock) == 0 && stillThere(m_fd, path))
        unlink(path.constData());
    close(m_fd);
    m_fd = -1;
    m_lockFile.clear();
}

bool DatabaseFileInUse(const QString& databaseFile)
{
    return lockFileHeldForAWhile(QFile::encodeName(DatabaseFileLock::LockFileName(databaseFile))) ||
        engineBusy(databaseFile);
}
