#include "testing/loopback_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/text/delphi_exception.h"

// One client connection: reads one request, writes the answer as the
// response describes it, then closes.
class LoopbackHttpServer::Connection : public QObject
{
public:
    Connection(QTcpSocket* socket, LoopbackHttpServer& server) : QObject(&server), m_socket(socket), m_server(server)
    {
        // The socket becomes a child of the connection, so the deleteLater on disconnect frees
        // both, also when the client leaves before it is answered.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::read);
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Connection::writeBlock);
    }

private:
    void read()
    {
        if (m_answered)
            return;
        // A request may arrive in several pieces. The buffer keeps them all and is parsed again
        // from its start on each readyRead until head and body are complete.
        m_buffer += m_socket->readAll();
        const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        LoopbackHttpRequest request;
        const QList<QByteArray> lines = m_buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qint64 length = request.headers.value("content-length", "0").toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With headerEnd at 50 and a Content-Length of 10
        // the request is complete at 64 bytes.
        if (m_buffer.size() - headerEnd - 4 < length)
            return;
        request.body = m_buffer.mid(headerEnd + 4, length);
        m_answered = true;
        respond(request);
    }

    void respond(const LoopbackHttpRequest& request)
    {
        m_response = m_server.answer(request);
        QByteArray head = "HTTP/1.1 " + QByteArray::number(m_response.status) + ' ' + m_response.reason + "\r\n";
        for (const auto& [name, value] : m_response.headers)
            head += name + ": " + value + "\r\n";
        if (m_response.chunked) {
            head += "Transfer-Encoding: chunked\r\n";
        } else {
            // Taken before the body is cleared for HEAD or truncated by cutAfter, so the head
            // announces the full size in both cases.
            const qint64 announced =
                m_response.announcedLength >= 0 ? m_response.announcedLength : m_response.body.size();
            head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        m_socket->write(head);
        if (request.method == "HEAD")
            m_response.body.clear();
        if (m_response.cutAfter >= 0)
            m_response.body.truncate(m_response.cutAfter);
        writeBlock();
    }

    void writeBlock()
    {
        // A body of 10 bytes with a blockSize of 4 goes out as 4, 4 and 2 bytes, with m_sent
        // keeping the place between timer calls. An empty block is not written, as a chunk of size
        // 0 would end a chunked body.
        const qsizetype size = m_response.blockSize > 0 ? m_response.blockSize : m_response.body.size();
        const QByteArray block = m_response.body.mid(m_sent, size);
        m_sent += block.size();
        if (!block.isEmpty())
            m_socket->write(m_response.chunked ? QByteArray::number(block.size(), 16) + "\r\n" + block + "\r\n"
                                               : block);
        if (m_sent < m_response.body.size()) {
            m_timer.start(m_response.blockDelayMs);
            return;
        }
        // A cut body ends without the chunked terminator, short of the
        // announced length.
        if (m_response.chunked && m_response.cutAfter < 0)
            m_socket->write("0\r\n\r\n");
        // Qt sends what is still waiting in the write buffer before it closes the socket.
        m_socket->disconnectFromHost();
    }

    QTcpSocket* m_socket;
    LoopbackHttpServer& m_server;
    QByteArray m_buffer;
    bool m_answered = false;
    LoopbackHttpResponse m_response;
    qsizetype m_sent = 0;
    QTimer m_timer;
};

LoopbackHttpResponse LoopbackHttpResponse::Status(int status, const QByteArray& reason)
{
    LoopbackHttpResponse response;
    response.status = status;
    response.reason = reason;
    response.body = reason;
    return response;
}

LoopbackHttpServer::LoopbackHttpServer(quint16 port, QObject* parent) : QObject(parent)
{
    if (!m_server.listen(QHostAddress::LocalHost, port))
        throw Exception(QStringLiteral("The loopback server cannot listen: %1").arg(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

QUrl LoopbackHttpServer::Url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path));
}

void LoopbackHttpServer::accept()
{
    // One signal may stand for several waiting sockets, so all are taken. Each Connection is a
    // child of the server and deletes itself when its socket disconnects.
    while (QTcpSocket* socket = m_server.nextPendingConnection())
        new Connection(socket, *this);
}

LoopbackHttpResponse LoopbackHttpServer::answer(const LoopbackHttpRequest& request)
{
    // Recorded before the handler runs, so a request the handler turns down is in the list too.
    m_requests.append(request);
    return m_handler ? m_handler(request) : LoopbackHttpResponse::Status(404, "Not Found");
}
