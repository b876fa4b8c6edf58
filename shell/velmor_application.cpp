#include "shell/velmor_application.h"

#include <exception>

#include "core/please_wait_form.h"
#include "platform/crash/crash_log.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"

VelmorApplication::VelmorApplication(int& argc, char** argv) : QApplication(argc, argv)
{ }

bool VelmorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& e) {
        reportError(QStringLiteral("%1: %2").arg(ExceptionClassName(e), e.Message()), e.Message());
    } catch (const std::exception& e) {
        const QString message = QString::fromLocal8Bit(e.what());
        reportError(QStringLiteral("%1: %2").arg(ExceptionClassName(e), message), message);
    } catch (...) {
        reportError(QStringLiteral("Exception of an unknown type"), QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

void VelmorApplication::reportError(const QString& description, const QString& message)
{
    WriteCrashLog(CrashLogFolder(), description);
    HidePleaseWait(true);
    if (m_messages)
        m_messages->error(message);
}
