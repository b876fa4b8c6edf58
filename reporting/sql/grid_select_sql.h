// The SELECT statement with which a grid report (rank matrix) reads its farms
// or enterprises, assembled piece by piece: a "parts" routine sets the five
// parts up for one kind of row (whole farm, crop, livestock, market channel,
// value added), the criteria and report-variable routines add columns,
// tables, joins and conditions, and BuildGridSelectSql joins them.
//
//     GridSelectParts parts;
//     BuildGridCropSqlParts(dialect, u"CP_Genin"_s, 2020, 125, false, parts);
//     AddGridCriteriaColumn(client.RunTimeOptions().RTcdsRepOptCpTenure(), parts, criteriaCount);
//     AddGridCriteriaWhere(client.RunTimeOptions().RTcdsRepOptCpTenure(), true, parts);
//     AddGridReportVarColumn(var, parts);
//     const QString sql = BuildGridSelectSql(parts);
//
// The table list holds upper-case names joined by ", "; a table is named in
// it once (letter case ignored).  Table names and the criteria rows' DbTable
// and ColumnDesc come from the program's own lists and are SQL by design;
// years and codes reach the text as decimal integers.
#pragma once

#include <QString>

class SqlDialect;
class TDataSet;
struct TReportVarRec;

// The five parts, named as the grid output data module's text fields.
struct GridSelectParts
{
    QString sSelectVariables; // column list
    QString sSelectTables;    // table list
    QString sSelectCondition; // WHERE condition
    QString sSelectJoinLogic; // join conditions
    QString sSelectSorting;   // ORDER BY list
};

// Whole farms of a year (the web edition: of the ticket's tenant and
// organization).
void BuildGridFarmSqlParts(const SqlDialect& Dialect, int Year, GridSelectParts& Parts);
// Crop enterprises, from "CP_Genin" or one of its expense tables.  A crop
// code of 0 selects every crop, organic or not.
void BuildGridCropSqlParts(const SqlDialect& Dialect, const QString& TableName, int Year, int CropCode, bool IsOrganic,
                           GridSelectParts& Parts);
// Livestock enterprises, from "LV_Genin", its feed table "LV_Fdexp", its
// other-output table "LV_Oth_O" or an expense table.  DivisorType 1: the
// weight divisor, else the head or unit divisor.
void BuildGridLvstSqlParts(const SqlDialect& Dialect, const QString& TableName, int Year, int LvstCode,
                           int ContractCode, int DivisorType, GridSelectParts& Parts);
// Market-channel and value-added enterprises, from their main table or an
// expense table; a code of 0 selects all of them.
void BuildGridMcSqlParts(const SqlDialect& Dialect, const QString& TableName, int Year, int McCode,
                         GridSelectParts& Parts);
void BuildGridVaSqlParts(const SqlDialect& Dialect, const QString& TableName, int Year, int VaCode,
                         GridSelectParts& Parts);

// When the dataset's first row is an unticked "All" row with a DbTable, adds
// that criterion's column (and its table with its join) and counts it in
// CriteriaCount.  Nothing for nullptr.
void AddGridCriteriaColumn(TDataSet* Criteria, GridSelectParts& Parts, int& CriteriaCount);
// Adds the criterion's condition over the ticked rows.  With
// TreatAllRowSpecially and an "All" first row, a ticked "All" row adds
// nothing and an unticked one is passed over; the first visited row with
// WhereOK names the column (DbTable, ColumnDesc) and says whether the rows
// are ranges (RangeType) or codes (LeftValue).  Nothing for nullptr.
void AddGridCriteriaWhere(TDataSet* Criteria, bool TreatAllRowSpecially, GridSelectParts& Parts);
// Adds the report variable's column, and its table with its join when the
// list does not hold it yet.
void AddGridReportVarColumn(const TReportVarRec& Var, GridSelectParts& Parts);

// "SELECT ... FROM ... WHERE ..." with the joins (when any) and the order.
QString BuildGridSelectSql(const GridSelectParts& Parts);
