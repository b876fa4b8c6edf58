// The whole-farm benchmark report end to end over generated ranking
// databases of 5,000 and 20,000 farm-years, every year and every analysed
// farm-year selected: the calculation (the farm view, the measure statement
// read into the dataset, one matrix per measure with its deciles) and the
// thermometer chart printed into the in-memory preview PDF.
//
// Counters:
//   calc_ms      CalculateAll (measure list, views, statements, matrices)
//   sql_ms       the run's farm view and measure statement alone, opened into
//                the client's dataset
//   matrix_ms    calc_ms - sql_ms: the measure list, the matrices and lines
//   render_ms    PrintReport to the preview stream (the chart's PDF)
//   bare_ms      the same selection on the bare engine, the farm selection
//                inlined, every row stepped and every column read
//   ratio        (calc + render) / bare
//   us_per_farm  (calc + render) per farm-year read (flat when linear)
//   farms, lines, pages, peak_rss_MB
// BENCHMARK_BENCH_DIR=<folder> keeps the generated databases there and uses
// them again on the next run.
//
//     build/bench/benchmark_report_bench
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "bench/peak_memory.h"
#include "bench/qt_benchmark_main.h"
#include "bench/report_bench_database.h"
#include "bench/wall_time.h"
#include "core/server_module_registry.h"
#include "core/vm_decl.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/pdf/pdf_assembler.h"
#include "platform/system/database_provider.h"
#include "rankingdb/dm_database_file_sql.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/dm_velmor_db_server.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/ranking_sql_access.h"
#include "rankingdb/report_option_dataset_builder.h"
#include "rankingdb/report_query_builder.h"
#include "rankingdb/sql_dialect.h"
#include "rankingdb/vm_local_database_file.h"
#include "reporting/matrix/thermo_grid_data.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/vm_bench_rep_calculations.h"
#include "reports/benchmark/vm_bench_rep_module.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

namespace {

// Financial Standards Measures: 14 measures of FM_PRFLQ.
const QString kStandards = QStringLiteral("{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}");

struct Database
{
    explicit Database(int farmYears)
    {
        if (PrepareBenchDatabaseFile(dir.path(), "BENCHMARK_BENCH_DIR",
                                     QStringLiteral("Benchmark%1.MDB").arg(farmYears), path)) {
            WriteGeneratedRankingFarms(path, farmYears, 20261218, 2022, QStringLiteral(VM_PROGRAM_DIR));
        }
        database = OpenBenchDatabase(state, path);
        TdmVelmorDbClient& c = *database->VelmorFileTables();
        c.LoadRepControlOpts();
        state.repControlData.iMinimumFarms = 0;
        c.FCurrRepDataSource = 0;
        c.FCurrRankRepOptions->iYear = 2022;
        // Every year: the first ("All") row of the year list checked.
        c.RTcdsRepOptYears->First();
        c.RTcdsRepOptYears->Edit();
        c.RTcdsRepOptYears->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
        c.RTcdsRepOptYears->Post();
        module = TVmCustomModule::New<TVmBenchRepModule>(database.get(), kStandards, nullptr);
    }

    // The farm selection and the measure statement of the run.
    QString farmSelect()
    {
        int count = 0;
        bool has = false;
        return BuildBenchFarmSelectSql(SqlDialect::Local(), ReportQuerySource::Of(*database),
                                       QStringLiteral("FM_Genin"), nullptr, 0, 0, 0, true, count, has);
    }
    const TThermoVarList& measures() { return *database->VelmorFileTables()->FCurrRankRepOptions->tlThermoVarList; }

    QTemporaryDir dir;
    QString path;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    std::unique_ptr<TVmBenchRepModule> module;
};

Database& databaseOf(int farmYears)
{
    static std::map<int, std::unique_ptr<Database>> databases;
    auto& db = databases[farmYears];
    if (!db)
        db = std::make_unique<Database>(farmYears);
    return *db;
}

// The view and the statement as the calculation runs them, into the dataset.
double sqlSeconds(Database& db)
{
    TdmVelmorDbClient& c = *db.database->VelmorFileTables();
    const QString view = QStringLiteral("FM_IdNetBench");
    return secondsOf([&] {
        c.CreateView(view, db.farmSelect());
        OpenGenericCds(c.ProgramState(), c.cdsGeneric, TVmBenchRepCalculations::WholeFarmLocalSql(view, db.measures()));
        c.cdsGeneric->Close();
        c.DropView(view);
    });
}

// The same selection on the bare engine: prepared, stepped, every column read.
double bareSeconds(Database& db)
{
    sqlite3* handle = db.database->DatabaseConnection().Connection().Handle();
    const QByteArray sql =
        TVmBenchRepCalculations::WholeFarmLocalSql(QStringLiteral("A"), db.measures())
            .replace(QStringLiteral("FROM A,"), QStringLiteral("FROM (") + db.farmSelect() + QStringLiteral(") A,"))
            .toUtf8();
    return secondsOf([&] {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(handle));
        double sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int col = 0; col < sqlite3_column_count(statement); ++col)
                sum += sqlite3_column_double(statement, col);
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(sum);
    });
}

void BM_WholeFarmBenchmark(benchmark::State& state)
{
    Database& db = databaseOf(int(state.range(0)));
    double calc = 0, sql = 0, bare = 0, render = 0;
    int farms = 0, lines = 0, pages = 0;
    for (auto _ : state) {
        bool ok = false;
        const double c = secondsOf([&] { ok = db.module->CalculateAll(); });
        if (!ok)
            qFatal("the benchmark run failed: %s", qPrintable(db.messages.texts().join(QLatin1Char('\n'))));
        const double r = secondsOf([&] { ok = db.module->PrintReport(rdPDFScreen, QString(), poLandscape, true); });
        if (!ok)
            qFatal("the chart was not printed");
        const double s = sqlSeconds(db);
        const double b = bareSeconds(db);
        state.SetIterationTime(c + r);
        calc += c, render += r, sql += s, bare += b;
        farms = db.module->BenchOutput().ThermoReportData()->iTotalEnterprises;
        lines = db.module->BenchOutput().ThermoReportData()->iTotalLines();
        pages = pdfPageCount(db.module->GetReportResultAsStream()->data());
    }
    const double n = double(state.iterations());
    state.counters["calc_ms"] = calc / n * 1000;
    state.counters["sql_ms"] = sql / n * 1000;
    state.counters["matrix_ms"] = (calc - sql) / n * 1000;
    state.counters["render_ms"] = render / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["ratio"] = (calc + render) / bare;
    state.counters["us_per_farm"] = farms ? (calc + render) / n * 1e6 / farms : 0;
    state.counters["farms"] = farms;
    state.counters["lines"] = lines;
    state.counters["pages"] = pages;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

} // namespace

BENCHMARK(BM_WholeFarmBenchmark)
    ->Arg(5000)
    ->Arg(20000)
    ->ArgName("farm_years")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

VM_QT_BENCHMARK_MAIN();
