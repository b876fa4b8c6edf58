#include "platform/crash/crash_reporter.h"

#include <QLoggingCategory>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcCrash, "velmorqvn.crash")
}

CrashReporter& CrashReporter::Instance()
{
    static CrashReporter reporter;
    return reporter;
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
