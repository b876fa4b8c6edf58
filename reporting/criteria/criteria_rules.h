// The rules of the report criteria lists, as plain operations on the ranking
// client's run-time option datasets, so that the pages stay thin and the
// rules run without a display.
//
// A criteria list's first row is its "All" row.  The check rules run after
// the user's mark reached the current row (a pending edit is posted first)
// and keep the list consistent:
//
//     ApplyAllRule(client.RunTimeOptions().RTcdsRepOptFmType());          // the row just marked
//     ApplyAllRuleKeepingRow(client.RunTimeOptions().RTcdsRepOptGroups()); // and the cursor stays on it
//
// The one-year choice of the "Year" tab lives in the years list and the
// current option objects:
//
//     const YearItems years = ReadYearItems(client.RunTimeOptions().RTcdsRepOptYears());
//     ... the combo shows years.items, years.selected ...
//     SaveSingleYear(client.RunTimeOptions().RTcdsRepOptYears(), combo.currentText(), summ, rank);
//
// "Default Items" of each page returns its lists to their defaults; the
// year, the enterprise and the asset valuation are never touched.
#pragma once

#include <QString>
#include <QStringList>

class TDataSet;
class TRankRepOpts;
class TSummRepOpts;
class TdmVelmorDbClient;

// How a list answers a change of a mark.
enum class CheckRule {
    // "All" excludes every other mark; "All" is left only by marking
    // another row, and comes back when the last other mark goes.
    All,
    // The same, and the cursor stays on the changed row.
    AllKeepingRow,
    // Marks are independent (special sorts: include and exclude).
    MarkOnly,
    // The two livestock reporting units: an unavailable unit cannot be
    // marked; for the livestock grid and benchmark they exclude each other.
    ReportingUnit,
    // Livestock shared: when no row is left marked, row 2 is marked.
    Shared,
};

// The "All" rule for the current row of a criteria list.
void ApplyAllRule(TDataSet* DataSet);
// The "All" rule with the dataset's controls off for the whole run and the
// cursor back on the changed row (analysts, summary groups, branches).
void ApplyAllRuleKeepingRow(TDataSet* DataSet);
// The reporting-unit rule for the current row of the two-row unit list;
// UnitsExclude for the livestock grid and benchmark.
void ApplyReportingUnitRule(TDataSet* DataSet, bool UnitsExclude);
// The shared rule: no row marked -> row 2 marked.
void ApplySharedRule(TDataSet* DataSet);
// Runs the rule on the current row; MarkOnly only posts the mark.
void ApplyCheckRule(CheckRule Rule, TDataSet* DataSet, bool UnitsExclude = false);

// ---- one year
struct YearItems
{
    // The descriptions of the years above 0, in list order.
    QStringList items;
    // The first marked year, else the first year; -1 without years.
    int selected = -1;
};
// Reads the (visible) years list and leaves it on its first row.
YearItems ReadYearItems(TDataSet* Years);
// Marks exactly the row of YearText and gives that year to the one-year
// fields of both option objects (either may be nullptr).  An empty
// YearText (no year to choose) leaves the marks and the options alone.
void SaveSingleYear(TDataSet* Years, const QString& YearText, TSummRepOpts* Summ, TRankRepOpts* Rank);

// ---- marks by position (row 1 is the first row)
// Sets Checked of one row when the list has it; the cursor ends there.
void SetRowChecked(TDataSet* DataSet, int Row, bool Checked);
// Every row unmarked except Row.
void CheckOnlyRow(TDataSet* DataSet, int Row);
// Whether Row exists, is marked and (when the list has the field) is
// available.
bool RowCheckedAndAvailable(TDataSet* DataSet, int Row);

// ---- "Default Items" of the pages
// Farm lists to "All", special sorts unmarked; report types 10 and 46 reset
// the commercial borrowers' farm-type, profitability and debt lists.
void FarmDefaultItems(TdmVelmorDbClient& Client, int ReportType);
// Tenure row 2, practice row 5, organic transition rows 3 and 4, the other
// lists "All", special sorts unmarked.  Answers whether the group-tenure
// choice is to be checked (the crop benchmark).
bool CropDefaultItems(TdmVelmorDbClient& Client, int ReportType);
// Production unit, shared row 2, the other lists "All", special sorts
// unmarked.
void LivestockDefaultItems(TdmVelmorDbClient& Client);
// Market-channel and value-added pages: their profitability list, the
// enterprise sizes, analysts and summary groups to "All".
void MarketChannelDefaultItems(TdmVelmorDbClient& Client);
void ValueAddedDefaultItems(TdmVelmorDbClient& Client);
