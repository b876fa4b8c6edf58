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
// d u e f g n m p s x (any case) and "*" for width or precision taken from
// the arguments; "%%" gives "%".  "index:" selects the argument by position
// and later specifiers continue from there.  A missing argument or an
// argument of the wrong kind raises EConvertError with Delphi's message
// ("Format '%s' invalid or incompatible with argument").
QString Format(const QString& format, const QVariantList& args);

// Delphi FormatFloat: sections "positive;negative;zero", "0" "#" "." ","
// "E+" "E-" "e+" "e-", quoted literals and other literal characters.
QString FormatFloat(const QString& format, double value);

// Delphi Round: to the nearest integer, halves to the even neighbour.
int64_t Round(double value);
// Delphi Trunc: toward zero.
int64_t Trunc(double value);

// TStrings.CommaText getter: items joined by ",", an item quoted with '"'
// (inner quotes doubled) when it is empty or holds a blank, comma, quote or
// control character.
QString ListToCommaText(const QStringList& items);
// TStrings.CommaText setter: items separated by commas and by blanks (and
// control characters) outside double quotes; a quoted item keeps its blanks
// and "" inside quotes stands for one quote.
QStringList CommaTextToList(const QString& text);

// Dictionary lookup of a message or dialog text; the text itself when no
// dictionary is loaded or the text is not in it.
QString LdTranslate(const QString& text);
// Loads a dictionary (source text -> translated text); an empty map unloads.
void LdSetTranslationDictionary(const QHash<QString, QString>& dictionary);
