// Small helpers shared by the builders of the ranking client's run-time
// report-option datasets: redefining a dataset from a field list (closed,
// fields replaced, created without a change log), setting several fields of
// the row being edited at once, and opening a scratch dataset on a query.
#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/dataset/field_type.h"

class TClientDataSet;
class TDataSet;
struct TFieldDef;

struct RtFieldSpec
{
    const char* name;
    TFieldType type;
    int size;
};

constexpr RtFieldSpec RtText(const char* name, int size)
{
    return {name, ftString, size};
}
constexpr RtFieldSpec RtInt(const char* name)
{
    return {name, ftInteger, 0};
}
constexpr RtFieldSpec RtBool(const char* name)
{
    return {name, ftBoolean, 0};
}
constexpr RtFieldSpec RtFloat(const char* name)
{
    return {name, ftFloat, 0};
}

// Closes the dataset, replaces its fields by `fields` followed by
// `copiedDefs` (nested-dataset definitions left out), creates it empty and
// turns its change log off.  The filter stays as it was.
void RecreateRtDataSet(TClientDataSet* DataSet, const std::vector<RtFieldSpec>& fields,
                       const std::vector<TFieldDef>& copiedDefs = {});

using RtValues = std::initializer_list<std::pair<const char*, QVariant>>;

// Sets the named fields of the row being edited or inserted.
void SetRtValues(TDataSet* DataSet, RtValues values);
// Appends a row (with the module's new-record defaults), sets the values
// and posts it.
void AppendRtRow(TDataSet* DataSet, RtValues values);

// Marks the row being edited as a criterion that tests one value
// (LeftValue) in a WHERE condition and computes or sorts nothing itself:
// WhereOk and UseLeft True, UseRight, RangeType, UseRecPos, SortValueIsCalc,
// OnlyIncludeIf and AutoSort False, RightValue 0.
void SetSingleValueCriterion(TDataSet* DataSet);

// Closes the scratch dataset, gives it the query text and opens it; the
// database's errors raise.
void OpenRtQuery(TClientDataSet* Generic, const QString& Sql);

// A reference client the builder needs; raises when it is missing.
template <typename T>
T& RequireRtSource(T* source, const char* what);
[[noreturn]] void ThrowMissingRtSource(const char* what);

template <typename T>
T& RequireRtSource(T* source, const char* what)
{
    if (!source)
        ThrowMissingRtSource(what);
    return *source;
}
