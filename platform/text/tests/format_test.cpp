/*
 * Runs Format over tables of formats and arguments. The first test compares the returned text; the
 * second expects an EConvertError and compares its message, which quotes the failing specifier.
 * Rows are independent of each other, and a mismatch prints the row's format and lets the loop go
 * on.
 */
#include "platform/text/delphi_text.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase
{
    const char* format;
    // The C++ type of each literal stays in the variant and decides which specifiers accept it:
    // {5} holds an int and suits %d, while %f needs a double such as {2.5}.
    QVariantList args;
    const char* expected;
};

} // namespace

TEST(DelphiFormat, ProducesDelphiTextForEveryType)
{
    // Some results hang on details of the argument. As an int, -1 has 32 bits and prints eight
    // hexadecimal digits; as a qint64 it prints sixteen. The double nearest 2.675 lies just below
    // it, so two decimals give 2.67, while 0.125 is exact and its half rounds up to 0.13. In "%1:s
    // %0:s %s" the last specifier follows index 0 and so takes argument 1 again, giving "b a b".
    // With "%*.*f" the width 8 and precision 2 are consumed before the value.
    const FormatCase cases[] = {
        // integers: precision zero-pads the digits, the sign stays in front
        {"%d", {5}, "5"},
        {"%.3d", {5}, "005"},
        {"%.3d", {-5}, "-005"},
        {"%.20d", {5}, "5"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%d", {qint64(-12345678901LL)}, "-12345678901"},
        {"%u", {-1}, "4294967295"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%x", {qint64(-1)}, "FFFFFFFFFFFFFFFF"},
        // fixed and number: default 2 decimals, rounding half away from zero
        // on the value's 18 significant digits
        {"%f", {2.5}, "2.50"},
        {"%5.2f", {3.14159}, " 3.14"},
        {"%*.*f", {8, 2, 3.14159}, "    3.14"},
        {"%*.*f", {3, 0, 12.0}, " 12"},
        {"%.0f", {2.5}, "3"},
        {"%.0f", {-2.5}, "-3"},
        {"%.2f", {0.125}, "0.13"},
        {"%.2f", {2.675}, "2.67"},
        {"%.2f", {-0.001}, "0.00"},
        {"%.3f", {-0.0}, "0.000"},
        {"%f", {1e18}, "1E18"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {1234567.0}, "1,234,567"},
        {"%n", {-1234.5}, "-1,234.50"},
        {"%n", {999.999}, "1,000.00"},
        {"%.1n", {0.05}, "0.1"},
        // exponent: precision counts all digits, at least three exponent digits
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {1234.5}, "1.23E+003"},
        {"%.3e", {-0.000123456}, "-1.23E-004"},
        {"%e", {0.0}, "0.00000000000000E+000"},
        // general: shortest text, exponent form past the precision or below 1E-4
        {"%g", {1234.5}, "1234.5"},
        {"%g", {0.0001}, "0.0001"},
        {"%g", {0.00001}, "1E-5"},
        {"%g", {1e20}, "1E20"},
        {"%.3g", {1234.5}, "1.23E3"},
        {"%g", {0.0}, "0"},
        // money: the en-US currency rules
        {"%m", {1234.5}, "$1,234.50"},
        {"%m", {-1234.5}, "($1,234.50)"},
        {"%.0m", {2.5}, "$3"},
        // texts: precision cuts, width pads
        {"%s", {QStringLiteral("abc")}, "abc"},
        {"%-10s|", {QStringLiteral("abc")}, "abc       |"},
        {"%10s", {QStringLiteral("abc")}, "       abc"},
        {"%.5s", {QStringLiteral("abcdefgh")}, "abcde"},
        {"%6.2s|", {QStringLiteral("abc")}, "    ab|"},
        {"%s", {QChar(u'x')}, "x"},
        {"[%s]", {QVariant()}, "[]"},
        // positions: later specifiers continue after the one chosen
        {"%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, "b a b"},
        {"%0:s-%0:s", {QStringLiteral("a")}, "a-a"},
        {"%1:-4d|", {1, 2}, "2   |"},
        // literal percent, pointers, and a format cut inside a specifier
        {"100%%", {}, "100%"},
        {"%p", {QVariant::fromValue(reinterpret_cast<void*>(0xAB))}, "000000AB"},
        {"abc%5", {1}, "abc"},
        {"%D %S", {7, QStringLiteral("x")}, "7 x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(QString::fromLatin1(c.format), c.args), QString::fromLatin1(c.expected)) << c.format;
}

TEST(DelphiFormat, RaisesConvertErrorForWrongOrMissingArguments)
{
    struct ErrorCase
    {
        const char* format;
        QVariantList args;
        const char* message;
    };
    // The message quotes the specifier from the percent sign through its type letter, so the a and
    // b around "%5.2z" are left out. In "%d %d" the first specifier uses up the only argument and
    // the second one raises the error.
    const ErrorCase cases[] = {
        {"%d", {QStringLiteral("x")}, "Format '%d' invalid or incompatible with argument"},
        {"%f", {5}, "Format '%f' invalid or incompatible with argument"},
        {"%s", {true}, "Format '%s' invalid or incompatible with argument"},
        {"%s", {12}, "Format '%s' invalid or incompatible with argument"},
        {"a%5.2zb", {1.0}, "Format '%5.2z' invalid or incompatible with argument"},
        {"%d %d", {1}, "No argument for format '%d'"},
        {"%2:s", {QStringLiteral("a")}, "No argument for format '%2:s'"},
    };
    for (const auto& c : cases) {
        try {
            Format(QString::fromLatin1(c.format), c.args);
            // Reached only when Format returns normally; it records the failure and the remaining
            // rows still run.
            ADD_FAILURE() << "no error for " << c.format;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message)) << c.format;
        }
    }
}
