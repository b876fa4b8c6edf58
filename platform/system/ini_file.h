// An INI file read and written the way the program's settings files have
// always been treated: section and key names compare without regard to
// letter case, a missing key gives the caller's default, names and values
// are trimmed, and integers are read leniently (blanks, a sign, hexadecimal
// "$1F" or "0x1F").
//
// A section that appears more than once is one section, and of a key given
// more than once the last wins: a file the program wrote stays as it was
// when a user appends "[Main]" and a setting to it, and the appended value
// is the one that counts.
//
// The whole file is read when the object is made; changes stay in memory
// until save(), which writes a temporary file beside the target and renames
// it over the old one, so a failed write never leaves a half-written file.
// Every line the program does not change (comments, other sections, lines it
// cannot parse) is written back as it was.
//
// A file that is missing reads as empty and is created by save().  A file
// that exists but cannot be read also reads as empty, and save() refuses to
// replace it: rewriting it from an empty picture would lose its contents.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class IniFile
{
public:
    explicit IniFile(const QString& fileName);

    const QString& fileName() const { return m_fileName; }
    // The file existed and was read when the object was made.
    bool wasRead() const { return m_wasRead; }
    // The file exists but could not be read; save() will refuse.
    bool unreadable() const { return m_unreadable; }

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // The keys of a section in file order, each once (empty for a missing
    // section).
    QStringList readSection(const QString& section) const;

    // Replaces the value of the key where it counts (its last line), or adds
    // the key at the end of the section's last appearance (adding the
    // section at the end of the file when missing).
    // A value holding a line break raises Exception: it could not be read
    // back and would split the file.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    // Removes every line of that key in every appearance of the section;
    // nothing when absent.
    void deleteKey(const QString& section, const QString& key);

    // Every line as it stands, as save() writes them.
    QStringList lines() const;
    // Replaces the whole text with these lines, kept as they stand (a text
    // edited as a whole; a line holding a line break counts as several).
    void setLines(const QStringList& lines);

    // Writes the file when something changed; raises Exception with the file
    // name and the system's reason when it cannot be written.  The folder of
    // the file must exist unless createFolder is True.
    void save(bool createFolder = false);
    bool modified() const { return m_modified; }

    // Lenient integer text: trimmed, optional sign, decimal, "$hex" or
    // "0xhex"; nothing else (an empty text, trailing letters, overflow).
    static std::optional<int> parseInteger(const QString& text);

private:
    struct Line
    {
        enum Kind { Other, Section, Value } kind = Other;
        QString text;  // the line as read or last written
        QString name;  // section name or key, trimmed
        QString value; // trimmed value of a key line
    };

    // The lines of one appearance of a section: from the line after its
    // header to the next header.  Section "" stands for the lines before the
    // first header (the values of a registry key itself).
    struct Range
    {
        int first = 0;
        int end = 0;
    };
    // Every appearance of the section, in file order; empty when missing.
    std::vector<Range> findSection(const QString& section) const;
    int findKey(const QString& section, const QString& key) const;
    static Line parseLine(const QString& text);

    QString m_fileName;
    std::vector<Line> m_lines;
    QString m_lineBreak = QStringLiteral("\n");
    bool m_wasRead = false;
    bool m_unreadable = false;
    bool m_modified = false;
};
