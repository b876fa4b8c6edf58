// The start every summed crop or livestock row shares: with the per-farm
// sum data the size and the overall net first, then the state-county code,
// and the farm-year's ids by name.  Both pages read it alike so that a row
// that cannot be read is refused the same way.
#pragma once

#include <QString>
#include <cstdint>

class TDataSet;
class TField;

// A numeric cell: NULL reads 0; a missing field or a text that is no number
// fails.
bool ReadEnterpriseNumber(const TField* f, double& value);

struct TEnterpriseRowHead
{
    double size = 0;
    std::int64_t averagenet = 0; // the farm's overall net, rounded
    int statecounty = 0;
    QString HdbMainDataId;
    QString OrganizationId;
};

// False with the failing column's name (sizeColumn for the size).
bool ReadEnterpriseRowHead(const TDataSet& row, bool hasSumData, const QString& sizeColumn, TEnterpriseRowHead& head,
                           QString* failedColumn);
