#include "reporting/print_progress_state.h"

#include "platform/text/delphi_text.h"
#include "reporting/report_texts.h"
#include "reporting/vm_custom_reporter.h"

QString TPrintProgressState::PageText() const
{
    if (m_pageNumber <= 0)
        return QStringLiteral("Printing page ...");
    return Format(LdTranslate(kPrintingPage), {m_pageNumber});
}

void TPrintProgressState::Cancel()
{
    if (m_reporter)
        m_reporter->CancelPrinting();
}
