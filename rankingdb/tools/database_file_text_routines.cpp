/*
 * Splits descriptions into column titles, finds the text for a load result, and converts captions,
 * semicolon lists and GUIDs. The title split works from the end of the text: each call of
 * TakeWordsFromEnd moves a shared position towards the front, so the last title must be taken
 * first.
 */
#include "rankingdb/tools/database_file_text_routines.h"

#include "platform/text/delphi_text.h"
#include "rankingdb/farmfiles/farm_data_texts.h"

namespace {

const QChar kBlank = QLatin1Char(' ');

} // namespace

// Takes whole words backwards from the 1-based iPos while they fit in 10 characters, or in the
// full length. "Net Cash Income" from 15 gives "Income" and leaves iPos at 8, the end of "Cash",
// because "Cash Income" has 11.
void TakeWordsFromEnd(const QString& Text, bool bWholeText, int& iPos, QString& Result)
{
    Result.clear();
    const int width = bWholeText ? int(Text.length()) : 10;
    QString buffer;
    int pos = qMin(iPos, int(Text.length()));
    bool firstWord = true;
    while (buffer.length() < width && pos >= 1) {
        // The word ends at the position (1-based) and starts after the
        // previous blank; a blank at the position makes an empty word.
        int start = pos;
        while (start >= 1 && Text.at(start - 1) != kBlank)
            --start;
        buffer.prepend(Text.mid(start, pos - start));
        pos = start;
        // Every word is capitalised in turn, as each is at the front once.
        if (!buffer.isEmpty()) {
            const QChar first = buffer.at(0);
            if (first >= QLatin1Char('a') && first <= QLatin1Char('z'))
                buffer[0] = first.toUpper();
        }
        // The first word is taken even when too long; otherwise the position would never pass it.
        if (firstWord || buffer.length() <= width) {
            Result = buffer;
            iPos = pos;
            if (pos > 0) {
                buffer.prepend(kBlank);
                --pos;
            }
        }
        firstWord = false;
    }
    // Steps over the blank before the last word taken. Once the text is used up this gives -1, and
    // a further call returns nothing.
    --iPos;
}

// "Net Cash Income" on three lines gives an empty Title1, "Net Cash" and "Income". With two lines
// Title3 keeps the caller's value.
void SplitIntoColumnTitles(const QString& Description, bool bTwoLines, QString& Title1, QString& Title3,
                           QString& Title2)
{
    Title1.clear();
    Title2.clear();
    if (!bTwoLines)
        Title3.clear();
    int pos = int(Description.length());
    if (!bTwoLines)
        TakeWordsFromEnd(Description, false, pos, Title3);
    TakeWordsFromEnd(Description, false, pos, Title2);
    TakeWordsFromEnd(Description, true, pos, Title1);
}

QString LoadResultText(int LoadResult, bool ThisIsVelmor)
{
    if (LoadResult == lrNoDataToLoad && ThisIsVelmor)
        return QLatin1String(kNoFullYearSorvikText);
    for (const LoadResultTextEntry& entry : kLoadResultTexts) {
        if (entry.code == LoadResult)
            return QLatin1String(entry.text);
    }
    return QString();
}

QString PrepareCaptionText(const QString& Text)
{
    QString result = Text;
    const qsizetype marker = result.indexOf(QChar(0x00FF));
    if (marker >= 0)
        result.remove(marker, 1);
    const qsizetype ampersand = result.indexOf(QLatin1Char('&'));
    // A doubled ampersand is shown as a character instead of marking a shortcut key.
    if (ampersand >= 0)
        result.insert(ampersand, QLatin1Char('&'));
    return result;
}

// Moves iPos past the semicolon, so repeated calls walk the list: "12;;7" gives 12, 0, 7 and then
// 0 at the end.
int NextSemicolonValue(int& iPos, const QString& Text)
{
    QString digits;
    while (iPos >= 0 && iPos < Text.length()) {
        const QChar c = Text.at(iPos++);
        if (c == QLatin1Char(';'))
            break;
        digits += c;
    }
    return StrToIntDef(digits, 0);
}

QString GuidToIdentifier(const QString& Guid)
{
    QString result = Guid;
    result.replace(QLatin1Char('-'), QLatin1Char('_'));
    result.remove(QLatin1Char('{'));
    result.remove(QLatin1Char('}'));
    return result;
}

void FinishDataSourceList(pDataSourceRec, TVmLocalDatabaseFile*)
{ }

void AddToDataSourceList(const QString&, pDataSourceRec)
{ }

void FreeDataSourceList(pDataSourceRec)
{ }
