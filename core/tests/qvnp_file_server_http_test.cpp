#include <gtest/gtest.h>

#include "core/qvnp_file_server_http.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "testing/loopback_http_server.h"

namespace {

TQvnpConnectionParams paramsOf(const LoopbackHttpServer& server)
{
    return SetupTCPIPConnection(QStringLiteral("http://127.0.0.1:%1").arg(server.Port()));
}

// A service answering GetUserData with one row naming the secret it got,
// and EchoString with its argument.
LoopbackHttpResponse serve(const LoopbackHttpRequest& request)
{
    const QString method = QvnpMethodFromPath(QString::fromLatin1(request.path));
    const TQvnpMethodInfo* info = FindQvnpMethod(method);
    LoopbackHttpResponse response;
    if (!info)
        return LoopbackHttpResponse::Status(404, "Not Found");
    const TQvnpRequest call = QvnpDecodeRequest(*info, request.body);
    TQvnpAnswer answer;
    if (method == QLatin1String("GetUserData")) {
        answer.DataSet = std::make_unique<TClientDataSet>();
        answer.DataSet->FieldDefs().Add(QStringLiteral("FirstName"), ftWideString, 40);
        answer.DataSet->CreateDataSet();
        answer.DataSet->Append();
        answer.DataSet->FieldByName(QStringLiteral("FirstName"))->SetAsString(call.Args[0].toString());
        answer.DataSet->Post();
    } else if (method == QLatin1String("EchoString")) {
        answer.Value = call.Args[0];
    } else {
        response.status = 500;
        response.reason = "Internal Server Error";
        response.body = QvnpEncodeError(QStringLiteral("Table 'HdbMainData' is locked"));
        return response;
    }
    response.body = QvnpEncodeAnswer(*info, answer);
    return response;
}

TEST(QvnpHttpTest, CallsArePostsOfJsonWithTheSecretsInTheBody)
{
    LoopbackHttpServer server;
    server.SetHandler(serve);
    TQvnpHttpMethods methods(paramsOf(server));

    TClientDataSet* rows = methods.GetUserData(QStringLiteral("shard-secret"), QStringLiteral("{U}"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("FirstName"))->AsString(), QStringLiteral("shard-secret"));
    EXPECT_EQ(methods.EchoString(QStringLiteral("{00000000-1111-2222-3333-444444444444}")),
              QStringLiteral("{00000000-1111-2222-3333-444444444444}"));

    ASSERT_EQ(server.Requests().size(), 2);
    const LoopbackHttpRequest& first = server.Requests()[0];
    EXPECT_EQ(first.method, QByteArray("POST"));
    EXPECT_EQ(first.path, QByteArray("/datasnap/rest/TdmQvnp_FileServerMethods/GetUserData"));
    EXPECT_EQ(first.headers.value("content-type"), QByteArray("application/json"));
    EXPECT_TRUE(first.body.contains("shard-secret"));
}

TEST(QvnpHttpTest, FailuresRaiseWithTheServicesOrTheTransportsText)
{
    LoopbackHttpServer server;
    server.SetHandler(serve);
    TQvnpHttpMethods methods(paramsOf(server));
    // The method raised on the service.
    try {
        methods.GetListOfAnalysts(QStringLiteral("k"), {}, {}, {}, {});
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Table 'HdbMainData' is locked"));
    }
    // Something in between answered that is no answer of the service.
    server.SetHandler([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response = LoopbackHttpResponse::Status(502, "Bad Gateway");
        response.body = "<html>bad gateway</html>";
        return response;
    });
    try {
        methods.EchoString(QStringLiteral("x"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("HTTP/1.1 502 Bad Gateway"));
    }
    // A 200 whose body is not an answer.
    server.SetHandler([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response;
        response.body = "{}";
        return response;
    });
    EXPECT_THROW(methods.GetUserData(QStringLiteral("s"), QStringLiteral("u")), Exception);
    // The connection closed part-way through the answer.
    server.SetHandler([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response;
        response.body = "{\"result\": [\"x\"]}";
        response.cutAfter = 4;
        return response;
    });
    try {
        methods.EchoString(QStringLiteral("x"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The connection to the server closed before the whole answer arrived."));
    }

    // Nobody listens any more where a server was.
    quint16 port = 0;
    {
        LoopbackHttpServer gone;
        port = gone.Port();
    }
    TQvnpHttpMethods unreachable(SetupTCPIPConnection(QStringLiteral("127.0.0.1:%1").arg(port)));
    EXPECT_THROW(unreachable.EchoString(QStringLiteral("x")), Exception);
}

// A call carries the ticket's key secrets: a service that sends it on to
// another address, even one of the same host, gets an error, and nothing
// reaches the other address.
TEST(QvnpHttpTest, RedirectsAreNotFollowed)
{
    LoopbackHttpServer elsewhere;
    elsewhere.SetHandler(serve);
    LoopbackHttpServer service;
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        service.SetHandler([&](const LoopbackHttpRequest& request) {
            LoopbackHttpResponse response = LoopbackHttpResponse::Status(status, "Moved");
            response.headers << qMakePair(QByteArray("Location"), elsewhere.Url(QString::fromLatin1(request.path))
                                                                      .toString()
                                                                      .toUtf8());
            return response;
        });
        TQvnpHttpMethods methods(paramsOf(service));
        try {
            methods.GetUserData(QStringLiteral("shard-secret"), QStringLiteral("{U}"));
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::number(status))) << e.Message().toStdString();
        }
    }
    EXPECT_TRUE(elsewhere.Requests().isEmpty());
}

TEST(QvnpHttpTest, TheAddressDecidesSchemeHostAndPort)
{
    EXPECT_EQ(QvnpServiceUrl(SetupTCPIPConnection({})).toString(), QStringLiteral("http://localhost:53760"));
    EXPECT_EQ(QvnpServiceUrl(SetupTCPIPConnection(QStringLiteral("https://files.example.test"))).toString(),
              QStringLiteral("https://files.example.test:53760"));
    EXPECT_EQ(QvnpServiceUrl(SetupTCPIPConnection(QStringLiteral("https://[::1]:9443/x"))).toString(),
              QStringLiteral("https://[::1]:9443"));
}

TEST(QvnpHttpTest, InstalledTransportServesEveryClient)
{
    const auto previous = TdmQvnp_FileServerClient::InstallProxyFactory(nullptr);
    InstallQvnpHttpTransport();
    {
        // No address on the command line: this machine's service.
        TdmQvnp_FileServerClient client;
        auto* http = dynamic_cast<TQvnpHttpMethods*>(client.dmQvnp_FileServerMethods());
        ASSERT_NE(http, nullptr);
        EXPECT_EQ(http->BaseUrl().toString(), QStringLiteral("http://localhost:53760"));
    }
    TdmQvnp_FileServerClient::InstallProxyFactory(previous);
}

} // namespace
