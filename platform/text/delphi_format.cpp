// Delphi Format over a QVariantList.  The arguments keep the kinds Delphi's
// "array of const" gave them: 32-bit integers (int, short, ...), 64-bit
// integers (qint64, uint, ...), floats (double, float), texts (QString,
// QChar, char), pointers (void*), and the null variant (an empty QVariant),
// which only "%s" accepts, as an empty text.  Anything else, Booleans
// included, is incompatible with every specifier.
#include "platform/text/delphi_float_text.h"
#include "platform/text/delphi_text.h"

#include <QMetaType>
#include <algorithm>

namespace {

enum class ArgKind { Integer, Int64, Float, Text, Pointer, Null, Other };

ArgKind kindOf(const QVariant& arg)
{
    if (!arg.isValid())
        return ArgKind::Null;
    switch (arg.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return ArgKind::Integer;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ArgKind::Int64;
    case QMetaType::Double:
    case QMetaType::Float:
        return ArgKind::Float;
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::Char:
        return ArgKind::Text;
    case QMetaType::VoidStar:
        return ArgKind::Pointer;
    default:
        return ArgKind::Other;
    }
}

QString argText(const QVariant& arg)
{
    if (arg.typeId() == QMetaType::Char)
        return QString(QLatin1Char(arg.value<char>()));
    return arg.toString();
}

// Digits of an unsigned number, zero-padded to precision when the
// precision is 0..16 (Delphi ignores larger ones for integers).
QString integerDigits(quint64 value, int base, int precision)
{
    QString digits = QString::number(value, base).toUpper();
    if (precision >= 0 && precision <= 16 && digits.size() < precision)
        digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
    return digits;
}

class Formatter
{
public:
    Formatter(const QString& format, const QVariantList& args) : m_format(format), m_args(args) { }

    QString run()
    {
        const qsizetype length = m_format.size();
        qsizetype pos = 0;
        while (pos < length) {
            const QChar c = m_format[pos++];
            if (c != QLatin1Char('%')) {
                m_out += c;
                continue;
            }
            if (pos >= length)
                break;
            if (m_format[pos] == QLatin1Char('%')) {
                m_out += QLatin1Char('%');
                ++pos;
                continue;
            }
            if (!convertSpecifier(pos))
                break; // the format ended inside a specifier: Delphi stops there
        }
        return m_out;
    }

private:
    // Reads "[index:][-][width][.precision]type" starting after the "%" and
    // appends the converted argument.  False when the format ends first.
    bool convertSpecifier(qsizetype& pos)
    {
        const qsizetype start = pos - 1;
        const qsizetype length = m_format.size();
        bool left = false;
        long long width = 0;
        for (;;) {
            left = m_format[pos] == QLatin1Char('-');
            if (left && ++pos >= length)
                return false;
            if (!readNumber(pos, width))
                return false;
            if (m_format[pos] != QLatin1Char(':'))
                break;
            m_argIndex = int(width);
            if (++pos >= length)
                return false;
        }
        long long precision = -1;
        if (m_format[pos] == QLatin1Char('.')) {
            if (++pos >= length)
                return false;
            if (!readNumber(pos, precision))
                return false;
        }
        const QChar type = m_format[pos++].toUpper();
        const QString spec = m_format.mid(start, pos - start);
        QString text = convert(type, int(std::clamp<long long>(precision, -1, 1 << 20)), spec);
        const long long pad = width - text.size();
        if (pad > 0) {
            const QString blanks(qsizetype(std::min<long long>(pad, 1 << 20)), QLatin1Char(' '));
            text = left ? text + blanks : blanks + text;
        }
        m_out += text;
        return true;
    }

    // A run of digits or "*" (the value from the next argument: an integer,
    // else 0; a negative width pads nothing, a negative precision is none).  Stops on the character after it; false at the end of the
    // format.
    bool readNumber(qsizetype& pos, long long& value)
    {
        const qsizetype length = m_format.size();
        value = 0;
        if (m_format[pos] == QLatin1Char('*')) {
            if (m_argIndex < m_args.size()) {
                const QVariant& arg = m_args[m_argIndex++];
                const ArgKind kind = kindOf(arg);
                if (kind == ArgKind::Integer || kind == ArgKind::Int64)
                    value = arg.toLongLong();
            }
            return ++pos < length;
        }
        while (m_format[pos].isDigit() && m_format[pos].unicode() < 128) {
            value = std::min<long long>(value * 10 + (m_format[pos].unicode() - '0'), 1 << 30);
            if (++pos >= length)
                return false;
        }
        return true;
    }

    QString convert(QChar type, int precision, const QString& spec)
    {
        if (m_argIndex >= m_args.size())
            fail(QStringLiteral("No argument for format '%1'"), spec);
        const QVariant& arg = m_args[m_argIndex++];
        const ArgKind kind = kindOf(arg);
        const char t = char(type.unicode() < 128 ? type.unicode() : 0);

        switch (kind) {
        case ArgKind::Integer:
        case ArgKind::Int64: {
            const bool wide = kind == ArgKind::Int64;
            const qint64 value = wide ? arg.toLongLong() : qint64(arg.toInt());
            if (t == 'D') {
                const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
                const QString digits = integerDigits(magnitude, 10, precision);
                return value < 0 ? QLatin1Char('-') + digits : digits;
            }
            // Negative values show their two's complement in the argument's width.
            const quint64 bits = wide ? quint64(value) : quint64(quint32(qint32(value)));
            if (t == 'U')
                return integerDigits(bits, 10, precision);
            if (t == 'X')
                return integerDigits(bits, 16, precision);
            break;
        }
        case ArgKind::Float:
            if (t == 'E' || t == 'F' || t == 'G' || t == 'N' || t == 'M')
                return convertFloat(t, arg.toDouble(), precision);
            break;
        case ArgKind::Text:
            if (t == 'S') {
                const QString text = argText(arg);
                return precision >= 0 ? text.left(precision) : text;
            }
            break;
        case ArgKind::Null:
            if (t == 'S')
                return QString();
            break;
        case ArgKind::Pointer:
            if (t == 'P')
                return integerDigits(quintptr(arg.value<void*>()), 16, 8);
            break;
        case ArgKind::Other:
            break;
        }
        fail(QStringLiteral("Format '%1' invalid or incompatible with argument"), spec);
    }

    static QString convertFloat(char type, double value, int precision)
    {
        const bool precisionGiven = precision >= 0 && precision <= 18;
        switch (type) {
        case 'E':
            return FloatToText(value, TFloatFormat::ffExponent, precisionGiven ? precision : 15, 3);
        case 'G':
            return FloatToText(value, TFloatFormat::ffGeneral, precisionGiven ? precision : 15, 3);
        case 'F':
            return FloatToText(value, TFloatFormat::ffFixed, 18, precisionGiven ? precision : 2);
        case 'N':
            return FloatToText(value, TFloatFormat::ffNumber, 18, precisionGiven ? precision : 2);
        default: // 'M': the en-US currency decimals
            return FloatToText(value, TFloatFormat::ffCurrency, 18, precisionGiven ? precision : 2);
        }
    }

    [[noreturn]] static void fail(const QString& message, const QString& spec)
    {
        // Delphi quotes at most the first 31 characters of the specifier.
        throw EConvertError(message.arg(spec.left(31)));
    }

    const QString& m_format;
    const QVariantList& m_args;
    QString m_out;
    int m_argIndex = 0;
};

} // namespace

QString Format(const QString& format, const QVariantList& args)
{
    return Formatter(format, args).run();
}
