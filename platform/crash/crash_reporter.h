// The process's crash reporter: where crash reports are written, where they
// are uploaded, whether a screenshot goes with them, and whether reporting is
// active at all.  Until crash reports are produced it stays inactive and only
// holds these settings; the program's wrappers check Active() before they
// change anything, so they are harmless meanwhile.
//
//   CrashReporter::Instance().SetOutputFolder(personalDir);
#pragma once

#include <QString>
#include <exception>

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

    // Tells the user about an exception caught by the program.  Inactive: does
    // nothing.  Active: writes the exception's message to the error log (the
    // report dialog and log file are not built yet).
    void NotifyException(std::exception_ptr Error) const;

private:
    bool m_active = false;
    QString m_uploadUrl;
    bool m_screenshots = true;
    QString m_outputFolder;
};
