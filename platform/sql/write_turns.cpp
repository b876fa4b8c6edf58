/*
 * Shows a waiting writer as a shared lock on one byte, held through an open descriptor, and finds
 * waiters by probing that byte. The locks belong to open file descriptions, so objects within one
 * process see each other's marks, and an object sees its own: StopWaiting has to come before
 * LetWaitingWritersIn.
 */
#include "platform/sql/write_turns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <fcntl.h>
#include <unistd.h>

#include "platform/sql/database_file_lock.h"

namespace {

constexpr int kPollMs = 2;

struct flock waitMark(short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 1;
    lock.l_len = 1;
    return lock;
}

} // namespace

WriteTurns::WriteTurns(const QString& databaseFile)
    : m_lockFile(QFile::encodeName(DatabaseFileLock::LockFileName(databaseFile)))
{ }

WriteTurns::~WriteTurns()
{
    StopWaiting();
}

void WriteTurns::StartWaiting()
{
    if (m_waitFd >= 0)
        return;
    // Never made here: the lock file belongs to the programs that have the
    // database open.
    const int fd = ::open(m_lockFile.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct flock mark = waitMark(F_RDLCK);
    if (fcntl(fd, F_OFD_SETLK, &mark) != 0) {
        ::close(fd);
        return;
    }
    m_waitFd = fd;
}

void WriteTurns::StopWaiting()
{
    if (m_waitFd < 0)
        return;
    ::close(m_waitFd); // the mark goes with the descriptor
    m_waitFd = -1;
}

bool WriteTurns::OthersWaiting()
{
    const int fd = ::open(m_lockFile.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A write lock conflicts with any shared mark, but F_OFD_GETLK only asks and takes nothing, so
    // l_type becomes F_UNLCK when nobody waits.
    struct flock probe = waitMark(F_WRLCK);
    const bool waiting = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return waiting;
}

void WriteTurns::LetWaitingWritersIn(int maxMs)
{
    QElapsedTimer clock;
    clock.start();
    while (OthersWaiting() && clock.elapsed() < maxMs)
        QThread::msleep(kPollMs);
}
