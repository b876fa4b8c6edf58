/*
 * Maps a provider name to a Qt driver and tests a database file by running a real query over a
 * temporary read-only connection. An unknown name, an absent driver or a missing file ends the
 * probe before any connection is made.
 */
#include "platform/system/database_provider.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QString SqlDriverForProvider(const QString& provider)
{
    const QString sqlite = QStringLiteral("QSQLITE");
    const QString name = provider.trimmed();
    for (const QString& known : {JetOleDbProvider, sqlite}) {
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return sqlite;
    }
    return QString();
}

bool ProbeDatabaseProvider(const QString& provider, const QString& databaseFile, QString* error)
{
    // Returns false so that each failing check can report and leave in one statement.
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString driver = SqlDriverForProvider(provider);
    if (driver.isEmpty())
        return fail(QStringLiteral("Unknown database provider \"%1\".").arg(provider));
    if (!QSqlDatabase::isDriverAvailable(driver))
        return fail(QStringLiteral("The SQL driver %1 is not available.").arg(driver));
    // SQLite would create a missing file on open; the probe must not.
    if (!QFileInfo(databaseFile).isFile())
        return fail(QStringLiteral("The database %1 does not exist.").arg(databaseFile));

    static QAtomicInteger<int> probeCount;
    // Qt keeps connections by name for the whole process, and adding a name again replaces the
    // earlier one; the counter gives each probe its own, starting with ProviderProbe0.
    const QString connectionName = QStringLiteral("ProviderProbe%1").arg(probeCount.fetchAndAddRelaxed(1));
    bool opened = false;
    QString reason;
    {
        // This block destroys the query and the connection object before removeDatabase, which
        // otherwise warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
        db.setDatabaseName(databaseFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            // SQLite opens lazily: only reading proves the file is a database.
            QSqlQuery query(db);
            opened = query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            if (!opened)
                reason = query.lastError().text();
            query.finish();
            db.close();
        } else {
            reason = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return opened ? true : fail(reason);
}
