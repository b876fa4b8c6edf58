// Building the run-time report-option datasets of ranking databases of 5,000,
// 20,000 and 50,000 generated farm-years (farms of three to eight years,
// spread over states, benchmark groups, crops, livestock, value-added and
// market-channel enterprises, a few commercial borrowers), as the main window
// does after opening one, and opening, building, emptying and closing it
// again.
//
// Counters: the time of the engine running and fetching the statements
// ("sql_ms", per statement as the engine's profile reports it), the rest
// spent filling the datasets ("fill_ms"); the same statements run by the bare
// engine, stepped to their end ("bare_sql_ms", the statements recorded on the
// first build) and the ratio of the build to it ("x_bare"); the peak resident
// memory while the benchmark runs (reset after the database is generated).
// BENCH_CLOCK=cpu times the builds and the bare engine by the thread's CPU
// clock (both run in this thread; see bench/wall_time.h), given as
// "build_ms"; sql_ms stays the engine's own wall-clock profile, so fill_ms
// is then left out.
// RTDATA_TRACE=1 also prints every statement that takes more than 2 ms.
// RTDATA_KEEP=<folder> keeps the generated databases there and takes them
// from there next time (generating 50,000 farm-years takes minutes).
// RTDATA_STATEMENTS=<file> writes the statements of a build there, one a
// line, for a look at their plans in the sqlite3 shell.
//
//     build/bench/rtdata_bench
//     build/bench/rtdata_bench --benchmark_filter=/5000
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "bench/peak_memory.h"
#include "bench/wall_time.h"
#include "core/server_module_registry.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

namespace {

// The engine's time per statement, summed while switched on, and the texts
// of the statements (with their values) while recording.
struct SqlClock
{
    qint64 nanoseconds = 0;
    int statements = 0;
    bool recording = false;
    QStringList recorded;

    static int profile(unsigned type, void* context, void* stmt, void* elapsed)
    {
        if (type == SQLITE_TRACE_PROFILE) {
            auto* clock = static_cast<SqlClock*>(context);
            auto* statement = static_cast<sqlite3_stmt*>(stmt);
            clock->nanoseconds += *static_cast<sqlite3_int64*>(elapsed);
            if (qEnvironmentVariableIsSet("RTDATA_TRACE") && *static_cast<sqlite3_int64*>(elapsed) > 2000000)
                std::fprintf(stderr, "%7.1f ms  %s\n", *static_cast<sqlite3_int64*>(elapsed) / 1e6,
                             sqlite3_sql(statement));
            if (clock->recording && sqlite3_stmt_readonly(statement)) {
                char* text = sqlite3_expanded_sql(statement);
                clock->recorded << QString::fromUtf8(text);
                sqlite3_free(text);
            }
            ++clock->statements;
        }
        return 0;
    }
    void attach(sqlite3* handle) { sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, &SqlClock::profile, this); }
    void reset() { nanoseconds = 0, statements = 0; }
};

// The recorded statements run by the bare engine on the same file, every
// row stepped and every value read; answers the seconds, best of three.
double bareSeconds(const QString& path, const QStringList& statements)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        best =
            std::min(best, secondsOf([&] {
                         qint64 checksum = 0;
                         for (const QString& sql : statements) {
                             sqlite3_stmt* statement = nullptr;
                             if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
                                 continue;
                             const int columns = sqlite3_column_count(statement);
                             while (sqlite3_step(statement) == SQLITE_ROW) {
                                 for (int c = 0; c < columns; ++c)
                                     checksum +=
                                         sqlite3_column_bytes(statement, c) + sqlite3_column_int64(statement, c);
                             }
                             sqlite3_finalize(statement);
                         }
                         benchmark::DoNotOptimize(checksum);
                     }));
    }
    sqlite3_close(db);
    return best;
}

// A generated database of that many farm-years.
struct Sample
{
    QString path;
    GeneratedRankingFarms written;
    QStringList statements; // those of one build, for the bare engine
};

struct Environment
{
    Environment() : vars(sink, {}, QStringLiteral(VM_PROGRAM_DIR "/"))
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        if (!vars.Initialize(false, false))
            qFatal("the reference databases did not load");
        database = std::make_unique<TVmLocalDatabaseFile>(state, &vars.MasterListsDB(), &vars.MasterSetupDB(),
                                                          &vars.VmCentralOptsDB(), true);
        database->SetRunTimeDatasetBuilder(std::make_unique<ReportOptionDatasetBuilder>());
    }

    Sample& sample(int farmYears)
    {
        Sample& s = samples[farmYears];
        if (!s.path.isEmpty())
            return s;
        const QString kept = qEnvironmentVariable("RTDATA_KEEP");
        const QString name = QStringLiteral("Farms%1.MDB").arg(farmYears);
        s.path = kept.isEmpty() ? dir.filePath(name) : QDir(kept).filePath(name);
        if (!QFile::exists(s.path)) {
            QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), s.path);
            QFile::setPermissions(s.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QElapsedTimer timer;
            timer.start();
            s.written = WriteGeneratedRankingFarms(s.path, farmYears, 20130101, 2012, QStringLiteral(VM_PROGRAM_DIR));
            std::fprintf(stderr, "generated %d farms, %d farm-years in %.1f s (%.1f MB)\n", s.written.farms,
                         s.written.farmYears, timer.elapsed() / 1000.0, QFile(s.path).size() / 1048576.0);
        }
        // Opened once unmeasured: a kept file is raised to the program's
        // version here, and the statements of a build are recorded.
        if (!database->OpenLocalFile(s.path, JetOleDbProvider, true))
            qFatal("%s", qPrintable(database->LastOpenError()));
        s.written.farmYears = queryCount(QStringLiteral("select count(*) from HdbMainData"));
        clock.attach(database->DatabaseConnection().Connection().Handle());
        clock.recording = true;
        clock.recorded.clear();
        database->ScanDatabaseForStuff();
        clock.recording = false;
        s.statements = clock.recorded;
        if (qEnvironmentVariableIsSet("RTDATA_STATEMENTS")) {
            QFile out(qEnvironmentVariable("RTDATA_STATEMENTS"));
            if (out.open(QIODevice::WriteOnly))
                out.write((s.statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n")).toUtf8());
        }
        database->EmptyDatabaseStuff();
        database->CloseLocalFile();
        return s;
    }

    int queryCount(const QString& sql)
    {
        SqlStatement count(database->DatabaseConnection().Connection(), sql);
        return count.step() ? int(count.columnInt64(0)) : 0;
    }

    // Opens the database with the engine's clock attached; a failure stops
    // the benchmark with the reason.
    bool open(benchmark::State& state, const Sample& s)
    {
        if (!database->OpenLocalFile(s.path, JetOleDbProvider, true)) {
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
    std::map<int, Sample> samples;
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
void listCounters(benchmark::State& state, Environment& env, const Sample& s)
{
    TdmVelmorDbClient& c = *env.database->VelmorFileTables();
    state.counters["farm_years"] = s.written.farmYears;
    state.counters["years"] = c.RunTimeOptions().RTcdsRepOptYears()->RecordCount() - 1;
    state.counters["crops"] = c.ItemLists().RTcdsCrops()->RecordCount();
    state.counters["lvst_ents"] = c.ItemLists().RTcdsLvstEnt()->RecordCount();
}

void timeCounters(benchmark::State& state, Environment& env, qint64 totalNanoseconds)
{
    state.counters["statements"] = double(env.clock.statements) / state.iterations();
    state.counters["sql_ms"] = env.clock.nanoseconds / 1e6 / state.iterations();
    state.counters["build_ms"] = totalNanoseconds / 1e6 / state.iterations();
    if (!benchUsesCpuClock())
        state.counters["fill_ms"] = (totalNanoseconds - env.clock.nanoseconds) / 1e6 / state.iterations();
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

// The main window's step after opening: ScanDatabaseForStuff.
void BM_BuildRunTimeDatasets(benchmark::State& state)
{
    Environment& env = environment();
    const Sample& s = env.sample(int(state.range(0)));
    if (!env.open(state, s))
        return;
    startMeasuring(env);
    qint64 total = 0;
    for (auto _ : state)
        total += qint64(secondsOf([&] { env.database->ScanDatabaseForStuff(); }) * 1e9);
    if (allBuilt(state, env)) {
        listCounters(state, env, s);
        timeCounters(state, env, total);
        const double bare = bareSeconds(s.path, s.statements);
        state.counters["bare_sql_ms"] = bare * 1000.0;
        state.counters["x_bare"] = total / 1e9 / state.iterations() / bare;
    }
    env.database->EmptyDatabaseStuff();
    env.database->CloseLocalFile();
}

// Opening the database, building its datasets, emptying them and closing it.
void BM_OpenBuildEmptyClose(benchmark::State& state)
{
    Environment& env = environment();
    const Sample& s = env.sample(int(state.range(0)));
    startMeasuring(env);
    qint64 total = 0;
    for (auto _ : state) {
        bool opened = false;
        total += qint64(secondsOf([&] {
                            opened = env.open(state, s);
                            if (opened)
                                env.database->ScanDatabaseForStuff();
                        }) *
                        1e9);
        if (!opened || !allBuilt(state, env))
            return;
        state.PauseTiming();
        listCounters(state, env, s);
        state.ResumeTiming();
        total += qint64(secondsOf([&] {
                            env.database->EmptyDatabaseStuff();
                            env.database->CloseLocalFile();
                        }) *
                        1e9);
    }
    timeCounters(state, env, total);
}

} // namespace

BENCHMARK(BM_BuildRunTimeDatasets)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBuildEmptyClose)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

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
