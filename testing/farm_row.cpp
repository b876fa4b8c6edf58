/*
 * Keeps a row's columns as a list searched linearly, so setting a column again replaces the value
 * in its first position.
 */
#include "testing/farm_row.h"

FarmRow& FarmRow::set(const QString& column, const QVariant& value)
{
    for (auto& entry : values)
        if (entry.first == column) {
            entry.second = value;
            return *this;
        }
    values.append({column, value});
    return *this;
}

QVariant FarmRow::value(const QString& column) const
{
    for (const auto& entry : values)
        if (entry.first == column)
            return entry.second;
    return QVariant();
}

FarmRow& FarmRow::addChild(const QString& childTable)
{
    children.append(FarmRow(childTable));
    // The reference holds only until children grows again.
    return children.last();
}
