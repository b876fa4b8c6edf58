/*
 * Brings the program up in a fixed order (server modules registered, state built, settings read,
 * form made), runs the message loop and tears down form before state. Printing the day code goes
 * past all of that: it needs neither state nor form, just the configuration file, and finds the
 * folder through the same helper as the normal start.
 */
#include "admin/vm_admin_program.h"

#include <QApplication>
#include <QTextStream>

#include "admin/admin_day_code.h"
#include "admin/admin_texts.h"
#include "admin/frm_vm_admin.h"
#include "core/reference_server_modules.h"
#include "core/server_module_registry.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/crash/crash_log.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/dm_velmor_db_server.h"

namespace {

QString folderOrExecutables(const QString& programFolder)
{
    return IncludeTrailingPathDelimiter(programFolder.isEmpty() ? ExecutableFolder() : programFolder);
}

} // namespace

VmAdminProgram::VmAdminProgram(MessageSink& messages, FileDialogs& dialogs) : m_messages(messages), m_dialogs(dialogs)
{ }

VmAdminProgram::~VmAdminProgram()
{
    // The form's database file borrows the state's reference clients.
    m_form.reset();
    m_vars.reset();
}

void VmAdminProgram::Start(const QString& programFolder)
{
    RegisterReferenceDbServerModules(ServerModuleRegistry::Global());
    RegisterRankingDbServerModules(ServerModuleRegistry::Global());
    const QString folder = folderOrExecutables(programFolder);
    m_vars = std::make_unique<TVM_Vars>(m_messages, QStringList(), folder);
    TVM_Vars& vars = *m_vars;
    // Installed ahead of the settings being read, so a crash while reading them already meets the
    // handler.
    InstallCrashLogHandler(vars.Settings().PersonalDir());
    vars.Settings().GetAllProgramSettings(folder);
    // Takes VersionType from the settings, hence after they have been read.
    vars.SetStateFromProgramVersion(vars.Settings().VersionType);
    m_form = std::make_unique<TfrmAdmin>(vars, m_messages, m_dialogs,
                                         AdminDayCode::FromFile(folder + AdminDayCode::ConfigurationFileName()));
}

void VmAdminProgram::Run()
{
    // Without Start there is no form, and entering the message loop would leave it with no window
    // to close.
    if (!m_form)
        return;
    m_form->show();
    QApplication::exec();
}

int PrintDayCode(const QString& programFolder, const QDate& day, QTextStream& out, QTextStream& err)
{
    const QString file = folderOrExecutables(programFolder) + AdminDayCode::ConfigurationFileName();
    const AdminDayCode code = AdminDayCode::FromFile(file);
    if (!code.Configured()) {
        err << Format(kDayCodeNotConfigured, {file, code.Problem()}) << Qt::endl;
        return 1;
    }
    out << code.CodeFor(day) << Qt::endl;
    return 0;
}
