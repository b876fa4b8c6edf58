// The plain way of reading what a report reads: the statements the report
// ran on its connection, recorded with their values bound in, replayed on a
// bare connection of their own to the same file, each distinct statement
// once (a report that runs the same statement twice pays for it twice; the
// baseline does not), every row stepped and every value read as stored.
//
//     StatementLog log;
//     log.attach(database->DatabaseConnection().Connection().Handle());
//     log.start();
//     ... the report's run ...
//     log.stop();
//     BareConnection bare(path);
//     const double seconds = bare.replaySeconds(log.distinct());
//
// The bare connection has the engine's Jet functions (Int, IIf, Nz, ...)
// that the report's statements call; nothing else of the program.  With
// BENCH_TRACE=1 every replayed statement over 20 ms is printed.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

#include "bench/wall_time.h"
#include "platform/sql/jet_functions.h"
#include "testing/statement_recorder.h"

// The statements run on one connection while recording, those that read
// rows for the report (IsReportStatement).
class StatementLog
{
public:
    void attach(sqlite3* handle) { sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, &StatementLog::profile, this); }
    static void detach(sqlite3* handle) { sqlite3_trace_v2(handle, 0, nullptr, nullptr); }
    void start()
    {
        m_statements.clear();
        m_recording = true;
    }
    void stop() { m_recording = false; }

    const QList<QByteArray>& all() const { return m_statements; }
    // Each statement once, in the order of its first run; statements that
    // make or drop a view or table stay in their places, so a view made,
    // dropped and made again under the same name is there when it is read.
    QList<QByteArray> distinct() const
    {
        QList<QByteArray> out;
        QSet<QByteArray> seen;
        for (const QByteArray& sql : m_statements) {
            if (!isSchemaChange(sql) && seen.contains(sql))
                continue;
            seen.insert(sql);
            out << sql;
        }
        return out;
    }
    int repeated() const { return int(m_statements.size() - distinct().size()); }
    // With BENCH_TRACE=1: each statement that ran more than once, how often.
    void traceRepeated() const
    {
        if (!qEnvironmentVariableIsSet("BENCH_TRACE"))
            return;
        QHash<QByteArray, int> runs;
        for (const QByteArray& sql : m_statements)
            ++runs[sql];
        for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
            if (it.value() > 1 && !isSchemaChange(it.key()))
                std::fprintf(stderr, "%4d x  %s\n", it.value(), it.key().left(300).constData());
        }
    }

    static bool isSchemaChange(const QByteArray& sql)
    {
        const QByteArray head = sql.left(7).toLower();
        return head.startsWith("create") || head.startsWith("drop");
    }

private:
    static int profile(unsigned type, void* context, void* stmt, void*)
    {
        auto* log = static_cast<StatementLog*>(context);
        if (type != SQLITE_TRACE_PROFILE || !log->m_recording)
            return 0;
        char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        const QByteArray sql = QByteArray(text).trimmed();
        sqlite3_free(text);
        if (IsReportStatement(sql))
            log->m_statements << sql;
        return 0;
    }

    bool m_recording = false;
    QList<QByteArray> m_statements;
};

// A connection of its own to the report's database file, kept open (and
// its page cache warm) from run to run like the program's.
class BareConnection
{
public:
    explicit BareConnection(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            qFatal("bare engine: cannot open %s", qPrintable(path));
        RegisterJetFunctions(m_handle);
    }
    ~BareConnection() { sqlite3_close(m_handle); }
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;
    sqlite3* handle() const { return m_handle; }

    // The statements prepared, stepped to the end, every value read as
    // the type it is stored as.
    double replaySeconds(const QList<QByteArray>& statements) const
    {
        static const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");
        return secondsOf([&] {
            qint64 checksum = 0;
            double sum = 0;
            for (const QByteArray& sql : statements) {
                const auto started = BenchClock::now();
                sqlite3_stmt* statement = nullptr;
                if (sqlite3_prepare_v2(m_handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
                    qFatal("bare engine: %s\n%s", sqlite3_errmsg(m_handle), sql.left(2000).constData());
                const int columns = sqlite3_column_count(statement);
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    for (int c = 0; c < columns; ++c) {
                        switch (sqlite3_column_type(statement, c)) {
                        case SQLITE_INTEGER:
                            checksum += sqlite3_column_int64(statement, c);
                            break;
                        case SQLITE_FLOAT:
                            sum += sqlite3_column_double(statement, c);
                            break;
                        case SQLITE_NULL:
                            break;
                        default:
                            checksum += sqlite3_column_bytes(statement, c);
                            break;
                        }
                    }
                }
                sqlite3_finalize(statement);
                const double ms = std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
                if (trace && ms > 20)
                    std::fprintf(stderr, "%8.1f ms  %s\n", ms, sql.left(600).constData());
            }
            benchmark::DoNotOptimize(checksum);
            benchmark::DoNotOptimize(sum);
        });
    }

private:
    sqlite3* m_handle = nullptr;
};
