// Report numbers the web edition has the remote file service compute: the
// summary report and the stress test.  Part of TdmVelmorDbClient, reached
// through its RemoteReports().
//
//     QString why;
//     if (!client.RemoteReports().GetQvnStressReportData(false, false, 0, nullptr, tables, def, data, &why)) ...
#pragma once

#include <QString>

class TClientDataSet;
class TdmVelmorDbClient;

class VelmorDbRemoteReports
{
public:
    explicit VelmorDbRemoteReports(TdmVelmorDbClient& client) : m_client(client) { }
    VelmorDbRemoteReports(const VelmorDbRemoteReports&) = delete;
    VelmorDbRemoteReports& operator=(const VelmorDbRemoteReports&) = delete;

    // The datasets are sent, cdsReportData takes the report rows, and an
    // average row at their end moves to cdsAvgReportResults.  Up to three
    // calls.  False, with the datasets unchanged and the reason in
    // *errorMessage, when no report came back.
    bool GetQvnFarmSummaryReportData(int iColumnCodeUsed, bool bUseNetList, TClientDataSet* cdsSortByItems,
                                     TClientDataSet* cdsUsedNetList, TClientDataSet* cdsReportTables,
                                     TClientDataSet* cdsReportDef, TClientDataSet* cdsReportData,
                                     TClientDataSet* cdsAvgReportResults, QString* errorMessage = nullptr);
    // The stressed rows appended to cdsFarmerData.  One call.  False, with
    // cdsFarmerData holding only the rows it had, when no rows came back or
    // one could not be read.
    bool GetQvnStressReportData(bool bUseNetList, bool bThisIsACNIReport, int iCnI_MarketOrCost,
                                TClientDataSet* cdsUsedNetList, TClientDataSet* cdsReportTables,
                                TClientDataSet* cdsFarmerDef, TClientDataSet* cdsFarmerData,
                                QString* errorMessage = nullptr);

private:
    TdmVelmorDbClient& m_client;
};
