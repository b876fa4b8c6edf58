/*
 * Ties the summary report's output, calculation and report master classes into the module
 * framework and prepares a run. DoBeforeCalculations hands the page measures and description to
 * the master, then loads the report's header record and stores its type, name and sort title in
 * the shared database object. The reporter and master fall back on those stored texts, and the
 * master checks the stored type before it adds the summary segment, so the preparation has to come
 * before segment creation.
 */
#include "reports/summary/vm_summ_rep_module.h"

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/param.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "reports/summary/dm_vm_summ_rep_output.h"
#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_texts.h"
#include "reports/summary/vm_summ_rep_calculations.h"
#include "reports/summary/vm_summ_rep_segment.h"

using namespace summary;

// ---- reporter

QString TVmSummReporter::GetReportDescription() const
{
    // The condition groups as (empty and database present), so a description set explicitly wins,
    // and without a database the result is simply the empty text.
    return FReportDesc.isEmpty() && VmDbConn() ? VmDbConn()->CurrentRepName() : FReportDesc;
}

QString TVmSummReporter::GetReportSortedByDesc() const
{
    return FReportSort.isEmpty() && VmDbConn() ? VmDbConn()->CurrentRepSort() : FReportSort;
}

TdmVmSummRepOutput* TVmSummReporter::Output() const
{
    // The cast is unchecked; it holds only as long as TVmSummRepModule::GetOutputClass names
    // TdmVmSummRepOutput or a class derived from it.
    return static_cast<TdmVmSummRepOutput*>(TVmCustomReporter::Output());
}

// ---- master

QString TVmSummReportMaster::GetReportType() const
{
    return kSummaryReportType;
}

QString TVmSummReportMaster::GetReportDescription() const
{
    return FReportDescription.isEmpty() && VmDbConn() ? VmDbConn()->CurrentRepName() : FReportDescription;
}

void TVmSummReportMaster::SetReportDescription(const QString& Value)
{
    FReportDescription = Value;
    // The reporter may not exist yet, so the text is kept in the master as well and passed on only
    // when there is a reporter.
    if (Report())
        Report()->FReportDesc = Value;
}

TVmSummReporter* TVmSummReportMaster::Report() const
{
    return static_cast<TVmSummReporter*>(Reporter());
}

void TVmSummReportMaster::CreateAllReportSegments()
{
    TVmCustomReportMaster::CreateAllReportSegments();
    // Without a database or with another report type, the report keeps just what the base class
    // created.
    if (!VmDbConn() || !IsSummaryRepType(VmDbConn()->CurrentRepType()))
        return;
    auto segment = std::make_unique<TVmSummRep_Wf_Segment>(Reporter());
    segment->SetYearsPerPage(YearsPerPage);
    segment->SetTitleWidthInch(TitleWidthInch);
    segment->SetColumnWidthInch(ColumnWidthInch);
    segment->SetHDBHelpContext(0);
    // Ownership moves to the segment list and the local pointer is empty afterwards, so every
    // setting has to be made above this call.
    Segments().Add(std::move(segment));
}

// ---- module

TVmSummRepModule::TVmSummRepModule(TVmLocalDatabaseFile* VmDbConn, const QString& sUniqueID,
                                   TVmCustomReportEngine* ReportEngine)
    : TVmCustomModule(VmDbConn, sUniqueID, ReportEngine)
{ }

TdmVmCustomOutputClientClass TVmSummRepModule::GetOutputClass() const
{
    // This class and the two named below must match the static_casts in Calculations(), Output()
    // and ReportMaster(); change each pair together.
    return OutputClientClassOf<TdmVmSummRepOutput>();
}

TVmCustomCalculationsClass TVmSummRepModule::GetCalculationsClass() const
{
    return CalculationsClassOf<TVmSummRepCalculations>();
}

TVmCustomReportMasterClass TVmSummRepModule::GetReportMasterClass() const
{
    return ReportMasterClassOf<TVmSummReportMaster>();
}

TVmSummRepCalculations* TVmSummRepModule::Calculations() const
{
    return static_cast<TVmSummRepCalculations*>(TVmCustomModule::Calculations());
}

TdmVmSummRepOutput* TVmSummRepModule::Output() const
{
    return static_cast<TdmVmSummRepOutput*>(TVmCustomModule::Output());
}

TVmSummReportMaster* TVmSummRepModule::ReportMaster() const
{
    return static_cast<TVmSummReportMaster*>(TVmCustomModule::ReportMaster());
}

void TVmSummRepModule::DoBeforeCalculations()
{
    TVmCustomModule::DoBeforeCalculations();
    TVmSummReportMaster& master = *ReportMaster();
    master.ColumnWidthInch = ColumnWidthInch;
    master.TitleWidthInch = TitleWidthInch;
    master.YearsPerPage = YearsPerPage;
    // The setter, unlike the plain assignments above, also updates an existing reporter.
    master.SetReportDescription(ReportDescription);

    TVmLocalDatabaseFile& database = *VmDbConn();
    TdmVMHDBReportsSetupClient& definitions = database.MasterSetupTables()->HDBReports();
    TClientDataSet* header = definitions.cdsHDBReportMain;
    // The dataset is closed first so that opening it again runs the query with this report's
    // UniqueGuid and not the one used before.
    header->Close();
    header->Params().ParamByName(QStringLiteral("HDBReportMain_Guid"))->SetAsString(UniqueGuid);
    header->Open();
    database.SetCurrentRepType(header->FieldByName(QStringLiteral("ReportType"))->AsInteger());
    database.SetCurrentRepName(header->FieldByName(QStringLiteral("Description"))->AsString());

    TdmVelmorDbClient& client = *database.VelmorFileTables();
    TReportControlData& controls = client.ProgramState().RepControlData();
    const int columnCode = client.RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed;
    database.SetCurrentRepSort(GetSortByTitle(true, columnCode, controls.iFarmNetVariable));

    // Panel data settings live in the shared program state, so they are cleared for every report
    // type, before the early return below.
    controls.PanelDataReport = false;
    controls.PanelDataFarmYr = 0;
    controls.PanelDataNumYrs = 0;
    controls.PanelDataRepYr1 = 0;
    controls.PanelDataRepYrX = 0;

    const int reportType = database.CurrentRepType();
    // For other types the output tables stay undefined here and the four option flags below keep
    // their previous values.
    if (!IsSummaryRepType(reportType))
        return;
    TdmVmSummRepOutput& output = *Output();
    output.DefineHDBReportResultsDataSet(reportType);
    output.CreateAverageCDS(output.cdsReportData);
    output.CreateIndividualCDS(output.cdsReportData);
    controls.bUseFarmOptions = true;
    controls.bUseCropOptions = false;
    controls.bUseLvstOptions = false;
    controls.bCrossTheStreams = false;
}
