// Reads a farm's row into a page's fixed record through a table of column
// names and members.  The record is zeroed first and a NULL reads as 0, so
// a farm never inherits the previous farm's values; a column that is
// missing or cannot be read as a number makes the read fail and names the
// column, and the frame leaves that farm out.
//
//     struct Prflq { double NetFarmIncome, TotalAssets; };
//     const TMbFieldMap<Prflq> kPrflqFields[] = {{"NetFarmIncome", &Prflq::NetFarmIncome}, ...};
//     if (!MbReadRecord(row, kPrflqFields, rec, &failedColumn)) return false;
#pragma once

#include <QString>
#include <initializer_list>
#include <span>
#include <utility>

#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

template <class Rec>
struct TMbFieldMap
{
    const char* name;
    double Rec::*member;
};

// The value of a column as a number: NULL reads as 0; False when the column
// is missing or holds text that is no number.
bool MbReadNumber(const TDataSet& row, const char* name, double& value);

// Reads each named column into its double; False names the first column
// that failed.
bool MbReadColumns(const TDataSet& row, std::initializer_list<std::pair<const char*, double*>> columns,
                   QString* failedColumn);

// Reads the mapped columns into rec without zeroing it first, for a record
// filled from several rows; False names the first column that failed.
template <class Rec>
bool MbReadFields(const TDataSet& row, std::span<const TMbFieldMap<Rec>> fields, Rec& rec, QString* failedColumn)
{
    for (const TMbFieldMap<Rec>& f : fields) {
        if (!MbReadNumber(row, f.name, rec.*(f.member))) {
            if (failedColumn)
                *failedColumn = QLatin1String(f.name);
            return false;
        }
    }
    return true;
}

template <class Rec>
bool MbReadRecord(const TDataSet& row, std::span<const TMbFieldMap<Rec>> fields, Rec& rec, QString* failedColumn)
{
    rec = Rec{};
    if (MbReadFields(row, fields, rec, failedColumn))
        return true;
    rec = Rec{};
    return false;
}
