/*
 * Reads the leading cells of a summed row by position and the two ids by name, stopping at the
 * first cell that cannot be read. The number reader decides what counts as readable, and a failure
 * hands back a cleared head, so a caller never sees a half-filled one.
 */
#include "reports/marbel/enterprise/enterprise_row_head.h"

#include <QVariant>
#include <cmath>

#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

namespace {

bool readAt(const TDataSet& row, int index, double& value)
{
    TDataSet& r = const_cast<TDataSet&>(row);
    return index < r.FieldCount() && ReadEnterpriseNumber(r.Fields()[index], value);
}

} // namespace

bool ReadEnterpriseNumber(const TField* f, double& value)
{
    if (!f)
        return false;
    const QVariant v = f->Value();
    if (!v.isValid() || v.isNull()) {
        value = 0;
        return true;
    }
    bool ok = true;
    // Text is parsed in the C locale after trimming, so " 12.5 " reads 12.5, while "12,5" or an
    // empty text fails.
    value = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok;
}

bool ReadEnterpriseRowHead(const TDataSet& row, bool hasSumData, const QString& sizeColumn, TEnterpriseRowHead& head,
                           QString* failedColumn)
{
    head = TEnterpriseRowHead{};
    auto fail = [&](const QString& column) {
        if (failedColumn)
            *failedColumn = column;
        head = TEnterpriseRowHead{};
        return false;
    };
    double d = 0;
    int first = 0;
    if (hasSumData) {
        if (!readAt(row, 0, head.size))
            return fail(sizeColumn);
        if (!readAt(row, 1, d))
            return fail(QStringLiteral("OverallNet"));
        head.averagenet = std::llround(d);
        // The two sum columns push the state-county code from position 0 to position 2.
        first = 2;
    }
    if (!readAt(row, first, d))
        return fail(QStringLiteral("StateCounty"));
    head.statecounty = int(d);
    for (const char* name : {"HdbMainDataId", "OrganizationId"}) {
        const TField* f = row.FindField(QLatin1String(name));
        // The ids only need their column to exist; their content is not checked.
        if (!f)
            return fail(QLatin1String(name));
        (name[0] == 'H' ? head.HdbMainDataId : head.OrganizationId) = f->AsString();
    }
    return true;
}
