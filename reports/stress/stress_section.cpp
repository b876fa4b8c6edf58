#include "reports/stress/stress_section.h"

#include "core/dm_ld_set_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/vm_local_database_file.h"
#include "reports/stress/stress_options_logic.h"
#include "reports/stress/stress_rep_de_control.h"
#include "reports/stress/stress_texts.h"
#include "shell/frm_main_tabs.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_site.h"
#include "shell/section_registry.h"

namespace {

TDataSet* reportList(TVmLocalDatabaseFile* database)
{
    return database && database->MasterSetupTables() ? database->MasterSetupTables()->cdsAllHDBReports : nullptr;
}

} // namespace

TMTAStressReps::TMTAStressReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                               MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : TVmCustomMainTabsActionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel)
{
    SetDEControlClass(Site.Sections().ReportHost(HostClassName));
    TVmMainTabsAction* open = FindActionByType(mtaOpen);
    open->setEnabled(!StressSectionRows(reportList(Database)).empty());
    open->OnExecute = [this] { OpenStressReport(); };
    for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
        FindActionByType(type)->setEnabled(false);
}

void TMTAStressReps::FillListView()
{
    TVmCustomMainTabsActionHandler::FillListView();
    if (!FListView)
        return;
    FListView->Clear();
    for (const StressSectionRow& row : StressSectionRows(reportList(FVmDbConn)))
        AddListItem(MainTabsImage::StressReports, -1, {row.Description, row.UniqueID, row.KindName});
}

bool TMTAStressReps::OkToOpen(const QString& ItemId)
{
    if (!TVmCustomMainTabsActionHandler::OkToOpen(ItemId))
        return false;
    TdmVelmorDbClient* client = FVmDbConn ? FVmDbConn->VelmorFileTables() : nullptr;
    QString refusal = LdTranslate(kStressUnableToRun);
    if (client && StressOkToOpen(*client, FVmDbConn->CurrentRepType(), refusal))
        return true;
    Site().Messages().information(LdTranslate(refusal));
    return false;
}

void TMTAStressReps::OpenStressReport()
{
    if (!FListView || FListView->SelectedCount() != 1)
        return;
    const QString id = FListView->SubItem(FListView->FocusedRow(), 0);
    const QString title = FListView->Caption(FListView->ItemIndex()).trimmed();
    if (id.isEmpty())
        return;
    const int type = StressReportTypeOf(reportList(FVmDbConn), id);
    FVmDbConn->SetCurrentRepType(type);
    if (!OkToOpen(id))
        return;
    OpenReportHost(id, title, [type](TfrmVmCustomDEControl& host) { host.SetCurrentRepType(type); });
}

QString TfrmMTDetailStressReps::Title(TVmLocalDatabaseFile*)
{
    return kSectionTitle;
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailStressReps::CreateActionHandler()
{
    return std::make_unique<TMTAStressReps>(MainTabs().Site(), VmDatabase(), LdTranslate(kSectionDescription), &List());
}

void TfrmMTDetailStressReps::InitListColumns()
{
    AddListColumn(LdTranslate(kListDescription), 200);
    AddListColumn(kListUniqueID, 0);
    AddListColumn(LdTranslate(kListReportType), 150);
}

void RegisterStressReportSection(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::StressTestingReports, PaneClassOf<TfrmMTDetailStressReps>());
    Registry.RegisterReportHost(TMTAStressReps::HostClassName,
                                [](QWidget* owner, int height, int width, TVmLocalDatabaseFile* database) {
                                    return new TStressRepDEControl(owner, height, width, database);
                                });
}
