/*
 * Checks the comma-text writer and reader on tables of literal cases, then passes the writer's
 * output back through the reader, and checks integer parsing with -1 as the default.
 */
#include "platform/text/delphi_text.h"

#include <gtest/gtest.h>

TEST(DelphiCommaText, WritesQuotesOnlyWhereNeeded)
{
    struct Case
    {
        QStringList items;
        const char* expected;
    };
    // A list of one empty item is written as a pair of quotes, since nothing at all already stands
    // for the empty list.
    const Case cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "", "b"}, "a,,b"},
        {{"a b", "x,y", "q\"t", "plain"}, "\"a b\",\"x,y\",\"q\"\"t\",plain"},
        {{"tab\there"}, "\"tab\there\""},
        {{"C:\\Farm Data\\", "D:\\Lindero\\"}, "\"C:\\Farm Data\\\",D:\\Lindero\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListToCommaText(c.items), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(DelphiCommaText, ReadsBlanksAsSeparatorsOutsideQuotes)
{
    struct Case
    {
        const char* text;
        QStringList expected;
    };
    // "a," ends with an empty item, but "a, " does not, because a blank follows the comma. In
    // "\"ab\"cd" the closing quote alone ends the item, so cd starts a new one.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"a,b c,\"d e\",,\"x\"\"y\" ", {"a", "b", "c", "d e", "", "x\"y"}},
        {"D:\\Farm Data", {"D:\\Farm", "Data"}},
        {"\"\"", {""}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"\"abc", {"ab"}},
        {"  a\t\r\nb  ", {"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommaTextToList(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(DelphiCommaText, ListsWithBlanksAndQuotesSurviveARoundTrip)
{
    const QStringList items{"C:\\Farm Data\\", "plain", "say \"hi\"", "a,b"};
    EXPECT_EQ(CommaTextToList(ListToCommaText(items)), items);
}

TEST(DelphiStrToIntDef, AcceptsWhatDelphiAccepts)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // The limit is one higher after a minus, so -2147483648 is read while 2147483648 gives the
    // default. The smallest value is written as a subtraction because 2147483648 does not fit an
    // int literal.
    const Case cases[] = {
        {"12", 12},         {" 12", 12},
        {"12 ", -1},        {"+7", 7},
        {"-5", -5},         {"$1F", 31},
        {"0x1f", 31},       {"$FFFFFFFF", -1},
        {"", -1},           {"x", -1},
        {"1.5", -1},        {"2147483647", 2147483647},
        {"2147483648", -1}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), -1), c.expected) << c.text;
}
