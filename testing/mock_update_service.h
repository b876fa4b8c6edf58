// The maker's update service as a test stands in for it, on 127.0.0.1: the
// SOAP server answering GetSoftwareUpdateInfo, and the web server of the
// update-information file, the release notes and the setup packages of a
// local and a network installation.  The information file publishes each
// package's address, size and SHA-256 checksum, and is served with its
// signature (its address and ".sig") made with a key pair the service draws
// when it starts: a test trusts it by writing PublicKeyLine() into the
// keyring of its program folder.  Any path's answer can be
// replaced to make the service misbehave (a 404, a cut connection, a slow
// transfer, a package that does not match its checksum).
//
//     MockUpdateService service;
//     service.status = 1;                                  // a newer release exists
//     service.localPackage = "package bytes";
//     write "[Main]\nURL=" + service.SoapAddress() into the override file
//     write service.PublicKeyLine() into <program folder>/VMUpdateKeys.pub
//     service.Replace("/files/local/VMSetup.deb", LoopbackHttpResponse::Status(404, "Not Found"));
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

#include "testing/loopback_http_server.h"

class MockUpdateService
{
public:
    // port 0: a free one.
    explicit MockUpdateService(quint16 port = 0);

    // Every answer back to its default (the requests stay recorded).
    void Reset();

    // The SOAP server's address.
    QString SoapAddress() const;
    QString Url(const QString& path) const { return m_server.Url(path).toString(); }
    LoopbackHttpServer& Server() { return m_server; }

    // The answer of GetSoftwareUpdateInfo: by default True, status 1 and
    // the service's own information file.
    bool result;
    int status;
    // Empty: the address of the service's own information file.
    QString updateIniUrl;
    // Answer with a SOAP fault instead.
    bool fault;

    QByteArray localPackage;
    QByteArray networkPackage;
    QByteArray readme;
    QString version;
    // The information file without its [VMUpdate] section; without the
    // packages' SHA256 keys.
    bool withVersionSection;
    bool withChecksums;

    // The information file as the service serves it, and its signature
    // file (made with the service's key).
    QByteArray UpdateInfoText() const;
    QByteArray UpdateInfoSignature() const;
    // The keyring line of the service's public key.
    QByteArray PublicKeyLine() const;
    // Replaces the answer of one path (GET and HEAD alike).
    void Replace(const QByteArray& path, const LoopbackHttpResponse& response) { m_replaced.insert(path, response); }
    // Changes the answer of one path after it is made; of the requests of
    // that method only, when one is named.
    void Adjust(const QByteArray& path, std::function<void(LoopbackHttpResponse&)> change,
                const QByteArray& method = QByteArray())
    {
        m_adjust.insert(path, {method, std::move(change)});
    }

    // The parameters of the last GetSoftwareUpdateInfo call, by name.
    QHash<QString, QString> lastCall;
    // The SOAPAction header of the last call.
    QByteArray lastSoapAction;

    static const QByteArray soapPath;
    static const QByteArray infoPath;
    static const QByteArray signaturePath;
    static const QByteArray readmePath;
    static const QByteArray localPackagePath;
    static const QByteArray networkPackagePath;

private:
    LoopbackHttpResponse answer(const LoopbackHttpRequest& request);
    LoopbackHttpResponse soapAnswer(const LoopbackHttpRequest& request);

    LoopbackHttpServer m_server;
    QByteArray m_privateKey;
    QByteArray m_publicKey;
    QHash<QByteArray, LoopbackHttpResponse> m_replaced;
    struct Adjustment
    {
        QByteArray method;
        std::function<void(LoopbackHttpResponse&)> change;
    };
    QHash<QByteArray, Adjustment> m_adjust;
};
