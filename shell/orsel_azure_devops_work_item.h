// Crash reports filed as bug work items in the hosted work-item tracker
// (its REST interface, version 5.1).  A report leaves the machine only when
// the installation's settings allow it and hold the tracker's access token;
// the crash log in the personal folder is written first whatever happens.
//
//     InstallExceptionNotifyHandler(vars.Settings(), messages);   // at start-up
#pragma once

#include <QString>
#include <QUrl>

#include "platform/crash/crash_reporter.h"

class MessageSink;
class TVMProgramSettings;

// Files one bug; StatusCode and StatusText tell how the tracker answered.
class TOrselAzureDevOpsWorkItem
{
public:
    // The tracker's base address ("https://dev.azure.com").
    explicit TOrselAzureDevOpsWorkItem(const QString& baseAddress);

    // POSTs the bug with the token as the password of HTTP Basic
    // authentication.  False at once, sending nothing, without a token;
    // True when the tracker answered 200.  Raises EHttpError when nothing
    // answered.
    bool AddBug(const QString& OrganizationName, const QString& ProjectName, const QString& PATToken,
                const QString& BugTitle, const QString& BugInfo);
    int StatusCode() const { return m_statusCode; }
    const QString& StatusText() const { return m_statusText; }

    // ".../<organization>/<project>/_apis/wit/workitems/$bug?api-version=5.1".
    QUrl BugAddress(const QString& OrganizationName, const QString& ProjectName) const;
    // The JSON-patch array of title, info and priority 3; double quotes in
    // title and info become single quotes, an empty title "Default Title".
    static QByteArray BugBody(const QString& BugTitle, const QString& BugInfo);

private:
    QString m_base;
    int m_statusCode = 0;
    QString m_statusText;
};

// "<module> <version> <class>: <message>".
QString CrashReportTitle(const CrashReportDetails& details);
// The report's lines, each ending in "<br>".  The focused control's text
// stays out: it may be a figure, a name or a password.
QString CrashReportInfo(const CrashReportDetails& details);

// Where and whether reports go; from the installation's settings.
struct TCrashReportConfig
{
    // Off unless the installation turns reporting on.
    bool sendAllowed = false;
    QString trackerAddress;
    QString accessToken;
};
TCrashReportConfig CrashReportConfigFrom(const TVMProgramSettings& settings);

// Files the report when allowed and answers whether the tracker took it; a
// refusal or a missing token is shown with the tracker's status, a tracker
// that does not answer only leaves the crash log.  The About box's
// deliberate exception is never reported.
bool SendCrashReport(const CrashReportDetails& details, const TCrashReportConfig& config, MessageSink& messages);

// The crash reporter's notification handler: every step goes on as usual
// except sending, which it takes over (the reporter's own sending and the
// handlers after it are skipped) to file the report with the user's name
// and organization from settings.
void ExceptionNotifyHandler(const TVMProgramSettings& settings, MessageSink& messages,
                            const CrashReportDetails& details, CrashReportAction action, bool& execute, bool& callNext);
// Appends ExceptionNotifyHandler to the crash reporter's handlers when the
// reporter is active; settings and messages must outlive the reporter's use.
void InstallExceptionNotifyHandler(const TVMProgramSettings& settings, MessageSink& messages);
