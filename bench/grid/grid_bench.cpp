// A whole-farm grid (rank matrix) of 30 measures over generated ranking
// databases of 5,000, 20,000 and 50,000 farm-years, every column sorted on its own,
// and what follows it: the printed matrix into an in-memory PDF and the
// preview page's cells for every row (what scrolling through all rows
// draws).
//
// Counters:
//   select_ms   the main selection alone, opened into a client dataset
//   bare_ms     the distinct statements the calculation executed, replayed
//               on a bare connection to the same file (bench/statement_replay.h)
//   calc_ms     the whole calculation (selection, side queries of the
//               income and expense measures, matrix, medians, every column
//               sorted, description)
//               (calc_ms - select_ms: side queries and the matrix's work)
//   ratio       calc_ms / bare_ms
//   print_ms    the rank matrix printed into an in-memory PDF
//   bare_print_ms  the same drawing calls (recorded from the program's PDF
//               canvas while it printed) drawn with bare QPdfWriter and
//               QPainter into memory (bench/canvas_replay.h); print_ratio
//               print_ms / bare_print_ms; pages
//   scroll_ms   the preview logic's BeforeShow plus reading every cell's
//               text and paint, all rows; scroll_us_per_row per grid row
//   rows, columns, peak_rss_MB
//
// BM_PreviewPages: the preview of a matrix of 20,000 rows and 30 columns,
// every column sorted: show_ms the page's preparation (deviations, all cell
// texts), page_ms one screen of 40 rows read through the page's model (text,
// colours, alignment, as the table view paints them), scroll_ms every row
// read that way from top to bottom.
// GRIDBENCH_DIR=<folder> keeps the generated databases there for the next run.
//
//     build/bench/grid_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "bench/canvas_replay.h"
#include "bench/peak_memory.h"
#include "bench/qt_benchmark_main.h"
#include "bench/report_bench_database.h"
#include "bench/statement_replay.h"
#include "bench/wall_time.h"
#include "core/server_module_registry.h"
#include "core/vm_decl.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/grid/dm_vm_grid_rep_output.h"
#include "reports/grid/frm_grid_preview.h"
#include "reports/grid/grid_measure_kinds.h"
#include "reports/grid/grid_preview_logic.h"
#include "reports/grid/grid_report_items.h"
#include "reports/grid/vm_grid_rep_module.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

namespace {

constexpr int kYear = 2012;
constexpr int kMeasures = 30;

struct Database
{
    explicit Database(int farmYears)
    {
        if (PrepareBenchDatabaseFile(dir.path(), "GRIDBENCH_DIR", QStringLiteral("GridFarms%1.MDB").arg(farmYears),
                                     path)) {
            QElapsedTimer timer;
            timer.start();
            // The grid ranks the farm-years of one year (rows below).
            written = WriteGeneratedRankingFarms(path, farmYears, 20120101, kYear, QStringLiteral(VM_PROGRAM_DIR));
            std::fprintf(stderr, "generated %d farm-years in %.1f s\n", written.farmYears, timer.elapsed() / 1000.0);
        }
        database = OpenBenchDatabase(state, path);
        database->SetCurrentRepType(ReportTypeCode::GridFarm);
        env = ProgramReportEnvironment();
        env.CanvasFactory = RecordingPdfCanvasFactory(pages);
        engine = std::make_unique<TVmCustomReportEngine>(env, QString());
        module = TVmCustomModule::New<TVmGridRepModule>(database.get(), QStringLiteral("LAST - FM RANK LIST"),
                                                        engine.get());
        module->PrinterOrientation = [] { return poLandscape; };
        TRankRepOpts& rank = database->VelmorFileTables()->RunTimeOptions().CurrRankRepOptions();
        rank.iYear = kYear;
        database->LoadFarmRankReportItems(rank);
        // 30 measures: the main ones first, then income and expense items.
        QList<const TReportVarRec*> chosen;
        for (GridMeasureKind kind : {GridMeasureKind::Main, GridMeasureKind::Income, GridMeasureKind::Expense}) {
            for (int i = 0; i < rank.slVariableList->Count() && chosen.size() < kMeasures; ++i) {
                const TReportVarRec* var = rank.slVariableList->Objects(i);
                if (GridMeasureKindOf(ReportTypeCode::GridFarm, *var) == kind)
                    chosen << var;
            }
        }
        rank.sReportItems = EncodeGridReportItems(chosen, ReportTypeCode::GridFarm, true);
        rank.iSortMethod = 1;
        rank.bDropZeroCols = false;
        farmYears = CountBenchFarmYears(*database, written.farmYears);
        log.attach(handle());
        bare = std::make_unique<BareConnection>(path);
    }

    TdmVelmorDbClient& client() { return *database->VelmorFileTables(); }
    sqlite3* handle() { return database->DatabaseConnection().Connection().Handle(); }

    QTemporaryDir dir;
    QString path;
    GeneratedRankingFarms written;
    int farmYears = 0;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    CanvasLog pages;
    TReportEnvironment env;
    std::unique_ptr<TVmCustomReportEngine> engine;
    std::unique_ptr<TVmGridRepModule> module;
    StatementLog log;
    std::unique_ptr<BareConnection> bare;
};

Database& database(int farmYears)
{
    return BenchDatabaseOf<Database>(farmYears);
}

void BM_WholeFarmGrid(benchmark::State& state)
{
    Database& db = database(int(state.range(0)));
    resetPeakResidentMemory();
    double select = 0, bare = 0, calc = 0, print = 0, barePrint = 0, scroll = 0;
    int rows = 0, columns = 0, gridRows = 0, statements = 0;
    for (auto _ : state) {
        db.log.start();
        calc = secondsOf([&] {
            if (!db.module->CalculateAll())
                qFatal("the grid did not calculate");
        });
        db.log.stop();
        const QList<QByteArray> distinct = db.log.distinct();
        statements = int(distinct.size());
        bare = db.bare->replaySeconds(distinct);
        const QString sql = db.module->GridOutput()->sMainSelect;
        select = secondsOf([&] { OpenGenericCdsLocal(db.client().cdsGeneric2, sql); });
        print = secondsOf([&] {
            // The module prints through the bench's engine, which the
            // master opens and closes around the print.
            TVmCustomReportMaster& master = *db.module->ReportMaster();
            master.StartReport(rdPDFScreen, QString(), poLandscape, false);
            if (!db.module->PrintReport(rdPDFScreen, QString(), poLandscape, false) || !master.FinishReport())
                qFatal("the grid did not print");
        });
        barePrint = BarePdfSeconds(db.pages);
        TVM_CustomData& matrix = db.module->GridOutput()->Matrix();
        rows = matrix.iNumRows();
        columns = matrix.iNumCols();
        scroll = secondsOf([&] {
            GridPreviewLogic logic(matrix, {}, nullptr);
            logic.BeforeShow();
            gridRows = logic.RowCount();
            qsizetype chars = 0;
            for (int r = 0; r < logic.RowCount(); ++r) {
                for (int c = 0; c < logic.ColumnCount(); ++c) {
                    chars += logic.CellText(r, c).size();
                    benchmark::DoNotOptimize(logic.CellPaint(r, c));
                }
            }
            benchmark::DoNotOptimize(chars);
        });
        state.SetIterationTime(calc + print + scroll);
    }
    state.counters["select_ms"] = select * 1000;
    state.counters["bare_ms"] = bare * 1000;
    state.counters["calc_ms"] = calc * 1000;
    state.counters["ratio"] = calc / bare;
    state.counters["statements"] = statements;
    state.counters["print_ms"] = print * 1000;
    state.counters["bare_print_ms"] = barePrint * 1000;
    state.counters["print_ratio"] = print / barePrint;
    state.counters["pages"] = db.pages.pages();
    state.counters["scroll_ms"] = scroll * 1000;
    state.counters["scroll_us_per_row"] = gridRows ? scroll * 1e6 / gridRows : 0;
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
    state.counters["farm_years"] = db.farmYears;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

void BM_PreviewPages(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TVM_CustomData matrix;
    matrix.bShowAverage = true;
    matrix.bGettingFarmData = true;
    for (int c = 0; c < kMeasures; ++c) {
        TCustDataHdrRec header;
        header.sTitle1 = QStringLiteral("Measure");
        header.sTitle2 = QString::number(c + 1);
        header.iDecPts = qint8(c % 3);
        header.bSortAsc = c % 2 == 0;
        matrix.AddNewColumn(header);
    }
    quint32 seed = 4711;
    for (int r = 0; r < rows; ++r) {
        TFarmInfoRec farm;
        farm.sFbmFarmID = QString::number(r + 1);
        farm.sHdbMainDataId = QStringLiteral("{%1}").arg(r);
        std::vector<double> values;
        std::vector<bool> none;
        for (int c = 0; c < kMeasures; ++c) {
            seed = seed * 1103515245u + 12345u;
            values.push_back(double(seed % 2000000) - 500000.0);
            none.push_back(seed % 97 == 0);
        }
        matrix.AddNewRow(farm, values, none);
    }
    for (int c = 1; c <= kMeasures; ++c)
        matrix.SortColumn(c, matrix.aHeaderInfo[size_t(c)].bSortAsc);
    double show = 0, page = 0, scroll = 0;
    for (auto _ : state) {
        GridPreviewLogic logic(matrix, {}, nullptr);
        GridPreviewModel model;
        show = secondsOf([&] {
            logic.BeforeShow();
            model.SetLogic(&logic);
        });
        const auto readRows = [&](int first, int count) {
            qsizetype sink = 0;
            for (int r = first; r < first + count && r < model.rowCount(); ++r) {
                for (int c = 0; c < model.columnCount(); ++c) {
                    const QModelIndex index = model.index(r, c);
                    for (int role : {int(Qt::DisplayRole), int(Qt::ForegroundRole), int(Qt::BackgroundRole),
                                     int(Qt::TextAlignmentRole)})
                        sink += model.data(index, role).isValid() ? 1 : 0;
                }
            }
            benchmark::DoNotOptimize(sink);
        };
        page = secondsOf([&] { readRows(model.rowCount() / 2, 40); });
        scroll = secondsOf([&] { readRows(0, model.rowCount()); });
        state.SetIterationTime(show + scroll);
    }
    state.counters["show_ms"] = show * 1000;
    state.counters["page_ms"] = page * 1000;
    state.counters["scroll_ms"] = scroll * 1000;
    state.counters["rows"] = rows;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

} // namespace

BENCHMARK(BM_PreviewPages)
    ->Arg(20000)
    ->ArgNames({"rows"})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_WholeFarmGrid)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->ArgNames({"farm_years"})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

VM_QT_BENCHMARK_MAIN();
