// Base of every server data module: the in-process "server" of one
// database, holding the queries of that database and one provider for each
// query that client modules may fetch.  A concrete module creates its
// queries and providers in its constructor, registers the providers with
// its own local connection and answers that connection:
//
//     class TdmExampleServer : public TdmLdCustomServer, public virtual IdmExampleServer
//     {
//     public:
//         TdmExampleServer()
//         {
//             TSqlQuery* sdsCrop = CreateQuery("sdsCrop", "select * from Crop where Crop_Guid = :Crop_Guid");
//             LocalConnection.AddProvider(CreateProvider("dspCrop", sdsCrop, poAllowCommandText, upWhereKeyOnly));
//         }
//         TLocalConnection* GetLocalRemoteServer() override { return &LocalConnection; }
//     private:
//         TLocalConnection LocalConnection;
//     };
//
// A module lives as long as someone holds its shared pointer: the client
// module it was given to keeps it for its whole life, so the last client
// released frees the module with its queries and providers.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "core/intf_ld_custom_server.h"
#include "platform/dataset/field_type.h"

class TDataSetProvider;
class TSqlConnection;
class TSqlQuery;

class TdmLdCustomServer : public virtual IdmLdCustomServer
{
public:
    TdmLdCustomServer();
    ~TdmLdCustomServer() override;
    TdmLdCustomServer(const TdmLdCustomServer&) = delete;
    TdmLdCustomServer& operator=(const TdmLdCustomServer&) = delete;

    // Binds every query of the module to the connection; none is opened.
    // May be called again at any time to rebind.
    virtual void SetSQLConnection(TSqlConnection* ASqlConnection);
    // The base module has no local connection.
    TLocalConnection* GetLocalRemoteServer() override;
    virtual void CloseAllDatasets();

    // The module's queries in the order they were created.
    QList<TSqlQuery*> DataSets() const;
    // The query of that name (any letter case), nullptr when none.
    TSqlQuery* FindDataSet(const QString& name) const;

protected:
    // A query owned by the module; details link to it with SetMasterSource.
    TSqlQuery* CreateQuery(const QString& name, const QString& sql);
    // A provider owned by the module, serving `dataSet`; the module still
    // has to add it to its local connection.
    TDataSetProvider* CreateProvider(const QString& name, TSqlQuery* dataSet, TProviderOptions options,
                                     TUpdateMode updateMode = upWhereAll);

private:
    std::vector<std::unique_ptr<TSqlQuery>> m_dataSets;
    std::vector<std::unique_ptr<TDataSetProvider>> m_providers;
};
