// The report query builder: the SELECT statements through which every report
// kind reads the farm-years and enterprises its options selected.  Each
// routine reads the ticked rows of the ranking client's run-time criteria
// datasets (or the datasets a caller passes), puts them together with the
// fragments of report_query_criteria.h and returns SQL text; none runs SQL.
// The caller runs the text through OpenGenericCds or makes a view of it.
//
//     const SqlDialect dialect = SqlDialect::ForProgram(state);
//     const ReportQuerySource source = ReportQuerySource::Of(databaseFile);
//     const QString sql = BuildFarmTableReportSql(dialect, source, u"FM_Genin"_s, 0, nullptr, nullptr, 0, 0,
//                                                 0, 0, true, true, QString());
//     OpenGenericCds(state, client.cdsGeneric2, sql);
//
// The dialect says which database the text is for.  The web edition's texts
// restrict every query that reads farm-years to the control ticket's tenant
// and organization.  Table, view and link-table names must be plain names
// (letters, digits, underscores) and a parenthesised code list a list of
// whole numbers; anything else raises Exception before any text is built.
// Extra columns, extra conditions, orders and net-return expressions are
// SQL written by the calling report module.
#pragma once

#include <QString>

class SqlDialect;
class TClientDataSet;
class TDataSet;
class TdmVelmorDbClient;
class TVmLocalDatabaseFile;
struct TReportControlData;

// What the builder reads of the open database file object: the ranking
// client with its run-time datasets and the report type being built.
struct ReportQuerySource
{
    TdmVelmorDbClient& Client;
    int CurrentRepType = 0;

    // Raises Exception when the object has no ranking client.
    static ReportQuerySource Of(TVmLocalDatabaseFile& DbFile);
};

// The report type of the commercial borrowers' stress test, whose farm
// criteria are the commercial lists.
inline constexpr int kCnIStressRepType = 46;
// Report column codes the builder treats apart.
inline constexpr int kFarmNetReturnColCode = 106;
inline constexpr int kCropTenureColCode = 204;
inline constexpr int kSortByYearColCode = 304;

// ---- whole-farm tables
// One whole-farm table (or HdbMainData itself) for the selected farm-years,
// with the report's sort column and the columns of restricted criteria,
// ordered by the auto-sort column (descending when its row sorts in
// reverse) and the farm-year.
QString BuildFarmTableReportSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& TableName,
                                int ColCode, TClientDataSet* SortCds, TDataSet* NetRetCds, int MinId, int MaxId,
                                int DataSource, int ValMethod, bool AnalysisOnly, bool UseCategoryTables,
                                const QString& ExtraWhere);
// The body of the panel-data farm view: the farms of the years of YearsCds
// that meet every criterion.
QString BuildFarmIdViewSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& TableName,
                           int ColCode, TClientDataSet* SortCds, TDataSet* YearsCds, const QString& ExtraWhere,
                           bool UseCategoryTables, bool AnalysisOnly, int ValMethod, int DataSource, int MinId,
                           int MaxId);
// A table for the farms of a panel with each farm's year count from
// YrCountView (columns FileId and YrCount).
QString BuildPanelTableSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& TableName,
                           int ColCode, TClientDataSet* SortCds, int DataSource, int ValMethod,
                           const QString& YrCountView, const QString& ExtraWhere);

// ---- farm sort item and benchmark selection
// Per selected farm-year: HdbMainDataId, TheSortByItem (the year for
// report column code 304), TheNetIncItem (the year without NetIncCds),
// organization, year and the columns of restricted criteria.  SortCds is
// read, never changed.
QString BuildFarmSortItemSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& MainTable,
                             TDataSet* SortCds, TDataSet* NetIncCds, int MinId, int MaxId, int DataSource,
                             bool AnalysisOnly, const TReportControlData& RepControlData);
// The farms of a benchmark with analysis type, TheNetIncItem (with
// NetIncCds) and year, plus one column per restricted farm criterion:
// CriteriaCount grows by their number, HasCriteria says whether there was one.
QString BuildBenchFarmSelectSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& MainTable,
                                TDataSet* NetIncCds, int MinId, int MaxId, int DataSource, bool AnalysisOnly,
                                int& CriteriaCount, bool& HasCriteria);

// ---- livestock net-return farm filter
// Per farm-year with the livestock enterprise: lvnetret (net return per
// unit times 1000, whole) and lventsize.
QString BuildLvstNetRetFilterSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode, int MinId,
                                 int MaxId, TDataSet* NetRetCds);
QString BuildLvstNetRetFilterSqlForYears(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode,
                                         int MinId, int MaxId, TDataSet* NetRetCds, TDataSet* YearsCds);

// ---- crop enterprises
// The crop criteria datasets a crop query applies; Of(client) gives the
// client's own.  CoverCropCds and GrownAfterCCCds may be nullptr: without
// GrownAfterCCCds the query selects crops grown after a cover crop.
struct CropCriteriaCds
{
    TDataSet* TenureCds = nullptr;
    TDataSet* PracticeCds = nullptr;
    TDataSet* TillageCds = nullptr;
    TDataSet* RowWidthCds = nullptr;
    TDataSet* GmoCds = nullptr;
    TDataSet* OrgTranCds = nullptr;
    TDataSet* ManureCds = nullptr;
    TDataSet* CoverCropCds = nullptr;
    TDataSet* GrownAfterCCCds = nullptr;

    static CropCriteriaCds Of(const TdmVelmorDbClient& Client);
};

// The statement and, in Tail, its GROUP BY and HAVING text.
QString BuildCropIdViewSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int CropCode, bool IsOrganic,
                           TDataSet* YearsCds, const QString& NetExpr, const QString& NetAlias, bool UseExtraWhere,
                           const QString& LinkTable, const QString& ExtraWhere,
                           const TReportControlData& RepControlData, QString& Tail);
// A WHERE text beginning with " where".
QString BuildCropWhereSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                          int CropCode, bool IsOrganic, TDataSet* YearsCds, const TReportControlData& RepControlData);
QString BuildCropReportDataSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                               const QString& ExtraCols, int MinId, int MaxId, int CropCode, bool IsOrganic,
                               int TenureCode, TDataSet* YearsCds, const CropCriteriaCds& Criteria,
                               const TReportControlData& RepControlData);
// ExtraCols: one or more columns, each preceded by a comma.
QString BuildBenchCropListSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& ExtraCols,
                              const QString& OrderBy, int MinId, int MaxId, int CropCode, bool IsOrganic,
                              int TenureCode, const TReportControlData& RepControlData);
QString BuildBenchCropTableSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                               const QString& LinkCols, const QString& OrderBy, int MinId, int MaxId, int CropCode,
                               bool IsOrganic, int TenureCode, const TReportControlData& RepControlData);
QString BuildCropNetReturnTableSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int CropCode,
                                   bool IsOrganic, int TenureCode, const QString& Table, const QString& View,
                                   int ColCode, const CropCriteriaCds& Criteria, TDataSet* YearsCds, int MinId,
                                   int MaxId, const TReportControlData& RepControlData);
QString BuildCropNetReturnJoinSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int CropCode,
                                  bool IsOrganic, int TenureCode, const QString& ExtraCols, const QString& Table,
                                  const QString& View, const CropCriteriaCds& Criteria,
                                  const TReportControlData& RepControlData);
QString BuildCropOverallNetSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int CropCode, bool IsOrganic,
                               int TenureCode, int ColCode, TDataSet* NetRetCds, TDataSet* EntSizeCds,
                               TDataSet* SortByItemsCds, const CropCriteriaCds& Criteria, TDataSet* YearsCds, int MinId,
                               int MaxId, const TReportControlData& RepControlData);

// ---- livestock enterprises
// LvCode 12100, 12180, 12240 and 12280 stand for groups of livestock codes.
QString BuildLvstIdViewSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode, TDataSet* YearsCds,
                           const QString& NetExpr, const QString& NetAlias, const QString& LinkTable,
                           const QString& ExtraWhere, const TReportControlData& RepControlData, QString& Tail);
// A WHERE text beginning with " where"; ExtraWhere must not be empty.
QString BuildLvstWhereSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                          const QString& ExtraWhere, int LvCode, TDataSet* YearsCds,
                          const TReportControlData& RepControlData);
QString BuildLvstReportDataSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                               const QString& ExtraCols, int MinId, int MaxId, int LvCode, TDataSet* YearsCds,
                               TDataSet* GenderCds, TDataSet* SharedCds, const TReportControlData& RepControlData);
// DivisorKind 1: the weight divisor, else the head or unit divisor.
QString BuildBenchLvstListSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int DivisorKind,
                              const QString& ExtraCols, const QString& OrderBy, int MinId, int MaxId, int LvCode,
                              const TReportControlData& RepControlData);
QString BuildBenchLvstTableSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                               int DivisorKind, const QString& LinkCols, int MinId, int MaxId, int LvCode,
                               const QString& OrderBy, const TReportControlData& RepControlData);
QString BuildLvstNetReturnTableSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode, int MinId,
                                   int MaxId, const QString& Table, const QString& View, TDataSet* SharedCds,
                                   TDataSet* GenderCds, TDataSet* YearsCds, const TReportControlData& RepControlData);
QString BuildLvstNetReturnJoinSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode,
                                  const QString& ExtraCols, const QString& Table, const QString& View,
                                  TDataSet* SharedCds, TDataSet* GenderCds, const TReportControlData& RepControlData);
QString BuildLvstOverallNetSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode, int MinId,
                               int MaxId, TDataSet* NetRetCds, TDataSet* EntSizeCds, TDataSet* SharedCds,
                               TDataSet* GenderCds, TDataSet* YearsCds, const TReportControlData& RepControlData);

// ---- expense and feed totals over a per-farm view
// NotInList: "(" codes ")" or empty; NetGroupsCds: the chosen net-return
// groups (every row), or nullptr.
QString BuildExpenseTotalsSql(const QString& View, const QString& FilterColumn, bool UseFilter,
                              const QString& NotInList, TDataSet* NetGroupsCds, bool SortReverse, bool RangeType,
                              int LeftValue, int RightValue, bool UseLeft, bool UseRight);
QString BuildFeedOrExpenseTotalsSql(bool Feeds, const QString& View, const QString& FilterColumn,
                                    TDataSet* NetGroupsCds, bool SortReverse, bool RangeType, int RightValue,
                                    int LeftValue, bool UseRight, bool UseLeft, bool UseFilter);
