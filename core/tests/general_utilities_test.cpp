/*
 * Pins down the results of free functions that lay out report columns, take text apart, build
 * identifiers and handle whole files. The column tests compare complete strings, because the
 * padding is as much a part of the result as the digits. The file tests each work in a temporary
 * directory of their own, which is removed when the test ends.
 */
#include "core/general_utilities.h"

#include "platform/text/delphi_exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives the padding in expected values as a count, without relying on Spaces, which is itself
// under test below.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// ASSERT_TRUE needs a function returning void and leaves only this helper: on failure the test is
// marked as failed, but the caller carries on.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A file that cannot be opened reads as empty, so callers compare with content that is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FormatFloatField, FormatsReportColumns)
{
    struct Case
    {
        double value;
        int width;
        // In the rows below, -1 to -3 print one to three decimals, while -4 prints only those the
        // value has: 12 stays "12" and 12.1 keeps one.
        int decimals;
        // When false, zero prints as a dash and a blank. That mark is not cut: in a column of
        // width 1 it still takes two characters.
        bool showZero;
        bool thousands;
        QString expected;
    };
    // 2.675 has no exact binary form and is stored slightly below, hence 2.67. When too wide, the
    // formatted text loses characters from its end: 12345.678 becomes "12345.68", then "12345.6"
    // at width 7 and "12345." at width 6. Digits before the point stay even if they overflow, as
    // with 1234567 at width 4.
    const Case cases[] = {
        {12, 8, -4, true, false, blanks(6) + "12"},
        {12.5, 8, -1, true, false, blanks(4) + "12.5"},
        {12, 8, -1, true, false, blanks(4) + "12.0"},
        {12.25, 8, -2, true, false, blanks(3) + "12.25"},
        {12, 8, -3, true, false, blanks(2) + "12.000"},
        {12.1, 8, -4, true, false, blanks(4) + "12.1"},
        {100, 8, -4, true, false, blanks(5) + "100"},
        {0, 5, -1, true, false, blanks(2) + "0.0"},
        {0, 5, 2, false, false, blanks(3) + "- "},
        {0, 1, 2, false, false, "- "},
        {-3.5, 7, 1, false, false, blanks(3) + "-3.5"},
        {1234.5, 10, 2, true, true, blanks(2) + "1,234.50"},
        {2.675, 6, 2, true, false, blanks(2) + "2.67"},
        // too wide: decimals are cut (not rounded) down to the decimal point
        {12345.678, 6, 2, true, false, "12345."},
        {12345.678, 7, 2, true, false, "12345.6"},
        {1234567.0, 4, 0, true, false, "1234567"},
        {1234567.5, 6, 1, true, true, "1,234,567"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloatField(c.value, c.width, c.decimals, c.showZero, c.thousands), c.expected)
            << c.value << " width " << c.width << " decimals " << c.decimals;
    }
    // the same rules with Thousands and ShowZero the other way round
    EXPECT_EQ(FormatFloatFieldInt(1234.5, 10, 2, true, true), blanks(2) + "1,234.50");
    EXPECT_EQ(FormatFloatFieldInt(0, 4, 2, false, false), blanks(2) + "- ");
}

TEST(FormatIntegerField, RightAlignsAndMarksZero)
{
    EXPECT_EQ(FormatIntegerField(42, 6, true), blanks(4) + "42");
    // A number wider than its column is kept whole, since a cut one would read as a different
    // value.
    EXPECT_EQ(FormatIntegerField(-42, 2, true), "-42");
    EXPECT_EQ(FormatIntegerField(0, 5, false), blanks(3) + "- ");
    EXPECT_EQ(FormatIntegerField(0, 5, true), blanks(4) + "0");
}

TEST(Justify, FitsTextToTheColumn)
{
    struct Case
    {
        const char* text;
        int width;
        // When true, text that is too long is cut back to the last word that fits, and the freed
        // space is filled with blanks.
        bool cutAtWord;
        const char* left;
        const char* right;
    };
    // At width 9 "one two three" would be cut to "one two t"; cutting at a word leaves "one two"
    // and two blanks. "Abcdefghij" has no break, so it is cut hard. "a-b" stays whole because the
    // next character is itself a break, and "x: y" loses the colon along with the blank.
    const Case cases[] = {
        {"Hello world", 6, false, "Hello ", "Hello "},
        {"Hello world", 6, true, "Hello ", " Hello"},
        {"Abcdefghij", 6, true, "Abcdef", "Abcdef"},
        {"one two three", 9, true, "one two  ", "  one two"},
        {"one two three", 9, false, "one two t", "one two t"},
        {"a-b-c", 3, true, "a-b", "a-b"},
        {"x: y", 3, true, "x  ", "  x"},
        {"ab", 5, true, "ab   ", "   ab"},
        {"ab", 0, true, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeftJustify(c.text, c.width, c.cutAtWord), QString::fromLatin1(c.left)) << c.text;
        EXPECT_EQ(RightJustify(c.text, c.width, c.cutAtWord), QString::fromLatin1(c.right)) << c.text;
    }
}

TEST(CenterText, RoundsTheLeadingBlanksHalfToEven)
{
    // Three spare blanks halve to 1.5, which rounds to 2 in front; one spare blank halves to 0.5,
    // which rounds to 0. The rest goes behind, and text that is too long is cut to the width.
    EXPECT_EQ(CenterText("ab", 5), "  ab ");
    EXPECT_EQ(CenterText("ab", 3), "ab ");
    EXPECT_EQ(CenterText("a", 4), "  a ");
    EXPECT_EQ(CenterText("abcdef", 4), "abcd");
}

TEST(TextHelpers, ParseAndCleanText)
{
    struct TokenCase
    {
        const char* text;
        const char* token;
        const char* rest;
    };
    const TokenCase tokens[] = {{"a,b", "a", "b"}, {"abc", "abc", ""}, {"", "", ""}, {",x,y", "", "x,y"}};
    for (const auto& c : tokens) {
        QString text = QString::fromLatin1(c.text);
        // Preset so that an empty result shows the token was really overwritten.
        QString token = QStringLiteral("old");
        // Takes the token and its separator off the front of text, so repeated calls walk through
        // a list. Without a separator the whole text is the token and nothing remains.
        ParseNextToken(QStringLiteral(","), text, token);
        EXPECT_EQ(token, QString::fromLatin1(c.token)) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.rest)) << c.text;
    }

    // A zero divisor gives 0 instead of infinity.
    EXPECT_EQ(SafeDivide(5, 0), 0.0);
    EXPECT_EQ(SafeDivide(0, 5), 0.0);
    EXPECT_EQ(SafeDivide(5, 2), 2.5);

    EXPECT_EQ(LettersAndDigitsOnly(QStringLiteral("a_b[c]-1 \u00fc`")), "a_b[c]1`");
    EXPECT_EQ(UpperCaseText(QStringLiteral("abc-x\u00fc")), QStringLiteral("ABC-X\u00fc"));
    EXPECT_EQ(TrimString(" \t ab c\r\n"), "ab c");
    EXPECT_EQ(Spaces(3), "   ");
    EXPECT_EQ(Spaces(-2), "");
    // Only the pair of CR and LF is encoded; a lone LF passes through.
    EXPECT_EQ(EncodeLineBreaks("a\r\nb\nc\r\n"), "a<CR><LF>b\nc<CR><LF>");
}

TEST(TextHelpers, NextCommaIntegerReadsPieceByPiece)
{
    const QString text = QStringLiteral("12,x,7");
    // Moves to the character after the next comma: 3 after "12,", then 5 after "x,". A piece that
    // is no number gives 0 but is still stepped over, and reading past the end also gives 0.
    int pos = 0;
    EXPECT_EQ(NextCommaInteger(text, pos), 12);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(NextCommaInteger(text, pos), 0);
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(NextCommaInteger(text, pos), 7);
    EXPECT_EQ(NextCommaInteger(text, pos), 0);
}

TEST(TextHelpers, MakeMarbelIdPadsEachPart)
{
    // Reads as 3, 0042, 05, 007, 00000123 and the date 20190101. The last argument decides whether
    // the date is added, and 12, too long for the single leading place, becomes x.
    EXPECT_EQ(MakeMarbelId(2019, 1, 1, 123, 5, 7, 42, 3, true), "30042050070000012320190101");
    EXPECT_EQ(MakeMarbelId(2019, 1, 1, 123, 5, 7, 42, 12, false), "x00420500700000123");
}

TEST(NewSequentialGuid, EndsWithTheLocalDateTimeBytes)
{
    // 1 January 2020 12:34:56.789 on a clock one hour ahead of UTC: the key
    // is made of the clock's own date and time.
    const ClockSource clock{
        [] { return QDateTime(QDate(2020, 1, 1), QTime(12, 34, 56, 789), Qt::OffsetFromUTC, 3600); },
        [] { return QUuid(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}")); }};
    // The first ten bytes are those of the supplied UUID in upper case; only the last six come
    // from the clock.
    EXPECT_EQ(NewSequentialGuid(clock), "{01234567-89AB-CDEF-0123-E5405181CEC6}");

    // Real clock and random values cannot be predicted, so only the form is checked: 32 hex
    // digits, four hyphens and two braces make 38 characters.
    const QString key = NewSequentialGuid();
    EXPECT_EQ(key.size(), 38);
    EXPECT_EQ(key, key.toUpper());
    EXPECT_FALSE(QUuid::fromString(key).isNull());
}

TEST(FileHelpers, ReadAndWriteWholeFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("data.bin");
    // Filled beforehand to show that a failed read empties the buffer.
    QByteArray data = "stale";

    EXPECT_FALSE(ReadFileToString(path, false, data));
    EXPECT_TRUE(data.isEmpty());

    EXPECT_TRUE(WriteStringToFile(QByteArray(), path));
    EXPECT_TRUE(QFile::exists(path));
    // An empty file counts as not read, so it is kept even though the second argument asks for
    // deletion after reading.
    EXPECT_FALSE(ReadFileToString(path, true, data));
    EXPECT_TRUE(QFile::exists(path));

    // The length is given because the content holds a zero byte, where a plain C string would end.
    const QByteArray content("a\0b", 3);
    EXPECT_TRUE(WriteStringToFile(content, path));
    EXPECT_TRUE(ReadFileToString(path, false, data));
    EXPECT_EQ(data, content);
    EXPECT_TRUE(ReadFileToString(path, true, data));
    EXPECT_FALSE(QFile::exists(path));

    // Writing into a missing folder throws, whereas a failed read only returns false.
    EXPECT_THROW(WriteStringToFile("x", dir.filePath("missing/data.bin")), Exception);
}

TEST(FileHelpers, CopyFileSafeHonoursFailIfExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("a.txt");
    const QString dest = dir.filePath("b.txt");
    writeFile(source, "new");
    writeFile(dest, "old");

    EXPECT_FALSE(CopyFileSafe(source, dest, true));
    EXPECT_EQ(readFile(dest), "old");
    EXPECT_TRUE(CopyFileSafe(source, dest, false));
    EXPECT_EQ(readFile(dest), "new");
    // A missing source and a missing target folder are both reported by the return value, not by
    // an exception.
    EXPECT_FALSE(CopyFileSafe(dir.filePath("none.txt"), dir.filePath("c.txt"), false));
    EXPECT_FALSE(CopyFileSafe(source, dir.filePath("missing/c.txt"), false));
}

TEST(FileHelpers, DeleteFilesByMaskIgnoresLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"a.tmp", "B.TMP", "c.txt", "noext"})
        writeFile(dir.filePath(name), "x");
    const QString folder = dir.path() + QLatin1Char('/');

    DeleteFilesByMask(folder, "*.tmp");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"c.txt", "noext"}));
    // This mask also matches "noext", which has no dot, so the folder ends up empty.
    DeleteFilesByMask(folder, "*.*");
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}
