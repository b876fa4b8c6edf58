#include "platform/sql/database_compaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/aside_file.h"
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

bool WriteCompactedCopy(const QString& fileName, const QString& copy, QString* error)
{
    try {
        writeCheckedCopy(fileName, copy);
    } catch (const Exception& e) {
        return fail(error, e.Message());
    }
    return true;
}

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

    // A compaction that was killed left its full-size copy.
    RemoveStaleAsideFiles(file.absoluteFilePath());
    AsideFile copy(file.absoluteFilePath());
    QString reason;
    if (!copy.Open(&reason))
        return fail(error, QStringLiteral("No copy can be made in %1: %2").arg(folder, reason));
    if (!WriteCompactedCopy(file.absoluteFilePath(), copy.FileName(), error))
        return false;
    // The database keeps who may read and write it.
    if (!copy.Commit(&reason, QString(), file.absoluteFilePath()))
        return fail(error, QStringLiteral("The compacted copy cannot replace %1: %2").arg(fileName, reason));
    return true;
}
