// What the print progress window shows and does, apart from the window:
// the page being printed and the reporter that its Cancel button stops.
#pragma once

#include <QString>

class TVmCustomReporter;

class TPrintProgressState
{
public:
    // "Printing page ..." until a page number is set.
    QString PageText() const;
    int PageNumber() const { return m_pageNumber; }
    void SetPageNumber(int PageNumber) { m_pageNumber = PageNumber; }
    TVmCustomReporter* Reporter() const { return m_reporter; }
    void SetReporter(TVmCustomReporter* Reporter) { m_reporter = Reporter; }
    // Cancels printing through the reporter, when one is set.
    void Cancel();

private:
    int m_pageNumber = 0;
    TVmCustomReporter* m_reporter = nullptr;
};
