/*
 * Turns an interface name into a server module by finding its factory in the registry, running it
 * and binding the result to the connection.
 */
#include "core/ld_server_dm_list.h"

#include "core/dm_ld_custom_server.h"
#include "core/server_module_registry.h"
#include "platform/text/delphi_text.h"

TLdServerDMList::TLdServerDMList(TSqlConnection* ASqlConnection)
    : TLdServerDMList(ASqlConnection, ServerModuleRegistry::Global())
{ }

// The registry is held by reference, so it must outlive this list.
TLdServerDMList::TLdServerDMList(TSqlConnection* ASqlConnection, const ServerModuleRegistry& registry)
    : FSqlConnection(ASqlConnection), FRegistry(registry)
{ }

std::shared_ptr<TdmLdCustomServer> TLdServerDMList::GetServerDataModule(const QString& sServerIID) const
{
    std::shared_ptr<TdmLdCustomServer> module;
    if (const ServerModuleRegistry::Factory factory = FRegistry.Find(sServerIID))
        module = factory();
    // Catches both an unknown name and a factory that returned nothing.
    if (!module)
        throw Exception(Format(LdTranslate(QStringLiteral("Unable to create server data module (%s).")), {sServerIID}));
    module->SetSQLConnection(FSqlConnection);
    return module;
}
