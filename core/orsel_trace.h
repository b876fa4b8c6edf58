// Trace lines for method entry and exit, written to the debug log (logging
// category "velmorqvn.trace", off unless the logging rules turn it on) with
// a time stamp, and on exit the milliseconds since the matching entry:
//
//   TraceEnter("TdmSetupClient.LoadData", "Begin");
//   ...
//   TraceExit("TdmSetupClient.LoadData", "End");
//
// Entries and exits pair by nesting, so every TraceEnter needs exactly one
// TraceExit; an exit without an entry is written with "no matching entry" in
// place of the elapsed time.  Each thread keeps its own nesting.
#pragma once

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcOrselTrace)

void TraceEnter(const QString& Method, const QString& Message);
void TraceExit(const QString& Method, const QString& Message);

// "MM/dd/yyyy hh:mm:ss zzz"
QString FormatTraceDateTime(const QDateTime& Value);
// "hh:mm:ss zzz"
QString FormatTraceTime(const QDateTime& Value);
