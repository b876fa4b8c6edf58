/*
 * Plays an update service over the loopback server: one handler looks at the request's path and
 * builds the SOAP answer, the information file, its signature, the notes or a package from the
 * public fields. Nothing is prepared ahead, so a field a test changes shows in the next answer.
 * Replaced answers come before the built ones, and adjustments are applied last to whichever
 * answer was chosen. The key pair is drawn once in the constructor and stays the same through
 * Reset.
 */
#include "testing/mock_update_service.h"

#include <QCryptographicHash>

#include "platform/crypto/ed25519_signature.h"
#include "platform/net/soap_rpc.h"
#include "update/update_trust.h"

const QByteArray MockUpdateService::soapPath = "/PellamServer.dll/soap/ISOAPdmMain";
const QByteArray MockUpdateService::infoPath = "/files/ORSELSoftwareUpdateInfo.ini";
const QByteArray MockUpdateService::signaturePath = "/files/ORSELSoftwareUpdateInfo.ini.sig";
const QByteArray MockUpdateService::readmePath = "/files/readme.txt";
const QByteArray MockUpdateService::localPackagePath = "/files/local/VMSetup.deb";
const QByteArray MockUpdateService::networkPackagePath = "/files/network/VMSetup.deb";

namespace {
QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Makes a text fit to stand inside an XML element: an address with "a=1&b=2" is written as
// "a=1&amp;b=2".
QByteArray escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}
} // namespace

MockUpdateService::MockUpdateService(quint16 port) : m_server(port)
{
    const Ed25519KeyPair keys = GenerateEd25519KeyPair();
    m_privateKey = keys.privateKey;
    m_publicKey = keys.publicKey;
    // Gives result, status and the other plain fields their first values, as they have no
    // initializers of their own. It must run before the handler can be asked.
    Reset();
    m_server.SetHandler([this](const LoopbackHttpRequest& request) { return answer(request); });
}

// The keys, lastCall and lastSoapAction stay as they are, so a keyring written from
// PublicKeyLine() before a Reset still fits afterwards.
void MockUpdateService::Reset()
{
    result = true;
    status = 1;
    updateIniUrl.clear();
    fault = false;
    localPackage = "local package\n";
    networkPackage = "network package\n";
    readme = "Release notes of the newest release.\n";
    version = QStringLiteral("2024.1");
    withVersionSection = true;
    withChecksums = true;
    m_replaced.clear();
    m_adjust.clear();
}

QString MockUpdateService::SoapAddress() const
{
    return Url(QString::fromLatin1(soapPath));
}

// Builds the text from the fields as they are now. With the default localPackage, which is 14
// bytes long, its section says Size=14 and carries the checksum of those same bytes. To publish a
// package that does not match, a test replaces or adjusts the package's path, as a changed field
// would change the size and checksum with it.
QByteArray MockUpdateService::UpdateInfoText() const
{
    QByteArray text;
    const auto package = [&](const char* section, const QByteArray& bytes, const QByteArray& path) {
        text += QByteArray("[") + section + "]\nSize=" + QByteArray::number(bytes.size()) +
            "\nInstall=" + Url(QString::fromLatin1(path)).toUtf8() + '\n';
        if (withChecksums)
            text += "SHA256=" + sha256(bytes) + '\n';
    };
    package("LocalInstall", localPackage, localPackagePath);
    package("NetworkInstall", networkPackage, networkPackagePath);
    if (withVersionSection)
        text += "[VMUpdate]\nVersion=" + version.toUtf8() +
            "\nReadMe=" + Url(QString::fromLatin1(readmePath)).toUtf8() + '\n';
    return text;
}

QByteArray MockUpdateService::UpdateInfoSignature() const
{
    // Signs the text built at this moment. A field changed between fetching the file and fetching
    // its signature gives a pair that does not match, and so does a replaced information file,
    // since the signature still covers the built text.
    return SignUpdateInformation(UpdateInfoText(), m_privateKey);
}

QByteArray MockUpdateService::PublicKeyLine() const
{
    return UpdateKeyLine(m_publicKey, QStringLiteral("test key of the update service"));
}

LoopbackHttpResponse MockUpdateService::answer(const LoopbackHttpRequest& request)
{
    LoopbackHttpResponse response;
    if (m_replaced.contains(request.path))
        response = m_replaced.value(request.path);
    else if (request.path == soapPath && request.method == "POST")
        response = soapAnswer(request);
    else if (request.path == infoPath)
        response.body = UpdateInfoText();
    else if (request.path == signaturePath)
        response.body = UpdateInfoSignature();
    else if (request.path == readmePath)
        response.body = readme;
    else if (request.path == localPackagePath)
        response.body = localPackage;
    else if (request.path == networkPackagePath)
        response.body = networkPackage;
    else
        response = LoopbackHttpResponse::Status(404, "Not Found");
    // A path without an adjustment gives an empty function here, which is skipped. An adjustment
    // named for "GET" leaves the answer to a HEAD of the same path alone; one without a method
    // applies to both.
    const Adjustment adjustment = m_adjust.value(request.path);
    if (adjustment.change && (adjustment.method.isEmpty() || adjustment.method == request.method))
        adjustment.change(response);
    return response;
}

LoopbackHttpResponse MockUpdateService::soapAnswer(const LoopbackHttpRequest& request)
{
    // The answer parser reads the call's parameters here. Both values are stored before the fault
    // is looked at, so a call answered with a fault is recorded too.
    lastCall = ParseSoapRpcAnswer(request.body).values;
    lastSoapAction = request.headers.value("soapaction");
    LoopbackHttpResponse response;
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
    const QByteArray head =
        "<?xml version=\"1.0\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
        "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">";
    const QByteArray tail = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    if (fault) {
        // SOAP over HTTP sends a fault with status 500, so the client has to read the body of a
        // failed response.
        response.status = 500;
        response.reason = "Internal Server Error";
        response.body = head +
            "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>The update database "
            "is closed.</faultstring></SOAP-ENV:Fault>" +
            tail;
        return response;
    }
    const QString iniUrl = updateIniUrl.isEmpty() ? Url(QString::fromLatin1(infoPath)) : updateIniUrl;
    response.body = head +
        "<NS1:GetSoftwareUpdateInfoResponse xmlns:NS1=\"urn:sdmMain-ISOAPdmMain\">"
        "<UpdateStatus xsi:type=\"xsd:int\">" +
        QByteArray::number(status) + "</UpdateStatus><UpdateIniURL xsi:type=\"xsd:string\">" + escaped(iniUrl) +
        "</UpdateIniURL><return xsi:type=\"xsd:boolean\">" + (result ? "true" : "false") +
        "</return></NS1:GetSoftwareUpdateInfoResponse>" + tail;
    return response;
}
