// The farm stress report end to end over generated ranking databases of
// 5,000, 20,000 and 50,000 farm-years, every year and every analysed farm-year
// selected: the calculation run (statements, the load of every farm-year's
// working record, the average and the report columns), the detail window's
// recalculation of every farm for one shock column, and the print of the
// table to a PDF file.
//
// Counters:
//   calc_ms      CalculateAll (definition, statements, load, columns)
//   sql_ms       the run's statements alone, opened into the report datasets
//   bare_ms      the distinct statements the run executed, replayed on a bare
//                connection to the same file (bench/statement_replay.h)
//   recalc_ms    ReCalcFarmData over every farm-year for one shock column
//   print_ms     the table printed to a PDF file
//   ratio        calc / bare: what the working records cost above the reading
//   us_per_farm  calc time per farm-year loaded (flat when it grows linearly)
//   farms, statements, repeated (statements run more than once), peak_rss_MB
//   longest_gap_ms  the longest time the calculation and the print went
//                without a yield point (the window waits at most this plus
//                a yield's 40 ms interval)
// STRESS_BENCH_DIR=<folder> keeps the generated databases there and uses them
// again on the next run.
//
//     build/bench/stress_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <sqlite3.h>

#include "bench/peak_memory.h"
#include "bench/qt_benchmark_main.h"
#include "bench/report_bench_database.h"
#include "bench/statement_replay.h"
#include "bench/wall_time.h"
#include "core/server_module_registry.h"
#include "core/vm_decl.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/database_provider.h"
#include "platform/system/long_run.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/vm_stress_rep_module.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

namespace {

const QString kFarmReport = QStringLiteral("{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C42}");

struct Database
{
    explicit Database(int farmYears)
    {
        if (PrepareBenchDatabaseFile(dir.path(), "STRESS_BENCH_DIR", QStringLiteral("Stress%1.MDB").arg(farmYears),
                                     path)) {
            WriteGeneratedRankingFarms(path, farmYears, 20261218, 2022, QStringLiteral(VM_PROGRAM_DIR));
        }
        database = OpenBenchDatabase(state, path);
        TdmVelmorDbClient& c = *database->VelmorFileTables();
        c.FCurrRepDataSource = 0;
        c.RunTimeOptions().CurrSummRepOptions().iOneYearValue = 2022;
        CheckAllBenchYears(c);
        module = TVmCustomModule::New<TVmStressRepModule>(database.get(), kFarmReport, nullptr);
        log.attach(database->DatabaseConnection().Connection().Handle());
        bare = std::make_unique<BareConnection>(path);
    }

    QTemporaryDir dir;
    QString path;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    std::unique_ptr<TVmStressRepModule> module;
    StatementLog log;
    std::unique_ptr<BareConnection> bare;
};

Database& databaseOf(int farmYears)
{
    return BenchDatabaseOf<Database>(farmYears);
}

double sqlSeconds(Database& db)
{
    TdmVelmorDbClient& c = *db.database->VelmorFileTables();
    TClientDataSet* tables = db.module->Output()->cdsReportTables;
    return secondsOf([&] {
        for (tables->First(); !tables->Eof(); tables->Next()) {
            TClientDataSet* ds = c.ReportValues().GetReportDatasetByCode(
                tables->FieldByName(QStringLiteral("DatasetCode"))->AsInteger());
            OpenGenericCds(c.ProgramState(), ds, tables->FieldByName(QStringLiteral("DbTableSql"))->AsString());
            ds->Close();
        }
    });
}

void BM_StressReport(benchmark::State& state)
{
    Database& db = databaseOf(int(state.range(0)));
    const QString pdf = db.dir.filePath(QStringLiteral("Stress.PDF"));
    resetPeakResidentMemory();
    double calc = 0, sql = 0, bare = 0, recalc = 0, print = 0;
    int farms = 0, statements = 0, repeated = 0;
    qint64 longestGap = 0;
    for (auto _ : state) {
        bool ok = false;
        // The calculation and the print as the program runs them: each a
        // long run of the window's thread (the detail window's recalculation
        // is not one).
        std::optional<LongRun> run(std::in_place, QString(), nullptr);
        db.log.start();
        const double c = secondsOf([&] { ok = db.module->CalculateAll(); });
        db.log.stop();
        longestGap = std::max(longestGap, run->LongestGapMs());
        run.reset();
        if (!ok)
            qFatal("the stress run failed");
        const QList<QByteArray> distinct = db.log.distinct();
        statements = int(distinct.size());
        repeated = db.log.repeated();
        const double b = db.bare->replaySeconds(distinct);
        bool scores = false;
        const double r = secondsOf(
            [&] { db.module->Calculations()->ReCalcFarmData(QString::number(kShockCurrentAssets), 1702, scores); });
        run.emplace(QString(), nullptr);
        const double p =
            secondsOf([&] { db.module->PrintReport(rdPDFFile, pdf, db.module->GetReportOrientation(), true); });
        longestGap = std::max(longestGap, run->LongestGapMs());
        run.reset();
        const double s = sqlSeconds(db);
        state.SetIterationTime(c + r + p);
        calc += c, recalc += r, print += p, sql += s, bare += b;
        farms = db.module->Output()->cdsFarmerData->RecordCount();
    }
    const double n = double(state.iterations());
    state.counters["calc_ms"] = calc / n * 1000;
    state.counters["sql_ms"] = sql / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["recalc_ms"] = recalc / n * 1000;
    state.counters["print_ms"] = print / n * 1000;
    state.counters["ratio"] = calc / bare;
    state.counters["us_per_farm"] = farms ? calc / n * 1e6 / farms : 0;
    state.counters["farms"] = farms;
    state.counters["statements"] = statements;
    state.counters["repeated"] = repeated;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    state.counters["longest_gap_ms"] = double(longestGap);
}

} // namespace

BENCHMARK(BM_StressReport)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->ArgName("farm_years")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

VM_QT_BENCHMARK_MAIN();
