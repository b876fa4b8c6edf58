// TVmSummRep_Wf_Segment, the one segment of a summary report: it prints the
// print table the calculations left in the output module as fixed-width
// text, the value columns in groups of YearsPerPage side by side (each group
// after the first on a new page), then a page with the report's selections.
// Labels are padded to the longest row label, so text and HTML files line up
// as the positioned canvas destinations do.
//
//     auto segment = std::make_unique<TVmSummRep_Wf_Segment>(reporter);
//     segment->SetYearsPerPage(6);
//     master.Segments().Add(std::move(segment));
//
// The selections block is built apart (SummarySelectionLines) so that it can
// be checked as lines.
#pragma once

#include <QString>
#include <QStringList>

#include "reporting/framework/vm_custom_report_segment.h"
#include "reporting/report_types.h"
#include "reports/summary/vm_summ_rep_module.h"

class TdmVelmorDbClient;

// The lines of the selections block of a report type (after its first
// line): the one-line criteria of the client's option lists.
QStringList SummarySelectionLines(int ReportType, TdmVelmorDbClient& Client);

class TVmSummRep_Wf_Segment : public TVmCustomReportSegment
{
public:
    explicit TVmSummRep_Wf_Segment(TVmCustomReporter* Reporter);

    void DoInternalCalculations() override { }
    void Print() override;
    TVmSummReporter* Reporter() const;

    void SetYearsPerPage(int Value) { FYRS_PER_PAGE = Value; }
    void SetTitleWidthInch(double Value) { FTitleWidthInch = Value; }
    void SetColumnWidthInch(double Value) { FColWidthInch = Value; }
    int HDBHelpContext() const { return FHelpContext; }
    void SetHDBHelpContext(int Value) { FHelpContext = Value; }

private:
    struct RowFormat;
    void WriteSummPageHeader();
    void WriteSummColumnHeadings(bool WithFarmCount);
    void setTableOpen(bool Open);
    void newPage();
    void breakPage();
    void printColumnGroup(int FirstColumn, int LastColumn);
    void writeRow(const RowFormat& Row, int FirstColumn, int LastColumn);
    void writeSelections();
    QString padded(const QString& Text) const;
    double columnInch(int Position) const;

    QStringList FHeaderLine1;
    QStringList FHeaderLine2;
    QStringList FFarmCountLine;
    int FYRS_PER_PAGE = 6;
    double FTitleWidthInch = 2.25;
    double FColWidthInch = 0.875;
    bool FPrintedHeader = false;
    int FHelpContext;
    // The longest row label; rows and selections are padded to it.
    int FLabelWidth = 0;
    int FRowsOnPage = 0;
    bool FTableOpen = false;
    pageheaderproc FPageHeader;
};
