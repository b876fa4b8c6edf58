// Value rules of the dataset layer (internal): the stored form of each field
// type, conversions with Delphi's results, and the order used by indexes.
#pragma once

#include <QString>
#include <QVariant>
#include <cmath>

#include "platform/dataset/field_type.h"

// Converts a value to the stored form of the type (field.h lists the forms);
// an invalid QVariant stays null; text longer than `size` is cut.  Raises
// EConvertError when the value cannot be converted.
QVariant NormalizeFieldValue(TFieldType type, int size, const QVariant& value);

// The text a stored text value holds, without a conversion (`scratch`
// holds the converted text of other values).
inline const QString& FieldText(const QVariant& value, QString& scratch)
{
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(value.constData());
    scratch = value.toString();
    return scratch;
}

// QString::compare(a, b, Qt::CaseInsensitive) with a fast path for ASCII:
// index sorts and lookups spend most of their time here.
int CompareTextNoCase(QStringView a, QStringView b);

// Order of two stored values of one type, nulls first.  Texts compare
// without regard to letter case first and by case only between texts that
// are otherwise equal, so an index on a text field also groups the texts
// that a case-insensitive search matches.
int CompareFieldValues(TFieldType type, const QVariant& a, const QVariant& b);

// -1, 0 or 1: numbers in order, NaN after them all and equal to itself.  A
// NaN that compared equal to everything would leave the index sort without
// a consistent order (and make it equal to every key); the field values and
// the packed index keys order reals through this one rule.
inline int CompareRealValues(double a, double b)
{
    const bool an = std::isnan(a);
    const bool bn = std::isnan(b);
    if (an || bn)
        return an == bn ? 0 : (an ? 1 : -1);
    return a < b ? -1 : (b < a ? 1 : 0);
}
// Equality for Locate: exact, or for texts optionally ignoring case.
bool FieldValuesEqual(TFieldType type, const QVariant& a, const QVariant& b, bool caseInsensitive);

// Delphi's AsString of a stored value ("" for null, "True"/"False",
// FloatToStr, ISO dates).
QString FieldValueText(TFieldType type, const QVariant& value);
qint64 FieldValueInt(TFieldType type, const QVariant& value);
double FieldValueFloat(TFieldType type, const QVariant& value);
bool FieldValueBool(TFieldType type, const QVariant& value);
QDateTime FieldValueDateTime(TFieldType type, const QVariant& value);

// Delphi FloatToStr: 15 significant digits, "E" exponent.
QString FloatToStr(double value);
