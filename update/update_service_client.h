// The update server's one operation the program uses, GetSoftwareUpdateInfo
// of its SOAP interface ISOAPdmMain, called over HTTP.  "Connecting" only
// takes the address (HTTP needs no standing connection); a second check
// disconnects and connects again.
//
//     UpdateServiceClient service(http);
//     service.Connect(address);                       // raises for an address that is no web address
//     int status = 0; QString iniUrl;
//     if (service.GetSoftwareUpdateInfo("Velmor/Qvn", serial, version, status, iniUrl)) ...
#pragma once

#include <QString>
#include <QUrl>

class HttpClient;

class UpdateServiceClient
{
public:
    explicit UpdateServiceClient(HttpClient& http) : m_http(http) { }

    void Connect(const QString& address);
    void Disconnect() { m_url.clear(); }
    bool Connected() const { return m_url.isValid(); }
    QUrl Address() const { return m_url; }

    // The server's result; UpdateStatus and UpdateIniURL get its out
    // values (-1 and empty when the answer lacks them).  Raises Exception
    // when the server cannot be reached or answers with a fault.
    bool GetSoftwareUpdateInfo(const QString& SoftwareName, const QString& SerialNumber, const QString& FileVersion,
                               int& UpdateStatus, QString& UpdateIniURL);

private:
    HttpClient& m_http;
    QUrl m_url;
};
