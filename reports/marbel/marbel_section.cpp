#include "reports/marbel/marbel_section.h"

#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/vm_local_database_file.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_rep_de_control.h"
#include "reports/marbel/marbel_texts.h"
#include "shell/frm_main_tabs.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_site.h"
#include "shell/section_registry.h"

using namespace marbel_texts;

namespace {

struct MarbelSetRow
{
    const QString& caption;
    QString uniqueId;
    int reportType;
};

const MarbelSetRow kRows[] = {
    {kWholeFarmRow, QStringLiteral("{4CE00264-0E73-446B-977A-FEA02EB6C9AC}"), mrtWholeFarm},
    {kCropEnterpriseRow, QStringLiteral("{F4C9BE3B-B36C-4321-A5F8-20E86B5558C7}"), mrtCropEnterprise},
    {kLivestockEnterpriseRow, QStringLiteral("{9221D150-8018-42E8-B553-047AEFC1383C}"), mrtLivestockEnterprise},
};

bool hasRows(TDataSet* list)
{
    return list && list->Active() && !list->IsEmpty();
}

} // namespace

TMTAMarbelReports::TMTAMarbelReports(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                                     MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : TVmCustomMainTabsActionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel)
{
    SetDEControlClass(Site.Sections().ReportHost(HostClassName));
    TVmMainTabsAction* open = FindActionByType(mtaOpen);
    open->setEnabled(true);
    open->OnExecute = [this] { OpenMarbelReport(); };
    for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
        FindActionByType(type)->setEnabled(false);
}

int TMTAMarbelReports::ReportTypeOfItem(const QString& UniqueId)
{
    for (const MarbelSetRow& row : kRows) {
        if (row.uniqueId == UniqueId)
            return row.reportType;
    }
    return 0;
}

void TMTAMarbelReports::FillListView()
{
    TVmCustomMainTabsActionHandler::FillListView();
    if (!FListView)
        return;
    FListView->Clear();
    for (const MarbelSetRow& row : kRows)
        AddListItem(MainTabsImage::Report, -1, {LdTranslate(row.caption), row.uniqueId, QString()});
}

bool TMTAMarbelReports::OkToOpen(const QString& ItemId)
{
    if (!TVmCustomMainTabsActionHandler::OkToOpen(ItemId))
        return false;
    TdmVelmorDbClient* client = FVmDbConn ? FVmDbConn->VelmorFileTables() : nullptr;
    const bool analyses = client && client->DbHasAnalysis;
    QString refusal;
    switch (FVmDbConn->CurrentRepType()) {
    case mrtWholeFarm:
        if (!analyses)
            refusal = kNeedAgData;
        break;
    case mrtCropEnterprise:
        if (!analyses || !hasRows(client->RTcdsCrops))
            refusal = kNeedEnterpriseData;
        break;
    case mrtLivestockEnterprise:
        if (!analyses || !hasRows(client->RTcdsLvstEnt))
            refusal = kNeedEnterpriseData;
        break;
    default:
        break;
    }
    if (refusal.isEmpty())
        return true;
    Site().Messages().information(LdTranslate(refusal));
    return false;
}

void TMTAMarbelReports::OpenMarbelReport()
{
    if (!FListView || !FVmDbConn || FListView->SelectedCount() != 1)
        return;
    const QString id = FListView->SubItem(FListView->FocusedRow(), 0);
    const QString caption = FListView->Caption(FListView->ItemIndex()).trimmed();
    if (id.isEmpty())
        return;
    const int type = ReportTypeOfItem(id);
    FVmDbConn->SetCurrentRepType(type);
    if (!OkToOpen(id))
        return;
    OpenReportHost(id, caption, [type](TfrmVmCustomDEControl& host) { host.SetCurrentRepType(type); });
}

QString TfrmMTDetailMarbelReports::Title(TVmLocalDatabaseFile*)
{
    return kSectionTitle;
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailMarbelReports::CreateActionHandler()
{
    return std::make_unique<TMTAMarbelReports>(MainTabs().Site(), VmDatabase(), kSectionDescription, &List());
}

void TfrmMTDetailMarbelReports::InitListColumns()
{
    AddListColumn(LdTranslate(kListDescription), 200);
    AddListColumn(kListUniqueID, 0);
    AddListColumn(LdTranslate(kListReportType), 150);
}

void RegisterMarbelReportSection(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::MarbelSummaryReports, PaneClassOf<TfrmMTDetailMarbelReports>());
    Registry.RegisterReportHost(TMTAMarbelReports::HostClassName,
                                [](QWidget* owner, int height, int width, TVmLocalDatabaseFile* database) {
                                    return new TMarbelRepDEControl(owner, height, width, database);
                                });
}
