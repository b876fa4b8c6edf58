/*
 * Brings the program up, runs it and takes it down again. Start registers modules and sections,
 * builds and initializes the program state in m_vars, and only then makes the windows, which
 * borrow that state. CreateMainForms also hands the message boxes and the progress window to the
 * report engines and long runs as program-wide services, so the destructor withdraws these before
 * it frees the windows. A failed Start leaves no main window, and Run then returns at once.
 */
#include "shell/velmor_qvn_program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "core/misc_ld_util.h"
#include "core/qvnp_file_server_http.h"
#include "core/reference_server_modules.h"
#include "core/server_module_registry.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/crash/crash_log.h"
#include "platform/crash/crash_reporter.h"
#include "platform/system/long_run.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/window_messages.h"
#include "rankingdb/database/dm_ld_hdb_server.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "reporting/frm_print_progress.h"
#include "reporting/report_environment.h"
#include "shell/application_title.h"
#include "shell/dm_ldplus_local_db_server.h"
#include "shell/frm_main_app_control.h"
#include "shell/frm_rank_please_wait.h"
#include "shell/local_ranking_database.h"
#include "shell/orsel_azure_devops_work_item.h"
#include "shell/shell_sections.h"
#include "shell/shell_texts.h"
#include "shell/version_info.h"

namespace {
const QString ldplusProtocol = QStringLiteral("qvnplus:");
} // namespace

QString ApplicationTitleFor(bool hostedInBrowser, bool thisIsVelmor)
{
    // The browser host is asked first, so the edition has no effect on the title of a hosted run.
    if (hostedInBrowser)
        return kTitleBrowserHosted;
    return thisIsVelmor ? kTitleVelmor : kTitleQuorvane;
}

bool CommandLineStartsWebEdition(const QStringList& commandLineParams)
{
    QString ticket;
    // The value that was found is dropped; whether there was one is all that counts here.
    return GetCommandLineValue(commandLineParams, ldplusProtocol, ldplusProtocol, ticket);
}

QString ReleaseInfoText(const QString& productVersion, const QDateTime& fileDate, const QString& computerName)
{
    return Format(kReleaseBoxText, {productVersion, LongDateText(fileDate), computerName});
}

void ShowReleaseInfoBox(int timeoutMs)
{
    QMessageBox box(QMessageBox::Information, kReleaseBoxCaption,
                    ReleaseInfoText(ProductVersionText(), ExecutableFileDate(), ComputerNameText()), QMessageBox::Ok);
    // The box is the timer's context object, so when the user closes it early the pending call is
    // dropped along with it.
    QTimer::singleShot(timeoutMs, &box, &QMessageBox::accept);
    box.exec();
}

void RegisterServerModules(ServerModuleRegistry& registry)
{
    RegisterReferenceDbServerModules(registry);
    RegisterRankingDbServerModules(registry);
    RegisterLdHdbServerModule(registry);
    RegisterLdPlusLocalDbServerModule(registry);
}

VelmorQvnProgram::VelmorQvnProgram(MessageSink& messages, FileDialogs& dialogs)
    : m_messages(messages), m_dialogs(dialogs), m_showReleaseInfoBox([] { ShowReleaseInfoBox(); })
{ }

VelmorQvnProgram::~VelmorQvnProgram()
{
    // The report engines and long runs no longer reach this program's
    // windows.
    if (m_printing) {
        // CreateMainForms sets the services right after it makes m_printing, so a null m_printing
        // means there is nothing to withdraw.
        SetProgramReportServices({});
        LongRun::SetProgramServices(nullptr, nullptr);
    }
    m_printing.reset();
    // The crash reporter's handler reads this program's settings.
    CrashReporter::Instance().ClearNotifyHandlers();
    // The window owns the open database, which borrows the state's
    // reference databases: it goes first.
    m_rankPleaseWait.reset();
    m_mainWindow.reset();
    // Last, because the window was given a reference to the state and the default database factory
    // holds a plain pointer to it.
    m_vars.reset();
}

bool VelmorQvnProgram::Start(const QStringList& commandLineParams, const QString& programFolder)
{
    ::SetApplicationTitle(kTitleVelmor);
    RegisterServerModules(ServerModuleRegistry::Global());
    RegisterShellSections(m_sections);
    m_vars = std::make_unique<TVM_Vars>(m_messages, commandLineParams, programFolder);
    TVM_Vars& vars = *m_vars;
    // The folder comes from the settings, so this cannot move above the creation of the state.
    InstallCrashLogHandler(vars.Settings().PersonalDir());
    InstallExceptionNotifyHandler(vars.Settings(), m_messages);

    vars.SetStartedFromLdplus(CommandLineStartsWebEdition(commandLineParams));
    if (vars.StartedFromLdplus()) {
        vars.SetAnalystDbVarName(QStringLiteral("PrimaryBankerName"));
        // A transport installed before (a test's service) stays.
        if (!TdmQvnp_FileServerClient::TransportInstalled())
            InstallQvnpHttpTransport();
    }
    // Copied after the branch above, which may have changed the variable name to
    // "PrimaryBankerName".
    vars.RepControlData.MB_StartedFromLdplus = vars.StartedFromLdplus();
    vars.RepControlData.MB_AnalystDbVarName = vars.AnalystDbVarName();

    if (!vars.Initialize(true, false)) {
        // Shown for a hosted run alone; an empty function given to SetReleaseInfoBox turns the box
        // off.
        if (IsHostedInBrowser() && m_showReleaseInfoBox)
            m_showReleaseInfoBox();
        m_vars.reset();
        return false;
    }
    vars.Settings().SetProgramLocation();

    // Hosted in a browser the web start-up decides the edition later.
    if (!IsHostedInBrowser())
        vars.SetStateFromProgramVersion(vars.Settings().VersionType);
    ::SetApplicationTitle(ApplicationTitleFor(IsHostedInBrowser(), vars.ThisIsVelmor()));

    CreateMainForms();
    // Sent last, when state, title, forms and services are in place. The window may already have
    // closed by the time Run is called; Start still returns true, and Run checks for it.
    SendWindowMessage(m_mainWindow.get(), WM_CHECKPARAMS);
    return true;
}

void VelmorQvnProgram::CreateMainForms()
{
    RankingDatabaseFactory factory = m_databaseFactory;
    if (!factory) {
        TVM_Vars* vars = m_vars.get();
        MessageSink* messages = &m_messages;
        // Outlives this function inside the main window, so it captures the two pointers by value
        // and not the locals by reference.
        factory = [vars, messages] { return CreateLocalRankingDatabase(*vars, *messages); };
    }
    m_mainWindow = std::make_unique<TfrmMainAppControl>(*m_vars, m_messages, m_dialogs, std::move(factory), m_sections);
    m_rankPleaseWait = std::make_unique<TfrmRankPleaseWait>(m_mainWindow.get());
    m_printing = std::make_unique<TfrmPrinting>(m_mainWindow.get());
    TProgramReportServices services;
    services.Messages = &m_messages;
    services.Progress = m_printing.get();
    // Asks for the title at each call, so a title set later is seen too.
    services.ApplicationTitle = [] { return ApplicationTitle(); };
    SetProgramReportServices(services);
    LongRun::SetProgramServices(m_printing.get(), m_mainWindow.get());
}

void VelmorQvnProgram::Run()
{
    if (!m_mainWindow || m_mainWindow->WasClosed())
        return;
    m_mainWindow->show();
    // Ends when the main window closes, the program's last window.
    QApplication::exec();
}
