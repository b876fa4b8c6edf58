// What the stress preview and detail windows show, apart from their widgets:
// the preview's rows over the report's column records, and for a detail the
// report row behind a cell, the farms recomputed for its column, the title,
// the columns shown and the texts of missing values; and the name under
// which a detail list is exported in the web edition.
//
//     StressDetail detail = PrepareStressDetail(module, "100", "CurrentRatioEnd");
//     for (const StressDetailColumn& c : StressDetailColumns(detail)) ...
#pragma once

#include <QString>
#include <vector>

class TClientDataSet;
class TVmStressRepModule;

// One row of the preview grid (a report row of the definition).
struct StressPreviewRow
{
    QString Caption;
    QString FieldName;
    bool Number = true;
    int Decimals = 0;
    // Text rows are titles, shown bold.
    bool Bold = false;
    // A number row's figure as the report prints it: " %" after it, and a
    // zero shown or left blank.
    bool Percent = false;
    bool ShowZero = false;
};
// The number rows (data type 0) and text rows (data type 2) of the report
// rows with a catalogue entry, in definition order.
std::vector<StressPreviewRow> StressPreviewRows(TClientDataSet* ReportDef);

struct StressDetail
{
    int HistoricCode = 0;
    int Decimals = 0;
    QString Caption;
    QString ClientField;
    QString ValueField;
    // Empty for the average column.
    QString AdjustedField;
    bool ScoreExists = false;
};

// Recomputes the farms for the column (its ColumnCode as text) and says what
// the detail of the field shows.  A field that is no report row shows the
// current ratio with no decimals.  The farms are ordered by their adjusted
// value.
StressDetail PrepareStressDetail(TVmStressRepModule& Module, const QString& RecordID, const QString& FieldName);

struct StressDetailColumn
{
    QString Caption;
    QString FieldName;
    enum Kind { Text, Number, WholeNumber, Rating } Kind = Number;
};
std::vector<StressDetailColumn> StressDetailColumns(const StressDetail& Detail);

// A number with at most that many decimals (0 whole, 1, 2, otherwise 4).
QString StressNumberText(double Value, int Decimals);
// "Und" for the text of the missing-value mark (in any number format), else
// the text.
QString StressDetailDisplayText(const QString& Text);
// The rating's name; empty for no rating.
QString StressRatingText(int Rating);

// The file a typed download name becomes: the name alone (no folder), of
// letters, digits, blanks, dots, dashes and underscores, ending ".pdf", in
// Folder.  Empty when nothing usable was typed.
QString StressDownloadFileName(const QString& Folder, const QString& Typed);
