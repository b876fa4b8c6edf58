/*
 * Small helpers for text, fixed-width report fields, files and identifiers. The justify functions
 * share fitText and the float formatters share formatFloatField, so a change in either reaches
 * both of its callers; padding goes through Spaces, which treats a negative count as none.
 * ReadFileToString and WriteStringToFile raise an Exception when the file cannot be opened but
 * answer false for an empty read or a short write, so callers have to handle both.
 * NewSequentialGuid takes its time and its random part from a ClockSource, which lets a caller
 * supply fixed ones.
 */
#include "core/general_utilities.h"

#include "core/utility_texts.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

constexpr QChar kDecimalSeparator = QLatin1Char('.');

bool isBreakCharacter(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '&':
    case '+':
    case ',':
    case '-':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
        return true;
    default:
        return false;
    }
}

// Text cut to Width; with cutAtWord the cut backs off to the last break
// character when it would split a word, and trailing break characters go.
// If that leaves nothing, the plain cut stays.
QString fitText(const QString& text, int width, bool cutAtWord)
{
    width = std::max(width, 0);
    if (text.size() <= width)
        return text;
    QString cut = text.left(width);
    if (!cutAtWord || width == 0)
        return cut;
    QString shortened = cut;
    // The cut splits a word only if the characters on both sides of it are not break characters;
    // text[width] exists because the text is longer than width. "Total farm income" at 8 is first
    // cut to "Total fa" and backs off to "Total", while at 5 the cut already falls on a word end.
    const bool insideWord = !isBreakCharacter(text[width - 1]) && !isBreakCharacter(text[width]);
    if (insideWord) {
        while (!shortened.isEmpty() && !isBreakCharacter(shortened.back()))
            shortened.chop(1);
    }
    while (!shortened.isEmpty() && isBreakCharacter(shortened.back()))
        shortened.chop(1);
    return shortened.isEmpty() ? cut : shortened;
}

// Negative decimals ask for a flexible number of places: the value is formatted with three, then
// trailing zeros are dropped. At least one place stays for -1, two for -2 and three for -3, while
// -4 or lower may drop the decimal point as well. With width 8 and -1, 12.5 goes from "  12.500"
// to "    12.5".
QString formatFloatField(double value, int width, int decimals, bool showZero, bool thousands)
{
    const QString format = thousands ? QStringLiteral("%*.*n") : QStringLiteral("%*.*f");
    QString text;
    // The test is for exact zero, so a value that merely rounds to zero is still printed as
    // digits. At width 8 the dash follows six spaces.
    if (value == 0 && !showZero) {
        text = Spaces(width - 2) + QStringLiteral("- ");
    } else if (decimals >= 0) {
        text = Format(format, {width, decimals, value});
    } else {
        text = Format(format, {width, 3, value});
        // Counts the zeros that may go: 2 for -1, 1 for -2, 0 for -3. The 4 is one more than the
        // three zeros present, so the loop is still running when it reaches the decimal point.
        int allowance = decimals <= -4 ? 4 : decimals + 3;
        bool separatorRemoved = false;
        while (!text.isEmpty() && allowance > 0) {
            const QChar last = text.back();
            // Stopping once the point is gone protects the zeros of the whole number: 10.000
            // becomes 10 and not 1.
            if ((last != QLatin1Char('0') && last != kDecimalSeparator) || separatorRemoved)
                break;
            if (last == kDecimalSeparator)
                separatorRemoved = true;
            else
                --allowance;
            text.chop(1);
            // Each dropped character is replaced by a space in front, which keeps the number
            // right-aligned in its field.
            if (text.size() < width)
                text.prepend(QLatin1Char(' '));
        }
    }
    // Report columns have fixed widths: a number too wide loses decimals
    // from the right (no rounding), at most up to its decimal point.
    if (text.size() > width && text.contains(kDecimalSeparator)) {
        // At width 7, 12345.678 becomes 12345.6. At width 4 the loop stops after removing the
        // point, and 12345 stays wider than its column rather than lose whole digits.
        while (text.size() > width) {
            const QChar last = text.back();
            text.chop(1);
            if (last == kDecimalSeparator)
                break;
        }
    }
    return text;
}

} // namespace

void DeleteThroughSeparator(const QString& Separator, QString& Text)
{
    const qsizetype at = Text.indexOf(Separator);
    if (at >= 0)
        Text.remove(0, at + Separator.size());
}

// Without a separator the rest of the text is the last token and Text becomes empty, so callers
// can loop until Text is empty; "a;" and "a" both give the single token "a". Text and Token must
// be different strings, because Text is changed after Token is set.
void ParseNextToken(const QString& Separator, QString& Text, QString& Token)
{
    const qsizetype at = Text.indexOf(Separator);
    if (at < 0) {
        Token = Text;
        Text.clear();
        return;
    }
    Token = Text.left(at);
    DeleteThroughSeparator(Separator, Text);
}

void WriteDebugLog(const QString& Text, bool WithTime)
{
    Q_UNUSED(Text);
    Q_UNUSED(WithTime);
}

// Only an exact zero denominator gives 0; a very small one still divides and can give a huge
// result.
double SafeDivide(double Numerator, double Denominator)
{
    return Denominator == 0 ? 0.0 : Numerator / Denominator;
}

QString LettersAndDigitsOnly(const QString& Text)
{
    QString result;
    for (QChar c : Text) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'z') || (u >= u'0' && u <= u'9'))
            result += c;
    }
    return result;
}

// Changes only the letters a to z. Accented letters stay as they are and the length never changes,
// which QString::toUpper does not promise.
QString UpperCaseText(const QString& Text)
{
    QString result = Text;
    for (QChar& c : result) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

// Strips every character up to and including the space, thus tabs, line breaks and other control
// characters too. For blank text first runs past last, and the length passed to mid becomes 0.
QString TrimString(const QString& Text)
{
    qsizetype first = 0;
    qsizetype last = Text.size() - 1;
    while (first <= last && Text[first].unicode() <= u' ')
        ++first;
    while (last >= first && Text[last].unicode() <= u' ')
        --last;
    return Text.mid(first, last - first + 1);
}

QString Spaces(int Count)
{
    return Count > 0 ? QString(Count, QLatin1Char(' ')) : QString();
}

QString CenterText(const QString& Text, int Width)
{
    const QString cut = Text.left(std::max(Width, 0));
    const int lead = int(Round((Width - cut.size()) / 2.0));
    const QString result = Spaces(lead) + cut;
    // The right side is filled from what is really left, so the result has exactly Width
    // characters however an odd gap was rounded.
    return result + Spaces(Width - int(result.size()));
}

QString LeftJustify(const QString& Text, int Width, bool CutAtWord)
{
    const QString fitted = fitText(Text, Width, CutAtWord);
    return fitted + Spaces(Width - int(fitted.size()));
}

QString RightJustify(const QString& Text, int Width, bool CutAtWord)
{
    const QString fitted = fitText(Text, Width, CutAtWord);
    return Spaces(Width - int(fitted.size())) + fitted;
}

QString FormatIntegerField(int Value, int Width, bool ShowZero)
{
    if (Value == 0 && !ShowZero)
        return Spaces(Width - 2) + QStringLiteral("- ");
    // An int fits a double exactly, so the detour through the float format loses no digits.
    return Format(QStringLiteral("%*.*f"), {Width, 0, double(Value)});
}

QString FormatFloatField(double Value, int Width, int Decimals, bool ShowZero, bool Thousands)
{
    return formatFloatField(Value, Width, Decimals, ShowZero, Thousands);
}

// Same result as FormatFloatField, but with the last two parameters in the opposite order. Both
// are bool, so the compiler does not notice when they are mixed up.
QString FormatFloatFieldInt(double Value, int Width, int Decimals, bool Thousands, bool ShowZero)
{
    return formatFloatField(Value, Width, Decimals, ShowZero, Thousands);
}

// Replaces only the pair; a lone carriage return or line feed stays in the text.
QString EncodeLineBreaks(const QString& Text)
{
    QString result = Text;
    return result.replace(QStringLiteral("\r\n"), QStringLiteral("<CR><LF>"));
}

// Start with Pos at 0. For "12,7" the first call returns 12 and leaves Pos at 3, on the comma; the
// second returns 7 and leaves Pos at 5, past the end. An empty or non-numeric piece gives 0, as
// does a call after the end, so only Pos greater than the text size tells that the text is used
// up.
int NextCommaInteger(const QString& Text, int& Pos)
{
    // Pos counts the characters already read; the comma that ends a piece
    // counts as read with the next call.
    QString piece;
    ++Pos;
    while (Pos <= Text.size() && Text[Pos - 1] != QLatin1Char(',')) {
        piece += Text[Pos - 1];
        ++Pos;
    }
    return StrToIntDef(piece, 0);
}

// Zero-padded parts keep the positions fixed as long as each value fits its digits. Type 3, group
// 12, state 17, county 5 and farm 4321 give "300121700500004321"; WithYear appends eight more
// digits. Types from 10 up share "x" so that the type stays one character.
QString MakeMarbelId(int Year, int Number1, int Number2, int FarmId, int State, int County, int GroupCode,
                     int AnalysisType, bool WithYear)
{
    QString id = AnalysisType >= 10 ? QStringLiteral("x") : QString::number(AnalysisType);
    id += Format(QStringLiteral("%.4d%.2d%.3d%.8d"), {GroupCode, State, County, FarmId});
    if (WithYear)
        id += Format(QStringLiteral("%.4d%.2d%.2d"), {Year, Number1, Number2});
    return id;
}

bool CopyFileSafe(const QString& Source, const QString& Dest, bool FailIfExists)
{
    // The error_code form answers every failure of the copy (a missing
    // source, a target that exists, a folder that cannot be written) through
    // its result instead of raising, so there is nothing to catch.
    namespace fs = std::filesystem;
    std::error_code error;
    const auto options = FailIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    return fs::copy_file(fs::path(QFile::encodeName(Source).toStdString()),
                         fs::path(QFile::encodeName(Dest).toStdString()), options, error) &&
        !error;
}

// True means that the target was handed over, not that it has finished. Parameters and Directory
// matter only for an executable file; addresses and documents go to the desktop's associated
// program. A relative FileName is resolved against the current folder, not against Directory.
bool ShellOpen(const QString& FileName, const QString& Parameters, const QString& Directory)
{
    if (FileName.isEmpty())
        return false;
    const QUrl url(FileName);
    if (url.scheme().size() > 1) // one letter would be a Windows drive
        return QDesktopServices::openUrl(url);
    const QFileInfo info(FileName);
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(Parameters), Directory);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool ReadFileToString(const QString& FileName, bool DeleteAfterRead, QByteArray& Data)
{
    // Cleared first, so Data is empty whenever the answer is false or the open raises.
    Data.clear();
    const QFileInfo info(FileName);
    if (!info.exists() || info.size() == 0)
        return false;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(Format(QString::fromLatin1(kCannotOpenFile), {FileName, file.errorString()}));
    Data = file.readAll();
    file.close();
    if (Data.isEmpty())
        return false;
    // Reached only once data has been read, so an empty or unreadable file is never deleted.
    // Whether the removal works does not change the answer.
    if (DeleteAfterRead)
        QFile::remove(FileName);
    return true;
}

// Opening truncates the file, so its earlier contents are gone even if the answer is then false.
bool WriteStringToFile(const QByteArray& Data, const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(Format(QString::fromLatin1(kCannotCreateFile), {FileName, file.errorString()}));
    // Writes are buffered, so a full disk may show only at the flush.
    if (file.write(Data) != Data.size() || !file.flush())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

QString GetUserNameText()
{
    return LoginUserName();
}

void DeleteFilesByMask(const QString& Folder, const QString& Mask)
{
    // Qt's wildcard takes the dot in "*.*" literally and would pass over names without one, such
    // as "README".
    const QString pattern = Mask == QLatin1String("*.*") ? QStringLiteral("*") : Mask;
    QDir dir(Folder);
    // The names are collected before the first removal. Subfolders are not entered, and a file
    // that cannot be removed is passed over.
    const QStringList names =
        dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        QFile::remove(dir.filePath(name));
}

const ClockSource& SystemClockSource()
{
    static const ClockSource source{[] { return QDateTime::currentDateTime(); }, [] { return QUuid::createUuid(); }};
    return source;
}

QString NewSequentialGuid()
{
    return NewSequentialGuid(SystemClockSource());
}

QString NewSequentialGuid(const ClockSource& clock)
{
    // The date-time as the program's date-time value (days since
    // 30 December 1899, time as the fraction), date and time added.
    const QDateTime now = clock.now();
    const double days = double(QDate(1899, 12, 30).daysTo(now.date()));
    const double time = double(now.time().msecsSinceStartOfDay()) / 86400000.0;
    const auto bits = std::bit_cast<std::uint64_t>(days + time);
    QString tail;
    // Noon on 1 January 2000 is 36526.5, whose bits are 40E1D5D000000000; bytes 6, 7 and then 0 to
    // 3 give the tail "E14000000000".
    for (int byte : {6, 7, 0, 1, 2, 3})
        tail += QStringLiteral("%1").arg(uint((bits >> (8 * byte)) & 0xFF), 2, 16, QLatin1Char('0'));
    const QString random = clock.newUuid().toString(QUuid::WithBraces).toUpper();
    // The first 25 characters are the opening brace and the first four groups with their hyphens;
    // the twelve digits of the tail take the place of the last group.
    return random.left(25) + tail.toUpper() + QLatin1Char('}');
}
