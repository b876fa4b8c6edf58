// The report query builder's selections of a typical report over generated
// ranking databases of 5,000 and 20,000 farm-years: the whole-farm table of
// a farm-type report for the last three years and a band of crop acres, the
// benchmark list of the most common crop and of the most common livestock
// kind in those years.
//
// Each iteration builds the statement from the run-time criteria lists and
// runs it on the bare engine (prepared, every row stepped, every column
// read).  Counters:
//   build_us        building the text
//   run_ms          running it on the bare engine
//   bare_ms         the same text run by the bare engine alone, no builder
//   ratio           (build + run) / bare: the builder's own overhead
//   dataset_ms      the program's path: the text opened into a client dataset
//   us_per_fy       run time per farm-year of the database (flat when the
//                   time grows linearly)
//   rows, farm_years, peak_rss_MB
// REPORTQUERY_PLAN=1 prints each statement's query plan once;
// REPORTQUERY_DIR=<folder> keeps the generated databases there and uses them
// again on the next run; REPORTQUERY_CACHE_MB=<n> gives the connection a page
// cache of n megabytes (the engine's default is 2 MB, much less than a
// database of 20,000 farm-years, which is then read again from the system's
// file cache on every run).
//
//     build/bench/reportquery_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "bench/peak_memory.h"
#include "bench/qt_benchmark_main.h"
#include "bench/report_bench_database.h"
#include "core/server_module_registry.h"
#include "core/vm_decl.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_connection.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

namespace {

enum Query { WholeFarm, Crop, Livestock };

// A generated database of about `farmYears` farm-years, opened with its
// run-time lists and the typical report's selections ticked.
struct Database
{
    explicit Database(int farmYears)
    {
        if (PrepareBenchDatabaseFile(dir.path(), "REPORTQUERY_DIR", QStringLiteral("Farms%1.MDB").arg(farmYears),
                                     path)) {
            QElapsedTimer timer;
            timer.start();
            written = WriteGeneratedRankingFarms(path, farmYears, 20130101, 2012, QStringLiteral(VM_PROGRAM_DIR));
            std::fprintf(stderr, "generated %d farm-years in %.1f s\n", written.farmYears, timer.elapsed() / 1000.0);
        }
        database = OpenBenchDatabase(state, path);
        if (const int cacheMb = qEnvironmentVariableIntValue("REPORTQUERY_CACHE_MB"); cacheMb > 0)
            sqlite3_exec(handle(), QByteArray("PRAGMA cache_size = -" + QByteArray::number(cacheMb * 1024)).constData(),
                         nullptr, nullptr, nullptr);
        written.farmYears = firstInt(QStringLiteral("select count(*) from HdbMainData"));
        selectTypicalReport();
    }

    TdmVelmorDbClient& client() { return *database->VelmorFileTables(); }
    sqlite3* handle() { return database->DatabaseConnection().Connection().Handle(); }

    int firstInt(const QString& sql)
    {
        TClientDataSet* rows = client().cdsGeneric3;
        OpenGenericCdsLocal(rows, sql);
        rows->First();
        return rows->Active() && !rows->Eof() ? rows->Fields()[0]->AsInteger() : 0;
    }

    static void tickFirst(TDataSet* list, int count, const char* field = nullptr, QList<int> values = {})
    {
        list->First();
        list->Edit();
        list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
        list->Post();
        if (field) {
            for (int value : values) {
                if (list->Locate(QLatin1String(field), value)) {
                    list->Edit();
                    list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
                    list->Post();
                }
            }
            return;
        }
        list->Next();
        for (int i = 0; i < count && !list->Eof(); ++i, list->Next()) {
            list->Edit();
            list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
            list->Post();
        }
    }

    // The last three years, crop and dairy farms, farms of 250 to 2,000
    // acres; the most common crop and livestock kind.
    void selectTypicalReport()
    {
        TdmVelmorDbClient& c = client();
        tickFirst(c.RunTimeOptions().RTcdsRepOptYears(), 3);
        tickFirst(c.RunTimeOptions().RTcdsRepOptFmType(), 0, "LeftValue", {1, 2});
        tickFirst(c.RunTimeOptions().RTcdsRepOptFmAcres(), 0, "SubCategoryID", {3, 4, 5});
        crop = firstInt(QStringLiteral("select CropHistoricCode from CP_GENIN group by 1 order by count(*) desc"));
        livestock =
            firstInt(QStringLiteral("select LivestockHistoricCode from LV_GENIN group by 1 order by count(*) desc"));
        control.userlvstContractCode = firstInt(
            QStringLiteral("select ContractCode from LV_GENIN where LivestockHistoricCode = %1 group by 1 order by "
                           "count(*) desc")
                .arg(livestock));
    }

    QString build(Query query)
    {
        const ReportQuerySource source = ReportQuerySource::Of(*database);
        switch (query) {
        case WholeFarm:
            return BuildFarmTableReportSql(dialect, source, QStringLiteral("FM_PrfLq"), 103,
                                           client().RunTimeOptions().RTcdsRepOptFmType(), nullptr, 0, 0, 0, 0, true,
                                           true, QString());
        case Crop:
            return BuildBenchCropListSql(dialect, source, QStringLiteral(", cp_genin.NetReturn, cp_genin.GrossReturn"),
                                         QString(), 0, 0, crop, false, 0, control);
        case Livestock:
            return BuildBenchLvstListSql(dialect, source, 0,
                                         QStringLiteral(", NetReturnForEnterprise, ReturnOverDirectExpenses"),
                                         QString(), 0, 0, livestock, control);
        }
        return QString();
    }

    QTemporaryDir dir;
    QString path;
    GeneratedRankingFarms written;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    SqlDialect dialect = SqlDialect::Local();
    TReportControlData control;
    int crop = 0;
    int livestock = 0;
};

Database& database(int farmYears)
{
    return BenchDatabaseOf<Database>(farmYears);
}

// Steps every row of the statement on the bare engine, reading each column;
// answers the rows.
int runBare(sqlite3* handle, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        qFatal("%s\n%s", sqlite3_errmsg(handle), text.constData());
    int rows = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(sqlite3_column_value(statement, i));
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

void printPlan(sqlite3* handle, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = QByteArray("EXPLAIN QUERY PLAN ") + sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        return;
    std::fprintf(stderr, "%s\n", sql.toUtf8().constData());
    while (sqlite3_step(statement) == SQLITE_ROW)
        std::fprintf(stderr, "  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
}

void BM_Selection(benchmark::State& state)
{
    Database& db = database(int(state.range(0)));
    const auto query = Query(state.range(1));
    const QString sql = db.build(query);
    static QSet<QString> planned;
    if (qEnvironmentVariableIsSet("REPORTQUERY_PLAN") && !planned.contains(sql)) {
        planned.insert(sql);
        printPlan(db.handle(), sql);
    }
    resetPeakResidentMemory();
    QElapsedTimer timer;
    qint64 buildNs = 0;
    qint64 runNs = 0;
    qint64 bareNs = 0;
    qint64 datasetNs = 0;
    int rows = 0;
    for (auto _ : state) {
        // The builder with its run, then the same text on the bare engine
        // alone and through the program's client dataset, alternating so
        // that the machine's load falls on all three alike.
        timer.start();
        const QString text = db.build(query);
        const qint64 build = timer.nsecsElapsed();
        rows = runBare(db.handle(), text);
        const qint64 buildAndRun = timer.nsecsElapsed();
        buildNs += build;
        runNs += buildAndRun - build;
        state.SetIterationTime(buildAndRun / 1e9);
        timer.start();
        runBare(db.handle(), sql);
        bareNs += timer.nsecsElapsed();
        timer.start();
        OpenGenericCdsLocal(db.client().cdsGeneric2, sql);
        datasetNs += timer.nsecsElapsed();
    }
    const double n = double(state.iterations());
    state.counters["build_us"] = buildNs / 1e3 / n;
    state.counters["run_ms"] = runNs / 1e6 / n;
    state.counters["bare_ms"] = bareNs / 1e6 / n;
    state.counters["ratio"] = double(buildNs + runNs) / double(bareNs);
    state.counters["dataset_ms"] = datasetNs / 1e6 / n;
    state.counters["us_per_fy"] = runNs / 1e3 / n / db.written.farmYears;
    state.counters["rows"] = rows;
    state.counters["farm_years"] = db.written.farmYears;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

void sizesAndQueries(benchmark::internal::Benchmark* b)
{
    for (int query : {WholeFarm, Crop, Livestock})
        for (int size : {5000, 20000})
            b->Args({size, query});
}

} // namespace

BENCHMARK(BM_Selection)
    ->Apply(sizesAndQueries)
    ->ArgNames({"farm_years", "query"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

VM_QT_BENCHMARK_MAIN();
