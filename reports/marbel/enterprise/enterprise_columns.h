// The report columns of the enterprise pages: the used net-return groups
// and the column definitions of a report column code, taken from the ranking
// client's run-time criteria lists without changing them, and the suffix of
// a run's working views.
//
//     cdsUsedNetList = MakeUsedNetList(client.RunTimeOptions().RTcdsRepOptLvNetRet(), columnCode == kColLvstNetReturn);
//     TEnterpriseColumns cols = SelectColumnDefinitions(client.RunTimeOptions().RTcdsRepOptYears(), columnCode);
#pragma once

#include <QString>
#include <memory>

class TClientDataSet;
class TDataSet;
struct TReportControlData;

// Whether the first row is an "All" row that is checked (cursor moved).
bool FirstRowIsCheckedAll(TDataSet& rows);

// The groups after "All" when "All" is checked, else the checked ones, each
// marked checked; nullptr when "All" is checked and the columns are not the
// net-return groups (no list is used then), or without groups.
std::unique_ptr<TClientDataSet> MakeUsedNetList(TClientDataSet* groups, bool columnsAreNetGroups);

struct TEnterpriseColumns
{
    std::unique_ptr<TClientDataSet> definitions; // nullptr: no columns
    bool allRowsAreColumns = false;
    QString sortColumn;
};
// The definitions of source for a column code: reversed for code 2, the
// first 24 chosen counties for code 20, else a clone; filtered to the rows
// that are columns.
TEnterpriseColumns SelectColumnDefinitions(TClientDataSet* source, int columnCode);

// The suffix of a run's working views: the report's (checked) suffix, the
// process and a run number, so that no two runs share a view name.
QString EnterpriseRunSuffix(const TReportControlData& controls);
