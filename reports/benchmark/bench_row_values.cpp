#include "reports/benchmark/bench_row_values.h"

#include <cmath>

#include "platform/text/delphi_text.h"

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
