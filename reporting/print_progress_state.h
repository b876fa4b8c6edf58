// What the print progress window shows and does, apart from the window:
// the page being printed and the reporter that its Cancel button stops.
// The window also shows every long run of the window's thread (a report's
// calculation and output, platform/system/long_run.h): then it shows the
// run's stage until a page is printed, its Cancel cancels the run as well,
// and it stays up until the run ends, whatever the engines ask meanwhile.
#pragma once

#include <QString>

class LongRun;
class TVmCustomReporter;

class TPrintProgressState
{
public:
    // "Printing page ..." until a page number is set.
    QString PageText() const;
    int PageNumber() const { return m_pageNumber; }
    void SetPageNumber(int PageNumber);
    TVmCustomReporter* Reporter() const { return m_reporter; }
    void SetReporter(TVmCustomReporter* Reporter) { m_reporter = Reporter; }
    // Cancels printing through the reporter, when one is set, and the run.
    void Cancel();

    // A run starts: its stage is shown (a page number set later shows in
    // its place).
    void StartRun(LongRun* Run, const QString& Stage);
    void SetStage(const QString& Stage);
    void EndRun();
    LongRun* Run() const { return m_run; }
    // The text of the window: the stage of the run, or the page.
    QString Text() const;
    // An engine's end of output hides the window only outside a run.
    bool MayHide() const { return m_run == nullptr; }

private:
    int m_pageNumber = 0;
    TVmCustomReporter* m_reporter = nullptr;
    LongRun* m_run = nullptr;
    QString m_stage;
    bool m_pageShown = false;
};
