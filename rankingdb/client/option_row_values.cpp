/*
 * Converts between the fields of a dataset row and int, bool and text values, coping with columns
 * that are absent or of another type. Reads go through readValue, which finds the field, settles
 * the null case and hands the value to one of three converters; on failure the caller's default is
 * returned and the column name joins the reader's list. Writes go through the SetOptionValue
 * overloads, chosen by the type of the value.
 */
#include "rankingdb/client/option_row_values.h"

#include <QVariant>
#include <cmath>
#include <limits>

#include "platform/dataset/data_set.h"

namespace {

// Bool is not in the list, so toInteger refuses a boolean value and toBoolean tests for one
// separately.
bool isWholeNumberType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool fitsInt(double value)
{
    // Both int limits are exact as doubles, so the inclusive bounds hold without rounding. The
    // test must come before the cast in toInteger, since casting an out-of-range double to int is
    // undefined.
    return value >= double(std::numeric_limits<int>::min()) && value <= double(std::numeric_limits<int>::max());
}

// The value as an integer; false when it is not a whole number.
bool toInteger(const QVariant& value, int& result)
{
    if (isWholeNumberType(value) || value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // 3.0 passes and gives 3, while 3.5 fails; NaN fails too, because it never equals its own
        // floor.
        if (number != std::floor(number) || !fitsInt(number))
            return false;
        result = int(number);
        return true;
    }
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        result = value.toString().trimmed().toInt(&ok);
        return ok;
    }
    return false;
}

bool toBoolean(const QVariant& value, bool& result)
{
    if (value.typeId() == QMetaType::Bool) {
        result = value.toBool();
        return true;
    }
    if (isWholeNumberType(value) || value.typeId() == QMetaType::Double) {
        result = value.toDouble() != 0.0;
        return true;
    }
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString().trimmed();
    // Text must match a listed word, ignoring case and outer spaces: the number 2 reads as true
    // above, but the text "2" is in neither list and counts as unreadable.
    for (const char* yes : {"True", "T", "Yes", "Y", "1", "-1"}) {
        if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) {
            result = true;
            return true;
        }
    }
    for (const char* no : {"False", "F", "No", "N", "0"}) {
        if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) {
            result = false;
            return true;
        }
    }
    return false;
}

bool toText(const QVariant& value, QString& result)
{
    if (value.typeId() == QMetaType::QString) {
        result = value.toString();
        return true;
    }
    if (value.typeId() == QMetaType::QByteArray) {
        result = QString::fromUtf8(value.toByteArray());
        return true;
    }
    if (isWholeNumberType(value)) {
        result = QString::number(value.toLongLong());
        return true;
    }
    return false;
}

template <typename T>
T readValue(const TDataSet* row, const QString& column, const T& defaultValue, QStringList& unreadable,
            bool (*convert)(const QVariant&, T&))
{
    const TField* field = row->FindField(column);
    if (!field) {
        unreadable << column;
        return defaultValue;
    }
    const QVariant value = field->Value();
    // A null is not a failure: with a default of 5, a null int column reads as 0 and is not
    // listed, while a missing column reads as 5 and is.
    if (!value.isValid())
        return T();
    T result{};
    if (!convert(value, result)) {
        unreadable << column;
        // Not result, which a failed conversion may have changed: toInt leaves 0 there.
        return defaultValue;
    }
    return result;
}

} // namespace

int OptionRowReader::Integer(const QString& column, int defaultValue)
{
    return readValue<int>(m_row, column, defaultValue, m_unreadable, toInteger);
}

bool OptionRowReader::Boolean(const QString& column, bool defaultValue)
{
    return readValue<bool>(m_row, column, defaultValue, m_unreadable, toBoolean);
}

QString OptionRowReader::Text(const QString& column, const QString& defaultValue)
{
    return readValue<QString>(m_row, column, defaultValue, m_unreadable, toText);
}

void SetOptionValue(TDataSet* Row, const char* column, int value)
{
    if (TField* field = Row->FindField(QLatin1String(column)))
        field->SetAsInteger(value);
}

void SetOptionValue(TDataSet* Row, const char* column, bool value)
{
    if (TField* field = Row->FindField(QLatin1String(column)))
        field->SetAsBoolean(value);
}

void SetOptionValue(TDataSet* Row, const char* column, const QString& value)
{
    if (TField* field = Row->FindField(QLatin1String(column)))
        field->SetAsString(value);
}
