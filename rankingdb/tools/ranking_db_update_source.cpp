/*
 * Adapts the master-lists client to the update source: single fields and rows of its data sets
 * become plain integers and script records.
 */
#include "rankingdb/tools/ranking_db_update_source.h"

#include "core/dm_vm_mst_file_client.h"
#include "platform/dataset/client_data_set.h"

int MasterListsUpdateSource::VersionVelmor()
{
    return m_masterLists.cdsLdMasterLists->FieldByName(QStringLiteral("VersionVelmor"))->AsInteger();
}

bool MasterListsUpdateSource::GetUpdateScripts(int ScriptType, int VersionBegin, int VersionEnd,
                                               QList<RankingUpdateScript>& Scripts)
{
    // Cleared first, so a false answer leaves an empty list and no scripts of an earlier call.
    Scripts.clear();
    if (!m_masterLists.GetUpdateScripts(ScriptType, VersionBegin, VersionEnd))
        return false;
    TClientDataSet* rows = m_masterLists.cdsUpdateScripts;
    // The call above fills this data set; First is needed because the loop relies on the cursor.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        Scripts.append({rows->FieldByName(QStringLiteral("VersionBegin"))->AsInteger(),
                        rows->FieldByName(QStringLiteral("VersionEnd"))->AsInteger(),
                        rows->FieldByName(QStringLiteral("Script"))->AsString()});
    }
    return true;
}
