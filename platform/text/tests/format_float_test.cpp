#include "platform/text/delphi_text.h"

#include <gtest/gtest.h>

TEST(DelphiFormatFloat, AppliesSectionsPlaceholdersAndLiterals)
{
    struct Case
    {
        const char* format;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0.00;(#,##0.00)", 1234.5, "1,234.50"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
        {"#,##0.00;(#,##0.00)", 0, "0.00"},
        {"0.00", -1234.5, "-1234.50"},
        {"0.00;;Zero", 0, "Zero"},
        {"0.00;;Zero", -5, "-5.00"},
        // a value that rounds to zero takes the zero section, without its sign
        {"0.00;(0.00);\"nil\"", -0.001, "nil"},
        {"0.00", -0.001, "0.00"},
        // "#" shows only significant digits, "0" always shows
        {"#.##", 0.5, ".5"},
        {"#.##", 0, ""},
        {"0.##", 1, "1"},
        {"0.##", 1.5, "1.5"},
        {"000", 5, "005"},
        {"00.0", 123.45, "123.5"},
        // halves round away from zero (not to even)
        {"0", 0.5, "1"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 2.675, "2.67"},
        {"0.0", 9.96, "10.0"},
        // exponents
        {"0.000E+00", 1234, "1.234E+03"},
        {"0.000E+00", 0.0001234, "1.234E-04"},
        {"0.000E+00", 0, "0.000E+00"},
        {"#.###E-0", 1234, "1.234E3"},
        {"0.00e+000", -123456, "-1.23e+005"},
        // literals: quoted, single-quoted and plain; the minus goes in front
        {"\"$\"#,##0.00", -5, "-$5.00"},
        {"0 'kg'", 5, "5 kg"},
        {"0.0%", 12.34, "12.3%"},
        {"\"a;b\"0;(0)", -3, "(3)"},
        // empty formats and huge values fall back to general form
        {"", 1234.5, "1234.5"},
        {";(0)", 5, "5"},
        {"0.0", 1e20, "1E20"},
        {"", 0.00001, "1E-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.format), c.value), QString::fromLatin1(c.expected))
            << c.format << " " << c.value;
}
