/*
 * Runs the SQL text of a query and turns the rows sqlite returns into DataStore objects whose
 * fields are typed by the declared types of the columns. readQuery answers from the connection's
 * result cache when it can; otherwise a QueryReader prepares the statement, collects the rows and
 * then settles the shape and makes the stores. Detail queries are readers nested in their master's
 * reader: every master row binds its values into the detail statement and gets a group of rows of
 * its own, which becomes a store held by that row. The order is construct, bind, readGroup,
 * finish, and the stores exist after finish. readInPortions hands out stores of limited size
 * instead, unless the shape depends on all rows.
 */
#include "platform/dataset/sql_fetch.h"

#include <QBuffer>
#include <QDataStream>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

#include "platform/dataset/database_error.h"
#include "platform/dataset/field_value.h"
#include "platform/dataset/query_result_cache.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/system/long_run.h"

namespace {

// Day 0 of dates held as numbers: a column value of 1.5 reads as noon on 31 December 1899.
const QDate kZeroDay(1899, 12, 30);

// The length comes from sqlite and not from a terminator, so text with a zero character inside is
// read whole.
QString columnText(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// Does not return, so callers need no value after it. The message carries the column name and the
// text found, with a null text shown as empty.
[[noreturn]] void badValue(sqlite3_stmt* stmt, int column, const char* what)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    throw EDatabaseError(QStringLiteral("Column '%1' holds '%2', which is not %3")
                             .arg(QString::fromUtf8(sqlite3_column_name(stmt, column)),
                                  QString::fromUtf8(text ? text : ""), QLatin1String(what)));
}

// floor keeps the fraction at zero or above for days before day 0 too: -0.25 gives day -1 and
// 0.75, which is 18:00 on 29 December 1899. A fraction that rounds up to a full day carries into
// the next date, because the milliseconds are added to midnight. UTC keeps daylight saving changes
// from moving the time.
QDateTime fromDays(double days)
{
    const double whole = std::floor(days);
    const qint64 msecs = qRound64((days - whole) * 86400000.0);
    return QDateTime(kZeroDay.addDays(qint64(whole)), QTime(0, 0), Qt::UTC).addMSecs(msecs);
}

// Numbers count days from kZeroDay and other storage is parsed as text. NULL must be sorted out
// before the call, as readValue does, or it would be reported as a bad date.
QDateTime readDateTime(sqlite3_stmt* stmt, int column, int storage)
{
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
        return fromDays(sqlite3_column_double(stmt, column));
    const QDateTime value = ParseSqlDateTime(columnText(stmt, column));
    if (!value.isValid())
        badValue(stmt, column, "a date and time");
    return value;
}

// sqlite lets a row hold another kind of value than its column declares, so the storage of this
// one value is matched with the field type each time. NULL gives an invalid QVariant, and text
// that does not convert to a number, Boolean or date throws instead of turning into zero.
QVariant readValue(sqlite3_stmt* stmt, int column, TFieldType type)
{
    // Asked before the value is fetched: fetching it as text may convert it inside sqlite, and the
    // reported type is undefined after that.
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL)
        return QVariant();
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    if (IsTextFieldType(type)) {
        if (storage == SQLITE_INTEGER)
            return QVariant(QString::number(sqlite3_column_int64(stmt, column)));
        if (storage == SQLITE_FLOAT)
            return QVariant(FloatToStr(sqlite3_column_double(stmt, column)));
        return QVariant(columnText(stmt, column));
    }
    if (IsIntegerFieldType(type)) {
        qint64 value = 0;
        if (storage == SQLITE_INTEGER) {
            value = sqlite3_column_int64(stmt, column);
        } else if (storage == SQLITE_FLOAT) {
            // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
            value = qint64(std::llround(sqlite3_column_double(stmt, column)));
        } else {
            bool ok = false;
            value = columnText(stmt, column).trimmed().toLongLong(&ok);
            if (!ok)
                badValue(stmt, column, "a whole number");
        }
        return type == ftLargeint ? QVariant(value) : QVariant(int(value));
    }
    if (type == ftBoolean) {
        if (number)
            return QVariant(sqlite3_column_double(stmt, column) != 0.0);
        try {
            return NormalizeFieldValue(ftBoolean, 0, QVariant(columnText(stmt, column)));
        } catch (const EConvertError&) {
            // Replaces the conversion error with the EDatabaseError that other unreadable values
            // give, so callers have one type to catch and the message names the column.
            badValue(stmt, column, "a Boolean value");
        }
    }
    if (IsFloatFieldType(type)) {
        if (number)
            return QVariant(sqlite3_column_double(stmt, column));
        bool ok = false;
        // The C locale makes the point the decimal sign whatever the user's regional settings are.
        const double value = QLocale::c().toDouble(columnText(stmt, column).trimmed(), &ok);
        if (!ok)
            badValue(stmt, column, "a number");
        return QVariant(value);
    }
    if (type == ftDateTime)
        return QVariant(readDateTime(stmt, column, storage));
    if (type == ftDate)
        return QVariant(readDateTime(stmt, column, storage).date());
    if (type == ftTime)
        return QVariant(readDateTime(stmt, column, storage).time());
    if (type == ftBlob)
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    // A field type that no branch above takes gives an invalid value, the same as NULL.
    return QVariant();
}

// A computed column's value as the engine holds it, typed once all rows
// are read.
QVariant readRaw(sqlite3_stmt* stmt, int column, unsigned* seen)
{
    // Each kind of storage met sets its bit in seen: 1 integer, 2 float, 4 text, 8 blob. A column
    // holding 3 in one row and 2.5 in another ends with 1 | 2 = 3, and finish picks the type from
    // that. NULL sets no bit, so it has no say in the type.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        *seen |= 1;
        return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        *seen |= 2;
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        *seen |= 4;
        return QVariant(columnText(stmt, column));
    case SQLITE_BLOB:
        *seen |= 8;
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return QVariant();
    }
}

// How a column's value goes into a packed row without a QVariant on the
// way, for the engine's usual storage of the field's type.
enum class FastRead { None, Text, Integer, LargeInteger, Float, Boolean };

// ftLargeint is tested before the other integer types because readValue counts it among them;
// taken later, it would go through the int path and lose its upper 32 bits.
FastRead fastReadOf(TFieldType type)
{
    if (IsTextFieldType(type))
        return FastRead::Text;
    if (type == ftLargeint)
        return FastRead::LargeInteger;
    if (IsIntegerFieldType(type))
        return FastRead::Integer;
    if (IsFloatFieldType(type))
        return FastRead::Float;
    return type == ftBoolean ? FastRead::Boolean : FastRead::None;
}

// Reads one column into the builder as readValue would: the engine's usual
// storage directly, anything else through readValue.
void readInto(PackedValuesBuilder& row, sqlite3_stmt* stmt, int column, TFieldType type, FastRead fast)
{
    const int storage = sqlite3_column_type(stmt, column);
    // NULL writes nothing, so the field stays as the caller's reset of the builder left it; the
    // builder must therefore be reset for each row.
    if (storage == SQLITE_NULL)
        return;
    const auto c = size_t(column);
    switch (fast) {
    case FastRead::Text:
        if (storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            row.setUtf8(c, text, sqlite3_column_bytes(stmt, column));
            return;
        }
        break;
    case FastRead::Integer:
        if (storage == SQLITE_INTEGER) {
            row.setInt(c, int(sqlite3_column_int64(stmt, column)));
            return;
        }
        break;
    case FastRead::LargeInteger:
        if (storage == SQLITE_INTEGER) {
            row.setInt64(c, sqlite3_column_int64(stmt, column));
            return;
        }
        break;
    case FastRead::Float:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            row.setDouble(c, sqlite3_column_double(stmt, column));
            return;
        }
        break;
    case FastRead::Boolean:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            row.setBool(c, sqlite3_column_double(stmt, column) != 0.0);
            return;
        }
        break;
    case FastRead::None:
        break;
    }
    // Reached when the storage is not the usual one for the type, such as the text '12' in an
    // integer column, which readValue parses to 12 or reports as a bad value.
    row.set(c, readValue(stmt, column, type));
}

// What the table definition says about one column: the constructor of QueryReader derives Required
// from it, and markKeys the key fields.
struct ColumnInfo
{
    bool notNull = false;
    bool hasDefault = false;
    // Position in the primary key counted from 1, or 0 for a column outside it.
    int pk = 0;
};

using TableInfo = QHash<QString, ColumnInfo>;

TableInfo readTableInfo(const TSqlConnection& connection, const QString& table)
{
    TableInfo info;
    SqlStatement pragma(connection,
                        QStringLiteral("SELECT name, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"));
    pragma.bind(0, table);
    while (pragma.step()) {
        ColumnInfo c;
        c.notNull = pragma.columnInt64(1) != 0;
        c.hasDefault = !pragma.columnIsNull(2);
        c.pk = int(pragma.columnInt64(3));
        info.insert(pragma.columnText(0).toLower(), c);
    }
    return info;
}

// The columns of the update table; a report run asks for the same table's
// with every statement, so its answer is kept with the run's results.
TableInfo tableInfo(const TSqlConnection& connection, const QString& table)
{
    if (table.isEmpty())
        return TableInfo();
    QueryResultCache* cache = connection.ResultCache();
    if (!cache)
        return readTableInfo(connection, table);
    // The leading T keeps these entries apart from row results, whose keys start with R. Lower
    // case lets different spellings of one table name share an entry, as sqlite ignores case in
    // names.
    const QByteArray key = "T" + table.toLower().toUtf8();
    if (const std::shared_ptr<void> kept = cache->Find(key))
        return *std::static_pointer_cast<TableInfo>(kept);
    auto info = std::make_shared<TableInfo>(readTableInfo(connection, table));
    // Keep has to follow a Find that missed on the same key. The size is an estimate of 64 bytes
    // per column, so a table of 20 columns counts as 1280.
    cache->Keep(key, table, info, qint64(info->size()) * 64);
    return *info;
}

// What decides a fetch's rows and their shape: the text, every value that
// can be bound to it (the named markers' as bindParams finds them, and all
// given in order for "?" markers), and the key fields and update table the
// fields are marked by.
QByteArray resultKey(const TSqlQuery& query, const QString& sql, const TParams& params)
{
    // Must cover whatever can change the result, including values bindParams takes from the
    // fallback; a value left out would let two different fetches share one store.
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << quint8('R') << sql << query.KeyFields() << query.UpdateTableName();
    for (int i = 0; i < params.Count(); ++i)
        out << params[i]->Name() << params[i]->Value();
    out << quint8(0);
    for (const QString& name : SqlParamNames(sql)) {
        if (params.FindParam(name))
            continue;
        // Follows bindParams: a marker that params does not name takes the query's own parameter.
        // A marker found in neither is written with a null value, which is what gets bound for it.
        // When params is the query's own list there is no second place to look.
        const TParam* own = &params != &query.Params() ? query.Params().FindParam(name) : nullptr;
        out << name << (own ? own->Value() : QVariant());
    }
    return key;
}

// One query's reading: the statement, the field definitions, and the rows
// read so far, in groups (one group per master row for a detail query).
class QueryReader
{
public:
    // Preparing the statement is enough to describe its columns, so the field definitions are
    // complete before a row is read. master is the enclosing reader for a detail query and null
    // for the outermost one.
    QueryReader(const TSqlQuery& query, const QString& sql, bool withDetails, const QueryReader* master)
        : m_query(query), m_statement(*query.Connection(), sql)
    {
        const TSqlConnection& connection = *query.Connection();
        // Without a named update table, the first table after FROM in the text stands in for it.
        m_table = query.UpdateTableName().isEmpty() ? SqlFetch::tableNameOf(sql) : query.UpdateTableName();
        const QHash<QString, ColumnInfo> info = tableInfo(connection, m_table);
        const int n = m_statement.columnCount();
        sqlite3* db = connection.Handle();
        for (int c = 0; c < n; ++c) {
            TFieldDef def;
            def.Name = m_statement.columnName(c);
            const QString decl = m_statement.columnDeclType(c);
            // sqlite reports a declared type for columns taken straight from a table, not for
            // expressions such as COUNT(*). These are left ftUnknown and listed in m_inferred
            // until finish has seen their values.
            if (decl.isEmpty()) {
                m_inferred.push_back(c);
                def.DataType = ftUnknown;
            } else {
                def.DataType = SqlFetch::fieldTypeOf(decl, &def.Size);
            }
            const QString table = m_statement.columnTableName(c);
            const QString origin = m_statement.columnOriginName(c);
            // Columns of other tables keep an empty Origin. With SELECT a.id, b.name FROM a JOIN b
            // and no update table named, m_table is a, so id gets its origin and name gets none,
            // nor can name become Required or a primary key field.
            if (!origin.isEmpty() && table.compare(m_table, Qt::CaseInsensitive) == 0) {
                def.Origin = origin;
                const ColumnInfo ci = info.value(origin.toLower());
                int autoinc = 0;
                // Reports 1 for a column declared AUTOINCREMENT; a plain INTEGER PRIMARY KEY gives
                // 0 and keeps its declared type.
                sqlite3_table_column_metadata(db, nullptr, table.toUtf8().constData(), origin.toUtf8().constData(),
                                              nullptr, nullptr, nullptr, nullptr, &autoinc);
                if (autoinc) {
                    def.DataType = ftAutoInc;
                    def.ReadOnly = true;
                }
                // A value is demanded where the engine would neither accept NULL nor fill the
                // column in by itself.
                def.Required = ci.notNull && !ci.hasDefault && !autoinc;
            }
            m_defs.push_back(def);
        }
        markKeys(info);
        // The row loops read these arrays. finish later changes the type in m_defs but leaves
        // ftUnknown here, which is the mark by which readGroup sends a column to readRaw.
        m_types.resize(m_defs.size());
        for (size_t i = 0; i < m_defs.size(); ++i) {
            m_types[i] = m_defs[i].DataType;
            m_fast.push_back(fastReadOf(m_types[i]));
        }
        m_seen.assign(m_defs.size(), 0);

        if (master)
            linkToMaster(*master);
        // Comes last because each detail's constructor looks up master fields in m_defs of this
        // reader, which must be complete by now. Details of details are opened the same way.
        if (withDetails) {
            for (const TSqlQuery* detail : query.Details()) {
                if (!detail->Connection())
                    throw EDatabaseError(QStringLiteral("%1: no database connection").arg(detail->Name()));
                m_details.push_back(std::make_unique<QueryReader>(*detail, detail->SQL(), true, this));
            }
        }
    }

    // For the outermost reader, to be called before its rows are read; nested readers get their
    // values in readForMaster instead.
    void bind(const TParams& params, const TParams* fallback) { SqlFetch::bindParams(m_statement, params, fallback); }
    // Asks sqlite about the prepared statement, a second check beside Cacheable, which goes by the
    // text.
    bool readOnly() const { return sqlite3_stmt_readonly(m_statement.handle()) != 0; }

    // Reads one group of rows: all rows of the statement as bound now.
    size_t readGroup()
    {
        // The number returned is the index of the group in m_groups and, after finish, of its
        // store in m_stores.
        sqlite3_stmt* stmt = m_statement.handle();
        const int n = int(m_defs.size());
        std::vector<std::unique_ptr<DataRow>> rows;
        PackedValuesBuilder values;
        // Room for the nested-dataset fields that follow the columns.
        const size_t fieldCount = size_t(n) + m_details.size();
        while (m_statement.step()) {
            auto row = std::make_unique<DataRow>();
            values.reset(fieldCount);
            for (int c = 0; c < n; ++c) {
                const TFieldType type = m_types[size_t(c)];
                if (type == ftUnknown)
                    values.set(size_t(c), readRaw(stmt, c, &m_seen[size_t(c)]));
                else
                    readInto(values, stmt, c, type, m_fast[size_t(c)]);
            }
            row->values = values.take();
            rows.push_back(std::move(row));
            LongRun::Yield();
        }
        // sqlite refuses new values on a statement that is still running, and readForMaster binds
        // this one again for the next master row.
        m_statement.reset();
        // One entry is added for each row in reading order, across all groups, and finish walks
        // the rows in that same order. If a reader has groups of 2 and 3 rows, the first row of
        // the second group owns entry 2.
        if (!m_details.empty()) {
            for (const auto& row : rows) {
                std::vector<size_t> groups;
                for (const auto& detail : m_details)
                    groups.push_back(detail->readForMaster(row->values));
                m_childGroups.push_back(std::move(groups));
            }
        }
        m_groups.push_back(std::move(rows));
        return m_groups.size() - 1;
    }

    // Types the computed columns, builds the shape and makes one store per
    // group, detail stores first.
    void finish()
    {
        // Details go first because the code below copies their final field types and hands their
        // finished stores to the master rows.
        for (const auto& detail : m_details)
            detail->finish();
        // The widest kind seen wins: text, then blob, then float, then integer. A column without
        // any value becomes a wide string. With 3 and 2.5 the mask is 3, the type is ftFloat and
        // the 3 is rewritten as 3.0; with 7 and 'n/a' the type is text and the 7 becomes its text
        // form.
        for (int c : m_inferred) {
            const unsigned seen = m_seen[size_t(c)];
            TFieldType type = ftWideString;
            if (seen & 4)
                type = ftWideString;
            else if (seen & 8)
                type = ftBlob;
            else if (seen & 2)
                type = ftFloat;
            else if (seen & 1)
                type = ftLargeint;
            m_defs[size_t(c)].DataType = type;
            m_defs[size_t(c)].Size = type == ftWideString ? 255 : 0;
            for (auto& group : m_groups) {
                for (auto& row : group) {
                    const QVariant v = row->values.value(size_t(c));
                    if (v.isValid() && v.typeId() != QMetaType::QString && type == ftWideString)
                        row->values.set(
                            size_t(c),
                            QVariant(FieldValueText(v.typeId() == QMetaType::Double ? ftFloat : ftLargeint, v)));
                    else if (v.isValid() && type == ftFloat && v.typeId() != QMetaType::Double)
                        row->values.set(size_t(c), QVariant(v.toDouble()));
                }
            }
        }
        // The nested fields go into a copy, so m_defs goes on describing just the columns of the
        // statement.
        std::vector<TFieldDef> defs = m_defs;
        for (const auto& detail : m_details) {
            TFieldDef nested;
            nested.Name = detail->m_query.Name();
            nested.DataType = ftDataSet;
            nested.Origin = detail->m_table;
            nested.ChildDefs = detail->m_defs;
            nested.MasterFields = detail->m_masterFields;
            nested.DetailFields = detail->m_detailFields;
            defs.push_back(std::move(nested));
        }
        // One shape serves every group, since all of them come from the same statement.
        const StoreMetaPtr meta = StoreMeta::create(TFieldDefs(defs), m_table);
        const size_t fieldCount = defs.size();
        size_t ordinal = 0;
        for (auto& group : m_groups) {
            for (auto& row : group) {
                if (row->values.size() != fieldCount) {
                    // The nested-dataset fields follow the columns, null.
                    RowValues values = row->values.unpack();
                    values.resize(fieldCount);
                    row->values = values;
                }
                // The group index noted by readGroup also finds the store, as the detail's finish
                // made one store per group in the same order.
                for (size_t d = 0; d < m_details.size(); ++d)
                    row->nested.push_back(m_details[d]->m_stores[m_childGroups[ordinal][d]]);
                ++ordinal;
            }
            auto store = std::make_shared<DataStore>(meta);
            store->adoptRows(std::move(group));
            m_stores.push_back(std::move(store));
        }
        m_groups.clear();
    }

    // Valid after readGroup and finish; before that m_stores is empty and has no front.
    std::shared_ptr<DataStore> firstStore() const { return m_stores.front(); }

    // False when the rows must all be read before their shape is known.
    bool readsInPortions() const { return m_inferred.empty() && m_details.empty(); }

    // The next rows of the statement as bound, at most max of them, in a
    // store of the one shape of every portion; nullptr after the last (the
    // first is there even when there are no rows).
    std::shared_ptr<DataStore> nextPortion(size_t max)
    {
        // The statement was reset at its end, so another step would run it again from the first
        // row.
        if (m_done)
            return nullptr;
        if (!m_meta)
            m_meta = StoreMeta::create(TFieldDefs(m_defs), m_table);
        sqlite3_stmt* stmt = m_statement.handle();
        const int n = int(m_defs.size());
        std::vector<std::unique_ptr<DataRow>> rows;
        rows.reserve(max);
        PackedValuesBuilder values;
        while (rows.size() < max) {
            if (!m_statement.step()) {
                m_done = true;
                m_statement.reset();
                break;
            }
            auto row = std::make_unique<DataRow>();
            values.reset(size_t(n));
            for (int c = 0; c < n; ++c)
                readInto(values, stmt, c, m_types[size_t(c)], m_fast[size_t(c)]);
            row->values = values.take();
            rows.push_back(std::move(row));
            LongRun::Yield();
        }
        // Takes care of a row count that is a multiple of max: 4 rows in portions of 2 give two
        // stores, and the third call finds nothing and ends. With 5 rows the third store holds 1.
        // An empty first portion still goes out, so the caller gets the shape.
        if (rows.empty() && m_portions > 0)
            return nullptr;
        ++m_portions;
        auto store = std::make_shared<DataStore>(m_meta);
        store->adoptRows(std::move(rows));
        return store;
    }

private:
    // Names in KeyFields are separated by semicolons and matched with the result columns in any
    // letter case. If none of them matches, the primary key is used as if none had been given.
    void markKeys(const QHash<QString, ColumnInfo>& info)
    {
        bool any = false;
        for (const QString& part : m_query.KeyFields().split(QLatin1Char(';'))) {
            const QString name = part.trimmed();
            if (name.isEmpty())
                continue;
            for (TFieldDef& def : m_defs) {
                if (def.Name.compare(name, Qt::CaseInsensitive) == 0) {
                    def.InKey = true;
                    any = true;
                    // A join can return two columns of one name; the first takes the mark.
                    break;
                }
            }
        }
        if (any)
            return;
        // No keys named: the update table's primary key.
        for (TFieldDef& def : m_defs) {
            // Looked up by Origin and not by Name, so a key column selected under an alias is
            // still recognised.
            if (!def.Origin.isEmpty() && info.value(def.Origin.toLower()).pk > 0)
                def.InKey = true;
        }
    }

    void linkToMaster(const QueryReader& master)
    {
        // Each parameter takes the master field of its name; the detail
        // field of the same name, when there is one, is the link.
        const int count = m_statement.paramCount();
        for (int i = 0; i < count; ++i) {
            const QString name = m_statement.paramName(i);
            int masterField = -1;
            for (size_t f = 0; f < master.m_defs.size(); ++f) {
                if (!name.isEmpty() && master.m_defs[f].Name.compare(name, Qt::CaseInsensitive) == 0) {
                    masterField = int(f);
                    break;
                }
            }
            // One entry for each parameter, -1 included, because readForMaster uses the position
            // as the parameter index. A detail with a parameter FarmId and a column FarmId, under
            // a master with that field, stores the field's index here and adds FarmId to both link
            // lists.
            m_paramSource.push_back(masterField);
            if (masterField < 0)
                continue;
            for (const TFieldDef& def : m_defs) {
                if (def.Name.compare(name, Qt::CaseInsensitive) == 0) {
                    m_masterFields << master.m_defs[size_t(masterField)].Name;
                    m_detailFields << def.Name;
                    break;
                }
            }
        }
    }

    // Sets every parameter again for each master row: from the master's field where linkToMaster
    // found one, else from the detail query's own parameter, else null. The result is the index of
    // the group read.
    size_t readForMaster(const PackedValues& masterValues)
    {
        for (size_t i = 0; i < m_paramSource.size(); ++i) {
            const int source = m_paramSource[i];
            if (source >= 0) {
                m_statement.bind(int(i), masterValues.value(size_t(source)));
            } else {
                const TParam* own = m_query.Params().FindParam(m_statement.paramName(int(i)));
                m_statement.bind(int(i), own ? own->Value() : QVariant());
            }
        }
        return readGroup();
    }

    // Held by reference, so the query must outlive the reader.
    const TSqlQuery& m_query;
    SqlStatement m_statement;
    QString m_table;
    std::vector<TFieldDef> m_defs;
    std::vector<TFieldType> m_types;
    std::vector<FastRead> m_fast;
    std::vector<int> m_inferred;
    // Storage bits per column, gathered over all groups, so every store of a detail gets the same
    // type for a computed column.
    std::vector<unsigned> m_seen;
    std::vector<int> m_paramSource;
    QStringList m_masterFields;
    QStringList m_detailFields;
    std::vector<std::unique_ptr<QueryReader>> m_details;
    // Rows waiting for finish, which moves them into m_stores and empties this.
    std::vector<std::vector<std::unique_ptr<DataRow>>> m_groups;
    std::vector<std::vector<size_t>> m_childGroups; // per row read: the group of each detail
    std::vector<std::shared_ptr<DataStore>> m_stores;
    // Reading in portions: their shape, how many were made, and whether
    // the statement has ended.
    StoreMetaPtr m_meta;
    int m_portions = 0;
    bool m_done = false;
};

} // namespace

// The store may be one that the cache also gives to others, which its shared flag tells. Errors
// come as EDatabaseError when there is no connection or no text.
std::shared_ptr<DataStore> SqlFetch::readQuery(const TSqlQuery& query, const QString& sql, const TParams& params,
                                               bool withDetails)
{
    if (!query.Connection())
        throw EDatabaseError(QStringLiteral("%1: no database connection").arg(query.Name()));
    if (sql.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: No SQL statement available").arg(query.Name()));
    // A fetch with nested details is never kept: the details' own texts
    // and values would belong in the key.
    QueryResultCache* cache = query.Connection()->ResultCache();
    // Stays empty when the result may not be kept. A key that is not empty therefore also means
    // that cache is set, which the test before Keep relies on.
    QByteArray key;
    if (cache && !(withDetails && !query.Details().empty()) && QueryResultCache::Cacheable(sql)) {
        key = resultKey(query, sql, params);
        if (const std::shared_ptr<void> kept = cache->Find(key))
            return std::static_pointer_cast<DataStore>(kept);
    }
    QueryReader reader(query, sql, withDetails, nullptr);
    reader.bind(params, &query.Params());
    reader.readGroup();
    reader.finish();
    std::shared_ptr<DataStore> store = reader.firstStore();
    // Marked shared just when the cache took it: otherwise the caller is the sole owner and can
    // edit the rows without a copy.
    if (!key.isEmpty() && reader.readOnly() && cache->Keep(key, sql, store, QueryResultCache::StoreBytes(*store)))
        store->shared = true;
    return store;
}

// Reads past the result cache in both directions. take is called at least once, with an empty
// store when there are no rows.
void SqlFetch::readInPortions(const TSqlQuery& query, const QString& sql, const TParams& params, size_t rows,
                              const std::function<void(std::shared_ptr<DataStore>)>& take)
{
    if (!query.Connection())
        throw EDatabaseError(QStringLiteral("%1: no database connection").arg(query.Name()));
    if (sql.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: No SQL statement available").arg(query.Name()));
    QueryReader reader(query, sql, false, nullptr);
    reader.bind(params, &query.Params());
    // A computed column has no type until all its values are seen, so such a result goes out as
    // one store whatever its size.
    if (!reader.readsInPortions()) {
        reader.readGroup();
        reader.finish();
        take(reader.firstStore());
        return;
    }
    // A portion size of 0 would give one empty store and stop without reading a row, hence the
    // minimum of 1.
    while (std::shared_ptr<DataStore> store = reader.nextPortion(std::max<size_t>(rows, 1)))
        take(std::move(store));
}

// Nameless markers take params by position, counting just the nameless ones. In a = ? AND b = :x
// AND c = ? the first marker gets params[0], x is found by name and the last gets params[1]. A
// marker without a matching parameter is bound to null and raises no error.
void SqlFetch::bindParams(SqlStatement& statement, const TParams& params, const TParams* fallback)
{
    const int count = statement.paramCount();
    int positional = 0;
    for (int i = 0; i < count; ++i) {
        const QString name = statement.paramName(i);
        const TParam* param = nullptr;
        if (name.isEmpty()) {
            if (positional < params.Count())
                param = params[positional];
            ++positional;
        } else {
            param = params.FindParam(name);
            if (!param && fallback && fallback != &params)
                param = fallback->FindParam(name);
        }
        statement.bind(i, param ? param->Value() : QVariant());
    }
}

// Gives code that steps a statement itself the same conversions and errors as a fetch.
QVariant SqlFetch::columnValue(const SqlStatement& statement, int column, TFieldType type)
{
    return readValue(statement.handle(), column, type);
}

TFieldType SqlFetch::fieldTypeOf(const QString& declType, int* size)
{
    *size = 0;
    const QString d = declType.trimmed().toUpper();
    // Takes the first number in the brackets: 40 from VARCHAR(40), 10 from DECIMAL(10,2). It
    // reaches size for the text types at the end alone.
    static const QRegularExpression sizePattern(QStringLiteral("\\(\\s*(\\d+)"));
    const QRegularExpressionMatch m = sizePattern.match(d);
    const int declaredSize = m.hasMatch() ? m.captured(1).toInt() : 0;
    // Matches the word by itself or before a bracket or space, so DATE does not take DATETIME.
    auto is = [&](const char* word) {
        return d == QLatin1String(word) || d.startsWith(QLatin1String(word) + QLatin1Char('(')) ||
            d.startsWith(QLatin1String(word) + QLatin1Char(' '));
    };
    if (d.contains(QLatin1String("GUID")) || d == QLatin1String("UNIQUEIDENTIFIER")) {
        *size = 38;
        return ftGuid;
    }
    if (is("BOOLEAN") || is("BOOL") || is("BIT") || is("YESNO") || is("LOGICAL"))
        return ftBoolean;
    if (is("SMALLINT") || is("SHORT"))
        return ftSmallint;
    if (is("WORD") || is("BYTE") || is("TINYINT"))
        return ftWord;
    if (is("BIGINT") || is("LARGEINT"))
        return ftLargeint;
    if (is("COUNTER") || is("AUTOINCREMENT"))
        return ftAutoInc;
    // Any name containing INT lands here, so SMALLINT, TINYINT and BIGINT have to be tested above.
    if (d.contains(QLatin1String("INT")) || is("LONG"))
        return ftInteger;
    if (is("CURRENCY") || is("MONEY") || is("DECIMAL") || is("NUMERIC") || is("BCD"))
        return ftBCD;
    if (is("FMTBCD"))
        return ftFMTBcd;
    if (is("REAL") || is("FLOAT") || is("DOUBLE") || d.startsWith(QLatin1String("DOUBLE ")))
        return ftFloat;
    if (is("DATETIME") || is("TIMESTAMP"))
        return ftDateTime;
    if (is("DATE"))
        return ftDate;
    if (is("TIME"))
        return ftTime;
    // A text column without a length has none: a memo.
    if (is("MEMO") || is("LONGTEXT") || is("CLOB") || is("NTEXT") || is("LONGCHAR") || d == QLatin1String("TEXT"))
        return ftWideMemo;
    if (is("BLOB") || is("OLEOBJECT") || is("IMAGE") || is("LONGBINARY") || is("BINARY") || is("VARBINARY"))
        return ftBlob;
    *size = declaredSize > 0 ? declaredSize : 255;
    // What is left is text, including type names not known here. VARCHAR(40) gives ftString of 40,
    // while NVARCHAR(40) and TEXT(50) become wide strings of 40 and 50; without a length the size
    // is 255.
    if (d.startsWith(QLatin1String("CHAR")) || d.startsWith(QLatin1String("VARCHAR")))
        return ftString;
    return ftWideString;
}

QString SqlFetch::tableNameOf(const QString& sql)
{
    // Accepts a name in backquotes, square brackets, double quotes or bare, each form with its own
    // capture group. A bracket after FROM does not match, so the search goes on inside a subquery:
    // SELECT * FROM (SELECT id FROM farm) gives farm.
    static const QRegularExpression pattern(
        QStringLiteral("\\bfrom\\s+(?:`([^`]+)`|\\[([^\\]]+)\\]|\"([^\"]+)\"|([A-Za-z_][A-Za-z0-9_]*))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(sql);
    if (!m.hasMatch())
        return QString();
    // One of the four groups holds the name, depending on how it was quoted.
    for (int i = 1; i <= 4; ++i) {
        if (!m.captured(i).isEmpty())
            return m.captured(i);
    }
    return QString();
}
