// Delphi FormatFloat: a format of up to three sections, "positive;negative;zero".
// An empty negative or zero section falls back to the first; an empty first
// section (or format) prints the value in general form with 15 digits.  The
// zero section also serves values that round to zero under the chosen
// section.  Only the first section puts a minus sign in front of a negative
// value: the negative section writes its own signs or brackets.
#include "platform/text/delphi_float_text.h"
#include "platform/text/delphi_text.h"

#include <cmath>

namespace {

constexpr QChar kDecimalSeparator = QLatin1Char('.');
constexpr QChar kThousandSeparator = QLatin1Char(',');

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// What scanning one section found about its digit placeholders.
struct SectionLayout
{
    qsizetype start = 0;
    int digitCount = 0;   // "0" and "#" placeholders before any exponent
    int decimalIndex = 0; // placeholders before the decimal point
    int firstDigit = 0;   // integer places that must show (from the first "0")
    int lastDigit = 0;    // minus the decimal places that must show
    bool thousands = false;
    bool scientific = false;
};

class FormatFloatWriter
{
public:
    FormatFloatWriter(const QString& format, double value) : m_format(format), m_value(value) { }

    QString run()
    {
        int section = 0;
        if (m_value < 0 || (m_value == 0 && std::signbit(m_value)))
            section = 1;
        else if (m_value == 0)
            section = 2;

        qsizetype start = 0;
        if (!findSection(section, start))
            return general();
        SectionLayout layout = scanSection(start);
        const int precision = layout.scientific ? layout.digitCount : 18;
        const int decimals = layout.scientific ? 9999 : layout.digitCount - layout.decimalIndex;
        m_rec = FloatToDecimal(m_value, precision, decimals);
        if (m_rec.IsNan || m_rec.IsInfinite || (m_rec.Exponent > 18 && !layout.scientific))
            return general();
        if (m_rec.Digits.isEmpty()) {
            qsizetype zeroStart = 0;
            if (!findSection(2, zeroStart))
                return general();
            if (zeroStart != layout.start)
                layout = scanSection(zeroStart);
        }
        return apply(layout);
    }

private:
    QString general() const { return FloatToText(m_value, TFloatFormat::ffGeneral, 15, 0); }

    QChar at(qsizetype i) const { return i < m_format.size() ? m_format[i] : QChar(); }

    // Skips a quoted literal whose opening quote is at i; false when it is
    // not closed.
    bool skipQuoted(qsizetype& i) const
    {
        const QChar quote = m_format[i++];
        while (i < m_format.size() && m_format[i] != quote)
            ++i;
        if (i >= m_format.size())
            return false;
        ++i;
        return true;
    }

    // Start of the section with that index; an empty or missing section
    // gives the first one.  False when the first section is empty too.
    bool findSection(int index, qsizetype& start) const
    {
        qsizetype i = 0;
        int seen = 0;
        bool found = index == 0;
        while (!found && i < m_format.size()) {
            const QChar c = m_format[i];
            if (isQuote(c)) {
                if (!skipQuoted(i))
                    break;
                continue;
            }
            ++i;
            if (c == QLatin1Char(';') && ++seen == index)
                found = true;
        }
        if (found && index > 0 && !at(i).isNull() && at(i) != QLatin1Char(';')) {
            start = i;
            return true;
        }
        start = 0;
        return !at(0).isNull() && at(0) != QLatin1Char(';');
    }

    SectionLayout scanSection(qsizetype start) const
    {
        SectionLayout layout;
        layout.start = start;
        int firstZero = 32767;
        int afterLastZero = 0;
        int decimalIndex = -1;
        qsizetype i = start;
        while (i < m_format.size()) {
            const QChar c = m_format[i];
            if (c == QLatin1Char(';'))
                break;
            if (isQuote(c)) {
                if (!skipQuoted(i))
                    break;
                continue;
            }
            ++i;
            if (c == QLatin1Char('#')) {
                ++layout.digitCount;
            } else if (c == QLatin1Char('0')) {
                if (layout.digitCount < firstZero)
                    firstZero = layout.digitCount;
                afterLastZero = ++layout.digitCount;
            } else if (c == QLatin1Char('.')) {
                if (decimalIndex == -1)
                    decimalIndex = layout.digitCount;
            } else if (c == QLatin1Char(',')) {
                layout.thousands = true;
            } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) &&
                       (at(i) == QLatin1Char('+') || at(i) == QLatin1Char('-'))) {
                layout.scientific = true;
                ++i;
                while (at(i) == QLatin1Char('0'))
                    ++i;
            }
        }
        layout.decimalIndex = decimalIndex == -1 ? layout.digitCount : decimalIndex;
        layout.lastDigit = std::min(layout.decimalIndex - afterLastZero, 0);
        layout.firstDigit = std::max(layout.decimalIndex - firstZero, 0);
        return layout;
    }

    QString apply(const SectionLayout& layout)
    {
        m_layout = layout;
        m_digitIndex = 0;
        if (layout.scientific) {
            m_digitPlace = layout.decimalIndex;
            m_digitDelta = 0;
        } else {
            m_digitPlace = std::max(m_rec.Exponent, layout.decimalIndex);
            m_digitDelta = m_rec.Exponent - layout.decimalIndex;
        }
        QString out;
        if (m_rec.Negative && layout.start == 0)
            out += QLatin1Char('-');
        qsizetype i = layout.start;
        while (i < m_format.size()) {
            const QChar c = m_format[i];
            if (c == QLatin1Char(';'))
                break;
            ++i;
            if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
                putPlaceholder(out);
            } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
                // written by the digits themselves
            } else if (isQuote(c)) {
                while (i < m_format.size() && m_format[i] != c)
                    out += m_format[i++];
                if (i >= m_format.size())
                    break;
                ++i;
            } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) &&
                       (at(i) == QLatin1Char('+') || at(i) == QLatin1Char('-'))) {
                const QChar plus = at(i) == QLatin1Char('+') ? QLatin1Char('+') : QChar();
                ++i;
                int zeros = 0;
                while (at(i) == QLatin1Char('0')) {
                    ++zeros;
                    ++i;
                }
                AppendExponent(out, c, plus, std::min(zeros, 4), m_rec.Exponent - layout.decimalIndex,
                               m_rec.Digits.isEmpty());
            } else {
                out += c;
            }
        }
        return out;
    }

    // One "0" or "#": the integer digits beyond the placeholders all come out
    // at the first placeholder; missing leading and trailing digits show as
    // "0" only where the section has a "0" for them.
    void putPlaceholder(QString& out)
    {
        if (m_digitDelta > 0) {
            for (; m_digitDelta > 0; --m_digitDelta)
                putNextDigit(out);
            putNextDigit(out);
        } else if (m_digitDelta < 0) {
            ++m_digitDelta;
            if (m_digitPlace <= m_layout.firstDigit)
                emit(out, QLatin1Char('0'));
            else
                --m_digitPlace;
        } else {
            putNextDigit(out);
        }
    }

    void putNextDigit(QString& out)
    {
        if (m_digitIndex < m_rec.Digits.size())
            emit(out, QLatin1Char(m_rec.Digits[m_digitIndex++]));
        else if (m_digitPlace <= m_layout.lastDigit)
            --m_digitPlace;
        else
            emit(out, QLatin1Char('0'));
    }

    void emit(QString& out, QChar digit)
    {
        if (m_digitPlace == 0) {
            out += kDecimalSeparator;
            out += digit;
        } else {
            out += digit;
            if (m_layout.thousands && m_digitPlace > 1 && m_digitPlace % 3 == 1)
                out += kThousandSeparator;
        }
        --m_digitPlace;
    }

    const QString& m_format;
    const double m_value;
    TFloatRec m_rec;
    SectionLayout m_layout;
    qsizetype m_digitIndex = 0;
    int m_digitPlace = 0;
    int m_digitDelta = 0;
};

} // namespace

QString FormatFloat(const QString& format, double value)
{
    return FormatFloatWriter(format, value).run();
}
