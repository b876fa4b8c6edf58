/*
 * Builds the segments of a run by branching on the open database's report type: list-based kinds
 * go to CreatePages, database-information kinds to CreateDbInfoSegment. The control data is taken
 * as one local copy, changed from entry to entry and copied into each segment, so these changes do
 * not reach the program's own record. A livestock entry first passes through PlaceLivestockPage,
 * which updates the controls and the database's lists before its page is made. The page list must
 * be set beforehand; without one CreatePages makes nothing.
 */
#include "reports/marbel/vm_marbel_report_master.h"

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_page_plan.h"
#include "reports/marbel/marbel_texts.h"
#include "reports/marbel/vm_marbel_reporter.h"
#include "reports/marbel/vm_mb_oth_data_source_rep_seg.h"
#include "reports/marbel/vm_mb_oth_enterprise_inst_rep_seg.h"
#include "reports/marbel/vm_mb_oth_error_check_rep_seg.h"
#include "reports/marbel/vm_mb_oth_sort_code_inst_rep_seg.h"

using namespace marbel_texts;

TVmCustomReporterClass TVmMarbelReportMaster::GetReporterClass() const
{
    return ReporterClassOf<TVmMarbelReporter>();
}

TVmMarbelReporter* TVmMarbelReportMaster::Report() const
{
    return static_cast<TVmMarbelReporter*>(Reporter());
}

QString TVmMarbelReportMaster::GetReportType() const
{
    switch (VmDbConn() ? VmDbConn()->CurrentRepType() : 0) {
    case mrtWholeFarm:
    case mrtCropEnterprise:
    case mrtLivestockEnterprise:
    case mrtSummaryReserved:
        return kSummaryReport;
    case mrtDataSource:
    case mrtEnterpriseInstances:
    case mrtSpecialSortInstances:
        return kInstanceReport;
    case mrtErrorCheck:
        return kErrorCheckReport;
    default:
        return QString();
    }
}

QString TVmMarbelReportMaster::GetReportDescription() const
{
    return VmDbConn() ? VmDbConn()->CurrentRepName() : QString();
}

void TVmMarbelReportMaster::CreateAllReportSegments()
{
    TVmCustomReportMaster::CreateAllReportSegments();
    TVmLocalDatabaseFile* database = VmDbConn();
    if (!database || !database->VelmorFileTables())
        return;
    // Every segment sees the control data as the module's preparation left it.
    TReportControlData controls = database->VelmorFileTables()->ProgramState().RepControlData();
    const int reportType = database->CurrentRepType();
    switch (reportType) {
    case mrtWholeFarm:
    case mrtCropEnterprise:
    case mrtLivestockEnterprise:
        CreatePages(reportType, controls);
        break;
    case mrtDataSource:
    case mrtErrorCheck:
    case mrtEnterpriseInstances:
    case mrtSpecialSortInstances:
        CreateDbInfoSegment(reportType, controls);
        break;
    default:
        break;
    }
}

// Walks the list in order with one shared controls record, so a value set for one entry is still
// there for the next unless it is overwritten. Entries that find no factory, or whose factory
// returns no page, are passed over without stopping the run.
void TVmMarbelReportMaster::CreatePages(int reportType, TReportControlData& controls)
{
    if (!m_list)
        return;
    const TMarbelPageRegistry& registry = m_registry ? *m_registry : TMarbelPageRegistry::Global();
    // Counts list entries, not placed pages: with 3 entries of which 2 are skipped, the remaining
    // page is still marked as part of a batch.
    const bool batch = m_list->Count() > 1;
    TVmCustomReportSegment* lastPage = nullptr;
    for (int i = 0; i < m_list->Count(); ++i) {
        const TEnterprisePickObj& pick = m_list->Pick(i);
        const TMarbelPageFactory* factory = nullptr;
        int valueMethod = mvmMarket;
        if (reportType == mrtWholeFarm) {
            controls.reporthistcode = pick.iHistCode;
            factory = registry.WholeFarmPage(pick.iHistCode);
            valueMethod = TMarbelPageRegistry::WholeFarmValueMethod(pick.iHistCode);
        } else if (reportType == mrtCropEnterprise) {
            controls.reporthistcode = pick.iHistCode;
            controls.bIsOrganic = pick.bIsOrganic;
            factory = registry.CropPage(controls.reportcolcode == kColumnCodeGrownAfterCoverCrop);
        } else if (PlaceLivestockPage(pick, controls)) {
            factory = registry.LivestockPage();
        }
        if (!factory)
            continue;
        // The factory gets the address of this entry and of the shared controls. The page's own
        // copy follows right after, because the next entry may overwrite the shared record.
        std::unique_ptr<TVmCustomReportSegment> page = (*factory)({Report(), &pick, &controls, Layout});
        if (!page)
            continue;
        page->VmMb_ReportControls = controls;
        page->VmMb_ValueMethod = valueMethod;
        page->VmMb_DoingBatchReps = batch;
        page->VmMb_QueryDesc = VmDbConn()->Mb_QueryDesc;
        // The address is taken before the move; afterwards Segments() owns the page and this
        // pointer still serves for the flag set after the loop.
        lastPage = page.get();
        Segments().Add(std::move(page));
    }
    // The last page printed is the last one made, whatever entries could not be placed.
    if (lastPage)
        lastPage->VmMb_bLastPage = true;
}

// A livestock entry: the criteria lists follow the enterprise, and the page
// is placed only when its report unit is available for it.
bool TVmMarbelReportMaster::PlaceLivestockPage(const TEnterprisePickObj& pick, TReportControlData& controls)
{
    TVmLocalDatabaseFile* database = VmDbConn();
    // Two entries for the same enterprise and contract, say with report units 1 and 2, reset the
    // lists once. The comparison is with the controls left by the previous entry, or by the
    // module's preparation for the first one, and they are updated even if the page is then
    // refused.
    if (pick.iHistCode != controls.reporthistcode || pick.iContractCode != controls.userlvstContractCode) {
        controls.reporthistcode = pick.iHistCode;
        controls.userlvsthistcode = pick.iHistCode;
        controls.userlvstContractCode = pick.iContractCode;
        database->ResetVmMbLvstSummRepCdsDependants(pick.iHistCode);
    }
    TClientDataSet* units = database->VelmorFileTables()->RunTimeOptions().RTcdsRepOptLvRepUnit();
    // Here iTenureCode holds the report unit, not a tenure. Locate must succeed before the field
    // is read, since it puts the dataset on the unit's row; a closed list or an unknown unit
    // refuses the page.
    if (!units || !units->Active() || !units->Locate(QStringLiteral("HistoricCode"), pick.iTenureCode) ||
        !units->FieldByName(QStringLiteral("Available"))->AsBoolean())
        return false;
    // Set after the checks, so a refused entry does not change the current report name that
    // GetReportDescription returns.
    database->SetCurrentRepName(pick.sDescription);
    controls.userlvstdivisor = pick.iTenureCode;
    controls.userlvstdivdesc = pick.iTenureCode == 1 ? pick.sDivisor1 : pick.sDivisor2;
    controls.userlvstGenderType = 999;
    controls.userlvstShareCode = 999;
    controls.userlvstContractCode = pick.iContractCode;
    return true;
}

void TVmMarbelReportMaster::CreateDbInfoSegment(int reportType, TReportControlData& controls)
{
    controls.reporthistcode = reportType;
    controls.sFooter = kDatabaseInformationFooter;
    std::unique_ptr<TVmMbOthReportSegment> segment;
    switch (reportType) {
    case mrtDataSource:
        segment = std::make_unique<TVmMb_Oth_DataSource_RepSeg>(Reporter());
        break;
    case mrtErrorCheck:
        segment = std::make_unique<TVmMb_Oth_ErrorCheck_RepSeg>(Reporter());
        break;
    case mrtEnterpriseInstances:
        segment = std::make_unique<TVmMb_Oth_EnterpriseInst_RepSeg>(Reporter());
        break;
    // CreateAllReportSegments lets four types through to here, so what is left is
    // mrtSpecialSortInstances.
    default:
        segment = std::make_unique<TVmMb_Oth_SpecialSortInst_RepSeg>(Reporter());
        break;
    }
    segment->VmMb_ReportControls = controls;
    Segments().Add(std::move(segment));
}
