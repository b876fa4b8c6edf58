#include "shell/main_window_logic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/ldplus_control_ticket_info.h"
#include "core/please_wait_state.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/sql/database_file_lock.h"
#include "platform/system/database_provider.h"
#include "platform/system/long_run.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/file_dialogs.h"
#include "shell/database_file_check.h"
#include "shell/main_window_view.h"
#include "shell/recent_file_list.h"
#include "shell/shell_texts.h"

namespace {
// The web edition names its temporary views after the control ticket.
QString viewSuffixFromGuid(QString guid)
{
    guid.replace(QLatin1Char('-'), QLatin1Char('_'));
    guid.remove(QLatin1Char('{'));
    guid.remove(QLatin1Char('}'));
    return guid;
}

FileDialogRequest databaseDialog(const QString& title, const QString& folder)
{
    FileDialogRequest request;
    request.title = LdTranslate(title);
    request.folder = folder;
    request.filter = LdTranslate(kDatabaseFilter);
    request.defaultExtension = kDatabaseExtension;
    return request;
}
} // namespace

MainWindowLogic::MainWindowLogic(TVM_Vars& vars, MainWindowView& view, MessageSink& messages, FileDialogs& dialogs,
                                 RecentFileList& recentFiles, RankingDatabaseFactory databaseFactory)
    : FVars(vars),
      FView(view),
      FMessages(messages),
      FDialogs(dialogs),
      FRecentFiles(recentFiles),
      FDatabaseFactory(std::move(databaseFactory))
{ }

MainWindowLogic::~MainWindowLogic() = default;

bool MainWindowLogic::LocalRun() const
{
    return !FVars.StartedFromLdplus() && !IsHostedInBrowser();
}

void MainWindowLogic::CheckParams()
{
    if (FCheckParamsDone)
        return;
    FCheckParamsDone = true;
    if (!FVars.StartedFromLdplus()) {
        FVars.SetCloudSqlDbViewAdd(QString());
        FVars.RepControlData.MB_CloudSqlDbViewAdd.clear();
        return;
    }
    FView.SetStartPanelVisible(false);
    FVmDbConn = FDatabaseFactory();
    FView.RunWebStartup(*FVmDbConn);
    if (FVars.QvnplusStartupFailed()) {
        FView.CloseWindow();
        return;
    }
    finishWebStartup();
    OpenMainTabs();
}

// The ticket the web start-up read decides the edition and the names of
// the report views.
void MainWindowLogic::finishWebStartup()
{
    const QString suffix = viewSuffixFromGuid(FVars.LdplusControlTicket().LdplusControlTicketGuid());
    FVars.SetCloudSqlDbViewAdd(suffix);
    FVars.RepControlData.MB_CloudSqlDbViewAdd = suffix;
    TVMProgramSettings& settings = FVars.Settings();
    settings.SetVersionTypeFromTenantTypeId(FVars.LdplusControlTicket().TenantType());
    FVars.SetStateFromProgramVersion(settings.VersionType);
    FVmDbConn->SetMyInternal_ThisIsVelmor(FVars.ThisIsVelmor());
    FView.SetApplicationTitle(FVars.ThisIsVelmor() ? kTitleWebVelmor : kTitleWebQuorvane);
}

bool MainWindowLogic::OpenDatabase(const QString& FileName, bool)
{
    if (LongRun::Active())
        return false;
    if (FVmDbConn) {
        // The web edition's object never has a file of its own.
        if (!FVmDbConn->IsFileOpen())
            return false;
        if (FVmDbConn->FileName().toUpper() == FileName.toUpper())
            return true;
        if (!FView.CloseAllForms())
            return false;
    }

    // The open database stays open until the new one has opened: a file
    // that is no ranking database must not cost the user the one they had.
    std::unique_ptr<RankingDatabase> opened = FDatabaseFactory();
    if (!opened->OpenLocalFile(FileName, JetOleDbProvider, true, true)) {
        if (!opened->LastOpenErrorShown()) {
            const QString reason = opened->LastOpenError();
            FMessages.error(reason.isEmpty() ? Format(LdTranslate(kDatabaseNotOpened), {FileName}) : reason);
        }
        // An unopened object is not kept: it would make every later open
        // request look like the web edition's and be ignored.
        if (!FVmDbConn)
            FView.ApplyMenuState(0);
        return false;
    }
    if (!prepareOpenedDatabase(*opened)) {
        // Cancelled: the database open before stays, with its options.
        opened->EmptyDatabaseStuff();
        opened->CloseLocalFile();
        if (FVmDbConn)
            FVmDbConn->LoadRepControlOpts();
        else
            FView.ApplyMenuState(0);
        return false;
    }
    if (FVmDbConn) {
        CloseDatabase();
        FView.FreeMainTabs();
    }
    FVmDbConn = std::move(opened);

    FVars.Settings().DatabaseDir = IncludeTrailingPathDelimiter(QFileInfo(FileName).absolutePath());
    FReadyForReports = true;
    OpenMainTabs();
    FRecentFiles.Add(FileName);
    return true;
}

// The report options and the option lists of a large database take a
// while: the window stays alive meanwhile and the user may cancel.
bool MainWindowLogic::prepareOpenedDatabase(RankingDatabase& opened)
{
    LongRun run(LdTranslate(PleaseWaitState::Message()));
    try {
        opened.LoadRepControlOpts();
        opened.ScanDatabaseForStuff();
    } catch (const ERunCancelled&) {
        return false;
    }
    return !run.Cancelled();
}

void MainWindowLogic::OpenMainTabs()
{
    FView.ProcessPendingMessages();
    const TVMProgramSettings& settings = FVars.Settings();
    if (FVmDbConn && LocalRun() && settings.AutoScanLdFiles && !FVars.ThisIsVelmor())
        FView.RunFarmFileScan(*FVmDbConn, settings.GetDataDir(true));
    FView.CreateMainTabs(FVmDbConn.get(), FVmDbConn ? FVmDbConn->ShortFileName() : QString());
    FView.ApplyMenuState(1);
}

void MainWindowLogic::CloseDatabase()
{
    FView.CloseAllForms();
    if (FVmDbConn) {
        FVmDbConn->EmptyDatabaseStuff();
        FVmDbConn->CloseLocalFile();
        FVmDbConn.reset();
    }
    FReadyForReports = false;
}

bool MainWindowLogic::FileClose()
{
    // The database a long run reads stays open under it.
    if (LongRun::Active())
        return false;
    FFileClosed = false;
    if (!FView.CloseAllForms())
        return false;
    CloseDatabase();
    FView.FreeMainTabs();
    FFileClosed = true;
    FView.ApplyMenuState(0);
    return true;
}

void MainWindowLogic::FileOpen()
{
    if (LongRun::Active())
        return;
    FileDialogRequest request = databaseDialog(kOpenDatabaseTitle, FVars.Settings().DatabaseDir);
    request.fileMustExist = true;
    const QString fileName = FDialogs.getOpenFileName(request);
    if (fileName.isEmpty())
        return;
    FView.SetStartPanelVisible(false);
    OpenDatabase(fileName, false);
}

void MainWindowLogic::OpenRecentFile(const QString& FileName)
{
    if (!LocalRun() || LongRun::Active())
        return;
    if (!QFileInfo(FileName).isFile()) {
        if (FMessages.question(Format(LdTranslate(kRecentFileMissing), {FileName})) == MessageButton::Yes)
            FRecentFiles.Remove(FileName);
        // A click on the start panel hid it; without a database it is what
        // the window offers, with the list as it now stands.
        if (!FVmDbConn)
            FView.ApplyMenuState(0);
        return;
    }
    FView.SetStartPanelVisible(false);
    OpenDatabase(FileName, false);
}

void MainWindowLogic::FileNew()
{
    if (LongRun::Active())
        return;
    TVMProgramSettings& settings = FVars.Settings();
    FileDialogRequest request = databaseDialog(kNewDatabaseTitle, settings.DatabaseDir);
    request.confirmOverwrite = true;
    request.folderMustExist = true;
    const QString fileName = FDialogs.getSaveFileName(request);
    if (fileName.isEmpty())
        return;
    settings.DatabaseDir = IncludeTrailingPathDelimiter(QFileInfo(fileName).absolutePath());

    // The chosen file may be the open database: nothing is copied unless it
    // was closed.
    if (!FileClose())
        return;
    if (!buildNewDatabase(fileName))
        return;
    if (!OpenDatabase(fileName, true))
        return;
    FView.SetStartPanelVisible(false);
}

// The new database is made and prepared under a name of its own beside the
// chosen file and takes that file's name only when complete: a New that
// fails, or is killed, half way never leaves a copy of the template without
// its control options under the chosen name.
bool MainWindowLogic::buildNewDatabase(const QString& fileName)
{
    const QString templateFile = FVars.Settings().ProgDir + kRankingTemplateFile;
    if (!QFileInfo(templateFile).isFile()) {
        FMessages.error(Format(LdTranslate(kTemplateMissing), {templateFile}));
        return false;
    }
    // Held until the file is replaced, so that no other program opens it
    // half way.
    DatabaseFileLock claim;
    if (!claim.ClaimExclusive(fileName)) {
        FMessages.error(Format(LdTranslate(kDatabaseInUse), {fileName}));
        return false;
    }
    const QString folder = QFileInfo(fileName).absolutePath();
    RemoveStaleNewDatabases(folder);
    NewDatabaseStaging staging(folder);
    QString reason;
    if (!staging.Reserve(reason) || !ReplaceFileWithCopy(templateFile, staging.Path(), reason)) {
        FMessages.error(Format(LdTranslate(kNewDatabaseCopyFailed), {fileName, reason}));
        return false;
    }
    if (!prepareNewDatabase(staging.Path(), fileName))
        return false;
    if (!staging.MoveTo(fileName, reason)) {
        FMessages.error(Format(LdTranslate(kNewDatabaseCopyFailed), {fileName, reason}));
        return false;
    }
    return true;
}

// Opens the copy on its own, writes its control options and version, and
// closes it again.
bool MainWindowLogic::prepareNewDatabase(const QString& stagingFile, const QString& fileName)
{
    std::unique_ptr<RankingDatabase> fresh = FDatabaseFactory();
    if (!fresh->OpenLocalFile(stagingFile, JetOleDbProvider, true, true)) {
        if (!fresh->LastOpenErrorShown()) {
            const QString reason = fresh->LastOpenError();
            FMessages.error(reason.isEmpty() ? Format(LdTranslate(kDatabaseNotOpened), {fileName}) : reason);
        }
        return false;
    }
    const bool ready = fresh->SetupDataFromScratch();
    fresh->CloseLocalFile();
    if (!ready)
        FMessages.error(kUnableToFinishNewDatabase);
    return ready;
}

// The program ends only when the open database could be closed; a child
// window that refused keeps everything as it was.
bool MainWindowLogic::closeForEnding()
{
    FTerminating = true;
    FileClose();
    if (!FFileClosed) {
        FTerminating = false;
        return false;
    }
    FCloseApproved = true;
    return true;
}

void MainWindowLogic::Exit()
{
    // The window's close request ends a long run first.
    if (LongRun::Active()) {
        FView.CloseWindow();
        return;
    }
    if (closeForEnding())
        FView.CloseWindow();
}

void MainWindowLogic::SoftwareUpdates()
{
    if (FVars.StartedFromLdplus())
        return;
    startCompanion(kSoftwareUpdateProgram, kSoftwareUpdateMissing);
}

void MainWindowLogic::AdminUtility()
{
    startCompanion(kAdminUtilityProgram, kAdminUtilityMissing);
}

void MainWindowLogic::startCompanion(const QString& fileName, const QString& failure)
{
    if (LongRun::Active())
        return;
    const QString folder = FVars.Settings().ProgDir;
    const QString program = folder + fileName;
    if (!QFileInfo(program).isFile()) {
        FMessages.error(LdTranslate(failure));
        return;
    }
    // A data-entry window that keeps its unsaved work keeps the program.
    if (!closeForEnding())
        return;
    if (!StartDetachedProgram(program, folder)) {
        FTerminating = false;
        FCloseApproved = false;
        FMessages.error(LdTranslate(failure));
        return;
    }
    FView.CloseWindow();
}

bool MainWindowLogic::CloseRequested()
{
    // A long run is cancelled first; the window closes once it has ended
    // (CloseAfterRun).
    if (LongRun* run = LongRun::Current()) {
        run->Cancel();
        FCloseAfterRun = true;
        return false;
    }
    return FCloseApproved || closeForEnding();
}

void MainWindowLogic::Activated()
{
    // An activation let through by a long run (opening a database) finds
    // the window between two databases: it is the run's to finish.
    if (LongRun::Active())
        return;
    FTryAutoLoad = false;
    if (LocalRun())
        FView.SetStartPanelVisible(!FVmDbConn || !FVmDbConn->IsFileOpen());
}
