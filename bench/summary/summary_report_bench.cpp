// The financial summary report (years as columns, every year, the average
// column) end to end over generated ranking databases of 5,000, 20,000 and
// 50,000 farm-years: the calculation (definition, one statement per report
// table, the farm pass that reads every farm-year of every table, the list
// pass, formulas, averages, print tables) and the report printed into the
// in-memory preview PDF.
//
// Counters:
//   calc_ms      CalculateAll
//   print_ms     PrintReport to the preview stream
//   bare_ms      the distinct statements the run executed on the ranking
//                database, replayed on a bare connection (bench/statement_replay.h)
//   ratio        (calc + print) / bare
//   us_per_fy    (calc + print) per farm-year of the database (flat when linear)
//   statements, repeated (statements run more than once), farm_years,
//   columns, pdf_pages, peak_rss_MB (the peak of this size's run)
// SUMMARY_BENCH_DIR=<folder> keeps the generated databases there and uses
// them again on the next run (50,000 farm-years take minutes to generate).
//
//     build/bench/summary_report_bench --benchmark_filter=/5000
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "bench/peak_memory.h"
#include "bench/qt_benchmark_main.h"
#include "bench/recorded_report_run.h"
#include "bench/report_bench_database.h"
#include "bench/statement_replay.h"
#include "bench/wall_time.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/pdf/pdf_assembler.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/summary/summary_codes.h"
#include "reports/summary/vm_summ_rep_module.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"

namespace {

const QString kFinancialSummary = QStringLiteral("{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}");

struct Database
{
    explicit Database(int size)
    {
        if (PrepareBenchDatabaseFile(dir.path(), "SUMMARY_BENCH_DIR", QStringLiteral("Summary%1.MDB").arg(size),
                                     path)) {
            WriteGeneratedRankingFarms(path, size, 20261218, 2022, QStringLiteral(VM_PROGRAM_DIR));
        }
        database = OpenBenchDatabase(state, path);
        TdmVelmorDbClient& c = *database->VelmorFileTables();
        c.FCurrRepDataSource = 0;
        c.RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed = summary::ColYears;
        c.RunTimeOptions().CurrSummRepOptions().bShowAverageCol = true;
        state.repControlData.iMinimumFarms = 1;
        database->SetCurrentRepType(2);
        farmYears = CountBenchFarmYears(*database, size);
        log.attach(database->DatabaseConnection().Connection().Handle());
        bare = std::make_unique<BareConnection>(path);
    }

    QTemporaryDir dir;
    QString path;
    int farmYears = 0;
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

void BM_FinancialSummary(benchmark::State& state)
{
    Database& db = databaseOf(int(state.range(0)));
    resetPeakResidentMemory();
    double calc = 0, print = 0, bare = 0;
    int statements = 0, repeated = 0, columns = 0, pages = 0;
    for (auto _ : state) {
        auto module = TVmCustomModule::New<TVmSummRepModule>(db.database.get(), kFinancialSummary, nullptr);
        module->AlwaysForceCalculations = true;
        const RecordedReportRun run = RunRecordedReport(*module, db.log, *db.bare, statements == 0, db.messages,
                                                        "the summary run failed", "the summary was not printed");
        state.SetIterationTime(run.calc + run.print);
        calc += run.calc, print += run.print, bare += run.bare;
        statements = run.statements;
        repeated = run.repeated;
        columns = module->Output()->iFinalReportColCount;
        pages = pdfPageCount(module->GetReportResultAsStream()->data());
    }
    const double n = double(state.iterations());
    state.counters["calc_ms"] = calc / n * 1000;
    state.counters["print_ms"] = print / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["ratio"] = (calc + print) / bare;
    state.counters["us_per_fy"] = (calc + print) / n * 1e6 / db.farmYears;
    state.counters["statements"] = statements;
    state.counters["repeated"] = repeated;
    state.counters["farm_years"] = db.farmYears;
    state.counters["columns"] = columns;
    state.counters["pdf_pages"] = pages;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

} // namespace

BENCHMARK(BM_FinancialSummary)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->ArgName("farm_years")
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

VM_QT_BENCHMARK_MAIN();
