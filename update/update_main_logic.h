// The rules of the update form apart from its widgets: at show, the
// installed program's release and folder and the automatic check; the
// update check against the chosen server; the downloads of the update
// information (offered only when its signature verifies) and release notes;
// the setup package's download to install
// now or later, with progress and Stop; and whether the installation starts
// once the form has closed.
//
//     UpdateMainLogic logic(vars, view, messages, http);
//     if (!logic.FormShow()) view.CloseForm();   // nothing to update: the program ends
//     logic.CheckForUpdates();                    // the button
//     logic.InstallNow();                         // the download runs on; the form closes when done
//     ...after the form closed:
//     if (logic.LaunchInstallOnClose()) run the installer on logic.InstallFilePath()
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "update/setup_download.h"
#include "update/update_info.h"
#include "update/update_service_client.h"
#include "update/update_site_settings.h"

class HttpClient;
class MessageSink;
class TVM_Vars;
class UpdateMainView;

class UpdateMainLogic
{
public:
    UpdateMainLogic(TVM_Vars& vars, UpdateMainView& view, MessageSink& messages, HttpClient& http);
    ~UpdateMainLogic();
    UpdateMainLogic(const UpdateMainLogic&) = delete;
    UpdateMainLogic& operator=(const UpdateMainLogic&) = delete;

    // Hides every tab and loads the software information; False when there
    // is nothing to update (the reason was shown; the form must close).
    // Otherwise shows "Check for update", sets up the server choice and,
    // unless the override file exists, runs the check.
    bool FormShow();
    // "Check for updates" (and the automatic check).
    void CheckForUpdates();
    // "Install now (Recommended)".
    void InstallNow();
    // "Download and install later".
    void DownloadLater();
    // "Stop Download".
    void StopDownload();
    // The form is closing: a running download stops.
    void FormClose();

    // The package is downloaded and checked, and was not stopped: the
    // installation starts once the form has closed.
    bool LaunchInstallOnClose() const;
    const QString& InstallFilePath() const { return FInstallFilePath; }
    const QString& InstallParamsFile() const { return FInstallParamsFile; }
    // Checks the package again right before it is installed; empty when
    // it is still the package the update information described.
    QString RecheckInstallFile() const;
    const UpdateSiteSettings& Site() const { return FSite; }

    // Where the update information, release notes and the package to
    // install now go: a folder of this run that only the user can read,
    // made on first use below the system's temporary folder (the documents
    // folder when there is none).  With a trailing "/"; empty when it cannot
    // be made.
    QString DownloadFolder();
    // Fetches url into file with the progress bar, Cancel hidden meanwhile;
    // a failure (also an address refused, see update_trust.h) shows its
    // message, leaves no file and answers False.
    bool SyncDownload(const QString& url, const QString& file);
    // Why the downloaded update information is not the maker's (its
    // signature, fetched into signatureFile, checked against the program
    // folder's keyring); empty when it is.
    QString CheckSignedInformation(const QString& infoFile, const QString& signatureFile);

    int UpdateStatus() const { return fUpdateStatus; }
    const QString& UpdateIniURL() const { return fUpdateIniURL; }
    const TUpdateInfo& UpdateInfo() const { return FInfo; }
    TSetupDownloadState DownloadState() const { return FDownload.State(); }

private:
    enum class Completion { InstallNow, Later };

    bool LoadSoftwareInfo();
    void SetupServerChoice();
    bool ConnectToServer();
    void ShowUpdateAvailable();
    void SetupDownloadStart(const QString& folder, Completion completion);
    void AsyncDownload(const TInstallPackage& package, const QString& file);
    void DownloadFinished();
    void InstallNowFinished();
    void LaterFinished();
    void UnfinishedDownload();
    QString OverrideFileName() const;
    bool ServerListShown() const;
    void SetBusy(bool busy);
    bool fetch(const QString& url, const QString& file, QString* error);

    TVM_Vars& FVars;
    UpdateMainView& FView;
    MessageSink& FMessages;
    HttpClient& FHttp;
    UpdateSiteSettings FSite;
    UpdateServiceClient FService;
    SetupDownload FDownload;
    std::unique_ptr<QTemporaryDir> FDownloadDir;
    Completion FCompletion = Completion::InstallNow;
    QString FFileVersion;

    bool FLaunchInstallOnClose = false;
    QString FInstallFilePath;
    QString FInstallParamsFile;
    int fUpdateStatus = 0;
    QString fUpdateIniURL;
    TUpdateInfo FInfo;
};
