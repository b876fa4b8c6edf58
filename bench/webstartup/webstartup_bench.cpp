// The web edition's start-up against the file service over a ranking
// database of 5,000 generated farm-years, for a user who sees the whole
// tenant: the run over HTTP on 127.0.0.1 as the program makes it, and the
// same run with the service called in the same process (the same calls,
// queries and datasets, without HTTP and JSON).
//
// Counters: "http_ms" the run over HTTP; "local_ms" the same run in-process;
// "wire_ms" their difference, the time on the wire (HTTP, JSON both ways,
// the datasets rebuilt from their packets) and "wire_share" its share of
// the HTTP run; "service_ms" the time inside the service (queries and
// datasets) during the HTTP run.  The first run prints the time of every
// step over HTTP and in-process.  WEBSTARTUP_KEEP=<folder> keeps the
// generated database there and takes it from there next time.
//
//     build/bench/webstartup_bench
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench/qt_benchmark_main.h"
#include "bench/report_bench_database.h"
#include "core/dm_vm_user_roles.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_client.h"
#include "core/qvnp_file_server_http.h"
#include "core/vm_program_settings.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/database/vm_vars_ranking_db_state.h"
#include "shell/qvnplus_startup.h"
#include "testing/ranking_file_service.h"
#include "testing/ranking_fixture.h"

namespace {

// Each call goes straight to the service's answer.
class InProcessMethods : public TdmQvnp_FileServerMethods
{
public:
    explicit InProcessMethods(RankingFileService& service) : m_service(service) { }

protected:
    TQvnpAnswer Execute(const TQvnpRequest& request) override { return m_service.Serve(request); }

private:
    RankingFileService& m_service;
};

// When each step began.
class TimedProgress : public QvnplusStartupProgress
{
public:
    TimedProgress() { clock.start(); }
    void InitLdplusInt(int code) override { marks.append({code, clock.nsecsElapsed()}); }
    void InitLdplusStr(const QString&) override { }
    void InitLdplusDetailStr(const QString&, bool) override { }
    void Notice(const QString&) override { }

    QElapsedTimer clock;
    QList<std::pair<int, qint64>> marks;
};

struct WebDatabase
{
    WebDatabase()
    {
        benchReferences();
        if (PrepareBenchDatabaseFile(scratch.path(), "WEBSTARTUP_KEEP", QStringLiteral("Web5000.MDB"), path)) {
            WriteGeneratedRankingFarms(path, 5000, 11, 2012, QStringLiteral(VM_PROGRAM_DIR "/"));
            RankingFileService::FillWebColumns(path);
        }
        ticket = RankingFileService::TicketForBusiestOrganization(path, {QStringLiteral("CanViewAllTenantReports")});
    }
    QTemporaryDir scratch;
    QString path;
    WebTicket ticket;
};

WebDatabase& webDatabase()
{
    static WebDatabase database;
    return database;
}

// One start-up run; answers the step marks, ending with the end code.
QList<std::pair<int, qint64>> runStartup(RankingFileService& service, bool overHttp)
{
    TVM_Vars& vars = benchReferences().vars;
    vars.SetQvnplusStartupFailed(false);
    vars.Settings().UserRoles->ClearUserPermissions();
    vars.LdplusControlTicket() = TLdplusControlTicketInfo();
    vars.LdplusControlTicket().SetLdplusControlTicketGuid(webDatabase().ticket.ticketId);
    vars.SetQvnplusFileServerURL(service.Address());
    if (overHttp)
        InstallQvnpHttpTransport();
    else
        TdmQvnp_FileServerClient::InstallProxyFactory(
            [&service](const TQvnpConnectionParams&) { return std::make_unique<InProcessMethods>(service); });

    RecordingMessageSink sink;
    VmVarsRankingDbState state(vars, sink);
    TVmLocalDatabaseFile database(state, &vars.MasterListsDB(), &vars.MasterSetupDB(), &vars.VmCentralOptsDB(), true);
    TimedProgress progress;
    TQvnplusStartUp startup(progress, vars, *database.VelmorFileTables(), vars.MasterSetupDB(), vars.MasterListsDB(),
                            vars.VmCentralOptsDB());
    startup.Execute();
    if (vars.QvnplusStartupFailed())
        qFatal("the web start-up failed");
    progress.marks.append({-1, progress.clock.nsecsElapsed()});
    return progress.marks;
}

void printSteps(const QList<std::pair<int, qint64>>& http, const QList<std::pair<int, qint64>>& local)
{
    std::fprintf(stderr, "%6s %10s %10s\n", "step", "http ms", "local ms");
    for (int i = 0; i + 1 < http.size() && i + 1 < local.size(); ++i)
        std::fprintf(stderr, "%6d %10.2f %10.2f\n", http[i].first, (http[i + 1].second - http[i].second) / 1e6,
                     (local[i + 1].second - local[i].second) / 1e6);
}

void BM_WebStartup(benchmark::State& state)
{
    WebDatabase& data = webDatabase();
    RankingFileService service(data.path, data.ticket);
    double httpMs = 0;
    double localMs = 0;
    double serviceMs = 0;
    bool printed = false;
    for (auto _ : state) {
        const qint64 serveBefore = service.ServeNanoseconds();
        const auto http = runStartup(service, true);
        state.PauseTiming();
        serviceMs += (service.ServeNanoseconds() - serveBefore) / 1e6;
        const auto local = runStartup(service, false);
        httpMs += http.last().second / 1e6;
        localMs += local.last().second / 1e6;
        if (!printed) {
            printSteps(http, local);
            printed = true;
        }
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["http_ms"] = httpMs / runs;
    state.counters["local_ms"] = localMs / runs;
    state.counters["service_ms"] = serviceMs / runs;
    state.counters["wire_ms"] = (httpMs - localMs) / runs;
    state.counters["wire_share"] = httpMs > 0 ? (httpMs - localMs) / httpMs : 0;
    state.counters["requests"] = double(service.Http().Requests().size()) / runs;
}

BENCHMARK(BM_WebStartup)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

VM_QT_BENCHMARK_MAIN();
