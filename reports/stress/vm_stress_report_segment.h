// TVmStressReportSegment, the one segment of a stress report: the table of
// the report rows (ratios and figures of the report definition) down the
// page and the report columns (average, each shock, combined) across it,
// then the report's selections.
#pragma once

#include <QString>

#include "reporting/framework/vm_custom_report_segment.h"

class TVmStressReporter;

// The text of one figure of the table, before it is right-justified: 12
// blanks for exactly 0 without ShowZero, else a blank and the number with
// Decimals decimals and thousands separators, in 10 characters and " %"
// for a percent row, in 12 characters otherwise.
QString StressCellText(double Value, bool ShowZero, bool IsPercent, int Decimals);

// On text destinations items are not placed by inches: there every value
// column is as wide as its widest heading (with a blank before it) or
// figure, and each heading and figure is right-justified in that width, so
// that the headings stand over their figures.  A text longer than the width
// stays whole.
QString StressTextColumn(const QString& Text, int Width);

// The inch step between value columns: the asked step, or less when the
// last of Columns columns would end beyond the report width.
double StressColumnStep(double TitleWidthInch, double ColWidthInch, int Columns, double ReportWidthInch);

class TVmStressReportSegment : public TVmCustomReportSegment
{
public:
    explicit TVmStressReportSegment(TVmCustomReporter* Reporter);

    TVmStressReporter* StressReporter() const;
    void Print() override;
    void WriteStressPageHeader();

    int FYRS_PER_PAGE = 6;
    double FTitleWidthInch = 2.5;
    double FColWidthInch = 1.25;
    bool FPrintedHeader = false;
    int FHelpContext = 7950;
    bool FbPrintStressDetail = false;

private:
    QStringList selectionLines() const;
};
