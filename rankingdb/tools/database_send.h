// Sending a database to the support service: the chosen file and the crash
// logs of the personal folder go into one ZIP archive, which is enciphered
// (unless the user says not to) and uploaded with the user's message and a
// few identifying fields as a multipart form POST.
//
//     SendFileRequest request{fileName, message, true, alternativeAddress};
//     QString problem = CheckSendRequest(request, settings.SendFileURL);   // shown, dialog stays
//     DatabaseSender sender(sendSettings);
//     if (sender.Send(request) == SendOutcome::Sent) ... "File sent successfully." ...
//
// The cipher key text comes from the installation's settings, never from
// the program; https is used whenever the address says so.  The service's
// answer is not read, but a connection failure or an error status raises.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct SendFileRequest
{
    // The file to send; empty: the crash logs only.
    QString FileName;
    // The memo's text, lines separated by "\n".
    QString Message;
    bool Encrypt = true;
    // Typed over the settings' address; blanks do not count.
    QString AlternativeAddress;
};

struct SendFileSettings
{
    QString SendFileURL;
    QString PersonalDir;
    QString UserName;
    QString Business;
    // The program's version text.
    QString Version;
    // The cipher's key text (the installation's "CipherKeyText").
    QString CipherKeyText;
    // The post fails when the service sends nothing for that long.
    int IdleTimeoutMs = 30000;
};

// The message that keeps the dialog open, or empty when the request may go.
QString CheckSendRequest(const SendFileRequest& request, const QString& sendFileUrl);

// The settings' address, or the trimmed alternative when it has more than
// blanks.
QString SendAddress(const QString& sendFileUrl, const QString& alternative);

// The archive's path in the personal folder: the chosen file's name without
// its last four characters and ".ZIP", or "SEND_DB.ZIP" without a file.
QString SendArchivePath(const QString& personalDir, const QString& fileName);

// The memo's first lines before any text: empty lines, the rule and the
// confidentiality notice.
QString InitialSendMessage();

// The message with "From: <user>, <business>" and an empty line on top.
QString MessageWithSender(const QString& message, const QString& userName, const QString& business);

// One part of the form.
struct SendFormField
{
    QByteArray name;
    QByteArray value;
    // A file part: value holds the file's bytes.
    bool isFile = false;
    QString fileName;
};

// The form fields in the order they are sent.
QList<SendFormField> SendFormFields(const SendFileSettings& settings, const QString& archivePath,
                                    const QString& message, bool encrypted, const QByteArray& archiveBytes);

// The body of a multipart/form-data request with that boundary.
QByteArray MultipartFormBody(const QList<SendFormField>& fields, const QByteArray& boundary);

enum class SendOutcome { Sent, EncryptFailed };

class DatabaseSender
{
public:
    explicit DatabaseSender(const SendFileSettings& settings);

    // Builds the archive (replacing one of that name), enciphers it when
    // asked and posts it.  EncryptFailed: nothing was sent.  Raises
    // Exception when the archive cannot be made, and EHttpError when the
    // post fails or the service answers with an error status.
    SendOutcome Send(const SendFileRequest& request);

    // The archive of the last Send.
    const QString& ArchivePath() const { return m_archivePath; }
    // The message as it was sent (with the sender line).
    const QString& SentMessage() const { return m_sentMessage; }

    // Builds the archive at path with the file (when given) and the crash
    // logs; raises Exception when it cannot be written.
    static void BuildArchive(const QString& path, const QString& fileName, const QString& personalDir);

private:
    SendFileSettings m_settings;
    QString m_archivePath;
    QString m_sentMessage;
};
