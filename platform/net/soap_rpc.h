// Remote procedure calls in SOAP 1.1, RPC style with SOAP encoding, as the
// update server's interface speaks it: the call is one element named after
// the operation in the interface's namespace, holding one element per
// parameter with its XML schema type; the answer is one element holding the
// out parameters by name and the result as "return".
//
//     SoapRpcCall call{u"urn:sdmMain-ISOAPdmMain"_s, u"GetSoftwareUpdateInfo"_s,
//                      {{u"SoftwareName"_s, u"xsd:string"_s, name}, ...}};
//     const SoapRpcAnswer answer = CallSoapRpc(http, url, soapAction, call);   // raises Exception
//     answer.values.value(u"return"_s);
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

class HttpClient;

struct SoapRpcParam
{
    QString name;
    // "xsd:string", "xsd:int", "xsd:boolean"
    QString xsdType;
    QString value;
};

struct SoapRpcCall
{
    QString nameSpace;
    QString operation;
    QList<SoapRpcParam> params;
};

struct SoapRpcAnswer
{
    // The answer element's children by local name, with their text.
    QHash<QString, QString> values;
    bool fault = false;
    QString faultString;
};

QByteArray BuildSoapRpcRequest(const SoapRpcCall& call);
// Reads an answer envelope; raises Exception when it is no SOAP envelope
// with a body.
SoapRpcAnswer ParseSoapRpcAnswer(const QByteArray& xml);

// Posts the call and reads its answer.  Raises EHttpError when no answer
// came, Exception with the fault's text for a SOAP fault and with the
// status line for any other answer that is no successful envelope.
SoapRpcAnswer CallSoapRpc(HttpClient& http, const QUrl& url, const QString& soapAction, const SoapRpcCall& call);
