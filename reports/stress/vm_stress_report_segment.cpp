/*
 * Prints the stress report as one table: a line per printable row of cdsReportDef, with one value
 * from each record of cdsReportData, followed by the selections of the run. Print measures the
 * widths first and puts them in a StressTableLines, through which headings, rows and selections
 * are written. Each table line carries the page header callback, and FPrintedHeader tells that
 * callback whether the title is a continuation. The loops move the cursors of both datasets, so
 * each starts with First and none relies on the position left by another.
 */
#include "reports/stress/vm_stress_report_segment.h"

#include <algorithm>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_texts.h"
#include "reports/stress/vm_stress_rep_module.h"

namespace {

// A definition row with an empty value here is not printed. descriptionWidth makes the same test
// with the name spelled out, so the two have to change together.
const QString kGuidField = QStringLiteral("HDBReportVars_GUID");

// The flags are separate bits, so a row can combine them, for example bold with underline.
TFontStyles rowStyle(int fontStyle)
{
    TFontStyles style;
    if (fontStyle & kFontBold)
        style |= fsBold;
    if (fontStyle & kFontItalic)
        style |= fsItalic;
    if (fontStyle & kFontUnderline)
        style |= fsUnderline;
    if (fontStyle & kFontStrikeOut)
        style |= fsStrikeOut;
    return style;
}

QString field(TDataSet* ds, const char* name)
{
    return ds->FieldByName(QLatin1String(name))->AsString();
}

} // namespace

// A figure comes out 13 characters wide unless it overflows its format: a blank plus 12, or for a
// percent a blank, 10 for the number and 2 for " %". With one decimal, 12.5 as a percent becomes
// seven blanks and "12.5 %". Only an exact zero is blanked; 0.001 with two decimals prints as
// 0.00.
QString StressCellText(double Value, bool ShowZero, bool IsPercent, int Decimals)
{
    if (Value == 0 && !ShowZero)
        return QString(12, QLatin1Char(' '));
    const QString format = IsPercent ? QStringLiteral("%10.") + QString::number(Decimals) + QStringLiteral("n %%")
                                     : QStringLiteral("%12.") + QString::number(Decimals) + QStringLiteral("n");
    return QLatin1Char(' ') + Format(format, {Value});
}

// Text longer than the width is returned whole, not cut: at width 13, five characters get eight
// blanks in front and fifteen get none.
QString StressTextColumn(const QString& Text, int Width)
{
    return QString(std::max(0, Width - int(Text.size())), QLatin1Char(' ')) + Text;
}

// The first column stands at the title width itself, so n columns need n - 1 steps. With a title
// of 2.5, a column width of 1.25 and a report width of 10, seven columns end exactly at 10 and
// keep 1.25; eight would end at 11.25, so the step becomes 7.5 / 7, about 1.07. The test for fewer
// than two columns also keeps the division from meeting zero.
double StressColumnStep(double TitleWidthInch, double ColWidthInch, int Columns, double ReportWidthInch)
{
    if (Columns < 2 || TitleWidthInch + (Columns - 1) * ColWidthInch <= ReportWidthInch)
        return ColWidthInch;
    return std::max(0.0, (ReportWidthInch - TitleWidthInch) / (Columns - 1));
}

TVmStressReportSegment::TVmStressReportSegment(TVmCustomReporter* Reporter) : TVmCustomReportSegment(Reporter)
{ }

TVmStressReporter* TVmStressReportSegment::StressReporter() const
{
    return dynamic_cast<TVmStressReporter*>(Reporter());
}

// The first call after Print resets FPrintedHeader writes the plain title, later calls the
// continued one. Its own lines pass an empty callback where table lines pass this method, so the
// header does not ask for itself.
void TVmStressReportSegment::WriteStressPageHeader()
{
    TVmCustomReportEngine& engine = Reporter()->Engine();
    QString title = StressReporter()->GetReportDescription();
    if (FPrintedHeader)
        title = Format(kContinuedTitle, {title});
    engine.NewScreenSection(title, FHelpContext, 0, 0, true);
    engine.WriteOutput(true, engine.MainFont, engine.iFontSize, engine.FontStyleHeading, jCenter, 0, -1,
                       engine.GetReportWidthInch(), {}, title, QString(), QString());
    engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(),
                       QString());
    FPrintedHeader = true;
}

// Starts with the heading, which printStressSelections relies on when it indents all but the first
// line. A list that is null or not open adds nothing.
QStringList TVmStressReportSegment::selectionLines() const
{
    TdmVelmorDbClient& c = *Reporter()->VmDbConn()->VelmorFileTables();
    const bool borrower = Reporter()->VmDbConn()->CurrentRepType() == kStressCommercial;
    struct Criterion
    {
        QString title;
        TClientDataSet* list;
    };
    // Gross income and total assets use the same list for farms and borrowers; the other three
    // criteria switch lists with the report type.
    const Criterion criteria[] = {
        {borrower ? kSelBusinessType : kSelFarmType,
         borrower ? c.RunTimeOptions().RTcdsRepOptBusType() : c.RunTimeOptions().RTcdsRepOptFmType()},
        {borrower ? kSelNetSales : kSelGrossFarmIncome, c.RunTimeOptions().RTcdsRepOptFmGross()},
        {kSelProfitability,
         borrower ? c.RunTimeOptions().RTcdsRepOptCNI_NetRet() : c.RunTimeOptions().RTcdsRepOptFmNetRet()},
        {kSelTotalAssets, c.RunTimeOptions().RTcdsRepOptFmAsset()},
        {borrower ? kSelDebtToEquity : kSelDebtToAsset,
         borrower ? c.RunTimeOptions().RTcdsRepOptCnI_DtoE() : c.RunTimeOptions().RTcdsRepOptFmDtoA()},
    };
    QStringList lines{kReportSelections};
    if (c.RunTimeOptions().RTcdsRepOptYears() && c.RunTimeOptions().RTcdsRepOptYears()->Active())
        AddCheckedItemsToLines(true, c.RunTimeOptions().RTcdsRepOptYears(), false, QString(),
                               QStringLiteral("Description"), QStringLiteral("; "), kSelYears, false, lines);
    for (const Criterion& criterion : criteria) {
        if (criterion.list && criterion.list->Active())
            AddCheckedItemsToLines(true, criterion.list, true, QString(), QStringLiteral("Description"),
                                   QStringLiteral("; "), criterion.title, false, lines);
    }
    return lines;
}

namespace {

// Width of the description column: the longest description of a row that
// is printed.
int descriptionWidth(TClientDataSet* def)
{
    int width = 0;
    for (def->First(); !def->Eof(); def->Next()) {
        if (!field(def, "HDBReportVars_GUID").isEmpty())
            width = std::max(width, int(field(def, "DisplayDescription").size()));
    }
    return width;
}

// Characters of a column where text is not placed on a canvas: wide enough
// for a figure (13 characters, StressCellText) and for every heading.
int textColumnWidth(TClientDataSet* data)
{
    // The extra character keeps neighbouring headings apart: a heading of 15 characters gives a
    // width of 16.
    int width = 13;
    for (data->First(); !data->Eof(); data->Next())
        for (const char* heading : {"ColumnDesc1", "ColumnDesc2"})
            width = std::max(width, int(field(data, heading).size()) + 1);
    return width;
}

// The table's lines: a description, then one value per report column at
// its place (on a canvas) or right-aligned in its width (in text).
struct StressTableLines
{
    // Held by reference, so the font size is read anew for each line written.
    TVmCustomReportEngine& engine;
    pageheaderproc header;
    QString descFormat;
    double titleWidthInch = 0;
    double step = 0;
    int columns = 0;
    bool placed = false;
    int textWidth = 0;

    void line(bool end, TFontStyles style, TPageJust just, double x, const QString& text) const
    {
        engine.WriteOutput(end, engine.MainFont, engine.iFontSize, style, just, x, -1, 0, header, text, QString(),
                           QString());
    }

    // Pads on the right to the description width and leaves longer text whole, so a long selection
    // line is not cut.
    QString desc(const QString& text) const { return Format(descFormat, {text}); }
    QString cell(const QString& text) const { return placed ? text : StressTextColumn(text, textWidth); }

    // The piece that ends the line is the description when there are no columns, otherwise the
    // value at n == columns - 1, so columns has to equal the number of records walked. valueText
    // takes no argument and reads the record the cursor stands on. With a title width of 2.5 and a
    // step of 1.25, the values stand at 2.5, 3.75 and 5.
    template <typename ValueText>
    void row(TFontStyles descStyle, TFontStyles valueStyle, const QString& description, TClientDataSet* data,
             const ValueText& valueText) const
    {
        line(columns == 0, descStyle, jLeft, -1, desc(description));
        int n = 0;
        for (data->First(); !data->Eof(); data->Next(), ++n)
            line(n == columns - 1, valueStyle, jRight, titleWidthInch + n * step, cell(valueText()));
    }
};

void printStressHeadings(const StressTableLines& table, TClientDataSet* data)
{
    // Headings go through row with an empty description, which puts them at the same places as the
    // figures below.
    for (const char* heading : {"ColumnDesc1", "ColumnDesc2"})
        table.row({}, table.engine.FontStyleHeading, QString(), data, [&] { return field(data, heading); });
    table.line(true, {}, jLeft, -1, QString());
}

// Text lines print their description alone; figures a value per column.
void printStressRows(const StressTableLines& table, TClientDataSet* def, TClientDataSet* data)
{
    for (def->First(); !def->Eof(); def->Next()) {
        if (def->FieldByName(kGuidField)->AsString().isEmpty())
            continue;
        const int dataType = def->FieldByName(QStringLiteral("DataType"))->AsInteger();
        const QString description = field(def, "DisplayDescription");
        if (dataType == kDataTextLine) {
            table.line(true, {}, jLeft, -1, description);
            continue;
        }
        // Rows of other data types are skipped here, although their descriptions still count in
        // descriptionWidth.
        if (dataType != kDataFigure)
            continue;
        const TFontStyles style = rowStyle(def->FieldByName(QStringLiteral("FontStyle"))->AsInteger());
        const QString name = field(def, "DBFieldName");
        const bool showZero = def->FieldByName(QStringLiteral("ShowZero"))->AsBoolean();
        const bool percent = def->FieldByName(QStringLiteral("IsPercent"))->AsBoolean();
        const int decimals = def->FieldByName(QStringLiteral("DecimalPlaces"))->AsInteger();
        // The definition's settings are read before this call, since only the data cursor moves
        // inside it. A DBFieldName without a field in cdsReportData counts as 0, so ShowZero
        // decides between a blank cell and a printed zero.
        table.row(style, style, description, data, [&] {
            const TField* value = data->FindField(name);
            return StressCellText(value ? value->AsFloat() : 0.0, showZero, percent, decimals);
        });
    }
}

void printStressSelections(const StressTableLines& table, const QStringList& selections)
{
    table.line(true, {}, jLeft, -1, QString());
    for (int i = 0; i < selections.size(); ++i)
        table.line(true, {}, jLeft, i == 0 ? -1 : 0.25, table.desc(selections[i]));
}

} // namespace

void TVmStressReportSegment::Print()
{
    // The print of the preview's window asks for the detail; the detail has
    // its own print, so the report prints its table either way.
    TVmCustomReportEngine& engine = Reporter()->Engine();
    TdmVmStressRepOutput& output = *StressReporter()->Output();
    TClientDataSet* def = output.cdsReportDef;
    TClientDataSet* data = output.cdsReportData;
    // Reset so that printing the same segment again starts with the plain title.
    FPrintedHeader = false;
    engine.iFontSize = 8;
    engine.PrintHeadings = true;

    const int columns = data->Active() ? data->RecordCount() : 0;
    const bool placed = engine.PrintingToCanvas();
    // textColumnWidth walks the data only for text output; on a canvas cell() ignores the width,
    // so a constant serves.
    const StressTableLines table{
        .engine = engine,
        .header = [this] { WriteStressPageHeader(); },
        .descFormat = QStringLiteral("%-") + QString::number(descriptionWidth(def)) + QStringLiteral("s"),
        .titleWidthInch = FTitleWidthInch,
        .step = StressColumnStep(FTitleWidthInch, FColWidthInch, columns, engine.GetReportWidthInch()),
        .columns = columns,
        .placed = placed,
        .textWidth = placed ? 13 : textColumnWidth(data),
    };
    // Columns drawn closer together get a smaller font, so their headings
    // stay apart.
    if (table.step < FColWidthInch)
        engine.iFontSize = 7;

    // Comes after the font size is settled, so title and table share it.
    engine.NewPageHeader(table.header);
    printStressHeadings(table, data);
    printStressRows(table, def, data);
    printStressSelections(table, selectionLines());
}
