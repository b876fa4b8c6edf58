/*
 * Writes trees of FarmRow into a SQLite farm file, learning each table's columns, key and parent
 * column from the database itself. open comes first and commit last, with any number of insert and
 * execute calls between them. The first row of a table caches its layout and a prepared statement
 * in m_tables; later rows just bind and run it.
 */
#include "testing/farm_file_writer.h"

#include <stdexcept>

#include "platform/sql/sql_text.h"
#include "testing/seeded_random.h"

FarmFileWriter::~FarmFileWriter()
{
    m_tables.clear(); // statements before their connection
    // commit clears the flag after CommitTrans returns, so a commit that threw is rolled back here
    // too.
    if (m_inTransaction && m_db.Connected())
        m_db.RollbackTrans();
}

void FarmFileWriter::open(const QString& path)
{
    m_db.Open(path, TSqlConnection::omReadWrite);
    m_db.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Everything is written in one transaction: with the engine's small
    // default cache it would spill pages to the file and read them back
    // (a fifth of the time of a generated ranking database).
    m_db.ExecSQL(QStringLiteral("PRAGMA cache_size = -131072"));
    m_db.BeginTrans();
    m_inTransaction = true;
}

FarmFileWriter::TableInfo& FarmFileWriter::tableInfo(const QString& table)
{
    // SQLite table names ignore case, so spellings that differ only in case share one entry.
    const QString lookup = table.toUpper();
    if (auto it = m_tables.constFind(lookup); it != m_tables.constEnd())
        return **it;
    // The hash stores pointers because TableInfo owns a unique_ptr and cannot be copied.
    // References handed out also survive the hash growing, until m_tables is cleared.
    auto info = std::make_shared<TableInfo>();
    info->name = table;
    {
        SqlStatement columns(m_db, QStringLiteral("select name, type, pk from pragma_table_info(?)"));
        columns.bind(0, table);
        while (columns.step()) {
            const QString type = columns.columnText(1).toUpper();
            info->columns << columns.columnText(0);
            info->numeric << (type == QLatin1String("INTEGER") || type == QLatin1String("DOUBLE") ||
                              type == QLatin1String("BOOLEAN"));
            // pk is a column's place in the primary key counted from 1, and 0 outside it; a
            // composite key gives its first column.
            if (columns.columnInt64(2) == 1)
                info->keyColumn = columns.columnText(0);
        }
    }
    if (info->columns.isEmpty())
        throw std::invalid_argument(QStringLiteral("the farm file has no table %1").arg(table).toStdString());
    {
        // The parent is the column whose foreign key deletes the row with its
        // parent; AnMainData's balance-sheet references are not parents.
        SqlStatement keys(m_db,
                          QStringLiteral("select \"from\" from pragma_foreign_key_list(?) "
                                         "where on_delete = 'CASCADE'"));
        keys.bind(0, table);
        if (keys.step())
            info->parentColumn = keys.columnText(0);
    }
    QStringList names;
    QStringList markers;
    for (const QString& column : info->columns) {
        names << SqlQuoteName(column);
        markers << QStringLiteral("?");
    }
    info->insert = std::make_unique<SqlStatement>(
        m_db,
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(SqlQuoteName(table), names.join(QLatin1Char(',')), markers.join(QLatin1Char(','))));
    m_tables.insert(lookup, info);
    return *info;
}

QString FarmFileWriter::insert(const FarmRow& row, const QString& parentKey, const QDateTime& moment)
{
    TableInfo& info = tableInfo(row.table);
    QVariantList values;
    values.reserve(info.columns.size());
    for (int i = 0; i < info.columns.size(); ++i)
        values << (info.numeric.at(i) ? QVariant(0) : QVariant());
    for (const auto& [column, value] : row.values) {
        // Unlike table names, column names must match in case.
        const int index = int(info.columns.indexOf(column));
        if (index < 0)
            throw std::invalid_argument(
                QStringLiteral("table %1 has no column %2").arg(row.table, column).toStdString());
        values[index] = value;
    }
    QString key = row.value(info.keyColumn).toString();
    if (key.isEmpty()) {
        key = m_random.sequentialGuid(moment);
        values[info.columns.indexOf(info.keyColumn)] = key;
    }
    // A parent key set by the row itself wins over the one passed in.
    if (!info.parentColumn.isEmpty() && !parentKey.isEmpty() && !row.value(info.parentColumn).isValid())
        values[info.columns.indexOf(info.parentColumn)] = parentKey;

    SqlStatement& statement = *info.insert;
    // SQLite refuses new bindings on a statement that has run and not been reset.
    statement.reset();
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i, values.at(i));
    statement.execute();
    // Children follow their parent because foreign keys are enforced and they refer to its key.
    for (const FarmRow& child : row.children)
        insert(child, key, moment);
    return key;
}

int FarmFileWriter::execute(const QString& sql, const QVariantList& values)
{
    return m_db.ExecSQL(sql, values);
}

void FarmFileWriter::commit()
{
    m_tables.clear();
    m_db.CommitTrans();
    m_inTransaction = false;
    m_db.Close();
}
