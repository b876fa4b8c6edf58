// The transport of the web edition's remote file service over HTTP(S): each
// method call is one POST of the wire's JSON (qvnp_file_server_wire.h) to
// http(s)://host:port/datasnap/rest/TdmQvnp_FileServerMethods/<Method>.
// "https://" in the service address gives HTTPS, and the server's
// certificate is checked as Qt Network checks it by default (no error is
// ever ignored).  Request bodies carry key secrets: nothing here logs them,
// and no redirect is followed (an answer that sends the call elsewhere fails
// the call), so they reach the configured address only.
//
//     InstallQvnpHttpTransport();          // once, at start-up of the web edition
//     TdmQvnp_FileServerClient client;     // every client made afterwards talks HTTP
#pragma once

#include <QUrl>
#include <memory>

#include "core/qvnp_file_server_client.h"

class HttpClient;

class TQvnpHttpMethods : public TdmQvnp_FileServerMethods
{
public:
    explicit TQvnpHttpMethods(const TQvnpConnectionParams& params);
    ~TQvnpHttpMethods() override;

    // "http(s)://host:port" of the service.
    const QUrl& BaseUrl() const { return m_base; }
    // A call that gets no answer for that long fails.
    void SetTimeout(int milliseconds);

protected:
    TQvnpAnswer Execute(const TQvnpRequest& request) override;

private:
    QUrl m_base;
    std::unique_ptr<HttpClient> m_http;
};

// The service's address of these connection parameters.
QUrl QvnpServiceUrl(const TQvnpConnectionParams& params);

// Makes HTTP(S) the transport of every TdmQvnp_FileServerClient made from
// now on.
void InstallQvnpHttpTransport();
