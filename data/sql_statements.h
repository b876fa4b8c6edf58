// Splits a batch of SQL text into its statements the way SQLite itself reads
// them, so a script can hold several statements and a failing one can be named
// by the line it starts on.
//
// A statement ends at a semicolon that completes it (sqlite3_complete): a
// semicolon inside a string literal, a quoted name, a comment or the body of a
// CREATE TRIGGER does not end it. Text after the last complete statement that
// holds more than blanks and comments is returned as a final, incomplete
// statement so that running it reports the fault instead of dropping it.
#pragma once

#include <QList>
#include <QString>

struct SqlBatchStatement
{
    QString text; // the statement, with its terminating semicolon when it has one
    int line = 0; // 1-based line of the batch on which the statement starts
};

QList<SqlBatchStatement> splitSqlStatements(const QString& batch);
