// What the output engine and the report master tell the shared print
// progress window while a report is written: that printing started, which
// page it is on, which reporter its Cancel button stops, and that the run
// has ended.  The window (frm_print_progress.h) implements it; engines
// without a window report to no one.
#pragma once

class TVmCustomReporter;

class IPrintProgress
{
public:
    virtual ~IPrintProgress() = default;
    // Shows the window and paints it at once.
    virtual void ShowProgress() = 0;
    // The page now being printed.
    virtual void SetPageNumber(int PageNumber) = 0;
    // The reporter that Cancel stops (nullptr: none).
    virtual void SetReporter(TVmCustomReporter* Reporter) { }
    virtual TVmCustomReporter* Reporter() const { return nullptr; }
    // Hides the window at the end of a run.
    virtual void HideProgress() { }
};
