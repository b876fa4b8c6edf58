// Reading the values of a benchmark query row: a value is a number, no
// value (NULL: the farm has no row in a measure's table), or unreadable
// (text that is no number), which the calculations leave out and count
// instead of reusing what an earlier row held.
#pragma once

#include <QVariant>

enum class BenchReadResult { Value, NoValue, Unreadable };

BenchReadResult BenchRowDouble(const QVariant& field, double& value);
// A whole number (a fraction rounded half to even); False for no value or
// an unreadable one.
bool BenchRowInteger(const QVariant& field, int& value);
