// Small builders for the data matrix tests: a matrix from a table of rows,
// and plain reference computations written straight from the rules (the
// quadratic exchange sort, a sorted copy for medians, a textbook deviation)
// to compare the matrix's fast routines with.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "reporting/matrix/vm_custom_data.h"
#include "reporting/report_types.h"

// Readable texts in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A value that is not there.
inline constexpr std::optional<double> kNone = std::nullopt;
using MatrixRow = std::vector<std::optional<double>>;

// Row r (from 1) has key "R<r>" as farm-year and enterprise.
inline QString rowKey(int r)
{
    return QStringLiteral("R%1").arg(r);
}

inline TCustDataHdrRec header(bool ascending, int code = 0, const QString& title = QString())
{
    TCustDataHdrRec h;
    h.bSortAsc = ascending;
    h.iHistCode = code;
    h.sTitle1 = title;
    return h;
}

// Adds the columns, then one row per entry (missing values as the marker).
inline void fillMatrix(TVM_CustomData& matrix, const std::vector<bool>& ascending, const std::vector<MatrixRow>& rows)
{
    for (size_t c = 0; c < ascending.size(); ++c)
        matrix.AddNewColumn(header(ascending[c], int(c) + 1));
    int r = 0;
    for (const MatrixRow& row : rows) {
        TFarmInfoRec farm;
        farm.sHdbMainDataId = rowKey(++r);
        farm.sEnterpriseGuid = farm.sHdbMainDataId;
        std::vector<double> values;
        std::vector<bool> noValue;
        for (const auto& v : row) {
            values.push_back(v.value_or(MissingValueMarker));
            noValue.push_back(false);
        }
        matrix.AddNewRow(farm, values, noValue);
    }
}

// A column of the matrix as (value, row key) from the top.
inline std::vector<std::pair<double, QString>> columnOf(TVM_CustomData& matrix, int c)
{
    std::vector<std::pair<double, QString>> out;
    for (int r = 1; r <= matrix.iNumRows(); ++r) {
        const TCustDataRec* cell = matrix.GetCellPtr(r, c);
        out.emplace_back(cell->rItemValue, cell->pFarmInfo->sHdbMainDataId);
    }
    return out;
}

// The exchange sort exactly as the rules state it.
template <class T>
void literalExchangeSort(std::vector<T>& items, bool ascending, double (*key)(const T&))
{
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            const double a = key(items[i]);
            const double b = key(items[j]);
            if (ascending ? a > b : a < b)
                std::swap(items[i], items[j]);
        }
    }
}

inline double referenceMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double referenceSampleStdDev(const std::vector<double>& values)
{
    long double sum = 0;
    long double squares = 0;
    for (const double v : values) {
        sum += v;
        squares += (long double)v * v;
    }
    const long double n = values.size();
    return double(std::sqrt((squares - sum * sum / n) / (n - 1)));
}
