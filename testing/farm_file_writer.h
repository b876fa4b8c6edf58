// Writes generated rows into one farm data file (a copy of the empty farm
// file): each row gets a new key from the seeded random source and its
// parent's key, the rows below it follow, and every column the row does not
// set is written as 0 when it is a number or Boolean and as null otherwise.
// A column the table does not have is an error, so a misspelt name cannot
// pass silently.
//
// Errors raise ESqlError (engine messages) or std::invalid_argument (unknown
// table or column); the whole file is written in one transaction.
//
//     FarmFileWriter writer(random);
//     writer.open(path);
//     const QString id = writer.insert(hdbMainDataRow, QString(), modifiedAt);
//     writer.insert(cropRow, id, modifiedAt);
//     writer.commit();
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "testing/farm_row.h"

class SeededRandom;

class FarmFileWriter
{
public:
    explicit FarmFileWriter(SeededRandom& random) : m_random(random) { }
    ~FarmFileWriter();

    // Opens an existing farm file and begins the transaction.
    void open(const QString& path);
    // Inserts the row (with the key it sets, or a new sequential key made at
    // moment) and its children; answers the row's key.
    QString insert(const FarmRow& row, const QString& parentKey, const QDateTime& moment);
    // Runs one statement with positional values (for the few changes a
    // special-case file makes to rows already written).
    int execute(const QString& sql, const QVariantList& values = {});
    void commit();

private:
    struct TableInfo
    {
        QString name;
        QStringList columns;
        QList<bool> numeric;
        QString keyColumn;
        QString parentColumn;
        std::unique_ptr<SqlStatement> insert;
    };
    TableInfo& tableInfo(const QString& table);

    SeededRandom& m_random;
    TSqlConnection m_db;
    QHash<QString, std::shared_ptr<TableInfo>> m_tables;
    bool m_inTransaction = false;
};
