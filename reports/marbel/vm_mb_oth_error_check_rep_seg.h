// TVmMb_Oth_ErrorCheck_RepSeg, the error-check report (report type 7): for
// the report year it lists, check by check, the farms, crop enterprises and
// livestock enterprises whose figures break a plausibility rule, one small
// table per check, or "None found, check passed.".  The checks themselves
// run in TErrorCheckRunner; this segment lays the tables out and writes them.
//
// Options come from the ranking client: the error-check switches, the rank
// options' year and show-names flag and the summary options' farm-ID
// bounds.  The lender's edition runs only the general farm checks, with
// names shown and no bounds.
#pragma once

#include "reports/marbel/error_check_runner.h"
#include "reports/marbel/vm_mb_oth_report_seg.h"

class TVmMb_Oth_ErrorCheck_RepSeg : public TVmMbOthReportSegment, private IErrorCheckWriter
{
public:
    explicit TVmMb_Oth_ErrorCheck_RepSeg(TVmCustomReporter* ReportParent);

    void Print() override;

    // The options of the run as Print copied them.
    const TErrorCheckRunOptions& RunOptions() const { return m_options; }

private:
    void CopyOptions();
    void SetCheckColumns(bool showValue);
    void StartCheckTable();
    void WriteCheckRow(const TErrorCheckCells& cells);
    // A line of the check's own text (title, "None found").
    void WriteCheckLine(const QString& text, int column);

    void BeginSection(TErrorCheckSection section, bool newPage) override;
    void EndSection(TErrorCheckSection section) override;
    void WriteCheck(const TErrorCheckOutcome& outcome) override;

    TErrorCheckRunOptions m_options;
    bool bShowingValues = false;
    int iOldFontSize = 0;
    bool m_fontChanged = false;
};
