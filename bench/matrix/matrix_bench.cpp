// How fast the data matrix computes the statistics every report uses, for
// 200 measures over 1,000, 10,000 and 50,000 farms (whole-dollar values, so
// ties are common), against plain ways of getting the same figures:
//   - numpy doing the same work (numpy_stats.py over the same data written
//     to a file, timed by the same clock as the matrix, BENCH_CLOCK):
//     "sort", every column put in order by a full stable sort with its rows
//     carried along (argsort, take), medians and deciles read from the
//     sorted columns, as the matrix does; and "partition", numpy's own
//     partition-based median and percentile (no full sort);
//   - a plain loop per column: copy, std::nth_element for the median and
//     the nine decile boundaries, sums for the average and deviation (the
//     partition-based way in C++).
// BM_MatrixStatistics sorts every column the way the reports do (the
// exchange sort's exact order, ties included), takes the medians, deciles
// and deviations; the matrix is filled before each run, untimed
// (BM_MatrixFill times that).  Counters: x_numpy_sort (against numpy's full
// stable sort: the like-for-like figure), x_numpy_partition and x_nth
// (against the partition-based ways, which do less), each the matrix's time
// over the other's (2 means half as fast); max_rel_diff (the largest
// relative difference of medians, averages and deviations from numpy's),
// peak_MB.  BM_MatrixFill: cells_per_s filling the matrix, against
// copy_cells_per_s, the same cells written into one new block (x_copy: the
// fill's time over the copy's).  BM_LiteralExchangeSort times the quadratic exchange sort
// itself on one column, beside BM_ExchangeSortOrder, which gives the same
// order.
//
// Run through run_matrix_bench.sh, which installs numpy when it is missing
// (MATRIX_BENCH_PYTHON names the interpreter, /usr/bin/python3 by default).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <random>

#include "bench/peak_memory.h"
#include "bench/wall_time.h"
#include "reporting/matrix/exchange_sort_order.h"
#include "reporting/matrix/vm_custom_data.h"

namespace {

constexpr int kMeasures = 200;

// Farms x measures, row after row.
struct BenchData
{
    int farms = 0;
    std::vector<double> values;
    double value(int farm, int measure) const { return values[size_t(farm) * kMeasures + size_t(measure)]; }
};

const BenchData& benchData(int farms)
{
    static std::map<int, BenchData> cache;
    auto found = cache.find(farms);
    if (found != cache.end())
        return found->second;
    BenchData& data = cache[farms];
    data.farms = farms;
    data.values.resize(size_t(farms) * kMeasures);
    std::mt19937_64 random(20240611 + farms);
    std::normal_distribution<double> normal(0.0, 1.0);
    for (int m = 0; m < kMeasures; ++m) {
        // Measures of different scales: ratios with few distinct values,
        // incomes with many.
        const double scale = std::pow(10.0, 1 + m % 6);
        const double centre = (m % 3 - 1) * scale;
        for (int f = 0; f < farms; ++f)
            data.values[size_t(f) * kMeasures + size_t(m)] = std::round(centre + scale * normal(random));
    }
    return data;
}

void fillMatrix(TVM_CustomData& matrix, const BenchData& data)
{
    matrix.ClearAllData(true);
    matrix.bShowAverage = true;
    matrix.bGettingFarmData = true;
    matrix.iTheReportType = 12;
    for (int m = 0; m < kMeasures; ++m) {
        TCustDataHdrRec header;
        header.bSortAsc = m % 2 == 0;
        header.iHistCode = m;
        matrix.AddNewColumn(header);
    }
    matrix.ReserveRows(data.farms);
    std::vector<double> row(kMeasures);
    const std::vector<bool> noValue(kMeasures, false);
    for (int f = 0; f < data.farms; ++f) {
        TFarmInfoRec farm;
        farm.sHdbMainDataId = QString::number(f);
        for (int m = 0; m < kMeasures; ++m)
            row[size_t(m)] = data.value(f, m);
        matrix.AddNewRow(farm, row, noValue);
    }
}

void computeStatistics(TVM_CustomData& matrix)
{
    for (int c = 1; c <= matrix.iNumCols(); ++c)
        matrix.SortColumn(c, matrix.aHeaderInfo[size_t(c)].bSortAsc);
    matrix.CalculateDeciles();
    matrix.CalcStdDevs();
}

struct PlainResults
{
    std::vector<double> median, mean, std;
    std::vector<std::array<double, 9>> deciles;
};

// The same figures by the plainest loop.
PlainResults plainStatistics(const BenchData& data)
{
    PlainResults out;
    std::vector<double> column(size_t(data.farms));
    for (int m = 0; m < kMeasures; ++m) {
        for (int f = 0; f < data.farms; ++f)
            column[size_t(f)] = data.value(f, m);
        const size_t n = column.size();
        double sum = 0;
        for (const double v : column)
            sum += v;
        const double mean = sum / double(n);
        double squares = 0;
        for (const double v : column)
            squares += (v - mean) * (v - mean);
        auto upper = column.begin() + std::ptrdiff_t(n / 2);
        std::nth_element(column.begin(), upper, column.end());
        double median = *upper;
        if (n % 2 == 0)
            median = (median + *std::max_element(column.begin(), upper)) / 2;
        std::array<double, 9> deciles{};
        for (int d = 1; d <= 9; ++d) {
            auto at = column.begin() + std::ptrdiff_t(n * size_t(d) / 10);
            std::nth_element(column.begin(), at, column.end());
            deciles[size_t(d - 1)] = *at;
        }
        out.median.push_back(median);
        out.mean.push_back(mean);
        out.std.push_back(std::sqrt(squares / double(n - 1)));
        out.deciles.push_back(deciles);
    }
    return out;
}

struct NumpyResult
{
    double seconds = 0;
    std::vector<double> median, mean, std;
    QString error;
};

// numpy's time and figures for the data, once per size and way ("sort" or
// "partition").
const NumpyResult& numpyResult(int farms, const QString& mode)
{
    static std::map<std::pair<int, QString>, NumpyResult> cache;
    auto found = cache.find({farms, mode});
    if (found != cache.end())
        return found->second;
    NumpyResult& result = cache[{farms, mode}];
    const BenchData& data = benchData(farms);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("matrix.f64"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    file.write(reinterpret_cast<const char*>(data.values.data()), qint64(data.values.size() * sizeof(double)));
    file.close();
    // Debian's interpreter, where python3-numpy goes, unless told otherwise.
    const QString interpreter = qEnvironmentVariable("MATRIX_BENCH_PYTHON", QStringLiteral("/usr/bin/python3"));
    QProcess python;
    python.start(interpreter,
                 {QStringLiteral(VM_MATRIX_BENCH_DIR "/numpy_stats.py"), path, QString::number(farms),
                  QString::number(kMeasures), QStringLiteral("5"), mode});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        result.error = QString::fromUtf8(python.readAllStandardError()).trimmed();
        if (result.error.isEmpty())
            result.error = QStringLiteral("python3 did not finish");
        return result;
    }
    const QJsonObject json = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    result.seconds = json.value(QStringLiteral("seconds")).toDouble();
    for (const auto& [key, target] :
         {std::pair{"median", &result.median}, std::pair{"mean", &result.mean}, std::pair{"std", &result.std}}) {
        for (const QJsonValue& v : json.value(QLatin1String(key)).toArray())
            target->push_back(v.toDouble());
    }
    return result;
}

double relativeDifference(double a, double b)
{
    const double scale = std::max({std::fabs(a), std::fabs(b), 1.0});
    return std::fabs(a - b) / scale;
}

void BM_MatrixStatistics(benchmark::State& state)
{
    const int farms = int(state.range(0));
    const BenchData& data = benchData(farms);
    const NumpyResult& numpy = numpyResult(farms, QStringLiteral("sort"));
    const NumpyResult& partition = numpyResult(farms, QStringLiteral("partition"));
    double plainBest = 1e300;
    for (int i = 0; i < 3; ++i)
        plainBest = std::min(plainBest, secondsOf([&] { benchmark::DoNotOptimize(plainStatistics(data)); }));

    TVM_CustomData matrix;
    double best = 1e300;
    for (auto _ : state) {
        fillMatrix(matrix, data);
        const double seconds = secondsOf([&] { computeStatistics(matrix); });
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
    }
    double maxDiff = 0;
    if (numpy.error.isEmpty()) {
        for (int m = 0; m < kMeasures; ++m) {
            const size_t c = size_t(m) + 1;
            maxDiff = std::max({maxDiff, relativeDifference(matrix.aMedians[c], numpy.median[size_t(m)]),
                                relativeDifference(matrix.aAverages[c], numpy.mean[size_t(m)]),
                                relativeDifference(matrix.aStdDevs[c], numpy.std[size_t(m)])});
        }
        state.counters["numpy_sort_s"] = numpy.seconds;
        state.counters["x_numpy_sort"] = best / numpy.seconds;
        state.counters["max_rel_diff"] = maxDiff;
        if (partition.error.isEmpty()) {
            state.counters["numpy_partition_s"] = partition.seconds;
            state.counters["x_numpy_partition"] = best / partition.seconds;
        }
    } else {
        state.SetLabel(("numpy: " + numpy.error).toStdString());
    }
    state.counters["best_s"] = best;
    state.counters["nth_s"] = plainBest;
    state.counters["x_nth"] = best / plainBest;
    state.counters["peak_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_MatrixStatistics)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_MatrixFill(benchmark::State& state)
{
    const BenchData& data = benchData(int(state.range(0)));
    TVM_CustomData matrix;
    double fill = 0;
    for (auto _ : state) {
        const double seconds = secondsOf([&] { fillMatrix(matrix, data); });
        state.SetIterationTime(seconds);
        fill += seconds;
    }
    // The same cells (a value, a no-value flag and the row's pointer each,
    // as the matrix keeps them) written into one new block.
    double copy = 0;
    for (int i = 0; i < int(state.iterations()); ++i) {
        copy += secondsOf([&] {
            std::vector<TCustDataRec> cells(data.values.size());
            for (size_t c = 0; c < cells.size(); ++c)
                cells[c] = {data.values[c], false, nullptr};
            benchmark::DoNotOptimize(cells.data());
        });
    }
    const double cells = double(data.values.size()) * double(state.iterations());
    state.counters["cells_per_s"] = cells / fill;
    state.counters["copy_cells_per_s"] = cells / copy;
    state.counters["x_copy"] = fill / copy;
}
BENCHMARK(BM_MatrixFill)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PlainNthElement(benchmark::State& state)
{
    const BenchData& data = benchData(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(plainStatistics(data));
}
BENCHMARK(BM_PlainNthElement)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(3)->Unit(benchmark::kMillisecond);

// One income column (many distinct values and some ties).
std::vector<double> oneColumn(int farms)
{
    const BenchData& data = benchData(farms);
    std::vector<double> column(data.values.size() / kMeasures);
    for (int f = 0; f < farms; ++f)
        column[size_t(f)] = data.value(f, 1);
    return column;
}

void BM_ExchangeSortOrder(benchmark::State& state)
{
    const std::vector<double> column = oneColumn(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ExchangeSortOrder(column, true));
}
BENCHMARK(BM_ExchangeSortOrder)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_LiteralExchangeSort(benchmark::State& state)
{
    const std::vector<double> column = oneColumn(int(state.range(0)));
    for (auto _ : state) {
        std::vector<double> items = column;
        for (size_t i = 0; i + 1 < items.size(); ++i) {
            for (size_t j = i + 1; j < items.size(); ++j) {
                if (items[i] > items[j])
                    std::swap(items[i], items[j]);
            }
        }
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_LiteralExchangeSort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
