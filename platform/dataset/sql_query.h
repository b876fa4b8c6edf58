// A query on a database connection (the stand-in for the old ADO query
// components of the server modules): SQL text with ":Name" parameters,
// opened into in-memory rows, or executed as a statement.
//
//     TSqlQuery q("sdsExecuteOnly");
//     q.SetConnection(&connection);
//     q.SetSQL("update LdGeneral set InUseByDesc = :Desc");
//     q.Params().ParamByName("Desc")->SetAsString(desc);
//     int changed = q.ExecSQL();
//
// A provider serves a query's rows to client datasets.  A detail query
// (SetMasterSource) is served nested inside each row of its master: its
// parameters take the values of the master fields of the same names.
// KeyFields ("A;B") name the fields that identify a row when changes are
// written; without them the update table's primary key is used.  The update
// table is UpdateTableName, or the first table after FROM in the SQL text.
//
// Column types come from the declared column types: GUID, BOOLEAN / BIT /
// YESNO, SMALLINT, WORD / BYTE / TINYINT, BIGINT, INT / INTEGER / LONG
// (INTEGER PRIMARY KEY AUTOINCREMENT: ftAutoInc), REAL / FLOAT / DOUBLE,
// CURRENCY / MONEY / DECIMAL / NUMERIC / BCD, DATETIME / TIMESTAMP, DATE,
// TIME, MEMO / LONGTEXT / CLOB / NTEXT / TEXT without a length, BLOB /
// OLEOBJECT / IMAGE; CHAR(n) / VARCHAR(n) give ftString, any other text type
// ftWideString (size from "(n)", 255 when none).  A computed column takes
// the type of its values (ftLargeint, ftFloat, ftWideString of 255, ftBlob).  NOT NULL columns without a default are
// Required.
#pragma once

#include <functional>
#include <memory>

#include "platform/dataset/data_set.h"
#include "platform/dataset/param.h"

class TSqlConnection;

class TSqlQuery : public TDataSet
{
public:
    explicit TSqlQuery(const QString& name = QString());
    ~TSqlQuery() override;

    TSqlConnection* Connection() const { return m_connection; }
    // Rebinds the query; an open query stays open on its rows.
    void SetConnection(TSqlConnection* connection) { m_connection = connection; }
    const QString& SQL() const { return m_sql; }
    // Sets the text and makes Params match its markers (values kept by name).
    void SetSQL(const QString& sql);
    TParams& Params() { return m_params; }
    const TParams& Params() const { return m_params; }

    TSqlQuery* MasterSource() const { return m_master; }
    void SetMasterSource(TSqlQuery* master);
    const std::vector<TSqlQuery*>& Details() const { return m_details; }

    const QString& KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QString& names) { m_keyFields = names; }
    const QString& UpdateTableName() const { return m_updateTableName; }
    void SetUpdateTableName(const QString& name) { m_updateTableName = name; }

    // Reads the rows a portion of at most `rows` at a time, for a pass
    // that needs one row at a time and not all of them at once: the query
    // is open on each portion in turn, on its first row, while eachPortion
    // runs, and closed at the end (also when it raises).  Details are not
    // read; nothing is kept by a result cache.
    void OpenInPortions(int rows, const std::function<void()>& eachPortion);

    // Runs the text as a statement; answers and keeps the rows changed.
    int ExecSQL();
    int RowsAffected() const { return m_rowsAffected; }

protected:
    void InternalOpen() override;

private:
    TSqlConnection* m_connection = nullptr;
    QString m_sql;
    TParams m_params;
    TSqlQuery* m_master = nullptr;
    std::vector<TSqlQuery*> m_details;
    QString m_keyFields;
    QString m_updateTableName;
    int m_rowsAffected = 0;
    // The portion Open attaches (OpenInPortions).
    std::shared_ptr<DataStore> m_portion;
};
