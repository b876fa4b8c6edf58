// Building the run-time report-option datasets of a ranking database of
// 5,000 generated farm-years (farms of three to eight years, spread over
// states, benchmark groups, crops, livestock, value-added and market-channel
// enterprises, a few commercial borrowers), as the main window does after
// opening it, and opening, building, emptying and closing it again.
//
// Counters: the share of the time the database engine spends running and
// fetching the queries (per statement, as the engine's profile reports it)
// against filling the datasets; the peak resident memory while the
// benchmark runs (the peak is reset after the database is generated).
// RTDATA_TRACE=1 also prints every statement that takes more than 2 ms.
//
//     build/bench/rtdata_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

#include "bench/peak_memory.h"
#include "core/server_module_registry.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_connection.h"
#include "platform/system/database_provider.h"
#include "rankingdb/dm_database_file_sql.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/dm_velmor_db_server.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/report_option_dataset_builder.h"
#include "rankingdb/vm_local_database_file.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

namespace {

const int kFarmYears = 5000;

// The engine's time per statement, summed while switched on.
struct SqlClock
{
    qint64 nanoseconds = 0;
    int statements = 0;

    static int profile(unsigned type, void* context, void* stmt, void* elapsed)
    {
        if (type == SQLITE_TRACE_PROFILE) {
            auto* clock = static_cast<SqlClock*>(context);
            clock->nanoseconds += *static_cast<sqlite3_int64*>(elapsed);
            if (qEnvironmentVariableIsSet("RTDATA_TRACE") && *static_cast<sqlite3_int64*>(elapsed) > 2000000)
                std::fprintf(stderr, "%7.1f ms  %s\n", *static_cast<sqlite3_int64*>(elapsed) / 1e6,
                             sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            ++clock->statements;
        }
        return 0;
    }
    void attach(sqlite3* handle) { sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, &SqlClock::profile, this); }
    void reset() { nanoseconds = 0, statements = 0; }
};

struct Environment
{
    Environment() : vars(sink, {}, QStringLiteral(VM_PROGRAM_DIR "/"))
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        if (!vars.Initialize(false, false))
            qFatal("the reference databases did not load");
        path = dir.filePath(QStringLiteral("Farms5000.MDB"));
        QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QElapsedTimer timer;
        timer.start();
        written = WriteGeneratedRankingFarms(path, kFarmYears, 20130101, 2012, QStringLiteral(VM_PROGRAM_DIR));
        std::fprintf(stderr, "generated %d farms, %d farm-years in %.1f s (%.1f MB)\n", written.farms,
                     written.farmYears, timer.elapsed() / 1000.0, QFile(path).size() / 1048576.0);
        database = std::make_unique<TVmLocalDatabaseFile>(state, &vars.MasterListsDB(), &vars.MasterSetupDB(),
                                                          &vars.VmCentralOptsDB(), true);
        database->SetRunTimeDatasetBuilder(std::make_unique<ReportOptionDatasetBuilder>());
    }

    // Opens the database with the engine's clock attached; a failure stops
    // the benchmark with the reason.
    bool open(benchmark::State& state)
    {
        if (!database->OpenLocalFile(path, JetOleDbProvider, true)) {
            state.SkipWithError(database->LastOpenError().toUtf8().constData());
            return false;
        }
        clock.attach(database->DatabaseConnection().Connection().Handle());
        return true;
    }

    TemporaryHome home;
    RecordingMessageSink sink;
    TVM_Vars vars;
    QTemporaryDir dir;
    QString path;
    GeneratedRankingFarms written;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    SqlClock clock;
};

// The peak memory and the engine's clock count from here.
void startMeasuring(Environment& env)
{
    resetPeakResidentMemory();
    env.clock.reset();
}

Environment& environment()
{
    static Environment env;
    return env;
}

bool allBuilt(benchmark::State& state, Environment& env)
{
    if (env.database->VelmorFileTables()->RtDataSetsPopulated && env.messages.shown().isEmpty())
        return true;
    state.SkipWithError("the run-time datasets were not all built");
    return false;
}

// What the build found in the database.
void listCounters(benchmark::State& state, Environment& env)
{
    TdmVelmorDbClient& c = *env.database->VelmorFileTables();
    state.counters["farm_years"] = env.written.farmYears;
    state.counters["years"] = c.RTcdsRepOptYears->RecordCount() - 1;
    state.counters["crops"] = c.RTcdsCrops->RecordCount();
    state.counters["lvst_ents"] = c.RTcdsLvstEnt->RecordCount();
}

void timeCounters(benchmark::State& state, Environment& env, qint64 totalNanoseconds)
{
    state.counters["statements"] = double(env.clock.statements) / state.iterations();
    state.counters["sql_share_pct"] = totalNanoseconds > 0 ? 100.0 * env.clock.nanoseconds / totalNanoseconds : 0;
    state.counters["sql_ms"] = env.clock.nanoseconds / 1e6 / state.iterations();
    state.counters["fill_ms"] = (totalNanoseconds - env.clock.nanoseconds) / 1e6 / state.iterations();
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

// The main window's step after opening: ScanDatabaseForStuff.
void BM_BuildRunTimeDatasets(benchmark::State& state)
{
    Environment& env = environment();
    if (!env.open(state))
        return;
    startMeasuring(env);
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        timer.start();
        env.database->ScanDatabaseForStuff();
        total += timer.nsecsElapsed();
    }
    if (allBuilt(state, env)) {
        listCounters(state, env);
        timeCounters(state, env, total);
    }
    env.database->EmptyDatabaseStuff();
    env.database->CloseLocalFile();
}

// Opening the database, building its datasets, emptying them and closing it.
void BM_OpenBuildEmptyClose(benchmark::State& state)
{
    Environment& env = environment();
    startMeasuring(env);
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        timer.start();
        if (!env.open(state))
            return;
        env.database->ScanDatabaseForStuff();
        total += timer.nsecsElapsed();
        if (!allBuilt(state, env))
            return;
        state.PauseTiming();
        listCounters(state, env);
        state.ResumeTiming();
        timer.start();
        env.database->EmptyDatabaseStuff();
        env.database->CloseLocalFile();
        total += timer.nsecsElapsed();
    }
    timeCounters(state, env, total);
}

} // namespace

BENCHMARK(BM_BuildRunTimeDatasets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBuildEmptyClose)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    environment();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
