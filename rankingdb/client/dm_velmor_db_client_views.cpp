// The views report runs make before their queries and drop in their clean-up.
// Locally they are temporary views: they belong to the connection, so a view
// a crashed run leaves behind is gone when the file is closed.
#include "rankingdb/client/dm_velmor_db_client.h"

#include <QScopeGuard>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_sql.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/database/ranking_sql_access.h"

bool VelmorDbViews::CreateView(const QString& ViewName, const QString& Sql, QString* errorMessage)
{
    if (m_client.ProgramState().StartedFromLdplus())
        return CreateDatabaseViewRemote(m_client.ProgramState().LdplusControlTicket(), ViewName, Sql);
    return CreateViewLocal(ViewName, Sql, errorMessage);
}

bool VelmorDbViews::CreateViewLocal(const QString& ViewName, const QString& Sql, QString* errorMessage)
{
    try {
        m_client.cdsGeneric->Close();
        // The name goes into the statement as it is.
        if (!IsPlainSqlName(ViewName))
            throw Exception(Format(LdTranslate(kBadViewNameText), {ViewName}));
        m_client.cdsGeneric->Params().Clear();
        m_client.cdsGeneric->SetCommandText(CreateViewSql(ViewName, Sql));
        m_client.cdsGeneric->Execute();
        // The engine takes a view whose query names what does not exist; the
        // report would only fail at its first query, far from the cause.
        auto dropUnusableView = qScopeGuard([this, &ViewName] {
            m_client.cdsGeneric->Close();
            DropStoredQuery(ViewName);
        });
        m_client.cdsGeneric->SetCommandText(QStringLiteral("select * from ") + ViewName +
                                            QStringLiteral(" where 0 = 1"));
        m_client.cdsGeneric->Open();
        dropUnusableView.dismiss();
        m_client.cdsGeneric->Close();
        return true;
    } catch (const Exception& e) {
        if (errorMessage)
            *errorMessage = e.Message();
        return false;
    }
}

void VelmorDbViews::DropView(const QString& ViewName)
{
    if (m_client.ProgramState().StartedFromLdplus())
        DropDatabaseViewRemote(m_client.ProgramState().LdplusControlTicket(), ViewName);
    else
        DropViewLocal(ViewName);
}

void VelmorDbViews::DropViewLocal(const QString& ViewName)
{
    DropStoredQuery(ViewName);
}

void VelmorDbViews::DropStoredQuery(const QString& sViewName)
{
    if (auto* server = dynamic_cast<IdmVelmorDbServer*>(m_client.GetLdSOAPServer().get()))
        server->DropStoredQuery(sViewName);
}
