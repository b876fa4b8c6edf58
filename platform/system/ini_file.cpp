/*
 * Turns the file's text into a list of lines, each tagged as section header, key with value, or
 * other, and answers every read and write from that list. Lookups first resolve a section name to
 * index ranges and then scan those ranges for the key, so a range holds only until the list next
 * grows or shrinks. Changes edit the list and set m_modified, which save() needs before it touches
 * the disk. The original text of a line is kept beside its parsed parts, so saving joins texts and
 * does not rebuild them.
 */
#include "platform/system/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"

// A missing file leaves both m_wasRead and m_unreadable false, while a folder of that name or a
// failed open sets m_unreadable, which later stops save().
IniFile::IniFile(const QString& fileName) : m_fileName(fileName)
{
    QFileInfo info(fileName);
    if (!info.exists())
        return;
    QFile file(fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        m_unreadable = true;
        return;
    }
    const QByteArray bytes = file.readAll();
    // A read that breaks off part way counts as unreadable, so a shortened list can never replace
    // the whole file.
    if (file.error() != QFileDevice::NoError) {
        m_unreadable = true;
        return;
    }
    m_wasRead = true;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // One CRLF anywhere makes save() end every line with CRLF; otherwise the default LF stays.
    if (text.contains(QLatin1String("\r\n")))
        m_lineBreak = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    m_lines.reserve(lines.size());
    for (const QString& line : lines)
        m_lines.push_back(parseLine(line));
}

// Blank lines, comments and anything malformed keep the kind Other with only their text set, so
// lookups pass over them and save() still writes them.
IniFile::Line IniFile::parseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return line;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const int close = trimmed.indexOf(QLatin1Char(']'));
        // Text after the bracket is ignored for the name: "[Main] x" gives "Main". Without a
        // closing bracket the line stays Other and so does not end the section above it.
        if (close > 0) {
            line.kind = Line::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const int equals = trimmed.indexOf(QLatin1Char('='));
    // Needs at least one character before the sign, so "=5" is no key. Only the first sign splits:
    // "a=b=c" gives the key "a" and the value "b=c".
    if (equals > 0) {
        line.kind = Line::Value;
        line.name = trimmed.left(equals).trimmed();
        line.value = trimmed.mid(equals + 1).trimmed();
    }
    return line;
}

std::vector<IniFile::Range> IniFile::findSection(const QString& section) const
{
    const int count = int(m_lines.size());
    // The end is exclusive: a header directly followed by another header gives an empty range with
    // first equal to end.
    const auto rangeFrom = [this, count](int first) {
        int end = first;
        while (end < count && m_lines[size_t(end)].kind != Line::Section)
            ++end;
        return Range{first, end};
    };
    // The unnamed section always yields exactly one range, even {0, 0} for an empty list, so
    // writeString() never creates a header for it.
    if (section.isEmpty())
        return {rangeFrom(0)};
    std::vector<Range> ranges;
    for (int i = 0; i < count; ++i) {
        const Line& line = m_lines[size_t(i)];
        if (line.kind == Line::Section && line.name.compare(section, Qt::CaseInsensitive) == 0)
            ranges.push_back(rangeFrom(i + 1));
    }
    return ranges;
}

int IniFile::findKey(const QString& section, const QString& key) const
{
    const QString wanted = key.trimmed();
    int found = -1;
    for (const Range& range : findSection(section)) {
        for (int i = range.first; i < range.end; ++i) {
            const Line& line = m_lines[size_t(i)];
            if (line.kind == Line::Value && line.name.compare(wanted, Qt::CaseInsensitive) == 0)
                found = i;
        }
    }
    return found;
}

bool IniFile::sectionExists(const QString& section) const
{
    if (!section.isEmpty())
        return !findSection(section).empty();
    // The lines before the first header form a section only when they hold values.
    return !readSection(section).isEmpty();
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findKey(section, key) >= 0;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int index = findKey(section, key);
    return index < 0 ? defaultValue : m_lines[size_t(index)].value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const int index = findKey(section, key);
    if (index < 0)
        return defaultValue;
    // A value that is no integer gives the default, just as a missing key does.
    return parseInteger(m_lines[size_t(index)].value).value_or(defaultValue);
}

QStringList IniFile::readSection(const QString& section) const
{
    QStringList keys;
    for (const Range& range : findSection(section)) {
        for (int i = range.first; i < range.end; ++i) {
            const Line& line = m_lines[size_t(i)];
            // The first spelling is the one listed: "Key=1" followed by "KEY=2" yields "Key",
            // although findKey() takes its value from the second line.
            if (line.kind == Line::Value && !keys.contains(line.name, Qt::CaseInsensitive))
                keys.append(line.name);
        }
    }
    return keys;
}

std::optional<int> IniFile::parseInteger(const QString& text)
{
    QString digits = text.trimmed();
    bool negative = false;
    // The sign comes before the base prefix, so "-$1F" gives -31.
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1Char('$'))) {
        base = 16;
        digits.remove(0, 1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits.remove(0, 2);
    }
    if (digits.isEmpty())
        return std::nullopt;
    // Checked by hand because toLongLong() accepts a sign of its own; this way "--5" and "$-5" are
    // refused.
    for (QChar c : digits) {
        const bool ok = base == 10 ? c.isDigit() && c.unicode() < 128
                                   : (c.isDigit() && c.unicode() < 128) ||
                (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
        if (!ok)
            return std::nullopt;
    }
    bool ok = false;
    // Parsed in 64 bits so that the lowest int fits before its sign is applied: "-2147483648"
    // passes, while "2147483648" fails the range check below.
    const qlonglong value = digits.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const qlonglong signedValue = negative ? -value : value;
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(signedValue);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // Tested before anything changes, so a refused value leaves the list and m_modified untouched.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw Exception(
            LdTranslate(QStringLiteral("The value of %1 in [%2] holds a line break and cannot be written to %3."))
                .arg(key, section, m_fileName));
    const QString trimmedKey = key.trimmed();
    const QString trimmedValue = value.trimmed();
    const int index = findKey(section, trimmedKey);
    if (index >= 0) {
        Line& line = m_lines[size_t(index)];
        // An equal value keeps the line's own spacing and does not mark the file as modified.
        if (line.value == trimmedValue)
            return;
        // Keeps the key's spelling from the file but not the spacing: "Key = 1" set to 2 becomes
        // "Key=2".
        line.text = line.name + QLatin1Char('=') + trimmedValue;
        line.value = trimmedValue;
        m_modified = true;
        return;
    }
    Line line;
    line.kind = Line::Value;
    line.name = trimmedKey;
    line.value = trimmedValue;
    line.text = trimmedKey + QLatin1Char('=') + trimmedValue;

    const std::vector<Range> ranges = findSection(section);
    if (ranges.empty()) {
        // A new section goes at the end, apart from what is above it.
        if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty())
            m_lines.push_back(Line{});
        Line header;
        header.kind = Line::Section;
        header.name = section.trimmed();
        header.text = QLatin1Char('[') + header.name + QLatin1Char(']');
        m_lines.push_back(header);
        m_lines.push_back(line);
        m_modified = true;
        return;
    }
    // After the last line of the section's last appearance that is not
    // blank, so the blank line that separates it from the next section stays
    // where it is.
    const Range& range = ranges.back();
    // With first 1, end 4 and a blank line at 3, insertAt drops to 3 and the blank line moves to
    // 4. A section of only blank lines takes the key right below its header.
    int insertAt = range.end;
    while (insertAt > range.first && m_lines[size_t(insertAt - 1)].text.trimmed().isEmpty())
        --insertAt;
    m_lines.insert(m_lines.begin() + insertAt, line);
    m_modified = true;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const std::vector<Range> ranges = findSection(section);
    const QString wanted = key.trimmed();
    // Back to front, so the ranges ahead keep their places.
    for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
        // Backwards here too: erasing shifts only lines already visited, so no neighbour is
        // skipped.
        for (int i = range->end - 1; i >= range->first; --i) {
            const Line& line = m_lines[size_t(i)];
            if (line.kind == Line::Value && line.name.compare(wanted, Qt::CaseInsensitive) == 0) {
                m_lines.erase(m_lines.begin() + i);
                m_modified = true;
            }
        }
    }
}

QStringList IniFile::lines() const
{
    QStringList texts;
    texts.reserve(qsizetype(m_lines.size()));
    for (const Line& line : m_lines)
        texts.append(line.text);
    return texts;
}

void IniFile::setLines(const QStringList& lines)
{
    QString text = lines.join(QLatin1Char('\n'));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Must follow the CRLF replacement, or each CRLF would count as two line breaks.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines.clear();
    // Splitting an empty text gives one empty line, so an empty list needs this test to end up
    // with no lines.
    if (!lines.isEmpty()) {
        const QStringList split = text.split(QLatin1Char('\n'));
        m_lines.reserve(size_t(split.size()));
        for (const QString& line : split)
            m_lines.push_back(parseLine(line));
    }
    m_modified = true;
}

void IniFile::save(bool createFolder)
{
    // Comes before the unreadable test, so saving without changes never raises.
    if (!m_modified)
        return;
    if (m_unreadable)
        throw Exception(LdTranslate(QStringLiteral("The settings file %1 could not be read, so it was not rewritten."))
                            .arg(m_fileName));
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (createFolder && !QDir().mkpath(folder))
        throw Exception(LdTranslate(QStringLiteral("The folder %1 could not be created.")).arg(folder));

    QString text;
    for (const Line& line : m_lines)
        text += line.text + m_lineBreak;
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(LdTranslate(QStringLiteral("The settings file %1 could not be written: %2"))
                            .arg(m_fileName, file.errorString()));
    file.write(text.toUtf8());
    // Also reports a failure of the write above, whose result is not looked at. A throw leaves
    // m_modified set, so save() can be tried again.
    if (!file.commit())
        throw Exception(LdTranslate(QStringLiteral("The settings file %1 could not be written: %2"))
                            .arg(m_fileName, file.errorString()));
    m_wasRead = true;
    m_modified = false;
}
