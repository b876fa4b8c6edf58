// The statements the engine runs on one connection while a recorder lives,
// as they ran (bound values written in), for tests that check what a report
// run asks of the database.  Transaction control, PRAGMAs and the result
// cache's look at the schema are left out: they read no rows of the report.
//
//     StatementRecorder recorder(connection.Handle());
//     module->CalculateAll() && module->PrintReport(...);
//     EXPECT_EQ(recorder.Repeats(), QStringList());
#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

// Whether a recorded statement reads rows for the report: transaction
// control, PRAGMAs and the result cache's look at the schema do not.
inline bool IsReportStatement(const QByteArray& sql)
{
    const QByteArray head = sql.left(10).toLower();
    for (const char* skipped : {"begin", "commit", "end", "rollback", "savepoint", "release", "pragma"}) {
        if (head.startsWith(skipped))
            return false;
    }
    return !sql.startsWith("select type, name, tbl_name, sql from ");
}

class StatementRecorder
{
public:
    explicit StatementRecorder(sqlite3* handle) : m_handle(handle)
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementRecorder::record, this);
    }
    ~StatementRecorder() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    const QList<QByteArray>& Statements() const { return m_statements; }
    // Each statement that ran with a text run before, once per repetition.
    QStringList Repeats() const
    {
        QSet<QByteArray> seen;
        QStringList repeats;
        for (const QByteArray& sql : m_statements) {
            if (seen.contains(sql))
                repeats << QString::fromUtf8(sql.left(300));
            seen.insert(sql);
        }
        return repeats;
    }

private:
    static int record(unsigned, void* context, void* statement, void* text)
    {
        // A trigger's statements come with "--" comments; only the top
        // level counts.
        if (static_cast<const char*>(text)[0] == '-' && static_cast<const char*>(text)[1] == '-')
            return 0;
        auto* self = static_cast<StatementRecorder*>(context);
        char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        const QByteArray sql = QByteArray(expanded).trimmed();
        sqlite3_free(expanded);
        if (IsReportStatement(sql))
            self->m_statements << sql;
        return 0;
    }

    sqlite3* m_handle;
    QList<QByteArray> m_statements;
};
