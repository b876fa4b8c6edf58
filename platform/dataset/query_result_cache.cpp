/*
 * Keeps query results in memory and hands them out again while the database shows no change that
 * could affect them. Find first lets usable() compare the connection's state with the last stamp,
 * and on a miss notes that stamp under the key. Keep accepts a result only after such a miss, and
 * only if the stamp is still the same. Changed data empties the cache, whereas a changed schema
 * drops just the entries whose words name a changed object. A byte budget bounds the total, with
 * the least recently used entry leaving first.
 */
#include "platform/dataset/query_result_cache.h"

#include <sqlite3.h>
#include <stdexcept>

#include "platform/dataset/data_store.h"
#include "platform/sql/sql_connection.h"

namespace {

bool identifierChar(QChar c)
{
    // Dots, quotes and spaces end a word, so main."Orders" gives the two words main and orders.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The words of a text, lower case: every name it can refer to, and more.
QSet<QString> wordsOf(const QString& text)
{
    QSet<QString> words;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (!identifierChar(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && identifierChar(text[end]))
            ++end;
        words.insert(text.mid(i, end - i).toLower());
        i = end;
    }
    return words;
}

QString firstWordOf(const QString& text)
{
    // A text that opens with anything else, such as a comment, gives an empty word, which
    // Cacheable refuses.
    qsizetype i = 0;
    while (i < text.size() && (text[i].isSpace() || text[i] == QLatin1Char('(')))
        ++i;
    qsizetype end = i;
    while (end < text.size() && identifierChar(text[end]))
        ++end;
    return text.mid(i, end - i).toLower();
}

qint64 pragmaValue(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

QString textColumn(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// The object's name and its table as word sets: a result depends on the
// object when its words hold all of either.
bool dependsOnObject(const QSet<QString>& names, const QString& object, const QString& table)
{
    const QSet<QString> objectWords = wordsOf(object);
    const QSet<QString> tableWords = wordsOf(table);
    // An empty set is contained in every set, so without the isEmpty tests a name that has no
    // words would match all results. An object called "order items" matches when both order and
    // items occur, even apart: a chance match only costs a repeated query.
    return (!objectWords.isEmpty() && names.contains(objectWords)) ||
        (!tableWords.isEmpty() && names.contains(tableWords));
}

} // namespace

QueryResultCache::QueryResultCache(TSqlConnection& connection, qint64 budgetBytes)
    : m_connection(connection), m_budget(budgetBytes)
{
    // The first cache on a connection takes the place. A later one stays unattached, and its Find
    // and Keep then refuse everything.
    if (!connection.ResultCache()) {
        connection.SetResultCache(this);
        m_attached = true;
    }
}

QueryResultCache::~QueryResultCache()
{
    if (m_attached && m_connection.ResultCache() == this)
        m_connection.SetResultCache(nullptr);
}

bool QueryResultCache::Cacheable(const QString& sql)
{
    const QString first = firstWordOf(sql);
    if (first != QLatin1String("select") && first != QLatin1String("with") && first != QLatin1String("values"))
        return false;
    // Results of these can differ between runs though no table changed. The test is on bare words,
    // so a mere column or literal called date also keeps a statement out; that costs speed, not
    // correctness.
    static const QSet<QString> changing = {
        QStringLiteral("random"),       QStringLiteral("randomblob"),        QStringLiteral("changes"),
        QStringLiteral("total_changes"), QStringLiteral("last_insert_rowid"), QStringLiteral("current_date"),
        QStringLiteral("current_time"), QStringLiteral("current_timestamp"), QStringLiteral("date"),
        QStringLiteral("time"),         QStringLiteral("datetime"),          QStringLiteral("julianday"),
        QStringLiteral("strftime"),     QStringLiteral("unixepoch"),         QStringLiteral("timediff"),
        QStringLiteral("now"),          QStringLiteral("load_extension"),    QStringLiteral("pragma"),
    };
    for (const QString& word : wordsOf(sql)) {
        if (changing.contains(word) || word.startsWith(QLatin1String("sqlite_")) ||
            word.startsWith(QLatin1String("pragma_")))
            return false;
    }
    return true;
}

qint64 QueryResultCache::StoreBytes(const DataStore& store)
{
    // Each row and its block are heap blocks of their own, with the
    // allocator's few bytes in front.
    constexpr qint64 kAllocation = 16;
    qint64 bytes = qint64(sizeof(DataStore)) + qint64(store.rows.capacity() * sizeof(void*));
    for (const auto& row : store.rows)
        bytes += qint64(sizeof(DataRow)) + qint64(row->values.blockBytes()) + 2 * kAllocation;
    return bytes;
}

void QueryResultCache::Clear()
{
    m_entries.clear();
    m_bytes = 0;
}

void QueryResultCache::SetLaterReads(const std::optional<QStringList>& objects)
{
    // No list means anything may be read again, so nothing is dropped. An empty list is different:
    // it keeps only entries without recorded objects.
    if (!objects) {
        m_later.reset();
        return;
    }
    QSet<QString> later;
    for (const QString& name : *objects)
        later.insert(name.toLower());
    m_later = std::move(later);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (readLater(it->objects)) {
            ++it;
        } else {
            m_bytes -= it->bytes;
            it = m_entries.erase(it);
        }
    }
}

QStringList QueryResultCache::objectsOf(const QString& text) const
{
    QStringList objects;
    for (const QString& word : wordsOf(text)) {
        // Looks in the schema as usable() last read it, so Keep calls this only after usable() has
        // succeeded.
        if (m_schema.contains(QLatin1String("main:") + word) || m_schema.contains(QLatin1String("temp:") + word))
            objects << word;
    }
    return objects;
}

bool QueryResultCache::readLater(const QStringList& objects) const
{
    if (!m_later)
        return true;
    // One object missing from the list is enough to refuse: with only a to be read later, a result
    // over a and b goes. An empty list of objects passes.
    for (const QString& object : objects) {
        if (!m_later->contains(object))
            return false;
    }
    return true;
}

void QueryResultCache::readSchema(Schema& schema) const
{
    schema.clear();
    sqlite3* db = m_connection.Handle();
    for (const char* name : {"main", "temp"}) {
        const QByteArray sql = QByteArray("select type, name, tbl_name, sql from ") + name + ".sqlite_master";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            throw std::runtime_error("schema unreadable");
        }
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            // The prefix keeps a temp object apart from a main one of the same name, as in
            // temp:orders and main:orders.
            schema.insert(QLatin1String(name) + QLatin1Char(':') + textColumn(statement, 1).toLower(),
                          SchemaObject{textColumn(statement, 0).toLower(), textColumn(statement, 2), textColumn(statement, 3)});
        }
        sqlite3_finalize(statement);
        // The loop also ends on an error, and a half-read schema would look as if objects had been
        // removed.
        if (rc != SQLITE_DONE)
            throw std::runtime_error("schema unreadable");
    }
}

void QueryResultCache::dropAffected(const Schema& before, const Schema& after)
{
    std::vector<std::pair<QString, QString>> changed; // object name, its table
    auto note = [&](const Schema& one, const Schema& other) {
        for (auto it = one.cbegin(); it != one.cend(); ++it) {
            const auto there = other.constFind(it.key());
            // Taking everything after the first colon leaves a name that itself contains colons
            // whole.
            if (there == other.cend() || !(*there == it.value()))
                changed.emplace_back(it.key().section(QLatin1Char(':'), 1), it.value().table);
        }
    };
    // The first pass finds removed and altered objects, the second added ones. Additions count
    // because a new temp table can hide a main table of the same name. Altered objects are noted
    // twice, which does no harm.
    note(before, after);
    note(after, before);
    if (changed.empty())
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        bool affected = false;
        for (const auto& [object, table] : changed) {
            if (dependsOnObject(it->names, object, table)) {
                affected = true;
                break;
            }
        }
        if (affected) {
            m_bytes -= it->bytes;
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

bool QueryResultCache::usable()
{
    sqlite3* db = m_connection.Handle();
    if (!db)
        return false;
    try {
        if (m_connection.OpenId() != m_stamp.openId) {
            // The counters of another opening can't be compared with the old ones, so both results
            // and stamp start afresh.
            Clear();
            m_stamp = Stamp{};
            m_stamp.openId = m_connection.OpenId();
        }
        // Inside a transaction a rollback, also to a savepoint, can take back
        // what a result shows without any counter saying so.
        if (sqlite3_get_autocommit(db) == 0)
            return false;
        // Attached files have changes and schemas of their own.
        if (sqlite3_db_name(db, 2) != nullptr)
            return false;
        Stamp now = m_stamp;
        // data_version moves when another connection commits, and total_changes when this one
        // writes; both are needed to see every writer.
        now.dataVersion = pragmaValue(db, "PRAGMA main.data_version");
        now.changes = sqlite3_total_changes64(db);
        now.mainSchema = pragmaValue(db, "PRAGMA main.schema_version");
        now.tempSchema = pragmaValue(db, "PRAGMA temp.schema_version");
        if (now.dataVersion < 0 || now.mainSchema < 0 || now.tempSchema < 0)
            throw std::runtime_error("state unreadable");
        // Neither counter tells which table was written, so all results go.
        if (now.dataVersion != m_stamp.dataVersion || now.changes != m_stamp.changes)
            Clear();
        if (now.mainSchema != m_stamp.mainSchema || now.tempSchema != m_stamp.tempSchema) {
            Schema schema;
            readSchema(schema);
            // A completed check never stores a negative mainSchema, so here m_schema holds nothing
            // fit to compare with.
            if (m_stamp.mainSchema < 0)
                Clear();
            else
                dropAffected(m_schema, schema);
            // Replaced only after dropAffected has compared the old schema with the new one.
            m_schema = std::move(schema);
        }
        // Stored last, so a failure above can't leave a stamp that vouches for a schema that
        // wasn't read.
        m_stamp = now;
        return true;
    } catch (const std::exception&) {
        // With the state unknown no result can be vouched for. The early returns above instead
        // leave entries and stamp alone, and the next full check judges them by the counters.
        Clear();
        m_stamp = Stamp{};
        m_stamp.openId = m_connection.OpenId();
        return false;
    }
}

QSet<QString> QueryResultCache::namesOf(const QString& text) const
{
    // The words of the text, and of every view they name, through views
    // of views.
    QSet<QString> names = wordsOf(text);
    // Work list of words still to be looked up. If view v reads view w and w reads table t, a
    // query on v ends up with v, w and t, so a change to t reaches it.
    std::vector<QString> open(names.cbegin(), names.cend());
    while (!open.empty()) {
        const QString word = open.back();
        open.pop_back();
        for (const char* schema : {"temp:", "main:"}) {
            const auto it = m_schema.constFind(QLatin1String(schema) + word);
            if (it == m_schema.cend() || it->type != QLatin1String("view"))
                continue;
            for (const QString& inner : wordsOf(it->sql)) {
                // A word is queued only when new, which ends the loop even if views name each
                // other.
                if (!names.contains(inner)) {
                    names.insert(inner);
                    open.push_back(inner);
                }
            }
        }
    }
    return names;
}

std::shared_ptr<void> QueryResultCache::Find(const QByteArray& key)
{
    // Only the latest lookup of a key may license a Keep.
    m_missed.remove(key);
    if (!m_attached || !usable())
        return nullptr;
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        // usable() has just refreshed m_stamp, so this is the state before the caller runs its
        // query.
        m_missed.insert(key, m_stamp);
        return nullptr;
    }
    it->lastUse = ++m_clock;
    ++m_hits;
    // Ownership is shared, so eviction or Clear doesn't take the result away from a caller still
    // using it.
    return it->value;
}

bool QueryResultCache::Keep(const QByteArray& key, const QString& dependsOn, std::shared_ptr<void> value,
                            qint64 bytes)
{
    const auto missed = m_missed.constFind(key);
    if (missed == m_missed.cend())
        return false;
    const Stamp missedAt = *missed;
    m_missed.erase(missed);
    // usable() must run before the comparison because it refreshes m_stamp. If the miss was noted
    // at 10 changes and a write has made it 11, the result may predate the write and is refused.
    if (!m_attached || bytes > m_budget || !usable() || !(m_stamp == missedAt))
        return false;
    // Rows of a statement go by what is read later; what describes a table
    // (its columns) is small and asked for by every fetch that writes to
    // it, so it stays.
    QStringList objects = key.startsWith('R') ? objectsOf(dependsOn) : QStringList();
    if (!readLater(objects))
        return false;
    // insert replaces an entry of the same key, so its bytes come off the total first.
    if (const auto old = m_entries.constFind(key); old != m_entries.cend())
        m_bytes -= old->bytes;
    Entry entry;
    entry.value = std::move(value);
    entry.bytes = bytes;
    entry.names = namesOf(dependsOn);
    entry.objects = std::move(objects);
    entry.lastUse = ++m_clock;
    m_entries.insert(key, std::move(entry));
    m_bytes += bytes;
    // The new entry has the highest lastUse and fits the budget alone, so older ones make room for
    // it.
    evictTo(m_budget);
    return true;
}

void QueryResultCache::evictTo(qint64 bytes)
{
    // With a budget of 100 and entries of 40, 40 and 50, the total of 130 falls to 90 once the
    // oldest is gone. Each round scans all entries for the smallest lastUse.
    while (m_bytes > bytes && !m_entries.isEmpty()) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        m_bytes -= oldest->bytes;
        m_entries.erase(oldest);
    }
}
