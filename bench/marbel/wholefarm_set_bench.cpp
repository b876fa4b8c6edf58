// The Marbel whole-farm report set over generated ranking databases of 5,000
// and 20,000 farm-years, years as columns, every analysed farm-year read.
//
// BM_WholeFarmSet: the whole set end to end as the program runs it: every
// whole-farm row of the report list checked, the Marbel module's
// calculation, its pages made by the registered page factories, printed
// into one PDF file.
//   set_ms       MakeAndSortReportList + CalculateAll + print + finish
//   bare_ms      the distinct statements of the run (each text once, in the
//                order of its first run), replayed on the bare engine (own
//                connection, every row stepped, every column read)
//   ratio        set / bare
//   statements   statements the run executed; repeats: those among them
//                with a text the run had executed before (0 when the run
//                reads each result once)
//   us_per_fy    set time per farm-year of the database (flat when linear)
//   pages        entries of the report list that made a page
//   pdf_pages, peak_rss_MB (the peak of this size's run alone)
//   longest_gap_ms  the longest time the run went without a yield point
//                (the window's events wait at most this plus the 40 ms of
//                a yield's interval), and yields: how often they came through
//
// BM_WholeFarmPage/<section>: one page at a time, made by its factory as the
// master makes it, calculated and printed into a PDF file of its own.
//   page_ms, bare_ms, ratio, us_per_fy, statements, notes (the page's notes:
//   0 unless it found too few farms or failed)
//
// BENCH_TRACE=1 prints every replayed statement over 20 ms and each
// statement a run executed more than once (bench/statement_replay.h).
// MARBEL_BENCH_DIR=<folder> keeps the generated databases there and uses
// them again on the next run.
//
//     build/bench/wholefarm_set_bench --benchmark_filter=WholeFarmSet
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "bench/peak_memory.h"
#include "bench/qt_benchmark_main.h"
#include "bench/report_bench_database.h"
#include "bench/statement_replay.h"
#include "bench/wall_time.h"
#include "core/dm_vm_central_opts_client.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/pdf/pdf_assembler.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/long_run.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/report_environment.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_page_registry.h"
#include "reports/marbel/vm_marbel_rep_module.h"
#include "reports/marbel/vm_marbel_report_master.h"
#include "reports/marbel/vm_marbel_reporter.h"
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"
#include "reports/marbel/wholefarm/wholefarm_pages.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"

namespace {

using namespace wholefarm_codes;

// The sections RegisterWholeFarmPages registers, by list code.
const int kSections[] = {3,
                         5,
                         6,
                         14,
                         114,
                         15,
                         7,
                         2,
                         4,
                         kListHousehold,
                         kListOwnerEquity,
                         kListFinGuidelines,
                         kListScorecard,
                         kListCropMarketing,
                         kListIncomeExpense,
                         kListInventoryChange,
                         kListNonfarm,
                         kListOperator};

struct Database
{
    explicit Database(int farmYears)
    {
        if (PrepareBenchDatabaseFile(dir.path(), "MARBEL_BENCH_DIR", QStringLiteral("Marbel%1.MDB").arg(farmYears),
                                     path)) {
            WriteGeneratedRankingFarms(path, farmYears, 20261218, 2022, QStringLiteral(VM_PROGRAM_DIR));
        }
        database = OpenBenchDatabase(state, path);
        database->SetCurrentRepType(mrtWholeFarm);
        RegisterWholeFarmPages(registry);
        // Years as columns (every year of the list's "All" row), the
        // average column; the module takes these from the summary options.
        TSummRepOpts& summary = database->VelmorFileTables()->RunTimeOptions().CurrSummRepOptions();
        summary.iColumnCodeUsed = 1;
        summary.bShowAverageCol = true;
        TReportControlData& controls = state.repControlData;
        controls.iMinimumFarms = 1;
        controls.showaveragecol = true;
        controls.reportcolcode = 1;
        controls.iProfitValMethod = 3;
        controls.iSolvencyValMethod = 3;
        env.Messages = &messages;
        env.OpenDocument = [](const QString&) { return true; };
        log.attach(database->DatabaseConnection().Connection().Handle());
        SqlStatement count(database->DatabaseConnection().Connection(),
                           QStringLiteral("select count(*) from HdbMainData where DeleteData = 0"));
        this->farmYears = count.step() ? int(count.columnInt64(0)) : farmYears;
        bare = std::make_unique<BareConnection>(path);
    }

    // Every whole-farm row of the report list with a registered page checked.
    int checkRegisteredSections()
    {
        TdmVmCentralOptsClient& central = *database->VmCentralOptsTables();
        central.Fill_MarbelFarmRepCds();
        TClientDataSet* rows = central.RTcdsMarbelFarmReps;
        int checked = 0;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const bool page = registry.WholeFarmPage(rows->FieldByName(QStringLiteral("ReportId"))->AsInteger());
            rows->Edit();
            rows->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(page);
            rows->Post();
            checked += page ? 1 : 0;
        }
        return checked;
    }

    QTemporaryDir dir;
    QString path;
    int farmYears = 0;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    TMarbelPageRegistry registry;
    TReportEnvironment env;
    StatementLog log;
    // The bare engine's own connection, kept warm like the program's.
    std::unique_ptr<BareConnection> bare;
};

Database& databaseOf(int farmYears)
{
    // The reference databases first, so they outlive the databases that borrow them.
    benchReferences();
    static std::map<int, std::unique_ptr<Database>> databases;
    auto& db = databases[farmYears];
    if (!db)
        db = std::make_unique<Database>(farmYears);
    return *db;
}

int filePages(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? pdfPageCount(file.readAll()) : 0;
}

// The run's time and the bare engine's, per iteration, their ratio and the
// time per farm-year.
void timeCounters(benchmark::State& state, const char* name, double seconds, double bare, int farmYears)
{
    const double n = double(state.iterations());
    state.counters[name] = seconds / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["ratio"] = seconds / bare;
    state.counters["us_per_fy"] = seconds / n * 1e6 / farmYears;
}

void BM_WholeFarmSet(benchmark::State& state)
{
    Database& db = databaseOf(int(state.range(0)));
    const int sections = db.checkRegisteredSections();
    const QString pdf = db.dir.filePath(QStringLiteral("WholeFarmSet.PDF"));
    resetPeakResidentMemory();
    double set = 0, bare = 0;
    int pages = 0, pdfPages = 0, statements = 0, repeats = 0;
    qint64 longestGap = 0;
    int yields = 0;
    for (auto _ : state) {
        TVmCustomReportEngine engine(db.env, QString());
        auto module = TVmCustomModule::New<TVmMarbelRepModule>(db.database.get(), QString(), &engine);
        module->Master()->SetPageRegistry(&db.registry);
        db.log.start();
        bool ok = false;
        // As the program runs it: a long run of the window's thread.
        LongRun run(QString(), nullptr);
        const double s = secondsOf([&] {
            module->MakeAndSortReportList();
            ok = module->CalculateAll();
            if (!ok)
                return;
            module->Master()->StartReport(rdPDFFile, pdf, poPortrait, true);
            ok = module->PrintReport(rdPDFFile, pdf, poPortrait, true) && module->Master()->FinishReport();
        });
        db.log.stop();
        longestGap = std::max(longestGap, run.LongestGapMs());
        yields += run.Pumps();
        if (!ok)
            qFatal("the whole-farm set failed: %s %s", qPrintable(engine.OutputError()),
                   qPrintable(db.messages.texts().join(QLatin1Char('\n'))));
        statements = int(db.log.all().size());
        repeats = db.log.repeated();
        db.log.traceRepeated();
        const double b = db.bare->replaySeconds(db.log.distinct());
        state.SetIterationTime(s);
        set += s, bare += b;
        pages = db.database->slMarbelReportList ? int(db.database->slMarbelReportList->size()) : 0;
        pdfPages = filePages(pdf);
    }
    timeCounters(state, "set_ms", set, bare, db.farmYears);
    state.counters["statements"] = statements;
    state.counters["repeats"] = repeats;
    state.counters["sections"] = sections;
    state.counters["pages"] = pages;
    state.counters["pdf_pages"] = pdfPages;
    state.counters["farm_years"] = db.farmYears;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    state.counters["longest_gap_ms"] = double(longestGap);
    state.counters["yields"] = double(yields) / double(state.iterations());
}

void BM_WholeFarmPage(benchmark::State& state)
{
    const int section = int(state.range(0));
    Database& db = databaseOf(int(state.range(1)));
    const QString pdf = db.dir.filePath(QStringLiteral("WholeFarmPage.PDF"));
    double page = 0, bare = 0;
    int statements = 0, notes = 0, pdfPages = 0;
    const double rssBefore = currentResidentMegabytes();
    resetPeakResidentMemory();
    for (auto _ : state) {
        TVmCustomReportEngine engine(db.env, QString());
        engine.ReportDest = rdPDFFile;
        engine.FileName = pdf;
        engine.SaveAsOneFile = true;
        TVmMarbelReporter reporter(db.database.get(), nullptr, &engine);
        TReportControlData controls = db.state.repControlData;
        controls.reporthistcode = section;
        TEnterprisePickObj pick;
        pick.iHistCode = section;
        db.log.start();
        bool closed = false;
        std::unique_ptr<TVmCustomReportSegment> made;
        const double p = secondsOf([&] {
            engine.OpenOutput(poPortrait);
            made = (*db.registry.WholeFarmPage(section))({&reporter, &pick, &controls, TMarbelPageLayout{}});
            made->VmMb_ReportControls = controls;
            made->VmMb_ValueMethod = TMarbelPageRegistry::WholeFarmValueMethod(section);
            made->VmMb_bLastPage = true;
            made->DoInternalCalculations();
            made->Print();
            closed = engine.CloseOutput(false);
        });
        db.log.stop();
        if (!closed)
            qFatal("page %d: %s", section, qPrintable(engine.OutputError()));
        const auto* frame = dynamic_cast<const TVmMb_Wf_SegmentFrame*>(made.get());
        notes = frame ? int(frame->Notes().size()) : 0;
        if (notes > 0 && state.iterations() == 0)
            std::fprintf(stderr, "section %d: %s\n", section, qPrintable(frame->Notes().join(QLatin1Char(' '))));
        statements = int(db.log.all().size());
        const double b = db.bare->replaySeconds(db.log.distinct());
        state.SetIterationTime(p);
        page += p, bare += b;
        pdfPages = filePages(pdf);
    }
    timeCounters(state, "page_ms", page, bare, db.farmYears);
    state.counters["statements"] = statements;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    state.counters["rss_before_MB"] = rssBefore;
    state.counters["notes"] = notes;
    state.counters["pdf_pages"] = pdfPages;
}

void pageArguments(benchmark::internal::Benchmark* b)
{
    for (int farmYears : {5000, 20000})
        for (int section : kSections)
            b->Args({section, farmYears});
}

} // namespace

BENCHMARK(BM_WholeFarmSet)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->ArgName("farm_years")
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFarmPage)
    ->Apply(pageArguments)
    ->ArgNames({"section", "farm_years"})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

VM_QT_BENCHMARK_MAIN();
