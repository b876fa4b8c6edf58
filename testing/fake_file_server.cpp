#include "testing/fake_file_server.h"

#include <QBuffer>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"

struct FakeFileServer::Answer
{
    enum Kind { Error, DataSet, NoDataSet, Bool, Text, Stream } kind = Error;
    QString text;
    QByteArray data;
    bool flag = false;
};

class FakeFileServer::Proxy : public TdmQvnp_FileServerMethods
{
public:
    explicit Proxy(FakeFileServer& server) : m_server(server) { ++m_server.m_liveProxies; }
    ~Proxy() override { --m_server.m_liveProxies; }

    TClientDataSet* GetGenericCDSasDataSet(const QString& secret, const QString& sql) override
    {
        return dataSet(QStringLiteral("GetGenericCDSasDataSet"), {secret, sql});
    }
    TClientDataSet* GetCostMarketCountForCnI(const QString& secret, const QString& tenant, const QString& org,
                                             const QString& branch, const QString& user, int costMarket,
                                             int year) override
    {
        return dataSet(QStringLiteral("GetCostMarketCountForCnI"),
                       {secret, tenant, org, branch, user, QString::number(costMarket), QString::number(year)});
    }
    bool CreateDatabaseView(const QString& secret, const QString& view, const QString& sql) override
    {
        return flag(QStringLiteral("CreateDatabaseView"), {secret, view, sql});
    }
    bool DropDatabaseView(const QString& secret, const QString& view) override
    {
        return flag(QStringLiteral("DropDatabaseView"), {secret, view});
    }
    TClientDataSet* GetRepControlOpts(const QString& secret, const QString& tenant, const QString& org) override
    {
        return dataSet(QStringLiteral("GetRepControlOpts"), {secret, tenant, org});
    }
    QString PutRepControlOpts(const QString& secret, const QString& tenant, const QString& org,
                              QIODevice& stream) override
    {
        return text(QStringLiteral("PutRepControlOpts"), {secret, tenant, org}, &stream);
    }
    TClientDataSet* GetRankRepOptions(const QString& secret, const QString& tenant, const QString& org,
                                      const QString& user, const QString& desc) override
    {
        return dataSet(QStringLiteral("GetRankRepOptions"), {secret, tenant, org, user, desc});
    }
    QString PutRankRepOptions(const QString& secret, const QString& tenant, const QString& org, const QString& user,
                              const QString& desc, QIODevice& stream) override
    {
        return text(QStringLiteral("PutRankRepOptions"), {secret, tenant, org, user, desc}, &stream);
    }
    TClientDataSet* GetSummRepOptions(const QString& secret, const QString& tenant, const QString& org,
                                      const QString& user, const QString& desc) override
    {
        return dataSet(QStringLiteral("GetSummRepOptions"), {secret, tenant, org, user, desc});
    }
    QString PutSummRepOptions(const QString& secret, const QString& tenant, const QString& org, const QString& user,
                              const QString& desc, QIODevice& stream) override
    {
        return text(QStringLiteral("PutSummRepOptions"), {secret, tenant, org, user, desc}, &stream);
    }
    TClientDataSet* GetErrorChkOptions(const QString& secret, const QString& tenant, const QString& org,
                                       const QString& user, const QString& desc) override
    {
        return dataSet(QStringLiteral("GetErrorChkOptions"), {secret, tenant, org, user, desc});
    }
    QString PutErrorChkOptions(const QString& secret, const QString& tenant, const QString& org, const QString& user,
                               const QString& desc, QIODevice& stream) override
    {
        return text(QStringLiteral("PutErrorChkOptions"), {secret, tenant, org, user, desc}, &stream);
    }
    QIODevice* CalculateQvnFarmSummaryReport(const QString& secret, int columnCode, bool useNetList,
                                             QIODevice& sortByItems, QIODevice&, QIODevice&, QIODevice&,
                                             QIODevice&) override
    {
        const QString method = QStringLiteral("CalculateQvnFarmSummaryReport");
        const Answer answer = call(method, {secret, QString::number(columnCode), boolText(useNetList)}, &sortByItems);
        if (answer.kind != Answer::Stream)
            unexpected(method);
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(answer.data);
        buffer->open(QIODevice::ReadOnly);
        return KeepResult(method, std::unique_ptr<QIODevice>(std::move(buffer)));
    }
    TClientDataSet* CalculateQvnStressReportData(const QString& secret, bool useNetList, bool cni, int marketOrCost,
                                                 QIODevice& usedNetList, QIODevice&, QIODevice&, QIODevice&) override
    {
        return dataSet(QStringLiteral("CalculateQvnStressReportData"),
                       {secret, boolText(useNetList), boolText(cni), QString::number(marketOrCost)}, &usedNetList);
    }

private:
    static QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

    [[noreturn]] static void unexpected(const QString& method)
    {
        throw Exception(QStringLiteral("FakeFileServer: the answer queued for %1 is of another kind").arg(method));
    }

    Answer call(const QString& method, const QStringList& args, QIODevice* stream = nullptr)
    {
        Call record{method, args, {}};
        if (stream) {
            stream->seek(0);
            record.firstStream = stream->readAll();
        }
        m_server.m_calls.append(record);
        Answer answer = m_server.take(method);
        if (answer.kind == Answer::Error)
            throw Exception(answer.text);
        return answer;
    }

    TClientDataSet* dataSet(const QString& method, const QStringList& args, QIODevice* stream = nullptr)
    {
        const Answer answer = call(method, args, stream);
        if (answer.kind == Answer::NoDataSet)
            return KeepResult(method, std::unique_ptr<TClientDataSet>());
        if (answer.kind != Answer::DataSet)
            unexpected(method);
        auto rows = std::make_unique<TClientDataSet>(method);
        rows->SetData(answer.data);
        rows->SetLogChanges(false);
        rows->First();
        return KeepResult(method, std::move(rows));
    }

    bool flag(const QString& method, const QStringList& args)
    {
        const Answer answer = call(method, args);
        if (answer.kind != Answer::Bool)
            unexpected(method);
        return answer.flag;
    }

    QString text(const QString& method, const QStringList& args, QIODevice* stream)
    {
        const Answer answer = call(method, args, stream);
        if (answer.kind != Answer::Text)
            unexpected(method);
        return answer.text;
    }

    FakeFileServer& m_server;
};

FakeFileServer::FakeFileServer()
{
    m_previous =
        TdmQvnp_FileServerClient::InstallProxyFactory([this](const QString& address) { return connect(address); });
}

FakeFileServer::~FakeFileServer()
{
    TdmQvnp_FileServerClient::InstallProxyFactory(std::move(m_previous));
}

std::unique_ptr<TdmQvnp_FileServerMethods> FakeFileServer::connect(const QString& address)
{
    ++m_connections;
    m_lastAddress = address;
    if (m_failConnections > 0) {
        --m_failConnections;
        throw Exception(m_connectMessage);
    }
    return std::make_unique<Proxy>(*this);
}

FakeFileServer::Answer FakeFileServer::take(const QString& method)
{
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

int FakeFileServer::callCount(const QString& method) const
{
    int count = 0;
    for (const Call& call : m_calls)
        count += call.method == method ? 1 : 0;
    return count;
}
