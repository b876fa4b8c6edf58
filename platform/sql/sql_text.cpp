/*
 * Turns values into SQL text and back. The quoting functions double the closing character inside
 * the text, so a name or literal cannot end early. The three storage-text writers share one
 * layout, date, blank, time with milliseconds, so stored values of the same four-digit-year form
 * sort as text in time order. ParseSqlDateTime reads that layout and its shorter forms by fixed
 * positions, with digits() checking each numeric field. SqlParamNames walks the statement once,
 * jumping over quoted parts and comments. No function keeps state between calls.
 */
#include "platform/sql/sql_text.h"

#include <QRegularExpression>

QString SqlQuote(const QString& text)
{
    // The reserve covers the text and its two enclosing quotes; each doubled quote inside makes
    // the result one character longer than that.
    QString result;
    result.reserve(text.size() + 2);
    result += QLatin1Char('\'');
    for (QChar c : text) {
        if (c == QLatin1Char('\''))
            result += QLatin1Char('\'');
        result += c;
    }
    result += QLatin1Char('\'');
    return result;
}

QString SqlQuoteName(const QString& name)
{
    QString result = name;
    result.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + result + QLatin1Char('"');
}

bool IsGuidText(const QString& text)
{
    // The pattern is compiled once, on the first call. \A and \z tie it to the whole text; a $ in
    // place of \z would also accept a GUID followed by a line break.
    static const QRegularExpression pattern(
        QStringLiteral("\\A\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}\\z"));
    return pattern.match(text).hasMatch();
}

QString SqlDateTimeText(const QDateTime& value)
{
    return value.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
        value.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString SqlDateText(const QDate& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

QString SqlTimeText(const QTime& value)
{
    return QStringLiteral("1899-12-30 ") + value.toString(QStringLiteral("HH:mm:ss.zzz"));
}

namespace {

// Clears ok on a character outside 0-9 and leaves it alone on success, so one flag can collect the
// outcome of several calls.
int digits(const QChar* p, int count, bool* ok)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const ushort c = p[i].unicode();
        if (c < '0' || c > '9') {
            *ok = false;
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

QDateTime ParseSqlDateTime(const QString& text)
{
    // Hand-parsed: this runs once per date value of every fetched row.
    const int n = text.size();
    // From here on positions 0 to 9 exist, which the fixed indexes of the date part need.
    if (n < 10)
        return {};
    const QChar* p = text.constData();
    bool ok = true;
    if (p[4] != QLatin1Char('-') || p[7] != QLatin1Char('-'))
        return {};
    const int year = digits(p, 4, &ok);
    const int month = digits(p + 5, 2, &ok);
    const int day = digits(p + 8, 2, &ok);
    if (!ok)
        return {};
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    if (n == 10)
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    // Lengths 11 to 15 are refused here, so the hour and minute at positions 11 to 15 can be read
    // without a further check.
    if (n < 16 || (p[10] != QLatin1Char(' ') && p[10] != QLatin1Char('T')) || p[13] != QLatin1Char(':'))
        return {};
    const int hour = digits(p + 11, 2, &ok);
    const int minute = digits(p + 14, 2, &ok);
    int second = 0;
    int msec = 0;
    int pos = 16;
    if (pos < n) {
        if (p[pos] != QLatin1Char(':') || pos + 3 > n)
            return {};
        second = digits(p + pos + 1, 2, &ok);
        pos += 3;
        if (pos < n) {
            if (p[pos] != QLatin1Char('.'))
                return {};
            ++pos;
            // The first fraction digit counts hundreds of milliseconds: ".25" gives 200 + 50 =
            // 250. After three digits scale is 0, so ".1239" gives 123, though later characters
            // must still be digits.
            int scale = 100;
            if (pos >= n)
                return {};
            for (; pos < n; ++pos) {
                const ushort c = p[pos].unicode();
                if (c < '0' || c > '9')
                    return {};
                msec += (c - '0') * scale;
                scale /= 10;
            }
        }
    }
    // Covers the hour, minute and second together; a bad fraction digit has already returned.
    if (!ok)
        return {};
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QStringList SqlParamNames(const QString& sql)
{
    QStringList names;
    const int n = sql.size();
    int i = 0;
    // Called with i on the opening character and leaves it just past the closing one. With no
    // closing character i ends at n + 1, which still ends the main loop.
    auto skipTo = [&](QChar close) {
        ++i;
        while (i < n && sql[i] != close)
            ++i;
        ++i;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            // '' inside a literal is a quote: skipping both halves is the same.
            skipTo(QLatin1Char('\''));
        } else if (c == QLatin1Char('"')) {
            skipTo(QLatin1Char('"'));
        } else if (c == QLatin1Char('`')) {
            skipTo(QLatin1Char('`'));
        } else if (c == QLatin1Char('[')) {
            skipTo(QLatin1Char(']'));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n &&
                   (sql[i + 1].isLetterOrNumber() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            bool seen = false;
            // Names are compared without regard to letter case and the first spelling is kept:
            // ":Id, :ID, :Name" gives Id, Name.
            for (const QString& existing : names)
                seen = seen || existing.compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                names << name;
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}
