// A small HTTP/1.1 server on 127.0.0.1 for tests of network clients: it
// answers every request through one handler, one request per connection,
// and can misbehave on purpose (send in slow blocks, in chunks, announce
// more than it sends, cut the connection half-way).  It runs on the test's
// own thread: a client that waits in a local event loop is served meanwhile.
//
//     LoopbackHttpServer server;                       // listens on a free port
//     server.SetHandler([](const LoopbackHttpRequest& r) {
//         LoopbackHttpResponse answer;
//         answer.body = "hello";
//         return answer;
//     });
//     http.Get(server.Url("/file"), target);
//     server.Requests().first().method == "GET";
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>
#include <functional>

struct LoopbackHttpRequest
{
    QByteArray method;
    // The path with its query, as sent: "/soap?x=1".
    QByteArray path;
    // Header names in lower case.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
};

struct LoopbackHttpResponse
{
    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Sent with "Transfer-Encoding: chunked" (no Content-Length).
    bool chunked = false;
    // The Content-Length sent; -1 for the body's size.
    qint64 announcedLength = -1;
    // The connection is cut after this many body bytes; -1 sends them all.
    qint64 cutAfter = -1;
    // The body goes out in blocks of this size, blockDelayMs apart; 0 sends
    // it at once.
    int blockSize = 0;
    int blockDelayMs = 0;

    static LoopbackHttpResponse Status(int status, const QByteArray& reason);
};

class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<LoopbackHttpResponse(const LoopbackHttpRequest&)>;

    // Listens on 127.0.0.1 on that port (0: a free one); raises Exception
    // when it cannot.
    explicit LoopbackHttpServer(quint16 port = 0, QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    quint16 Port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>" + path.
    QUrl Url(const QString& path) const;
    // Every request answered so far, in order.
    const QList<LoopbackHttpRequest>& Requests() const { return m_requests; }
    void ClearRequests() { m_requests.clear(); }

private:
    class Connection;
    void accept();
    LoopbackHttpResponse answer(const LoopbackHttpRequest& request);

    QTcpServer m_server;
    Handler m_handler;
    QList<LoopbackHttpRequest> m_requests;
};
