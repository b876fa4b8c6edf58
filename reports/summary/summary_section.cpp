/*
 * Fills the summary section's list from the setup database, decides whether the chosen report may
 * open and prepares the window it opens in. The list rows, the report type and the refusal all
 * come from the summary option rules; this code supplies the database connection and shows the
 * results. The registration at the end ties the pane and the option window to the program, and has
 * to run before the section can be used.
 */
#include "reports/summary/summary_section.h"

#include "core/dm_ld_set_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/summary/summ_rep_de_control.h"
#include "reports/summary/summary_options_logic.h"
#include "reports/summary/summary_texts.h"
#include "shell/main_tabs_site.h"

using namespace summary;

namespace {

// Stops at the first active report and leaves the cursor there, so later readers must position the
// list themselves.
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

// The check for active reports is an argument of the base constructor, so it works from Database;
// FVmDbConn cannot be relied on yet.
TMTASummaryReps::TMTASummaryReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                                 MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : ReportSectionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel,
                           {HostClassName, anyActiveReport(SetupReports(Database))})
{ }

void TMTASummaryReps::FillRows()
{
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
    // Only the group is translated; the description is shown as the definition stores it.
    for (const SummSectionRow& row : SummSectionRows(definitions))
        AddListItem(MainTabsImage::Report, -1, {row.Description, row.UniqueID, LdTranslate(row.Group)});
    definitions->Close();
}

int TMTASummaryReps::ItemReportType(const QString& ItemId)
{
    return SummReportTypeOf(SetupReports(FVmDbConn), ItemId);
}

QString TMTASummaryReps::OpenRefusal()
{
    TdmVelmorDbClient* client = FVmDbConn ? FVmDbConn->VelmorFileTables() : nullptr;
    // This text stands when there is no client to ask. Otherwise SummOkToOpen replaces it with its
    // own reason or clears it.
    QString refusal = LdTranslate(kCannotRun);
    if (client && SummOkToOpen(*client, FVmDbConn->CurrentRepType(), refusal))
        return QString();
    return refusal;
}

void TMTASummaryReps::PrepareHost(TfrmVmCustomDEControl& Host, int ReportType)
{
    ReportSectionHandler::PrepareHost(Host, ReportType);
    Host.SetCurrentRepDesc(SummSavedSetName(ReportType));
}

QString TfrmMTDetailSummaryReps::Title(TVmLocalDatabaseFile*)
{
    return kSectionTitle;
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailSummaryReps::CreateActionHandler()
{
    return MakeHandler<TMTASummaryReps>(kSectionDescription);
}

void RegisterSummaryReportSection(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::SummaryReports, PaneClassOf<TfrmMTDetailSummaryReps>());
    // The constructor hands the same HostClassName to its base, so the handler and this
    // registration have to keep using one name.
    Registry.RegisterReportHost(TMTASummaryReps::HostClassName, ReportHostOf<TSummRepDEControl>());
}
