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
// MARBEL_BENCH_TRACE=1 prints every replayed statement over 20 ms.
// MARBEL_BENCH_STATEMENTS=<file> writes the statements of the set's last
// run there, one a line with its milliseconds in the run.
// MARBEL_BENCH_DIR=<folder> keeps the generated databases there and uses
// them again on the next run.
//
//     build/bench/wholefarm_set_bench --benchmark_filter=WholeFarmSet
#include <QDir>
#include <QSet>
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
#include "bench/wall_time.h"
#include "core/dm_vm_central_opts_client.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/pdf/pdf_assembler.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/long_run.h"
#include "rankingdb/dm_database_file_sql.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/vm_local_database_file.h"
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

// The statements run on one connection while recording, with their text
// as the engine ran them (values bound in); transaction control left out.
struct StatementLog
{
    bool recording = false;
    QList<QByteArray> statements;
    QList<double> milliseconds;

    static int profile(unsigned type, void* context, void* stmt, void* nanoseconds)
    {
        auto* log = static_cast<StatementLog*>(context);
        if (type != SQLITE_TRACE_PROFILE || !log->recording)
            return 0;
        char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        const QByteArray sql = QByteArray(text).trimmed();
        sqlite3_free(text);
        const QByteArray head = sql.left(9).toLower();
        // The result cache's look at the schema reads no report rows.
        if (!head.startsWith("begin") && !head.startsWith("commit") && !head.startsWith("rollback") &&
            !head.startsWith("savepoint") && !head.startsWith("release") && !head.startsWith("pragma") &&
            !sql.startsWith("select type, name, tbl_name, sql from ")) {
            log->statements << sql;
            log->milliseconds << double(*static_cast<qint64*>(nanoseconds)) / 1e6;
        }
        return 0;
    }
    void attach(sqlite3* handle) { sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, &StatementLog::profile, this); }
};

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
        TSummRepOpts& summary = *database->VelmorFileTables()->FCurrSummRepOptions;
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
        sqlite3_open_v2(QFile::encodeName(path).constData(), &bare, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Database() { sqlite3_close(bare); }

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
    sqlite3* bare = nullptr;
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

// Each text once, in the order of its first run.
QList<QByteArray> distinct(const QList<QByteArray>& statements)
{
    QSet<QByteArray> seen;
    QList<QByteArray> first;
    for (const QByteArray& sql : statements) {
        if (!seen.contains(sql))
            first << sql;
        seen.insert(sql);
    }
    return first;
}

// The statements replayed on the bare engine's connection to the same
// file: prepared, stepped, every value read as the type it is stored as;
// the run's temporary views made and dropped in turn.
double bareSeconds(sqlite3* handle, const QList<QByteArray>& statements)
{
    return secondsOf([&] {
        qint64 checksum = 0;
        double sum = 0;
        for (const QByteArray& sql : statements) {
            const auto started = BenchClock::now();
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
                qFatal("bare engine: %s\n%s", sqlite3_errmsg(handle), sql.constData());
            const int columns = sqlite3_column_count(statement);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(statement, c)) {
                    case SQLITE_INTEGER:
                        checksum += sqlite3_column_int64(statement, c);
                        break;
                    case SQLITE_FLOAT:
                        sum += sqlite3_column_double(statement, c);
                        break;
                    case SQLITE_NULL:
                        break;
                    default:
                        checksum += sqlite3_column_bytes(statement, c);
                        break;
                    }
                }
            }
            sqlite3_finalize(statement);
            const double ms = std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
            if (qEnvironmentVariableIsSet("MARBEL_BENCH_TRACE") && ms > 20)
                std::fprintf(stderr, "%8.1f ms  %s\n", ms, sql.left(600).constData());
        }
        benchmark::DoNotOptimize(checksum);
        benchmark::DoNotOptimize(sum);
    });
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
        db.log.statements.clear();
        db.log.milliseconds.clear();
        db.log.recording = true;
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
        db.log.recording = false;
        longestGap = std::max(longestGap, run.LongestGapMs());
        yields += run.Pumps();
        if (!ok)
            qFatal("the whole-farm set failed: %s %s", qPrintable(engine.OutputError()),
                   qPrintable(db.messages.texts().join(QLatin1Char('\n'))));
        if (qEnvironmentVariableIsSet("MARBEL_BENCH_STATEMENTS")) {
            QFile out(qEnvironmentVariable("MARBEL_BENCH_STATEMENTS"));
            if (out.open(QIODevice::WriteOnly))
                for (int i = 0; i < db.log.statements.size(); ++i)
                    out.write(QByteArray::number(db.log.milliseconds[i], 'f', 2) + '\t' +
                              db.log.statements[i].simplified() + '\n');
        }
        const QList<QByteArray> once = distinct(db.log.statements);
        statements = int(db.log.statements.size());
        repeats = statements - int(once.size());
        const double b = bareSeconds(db.bare, once);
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
        db.log.statements.clear();
        db.log.recording = true;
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
        db.log.recording = false;
        if (!closed)
            qFatal("page %d: %s", section, qPrintable(engine.OutputError()));
        const auto* frame = dynamic_cast<const TVmMb_Wf_SegmentFrame*>(made.get());
        notes = frame ? int(frame->Notes().size()) : 0;
        if (notes > 0 && state.iterations() == 0)
            std::fprintf(stderr, "section %d: %s\n", section, qPrintable(frame->Notes().join(QLatin1Char(' '))));
        statements = int(db.log.statements.size());
        const double b = bareSeconds(db.bare, distinct(db.log.statements));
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
