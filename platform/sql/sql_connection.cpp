/*
 * Opens one SQLite file through Qt Sql, takes the raw engine handle from the driver and runs
 * statements on that handle. Opening registers the SQL functions, then creates the statement cache
 * and installs the progress callback; closing undoes this and is also the way out of a failed
 * opening. Each way of executing SQL ends in one routine that binds the values and steps the
 * statement to its end. Two engine callbacks share flags with the transaction and statement code:
 * one waits for locks, the other lets a long read yield or stop.
 */
#include "platform/sql/sql_connection.h"

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <sqlite3.h>

#include "platform/sql/jet_functions.h"
#include "platform/system/long_run.h"
#include "platform/sql/prepared_statement_cache.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/write_turns.h"

namespace {

// How many engine instructions run between two looks at the window: some
// ten microseconds of work, so a look costs next to nothing and a yield
// comes soon after it is due.
constexpr int kInstructionsPerLook = 1000;

QString newConnectionName()
{
    // Qt keeps its connections in one register for the whole process, where a second connection of
    // the same name would replace the first.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("vm_sql_%1").arg(++counter);
}

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // The variant holds the pointer itself, so its data is read as a pointer to a handle. The type
    // name is checked first because another driver's handle would be misread.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

int bindAndExecute(SqlStatement& statement, const QVariantList* values, const QVariantMap* params)
{
    const int count = statement.paramCount();
    int positional = 0;
    for (int i = 0; i < count; ++i) {
        const QString name = statement.paramName(i);
        QVariant value;
        // Without a map, named markers are filled by position too. Missing values stay invalid and
        // are bound as null: two markers and the list (7) give 7 and null. Surplus values are
        // ignored.
        if (name.isEmpty() || !params) {
            if (values && positional < values->size())
                value = values->at(positional);
            ++positional;
        } else {
            // The map's own lookup is case-sensitive, hence the scan. If keys differ only in case,
            // the first in map order wins.
            for (auto it = params->cbegin(); it != params->cend(); ++it) {
                if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                    value = it.value();
                    break;
                }
            }
        }
        statement.bind(i, value);
    }
    return statement.execute();
}

} // namespace

TSqlConnection::TSqlConnection() : m_connectionName(newConnectionName())
{ }

TSqlConnection::~TSqlConnection()
{
    Close();
}

void TSqlConnection::Open(const QString& fileName, OpenMode mode)
{
    Close();
    const bool memory = fileName == QLatin1String(":memory:");
    // The driver creates a missing file when it opens one for writing, so this check is what
    // separates omReadWrite from omCreate.
    if (!memory && mode != omCreate && !QFileInfo(fileName).isFile())
        throw ESqlError(QStringLiteral("Could not find file '%1'.").arg(fileName));

    QString reason;
    {
        // The local object must be gone before Close() removes the connection, as Qt expects no
        // copy in use at that point; the inner block ends its life. Close() has such a block for
        // the same reason.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(fileName);
        if (mode == omReadOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            m_handle = handleOf(db);
            if (!m_handle)
                reason = QStringLiteral("The SQLite driver gave no engine handle");
        } else {
            reason = db.lastError().text();
            if (reason.trimmed().isEmpty())
                reason = QStringLiteral("The database could not be opened");
        }
    }
    if (!m_handle) {
        Close();
        throw ESqlError(QStringLiteral("Cannot open database '%1': %2").arg(fileName, reason));
    }
    // A connection without the Jet functions would fail later on SQL that
    // needs them; it is not left open.
    auto closeOnFailure = qScopeGuard([this] { Close(); });
    RegisterJetFunctions(m_handle);
    closeOnFailure.dismiss();
    m_fileName = fileName;
    m_readOnly = mode == omReadOnly;
    m_prepared = std::make_unique<PreparedStatementCache>(m_handle);
    // The engine keeps this pointer until the file is closed, so the object must stay at its
    // address; copying is disabled.
    sqlite3_progress_handler(m_handle, kInstructionsPerLook, &TSqlConnection::engineProgress, this);
    static QAtomicInteger<quint64> openings;
    // Counting starts at 1, which leaves 0 to mean closed.
    m_openId = ++openings;
}

int TSqlConnection::engineProgress(void* connection)
{
    auto* self = static_cast<TSqlConnection*>(connection);
    if (!self->m_interruptibleStep || self->m_inEngineYield || !LongRun::Active())
        return 0;
    // Events handled during the yield may run code that uses this connection. The flag makes
    // SqlStatement refuse it, and keeps this callback from yielding a second time inside itself.
    self->m_inEngineYield = true;
    const bool stop = LongRun::YieldInEngine();
    self->m_inEngineYield = false;
    // A non-zero answer makes the running step end with SQLITE_INTERRUPT, which
    // SqlStatement::raise() turns into ERunCancelled if the run was cancelled.
    return stop ? 1 : 0;
}

void TSqlConnection::Close()
{
    // Kept statements go before the engine closes the file.
    m_prepared.reset();
    m_turns.reset();
    m_busyTimeoutMs = 0;
    m_handle = nullptr;
    m_openId = 0;
    m_fileName.clear();
    m_readOnly = false;
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            // The false argument keeps Qt from reopening a closed connection merely to look it up.
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QSqlDatabase TSqlConnection::Database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void TSqlConnection::CheckConnected() const
{
    if (!m_handle)
        throw ESqlError(QStringLiteral("Database is not open"));
}

int TSqlConnection::ExecSQL(const QString& sql)
{
    SqlStatement statement(*this, sql);
    return bindAndExecute(statement, nullptr, nullptr);
}

int TSqlConnection::ExecSQL(const QString& sql, const QVariantList& values)
{
    SqlStatement statement(*this, sql);
    return bindAndExecute(statement, &values, nullptr);
}

int TSqlConnection::ExecSQL(const QString& sql, const QVariantMap& params)
{
    SqlStatement statement(*this, sql);
    return bindAndExecute(statement, nullptr, &params);
}

int TSqlConnection::busyWait(void* context, int count)
{
    auto* connection = static_cast<TSqlConnection*>(context);
    const qint64 now = QDeadlineTimer::current().deadline();
    // The engine counts the calls for one lock from 0, so 0 marks a new wait and starts the clock.
    // Only a wait at the start of a transaction is announced to the other writers.
    if (count == 0) {
        connection->m_busySince = now;
        if (connection->m_beginning && connection->m_turns)
            connection->m_turns->StartWaiting();
    }
    const qint64 left = connection->m_busyTimeoutMs - (now - connection->m_busySince);
    if (left <= 0)
        return 0;
    // Short steps: a writer that lets others in pauses only briefly.
    QThread::msleep(ulong(std::min<qint64>(left, count < 3 ? 1 << count : 5)));
    return 1;
}

void TSqlConnection::SetBusyTimeout(int milliseconds)
{
    CheckConnected();
    m_busyTimeoutMs = std::max(0, milliseconds);
    sqlite3_busy_handler(m_handle, m_busyTimeoutMs > 0 ? &TSqlConnection::busyWait : nullptr, this);
}

void TSqlConnection::TakeWriteTurns(const QString& databaseFile)
{
    CheckConnected();
    m_turns = std::make_unique<WriteTurns>(databaseFile);
}

// A transaction that reads before it writes could not wait for another
// connection's write lock: the engine refuses its later write at once, as
// waiting might never end.  Taking the write lock at the start lets it wait
// (the busy timeout) like any other statement.  A read-only connection
// cannot take it, and needs none.
void TSqlConnection::BeginTrans()
{
    m_beginning = !m_readOnly;
    // The guard also runs when BEGIN raises, so a failed start does not leave this connection
    // announced as waiting.
    const auto waited = qScopeGuard([this] {
        m_beginning = false;
        if (m_turns)
            m_turns->StopWaiting();
    });
    ExecSQL(m_readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

void TSqlConnection::CommitTrans()
{
    ExecSQL(QStringLiteral("COMMIT"));
    // Reached only after a successful commit: a failed one raises above, and the transaction may
    // still hold the lock.
    if (m_turns)
        m_turns->LetWaitingWritersIn();
}

void TSqlConnection::RollbackTrans()
{
    ExecSQL(QStringLiteral("ROLLBACK"));
}

bool TSqlConnection::InTransaction() const
{
    // The engine leaves autocommit mode for an open savepoint as well as for BEGIN. It can also
    // roll back by itself after some errors, so this asks the engine rather than keeping a flag.
    return m_handle && sqlite3_get_autocommit(m_handle) == 0;
}

qint64 TSqlConnection::LastInsertRowId() const
{
    CheckConnected();
    return sqlite3_last_insert_rowid(m_handle);
}
