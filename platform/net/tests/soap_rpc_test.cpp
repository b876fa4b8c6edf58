// SOAP calls: the request envelope read back as a server reads it (values
// with markup in them survive), answers with out values, faults and
// answers that are no envelope, and a call over HTTP with its headers.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "platform/net/http_client.h"
#include "platform/net/soap_rpc.h"
#include "testing/loopback_http_server.h"

namespace {

// The ampersand and angle brackets in Name would break the XML if written unescaped. The HTTP test
// uses this call too and compares the posted body with a fresh build of it.
const SoapRpcCall call{
    "urn:demo-IDemo", "Lookup", {{"Name", "xsd:string", "Tom & <Jerry>"}, {"Count", "xsd:int", "3"}}};

// The body goes in as it stands, without escaping, so a case can supply markup, even broken
// markup. Only the SOAP-ENV prefix is declared here; a body with another prefix has to declare it
// itself, as the first answer does for NS1.
QByteArray envelope(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body>" +
        body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

TEST(SoapRpc, RequestNamesTheOperationInItsNamespaceWithTypedParameters)
{
    const QByteArray xml = BuildSoapRpcRequest(call);
    // The server's view: the operation element and its parameters.
    const SoapRpcAnswer read = ParseSoapRpcAnswer(xml);
    EXPECT_EQ(read.values.value("Name"), "Tom & <Jerry>");
    EXPECT_EQ(read.values.value("Count"), "3");

    // Read once more with Qt's own reader: the round trip above checks only values, and would not
    // show a wrong namespace, type or element order.
    QXmlStreamReader reader(xml);
    QStringList elements;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        elements << reader.namespaceUri().toString() + "|" + reader.name().toString();
        if (reader.name() == QLatin1String("Count")) {
            // The attribute is found by its namespace, whatever its prefix, but its value is
            // compared as text, xsd prefix included.
            EXPECT_EQ(reader.attributes().value("http://www.w3.org/2001/XMLSchema-instance", "type").toString(),
                      "xsd:int");
        }
    }
    // The part before the bar is the namespace: the operation carries the call's own, while the
    // parameters have none.
    EXPECT_EQ(
        elements,
        QStringList({"http://schemas.xmlsoap.org/soap/envelope/|Envelope",
                     "http://schemas.xmlsoap.org/soap/envelope/|Body", "urn:demo-IDemo|Lookup", "|Name", "|Count"}));
}

TEST(SoapRpc, AnswersAreReadByElementName)
{
    struct Case
    {
        const char* name;
        QByteArray xml;
        bool raises;
        bool fault;
        QString faultString;
        QHash<QString, QString> values;
    };
    const Case cases[] = {
        {"out values and result",
         envelope("<NS1:LookupResponse xmlns:NS1=\"urn:demo-IDemo\"><Count>7</Count><Text>a&amp;b</Text>"
                  "<return>true</return></NS1:LookupResponse>"),
         false,
         false,
         "",
         {{"Count", "7"}, {"Text", "a&b"}, {"return", "true"}}},
        {"fault",
         envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>No such "
                  "method</faultstring></SOAP-ENV:Fault>"),
         false,
         true,
         "No such method",
         {}},
        {"no envelope", "<html><body>Gateway</body></html>", true, false, "", {}},
        {"broken XML", envelope("<NS1:LookupResponse><Count>7</NS1:LookupResponse>"), true, false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Where an exception is expected the remaining fields go unused. A fault is not such a
        // case: the parser returns it as an answer, and the exception arises only in CallSoapRpc,
        // as the next test shows.
        if (c.raises) {
            EXPECT_THROW(ParseSoapRpcAnswer(c.xml), Exception);
            continue;
        }
        const SoapRpcAnswer answer = ParseSoapRpcAnswer(c.xml);
        EXPECT_EQ(answer.fault, c.fault);
        EXPECT_EQ(answer.faultString, c.faultString);
        EXPECT_EQ(answer.values, c.values);
    }
}

TEST(SoapRpc, CallPostsTheEnvelopeAndRaisesForFaultsAndOtherStatuses)
{
    LoopbackHttpServer server;
    HttpClient http;
    struct Case
    {
        const char* name;
        int status;
        QByteArray body;
        QString error; // empty: the call succeeds
    };
    const QByteArray ok = envelope("<r><return>false</return></r>");
    const QByteArray fault =
        envelope("<SOAP-ENV:Fault><faultcode>x</faultcode><faultstring>Closed</faultstring></SOAP-ENV:Fault>");
    // A fault's text wins over the status: with status 500 and a fault the error is Closed, and
    // without an envelope it is the status line.
    const Case cases[] = {
        {"answer", 200, ok, ""},
        {"fault with status 500", 500, fault, "Closed"},
        {"status 500 without envelope", 500, "oops", "HTTP/1.1 500 Failed"},
        {"not found", 404, "gone", "HTTP/1.1 404 Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetHandler([&](const LoopbackHttpRequest&) {
            LoopbackHttpResponse response = LoopbackHttpResponse::Status(c.status, c.status == 200 ? "OK" : "Failed");
            response.body = c.body;
            return response;
        });
        try {
            const SoapRpcAnswer answer = CallSoapRpc(http, server.Url("/soap"), "urn:demo-IDemo#Echo", call);
            // Reached only when the call returned, so a case that expects an error fails here; a
            // success case that throws fails in the catch block, against its empty text.
            EXPECT_TRUE(c.error.isEmpty());
            EXPECT_EQ(answer.values.value("return"), "false");
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.error);
        }
    }
    // The first request belongs to the first case. The action was passed without quotes and must
    // arrive within them.
    const LoopbackHttpRequest& sent = server.Requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.headers.value("soapaction"), "\"urn:demo-IDemo#Echo\"");
    EXPECT_EQ(sent.headers.value("content-type"), "text/xml; charset=utf-8");
    EXPECT_EQ(sent.body, BuildSoapRpcRequest(call));
}

} // namespace
