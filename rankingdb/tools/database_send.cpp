/*
 * Turns a request into one HTTP post: the archive is built on disk, enciphered there if asked,
 * read back whole and wrapped with the text fields into a multipart body. The free functions hold
 * the steps that need no state, and the checks and the send share SendAddress so that they judge
 * the same address. Send keeps the archive path and the final message in members for the caller to
 * read afterwards. CheckSendRequest is a separate call to make first; Send does not repeat its
 * tests of file and message.
 */
#include "rankingdb/tools/database_send.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include "core/crypto30.h"
#include "core/general_utilities.h"
#include "platform/net/http_client.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/farmfiles/farm_zip.h"

namespace {

const QString kNoFileArchive = QStringLiteral("SEND_DB.ZIP");
const QByteArray kCrLf = "\r\n";

// The crash logs of the personal folder (any letter case of ".ELF").
QStringList crashLogs(const QString& personalDir)
{
    QStringList logs;
    // An empty path would make QDir list the current directory.
    if (personalDir.isEmpty())
        return logs;
    const QDir folder(personalDir);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (file.suffix().compare(QLatin1String("ELF"), Qt::CaseInsensitive) == 0)
            logs << file.absoluteFilePath();
    }
    return logs;
}

// A value inside a quoted header parameter.
QByteArray quotedParameter(const QByteArray& value)
{
    QByteArray quoted = value;
    // Backslashes are doubled first; after the quotes they would double the ones just added. So
    // a"b becomes a\"b. Line ends become blanks because a header parameter must stay on its line.
    quoted.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + quoted + '"';
}

} // namespace

// Answers with the first problem found, in the order file, message, address. A folder given as the
// file counts as not found.
QString CheckSendRequest(const SendFileRequest& request, const QString& sendFileUrl)
{
    if (!request.FileName.isEmpty() && !QFileInfo(request.FileName).isFile())
        return Format(LdTranslate(kSendFileNotFound), {request.FileName});
    if (request.Message.trimmed().isEmpty())
        return LdTranslate(kSendNeedMessage);
    // An address of blanks is no address: checked as the send will use it.
    if (SendAddress(sendFileUrl, request.AlternativeAddress).trimmed().isEmpty())
        return LdTranslate(kSendNoServer);
    return QString();
}

QString SendAddress(const QString& sendFileUrl, const QString& alternative)
{
    const QString typed = alternative.trimmed();
    // The settings' address comes back untrimmed, which is why both callers trim the result.
    return typed.isEmpty() ? sendFileUrl : typed;
}

QString SendArchivePath(const QString& personalDir, const QString& fileName)
{
    QString name = kNoFileArchive;
    if (!fileName.isEmpty()) {
        const QString bare = QFileInfo(fileName).fileName();
        // "Farms.mdb" has 9 characters, so 5 are kept and the name is "Farms.ZIP". The lower bound
        // of 0 keeps the count from going negative for names under four characters.
        name = bare.left(std::max<qsizetype>(0, bare.size() - 4)) + QStringLiteral(".ZIP");
    }
    return QDir(personalDir).filePath(name);
}

QString InitialSendMessage()
{
    // Six empty strings joined with the four notice lines put the rule on the seventh line and
    // leave room above it for typing.
    QStringList lines(6, QString());
    lines << kSendNoticeRule << kSendNotice1 << kSendNotice2 << kSendNotice3;
    return lines.join(QLatin1Char('\n'));
}

QString MessageWithSender(const QString& message, const QString& userName, const QString& business)
{
    return Format(kSendFromLine, {userName, business}) + QStringLiteral("\n\n") + message;
}

QList<SendFormField> SendFormFields(const SendFileSettings& settings, const QString& archivePath,
                                    const QString& message, bool encrypted, const QByteArray& archiveBytes)
{
    QString crLfMessage = message;
    // Going through "\n" first makes mixed line ends uniform; replacing "\n" directly would turn
    // an existing "\r\n" into "\r\r\n".
    crLfMessage.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const auto text = [](const char* name, const QByteArray& value) {
        SendFormField field;
        field.name = name;
        field.value = value;
        return field;
    };
    QList<SendFormField> fields = {
        text("<UserName>", settings.UserName.toUtf8()),
        text("<Organization>", settings.Business.toUtf8()),
        text("<Software>", "Velmor"),
        text("<Version>", settings.Version.toUtf8()),
        text("<FileName>", QDir::toNativeSeparators(archivePath).toUtf8()),
        text("<Comments>", EncodeLineBreaks(crLfMessage).toUtf8()),
    };
    // The field is left out for a plain archive; there is no "FALSE" value.
    if (encrypted)
        fields.append(text("<Encrypted>", "TRUE"));
    SendFormField upload = text("<UploadFile>", archiveBytes);
    upload.isFile = true;
    // The file part carries the bare name, while the FileName field above has the full path.
    upload.fileName = QFileInfo(archivePath).fileName();
    fields.append(upload);
    return fields;
}

// With boundary B a part starts with "--B" and the body ends with "--B--". Values are not searched
// for the boundary, so the caller must choose one that will not occur in them.
QByteArray MultipartFormBody(const QList<SendFormField>& fields, const QByteArray& boundary)
{
    QByteArray body;
    for (const SendFormField& field : fields) {
        body += "--" + boundary + kCrLf;
        body += "Content-Disposition: form-data; name=" + quotedParameter(field.name);
        if (field.isFile) {
            body += "; filename=" + quotedParameter(field.fileName.toUtf8()) + kCrLf;
            body += "Content-Type: application/octet-stream" + kCrLf;
        } else {
            body += kCrLf;
            body += "Content-Type: text/plain; charset=utf-8" + kCrLf;
        }
        // The first line end makes the empty line that closes the headers; the last one belongs to
        // the next delimiter, not to the value.
        body += kCrLf + field.value + kCrLf;
    }
    body += "--" + boundary + "--" + kCrLf;
    return body;
}

DatabaseSender::DatabaseSender(const SendFileSettings& settings) : m_settings(settings)
{ }

void DatabaseSender::BuildArchive(const QString& path, const QString& fileName, const QString& personalDir)
{
    // An archive left by an earlier send is removed so that its entries do not mix with the new
    // ones.
    QFile::remove(path);
    FarmZipArchive archive(path);
    if (!fileName.isEmpty())
        archive.AddFile(fileName);
    for (const QString& log : crashLogs(personalDir)) {
        // The archive of an earlier send may sit in the same folder.
        if (QFileInfo(log) != QFileInfo(path))
            archive.AddFile(log);
    }
    // Send reads the file right after this, so it must be complete on disk by then.
    archive.Close();
}

SendOutcome DatabaseSender::Send(const SendFileRequest& request)
{
    const QString address = SendAddress(m_settings.SendFileURL, request.AlternativeAddress);
    m_archivePath = SendArchivePath(m_settings.PersonalDir, request.FileName);
    BuildArchive(m_archivePath, request.FileName, m_settings.PersonalDir);
    // Enciphering comes before the read below, so the bytes posted are those of the enciphered
    // file.
    if (request.Encrypt && !EncipherFile(m_archivePath, true, m_settings.CipherKeyText))
        return SendOutcome::EncryptFailed;

    QFile archive(m_archivePath);
    if (!archive.open(QIODevice::ReadOnly))
        throw Exception(archive.errorString());
    const QByteArray bytes = archive.readAll();
    archive.close();

    m_sentMessage = MessageWithSender(request.Message, m_settings.UserName, m_settings.Business);
    // The 14 fixed characters and 32 hex digits make 46, within the 70 that multipart allows. The
    // Content-Type header below must name the same boundary.
    const QByteArray boundary = "----VelmorSend" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray body =
        MultipartFormBody(SendFormFields(m_settings, m_archivePath, m_sentMessage, request.Encrypt, bytes), boundary);
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // QUrl lower-cases the scheme, so "HTTPS" passes too. The code 0 marks a failure without any
    // HTTP status.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw EHttpError(Format(LdTranslate(kSendFailed), {address}), 0);
    HttpClient http;
    http.SetIdleTimeout(m_settings.IdleTimeoutMs);
    const HttpResponse response = http.Post(url, body,
                                            {{"Content-Type", "multipart/form-data; boundary=" + boundary},
                                             {"Accept", "text/html, */*"},
                                             {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}});
    // Here the error carries the status the service answered with.
    if (!response.successful())
        throw EHttpError(Format(LdTranslate(kSendFailed), {response.statusLine()}), response.statusCode);
    return SendOutcome::Sent;
}
