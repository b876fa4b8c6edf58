/*
 * Serves client requests against a single query. Each request goes through connection(), which
 * throws when the query or its connection is missing. Reading, listing parameters and executing
 * take their SQL from effectiveSql(), while ApplyUpdates hands the change log to an SqlResolver
 * along with the provider's options and update mode.
 */
#include "platform/dataset/data_set_provider.h"

#include "platform/dataset/sql_fetch.h"
#include "platform/dataset/sql_query.h"
#include "platform/dataset/sql_resolver.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"

TDataSetProvider::TDataSetProvider(const QString& name, TSqlQuery* dataSet) : m_name(name), m_dataSet(dataSet)
{ }

TSqlConnection& TDataSetProvider::connection() const
{
    if (!m_dataSet || !m_dataSet->Connection())
        throw EDatabaseError(QStringLiteral("%1: no database connection").arg(m_name));
    return *m_dataSet->Connection();
}

QString TDataSetProvider::effectiveSql(const QString& commandText) const
{
    // Blank text counts as no text: a client that sends two spaces gets the query's own SQL, even
    // without poAllowCommandText.
    if (!commandText.trimmed().isEmpty()) {
        if (!m_options.testFlag(poAllowCommandText))
            throw EDatabaseError(
                QStringLiteral("%1: the provider does not accept SQL text from its clients").arg(m_name));
        return commandText;
    }
    if (!m_dataSet || m_dataSet->SQL().trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: No SQL statement available").arg(m_name));
    return m_dataSet->SQL();
}

std::shared_ptr<DataStore> TDataSetProvider::GetRecords(const TParams& params, const QString& commandText)
{
    // Called only for its exception, because the next line dereferences m_dataSet.
    connection();
    return SqlFetch::readQuery(*m_dataSet, effectiveSql(commandText), params, true);
}

TParams TDataSetProvider::GetParams(const QString& commandText) const
{
    SqlStatement statement(connection(), effectiveSql(commandText));
    TParams params;
    for (int i = 0; i < statement.paramCount(); ++i) {
        const QString name = statement.paramName(i);
        // Unnamed parameters are left out, so the result can be shorter than paramCount().
        if (name.isEmpty())
            continue;
        // Keeps type ftUnknown unless the query has a parameter of the same name, whose type and
        // value are then copied.
        TParam* param = params.CreateParam(ftUnknown, name);
        if (const TParam* own = m_dataSet->Params().FindParam(name)) {
            param->SetDataType(own->DataType());
            param->SetValue(own->Value());
        }
    }
    return params;
}

int TDataSetProvider::Execute(const QString& commandText, const TParams& params)
{
    SqlStatement statement(connection(), effectiveSql(commandText));
    SqlFetch::bindParams(statement, params, &m_dataSet->Params());
    return statement.execute();
}

TApplyResult TDataSetProvider::ApplyUpdates(const TDelta& delta, int maxErrors, const ReconcileHandler& onError)
{
    SqlResolver resolver(connection(), m_options, m_updateMode, onError);
    return resolver.apply(delta, maxErrors);
}
