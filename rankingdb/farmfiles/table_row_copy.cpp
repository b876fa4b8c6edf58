/*
 * Copies rows between two databases whose versions of a table may differ in column order or in
 * columns present. The constructor reads both column lists and refuses a table missing on either
 * side. The first CopyRow builds the insert and the position map m_from, and later calls only
 * rebind it. The source row must therefore have its columns in table order, as "select *" gives
 * them.
 */
#include "rankingdb/farmfiles/table_row_copy.h"

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"

QStringList TableColumnNames(TSqlConnection& connection, const QString& table)
{
    SqlStatement info(connection, QStringLiteral("select name from pragma_table_info(?)"));
    info.bind(0, table);
    QStringList names;
    while (info.step())
        names << info.columnText(0);
    return names;
}

TableRowCopy::TableRowCopy(TSqlConnection& source, TSqlConnection& target, const QString& table)
    : m_target(target), m_table(table)
{
    m_sourceColumns = TableColumnNames(source, table);
    m_targetColumns = TableColumnNames(target, table);
    if (m_sourceColumns.isEmpty())
        throw ESqlError(QStringLiteral("no such table: ") + table);
    if (m_targetColumns.isEmpty())
        throw ESqlError(QStringLiteral("no such table: ") + table);
}

TableRowCopy::~TableRowCopy() = default;

int TableRowCopy::SourceColumn(const QString& name) const
{
    for (int i = 0; i < m_sourceColumns.size(); ++i) {
        if (m_sourceColumns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TableRowCopy::prepare()
{
    QStringList names;
    QStringList markers;
    // With source columns Id, Name, Year and target columns Year, Id, Note, the insert names Year
    // and Id, and m_from becomes 2, 0. Note is left out of the insert.
    for (const QString& column : m_targetColumns) {
        const int from = SourceColumn(column);
        if (from < 0)
            continue;
        names << SqlQuoteName(column);
        markers << QStringLiteral("?");
        m_from << from;
    }
    m_insert = std::make_unique<SqlStatement>(
        m_target,
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(SqlQuoteName(m_table), names.join(QLatin1Char(',')), markers.join(QLatin1Char(','))));
}

void TableRowCopy::CopyRow(const SqlStatement& sourceRow)
{
    if (!m_insert)
        prepare();
    m_insert->reset();
    for (int i = 0; i < m_from.size(); ++i)
        m_insert->bind(i, sourceRow.columnValue(m_from[i]));
    m_insert->execute();
}
