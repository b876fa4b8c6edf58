#include "platform/dataset/field_value.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "platform/sql/sql_text.h"
#include "platform/text/delphi_text.h"

namespace {

const QDate kZeroDay(1899, 12, 30);

bool isNumberVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isIntegerVariant(const QVariant& v)
{
    return isNumberVariant(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

[[noreturn]] void convertError(const QString& text, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2 value").arg(text, QLatin1String(what)));
}

qint64 textToInt(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        convertError(text, "integer");
    return value;
}

double textToFloat(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        convertError(text, "floating point");
    return value;
}

bool textToBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = QLocale::c().toDouble(t, &ok);
    if (!ok)
        convertError(text, "boolean");
    return number != 0.0;
}

QDateTime textToDateTime(const QString& text)
{
    const QDateTime value = ParseSqlDateTime(text.trimmed());
    if (!value.isValid())
        convertError(text, "date and time");
    return value;
}

QDateTime toDateTime(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    case QMetaType::QTime:
        return QDateTime(kZeroDay, v.toTime(), Qt::UTC);
    case QMetaType::QString:
        return textToDateTime(v.toString());
    default:
        if (isNumberVariant(v)) {
            // The old engine's date number: days since 1899-12-30.
            const double days = v.toDouble();
            const double whole = std::floor(days);
            const qint64 msecs = qRound64((days - whole) * 86400000.0);
            return QDateTime(kZeroDay.addDays(qint64(whole)), QTime(0, 0), Qt::UTC).addMSecs(msecs);
        }
        convertError(v.toString(), "date and time");
    }
}

QString dateTimeText(const QDateTime& value)
{
    if (value.time() == QTime(0, 0))
        return value.date().toString(QStringLiteral("yyyy-MM-dd"));
    return value.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
        value.time().toString(QStringLiteral("HH:mm:ss"));
}

QString anyToText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(v.toDouble());
    case QMetaType::QDateTime:
        return dateTimeText(v.toDateTime());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

template <typename T>
int cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0)
        return QStringLiteral("0");
    // 15 significant digits, then Delphi's choice between fixed and
    // scientific notation.
    const QString e = QString::number(value, 'e', 14);
    const bool negative = e.startsWith(QLatin1Char('-'));
    const int ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    digits.remove(QLatin1Char('.'));
    const int exponent = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString result;
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            result = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
        } else if (digits.size() <= exponent + 1) {
            result = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
        } else {
            result = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
        }
    } else {
        result = digits.left(1);
        if (digits.size() > 1)
            result += QLatin1Char('.') + digits.mid(1);
        result += QLatin1Char('E') + QString::number(exponent);
    }
    return negative ? QLatin1Char('-') + result : result;
}

int CompareTextNoCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        ushort x = pa[i].unicode();
        ushort y = pb[i].unicode();
        if (x == y)
            continue;
        if (x >= 128 || y >= 128) {
            // Folding outside ASCII: the rest decides, by Qt's rules, from
            // the start of the character (a letter outside the BMP folds
            // as a pair of units, and alike ones share the first unit).
            if (i > 0 && QChar::isHighSurrogate(pa[i - 1].unicode()))
                --i;
            const int c =
                QStringView(pa + i, a.size() - i).compare(QStringView(pb + i, b.size() - i), Qt::CaseInsensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QVariant NormalizeFieldValue(TFieldType type, int size, const QVariant& value)
{
    if (!value.isValid())
        return QVariant();
    switch (type) {
    case ftString:
    case ftWideString:
    case ftGuid:
    case ftMemo:
    case ftWideMemo: {
        QString text = value.typeId() == QMetaType::QString ? value.toString() : anyToText(value);
        if (size > 0 && text.size() > size && type != ftMemo && type != ftWideMemo)
            text.truncate(size);
        return QVariant(text);
    }
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: {
        qint64 number = 0;
        if (value.typeId() == QMetaType::Bool)
            number = value.toBool() ? 1 : 0;
        else if (isIntegerVariant(value))
            number = value.toLongLong();
        else if (isNumberVariant(value))
            number = Round(value.toDouble());
        else
            number = textToInt(value.toString());
        if (type == ftLargeint)
            return QVariant(number);
        return QVariant(int(number));
    }
    case ftBoolean:
        if (value.typeId() == QMetaType::Bool)
            return value;
        if (isNumberVariant(value))
            return QVariant(value.toDouble() != 0.0);
        return QVariant(textToBool(value.toString()));
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        if (value.typeId() == QMetaType::Double)
            return value;
        if (value.typeId() == QMetaType::Bool)
            return QVariant(value.toBool() ? 1.0 : 0.0);
        if (isNumberVariant(value))
            return QVariant(value.toDouble());
        return QVariant(textToFloat(value.toString()));
    case ftDate:
        if (value.typeId() == QMetaType::QDate)
            return value;
        return QVariant(toDateTime(value).date());
    case ftTime:
        if (value.typeId() == QMetaType::QTime)
            return value;
        return QVariant(toDateTime(value).time());
    case ftDateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        return QVariant(toDateTime(value));
    case ftBlob:
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        if (value.typeId() == QMetaType::QString)
            return QVariant(value.toString().toLatin1());
        return QVariant(value.toByteArray());
    case ftDataSet:
    case ftUnknown:
        break;
    }
    return value;
}

int CompareFieldValues(TFieldType type, const QVariant& a, const QVariant& b)
{
    const bool aNull = !a.isValid();
    const bool bNull = !b.isValid();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (IsTextFieldType(type)) {
        QString sa, sb;
        const QString& ta = FieldText(a, sa);
        const QString& tb = FieldText(b, sb);
        const int c = CompareTextNoCase(ta, tb);
        if (c != 0)
            return c;
        const int exact = ta.compare(tb, Qt::CaseSensitive);
        return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
    }
    if (IsIntegerFieldType(type))
        return cmp(a.toLongLong(), b.toLongLong());
    if (IsFloatFieldType(type))
        return CompareRealValues(a.toDouble(), b.toDouble());
    switch (type) {
    case ftBoolean:
        return cmp(a.toBool(), b.toBool());
    case ftDate:
        return cmp(a.toDate(), b.toDate());
    case ftTime:
        return cmp(a.toTime(), b.toTime());
    case ftDateTime: {
        // By clock fields, as stored: values read from a file and values
        // set in memory may carry different time specs.
        const QDateTime da = a.toDateTime();
        const QDateTime db = b.toDateTime();
        const int c = cmp(da.date(), db.date());
        return c != 0 ? c : cmp(da.time(), db.time());
    }
    case ftBlob:
        return cmp(a.toByteArray(), b.toByteArray());
    default:
        return QVariant::compare(a, b) == QPartialOrdering::Less ? -1 : (a == b ? 0 : 1);
    }
}

bool FieldValuesEqual(TFieldType type, const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (IsTextFieldType(type)) {
        QString sa, sb;
        return FieldText(a, sa).compare(FieldText(b, sb), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) ==
            0;
    }
    return CompareFieldValues(type, a, b) == 0;
}

QString FieldValueText(TFieldType type, const QVariant& value)
{
    if (!value.isValid())
        return QString();
    if (type == ftDataSet)
        return QStringLiteral("(DataSet)");
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return anyToText(value);
}

qint64 FieldValueInt(TFieldType type, const QVariant& value)
{
    if (isIntegerVariant(value))
        return value.toLongLong();
    if (value.typeId() == QMetaType::QString)
        return textToInt(value.toString());
    return Round(FieldValueFloat(type, value));
}

double FieldValueFloat(TFieldType type, const QVariant& value)
{
    if (!value.isValid())
        return 0.0;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    if (isNumberVariant(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString)
        return textToFloat(value.toString());
    if (IsDateTimeFieldType(type) || value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = toDateTime(value);
        return double(kZeroDay.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    return 0.0;
}

bool FieldValueBool(TFieldType type, const QVariant& value)
{
    Q_UNUSED(type);
    if (!value.isValid())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumberVariant(value))
        return value.toDouble() != 0.0;
    return textToBool(value.toString());
}

QDateTime FieldValueDateTime(TFieldType type, const QVariant& value)
{
    Q_UNUSED(type);
    if (!value.isValid())
        return QDateTime();
    return toDateTime(value);
}
