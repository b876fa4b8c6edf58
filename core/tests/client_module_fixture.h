// A small database with a server and a client module over it, for the
// tests of the data-module framework.  The database lives in memory; its
// tables:
//   MainRec  one main record per key, with the lock columns
//   Items    detail rows with DisplayOrder (plain display order)
//   Lines    rows with DisplayOrder and FromBalanceSheet
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "core/dm_ld_custom_client.h"
#include "core/dm_ld_custom_server.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/local_connection.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_connection.h"

// The three keys differ only in their last digit and sort in the order A, B, C.
inline const QString kKeyA = QStringLiteral("{00000000-0000-0000-0000-00000000000A}");
inline const QString kKeyB = QStringLiteral("{00000000-0000-0000-0000-00000000000B}");
inline const QString kKeyC = QStringLiteral("{00000000-0000-0000-0000-00000000000C}");

// Expects an open database without these tables, since the statements fail on a table that already
// exists. Only MainRec gets rows; Items and Lines start empty.
inline void createFrameworkTables(TSqlConnection& db)
{
    // The check on Amount gives tests a rule the database itself enforces: an update to -1 is
    // refused there. With collate nocase, keys that differ only in letter case count as the same
    // key.
    db.ExecSQL(QStringLiteral(
        "create table MainRec (Main_Guid GUID not null primary key collate nocase, Description varchar(40), "
        "Amount float check (Amount >= 0), Locked boolean, LockedBy varchar(50), DateLocked datetime)"));
    db.ExecSQL(QStringLiteral(
        "create table Items (Item_Guid GUID not null primary key collate nocase, Description varchar(40), "
        "DisplayOrder integer)"));
    db.ExecSQL(QStringLiteral(
        "create table Lines (Line_Guid GUID not null primary key collate nocase, Description varchar(40), "
        "DisplayOrder integer, FromBalanceSheet boolean)"));
    // Index 36 is the last digit before the closing brace of the 38-character key, so kKeyA gets
    // the description "Row A".
    for (const QString& key : {kKeyA, kKeyB, kKeyC})
        db.ExecSQL(QStringLiteral("insert into MainRec (Main_Guid, Description, Amount, Locked) values (?, ?, 1, 0)"),
                   {key, QStringLiteral("Row ") + key.at(36)});
}

// Wraps each query in a provider and adds it to LocalConnection, where client datasets find it by
// provider name. The constructor needs no database; the fixture supplies the connection afterwards
// through SetSQLConnection.
class TdmTestServer : public TdmLdCustomServer
{
public:
    TdmTestServer()
    {
        // The key is a parameter, so this query yields one record at most, while the other queries
        // read whole tables.
        TSqlQuery* sdsMain = CreateQuery(QStringLiteral("sdsMain"),
                                         QStringLiteral("select * from MainRec where Main_Guid = :Main_Guid"));
        // poAllowCommandText lets a client dataset send its own SQL in place of the query's.
        // upWhereKeyOnly finds the row to update by key alone, so a change made to other columns
        // in the meantime does not stop the update.
        LocalConnection.AddProvider(
            CreateProvider(QStringLiteral("dspMain"), sdsMain, poAllowCommandText, upWhereKeyOnly));
        TSqlQuery* sdsItems =
            CreateQuery(QStringLiteral("sdsItems"), QStringLiteral("select * from Items order by DisplayOrder"));
        LocalConnection.AddProvider(CreateProvider(QStringLiteral("dspItems"), sdsItems, {}, upWhereKeyOnly));
        TSqlQuery* sdsLines =
            CreateQuery(QStringLiteral("sdsLines"), QStringLiteral("select * from Lines order by DisplayOrder"));
        LocalConnection.AddProvider(CreateProvider(QStringLiteral("dspLines"), sdsLines, {}, upWhereKeyOnly));
        TSqlQuery* sdsGeneric = CreateQuery(QStringLiteral("sdsGeneric"), QStringLiteral("select * from MainRec"));
        LocalConnection.AddProvider(CreateProvider(QStringLiteral("dspGeneric"), sdsGeneric, poAllowCommandText));
    }
    TLocalConnection* GetLocalRemoteServer() override { return &LocalConnection; }

    TLocalConnection LocalConnection;
};

// Its datasets name the providers of TdmTestServer, so the provider names in both constructors
// have to agree.
class TdmTestClient : public TdmLdCustomClient
{
public:
    // The connection pointer leads into the server object, so the server has to live as long as
    // the client. With withMain false, GetMainCDS answers null, as a client without a main record
    // does.
    TdmTestClient(const std::shared_ptr<TdmLdCustomServer>& server, bool withMain = true)
        : TdmLdCustomClient(server->GetLocalRemoteServer(), server, nullptr, nullptr, 0, QString()),
          m_withMain(withMain)
    {
        cdsMain = CreateClientDataSet(QStringLiteral("cdsMain"), QStringLiteral("dspMain"));
        cdsItems = CreateClientDataSet(QStringLiteral("cdsItems"), QStringLiteral("dspItems"));
        cdsLines = CreateClientDataSet(QStringLiteral("cdsLines"), QStringLiteral("dspLines"));
        cdsList = CreateClientDataSet(QStringLiteral("cdsList"));
        FGenericCDS = CreateClientDataSet(QStringLiteral("cdsGeneric"), QStringLiteral("dspGeneric"));
    }

    static QString GetServerInterface() { return QStringLiteral("IdmTestServer"); }
    QString GetMainTableName() override { return QStringLiteral("MainRec"); }
    QString GetMainTableKeyFieldName() override { return QStringLiteral("Main_Guid"); }
    TClientDataSet* GetMainCDS() override { return m_withMain ? cdsMain : nullptr; }
    QString GetDefaultIndexFieldNames(TClientDataSet* DataSet) override
    {
        // Only cdsList has a default index; for the other datasets the empty answer names none.
        return DataSet == cdsList ? QStringLiteral("Name") : QString();
    }

    void SetShowReconcileDialog(bool value) { FShowReconcileDialog = value; }
    void SetGenericCDS(TClientDataSet* value) { FGenericCDS = value; }

    TClientDataSet* cdsMain;
    TClientDataSet* cdsItems;
    TClientDataSet* cdsLines;
    TClientDataSet* cdsList; // filled at run time, no provider

private:
    bool m_withMain;
};

// A database with the tables, its server module and a client over it.
struct FrameworkFixture
{
    FrameworkFixture()
    {
        // The in-memory database starts empty, so each fixture has its own data and leaves no file
        // behind.
        db.Open(QStringLiteral(":memory:"), TSqlConnection::omCreate);
        createFrameworkTables(db);
        server = std::make_shared<TdmTestServer>();
        // The server's queries are bound before the client exists, so a dataset opened through the
        // client reaches the database.
        server->SetSQLConnection(&db);
        client = std::make_unique<TdmTestClient>(server);
    }

    QString scalar(const QString& sql) const
    {
        TSqlQuery q;
        // The cast is needed because SetConnection takes a non-const pointer while this method is
        // const.
        q.SetConnection(const_cast<TSqlConnection*>(&db));
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() ? QStringLiteral("<none>") : q.Fields()[0]->AsString();
    }

    // Members are destroyed in reverse order: the client goes first, then the server, and the
    // connection they use last. Keep this order of declaration.
    TSqlConnection db;
    std::shared_ptr<TdmTestServer> server;
    std::unique_ptr<TdmTestClient> client;
};
