#include "core/qvnp_file_server_http.h"

#include "platform/dataset/client_data_set.h"
#include "platform/net/http_client.h"
#include "platform/text/delphi_exception.h"

TQvnpHttpMethods::TQvnpHttpMethods(const TQvnpConnectionParams& params)
    : m_base(QvnpServiceUrl(params)), m_http(std::make_unique<HttpClient>())
{
    // Every call carries the ticket's key secrets: it goes to the service's
    // address and nowhere a redirect points.
    m_http->SetFollowRedirects(false);
}

TQvnpHttpMethods::~TQvnpHttpMethods() = default;

void TQvnpHttpMethods::SetTimeout(int milliseconds)
{
    m_http->SetIdleTimeout(milliseconds);
}

TQvnpAnswer TQvnpHttpMethods::Execute(const TQvnpRequest& request)
{
    const TQvnpMethodInfo* method = FindQvnpMethod(request.Method);
    if (!method)
        throw Exception(QStringLiteral("The remote method %1 is not known").arg(request.Method));
    QUrl url = m_base;
    url.setPath(QvnpMethodPath(request.Method));
    const HttpResponse response = m_http->Post(url, QvnpEncodeRequest(request), {{"Content-Type", "application/json"}});
    // A connection closed part-way leaves a body shorter than announced,
    // which is no answer at all (not a malformed one).
    if (response.contentLength >= 0 && response.body.size() < response.contentLength)
        throw Exception(QStringLiteral("The connection to the server closed before the whole answer arrived."));
    if (response.statusCode >= 300 && response.statusCode < 400)
        throw Exception(QStringLiteral("The file service sent the call to another address (%1); redirects are not "
                                       "followed.")
                            .arg(response.statusLine()));
    // A method that raised answers its error text with a failure status;
    // any other failure is reported by its status line.
    if (response.statusCode != 200 && !QvnpIsErrorAnswer(response.body))
        throw Exception(response.statusLine());
    return QvnpDecodeAnswer(*method, response.body);
}

QUrl QvnpServiceUrl(const TQvnpConnectionParams& params)
{
    QUrl url;
    url.setScheme(params.Secure ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(params.HostName);
    // SetupTCPIPConnection has checked the port; an unchecked one never
    // falls back to the scheme's default.
    if (!params.Error.isEmpty())
        throw Exception(params.Error);
    bool numeric = false;
    const int port = params.Port.trimmed().toInt(&numeric);
    if (!numeric || port < 1 || port > 65535)
        throw Exception(QStringLiteral("The file service port \"%1\" is not a port number from 1 to 65535.")
                            .arg(params.Port));
    url.setPort(port);
    return url;
}

void InstallQvnpHttpTransport()
{
    TdmQvnp_FileServerClient::InstallProxyFactory(
        [](const TQvnpConnectionParams& params) -> std::unique_ptr<TdmQvnp_FileServerMethods> {
            return std::make_unique<TQvnpHttpMethods>(params);
        });
}
