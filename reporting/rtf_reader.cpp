/*
 * Turns RTF bytes into a QTextDocument in one forward pass, and escapes plain text for the
 * opposite direction. Read takes one byte at a time and hands braces, control words and characters
 * to their own methods. Text gathers in m_pending and is inserted by Flush under the format held
 * in m_state, so a change of character format has to flush first. An opening brace saves m_state
 * on a stack and a closing brace brings it back, which ends formats and skipped destinations
 * together. RtfEscaped writes escapes that this reader can read back.
 */
#include "reporting/rtf_reader.h"

#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVector>
#include <limits>

#include "reporting/report_fonts.h"

namespace {

// Windows-1252 characters 0x80-0x9F that differ from Latin-1.
const char16_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Outside 0x80-0x9F the byte value is already the Unicode value. Inside it the table is indexed
// from 0x80: byte 0x93 takes entry 19, which is 0x201C.
QChar FromCp1252(unsigned char c)
{
    return c >= 0x80 && c < 0xA0 ? QChar(kCp1252High[c - 0x80]) : QChar(c);
}

// Says where Character sends what it is given: into the document text, a font name, a colour entry
// or nowhere.
enum class Destination { Text, FontTable, ColorTable, Skip };

// What a brace group saves and restores. A nested group starts as a copy of its parent, so groups
// inside a font table or a skipped destination stay in that destination.
struct GroupState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // In half points, as \fs counts: 24 is 12 pt.
    int halfPoints = 24;
    int font = 0;
    int color = 0;
    int unicodeSkip = 1;
    Destination destination = Destination::Text;
};

class RtfReader
{
public:
    // The byte array is held by reference and must outlive the reader.
    explicit RtfReader(const QByteArray& rtf) : m_rtf(rtf), m_document(std::make_unique<QTextDocument>())
    {
        m_document->setDocumentMargin(0);
        m_cursor = QTextCursor(m_document.get());
    }

    // Good for one call: the document is moved out to the caller, and m_document is null
    // afterwards.
    std::unique_ptr<QTextDocument> Read()
    {
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos++];
            if (c == '{') {
                // Text before the brace goes in now, before words inside the group can change the
                // format.
                Flush();
                m_stack.push_back(m_state);
            } else if (c == '}') {
                EndGroup();
            } else if (c == '\\') {
                ControlWord();
            } else if (c != '\r' && c != '\n') {
                Character(FromCp1252(static_cast<unsigned char>(c)));
            }
        }
        Flush();
        return std::move(m_document);
    }

private:
    void EndGroup()
    {
        // A font entry may end at the brace without its semicolon; its name is stored here.
        if (m_state.destination == Destination::FontTable)
            EndFontName();
        // Must come before the state is restored, or the group's last text would take the outer
        // format.
        Flush();
        // A closing brace without an opening one finds the stack empty and leaves the state as it
        // is.
        if (!m_stack.isEmpty()) {
            m_state = m_stack.back();
            m_stack.pop_back();
        }
    }

    void ControlWord()
    {
        // A backslash as the last byte has nothing after it and is dropped.
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            ControlSymbol(c);
            return;
        }
        QByteArray word;
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos])))
            word += m_rtf[m_pos++];
        bool hasParam = false;
        int param = 0;
        int sign = 1;
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == '-') {
            sign = -1;
            ++m_pos;
        }
        // A parameter longer than any real one holds at the largest value.
        while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_pos]))) {
            hasParam = true;
            const int digit = m_rtf[m_pos++] - '0';
            // Tests before multiplying, so the int cannot overflow. With 214748364 so far, a 7
            // still fits and gives 2147483647, while an 8 holds at that maximum.
            param = param > (std::numeric_limits<int>::max() - digit) / 10 ? std::numeric_limits<int>::max()
                                                                           : param * 10 + digit;
        }
        param *= sign;
        // One blank after a control word belongs to the word; a second one is text.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ')
            ++m_pos;
        Apply(word, hasParam, param);
    }

    void ControlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Character(QLatin1Char(c));
            break;
        case '~':
            Character(QChar(0x00A0));
            break;
        case '\'': {
            const QByteArray hex = m_rtf.mid(m_pos, 2);
            // May step past the end when the input is cut short. The loops and lookups compare
            // m_pos with the size before reading, so parsing then simply ends.
            m_pos += 2;
            bool ok = false;
            const int value = hex.toInt(&ok, 16);
            if (ok)
                Character(FromCp1252(static_cast<unsigned char>(value)));
            break;
        }
        case '*':
            m_state.destination = Destination::Skip;
            break;
        default:
            break;
        }
    }

    void Apply(const QByteArray& word, bool hasParam, int param)
    {
        // A switch word is on without a number or with a nonzero one: \b and \b1 turn bold on, \b0
        // turns it off.
        const bool on = !hasParam || param != 0;
        if (word == "fonttbl") {
            m_state.destination = Destination::FontTable;
        } else if (word == "colortbl") {
            m_state.destination = Destination::ColorTable;
            // Index 0 is the default colour, so an empty first entry adds nothing: in
            // "\colortbl;\red255\green0\blue0;" the red becomes index 1, the one \cf1 asks for.
            m_colors = {QColor(Qt::black)};
        } else if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" || word == "footer" ||
                   word == "object") {
            m_state.destination = Destination::Skip;
        } else if (m_state.destination == Destination::FontTable) {
            if (word == "f") {
                // Stores the entry before under its own index before the new index replaces it.
                EndFontName();
                m_fontIndex = param;
            }
        } else if (m_state.destination == Destination::ColorTable) {
            if (word == "red")
                m_red = param;
            else if (word == "green")
                m_green = param;
            else if (word == "blue")
                m_blue = param;
        } else if (m_state.destination == Destination::Text) {
            TextWord(word, hasParam, param, on);
        }
    }

    void TextWord(const QByteArray& word, bool hasParam, int param, bool on)
    {
        if (word == "par") {
            // The pending text belongs to the paragraph that ends here. The new block copies the
            // block format, so alignment carries on until it is changed.
            Flush();
            m_cursor.insertBlock(m_cursor.blockFormat());
        } else if (word == "line") {
            Character(QChar(QChar::LineSeparator));
        } else if (word == "tab") {
            Character(QLatin1Char('\t'));
        } else if (word == "b") {
            SetChar(m_state.bold, on);
        } else if (word == "i") {
            SetChar(m_state.italic, on);
        } else if (word == "ul") {
            SetChar(m_state.underline, on);
        } else if (word == "ulnone") {
            SetChar(m_state.underline, false);
        } else if (word == "fs" && hasParam) {
            Flush();
            m_state.halfPoints = param;
        } else if (word == "f" && hasParam) {
            Flush();
            m_state.font = param;
        } else if (word == "cf" && hasParam) {
            Flush();
            m_state.color = param;
        } else if (word == "plain") {
            Flush();
            const Destination keep = m_state.destination;
            const int skip = m_state.unicodeSkip;
            m_state = GroupState();
            m_state.destination = keep;
            m_state.unicodeSkip = skip;
        } else if (word == "pard") {
            Align(Qt::AlignLeft);
        } else if (word == "ql" || word == "qj" || word == "qc" || word == "qr") {
            Align(word == "qc"       ? Qt::AlignHCenter
                      : word == "qr" ? Qt::AlignRight
                      : word == "qj" ? Qt::AlignJustify
                                     : Qt::AlignLeft);
        } else if (word == "uc" && hasParam) {
            m_state.unicodeSkip = param;
        } else if (word == "u" && hasParam) {
            // RTF writes the number as signed 16 bits: -248 becomes 65288 (0xFF08). A character
            // beyond 0xFFFF arrives as two such halves, which meet in m_pending.
            Character(QChar(char16_t(param < 0 ? param + 65536 : param)));
            SkipFallback();
        }
    }

    // The flag is a field of m_state, so the flush has to read it before it changes.
    void SetChar(bool& flag, bool value)
    {
        Flush();
        flag = value;
    }

    // Needs no flush: the format applies to the whole block at the cursor, and pending text will
    // land in that same block.
    void Align(Qt::Alignment alignment)
    {
        QTextBlockFormat format = m_cursor.blockFormat();
        format.setAlignment(alignment);
        m_cursor.setBlockFormat(format);
    }

    // The characters that stand in for a \u character in older readers.
    void SkipFallback()
    {
        for (int i = 0; i < m_state.unicodeSkip && m_pos < m_rtf.size(); ++i) {
            // A \'hh escape counts as one fallback character though it is four bytes long; a brace
            // ends the fallback early so that group nesting stays intact.
            if (m_rtf[m_pos] == '\\' && m_pos + 1 < m_rtf.size() && m_rtf[m_pos + 1] == '\'')
                m_pos += 4;
            else if (m_rtf[m_pos] == '{' || m_rtf[m_pos] == '}')
                break;
            else
                ++m_pos;
        }
    }

    void Character(QChar c)
    {
        switch (m_state.destination) {
        case Destination::Text:
            m_pending += c;
            break;
        case Destination::FontTable:
            if (c == QLatin1Char(';'))
                EndFontName();
            else
                m_fontName += c;
            break;
        case Destination::ColorTable:
            if (c == QLatin1Char(';')) {
                // -1 marks a component not given, which tells an empty entry from an explicit
                // black. Components missing from a started entry count as 0.
                if (m_red >= 0 || m_green >= 0 || m_blue >= 0)
                    m_colors << QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0));
                m_red = m_green = m_blue = -1;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    // Reached from a semicolon, a closing brace and the next \f. Clearing the name and index makes
    // a repeated call store nothing.
    void EndFontName()
    {
        if (m_fontIndex >= 0 && !m_fontName.trimmed().isEmpty())
            m_fonts.insert(m_fontIndex, m_fontName.trimmed());
        m_fontName.clear();
        m_fontIndex = -1;
    }

    // Inserts the text gathered under the current character format.
    void Flush()
    {
        if (m_pending.isEmpty())
            return;
        QTextCharFormat format;
        QFont font = ReportQFont({m_fonts.value(m_state.font, QStringLiteral("Arial")), 12, {}});
        // Replaces the 12 passed above; halving as a double keeps half sizes, so \fs21 gives 10.5
        // pt.
        font.setPointSizeF(m_state.halfPoints / 2.0);
        font.setBold(m_state.bold);
        font.setItalic(m_state.italic);
        font.setUnderline(m_state.underline);
        format.setFont(font);
        // Colour 0 and indexes beyond the table set no foreground, leaving the colour to whatever
        // draws the document.
        if (m_state.color > 0 && m_state.color < m_colors.size())
            format.setForeground(m_colors[m_state.color]);
        m_cursor.insertText(m_pending, format);
        m_pending.clear();
    }

    const QByteArray& m_rtf;
    qsizetype m_pos = 0;
    std::unique_ptr<QTextDocument> m_document;
    QTextCursor m_cursor;
    GroupState m_state;
    QVector<GroupState> m_stack;
    QString m_pending;
    QHash<int, QString> m_fonts;
    QString m_fontName;
    int m_fontIndex = -1;
    QVector<QColor> m_colors{QColor(Qt::black)};
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
};

} // namespace

std::unique_ptr<QTextDocument> ReadRtfDocument(const QByteArray& rtf)
{
    return RtfReader(rtf).Read();
}

QByteArray RtfEscaped(const QString& text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const ushort code = ch.unicode();
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += char(code);
        } else if (code == '\n') {
            out += "\\par ";
        } else if (code >= 0x20 && code < 0x80) {
            out += char(code);
        } else if (code >= 0x80) {
            out += "\\u" + QByteArray::number(qint16(code)) + '?';
        }
    }
    return out;
}
