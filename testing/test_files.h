// Small file fixtures for tests: text files written and read whole, and an
// SQLite database file made from SQL statements.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes text to path, making its folder; false when that fails.
bool WriteTestFile(const QString& path, const QByteArray& text);
// The whole file; empty when it cannot be read.
QByteArray ReadTestFile(const QString& path);
// Creates (or extends) the SQLite database at path by running the statements;
// false when one fails.
bool CreateTestDatabase(const QString& path, const QStringList& statements);
