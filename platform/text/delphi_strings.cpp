// TStrings.CommaText and StrToIntDef with Delphi's exact rules: folder lists
// and option lists were stored in this form, and old files must read back
// the same way.
#include "platform/text/delphi_text.h"

#include <limits>

namespace {

constexpr QChar kQuote = QLatin1Char('"');
constexpr QChar kComma = QLatin1Char(',');

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= ' ';
}

// A quoted item starting at pos (on the opening quote); "" inside stands for
// one quote.  An item without its closing quote loses its last character,
// as Delphi's AnsiExtractQuotedStr does.  Leaves pos after the closing quote.
QString extractQuoted(const QString& text, qsizetype& pos)
{
    ++pos;
    QString item;
    const qsizetype length = text.size();
    while (pos < length) {
        if (text[pos] == kQuote) {
            if (pos + 1 < length && text[pos + 1] == kQuote) {
                item += kQuote;
                pos += 2;
                continue;
            }
            ++pos;
            return item;
        }
        item += text[pos++];
    }
    item.chop(1);
    return item;
}

} // namespace

QString ListToCommaText(const QStringList& items)
{
    if (items.size() == 1 && items.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items) {
        bool needsQuotes = false;
        for (QChar c : item) {
            if (c.unicode() == 0)
                break; // Delphi looked no further than a NUL
            if (isBlankOrControl(c) || c == kQuote || c == kComma) {
                needsQuotes = true;
                break;
            }
        }
        if (needsQuotes) {
            QString quoted = item;
            quoted.replace(kQuote, QStringLiteral("\"\""));
            parts << kQuote + quoted + kQuote;
        } else {
            parts << item;
        }
    }
    return parts.join(kComma);
}

QStringList CommaTextToList(const QString& text)
{
    QStringList items;
    const qsizetype length = text.size();
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < length && text[pos].unicode() != 0 && isBlankOrControl(text[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < length && text[pos].unicode() != 0) {
        if (text[pos] == kQuote) {
            items << extractQuoted(text, pos);
        } else {
            const qsizetype start = pos;
            while (pos < length && !isBlankOrControl(text[pos]) && text[pos] != kComma)
                ++pos;
            items << text.mid(start, pos - start);
        }
        skipBlanks();
        if (pos < length && text[pos] == kComma) {
            // A comma at the very end still ends an (empty) item; one
            // followed by blanks does not.
            if (pos + 1 == length || text[pos + 1].unicode() == 0)
                items << QString();
            ++pos;
            skipBlanks();
        }
    }
    return items;
}

int StrToIntDef(const QString& text, int defaultValue)
{
    qsizetype pos = 0;
    const qsizetype length = text.size();
    while (pos < length && text[pos] == QLatin1Char(' '))
        ++pos;
    bool negative = false;
    if (pos < length && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+')))
        negative = text[pos++] == QLatin1Char('-');
    int base = 10;
    if (pos < length &&
        (text[pos] == QLatin1Char('$') || text[pos] == QLatin1Char('x') || text[pos] == QLatin1Char('X'))) {
        base = 16;
        ++pos;
    } else if (pos + 1 < length && text[pos] == QLatin1Char('0') &&
               (text[pos + 1] == QLatin1Char('x') || text[pos + 1] == QLatin1Char('X'))) {
        base = 16;
        pos += 2;
    }
    if (pos >= length)
        return defaultValue;
    // Decimal numbers must fit an Integer; hexadecimal ones may use all 32
    // bits and then read as negative.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : quint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    quint64 value = 0;
    for (; pos < length; ++pos) {
        int v = -1;
        if (text[pos].unicode() < 128) {
            const char c = char(text[pos].unicode());
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
        }
        if (v < 0)
            return defaultValue;
        value = value * base + quint64(v);
        if (value > limit)
            return defaultValue;
    }
    const qint64 signedValue = base == 16 ? qint64(qint32(quint32(value))) : qint64(value);
    return int(negative ? -signedValue : signedValue);
}
