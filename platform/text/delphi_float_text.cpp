/*
 * Converts a double to text in two stages. FloatToDecimal does the rounding and yields sign,
 * digits and exponent; FloatToText then picks a layout, and the append helpers write it from that
 * record without looking at the double again. The record's digits carry no trailing zeros, so the
 * helpers supply the zeros that a layout needs.
 */
#include "platform/text/delphi_float_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxDigits = 18;
// No system locale: the program's reports and files always use these.
constexpr QChar kDecimalSeparator = QLatin1Char('.');
constexpr QChar kThousandSeparator = QLatin1Char(',');
constexpr QLatin1StringView kCurrencyString("$");

// Reads the digits one after the other, giving '0' once they run out.
class DigitReader
{
public:
    // Keeps a reference, so the digits must outlive the reader.
    explicit DigitReader(const QByteArray& digits) : m_digits(digits) { }
    QChar next() { return m_pos < m_digits.size() ? QLatin1Char(m_digits[m_pos++]) : QLatin1Char('0'); }
    bool atEnd() const { return m_pos >= m_digits.size(); }
    QByteArray rest() const { return m_digits.mid(m_pos); }
    void skipAll() { m_pos = m_digits.size(); }

private:
    const QByteArray& m_digits;
    qsizetype m_pos = 0;
};

void appendSign(QString& out, const TFloatRec& rec)
{
    if (rec.Negative)
        out += QLatin1Char('-');
}

void appendGeneral(QString& out, const TFloatRec& rec, int precision)
{
    appendSign(out, rec);
    DigitReader reader(rec.Digits);
    const int exponent = rec.Exponent;
    // Plain notation reaches down to Exponent -3: 0.0001 stays "0.0001", while 0.00001 has
    // Exponent -4 and becomes "1E-5".
    const bool scientific = exponent > precision || exponent < -3;
    if (!scientific && exponent <= 0) {
        out += QLatin1Char('0');
        if (!rec.Digits.isEmpty()) {
            out += kDecimalSeparator;
            out += QString(-exponent, QLatin1Char('0'));
            out += QLatin1StringView(rec.Digits);
        }
        return;
    }
    const int whole = scientific ? 1 : exponent;
    for (int i = 0; i < whole; ++i) {
        if (reader.atEnd()) {
            // Restores stripped zeros: 1200 is held as "12" with Exponent 4, so two zeros follow.
            out += QString(whole - i, QLatin1Char('0'));
            break;
        }
        out += reader.next();
    }
    if (!reader.atEnd()) {
        out += kDecimalSeparator;
        out += QLatin1StringView(reader.rest());
    }
    if (scientific)
        AppendExponent(out, QLatin1Char('E'), QChar(), 0, exponent - 1, rec.Digits.isEmpty());
}

// Shows exactly precision digits, padded with zeros: 1234.5 with precision 15 and digits 3 gives
// "1.23450000000000E+003".
void appendExponentForm(QString& out, const TFloatRec& rec, int precision, int digits)
{
    appendSign(out, rec);
    DigitReader reader(rec.Digits);
    out += reader.next();
    out += kDecimalSeparator;
    for (int i = 1; i < precision; ++i)
        out += reader.next();
    const int minDigits = (digits >= 0 && digits < 4) ? digits : 0;
    AppendExponent(out, QLatin1Char('E'), QLatin1Char('+'), minDigits, rec.Exponent - 1, rec.Digits.isEmpty());
}

// The number without sign: integer part (grouped for ffNumber and
// ffCurrency), then the decimals.
void appendNumber(QString& out, const TFloatRec& rec, TFloatFormat format, int digits)
{
    int decimals = (digits >= 0 && digits < kMaxDigits) ? digits : kMaxDigits;
    DigitReader reader(rec.Digits);
    int leadingZeros = 0;
    if (rec.Exponent <= 0) {
        out += QLatin1Char('0');
        leadingZeros = -rec.Exponent;
    } else {
        const bool grouped = format != TFloatFormat::ffFixed;
        // Digits before the first separator, 1 to 3: Exponent 7 gives 1, as in "1,234,567", and
        // Exponent 6 gives 3. The test left > 1 below prevents a separator after the last integer
        // digit.
        int group = (rec.Exponent - 1) % 3 + 1;
        for (int left = rec.Exponent; left > 0; --left) {
            out += reader.next();
            if (grouped && left > 1 && --group == 0) {
                out += kThousandSeparator;
                group = 3;
            }
        }
    }
    if (decimals == 0)
        return;
    out += kDecimalSeparator;
    // Zeros between the point and the first stored digit use up decimals too: 0.05 has Exponent
    // -1, so one zero comes before the 5.
    for (; leadingZeros > 0 && decimals > 0; --leadingZeros, --decimals)
        out += QLatin1Char('0');
    for (; decimals > 0; --decimals)
        out += reader.next();
}

} // namespace

TFloatRec FloatToDecimal(double value, int precision, int decimals)
{
    TFloatRec rec;
    if (std::isnan(value)) {
        rec.IsNan = true;
        return rec;
    }
    if (std::isinf(value)) {
        rec.IsInfinite = true;
        rec.Negative = value < 0;
        return rec;
    }
    // Also true for negative zero, which therefore loses its sign.
    if (value == 0)
        return rec;

    // 18 significant digits, correctly rounded from the exact binary value.
    char buffer[40];
    // Prints one digit, the point and 17 more, hence the jump to buffer + 2. The printed exponent
    // is for d.ddd and the record's is for 0.ddd, so one is added: 1234.5 prints e+03 and gets
    // Exponent 4.
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
    QByteArray digits;
    digits += buffer[0];
    digits.append(buffer + 2, kMaxDigits - 1);
    rec.Exponent = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    rec.Negative = value < 0;

    // How many leading digits the requested decimals keep. For 0.125 with two decimals that is 0 +
    // 2, and the third digit, 5, rounds "12" up to "13". A negative count means that even the
    // first digit lies beyond the rounding digit, so the result is zero. A count of 0 can still
    // round up: 0.006 becomes 0.01.
    const long long place = static_cast<long long>(rec.Exponent) + decimals;
    if (place < 0) {
        rec.Exponent = 0;
        rec.Negative = false;
        return rec;
    }
    const int cut = static_cast<int>(std::min<long long>({place, precision, kMaxDigits}));
    const bool roundUp = cut < kMaxDigits && digits[cut] >= '5';
    digits.truncate(cut);
    if (roundUp) {
        // Nines that carry are dropped instead of turned into zeros, which keeps the digits free
        // of trailing zeros. When none remain the carry becomes a new leading digit: 9.99 to one
        // decimal goes from "99" to "1" with Exponent 2, which is 10.
        int i = cut - 1;
        while (i >= 0 && digits[i] == '9')
            digits.truncate(i--);
        if (i < 0) {
            digits = "1";
            ++rec.Exponent;
        } else {
            digits[i] = char(digits[i] + 1);
        }
    } else {
        while (!digits.isEmpty() && digits.endsWith('0'))
            digits.chop(1);
        if (digits.isEmpty())
            rec.Negative = false;
    }
    rec.Digits = digits;
    return rec;
}

void AppendExponent(QString& out, QChar letter, QChar plusSign, int minDigits, int exponent, bool valueIsZero)
{
    out += letter;
    // Callers pass a place derived from the record, which for zero could be -1 and would print as
    // "E-1".
    if (valueIsZero)
        exponent = 0;
    if (exponent < 0) {
        out += QLatin1Char('-');
        exponent = -exponent;
    } else if (!plusSign.isNull()) {
        out += plusSign;
    }
    QString number = QString::number(exponent);
    if (number.size() < minDigits)
        number.prepend(QString(minDigits - number.size(), QLatin1Char('0')));
    out += number;
}

QString FloatToText(double value, TFloatFormat format, int precision, int digits)
{
    precision = std::clamp(precision, 2, kMaxDigits);
    const bool fixedLike =
        format == TFloatFormat::ffFixed || format == TFloatFormat::ffNumber || format == TFloatFormat::ffCurrency;
    // With 9999 decimals the place limit never cuts first, so precision alone decides for the
    // general and exponent forms.
    const TFloatRec rec = FloatToDecimal(value, precision, fixedLike ? digits : 9999);

    QString out;
    if (rec.IsNan)
        return QStringLiteral("NAN");
    if (rec.IsInfinite) {
        appendSign(out, rec);
        return out + QStringLiteral("INF");
    }
    // More integer digits than precision cannot be shown faithfully in a fixed layout. The general
    // form then turns scientific, as its own test is the same: 1e20 at precision 18 gives "1E20",
    // without currency sign or brackets.
    if (format != TFloatFormat::ffExponent && rec.Exponent > precision)
        format = TFloatFormat::ffGeneral;

    switch (format) {
    case TFloatFormat::ffGeneral:
        appendGeneral(out, rec, precision);
        break;
    case TFloatFormat::ffExponent:
        appendExponentForm(out, rec, precision, digits);
        break;
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
        appendSign(out, rec);
        appendNumber(out, rec, format, digits);
        break;
    case TFloatFormat::ffCurrency:
        // The en-US pattern: "$1.00" and "($1.00)".
        if (rec.Negative)
            out += QLatin1Char('(');
        // The brackets stand for the sign, so appendSign is not called: -1234.5 with two decimals
        // gives "($1,234.50)".
        out += kCurrencyString;
        appendNumber(out, rec, format, digits);
        if (rec.Negative)
            out += QLatin1Char(')');
        break;
    }
    return out;
}
