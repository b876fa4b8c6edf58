#include "core/qvnp_file_server_client.h"

#include <QIODevice>

#include "core/misc_ld_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"

namespace {

TdmQvnp_FileServerClient::ProxyFactory& installedFactory()
{
    static TdmQvnp_FileServerClient::ProxyFactory factory;
    return factory;
}

} // namespace

TdmQvnp_FileServerMethods::~TdmQvnp_FileServerMethods() = default;

TClientDataSet* TdmQvnp_FileServerMethods::KeepResult(const QString& method, std::unique_ptr<TClientDataSet> result)
{
    std::unique_ptr<TClientDataSet>& slot = m_dataSets[method];
    slot = std::move(result);
    return slot.get();
}

QIODevice* TdmQvnp_FileServerMethods::KeepResult(const QString& method, std::unique_ptr<QIODevice> result)
{
    std::unique_ptr<QIODevice>& slot = m_streams[method];
    slot = std::move(result);
    return slot.get();
}

TdmQvnp_FileServerClient::TdmQvnp_FileServerClient()
{
    GetCommandLineValue(QStringLiteral("qvnplus:"), QStringLiteral("qvnfsurl:"), m_address);
}

TdmQvnp_FileServerClient::~TdmQvnp_FileServerClient() = default;

TdmQvnp_FileServerMethods* TdmQvnp_FileServerClient::dmQvnp_FileServerMethods()
{
    if (!m_methods) {
        const ProxyFactory factory = installedFactory();
        if (!factory)
            throw Exception(LdTranslate(QStringLiteral("Not connected to the remote file service.")));
        m_methods = factory(m_address);
        if (!m_methods)
            throw Exception(LdTranslate(QStringLiteral("Not connected to the remote file service.")));
    }
    return m_methods.get();
}

TdmQvnp_FileServerClient::ProxyFactory TdmQvnp_FileServerClient::InstallProxyFactory(ProxyFactory factory)
{
    ProxyFactory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}
