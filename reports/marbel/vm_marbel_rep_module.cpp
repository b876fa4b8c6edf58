/*
 * Plans the pages of a report run, offers them for sorting, and prepares the shared report
 * controls before the calculations. The page list belongs to the module; the report master and the
 * database only borrow pointers to it and to its texts, so both are withdrawn before the list
 * goes. When a list has been made before DoBeforeCalculations, a livestock run takes its name from
 * the first page, after any sorting.
 */
#include "reports/marbel/vm_marbel_rep_module.h"

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_central_opts_client.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_texts.h"
#include "reports/marbel/vm_marbel_report_master.h"

using namespace marbel_texts;

// The database may still point to m_texts, so that pointer is cleared before the member is
// destroyed.
TVmMarbelRepModule::~TVmMarbelRepModule()
{
    DestroyTheReportList();
}

TdmVmCustomOutputClientClass TVmMarbelRepModule::GetOutputClass() const
{
    return OutputClientClassOf<TdmVmMarbelRepOutput>();
}

TVmCustomCalculationsClass TVmMarbelRepModule::GetCalculationsClass() const
{
    return CalculationsClassOf<TVmMarbelRepCalculations>();
}

TVmCustomReportMasterClass TVmMarbelRepModule::GetReportMasterClass() const
{
    return ReportMasterClassOf<TVmMarbelReportMaster>();
}

// The cast is unchecked and relies on GetReportMasterClass naming this same class. The result is
// null while there is no master, so callers test it.
TVmMarbelReportMaster* TVmMarbelRepModule::Master() const
{
    return static_cast<TVmMarbelReportMaster*>(ReportMaster());
}

// Can be called repeatedly: the list is planned only when there is none, but the pointers are
// handed out each time, which also serves a master created later.
void TVmMarbelRepModule::MakeAndSortReportList()
{
    TVmLocalDatabaseFile* database = VmDbConn();
    TdmVelmorDbClient* client = database ? database->VelmorFileTables() : nullptr;
    if (!client)
        return;
    // Stays 0 when the list already exists, so the sort dialog is offered only by the call that
    // planned the pages.
    int made = 0;
    if (!m_list) {
        const int reportType = database->CurrentRepType();
        m_list = std::make_unique<TMarbelReportList>(PlanMarbelPages(PlanInput()));
        made = m_list->Count();
        // For these two types the planned page count decides whether the run is a multiple one.
        // Other types keep the flag as it was set before.
        if (reportType == mrtCropEnterprise || reportType == mrtLivestockEnterprise)
            client->FCreateMultipleReps = made > 1;
        bReportsWereSorted = false;
    }
    const bool sortWanted = client->RunTimeOptions().CurrSummRepOptions().bSortReports;
    if (client->FCreateMultipleReps && sortWanted && made > 1 && !bReportsWereSorted) {
        if (SortDialog)
            SortDialog(*m_list, kSortReportsCaption);
        // Set even when no dialog is attached, so the question counts as settled for this list.
        bReportsWereSorted = true;
    }
    // Copied after sorting, so the texts carry the final order and leave out dropped pages.
    m_texts = m_list->Texts();
    database->slMarbelReportList = &m_texts;
    if (Master())
        Master()->SetReportList(m_list.get());
}

// Needs an open database with its client; MakeAndSortReportList checks both before calling.
TMarbelPagePlanInput TVmMarbelRepModule::PlanInput() const
{
    TVmLocalDatabaseFile* database = VmDbConn();
    TdmVelmorDbClient* client = database->VelmorFileTables();
    TMarbelPagePlanInput in;
    in.reportType = database->CurrentRepType();
    // Without the central options the three report datasets keep their defaults, and the other
    // inputs are still filled.
    if (TdmVmCentralOptsClient* central = database->VmCentralOptsTables()) {
        in.farmReports = central->RTcdsMarbelFarmReps;
        in.cropReports = central->RTcdsMarbelCropReps;
        in.livestockReports = central->RTcdsMarbelLvstReps;
    }
    in.cropTenures = client->RunTimeOptions().RTcdsRepOptCpTenure();
    in.reportUnits = client->RunTimeOptions().RTcdsRepOptLvRepUnit();
    in.livestockEnterprises = client->ItemLists().RTcdsLvstEnt();
    in.columnCodeUsed = client->RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed;
    in.groupTenures = client->RunTimeOptions().CurrSummRepOptions().bGroupTenures;
    return in;
}

void TVmMarbelRepModule::DestroyTheReportList()
{
    // Cleared only if it is this module's own list, since another module may have put its texts
    // there meanwhile.
    if (VmDbConn() && VmDbConn()->slMarbelReportList == &m_texts)
        VmDbConn()->slMarbelReportList = nullptr;
    // The master lets go of the list before it is freed below.
    if (Master())
        Master()->SetReportList(nullptr);
    m_list.reset();
    m_texts.clear();
    bReportsWereSorted = false;
}

// The heifer code has a fixed name; others are looked up, or shown as the number when no master
// tables are open. A contract code of -1 adds nothing, 0 adds the contractor suffix and any other
// the grower suffix: code 30 without tables and with contract 0 gives "30" plus the contractor
// suffix.
QString TVmMarbelRepModule::LivestockReportName(int code, int contractCode) const
{
    QString name = code == kDairyHeifersCode ? kDairyAndReplacementHeifers
        : VmDbConn()->MasterSetupTables()    ? VmDbConn()->MasterSetupTables()->GetLvstEntDesc(code)
                                             : QString::number(code);
    if (contractCode != -1)
        name += contractCode == 0 ? kContractorSuffix : kContractGrowerSuffix;
    return name;
}

void TVmMarbelRepModule::DoBeforeCalculations()
{
    TVmLocalDatabaseFile* database = VmDbConn();
    TdmVelmorDbClient* client = database ? database->VelmorFileTables() : nullptr;
    if (!client)
        return;
    TReportControlData& controls = client->ProgramState().RepControlData();
    // These controls are shared program state, so values from an earlier panel report would
    // otherwise carry over into this run.
    controls.PanelDataReport = false;
    controls.PanelDataFarmYr = 0;
    controls.PanelDataNumYrs = 0;
    controls.PanelDataRepYr1 = 0;
    controls.PanelDataRepYrX = 0;
    controls.useAn_AnxOrBoth = 2;
    const TSummRepOpts* summary = &client->RunTimeOptions().CurrSummRepOptions();
    const int column = summary ? summary->iColumnCodeUsed : 0;
    if (summary) {
        controls.iMinReportID = summary->iMinimumID;
        controls.iMaxReportID = summary->iMaximumID;
        controls.reportcolcode = summary->iColumnCodeUsed;
        controls.showaveragecol = summary->bShowAverageCol;
    }
    switch (database->CurrentRepType()) {
    case mrtWholeFarm:
        // Whole-farm runs take the sort title from the farm net variable, the enterprise types
        // from the enterprise one.
        database->SetCurrentRepSort(GetSortByTitle(false, column, controls.iFarmNetVariable));
        break;
    case mrtCropEnterprise:
        if (column == kColumnCodeGrownAfterCoverCrop) {
            // These columns don't use GetSortByTitle: the sort is net return if a net income list
            // is set, otherwise empty.
            database->SetCurrentRepSort(summary && !summary->sNetIncList.isEmpty() ? kNetReturn : QString());
        } else {
            controls.userPrevCropCode = summary ? summary->iPrevCropCode : 0;
            database->SetCurrentRepSort(GetSortByTitle(false, column, controls.iEntNetVariable));
        }
        break;
    case mrtLivestockEnterprise: {
        // The name follows the run's first page, not options another window may have left.
        int code = client->RunTimeOptions().CurrRankRepOptions().iEntHistCode;
        int contract = client->RunTimeOptions().CurrRankRepOptions().iLvstContractCode;
        // The options read above serve only when no page is planned.
        if (m_list && m_list->Count() > 0) {
            code = m_list->Pick(0).iHistCode;
            contract = m_list->Pick(0).iContractCode;
        }
        database->SetCurrentRepCode(code);
        database->SetCurrentRepName(LivestockReportName(code, contract));
        database->SetCurrentRepSort(GetSortByTitle(false, column, controls.iEntNetVariable));
        break;
    }
    default:
        break;
    }
    // Called last, so the base step runs with the controls, name and sort already in place.
    TVmCustomModule::DoBeforeCalculations();
}
