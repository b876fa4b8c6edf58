#include "reports/benchmark/bench_section.h"

#include "core/dm_ld_set_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/vm_local_database_file.h"
#include "reports/benchmark/bench_option_rules.h"
#include "reports/benchmark/bench_rep_de_control.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/frm_multiple_bench_rep_opts.h"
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

TMTABenchmarkReps::TMTABenchmarkReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                                     MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : TVmCustomMainTabsActionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel)
{
    SetDEControlClass(Site.Sections().ReportHost(HostClassName));
    TVmMainTabsAction* open = FindActionByType(mtaOpen);
    open->setEnabled(BenchSectionHasReports(reportList(Database)));
    open->OnExecute = [this] { OpenBenchmarkReport(); };
    for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
        FindActionByType(type)->setEnabled(false);
}

void TMTABenchmarkReps::FillListView()
{
    TVmCustomMainTabsActionHandler::FillListView();
    if (!FListView)
        return;
    FListView->Clear();
    for (const BenchSectionRow& row : BenchSectionRows(reportList(FVmDbConn), Site().RunMode().ThisIsVelmor))
        AddListItem(MainTabsImage::Report, -1, {row.Description, row.UniqueID, LdTranslate(row.TypeText)});
}

bool TMTABenchmarkReps::OkToOpen(const QString& ItemId)
{
    if (!TVmCustomMainTabsActionHandler::OkToOpen(ItemId))
        return false;
    TdmVelmorDbClient* client = FVmDbConn ? FVmDbConn->VelmorFileTables() : nullptr;
    const QString refusal = client ? BenchOpenRefusal(FVmDbConn->CurrentRepType(), *client) : kBenchUnableToRun;
    if (refusal.isEmpty())
        return true;
    Site().Messages().information(LdTranslate(refusal));
    return false;
}

void TMTABenchmarkReps::OpenBenchmarkReport()
{
    if (!FListView || FListView->SelectedCount() != 1)
        return;
    const QString id = FListView->SubItem(FListView->FocusedRow(), 0);
    if (id.isEmpty())
        return;
    const QString title = FListView->Caption(FListView->ItemIndex()).trimmed();
    const int type = BenchReportTypeOf(reportList(FVmDbConn), id);
    FVmDbConn->SetCurrentRepType(type);
    const bool batch = type == kMultipleBenchReportType;
    SetDEControlClass(Site().Sections().ReportHost(batch ? MultipleHostClassName : HostClassName));
    if (!OkToOpen(id))
        return;
    OpenReportHost(id, title, [type](TfrmVmCustomDEControl& host) { host.SetCurrentRepType(type); });
}

QString TfrmMTDetailBenchmarkReps::Title(TVmLocalDatabaseFile*)
{
    return kBenchSectionTitle;
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailBenchmarkReps::CreateActionHandler()
{
    return std::make_unique<TMTABenchmarkReps>(MainTabs().Site(), VmDatabase(), LdTranslate(kBenchSectionDescription),
                                               &List());
}

void TfrmMTDetailBenchmarkReps::InitListColumns()
{
    AddListColumn(LdTranslate(kBenchListDescription), 200);
    AddListColumn(kBenchListUniqueID, 0);
    AddListColumn(LdTranslate(kBenchListReportType), 150);
}

void RegisterBenchmarkReportSection(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::BenchmarkReports, PaneClassOf<TfrmMTDetailBenchmarkReps>());
    Registry.RegisterReportHost(TMTABenchmarkReps::HostClassName,
                                [](QWidget* owner, int height, int width, TVmLocalDatabaseFile* database) {
                                    return new TBenchRepDEControl(owner, height, width, database);
                                });
    Registry.RegisterReportHost(TMTABenchmarkReps::MultipleHostClassName,
                                [](QWidget* owner, int height, int width, TVmLocalDatabaseFile* database) {
                                    return new TMultipleBenchRepDEControl(owner, height, width, database);
                                });
}
