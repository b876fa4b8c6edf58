// What the output engine tells the shared print progress window while a
// report is written: that printing started, and which page it is on.  The
// window (frm_print_progress.h) implements it; engines without a window
// report to no one.
#pragma once

class IPrintProgress
{
public:
    virtual ~IPrintProgress() = default;
    // Shows the window and paints it at once.
    virtual void ShowProgress() = 0;
    // The page now being printed.
    virtual void SetPageNumber(int PageNumber) = 0;
};
