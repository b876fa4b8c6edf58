/*
 * Answers the framework's record calls with neutral values: set-up and saving report success
 * without touching data, and the main-table questions get empty names or null.
 */
#include "core/reference_list_client.h"

bool ReferenceListClient::SetupDataFromCopy(TdmLdCustomClient*)
{
    return true;
}

bool ReferenceListClient::SetupDataFromScratch()
{
    return true;
}

QString ReferenceListClient::GetMainTableName()
{
    return QString();
}

QString ReferenceListClient::GetMainTableKeyFieldName()
{
    return QString();
}

TClientDataSet* ReferenceListClient::GetMainCDS()
{
    return nullptr;
}

bool ReferenceListClient::SaveData()
{
    return true;
}
