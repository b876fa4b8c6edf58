// The program's calls into the crash reporter.  Each does nothing while crash
// reporting is not active, so callers need not check first.
#pragma once

#include <QString>

// From an exception handler: puts the screen cursor back to the default and
// hands the exception being handled to the crash reporter's notification.
void NotifyCurrentException();
// The address crash reports are uploaded to.
void SetCrashReportUploadURL(const QString& URL);
// Crash reports go without a screenshot.
void DisableCrashReportScreenshots();
// The folder the crash reporter writes its logs into.
void SetCrashReportOutputFolder(const QString& Folder);
