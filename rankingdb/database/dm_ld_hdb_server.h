// The server data module of a farm data file's historical (HDB) tables: the
// provider "dspHdbMainData" serves the chosen farm-years, each with the rows
// of every HDB table that belong to it nested inside (the enterprises with
// their expense and item rows nested in turn), and four general providers
// run the SQL text clients send.  TLdServerDMList creates it by the interface
// name "IdmLdHdbServer" and binds every query to the connection of the farm
// file (TDmFarmFileSql); TdmHdbClient is its client.
//
//     RegisterLdHdbServerModule(ServerModuleRegistry::Global());   // at start-up
//     TLdServerDMList servers(farmFile.GetSQLConnection());
//     auto server = servers.GetServerDataModule(TdmHdbClient::GetServerInterface());
#pragma once

#include "core/dm_ld_custom_server.h"
#include "platform/dataset/local_connection.h"

class ServerModuleRegistry;

class IdmLdHdbServer : public virtual IdmLdCustomServer
{ };

class TdmLdHdbServer : public TdmLdCustomServer, public virtual IdmLdHdbServer
{
public:
    TdmLdHdbServer();

    TLocalConnection* GetLocalRemoteServer() override { return &HdbLocalConn; }

private:
    TLocalConnection HdbLocalConn;
};

// Registers TdmLdHdbServer under "IdmLdHdbServer".
void RegisterLdHdbServerModule(ServerModuleRegistry& registry);
