/*
 * Wraps Qt's event delivery so that an exception thrown by a handler ends in reportError instead
 * of leaving notify. reportError writes the crash log, hides the please-wait window, shows the
 * message and then hands the result of CrashDetails to the crash reporter. The log and the
 * reporter get the description, the user gets the message; the two differ just for exceptions of
 * an unknown type.
 */
#include "shell/velmor_application.h"

#include <QFileInfo>
#include <QWidget>
#include <exception>

#include "core/please_wait_form.h"
#include "platform/crash/crash_log.h"
#include "platform/crash/crash_reporter.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"

VelmorApplication::VelmorApplication(int& argc, char** argv) : QApplication(argc, argv)
{ }

bool VelmorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& e) {
        reportError(ExceptionClassName(e), e.Message(), e.Message());
    } catch (const std::exception& e) {
        const QString message = QString::fromLocal8Bit(e.what());
        reportError(ExceptionClassName(e), message, message);
    } catch (...) {
        // The empty class name makes the log line carry the description alone, without a "Class: "
        // prefix.
        reportError(QString(), QStringLiteral("Exception of an unknown type"),
                    QStringLiteral("An unexpected error occurred."));
    }
    // Reached after an error was reported; the event then counts as not handled.
    return false;
}

CrashReportDetails VelmorApplication::CrashDetails(const QString& exceptionClass, const QString& message)
{
    CrashReportDetails details;
    details.moduleName = QFileInfo(applicationFilePath()).fileName();
    details.moduleVersion = QStringLiteral(VM_VERSION);
    details.exceptionClass = exceptionClass;
    details.exceptionMessage = message;
    // Null when no window of the program is active; the form fields then keep their defaults.
    if (const QWidget* form = activeWindow()) {
        details.formClass = QString::fromLatin1(form->metaObject()->className());
        details.formText = form->windowTitle();
    }
    if (const QWidget* control = focusWidget())
        details.controlClass = QString::fromLatin1(control->metaObject()->className());
    details.callStack = CurrentCallStack();
    return details;
}

void VelmorApplication::reportError(const QString& exceptionClass, const QString& description, const QString& message)
{
    // The log first: it is the one record that survives whatever the
    // report's sending meets.
    WriteCrashLog(CrashLogFolder(),
                  exceptionClass.isEmpty() ? description : QStringLiteral("%1: %2").arg(exceptionClass, description));
    HidePleaseWait(true);
    if (m_messages)
        m_messages->error(message);
    CrashReporter::Instance().ReportUnhandled(CrashDetails(exceptionClass, description));
}
