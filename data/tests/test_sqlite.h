// Read access to a database file for the reference-data tests, straight
// through SQLite so that column metadata (declared type, collation) can be
// checked as well as rows.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

// Owns one SQLite connection for its whole lifetime. Copying is deleted because two objects would
// close the same handle.
class TestSqlite
{
public:
    explicit TestSqlite(const QString& path, bool readOnly = true)
    {
        // Neither mode includes SQLITE_OPEN_CREATE, so a missing file makes the constructor throw
        // instead of leaving a new empty database behind.
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~TestSqlite() { sqlite3_close(db_); }
    TestSqlite(const TestSqlite&) = delete;
    TestSqlite& operator=(const TestSqlite&) = delete;

    // The connection stays owned by this object. Statements prepared on it elsewhere must be
    // finalized before the destructor runs, as sqlite3_close() refuses to close while one is open.
    sqlite3* handle() const { return db_; }

    // Every row of a query; parameters bind in order (?1, ?2 or :name by position).
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& params = {}) const
    {
        sqlite3_stmt* statement = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        // The tail pointer is null, so only the first statement of the text is compiled and run;
        // this holds for exec() too.
        if (sqlite3_prepare_v2(db_, utf8.constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_) + std::string(" in: ") + utf8.constData());
        // SQLite counts parameters from 1, so params[0] binds to ?1. Integers keep their type;
        // other values are bound as text, so a double 1.5 arrives as '1.5' and a null QVariant as
        // an empty string, not as NULL.
        for (int i = 0; i < params.size(); ++i) {
            const QVariant& value = params[i];
            if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(statement, i + 1, value.toLongLong());
            else
                sqlite3_bind_text(statement, i + 1, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        std::vector<QVariantList> result;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // SQLite types values, not columns, so the type is asked for in each row and one
                // column may give different QVariant types.
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    row << QVariant(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_FLOAT:
                    row << QVariant(sqlite3_column_double(statement, c));
                    break;
                case SQLITE_NULL:
                    row << QVariant();
                    break;
                default:
                    row << QVariant(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
                }
            }
            result.push_back(row);
        }
        // Copied before finalizing, because later calls on the connection may replace the error
        // text.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(message + " in: " + utf8.constData());
        return result;
    }

    QVariant value(const QString& sql, const QVariantList& params = {}) const
    {
        const auto all = rows(sql, params);
        // An invalid QVariant means either no row or a NULL in the first column; the two can't be
        // told apart here.
        return all.empty() || all.front().isEmpty() ? QVariant() : all.front().front();
    }

    // Steps the statement to its end and throws as rows() does. Changing data needs an object made
    // with readOnly false.
    void exec(const QString& sql) const { rows(sql); }

    QStringList tables() const
    {
        QStringList names;
        for (const auto& row : rows("select name from sqlite_master where type = 'table' "
                                    "and name not like 'sqlite_%' order by name"))
            names << row[0].toString();
        return names;
    }

    // Column names of a table in their order.
    QStringList columns(const QString& table) const
    {
        QStringList names;
        for (const auto& row : rows("select name from pragma_table_info(?1)", {table}))
            names << row[0].toString();
        return names;
    }

    struct ColumnInfo
    {
        QString name;
        QString declaredType;
        QString collation;
        bool primaryKey = false;
    };

    std::vector<ColumnInfo> columnInfo(const QString& table) const
    {
        std::vector<ColumnInfo> infos;
        for (const QString& name : columns(table)) {
            const char* type = nullptr;
            const char* collation = nullptr;
            int notNull = 0, primaryKey = 0, autoIncrement = 0;
            // The type and collation pointers belong to SQLite and last only until a later call,
            // so they are copied into QStrings at once. A column declared without a type gives a
            // null pointer, stored as an empty string.
            sqlite3_table_column_metadata(db_, nullptr, table.toUtf8().constData(), name.toUtf8().constData(), &type,
                                          &collation, &notNull, &primaryKey, &autoIncrement);
            infos.push_back({name, QString::fromUtf8(type ? type : ""), QString::fromUtf8(collation ? collation : ""),
                             primaryKey != 0});
        }
        return infos;
    }

private:
    sqlite3* db_ = nullptr;
};
