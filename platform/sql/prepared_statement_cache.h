// The prepared statements of one connection, kept for reuse by their SQL
// text.  Preparing is a large part of running a short statement, and inside
// one transaction the same texts run again and again (a provider's query for
// each farm-year of an import, the insert of each table, the statements of
// an apply).  SqlStatement takes its statement from here when it can and
// gives it back when it is done; TSqlConnection owns one cache per open file.
//
// A kept statement carries the columns of the schema it was prepared for, and
// the engine prepares it again only when it next steps: too late for a
// reader that looks at the columns first.  So statements are handed out only
// inside a transaction, after checking that neither the file's schema nor the
// connection's temporary one has changed since they were kept (the
// transaction's lock keeps other connections from changing it meanwhile);
// any change drops them all.  A statement prepared before such a drop is not
// kept.  Attached files are not watched.
//
// A text is kept from its second preparing on, so statements made for one use
// (with their values written in, or a savepoint's own name) do not push the
// others out.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class PreparedStatementCache
{
public:
    explicit PreparedStatementCache(sqlite3* db);
    ~PreparedStatementCache();
    PreparedStatementCache(const PreparedStatementCache&) = delete;
    PreparedStatementCache& operator=(const PreparedStatementCache&) = delete;

    // A kept statement of that text, reset and without bindings, now taken
    // out of the cache; nullptr when there is none or none may be used.
    sqlite3_stmt* take(const QString& sql);
    // What a statement prepared now belongs to: give() keeps only statements
    // of the current generation.
    quint64 generation() const { return m_generation; }
    // Takes a statement back when it is done with (keeping or finalizing it).
    void give(const QString& sql, sqlite3_stmt* statement, quint64 generation);
    // Finalizes every kept statement.
    void clear();

    int size() const { return int(m_idle.size()); }

private:
    struct Entry
    {
        sqlite3_stmt* statement = nullptr;
        quint64 lastUse = 0;
    };

    bool schemaUnchanged();
    void evictOldest();

    sqlite3* m_db;
    QHash<QString, Entry> m_idle;
    QSet<QString> m_seen; // texts prepared once already
    quint64 m_generation;
    quint64 m_clock = 0;
    sqlite3_stmt* m_mainVersion = nullptr;
    sqlite3_stmt* m_tempVersion = nullptr;
    qint64 m_schema = -1; // both schema versions when the kept statements were last checked
};
