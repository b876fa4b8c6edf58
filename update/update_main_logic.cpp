/*
 * Drives the update form from the first check to a package ready for installing. FormShow loads
 * the installation's data and may call CheckForUpdates; a newer release leads to signed update
 * information, from which InstallNow or DownloadLater takes its package. Small files come through
 * fetch, which returns when they are complete, while the package comes through FDownload, whose
 * callbacks end in DownloadFinished. FCompletion, set before the start, decides what follows
 * there. The installer is not run here: the flag and paths left behind tell the caller what to
 * launch once the form has closed.
 */
#include "update/update_main_logic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>

#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/net/http_client.h"
#include "platform/system/ini_file.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/system/version_resource.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "update/download_progress.h"
#include "update/installer_parameter_file.h"
#include "update/update_constants.h"
#include "update/update_main_view.h"
#include "update/update_server_address.h"
#include "update/update_texts.h"
#include "update/update_trust.h"

namespace {
// The pages that are hidden before a new state is shown. A page missing from this list would stay
// visible beside the others.
constexpr UpdatePage allPages[] = {UpdatePage::CheckForUpdate, UpdatePage::UpdateAvailable, UpdatePage::UpToDate,
                                   UpdatePage::ReleaseNotes, UpdatePage::Downloading};

// A file that cannot be opened reads as empty text, so the release notes are then simply blank.
QString readTextFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// Opened without the Text flag, which would turn CR LF into LF: a signature covers the exact
// bytes, and a changed line end would make it fail.
QByteArray ReadFileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The service and the download share the caller's HTTP client. The callbacks keep a pointer to
// this object, so it must stay in place as long as a download can report.
UpdateMainLogic::UpdateMainLogic(TVM_Vars& vars, UpdateMainView& view, MessageSink& messages, HttpClient& http)
    : FVars(vars), FView(view), FMessages(messages), FHttp(http), FService(http), FDownload(http)
{
    FDownload.onStarting = [this](qint64 length) {
        FView.SetCancelVisible(false);
        // Here the progress range is the length in bytes, and onProgress passes bytes as well.
        // SyncDownload uses a range of 100 instead, so the two must not be mixed.
        FView.StartProgress(length, kUpdDownloadStarting);
        FView.SetProgressVisible(true);
    };
    FDownload.onProgress = [this](qint64 bytesRead, qint64 bytesPerSecond) {
        FView.SetProgress(bytesRead);
        FView.SetSpeedText(DownloadSpeedText(bytesPerSecond));
    };
    FDownload.onFinished = [this] { DownloadFinished(); };
}

UpdateMainLogic::~UpdateMainLogic() = default;

// ---- Start ----

bool UpdateMainLogic::FormShow()
{
    for (UpdatePage page : allPages)
        FView.SetTabVisible(page, false);
    if (!LoadSoftwareInfo())
        return false;
    FView.SetActivePage(UpdatePage::CheckForUpdate);
    SetupServerChoice();
    // The check runs by itself only without an override file; with one, the user can choose a
    // server first.
    if (!QFileInfo::exists(OverrideFileName()))
        CheckForUpdates();
    return true;
}

// Must succeed before any check: it fills FSite, which supplies the server addresses, and
// FFileVersion, which is sent to the server as the installed release.
bool UpdateMainLogic::LoadSoftwareInfo()
{
    const bool initialized = FVars.Initialize(false, true);
    // The site settings come from the settings file, so they are read once
    // the settings are.
    FSite = UpdateSiteSettings::Read(FVars.Settings());
    const TVMProgramSettings& settings = FVars.Settings();
    const QString mainProgram = settings.ProgDir + kMainProgramFile;
    if (!initialized || !QFileInfo(mainProgram).isFile()) {
        FMessages.information(kUpdCannotFindSoftware + FSite.UpdatePage);
        return false;
    }
    FFileVersion = ReadVersionResource(mainProgram);
    // The C locale keeps the date the same whatever language the system uses.
    const QString fileDate = QLocale::c().toString(QFileInfo(mainProgram).lastModified().date(), kUpdLongDateFormat);
    QStringList lines{Format(kUpdRelease, {FFileVersion, fileDate}), QStringLiteral(" "),
                      kUpdProgramLocation + settings.ProgDir, QStringLiteral(" ")};
    if (settings.NetworkInstall)
        lines << kUpdNetworkInstallation;
    FView.SetInformationLines(lines);
    return true;
}

QString UpdateMainLogic::OverrideFileName() const
{
    return FVars.Settings().ProgDir + kUpdateOverrideFile;
}

bool UpdateMainLogic::ServerListShown() const
{
    return !UpdateServerListItems(FVars.Settings().CheckTestSiteForUpdates()).isEmpty();
}

void UpdateMainLogic::SetupServerChoice()
{
    const QStringList items = UpdateServerListItems(FVars.Settings().CheckTestSiteForUpdates());
    // value(0) gives an empty text for an empty list, where indexing would be out of range. That
    // is the case when the test site is not allowed.
    FView.SetServerList(items, items.value(0));
}

void UpdateMainLogic::SetBusy(bool busy)
{
    FView.SetBusyCursor(busy);
}

// ---- The update check ----

bool UpdateMainLogic::ConnectToServer()
{
    // Drops the connection of an earlier check, so that each check connects to the address chosen
    // now.
    FService.Disconnect();
    SetBusy(true);
    try {
        const int checkTestSite = FVars.Settings().CheckTestSiteForUpdates();
        // Stays null without the file, and UpdateServerAddress then falls back on the site
        // settings.
        std::unique_ptr<IniFile> overrideFile;
        if (QFileInfo::exists(OverrideFileName()))
            overrideFile = std::make_unique<IniFile>(OverrideFileName());
        const QString address = UpdateServerAddress(FSite, overrideFile.get(), checkTestSite, FView.ServerListText());
        // A plain connection could be answered by anyone on the way (what is
        // no address at all is the connection's failure).
        const QString refused = CheckUpdateAddress(address);
        if (!refused.isEmpty() &&
            QUrl(address.trimmed()).scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0) {
            // The busy cursor is taken back before the message, so it does not stay while the user
            // reads the box.
            SetBusy(false);
            FMessages.error(refused);
            return false;
        }
        FService.Connect(address);
        if (ServerListShown())
            FView.SetServerListEnabled(false);
    } catch (const Exception&) {
        // The box says what the user can do; the address's fault is no help.
        SetBusy(false);
        FMessages.error(kUpdConnectProblem);
    }
    return FService.Connected();
}

// Asks the server about the installed release and shows the matching page. It runs from FormShow
// and can be repeated, as each run makes its own connection.
void UpdateMainLogic::CheckForUpdates()
{
    if (!ConnectToServer())
        return;
    SetBusy(true);
    // Covers every way out of the function. The failure branches still reset the cursor
    // themselves, because this guard runs only after their message box has closed.
    const auto normalCursor = qScopeGuard([this] { SetBusy(false); });
    try {
        int status = 0;
        QString iniUrl;
        // This system has no serial numbers: the server learns the release
        // from the version alone.
        const bool answered = FService.GetSoftwareUpdateInfo(kSoftwareName, QString(), FFileVersion, status, iniUrl);
        fUpdateStatus = status;
        // Kept beyond this call: ShowUpdateAvailable downloads from this address, and
        // CheckSignedInformation derives the signature's address from it.
        fUpdateIniURL = iniUrl;
        if (!answered || status == usStatusUnknown) {
            SetBusy(false);
            FMessages.error(kUpdUnableToVerify);
            return;
        }
        // Clears the pages of an earlier answer, so that only those of the present one are shown.
        for (UpdatePage page : allPages)
            FView.SetTabVisible(page, false);
        if (status == usUpdateAvailable) {
            ShowUpdateAvailable();
        } else {
            FView.SetTabVisible(UpdatePage::UpToDate, true);
            FView.SetActivePage(UpdatePage::UpToDate);
        }
    } catch (const Exception&) {
        // As for a failed connection: the server cannot be asked.
        SetBusy(false);
        FMessages.error(kUpdConnectProblem);
    }
}

// Downloads the information, has its signature checked, and only then reads it and makes the
// offer. The order must stay: FInfo decides which package is fetched and which checksum it is held
// to.
void UpdateMainLogic::ShowUpdateAvailable()
{
    const QString folder = DownloadFolder();
    const QString infoFile = folder + kUpdateInfoFile;
    // Without the update information there is nothing to offer: the form
    // stays on "Check for update".
    if (folder.isEmpty() || !SyncDownload(fUpdateIniURL, infoFile))
        return;
    // The information names what will be installed as root: only what the
    // maker signed is offered.
    const QString problem = CheckSignedInformation(infoFile, folder + kUpdateInfoSignatureFile);
    if (!problem.isEmpty()) {
        // Refused information is not left in the download folder.
        QFile::remove(infoFile);
        FMessages.error(Format(kUpdInfoNotTrusted, {problem}));
        return;
    }
    FInfo = ReadUpdateInfo(infoFile);
    const QString readmeFile = folder + kReleaseReadmeFile;
    // Release notes are optional. If they cannot be fetched, SyncDownload reports it, the page
    // stays blank and the update is still offered.
    FView.SetReleaseNotes(SyncDownload(FInfo.ReadMe, readmeFile) ? readTextFile(readmeFile) : QString());
    FView.SetTabVisible(UpdatePage::ReleaseNotes, true);
    FView.SetTabVisible(UpdatePage::UpdateAvailable, true);
    FView.SetActivePage(UpdatePage::UpdateAvailable);
}

// The folder is created on the first call and reused afterwards, so the package and the parameter
// file end up side by side. Returns an empty text after reporting a failure; callers must test for
// that before using the path.
QString UpdateMainLogic::DownloadFolder()
{
    if (!FDownloadDir) {
        QString base = QDir::tempPath();
        if (base.isEmpty())
            base = FVars.Settings().PersonalDir();
        // QTemporaryDir replaces the X's with random characters and deletes the folder with its
        // contents when it is destroyed, so this object must outlive the use of the package.
        FDownloadDir = std::make_unique<QTemporaryDir>(IncludeTrailingPathDelimiter(base) +
                                                       QStringLiteral("VMSoftwareUpdt-XXXXXX"));
        if (!FDownloadDir->isValid()) {
            FMessages.error(QStringLiteral("Unable to create a download folder in \"%1\": %2")
                                .arg(base, FDownloadDir->errorString()));
            // Forgets the failed attempt; otherwise the next call would take the invalid folder
            // for a ready one.
            FDownloadDir.reset();
            return QString();
        }
    }
    return IncludeTrailingPathDelimiter(FDownloadDir->path());
}

bool UpdateMainLogic::SyncDownload(const QString& url, const QString& file)
{
    // A range of 100 lets fetch pass its percentages on unchanged.
    FView.StartProgress(100, QString());
    FView.SetProgressVisible(true);
    FView.SetCancelVisible(false);
    // Restores the form on success and failure alike, but only after the error message has been
    // closed, since the guard runs at the very end.
    const auto restore = qScopeGuard([this] {
        FView.SetProgressVisible(false);
        FView.SetCancelVisible(true);
    });
    QString error;
    if (fetch(url, file, &error))
        return true;
    FMessages.error(error);
    return false;
}

// Downloads one address into a file and returns whether that worked. On failure the reason is in
// *error and no partial file remains; showing the reason is left to the caller, as
// CheckSignedInformation does not want it shown.
bool UpdateMainLogic::fetch(const QString& url, const QString& file, QString* error)
{
    // Comes first, so that even a refused address leaves no file of an earlier download that could
    // be taken for the new one.
    QFile::remove(file);
    if (const QString refused = CheckUpdateAddress(url); !refused.isEmpty()) {
        *error = refused;
        return false;
    }
    QFile target(file);
    bool ok = false;
    try {
        if (!target.open(QIODevice::WriteOnly))
            throw Exception(QStringLiteral("Unable to create \"%1\": %2").arg(file, target.errorString()));
        // Without a known length DownloadPercent gives no value, and the bar stays where it is.
        FHttp.Get(QUrl(url), target, [this](qint64 bytesRead, const HttpResponse& response) {
            if (const auto percent = DownloadPercent(bytesRead, response.contentLength, response.chunked))
                FView.SetProgress(*percent);
        });
        ok = true;
    } catch (const Exception& e) {
        *error = e.Message();
    }
    // Closing writes out what is still buffered, before the caller reads the file or it is removed
    // below.
    target.close();
    // What a failed download left is no file of the server's.
    if (!ok)
        QFile::remove(file);
    return ok;
}

// Returns an empty text if a key of the keyring in the program folder signed the information,
// otherwise the problem to show.
QString UpdateMainLogic::CheckSignedInformation(const QString& infoFile, const QString& signatureFile)
{
    QString error;
    // A signature that cannot be fetched is none; its own failure is no
    // help beside that.
    const QByteArray signature =
        fetch(UpdateSignatureUrl(fUpdateIniURL), signatureFile, &error) ? ReadFileBytes(signatureFile) : QByteArray();
    // The signature is already in memory and is not needed again.
    QFile::remove(signatureFile);
    return VerifyUpdateInformation(ReadFileBytes(infoFile), signature,
                                   ReadUpdateKeyring(FVars.Settings().ProgDir + kUpdateKeyringFile));
}

// ---- The setup package ----

void UpdateMainLogic::InstallNow()
{
    // Cancel stays hidden during the whole installation path. Each way that ends without
    // installing must show it again: here, in SetupDownloadStart and in UnfinishedDownload.
    FView.SetCancelVisible(false);
    const QString folder = DownloadFolder();
    if (folder.isEmpty()) {
        FView.SetCancelVisible(true);
        return;
    }
    SetupDownloadStart(folder, Completion::InstallNow);
}

void UpdateMainLogic::DownloadLater()
{
    const QString folder = FView.ChooseFolder();
    if (folder.isEmpty())
        return;
    SetupDownloadStart(IncludeTrailingPathDelimiter(folder), Completion::Later);
}

void UpdateMainLogic::SetupDownloadStart(const QString& folder, Completion completion)
{
    SetBusy(true);
    // Set before the start, because DownloadFinished reads it to choose the next step.
    FCompletion = completion;
    // Withdraws the order of an earlier attempt, so that closing the form during this download
    // launches nothing.
    FLaunchInstallOnClose = false;
    try {
        // The kind of installation decides which of the two published packages is fetched; both
        // are saved under the same file name.
        const bool network = FVars.Settings().IsNetworkInstallation(FVars.Settings().ProgDir);
        AsyncDownload(network ? FInfo.NetworkInstall : FInfo.LocalInstall, folder + kSetupFile);
        // The user must be able to reach Stop.
        SetBusy(false);
    } catch (const Exception& e) {
        SetBusy(false);
        // Cancel comes back, or the form could only be left by its frame.
        FView.SetCancelVisible(true);
        FMessages.error(e.Message());
    }
}

void UpdateMainLogic::AsyncDownload(const TInstallPackage& package, const QString& file)
{
    FView.SetSpeedText(DownloadSpeedText(0));
    FView.SetTabVisible(UpdatePage::UpdateAvailable, false);
    FView.SetTabVisible(UpdatePage::ReleaseNotes, false);
    FView.SetTabVisible(UpdatePage::Downloading, true);
    FView.SetActivePage(UpdatePage::Downloading);
    // StopDownload disables the button, so a second attempt needs it enabled again.
    FView.SetStopEnabled(true);
    // Comes last, so that the Downloading page is in place before the first callback changes it.
    FDownload.Start(package, file);
}

void UpdateMainLogic::StopDownload()
{
    FLaunchInstallOnClose = false;
    FView.SetStopEnabled(false);
    // Only asks for the stop. The pages and the message follow in UnfinishedDownload, once the
    // state is Stopped.
    FDownload.Stop();
}

void UpdateMainLogic::FormClose()
{
    // The condition protects a finished download: InstallNowFinished closes the form itself, and
    // calling StopDownload then would clear the flag that orders the installation.
    if (FDownload.State() == TSetupDownloadState::Downloading)
        StopDownload();
}

void UpdateMainLogic::DownloadFinished()
{
    FView.SetProgressVisible(false);
    if (FDownload.State() != TSetupDownloadState::Done) {
        UnfinishedDownload();
        return;
    }
    if (FCompletion == Completion::InstallNow)
        InstallNowFinished();
    else
        LaterFinished();
}

// Writes the installer's parameter file beside the package, records both paths and closes the
// form. The installation itself waits until after that.
void UpdateMainLogic::InstallNowFinished()
{
    FView.SetSpeedText(kUpdDownloadFinishedInstalling);
    const TVMProgramSettings& settings = FVars.Settings();
    const QString folder = DownloadFolder();
    try {
        WriteInstallerParameterFile(folder + kSetupParamsFile,
                                    InstallerParameterLines(settings.Business, settings.ProgDir, settings.UserName));
    } catch (const Exception& e) {
        FMessages.error(kUpdErrorUpdating + e.Message());
        // The download's state is Done here, so this call only brings the offer back and adds no
        // second message.
        UnfinishedDownload();
        return;
    }
    FInstallFilePath = FDownload.TargetFile();
    FInstallParamsFile = folder + kSetupParamsFile;
    // Set only after the parameter file is written and the paths are recorded, since the flag
    // tells the caller that both can be used.
    FLaunchInstallOnClose = true;
    if (!FView.ApplicationTerminating())
        FView.CloseForm();
}

// The package stays in the folder the user chose and nothing is launched; the form returns to the
// offer, from which another download can begin.
void UpdateMainLogic::LaterFinished()
{
    FView.SetSpeedText(kUpdDownloadFinished);
    FView.SetTabVisible(UpdatePage::Downloading, false);
    FView.SetTabVisible(UpdatePage::UpdateAvailable, true);
    FView.SetActivePage(UpdatePage::UpdateAvailable);
    FMessages.information(kUpdDownloadCompleted);
    FView.SetCancelVisible(true);
}

// A stopped or failed download: back to the offer, with the reason.
void UpdateMainLogic::UnfinishedDownload()
{
    FView.SetTabVisible(UpdatePage::Downloading, false);
    FView.SetTabVisible(UpdatePage::UpdateAvailable, true);
    FView.SetActivePage(UpdatePage::UpdateAvailable);
    FView.SetCancelVisible(true);
    // Any other state gives no message. That is the case when InstallNowFinished comes here after
    // reporting its own error.
    if (FDownload.State() == TSetupDownloadState::Stopped)
        FMessages.information(kUpdDownloadStopped);
    else if (FDownload.State() == TSetupDownloadState::Failed)
        FMessages.error(FCompletion == Completion::InstallNow ? kUpdErrorUpdating + FDownload.Error()
                                                              : FDownload.Error());
}

// Both conditions are needed: the flag excludes packages saved for later, and the state excludes a
// download that did not finish.
bool UpdateMainLogic::LaunchInstallOnClose() const
{
    return FLaunchInstallOnClose && FDownload.State() == TSetupDownloadState::Done;
}

// Repeats the size and checksum test on the file as it is now, because time passes between the end
// of the download and the launch. Useful only after LaunchInstallOnClose returned true, as the
// path is set on that way alone; an empty text means the package still matches.
QString UpdateMainLogic::RecheckInstallFile() const
{
    return CheckDownloadedPackage(FInstallFilePath, FDownload.Package());
}
