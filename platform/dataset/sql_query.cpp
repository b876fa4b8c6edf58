/*
 * Holds SQL text with its parameters and either opens it into in-memory rows or executes it as a
 * statement. Opening ends in InternalOpen, which reads the whole result through SqlFetch or
 * attaches the single portion that OpenInPortions left in m_portion. Master and detail queries
 * hold plain pointers to each other, so SetMasterSource and the destructor keep both ends in step.
 */
#include "platform/dataset/sql_query.h"

#include <QScopeGuard>
#include <algorithm>

#include "platform/dataset/sql_fetch.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"

TSqlQuery::TSqlQuery(const QString& name) : TDataSet(name)
{ }

TSqlQuery::~TSqlQuery()
{
    SetMasterSource(nullptr);
    for (TSqlQuery* detail : m_details)
        detail->m_master = nullptr;
}

void TSqlQuery::SetSQL(const QString& sql)
{
    Close();
    m_sql = sql;
    TParams params;
    for (const QString& name : SqlParamNames(sql)) {
        TParam* param = params.CreateParam(ftUnknown, name);
        if (const TParam* old = m_params.FindParam(name)) {
            param->SetDataType(old->DataType());
            param->SetValue(old->Value());
        }
    }
    m_params = params;
}

void TSqlQuery::SetMasterSource(TSqlQuery* master)
{
    if (m_master == master)
        return;
    if (m_master) {
        auto& list = m_master->m_details;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    m_master = master;
    if (master)
        master->m_details.push_back(this);
}

void TSqlQuery::InternalOpen()
{
    if (m_portion) {
        attachStore(std::move(m_portion));
        return;
    }
    std::shared_ptr<DataStore> store = SqlFetch::readQuery(*this, m_sql, m_params, false);
    setLogChangesFlag(false);
    // A store marked shared is left untouched; only this query's own flag, set above, changes.
    if (!store->shared)
        store->setLogChanges(false);
    attachStore(std::move(store));
}

void TSqlQuery::OpenInPortions(int rows, const std::function<void()>& eachPortion)
{
    Close();
    // m_portion is cleared first, so a portion that Open failed to attach is not picked up by a
    // later Open.
    auto closeAtEnd = qScopeGuard([this] {
        m_portion.reset();
        Close();
    });
    // A count of 0 or -5 becomes 1 before the cast, which would turn a negative number into a huge
    // one.
    SqlFetch::readInPortions(*this, m_sql, m_params, size_t(std::max(rows, 1)),
                             [&](std::shared_ptr<DataStore> store) {
                                 store->setLogChanges(false);
                                 setLogChangesFlag(false);
                                 // The first portion goes through Open; later ones replace the
                                 // rows of the open query.
                                 if (Active()) {
                                     switchStore(std::move(store));
                                 } else {
                                     m_portion = std::move(store);
                                     Open();
                                 }
                                 eachPortion();
                             });
}

int TSqlQuery::ExecSQL()
{
    if (!m_connection)
        databaseError(QStringLiteral("No database connection"));
    Close();
    SqlStatement statement(*m_connection, m_sql);
    SqlFetch::bindParams(statement, m_params);
    m_rowsAffected = statement.execute();
    return m_rowsAffected;
}
