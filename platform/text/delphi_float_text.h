// The decimal digit engine under Format's float types and FormatFloat.  It
// follows the Delphi run-time library step by step: a value becomes at most
// 18 significant digits (the precision of the 80-bit Extended that the
// program's floats travelled as), which are then rounded half away from zero
// at the place asked for.  The two-step rounding is deliberate: it is why
// 2.675 prints as "2.67" but 0.125 as "0.13".
#pragma once

#include <QByteArray>
#include <QString>

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

struct TFloatRec
{
    // The value is 0.d1d2d3... x 10^Exponent.
    int Exponent = 0;
    bool Negative = false;
    bool IsNan = false;
    bool IsInfinite = false;
    // '0'..'9', no trailing zeros; empty for zero (also after rounding).
    QByteArray Digits;
};

// Rounds to Precision significant digits and to Decimals places after the
// decimal point, whichever cuts first.  A value that rounds to zero loses
// its sign.
TFloatRec FloatToDecimal(double value, int precision, int decimals);

// Delphi FloatToText.  Precision is kept within 2..18; Digits is the number
// of decimals for ffFixed/ffNumber/ffCurrency and the minimum number of
// exponent digits (below 4) for ffExponent.
QString FloatToText(double value, TFloatFormat format, int precision, int digits);

// Writes "E", the exponent's sign and at least minDigits digits, the way
// both FloatToText and FormatFloat write exponents.  A zero value always
// has exponent 0.
void AppendExponent(QString& out, QChar letter, QChar plusSign, int minDigits, int exponent, bool valueIsZero);
