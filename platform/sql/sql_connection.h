// One open SQLite database file, reached through Qt Sql (QSQLITE) so that
// code wanting a QSqlQuery can have one, while the dataset layer steps
// statements directly on the engine handle for speed.
//
// Every connection gets the Jet-compatible SQL functions (Int, IIf, Nz) that
// the system's query texts use.  A file is opened read-write, read-only (the
// engine itself then refuses every write) or created when missing; opening a
// missing file without asking to create it fails, as the old database engine
// did.  Every failure raises ESqlError with the engine's message.
//
//     TSqlConnection db;
//     db.Open(fileName, TSqlConnection::omReadOnly);
//     int changed = db.ExecSQL("update T set A = :A where K = :K", {{"A", 1}, {"K", key}});
//
// A connection belongs to the thread that opened it.  While a long run of
// the window's thread is current (platform/system/long_run.h), a reading
// statement lets the window's events through as it runs, and a cancel of
// the run stops it (SqlStatement raises ERunCancelled); a writing statement
// always runs to its end.  Meanwhile the connection refuses every other
// statement: the engine does not allow one inside its own callback.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class PreparedStatementCache;
class WriteTurns;
class QueryResultCache;
struct sqlite3;

class TSqlConnection
{
public:
    enum OpenMode { omReadWrite, omReadOnly, omCreate };

    TSqlConnection();
    ~TSqlConnection();
    TSqlConnection(const TSqlConnection&) = delete;
    TSqlConnection& operator=(const TSqlConnection&) = delete;

    // Opens the file (closing any file open before).  ":memory:" opens a
    // private in-memory database.  Raises ESqlError: "Could not find file
    // '<name>'." for a missing file unless omCreate, otherwise the engine's
    // reason.
    void Open(const QString& fileName, OpenMode mode = omReadWrite);
    // Closes the file; never raises.
    void Close();
    bool Connected() const { return m_handle != nullptr; }
    const QString& FileName() const { return m_fileName; }
    bool ReadOnly() const { return m_readOnly; }

    // The engine handle (nullptr when closed) and the Qt Sql connection.
    sqlite3* Handle() const { return m_handle; }
    QSqlDatabase Database() const;

    // Runs one statement that returns no rows and answers the number of rows
    // it changed.  Values are bound: positionally for "?" markers, by name
    // (without the colon, any letter case) for ":Name" markers; a marker
    // without a value is bound as null.  Text holding a second statement is
    // refused.
    int ExecSQL(const QString& sql);
    int ExecSQL(const QString& sql, const QVariantList& values);
    int ExecSQL(const QString& sql, const QVariantMap& params);

    // How long a statement waits for another connection's lock before it
    // fails as busy (0: not at all).  The engine is asked again every few
    // milliseconds meanwhile.
    void SetBusyTimeout(int milliseconds);
    // This connection's transactions take turns with the other writers of
    // the database file (write_turns.h): while waiting for the write lock it
    // says so, and after each commit it lets a waiting writer in first.
    void TakeWriteTurns(const QString& databaseFile);

    // Explicit transactions.  Prefer SqlTransaction, which also nests.  A
    // transaction of a writable connection holds the write lock from its
    // start, waiting for another connection's as long as the busy timeout.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;

    qint64 LastInsertRowId() const;

    // Raises ESqlError("Database is not open") when closed.
    void CheckConnected() const;

    // The statements kept for reuse while the file is open (nullptr when
    // closed); SqlStatement uses them.
    PreparedStatementCache* PreparedStatements() const { return m_prepared.get(); }

    // Unique in the process for each file this or any connection opened (0
    // while closed): whatever was read from one opening never passes for
    // the next.
    quint64 OpenId() const { return m_openId; }

    // The results kept for reuse during a report run (the dataset layer's
    // query_result_cache.h, which attaches and detaches itself); not owned,
    // nullptr when none.
    QueryResultCache* ResultCache() const { return m_resultCache; }
    void SetResultCache(QueryResultCache* cache) { m_resultCache = cache; }

private:
    static int busyWait(void* connection, int count);
    friend class SqlStatement;
    static int engineProgress(void* connection);

    QString m_connectionName;
    QString m_fileName;
    bool m_readOnly = false;
    sqlite3* m_handle = nullptr;
    std::unique_ptr<PreparedStatementCache> m_prepared;
    std::unique_ptr<WriteTurns> m_turns;
    int m_busyTimeoutMs = 0;
    qint64 m_busySince = 0;   // ms of the steady clock when the wait began
    bool m_beginning = false; // a transaction is waiting for the write lock
    // The statement stepping now may yield and be stopped.
    mutable bool m_interruptibleStep = false;
    // The window's events are being let through from inside the engine.
    mutable bool m_inEngineYield = false;
    quint64 m_openId = 0;
    QueryResultCache* m_resultCache = nullptr;
};
