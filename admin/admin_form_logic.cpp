#include "admin/admin_form_logic.h"

#include <QFileInfo>
#include <QScopeGuard>

#include "admin/admin_texts.h"
#include "admin/database_file_information.h"
#include "admin/database_repair.h"
#include "admin/settings_text.h"
#include "core/please_wait_form.h"
#include "core/vm_program_settings.h"
#include "platform/system/database_provider.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/file_dialogs.h"
#include "rankingdb/dm_database_file_sql.h"
#include "rankingdb/vm_local_database_file.h"

using Button = AdminFormView::Button;

AdminFormLogic::AdminFormLogic(TVMProgramSettings& settings, TVmLocalDatabaseFile& sourceFile, AdminFormView& view,
                               MessageSink& messages, FileDialogs& dialogs, AdminDayCode dayCode,
                               std::function<QDate()> today)
    : m_settings(settings),
      FSourceFile(sourceFile),
      m_view(view),
      m_messages(messages),
      m_dialogs(dialogs),
      m_dayCode(std::move(dayCode)),
      m_today(std::move(today))
{ }

void AdminFormLogic::Start()
{
    for (Button button :
         {Button::SaveLocal, Button::CancelLocalChanges, Button::DBProviders, Button::RepairFile, Button::UpdateFile})
        m_view.SetButtonVisible(button, false);
    m_view.SetSettingsReadOnly(true);
    loadLocalSettings();
    m_view.ShowFirstPage();
}

// The file the settings' provider is read from: on a network installation
// the installation's shared file, otherwise the local one.
void AdminFormLogic::loadLocalSettings()
{
    m_settings.NetworkInstall = m_settings.IsNetworkInstallation(m_settings.ProgDir);
    m_settingsFileName = m_settings.GetSettingsFileName(false);
    m_view.SetSettingsFileName(m_settingsFileName);
    FOriginalLocalSettings = LoadSettingsText(m_settingsFileName);
    m_view.SetSettingsLines(FOriginalLocalSettings);
}

void AdminFormLogic::CodeChanged(const QString& typed)
{
    FbValidTodayIsCode = m_dayCode.Matches(typed, m_today());
    for (Button button : {Button::SaveLocal, Button::CancelLocalChanges, Button::DBProviders, Button::UpdateFile})
        m_view.SetButtonVisible(button, FbValidTodayIsCode);
    if (FbValidTodayIsCode)
        setSaveButtonsEnabled(false);
    m_view.SetSettingsReadOnly(!FbValidTodayIsCode);
}

void AdminFormLogic::setSaveButtonsEnabled(bool enabled)
{
    m_view.SetButtonEnabled(Button::SaveLocal, enabled);
    m_view.SetButtonEnabled(Button::CancelLocalChanges, enabled);
}

void AdminFormLogic::SettingsEdited()
{
    setSaveButtonsEnabled(true);
}

void AdminFormLogic::SaveLocal()
{
    if (!FbValidTodayIsCode)
        return;
    const QStringList lines = m_view.SettingsLines();
    try {
        SaveSettingsText(m_settingsFileName, lines);
    } catch (const Exception& e) {
        // The file is as it was; the edits stay in the memo to be saved again.
        m_messages.error(e.Message());
        return;
    }
    FOriginalLocalSettings = lines;
    setSaveButtonsEnabled(false);
}

void AdminFormLogic::CancelLocalChanges()
{
    if (!FbValidTodayIsCode)
        return;
    m_view.SetSettingsLines(FOriginalLocalSettings);
    setSaveButtonsEnabled(false);
}

void AdminFormLogic::SetDBProvider()
{
    if (!FbValidTodayIsCode)
        return;
    QStringList lines = m_view.SettingsLines();
    if (!m_view.PickDBProvider(lines))
        return;
    m_view.SetSettingsLines(lines);
    SaveLocal();
}

void AdminFormLogic::BrowseDatabase()
{
    FileDialogRequest request;
    request.title = kBrowseDatabaseTitle;
    request.folder = DataFolderList(m_settings.GetDataDir(true)).value(0);
    request.filter = kDatabaseFilter;
    request.defaultExtension = kDatabaseExtension;
    request.fileMustExist = true;
    const QString chosen = m_dialogs.getOpenFileName(request);
    if (chosen.isEmpty())
        return;
    m_view.SetDatabaseFileName(chosen);
    DatabaseFileNameChanged(chosen);
}

void AdminFormLogic::DatabaseFileNameChanged(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile()) {
        // Nothing stays open under a name the box no longer shows.
        FSourceFile.CloseLocalFile();
        m_view.SetFileInformation({});
        m_view.SetButtonVisible(Button::RepairFile, false);
        return;
    }
    ShowPleaseWait();
    const auto hide = qScopeGuard([] { HidePleaseWait(false); });
    if (FSourceFile.OpenLocalFile(fileName, JetOleDbProvider, false)) {
        showFileInformation();
        m_view.SetButtonVisible(Button::RepairFile, true);
    } else {
        m_messages.warning(LdTranslate(kUnableToOpenFile));
    }
}

void AdminFormLogic::showFileInformation()
{
    m_view.SetFileInformation(DatabaseFileInformation(FSourceFile.DatabaseConnection().Connection()));
}

void AdminFormLogic::RepairFile()
{
    if (m_messages.question(LdTranslate(kRepairConfirm)) != MessageButton::Yes)
        return;
    const QString fileName = m_view.DatabaseFileName();
    FSourceFile.CloseLocalFile();
    m_view.SetDatabaseFileName(QString());
    DatabaseFileNameChanged(QString());
    ShowPleaseWait();
    const auto hide = qScopeGuard([] { HidePleaseWait(false); });
    const DatabaseRepairResult result = RepairDatabaseFile(fileName);
    if (result.repaired)
        m_messages.information(result.message);
    else
        m_messages.error(result.message);
}

void AdminFormLogic::UpdateFile()
{
    if (!FbValidTodayIsCode)
        return;
    const QString fileName = m_view.DatabaseFileName();
    if (!QFileInfo(fileName).isFile())
        return;
    // The update claims the file for itself: this program lets go of it.
    FSourceFile.CloseLocalFile();
    m_view.UpdateDatabase(fileName);
    if (QFileInfo(fileName).isFile())
        DatabaseFileNameChanged(fileName);
}
