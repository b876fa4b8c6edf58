// VMSoftwareUpdt: asks the update server whether a newer release of the
// installed suite exists, downloads it and installs it.
#include <QApplication>

#include "platform/system/message_sink.h"
#include "update/update_program.h"
#include "update/update_texts.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ORSEL"));
    QApplication::setApplicationName(QStringLiteral("VMSoftwareUpdt"));
    // Message boxes take the title as their caption.
    QApplication::setApplicationDisplayName(kUpdTitle);
    WidgetMessageSink messages;
    UpdateProgram program(messages);
    return program.Run(QString());
}
