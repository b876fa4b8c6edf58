#include "reports/summary/summary_section.h"

#include "core/dm_ld_set_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/vm_local_database_file.h"
#include "reports/summary/summ_rep_de_control.h"
#include "reports/summary/summary_options_logic.h"
#include "reports/summary/summary_texts.h"
#include "shell/frm_main_tabs.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_site.h"
#include "shell/section_registry.h"

using namespace summary;

namespace {

TClientDataSet* allReports(TVmLocalDatabaseFile* database)
{
    return database && database->MasterSetupTables() ? database->MasterSetupTables()->cdsAllHDBReports : nullptr;
}

bool anyActiveReport(TDataSet* reports)
{
    if (!reports || !reports->Active())
        return false;
    for (reports->First(); !reports->Eof(); reports->Next()) {
        if (reports->FieldByName(QStringLiteral("Active"))->AsBoolean())
            return true;
    }
    return false;
}

} // namespace

TMTASummaryReps::TMTASummaryReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                                 MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : TVmCustomMainTabsActionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel)
{
    SetDEControlClass(Site.Sections().ReportHost(HostClassName));
    TVmMainTabsAction* open = FindActionByType(mtaOpen);
    open->setEnabled(anyActiveReport(allReports(Database)));
    open->OnExecute = [this] { OpenSummaryReport(); };
    for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
        FindActionByType(type)->setEnabled(false);
}

void TMTASummaryReps::FillListView()
{
    TVmCustomMainTabsActionHandler::FillListView();
    if (!FListView)
        return;
    FListView->Clear();
    TdmLdSetFileClient* setup = FVmDbConn ? FVmDbConn->MasterSetupTables() : nullptr;
    if (!setup)
        return;
    TClientDataSet* definitions = setup->GetGenericCDS(kSectionListQuery);
    try {
        definitions->Open();
    } catch (const Exception& e) {
        // The list stays empty; the user hears why.
        Site().Messages().error(e.Message());
        return;
    }
    for (const SummSectionRow& row : SummSectionRows(definitions))
        AddListItem(MainTabsImage::Report, -1, {row.Description, row.UniqueID, LdTranslate(row.Group)});
    definitions->Close();
}

bool TMTASummaryReps::OkToOpen(const QString& ItemId)
{
    if (!TVmCustomMainTabsActionHandler::OkToOpen(ItemId))
        return false;
    TdmVelmorDbClient* client = FVmDbConn ? FVmDbConn->VelmorFileTables() : nullptr;
    QString refusal = LdTranslate(kCannotRun);
    if (client && SummOkToOpen(*client, FVmDbConn->CurrentRepType(), refusal))
        return true;
    Site().Messages().information(refusal);
    return false;
}

void TMTASummaryReps::OpenSummaryReport()
{
    if (!FListView || !FVmDbConn || FListView->SelectedCount() != 1)
        return;
    const QString id = FListView->SubItem(FListView->FocusedRow(), 0);
    const QString caption = FListView->Caption(FListView->ItemIndex()).trimmed();
    if (id.isEmpty())
        return;
    const int type = SummReportTypeOf(allReports(FVmDbConn), id);
    FVmDbConn->SetCurrentRepType(type);
    if (!OkToOpen(id))
        return;
    OpenReportHost(id, caption, [type](TfrmVmCustomDEControl& host) {
        host.SetCurrentRepType(type);
        host.SetCurrentRepDesc(SummSavedSetName(type));
    });
}

QString TfrmMTDetailSummaryReps::Title(TVmLocalDatabaseFile*)
{
    return kSectionTitle;
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailSummaryReps::CreateActionHandler()
{
    return std::make_unique<TMTASummaryReps>(MainTabs().Site(), VmDatabase(), kSectionDescription, &List());
}

void TfrmMTDetailSummaryReps::InitListColumns()
{
    AddListColumn(LdTranslate(kListDescription), 200);
    AddListColumn(kListUniqueID, 0);
    AddListColumn(LdTranslate(kListReportType), 150);
}

void RegisterSummaryReportSection(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::SummaryReports, PaneClassOf<TfrmMTDetailSummaryReps>());
    Registry.RegisterReportHost(TMTASummaryReps::HostClassName,
                                [](QWidget* owner, int height, int width, TVmLocalDatabaseFile* database) {
                                    return new TSummRepDEControl(owner, height, width, database);
                                });
}
