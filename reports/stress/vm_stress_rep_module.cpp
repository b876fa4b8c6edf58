/*
 * Plugs the stress report's output, calculations and report master classes into the report
 * framework and narrows the framework's objects back to those classes by dynamic_cast.
 * DoBeforeCalculations reads the report definition and sets the database's current report type,
 * which CreateAllReportSegments later tests, so it has to run before a print. Layout settings
 * travel from module to report master and from there to the segment, by copy at each step. The
 * report description also goes to the reporter, which titles the pages.
 */
#include "reports/stress/vm_stress_rep_module.h"

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "core/general_utilities.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_texts.h"
#include "reports/stress/vm_stress_report_segment.h"

// ---- reporter

TdmVmStressRepOutput* TVmStressReporter::Output() const
{
    // The segment's Print dereferences this result, so the reporter has to run with a
    // TdmVmStressRepOutput.
    return dynamic_cast<TdmVmStressRepOutput*>(TVmCustomReporter::Output());
}

QString TVmStressReporter::GetReportDescription() const
{
    return FReportDesc.isEmpty() ? VmDbConn()->CurrentRepName() : FReportDesc;
}

QString TVmStressReporter::GetReportSortedByDesc() const
{
    return FReportSort.isEmpty() ? VmDbConn()->CurrentRepSort() : FReportSort;
}

// ---- master

TVmCustomReporterClass TVmStressReportMaster::GetReporterClass() const
{
    return ReporterClassOf<TVmStressReporter>();
}

QString TVmStressReportMaster::GetReportType() const
{
    return kStressReportType;
}

QString TVmStressReportMaster::GetReportDescription() const
{
    return FReportDesc.isEmpty() ? VmDbConn()->CurrentRepName() : FReportDesc;
}

TVmStressReporter* TVmStressReportMaster::Report() const
{
    return dynamic_cast<TVmStressReporter*>(Reporter());
}

// The reporter titles pages from its own copy, so the text is stored twice; while Report() is null
// only the master holds it. An empty Value makes both getters fall back to the database's report
// name, read at the time of the call, so it may be set before that name is loaded.
void TVmStressReportMaster::SetReportDescription(const QString& Value)
{
    FReportDesc = Value;
    if (TVmStressReporter* reporter = Report())
        reporter->FReportDesc = Value;
}

// Adds the table segment after those of the base class, and only for the two stress types.
void TVmStressReportMaster::CreateAllReportSegments()
{
    TVmCustomReportMaster::CreateAllReportSegments();
    const int type = VmDbConn()->CurrentRepType();
    if (type != kStressAgriculture && type != kStressCommercial)
        return;
    // The segment receives copies, so a setting changed on the master after this point does not
    // reach it.
    auto segment = std::make_unique<TVmStressReportSegment>(Reporter());
    segment->FbPrintStressDetail = FbPrintStressDetail;
    segment->FColWidthInch = FColWidthInch;
    segment->FTitleWidthInch = FTitleWidthInch;
    segment->FYRS_PER_PAGE = FYRS_PER_PAGE;
    segment->FHelpContext = 0;
    // Ownership passes to the segment list here; the local pointer is empty afterwards.
    Segments().Add(std::move(segment));
}

// ---- module

TdmVmCustomOutputClientClass TVmStressRepModule::GetOutputClass() const
{
    return OutputClientClassOf<TdmVmStressRepOutput>();
}

TVmCustomCalculationsClass TVmStressRepModule::GetCalculationsClass() const
{
    return CalculationsClassOf<TVmStressRepCalculations>();
}

TVmCustomReportMasterClass TVmStressRepModule::GetReportMasterClass() const
{
    return ReportMasterClassOf<TVmStressReportMaster>();
}

TVmStressRepCalculations* TVmStressRepModule::Calculations() const
{
    return dynamic_cast<TVmStressRepCalculations*>(TVmCustomModule::Calculations());
}

TdmVmStressRepOutput* TVmStressRepModule::Output() const
{
    return dynamic_cast<TdmVmStressRepOutput*>(TVmCustomModule::Output());
}

TVmStressReportMaster* TVmStressRepModule::ReportMaster() const
{
    return dynamic_cast<TVmStressReportMaster*>(TVmCustomModule::ReportMaster());
}

void TVmStressRepModule::DoBeforeCalculations()
{
    TVmCustomModule::DoBeforeCalculations();
    TVmStressReportMaster& master = *ReportMaster();
    master.FColWidthInch = FColWidthInch;
    master.FTitleWidthInch = FTitleWidthInch;
    master.FYRS_PER_PAGE = FYRS_PER_PAGE;
    master.SetReportDescription(FReportDesc);
    master.FInnerHeading = FInnerheading;
    master.FPrintColHeaderAsYear = FPrintColHeaderAsYear;
    master.FHelpContext = FHelpContext;

    TVmLocalDatabaseFile& db = *VmDbConn();
    TdmVMHDBReportsSetupClient& reports = db.MasterSetupTables()->HDBReports();
    // Closed first, so that Open fetches the rows for the new guid instead of keeping those of an
    // earlier run.
    reports.cdsHDBReportMain->Close();
    reports.cdsHDBReportMain->Params().ParamByName(QStringLiteral("HDBReportMain_Guid"))->SetValue(UniqueGuid);
    reports.cdsHDBReportMain->Open();
    TClientDataSet* main = reports.cdsHDBReportMain;
    // A guid without a definition gives type 0 and an empty name, and the type check below then
    // ends the method before the result datasets are defined.
    db.SetCurrentRepType(main->IsEmpty() ? 0 : main->FieldByName(QStringLiteral("ReportType"))->AsInteger());
    db.SetCurrentRepName(main->IsEmpty() ? QString() : main->FieldByName(QStringLiteral("Description"))->AsString());
    // Cleared so that the reporter's fallback does not show the sort text of an earlier report.
    db.SetCurrentRepSort(QString());

    // These controls belong to the database's program state and outlive this module, so they are
    // reset before the type check, for other types as well.
    TReportControlData& controls = db.VelmorFileTables()->ProgramState().RepControlData();
    controls.PanelDataReport = false;
    controls.PanelDataFarmYr = 0;
    controls.PanelDataNumYrs = 0;
    controls.PanelDataRepYr1 = 0;
    controls.PanelDataRepYrX = 0;

    const int type = db.CurrentRepType();
    if (type != kStressAgriculture && type != kStressCommercial)
        return;
    TdmVmStressRepOutput& output = *Output();
    output.DefineStressReportResultsDataSet();
    output.CreateAverageCDS(output.cdsFarmerData);
    controls.bUseFarmOptions = true;
    controls.bUseCropOptions = false;
    controls.bUseLvstOptions = false;
    controls.bCrossTheStreams = false;
}

// The detail flag can change between prints, so it is copied to the master each time, before the
// base class starts printing.
bool TVmStressRepModule::PrintReport(TReportDest Dest, const QString& FileName, TPrinterOrientation Orientation,
                                     bool ColorPrinting)
{
    ReportMaster()->FbPrintStressDetail = FbPrintStressDetail;
    return TVmCustomModule::PrintReport(Dest, FileName, Orientation, ColorPrinting);
}
