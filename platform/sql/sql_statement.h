// A prepared statement on a TSqlConnection's engine handle: bind values,
// step through rows, read columns.  The dataset layer's fetches and the
// providers' generated statements run through it; other modules normally use
// TSqlConnection::ExecSQL or the dataset classes instead.
//
// A statement must not outlive its connection.  Every failure raises
// ESqlError with the engine's message; a reading statement stopped by the
// cancel of a long run raises ERunCancelled (platform/system/long_run.h).  Inside a transaction a statement
// whose text ran before may come from the connection's prepared statements
// (prepared_statement_cache.h) and goes back there when it is destroyed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "platform/sql/sql_connection.h"

struct sqlite3_stmt;

class SqlStatement
{
public:
    // Prepares one statement; text holding a second statement is refused
    // ("Characters found after end of SQL statement.").
    SqlStatement(const TSqlConnection& connection, const QString& sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    const QString& sql() const { return m_sql; }

    // Parameters, 0-based; a name is given without its ":" / "@" / "$" sign
    // (empty for "?" markers).
    int paramCount() const;
    QString paramName(int index) const;
    // Index of a named parameter (any letter case), -1 when there is none.
    int paramIndex(const QString& name) const;
    // Binds a value: null for an invalid QVariant, 0/1 for a Boolean, dates
    // and times in their storage text (sql_text.h), a QByteArray as a BLOB.
    void bind(int index, const QVariant& value);
    void clearBindings();

    // True when a row is ready, False at the end.
    bool step();
    // Steps to the end and answers the number of rows changed.
    int execute();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // The declared type of the column it reads from (empty for expressions).
    QString columnDeclType(int column) const;
    QString columnTableName(int column) const;
    QString columnOriginName(int column) const;
    // The storage class of the current row's value (SQLITE_INTEGER ...).
    int columnType(int column) const;
    bool columnIsNull(int column) const;
    qint64 columnInt64(int column) const;
    double columnDouble(int column) const;
    QString columnText(int column) const;
    QByteArray columnBlob(int column) const;
    // The value by its storage class: qint64, double, QString, QByteArray or
    // an invalid QVariant for null.
    QVariant columnValue(int column) const;

    sqlite3_stmt* handle() const { return m_stmt; }

private:
    [[noreturn]] void raise(int code) const;
    // Refuses a statement while the connection lets events through from
    // inside the engine.
    void checkNotInEngineYield() const;

    const TSqlConnection* m_connection;
    sqlite3* m_db = nullptr;
    quint64 m_generation = 0;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    // Reads only (no write, no transaction control): may yield and stop.
    bool m_interruptible = false;
};
