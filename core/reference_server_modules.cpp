/*
 * Fills the given table with three factories, each of which builds a new module when called.
 * Calling this twice for one table replaces the entries, because Register overwrites a name
 * already present.
 */
#include "core/reference_server_modules.h"

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_ld_set_file_server.h"
#include "core/dm_vm_central_opts_server.h"
#include "core/server_module_registry.h"

void RegisterReferenceDbServerModules(ServerModuleRegistry& registry)
{
    registry.Register(QStringLiteral("IdmLdMSTFileServer"), [] { return std::make_shared<TdmLdMSTFileServer>(); });
    registry.Register(QStringLiteral("IdmLdSetFileServer"), [] { return std::make_shared<TdmLdSetFileServer>(); });
    registry.Register(QStringLiteral("IdmVmCentralOptsServer"),
                      [] { return std::make_shared<TdmVmCentralOptsServer>(); });
}
