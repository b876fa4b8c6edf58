#include "shell/database_file_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString kStagingSuffix = QStringLiteral(".tmp");

// The engine's files beside a database.
void removeDatabaseFiles(const QString& path)
{
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(side));
}

} // namespace

bool ReplaceFileWithCopy(const QString& source, const QString& target, QString& reason)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        reason = in.errorString();
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        reason = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            reason = in.errorString();
            out.cancelWriting();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            reason = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        reason = out.errorString();
        return false;
    }
    // The template is installed read-only; the new database must not be.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return true;
}

NewDatabaseStaging::NewDatabaseStaging(const QString& folder) : m_folder(QDir(folder).absolutePath())
{ }

NewDatabaseStaging::~NewDatabaseStaging()
{
    if (!m_path.isEmpty() && !m_moved)
        removeDatabaseFiles(m_path);
    m_hold.Release();
}

bool NewDatabaseStaging::Reserve(QString& reason)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString path = m_folder + QLatin1Char('/') + kNewDatabaseStagingPrefix +
            QString::number(QRandomGenerator::global()->generate64(), 16) + kStagingSuffix;
        // Marked open before it exists, so that no cleaner takes it for a
        // leftover between its making and its filling.
        if (!m_hold.Share(path))
            continue;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_path = path;
            return true;
        }
        reason = file.errorString();
        m_hold.Release();
        if (file.exists())
            continue;
        return false;
    }
    if (reason.isEmpty())
        reason = QStringLiteral("no free name for a new database");
    return false;
}

bool NewDatabaseStaging::MoveTo(const QString& target, QString& reason)
{
    // rename() replaces the target in one step; the staging file lies in
    // the target's folder, so on the same file system.
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_moved = true;
    return true;
}

void RemoveStaleNewDatabases(const QString& folder)
{
    const QDir dir(folder);
    QSet<QString> staged;
    for (const QString& name :
         dir.entryList({kNewDatabaseStagingPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        const qsizetype end = name.indexOf(kStagingSuffix);
        if (end > 0)
            staged.insert(name.left(end + kStagingSuffix.size()));
    }
    for (const QString& name : staged) {
        const QString path = dir.absoluteFilePath(name);
        DatabaseFileLock claim;
        if (!claim.ClaimExclusive(path))
            continue; // a New still working on it
        removeDatabaseFiles(path);
        // Releasing the claim removes the lock file too.
    }
}
