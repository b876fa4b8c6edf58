// A whole-farm grid (rank matrix) of 30 measures over generated ranking
// databases of 5,000 and 20,000 farm-years, every column sorted on its own,
// and what follows it: the printed matrix into an in-memory PDF and the
// preview page's cells for every row (what scrolling through all rows
// draws).
//
// Counters:
//   select_ms   the main selection alone, opened into a client dataset
//   bare_ms     the same statement on the bare engine (prepared, stepped,
//               every column read): the floor of select_ms
//   calc_ms     the whole calculation (selection, side queries of the
//               income and expense measures, matrix, medians, every column
//               sorted, description)
//               (calc_ms - select_ms: side queries and the matrix's work)
//   print_ms    the rank matrix printed into an in-memory PDF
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

#include "bench/peak_memory.h"
#include "bench/qt_benchmark_main.h"
#include "bench/report_bench_database.h"
#include "bench/wall_time.h"
#include "core/server_module_registry.h"
#include "core/vm_decl.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_connection.h"
#include "platform/system/database_provider.h"
#include "rankingdb/dm_database_file_sql.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/dm_velmor_db_server.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/ranking_sql_access.h"
#include "rankingdb/report_option_codes.h"
#include "rankingdb/report_option_dataset_builder.h"
#include "rankingdb/vm_local_database_file.h"
#include "reporting/matrix/vm_custom_data.h"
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
        module = TVmCustomModule::New<TVmGridRepModule>(database.get(), QStringLiteral("LAST - FM RANK LIST"), nullptr);
        module->PrinterOrientation = [] { return poLandscape; };
        TRankRepOpts& rank = *database->VelmorFileTables()->FCurrRankRepOptions;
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
    }

    TdmVelmorDbClient& client() { return *database->VelmorFileTables(); }
    sqlite3* handle() { return database->DatabaseConnection().Connection().Handle(); }

    QTemporaryDir dir;
    QString path;
    GeneratedRankingFarms written;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    std::unique_ptr<TVmGridRepModule> module;
};

Database& database(int farmYears)
{
    benchReferences();
    static std::map<int, std::unique_ptr<Database>> databases;
    auto& db = databases[farmYears];
    if (!db)
        db = std::make_unique<Database>(farmYears);
    return *db;
}

double bareRun(sqlite3* handle, const QByteArray& sql)
{
    return secondsOf([&] {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        double sink = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                sink += sqlite3_column_double(stmt, c);
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
    });
}

void BM_WholeFarmGrid(benchmark::State& state)
{
    Database& db = database(int(state.range(0)));
    double select = 0, bare = 0, calc = 0, print = 0, scroll = 0;
    int rows = 0, columns = 0, gridRows = 0;
    for (auto _ : state) {
        calc = secondsOf([&] {
            if (!db.module->CalculateAll())
                qFatal("the grid did not calculate");
        });
        const QString sql = db.module->GridOutput()->sMainSelect;
        select = secondsOf([&] { OpenGenericCdsLocal(db.client().cdsGeneric2, sql); });
        bare = bareRun(db.handle(), sql.toUtf8());
        print = secondsOf([&] {
            if (!db.module->PrintReport(rdPDFScreen, QString(), poLandscape, false))
                qFatal("the grid did not print");
        });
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
    state.counters["print_ms"] = print * 1000;
    state.counters["scroll_ms"] = scroll * 1000;
    state.counters["scroll_us_per_row"] = gridRows ? scroll * 1e6 / gridRows : 0;
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
    state.counters["farm_years"] = db.written.farmYears;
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
    ->ArgNames({"farm_years"})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

VM_QT_BENCHMARK_MAIN();
