// The download of the setup package, running on while the form shows its
// progress: it asks the server for the package's length, fetches it into
// "<target>.part" and, once complete, checks the HTTP status, the length,
// and the size and SHA-256 checksum the update information published.
// Only a package that passes all checks is renamed to the target name;
// anything else (a stop, a broken connection, an error status, a wrong
// checksum) leaves no file behind, so no partial package can be mistaken
// for a complete one.
//
//     SetupDownload download(http);
//     download.onProgress = [&](qint64 read, qint64 speed) { ... };
//     download.onFinished = [&] { if (download.State() == TSetupDownloadState::Done) ... };
//     download.Start(info.LocalInstall, folder + "VMSetup.deb");   // raises when it cannot start
//     download.Stop();
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>

#include "update/update_info.h"

class HttpClient;
class HttpTransfer;

enum class TSetupDownloadState { Idle, Downloading, Stopped, Failed, Done };

// Why the file is not the package described (size, then checksum); empty
// when it is.
QString CheckDownloadedPackage(const QString& fileName, const TInstallPackage& package);

class SetupDownload
{
public:
    explicit SetupDownload(HttpClient& http);
    ~SetupDownload();
    SetupDownload(const SetupDownload&) = delete;
    SetupDownload& operator=(const SetupDownload&) = delete;

    // Refuses a package whose address, size or checksum the update
    // information does not give; asks the server for its length; creates
    // the partial file and starts the transfer.  Raises Exception when any
    // of that fails; then nothing runs and no file is left.
    void Start(const TInstallPackage& package, const QString& targetFile);
    // Stops a running transfer; onFinished follows with the state Stopped.
    void Stop();

    TSetupDownloadState State() const { return m_state; }
    // Why the download failed.
    const QString& Error() const { return m_error; }
    const QString& TargetFile() const { return m_target; }
    const TInstallPackage& Package() const { return m_package; }

    // Just before the transfer starts, with the length the server announced
    // (-1 when none).
    std::function<void(qint64 length)> onStarting;
    // After every block: bytes so far and the speed in bytes per second.
    std::function<void(qint64 bytesRead, qint64 bytesPerSecond)> onProgress;
    // The transfer ended; State() tells how.
    std::function<void()> onFinished;

private:
    void finish(qint64 bytesReceived, bool aborted, const QString& transferError, int statusCode,
                const QString& statusLine);
    QString partFile() const { return m_target + QStringLiteral(".part"); }

    HttpClient& m_http;
    TSetupDownloadState m_state = TSetupDownloadState::Idle;
    TInstallPackage m_package;
    QString m_target;
    QString m_error;
    qint64 m_length = -1;
    QFile m_file;
    QElapsedTimer m_clock;
    std::unique_ptr<HttpTransfer> m_transfer;
};
