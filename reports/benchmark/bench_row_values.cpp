#include "reports/benchmark/bench_row_values.h"

#include <cmath>

#include "platform/dataset/data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/criteria_tests.h"

BenchReadResult BenchRowDouble(const QVariant& field, double& value)
{
    if (!field.isValid() || field.isNull())
        return BenchReadResult::NoValue;
    bool ok = false;
    const double v = field.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return BenchReadResult::Unreadable;
    value = v;
    return BenchReadResult::Value;
}

bool BenchRowInteger(const QVariant& field, int& value)
{
    double v = 0.0;
    if (BenchRowDouble(field, v) != BenchReadResult::Value)
        return false;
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
        if (!BenchRowInteger(rows->RowValue(r, netColumn), net)) {
            passes[size_t(r)] = false;
            unreadable.insert(r);
            continue;
        }
        passes[size_t(r)] = ValueInCriteriaRows(net, groups);
    }
    return passes;
}
