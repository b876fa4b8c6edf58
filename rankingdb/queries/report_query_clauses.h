// The standard clauses the report query builder's statements share: the
// analyst, organization, branch, farm-number, state/county and year
// conditions drawn from the ranking client's run-time datasets, the web
// edition's tenant clause, the joins of a table list, and the checks of
// names that go into a statement.  Used only by the builder's own files.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

class SqlDialect;
class TClientDataSet;
class TDataSet;
struct ReportQuerySource;

// Appends connector + " " + condition (nothing for an empty condition) and
// makes an empty connector " and".
void AppendCondition(QString& where, QString& connector, const QString& condition);

// Conditions without connector; empty when the clause is not added.
// The analyst column and its list: "AnalystName IN ('A', 'B')".
QString AnalystCondition(const SqlDialect& Dialect, const ReportQuerySource& DbFile);
// "OrganizationId IN ('{...}')" when groups are chosen.
QString OrganizationCondition(const ReportQuerySource& DbFile);
// "BranchId IN ('{...}')" when branches are chosen.
QString BranchCondition(const ReportQuerySource& DbFile);
QString StateCountyCondition(const ReportQuerySource& DbFile);
// The organization, branch, farm-number and state/county clauses, each
// appended when it restricts.
void AddPlaceClauses(const ReportQuerySource& DbFile, int MinId, int MaxId, QString& where, QString& connector);
// The tenant clause without its leading blank; empty locally.
QString TenantCondition(const SqlDialect& Dialect);

// The year clause over YearsCds (the client's years when nullptr is not
// meant: the caller passes the dataset).
void AddYearClause(TDataSet* YearsCds, QString& connector, QString& where);

// The nine farm criteria in their order: net return, farm type, acres,
// gross income, assets, debt to asset, operator age, years farming,
// business type; the commercial lists in place of the first, second and
// sixth for the commercial stress test.
std::array<TClientDataSet*, 9> FarmCriteriaDatasets(const ReportQuerySource& DbFile);

// For each table of the list after the first: connector + " " + first +
// ".HdbMainDataId = " + table + ".HdbMainDataId"; the connector is " and"
// from the first join on.
void AppendHdbJoins(const QStringList& tables, QString& connector, QString& where);

// The name when it is a plain name; raises Exception naming `what`
// otherwise.
const QString& CheckedQueryName(const QString& name, const char* what);

// The text when it is not blank; raises Exception naming `what` otherwise.
const QString& RequiredQueryText(const QString& text, const char* what);

// The livestock codes LvCode stands for: "IN (2180, 2200, 2220)" for a
// group code, "= code" for one code.
QString LivestockCodeTest(int LvCode);

// The settings of one criteria row that the builders read.
struct CriteriaRowValues
{
    bool exists = false;
    QString DbTable;
    QString ColumnDesc;
    QString OrderDesc;
    bool SortValueIsCalc = false;
    bool OnlyIncludeIf = false;
    QString IncludeWhereTbl;
    QString IncludeWhereStr;
    bool AutoSort = false;
    bool SortReverse = false;
};

// The first row of DataSet, or with skipAllRow the row after an "All" first
// row (SubCategory "All", SubCategoryID 0).  A client dataset is read
// through a second cursor, so its own stays where it is.  exists is False
// when there is no such row.
CriteriaRowValues FirstCriteriaRow(TDataSet* DataSet, bool skipAllRow = false);

// Pieces the crop and livestock statements share, for the enterprise table
// `table` as each writes it ("Cp_Genin", "Lv_Genin"), its upper-case form
// and its key column ("CP_Genin_Guid", "Lv_Genin_Guid").
struct EnterpriseTable
{
    const char* table;
    const char* upper;
    const char* key;
};

// The report data's select list and FROM/WHERE start: state-county,
// organization and year, then the linked table's columns (ExtraCols of the
// enterprise table first) or the enterprise table's own.
QString EnterpriseReportDataStart(const EnterpriseTable& e, const QString& LinkTable, const QString& ExtraCols);
// The rows of Table joined with a per-farm view's size and net columns.
QString NetReturnTableStart(const QString& View, const char* sizeColumn, const char* netColumn, const QString& Table);
// The start of the detail statement B of a net-return join: the enterprise
// table `detailsTable` ("CP_Genin", "LV_Genin") joined to Table.
QString NetReturnDetailsStart(const char* detailsTable, const char* upper, const QString& ExtraCols,
                              const QString& Table);
// Every farm of the view (A, restricted to the tenant in the web edition)
// left-joined with the detail rows B.
QString NetReturnJoin(const SqlDialect& Dialect, const QString& View, const char* sizeAlias, const char* sizeColumn,
                      const char* netColumn, const QString& details);
