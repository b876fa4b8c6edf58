/*
 * Pins down how values become SQL text and how SQL text is read back: quoting, GUID recognition,
 * date and time storage, and the search for parameter markers. Each test compares results with
 * exact literals, so a change in spacing, padding or letter case of the output fails here. The
 * table-driven tests print the input text on failure, which tells the rows apart.
 */
#include <gtest/gtest.h>

#include "platform/sql/sql_text.h"

TEST(SqlTextTest, QuotesTextsAsLiterals)
{
    EXPECT_EQ(SqlQuote(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // A null string gives an empty literal, not the word NULL.
    EXPECT_EQ(SqlQuote(QString()), QStringLiteral("''"));
    // Each of the two quotes is doubled to four, and the enclosing pair makes six.
    EXPECT_EQ(SqlQuote(QStringLiteral("''")), QStringLiteral("''''''"));
    EXPECT_EQ(SqlQuoteName(QStringLiteral("Year")), QStringLiteral("\"Year\""));
    EXPECT_EQ(SqlQuoteName(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

TEST(SqlTextTest, RecognisesBracedGuids)
{
    // The whole text must match: braces are required, hex digits may be in either case, and a
    // trailing quote or newline is refused.
    const struct
    {
        const char* text;
        bool guid;
    } cases[] = {
        {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", true},   {"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}", true},
        {"{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}", true},   {"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", false},
        {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}", false},   {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG}", false},
        {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}'", false}, {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}\n", false},
        {"x{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsGuidText(QString::fromLatin1(c.text)), c.guid) << c.text;
}

TEST(SqlTextTest, DateTimesRoundTripThroughTheirStorageText)
{
    const QDateTime utc(QDate(2024, 2, 29), QTime(23, 59, 58, 7), Qt::UTC);
    // The 7 milliseconds are padded to .007, while the parser below reads .5 as 500 milliseconds.
    EXPECT_EQ(SqlDateTimeText(utc), QStringLiteral("2024-02-29 23:59:58.007"));
    EXPECT_EQ(ParseSqlDateTime(SqlDateTimeText(utc)), utc);
    EXPECT_EQ(SqlDateText(QDate(2001, 1, 2)), QStringLiteral("2001-01-02 00:00:00.000"));
    // A time alone is stored on 1899-12-30, day zero of Delphi dates.
    EXPECT_EQ(SqlTimeText(QTime(7, 8, 9)), QStringLiteral("1899-12-30 07:08:09.000"));

    // Missing time parts count as zero, and impossible or differently ordered dates give an
    // invalid QDateTime.
    const struct
    {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2020-05-06", QDateTime(QDate(2020, 5, 6), QTime(0, 0), Qt::UTC)},
        {"2020-05-06 07:08", QDateTime(QDate(2020, 5, 6), QTime(7, 8), Qt::UTC)},
        {"2020-05-06T07:08:09", QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9), Qt::UTC)},
        {"2020-05-06 07:08:09.5", QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9, 500), Qt::UTC)},
        {"2020-02-30", QDateTime()},
        {"2020-05-06 25:00", QDateTime()},
        {"06/05/2020", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSqlDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(SqlTextTest, FindsParameterMarkersOutsideQuotesAndComments)
{
    // Names come in order of first appearance without their colon; :scripttype repeats :ScriptType
    // in other letter case, so it adds nothing.
    EXPECT_EQ(SqlParamNames(QStringLiteral(
                  "select * from UpdateScripts where (ScriptType = :ScriptType) and (VersionBegin >= :VersionBegin) "
                  "and ':NotAParam' = \"x:y\" and [a:b] = 1 -- :comment\n and X = :scripttype /* :c */ and Z = :Z1")),
              (QStringList{QStringLiteral("ScriptType"), QStringLiteral("VersionBegin"), QStringLiteral("Z1")}));
}
