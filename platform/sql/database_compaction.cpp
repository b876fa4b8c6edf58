#include "platform/sql/database_compaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/text/delphi_exception.h"

namespace {

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// The owner's write permission decides, as for opening a database: a user the
// system would let write anyway (an administrator) gets the same answer.
bool mayWrite(const QFileInfo& info)
{
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Writes the compacted copy of the database to the empty file `copy` and
// checks it; raises with the engine's reason.
void writeCheckedCopy(const QString& fileName, const QString& copy)
{
    {
        TSqlConnection source;
        // Read-write, so that the engine can first finish what a program that
        // died in the middle of a change left in its journal.
        source.Open(fileName, TSqlConnection::omReadWrite);
        SqlStatement vacuum(source, QStringLiteral("VACUUM INTO ?"));
        vacuum.bind(0, copy);
        vacuum.execute();
    }
    TSqlConnection result;
    result.Open(copy, TSqlConnection::omReadOnly);
    SqlStatement check(result, QStringLiteral("PRAGMA integrity_check"));
    const QString verdict = check.step() ? check.columnText(0) : QString();
    if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("The compacted copy failed its check: %1").arg(verdict));
}

} // namespace

bool CompactDatabaseFile(const QString& fileName, QString* error)
{
    const QFileInfo file(fileName);
    if (!file.isFile())
        return fail(error, QStringLiteral("The database %1 does not exist.").arg(fileName));
    if (!mayWrite(file))
        return fail(error, QStringLiteral("The database %1 is read-only.").arg(fileName));
    const QString folder = file.absolutePath();
    if (!mayWrite(QFileInfo(folder)))
        return fail(error, QStringLiteral("The folder %1 may not be written.").arg(folder));

    // A name of its own in the same folder (so the rename stays on one file
    // system); it goes away by itself unless it has become the database.
    QTemporaryFile copy(folder + QStringLiteral("/TEMP") + file.fileName() + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return fail(error, QStringLiteral("No copy can be made in %1: %2").arg(folder, copy.errorString()));
    try {
        writeCheckedCopy(file.absoluteFilePath(), copy.fileName());
    } catch (const Exception& e) {
        return fail(error, e.Message());
    }
    if (::fsync(copy.handle()) != 0)
        return fail(error, systemError());
    // The database keeps who may read and write it.
    copy.setPermissions(file.permissions());
    const QByteArray from = QFile::encodeName(copy.fileName());
    const QByteArray to = QFile::encodeName(file.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0)
        return fail(error, QStringLiteral("The compacted copy cannot replace %1: %2").arg(fileName, systemError()));
    copy.setAutoRemove(false);
    // The new name is on the disk before the step counts as done.
    syncPath(folder, O_RDONLY | O_DIRECTORY);
    return true;
}
