// The summary report as a report of the framework: the module
// TVmSummRepModule, which prepares the report definition before every
// calculation; the master TVmSummReportMaster, which makes the one text-table
// segment for report types 2 and 10; and the reporter TVmSummReporter, which
// hands the segment its titles and the output module.
//
//     auto module = TVmCustomModule::New<TVmSummRepModule>(&database, definitionGuid, nullptr);
//     module->AlwaysForceCalculations = true;
//     if (module->CalculateAll())
//         module->PrintReport(rdPDFFile, path, module->GetReportOrientation(), true);
//
// The module's unique id is the GUID of the report definition
// (HDBReportMain_GUID) in the setup database.
#pragma once

#include <QString>

#include "reporting/framework/vm_custom_module.h"
#include "reporting/framework/vm_custom_report_master.h"
#include "reporting/report_environment.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/summary/dm_vm_summ_rep_output.h"
#include "reports/summary/vm_summ_rep_calculations.h"

class TVmSummReporter : public TVmCustomReporter
{
public:
    using TVmCustomReporter::TVmCustomReporter;

    // The report title: FReportDesc, else the connection's current report name.
    QString GetReportDescription() const;
    // The sorted-by text: FReportSort, else the connection's current sort text.
    QString GetReportSortedByDesc() const;
    TdmVmSummRepOutput* Output() const override;

    QString FReportDesc;
    QString FReportSort;
};

class TVmSummReportMaster : public TVmCustomReportMaster
{
public:
    using TVmCustomReportMaster::TVmCustomReportMaster;

    TVmCustomReporterClass GetReporterClass() const override { return ReporterClassOf<TVmSummReporter>(); }
    // "Summary Report".
    QString GetReportType() const override;
    // ReportDescription, else the connection's current report name.
    QString GetReportDescription() const override;
    // One segment for report types 2 and 10, none for others.
    void CreateAllReportSegments() override;
    TVmSummReporter* Report() const;

    // Also the reporter's title.
    void SetReportDescription(const QString& Value);
    const QString& ReportDescription() const { return FReportDescription; }

    int YearsPerPage = 6;
    double TitleWidthInch = 2.25;
    double ColumnWidthInch = 0.875;

private:
    QString FReportDescription;
};

class TVmSummRepModule : public TVmCustomModule
{
public:
    TVmSummRepModule(TVmLocalDatabaseFile* VmDbConn, const QString& sUniqueID, TVmCustomReportEngine* ReportEngine);

    TdmVmCustomOutputClientClass GetOutputClass() const override;
    TVmCustomCalculationsClass GetCalculationsClass() const override;
    TVmCustomReportMasterClass GetReportMasterClass() const override;
    // Loads the definition by the unique id, makes it the connection's
    // current report, and builds the output module's tables for it.
    void DoBeforeCalculations() override;

    TVmSummRepCalculations* Calculations() const override;
    TdmVmSummRepOutput* Output() const override;
    TVmSummReportMaster* ReportMaster() const override;

    int YearsPerPage = 6;
    double TitleWidthInch = 2.25;
    double ColumnWidthInch = 0.875;
    QString ReportDescription;
};
