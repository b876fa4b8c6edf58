/*
 * Answers SQL over an Access file by running it in a private in-memory SQLite database that starts
 * out empty. OpenDataFile must succeed first. After that the queries go through prepare, where a
 * failure to compile names the missing table, loadTable fetches it from m_file, and the statement
 * is tried again. m_loaded records what has been copied, and m_farmYearStatements keeps the
 * per-farm-year statements for reuse. CloseDataFile discards all of this together, since the
 * copies and statements belong to one file.
 */
#include "rankingdb/farmfiles/mdb_farm_file_source.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/sql/sql_transaction.h"
#include "rankingdb/farmfiles/dm_farm_file_sql.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/sql_farm_file_rows.h"

namespace {

// SQLite derives a column's affinity from this type name, and so how stored values compare. The
// COLLATE clause behind a type is a column constraint that makes = and ORDER BY ignore ASCII
// letter case for text and GUID keys.
QString declaredType(AccessColumnKind kind)
{
    switch (kind) {
    case AccessColumnKind::Boolean:
        return QStringLiteral("BOOLEAN");
    case AccessColumnKind::Byte:
    case AccessColumnKind::Integer:
    case AccessColumnKind::LongInteger:
    case AccessColumnKind::Complex:
        return QStringLiteral("INTEGER");
    case AccessColumnKind::Currency:
    case AccessColumnKind::Single:
    case AccessColumnKind::Double:
    case AccessColumnKind::Decimal:
        return QStringLiteral("DOUBLE");
    case AccessColumnKind::DateTime:
        return QStringLiteral("DATETIME");
    case AccessColumnKind::Binary:
    case AccessColumnKind::Ole:
        return QStringLiteral("BLOB");
    case AccessColumnKind::ReplicationId:
        return QStringLiteral("GUID COLLATE NOCASE");
    case AccessColumnKind::Text:
    case AccessColumnKind::Memo:
        return QStringLiteral("VARCHAR COLLATE NOCASE");
    case AccessColumnKind::Other:
        break;
    }
    // A column of this kind is declared by its name alone, which SQLite permits; trimmed() in
    // copyTable removes the space left behind.
    return QString();
}

// The table a statement names that the in-memory copy does not have yet.
QString missingTable(const ESqlError& error)
{
    // The optional group drops the schema, so "no such table: main.Fm_Genin" yields "Fm_Genin".
    // Any other message yields an empty string, which makes prepare pass the error on.
    static const QRegularExpression noSuchTable(QStringLiteral("^no such table: (?:main\\.)?(.+)$"));
    const QRegularExpressionMatch match = noSuchTable.match(error.Message());
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

MdbFarmFileSource::MdbFarmFileSource(QStringList requiredTables) : m_requiredTables(std::move(requiredTables))
{ }

MdbFarmFileSource::~MdbFarmFileSource()
{
    CloseDataFile();
}

bool MdbFarmFileSource::OpenDataFile(const QString& sFullFileName, const QString&, const QString&, bool, bool, bool,
                                     bool, bool)
{
    // Closing first means that a failed open leaves neither the previous file nor its copied
    // tables in use.
    CloseDataFile();
    m_openError.clear();
    if (!m_file.Open(sFullFileName)) {
        m_openError = m_file.OpenError();
        return false;
    }
    for (const QString& table : m_requiredTables) {
        if (m_file.TableName(table).isEmpty()) {
            m_openError = kNoFarmTablesText + table + QLatin1Char('.');
            m_file.Close();
            return false;
        }
    }
    try {
        // IsFileOpen looks only at m_file, so each failure after the file was opened has to close
        // it again.
        m_memory.Open(QStringLiteral(":memory:"), TSqlConnection::omCreate);
    } catch (const Exception& e) {
        m_openError = e.Message();
        m_file.Close();
        return false;
    }
    return true;
}

void MdbFarmFileSource::CloseDataFile(bool)
{
    // Statements go before the connection they were prepared on. m_loaded has to be emptied as
    // well: a name left from the last file would make prepare give up instead of copying the
    // table.
    m_farmYearStatements.clear();
    m_memory.Close();
    m_file.Close();
    m_loaded.clear();
}

std::shared_ptr<SqlStatement> MdbFarmFileSource::prepare(const QString& sql)
{
    m_memory.CheckConnected();
    // Each round copies one more of the tables the statement names; a name
    // the file lacks ends it with the engine's own message.
    while (true) {
        try {
            return std::make_shared<SqlStatement>(m_memory, sql);
        } catch (const ESqlError& e) {
            const QString table = missingTable(e);
            // The m_loaded test stops an endless loop when a table is reported missing although it
            // was copied. A statement joining two tables not yet copied fails twice and compiles
            // on the third round.
            if (table.isEmpty() || m_loaded.contains(table.toLower()) || !loadTable(table))
                throw;
        }
    }
}

bool MdbFarmFileSource::loadTable(const QString& name)
{
    const QString table = m_file.TableName(name);
    if (table.isEmpty())
        return false;
    // The CREATE and all the inserts share one transaction. The name enters m_loaded only after
    // the commit, so a copy that threw does not count as loaded.
    SqlTransaction transaction(m_memory);
    copyTable(table);
    transaction.Commit();
    m_loaded.insert(table.toLower());
    return true;
}

void MdbFarmFileSource::copyTable(const QString& table)
{
    std::unique_ptr<AccessTableReader> rows = m_file.ReadTable(table);
    const std::vector<AccessColumn>& columns = rows->Columns();
    QStringList definitions;
    QStringList markers;
    for (const AccessColumn& column : columns) {
        definitions << (SqlQuoteName(column.name) + QLatin1Char(' ') + declaredType(column.kind)).trimmed();
        markers << QStringLiteral("?");
    }
    m_memory.ExecSQL(QStringLiteral("CREATE TABLE %1 (%2)").arg(SqlQuoteName(table), definitions.join(", ")));
    // Prepared after the CREATE because SQLite resolves the table when it compiles. The insert
    // names no columns, so the order of the definitions above must stay that of rows->Value(i).
    SqlStatement insert(
        m_memory,
        QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(SqlQuoteName(table), markers.join(QLatin1Char(','))));
    while (rows->Next()) {
        // SQLite rejects new bindings on a statement that has run and has not been reset.
        insert.reset();
        for (int i = 0; i < int(columns.size()); ++i)
            insert.bind(i, rows->Value(i));
        insert.execute();
    }
}

std::unique_ptr<FarmFileRows> MdbFarmFileSource::OpenQuery(const QString& sql)
{
    return std::make_unique<SqlFarmFileRows>(prepare(sql));
}

std::unique_ptr<FarmFileRows> MdbFarmFileSource::OpenHdbMainData(int FromYear, int ToYear)
{
    return OpenQuery(HdbMainDataYearsSql(FromYear, ToYear));
}

std::unique_ptr<FarmFileRows> MdbFarmFileSource::OpenFarmYearTable(const HdbTableRead& read,
                                                                   const QString& hdbMainDataId)
{
    // The SQL text is the key. If prepare throws, the entry stays null and the next call tries
    // again.
    std::shared_ptr<SqlStatement>& statement = m_farmYearStatements[read.sql];
    if (!statement)
        statement = prepare(read.sql);
    // The returned rows share this statement, so those of an earlier call with the same SQL must
    // be finished before it is reset and bound to another farm-year.
    statement->reset();
    const int key = statement->paramIndex(QStringLiteral("HdbMainDataId"));
    if (key >= 0)
        statement->bind(key, hdbMainDataId);
    return std::make_unique<SqlFarmFileRows>(statement);
}

void MdbFarmFileSource::ExportCopy(const QString& targetPath)
{
    m_memory.CheckConnected();
    if (QFile::exists(targetPath))
        throw Exception(QStringLiteral("The file %1 exists already.").arg(targetPath));
    // What the engine began to write before a failure is no copy of the
    // file.
    auto removePartial = qScopeGuard([&targetPath] { QFile::remove(targetPath); });
    for (const QString& table : m_file.TableNames())
        loadTable(table);
    SqlStatement vacuum(m_memory, QStringLiteral("VACUUM INTO ?"));
    // VACUUM INTO cannot run inside a transaction, so loadTable's commits must come before it.
    // Binding the path spares quoting it.
    vacuum.bind(0, targetPath);
    vacuum.execute();
    removePartial.dismiss();
}
