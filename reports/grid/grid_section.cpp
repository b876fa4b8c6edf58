#include "reports/grid/grid_section.h"

#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/vm_local_database_file.h"
#include "reports/grid/grid_rep_de_control.h"
#include "reports/grid/grid_rep_options.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/vm_grid_preview_control.h"
#include "shell/frm_main_tabs.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_site.h"
#include "shell/section_registry.h"

TMTAGridView::TMTAGridView(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                           MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : TVmCustomMainTabsActionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel)
{
    SetDEControlClass(Site.Sections().ReportHost(HostClassName));
    TVmMainTabsAction* open = FindActionByType(mtaOpen);
    open->setEnabled(true);
    open->OnExecute = [this] { OpenGridReport(); };
    for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
        FindActionByType(type)->setEnabled(false);
}

void TMTAGridView::FillListView()
{
    TVmCustomMainTabsActionHandler::FillListView();
    if (!FListView)
        return;
    FListView->Clear();
    for (const GridKind& kind : ListedGridKinds(Site().RunMode().ThisIsVelmor))
        AddListItem(MainTabsImage::GroupListing, -1,
                    {LdTranslate(kind.caption), kind.uniqueId, LdTranslate(kind.listText)});
}

bool TMTAGridView::OkToOpen(const QString& ItemId)
{
    if (!TVmCustomMainTabsActionHandler::OkToOpen(ItemId))
        return false;
    TdmVelmorDbClient* client = FVmDbConn ? FVmDbConn->VelmorFileTables() : nullptr;
    const int type = FVmDbConn ? FVmDbConn->CurrentRepType() : 0;
    const QString refusal = client ? GridOpenRefusal(type, *client) : GridTexts::UnableToRun;
    if (refusal.isEmpty())
        return true;
    Site().Messages().information(LdTranslate(refusal));
    return false;
}

void TMTAGridView::OpenGridReport()
{
    if (!FListView || FListView->SelectedCount() != 1)
        return;
    const QString id = FListView->SubItem(FListView->FocusedRow(), 0);
    const QString title = FListView->Caption(FListView->ItemIndex()).trimmed();
    const int type = GridReportTypeOfUniqueId(id);
    FVmDbConn->SetCurrentRepType(type);
    if (!OkToOpen(id))
        return;
    // The kind's one option set is found by its description, not by an id.
    OpenReportHost(QString(), title, [type](TfrmVmCustomDEControl& host) { host.SetCurrentRepType(type); });
}

QString TfrmMTDetailGridView::Title(TVmLocalDatabaseFile*)
{
    return GridTexts::SectionTitle;
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailGridView::CreateActionHandler()
{
    return std::make_unique<TMTAGridView>(MainTabs().Site(), VmDatabase(), LdTranslate(GridTexts::GroupListing),
                                          &List());
}

void TfrmMTDetailGridView::InitListColumns()
{
    AddListColumn(LdTranslate(GridTexts::ListDescription), 200);
    AddListColumn(GridTexts::ListUniqueID, 0);
    AddListColumn(LdTranslate(GridTexts::ListReportType), 150);
}

void RegisterGridReportSection(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::GroupListing, PaneClassOf<TfrmMTDetailGridView>());
    Registry.RegisterReportHost(TMTAGridView::HostClassName,
                                [](QWidget* owner, int height, int width, TVmLocalDatabaseFile* database) {
                                    return new TGridRepDEControl(owner, height, width, database);
                                });
    RegisterGridPreviewHost(Registry);
}
