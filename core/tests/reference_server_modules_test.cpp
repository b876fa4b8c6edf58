// The reference databases' server modules in the table of server modules:
// each interface name gives its own module, and a module made through
// TLdServerDMList keeps its queries on its own file, not the list's.
#include <gtest/gtest.h>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_ld_set_file_server.h"
#include "core/dm_vm_central_opts_server.h"
#include "core/ld_server_dm_list.h"
#include "core/reference_server_modules.h"
#include "core/server_module_registry.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_connection.h"
#include "platform/system/database_provider.h"
#include "testing/reference_fixture.h"

TEST(ReferenceServerModules, AreMadeByInterfaceNameAndReadTheirOwnFile)
{
    ServerModuleRegistry registry;
    RegisterReferenceDbServerModules(registry);
    ReferenceFixture fixture;
    // The connection the list offers: a database without the reference tables.
    TSqlConnection listConnection;
    listConnection.Open(QStringLiteral(":memory:"), TSqlConnection::omCreate);
    TLdServerDMList list(&listConnection, registry);

    const struct
    {
        const char* name;
        ReferenceFile file;
        const char* provider;
        bool (*isItsModule)(TdmLdCustomServer*);
    } cases[] = {
        {"IdmLdMSTFileServer", ReferenceFile::MasterLists, "dspLdMasterLists",
         [](TdmLdCustomServer* m) { return dynamic_cast<TdmLdMSTFileServer*>(m) != nullptr; }},
        {"idmldsetfileserver", ReferenceFile::Setup, "dspCrop",
         [](TdmLdCustomServer* m) { return dynamic_cast<IdmLdSetFileServer*>(m) != nullptr; }},
        {"IdmVmCentralOptsServer", ReferenceFile::CentralOptions, "dspAssociationNames",
         [](TdmLdCustomServer* m) { return dynamic_cast<TdmVmCentralOptsServer*>(m) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<TdmLdCustomServer> module = list.GetServerDataModule(QLatin1String(c.name));
        ASSERT_TRUE(c.isItsModule(module.get()));
        auto* reference = dynamic_cast<ReferenceDatabaseServer*>(module.get());
        ASSERT_TRUE(reference->OpenConnection(fixture.path(c.file), JetOleDbProvider, true))
            << reference->LastConnectError().toStdString();
        module->SetSQLConnection(&listConnection); // as the list does with every module it makes

        TClientDataSet rows(QStringLiteral("cdsRows"));
        rows.SetRemoteServer(module->GetLocalRemoteServer());
        rows.SetProviderName(QLatin1String(c.provider));
        ASSERT_NO_THROW(rows.Open());
        EXPECT_GT(rows.RecordCount(), 0);
    }
}
