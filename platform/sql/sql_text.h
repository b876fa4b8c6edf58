// Text helpers that every module building SQL relies on: quoting a text as a
// literal, recognising a braced GUID before it goes anywhere near a
// statement, quoting a name, and the one storage form of dates and times in
// the database files ("YYYY-MM-DD HH:MM:SS.zzz", the clock fields of the
// value as given).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

// The text as an SQL string literal: enclosed in single quotes, every single
// quote inside doubled.  O'Brien -> 'O''Brien'.
QString SqlQuote(const QString& text);

// A table or column name as a quoted identifier: enclosed in double quotes,
// every double quote inside doubled.
QString SqlQuoteName(const QString& name);

// True for a GUID in braces, 8-4-4-4-12 hexadecimal digits of either case
// ("{0A1B2C3D-...}"), nothing before or after.
bool IsGuidText(const QString& text);

// Storage texts.  A date-time is written with its own clock fields whatever
// its time spec (a UTC value as UTC, a local value as local); a date alone is
// midnight of that day, a time alone is on 1899-12-30, the zero day of the
// old files.
QString SqlDateTimeText(const QDateTime& value);
QString SqlDateText(const QDate& value);
QString SqlTimeText(const QTime& value);

// Reads a stored date-time: "YYYY-MM-DD", "YYYY-MM-DD HH:MM", with seconds,
// with fractions of a second, with "T" in place of the blank.  The clock
// fields are returned as stored, with Qt::UTC as the time spec (the file does
// not say which zone a value belongs to; a caller that knows a column holds
// local times reinterprets the fields).  Invalid when the text is none of
// these forms.
QDateTime ParseSqlDateTime(const QString& text);

// The names of the ":Name" parameter markers of an SQL text, in order of
// first appearance (each name once), skipping quoted texts, quoted names and
// comments.
QStringList SqlParamNames(const QString& sql);
