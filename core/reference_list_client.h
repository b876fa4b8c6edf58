// Base of the clients of the reference databases (master lists, setup
// database, central options): read-only lists rather than records of a main
// table, so there is no main dataset, nothing to set up and nothing to save.
// Each client loads its lists itself.
#pragma once

#include <memory>

#include "core/dm_ld_custom_client.h"

class ReferenceListClient : public TdmLdCustomClient
{
public:
    using TdmLdCustomClient::TdmLdCustomClient;

    bool SetupDataFromCopy(TdmLdCustomClient* dmSource) override;
    bool SetupDataFromScratch() override;
    QString GetMainTableName() override;
    QString GetMainTableKeyFieldName() override;
    TClientDataSet* GetMainCDS() override;
    // Writes nothing.
    bool SaveData() override;
};
