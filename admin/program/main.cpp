// VMAdmin: the administration program of an installed system, started from
// the main program's Tools menu.  With "--day-code" it prints the
// administrator's code of the day and ends, without a display.
#include <QApplication>
#include <QTextStream>

#include "admin/admin_texts.h"
#include "admin/vm_admin_program.h"
#include "platform/system/message_sink.h"
#include "platform/ui/file_dialogs.h"

namespace {

bool asksForDayCode(int argc, char** argv)
{
    const QByteArray option = kDayCodeOption.toLatin1();
    for (int i = 1; i < argc; ++i) {
        if (option == argv[i])
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (asksForDayCode(argc, argv)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return PrintDayCode(QString(), QDate::currentDate(), out, err);
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ORSEL"));
    QApplication::setApplicationName(QStringLiteral("VMAdmin"));
    QApplication::setApplicationDisplayName(kAdminApplicationTitle);
    WidgetMessageSink messages;
    WidgetFileDialogs dialogs;
    VmAdminProgram program(messages, dialogs);
    program.Start(QString());
    program.Run();
    return 0;
}
