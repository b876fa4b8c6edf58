/*
 * Turns dataset columns into doubles: the list reader passes each name to the single-column reader
 * in order and stops at the first failure, so the columns before it are already overwritten when
 * it returns false.
 */
#include "reports/marbel/wholefarm/mb_record_reader.h"

#include <QVariant>
#include <exception>

bool MbReadNumber(const TDataSet& row, const char* name, double& value)
{
    const TField* f = row.FindFieldLiteral(name);
    if (!f)
        return false;
    const QVariant v = f->Value();
    if (!v.isValid() || v.isNull()) {
        value = 0;
        return true;
    }
    // The trimmed text must parse as a whole: " 12.5 " gives 12.5, while "12 ac" or blank text
    // fails and leaves value untouched.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return false;
        value = d;
        return true;
    }
    try {
        value = f->AsFloat();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool MbReadColumns(const TDataSet& row, std::initializer_list<std::pair<const char*, double*>> columns,
                   QString* failedColumn)
{
    for (const auto& [name, value] : columns) {
        if (!MbReadNumber(row, name, *value)) {
            if (failedColumn)
                *failedColumn = QLatin1String(name);
            return false;
        }
    }
    return true;
}
