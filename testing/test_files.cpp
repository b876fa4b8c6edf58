/*
 * Tells of failure through return values. Databases are built over a connection that lasts for one
 * call. The shared data folder is searched for once per process and then reused.
 */
#include "testing/test_files.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

bool WriteTestFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray ReadTestFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool CreateTestDatabase(const QString& path, const QStringList& statements)
{
    static QAtomicInteger<int> counter;
    // A number per call keeps connection names apart, even across threads.
    const QString name = QStringLiteral("TestDatabase%1").arg(counter.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        // The handle and its queries must be gone before removeDatabase, hence the inner block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        // Stops at the first failure; nothing here rolls back the statements before it.
        for (const QString& statement : statements) {
            if (!ok)
                break;
            ok = QSqlQuery(db).exec(statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QString SharedTestDataFile(const QString& name)
{
    static const QString folder = [] {
        for (const char* up : {"/../shared/testdata/", "/../../shared/testdata/"}) {
            const QString candidate = QDir::cleanPath(QStringLiteral(VM_SOURCE_DIR) + QLatin1String(up)) + '/';
            if (QFileInfo(candidate).isDir())
                return candidate;
        }
        // With neither folder present the answer is still a path, so opening the file is what
        // fails.
        return QStringLiteral(VM_SOURCE_DIR "/../shared/testdata/");
    }();
    return folder + name;
}
