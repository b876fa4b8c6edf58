/*
 * Fetches a setup package in the background and hands it over only after checking it. Start
 * validates the description, asks for the length and opens the partial file; the transfer then
 * reports blocks until finish judges the result, settles the state and tells the owner. The state,
 * the open file and the transfer object are shared by these steps, and a new Start is refused
 * while a transfer runs.
 */
#include "update/setup_download.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

#include "platform/net/http_client.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "update/download_progress.h"
#include "update/update_texts.h"
#include "update/update_trust.h"

QString CheckDownloadedPackage(const QString& fileName, const TInstallPackage& package)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Unable to read \"%1\": %2").arg(fileName, file.errorString());
    // The cheap test comes first; a file of the wrong length is never hashed.
    if (file.size() != package.Size)
        return Format(kUpdWrongSize, {file.size(), package.Size});
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QStringLiteral("Unable to read \"%1\": %2").arg(fileName, file.errorString());
    // toHex writes lower case, so a checksum published in capitals must be lowered to match.
    if (QString::fromLatin1(hash.result().toHex()) != package.Sha256.toLower())
        return kUpdWrongChecksum;
    return QString();
}

SetupDownload::SetupDownload(HttpClient& http) : m_http(http)
{ }

SetupDownload::~SetupDownload()
{
    if (m_transfer) {
        // The callback leads to finish on this object, which is being destroyed. The transfer goes
        // before the file is closed because it writes into it.
        m_transfer->onFinished = nullptr;
        m_transfer.reset();
        m_file.close();
        QFile::remove(partFile());
    }
}

void SetupDownload::Start(const TInstallPackage& package, const QString& targetFile)
{
    if (m_state == TSetupDownloadState::Downloading)
        throw Exception(QStringLiteral("A download is running already."));
    static const QRegularExpression sha256(QStringLiteral("^[0-9a-fA-F]{64}$"));
    if (package.Install.trimmed().isEmpty())
        throw Exception(kUpdNoInstallAddress);
    if (package.Size <= 0 || !sha256.match(package.Sha256).hasMatch())
        throw Exception(kUpdNoChecksum);
    if (const QString refused = CheckUpdateAddress(package.Install); !refused.isEmpty())
        throw Exception(refused);

    // Reached only by an acceptable package: a refusal above leaves the state, error and target of
    // the previous download untouched.
    m_state = TSetupDownloadState::Idle;
    m_error.clear();
    m_package = package;
    m_target = targetFile;
    const QUrl url(package.Install.trimmed());
    m_length = m_http.Head(url).contentLength;

    // From here on an earlier package under the target name is gone, even if this download fails.
    QFile::remove(m_target);
    QFile::remove(partFile());
    m_file.setFileName(partFile());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Unable to create \"%1\": %2").arg(partFile(), m_file.errorString()));

    if (onStarting)
        onStarting(m_length);
    m_state = TSetupDownloadState::Downloading;
    m_clock.start();
    m_transfer = m_http.StartGet(url, m_file);
    m_transfer->onBlock = [this](qint64 bytesRead) {
        if (onProgress)
            onProgress(bytesRead, DownloadSpeed(bytesRead, m_clock.elapsed()));
    };
    m_transfer->onFinished = [this](const HttpTransferResult& result) {
        finish(result.bytesReceived, result.aborted, result.error, result.response.statusCode,
               result.response.statusLine());
    };
}

void SetupDownload::Stop()
{
    if (m_state == TSetupDownloadState::Downloading && m_transfer)
        m_transfer->Abort();
}

void SetupDownload::finish(qint64 bytesReceived, bool aborted, const QString& transferError, int statusCode,
                           const QString& statusLine)
{
    m_file.close();
    // The transfer is inside its own callback: it goes once that returned.
    m_transfer.release()->deleteLater();

    // The first problem found is the one reported. A stop is no error, so the error text stays
    // empty.
    if (aborted) {
        m_state = TSetupDownloadState::Stopped;
    } else if (!transferError.isEmpty()) {
        m_error = transferError;
    } else if (statusCode < 200 || statusCode >= 300) {
        // With no length announced (-1) this test is skipped, and the published size still has to
        // match below.
        m_error = Format(kUpdBadStatus, {statusLine});
    } else if (m_length >= 0 && bytesReceived != m_length) {
        m_error = Format(kUpdWrongSize, {bytesReceived, m_length});
    } else {
        m_error = CheckDownloadedPackage(partFile(), m_package);
    }

    if (!aborted && m_error.isEmpty()) {
        // QFile::rename does not overwrite, so a file that appeared under the target name
        // meanwhile must go first.
        QFile::remove(m_target);
        if (QFile::rename(partFile(), m_target))
            m_state = TSetupDownloadState::Done;
        else
            m_error = QStringLiteral("Unable to rename \"%1\" to \"%2\".").arg(partFile(), m_target);
    }
    if (m_state != TSetupDownloadState::Done) {
        if (!aborted)
            m_state = TSetupDownloadState::Failed;
        QFile::remove(partFile());
    }
    // Comes last, when the state is final, the file closed and the transfer released, so the
    // handler can read the result.
    if (onFinished)
        onFinished();
}
