// Creates server data modules by the name of their interface and binds each
// to one database connection: the ranking database and every farm data file
// get their server modules this way.
//
//     TLdServerDMList servers(&databaseFile.connection());
//     std::shared_ptr<TdmLdCustomServer> server =
//         servers.GetServerDataModule(TdmVelmorDbClient::GetServerInterface());
//     TdmVelmorDbClient client(server->GetLocalRemoteServer(), server, ...);
//
// The connection stays the caller's; the list keeps none of the modules it
// creates (their clients do).
#pragma once

#include <QString>
#include <memory>

class ServerModuleRegistry;
class TdmLdCustomServer;
class TSqlConnection;

class TLdServerDMList
{
public:
    explicit TLdServerDMList(TSqlConnection* ASqlConnection);
    // Creates from another table than the program's (tests).
    TLdServerDMList(TSqlConnection* ASqlConnection, const ServerModuleRegistry& registry);

    // A new module for the interface name, bound to the connection.  Raises
    // Exception "Unable to create server data module (%s)." with the name
    // when no module is registered under it.
    std::shared_ptr<TdmLdCustomServer> GetServerDataModule(const QString& sServerIID) const;

private:
    TSqlConnection* FSqlConnection;
    const ServerModuleRegistry& FRegistry;
};
