/*
 * Forwards each call to the one CrashReporter instance and drops it while that is inactive, so a
 * setting made before activation is not kept for later.
 */
#include "core/crash_reporter_settings.h"

#include <exception>

#include "core/please_wait_form.h"
#include "platform/crash/crash_reporter.h"

void NotifyCurrentException()
{
    CrashReporter& reporter = CrashReporter::Instance();
    if (!reporter.Active())
        return;
    SetScreenCursorDefault();
    // std::current_exception is null outside a catch handler, so the call belongs inside one.
    reporter.NotifyException(std::current_exception());
}

void SetCrashReportUploadURL(const QString& URL)
{
    CrashReporter& reporter = CrashReporter::Instance();
    if (reporter.Active())
        reporter.SetUploadUrl(URL);
}

void DisableCrashReportScreenshots()
{
    CrashReporter& reporter = CrashReporter::Instance();
    if (reporter.Active())
        reporter.SetScreenshotsEnabled(false);
}

void SetCrashReportOutputFolder(const QString& Folder)
{
    CrashReporter& reporter = CrashReporter::Instance();
    if (reporter.Active())
        reporter.SetOutputFolder(Folder);
}
