// An in-process stand-in for the web edition's remote file service.  While
// the object lives it is the program's transport: every
// TdmQvnp_FileServerClient made meanwhile gets a proxy that records each call
// and answers from a queue of scripted answers per method.  A method called
// with nothing queued for it raises, so a test notices calls it did not
// expect.
//
//     FakeFileServer server;
//     server.queueError("GetGenericCDSasDataSet", "timeout");
//     server.queueDataSet("GetGenericCDSasDataSet", rows);
//     ... code under test ...
//     EXPECT_EQ(server.callCount("GetGenericCDSasDataSet"), 2);
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "core/qvnp_file_server_client.h"

class TClientDataSet;

class FakeFileServer
{
public:
    struct Call
    {
        QString method;
        QStringList args;       // every argument but the streams, as text (objects as compact JSON)
        QByteArray firstStream; // the contents of the first stream passed, if any
    };

    FakeFileServer();
    ~FakeFileServer();
    FakeFileServer(const FakeFileServer&) = delete;
    FakeFileServer& operator=(const FakeFileServer&) = delete;

    // The next `count` connections fail as an unreachable service does.
    void failConnections(int count, const QString& message = QStringLiteral("Connection refused"));
    // Answers of the next call of a method, in order of queueing.
    void queueError(const QString& method, const QString& message);
    // A copy of the rows of an open dataset (its fields and every row).
    void queueDataSet(const QString& method, TClientDataSet& rows);
    // No dataset at all.
    void queueNoDataSet(const QString& method);
    void queueBool(const QString& method, bool value);
    void queueText(const QString& method, const QString& value);
    void queueStream(const QString& method, const QByteArray& contents);
    // The answer of a method whose result is an integer, an object (a
    // QJsonValue) or nothing (any value).
    void queueValue(const QString& method, const QVariant& value);

    // Records a call and answers it from the queue, as a proxy of the fake
    // does; raises Exception for a queued error or nothing queued.
    TQvnpAnswer Serve(const TQvnpRequest& request);

    const QList<Call>& calls() const { return m_calls; }
    int callCount(const QString& method) const;
    // Connections made (successful or not) and proxies still alive.
    int connections() const { return m_connections; }
    int liveProxies() const { return m_liveProxies; }
    // "host:port" of the last connection.
    const QString& lastAddress() const { return m_lastAddress; }

    struct Answer;
    class Proxy;

private:
    friend class Proxy;
    std::unique_ptr<TdmQvnp_FileServerMethods> connect(const TQvnpConnectionParams& params);
    Answer take(const QString& method);
    void enqueue(const QString& method, const Answer& answer);

    QList<Call> m_calls;
    QList<std::pair<QString, std::shared_ptr<Answer>>> m_answers;
    int m_failConnections = 0;
    QString m_connectMessage;
    int m_connections = 0;
    int m_liveProxies = 0;
    QString m_lastAddress;
    TdmQvnp_FileServerClient::ProxyFactory m_previous;
};
