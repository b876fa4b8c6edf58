// The views report runs make before their queries and drop in their clean-up.
// Locally they are temporary views: they belong to the connection, so a view
// a crashed run leaves behind is gone when the file is closed.
#include "rankingdb/dm_velmor_db_client.h"

#include <QScopeGuard>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/dm_velmor_db_server.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/ranking_db_sql.h"
#include "rankingdb/ranking_db_texts.h"
#include "rankingdb/ranking_sql_access.h"

bool TdmVelmorDbClient::CreateView(const QString& ViewName, const QString& Sql, QString* errorMessage)
{
    if (m_state.StartedFromLdplus())
        return CreateDatabaseViewRemote(m_state.LdplusControlTicket(), ViewName, Sql);
    return CreateViewLocal(ViewName, Sql, errorMessage);
}

bool TdmVelmorDbClient::CreateViewLocal(const QString& ViewName, const QString& Sql, QString* errorMessage)
{
    try {
        cdsGeneric->Close();
        // The name goes into the statement as it is.
        if (!IsPlainSqlName(ViewName))
            throw Exception(Format(LdTranslate(kBadViewNameText), {ViewName}));
        cdsGeneric->Params().Clear();
        cdsGeneric->SetCommandText(CreateViewSql(ViewName, Sql));
        cdsGeneric->Execute();
        // The engine takes a view whose query names what does not exist; the
        // report would only fail at its first query, far from the cause.
        auto dropUnusableView = qScopeGuard([this, &ViewName] {
            cdsGeneric->Close();
            DropStoredQuery(ViewName);
        });
        cdsGeneric->SetCommandText(QStringLiteral("select * from ") + ViewName + QStringLiteral(" where 0 = 1"));
        cdsGeneric->Open();
        dropUnusableView.dismiss();
        cdsGeneric->Close();
        return true;
    } catch (const Exception& e) {
        if (errorMessage)
            *errorMessage = e.Message();
        return false;
    }
}

void TdmVelmorDbClient::DropView(const QString& ViewName)
{
    if (m_state.StartedFromLdplus())
        DropDatabaseViewRemote(m_state.LdplusControlTicket(), ViewName);
    else
        DropViewLocal(ViewName);
}

void TdmVelmorDbClient::DropViewLocal(const QString& ViewName)
{
    DropStoredQuery(ViewName);
}

void TdmVelmorDbClient::DropStoredQuery(const QString& sViewName)
{
    if (auto* server = dynamic_cast<IdmVelmorDbServer*>(GetLdSOAPServer().get()))
        server->DropStoredQuery(sViewName);
}
