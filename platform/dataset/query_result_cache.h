// The results one report run has read, kept so that the run executes each
// distinct statement once: the pages of a report set read the same farm
// tables page after page, with the same text.  A report run makes one on
// the ranking database's connection and drops it when it ends:
//
//     QueryResultCache cache(connection);   // attaches itself to the connection
//     ... every fetch into a dataset on that connection (sql_fetch.cpp) ...
//                                          // gone at the end of the scope
//
// A kept result is exactly what running the statement again would return:
// the key is the full text with every bound value and what shapes the
// dataset (key fields, update table); only plain SELECT statements without
// functions whose value changes between runs are kept; and before each use
// the connection is checked.  Everything goes when a row of the file has
// changed (through this connection or any other), when the connection has
// closed or opened another file, and nothing is used or kept inside a
// transaction (a rollback there could take back what a result shows) or
// while other files are attached.  A change of the schema (the temporary
// views that pages make and drop, a table made or altered) drops the results
// whose statements name the objects that changed, directly or through the
// views they read; a result whose statement names none of them stays.
//
// A kept store is marked shared: every dataset opened on it reads the same
// rows, and a dataset that is about to change them takes a copy of its own
// first (data_set.h), so no caller's edit ever reaches the cache.
//
// The results stay within a budget of memory: beyond it the results used
// least recently go first (a result larger than the budget is not kept).
// A run that knows what its statements still to come read (a report
// master, from its segments) says so with SetLaterReads: then a result goes
// as soon as no statement to come can ask for it, and one that none can ask
// for is not kept at all, so the budget holds what will be read again.
//
// A second cache made on a connection that has one already stays idle and
// the first serves: a run inside a run shares the outer run's results.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class DataStore;
class TSqlConnection;

class QueryResultCache
{
public:
    // Enough for the farm tables of a report set over a large ranking
    // database; what a page opens on top of them is its own.
    static constexpr qint64 kDefaultBudgetBytes = qint64(256) << 20;

    explicit QueryResultCache(TSqlConnection& connection, qint64 budgetBytes = kDefaultBudgetBytes);
    ~QueryResultCache();
    QueryResultCache(const QueryResultCache&) = delete;
    QueryResultCache& operator=(const QueryResultCache&) = delete;

    // False when another cache served the connection already.
    bool Attached() const { return m_attached; }

    // True for a statement whose result may be kept: a SELECT (or WITH or
    // VALUES) that reads neither the schema nor a value that changes
    // between two runs (random numbers, the clock, change counters).
    static bool Cacheable(const QString& sql);

    // The value kept under key, or nullptr (none, or none may be used now).
    // Keys are made by the dataset layer: the kind of value first, then all
    // that decides it.
    std::shared_ptr<void> Find(const QByteArray& key);
    // Keeps the value read after Find answered nullptr for the same key;
    // nothing is kept when the file or its schema changed meanwhile (the
    // value may be older than the file).  dependsOn is the text whose names
    // the value depends on (the statement, or a table name); bytes what it
    // holds.  True when kept.
    bool Keep(const QByteArray& key, const QString& dependsOn, std::shared_ptr<void> value, qint64 bytes);
    // Drops everything kept.
    void Clear();
    // The tables and views (any letter case) that the run's statements
    // still to come may read, or nullopt (the default): any.  While set, the
    // rows of a statement (keys of kind 'R') that names another object of
    // the schema are not kept, and those kept already go.
    void SetLaterReads(const std::optional<QStringList>& objects);

    // The heap bytes a store's rows take, for Keep.
    static qint64 StoreBytes(const DataStore& store);

    int Count() const { return int(m_entries.size()); }
    qint64 Bytes() const { return m_bytes; }
    int Hits() const { return m_hits; }

private:
    struct Entry
    {
        std::shared_ptr<void> value;
        qint64 bytes = 0;
        QSet<QString> names; // lower-case names the value depends on, views opened up
        QStringList objects; // the schema objects its text names itself, lower case
        quint64 lastUse = 0;
    };
    struct SchemaObject
    {
        QString type, table, sql;
        bool operator==(const SchemaObject&) const = default;
    };
    using Schema = QHash<QString, SchemaObject>; // "main:name" / "temp:name", lower case
    struct Stamp
    {
        quint64 openId = 0;
        qint64 dataVersion = -1, changes = -1, mainSchema = -1, tempSchema = -1;
        bool operator==(const Stamp&) const = default;
    };

    bool usable();
    void readSchema(Schema& schema) const;
    void dropAffected(const Schema& before, const Schema& after);
    QSet<QString> namesOf(const QString& text) const;
    QStringList objectsOf(const QString& text) const;
    bool readLater(const QStringList& objects) const;
    void evictTo(qint64 bytes);

    TSqlConnection& m_connection;
    const qint64 m_budget;
    bool m_attached = false;
    QHash<QByteArray, Entry> m_entries;
    qint64 m_bytes = 0;
    quint64 m_clock = 0;
    int m_hits = 0;
    std::optional<QSet<QString>> m_later;

    // The state of the connection the entries belong to, and of the schema.
    Stamp m_stamp;
    Schema m_schema;
    // The keys Find missed and not yet kept, with the state they missed in.
    QHash<QByteArray, Stamp> m_missed;
};
