// The report summary page at the end of a Marbel report: the report
// number, the locations and characteristics chosen on the criteria pages,
// the panel-data rule and a suggested citation, from the query description
// that the report segment hands over ("code;value;code;value;...").
#include <QLocale>

#include "core/general_utilities.h"
#include "core/vm_program_settings.h"
#include "platform/text/delphi_text.h"
#include "reporting/report_texts.h"
#include "reporting/vm_custom_report_engine.h"

namespace {

// Value labels are padded to this width so that the values after them line up in text output.
const int kLabelWidth = 30;
const int kCountyLineWidth = 50;

// Only the codes that the code below branches on or heads a section with have names; the others
// appear as plain numbers in kValueRows.
enum QueryCode : int {
    qcLocation = 1,
    qcCounties = 5,
    qcDataMonth = 10,
    qcDataDay = 11,
    qcDataYear = 12,
    qcFarmSection = 101,
    qcCropSection = 201,
    qcLivestockSection = 300,
    qcLivestockSize = 304,
};

struct QueryRow
{
    int code;
    const char* label;
};

// These codes head a section and carry no value in the description. Each title starts with ". "
// because the running section number is put in front of it.
const QueryRow kSections[] = {
    {qcLocation, ". Location"},
    {qcFarmSection, ". Farm Characteristics"},
    {qcCropSection, ". Crop Characteristics"},
    {qcLivestockSection, ". Livestock Characteristics"},
};

// A code missing here prints no row, which is how the data month, day and year (10 to 12) stay out
// of the table. Code 304 is missing because its label is built from its unit.
const QueryRow kValueRows[] = {
    {2, "   State:"},
    {3, "   Association:"},
    {4, "   Region:"},
    {qcCounties, "   County(s):"},
    {51, "   Year(s):"},
    {103, "   Farm type:"},
    {104, "   Total crop acres:"},
    {105, "   Gross farm income:"},
    {106, "   Net farm income:"},
    {107, "   Total farm assets:"},
    {108, "   Debt to asset ratio:"},
    {109, "   Age of operator:"},
    {110, "   Number of years farming:"},
    {131, "   Special sorts included:"},
    {231, "   Special sorts included:"},
    {331, "   Special sorts included:"},
    {132, "   Special sorts excluded:"},
    {232, "   Special sorts excluded:"},
    {332, "   Special sorts excluded:"},
    {202, "   Crop name:"},
    {203, "   Cost of production:"},
    {204, "   Crop tenure type:"},
    {205, "   Net return per acre:"},
    {206, "   Enterprise size:"},
    {207, "   Farming practice:"},
    {208, "   Tillage system:"},
    {209, "   Row width:"},
    {210, "   GMO Technology:"},
    {211, "   Organic Transition:"},
    {212, "   Manure applied:"},
    {213, "   Cover Crop:"},
    {214, "   Grown after Cov Cp:"},
    {215, "   Previous Crop:"},
    {301, "   Livestock name:"},
    {302, "   Livestock unit:"},
    {303, "   Net return per unit:"},
    {305, "   Gender:"},
    {306, "   Shared:"},
    {307, "   Contract Production:"},
    {309, "   Cost of production:"},
};

// Answers null for a code not in the table, and callers use that to tell sections, value rows and
// unknown codes apart.
template <size_t N>
const char* LabelOf(const QueryRow (&rows)[N], int code)
{
    for (const QueryRow& row : rows) {
        if (row.code == code)
            return row.label;
    }
    return nullptr;
}

// The text from pos up to the next separator (which pos passes) or the
// end, trimmed.
QString NextToken(const QString& text, qsizetype& pos, QChar separator)
{
    if (pos >= text.size())
        return QString();
    qsizetype end = text.indexOf(separator, pos);
    if (end < 0)
        end = text.size();
    const QString token = TrimString(text.mid(pos, end - pos));
    // When no separator is left this puts pos past the end, so the next call answers an empty
    // string. For "1;2;IL" pos goes 0, 2, 4, 7.
    pos = end + 1;
    return token;
}

// A value for an HTML cell: its text escaped, its line-break tags kept.
QString HtmlValueWithBreaks(const QString& value)
{
    // The split has to come before the escaping, which would otherwise turn the break tags
    // themselves into visible text.
    QStringList pieces = value.split(kHtmlBreak);
    for (QString& piece : pieces)
        piece = piece.toHtmlEscaped();
    return pieces.join(kHtmlBreak);
}

} // namespace

// The first argument of WriteOutput is true only on the last output of a row, so the label ends
// the row itself when no value cell follows.
void TVmCustomReportEngine::WriteSummaryRow(const QString& label, const QString& labelStart, const QString& labelEnd,
                                            const QString& value, bool writeValueCell)
{
    WriteOutput(!writeValueCell, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, label, labelStart, labelEnd);
    if (writeValueCell)
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, value, kHtmlQueryValueCellStart, kHtmlCellEnd);
}

// Walks the description code by code and writes rows in the order the codes come. From
// "1;2;Iowa;101;103;Grain" it prints "2. Location", the State row with Iowa, "3. Farm
// Characteristics" and the Farm type row with Grain. A blank token where a code is due ends the
// walk; a blank value does not.
void TVmCustomReportEngine::WriteReportQuery(const QString& querydesc, int optionrecnum)
{
    WriteOutput(false, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlTableStart, QString());
    WriteSummaryRow(LeftJustify(kReportNumberLabel, kLabelWidth, false), kHtmlBoldLabelCellStart, kHtmlBoldLabelCellEnd,
                    QString::number(optionrecnum), true);
    // Sections are numbered as they appear, not by their code, so a section left out of the
    // description leaves no gap.
    int section = 2;
    int month = 0;
    QString day;
    QString year;
    qsizetype pos = 0;
    for (QString token = NextToken(querydesc, pos, QLatin1Char(';')); !token.isEmpty();
         token = NextToken(querydesc, pos, QLatin1Char(';'))) {
        bool isCode = false;
        const int code = token.toInt(&isCode);
        // A token that is no code is passed over; the entries after it
        // still print.
        if (!isCode)
            continue;
        if (const char* title = LabelOf(kSections, code)) {
            WriteSummaryRow(QString::number(section++) + QLatin1String(title), kHtmlBoldLabelCellStart,
                            kHtmlBoldLabelCellEnd, QString(), true);
            // No value is read for a section: the next token is already the next code, and taking
            // it here would shift every later pair.
            continue;
        }
        // Livestock size is the one entry of three tokens: "304;head;200" gives the label
        // "Enterprise size (head):" and the value 200. The unit must be read before the value.
        const QString unit = code == qcLivestockSize ? NextToken(querydesc, pos, QLatin1Char(';')) : QString();
        // The value is taken even for a code that prints nothing, so that the walk stays in step
        // with the codes.
        const QString value = NextToken(querydesc, pos, QLatin1Char(';'));
        // The date parts are only kept for the citation. A month that is not a number becomes 0,
        // which WriteCitation treats as no month.
        if (code == qcDataMonth)
            month = value.toInt();
        else if (code == qcDataDay)
            day = value;
        else if (code == qcDataYear)
            year = value;
        const char* label = LabelOf(kValueRows, code);
        if (!label && code != qcLivestockSize)
            continue;
        const QString text =
            label ? QString::fromLatin1(label) : QStringLiteral("   Enterprise size (%1):").arg(TrimString(unit));
        WriteOutput(false, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, LeftJustify(text, kLabelWidth, false),
                    kHtmlIndentedLabelCellStart, kHtmlCellEnd);
        // The label above left its row open; either call ends it, even when the value is empty.
        if (code == qcCounties)
            WriteCounties(value, -1);
        else
            WriteQueryCell(value, -1);
    }
    // The rule takes the next free section number, and its three lines are full rows without a
    // value cell.
    if (bPanelDataReport) {
        WriteSummaryRow(QString::number(section++) + kPanelDataSection, kHtmlBoldLabelCellStart, kHtmlBoldLabelCellEnd,
                        QString(), true);
        const QString lines[] = {kPanelDataLine1, Format(kPanelDataLine2, {iPanelDataFarmYr}),
                                 Format(kPanelDataLine3, {iPanelDataRepYr1, iPanelDataRepYrX})};
        for (const QString& line : lines)
            WriteSummaryRow(line, kHtmlIndentedLabelCellStart, kHtmlCellEnd, QString(), false);
    }
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlTableEnd, QString());
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), htmColSpan, kHtmlSpanRowEnd);
    WriteCitation(month, day, year);
}

void TVmCustomReportEngine::WriteCitation(int month, const QString& day, const QString& year)
{
    QString publisher = kDefaultCitationPublisher;
    QString address = kDefaultCitationAddress;
    // The built-in publisher and address are handed over as the defaults of the read, and stand as
    // they are when there are no settings.
    if (FEnvironment.Settings) {
        publisher =
            FEnvironment.Settings->ReadIniString(kCitationSettingsSection, kCitationPublisherKey, publisher, true);
        address = FEnvironment.Settings->ReadIniString(kCitationSettingsSection, kCitationAddressKey, address, true);
    }
    // Without a month from 1 to 12 the date of the data is only its year.
    const QString created = month >= 1 && month <= 12
        ? QLocale(QLocale::English, QLocale::UnitedStates).monthName(month) + QLatin1Char(' ') + day +
            QStringLiteral(", ") + year
        : year;
    const auto row = [&](double x, const QString& text) {
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, x, -1, 0, {}, text, htmColSpan, kHtmlSpanRowEnd);
    };
    row(-1, kSuggestedCitation);
    row(0.25, Format(kCitationSource, {year, publisher}));
    row(0.25, Format(kCitationRetrieved, {address, created}));
}

// Writes the value of a row whose label is already out. In HTML it is one cell with its breaks
// kept, and labelwidth is not used; elsewhere each piece between breaks becomes a line of its own.
void TVmCustomReportEngine::WriteQueryCell(const QString& the_str, double labelwidth)
{
    if (IsHtmlDest()) {
        // The value travels with the cell's start markup, already escaped, while the text argument
        // stays empty.
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(),
                    kHtmlQueryValueCellStart + HtmlValueWithBreaks(the_str), kHtmlCellEnd);
        return;
    }
    // Splitting an empty value still gives one empty piece, so the label's row is ended in that
    // case too.
    const QStringList pieces = the_str.split(kHtmlBreak);
    for (const QString& piece : pieces)
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, labelwidth, -1, 0, {}, TrimString(piece),
                    kHtmlQueryValueCellStart, kHtmlCellEnd);
}

// Outside HTML, wraps the comma-separated names into lines of at most kCountyLineWidth characters
// without breaking a name; a single longer name gets a line to itself.
void TVmCustomReportEngine::WriteCounties(const QString& the_str, double labelwidth)
{
    if (IsHtmlDest()) {
        WriteQueryCell(the_str, labelwidth);
        return;
    }
    const auto writeLine = [&](const QString& line) {
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, labelwidth, -1, 0, {}, line, kHtmlQueryValueCellStart,
                    kHtmlCellEnd);
    };
    QString line;
    qsizetype pos = 0;
    while (pos < the_str.size()) {
        const QString name = NextToken(the_str, pos, QLatin1Char(','));
        if (line.isEmpty()) {
            // The 2 counts the comma and space. A line of 40 characters takes a name of 8 (50 in
            // all), but a name of 9 makes 51 and starts the next line.
            line = name;
        } else if (line.size() + 2 + name.size() > kCountyLineWidth) {
            writeLine(line);
            line = name;
        } else {
            line += QStringLiteral(", ") + name;
        }
    }
    // Writes the last line, which the loop never does. For an empty list it is an empty line that
    // ends the label's row.
    writeLine(line);
}
