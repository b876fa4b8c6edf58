/*
 * Exercises the client side of the file service without a network: parsing an address, turning
 * method calls into requests, carrying requests and answers through JSON, and building the proxy
 * on demand. Typed calls on WireLoopProxy end in Execute, which encodes and decodes both
 * directions and hands the decoded answer back as the method's result. The proxy factory is shared
 * by the whole process, so a test that replaces it keeps the previous one and puts it back as its
 * last step. Errors are expected as Exception, and in several places their exact text is part of
 * the check.
 */
#include <QBuffer>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

#include "core/qvnp_file_server_client.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "testing/recording_message_sink.h"

namespace {

// Host, port and security come out of one string, and an address that parses leaves Error empty.
// The port stays text throughout, so it is compared as text.
TEST(QvnpConnectionTest, AddressGivesHostPortAndSecurity)
{
    struct Case
    {
        const char* address;
        const char* host;
        const char* port;
        bool secure;
    };
    // Without a port the result is 53760 for every scheme, https included. A port is cut to five
    // characters before it is judged: "123456" becomes "12345", which is in range and accepted.
    // The scheme is matched without regard to case and only https sets Secure. The user part, path
    // and query are dropped, the host keeps its case, and an IPv6 host loses its brackets.
    const Case cases[] = {
        {"", "localhost", "53760", false},
        {"LOCALHOSTQVNP", "localhost", "53760", false},
        {"LocalHostQvnp", "localhost", "53760", false},
        {" localhost ", "localhost", "53760", false},
        // Not the exact text "localhost": the host-and-port path keeps it as written.
        {"LocalHost", "LocalHost", "53760", false},
        {"files.example.test:8080", "files.example.test", "8080", false},
        {"files.example.test:123456", "files.example.test", "12345", false},
        {"http://files.example.test/x", "files.example.test", "53760", false},
        {"http://files.example.test:99/", "files.example.test", "99", false},
        {"https://files.example.test", "files.example.test", "53760", true},
        {"HTTPS://user@Files.Example.test:8443/datasnap?x=1", "Files.Example.test", "8443", true},
        {"https://[::1]:9443", "::1", "9443", true},
        {"tcp://files.example.test:211", "files.example.test", "211", false},
    };
    for (const Case& c : cases) {
        // All rows fail at the same source lines, so the trace is what tells which address was
        // being parsed.
        SCOPED_TRACE(c.address);
        const TQvnpConnectionParams params = SetupTCPIPConnection(QLatin1String(c.address));
        EXPECT_EQ(params.HostName, QLatin1String(c.host));
        EXPECT_EQ(params.Port, QLatin1String(c.port));
        EXPECT_EQ(params.Secure, c.secure);
        EXPECT_TRUE(params.Error.isEmpty()) << params.Error.toStdString();
    }
}

// A bad port does not raise while the address is parsed. The text is stored in Error, and the
// client raises it when it is first asked for its proxy.
TEST(QvnpConnectionTest, APortThatIsNoTcpPortIsRefusedNotReplaced)
{
    struct Case
    {
        const char* address;
        const char* port;
    };
    // "0", "70000" and "99999" are numbers outside 1 to 65535; five digits are not shortened, so
    // they are judged whole. A colon with nothing after it counts as naming an empty port, unlike
    // an address with no colon, which gets 53760.
    const Case cases[] = {
        {"files.example.test:abc", "abc"},      {"files.example.test:70000", "70000"},
        {"files.example.test:0", "0"},          {"files.example.test:", ""},
        {"http://files.example.test:8o/", "8o"}, {"https://user:pw@files.example.test:99999", "99999"},
        {"files.example.test:-1", "-1"},
    };
    int attempts = 0;
    // Installing a factory returns the one it replaces, which is kept for the end of the test. The
    // factory only counts its calls; returning no proxy does no harm as it is not expected to run.
    const auto previous = TdmQvnp_FileServerClient::InstallProxyFactory(
        [&attempts](const TQvnpConnectionParams&) -> std::unique_ptr<TdmQvnp_FileServerMethods> {
            ++attempts;
            return nullptr;
        });
    RecordingMessageSink sink;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const TQvnpConnectionParams params = SetupTCPIPConnection(QLatin1String(c.address));
        EXPECT_EQ(params.Error, QStringLiteral("The file service address names the port \"%1\" on "
                                               "\"files.example.test\", which is not a port number from 1 to 65535.")
                                    .arg(QLatin1String(c.port)));
        // The client is built without arguments, so the address reaches it through the
        // command-line value held by vars. Being declared first, vars also outlives the client.
        TVM_Vars vars(sink, {QStringLiteral("qvnfsurl:") + QLatin1String(c.address)}, QString());
        TdmQvnp_FileServerClient client;
        try {
            client.dmQvnp_FileServerMethods();
            // Reached only when the call returns, which would otherwise let the row pass without
            // any comparison.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), params.Error);
        }
    }
    // Zero after all the rows shows that the stored error is raised before the factory is asked
    // for a connection.
    EXPECT_EQ(attempts, 0);
    // The installed lambda holds a reference to attempts, so it has to be replaced before that
    // local goes out of scope.
    TdmQvnp_FileServerClient::InstallProxyFactory(previous);
}

// A transport that sends every call through the wire's JSON both ways, as
// the HTTP transport and the service do, and records what arrived.
class WireLoopProxy : public TdmQvnp_FileServerMethods
{
public:
    // Requests in call order, as they look after decoding, not as the caller passed them.
    QList<TQvnpRequest> received;

protected:
    // The base class's typed methods arrive here with a name and an argument list. The method's
    // table entry supplies the parameter kinds for decoding the request and the result kind that
    // selects which sort of answer to make up.
    TQvnpAnswer Execute(const TQvnpRequest& request) override
    {
        const TQvnpMethodInfo* method = FindQvnpMethod(request.Method);
        if (!method)
            throw Exception(QStringLiteral("unknown method ") + request.Method);
        // Recording the decoded copy is what makes the test meaningful: an argument that changed
        // its type or place in the JSON would differ from the expected list.
        received << QvnpDecodeRequest(*method, QvnpEncodeRequest(request));
        TQvnpAnswer answer;
        // The single row holds the method's name, so a caller can tell which call produced a
        // dataset. The column has to be defined before CreateDataSet, and Post completes the
        // appended row.
        if (method->Result == TQvnpKind::DataSet) {
            answer.DataSet = std::make_unique<TClientDataSet>();
            answer.DataSet->FieldDefs().Add(QStringLiteral("Method"), ftWideString, 60);
            answer.DataSet->CreateDataSet();
            answer.DataSet->Append();
            answer.DataSet->FieldByName(QStringLiteral("Method"))->SetAsString(request.Method);
            answer.DataSet->Post();
        } else if (method->Result == TQvnpKind::Boolean) {
            answer.Value = true;
        } else if (method->Result == TQvnpKind::Stream) {
            // The bytes of the stream are the method's name, so a test can recognise the answer
            // after it has been through JSON.
            answer.Value = request.Method.toUtf8();
        } else {
            // The remaining kinds answer with the method's name as well. EchoString therefore
            // returns "EchoString" here and not the text it was given.
            answer.Value = request.Method;
        }
        // The answer takes the same trip as the request, so the typed method sees only what JSON
        // preserved.
        return QvnpDecodeAnswer(*method, QvnpEncodeAnswer(*method, answer));
    }
};

// Each row pairs a typed call with the name and arguments that must reach the other side. Argument
// values differ within a call wherever a swap should show, for instance "ten", "org", "br" and
// "usr".
TEST(QvnpMethodsTest, EveryMethodSendsItsNameAndArgumentsInTheServicesOrder)
{
    // One distinct letter for each buffer makes two exchanged stream arguments visible. The
    // buffers are shared by the rows: a is sent by four of them and must arrive as "A" each time,
    // so sending a stream may not depend on where an earlier call left its read position.
    QBuffer a, b, c, d, e;
    a.setData("A");
    b.setData("B");
    c.setData("C");
    d.setData("D");
    e.setData("E");
    for (QBuffer* buffer : {&a, &b, &c, &d, &e})
        buffer->open(QIODevice::ReadOnly);
    using M = TdmQvnp_FileServerMethods;
    // Five restriction arguments as the list calls take them.
    const QVariantList five = {"key", "ten", "org", "br", "usr"};
    // Builds a new list and leaves five as it is. For GetReportOptYears the result is key, ten,
    // org, br, usr and then "0, 1", so extra arguments are expected after the five shared ones.
    const auto plus = [&five](QVariantList more) { return five + more; };
    struct Case
    {
        const char* method;
        std::function<void(M&)> call;
        QVariantList args;
    };
    const QJsonValue sender(QJsonObject{{"type", "Datasnap.DSServer.TDSServerModule"}, {"id", 1}});
    // Wraps the value as a QVariant that holds a QJsonValue. The parameter type first converts a
    // plain QJsonObject, so objects and null end up as the same variant type and can be compared
    // with decoded arguments.
    const auto object = [](const QJsonValue& value) { return QVariant::fromValue(value); };
    const Case cases[] = {
        {"DSServerModuleCreate", [&](M& m) { m.DSServerModuleCreate(sender); }, {object(sender)}},
        {"DSServerModuleDestroy", [](M& m) { m.DSServerModuleDestroy(QJsonValue::Null); }, {object(QJsonValue::Null)}},
        {"fdMarbelConnectionError",
         [&](M& m) {
             // The method takes the exception by non-const reference and so needs a variable. The
             // expected list describes what was sent, whatever the variable holds afterwards.
             QJsonValue error(QJsonObject{{"type", "System.SysUtils.Exception"}});
             m.fdMarbelConnectionError(sender, QJsonValue::Null, error);
         },
         {object(sender), object(QJsonValue::Null), object(QJsonObject{{"type", "System.SysUtils.Exception"}})}},
        {"EchoString", [](M& m) { m.EchoString("{E}"); }, {"{E}"}},
        {"ReverseString", [](M& m) { m.ReverseString("abc"); }, {"abc"}},
        {"GetVersionInfo", [](M& m) { m.GetVersionInfo(); }, {}},
        {"TestConnectToDb", [](M& m) { m.TestConnectToDb("db", true); }, {"db", true}},
        {"TestConnectToShardDb", [](M& m) { m.TestConnectToShardDb("sh", false); }, {"sh", false}},
        {"TestConnectToMarbelDb", [](M& m) { m.TestConnectToMarbelDb("mb", true); }, {"mb", true}},
        {"GetUserFolderLinderoPath", [](M& m) { m.GetUserFolderLinderoPath(); }, {}},
        {"GetUserFolderQvnPath", [](M& m) { m.GetUserFolderQvnPath(); }, {}},
        {"GetUserFolderHostName", [](M& m) { m.GetUserFolderHostName("acct"); }, {"acct"}},
        {"GetUserFolderUserName", [](M& m) { m.GetUserFolderUserName("acct"); }, {"acct"}},
        {"GetUserFolderPassword", [](M& m) { m.GetUserFolderPassword("st"); }, {"st"}},
        {"GetQvnControlTicketData", [](M& m) { m.GetQvnControlTicketData("{T}"); }, {"{T}"}},
        {"GetUserPermissions", [](M& m) { m.GetUserPermissions("sh", "u"); }, {"sh", "u"}},
        {"GetListOfBranchNames", [](M& m) { m.GetListOfBranchNames("sh", "o"); }, {"sh", "o"}},
        {"GetListOfOrgNames", [](M& m) { m.GetListOfOrgNames("sh", "t"); }, {"sh", "t"}},
        {"GetListOfOrgUsers", [](M& m) { m.GetListOfOrgUsers("sh", "t", "o", "b"); }, {"sh", "t", "o", "b"}},
        {"GetOrganizationData", [](M& m) { m.GetOrganizationData("sh", "o"); }, {"sh", "o"}},
        {"GetUserData", [](M& m) { m.GetUserData("sh", "u"); }, {"sh", "u"}},
        {"GetUserLogoStream", [](M& m) { m.GetUserLogoStream("acct", "st", "logo.png"); }, {"acct", "st", "logo.png"}},
        {"SetControlTicketQvnStatusCode",
         [](M& m) { m.SetControlTicketQvnStatusCode("{T}", 3, "done"); },
         {"{T}", 3, "done"}},
        {"StartWhereWithTenantOrgIds",
         [](M& m) { m.StartWhereWithTenantOrgIds("ten", "org", "br", "usr", "HdbMainData"); },
         {"ten", "org", "br", "usr", "HdbMainData"}},
        {"GetDistinctAnalysisType", [](M& m) { m.GetDistinctAnalysisType("key", "ten", "org", "br", "usr"); }, five},
        {"GetReportOptYears", [](M& m) { m.GetReportOptYears("key", "ten", "org", "br", "usr", "0, 1"); },
         plus({"0, 1"})},
        {"GetStateCountyList", [](M& m) { m.GetStateCountyList("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfAnalysts", [](M& m) { m.GetListOfAnalysts("key", "ten", "org", "br", "usr"); }, five},
        {"GetCostMarketCountForCnI",
         [](M& m) { m.GetCostMarketCountForCnI("key", "ten", "org", "br", "usr", 2, 2023); }, plus({2, 2023})},
        {"GetReportOptionGroups", [](M& m) { m.GetReportOptionGroups("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfBranchGuids", [](M& m) { m.GetListOfBranchGuids("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfIncomeItems", [](M& m) { m.GetListOfIncomeItems("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfExpenseItems", [](M& m) { m.GetListOfExpenseItems("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfCropEnterprises", [](M& m) { m.GetListOfCropEnterprises("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfPreviousCrops", [](M& m) { m.GetListOfPreviousCrops("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfCropExpenses", [](M& m) { m.GetListOfCropExpenses("key", "ten", "org", "br", "usr", false); },
         plus({false})},
        {"GetListOfLvstEnterprises", [](M& m) { m.GetListOfLvstEnterprises("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfLvstwithGender", [](M& m) { m.GetListOfLvstwithGender("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfLvstWithShare", [](M& m) { m.GetListOfLvstWithShare("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfLvstExpenses", [](M& m) { m.GetListOfLvstExpenses("key", "ten", "org", "br", "usr", true); },
         plus({true})},
        {"GetListOfLvstFeeds", [](M& m) { m.GetListOfLvstFeeds("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfVaddEnterprises", [](M& m) { m.GetListOfVaddEnterprises("key", "ten", "org", "br", "usr"); }, five},
        {"GetListOfVaddExpenses", [](M& m) { m.GetListOfVaddExpenses("key", "ten", "org", "br", "usr", true); },
         plus({true})},
        {"GetListOfMktChEnterprises", [](M& m) { m.GetListOfMktChEnterprises("key", "ten", "org", "br", "usr"); },
         five},
        {"GetListOfMktChExpenses", [](M& m) { m.GetListOfMktChExpenses("key", "ten", "org", "br", "usr", false); },
         plus({false})},
        {"GetRepControlOpts", [](M& m) { m.GetRepControlOpts("key", "ten", "org"); }, {"key", "ten", "org"}},
        {"PutRepControlOpts",
         [&](M& m) { m.PutRepControlOpts("key", "ten", "org", a); },
         {"key", "ten", "org", QByteArray("A")}},
        {"GetRankRepOptions",
         [](M& m) { m.GetRankRepOptions("key", "ten", "org", "usr", "d"); },
         {"key", "ten", "org", "usr", "d"}},
        {"PutRankRepOptions",
         [&](M& m) { m.PutRankRepOptions("key", "ten", "org", "usr", "d", a); },
         {"key", "ten", "org", "usr", "d", QByteArray("A")}},
        {"GetSummRepOptions",
         [](M& m) { m.GetSummRepOptions("key", "ten", "org", "usr", "d"); },
         {"key", "ten", "org", "usr", "d"}},
        {"PutSummRepOptions",
         [&](M& m) { m.PutSummRepOptions("key", "ten", "org", "usr", "d", b); },
         {"key", "ten", "org", "usr", "d", QByteArray("B")}},
        {"GetErrorChkOptions",
         [](M& m) { m.GetErrorChkOptions("key", "ten", "org", "usr", "d"); },
         {"key", "ten", "org", "usr", "d"}},
        {"PutErrorChkOptions",
         [&](M& m) { m.PutErrorChkOptions("key", "ten", "org", "usr", "d", c); },
         {"key", "ten", "org", "usr", "d", QByteArray("C")}},
        {"CalculateQvnFarmSummaryReport",
         [&](M& m) { m.CalculateQvnFarmSummaryReport("key", 7, true, a, b, c, d, e); },
         {"key", 7, true, QByteArray("A"), QByteArray("B"), QByteArray("C"), QByteArray("D"), QByteArray("E")}},
        {"CalculateQvnStressReportData",
         [&](M& m) { m.CalculateQvnStressReportData("key", false, true, 2, a, b, c, d); },
         {"key", false, true, 2, QByteArray("A"), QByteArray("B"), QByteArray("C"), QByteArray("D")}},
        {"GetGenericCDSasDataSet", [](M& m) { m.GetGenericCDSasDataSet("key", "select 1"); }, {"key", "select 1"}},
        {"QvnPlusGetTenantUpdateList", [](M& m) { m.QvnPlusGetTenantUpdateList("h", "sig"); }, {"h", "sig"}},
        {"UpdateQvnPlusHdbMainData", [](M& m) { m.UpdateQvnPlusHdbMainData("tk", "ten"); }, {"tk", "ten"}},
        {"CreateDatabaseView", [](M& m) { m.CreateDatabaseView("key", "v", "select 1"); }, {"key", "v", "select 1"}},
        {"DropDatabaseView", [](M& m) { m.DropDatabaseView("key", "v"); }, {"key", "v"}},
    };
    // Every method the program calls is among the cases.
    QStringList covered;
    for (const Case& c : cases)
        covered << QLatin1String(c.method);
    // A method added to the table without a row above fails here under its own name, so the two
    // lists have to grow together.
    for (const TQvnpMethodInfo& method : QvnpMethodTable())
        EXPECT_TRUE(covered.contains(QLatin1String(method.Name))) << method.Name;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // A fresh proxy for each row keeps received down to that row's call.
        WireLoopProxy proxy;
        c.call(proxy);
        // Must stop the test on failure, because the next lines index the first element.
        ASSERT_EQ(proxy.received.size(), 1);
        EXPECT_EQ(proxy.received[0].Method, QLatin1String(c.method));
        // Comparing whole lists checks the number of arguments, their order and their values at
        // once.
        EXPECT_EQ(proxy.received[0].Args, c.args);
    }
}

// Datasets and streams come back as plain pointers that the caller does not delete. The proxy owns
// them, so they must not be used after the proxy is gone.
TEST(QvnpMethodsTest, ResultsComeBackAndBelongToTheProxyUntilTheSameMethodRunsAgain)
{
    WireLoopProxy proxy;
    EXPECT_EQ(proxy.EchoString("{x}"), QStringLiteral("EchoString"));
    EXPECT_TRUE(proxy.DropDatabaseView("k", "v"));
    QBuffer none;
    // One empty open buffer can stand for all five stream parameters, since only the answer
    // matters here.
    none.open(QIODevice::ReadOnly);
    QIODevice* stream = proxy.CalculateQvnFarmSummaryReport("k", 1, false, none, none, none, none, none);
    EXPECT_EQ(stream->readAll(), QByteArray("CalculateQvnFarmSummaryReport"));

    TClientDataSet* first = proxy.GetUserData("s", "u");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FieldByName(QStringLiteral("Method"))->AsString(), QStringLiteral("GetUserData"));
    // Another method's result leaves the first alone.
    TClientDataSet* other = proxy.GetOrganizationData("s", "o");
    // The pointers must differ, and the record count then shows that the first dataset still has
    // its one row after the second call.
    EXPECT_NE(other, first);
    EXPECT_EQ(first->RecordCount(), 1);
}

// Decoding either gives an answer of the kind the method declares or raises Exception; a body that
// does not fit is not turned into an empty result.
TEST(QvnpWireTest, ErrorsAndMalformedAnswersRaise)
{
    // One method answers text and the other a dataset, so a result can be valid JSON and still be
    // wrong: the number 12 for the first, the string "rows" for the second.
    const TQvnpMethodInfo& echo = *FindQvnpMethod(QStringLiteral("EchoString"));
    const TQvnpMethodInfo& rows = *FindQvnpMethod(QStringLiteral("GetUserData"));
    struct Case
    {
        const char* name;
        const TQvnpMethodInfo& method;
        QByteArray body;
        const char* message; // empty: any
    };
    // The first row goes through QvnpEncodeError and must come back with its text unchanged. The
    // third is well-formed but its result list is empty, which is different from a list holding
    // null.
    const Case cases[] = {
        {"service error", echo, QvnpEncodeError("Access violation at address 0"), "Access violation at address 0"},
        {"no JSON", echo, "<html>502 Bad Gateway</html>", ""},
        {"no result", echo, R"({"result": []})", ""},
        {"wrong kind", echo, R"({"result": [12]})", ""},
        {"no dataset", rows, R"({"result": ["rows"]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            QvnpDecodeAnswer(c.method, c.body);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            // Tests the first character, so an empty string skips the comparison and the row asks
            // only that something was raised.
            if (*c.message) {
                EXPECT_EQ(e.Message(), QLatin1String(c.message));
            }
        }
    }
    // null is a method's way of answering no dataset.
    EXPECT_EQ(QvnpDecodeAnswer(rows, R"({"result": [null]})").DataSet, nullptr);
    // A call must match its parameters.
    EXPECT_THROW(QvnpDecodeRequest(echo, R"({"_parameters": ["a", "b"]})"), Exception);
    // The count is right this time and the kind is wrong: a boolean where EchoString takes text.
    // The line before has the right kind but two values for one parameter.
    EXPECT_THROW(QvnpDecodeRequest(echo, R"({"_parameters": [true]})"), Exception);
    // This name is not in the method table, so the request is refused while it is being encoded
    // and never becomes a body that could be sent.
    EXPECT_THROW(QvnpEncodeRequest(TQvnpRequest{QStringLiteral("TestGetKeyVaultSecret"), {"s", true}}), Exception);
}

// A client creates its proxy on first use and keeps it only when the factory succeeds. A failure
// must leave it able to try again.
TEST(QvnpClientTest, AFailedConnectionKeepsNoProxyAndTheNextUseTriesAgain)
{
    int attempts = 0;
    const auto previous = TdmQvnp_FileServerClient::InstallProxyFactory(
        [&attempts](const TQvnpConnectionParams&) -> std::unique_ptr<TdmQvnp_FileServerMethods> {
            // The first attempt raises and later ones succeed. The three EchoString calls below
            // run as follows: the first makes attempts 1 and fails, the second makes it 2 and gets
            // a proxy, the third reuses that proxy.
            if (++attempts == 1)
                throw Exception(QStringLiteral("Connection refused"));
            return std::make_unique<WireLoopProxy>();
        });
    {
        // The inner scope ends this client and its proxy before the factory is changed below.
        TdmQvnp_FileServerClient client;
        EXPECT_THROW(client.EchoString("{x}"), Exception);
        EXPECT_EQ(client.EchoString("{x}"), QStringLiteral("EchoString"));
        EXPECT_EQ(client.EchoString("{y}"), QStringLiteral("EchoString"));
    }
    // Three would mean the proxy was rebuilt for a call that already had one; one would mean the
    // failure was remembered.
    EXPECT_EQ(attempts, 2);
    // With no factory installed, asking for the proxy has to raise and not return null.
    TdmQvnp_FileServerClient::InstallProxyFactory(nullptr);
    TdmQvnp_FileServerClient unconnected;
    EXPECT_THROW(unconnected.dmQvnp_FileServerMethods(), Exception);
    TdmQvnp_FileServerClient::InstallProxyFactory(previous);
}

} // namespace
