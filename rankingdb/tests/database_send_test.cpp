// The database send: the checks that keep the dialog open, the archive's
// name and contents, and the form that reaches a server on 127.0.0.1 (its
// fields, their order and the enciphered payload); https when the address
// says so, and failures raised instead of reported as sent.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/crypto30.h"
#include "platform/net/http_client.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/tools/database_send.h"
#include "testing/loopback_http_server.h"

namespace {

// Checks the sending of a database from the first request check to the bytes that arrive. The free
// functions for checking, addressing and naming are called directly, while DatabaseSender posts to
// a loopback server that records what it receives. The recorded multipart body is taken apart
// again by formParts, so tests can compare field order, values and the archive. The fixture's
// settings point at that server, and tests that need other settings change them before building a
// sender.
const QString kKeyText = QStringLiteral("dGVzdCBrZXkgdGV4dCBvZiBmaWZ0eS1zaXggY2hhcmFjdGVycyBmb3IgdGVzdHM=");

struct FormPart
{
    QByteArray name;
    QByteArray headers;
    QByteArray value;
};

// The parts of a multipart/form-data body, in order.
QList<FormPart> formParts(const LoopbackHttpRequest& request)
{
    const QByteArray type = request.headers.value("content-type");
    // The nine characters of "boundary=" are skipped, and two dashes are put in front because the
    // body marks each part that way.
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9);
    QList<FormPart> parts;
    qsizetype at = request.body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        // Two more dashes directly after the boundary mark the end of the body, so no part
        // follows.
        if (request.body.mid(start, 2) == "--")
            break;
        const qsizetype next = request.body.indexOf(boundary, start);
        // A line break follows the boundary and another stands before the next one. With start 40
        // and next 100 this takes 56 bytes from 42 up to 97, leaving out both breaks.
        const QByteArray part = request.body.mid(start + 2, next - start - 4);
        // Only the first blank line separates headers from value. A binary value may hold the same
        // four bytes, and they stay part of it.
        const qsizetype split = part.indexOf("\r\n\r\n");
        FormPart form{{}, part.left(split), part.mid(split + 4)};
        // The text name=" also occurs inside filename=", so this relies on the field name standing
        // first in the headers of the upload part.
        const qsizetype name = form.headers.indexOf("name=\"") + 6;
        form.name = form.headers.mid(name, form.headers.indexOf('"', name) - name);
        parts << form;
        at = next;
    }
    return parts;
}

QList<QByteArray> namesOf(const QList<FormPart>& parts)
{
    QList<QByteArray> names;
    for (const FormPart& part : parts)
        names << part.name;
    return names;
}

class DatabaseSendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        personal = dir.filePath("personal");
        QDir().mkpath(personal);
        database = dir.filePath("Farms.MDB");
        write(database, "ranking database bytes");
        // Two crash logs with the extension in different case and one text file let a test see
        // which files of the folder go into the archive.
        write(personal + "/VelmorQvn_1.ELF", "crash log one");
        write(personal + "/old.elf", "crash log two");
        write(personal + "/notes.txt", "not a crash log");
        server.SetHandler([](const LoopbackHttpRequest&) { return LoopbackHttpResponse(); });
        // The ampersand in the organization would need escaping in a URL-encoded form; here it
        // must arrive unchanged.
        settings = {server.Url("/upload").toString(), personal, "Pat User", "Field & Co", "2013.1", kKeyText};
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // ASSERT needs a function returning void, and a failure leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    QString personal;
    QString database;
    LoopbackHttpServer server;
    SendFileSettings settings;
};

} // namespace

TEST_F(DatabaseSendTest, OkChecksKeepTheDialogOpen)
{
    struct Case
    {
        const char* what;
        SendFileRequest request;
        QString url;
        QString problem;
    };
    // An empty problem means the request may go out. Having no file is accepted, but a path that
    // is given must exist. The message must hold more than white space, and an address may come
    // from either the settings or the request.
    const Case cases[] = {
        {"missing file",
         {"/no/such/Farms.MDB", "why", true, ""},
         "http://s/",
         Format(kSendFileNotFound, {"/no/such/Farms.MDB"})},
        {"blank message", {"", " \n\t ", true, ""}, "http://s/", kSendNeedMessage},
        {"no address", {"", "why", true, ""}, "", kSendNoServer},
        {"blank alternative", {"", "why", true, "   "}, "", kSendNoServer},
        {"alternative only", {"", "why", true, " http://alt/ "}, "", ""},
        {"settings' address", {"", "why", true, ""}, "http://s/", ""},
        {"no file at all", {"", "why", true, ""}, "http://s/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSendRequest(c.request, c.url), c.problem) << c.what;
    EXPECT_EQ(SendAddress("http://s/", "   "), "http://s/");
    // The alternative address wins over the one in the settings and loses its surrounding blanks;
    // one made of blanks only counts as not given.
    EXPECT_EQ(SendAddress("http://s/", " http://alt/ "), "http://alt/");
}

TEST_F(DatabaseSendTest, ArchiveNames)
{
    EXPECT_EQ(SendArchivePath("/p", "/data/Farms.MDB"), "/p/Farms.ZIP");
    EXPECT_EQ(SendArchivePath("/p", "/data/2011_Data.MDB"), "/p/2011_Data.ZIP");
    // Without a database there is no name to derive from, so a fixed one is used.
    EXPECT_EQ(SendArchivePath("/p", ""), "/p/SEND_DB.ZIP");
}

TEST_F(DatabaseSendTest, PostsTheFieldsInOrderWithTheEncipheredArchive)
{
    const SendFileRequest request{database, "Line one\nLine two", true, ""};
    // The archive as the send builds it, for the expected payload.
    const QString reference = dir.filePath("reference.zip");
    // The reference is written outside the personal folder, away from the files being collected.
    // Comparing payloads byte for byte requires that both builds and both encipherings give the
    // same bytes for the same input.
    DatabaseSender::BuildArchive(reference, database, personal);
    QFile plain(reference);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QByteArray expectedPayload = EncipherText(plain.readAll(), true, kKeyText);

    DatabaseSender sender(settings);
    ASSERT_EQ(sender.Send(request), SendOutcome::Sent);

    ASSERT_EQ(server.Requests().size(), 1);
    const LoopbackHttpRequest& post = server.Requests().first();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, "/upload");
    EXPECT_EQ(post.headers.value("accept"), "text/html, */*");
    EXPECT_EQ(post.headers.value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    const QList<FormPart> parts = formParts(post);
    EXPECT_EQ(namesOf(parts),
              QList<QByteArray>({"<UserName>", "<Organization>", "<Software>", "<Version>", "<FileName>", "<Comments>",
                                 "<Encrypted>", "<UploadFile>"}));
    // The name check above does not stop the test on failure, so the count is asserted before the
    // parts are indexed.
    ASSERT_EQ(parts.size(), 8);
    EXPECT_EQ(parts[0].value, "Pat User");
    EXPECT_EQ(parts[1].value, "Field & Co");
    EXPECT_EQ(parts[2].value, "Velmor");
    EXPECT_EQ(parts[3].value, "2013.1");
    // This field carries the full path of the archive, while the filename in the upload part's
    // headers is the bare name.
    EXPECT_EQ(parts[4].value, QDir(personal).filePath("Farms.ZIP").toUtf8());
    // Line breaks travel as the literal text <CR><LF>. The sender's name and organization are put
    // in front, followed by an empty line.
    EXPECT_EQ(parts[5].value, "From: Pat User, Field & Co<CR><LF><CR><LF>Line one<CR><LF>Line two");
    EXPECT_EQ(parts[6].value, "TRUE");
    EXPECT_TRUE(parts[7].headers.contains("Content-Type: application/octet-stream"));
    EXPECT_TRUE(parts[7].headers.contains("filename=\"Farms.ZIP\""));
    EXPECT_EQ(parts[7].value, expectedPayload);
    // The message kept by the sender has the same wording with real line breaks.
    EXPECT_EQ(sender.SentMessage(), "From: Pat User, Field & Co\n\nLine one\nLine two");
}

TEST_F(DatabaseSendTest, UnencipheredWithoutAFileCarriesTheCrashLogsOnly)
{
    DatabaseSender sender(settings);
    ASSERT_EQ(sender.Send({"", "only the logs", false, ""}), SendOutcome::Sent);
    const QList<FormPart> parts = formParts(server.Requests().first());
    // When nothing is enciphered the field is left out altogether, not sent as FALSE.
    EXPECT_FALSE(namesOf(parts).contains("<Encrypted>"));
    const QByteArray zip = parts.last().value;
    EXPECT_TRUE(zip.startsWith("PK"));
    // Entry names stand in the clear in a ZIP's directory.
    EXPECT_TRUE(zip.contains("VelmorQvn_1.ELF"));
    EXPECT_TRUE(zip.contains("old.elf"));
    EXPECT_FALSE(zip.contains("notes.txt"));
    EXPECT_FALSE(zip.contains("Farms.MDB"));
    EXPECT_EQ(sender.ArchivePath(), QDir(personal).filePath("SEND_DB.ZIP"));
}

TEST_F(DatabaseSendTest, NothingIsSentWithoutAKeyText)
{
    settings.CipherKeyText.clear();
    DatabaseSender sender(settings);
    // A missing key text is reported through the outcome, unlike the transport failures, which
    // throw. The request list shows that no plain copy was sent in its place.
    EXPECT_EQ(sender.Send({database, "why", true, ""}), SendOutcome::EncryptFailed);
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(DatabaseSendTest, FailuresRaiseInsteadOfReportingSuccess)
{
    server.SetHandler([](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Status(500, "Server Error"); });
    DatabaseSender sender(settings);
    EXPECT_THROW(sender.Send({database, "why", false, ""}), EHttpError);

    // The alternative address wins; with https the data never goes out in
    // the clear (the plain server cannot answer a TLS handshake).
    server.ClearRequests();
    // The plain server never completes a handshake, so a short timeout keeps the test from waiting
    // long. The sender is rebuilt for the new value to take effect.
    settings.IdleTimeoutMs = 500;
    sender = DatabaseSender(settings);
    QString https = server.Url("/upload").toString();
    // Only the scheme changes, so the attempt reaches the same server and anything sent in the
    // clear would be recorded there.
    https.replace("http://", "https://");
    EXPECT_THROW(sender.Send({database, "why", false, https}), EHttpError);
    for (const LoopbackHttpRequest& request : server.Requests())
        EXPECT_FALSE(request.body.contains("<UserName>"));

    EXPECT_THROW(sender.Send({database, "why", false, "ftp://127.0.0.1/"}), EHttpError);
}
