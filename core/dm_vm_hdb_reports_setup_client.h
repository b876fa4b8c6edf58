// The client of one stored-data (HDB) report definition in the setup
// database: a main row and its report rows, loaded by the report's GUID,
// edited by the HDB report design screen and saved back.  The setup client
// creates it on first use over its own server module.
//
//     TdmVMHDBReportsSetupClient& reports = setupClient.HDBReports();
//     reports.LoadData(reportGuid);
//     reports.cdsHDBReportRows->Append(); ... Post();
//     reports.SaveData();
#pragma once

#include <memory>

#include "core/dm_ld_custom_client.h"

class TdmVMHDBReportsSetupClient : public TdmLdCustomClient
{
public:
    TdmVMHDBReportsSetupClient(TLocalConnection* ARemoteServer, std::shared_ptr<TdmLdCustomServer> SoapServer);

    static QString GetServerInterface() { return QStringLiteral("IdmLdSetFileServer"); }
    QString GetMainTableName() override;
    QString GetMainTableKeyFieldName() override;
    TClientDataSet* GetMainCDS() override;
    bool SetupDataFromScratch() override;
    // Copies the source definition's report rows into the current main row,
    // with new keys.  The source must be a module of this class.
    bool SetupDataFromCopy(TdmLdCustomClient* dmSource) override;

    TClientDataSet* cdsHDBReportMain = nullptr;
    TClientDataSet* cdsHDBReportRows = nullptr;

private:
    void HDBReportMainNewRecord(TDataSet* DataSet);
    void HDBReportRowsNewRecord(TDataSet* DataSet);
};
