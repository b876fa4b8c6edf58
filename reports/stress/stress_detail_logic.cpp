/*
 * Turns the report's datasets into plain values for the preview and detail windows. For a detail,
 * PrepareStressDetail finds the report row, has the farms recomputed and returns a StressDetail,
 * from which StressDetailColumns derives the visible columns. An empty AdjustedField tells the
 * second function that the cell belongs to the average column. The other text functions work from
 * their arguments and touch no dataset. The functions that do read datasets move their cursors and
 * do not put them back.
 */
#include "reports/stress/stress_detail_logic.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_text.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_texts.h"
#include "reports/stress/vm_stress_rep_module.h"

namespace {

// Reads the record under the cursor, so the caller must position the dataset first.
QString text(TDataSet* ds, const char* name)
{
    return ds->FieldByName(QLatin1String(name))->AsString();
}

int integer(TDataSet* ds, const char* name)
{
    return ds->FieldByName(QLatin1String(name))->AsInteger();
}

} // namespace

std::vector<StressPreviewRow> StressPreviewRows(TClientDataSet* ReportDef)
{
    std::vector<StressPreviewRow> rows;
    for (ReportDef->First(); !ReportDef->Eof(); ReportDef->Next()) {
        if (text(ReportDef, "HDBReportVars_GUID").isEmpty())
            continue;
        const int dataType = integer(ReportDef, "DataType");
        if (dataType != kDataFigure && dataType != kDataTextLine)
            continue;
        // The values follow the field order of StressPreviewRow. After the filter above a row is
        // either a figure or a text line, so exactly one of Number and Bold is true.
        rows.push_back({text(ReportDef, "DisplayDescription"), text(ReportDef, "DBFieldName"), dataType == kDataFigure,
                        integer(ReportDef, "DecimalPlaces"), dataType == kDataTextLine,
                        ReportDef->FieldByName(QStringLiteral("IsPercent"))->AsBoolean(),
                        ReportDef->FieldByName(QStringLiteral("ShowZero"))->AsBoolean()});
    }
    return rows;
}

StressDetail PrepareStressDetail(TVmStressRepModule& Module, const QString& RecordID, const QString& FieldName)
{
    TdmVmStressRepOutput& output = *Module.Output();
    StressDetail detail;
    // Stands when the Locate below finds no row; Decimals then stays 0 and the description empty.
    detail.HistoricCode = kCurrentRatioCode;
    QString description;
    if (output.cdsReportDef->Locate(QStringLiteral("DBFieldName"), FieldName)) {
        detail.HistoricCode = integer(output.cdsReportDef, "HistoricCode");
        detail.Decimals = integer(output.cdsReportDef, "DecimalPlaces");
        description = text(output.cdsReportDef, "DisplayDescription");
    }
    // Needs the historic code settled above. ScoreExists goes in as false and later decides
    // whether StressDetailColumns adds score columns.
    Module.Calculations()->ReCalcFarmData(RecordID, detail.HistoricCode, detail.ScoreExists);
    TClientDataSet* data = output.cdsReportData;
    // toInt gives 0 for text that is not a number. Without a matching column record Caption stays
    // empty.
    if (data->Locate(QStringLiteral("ColumnCode"), RecordID.toInt()))
        detail.Caption =
            Format(kDetailTitleFormat, {text(data, "ColumnDesc1"), text(data, "ColumnDesc2"), description});
    detail.ClientField = QStringLiteral("1");
    detail.ValueField = QString::number(detail.HistoricCode);
    // The value fields are named by numbers held as text: the historic code for the original
    // value, the code plus kNewValueOffset for the adjusted one. The average column gets no second
    // field.
    if (RecordID != QString::number(kAverageColumnCode))
        detail.AdjustedField = QString::number(detail.HistoricCode + kNewValueOffset);
    output.cdsFarmerData->SetIndexFieldNames(detail.AdjustedField);
    return detail;
}

// Gives two or three columns for the average column (without or with a score) and four or six for
// a shocked one. The vector's order is the display order.
std::vector<StressDetailColumn> StressDetailColumns(const StressDetail& Detail)
{
    using C = StressDetailColumn;
    std::vector<C> columns{{kDetailClient, Detail.ClientField, C::Text}};
    if (Detail.AdjustedField.isEmpty()) {
        columns.push_back({kDetailValue, Detail.ValueField, C::Number});
        if (Detail.ScoreExists)
            columns.push_back({kDetailScore, QString::number(kDetailScoreOriginal), C::Rating});
        return columns;
    }
    columns.push_back({kDetailOriginalValue, Detail.ValueField, C::Number});
    if (Detail.ScoreExists)
        columns.push_back({kDetailOriginalScore, QString::number(kDetailScoreOriginal), C::Rating});
    columns.push_back({kDetailAdjustedValue, Detail.AdjustedField, C::Number});
    if (Detail.ScoreExists)
        columns.push_back({kDetailAdjustedScore, QString::number(kDetailScoreAdjusted), C::Rating});
    columns.push_back({kDetailPercentChangeTitle, QString::number(kDetailPercentChange), C::WholeNumber});
    return columns;
}

// Formats with thousands separators, then trims: 1234.5 with 2 decimals becomes "1,234.50" and
// then "1,234.5".
QString StressNumberText(double Value, int Decimals)
{
    // Any other count, such as 3 or a negative one, falls to 4 places.
    const int places = Decimals == 0 || Decimals == 1 || Decimals == 2 ? Decimals : 4;
    QString text = Format(QStringLiteral("%.") + QString::number(places) + QStringLiteral("n"), {Value});
    // "At most" that many decimals: trailing zeros of the fraction go.
    if (places > 0 && text.contains(QLatin1Char('.'))) {
        // The loop stops at the point, so zeros of the whole part survive: "100.00" becomes "100."
        // and then "100".
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString StressDetailDisplayText(const QString& Text)
{
    // The mark in any number format (whole or with decimals) is no value.
    QString digits = Text.trimmed();
    digits.remove(QLatin1Char(','));
    bool number = false;
    const double value = digits.toDouble(&number);
    return number && value == kStressMissingValue ? kUndefinedValue : Text;
}

QString StressRatingText(int Rating)
{
    switch (Rating) {
    case kRatingStrong:
        return kRatingStrongText;
    case kRatingCaution:
        return kRatingCautionText;
    case kRatingVulnerable:
        return kRatingVulnerableText;
    }
    return QString();
}

QString StressDownloadFileName(const QString& Folder, const QString& Typed)
{
    // Only the last part of what was typed, so the file stays in the folder.
    QString name = Typed.trimmed();
    // Without a separator both searches give -1, and mid(0) keeps the whole name.
    name = name.mid(int(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')))) + 1);
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9 ._-]")));
    name = name.trimmed();
    // Names made of dots alone, such as "..", end up empty here and are refused below.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        return QString();
    // The check ignores case, so "list.PDF" stays as it is while "list" becomes "list.pdf".
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return QDir(Folder).filePath(name);
}
