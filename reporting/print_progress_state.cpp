/*
 * Decides which text the progress window shows and passes a cancel on. Stage and page compete
 * through m_pageShown: StartRun and SetStage clear it so that the stage shows, and SetPageNumber
 * sets it so that the page takes over.
 */
#include "reporting/print_progress_state.h"

#include "platform/system/long_run.h"
#include "platform/text/delphi_text.h"
#include "reporting/report_texts.h"
#include "reporting/vm_custom_reporter.h"

QString TPrintProgressState::PageText() const
{
    if (m_pageNumber <= 0)
        return QStringLiteral("Printing page ...");
    return Format(LdTranslate(kPrintingPage), {m_pageNumber});
}

// Either target may be absent; the reporter is told first, then the run.
void TPrintProgressState::Cancel()
{
    if (m_reporter)
        m_reporter->CancelPrinting();
    if (m_run)
        m_run->Cancel();
}

void TPrintProgressState::SetPageNumber(int PageNumber)
{
    m_pageNumber = PageNumber;
    m_pageShown = true;
}

void TPrintProgressState::StartRun(LongRun* Run, const QString& Stage)
{
    m_run = Run;
    m_stage = Stage;
    m_pageShown = false;
}

void TPrintProgressState::SetStage(const QString& Stage)
{
    m_stage = Stage;
    m_pageShown = false;
}

// The page number is kept, so PageText still gives the last page afterwards.
void TPrintProgressState::EndRun()
{
    m_run = nullptr;
    m_stage.clear();
    m_pageShown = false;
}

QString TPrintProgressState::Text() const
{
    return m_run && !m_pageShown && !m_stage.isEmpty() ? m_stage : PageText();
}
