/*
 * Connects the stress reports of the setup database to the main window's section list.
 * RegisterStressReportSection registers the pane and the options window, the pane creates the
 * handler, and the handler fills the list and decides whether a report may open. The rules
 * themselves come from the stress options functions, which read the setup's report list again on
 * each call.
 */
#include "reports/stress/stress_section.h"

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/stress/stress_options_logic.h"
#include "reports/stress/stress_rep_de_control.h"
#include "reports/stress/stress_texts.h"

// Reads the report list through the Database parameter, because the inherited FVmDbConn does not
// exist until the base class is constructed. The flag passed on is true when at least one stress
// report is listed.
TMTAStressReps::TMTAStressReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                               MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : ReportSectionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel,
                           {HostClassName, !StressSectionRows(SetupReports(Database)).empty()})
{ }

void TMTAStressReps::FillRows()
{
    for (const StressSectionRow& row : StressSectionRows(SetupReports(FVmDbConn)))
        AddListItem(MainTabsImage::StressReports, -1, {row.Description, row.UniqueID, row.KindName});
}

int TMTAStressReps::ItemReportType(const QString& ItemId)
{
    return StressReportTypeOf(SetupReports(FVmDbConn), ItemId);
}

// An empty result means the report may open. The general text stands when there is no client;
// otherwise StressOkToOpen replaces it.
QString TMTAStressReps::OpenRefusal()
{
    TdmVelmorDbClient* client = FVmDbConn ? FVmDbConn->VelmorFileTables() : nullptr;
    QString refusal = LdTranslate(kStressUnableToRun);
    if (client && StressOkToOpen(*client, FVmDbConn->CurrentRepType(), refusal))
        return QString();
    return LdTranslate(refusal);
}

QString TfrmMTDetailStressReps::Title(TVmLocalDatabaseFile*)
{
    return kSectionTitle;
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailStressReps::CreateActionHandler()
{
    return MakeHandler<TMTAStressReps>(LdTranslate(kSectionDescription));
}

void RegisterStressReportSection(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::StressTestingReports, PaneClassOf<TfrmMTDetailStressReps>());
    // Uses the same HostClassName that the handler gives its base class, so the two must stay
    // equal for the report window to be found.
    Registry.RegisterReportHost(TMTAStressReps::HostClassName, ReportHostOf<TStressRepDEControl>());
}
