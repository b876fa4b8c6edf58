// The multiple-benchmark batch over a generated ranking database of 2,500
// farm-years: 25 and 100 farms of the report year, each with its cover page,
// the three whole-farm benchmarks and its crop and livestock benchmarks,
// written as one PDF file per farm.
//
// Counters:
//   farms_per_min          farms written per minute of the run
//   ms_per_farm            the same as time per farm
//   peak_rss_MB            peak resident memory of the process
//   rss_growth_kB_per_farm resident memory after the last farm less that
//                          after the fifth, per farm between them (flat
//                          memory: about 0)
//   files, pages           files written, pages in them
// The time per farm is the modules' work (calculations and charts); the bare
// engine against the report statement is measured by benchmark_report_bench.
// MULTI_BENCH_DIR=<folder> keeps the generated database there.
//
//     build/bench/multi_bench_batch_bench
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench/peak_memory.h"
#include "bench/qt_benchmark_main.h"
#include "bench/report_bench_database.h"
#include "bench/wall_time.h"
#include "platform/pdf/pdf_assembler.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/tools/database_merge.h"
#include "reports/benchmark/multi_bench_batch.h"
#include "testing/ranking_fixture.h"

namespace {

constexpr int kYear = 2022;

double residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble();
    return 0;
}

// Keeps the resident memory at the start of every farm.
class MemorySink : public MergeResultsSink
{
public:
    void ClearResults() override { rss.clear(); }
    bool AddResult(const QString& line) override
    {
        if (line.startsWith(QStringLiteral("Working on farm")))
            rss << residentKilobytes();
        return true;
    }
    bool UpdateStatusBar(int, int) override { return true; }
    void Finished() override { rss << residentKilobytes(); }
    QList<double> rss;
};

struct Database
{
    Database()
    {
        if (PrepareBenchDatabaseFile(dir.path(), "MULTI_BENCH_DIR", QStringLiteral("MultiBench2500.MDB"), path))
            WriteGeneratedRankingFarms(path, 2500, 20261218, kYear, QStringLiteral(VM_PROGRAM_DIR));
        database = OpenBenchDatabase(state, path);
        database->VelmorFileTables()->SavedOptions().LoadRepControlOpts();
        if (!LoadBatchFarms(*database, kYear, true, farms))
            qFatal("the farm list could not be read");
        // The program's own cover page.
        QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/CoverPage.RTF"),
                    QDir(program.path()).filePath(QStringLiteral("CoverPage.RTF")));
    }
    QTemporaryDir dir;
    QTemporaryDir program;
    QString path;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    std::vector<TFarmToLightRec> farms;
};

Database& database()
{
    static Database db;
    return db;
}

void BM_MultipleBenchmarkBatch(benchmark::State& state)
{
    Database& db = database();
    const size_t count = size_t(state.range(0));
    if (db.farms.size() < count)
        qFatal("only %d farms in %d", int(db.farms.size()), kYear);
    const std::vector<TFarmToLightRec> farms(db.farms.begin(), db.farms.begin() + qsizetype(count));
    MemorySink sink;
    MultiBenchOutcome outcome;
    double seconds = 0;
    for (auto _ : state) {
        QTemporaryDir out;
        MultiBenchBatch batch(*db.database, sink, db.program.path());
        const double s = secondsOf([&] { outcome = batch.Run(farms, kYear, out.path(), MultiBenchChoices()); });
        state.SetIterationTime(s);
        seconds += s;
        int pages = 0;
        for (const QString& file : outcome.files) {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            pages += pdfPageCount(f.readAll());
        }
        state.counters["pages"] = pages;
    }
    const double perRun = seconds / double(state.iterations());
    state.counters["farms_per_min"] = double(count) / perRun * 60.0;
    state.counters["ms_per_farm"] = perRun / double(count) * 1000.0;
    state.counters["files"] = outcome.files.size();
    state.counters["errors"] = outcome.errors;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    if (sink.rss.size() > 6)
        state.counters["rss_growth_kB_per_farm"] = (sink.rss.last() - sink.rss[5]) / double(sink.rss.size() - 6);
}

} // namespace

BENCHMARK(BM_MultipleBenchmarkBatch)
    ->Arg(25)
    ->Arg(100)
    ->ArgName("farms")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

VM_QT_BENCHMARK_MAIN();
