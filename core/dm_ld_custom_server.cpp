/*
 * Owns the queries and providers of one server module and hands out plain pointers to them. A
 * derived module fills both lists through the protected creators, and connecting, closing, listing
 * and finding then walk the query list in creation order. Entries are removed only by the
 * destructor.
 */
#include "core/dm_ld_custom_server.h"

#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/sql_query.h"

TdmLdCustomServer::TdmLdCustomServer() = default;

// Providers refer to the queries, so they go first.
TdmLdCustomServer::~TdmLdCustomServer()
{
    m_providers.clear();
    m_dataSets.clear();
}

void TdmLdCustomServer::SetSQLConnection(TSqlConnection* ASqlConnection)
{
    // Reaches only the queries created so far, so it has to run after the module has created its
    // queries.
    for (const auto& dataSet : m_dataSets)
        dataSet->SetConnection(ASqlConnection);
}

TLocalConnection* TdmLdCustomServer::GetLocalRemoteServer()
{
    return nullptr;
}

void TdmLdCustomServer::CloseAllDatasets()
{
    for (const auto& dataSet : m_dataSets)
        dataSet->Close();
}

QList<TSqlQuery*> TdmLdCustomServer::DataSets() const
{
    QList<TSqlQuery*> result;
    for (const auto& dataSet : m_dataSets)
        result.append(dataSet.get());
    return result;
}

TSqlQuery* TdmLdCustomServer::FindDataSet(const QString& name) const
{
    for (const auto& dataSet : m_dataSets) {
        if (dataSet->Name().compare(name, Qt::CaseInsensitive) == 0)
            return dataSet.get();
    }
    return nullptr;
}

TSqlQuery* TdmLdCustomServer::CreateQuery(const QString& name, const QString& sql)
{
    // The vector may move its smart pointers as it grows, but the query stays put, so pointers
    // returned earlier remain valid.
    m_dataSets.push_back(std::make_unique<TSqlQuery>(name));
    m_dataSets.back()->SetSQL(sql);
    return m_dataSets.back().get();
}

TDataSetProvider* TdmLdCustomServer::CreateProvider(const QString& name, TSqlQuery* dataSet, TProviderOptions options,
                                                    TUpdateMode updateMode)
{
    m_providers.push_back(std::make_unique<TDataSetProvider>(name, dataSet));
    m_providers.back()->SetOptions(options);
    m_providers.back()->SetUpdateMode(updateMode);
    return m_providers.back().get();
}
