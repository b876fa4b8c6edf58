// The application object of VelmorQvn: an error that escapes a command or
// window handler is written to a crash log in the personal folder, shown to
// the user and handed to the crash reporter (which may file it as a bug),
// and the program goes on with its next event instead of leaving the error
// to unwind through the window system.
#pragma once

#include <QApplication>

#include "platform/crash/crash_reporter.h"

class MessageSink;

class VelmorApplication : public QApplication
{
public:
    VelmorApplication(int& argc, char** argv);

    // Where the error boxes go; none: only the crash log.
    void SetMessageSink(MessageSink* messages) { m_messages = messages; }

    bool notify(QObject* receiver, QEvent* event) override;

    // What the crash reporter is told of an exception met now: this
    // program, the active window and focused control, the call stack.
    CrashReportDetails CrashDetails(const QString& exceptionClass, const QString& message);

private:
    void reportError(const QString& exceptionClass, const QString& description, const QString& message);

    MessageSink* m_messages = nullptr;
};
