// Copies rows of one table from one ranking database into the same table of
// another, column by column matched by name (any letter case), so that keys
// and parent keys arrive as they were.  A target column the source lacks is
// left to its default.
//
//     TableRowCopy copy(source, target, "Fm_Genin");
//     if (copy.SourceColumnCount() != copy.TargetColumnCount()) ... refuse ...
//     SqlStatement rows(source, "select * from Fm_Genin");
//     while (rows.step()) copy.CopyRow(rows);
//
// The insert is prepared once; every failure raises ESqlError.
#pragma once

#include <QList>
#include <QString>
#include <memory>

class SqlStatement;
class TSqlConnection;

class TableRowCopy
{
public:
    // Raises when the table is missing from either database.
    TableRowCopy(TSqlConnection& source, TSqlConnection& target, const QString& table);
    ~TableRowCopy();
    TableRowCopy(const TableRowCopy&) = delete;
    TableRowCopy& operator=(const TableRowCopy&) = delete;

    int SourceColumnCount() const { return int(m_sourceColumns.size()); }
    int TargetColumnCount() const { return int(m_targetColumns.size()); }
    // The position of a column in the source table; -1 when it has none.
    int SourceColumn(const QString& name) const;

    // Inserts the row a "select *" of the source table stands on.
    void CopyRow(const SqlStatement& sourceRow);

private:
    void prepare();

    TSqlConnection& m_target;
    QString m_table;
    QStringList m_sourceColumns;
    QStringList m_targetColumns;
    // For each bound value of the insert, its column in the source row.
    QList<int> m_from;
    std::unique_ptr<SqlStatement> m_insert;
};

// The column names of a table, in their order; empty when there is no
// such table.
QStringList TableColumnNames(TSqlConnection& connection, const QString& table);
