/*
 * Lends out idle prepared statements by SQL text and takes them back. A lent statement leaves the
 * table, so two users cannot step the same one. Each loan carries a generation number; clearing
 * the table starts a new generation, and a statement returned with an older number is finalized.
 * The schema versions are compared before a loan, and a change clears the table.
 */
#include "platform/sql/prepared_statement_cache.h"

#include <QAtomicInteger>
#include <sqlite3.h>

namespace {

// Enough for every statement an import or an apply repeats.
constexpr int kCapacity = 128;
// Beyond this many one-use texts the record of them starts afresh.
constexpr int kSeenLimit = 4096;

quint64 newGeneration()
{
    // Unique in the process, so a statement of a closed connection never
    // passes for one of the next cache.
    static QAtomicInteger<quint64> counter;
    return ++counter;
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

qint64 readVersion(sqlite3_stmt* statement)
{
    qint64 version = -1;
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    sqlite3_reset(statement);
    return version;
}

} // namespace

PreparedStatementCache::PreparedStatementCache(sqlite3* db) : m_db(db), m_generation(newGeneration())
{ }

PreparedStatementCache::~PreparedStatementCache()
{
    // This must run while the connection is still open, as the statements belong to it.
    clear();
    sqlite3_finalize(m_mainVersion);
    sqlite3_finalize(m_tempVersion);
}

void PreparedStatementCache::clear()
{
    for (const Entry& entry : std::as_const(m_idle))
        sqlite3_finalize(entry.statement);
    m_idle.clear();
    m_generation = newGeneration();
}

bool PreparedStatementCache::schemaUnchanged()
{
    if (!m_mainVersion)
        m_mainVersion = prepare(m_db, "PRAGMA main.schema_version");
    if (!m_tempVersion)
        m_tempVersion = prepare(m_db, "PRAGMA temp.schema_version");
    const qint64 main = readVersion(m_mainVersion);
    const qint64 temp = readVersion(m_tempVersion);
    if (main < 0 || temp < 0)
        return false;
    // Main version 5 and temporary version 2 give 5 * 2^32 + 2 = 21474836482. The result is never
    // negative, so the initial -1 makes the first check clear the table.
    const qint64 schema = (main << 32) ^ temp;
    if (schema == m_schema)
        return true;
    clear();
    m_schema = schema;
    return false;
}

sqlite3_stmt* PreparedStatementCache::take(const QString& sql)
{
    if (m_idle.isEmpty() || sqlite3_get_autocommit(m_db) != 0)
        return nullptr;
    const auto it = m_idle.find(sql);
    if (it == m_idle.end() || !schemaUnchanged())
        return nullptr;
    sqlite3_stmt* statement = it->statement;
    m_idle.erase(it);
    return statement;
}

void PreparedStatementCache::give(const QString& sql, sqlite3_stmt* statement, quint64 generation)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const bool repeated = m_seen.contains(sql);
    // The first return of a text only records it and the second keeps the statement. When two
    // statements of one text are out together, the one returned later is finalized.
    if (generation != m_generation || m_idle.contains(sql) || !repeated) {
        sqlite3_finalize(statement);
        if (!repeated) {
            if (m_seen.size() >= kSeenLimit)
                m_seen.clear();
            m_seen.insert(sql);
        }
        return;
    }
    if (m_idle.size() >= kCapacity)
        evictOldest();
    m_idle.insert(sql, Entry{statement, ++m_clock});
}

void PreparedStatementCache::evictOldest()
{
    auto oldest = m_idle.begin();
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    }
    if (oldest != m_idle.end()) {
        sqlite3_finalize(oldest->statement);
        m_idle.erase(oldest);
    }
}
