/*
 * Runs the HTTP transport against servers on the loopback address, so requests and answers really
 * cross a connection. A call on TQvnpHttpMethods becomes a POST, the server's handler decodes it
 * with the shared wire functions and answers, and the transport turns the body into a value,
 * dataset or stream, or raises Exception. The servers record what they receive, and tests read
 * those records after the calls to check path and body. The last test goes through the
 * process-wide proxy factory and restores it when done.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

#include "core/qvnp_file_server_http.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "testing/fake_file_server.h"
#include "testing/loopback_file_service.h"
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
    // The last part of the path names the method:
    // "/datasnap/rest/TdmQvnp_FileServerMethods/GetUserData" gives "GetUserData". A name the table
    // does not know is answered with 404 before the body is looked at.
    const QString method = QvnpMethodFromPath(QString::fromLatin1(request.path));
    const TQvnpMethodInfo* info = FindQvnpMethod(method);
    LoopbackHttpResponse response;
    if (!info)
        return LoopbackHttpResponse::Status(404, "Not Found");
    // The body lists bare values without names, so it can be decoded only with the parameter list
    // of the method found above.
    const TQvnpRequest call = QvnpDecodeRequest(*info, request.body);
    TQvnpAnswer answer;
    if (method == QLatin1String("GetUserData")) {
        answer.DataSet = std::make_unique<TClientDataSet>();
        answer.DataSet->FieldDefs().Add(QStringLiteral("FirstName"), ftWideString, 40);
        answer.DataSet->CreateDataSet();
        answer.DataSet->Append();
        // Putting the first argument into the row lets the test see from the answer that the value
        // arrived intact.
        answer.DataSet->FieldByName(QStringLiteral("FirstName"))->SetAsString(call.Args[0].toString());
        answer.DataSet->Post();
    } else if (method == QLatin1String("EchoString")) {
        answer.Value = call.Args[0];
    } else {
        // Every other method in the table ends here, whatever its arguments. The failure test
        // relies on that when it calls GetListOfAnalysts. It returns early because there is no
        // answer to encode.
        response.status = 500;
        response.reason = "Internal Server Error";
        response.body = QvnpEncodeError(QStringLiteral("Table 'HdbMainData' is locked"));
        return response;
    }
    response.body = QvnpEncodeAnswer(*info, answer);
    return response;
}

// The arguments include key secrets, so they may travel in the body but not in the address, which
// is more likely to be written to logs.
TEST(QvnpHttpTest, CallsArePostsOfJsonWithTheSecretsInTheBody)
{
    LoopbackHttpServer server;
    server.SetHandler(serve);
    TQvnpHttpMethods methods(paramsOf(server));

    TClientDataSet* rows = methods.GetUserData(QStringLiteral("shard-secret"), QStringLiteral("{U}"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("FirstName"))->AsString(), QStringLiteral("shard-secret"));
    // The braces and dashes must survive the trip, so the text is compared whole.
    EXPECT_EQ(methods.EchoString(QStringLiteral("{00000000-1111-2222-3333-444444444444}")),
              QStringLiteral("{00000000-1111-2222-3333-444444444444}"));

    // Two calls have to give exactly two requests, with no extra round trip before or between
    // them. It also guards the index below.
    ASSERT_EQ(server.Requests().size(), 2);
    const LoopbackHttpRequest& first = server.Requests()[0];
    EXPECT_EQ(first.method, QByteArray("POST"));
    // Comparing the full path proves that no argument was added to it, neither as a further part
    // nor as a query.
    EXPECT_EQ(first.path, QByteArray("/datasnap/rest/TdmQvnp_FileServerMethods/GetUserData"));
    EXPECT_EQ(first.headers.value("content-type"), QByteArray("application/json"));
    EXPECT_TRUE(first.body.contains("shard-secret"));
}

// One methods object is used while the handler is exchanged beneath it, so each step also shows
// that the failure before it left the object usable.
TEST(QvnpHttpTest, FailuresRaiseWithTheServicesOrTheTransportsText)
{
    LoopbackHttpServer server;
    server.SetHandler(serve);
    TQvnpHttpMethods methods(paramsOf(server));
    // The method raised on the service.
    try {
        // serve has no branch for this method and answers 500 with an encoded error. The text in
        // that body is preferred to the status line.
        methods.GetListOfAnalysts(QStringLiteral("k"), {}, {}, {}, {});
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Table 'HdbMainData' is locked"));
    }
    // Something in between answered that is no answer of the service.
    server.SetHandler([](const LoopbackHttpRequest&) {
        // The HTML cannot be read as an error of the service, so the status line is all that is
        // left to report.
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
        // This is valid JSON with a success status, so only the missing result can make the call
        // fail.
        response.body = "{}";
        return response;
    });
    EXPECT_THROW(methods.GetUserData(QStringLiteral("s"), QStringLiteral("u")), Exception);
    // The connection closed part-way through the answer.
    server.SetHandler([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response;
        // The body is a complete answer for EchoString. Without the cut the call would return "x",
        // so the cut alone is what has to raise.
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
        // The port is taken from a server that is then destroyed at the end of the scope. That
        // gives a number that was free to use a moment ago, with nothing listening on it now, and
        // avoids a fixed port that another program may hold.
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
    // This server answers properly, so a followed redirect would succeed and return a row instead
    // of failing for some unrelated reason. It is declared before service, whose handler refers to
    // it, and so outlives it.
    LoopbackHttpServer elsewhere;
    elsewhere.SetHandler(serve);
    LoopbackHttpServer service;
    // By the HTTP standard 307 and 308 ask for the same POST with its body again, while the others
    // are commonly repeated as a GET. All five have to end in an error.
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        service.SetHandler([&](const LoopbackHttpRequest& request) {
            LoopbackHttpResponse response = LoopbackHttpResponse::Status(status, "Moved");
            // The target keeps the path and changes only the port, so it is as close to the
            // original address as a redirect to another server can be.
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
            // The caller should learn which status stopped the call, for example that the text
            // contains "308".
            EXPECT_TRUE(e.Message().contains(QString::number(status))) << e.Message().toStdString();
        }
    }
    // Nothing clears these records between the rounds, so one check covers all five statuses.
    EXPECT_TRUE(elsewhere.Requests().isEmpty());
}

// The methods no part of the program calls, each once over HTTP against
// the loopback service: the body it sends and what its answer gives back.
TEST(QvnpHttpTest, MethodsNothingCallsYetHaveTheirWireForm)
{
    // The fake holds the queued answers and the service offers them over HTTP. Each answer has to
    // be queued before the call that uses it.
    FakeFileServer answers;
    LoopbackFileService service(answers);
    TQvnpHttpMethods methods(SetupTCPIPConnection(service.Address()));
    const QJsonObject sender{{"type", "Datasnap.DSServer.TDSServerModule"}, {"id", 1}};
    const QJsonObject failure{{"type", "System.SysUtils.Exception"}, {"fields", QJsonObject{{"FMessage", "timeout"}}}};
    // Queues a dataset with one text column and one row, the smallest answer that still has a
    // column name and a value to check.
    const auto queueRow = [&](const char* method, const char* column, const char* value) {
        TClientDataSet rows;
        rows.FieldDefs().Add(QLatin1String(column), ftWideString, 60);
        rows.CreateDataSet();
        rows.Append();
        rows.Fields()[0]->SetAsString(QLatin1String(value));
        rows.Post();
        answers.queueDataSet(QLatin1String(method), rows);
    };
    // Gives column and value as one text, such as "OrgName=Zephyr", so a wrong name and a wrong
    // value both show. A null dataset becomes "none".
    const auto rowsText = [](TClientDataSet* rows) {
        return rows ? rows->Fields()[0]->FieldName() + '=' + rows->Fields()[0]->AsString() : QStringLiteral("none");
    };
    using M = TQvnpHttpMethods;
    // Results are turned into text so that one column can hold them all: a boolean becomes "true"
    // or "false", the count 12 becomes "12", and a method without a result gives "done".
    struct Case
    {
        const char* method;
        const char* parameters; // the body's "_parameters"
        std::function<void()> queue;
        std::function<QString(M&)> call; // the result as text
        QString result;
    };
    // Streams are compared as hex because the first byte is not printable: "\x89PNG" is the bytes
    // 89, 50, 4e, 47 and so reads "89504e47". An empty text argument still takes its place in the
    // list, as StartWhereWithTenantOrgIds shows.
    const QList<Case> cases = {
        {"DSServerModuleCreate", R"([{"type": "Datasnap.DSServer.TDSServerModule", "id": 1}])",
         [&] { answers.queueValue("DSServerModuleCreate", {}); },
         [&](M& m) { m.DSServerModuleCreate(sender); return QStringLiteral("done"); }, "done"},
        {"DSServerModuleDestroy", "[null]", [&] { answers.queueValue("DSServerModuleDestroy", {}); },
         [](M& m) { m.DSServerModuleDestroy(QJsonValue::Null); return QStringLiteral("done"); }, "done"},
        // The handler dealt with the exception: it comes back as none.
        {"fdMarbelConnectionError",
         R"([{"type": "Datasnap.DSServer.TDSServerModule", "id": 1}, null,
             {"type": "System.SysUtils.Exception", "fields": {"FMessage": "timeout"}}])",
         [&] { answers.queueValue("fdMarbelConnectionError", QVariant::fromValue(QJsonValue::Null)); },
         [&](M& m) {
             // A copy is passed because the method writes the service's answer back into this
             // argument. The queued null replaces the object, giving "none"; "kept" would mean the
             // answer was not written back.
             QJsonValue exception(failure);
             m.fdMarbelConnectionError(sender, QJsonValue::Null, exception);
             return exception.isNull() ? QStringLiteral("none") : QStringLiteral("kept");
         },
         "none"},
        {"ReverseString", R"(["abc"])", [&] { answers.queueText("ReverseString", "cba"); },
         [](M& m) { return m.ReverseString("abc"); }, "cba"},
        {"GetVersionInfo", "[]", [&] { answers.queueText("GetVersionInfo", "7.2.0.14"); },
         [](M& m) { return m.GetVersionInfo(); }, "7.2.0.14"},
        {"TestConnectToDb", R"(["HdbKey", true])", [&] { answers.queueBool("TestConnectToDb", true); },
         [](M& m) { return QVariant(m.TestConnectToDb("HdbKey", true)).toString(); }, "true"},
        {"TestConnectToShardDb", R"(["ShardKey", false])", [&] { answers.queueBool("TestConnectToShardDb", false); },
         [](M& m) { return QVariant(m.TestConnectToShardDb("ShardKey", false)).toString(); }, "false"},
        {"TestConnectToMarbelDb", R"(["MarbelKey", true])", [&] { answers.queueBool("TestConnectToMarbelDb", true); },
         [](M& m) { return QVariant(m.TestConnectToMarbelDb("MarbelKey", true)).toString(); }, "true"},
        {"GetUserFolderLinderoPath", "[]", [&] { answers.queueText("GetUserFolderLinderoPath", "\\\\acct\\ld"); },
         [](M& m) { return m.GetUserFolderLinderoPath(); }, "\\\\acct\\ld"},
        {"GetListOfBranchNames", R"(["shard", "{O}"])",
         [&] { queueRow("GetListOfBranchNames", "BranchName", "North"); },
         [&](M& m) { return rowsText(m.GetListOfBranchNames("shard", "{O}")); }, "BranchName=North"},
        {"GetListOfOrgNames", R"(["shard", "{T}"])",
         [&] { queueRow("GetListOfOrgNames", "OrgName", "Zephyr"); },
         [&](M& m) { return rowsText(m.GetListOfOrgNames("shard", "{T}")); }, "OrgName=Zephyr"},
        {"GetUserLogoStream", R"(["acct", "storage", "logo.png"])",
         [&] { answers.queueStream("GetUserLogoStream", "\x89PNG"); },
         [](M& m) { return QString::fromLatin1(m.GetUserLogoStream("acct", "storage", "logo.png")->readAll().toHex()); },
         "89504e47"},
        {"SetControlTicketQvnStatusCode", R"(["{T}", 3, "Loaded"])",
         [&] { answers.queueText("SetControlTicketQvnStatusCode", "0"); },
         [](M& m) { return m.SetControlTicketQvnStatusCode("{T}", 3, "Loaded"); }, "0"},
        {"StartWhereWithTenantOrgIds", R"(["{T}", "{O}", "", "", "HdbMainData"])",
         [&] { answers.queueText("StartWhereWithTenantOrgIds", "WHERE TenantId = '{T}'"); },
         [](M& m) { return m.StartWhereWithTenantOrgIds("{T}", "{O}", "", "", "HdbMainData"); },
         "WHERE TenantId = '{T}'"},
        {"QvnPlusGetTenantUpdateList", R"(["hdr", "sig"])",
         [&] { queueRow("QvnPlusGetTenantUpdateList", "TenantId", "{T}"); },
         [&](M& m) { return rowsText(m.QvnPlusGetTenantUpdateList("hdr", "sig")); }, "TenantId={T}"},
        {"UpdateQvnPlusHdbMainData", R"(["tk", "{T}"])", [&] { answers.queueValue("UpdateQvnPlusHdbMainData", 12); },
         [](M& m) { return QString::number(m.UpdateQvnPlusHdbMainData("tk", "{T}")); }, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Forgets the previous row's request, so the count of one below belongs to this call
        // alone.
        service.Http().ClearRequests();
        c.queue();
        EXPECT_EQ(c.call(methods), c.result);
        ASSERT_EQ(service.Http().Requests().size(), 1);
        const LoopbackHttpRequest& sent = service.Http().Requests()[0];
        EXPECT_EQ(sent.path, "/datasnap/rest/TdmQvnp_FileServerMethods/" + QByteArray(c.method));
        // Both sides are parsed before comparing, so spacing and the order of object keys do not
        // matter while the order of the arguments still does. For GetVersionInfo the expected body
        // is an object whose "_parameters" is an empty list.
        const QJsonDocument expected = QJsonDocument::fromJson("{\"_parameters\": " + QByteArray(c.parameters) + "}");
        // A mistyped row would parse to a null document, and that would compare equal to a sent
        // body that could not be parsed either.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(QJsonDocument::fromJson(sent.body), expected) << sent.body.toStdString();
    }
    // The method that answers a key secret in the clear is not offered.
    EXPECT_EQ(FindQvnpMethod(QStringLiteral("TestGetKeyVaultSecret")), nullptr);
}

TEST(QvnpHttpTest, TheAddressDecidesSchemeHostAndPort)
{
    // An empty address gives the defaults: plain http, localhost and 53760.
    EXPECT_EQ(QvnpServiceUrl(SetupTCPIPConnection({})).toString(), QStringLiteral("http://localhost:53760"));
    // The service's own port is written out even with https, which would otherwise mean 443.
    EXPECT_EQ(QvnpServiceUrl(SetupTCPIPConnection(QStringLiteral("https://files.example.test"))).toString(),
              QStringLiteral("https://files.example.test:53760"));
    // Parsing removed the brackets from the host, and the URL has to put them back, since the
    // colons of "::1" would otherwise run into the port. The path "/x" is not carried over.
    EXPECT_EQ(QvnpServiceUrl(SetupTCPIPConnection(QStringLiteral("https://[::1]:9443/x"))).toString(),
              QStringLiteral("https://[::1]:9443"));
    // A port the address got wrong never becomes the scheme's default.
    for (const char* address : {"files.example.test:abc", "http://files.example.test:65536/"})
        EXPECT_THROW(QvnpServiceUrl(SetupTCPIPConnection(QLatin1String(address))), Exception) << address;
    // These parameters are filled in by hand and have not been through SetupTCPIPConnection, so
    // the URL builder has to judge the port text itself and not rely on Error.
    TQvnpConnectionParams unchecked;
    unchecked.Port = QStringLiteral("x1");
    EXPECT_THROW(QvnpServiceUrl(unchecked), Exception);
}

TEST(QvnpHttpTest, InstalledTransportServesEveryClient)
{
    // Clearing the factory first makes sure that the proxy found below can come only from the
    // transport installed on the next line.
    const auto previous = TdmQvnp_FileServerClient::InstallProxyFactory(nullptr);
    InstallQvnpHttpTransport();
    {
        // No address on the command line: this machine's service.
        TdmQvnp_FileServerClient client;
        // The cast gives null for any other proxy class. The client keeps ownership of the object,
        // so the pointer is valid only inside this scope.
        auto* http = dynamic_cast<TQvnpHttpMethods*>(client.dmQvnp_FileServerMethods());
        ASSERT_NE(http, nullptr);
        EXPECT_EQ(http->BaseUrl().toString(), QStringLiteral("http://localhost:53760"));
    }
    // The client is already gone at this point, so no proxy from the HTTP factory is left in use
    // when the earlier factory returns.
    TdmQvnp_FileServerClient::InstallProxyFactory(previous);
}

} // namespace
