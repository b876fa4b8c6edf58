// What the three reference-database server modules (master lists, setup
// database, central options) share: unlike the ranking database's modules
// they own their database connection and open it themselves, from the
// program folder's file and the settings' provider name.
//
//     auto server = std::make_shared<TdmLdMSTFileServer>();
//     if (!server->OpenConnection(progDir + "LdLists.MST", settings.DBProvider, true))
//         ...  // server->LastConnectError() says why
//     TdmVmMstFileClient client(server->GetLocalRemoteServer(), server);
//
// Each module decides how its file is opened: the master lists and the
// central options read-only (the engine refuses every write), the setup
// database writable for the few changes the program makes to it.
#pragma once

#include <QString>
#include <initializer_list>

#include "core/dm_ld_custom_server.h"
#include "platform/dataset/local_connection.h"
#include "platform/sql/sql_connection.h"

class ReferenceDatabaseServer : public TdmLdCustomServer
{
public:
    ~ReferenceDatabaseServer() override;

    // Opens the file (closing the one open before) and binds every query of
    // the module to it.  False when the provider is unknown, the file is
    // missing or is not a database; the module then stays closed and
    // LastConnectError holds the reason.  bReadOnly is not consulted: each
    // module opens its file the one way it is meant to be opened.
    bool OpenConnection(const QString& sFileName, const QString& ProviderName, bool bReadOnly);
    // Closes the file; never raises.
    void CloseConnection();
    bool Connected() const { return FConnection.Connected(); }
    // The file of the open database; empty when closed.
    const QString& FileName() const { return FsFileName; }
    // Why the last OpenConnection failed; empty after a success.
    const QString& LastConnectError() const { return FLastConnectError; }

    TLocalConnection* GetLocalRemoteServer() override { return &FLocalConnection; }
    TSqlConnection& Connection() { return FConnection; }
    // The queries stay on the module's own file whatever connection is
    // offered (a module made by TLdServerDMList is offered the list's).
    void SetSQLConnection(TSqlConnection* ASqlConnection) override;

protected:
    explicit ReferenceDatabaseServer(TSqlConnection::OpenMode openMode);

    // One query of a module: served by its provider, or (provider nullptr)
    // a detail query served nested in each row of its master query.
    struct QueryDef
    {
        const char* provider;
        const char* dataSet;
        const char* sql;
        TProviderOptions options;
        TUpdateMode updateMode;
        const char* master = nullptr;
    };
    // The provider options the modules' queries are designed with.
    static constexpr TProviderOptions noClientText{};
    static constexpr TProviderOptions clientText{poAllowCommandText};
    static constexpr TProviderOptions multiRecord{poAllowCommandText | poAllowMultiRecordUpdates};
    static constexpr TProviderOptions cascade{poAllowCommandText | poCascadeDeletes | poCascadeUpdates |
                                              poAllowMultiRecordUpdates};
    static constexpr TProviderOptions editable{cascade | poAutoRefresh | poPropogateChanges};

    // The queries, in the module's order (a master before its details).
    void AddQueries(std::initializer_list<QueryDef> queries);
    // A query served by a provider of the same module.
    TSqlQuery* AddProvider(const QString& providerName, const QString& dataSetName, const QString& sql,
                           TProviderOptions options, TUpdateMode updateMode);
    // A detail query served nested in each row of its master.
    TSqlQuery* AddDetail(const QString& dataSetName, const QString& masterName, const QString& sql);
    // Runs after the file was opened; a raise closes it again.
    virtual void AfterConnect() { }

private:
    TSqlConnection::OpenMode FOpenMode;
    TSqlConnection FConnection;
    TLocalConnection FLocalConnection;
    QString FsFileName;
    QString FLastConnectError;
};
