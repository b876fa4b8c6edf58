/*
 * Chains three objects, a server module, a client working through it and an update source working
 * through the client, so they are built in that order. Open connects the server first and then
 * loads the client, stopping at the first failure with that stage's own error text.
 */
#include "admin/update_master_lists.h"

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_vm_mst_file_client.h"
#include "platform/system/database_provider.h"
#include "rankingdb/tools/ranking_db_update_source.h"

UpdateMasterLists::UpdateMasterLists(MessageSink& messages)
    : m_server(std::make_shared<TdmLdMSTFileServer>()),
      m_client(std::make_unique<TdmVmMstFileClient>(m_server->GetLocalRemoteServer(), m_server, &messages)),
      m_scripts(std::make_unique<MasterListsUpdateSource>(*m_client))
{ }

UpdateMasterLists::~UpdateMasterLists()
{
    // The client reads through the server: it goes first.
    m_scripts.reset();
    m_client.reset();
    // Closed explicitly once both users are gone; this also runs when Open failed or was not
    // called.
    m_server->CloseConnection();
}

bool UpdateMasterLists::Open(const QString& programFolder, QString& reason)
{
    // The name is appended without a separator: "C:/VM" would give "C:/VMLdLists.MST".
    if (!m_server->OpenConnection(programFolder + QStringLiteral("LdLists.MST"), JetOleDbProvider, true)) {
        reason = m_server->LastConnectError();
        return false;
    }
    if (!m_client->LoadData(QString())) {
        reason = m_client->LoadDataErrMsg;
        return false;
    }
    return true;
}

RankingDbUpdateSource& UpdateMasterLists::Scripts()
{
    return *m_scripts;
}
