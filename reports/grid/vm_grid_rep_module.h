// The report module of the grid reports (rank matrices) and its printing
// side: TVmGridRepModule names the grid's output module, calculations and
// master; TVmGridReportMaster makes the one segment of a print run;
// TVmGridReportSegment hands the computed matrix to the rank-matrix printer
// (prn_rank_matrix.h); TVmGridReporter carries the printer's report fields.
//
//     auto module = TVmCustomModule::New<TVmGridRepModule>(&database, u"LAST - FM RANK LIST"_s, nullptr);
//     if (module->CalculateAll())                       // the grid preview shows the matrix
//         module->PrintReport(rdPDFScreen, {}, module->GetReportOrientation(), true);
//
// The module keeps its matrix between runs: the preview's sorting, marks and
// highlight are what a later print of the same module shows, until
// CalculateAll runs again.
#pragma once

#include <QString>
#include <functional>

#include "reporting/framework/vm_custom_module.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reporting/vm_custom_reporter.h"

class TdmVmGridRepOutput;
class TVmGridRepCalculations;
class TVmGridReporter;

// The printer's column sort for a stored sort method: 2 one column, 3 none,
// anything else every column on its own.
TGrpListReportSort GridColumnSortOf(int SortMethod);

class TVmGridRepModule : public TVmCustomModule
{
public:
    TVmGridRepModule(TVmLocalDatabaseFile* myVmDbConn, const QString& sUniqueID, TVmCustomReportEngine* ReportEngine);

    TdmVmCustomOutputClientClass GetOutputClass() const override;
    TVmCustomCalculationsClass GetCalculationsClass() const override;
    TVmCustomReportMasterClass GetReportMasterClass() const override;
    // The printer's orientation; landscape when no printer answers.
    TPrinterOrientation GetReportOrientation() const override;
    void DoBeforeCalculations() override;

    TVmGridRepCalculations* GridCalculations() const;
    TdmVmGridRepOutput* GridOutput() const;

    // Where the module asks the printer for its orientation; tests replace it.
    std::function<TPrinterOrientation()> PrinterOrientation;
};

class TVmGridReportMaster : public TVmCustomReportMaster
{
public:
    using TVmCustomReportMaster::TVmCustomReportMaster;

    TVmCustomReporterClass GetReporterClass() const override;
    QString GetReportType() const override;
    QString GetReportDescription() const override;
    // One segment for every grid type that calculates.
    void CreateAllReportSegments() override;
    TVmGridReporter* Report() const;
};

class TVmGridReportSegment : public TVmCustomReportSegment
{
public:
    explicit TVmGridReportSegment(TVmGridReporter* Reporter);
    void Print() override;
    TVmGridReporter* GridReporter() const;
};

class TVmGridReporter : public TVmCustomReporter
{
public:
    using TVmCustomReporter::TVmCustomReporter;
    TdmVmGridRepOutput* GridOutput() const;

    // Filled by the rank-matrix printer.
    QString ReportType;
    QString sDataSource;
    bool bNewFarm = false;
    bool bNewPage = false;
};
