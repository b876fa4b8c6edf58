// Reading the values of a benchmark query row: a value is a number, no
// value (NULL: the farm has no row in a measure's table), or unreadable
// (text that is no number), which the calculations leave out and count
// instead of reusing what an earlier row held.
#pragma once

#include <QSet>
#include <QVariant>
#include <vector>

#include "reporting/matrix/vm_custom_data.h"

class TDataSet;

enum class BenchReadResult { Value, NoValue, Unreadable };

BenchReadResult BenchRowDouble(const QVariant& field, double& value);
// The same for the value of a dataset's visible row, read as stored.
BenchReadResult BenchRowDouble(const TDataSet* rows, int row, int column, double& value);
// What an enterprise row gives every measure read from the same rows, read
// once per row instead of once per measure: its matrix row (farm, farm-year,
// enterprise, duplicate count and the two divisors), its organization, and
// whether a divisor could not be read.
struct BenchEnterpriseRow
{
    TFarmInfoRec info;
    QString organization;
    bool divisorsUnreadable = false;
};
struct BenchEnterpriseColumns
{
    int farmId, farmYear, enterprise, organization, dupCount, divisor, cop;
};
// The rows that pass (the others stay empty).
std::vector<BenchEnterpriseRow> BenchEnterpriseRows(const TDataSet* rows, int rowCount,
                                                    const std::vector<bool>& passes,
                                                    const BenchEnterpriseColumns& columns);

// A whole number (a fraction rounded half to even); False for no value or
// an unreadable one.
bool BenchRowInteger(const QVariant& field, int& value);

// Which of the rowCount rows the net-return groups let through (every row
// without groups), by the whole-number net value in netColumn; a row whose
// net value cannot be read is left out and added to unreadable.
std::vector<bool> BenchRowsInGroups(TDataSet* rows, int rowCount, int netColumn, TDataSet* groups,
                                    QSet<int>& unreadable);
