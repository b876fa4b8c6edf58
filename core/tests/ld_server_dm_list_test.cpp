// Server data modules created by interface name: the error for a name
// nobody registered, binding to the list's connection, and the module's
// life ending with its last client.
#include <gtest/gtest.h>

#include <QHash>

#include "core/ld_server_dm_list.h"
#include "core/server_module_registry.h"
#include "core/tests/client_module_fixture.h"
#include "platform/text/delphi_text.h"

namespace {

// Each factory makes a new module on every call. The three cover a module with data sets, the
// plain base class, and a factory that yields a null pointer.
ServerModuleRegistry testRegistry()
{
    ServerModuleRegistry registry;
    registry.Register(QStringLiteral("IdmTestServer"), [] { return std::make_shared<TdmTestServer>(); });
    registry.Register(QStringLiteral("IdmBareServer"), [] { return std::make_shared<TdmLdCustomServer>(); });
    registry.Register(QStringLiteral("IdmBrokenServer"), [] { return std::shared_ptr<TdmLdCustomServer>(); });
    return registry;
}

TEST(LdServerDMList, NamesWithoutAModuleRaiseTheTranslatedMessage)
{
    const ServerModuleRegistry registry = testRegistry();
    TSqlConnection db;
    TLdServerDMList list(&db, registry);

    // An unregistered name and a factory that returns nothing must end in the same exception, so
    // callers do not receive a null module.
    for (const QString& name : {QStringLiteral("IdmNobodyServer"), QStringLiteral("IdmBrokenServer")}) {
        try {
            list.GetServerDataModule(name);
            ADD_FAILURE() << "no exception for " << name.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Unable to create server data module (%1).").arg(name));
        }
    }

    // The format text is looked up before the name goes in.
    LdSetTranslationDictionary({{QStringLiteral("Unable to create server data module (%s)."),
                                 QStringLiteral("Servermodul nicht erstellt (%s).")}});
    try {
        list.GetServerDataModule(QStringLiteral("IdmNobodyServer"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Servermodul nicht erstellt (IdmNobodyServer)."));
    }
    // The dictionary outlives this test, so it is emptied again; otherwise later tests in the
    // process would see the German text.
    LdSetTranslationDictionary({});
}

TEST(LdServerDMList, ModulesAreBoundUnopenedAndLiveAsLongAsTheirClient)
{
    const ServerModuleRegistry registry = testRegistry();
    TSqlConnection db;
    db.Open(QStringLiteral(":memory:"), TSqlConnection::omCreate);
    // The in-memory database starts empty; the loads further down need these tables.
    createFrameworkTables(db);
    TLdServerDMList list(&db, registry);

    // Written in lower case although it was registered as IdmTestServer: the lookup ignores case.
    std::shared_ptr<TdmLdCustomServer> server = list.GetServerDataModule(QStringLiteral("idmtestserver"));
    ASSERT_TRUE(server);
    ASSERT_EQ(server->DataSets().size(), 4);
    for (TSqlQuery* query : server->DataSets()) {
        // Each query is already tied to the list's connection but not opened, so creating a module
        // runs no query yet.
        EXPECT_EQ(query->Connection(), &db) << query->Name().toStdString();
        EXPECT_FALSE(query->Active()) << query->Name().toStdString();
    }

    // Observes the module without keeping it alive.
    std::weak_ptr<TdmLdCustomServer> watch = server;
    auto client = std::make_unique<TdmTestClient>(server);
    // Drops the test's own reference. From here on the client alone holds the module, so the load
    // also proves that this is enough.
    server.reset();
    ASSERT_TRUE(client->LoadData(kKeyA)) << client->LoadDataErrMsg.toStdString();
    EXPECT_FALSE(watch.expired()) << "the client keeps its server module";
    client.reset();
    EXPECT_TRUE(watch.expired()) << "the last client released the module";

    // The list is unaffected and serves further modules over the connection.
    std::shared_ptr<TdmLdCustomServer> again = list.GetServerDataModule(QStringLiteral("IdmTestServer"));
    TdmTestClient second(again);
    EXPECT_TRUE(second.LoadData(kKeyB)) << second.LoadDataErrMsg.toStdString();

    server = list.GetServerDataModule(QStringLiteral("IdmTestServer"));
    // Opens one data set first, so that CloseAllDatasets has something to close.
    server->FindDataSet(QStringLiteral("SDSMAIN"))->Open();
    server->CloseAllDatasets();
    for (TSqlQuery* query : server->DataSets())
        EXPECT_FALSE(query->Active());
}

TEST(LdServerDMList, AModuleWithoutLocalConnectionLeavesItsClientsUnbound)
{
    const ServerModuleRegistry registry = testRegistry();
    TSqlConnection db;
    // The list is a temporary that is gone after this statement; the module lives on through the
    // shared pointer.
    std::shared_ptr<TdmLdCustomServer> bare =
        TLdServerDMList(&db, registry).GetServerDataModule(QStringLiteral("IdmBareServer"));
    EXPECT_EQ(bare->GetLocalRemoteServer(), nullptr);

    TdmTestClient client(bare);
    EXPECT_EQ(client.cdsMain->RemoteServer(), nullptr);
    // Without a remote server the load fails by returning false with a message, not by throwing.
    EXPECT_FALSE(client.LoadData(kKeyA));
    EXPECT_FALSE(client.LoadDataErrMsg.isEmpty());
}

} // namespace
