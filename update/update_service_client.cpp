/*
 * Keeps one checked address and sends the update query to it as a SOAP call. Connect only parses
 * and stores the address, with no network traffic, and GetSoftwareUpdateInfo raises unless a
 * Connect has succeeded before it.
 */
#include "update/update_service_client.h"

#include "platform/net/soap_rpc.h"
#include "platform/text/delphi_exception.h"
#include "update/update_constants.h"

void UpdateServiceClient::Connect(const QString& address)
{
    // Cleared before the check, so a refused address leaves the client disconnected rather than
    // still pointing at the previous server.
    m_url.clear();
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw Exception(QStringLiteral("\"%1\" is no address of an update server.").arg(address));
    m_url = url;
}

bool UpdateServiceClient::GetSoftwareUpdateInfo(const QString& SoftwareName, const QString& SerialNumber,
                                                const QString& FileVersion, int& UpdateStatus, QString& UpdateIniURL)
{
    if (!Connected())
        throw Exception(QStringLiteral("Not connected to an update server."));
    const QString xsdString = QStringLiteral("xsd:string");
    // The two out values are sent as parameters too, with whatever the caller put in them.
    const SoapRpcCall call{kUpdateServerNamespace,
                           kGetSoftwareUpdateInfo,
                           {{QStringLiteral("SoftwareName"), xsdString, SoftwareName},
                            {QStringLiteral("SerialNumber"), xsdString, SerialNumber},
                            {QStringLiteral("FileVersion"), xsdString, FileVersion},
                            {QStringLiteral("UpdateStatus"), QStringLiteral("xsd:int"), QString::number(UpdateStatus)},
                            {QStringLiteral("UpdateIniURL"), xsdString, UpdateIniURL}}};
    const SoapRpcAnswer answer = CallSoapRpc(m_http, m_url, kUpdateServerSoapAction, call);

    // A missing or non-numeric status fails toInt, so it becomes usStatusUnknown instead of
    // passing for 0.
    bool ok = false;
    const int status = answer.values.value(QStringLiteral("UpdateStatus")).trimmed().toInt(&ok);
    UpdateStatus = ok ? status : usStatusUnknown;
    UpdateIniURL = answer.values.value(QStringLiteral("UpdateIniURL")).trimmed();
    // XML Schema writes a true boolean as "true" or "1"; anything else, a missing value included,
    // counts as false.
    const QString result = answer.values.value(QStringLiteral("return")).trimmed().toLower();
    return result == QLatin1String("true") || result == QLatin1String("1");
}
