// VelmorQvn: starts the program in the edition its installation is set up
// for, runs it until the main window closes and lets go of everything.
#include "platform/crash/crash_reporter.h"
#include "platform/system/message_sink.h"
#include "platform/system/version_resource.h"
#include "platform/ui/file_dialogs.h"
#include "reports/benchmark/bench_section.h"
#include "reports/grid/grid_section.h"
#include "reports/marbel/enterprise/enterprise_pages.h"
#include "reports/marbel/marbel_page_registry.h"
#include "reports/marbel/marbel_section.h"
#include "reports/marbel/wholefarm/wholefarm_pages.h"
#include "reports/stress/stress_section.h"
#include "reports/summary/summary_section.h"
#include "shell/application_title.h"
#include "shell/velmor_application.h"
#include "shell/velmor_qvn_program.h"

// The update program reads the installed release from this file.
VM_VERSION_RESOURCE(VM_VERSION)

int main(int argc, char** argv)
{
    VelmorApplication app(argc, argv);
    VelmorApplication::setOrganizationName(QStringLiteral("ORSEL"));
    VelmorApplication::setApplicationName(QStringLiteral("VelmorQvn"));

    // Unhandled errors go to the crash reporter (logs, and bug reports where
    // the installation allows them).
    CrashReporter::Instance().SetActive(true);

    WidgetMessageSink boxes;
    TitledMessageSink messages(boxes);
    WidgetFileDialogs dialogs;
    app.SetMessageSink(&messages);
    {
        VelmorQvnProgram program(messages, dialogs);
        RegisterStressReportSection(program.Sections());
        RegisterGridReportSection(program.Sections());
        RegisterSummaryReportSection(program.Sections());
        RegisterWholeFarmPages(TMarbelPageRegistry::Global());
        RegisterBenchmarkReportSection(program.Sections());
        RegisterEnterprisePages(TMarbelPageRegistry::Global());
        RegisterMarbelReportSection(program.Sections());
        if (program.Start(VelmorApplication::arguments().mid(1), QString()))
            program.Run();
    }
    app.SetMessageSink(nullptr);
    return 0;
}
