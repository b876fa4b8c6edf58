// The data matrix's statistics: sorted columns, medians, averages,
// deviations and deciles, checked against a reference table and against
// plain computations on random matrices with ties and empty cells.
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

#include "matrix_test_support.h"
#include "rankingdb/client/report_option_codes.h"
#include "reporting/matrix/exchange_sort_order.h"

namespace {

struct DecileRow
{
    int count;
    double avg, med, left, right;
};

void expectDeciles(const TCustDecileRec& got, const std::vector<DecileRow>& want)
{
    for (int d = 1; d <= 10; ++d) {
        SCOPED_TRACE(testing::Message() << "decile " << d);
        const DecileRow& w = want[size_t(d - 1)];
        EXPECT_EQ(got.aDecileCount[size_t(d)], w.count);
        EXPECT_DOUBLE_EQ(got.aDecileAvg[size_t(d)], w.avg);
        EXPECT_DOUBLE_EQ(got.aDecileMed[size_t(d)], w.med);
        EXPECT_DOUBLE_EQ(got.aLeftValues[size_t(d)], w.left);
        EXPECT_DOUBLE_EQ(got.aRightValues[size_t(d)], w.right);
    }
}

} // namespace

// The expected figures come from Python's statistics module (mean, median,
// stdev) and a few lines of Python dealing out the deciles by the rules.
TEST(DataMatrixStatistics, MatchAReferenceTable)
{
    const std::vector<std::vector<std::optional<double>>> columns = {
        {5, 3, kNone, 3, 8, 1, 3, 9, kNone, 2, 7, 7, 4},
        {1.5, -2.25, 0, 0, 4.75, kNone, 10, 0, -2.25, 3, 3, 6.5, 2},
        {100, 250, 175, 100, 300, 125, 100, 225, 90, 410, 175, 60, 100},
    };
    const std::vector<bool> ascending = {true, false, true};
    std::vector<MatrixRow> rows(13);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (const auto& column : columns)
            rows[r].push_back(column[r]);
    }
    TVM_CustomData m;
    m.bShowAverage = true;
    m.iTheReportType = ReportTypeCode::GridFarm;
    fillMatrix(m, ascending, rows);
    for (int c = 1; c <= 3; ++c)
        m.SortColumn(c, ascending[size_t(c - 1)]);
    m.CalculateDeciles();
    m.CalcStdDevs();

    const double avg[] = {0, 4.7272727272727275, 2.1875, 170};
    const double med[] = {0, 4, 1.75, 125};
    const double dev[] = {0, 2.6491851234260353, 3.5899560012497496, 101.69398540064533};
    const double count[] = {0, 11, 12, 13};
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(testing::Message() << "column " << c);
        EXPECT_DOUBLE_EQ(m.aHasDataCount[size_t(c)], count[c]);
        EXPECT_DOUBLE_EQ(m.aAverages[size_t(c)], avg[c]);
        EXPECT_DOUBLE_EQ(m.aMedians[size_t(c)], med[c]);
        EXPECT_DOUBLE_EQ(m.GetMedianValue(c), med[c]);
        EXPECT_NEAR(m.aStdDevs[size_t(c)], dev[c], 1e-12 * dev[c]);
        EXPECT_FALSE(m.aNoUsableStdDev[size_t(c)]);
    }
    expectDeciles(m.aDeciles[1],
                  {{1, 9, 9, 9, 9},
                   {1, 8, 8, 8, 8},
                   {1, 7, 7, 7, 7},
                   {1, 7, 7, 7, 7},
                   {1, 5, 5, 5, 5},
                   {2, 3.5, 3.5, 4, 3},
                   {1, 3, 3, 3, 3},
                   {1, 3, 3, 3, 3},
                   {1, 2, 2, 2, 2},
                   {1, 1, 1, 1, 1}});
    expectDeciles(m.aDeciles[2],
                  {{1, -2.25, -2.25, -2.25, -2.25},
                   {1, -2.25, -2.25, -2.25, -2.25},
                   {1, 0, 0, 0, 0},
                   {1, 0, 0, 0, 0},
                   {2, 0.75, 0.75, 0, 1.5},
                   {2, 2.5, 2.5, 2, 3},
                   {1, 3, 3, 3, 3},
                   {1, 4.75, 4.75, 4.75, 4.75},
                   {1, 6.5, 6.5, 6.5, 6.5},
                   {1, 10, 10, 10, 10}});
    expectDeciles(m.aDeciles[3],
                  {{1, 410, 410, 410, 410},
                   {1, 300, 300, 300, 300},
                   {1, 250, 250, 250, 250},
                   {1, 225, 225, 225, 225},
                   {2, 175, 175, 175, 175},
                   {2, 112.5, 112.5, 125, 100},
                   {2, 100, 100, 100, 100},
                   {1, 100, 100, 100, 100},
                   {1, 90, 90, 90, 90},
                   {1, 60, 60, 60, 60}});
}

// Values 1..n in one benchmark column sorted ascending: the remainder of
// n / 10 goes to deciles 6, 5, 7, 4, 8, 3, 9, 2, 10 in that order, never
// to decile 1; medians need ten values in a benchmark.
TEST(DataMatrixStatistics, DecileSizesAndBenchmarkMedians)
{
    const struct
    {
        int n;
        std::array<int, 10> counts;
        double median;
    } cases[] = {
        {9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},   {10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 5.5},
        {19, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 10}, {23, {2, 2, 2, 2, 3, 3, 3, 2, 2, 2}, 12},
        {29, {2, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n = " << c.n);
        TVM_CustomData m;
        m.bShowAverage = true;
        m.iTheReportType = ReportTypeCode::BenchmarkFarm;
        std::vector<MatrixRow> rows;
        // Entered in a shuffled order; the sort puts them right.
        for (int v = 1; v <= c.n; ++v)
            rows.push_back({double((v * 7) % c.n + 1)});
        fillMatrix(m, {true}, rows);
        m.SortColumn(1, true);
        m.CalculateDeciles();
        for (int d = 1; d <= 10; ++d)
            EXPECT_EQ(m.aDeciles[1].aDecileCount[size_t(d)], c.counts[size_t(d - 1)]) << "decile " << d;
        EXPECT_DOUBLE_EQ(m.aMedians[1], c.median);
        EXPECT_DOUBLE_EQ(m.GetMedianValue(1), c.median);
    }
}

// The minimum count applies to the benchmark family (and 121) only, and a
// median never reorders the column.
TEST(DataMatrixStatistics, MedianMinimumCountsByReportType)
{
    const struct
    {
        int reportType;
        std::vector<double> values;
        double median;
    } cases[] = {
        {ReportTypeCode::GridFarm, {4}, 4},
        {ReportTypeCode::GridFarm, {8, 2, 6, 4}, 5},
        {ReportTypeCode::BenchmarkFirst, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {ReportTypeCode::BenchmarkLast, {10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 5.5},
        {ReportTypeCode::BenchmarkEarlierRelease, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {30, {1, 2, 3}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.reportType << ", " << c.values.size() << " values");
        TVM_CustomData m;
        m.bShowAverage = true;
        m.iTheReportType = c.reportType;
        std::vector<MatrixRow> rows;
        for (const double v : c.values)
            rows.push_back({v});
        fillMatrix(m, {true}, rows);
        const auto before = columnOf(m, 1);
        EXPECT_DOUBLE_EQ(m.GetMedianValue(1), c.median);
        EXPECT_EQ(columnOf(m, 1), before);
    }
}

// Random columns with many ties and empty cells: the sorted order (values
// and the rows they belong to), medians, averages, deviations, deciles and
// the highlighted farm's decile agree with plain computations.
TEST(DataMatrixStatistics, AgreeWithPlainComputationsOnRandomMatrices)
{
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 60; ++trial) {
        const int rowsWanted = 1 + int(random() % 70);
        const int distinct = 1 + int(random() % 12);
        std::vector<bool> ascending = {true, false, bool(random() % 2)};
        std::vector<MatrixRow> rows;
        for (int r = 0; r < rowsWanted; ++r) {
            MatrixRow row;
            for (size_t c = 0; c < ascending.size(); ++c) {
                if (random() % 6 == 0)
                    row.push_back(kNone);
                else
                    row.push_back(double(int(random() % distinct) - 3) * 1.25);
            }
            rows.push_back(row);
        }
        TVM_CustomData m;
        m.bShowAverage = true;
        m.iTheReportType = ReportTypeCode::GridFarm;
        fillMatrix(m, ascending, rows);
        m.bHighLightFarm = true;
        m.bGettingFarmData = true;
        m.sHighLightFarmCompare = rowKey(1 + int(random() % rowsWanted));

        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << ", column " << c);
            const bool asc = ascending[size_t(c - 1)];
            auto expected = columnOf(m, c);
            literalExchangeSort<std::pair<double, QString>>(expected, asc, [](const auto& p) { return p.first; });
            m.SortColumn(c, asc);
            EXPECT_EQ(m.SortColumnNumber, -1);
            ASSERT_EQ(columnOf(m, c), expected);

            std::vector<double> values;
            for (const auto& [v, key] : expected) {
                if (!TVM_CustomData::IsMissingValue(v))
                    values.push_back(v);
            }
            EXPECT_DOUBLE_EQ(m.aHasDataCount[size_t(c)], double(values.size()));
            EXPECT_DOUBLE_EQ(m.aMedians[size_t(c)], referenceMedian(values));
            if (!values.empty()) {
                double sum = 0;
                for (const double v : values)
                    sum += v;
                EXPECT_NEAR(m.aAverages[size_t(c)], sum / double(values.size()), 1e-9);
            }
        }
        m.CalculateDeciles();
        m.CalcStdDevs();
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << ", column " << c);
            // The valued cells from the bottom, dealt out to deciles 1..10.
            std::vector<std::pair<double, QString>> fromBottom;
            for (const auto& cell : columnOf(m, c)) {
                if (!TVM_CustomData::IsMissingValue(cell.first))
                    fromBottom.insert(fromBottom.begin(), cell);
            }
            const int n = int(fromBottom.size());
            std::vector<double> valued;
            for (const auto& cell : fromBottom)
                valued.push_back(cell.first);
            if (n >= 2) {
                EXPECT_NEAR(m.aStdDevs[size_t(c)], referenceSampleStdDev(valued), 1e-9);
            }
            EXPECT_EQ(m.aNoUsableStdDev[size_t(c)], n < 2);
            const TCustDecileRec& deciles = m.aDeciles[size_t(c)];
            if (n < 10) {
                EXPECT_EQ(deciles.aDecileCount, (std::array<int, 11>{}));
                EXPECT_EQ(m.GetFarmDecile(c), 0);
                continue;
            }
            int taken = 0;
            int farmDecile = 0;
            for (int d = 1; d <= 10; ++d) {
                const int count = deciles.aDecileCount[size_t(d)];
                double sum = 0;
                for (int k = 0; k < count; ++k) {
                    sum += fromBottom[size_t(taken + k)].first;
                    if (farmDecile == 0 && fromBottom[size_t(taken + k)].second == m.sHighLightFarmCompare)
                        farmDecile = d;
                }
                EXPECT_DOUBLE_EQ(deciles.aDecileAvg[size_t(d)], sum / count);
                EXPECT_DOUBLE_EQ(deciles.aLeftValues[size_t(d)], fromBottom[size_t(taken)].first);
                EXPECT_DOUBLE_EQ(deciles.aRightValues[size_t(d)], fromBottom[size_t(taken + count - 1)].first);
                taken += count;
            }
            EXPECT_EQ(taken, n);
            EXPECT_EQ(m.GetFarmDecile(c), farmDecile);
        }
    }
}

// Deviations, and the outlier test on its own flag: a column whose real
// deviation equals its average (0, 1, 2: both 1) still marks outliers.
TEST(DataMatrixStatistics, DeviationsAndOutliers)
{
    const struct
    {
        std::vector<std::optional<double>> values;
        bool usable;
        double probe;
        bool outside;
    } cases[] = {
        {{0, 1, 2}, true, 3.5, true},         {{0, 1, 2}, true, 3.0, false},    // on the bound: inside
        {{0, 1, 2}, true, -1.5, true},        {{7, kNone}, false, 1000, false}, // a single value: no usable deviation
        {{kNone, kNone}, false, 1000, false}, {{5}, false, 1000, false},        // fewer than two rows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.values.size() << " rows, probe " << c.probe);
        TVM_CustomData m;
        m.bShowAverage = true;
        std::vector<MatrixRow> rows;
        for (const auto& v : c.values)
            rows.push_back({v});
        fillMatrix(m, {true}, rows);
        m.CalcStdDevs();
        EXPECT_EQ(!m.aNoUsableStdDev[1], c.usable);
        if (!c.usable && c.values.size() >= 2) {
            EXPECT_DOUBLE_EQ(m.aStdDevs[1], m.aAverages[1]); // what the grid preview shows as 0
        }
        EXPECT_EQ(m.OutsideStdDevRange(1, c.probe), c.outside);
    }
}

// The fast order against the exchange sort itself: columns up to 300
// values with few or many distinct values, zeros of both signs and values
// of every size; the same orderer serves one column after another.
TEST(ExchangeSortOrder, SameOrderAsTheExchangeSort)
{
    std::mt19937 random(7);
    ExchangeSortOrderer orderer;
    for (int trial = 0; trial < 300; ++trial) {
        const int n = int(random() % 300);
        const int distinct = 1 + int(random() % (trial % 2 ? 6 : 400));
        std::vector<std::pair<double, int>> items;
        std::vector<double> values;
        for (int i = 0; i < n; ++i) {
            double v = double(int(random() % distinct) - distinct / 2) * 0.25;
            if (v == 0 && random() % 2)
                v = -0.0;
            if (random() % 40 == 0)
                v = random() % 2 ? 1e300 : -1e300;
            values.push_back(v);
            items.emplace_back(v, i);
        }
        for (const bool ascending : {true, false}) {
            std::vector<std::pair<double, int>> expected = items;
            literalExchangeSort<std::pair<double, int>>(expected, ascending, [](const auto& p) { return p.first; });
            std::vector<int> expectedOrder;
            for (const auto& item : expected)
                expectedOrder.push_back(item.second);
            ASSERT_EQ(orderer.Order(values, ascending), expectedOrder) << "trial " << trial;
            ASSERT_EQ(ExchangeSortOrder(values, ascending), expectedOrder) << "trial " << trial;
        }
    }
}

// Sorting by value alone: the same numbers in the same places as the
// exchange sort's order (zeros of both signs told apart), equal values by
// index; on a matrix the same medians and deciles, with cells without value
// (fillers), missing values, ties, fewer than ten values and none at all.
TEST(ExchangeSortOrder, ValueOrderPlacesTheSameNumbers)
{
    const auto bits = [](const std::vector<double>& values, const std::vector<int>& order) {
        std::vector<std::uint64_t> placed;
        for (const int i : order)
            placed.push_back(std::bit_cast<std::uint64_t>(values[size_t(i)]));
        return placed;
    };
    std::mt19937 random(11);
    ExchangeSortOrderer exact;
    ExchangeSortOrderer byValue;
    for (int trial = 0; trial < 300; ++trial) {
        const int n = int(random() % 200);
        const int distinct = 1 + int(random() % (trial % 2 ? 5 : 300));
        const bool negativeZeros = trial % 3 == 0;
        std::vector<double> values;
        for (int i = 0; i < n; ++i) {
            double v = double(int(random() % distinct) - distinct / 2) * 0.5;
            if (v == 0 && negativeZeros && random() % 2)
                v = -0.0;
            values.push_back(v);
        }
        for (const bool ascending : {true, false}) {
            const std::vector<int>& order = byValue.ValueOrder(values, ascending);
            ASSERT_EQ(bits(values, order), bits(values, exact.Order(values, ascending))) << "trial " << trial;
            for (size_t k = 1; k < order.size(); ++k) {
                if (values[size_t(order[k - 1])] == values[size_t(order[k])] && !negativeZeros) {
                    ASSERT_LT(order[k - 1], order[k]) << "equal values by index, trial " << trial;
                }
            }
        }
    }

    for (const int n : {0, 1, 9, 10, 57, 400}) {
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(testing::Message() << "n = " << n << (ascending ? " ascending" : " descending"));
            std::vector<MatrixRow> rows;
            for (int r = 0; r < n; ++r)
                rows.push_back({r % 7 == 3 ? kNone : std::optional<double>(double(r % 5))});
            TVM_CustomData sorted, byValueOnly;
            for (TVM_CustomData* m : {&sorted, &byValueOnly}) {
                m->bShowAverage = true;
                m->iTheReportType = ReportTypeCode::BenchmarkFarm;
                fillMatrix(*m, {ascending}, rows);
                if (n > 5)
                    m->SetValueWithCodeAndID(rowKey(5), 1, false, 0, 0, true); // a filler
            }
            sorted.SortColumn(1, ascending);
            byValueOnly.SortColumnByValue(1, ascending);
            sorted.CalculateDeciles();
            byValueOnly.CalculateDeciles();
            EXPECT_EQ(byValueOnly.aMedians[1], sorted.aMedians[1]);
            EXPECT_EQ(byValueOnly.GetMedianValue(1), sorted.GetMedianValue(1));
            for (int r = 1; r <= n; ++r)
                ASSERT_EQ(byValueOnly.GetCellValue(r, 1), sorted.GetCellValue(r, 1)) << "row " << r;
            const TCustDecileRec& a = sorted.aDeciles[1];
            const TCustDecileRec& b = byValueOnly.aDeciles[1];
            EXPECT_EQ(b.aDecileCount, a.aDecileCount);
            EXPECT_EQ(b.aDecileAvg, a.aDecileAvg);
            EXPECT_EQ(b.aDecileMed, a.aDecileMed);
            EXPECT_EQ(b.aLeftValues, a.aLeftValues);
            EXPECT_EQ(b.aRightValues, a.aRightValues);
        }
    }
}
