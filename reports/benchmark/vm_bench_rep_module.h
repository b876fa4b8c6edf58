// TVmBenchRepModule, the report module of the benchmark (thermometer)
// reports, and TVmBenchReportMaster, its master.  Before the calculations
// the module builds the report's measure list from the definition's rows of
// the master lists (expanding the crop and livestock placeholder rows into
// one measure per expense code or other output), sets the report's type,
// code and name on the open database and the control switches that tell the
// shared criteria code which option set applies.  The master prints one
// segment: the single view, or the compare view when a farm is highlighted.
//
//     auto module = TVmCustomModule::New<TVmBenchRepModule>(&database, definitionGuid, nullptr);
//     if (module->CalculateAll())
//         module->PrintReport(rdPDFScreen, QString(), poLandscape, true);
//
// The chart writes the PDF itself; the module offers "PDF File" as the only
// file kind, prints no cover page, and a PDF-file run leaves the chart's
// PDF, not the engine's empty document, under the file name.
#pragma once

#include "core/vm_decl.h"
#include "reporting/framework/vm_custom_module.h"
#include "reporting/framework/vm_custom_report_master.h"

class TClientDataSet;
class TdmVmBenchRepOutput;
class TVmBenchRepCalculations;
class TVmBenchReporter;
class TVmBenchReportMaster;

class TVmBenchRepModule : public TVmCustomModule
{
public:
    TVmBenchRepModule(TVmLocalDatabaseFile* myVmDbConn, const QString& sUniqueID, TVmCustomReportEngine* ReportEngine);

    TdmVmCustomOutputClientClass GetOutputClass() const override;
    TVmCustomCalculationsClass GetCalculationsClass() const override;
    TVmCustomReportMasterClass GetReportMasterClass() const override;
    TPrinterOrientation GetReportOrientation() const override { return poLandscape; }
    void DoBeforeCalculations() override;
    // Printer runs go to the chart's own printer output.
    bool PrintReport(TReportDest Dest, const QString& FileName, TPrinterOrientation Orientation,
                     bool ColorPrinting) override;
    QStringList GetPrintToFileOptions(bool bVirtualUI) const override;
    // The chart is not drawn on the engine's canvas: the cover page is a
    // PDF page of its own, put before the chart's pages of a preview or PDF
    // file run.  A printer run and the batch (which has its own cover) get
    // none.
    void DoPrintCoverPage() override;

    // The measure list of the definition; sets the report's type, code and
    // name on the open database.
    void CreateVariableList();

    TVmBenchRepCalculations& BenchCalculations() const;
    TdmVmBenchRepOutput& BenchOutput() const;
    TVmBenchReportMaster& BenchReportMaster() const;

private:
    void AddThermoVarFromRow(TClientDataSet* row);
    // One measure per expense code of the table, in code order.
    // The crop's measures by its definition's rows (byDefinition), the
    // expense placeholders expanded; the livestock enterprise's by its
    // code's rows, with every expense or other output of the database when
    // all expenses are shown.
    void AddCropVariables(const QString& byDefinition);
    void AddLvstVariables();
    void AddExpenseVars(const QString& table, int section, bool crop, int variableType);
    void AddLvstOtherOutputVars(int livestockCode, int section);
    void SetReportControlSwitches();

    TThermoVarRec* FLastThermoVar = nullptr;
};

class TVmBenchReportMaster : public TVmCustomReportMaster
{
public:
    using TVmCustomReportMaster::TVmCustomReportMaster;

    TVmCustomReporterClass GetReporterClass() const override;
    QString GetReportType() const override;
    QString GetReportDescription() const override;
    void CreateAllReportSegments() override;
    bool FinishReport() override;

    TVmBenchReporter& Report() const;

    // Set by the module for a PDF-file run: the run goes to the screen
    // stream, and the chart's PDF is saved here (then opened, outside the
    // web edition) when the run has finished.
    QString ChartFileName;
    // The cover page to put before the chart's pages (empty: none); cleared
    // when the run has finished.
    QByteArray CoverPdf;
};
