// Free-standing helpers used all over the program: fixed-width text and
// number formatting for report columns, small file helpers, the shell's
// "open", the login name and new row keys.  Numbers use "." and "," whatever
// the system locale says, so report columns look the same everywhere.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <functional>

// ---- Text and number formatting ----

// Token := the text before the first Separator, which Text loses together
// with the separator; without a separator Token takes all of Text.
void ParseNextToken(const QString& Separator, QString& Text, QString& Token);
// Removes everything up to and including the first Separator.
void DeleteThroughSeparator(const QString& Separator, QString& Text);
// The debug log is switched off in this program: nothing is written.
void WriteDebugLog(const QString& Text, bool WithTime);
// Numerator / Denominator, and 0 for a zero denominator.
double SafeDivide(double Numerator, double Denominator);
// The characters in "A".."z" (letters and the six signs between "Z" and
// "a") or "0".."9".  Not a sanitiser: it keeps "[", "\", "]", "^", "_", "`".
QString LettersAndDigitsOnly(const QString& Text);
// Only a-z are made upper case.
QString UpperCaseText(const QString& Text);
// Without leading and trailing blanks and control characters.
QString TrimString(const QString& Text);
QString Spaces(int Count);
// Text cut to Width, preceded by half the spare width in blanks (a half
// rounding to even) and followed by blanks up to Width.
QString CenterText(const QString& Text, int Width);
// Text fitted to Width: cut (with CutAtWord at a break character where one
// can be found) and padded with blanks on the right or left.
QString LeftJustify(const QString& Text, int Width, bool CutAtWord);
QString RightJustify(const QString& Text, int Width, bool CutAtWord);
// Value right-aligned in Width with no decimals; 0 without ShowZero shows
// as "- " at the right.
QString FormatIntegerField(int Value, int Width, bool ShowZero);
// Value right-aligned in Width with Decimals decimals ("," thousands with
// Thousands).  Negative Decimals drop trailing zeros: -1 keeps at least one
// decimal, -2 two, -3 three, -4 or less up to three significant ones.  A
// number too wide for its column loses decimals from the right, down to and
// including the decimal point (cut, not rounded); its whole part is never
// cut.
QString FormatFloatField(double Value, int Width, int Decimals, bool ShowZero, bool Thousands);
QString FormatFloatFieldInt(double Value, int Width, int Decimals, bool Thousands, bool ShowZero);
// Every CR LF pair as the text "<CR><LF>".
QString EncodeLineBreaks(const QString& Text);
// The integer between position Pos (the characters already read) and the
// next comma or the end; Pos moves onto that comma.  0 for an empty or
// non-numeric piece.
int NextCommaInteger(const QString& Text, int& Pos);
QString MakeMarbelId(int Year, int Number1, int Number2, int FarmId, int State, int County, int GroupCode,
                     int AnalysisType, bool WithYear);

// ---- Files, shell and identity ----

// Copies through the system's file copy; False on any failure.
bool CopyFileSafe(const QString& Source, const QString& Dest, bool FailIfExists);
// Opens a document with its desktop application, or starts a program with
// Parameters in Directory.  False when nothing could be started for it (no
// desktop opener on the system, a program that would not start).
bool ShellOpen(const QString& FileName, const QString& Parameters, const QString& Directory);
// False with empty Data for a missing or empty file; a file that exists but
// cannot be opened raises Exception.
bool ReadFileToString(const QString& FileName, bool DeleteAfterRead, QByteArray& Data);
// Creates or empties the file and writes Data: False when the write fails;
// a file that cannot be created raises Exception.
bool WriteStringToFile(const QByteArray& Data, const QString& FileName);
// The login name of the process's user; empty when the system cannot say.
QString GetUserNameText();
// Deletes the files of Folder matching Mask (letter case ignored, "*.*"
// meaning every file); failures are ignored.
void DeleteFilesByMask(const QString& Folder, const QString& Mask);

// Where new keys and UTC stamps take the time and randomness from.  now
// gives the current moment; its date and time as the machine's clock shows
// them are what a key is made of.  Tests pass fixed ones.
struct ClockSource
{
    std::function<QDateTime()> now;
    std::function<QUuid()> newUuid;
};
// The real clock (local time) and random GUIDs.
const ClockSource& SystemClockSource();

// A new row key in GUID form (38 characters, braces, upper case): the first
// four groups are random, the last one is made from the current date-time.
QString NewSequentialGuid();
QString NewSequentialGuid(const ClockSource& clock);
