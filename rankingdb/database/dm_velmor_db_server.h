// The server data module of the open ranking database: one query and one
// provider per table or purpose, which the ranking client TdmVelmorDbClient
// binds its datasets to by provider name, plus the one call of its own,
// dropping a view.  It opens no connection itself: TLdServerDMList creates it
// by the interface name "IdmVelmorDbServer" and binds every query to the
// connection of the open database file object, and it stays bound to that
// connection while files are opened and closed on it.
//
//     RegisterRankingDbServerModules(ServerModuleRegistry::Global());   // at start-up
//     TLdServerDMList servers(&databaseFile.Connection());
//     auto server = servers.GetServerDataModule("IdmVelmorDbServer");
#pragma once

#include <QString>

#include "core/dm_ld_custom_server.h"
#include "platform/dataset/local_connection.h"

class ServerModuleRegistry;

class IdmVelmorDbServer : public virtual IdmLdCustomServer
{
public:
    // Drops the view of that name; any error (no such view, a name that is
    // not a plain name) is ignored.
    virtual void DropStoredQuery(const QString& sViewName) = 0;
};

class TdmVelmorDbServer : public TdmLdCustomServer, public virtual IdmVelmorDbServer
{
public:
    TdmVelmorDbServer();

    void SetSQLConnection(TSqlConnection* ASqlConnection) override;
    TLocalConnection* GetLocalRemoteServer() override { return &VmDbLocalConn; }
    void DropStoredQuery(const QString& sViewName) override;

    // The connection the queries are bound to (nullptr before binding), for
    // work that must run in one transaction.
    TSqlConnection* SQLConnection() const { return m_connection; }

    // The query text of a farm table's dataset: its rows of the farm-years
    // with that benchmark identifier (with year), or of the farm data file
    // (:Farm_Guid).
    static QString FarmTableSql(const QString& tableName);

private:
    TLocalConnection VmDbLocalConn;
    TSqlQuery* adqExecuteOnly = nullptr;
    TSqlConnection* m_connection = nullptr;
};

// Registers the ranking database's server modules ("IdmVelmorDbServer",
// "IdmBsSumEditServer") in the table.
void RegisterRankingDbServerModules(ServerModuleRegistry& registry);
