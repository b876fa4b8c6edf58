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
    : m_vars(vars),
      m_view(view),
      m_messages(messages),
      m_dialogs(dialogs),
      m_recentFiles(recentFiles),
      m_databaseFactory(std::move(databaseFactory))
{ }

MainWindowLogic::~MainWindowLogic() = default;

bool MainWindowLogic::LocalRun() const
{
    return !m_vars.StartedFromLdplus() && !IsHostedInBrowser();
}

void MainWindowLogic::CheckParams()
{
    if (m_checkParamsDone)
        return;
    m_checkParamsDone = true;
    if (!m_vars.StartedFromLdplus()) {
        m_vars.SetCloudSqlDbViewAdd(QString());
        m_vars.RepControlData.MB_CloudSqlDbViewAdd.clear();
        return;
    }
    m_view.SetStartPanelVisible(false);
    FVmDbConn = m_databaseFactory();
    m_view.RunWebStartup(*FVmDbConn);
    if (m_vars.QvnplusStartupFailed()) {
        m_view.CloseWindow();
        return;
    }
    finishWebStartup();
    OpenMainTabs();
}

// The ticket the web start-up read decides the edition and the names of
// the report views.
void MainWindowLogic::finishWebStartup()
{
    const QString suffix = viewSuffixFromGuid(m_vars.LdplusControlTicket().LdplusControlTicketGuid());
    m_vars.SetCloudSqlDbViewAdd(suffix);
    m_vars.RepControlData.MB_CloudSqlDbViewAdd = suffix;
    TVMProgramSettings& settings = m_vars.Settings();
    settings.SetVersionTypeFromTenantTypeId(m_vars.LdplusControlTicket().TenantType());
    m_vars.SetStateFromProgramVersion(settings.VersionType);
    FVmDbConn->SetMyInternal_ThisIsVelmor(m_vars.ThisIsVelmor());
    m_view.SetApplicationTitle(m_vars.ThisIsVelmor() ? kTitleWebVelmor : kTitleWebQuorvane);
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
        if (!m_view.CloseAllForms())
            return false;
    }

    // The open database stays open until the new one has opened: a file
    // that is no ranking database must not cost the user the one they had.
    std::unique_ptr<RankingDatabase> opened = m_databaseFactory();
    if (!opened->OpenLocalFile(FileName, JetOleDbProvider, true, true)) {
        if (!opened->LastOpenErrorShown()) {
            const QString reason = opened->LastOpenError();
            m_messages.error(reason.isEmpty() ? Format(LdTranslate(kDatabaseNotOpened), {FileName}) : reason);
        }
        // An unopened object is not kept: it would make every later open
        // request look like the web edition's and be ignored.
        if (!FVmDbConn)
            m_view.ApplyMenuState(0);
        return false;
    }
    if (!prepareOpenedDatabase(*opened)) {
        // Cancelled: the database open before stays, with its options.
        opened->EmptyDatabaseStuff();
        opened->CloseLocalFile();
        if (FVmDbConn)
            FVmDbConn->LoadRepControlOpts();
        else
            m_view.ApplyMenuState(0);
        return false;
    }
    if (FVmDbConn) {
        CloseDatabase();
        m_view.FreeMainTabs();
    }
    FVmDbConn = std::move(opened);

    m_vars.Settings().DatabaseDir = IncludeTrailingPathDelimiter(QFileInfo(FileName).absolutePath());
    m_readyForReports = true;
    OpenMainTabs();
    m_recentFiles.Add(FileName);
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
    m_view.ProcessPendingMessages();
    const TVMProgramSettings& settings = m_vars.Settings();
    if (FVmDbConn && LocalRun() && settings.AutoScanLdFiles && !m_vars.ThisIsVelmor())
        m_view.RunFarmFileScan(*FVmDbConn, settings.GetDataDir(true));
    m_view.CreateMainTabs(FVmDbConn.get(), FVmDbConn ? FVmDbConn->ShortFileName() : QString());
    m_view.ApplyMenuState(1);
}

void MainWindowLogic::CloseDatabase()
{
    m_view.CloseAllForms();
    if (FVmDbConn) {
        FVmDbConn->EmptyDatabaseStuff();
        FVmDbConn->CloseLocalFile();
        FVmDbConn.reset();
    }
    m_readyForReports = false;
}

bool MainWindowLogic::FileClose()
{
    // The database a long run reads stays open under it.
    if (LongRun::Active())
        return false;
    m_fileClosed = false;
    if (!m_view.CloseAllForms())
        return false;
    CloseDatabase();
    m_view.FreeMainTabs();
    m_fileClosed = true;
    m_view.ApplyMenuState(0);
    return true;
}

void MainWindowLogic::FileOpen()
{
    if (LongRun::Active())
        return;
    FileDialogRequest request = databaseDialog(kOpenDatabaseTitle, m_vars.Settings().DatabaseDir);
    request.fileMustExist = true;
    const QString fileName = m_dialogs.getOpenFileName(request);
    if (fileName.isEmpty())
        return;
    m_view.SetStartPanelVisible(false);
    OpenDatabase(fileName, false);
}

void MainWindowLogic::OpenRecentFile(const QString& FileName)
{
    if (!LocalRun() || LongRun::Active())
        return;
    if (!QFileInfo(FileName).isFile()) {
        if (m_messages.question(Format(LdTranslate(kRecentFileMissing), {FileName})) == MessageButton::Yes)
            m_recentFiles.Remove(FileName);
        // A click on the start panel hid it; without a database it is what
        // the window offers, with the list as it now stands.
        if (!FVmDbConn)
            m_view.ApplyMenuState(0);
        return;
    }
    m_view.SetStartPanelVisible(false);
    OpenDatabase(FileName, false);
}

void MainWindowLogic::FileNew()
{
    if (LongRun::Active())
        return;
    TVMProgramSettings& settings = m_vars.Settings();
    FileDialogRequest request = databaseDialog(kNewDatabaseTitle, settings.DatabaseDir);
    request.confirmOverwrite = true;
    request.folderMustExist = true;
    const QString fileName = m_dialogs.getSaveFileName(request);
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
    m_view.SetStartPanelVisible(false);
}

// The new database is made and prepared under a name of its own beside the
// chosen file and takes that file's name only when complete: a New that
// fails, or is killed, half way never leaves a copy of the template without
// its control options under the chosen name.
bool MainWindowLogic::buildNewDatabase(const QString& fileName)
{
    const QString templateFile = m_vars.Settings().ProgDir + kRankingTemplateFile;
    if (!QFileInfo(templateFile).isFile()) {
        m_messages.error(Format(LdTranslate(kTemplateMissing), {templateFile}));
        return false;
    }
    // Held until the file is replaced, so that no other program opens it
    // half way.
    DatabaseFileLock claim;
    if (!claim.ClaimExclusive(fileName)) {
        m_messages.error(Format(LdTranslate(kDatabaseInUse), {fileName}));
        return false;
    }
    const QString folder = QFileInfo(fileName).absolutePath();
    RemoveStaleNewDatabases(folder);
    NewDatabaseStaging staging(folder);
    QString reason;
    if (!staging.Reserve(reason) || !ReplaceFileWithCopy(templateFile, staging.Path(), reason)) {
        m_messages.error(Format(LdTranslate(kNewDatabaseCopyFailed), {fileName, reason}));
        return false;
    }
    if (!prepareNewDatabase(staging.Path(), fileName))
        return false;
    if (!staging.MoveTo(fileName, reason)) {
        m_messages.error(Format(LdTranslate(kNewDatabaseCopyFailed), {fileName, reason}));
        return false;
    }
    return true;
}

// Opens the copy on its own, writes its control options and version, and
// closes it again.
bool MainWindowLogic::prepareNewDatabase(const QString& stagingFile, const QString& fileName)
{
    std::unique_ptr<RankingDatabase> fresh = m_databaseFactory();
    if (!fresh->OpenLocalFile(stagingFile, JetOleDbProvider, true, true)) {
        if (!fresh->LastOpenErrorShown()) {
            const QString reason = fresh->LastOpenError();
            m_messages.error(reason.isEmpty() ? Format(LdTranslate(kDatabaseNotOpened), {fileName}) : reason);
        }
        return false;
    }
    const bool ready = fresh->SetupDataFromScratch();
    fresh->CloseLocalFile();
    if (!ready)
        m_messages.error(kUnableToFinishNewDatabase);
    return ready;
}

// The program ends only when the open database could be closed; a child
// window that refused keeps everything as it was.
bool MainWindowLogic::closeForEnding()
{
    m_terminating = true;
    FileClose();
    if (!m_fileClosed) {
        m_terminating = false;
        return false;
    }
    m_closeApproved = true;
    return true;
}

void MainWindowLogic::Exit()
{
    // The window's close request ends a long run first.
    if (LongRun::Active()) {
        m_view.CloseWindow();
        return;
    }
    if (closeForEnding())
        m_view.CloseWindow();
}

void MainWindowLogic::SoftwareUpdates()
{
    if (m_vars.StartedFromLdplus())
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
    const QString folder = m_vars.Settings().ProgDir;
    const QString program = folder + fileName;
    if (!QFileInfo(program).isFile()) {
        m_messages.error(LdTranslate(failure));
        return;
    }
    // A data-entry window that keeps its unsaved work keeps the program.
    if (!closeForEnding())
        return;
    if (!StartDetachedProgram(program, folder)) {
        m_terminating = false;
        m_closeApproved = false;
        m_messages.error(LdTranslate(failure));
        return;
    }
    m_view.CloseWindow();
}

bool MainWindowLogic::CloseRequested()
{
    // A long run is cancelled first; the window closes once it has ended
    // (CloseAfterRun).
    if (LongRun* run = LongRun::Current()) {
        run->Cancel();
        m_closeAfterRun = true;
        return false;
    }
    return m_closeApproved || closeForEnding();
}

void MainWindowLogic::Activated()
{
    // An activation let through by a long run (opening a database) finds
    // the window between two databases: it is the run's to finish.
    if (LongRun::Active())
        return;
    m_tryAutoLoad = false;
    if (LocalRun())
        m_view.SetStartPanelVisible(!FVmDbConn || !FVmDbConn->IsFileOpen());
}
