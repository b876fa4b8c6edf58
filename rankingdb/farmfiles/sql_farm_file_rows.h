// The rows of a statement on a farm file's SQLite connection, as both forms
// of farm file serve them: the SQLite form reads its own file, the Access
// form the tables it has copied into memory.  The statement may be kept
// prepared for the next read of the same kind; it is reset when the rows
// are done.
#pragma once

#include <memory>

#include "platform/sql/sql_statement.h"
#include "rankingdb/farmfiles/farm_file_source.h"

class SqlFarmFileRows : public FarmFileRows
{
public:
    explicit SqlFarmFileRows(std::shared_ptr<SqlStatement> statement) : m_statement(std::move(statement)) { }
    ~SqlFarmFileRows() override { m_statement->reset(); }

    int ColumnCount() const override { return m_statement->columnCount(); }
    // The engine renames a column of a join that another joined table
    // also has ("CP_GENIN_Guid:1"); the table's own name is what the copy
    // matches on.
    QString ColumnName(int column) const override
    {
        const QString origin = m_statement->columnOriginName(column);
        return origin.isEmpty() ? m_statement->columnName(column) : origin;
    }
    bool Next() override { return m_statement->step(); }
    QVariant Value(int column) const override { return m_statement->columnValue(column); }

private:
    std::shared_ptr<SqlStatement> m_statement;
};
