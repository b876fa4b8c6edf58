#include "rankingdb/farmfiles/farm_import_run.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_transaction.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_table_copy.h"

namespace {

// The page cache of a run in KiB: the database as it is and what a run
// commonly adds, within what a desktop can spare.  The engine takes the
// memory only as pages are read or written.
qint64 runCacheKiB(const QString& fileName)
{
    const qint64 fileKiB = QFileInfo(fileName).size() / 1024;
    return std::clamp<qint64>(fileKiB + 64 * 1024, 16 * 1024, 256 * 1024);
}

qint64 cacheSize(TSqlConnection& connection)
{
    SqlStatement size(connection, QStringLiteral("PRAGMA cache_size"));
    return size.step() ? size.columnInt64(0) : 0;
}

TSqlConnection& openConnection(TVmLocalDatabaseFile& database)
{
    if (!database.IsFileOpen())
        throw Exception(QStringLiteral("No ranking database is open to load farm data into."));
    return database.DatabaseConnection().Connection();
}

} // namespace

FarmImportRun::FarmImportRun(TVmLocalDatabaseFile& database, int filesPerCommit)
    : m_database(database),
      m_connection(openConnection(database)),
      m_filesPerCommit(std::max(1, filesPerCommit)),
      m_targets(NewFarmTableTargets())
{
    m_previousCacheSize = cacheSize(m_connection);
    m_connection.ExecSQL(QStringLiteral("PRAGMA cache_size = -%1").arg(runCacheKiB(database.FileName())));
    m_database.FImportRun = this;
}

FarmImportRun::~FarmImportRun()
{
    if (!m_finished) {
        try {
            Finish();
        } catch (...) {
            // A destructor does not raise; what Finish could not keep is lost.
        }
    }
}

bool FarmImportRun::Finish()
{
    if (m_finished)
        return m_undone.isEmpty();
    m_finished = true;
    m_database.FImportRun = nullptr;
    const bool kept = commit();
    if (m_connection.Connected())
        m_connection.ExecSQL(QStringLiteral("PRAGMA cache_size = %1").arg(m_previousCacheSize));
    m_targets.reset();
    return kept && m_undone.isEmpty();
}

void FarmImportRun::beginFile()
{
    if (m_transaction)
        return;
    m_transaction = std::make_unique<SqlTransaction>(m_connection);
    m_transactionAge.start();
}

bool FarmImportRun::endFile(const QString& file, bool kept)
{
    if (!m_transaction)
        return !kept;
    if (kept)
        m_pending << file;
    if (!m_connection.InTransaction()) {
        // The engine rolled the whole transaction back on the way (an I/O
        // error, a trigger that ends it): every file since the last commit
        // went with it.
        lose(QStringLiteral("The database ended the transaction of the run."));
        return !kept;
    }
    if (m_pending.size() >= m_filesPerCommit || m_transactionAge.elapsed() >= kMillisecondsPerCommit)
        return commit() || !kept;
    return true;
}

bool FarmImportRun::commit()
{
    if (!m_transaction)
        return true;
    try {
        m_transaction->Commit();
    } catch (const Exception& e) {
        lose(e.Message());
        return false;
    }
    m_transaction.reset();
    m_pending.clear();
    return true;
}

void FarmImportRun::lose(const QString& why)
{
    m_lastError = why;
    m_undone << m_pending;
    m_pending.clear();
    // Rolls back what is left, when anything is.
    m_transaction.reset();
}
