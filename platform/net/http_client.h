// The program's HTTP client over Qt Network.  A request either runs to its
// end before the call returns (Get, Head, Post: a local event loop keeps the
// windows painting but takes no user input meanwhile), or runs on while the
// caller goes on (StartGet, for large downloads with a progress display and
// a stop button).  Every request accepts the usual browser types, names the
// client in User-Agent and keeps cookies for the client's life.
//
//     HttpClient http;
//     QFile file(path);  file.open(QIODevice::WriteOnly);
//     http.Get(url, file, [&](qint64 read, const HttpResponse& r) { ... });  // raises EHttpError
//
//     auto transfer = http.StartGet(url, file);
//     transfer->onBlock = [&](qint64 read) { ... };        // after every block written
//     transfer->onFinished = [&](const HttpTransferResult& r) { ... };
//     transfer->Abort();                                    // e.g. the user pressed Stop
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/text/delphi_exception.h"

class QIODevice;
class QNetworkReply;
class QNetworkRequest;

// What the server answered (as far as it got).
struct HttpResponse
{
    int statusCode = 0;
    QString reasonPhrase;
    // The Content-Length header; -1 when the answer has none.
    qint64 contentLength = -1;
    // Sent with "Transfer-Encoding: chunked".
    bool chunked = false;
    // Post only: the answer's body.
    QByteArray body;

    bool successful() const { return statusCode >= 200 && statusCode < 300; }
    // "HTTP/1.1 404 Not Found"
    QString statusLine() const;
};

// A request that failed: no connection, a broken transfer or, for Get and
// Head, an answer with a status of 400 or above.  statusCode is 0 when the
// server gave no answer.
class EHttpError : public Exception
{
public:
    EHttpError(const QString& message, int statusCode) : Exception(message), m_statusCode(statusCode) { }
    int StatusCode() const { return m_statusCode; }

private:
    int m_statusCode;
};

// How a transfer started with StartGet ended.
struct HttpTransferResult
{
    HttpResponse response;
    qint64 bytesReceived = 0;
    // Stopped by Abort.
    bool aborted = false;
    // Why the transfer did not complete; empty when it did (whatever the
    // status).  Also set when the target could not take the data.
    QString error;
};

class HttpTransfer;

class HttpClient
{
public:
    using Progress = std::function<void(qint64 bytesRead, const HttpResponse& response)>;
    using Header = QPair<QByteArray, QByteArray>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A request ends with an error when nothing arrives for that long.
    void SetIdleTimeout(int milliseconds) { m_idleTimeoutMs = milliseconds; }
    // By default a redirect is followed unless it leads from HTTPS to HTTP.
    // Off, no redirect is followed: the request answers the redirect itself
    // (Post returns it; Get and Head raise with its status line), so
    // nothing of the request is sent anywhere but where the caller said.
    void SetFollowRedirects(bool follow) { m_followRedirects = follow; }

    // Fetches url into target, calling progress after every block written.
    HttpResponse Get(const QUrl& url, QIODevice& target, const Progress& progress = {});
    // The headers the server would send for a Get.
    HttpResponse Head(const QUrl& url);
    // Sends body and answers what came back whatever its status; raises only
    // when no answer arrived.
    HttpResponse Post(const QUrl& url, const QByteArray& body, const QList<Header>& headers);

    // Starts fetching url into target; the transfer reports through its
    // callbacks on this thread and must not outlive the client or target.
    std::unique_ptr<HttpTransfer> StartGet(const QUrl& url, QIODevice& target);

private:
    QNetworkRequest request(const QUrl& url) const;
    // Runs a local event loop until reply finished.
    static void waitFor(QNetworkReply* reply);

    QNetworkAccessManager m_manager;
    int m_idleTimeoutMs = 30000;
    bool m_followRedirects = true;
};

class HttpTransfer : public QObject
{
    Q_OBJECT

public:
    ~HttpTransfer() override;

    // Stops the transfer; onFinished follows with aborted set.
    void Abort();
    bool Running() const { return m_running; }
    // Milliseconds since the transfer started.
    qint64 ElapsedMs() const { return m_clock.elapsed(); }

    std::function<void(qint64 bytesReceived)> onBlock;
    std::function<void(const HttpTransferResult& result)> onFinished;

private:
    friend class HttpClient;
    HttpTransfer(QNetworkReply* reply, QIODevice& target);
    void readBlock();
    void finish();

    QPointer<QNetworkReply> m_reply;
    QIODevice& m_target;
    QElapsedTimer m_clock;
    HttpTransferResult m_result;
    bool m_running = true;
};

// The response part of a reply that has its headers.
HttpResponse ResponseOf(const QNetworkReply& reply);
