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
constexpr UpdatePage allPages[] = {UpdatePage::CheckForUpdate, UpdatePage::UpdateAvailable, UpdatePage::UpToDate,
                                   UpdatePage::ReleaseNotes, UpdatePage::Downloading};

QString readTextFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray ReadFileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

UpdateMainLogic::UpdateMainLogic(TVM_Vars& vars, UpdateMainView& view, MessageSink& messages, HttpClient& http)
    : m_vars(vars), m_view(view), m_messages(messages), m_http(http), m_service(http), m_download(http)
{
    m_download.onStarting = [this](qint64 length) {
        m_view.SetCancelVisible(false);
        m_view.StartProgress(length, kUpdDownloadStarting);
        m_view.SetProgressVisible(true);
    };
    m_download.onProgress = [this](qint64 bytesRead, qint64 bytesPerSecond) {
        m_view.SetProgress(bytesRead);
        m_view.SetSpeedText(DownloadSpeedText(bytesPerSecond));
    };
    m_download.onFinished = [this] { DownloadFinished(); };
}

UpdateMainLogic::~UpdateMainLogic() = default;

// ---- Start ----

bool UpdateMainLogic::FormShow()
{
    for (UpdatePage page : allPages)
        m_view.SetTabVisible(page, false);
    if (!LoadSoftwareInfo())
        return false;
    m_view.SetActivePage(UpdatePage::CheckForUpdate);
    SetupServerChoice();
    if (!QFileInfo::exists(OverrideFileName()))
        CheckForUpdates();
    return true;
}

bool UpdateMainLogic::LoadSoftwareInfo()
{
    const bool initialized = m_vars.Initialize(false, true);
    // The site settings come from the settings file, so they are read once
    // the settings are.
    m_site = UpdateSiteSettings::Read(m_vars.Settings());
    const TVMProgramSettings& settings = m_vars.Settings();
    const QString mainProgram = settings.ProgDir + kMainProgramFile;
    if (!initialized || !QFileInfo(mainProgram).isFile()) {
        m_messages.information(kUpdCannotFindSoftware + m_site.UpdatePage);
        return false;
    }
    m_fileVersion = ReadVersionResource(mainProgram);
    const QString fileDate = QLocale::c().toString(QFileInfo(mainProgram).lastModified().date(), kUpdLongDateFormat);
    QStringList lines{Format(kUpdRelease, {m_fileVersion, fileDate}), QStringLiteral(" "),
                      kUpdProgramLocation + settings.ProgDir, QStringLiteral(" ")};
    if (settings.NetworkInstall)
        lines << kUpdNetworkInstallation;
    m_view.SetInformationLines(lines);
    return true;
}

QString UpdateMainLogic::OverrideFileName() const
{
    return m_vars.Settings().ProgDir + kUpdateOverrideFile;
}

bool UpdateMainLogic::ServerListShown() const
{
    return !UpdateServerListItems(m_vars.Settings().CheckTestSiteForUpdates()).isEmpty();
}

void UpdateMainLogic::SetupServerChoice()
{
    const QStringList items = UpdateServerListItems(m_vars.Settings().CheckTestSiteForUpdates());
    m_view.SetServerList(items, items.value(0));
}

void UpdateMainLogic::SetBusy(bool busy)
{
    m_view.SetBusyCursor(busy);
}

// ---- The update check ----

bool UpdateMainLogic::ConnectToServer()
{
    m_service.Disconnect();
    SetBusy(true);
    try {
        const int checkTestSite = m_vars.Settings().CheckTestSiteForUpdates();
        std::unique_ptr<IniFile> overrideFile;
        if (QFileInfo::exists(OverrideFileName()))
            overrideFile = std::make_unique<IniFile>(OverrideFileName());
        const QString address = UpdateServerAddress(m_site, overrideFile.get(), checkTestSite, m_view.ServerListText());
        // A plain connection could be answered by anyone on the way (what is
        // no address at all is the connection's failure).
        const QString refused = CheckUpdateAddress(address);
        if (!refused.isEmpty() &&
            QUrl(address.trimmed()).scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0) {
            SetBusy(false);
            m_messages.error(refused);
            return false;
        }
        m_service.Connect(address);
        if (ServerListShown())
            m_view.SetServerListEnabled(false);
    } catch (const Exception&) {
        // The box says what the user can do; the address's fault is no help.
        SetBusy(false);
        m_messages.error(kUpdConnectProblem);
    }
    return m_service.Connected();
}

void UpdateMainLogic::CheckForUpdates()
{
    if (!ConnectToServer())
        return;
    SetBusy(true);
    const auto normalCursor = qScopeGuard([this] { SetBusy(false); });
    try {
        int status = 0;
        QString iniUrl;
        // This system has no serial numbers: the server learns the release
        // from the version alone.
        const bool answered = m_service.GetSoftwareUpdateInfo(kSoftwareName, QString(), m_fileVersion, status, iniUrl);
        fUpdateStatus = status;
        fUpdateIniURL = iniUrl;
        if (!answered || status == usStatusUnknown) {
            SetBusy(false);
            m_messages.error(kUpdUnableToVerify);
            return;
        }
        for (UpdatePage page : allPages)
            m_view.SetTabVisible(page, false);
        if (status == usUpdateAvailable) {
            ShowUpdateAvailable();
        } else {
            m_view.SetTabVisible(UpdatePage::UpToDate, true);
            m_view.SetActivePage(UpdatePage::UpToDate);
        }
    } catch (const Exception&) {
        // As for a failed connection: the server cannot be asked.
        SetBusy(false);
        m_messages.error(kUpdConnectProblem);
    }
}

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
        QFile::remove(infoFile);
        m_messages.error(Format(kUpdInfoNotTrusted, {problem}));
        return;
    }
    m_info = ReadUpdateInfo(infoFile);
    const QString readmeFile = folder + kReleaseReadmeFile;
    m_view.SetReleaseNotes(SyncDownload(m_info.ReadMe, readmeFile) ? readTextFile(readmeFile) : QString());
    m_view.SetTabVisible(UpdatePage::ReleaseNotes, true);
    m_view.SetTabVisible(UpdatePage::UpdateAvailable, true);
    m_view.SetActivePage(UpdatePage::UpdateAvailable);
}

QString UpdateMainLogic::DownloadFolder()
{
    if (!m_downloadDir) {
        QString base = QDir::tempPath();
        if (base.isEmpty())
            base = m_vars.Settings().PersonalDir();
        m_downloadDir = std::make_unique<QTemporaryDir>(IncludeTrailingPathDelimiter(base) +
                                                        QStringLiteral("VMSoftwareUpdt-XXXXXX"));
        if (!m_downloadDir->isValid()) {
            m_messages.error(QStringLiteral("Unable to create a download folder in \"%1\": %2")
                                 .arg(base, m_downloadDir->errorString()));
            m_downloadDir.reset();
            return QString();
        }
    }
    return IncludeTrailingPathDelimiter(m_downloadDir->path());
}

bool UpdateMainLogic::SyncDownload(const QString& url, const QString& file)
{
    m_view.StartProgress(100, QString());
    m_view.SetProgressVisible(true);
    m_view.SetCancelVisible(false);
    const auto restore = qScopeGuard([this] {
        m_view.SetProgressVisible(false);
        m_view.SetCancelVisible(true);
    });
    QString error;
    if (fetch(url, file, &error))
        return true;
    m_messages.error(error);
    return false;
}

bool UpdateMainLogic::fetch(const QString& url, const QString& file, QString* error)
{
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
        m_http.Get(QUrl(url), target, [this](qint64 bytesRead, const HttpResponse& response) {
            if (const auto percent = DownloadPercent(bytesRead, response.contentLength, response.chunked))
                m_view.SetProgress(*percent);
        });
        ok = true;
    } catch (const Exception& e) {
        *error = e.Message();
    }
    target.close();
    // What a failed download left is no file of the server's.
    if (!ok)
        QFile::remove(file);
    return ok;
}

QString UpdateMainLogic::CheckSignedInformation(const QString& infoFile, const QString& signatureFile)
{
    QString error;
    // A signature that cannot be fetched is none; its own failure is no
    // help beside that.
    const QByteArray signature =
        fetch(UpdateSignatureUrl(fUpdateIniURL), signatureFile, &error) ? ReadFileBytes(signatureFile) : QByteArray();
    QFile::remove(signatureFile);
    return VerifyUpdateInformation(ReadFileBytes(infoFile), signature,
                                   ReadUpdateKeyring(m_vars.Settings().ProgDir + kUpdateKeyringFile));
}

// ---- The setup package ----

void UpdateMainLogic::InstallNow()
{
    m_view.SetCancelVisible(false);
    const QString folder = DownloadFolder();
    if (folder.isEmpty()) {
        m_view.SetCancelVisible(true);
        return;
    }
    SetupDownloadStart(folder, Completion::InstallNow);
}

void UpdateMainLogic::DownloadLater()
{
    const QString folder = m_view.ChooseFolder();
    if (folder.isEmpty())
        return;
    SetupDownloadStart(IncludeTrailingPathDelimiter(folder), Completion::Later);
}

void UpdateMainLogic::SetupDownloadStart(const QString& folder, Completion completion)
{
    SetBusy(true);
    m_completion = completion;
    FLaunchInstallOnClose = false;
    try {
        const bool network = m_vars.Settings().IsNetworkInstallation(m_vars.Settings().ProgDir);
        AsyncDownload(network ? m_info.NetworkInstall : m_info.LocalInstall, folder + kSetupFile);
        // The user must be able to reach Stop.
        SetBusy(false);
    } catch (const Exception& e) {
        SetBusy(false);
        // Cancel comes back, or the form could only be left by its frame.
        m_view.SetCancelVisible(true);
        m_messages.error(e.Message());
    }
}

void UpdateMainLogic::AsyncDownload(const TInstallPackage& package, const QString& file)
{
    m_view.SetSpeedText(DownloadSpeedText(0));
    m_view.SetTabVisible(UpdatePage::UpdateAvailable, false);
    m_view.SetTabVisible(UpdatePage::ReleaseNotes, false);
    m_view.SetTabVisible(UpdatePage::Downloading, true);
    m_view.SetActivePage(UpdatePage::Downloading);
    m_view.SetStopEnabled(true);
    m_download.Start(package, file);
}

void UpdateMainLogic::StopDownload()
{
    FLaunchInstallOnClose = false;
    m_view.SetStopEnabled(false);
    m_download.Stop();
}

void UpdateMainLogic::FormClose()
{
    if (m_download.State() == TSetupDownloadState::Downloading)
        StopDownload();
}

void UpdateMainLogic::DownloadFinished()
{
    m_view.SetProgressVisible(false);
    if (m_download.State() != TSetupDownloadState::Done) {
        UnfinishedDownload();
        return;
    }
    if (m_completion == Completion::InstallNow)
        InstallNowFinished();
    else
        LaterFinished();
}

void UpdateMainLogic::InstallNowFinished()
{
    m_view.SetSpeedText(kUpdDownloadFinishedInstalling);
    const TVMProgramSettings& settings = m_vars.Settings();
    const QString folder = DownloadFolder();
    try {
        WriteInstallerParameterFile(folder + kSetupParamsFile,
                                    InstallerParameterLines(settings.Business, settings.ProgDir, settings.UserName));
    } catch (const Exception& e) {
        m_messages.error(kUpdErrorUpdating + e.Message());
        UnfinishedDownload();
        return;
    }
    FInstallFilePath = m_download.TargetFile();
    FInstallParamsFile = folder + kSetupParamsFile;
    FLaunchInstallOnClose = true;
    if (!m_view.ApplicationTerminating())
        m_view.CloseForm();
}

void UpdateMainLogic::LaterFinished()
{
    m_view.SetSpeedText(kUpdDownloadFinished);
    m_view.SetTabVisible(UpdatePage::Downloading, false);
    m_view.SetTabVisible(UpdatePage::UpdateAvailable, true);
    m_view.SetActivePage(UpdatePage::UpdateAvailable);
    m_messages.information(kUpdDownloadCompleted);
    m_view.SetCancelVisible(true);
}

// A stopped or failed download: back to the offer, with the reason.
void UpdateMainLogic::UnfinishedDownload()
{
    m_view.SetTabVisible(UpdatePage::Downloading, false);
    m_view.SetTabVisible(UpdatePage::UpdateAvailable, true);
    m_view.SetActivePage(UpdatePage::UpdateAvailable);
    m_view.SetCancelVisible(true);
    if (m_download.State() == TSetupDownloadState::Stopped)
        m_messages.information(kUpdDownloadStopped);
    else if (m_download.State() == TSetupDownloadState::Failed)
        m_messages.error(m_completion == Completion::InstallNow ? kUpdErrorUpdating + m_download.Error()
                                                                : m_download.Error());
}

bool UpdateMainLogic::LaunchInstallOnClose() const
{
    return FLaunchInstallOnClose && m_download.State() == TSetupDownloadState::Done;
}

QString UpdateMainLogic::RecheckInstallFile() const
{
    return CheckDownloadedPackage(FInstallFilePath, m_download.Package());
}
