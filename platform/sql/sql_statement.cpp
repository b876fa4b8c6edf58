/*
 * Wraps one engine statement from preparing to release. The constructor borrows a kept statement
 * or prepares the text; the caller then binds values, steps through the rows and reads their
 * columns, and the destructor offers the statement to the cache. Parameter indexes count from 0
 * here and from 1 in the engine. Failures of preparing, binding and stepping go through one
 * function that picks the exception. Around each step a flag on the connection tells its progress
 * callback whether this statement may be interrupted.
 */
#include "platform/sql/sql_statement.h"

#include <QDateTime>
#include <QUuid>
#include <sqlite3.h>

#include "platform/sql/prepared_statement_cache.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_text.h"
#include "platform/system/long_run.h"

namespace {

bool onlyTrailingNoise(sqlite3* db, const void* tail)
{
    // Whatever follows the first statement must compile to nothing
    // (blanks, semicolons, comments).
    const void* rest = tail;
    // Each round compiles the rest without running it. For "; -- note" no statement results and
    // the text is used up, so the answer is true; a second SELECT yields a statement and the
    // answer is false. The text must end in a zero character.
    while (rest && *static_cast<const ushort*>(rest) != 0) {
        sqlite3_stmt* next = nullptr;
        const void* after = nullptr;
        if (sqlite3_prepare16_v2(db, rest, -1, &next, &after) != SQLITE_OK)
            return false;
        if (next) {
            sqlite3_finalize(next);
            return false;
        }
        // No progress would otherwise mean an endless loop.
        if (after == rest)
            break;
        rest = after;
    }
    return true;
}

// A statement that may yield to the window and be stopped by a cancel: one
// that only reads.  A write, and the end of a transaction, always finish.
bool interruptible(sqlite3_stmt* statement)
{
    if (!sqlite3_stmt_readonly(statement))
        return false;
    // The engine reports transaction commands such as COMMIT as read-only, so they are picked out
    // by their first word. Nine characters are enough for the longest, SAVEPOINT.
    const QByteArray head = QByteArray(sqlite3_sql(statement)).trimmed().left(9).toUpper();
    for (const char* control : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"}) {
        if (head.startsWith(control))
            return false;
    }
    return true;
}

} // namespace

SqlStatement::SqlStatement(const TSqlConnection& connection, const QString& sql)
    : m_connection(&connection), m_db(connection.Handle()), m_sql(sql)
{
    connection.CheckConnected();
    checkNotInEngineYield();
    if (PreparedStatementCache* cache = connection.PreparedStatements()) {
        m_stmt = cache->take(sql);
        // Read after take(), which may clear the cache and start a new generation. With the
        // earlier number, a statement prepared below would be refused when it is given back.
        m_generation = cache->generation();
        // A kept statement needs no check of its tail: it passed that check when its text was
        // first prepared.
        if (m_stmt) {
            m_interruptible = interruptible(m_stmt);
            return;
        }
    }
    const void* tail = nullptr;
    // The length is in bytes and includes the closing zero: "BEGIN" has 5 characters and gives 12.
    const int rc = sqlite3_prepare16_v2(m_db, sql.utf16(), int((sql.size() + 1) * sizeof(ushort)), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        raise(rc);
    // Empty text or a lone comment compiles without error but yields no statement.
    if (!m_stmt)
        throw ESqlError(QStringLiteral("The SQL text holds no statement"));
    if (!onlyTrailingNoise(m_db, tail)) {
        // The destructor does not run for an object whose constructor throws, so the statement is
        // released here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw ESqlError(QStringLiteral("Characters found after end of SQL statement."));
    }
    m_interruptible = interruptible(m_stmt);
}

SqlStatement::~SqlStatement()
{
    if (!m_stmt)
        return;
    PreparedStatementCache* cache = m_connection->PreparedStatements();
    // The connection may have been closed or reopened since, and then its cache belongs to another
    // opening. The connection object itself must outlive the statement, as it is consulted here.
    if (cache && m_connection->Handle() == m_db)
        cache->give(m_sql, m_stmt, m_generation);
    else
        sqlite3_finalize(m_stmt);
}

void SqlStatement::checkNotInEngineYield() const
{
    if (m_connection->m_inEngineYield)
        throw ESqlError(QStringLiteral("The database is busy with another statement"));
}

void SqlStatement::raise(int code) const
{
    // The engine stopped the statement because the user cancelled the run.
    if (code == SQLITE_INTERRUPT && LongRun::Current() && LongRun::Current()->Cancelled())
        throw ERunCancelled();
    // The code and message describe the latest failed call on the connection, so they are read
    // before anything else uses it.
    const int extended = sqlite3_extended_errcode(m_db);
    QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (message.isEmpty())
        message = QString::fromUtf8(sqlite3_errstr(code));
    throw ESqlError(message, extended ? extended : code);
}

int SqlStatement::paramCount() const
{
    // This is the highest parameter number, not the count of markers: a lone "?5" gives 5, with
    // the other slots nameless.
    return sqlite3_bind_parameter_count(m_stmt);
}

QString SqlStatement::paramName(int index) const
{
    const char* name = sqlite3_bind_parameter_name(m_stmt, index + 1);
    if (!name || !*name)
        return {};
    // "?NNN" markers are positional; ":x", "@x" and "$x" are names.
    if (name[0] == '?')
        return {};
    return QString::fromUtf8(name + 1);
}

int SqlStatement::paramIndex(const QString& name) const
{
    const int count = paramCount();
    for (int i = 0; i < count; ++i) {
        // ":A" and "@a" are separate parameters with the same name here; the lower index is
        // returned, and -1 when nothing matches.
        if (paramName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void SqlStatement::bind(int index, const QVariant& value)
{
    const int n = index + 1;
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, n);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, n, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, n, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, n, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the bytes. The local array is gone before the
            // statement is stepped, and so is the text bound further down.
            rc = sqlite3_bind_blob64(m_stmt, n, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime:
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QUuid:
        case QMetaType::QString:
        default: {
            QString text;
            switch (value.typeId()) {
            case QMetaType::QDateTime:
                text = SqlDateTimeText(value.toDateTime());
                break;
            case QMetaType::QDate:
                text = SqlDateText(value.toDate());
                break;
            case QMetaType::QTime:
                text = SqlTimeText(value.toTime());
                break;
            case QMetaType::QUuid:
                // SQLite compares text case-sensitively by default, so identifiers are always
                // written in one form, with braces and capitals.
                text = value.toUuid().toString(QUuid::WithBraces).toUpper();
                break;
            default:
                text = value.toString();
                break;
            }
            // The length is in bytes, two for each UTF-16 unit: "abc" gives 6.
            rc = sqlite3_bind_text16(m_stmt, n, text.utf16(), int(text.size() * sizeof(ushort)), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    // Binding fails for an index out of range, and also for a statement that has been stepped and
    // not yet reset.
    if (rc != SQLITE_OK)
        raise(rc);
}

void SqlStatement::clearBindings()
{
    // Sets all parameters to null. A reset alone keeps the bound values for the next run.
    sqlite3_clear_bindings(m_stmt);
}

bool SqlStatement::step()
{
    checkNotInEngineYield();
    const bool outerInterruptible = m_connection->m_interruptibleStep;
    m_connection->m_interruptibleStep = m_interruptible;
    const int rc = sqlite3_step(m_stmt);
    // The progress callback serves the whole connection, including queries run through Qt Sql.
    // Putting the flag back at once keeps those from being interrupted as if they were this
    // statement.
    m_connection->m_interruptibleStep = outerInterruptible;
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The reset keeps the error of the failed step on the connection, so raise() can still read
    // it.
    sqlite3_reset(m_stmt);
    raise(rc);
}

int SqlStatement::execute()
{
    while (step()) { }
    // The count belongs to the connection and is changed only by INSERT, UPDATE and DELETE; after
    // another kind of statement it is still the earlier figure.
    const int changes = sqlite3_changes(m_db);
    sqlite3_reset(m_stmt);
    return changes;
}

void SqlStatement::reset()
{
    // Ends a read left halfway, which could otherwise keep its lock. The result code is ignored
    // because it only repeats an error step() has already raised.
    sqlite3_reset(m_stmt);
}

int SqlStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqlStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString SqlStatement::columnDeclType(int column) const
{
    // An expression has no declared type, so the engine gives a null pointer and the result is an
    // empty string.
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
}

QString SqlStatement::columnTableName(int column) const
{
    // Gives the real table behind an alias: T for "from T as x". It is empty for an expression.
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

QString SqlStatement::columnOriginName(int column) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, column));
}

int SqlStatement::columnType(int column) const
{
    return sqlite3_column_type(m_stmt, column);
}

bool SqlStatement::columnIsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqlStatement::columnInt64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqlStatement::columnDouble(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString SqlStatement::columnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The length is asked for after the text, because fetching the text may convert the value and
    // change its size. A null gives an empty string.
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

QByteArray SqlStatement::columnBlob(int column) const
{
    const void* data = sqlite3_column_blob(m_stmt, column);
    // A null and an empty BLOB both give an empty array; columnIsNull() tells them apart.
    return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(m_stmt, column));
}

QVariant SqlStatement::columnValue(int column) const
{
    // The type is that of the value in this row, not of the column's declaration, so a bound bool
    // comes back as the integer 0 or 1 and a bound date as text. Null becomes an invalid variant,
    // which bind() turns into null again.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT:
        return QVariant(columnText(column));
    case SQLITE_BLOB:
        return QVariant(columnBlob(column));
    default:
        return QVariant();
    }
}
