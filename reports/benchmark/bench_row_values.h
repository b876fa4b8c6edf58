// Reading the values of a benchmark query row: a value is a number, no
// value (NULL: the farm has no row in a measure's table), or unreadable
// (text that is no number), which the calculations leave out and count
// instead of reusing what an earlier row held.
#pragma once

#include <QSet>
#include <QVariant>
#include <vector>

class TDataSet;

enum class BenchReadResult { Value, NoValue, Unreadable };

BenchReadResult BenchRowDouble(const QVariant& field, double& value);
// A whole number (a fraction rounded half to even); False for no value or
// an unreadable one.
bool BenchRowInteger(const QVariant& field, int& value);

// Which of the rowCount rows the net-return groups let through (every row
// without groups), by the whole-number net value in netColumn; a row whose
// net value cannot be read is left out and added to unreadable.
std::vector<bool> BenchRowsInGroups(TDataSet* rows, int rowCount, int netColumn, TDataSet* groups,
                                    QSet<int>& unreadable);
