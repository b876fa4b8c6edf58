#include "platform/crash/crash_reporter.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcCrash, "velmorqvn.crash")
}

CrashReporter& CrashReporter::Instance()
{
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::ReportUnhandled(const CrashReportDetails& details)
{
    // One report at a time per thread: a handler that raises or meets a
    // second error must not start the handling again from inside itself.
    static thread_local bool reporting = false;
    if (!m_active || reporting)
        return;
    reporting = true;
    const auto done = qScopeGuard([] { reporting = false; });
    for (const CrashReportAction action : {CrashReportAction::LogWritten, CrashReportAction::SendReport}) {
        // Copied: a handler may add or clear handlers.
        const std::vector<NotifyHandler> handlers = m_handlers;
        for (const NotifyHandler& handler : handlers) {
            bool execute = true;
            bool callNext = true;
            handler(details, action, execute, callNext);
            if (!callNext)
                break;
        }
    }
}

void CrashReporter::NotifyException(std::exception_ptr Error) const
{
    if (!m_active || !Error)
        return;
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& e) {
        qCCritical(lcCrash).noquote() << "Exception:" << e.what();
    } catch (...) {
        qCCritical(lcCrash).noquote() << "Exception of an unknown type";
    }
}
