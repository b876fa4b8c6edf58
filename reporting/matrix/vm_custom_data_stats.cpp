// The matrix's sorting and statistics: sorts, medians, deciles, the
// highlighted farm's decile, standard deviations, empty columns and the
// diagnostic dump.
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>

#include "core/general_utilities.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/report_option_codes.h"
#include "reporting/matrix/exchange_sort_order.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reporting/report_texts.h"

namespace {

// The order in which the remainder of n / 10 values goes to the deciles.
constexpr std::array<int, 9> kRemainderDeciles = {6, 5, 7, 4, 8, 3, 9, 2, 10};

// The value at index k of the ascending order (0-based), and for an even
// count the mean of the two middle ones.  values is reordered.
double middleOf(std::vector<double>& values)
{
    const size_t n = values.size();
    if (n == 0)
        return 0.0;
    const auto upper = values.begin() + std::ptrdiff_t(n / 2);
    // Puts the upper middle value in its place with nothing larger before it, without a full sort.
    // For 4, 1, 3, 2 that value is 3, the part before it holds 1 and 2, and the median is (2 + 3)
    // / 2 = 2.5.
    std::nth_element(values.begin(), upper, values.end());
    if (n % 2 != 0)
        return *upper;
    const double lower = *std::max_element(values.begin(), upper);
    return (lower + *upper) / 2.0;
}

} // namespace

void TVM_CustomData::applyOrder(int c, const std::vector<int>& order)
{
    Column& column = cells(c);
    m_sortedColumn.resize(column.size());
    // order[k] is the old index of the cell that moves to index k: the order 2, 0, 1 turns A, B, C
    // into C, A, B. It must name each cell once, or cells get lost or doubled.
    for (size_t k = 0; k < order.size(); ++k)
        m_sortedColumn[k] = column[size_t(order[k])];
    // The swap leaves the old buffer in m_sortedColumn, where the next sort uses it again.
    column.swap(m_sortedColumn);
}

void TVM_CustomData::SortColumn(int iColNumber, bool bSortThemAsc)
{
    sortColumn(iColNumber, bSortThemAsc, true);
}

void TVM_CustomData::SortColumnByValue(int iColNumber, bool bSortThemAsc)
{
    sortColumn(iColNumber, bSortThemAsc, false);
}

void TVM_CustomData::sortColumn(int iColNumber, bool bSortThemAsc, bool exchangeOrder)
{
    if (!validColumn(iColNumber))
        return;
    // The keys share their memory with valuesOf, so the medians below overwrite them; they are not
    // to be read once the order is made.
    std::vector<double>& keys = m_values;
    keys.clear();
    // Cells without value give a key too, because the order needs an entry for every cell.
    for (const TCustDataRec& cell : cells(iColNumber))
        keys.push_back(cell.rItemValue);
    const std::vector<int>& order =
        exchangeOrder ? m_orderer.Order(keys, bSortThemAsc) : m_orderer.ValueOrder(keys, bSortThemAsc);
    if (bSortRowsByOneCol) {
        SortColumnNumber = iColNumber;
        // One order moves all columns, so that a position keeps meaning the same row in each of
        // them.
        for (int c = 1; c <= m_iColTotal; ++c)
            applyOrder(c, order);
        // The other columns are not in the order of their own values, so their medians need
        // GetMedianValue; medianOfSorted would pick an arbitrary value.
        for (int c = 1; c <= m_iColTotal; ++c)
            aMedians[size_t(c)] = GetMedianValue(c);
    } else {
        SortColumnNumber = -1;
        applyOrder(iColNumber, order);
        // Must follow applyOrder, as it reads the middle of the column without sorting.
        aMedians[size_t(iColNumber)] = medianOfSorted(iColNumber);
    }
}

int TVM_CustomData::medianMinimumCount() const
{
    const bool benchmark =
        (iTheReportType >= ReportTypeCode::BenchmarkFirst && iTheReportType <= ReportTypeCode::BenchmarkLast) ||
        iTheReportType == ReportTypeCode::BenchmarkEarlierRelease;
    // Callers compare with <=, so a benchmark needs at least 10 values and any other report at
    // least 1.
    return benchmark ? 9 : 0;
}

double TVM_CustomData::GetMedianValue(int iColNum) const
{
    // The running count decides, not the cells: rows added while bShowAverage is off are not
    // counted, and their values alone give a median of 0.
    if (!validColumn(iColNum) || aHasDataCount[size_t(iColNum)] <= medianMinimumCount())
        return 0.0;
    // middleOf reorders the working copy that valuesOf made; the column keeps its order.
    return middleOf(valuesOf(iColNum));
}

// The median of a column just sorted: its values are in order already.
double TVM_CustomData::medianOfSorted(int c) const
{
    if (aHasDataCount[size_t(c)] <= medianMinimumCount())
        return 0.0;
    const std::vector<double>& values = valuesOf(c);
    const size_t n = values.size();
    if (n == 0)
        return 0.0;
    // Either direction: the middle of the sequence is the middle value.
    if (n % 2 != 0)
        return values[n / 2];
    return (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::vector<double>& TVM_CustomData::valuesOf(int c) const
{
    // The sorts put their keys in the same memory, so the reference returned is not to be used
    // after a sort either.
    m_values.clear();
    for (const TCustDataRec& cell : cells(c)) {
        if (!cell.bItemHasNoValue)
            m_values.push_back(cell.rItemValue);
    }
    return m_values;
}

void TVM_CustomData::CalculateDeciles()
{
    for (int c = 1; c <= m_iColTotal; ++c) {
        TCustDecileRec& deciles = aDeciles[size_t(c)];
        // Reset before the count is tested, so that a column with too few values shows zeros and
        // not the deciles of an earlier run.
        deciles = TCustDecileRec();
        if (aHasDataCount[size_t(c)] <= 9)
            continue;
        const std::vector<double>& values = valuesOf(c);
        const int n = int(values.size());
        // With at least 10 values each decile gets one or more, so the division by count and
        // taken(1) below have something to work on.
        if (n <= 9)
            continue;
        for (int d = 1; d <= 10; ++d)
            deciles.aDecileCount[size_t(d)] = n / 10;
        // 23 values give every decile 2, and the 3 left over go to deciles 6, 5 and 7, which then
        // hold 3 each.
        for (int k = 0; k < n % 10; ++k)
            ++deciles.aDecileCount[size_t(kRemainderDeciles[size_t(k)])];
        // Decile 1 takes the last values, each decile the ones before; the
        // first value taken is the one nearest the end.
        int next = n - 1;
        // With 23 values decile 1 takes indexes 22 and 21, decile 2 takes 20 and 19, and so on up
        // to decile 10 with 1 and 0.
        for (int d = 1; d <= 10; ++d) {
            const int count = deciles.aDecileCount[size_t(d)];
            double sum = 0.0;
            for (int k = 0; k < count; ++k)
                sum += values[size_t(next - k)];
            const auto taken = [&](int position) { return values[size_t(next - (position - 1))]; };
            deciles.aDecileAvg[size_t(d)] = sum / count;
            // Positions count from 1 within the decile: 3 values give the second one, 4 values the
            // mean of the second and third.
            deciles.aDecileMed[size_t(d)] =
                count % 2 != 0 ? taken((count + 1) / 2) : (taken(count / 2) + taken(count / 2 + 1)) / 2.0;
            // The left value is the one nearest the column's end: the decile's smallest in a
            // descending column, its largest in an ascending one.
            deciles.aLeftValues[size_t(d)] = taken(1);
            deciles.aRightValues[size_t(d)] = taken(count);
            next -= count;
        }
    }
}

int TVM_CustomData::GetFarmDecile(int iColNumber) const
{
    if (!validColumn(iColNumber))
        return 0;
    // In both cases several rows may stand for the farm, so it is placed by their weighted average
    // and not by a single row.
    if (bUseCropAveForThermo || highlightsEnterprisesAsOne(iColNumber))
        return cropAverageDecile(iColNumber);
    // From the bottom: decile 1 covers as many valued rows as it counts,
    // decile 2 the next ones, and so on.
    const Column& column = cells(iColNumber);
    const TCustDecileRec& deciles = aDeciles[size_t(iColNumber)];
    int decile = 1;
    int leftInDecile = deciles.aDecileCount[1];
    for (auto cell = column.rbegin(); cell != column.rend(); ++cell) {
        // CalculateDeciles left these rows out of its counts, so counting them here would shift
        // the farm into a wrong decile.
        if (cell->bItemHasNoValue)
            continue;
        // A loop and not a single step: a column with too few values has ten counts of 0 and must
        // run past decile 10, which gives the answer 0.
        while (decile <= 10 && leftInDecile == 0) {
            ++decile;
            if (decile <= 10)
                leftInDecile = deciles.aDecileCount[size_t(decile)];
        }
        if (decile > 10)
            return 0;
        if (FarmIsHighlighted(cell->pFarmInfo->sHdbMainDataId, cell->pFarmInfo->sEnterpriseGuid))
            return decile;
        --leftInDecile;
    }
    return 0;
}

// A benchmark whose highlight names a farm-year among enterprise rows: the
// farm's enterprises stand as one, where their weighted value falls (the
// value printed for the farm), not where one of them happens to sit.
bool TVM_CustomData::highlightsEnterprisesAsOne(int c) const
{
    if (bGettingFarmData || !bHighlightAllEntAsOne ||
        (iTheReportType != ReportTypeCode::BenchmarkCrop && iTheReportType != ReportTypeCode::BenchmarkLivestock))
        return false;
    // The highlight may name a single enterprise instead of a farm-year. Then no row matches here,
    // and GetFarmDecile places that enterprise by its own row.
    const Column& column = cells(c);
    return std::any_of(column.begin(), column.end(), [&](const TCustDataRec& cell) {
        return cell.pFarmInfo->sHdbMainDataId == sHighLightFarmCompare;
    });
}

// The farm's weighted crop average placed among the enterprise values: the
// valued rows from the top in groups of the deciles' own sizes (decile 10
// first), the farm in the group whose range holds its average.
int TVM_CustomData::cropAverageDecile(int c) const
{
    bool haveData = false;
    double v = 0.0;
    // Only haveData and v matter here; the formatted text is dropped, so width and decimals can be
    // 0.
    GetWeightedAveFarmValue(c, 0, 0, haveData, v);
    if (!haveData)
        return 0;
    const std::vector<double>& values = valuesOf(c);
    const int n = int(values.size());
    const TCustDecileRec& deciles = aDeciles[size_t(c)];
    // Taken from the header and not from the last sort, so the column has to be sorted in its
    // header's direction for the ranges below to hold.
    const bool ascending = aHeaderInfo[size_t(c)].bSortAsc;
    int start = 0;
    for (int k = 1; k <= 10; ++k) {
        const int decile = 11 - k;
        const int size = deciles.aDecileCount[size_t(decile)];
        // A count of 0 means that the column has no deciles; a group reaching past the values
        // means that the counts no longer fit the column.
        if (size == 0 || start + size > n)
            return 0;
        const double a = values[size_t(start)];
        // A group reaches to the first value of the next, so an average in the gap belongs to the
        // group above; the last group ends with its own last value. In a descending column with 90
        // and 80 in decile 10 and 70 leading decile 9, 75 falls in decile 10 and 70 in decile 9.
        const double b = k == 10 ? values[size_t(start + size - 1)] : values[size_t(start + size)];
        bool inGroup = false;
        if (ascending)
            inGroup = ALessThanOrEqualToB(a, v) && (k == 10 ? ALessThanOrEqualToB(v, b) : ALessThanB(v, b));
        else
            inGroup = (k == 10 ? ALessThanOrEqualToB(b, v) : ALessThanB(b, v)) && ALessThanOrEqualToB(v, a);
        if (inGroup)
            return decile;
        start += size;
    }
    // The average lies outside all groups, for instance above the first value of a descending
    // column.
    return 0;
}

void TVM_CustomData::CalcStdDevs()
{
    // Set before the row check, so that a matrix with fewer than two rows keeps no deviation from
    // an earlier run.
    std::fill(aStdDevs.begin(), aStdDevs.end(), 0.0);
    std::fill(aNoUsableStdDev.begin(), aNoUsableStdDev.end(), true);
    if (m_iRowTotal < 2)
        return;
    for (int c = 1; c <= m_iColTotal; ++c) {
        const std::vector<double>& values = valuesOf(c);
        if (values.empty())
            continue;
        // NaN stands for not computed: a single value leaves it so, and the isfinite test below
        // treats it like an overflow.
        double deviation = std::nan("");
        if (values.size() >= 2) {
            double mean = 0.0;
            for (const double v : values)
                mean += v;
            mean /= double(values.size());
            double squares = 0.0;
            for (const double v : values)
                squares += (v - mean) * (v - mean);
            // For 2, 4 and 6 the mean is 4 and the squares add up to 8; 8 / 2 = 4 gives a
            // deviation of 2.
            deviation = std::sqrt(squares / double(values.size() - 1));
        }
        if (std::isfinite(deviation)) {
            aStdDevs[size_t(c)] = deviation;
            aNoUsableStdDev[size_t(c)] = false;
        } else {
            aStdDevs[size_t(c)] = aAverages[size_t(c)];
        }
    }
}

bool TVM_CustomData::OutsideStdDevRange(int iColNumber, double rValue) const
{
    // validColumn comes before the array access, which would otherwise read outside the array.
    if (m_iRowTotal < 2 || !validColumn(iColNumber) || aNoUsableStdDev[size_t(iColNumber)])
        return false;
    const double average = aAverages[size_t(iColNumber)];
    const double deviation = aStdDevs[size_t(iColNumber)];
    // The limits themselves still count as inside: with an average of 50 and a deviation of 10, 70
    // is in range and 70.5 is not.
    return rValue > average + 2.0 * deviation || rValue < average - 2.0 * deviation;
}

void TVM_CustomData::eraseColumn(int c)
{
    // The per-column arrays drop slot c, the cell vectors index c - 1. All must drop the same
    // column, or every later column would get its neighbour's figures.
    const auto at = [c](auto& array) { array.erase(array.begin() + c); };
    m_columns.erase(m_columns.begin() + (c - 1));
    at(aHeaderInfo);
    at(aDataTotals);
    at(aAverages);
    at(aMedians);
    at(aStdDevs);
    at(aDeciles);
    at(aHasDataCount);
    aNoUsableStdDev.erase(aNoUsableStdDev.begin() + c);
    --m_iColTotal;
}

void TVM_CustomData::ClearEmptyColumns()
{
    int c = 1;
    while (c <= m_iColTotal) {
        const Column& column = cells(c);
        const bool holdsSomething = std::any_of(column.begin(), column.end(), [](const TCustDataRec& cell) {
            return !cell.bItemHasNoValue && cell.rItemValue != 0.0;
        });
        // After an erasure the next column has moved down to number c, so c advances only past a
        // column that stays.
        if (holdsSomething || m_iColTotal == 1)
            ++c;
        else
            eraseColumn(c);
    }
}

void TVM_CustomData::DumpDataToCsv(const QString& sFileName) const
{
    QFile file(sFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw Exception(Format(LdTranslate(kUnableToWriteFile), {sFileName, file.errorString()}));
    QTextStream out(&file);
    QStringList numbers;
    for (int c = 1; c <= m_iColTotal; ++c)
        numbers << QString::number(c);
    // Each column fills two fields below, its value and its flag, so two commas set each number
    // above its value.
    out << numbers.join(QStringLiteral(",,")) << '\n';
    for (int r = 1; r <= m_iRowTotal; ++r) {
        QStringList line;
        for (int c = 1; c <= m_iColTotal; ++c) {
            // Each column is read in its own current order, so after a single column was sorted a
            // line may mix farms.
            const TCustDataRec& cell = cells(c)[size_t(r - 1)];
            line << FormatFloatField(cell.rItemValue, 10, 2, true, false) + QLatin1Char(',') +
                    (cell.bItemHasNoValue ? QStringLiteral("\"False\"") : QStringLiteral("\"True\""));
        }
        out << line.join(QLatin1Char(',')) << '\n';
    }
    out.flush();
    // Both flushes come before the check, so that a write that fails late, as on a full disk,
    // raises the exception instead of going unnoticed when the file closes.
    if (out.status() != QTextStream::Ok || !file.flush())
        throw Exception(Format(LdTranslate(kUnableToWriteFile), {sFileName, file.errorString()}));
}
