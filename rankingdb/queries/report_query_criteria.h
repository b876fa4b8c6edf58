// The small routines that turn one run-time criteria dataset of the ranking
// client (or one pair of bounds) into a piece of report SQL: the checks of a
// dataset's selection, the condition texts, and the routines that append a
// condition or a column to a statement being assembled.  The report query
// builder (report_query_builder.h) puts its statements together from them;
// report modules call several directly.
//
//     QString where, connector;
//     AddCriteriaWhereFromCds(client.RunTimeOptions().RTcdsRepOptYears(), u"HdbMainData"_s, connector, where);
//     // where == " HdbMainData.Year IN (2019, 2020)", connector == " and"
//
// A criteria dataset's first row is its "All" row: ticked, the criterion
// restricts nothing.  A dataset whose "All" row is unticked while no other
// row is ticked restricts nothing either (the appending routines add
// nothing for it), rather than selecting no farm at all.  The list routines
// themselves still wrap an empty list ("IN ()"), as report modules that
// build their own conditions expect.
//
// Values from the datasets reach the text only as decimal integers or as
// quoted literals (names and ids, with quotes doubled).  Column names,
// tables and expressions (ColumnDesc, DbTable, IncludeWhereStr) come from the
// program's reference databases and are SQL by design.
//
// A dataset that is nullptr or closed counts as absent.  Most routines
// leave the dataset's cursor after its last row; MakeAnalystInList,
// ClearIncludeExcludeChecks and ResetCheckedRows put it on the first row,
// AddColumnToSelectList leaves it there.  A dataset without a field a
// routine reads raises the dataset's field error.
#pragma once

#include <QString>
#include <QStringList>

class SqlDialect;
class TDataSet;

// ---- selection checks
// Every row gets Include_Checked and Exclude_Checked False.
void ClearIncludeExcludeChecks(TDataSet* DataSet);
// Every row gets Checked False, the first row True with CheckFirst.
void ResetCheckedRows(TDataSet* DataSet, bool CheckFirst);
// False when the first row is ticked; else whether a later row not
// described "All" is ticked.
bool SomeItemsChecked(TDataSet* DataSet);
// The Descriptions of the ticked rows after the first ("All" rows left
// out), joined by "; "; empty when the first row is ticked.
QString CheckedDescriptions(TDataSet* DataSet);
// Whether a special-sort row is marked for inclusion (Include) or exclusion.
bool AnyIncludeExcludeChecked(bool Include, TDataSet* DataSet);

// Whether the dataset restricts its category: its "All" first row (by
// SubCategory) is unticked and some later row is ticked.
bool CriterionRestricts(TDataSet* DataSet);

// ---- condition texts (empty: no condition)
QString BoolCompareText(const SqlDialect& Dialect, bool value);
// The lower bound is exclusive, the upper one inclusive; "FM_Genin" and
// "FM_Genin." give the same text.
QString MakeRangeCondition(const QString& table, const QString& column, bool UseLeft, int LeftValue, bool UseRight,
                           int RightValue);
// The range conditions of the ticked rows joined by " or ", in parentheses;
// a ticked row without bounds adds nothing.
QString MakeRangeWhereFromCds(const QString& table, TDataSet* DataSet);
// "IN (codes)" or "NOT IN (codes)" of the ticked rows' LeftValue.
QString MakeInListFromCds(bool Include, TDataSet* DataSet);
// " TenantId IN ('{...}', ...)" (Tenant) or " OrganizationId IN (...)", or
// the NOT IN forms.
QString MakeTenantOrgInList(bool Include, bool Tenant, TDataSet* DataSet);
// "IN ('name', ...)" of the ticked analysts; empty when none is ticked.
QString MakeAnalystInList(bool Include, TDataSet* DataSet);
// " BranchId IN ('{...}', ...)" or the NOT IN form.
QString MakeBranchInList(bool Include, TDataSet* DataSet);
// "(((HdbMainData.State = 27) AND (HdbMainData.County = 5)) OR ((HdbMainData.State = 19)))".
QString MakeStateCountyWhere(TDataSet* DataSet);
// LIKE conditions on the special-sort list column: included sorts joined by
// OR (a farm with any of them), excluded ones by AND.
QString MakeSpecialSortWhere(const QString& table, bool Include, TDataSet* DataSet);
// Both bounds inclusive; a bound of 0 or less is open.
QString MakeFbmFarmIdRange(int MinId, int MaxId);
// The analysis types of a data source (0, 3, 5, 7 or 8); another value raises
// Exception.
QString MakeAnalysisTypeWhere(int DataSource, bool AnalysisOnly);

// ---- appending to a statement
// Appends connector + " " + the dataset's condition (an IN list, or range
// conditions when RangeType) on the column of its first row with WhereOk,
// prefixed by that row's DbTable or else by table; an empty connector
// becomes " and".  Nothing when the dataset does not restrict.
void AddCriteriaWhereFromCds(TDataSet* DataSet, const QString& table, QString& connector, QString& where);
// Appends " and " + column + " IN (sum)" for the sum of the ticked rows'
// codes when it lies between 1 and 15.
void AddSummedCodeWhere(TDataSet* DataSet, QString& connector, QString& where);
// Appends the criterion's column (", Table.Column") to a select list and its
// table to the table list, when the criterion restricts, is not the one of
// skipCode and lies outside mainTable.
void AddColumnToSelectList(int skipCode, const QString& mainTable, TDataSet* DataSet, QStringList& tableList,
                           QString& select);

// Adds a table to a table list unless it holds it already (letter case
// ignored).
void AddTableToList(QStringList& tableList, const QString& table);
