#include "update/update_program.h"

#include <QApplication>
#include <QProgressDialog>

#include "core/vm_vars.h"
#include "platform/net/http_client.h"
#include "platform/system/message_sink.h"
#include "update/frm_update_main.h"
#include "update/installer_launcher.h"
#include "update/update_texts.h"

int UpdateProgram::Run(const QString& programFolder)
{
    TVM_Vars vars(m_messages, {}, programFolder);
    HttpClient http;
    TfrmUpdateMain form(vars, m_messages, http);
    form.show();
    QApplication::exec();

    UpdateMainLogic& logic = form.Logic();
    if (!logic.LaunchInstallOnClose())
        return 0;
    // The package waited while the form closed: it is checked again
    // right before it is handed to the installer.
    const QString problem = logic.RecheckInstallFile();
    if (!problem.isEmpty()) {
        m_messages.error(kUpdErrorUpdating + problem);
        return 1;
    }
    // The package tool shows nothing of its own beyond the password prompt.
    QProgressDialog installing(kUpdInstalling, QString(), 0, 0);
    installing.setWindowTitle(kUpdTitle);
    installing.setMinimumDuration(0);
    installing.show();
    const TInstallOutcome outcome = InstallerLauncher(logic.Site().InstallCommand).Run(logic.InstallFilePath());
    installing.close();
    if (outcome.succeeded()) {
        m_messages.information(InstallOutcomeText(outcome));
        return 0;
    }
    m_messages.error(InstallOutcomeText(outcome));
    return 1;
}
