/*
 * Replaces the program's transport with an in-process one for as long as the object lives. A
 * client's connection goes through connect, which either raises or hands out a Proxy; each request
 * on that proxy reaches Serve, which records it, takes the oldest answer queued for the method and
 * has Proxy::reply turn it into the result kind the method declares. The proxies share the
 * server's queue and counters by reference, so the server must outlive them.
 */
#include "testing/fake_file_server.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"

// The kind decides which member counts: text for Error and Text, data for DataSet and Stream, flag
// for Bool, value for Value, and none for NoDataSet.
struct FakeFileServer::Answer
{
    enum Kind { Error, DataSet, NoDataSet, Bool, Text, Stream, Value } kind = Error;
    QString text;
    QByteArray data;
    bool flag = false;
    QVariant value;
};

class FakeFileServer::Proxy : public TdmQvnp_FileServerMethods
{
public:
    explicit Proxy(FakeFileServer& server) : m_server(server) { ++m_server.m_liveProxies; }
    ~Proxy() override { --m_server.m_liveProxies; }

protected:
    TQvnpAnswer Execute(const TQvnpRequest& request) override { return m_server.Serve(request); }

public:
    [[noreturn]] static void unexpected(const QString& method)
    {
        throw Exception(QStringLiteral("FakeFileServer: the answer queued for %1 is of another kind").arg(method));
    }

    static TQvnpAnswer reply(const TQvnpMethodInfo& method, const Answer& answer)
    {
        const QString name = QLatin1String(method.Name);
        TQvnpAnswer result;
        // The method's declared result picks the case, not the queued answer. A test that queues a
        // Bool for a dataset method therefore gets an exception and not a converted value.
        switch (method.Result) {
        case TQvnpKind::DataSet:
            // Returns with the result's DataSet left unset, which differs from a dataset without
            // rows.
            if (answer.kind == Answer::NoDataSet)
                return result;
            if (answer.kind != Answer::DataSet)
                unexpected(name);
            result.DataSet = std::make_unique<TClientDataSet>(name);
            result.DataSet->SetData(answer.data);
            result.DataSet->SetLogChanges(false);
            result.DataSet->First();
            return result;
        case TQvnpKind::Boolean:
            if (answer.kind != Answer::Bool)
                unexpected(name);
            result.Value = answer.flag;
            return result;
        case TQvnpKind::Stream:
            if (answer.kind != Answer::Stream)
                unexpected(name);
            result.Value = answer.data;
            return result;
        case TQvnpKind::Integer:
        case TQvnpKind::Object:
        case TQvnpKind::None:
            // These three kinds share the Value answer, and the variant is passed on without a
            // check of its type.
            if (answer.kind != Answer::Value)
                unexpected(name);
            result.Value = answer.value;
            return result;
        default:
            if (answer.kind != Answer::Text)
                unexpected(name);
            result.Value = answer.text;
            return result;
        }
    }

private:
    FakeFileServer& m_server;
};

FakeFileServer::FakeFileServer()
{
    // The installed function captures this, so it must not stay in place after the object is gone.
    // The factory it displaces is kept for the destructor.
    m_previous = TdmQvnp_FileServerClient::InstallProxyFactory(
        [this](const TQvnpConnectionParams& params) { return connect(params); });
}

FakeFileServer::~FakeFileServer()
{
    // Nested fakes must be destroyed in reverse order of creation, otherwise a factory of a dead
    // fake would be put back.
    TdmQvnp_FileServerClient::InstallProxyFactory(std::move(m_previous));
}

std::unique_ptr<TdmQvnp_FileServerMethods> FakeFileServer::connect(const TQvnpConnectionParams& params)
{
    // Counting and noting the address come before the failure check, so refused attempts show up
    // in both. After failConnections(2) two attempts raise and the third gets a proxy.
    ++m_connections;
    m_lastAddress = params.HostName + QLatin1Char(':') + params.Port;
    if (m_failConnections > 0) {
        --m_failConnections;
        throw Exception(m_connectMessage);
    }
    return std::make_unique<Proxy>(*this);
}

FakeFileServer::Answer FakeFileServer::take(const QString& method)
{
    // The first match wins, which keeps the order within a method and leaves other methods'
    // answers in place. With A1, B1, A2 queued, a call of B gets B1 and later calls of A get A1,
    // then A2. Names must match exactly, including case.
    for (int i = 0; i < m_answers.size(); ++i) {
        if (m_answers[i].first == method) {
            const Answer answer = *m_answers[i].second;
            m_answers.removeAt(i);
            return answer;
        }
    }
    throw Exception(QStringLiteral("FakeFileServer: nothing queued for %1").arg(method));
}

void FakeFileServer::failConnections(int count, const QString& message)
{
    // Sets the count anew; failures still outstanding from an earlier call are not added.
    m_failConnections = count;
    m_connectMessage = message;
}

void FakeFileServer::enqueue(const QString& method, const Answer& answer)
{
    m_answers.append({method, std::make_shared<Answer>(answer)});
}

void FakeFileServer::queueError(const QString& method, const QString& message)
{
    enqueue(method, {Answer::Error, message, {}, false});
}

void FakeFileServer::queueDataSet(const QString& method, TClientDataSet& rows)
{
    enqueue(method, {Answer::DataSet, {}, rows.Data(), false});
}

void FakeFileServer::queueNoDataSet(const QString& method)
{
    enqueue(method, {Answer::NoDataSet, {}, {}, false});
}

void FakeFileServer::queueBool(const QString& method, bool value)
{
    enqueue(method, {Answer::Bool, {}, {}, value});
}

void FakeFileServer::queueText(const QString& method, const QString& value)
{
    enqueue(method, {Answer::Text, value, {}, false});
}

void FakeFileServer::queueStream(const QString& method, const QByteArray& contents)
{
    enqueue(method, {Answer::Stream, {}, contents, false});
}

void FakeFileServer::queueValue(const QString& method, const QVariant& value)
{
    enqueue(method, {Answer::Value, {}, {}, false, value});
}

int FakeFileServer::callCount(const QString& method) const
{
    int count = 0;
    for (const Call& call : m_calls)
        count += call.method == method ? 1 : 0;
    return count;
}

TQvnpAnswer FakeFileServer::Serve(const TQvnpRequest& request)
{
    const TQvnpMethodInfo* method = FindQvnpMethod(request.Method);
    if (!method)
        throw Exception(QStringLiteral("FakeFileServer: no method %1").arg(request.Method));
    Call record{request.Method, {}, {}};
    bool streamSeen = false;
    for (size_t i = 0; i < method->Params.size(); ++i) {
        const QVariant& value = request.Args.value(int(i));
        switch (method->Params[i].Kind) {
        case TQvnpKind::Stream:
            // Streams never enter args, so later arguments move up: for text, stream, Boolean the
            // Boolean is args[1]. Contents of a second stream are not kept.
            if (!streamSeen)
                record.firstStream = value.toByteArray();
            streamSeen = true;
            break;
        case TQvnpKind::Boolean:
            record.args << (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        case TQvnpKind::Object:
            // A JSON document can't hold a bare number or string, so the value is wrapped in an
            // array and the brackets are cut off again: [5] becomes 5.
            record.args << QString::fromUtf8(
                QJsonDocument(QJsonArray{value.value<QJsonValue>()}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
            break;
        default:
            record.args << value.toString();
            break;
        }
    }
    // Recorded before the answer is taken, so calls that end in a queued error or find nothing
    // queued still count.
    m_calls.append(record);
    const Answer answer = take(request.Method);
    if (answer.kind == Answer::Error)
        throw Exception(answer.text);
    return Proxy::reply(*method, answer);
}
