/*
 * Runs HTTP requests through one network manager, which is what lets cookies carry over between
 * them. The blocking calls start a request, spin a local event loop until the reply has finished
 * and turn the outcome into a response or an exception; a transfer instead stays connected to the
 * reply's signals and reports through callbacks. Both kinds of download write blocks with the same
 * helper as they arrive. When the target refuses data the reply is aborted, and the target's error
 * is reported in place of the cancellation that follows.
 */
#include "platform/net/http_client.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
const QByteArray acceptTypes = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
const QByteArray userAgent = "Mozilla/3.0 (compatible; Indy Library)";

// Writes what has arrived; false when the target did not take all of it.
bool copyAvailable(QNetworkReply& reply, QIODevice& target, qint64& total)
{
    const QByteArray block = reply.readAll();
    // Having nothing to read is no failure; the last call after a reply has finished often finds
    // the buffer empty.
    if (block.isEmpty())
        return true;
    // A short write counts as failure, and its block is left out of the total even if part of it
    // reached the target.
    if (target.write(block) != block.size())
        return false;
    total += block.size();
    return true;
}

QString targetError(const QIODevice& target)
{
    return QStringLiteral("Unable to write the downloaded data: %1").arg(target.errorString());
}

// The reason a reply failed: the status line when the server answered with
// an error status, else the network layer's words.
EHttpError failureOf(const QNetworkReply& reply)
{
    const HttpResponse response = ResponseOf(reply);
    // A connection cut after a 200 has a good status, so it falls through to the network layer's
    // text and keeps 200 as its code.
    if (response.statusCode != 0 && !response.successful())
        return EHttpError(response.statusLine(), response.statusCode);
    return EHttpError(reply.errorString(), response.statusCode);
}
} // namespace

QString HttpResponse::statusLine() const
{
    return QStringLiteral("HTTP/1.1 %1 %2").arg(statusCode).arg(reasonPhrase).trimmed();
}

HttpResponse ResponseOf(const QNetworkReply& reply)
{
    HttpResponse response;
    // Without an answer the attribute is an invalid variant, which converts to 0; the callers take
    // 0 as "no answer".
    response.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.reasonPhrase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    bool ok = false;
    const qint64 length = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
    // A missing, unreadable or negative length becomes -1, while a true 0 stays 0.
    response.contentLength = ok && length >= 0 ? length : -1;
    response.chunked = reply.rawHeader("Transfer-Encoding").toLower().contains("chunked");
    return response;
}

HttpClient::HttpClient()
{
    m_manager.setCookieJar(new QNetworkCookieJar(&m_manager));
}

HttpClient::~HttpClient() = default;

QNetworkRequest HttpClient::request(const QUrl& url) const
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", acceptTypes);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setTransferTimeout(m_idleTimeoutMs);
    if (!m_followRedirects)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

void HttpClient::waitFor(QNetworkReply* reply)
{
    // A finished reply does not send its signal again, so the loop below would never quit.
    if (reply->isFinished())
        return;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Timers and sockets are still served here, so other code on this thread can run before the
    // call returns.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

HttpResponse HttpClient::Get(const QUrl& url, QIODevice& target, const Progress& progress)
{
    std::unique_ptr<QNetworkReply> reply(m_manager.get(request(url)));
    qint64 total = 0;
    bool writeFailed = false;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        if (writeFailed)
            return;
        if (!copyAvailable(*reply, target, total)) {
            // Set before the abort, which emits signals at once and could bring this handler in
            // again.
            writeFailed = true;
            reply->abort();
            return;
        }
        if (progress)
            progress(total, ResponseOf(*reply));
    });
    waitFor(reply.get());
    // Checked before the reply's own error, which after the abort would only say that the
    // operation was cancelled.
    if (writeFailed)
        throw EHttpError(targetError(target), 0);
    // Takes what is still in the buffer, without a progress call. The body of an error answer
    // lands in the target too, since the status is judged only afterwards.
    if (!copyAvailable(*reply, target, total))
        throw EHttpError(targetError(target), 0);
    const HttpResponse response = ResponseOf(*reply);
    // Both tests are needed: a redirect that is not followed has no network error, yet its status
    // is outside 200 to 299.
    if (reply->error() != QNetworkReply::NoError || !response.successful())
        throw failureOf(*reply);
    return response;
}

HttpResponse HttpClient::Head(const QUrl& url)
{
    std::unique_ptr<QNetworkReply> reply(m_manager.head(request(url)));
    waitFor(reply.get());
    const HttpResponse response = ResponseOf(*reply);
    if (reply->error() != QNetworkReply::NoError || !response.successful())
        throw failureOf(*reply);
    return response;
}

HttpResponse HttpClient::Post(const QUrl& url, const QByteArray& body, const QList<Header>& headers)
{
    QNetworkRequest post = request(url);
    // A header given here replaces one of the same name set by request().
    for (const Header& header : headers)
        post.setRawHeader(header.first, header.second);
    std::unique_ptr<QNetworkReply> reply(m_manager.post(post, body));
    waitFor(reply.get());
    HttpResponse response = ResponseOf(*reply);
    if (response.statusCode == 0)
        throw EHttpError(reply->errorString(), 0);
    response.body = reply->readAll();
    return response;
}

std::unique_ptr<HttpTransfer> HttpClient::StartGet(const QUrl& url, QIODevice& target)
{
    // The constructor is private and open to this class only as a friend, so std::make_unique
    // could not call it.
    return std::unique_ptr<HttpTransfer>(new HttpTransfer(m_manager.get(request(url)), target));
}

HttpTransfer::HttpTransfer(QNetworkReply* reply, QIODevice& target) : m_reply(reply), m_target(target)
{
    m_clock.start();
    connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::readBlock);
    connect(reply, &QNetworkReply::finished, this, &HttpTransfer::finish);
}

HttpTransfer::~HttpTransfer()
{
    if (m_reply) {
        // Disconnected first, because the abort emits finished and would otherwise call back into
        // an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply.data();
    }
}

void HttpTransfer::Abort()
{
    if (!m_running || !m_reply)
        return;
    // Set before the abort, which runs finish() at once; onFinished has therefore been called by
    // the time Abort returns.
    m_result.aborted = true;
    m_reply->abort();
}

void HttpTransfer::readBlock()
{
    if (!m_running || m_result.aborted || !m_result.error.isEmpty())
        return;
    if (!copyAvailable(*m_reply, m_target, m_result.bytesReceived)) {
        m_result.error = targetError(m_target);
        m_reply->abort();
        return;
    }
    if (onBlock)
        onBlock(m_result.bytesReceived);
}

void HttpTransfer::finish()
{
    if (!m_running)
        return;
    // Fetches the remainder while m_running is still true; after the next line readBlock would
    // return without reading.
    readBlock();
    m_running = false;
    m_result.response = ResponseOf(*m_reply);
    if (m_result.error.isEmpty() && !m_result.aborted && m_reply->error() != QNetworkReply::NoError)
        m_result.error = failureOf(*m_reply).Message();
    // This runs inside a signal of the reply, so the reply may only be deleted later. Clearing the
    // pointer keeps the destructor from deleting it a second time.
    m_reply->deleteLater();
    m_reply = nullptr;
    if (onFinished)
        onFinished(m_result);
}
