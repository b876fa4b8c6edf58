/*
 * Holds one report definition as a main dataset with its report rows nested inside it. The base
 * class learns the table, the key and the main dataset from the small overrides, while two
 * new-record handlers put default values into appended rows. Copying a definition transfers only
 * the report rows, so the receiving module needs its own main row first.
 */
#include "core/dm_vm_hdb_reports_setup_client.h"

#include <QDateTime>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"

TdmVMHDBReportsSetupClient::TdmVMHDBReportsSetupClient(TLocalConnection* ARemoteServer,
                                                       std::shared_ptr<TdmLdCustomServer> SoapServer)
    : TdmLdCustomClient(ARemoteServer, std::move(SoapServer), nullptr, nullptr, 1, QString())
{
    cdsHDBReportMain = CreateClientDataSet(QStringLiteral("cdsHDBReportMain"), QStringLiteral("dspHDBReportMain"));
    // The parameter bears the name of the key field that GetMainTableKeyFieldName returns; the two
    // should stay equal.
    cdsHDBReportMain->Params().CreateParam(ftWideString, QStringLiteral("HDBReportMain_Guid"));
    cdsHDBReportRows = CreateNestedDataSet(QStringLiteral("cdsHDBReportRows"));
    // The rows have no provider of their own: they live in a dataset field of the main row, so
    // they are read and saved with it and follow its cursor.
    cdsHDBReportRows->SetDataSetField(cdsHDBReportMain, QStringLiteral("sdsHDBReportRows"));

    // After the base handler, which gives the new row its key.
    AddEventHandler(cdsHDBReportMain, ehtOnNewRecord,
                    makeMethod(this, &TdmVMHDBReportsSetupClient::HDBReportMainNewRecord), true);
    AddEventHandler(cdsHDBReportRows, ehtOnNewRecord,
                    makeMethod(this, &TdmVMHDBReportsSetupClient::HDBReportRowsNewRecord), true);
}

QString TdmVMHDBReportsSetupClient::GetMainTableName()
{
    return QStringLiteral("HDBReportMain");
}

QString TdmVMHDBReportsSetupClient::GetMainTableKeyFieldName()
{
    return QStringLiteral("HDBReportMain_Guid");
}

TClientDataSet* TdmVMHDBReportsSetupClient::GetMainCDS()
{
    return cdsHDBReportMain;
}

bool TdmVMHDBReportsSetupClient::SetupDataFromScratch()
{
    // Nothing to prepare: the defaults of a new definition are set by HDBReportMainNewRecord when
    // its main row is appended.
    return true;
}

bool TdmVMHDBReportsSetupClient::SetupDataFromCopy(TdmLdCustomClient* dmSource)
{
    // The cast gives null for a null source as well as for a module of another class, so both end
    // in the exception before any row is copied.
    auto* source = dynamic_cast<TdmVMHDBReportsSetupClient*>(dmSource);
    if (!source)
        throw Exception(QStringLiteral("Source data is not the correct type in SetupDataFromCopy."));
    // From the third field on: the copies get keys of their own and belong
    // to this module's current report.
    return PopulateDS(source->cdsHDBReportRows, cdsHDBReportRows, 2, false);
}

void TdmVMHDBReportsSetupClient::HDBReportMainNewRecord(TDataSet* DataSet)
{
    // Read once, so that DateCreated and UserDateModified of a new report are exactly equal.
    const QDateTime now = QDateTime::currentDateTime();
    DataSet->FieldByName(QStringLiteral("ReportType"))->SetAsInteger(0);
    DataSet->FieldByName(QStringLiteral("Active"))->SetAsBoolean(true);
    DataSet->FieldByName(QStringLiteral("IsUserDefined"))->SetAsBoolean(true);
    DataSet->FieldByName(QStringLiteral("DateCreated"))->SetAsDateTime(now);
    DataSet->FieldByName(QStringLiteral("UserDateModified"))->SetAsDateTime(now);
    // The zero date of the old files: never modified by the publisher.
    DataSet->FieldByName(QStringLiteral("ORSELDateModified"))
        ->SetAsDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::LocalTime));
}

void TdmVMHDBReportsSetupClient::HDBReportRowsNewRecord(TDataSet* DataSet)
{
    // New rows start with zeros instead of nulls in these two fields.
    DataSet->FieldByName(QStringLiteral("HistoricCode"))->SetAsInteger(0);
    DataSet->FieldByName(QStringLiteral("FontStyle"))->SetAsInteger(0);
}
