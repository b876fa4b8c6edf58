// Crop enterprise queries: CP_GENIN and its detail tables for the
// enterprises of one crop that meet the crop criteria.  The eight statements
// share one block of crop conditions and differ in what they select, what
// they join and which farm clauses apply.
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_clauses.h"
#include "rankingdb/queries/report_query_criteria.h"

namespace {

// How one statement writes the crop criteria block.
struct CropBlockForm
{
    // The crop code and organic test also for crop code 0.
    bool codeAlways = false;
    // Written before the crop code, organic and tenure columns.
    QString qualifier;
    // A tenure code of the report replaces the tenure dataset.
    bool tenureCodeApplies = true;
    // Used for the tenure column when the criterion row names no DbTable; left empty, the column
    // is written unqualified. The next two fields work the same way for their criteria.
    QString tenureTable;
    // Fallback for the tillage, row width, GMO, organic transition and manure criteria.
    QString table;
    // Fallback for the cover crop and grown-after-cover-crop criteria.
    QString coverTable;
    // Table of the SpecialSortList column. A form with the dot, such as "Cp_Genin.", is accepted
    // too, which lets the benchmark statements pass their qualifier.
    QString specialSortTable;
};

// The connector followed by exactly one blank.
QString spaced(const QString& connector)
{
    // Both connector forms in use here, " and" and the " and " of BuildCropWhereSql, come out as "
    // and ", so a column name can follow directly.
    return connector.endsWith(QLatin1Char(' ')) ? connector : connector + QLatin1Char(' ');
}

// Appends the crop conditions to a statement that already has a WHERE with at least one condition:
// several pieces begin with a fixed " and ", whatever the connector holds. The criteria come from
// cds, but the special sorts are read from the client's own dataset.
void addCropBlock(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const CropBlockForm& form,
                  const CropCriteriaCds& cds, int CropCode, bool IsOrganic, int TenureCode,
                  const TReportControlData& RepControlData, QString& where, QString& connector)
{
    // Crop code and organic test go together: with code 0 and codeAlways off, both organic and
    // other enterprises are selected.
    if (form.codeAlways || CropCode != 0)
        where += spaced(connector) + form.qualifier + QStringLiteral("CropHistoricCode = ") +
            QString::number(CropCode) + spaced(connector) + form.qualifier + QStringLiteral("IsOrganic ") +
            Dialect.BoolCompareText(IsOrganic);
    // One tenure code given by the report takes the place of the ticked tenure rows; with code 0,
    // or where the form rules the code out, the rows decide.
    if (form.tenureCodeApplies && TenureCode != 0)
        where += spaced(connector) + form.qualifier + QStringLiteral("CropTenureCode = ") + QString::number(TenureCode);
    else
        AddCriteriaWhereFromCds(cds.TenureCds, form.tenureTable, connector, where);
    // Practice is stored as a sum of codes, so the ticked codes are compared as one total instead
    // of as an IN list.
    AddSummedCodeWhere(cds.PracticeCds, connector, where);
    for (TDataSet* criterion : {cds.TillageCds, cds.RowWidthCds, cds.GmoCds, cds.OrgTranCds, cds.ManureCds})
        AddCriteriaWhereFromCds(criterion, form.table, connector, where);
    if (cds.CoverCropCds)
        AddCriteriaWhereFromCds(cds.CoverCropCds, form.coverTable, connector, where);
    // Tests for the presence of the dataset, not for a selection in it. With a dataset the
    // CombinedWithCoverCrop test is added even when no row restricts; without one, the dialect's
    // own text takes the place of both.
    if (cds.GrownAfterCCCds) {
        AddCriteriaWhereFromCds(cds.GrownAfterCCCds, form.coverTable, connector, where);
        where += QStringLiteral(" and CombinedWithCoverCrop = 0");
    } else {
        where += connector + Dialect.GrownAfterCoverCropText();
    }
    // A code of 0 means the previous crop is not restricted.
    if (RepControlData.userPrevCropCode != 0)
        where += QStringLiteral(" and PreviousCrop = ") + QString::number(RepControlData.userPrevCropCode);
    TDataSet* sorts = DbFile.Client.RunTimeOptions().RTcdsRepOptCpSpSorts();
    // Included and excluded sorts become two separate conditions joined by " and ", so a row has
    // to meet both. An empty text is skipped, as a bare " and " would break the statement.
    for (bool include : {true, false}) {
        const QString sort = MakeSpecialSortWhere(form.specialSortTable, include, sorts);
        if (!sort.isEmpty())
            where += QStringLiteral(" and ") + sort;
    }
}

const EnterpriseTable kCropTable{"Cp_Genin", "CP_GENIN", "CP_Genin_Guid"};

// The enterprise-size groups as a HAVING text.
QString havingText(TDataSet* EntSizeCds)
{
    // Needed because MakeRangeWhereFromCds ignores the tick of the "All" row: with "All" and one
    // size group both ticked, the groups would restrict after all.
    if (!CriterionRestricts(EntSizeCds))
        return QString();
    // The empty table leaves the dataset's column names unqualified. The result stands behind the
    // GROUP BY, so it tests the sums of a group and not single enterprises.
    const QString range = MakeRangeWhereFromCds(QString(), EntSizeCds);
    return range.isEmpty() ? QString() : QStringLiteral(" having ") + range;
}

// The organization, branch, farm-number, state/county and year clauses, the
// web edition's tenant clause first.
void addFarmBlock(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int MinId, int MaxId, TDataSet* YearsCds,
                  QString& where, QString& connector)
{
    // The connector is handed from one step to the next, so the clauses can be appended without
    // knowing which of the earlier ones added anything.
    AppendCondition(where, connector, TenantCondition(Dialect));
    AddPlaceClauses(DbFile, MinId, MaxId, where, connector);
    AddYearClause(YearsCds, connector, where);
}

} // namespace

// Gathers the client's run-time crop datasets, for statements that take no criteria of their own
// from the caller.
CropCriteriaCds CropCriteriaCds::Of(const TdmVelmorDbClient& Client)
{
    // The values are given by position, so their order has to stay in step with the order in which
    // CropCriteriaCds takes them; a swap would apply one criterion's rows in place of another's.
    return {Client.RunTimeOptions().RTcdsRepOptCpTenure(),      Client.RunTimeOptions().RTcdsRepOptCpPractice(),
            Client.RunTimeOptions().RTcdsRepOptCpTillage(),     Client.RunTimeOptions().RTcdsRepOptCpRowWidth(),
            Client.RunTimeOptions().RTcdsRepOptCpGMOtech(),     Client.RunTimeOptions().RTcdsRepOptCpOrgTran(),
            Client.RunTimeOptions().RTcdsRepOptCpManure(),      Client.RunTimeOptions().RTcdsRepOptCpCoverCrop(),
            Client.RunTimeOptions().RTcdsRepOptCpGrownAfterCC()};
}

// Builds a view statement with one row per farm and year: the acres summed and the net expression
// under NetAlias. The GROUP BY and HAVING part comes back in Tail and is not in the returned text,
// so the caller can add further conditions before it but has to append it at the end.
QString BuildCropIdViewSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int CropCode, bool IsOrganic,
                           TDataSet* YearsCds, const QString& NetExpr, const QString& NetAlias, bool UseExtraWhere,
                           const QString& LinkTable, const QString& ExtraWhere,
                           const TReportControlData& RepControlData, QString& Tail)
{
    // The alias goes into the statement as bare text, so it has to be a plain name; anything else
    // raises before SQL is built.
    CheckedQueryName(NetAlias, "column alias");
    QString sql = QStringLiteral("select HdbMaindata.HdbMaindataId, FileId, Year, sum(NormalAcres) as TotalAcres, ") +
        Dialect.ScaledByThousand(NetExpr) + QStringLiteral(" as ") + NetAlias +
        QStringLiteral(" from HdbMaindata, Cp_Genin where HdbMaindata.HdbMaindataId = Cp_Genin.HdbMaindataId AND "
                       " EnterpriseAnalysis = 1 AND DeleteEnterprise = 0 and NormalAcres > 0");
    // Overwrites what the caller had in Tail. The three columns are the ones selected without a
    // sum, as a grouped select requires.
    Tail = QStringLiteral(" group by HdbMaindata.HdbMaindataId, FileId, Year");
    // The extra condition refers to CP_Genin columns, and this statement reads just HdbMaindata
    // and Cp_Genin. The comparison respects letter case, so the link table has to be spelled
    // "CP_Genin".
    if (UseExtraWhere && LinkTable == QLatin1String("CP_Genin") && !ExtraWhere.isEmpty())
        sql += QStringLiteral(" AND ") + ExtraWhere;
    // The WHERE above already has conditions, so the connector starts as " and" and not empty.
    QString connector = QStringLiteral(" and");
    AppendCondition(sql, connector, TenantCondition(Dialect));
    AppendCondition(sql, connector, OrganizationCondition(DbFile));
    AppendCondition(sql, connector, BranchCondition(DbFile));
    AppendCondition(sql, connector, StateCountyCondition(DbFile));
    AddYearClause(YearsCds, connector, sql);
    // The qualifier and tables stay empty, which leaves the crop columns unqualified, and tenure
    // comes from the client's ticked rows, since this statement has no tenure code.
    CropBlockForm form;
    form.tenureCodeApplies = false;
    addCropBlock(Dialect, DbFile, form, CropCriteriaCds::Of(DbFile.Client), CropCode, IsOrganic, 0, RepControlData, sql,
                 connector);
    // Added after the GROUP BY text, as SQL requires HAVING to follow it.
    Tail += havingText(DbFile.Client.RunTimeOptions().RTcdsRepOptCpEntSize());
    return sql;
}

// Returns a WHERE clause alone. The statement it is put into has to name HdbMainData, CP_Genin
// and, when it is another table, LinkTable in its FROM. Farm-number and analyst conditions are not
// part of it.
QString BuildCropWhereSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                          int CropCode, bool IsOrganic, TDataSet* YearsCds, const TReportControlData& RepControlData)
{
    QString where;
    // A detail table is tied to its enterprise by Cp_Genin_Guid, so one detail row meets its own
    // enterprise and not every enterprise of the farm. For CP_Genin itself that join falls away.
    if (LinkTable != QLatin1String("CP_Genin"))
        where = QStringLiteral(" where HdbMainData.HdbMainDataId = CP_Genin.HdbMainDataId AND "
                               "CP_Genin.Cp_Genin_Guid = ") +
            CheckedQueryName(LinkTable, "table") +
            QStringLiteral(".Cp_Genin_Guid AND CP_Genin.EnterpriseAnalysis = 1 AND CP_Genin.DeleteEnterprise = 0 "
                           "and CP_Genin.NormalAcres > 0");
    else
        where = QStringLiteral(" where HdbMainData.HdbMainDataId = CP_Genin.HdbMainDataId AND EnterpriseAnalysis = 1 "
                               "AND DeleteEnterprise = 0 AND NormalAcres > 0");
    // Unlike the other statements' connector this one ends in a blank. The state and county clause
    // below is added straight after it and depends on that blank.
    QString connector = QStringLiteral(" and ");
    AppendCondition(where, connector, TenantCondition(Dialect));
    AppendCondition(where, connector, OrganizationCondition(DbFile));
    AppendCondition(where, connector, BranchCondition(DbFile));
    const QString place = StateCountyCondition(DbFile);
    if (!place.isEmpty())
        where += connector + place;
    AddYearClause(YearsCds, connector, where);
    // With codeAlways a crop code of 0 is written as "CropHistoricCode = 0" instead of lifting the
    // restriction.
    CropBlockForm form;
    form.codeAlways = true;
    form.tenureCodeApplies = false;
    addCropBlock(Dialect, DbFile, form, CropCriteriaCds::Of(DbFile.Client), CropCode, IsOrganic, 0, RepControlData,
                 where, connector);
    return where;
}

// Builds the detail rows of a crop report. The criteria and years are the caller's, while the
// analyst and place clauses come from the client in DbFile. With crop code 0 the crop and organic
// tests are left out.
QString BuildCropReportDataSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                               const QString& ExtraCols, int MinId, int MaxId, int CropCode, bool IsOrganic,
                               int TenureCode, TDataSet* YearsCds, const CropCriteriaCds& Criteria,
                               const TReportControlData& RepControlData)
{
    QString sql = EnterpriseReportDataStart(kCropTable, LinkTable, ExtraCols);
    // Continues the WHERE begun by EnterpriseReportDataStart.
    QString connector = QStringLiteral(" and");
    AppendCondition(sql, connector, AnalystCondition(Dialect, DbFile));
    sql += QStringLiteral(" AND Cp_Genin.EnterpriseAnalysis = 1 AND Cp_Genin.DeleteEnterprise = 0");
    addFarmBlock(Dialect, DbFile, MinId, MaxId, YearsCds, sql, connector);
    // With form.table unset, the tillage to manure criteria are qualified by their own DbTable or
    // not at all.
    CropBlockForm form;
    form.tenureTable = QStringLiteral("CP_Genin");
    form.coverTable = QStringLiteral("Cp_Genin");
    addCropBlock(Dialect, DbFile, form, Criteria, CropCode, IsOrganic, TenureCode, RepControlData, sql, connector);
    return sql;
}

namespace {

// Leading columns shared by the two benchmark statements. State and county form one number: state
// 27 and county 5 give 27005. The text ends in ", ", so a column has to follow.
const QString kBenchKeys =
    QStringLiteral("select (1000 * HdbMainData.state) + HdbMainData.county AS statecounty, HdbMainData.FbmFarmId, "
                   "HdbMainData.Year, HdbMainData.HdbMainDataId, ");

// The benchmark's clauses and the crop block, on the client's datasets.
void addBenchCropConditions(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& qualifier,
                            int MinId, int MaxId, int CropCode, bool IsOrganic, int TenureCode,
                            const TReportControlData& RepControlData, QString& sql)
{
    // Used by both benchmark statements, which have begun their WHERE and add their joins after
    // this block.
    QString connector = QStringLiteral(" and");
    AppendCondition(sql, connector, AnalystCondition(Dialect, DbFile));
    AppendCondition(sql, connector, TenantCondition(Dialect));
    AppendCondition(sql, connector, OrganizationCondition(DbFile));
    AppendCondition(sql, connector, BranchCondition(DbFile));
    AppendCondition(sql, connector, StateCountyCondition(DbFile));
    AppendCondition(sql, connector, MakeFbmFarmIdRange(MinId, MaxId));
    // The years are the client's own here, since the benchmark statements take no year dataset.
    AddYearClause(DbFile.Client.RunTimeOptions().RTcdsRepOptYears(), connector, sql);
    CropBlockForm form;
    // Empty for the list statement and "Cp_Genin." for the linked-table one, so that the crop
    // columns stay unambiguous when the linked table has columns of the same name.
    form.qualifier = qualifier;
    form.tenureTable = form.table = form.coverTable = QStringLiteral("Cp_Genin");
    form.specialSortTable = qualifier;
    addCropBlock(Dialect, DbFile, form, CropCriteriaCds::Of(DbFile.Client), CropCode, IsOrganic, TenureCode,
                 RepControlData, sql, connector);
}

QString orderByText(const QString& OrderBy)
{
    return OrderBy.isEmpty() ? QString() : QStringLiteral(" order by ") + OrderBy;
}

} // namespace

// Lists the enterprises of a benchmark with their keys, acres and yield, reading no detail table.
// OrderBy is column text without the words "order by"; empty leaves the rows unordered.
QString BuildBenchCropListSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& ExtraCols,
                              const QString& OrderBy, int MinId, int MaxId, int CropCode, bool IsOrganic,
                              int TenureCode, const TReportControlData& RepControlData)
{
    // ExtraCols follows CopDivisor directly, so it has to bring its own leading comma. Blank text
    // raises.
    QString sql = kBenchKeys +
        QStringLiteral("cp_genin.Cp_Genin_Guid, HdbMainData.OrganizationId, cp_genin.DuplicateCount, "
                       "cp_genin.NormalAcres as NormalAcresCopy, cp_genin.Yield as CopDivisor") +
        RequiredQueryText(ExtraCols, "extra columns") +
        QStringLiteral(" from HdbMainData, CP_GENIN where EnterpriseAnalysis = 1 AND DeleteEnterprise = 0 AND "
                       "DeleteData = 0");
    addBenchCropConditions(Dialect, DbFile, QString(), MinId, MaxId, CropCode, IsOrganic, TenureCode, RepControlData,
                           sql);
    // The join comes last, behind the criteria; as a further " and" condition its place does not
    // change the result.
    return sql + QStringLiteral(" and HdbMainData.HdbMainDataId = CP_Genin.HdbMainDataId") + orderByText(OrderBy);
}

// The benchmark statement for a detail table: the same keys and conditions as the list, with
// LinkCols taken from LinkTable.
QString BuildBenchCropTableSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                               const QString& LinkCols, const QString& OrderBy, int MinId, int MaxId, int CropCode,
                               bool IsOrganic, int TenureCode, const TReportControlData& RepControlData)
{
    // Checked first, because the name is written unquoted both into the FROM list and into the
    // join.
    CheckedQueryName(LinkTable, "table");
    // Here the comma stands before LinkCols, so unlike the ExtraCols of BuildBenchCropListSql it
    // must not begin with one.
    QString sql = kBenchKeys +
        QStringLiteral("cp_genin.Cp_Genin_Guid AS EnterpriseGuid, HdbMainData.OrganizationId, "
                       "cp_genin.DuplicateCount, cp_genin.NormalAcres as NormalAcresCopy, cp_genin.Yield as "
                       "CopDivisor, ") +
        RequiredQueryText(LinkCols, "linked columns") + QStringLiteral(" from HdbMainData, Cp_Genin, ") + LinkTable +
        QStringLiteral(" where EnterpriseAnalysis = 1 AND DeleteEnterprise = 0 AND DeleteData = 0");
    addBenchCropConditions(Dialect, DbFile, QStringLiteral("Cp_Genin."), MinId, MaxId, CropCode, IsOrganic, TenureCode,
                           RepControlData, sql);
    // Two joins are needed: farm to enterprise by HdbMainDataId, and enterprise to detail row by
    // its guid. Without the second, each enterprise would be paired with all rows of the linked
    // table.
    return sql +
        QStringLiteral(" and HdbMainData.HdbMainDataId = CP_Genin.HdbMainDataId and CP_Genin.CP_Genin_guid = ") +
        LinkTable + QStringLiteral(".CP_Genin_Guid") + orderByText(OrderBy);
}

// Joins the rows of Table with a per-farm view that supplies TotalAcres and OverallNet, as
// BuildCropOverallNetSql selects them. The view has to exist under the name in View when the
// statement runs.
QString BuildCropNetReturnTableSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int CropCode,
                                   bool IsOrganic, int TenureCode, const QString& Table, const QString& View,
                                   int ColCode, const CropCriteriaCds& Criteria, TDataSet* YearsCds, int MinId,
                                   int MaxId, const TReportControlData& RepControlData)
{
    QString sql = NetReturnTableStart(View, "TotalAcres", "OverallNet", Table);
    QString connector = QStringLiteral(" and");
    AppendCondition(sql, connector, AnalystCondition(Dialect, DbFile));
    AppendCondition(sql, connector, Table + QStringLiteral(".DeleteEnterprise = 0"));
    // For these net variables farms with a net of exactly 0 are left out; for values up to 2 they
    // stay in.
    if (RepControlData.iEntNetVariable > 2)
        AppendCondition(sql, connector, View + QStringLiteral(".OverallNet <> 0"));
    addFarmBlock(Dialect, DbFile, MinId, MaxId, YearsCds, sql, connector);
    CropBlockForm form;
    form.tenureTable = form.table = Table;
    form.coverTable = QStringLiteral("Cp_Genin");
    addCropBlock(Dialect, DbFile, form, Criteria, CropCode, IsOrganic, TenureCode, RepControlData, sql, connector);
    // With tenure columns the view can hold several rows per farm and year, one for each tenure.
    // Matching on the tenure code keeps a row of Table from being paired with the totals of
    // another tenure. The view must have the CropTenureCode column for this.
    if (ColCode == kCropTenureColCode && SomeItemsChecked(Criteria.TenureCds))
        sql += QStringLiteral(" and ") + View + QStringLiteral(".CropTenureCode = ") + Table +
            QStringLiteral(".CropTenureCode");
    return sql;
}

// Keeps the farms of the view even when they have no matching crop row. The crop conditions go
// into the detail statement, before the left join; applied to the joined result they would drop
// the farms whose detail columns are null.
QString BuildCropNetReturnJoinSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int CropCode,
                                  bool IsOrganic, int TenureCode, const QString& ExtraCols, const QString& Table,
                                  const QString& View, const CropCriteriaCds& Criteria,
                                  const TReportControlData& RepControlData)
{
    QString details = NetReturnDetailsStart("CP_Genin", "CP_GENIN", ExtraCols, Table);
    QString connector = QStringLiteral(" and");
    // No place or year clauses follow: the view decides which farms appear, and the details are
    // joined to it.
    AppendCondition(details, connector, QStringLiteral("DeleteEnterprise = 0"));
    CropBlockForm form;
    form.tenureTable = Table;
    form.coverTable = QStringLiteral("Cp_Genin");
    addCropBlock(Dialect, DbFile, form, Criteria, CropCode, IsOrganic, TenureCode, RepControlData, details, connector);
    // TotalAcres is passed twice, as the alias and as the column of the view, so the size keeps
    // its name in the result.
    return NetReturnJoin(Dialect, View, "TotalAcres", "TotalAcres", "OverallNet", details);
}

namespace {

// The net-return expression, its alias and extra condition of NetRetCds's
// current row; the year and OverallNet without it.
CriteriaRowValues netReturnOf(TDataSet* NetRetCds)
{
    // Starts with exists False and OnlyIncludeIf False, so the fallback below carries no extra
    // condition.
    CriteriaRowValues row;
    // Covers a missing or closed dataset and a cursor behind the last row. Year serves as the
    // expression because the overall-net statement groups by it, and the alias OverallNet is the
    // column the net-return statements read.
    if (!NetRetCds || !NetRetCds->Active() || NetRetCds->Eof()) {
        row.ColumnDesc = QStringLiteral("Year");
        row.OrderDesc = QStringLiteral("OverallNet");
        return row;
    }
    // Reads the row the cursor stands on and does not move it, so the caller chooses the net
    // return by positioning the dataset.
    row.exists = true;
    row.ColumnDesc = NetRetCds->FieldByName(QStringLiteral("ColumnDesc"))->AsString();
    row.OrderDesc = NetRetCds->FieldByName(QStringLiteral("OrderDesc"))->AsString();
    row.OnlyIncludeIf = NetRetCds->FieldByName(QStringLiteral("OnlyIncludeIf"))->AsBoolean();
    row.IncludeWhereTbl = NetRetCds->FieldByName(QStringLiteral("IncludeWhereTbl"))->AsString();
    row.IncludeWhereStr = NetRetCds->FieldByName(QStringLiteral("IncludeWhereStr"))->AsString();
    return row;
}

} // namespace

// Builds the per-farm totals the net-return statements read as their view: summed acres and the
// chosen net return by farm and year, and by tenure when the columns are tenures. Select list and
// GROUP BY are built side by side and joined at the end, with the conditions between them.
QString BuildCropOverallNetSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int CropCode, bool IsOrganic,
                               int TenureCode, int ColCode, TDataSet* NetRetCds, TDataSet* EntSizeCds,
                               TDataSet* SortByItemsCds, const CropCriteriaCds& Criteria, TDataSet* YearsCds, int MinId,
                               int MaxId, const TReportControlData& RepControlData)
{
    const CriteriaRowValues net = netReturnOf(NetRetCds);
    // The alias comes from the dataset and has to be a plain name. ColumnDesc is an expression and
    // goes into the statement unchecked, as SQL by design.
    CheckedQueryName(net.OrderDesc, "column alias");
    QString sql = QStringLiteral("select CP_Genin.HdbMainDataId, HdbMainData.Year");
    QString tail = QStringLiteral(" group by CP_Genin.HdbMainDataId, HdbMainData.Year");
    // The column has to enter both texts: selected without being grouped, it would make the
    // statement invalid. A farm with owned and rented land then gives two rows for a year instead
    // of one.
    if (ColCode == kCropTenureColCode && SortByItemsCds && SortByItemsCds->Active() && !SortByItemsCds->IsEmpty()) {
        sql += QStringLiteral(", CropTenureCode");
        tail += QStringLiteral(", CropTenureCode");
    }
    sql += QStringLiteral(", sum(NormalAcres) as TotalAcres, ") + Dialect.ScaledByThousand(net.ColumnDesc) +
        QStringLiteral(" as ") + net.OrderDesc +
        QStringLiteral(" from Cp_Genin, HdbMainData where HdbMainData.HdbMainDataId = CP_Genin.HdbMainDataId and "
                       "EnterpriseAnalysis = 1 AND DeleteEnterprise = 0 and NormalAcres > 0");
    const QString analyst = AnalystCondition(Dialect, DbFile);
    // Added with its own " AND ", ahead of the connector used by the farm and crop blocks.
    if (!analyst.isEmpty())
        sql += QStringLiteral(" AND ") + analyst;
    // The condition belongs to the chosen net return and is used when it is written for CP_Genin,
    // the one enterprise table in this FROM list.
    if (net.OnlyIncludeIf && net.IncludeWhereTbl == QLatin1String("CP_Genin") && !net.IncludeWhereStr.isEmpty())
        sql += QStringLiteral(" AND ") + net.IncludeWhereStr;
    QString connector = QStringLiteral(" and");
    addFarmBlock(Dialect, DbFile, MinId, MaxId, YearsCds, sql, connector);
    // The crop test is written even for code 0, so totals of different crops are not summed
    // together.
    CropBlockForm form;
    form.codeAlways = true;
    form.tenureTable = form.table = form.coverTable = QStringLiteral("Cp_Genin");
    addCropBlock(Dialect, DbFile, form, Criteria, CropCode, IsOrganic, TenureCode, RepControlData, sql, connector);
    // The order is fixed by SQL: conditions, then GROUP BY, then the size groups as HAVING, which
    // is empty when no size is chosen.
    return sql + tail + havingText(EntSizeCds);
}
