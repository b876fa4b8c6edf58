/*
 * Chooses the canvas for a destination and gathers an environment from the current settings, the
 * program variables and the registered services. The services are copied when the environment is
 * made, so registering others later does not change an environment already handed out.
 */
#include "reporting/report_environment.h"

#include <QPrinter>

#include "core/vm_program_settings.h"
#include "core/vm_vars.h"

namespace {

TProgramReportServices& services()
{
    // Built on first use, so a registration made during static initialization works too.
    static TProgramReportServices value;
    return value;
}

} // namespace

std::unique_ptr<TReportCanvas> CreatePainterCanvas(const TCanvasRequest& request, QString& error)
{
    switch (request.Dest) {
    case rdPrinter:
        // A destination without its target leaves the switch and ends in the common error below.
        if (request.Printer)
            return TPrinterCanvas::Create(*request.Printer, error);
        break;
    case rdPDFFile:
    case rdPDFScreen:
        if (request.PdfOut)
            return TPdfCanvas::Create(*request.PdfOut, request.PageSize, request.PixelsPerInch, request.PdfInfo, error);
        break;
    case rdBMPCanvas:
        if (request.Bitmap)
            return TImageCanvas::Create(*request.Bitmap, request.PixelsPerInch);
        break;
    default:
        break;
    }
    error = QStringLiteral("no canvas for this destination");
    return nullptr;
}

void SetProgramReportServices(const TProgramReportServices& value)
{
    services() = value;
}

TReportEnvironment ProgramReportEnvironment()
{
    TReportEnvironment env;
    env.Messages = services().Messages;
    env.Progress = services().Progress;
    env.ApplicationTitle = services().ApplicationTitle;
    env.OpenDocument = [](const QString& fileName) { return ShellOpen(fileName, QString(), QString()); };
    // Null when the current settings are of another class; the temporary folder is still taken
    // from them below.
    env.Settings = dynamic_cast<TVMProgramSettings*>(CurrentProgramSettings);
    if (CurrentProgramSettings)
        env.TempFolder = CurrentProgramSettings->TempDir;
    else if (CurrentProgramVars) {
        // Used only without settings; with settings the extension stays at its default, ".TMP".
        env.TempFolder = CurrentProgramVars->work_dd;
        env.TempExtension = CurrentProgramVars->temp_ext;
    }
    // Looks at CurrentProgramVars at each call, so it follows a later change of that pointer.
    env.StartedFromLdplus = [] {
        const auto* vars = dynamic_cast<const TVM_Vars*>(CurrentProgramVars);
        return vars && vars->StartedFromLdplus();
    };
    return env;
}
