#include "core/reference_database_server.h"

#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"

ReferenceDatabaseServer::ReferenceDatabaseServer(TSqlConnection::OpenMode openMode) : FOpenMode(openMode)
{ }

ReferenceDatabaseServer::~ReferenceDatabaseServer()
{
    CloseConnection();
}

void ReferenceDatabaseServer::SetSQLConnection(TSqlConnection*)
{
    TdmLdCustomServer::SetSQLConnection(&FConnection);
}

bool ReferenceDatabaseServer::OpenConnection(const QString& sFileName, const QString& ProviderName, bool)
{
    FLastConnectError.clear();
    try {
        if (Connected())
            CloseConnection();
        SetSQLConnection(&FConnection);
        if (SqlDriverForProvider(ProviderName).isEmpty())
            throw Exception(Format(LdTranslate(QStringLiteral("Unknown database provider \"%s\".")), {ProviderName}));
        FConnection.Open(sFileName, FOpenMode);
        // The engine opens any file lazily; only reading the catalogue shows
        // that the file is a database at all.
        SqlStatement catalogue(FConnection, QStringLiteral("select count(*) from sqlite_master"));
        catalogue.step();
        AfterConnect();
        FsFileName = sFileName;
    } catch (const Exception& e) {
        CloseConnection();
        FLastConnectError = e.Message();
    }
    return Connected();
}

void ReferenceDatabaseServer::CloseConnection()
{
    try {
        CloseAllDatasets();
    } catch (...) {
        // Closing runs from the destructor and from a failed open, where the
        // open's own error is the one to report; the connection closes below
        // whatever a dataset did, so nothing is left half open.
    }
    FConnection.Close();
    FsFileName.clear();
}

TSqlQuery* ReferenceDatabaseServer::AddProvider(const QString& providerName, const QString& dataSetName,
                                                const QString& sql, TProviderOptions options, TUpdateMode updateMode)
{
    TSqlQuery* query = CreateQuery(dataSetName, sql);
    FLocalConnection.AddProvider(CreateProvider(providerName, query, options, updateMode));
    return query;
}

TSqlQuery* ReferenceDatabaseServer::AddDetail(const QString& dataSetName, const QString& masterName, const QString& sql)
{
    TSqlQuery* query = CreateQuery(dataSetName, sql);
    query->SetMasterSource(FindDataSet(masterName));
    return query;
}

void ReferenceDatabaseServer::AddQueries(std::initializer_list<QueryDef> queries)
{
    for (const QueryDef& query : queries) {
        const QString sql = QString::fromUtf8(query.sql);
        if (query.provider)
            AddProvider(QLatin1String(query.provider), QLatin1String(query.dataSet), sql, query.options,
                        query.updateMode);
        else
            AddDetail(QLatin1String(query.dataSet), QLatin1String(query.master), sql);
    }
}
