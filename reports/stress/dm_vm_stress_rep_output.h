// TdmVmStressRepOutput, the output data module of the stress-test reports:
// every in-memory dataset of a stress run.  DefineStressReportResultsDataSet
// rebuilds their structure before each calculation from the opened report
// definition (the setup client's HDBReports rows), the master lists'
// report-variable catalogue and the fixed working fields of the report type:
//
//   cdsReportDef / cdsReportData    one definition row per field of
//                                   cdsReportData; one record per report
//                                   column (average, each checked shock,
//                                   combined), one field per report row
//   cdsFarmerDef / cdsFarmerData    one definition row per working field;
//                                   one record per farm-year or borrower-year,
//                                   fields named by historic code
//   cdsAvgReportResults             one record: the run's averages
//   cdsReportTables                 the ranking tables the run reads
//
//     auto output = TdmVmCustomOutputClient::New<TdmVmStressRepOutput>(&database);
//     output->DefineStressReportResultsDataSet();   // current report type 42 or 46
//     output->CreateAverageCDS(output->cdsFarmerData);
#pragma once

#include <QString>

#include "platform/dataset/field_type.h"
#include "reporting/framework/dm_vm_custom_output_client.h"

class TClientDataSet;

class TdmVmStressRepOutput : public TdmVmCustomOutputClient
{
public:
    using TdmVmCustomOutputClient::TdmVmCustomOutputClient;

    void InitializeDataSets() override;
    // Only the average record is emptied by the framework's Clear.
    bool CanClearDataSet(TClientDataSet* DataSet) override;

    // Rebuilds every structure for the database's current report type and
    // appends the column records.  Report rows that cannot become a field
    // are left out with a line in slWarnings.
    void DefineStressReportResultsDataSet();
    // Appends the column records of cdsReportData from the shock list.
    void AddReportRecordsForColumnData();
    // cdsAvgReportResults with the field list of Source, created, no change log.
    void CreateAverageCDS(TClientDataSet* Source);
    // Empties and closes the data datasets and deletes every definition row.
    void ClearReportDefinition();

    // Adds one field to a data dataset and its definition row (a copy of the
    // catalogue row of the code where there is one); answers the field name
    // used, which is numbered ("Blank1") for a repeated name when asked.
    QString AddReportField(TClientDataSet* DataCds, TClientDataSet* DefCds, int HistoricCode, int FontStyle,
                           int SummaryType, const QString& FieldName, const QString& TableName, int DatasetCode,
                           int DataType, const QString& Description, bool InternalUse, bool NumberDuplicates,
                           bool RegisterTable, TFieldType FieldType, int FieldSize);

    TClientDataSet* cdsReportDef = nullptr;
    TClientDataSet* cdsReportData = nullptr;
    TClientDataSet* cdsFarmerDef = nullptr;
    TClientDataSet* cdsFarmerData = nullptr;
    TClientDataSet* cdsAvgReportResults = nullptr;
    TClientDataSet* cdsReportTables = nullptr;

private:
    void addControlFields();
    void addReportRowFields();
    void addWorkingFields(int ReportType);
    void appendDefinitionRow(TClientDataSet* DefCds, int HistoricCode, const QString& FieldName,
                             const QString& Description, int DataType, int SummaryType, int FontStyle,
                             bool InternalUse);
    void registerTable(const QString& TableName, int DatasetCode);
};

// The definition fields shared by cdsReportDef and cdsFarmerDef (those of
// the report-variable catalogue, then FontStyle, InternalUse, Calculated),
// with DBFieldName of the given size.
void DefineStressDefinitionFields(TClientDataSet* DefCds, int DBFieldNameSize);
