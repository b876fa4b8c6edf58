/*
 * Writes a call as a SOAP envelope, posts it and turns the answer into texts by name. The parser
 * goes through the XML once, forwards: to the Body element, into its first child, which is either
 * a fault or the set of values, and on to the end to prove the document well formed. It only
 * records a fault; the function that makes the call is what raises it, so whoever uses the parser
 * directly has to look at the flag.
 */
#include "platform/net/soap_rpc.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/net/http_client.h"
#include "platform/text/delphi_exception.h"

namespace {
const QString envelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString encodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString xsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString xsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Skips to the next start element of the reader; false at the end.
bool nextStart(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

void readFault(QXmlStreamReader& reader, SoapRpcAnswer& answer)
{
    answer.fault = true;
    // Finds the fault text at any depth. Without one the reader runs to the end and the text stays
    // empty, and CallSoapRpc then falls back to the status line.
    while (nextStart(reader)) {
        if (reader.name() == QLatin1String("faultstring")) {
            answer.faultString = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            return;
        }
    }
}

// The children of the answer element, by local name.
void readValues(QXmlStreamReader& reader, SoapRpcAnswer& answer)
{
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        // Reading a child's text also consumes its end tag, so an end tag seen here is that of the
        // answer element itself.
        if (token == QXmlStreamReader::EndElement)
            return;
        if (token == QXmlStreamReader::StartElement) {
            // Copied before the reader moves on, since the name it hands out is only a view. A
            // repeated name keeps its last text.
            const QString name = reader.name().toString();
            answer.values.insert(name, reader.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
}
} // namespace

QByteArray BuildSoapRpcRequest(const SoapRpcCall& call)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    // Namespaces written before the first element are declared on that element, here Envelope. The
    // prefix xsd must stay as it is, because parameter types such as "xsd:int" carry it as plain
    // text.
    writer.writeNamespace(envelopeNs, QStringLiteral("SOAP-ENV"));
    writer.writeNamespace(xsdNs, QStringLiteral("xsd"));
    writer.writeNamespace(xsiNs, QStringLiteral("xsi"));
    writer.writeNamespace(encodingNs, QStringLiteral("SOAP-ENC"));
    writer.writeStartElement(envelopeNs, QStringLiteral("Envelope"));
    writer.writeStartElement(envelopeNs, QStringLiteral("Body"));
    writer.writeAttribute(envelopeNs, QStringLiteral("encodingStyle"), encodingNs);
    // Body's start tag is still open at this point, so NS1 is declared on Body and the operation
    // element below takes that prefix.
    writer.writeNamespace(call.nameSpace, QStringLiteral("NS1"));
    writer.writeStartElement(call.nameSpace, call.operation);
    for (const SoapRpcParam& param : call.params) {
        writer.writeStartElement(param.name);
        writer.writeAttribute(xsiNs, QStringLiteral("type"), param.xsdType);
        // Escapes markup characters, so a value such as "a < b" needs no preparation by the
        // caller.
        writer.writeCharacters(param.value);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

SoapRpcAnswer ParseSoapRpcAnswer(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    SoapRpcAnswer answer;
    bool inBody = false;
    while (nextStart(reader)) {
        if (!inBody) {
            // Matched by local name and namespace, so the server may choose its own prefix. A Body
            // without children gives an answer with no values and no fault.
            inBody = reader.name() == QLatin1String("Body") && reader.namespaceUri() == envelopeNs;
            continue;
        }
        if (reader.name() == QLatin1String("Fault") && reader.namespaceUri() == envelopeNs)
            readFault(reader, answer);
        else
            readValues(reader, answer);
        break;
    }
    // A fault further on in the document makes the whole answer unusable.
    while (!reader.atEnd())
        reader.readNext();
    // Tested before the missing Body, so that broken XML is reported with the parser's own reason.
    if (reader.hasError())
        throw Exception(QStringLiteral("The server's answer is no valid XML: %1").arg(reader.errorString()));
    if (!inBody)
        throw Exception(QStringLiteral("The server's answer is no SOAP envelope."));
    return answer;
}

SoapRpcAnswer CallSoapRpc(HttpClient& http, const QUrl& url, const QString& soapAction, const SoapRpcCall& call)
{
    const HttpResponse response =
        http.Post(url, BuildSoapRpcRequest(call),
                  {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", '"' + soapAction.toUtf8() + '"'}});
    // A fault comes with status 500; any other failing status has no
    // envelope worth reading.
    if (!response.successful() && response.statusCode != 500)
        throw Exception(response.statusLine());
    SoapRpcAnswer answer;
    try {
        answer = ParseSoapRpcAnswer(response.body);
    } catch (const Exception&) {
        // A 500 may carry a plain error page instead of an envelope; its status line then says
        // more than a complaint about XML.
        if (!response.successful())
            throw Exception(response.statusLine());
        throw;
    }
    // Applies whatever the status, so a fault sent with 200 raises as well.
    if (answer.fault)
        throw Exception(answer.faultString.isEmpty() ? response.statusLine() : answer.faultString);
    return answer;
}
