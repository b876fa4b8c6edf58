// Delphi run-time library behaviour that report texts, settings files and SQL
// text depend on: Format with positional arguments, FormatFloat section
// formats, banker's Round, Trunc, and TStrings.CommaText.  Every module that
// formats a number or a list for a user, a file or a statement goes through
// here so the output is the same on every machine (no system locale: the
// decimal separator is "." and the thousands separator ",").
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <cstdint>

#include "platform/text/delphi_exception.h"

// Delphi Format.  Specifiers: %[index:][-][width][.precision]type with type
// d u e f g n m p s x (any case) and "*" for index, width or precision taken
// from the arguments; "%%" gives "%".  "index:" selects the argument by
// position and later specifiers continue from there.  An argument of the
// wrong kind raises EConvertError "Format '%d' invalid or incompatible with
// argument", a missing one "No argument for format '%d'" (the specifier
// quoted).  A format that ends inside a specifier ends the output there.
// Argument kinds: int (and smaller) is a 32-bit Integer, qint64 and uint are
// Int64, double/float are floats, QString/QChar texts, void* pointers; an
// empty QVariant is accepted by "%s" only, as an empty text.  Money ("%m")
// uses the en-US currency rules: "$1,234.50" and "($1,234.50)".
QString Format(const QString& format, const QVariantList& args);

// Delphi FormatFloat: sections "positive;negative;zero", "0" "#" "." ","
// "E+" "E-" "e+" "e-", quoted literals and other literal characters.  At
// most 18 significant digits; rounding is half away from zero.
QString FormatFloat(const QString& format, double value);

// Delphi Round: to the nearest integer, halves to the even neighbour.
int64_t Round(double value);
// Delphi Trunc: toward zero.
int64_t Trunc(double value);

// TStrings.CommaText getter: items joined by ",", an item quoted with '"'
// (inner quotes doubled) when it holds a blank, comma, quote or control
// character.  A list of one empty item gives '""'; other empty items are
// written as nothing between the commas.
QString ListToCommaText(const QStringList& items);
// TStrings.CommaText setter: items separated by commas and by blanks (and
// control characters) outside double quotes; a quoted item keeps its blanks
// and "" inside quotes stands for one quote.  A comma at the very end adds
// an empty item; an unclosed quoted item loses its last character.
QStringList CommaTextToList(const QString& text);

// Delphi StrToIntDef: leading blanks, a sign, decimal digits or "$"/"0x"
// hexadecimal, nothing after them, within the 32-bit range; else the default.
int StrToIntDef(const QString& text, int defaultValue);

// Dictionary lookup of a message or dialog text; the text itself when no
// dictionary is loaded or the text is not in it.
QString LdTranslate(const QString& text);
// Loads a dictionary (source text -> translated text); an empty map unloads.
void LdSetTranslationDictionary(const QHash<QString, QString>& dictionary);
