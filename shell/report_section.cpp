/*
 * Fills a report kind's list and opens the selected row in the kind's option window. Opening reads
 * the row's id, turns it into a report type, makes that the database's current type, lets the kind
 * choose its window and refuse the run, and only then opens the window. The steps share the
 * database's current type, so their order matters.
 */
#include "shell/report_section.h"

#include "core/dm_ld_set_file_client.h"
#include "dataentry/vm_custom_de_control.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_site.h"
#include "shell/main_tabs_texts.h"

ReportSectionHandler::ReportSectionHandler(MainTabsSite& Site, TVmLocalDatabaseFile* Database,
                                           const QString& SectionDesc, MainTabsListView* ListView,
                                           QLabel* RTFStyleLockLabel, Settings KindSettings)
    : TVmCustomMainTabsActionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel),
      m_settings(std::move(KindSettings))
{
    // The factory is looked up once, here, so the option window must be registered before the
    // handler is made; an unknown class name gives an empty factory.
    SetDEControlClass(Site.Sections().ReportHost(m_settings.HostClassName));
    TVmMainTabsAction* open = FindActionByType(mtaOpen);
    open->setEnabled(m_settings.OpenEnabled);
    open->OnExecute = [this] { OpenSelectedReport(); };
    for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
        FindActionByType(type)->setEnabled(false);
}

void ReportSectionHandler::FillListView()
{
    TVmCustomMainTabsActionHandler::FillListView();
    if (!FListView)
        return;
    // Emptied first, so that a refill does not list the reports twice.
    FListView->Clear();
    FillRows();
}

bool ReportSectionHandler::OkToOpen(const QString& ItemId)
{
    if (!TVmCustomMainTabsActionHandler::OkToOpen(ItemId))
        return false;
    const QString refusal = OpenRefusal();
    if (refusal.isEmpty())
        return true;
    Site().Messages().information(refusal);
    return false;
}

void ReportSectionHandler::OpenSelectedReport()
{
    if (!FListView || !FVmDbConn || FListView->SelectedCount() != 1)
        return;
    // Subitem 0 is the column after the caption, the zero-width unique id.
    const QString id = FListView->SubItem(FListView->FocusedRow(), 0);
    const QString caption = FListView->Caption(FListView->ItemIndex()).trimmed();
    // With OptionSetById false an empty id goes on: ItemReportType receives it, and the window
    // opens with an empty id.
    if (id.isEmpty() && m_settings.OptionSetById)
        return;
    const int type = ItemReportType(id);
    // Set before OkToOpen, because OpenRefusal answers for the database's current type.
    FVmDbConn->SetCurrentRepType(type);
    ChooseHost(type);
    if (!OkToOpen(id))
        return;
    OpenReportHost(m_settings.OptionSetById ? id : QString(), caption,
                   [this, type](TfrmVmCustomDEControl& host) { PrepareHost(host, type); });
}

TClientDataSet* ReportSectionHandler::SetupReports(TVmLocalDatabaseFile* Database)
{
    return Database && Database->MasterSetupTables() ? Database->MasterSetupTables()->cdsAllHDBReports : nullptr;
}

int ReportSectionHandler::DefinitionReportType(TDataSet* Definitions, const QString& UniqueId)
{
    // Locate moves the dataset to the record it finds, and the field is then read from there.
    if (!Definitions || !Definitions->Active() ||
        !Definitions->Locate(QStringLiteral("HDBReportMain_GUID"), UniqueId, loCaseInsensitive))
        return 0;
    return Definitions->FieldByName(QStringLiteral("ReportType"))->AsInteger();
}

void ReportSectionHandler::PrepareHost(TfrmVmCustomDEControl& Host, int ReportType)
{
    Host.SetCurrentRepType(ReportType);
}

void ReportListPane::InitListColumns()
{
    AddListColumn(LdTranslate(kColumnDescription), 200);
    AddListColumn(kColumnUniqueId, 0);
    AddListColumn(LdTranslate(kColumnReportType), 150);
}
