// The process's crash reporter: where crash reports are written, where they
// are uploaded, whether a screenshot goes with them, and whether reporting is
// active at all.  Until crash reports are produced it stays inactive and only
// holds these settings; the program's wrappers check Active() before they
// change anything, so they are harmless meanwhile.
//
//   CrashReporter::Instance().SetOutputFolder(personalDir);
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <vector>

// What is known of an exception nothing handled: what raised it, the window
// and control it met, and the call stack as far as it is known.
struct CrashReportDetails
{
    QString moduleName;
    QString moduleVersion;
    QString exceptionClass;
    QString exceptionMessage;
    QString userName;
    QString organization;
    QString formClass;
    QString formText;
    QString controlClass;
    // One line per call-stack entry; empty when no stack is known.
    QStringList callStack;
};

// The steps of handling an unhandled exception that notification handlers
// see; the numbers are the ones handlers were written against.
enum class CrashReportAction {
    LogWritten = 1,
    SendReport = 9,
};

class CrashReporter
{
public:
    // The one reporter of the process.
    static CrashReporter& Instance();

    bool Active() const { return m_active; }
    void SetActive(bool Active) { m_active = Active; }

    const QString& UploadUrl() const { return m_uploadUrl; }
    void SetUploadUrl(const QString& Url) { m_uploadUrl = Url; }

    bool ScreenshotsEnabled() const { return m_screenshots; }
    void SetScreenshotsEnabled(bool Enabled) { m_screenshots = Enabled; }

    const QString& OutputFolder() const { return m_outputFolder; }
    void SetOutputFolder(const QString& Folder) { m_outputFolder = Folder; }

    // Called for every step of handling an unhandled exception, in the order
    // added.  execute false: the reporter skips its own work for the step;
    // callNext false: the handlers after this one are not called.
    using NotifyHandler =
        std::function<void(const CrashReportDetails& details, CrashReportAction action, bool& execute, bool& callNext)>;
    void AddNotifyHandler(NotifyHandler handler) { m_handlers.push_back(std::move(handler)); }
    void ClearNotifyHandlers() { m_handlers.clear(); }

    // An exception nothing handled, after its crash log was written: the
    // handlers see the log step, then the send step.  Inactive: nothing.  An
    // exception raised while a report is being handled is not reported
    // again (the first report's handling goes on).
    void ReportUnhandled(const CrashReportDetails& details);

    // Tells the user about an exception caught by the program.  Inactive: does
    // nothing.  Active: writes the exception's message to the error log (the
    // report dialog and log file are not built yet).
    void NotifyException(std::exception_ptr Error) const;

private:
    bool m_active = false;
    QString m_uploadUrl;
    bool m_screenshots = true;
    QString m_outputFolder;
    std::vector<NotifyHandler> m_handlers;
};
