/*
 * Decides what the admin form shows and does, working through the view interface, the settings and
 * one borrowed database file. Start comes first: it fills the settings file name and the original
 * text that saving and cancelling rely on. CodeChanged then sets the flag that unlocks the
 * settings actions and the update, and those methods test the flag again themselves instead of
 * relying on hidden buttons. Opening and repairing a database do not depend on the code. Both
 * repair and update first close the file held here.
 */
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
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/vm_local_database_file.h"

using Button = AdminFormView::Button;

// The references are borrowed and must outlive this object. The date comes as a function so that
// it is asked for anew at each comparison.
AdminFormLogic::AdminFormLogic(TVMProgramSettings& settings, TVmLocalDatabaseFile& sourceFile, AdminFormView& view,
                               MessageSink& messages, FileDialogs& dialogs, AdminDayCode dayCode,
                               std::function<QDate()> today)
    : FSettings(settings),
      FSourceFile(sourceFile),
      FView(view),
      FMessages(messages),
      FDialogs(dialogs),
      FDayCode(std::move(dayCode)),
      FToday(std::move(today))
{ }

void AdminFormLogic::Start()
{
    // RepairFile is hidden here too, but it comes back when a database opens, not with the code.
    for (Button button :
         {Button::SaveLocal, Button::CancelLocalChanges, Button::DBProviders, Button::RepairFile, Button::UpdateFile})
        FView.SetButtonVisible(button, false);
    FView.SetSettingsReadOnly(true);
    loadLocalSettings();
    FView.ShowFirstPage();
}

// The file the settings' provider is read from: on a network installation
// the installation's shared file, otherwise the local one.
void AdminFormLogic::loadLocalSettings()
{
    FSettings.NetworkInstall = FSettings.IsNetworkInstallation(FSettings.ProgDir);
    FSettingsFileName = FSettings.GetSettingsFileName(false);
    FView.SetSettingsFileName(FSettingsFileName);
    FOriginalLocalSettings = LoadSettingsText(FSettingsFileName);
    FView.SetSettingsLines(FOriginalLocalSettings);
}

void AdminFormLogic::CodeChanged(const QString& typed)
{
    // The date is taken at this moment only. An unlocked form stays unlocked past midnight until
    // the code box changes again.
    FbValidTodayIsCode = FDayCode.Matches(typed, FToday());
    for (Button button : {Button::SaveLocal, Button::CancelLocalChanges, Button::DBProviders, Button::UpdateFile})
        FView.SetButtonVisible(button, FbValidTodayIsCode);
    // The buttons appear disabled, as there is nothing to save yet; SettingsEdited enables them.
    if (FbValidTodayIsCode)
        setSaveButtonsEnabled(false);
    FView.SetSettingsReadOnly(!FbValidTodayIsCode);
}

void AdminFormLogic::setSaveButtonsEnabled(bool enabled)
{
    FView.SetButtonEnabled(Button::SaveLocal, enabled);
    FView.SetButtonEnabled(Button::CancelLocalChanges, enabled);
}

void AdminFormLogic::SettingsEdited()
{
    setSaveButtonsEnabled(true);
}

void AdminFormLogic::SaveLocal()
{
    if (!FbValidTodayIsCode)
        return;
    const QStringList lines = FView.SettingsLines();
    try {
        SaveSettingsText(FSettingsFileName, lines);
    } catch (const Exception& e) {
        // The file is as it was; the edits stay in the memo to be saved again.
        FMessages.error(e.Message());
        return;
    }
    // Replaced only after a successful write, so a later cancel returns to the text last saved,
    // not to the one loaded at the start.
    FOriginalLocalSettings = lines;
    setSaveButtonsEnabled(false);
}

void AdminFormLogic::CancelLocalChanges()
{
    if (!FbValidTodayIsCode)
        return;
    FView.SetSettingsLines(FOriginalLocalSettings);
    setSaveButtonsEnabled(false);
}

void AdminFormLogic::SetDBProvider()
{
    if (!FbValidTodayIsCode)
        return;
    // The picker works on a copy of the lines, so a cancelled choice leaves the memo alone.
    QStringList lines = FView.SettingsLines();
    if (!FView.PickDBProvider(lines))
        return;
    // Must precede SaveLocal, which reads the lines back from the view. Other unsaved edits in the
    // memo are written along with the driver.
    FView.SetSettingsLines(lines);
    SaveLocal();
}

void AdminFormLogic::BrowseDatabase()
{
    FileDialogRequest request;
    request.title = kBrowseDatabaseTitle;
    // Only the first data folder is offered; value(0) gives an empty text when the list has none.
    request.folder = DataFolderList(FSettings.GetDataDir(true)).value(0);
    request.filter = kDatabaseFilter;
    request.defaultExtension = kDatabaseExtension;
    request.fileMustExist = true;
    const QString chosen = FDialogs.getOpenFileName(request);
    if (chosen.isEmpty())
        return;
    FView.SetDatabaseFileName(chosen);
    // Text set by the logic is not reported back as a change, so the opening has to be started
    // here.
    DatabaseFileNameChanged(chosen);
}

void AdminFormLogic::DatabaseFileNameChanged(const QString& fileName)
{
    // This runs for each change of the box, so half-typed names and folders end here without a
    // message.
    if (!QFileInfo(fileName).isFile()) {
        // Nothing stays open under a name the box no longer shows.
        FSourceFile.CloseLocalFile();
        FView.SetFileInformation({});
        FView.SetButtonVisible(Button::RepairFile, false);
        return;
    }
    ShowPleaseWait();
    // The guard takes the wait window down on every way out, including an exception from the
    // opening.
    const auto hide = qScopeGuard([] { HidePleaseWait(false); });
    if (FSourceFile.OpenLocalFile(fileName, JetOleDbProvider, false)) {
        showFileInformation();
        FView.SetButtonVisible(Button::RepairFile, true);
    } else {
        FMessages.warning(LdTranslate(kUnableToOpenFile));
    }
}

void AdminFormLogic::showFileInformation()
{
    FView.SetFileInformation(DatabaseFileInformation(FSourceFile.DatabaseConnection().Connection()));
}

void AdminFormLogic::RepairFile()
{
    if (FMessages.question(LdTranslate(kRepairConfirm)) != MessageButton::Yes)
        return;
    // Read before the box is cleared below, since the repair still needs the name.
    const QString fileName = FView.DatabaseFileName();
    // The repair claims the file exclusively, so this program's own connection has to go first.
    FSourceFile.CloseLocalFile();
    FView.SetDatabaseFileName(QString());
    // An empty name takes the branch for a missing file, which clears the information and hides
    // the repair button. The administrator picks the file again afterwards.
    DatabaseFileNameChanged(QString());
    ShowPleaseWait();
    const auto hide = qScopeGuard([] { HidePleaseWait(false); });
    const DatabaseRepairResult result = RepairDatabaseFile(fileName);
    if (result.repaired)
        FMessages.information(result.message);
    else
        FMessages.error(result.message);
}

void AdminFormLogic::UpdateFile()
{
    if (!FbValidTodayIsCode)
        return;
    const QString fileName = FView.DatabaseFileName();
    if (!QFileInfo(fileName).isFile())
        return;
    // The update claims the file for itself: this program lets go of it.
    FSourceFile.CloseLocalFile();
    FView.UpdateDatabase(fileName);
    // Opening the file again makes the information show the state after the update.
    if (QFileInfo(fileName).isFile())
        DatabaseFileNameChanged(fileName);
}
