// The benchmark reports end to end over generated ranking databases of
// 5,000, 20,000 and 50,000 farm-years, every year and every analysed
// farm-year or enterprise selected:
//   BM_WholeFarmBenchmark  Financial Standards Measures (14 measures)
//   BM_CropBenchmark       the crop benchmark of the database's most common crop
//   BM_LivestockBenchmark  the livestock benchmark of its most common
//                          livestock kind, per head
// each calculated (views, statements, one matrix per measure with its
// deciles) and its chart printed into the in-memory preview PDF.
//
// Counters:
//   calc_ms      CalculateAll
//   render_ms    PrintReport to the preview stream (the chart's PDF)
//   bare_ms      the distinct statements the run executed, replayed on a
//                bare connection to the same file (bench/statement_replay.h)
//   ratio        (calc + render) / bare
//   us_per_fy    (calc + render) per farm-year of the database (flat when linear)
//   rows         farm-years or enterprises in the chart
//   statements, repeated (statements run more than once), lines, pages,
//   peak_rss_MB (the peak of this size's run)
// The whole-farm benchmark also gives sql_ms (its farm view and measure
// statement alone, opened into the client's dataset) and matrix_ms
// (calc_ms - sql_ms).
// BENCHMARK_BENCH_DIR=<folder> keeps the generated databases there and uses
// them again on the next run.
//
//     build/bench/benchmark_report_bench --benchmark_filter=Crop
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>

#include "bench/peak_memory.h"
#include "bench/qt_benchmark_main.h"
#include "bench/recorded_report_run.h"
#include "bench/report_bench_database.h"
#include "bench/statement_replay.h"
#include "bench/wall_time.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/pdf/pdf_assembler.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_query_builder.h"
#include "reporting/matrix/thermo_grid_data.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/multi_bench_batch.h"
#include "reports/benchmark/vm_bench_rep_calculations.h"
#include "reports/benchmark/vm_bench_rep_module.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"

namespace {

// Financial Standards Measures: 14 measures of FM_PRFLQ.
const QString kStandards = QStringLiteral("{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}");

struct Database
{
    explicit Database(int size)
    {
        if (PrepareBenchDatabaseFile(dir.path(), "BENCHMARK_BENCH_DIR", QStringLiteral("Benchmark%1.MDB").arg(size),
                                     path)) {
            WriteGeneratedRankingFarms(path, size, 20261218, 2022, QStringLiteral(VM_PROGRAM_DIR));
        }
        database = OpenBenchDatabase(state, path);
        TdmVelmorDbClient& c = *database->VelmorFileTables();
        c.SavedOptions().LoadRepControlOpts();
        state.repControlData.iMinimumFarms = 0;
        c.FCurrRepDataSource = 0;
        c.RunTimeOptions().CurrRankRepOptions().iYear = 2022;
        CheckAllBenchYears(c);
        farmYears = CountBenchFarmYears(*database, 0);
        crop = scalar("select CropHistoricCode from CP_GENIN where DeleteEnterprise = 0 group by CropHistoricCode "
                      "order by count(*) desc limit 1");
        livestock = scalar("select LivestockHistoricCode from LV_GENIN where DeleteEnterprise = 0 and "
                           "EnterpriseAnalysis = 1 group by LivestockHistoricCode order by count(*) desc limit 1");
        log.attach(database->DatabaseConnection().Connection().Handle());
        bare = std::make_unique<BareConnection>(path);
    }

    int scalar(const char* sql)
    {
        SqlStatement statement(database->DatabaseConnection().Connection(), QString::fromLatin1(sql));
        return statement.step() ? int(statement.columnInt64(0)) : 0;
    }

    // The farm selection and the measure statement of the whole-farm run.
    QString farmSelect()
    {
        int count = 0;
        bool has = false;
        return BuildBenchFarmSelectSql(SqlDialect::Local(), ReportQuerySource::Of(*database),
                                       QStringLiteral("FM_Genin"), nullptr, 0, 0, 0, true, count, has);
    }
    const TThermoVarList& measures()
    {
        return *database->VelmorFileTables()->RunTimeOptions().CurrRankRepOptions().tlThermoVarList;
    }

    TdmVelmorDbClient& client() { return *database->VelmorFileTables(); }

    QTemporaryDir dir;
    QString path;
    int farmYears = 0;
    int crop = 0;
    int livestock = 0;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    StatementLog log;
    std::unique_ptr<BareConnection> bare;
};

Database& databaseOf(int farmYears)
{
    return BenchDatabaseOf<Database>(farmYears);
}

// The whole-farm run's view and statement as the calculation runs them, into the dataset.
double wholeFarmSqlSeconds(Database& db)
{
    TdmVelmorDbClient& c = db.client();
    const QString view = QStringLiteral("FM_IdNetBench");
    return secondsOf([&] {
        c.Views().CreateView(view, db.farmSelect());
        OpenGenericCds(c.ProgramState(), c.cdsGeneric, TVmBenchRepCalculations::WholeFarmLocalSql(view, db.measures()));
        c.cdsGeneric->Close();
        c.Views().DropView(view);
    });
}

struct Totals
{
    double calc = 0, render = 0, bare = 0;
    int rows = 0, lines = 0, pages = 0, statements = 0, repeated = 0;
};

// One run of the module: calculated, printed into the preview stream, its
// distinct statements replayed on the bare connection.
void runOnce(Database& db, TVmBenchRepModule& module, Totals& totals, benchmark::State& state)
{
    const RecordedReportRun run = RunRecordedReport(module, db.log, *db.bare, totals.statements == 0, db.messages,
                                                    "the benchmark run failed", "the chart was not printed");
    state.SetIterationTime(run.calc + run.print);
    totals.calc += run.calc, totals.render += run.print, totals.bare += run.bare;
    totals.rows = module.BenchOutput().ThermoReportData()->iTotalEnterprises;
    totals.lines = module.BenchOutput().ThermoReportData()->iTotalLines();
    totals.pages = pdfPageCount(module.GetReportResultAsStream()->data());
    totals.statements = run.statements;
    totals.repeated = run.repeated;
}

void counters(benchmark::State& state, const Database& db, const Totals& t)
{
    const double n = double(state.iterations());
    state.counters["calc_ms"] = t.calc / n * 1000;
    state.counters["render_ms"] = t.render / n * 1000;
    state.counters["bare_ms"] = t.bare / n * 1000;
    state.counters["ratio"] = (t.calc + t.render) / t.bare;
    state.counters["us_per_fy"] = (t.calc + t.render) / n * 1e6 / db.farmYears;
    state.counters["rows"] = t.rows;
    state.counters["lines"] = t.lines;
    state.counters["pages"] = t.pages;
    state.counters["statements"] = t.statements;
    state.counters["repeated"] = t.repeated;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

// An enterprise benchmark of the definition, calculated anew on every run,
// with its counters.
void runEnterprise(benchmark::State& state, Database& db, const QString& definition)
{
    auto module = TVmCustomModule::New<TVmBenchRepModule>(db.database.get(), definition, nullptr);
    module->AlwaysForceCalculations = true;
    resetPeakResidentMemory();
    Totals totals;
    for (auto _ : state)
        runOnce(db, *module, totals, state);
    counters(state, db, totals);
}

void BM_WholeFarmBenchmark(benchmark::State& state)
{
    Database& db = databaseOf(int(state.range(0)));
    db.database->SetCurrentRepType(BenchCode::WholeFarm);
    auto module = TVmCustomModule::New<TVmBenchRepModule>(db.database.get(), kStandards, nullptr);
    resetPeakResidentMemory();
    Totals totals;
    double sql = 0;
    for (auto _ : state) {
        runOnce(db, *module, totals, state);
        sql += wholeFarmSqlSeconds(db);
    }
    counters(state, db, totals);
    state.counters["sql_ms"] = sql / double(state.iterations()) * 1000;
    state.counters["matrix_ms"] = (totals.calc - sql) / double(state.iterations()) * 1000;
}

void BM_CropBenchmark(benchmark::State& state)
{
    Database& db = databaseOf(int(state.range(0)));
    TRankRepOpts& rank = db.client().RunTimeOptions().CurrRankRepOptions();
    rank.iEntHistCode = db.crop;
    rank.bIsOrganic = false;
    db.database->SetCurrentRepType(BenchCode::Crop);
    runEnterprise(state, db, MultiBench::kCropDefinition);
    state.counters["crop"] = db.crop;
}

void BM_LivestockBenchmark(benchmark::State& state)
{
    Database& db = databaseOf(int(state.range(0)));
    TRankRepOpts& rank = db.client().RunTimeOptions().CurrRankRepOptions();
    rank.iEntHistCode = db.livestock;
    rank.iLvstContractCode = -1;
    rank.iLvstDivCode = 1;
    rank.iLvstShareCode = -1;
    TReportControlData& control = db.state.repControlData;
    control.userlvsthistcode = db.livestock;
    control.userlvstdivisor = 1;
    control.userlvstContractCode = -1;
    db.database->SetCurrentRepType(BenchCode::Livestock);
    db.database->SetCurrentRepCode(db.livestock);
    db.database->ResetVmMbLvstSummRepCdsDependants(db.livestock);
    runEnterprise(state, db, MultiBench::kLivestockDefinition);
    state.counters["livestock"] = db.livestock;
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(5000)->Arg(20000)->Arg(50000)->ArgName("farm_years")->UseManualTime()->Iterations(3);
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_WholeFarmBenchmark)->Apply(sizes);
BENCHMARK(BM_CropBenchmark)->Apply(sizes);
BENCHMARK(BM_LivestockBenchmark)->Apply(sizes);

VM_QT_BENCHMARK_MAIN();
