#include "core/orsel_trace.h"

#include <chrono>
#include <vector>

#include "platform/text/delphi_text.h"

// Off unless asked for (QT_LOGGING_RULES="velmorqvn.trace.debug=true"): the
// lines are for developers, not for the terminal a user started the program in.
Q_LOGGING_CATEGORY(lcOrselTrace, "velmorqvn.trace", QtInfoMsg)

namespace {

using TraceClock = std::chrono::steady_clock;

// One entry time per open trace.  Per thread, because a worker's traces must
// not pair with the GUI thread's.
thread_local std::vector<TraceClock::time_point> traceEntries;

void WriteTraceLine(const QString& Line)
{
    // nospace: the line's own trailing blanks are part of its format.
    qCDebug(lcOrselTrace).nospace().noquote() << Line;
}

} // namespace

QString FormatTraceDateTime(const QDateTime& Value)
{
    return Value.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss zzz"));
}

QString FormatTraceTime(const QDateTime& Value)
{
    return Value.toString(QStringLiteral("hh:mm:ss zzz"));
}

void TraceEnter(const QString& Method, const QString& Message)
{
    traceEntries.push_back(TraceClock::now());
    WriteTraceLine(
        QStringLiteral("[%1][%2] %3     ").arg(Method, FormatTraceDateTime(QDateTime::currentDateTime()), Message));
}

void TraceExit(const QString& Method, const QString& Message)
{
    const TraceClock::time_point now = TraceClock::now();
    const QString stamp = FormatTraceDateTime(QDateTime::currentDateTime());
    if (traceEntries.empty()) {
        WriteTraceLine(QStringLiteral("[%1][%2][no matching entry] %3     ").arg(Method, stamp, Message));
        return;
    }
    const std::chrono::duration<double, std::milli> elapsed = now - traceEntries.back();
    traceEntries.pop_back();
    WriteTraceLine(QStringLiteral("[%1][%2][%3] %4     ")
                       .arg(Method, stamp, Format(QStringLiteral("%.2n ms"), {elapsed.count()}), Message));
}
