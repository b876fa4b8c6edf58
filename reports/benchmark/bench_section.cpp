/*
 * Connects the benchmark reports to the main tabs. Registration ties the pane to its slot and two
 * report hosts to their names; the pane creates the action handler, which lists the definitions,
 * resolves a row's type, checks the database and picks the host. ChooseHost looks hosts up by the
 * same name constants, so both must be registered for every row to open.
 */
#include "reports/benchmark/bench_section.h"

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/benchmark/bench_option_rules.h"
#include "reports/benchmark/bench_rep_de_control.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/frm_multiple_bench_rep_opts.h"
#include "shell/main_tabs_site.h"

// Takes the Database parameter because base class members are not set yet; whether reports exist
// is worked out once, here.
TMTABenchmarkReps::TMTABenchmarkReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                                     MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : ReportSectionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel,
                           {HostClassName, BenchSectionHasReports(SetupReports(Database))})
{ }

void TMTABenchmarkReps::FillRows()
{
    for (const BenchSectionRow& row : BenchSectionRows(SetupReports(FVmDbConn), Site().RunMode().ThisIsVelmor))
        AddListItem(MainTabsImage::Report, -1, {row.Description, row.UniqueID, LdTranslate(row.TypeText)});
}

int TMTABenchmarkReps::ItemReportType(const QString& ItemId)
{
    return BenchReportTypeOf(SetupReports(FVmDbConn), ItemId);
}

QString TMTABenchmarkReps::OpenRefusal()
{
    // The type comes from the connection, so it must be set there before this check; without a
    // connection or client tables the open is refused.
    TdmVelmorDbClient* client = FVmDbConn ? FVmDbConn->VelmorFileTables() : nullptr;
    const QString refusal = client ? BenchOpenRefusal(FVmDbConn->CurrentRepType(), *client) : kBenchUnableToRun;
    // An empty text means the report may open, so it is returned as it is and not translated.
    return refusal.isEmpty() ? refusal : LdTranslate(refusal);
}

void TMTABenchmarkReps::ChooseHost(int ReportType)
{
    // Only type 28 goes to the multiple-report window; other types share the single-report one.
    const bool batch = ReportType == kMultipleBenchReportType;
    SetDEControlClass(Site().Sections().ReportHost(batch ? MultipleHostClassName : HostClassName));
}

QString TfrmMTDetailBenchmarkReps::Title(TVmLocalDatabaseFile*)
{
    return kBenchSectionTitle;
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailBenchmarkReps::CreateActionHandler()
{
    return MakeHandler<TMTABenchmarkReps>(LdTranslate(kBenchSectionDescription));
}

void RegisterBenchmarkReportSection(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::BenchmarkReports, PaneClassOf<TfrmMTDetailBenchmarkReps>());
    Registry.RegisterReportHost(TMTABenchmarkReps::HostClassName, ReportHostOf<TBenchRepDEControl>());
    Registry.RegisterReportHost(TMTABenchmarkReps::MultipleHostClassName, ReportHostOf<TMultipleBenchRepDEControl>());
}
