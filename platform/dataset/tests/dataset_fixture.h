// Small datasets built by code for the dataset tests.
#pragma once

#include <QStringList>
#include <QVariant>
#include <ostream>

#include "platform/dataset/client_data_set.h"

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

// Items: Id (integer, required), Name (wide text 10), Category (text 10),
// Active (Boolean), Amount (float).
inline void createItems(TClientDataSet& cds)
{
    cds.Close();
    cds.FieldDefs().Clear();
    cds.FieldDefs().Add(QStringLiteral("Id"), ftInteger, 0, true);
    cds.FieldDefs().Add(QStringLiteral("Name"), ftWideString, 10);
    cds.FieldDefs().Add(QStringLiteral("Category"), ftString, 10);
    cds.FieldDefs().Add(QStringLiteral("Active"), ftBoolean);
    cds.FieldDefs().Add(QStringLiteral("Amount"), ftFloat);
    cds.CreateDataSet();
}

inline void appendItem(TClientDataSet& cds, int id, const QVariant& name, const QVariant& category = QVariant(),
                       const QVariant& active = QVariant(), const QVariant& amount = QVariant())
{
    cds.Append();
    cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(id);
    cds.FieldByName(QStringLiteral("Name"))->SetValue(name);
    cds.FieldByName(QStringLiteral("Category"))->SetValue(category);
    cds.FieldByName(QStringLiteral("Active"))->SetValue(active);
    cds.FieldByName(QStringLiteral("Amount"))->SetValue(amount);
    cds.Post();
}

// The values of one field for every visible row, from the first; the
// cursor ends after the last row.
inline QStringList column(TDataSet& ds, const QString& field = QStringLiteral("Id"))
{
    QStringList values;
    ds.First();
    while (!ds.Eof()) {
        values << ds.FieldByName(field)->AsString();
        ds.Next();
    }
    return values;
}

inline QStringList split(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
