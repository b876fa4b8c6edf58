// One row of a farm data file's table as the fixture generator builds it:
// the values by column name, in the order they were set, and the rows that
// hang below it (the expense rows of an enterprise). Key and parent columns
// are left out; the writer gives every row a new key and its parent's key.
//
//     FarmRow crop(QStringLiteral("CP_GENIN"));
//     crop.set("CropHistoricCode", 125).set("NormalAcres", 320.0);
//     crop.addChild(QStringLiteral("CP_DIREX")).set("ExpenseHistoricCode", 5030);
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

struct FarmRow
{
    explicit FarmRow(QString tableName = QString()) : table(std::move(tableName)) { }

    // Sets a column, replacing a value set before.
    FarmRow& set(const QString& column, const QVariant& value);
    FarmRow& set(const char* column, const QVariant& value) { return set(QLatin1String(column), value); }
    // The value set for a column; an invalid QVariant when none was.
    QVariant value(const QString& column) const;
    double number(const char* column) const { return value(QLatin1String(column)).toDouble(); }
    FarmRow& addChild(const QString& childTable);

    QString table;
    QList<std::pair<QString, QVariant>> values;
    QList<FarmRow> children;
};
