// TdmVmBenchRepOutput, the output data module of the benchmark reports: it
// owns the farm-by-measure matrix the calculations fill one measure at a
// time and the thermometer lines the segments print, and prepares the
// matrix for the report type before each calculation run.
// TVmBenchReporter hands it to the segments together with the report's
// description texts.
//
//     auto output = TdmVmCustomOutputClient::New<TdmVmBenchRepOutput>(&database);
//     output->DefineGridResultsDataSet();      // before the calculations
//     ... calculations fill output->ThermoReportData ...
#pragma once

#include <QString>
#include <memory>

#include "core/vm_decl.h"
#include "reporting/framework/dm_vm_custom_output_client.h"
#include "reporting/matrix/thermo_grid_data.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reporting/vm_custom_reporter.h"

class TdmVmBenchRepOutput : public TdmVmCustomOutputClient
{
public:
    explicit TdmVmBenchRepOutput(TVmLocalDatabaseFile* myVmDbConn);
    ~TdmVmBenchRepOutput() override;

    void InitializeDataSets() override;
    // Also empties the matrix (keeping its settings) and the lines.
    void Clear() override;

    // Clears everything, then, for the benchmark types 22, 23, 24 and 29,
    // sets the matrix up for the report type: farm or enterprise rows,
    // averages kept, the highlight of the current options and the control
    // options' enterprise switches.
    void DefineGridResultsDataSet();

    int iFinalReportColCount = 0;
    // Set by the livestock calculation.
    QString sCurrReportTitle;
    QString sCurrReportSortByDesc;
    int iFirstDataColInDef = 0;
    int iReportType = 0;
    int iFarmYear = 0;
    bool bSortAll = false;
    bool bSortOne = false;
    bool bSortNone = false;
    int iSortOneCol = 0;
    bool bLightAll = false;
    bool bLightOne = false;
    TFarmToLightRec* pLightData = nullptr;
    bool bShowIDs = false;
    bool bDoHighLow = false;
    int iHighLowVal = 0;
    bool bDropZeroCols = false;
    QString sSelectVariables;
    QString sSelectTables;
    QString sSelectCondition;
    QString sSelectJoinLogic;
    QString sSelectSorting;
    QString sMainSelect;

    TVM_CustomData* GridReportData() const { return FGridReportData.get(); }
    TDataForThermoGrid* ThermoReportData() const { return FThermoReportData.get(); }

private:
    void ClearResults();

    std::unique_ptr<TVM_CustomData> FGridReportData;
    std::unique_ptr<TDataForThermoGrid> FThermoReportData;
};

class TVmBenchReporter : public TVmCustomReporter
{
public:
    using TVmCustomReporter::TVmCustomReporter;

    // The output module as the benchmark's; raises Exception for another kind.
    TdmVmBenchRepOutput& BenchOutput() const;
    // Its own text, or the open database's current report name when empty.
    QString ReportDescription() const;
    void SetReportDescription(const QString& value) { FReportDescription = value; }
    // Its own text, or the open database's current report sort when empty.
    QString ReportSortedByDesc() const;
    void SetReportSortedByDesc(const QString& value) { FReportSortedByDesc = value; }

private:
    QString FReportDescription;
    QString FReportSortedByDesc;
};
