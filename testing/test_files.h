// Small file fixtures for tests: text files written and read whole, and an
// SQLite database file made from SQL statements; the folder of the shared
// test data.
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
// The file of the shared test data (name relative to its folder, such as
// "access/nwind.mdb"). The data lie beside the project's folder: beside a
// clone of it, or beside the folder of its work trees.
QString SharedTestDataFile(const QString& name);
