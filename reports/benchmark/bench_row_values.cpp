/*
 * Converts query cells to numbers while keeping NULL apart from unreadable content, and builds
 * per-row results on top of that. Output values are written only when a number was read, so
 * callers keep their initial value otherwise. The flags from BenchRowsInGroups have the shape that
 * BenchEnterpriseRows takes as passes: one entry per row, indexed by row number.
 */
#include "reports/benchmark/bench_row_values.h"

#include <cmath>

#include "platform/dataset/data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/queries/criteria_tests.h"

BenchReadResult BenchRowDouble(const QVariant& field, double& value)
{
    // Tested before converting, because a null variant could otherwise pass as a real 0.
    if (!field.isValid() || field.isNull())
        return BenchReadResult::NoValue;
    bool ok = false;
    const double v = field.toDouble(&ok);
    // Qt converts the texts "nan" and "inf" successfully, so the finite test is needed as well.
    if (!ok || !std::isfinite(v))
        return BenchReadResult::Unreadable;
    value = v;
    return BenchReadResult::Value;
}

BenchReadResult BenchRowDouble(const TDataSet* rows, int row, int column, double& value)
{
    double v = 0.0;
    // When no number is delivered directly, the variant overload decides between NULL and
    // unreadable.
    if (!rows->RowNumber(row, column, &v))
        return BenchRowDouble(rows->RowValue(row, column), value);
    if (!std::isfinite(v))
        return BenchReadResult::Unreadable;
    value = v;
    return BenchReadResult::Value;
}

std::vector<BenchEnterpriseRow> BenchEnterpriseRows(const TDataSet* rows, int rowCount,
                                                    const std::vector<bool>& passes,
                                                    const BenchEnterpriseColumns& columns)
{
    std::vector<BenchEnterpriseRow> out(static_cast<size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r) {
        if (!passes[size_t(r)])
            continue;
        BenchEnterpriseRow& row = out[size_t(r)];
        TFarmInfoRec& info = row.info;
        // A NULL divisor does not set the flag. If the first divisor is unreadable, the second is
        // not read and keeps its initial value.
        row.divisorsUnreadable =
            BenchRowDouble(rows, r, columns.divisor, info.rSizeDivisor) == BenchReadResult::Unreadable ||
            BenchRowDouble(rows, r, columns.cop, info.rCOPDivisor) == BenchReadResult::Unreadable;
        info.sFbmFarmID = rows->RowValue(r, columns.farmId).toString();
        info.sHdbMainDataId = rows->RowValue(r, columns.farmYear).toString();
        info.sEnterpriseGuid = rows->RowValue(r, columns.enterprise).toString();
        info.iDupCount = rows->RowValue(r, columns.dupCount).toInt();
        row.organization = rows->RowValue(r, columns.organization).toString();
    }
    return out;
}

bool BenchRowInteger(const QVariant& field, int& value)
{
    double v = 0.0;
    if (BenchRowDouble(field, v) != BenchReadResult::Value)
        return false;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    value = int(Round(v));
    return true;
}

std::vector<bool> BenchRowsInGroups(TDataSet* rows, int rowCount, int netColumn, TDataSet* groups,
                                    QSet<int>& unreadable)
{
    std::vector<bool> passes(size_t(rowCount), true);
    if (!groups)
        return passes;
    for (int r = 0; r < rowCount; ++r) {
        int net = 0;
        // A NULL net value fails here too, so it is reported in unreadable along with bad text.
        if (!BenchRowInteger(rows->RowValue(r, netColumn), net)) {
            passes[size_t(r)] = false;
            unreadable.insert(r);
            continue;
        }
        passes[size_t(r)] = ValueInCriteriaRows(net, groups);
    }
    return passes;
}
