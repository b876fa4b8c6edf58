// TVmStressRepModule, the report module of the stress-test reports (report
// types 42 farms and 46 commercial borrowers), with its report master and
// reporter.  The stress options window creates it for the report
// definition opened in the section; a run prepares the result datasets for
// that definition (DoBeforeCalculations), computes them (the calculations)
// and prints one table (the segment):
//
//     auto module = TVmCustomModule::New<TVmStressRepModule>(&database, reportGuid, nullptr);
//     if (module->CalculateAll())
//         module->PrintReport(rdPDFFile, fileName, module->GetReportOrientation(), true);
#pragma once

#include <QString>

#include "reporting/framework/vm_custom_module.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/stress/dm_vm_stress_rep_output.h"
#include "reports/stress/vm_stress_rep_calculations.h"

class TVmStressReporter : public TVmCustomReporter
{
public:
    using TVmCustomReporter::TVmCustomReporter;
    TdmVmStressRepOutput* Output() const override;
    // FReportDesc, or the database's current report name.
    QString GetReportDescription() const;
    // FReportSort, or the database's current report sort text.
    QString GetReportSortedByDesc() const;

    QString FReportDesc;
    QString FReportSort;
};

class TVmStressReportMaster : public TVmCustomReportMaster
{
public:
    using TVmCustomReportMaster::TVmCustomReportMaster;
    TVmCustomReporterClass GetReporterClass() const override;
    QString GetReportType() const override;
    QString GetReportDescription() const override;
    void CreateAllReportSegments() override;
    TVmStressReporter* Report() const;
    void SetReportDescription(const QString& Value);

    int FYRS_PER_PAGE = 6;
    double FTitleWidthInch = 2.5;
    double FColWidthInch = 1.25;
    QString FReportDesc;
    QString FInnerHeading;
    bool FPrintColHeaderAsYear = false;
    int FHelpContext = 8050;
    bool FbPrintStressDetail = false;
};

class TVmStressRepModule : public TVmCustomModule
{
public:
    using TVmCustomModule::TVmCustomModule;

    TdmVmCustomOutputClientClass GetOutputClass() const override;
    TVmCustomCalculationsClass GetCalculationsClass() const override;
    TVmCustomReportMasterClass GetReportMasterClass() const override;
    TPrinterOrientation GetReportOrientation() const override { return poLandscape; }
    // Loads the opened report definition, sets the report type and name from
    // it and defines the result datasets (report types 42 and 46).
    void DoBeforeCalculations() override;
    bool PrintReport(TReportDest Dest, const QString& FileName, TPrinterOrientation Orientation,
                     bool ColorPrinting) override;

    TVmStressRepCalculations* Calculations() const override;
    TdmVmStressRepOutput* Output() const override;
    TVmStressReportMaster* ReportMaster() const override;
    // Set by the main window around a print from the live preview.
    void SetPrintStressDetail(bool Value) override { FbPrintStressDetail = Value; }

    QString FInnerheading;
    bool FPrintColHeaderAsYear = false;
    int FHelpContext = 8050;
    int FYRS_PER_PAGE = 6;
    double FTitleWidthInch = 2.5;
    double FColWidthInch = 1.25;
    QString FReportDesc;
    bool FbPrintStressDetail = false;
};
