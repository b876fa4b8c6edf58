// Livestock queries: the per-farm net-return filter of whole-farm reports and
// the enterprise queries over LV_GENIN and its detail tables, the twins of
// the crop queries.
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_clauses.h"
#include "rankingdb/queries/report_query_criteria.h"

namespace {

// The default return is a ratio of sums over the farm's group, so larger enterprises weigh more.
// Returns of 1000 on 10 head and 6000 on 30 head give 7000 / 40 = 175, whereas averaging the two
// per-head figures of 100 and 200 would give 150.
const QString kNetPerUnit = QStringLiteral("sum(NetReturnForEnterprise)/sum(PerHeadOrUnitDivisor)");

// The net-return filter up to its farm clauses.
QString netRetFilterStart(const SqlDialect& Dialect, int LvCode, TDataSet* NetRetCds, QString& connector)
{
    // A null, closed or empty dataset falls back to kNetPerUnit with no extra condition. Otherwise
    // the expression comes from the first row alone, and the caller's cursor is left on that row.
    const bool withGroups = NetRetCds && NetRetCds->Active() && !NetRetCds->IsEmpty();
    QString expression = kNetPerUnit;
    QString extra;
    if (withGroups) {
        NetRetCds->First();
        expression = NetRetCds->FieldByName(QStringLiteral("ColumnDesc"))->AsString();
        const QString include = NetRetCds->FieldByName(QStringLiteral("IncludeWhereStr"))->AsString();
        // A condition from the dataset is carried over only if it mentions PerWeightDivisor. The
        // fixed text below already drops rows whose PerHeadOrUnitDivisor is 0, the divisor of the
        // default expression. The trailing AND lets the condition sit in front of
        // EnterpriseAnalysis, and an empty extra leaves that text intact.
        if (include.contains(QLatin1String("PerWeightDivisor")))
            extra = include + QStringLiteral(" AND ");
    }
    // The returned text already holds a where clause, so the callers' first added clause must
    // start with AND. The connector is handed back for them to pass on.
    connector = QStringLiteral(" AND");
    // LvCode is compared with a plain equals sign here and is therefore one code, unlike in
    // addLivestockCode, where LivestockCodeTest supplies the comparison.
    return QStringLiteral("Select Lv_Genin.HdbMainDataId, ") + Dialect.ScaledByThousand(expression) +
        QStringLiteral(" as lvnetret, sum(PerHeadOrUnitDivisor) as lventsize from HdbMainData, LV_GENIN where "
                       "HdbMainData.HdbMainDataId = LV_GENIN.HdbMainDataId AND LivestockHistoricCode = ") +
        QString::number(LvCode) + QStringLiteral(" AND PerHeadOrUnitDivisor <> 0 AND ") + extra +
        QStringLiteral("EnterpriseAnalysis = 1 AND DeleteEnterprise = 0");
}

// Asks for the special sorts twice, first for the including ones and then for the excluding ones,
// and skips an empty answer so that no joining word is left hanging. With withConnector false the
// text is joined by a fixed " and ", so where must already contain a condition.
void addLivestockSorts(const ReportQuerySource& DbFile, const QString& table, QString& where, QString& connector,
                       bool withConnector)
{
    for (bool include : {true, false}) {
        const QString sort =
            MakeSpecialSortWhere(table, include, DbFile.Client.RunTimeOptions().RTcdsRepOptLvSpSorts());
        if (sort.isEmpty())
            continue;
        if (withConnector)
            AppendCondition(where, connector, sort);
        else
            where += QStringLiteral(" and ") + sort;
    }
}

// Shared tail of both net-return filters. It adds conditions only, so it has to run before the
// caller appends group by, after which a further AND would no longer belong to the where clause.
void addNetRetFilterPlaces(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int MinId, int MaxId,
                           TDataSet* YearsCds, QString& sql, QString& connector)
{
    addLivestockSorts(DbFile, QString(), sql, connector, true);
    AddYearClause(YearsCds, connector, sql);
    // The web edition reads only the tenant's farms here too.
    AppendCondition(sql, connector, TenantCondition(Dialect));
    AddPlaceClauses(DbFile, MinId, MaxId, sql, connector);
}

} // namespace

// Selects one row per farm record with its net return and enterprise size. The years come from the
// client's run-time options and the analyst condition applies; BuildLvstNetRetFilterSqlForYears
// differs in both points.
QString BuildLvstNetRetFilterSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode, int MinId,
                                 int MaxId, TDataSet* NetRetCds)
{
    QString connector;
    QString sql = netRetFilterStart(Dialect, LvCode, NetRetCds, connector);
    AppendCondition(sql, connector, AnalystCondition(Dialect, DbFile));
    addNetRetFilterPlaces(Dialect, DbFile, MinId, MaxId, DbFile.Client.RunTimeOptions().RTcdsRepOptYears(), sql,
                          connector);
    return sql + QStringLiteral(" group by Lv_Genin.HdbMainDataId");
}

// Takes the years from YearsCds instead of the run-time options and adds no analyst condition. The
// rest of the where clause is built by the same two helpers, so a change in them alters both
// filters.
QString BuildLvstNetRetFilterSqlForYears(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode,
                                         int MinId, int MaxId, TDataSet* NetRetCds, TDataSet* YearsCds)
{
    QString connector;
    QString sql = netRetFilterStart(Dialect, LvCode, NetRetCds, connector);
    addNetRetFilterPlaces(Dialect, DbFile, MinId, MaxId, YearsCds, sql, connector);
    return sql + QStringLiteral(" group by LV_Genin.HdbMainDataId");
}

namespace {

// The forms differ in the joining word and in the brackets around the column. The comparison that
// follows the column name is the same in all three.
enum class CodeForm {
    And,       // " and LivestockHistoricCode ..."
    Connector, // connector + " LivestockHistoricCode ..."
    Bracket    // connector + " [LivestockHistoricCode] ..."
};

// Appends a condition for every code, 0 included, so a caller for which 0 means no restriction has
// to test it first. The And form ignores connector; the other two need it non-empty, because
// nothing else separates the condition from the text before it.
void addLivestockCode(CodeForm form, int LvCode, QString& where, const QString& connector)
{
    switch (form) {
    case CodeForm::And:
        where += QStringLiteral(" and LivestockHistoricCode ") + LivestockCodeTest(LvCode);
        break;
    case CodeForm::Connector:
        where += connector + QStringLiteral(" LivestockHistoricCode ") + LivestockCodeTest(LvCode);
        break;
    case CodeForm::Bracket:
        where += connector + QStringLiteral(" [LivestockHistoricCode] ") + LivestockCodeTest(LvCode);
        break;
    }
}

// Gender comes before share in this parameter list, while several of the builders below take
// SharedCds before GenderCds. Both have the same type, so a swapped call compiles and puts the
// criteria in the wrong order without any message.
void addGenderAndShare(TDataSet* GenderCds, TDataSet* SharedCds, const QString& table, QString& where,
                       QString& connector)
{
    AddCriteriaWhereFromCds(GenderCds, table, connector, where);
    AddCriteriaWhereFromCds(SharedCds, table, connector, where);
}

// The callers put this number directly after "ContractCode = ", without quotes. The two net-return
// filters above do not restrict the contract.
QString contractText(const TReportControlData& RepControlData)
{
    return QString::number(RepControlData.userlvstContractCode);
}

// The tenant (web edition), organization, branch and state/county clauses.
void addPlaces(const SqlDialect& Dialect, const ReportQuerySource& DbFile, QString& where, QString& connector)
{
    AppendCondition(where, connector, TenantCondition(Dialect));
    AppendCondition(where, connector, OrganizationCondition(DbFile));
    AppendCondition(where, connector, BranchCondition(DbFile));
    AppendCondition(where, connector, StateCountyCondition(DbFile));
}

// The same with the farm-number clause before the state/county clause.
void addPlacesWithFarmNumbers(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int MinId, int MaxId,
                              QString& where, QString& connector)
{
    AppendCondition(where, connector, TenantCondition(Dialect));
    AddPlaceClauses(DbFile, MinId, MaxId, where, connector);
}

// The tenant, organization, branch, farm-number, state/county and year
// clauses, then gender, share, the livestock code (none for code 0) and
// the special sorts: the tail of the report data and net-return table.
void addFarmClausesAndBlock(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int MinId, int MaxId,
                            TDataSet* YearsCds, TDataSet* GenderCds, TDataSet* SharedCds, int LvCode, CodeForm form,
                            QString& sql, QString& connector)
{
    // The order of these calls fixes the order of the conditions in the text. Since they are
    // joined by AND, it does not change which rows match, but sql must already have its where
    // clause when this starts.
    addPlacesWithFarmNumbers(Dialect, DbFile, MinId, MaxId, sql, connector);
    AddYearClause(YearsCds, connector, sql);
    addGenderAndShare(GenderCds, SharedCds, QString(), sql, connector);
    if (LvCode != 0)
        addLivestockCode(form, LvCode, sql, connector);
    addLivestockSorts(DbFile, QString(), sql, connector, false);
}

// The size range goes into having rather than where because the size is a sum over the group,
// known only after grouping. Both early results are empty text, so a bare having never ends the
// statement.
QString lvstHaving(TDataSet* EntSizeCds)
{
    if (!CriterionRestricts(EntSizeCds))
        return QString();
    const QString range = MakeRangeWhereFromCds(QString(), EntSizeCds);
    return range.isEmpty() ? QString() : QStringLiteral(" having ") + range;
}

} // namespace

// Hands the statement back in two pieces: the result ends inside the where clause, and Tail holds
// group by and having. The caller can still add conditions to the first piece, but must put Tail
// after them for the statement to be complete.
QString BuildLvstIdViewSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode, TDataSet* YearsCds,
                           const QString& NetExpr, const QString& NetAlias, const QString& LinkTable,
                           const QString& ExtraWhere, const TReportControlData& RepControlData, QString& Tail)
{
    // The alias becomes part of the statement text, so it is checked before anything is built.
    CheckedQueryName(NetAlias, "column alias");
    const TdmVelmorDbClient& c = DbFile.Client;
    QString sql = QStringLiteral("select HdbMaindata.HdbMaindataId, FileId, Year, sum(PerHeadOrUnitDivisor) as "
                                 "totalsize, ") +
        Dialect.ScaledByThousand(NetExpr) + QStringLiteral(" as ") + NetAlias +
        QStringLiteral(" from HdbMaindata, Lv_Genin where HdbMaindata.HdbMaindataId = Lv_Genin.HdbMaindataId AND "
                       " EnterpriseAnalysis = 1 AND DeleteEnterprise = 0");
    Tail = QStringLiteral(" group by HdbMaindata.HdbMaindataId, FileId, Year");
    // The from list names just HdbMaindata and Lv_Genin, so a condition belonging to another link
    // table could not be resolved and is left out. The comparison is case-sensitive: "LV_GENIN" or
    // "Lv_Genin" as LinkTable would drop ExtraWhere as well.
    if (LinkTable == QLatin1String("LV_Genin") && !ExtraWhere.isEmpty())
        sql += QStringLiteral(" AND ") + ExtraWhere;
    sql += QStringLiteral(" and ContractCode = ") + contractText(RepControlData);
    QString connector = QStringLiteral(" and");
    addPlaces(Dialect, DbFile, sql, connector);
    AddYearClause(YearsCds, connector, sql);
    addGenderAndShare(c.RunTimeOptions().RTcdsRepOptLvGender(), c.RunTimeOptions().RTcdsRepOptLvShared(),
                      QStringLiteral("Lv_Genin"), sql, connector);
    // There is no test for code 0 here, unlike in addFarmClausesAndBlock, so the condition is
    // present for 0 too and LivestockCodeTest decides what it says.
    addLivestockCode(CodeForm::And, LvCode, sql, connector);
    addLivestockSorts(DbFile, QString(), sql, connector, false);
    // The having clause must follow group by, which is why it is added to Tail and not to sql.
    Tail += lvstHaving(c.RunTimeOptions().RTcdsRepOptLvEntSize());
    return sql;
}

// Builds just the where clause. The caller's from list has to name HdbMainData and Lv_Genin, and
// LinkTable as well when that is a detail table.
QString BuildLvstWhereSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                          const QString& ExtraWhere, int LvCode, TDataSet* YearsCds,
                          const TReportControlData& RepControlData)
{
    // ExtraWhere stands between two joining words in both branches below. An empty text would
    // produce "and  and ContractCode", which is not valid SQL, so the text is required.
    RequiredQueryText(ExtraWhere, "extra condition");
    const TdmVelmorDbClient& c = DbFile.Client;
    QString where;
    // A detail table is tied to its enterprise row through Lv_Genin_Guid. When LinkTable is
    // LV_Genin itself there is no second table to join, so the guid condition is dropped and the
    // remaining conditions stay the same.
    if (LinkTable != QLatin1String("LV_Genin"))
        where =
            QStringLiteral(" where HdbMainData.HdbMainDataId = Lv_Genin.HdbMainDataId AND Lv_Genin.Lv_Genin_Guid = ") +
            CheckedQueryName(LinkTable, "table") +
            QStringLiteral(".Lv_Genin_Guid AND EnterpriseAnalysis = 1 AND DeleteEnterprise = 0 and ") + ExtraWhere;
    else
        where = QStringLiteral(" where HdbMainData.HdbMainDataId = Lv_Genin.HdbMainDataId AND EnterpriseAnalysis = 1 "
                               "AND DeleteEnterprise = 0 and ") +
            ExtraWhere;
    // This connector ends in a blank because it is glued straight to the next word here and at the
    // state/county clause. With " and" the text would read "andContractCode".
    QString connector = QStringLiteral(" and ");
    where += connector + QStringLiteral("ContractCode = ") + contractText(RepControlData);
    AppendCondition(where, connector, TenantCondition(Dialect));
    AppendCondition(where, connector, OrganizationCondition(DbFile));
    AppendCondition(where, connector, BranchCondition(DbFile));
    const QString place = StateCountyCondition(DbFile);
    // An empty state/county condition is skipped, as the connector alone would leave " and " with
    // nothing after it.
    if (!place.isEmpty())
        where += connector + place;
    AddYearClause(YearsCds, connector, where);
    addGenderAndShare(c.RunTimeOptions().RTcdsRepOptLvGender(), c.RunTimeOptions().RTcdsRepOptLvShared(),
                      QStringLiteral("LV_Genin"), where, connector);
    addLivestockCode(CodeForm::And, LvCode, where, connector);
    addLivestockSorts(DbFile, QString(), where, connector, false);
    return where;
}

// Years, gender and share come from the caller's datasets, whereas BuildLvstWhereSql reads gender
// and share from the run-time options. The special sorts come from the run-time options in both. A
// LvCode of 0 leaves the livestock condition out.
QString BuildLvstReportDataSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                               const QString& ExtraCols, int MinId, int MaxId, int LvCode, TDataSet* YearsCds,
                               TDataSet* GenderCds, TDataSet* SharedCds, const TReportControlData& RepControlData)
{
    QString sql = EnterpriseReportDataStart({"Lv_Genin", "LV_GENIN", "Lv_Genin_Guid"}, LinkTable, ExtraCols);
    QString connector = QStringLiteral(" and");
    AppendCondition(sql, connector, AnalystCondition(Dialect, DbFile));
    sql += QStringLiteral(" AND EnterpriseAnalysis = 1 AND ContractCode = ") + contractText(RepControlData) +
        QStringLiteral(" AND DeleteEnterprise = 0");
    addFarmClausesAndBlock(Dialect, DbFile, MinId, MaxId, YearsCds, GenderCds, SharedCds, LvCode, CodeForm::Connector,
                           sql, connector);
    return sql;
}

namespace {

// Kind 1 selects the weight divisor and every other value the head or unit divisor. The qualifier
// must bring its own dot, so "Lv_Genin." gives "Lv_Genin.PerWeightDivisor, ". The result ends in a
// comma, so another column has to follow it.
QString divisorColumn(int DivisorKind, const QString& qualifier)
{
    return qualifier +
        (DivisorKind == 1 ? QStringLiteral("PerWeightDivisor, ") : QStringLiteral("PerHeadOrUnitDivisor, "));
}

// The benchmark clauses, the livestock code and the gender, share and
// special-sort conditions on the client's datasets.
void addBenchLvstConditions(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& qualifier,
                            int MinId, int MaxId, int LvCode, QString& sql)
{
    const TdmVelmorDbClient& c = DbFile.Client;
    // Both callers pass text that is already inside a where clause, so joining starts with and.
    // With qualifier "Lv_Genin." and code 12 the code clause becomes " and
    // Lv_Genin.LivestockHistoricCode = 12"; code 0 adds none.
    QString connector = QStringLiteral(" and");
    AppendCondition(sql, connector, AnalystCondition(Dialect, DbFile));
    addPlaces(Dialect, DbFile, sql, connector);
    AppendCondition(sql, connector, MakeFbmFarmIdRange(MinId, MaxId));
    AddYearClause(c.RunTimeOptions().RTcdsRepOptYears(), connector, sql);
    // The benchmark compares the code itself; group codes are not offered there.
    if (LvCode != 0)
        sql += connector + QLatin1Char(' ') + qualifier + QStringLiteral("LivestockHistoricCode = ") +
            QString::number(LvCode);
    // The qualifier parameter affects the livestock code alone. Gender, share and the special
    // sorts are given Lv_Genin whatever the caller passes.
    addGenderAndShare(c.RunTimeOptions().RTcdsRepOptLvGender(), c.RunTimeOptions().RTcdsRepOptLvShared(),
                      QStringLiteral("Lv_Genin"), sql, connector);
    addLivestockSorts(DbFile, QStringLiteral("Lv_Genin"), sql, connector, false);
}

// Has to be the last piece of the statement. An empty OrderBy leaves the rows in no defined order.
QString lvstOrderBy(const QString& OrderBy)
{
    return OrderBy.isEmpty() ? QString() : QStringLiteral(" order by ") + OrderBy;
}

} // namespace

QString BuildBenchLvstListSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int DivisorKind,
                              const QString& ExtraCols, const QString& OrderBy, int MinId, int MaxId, int LvCode,
                              const TReportControlData& RepControlData)
{
    // ExtraCols follows "CopDivisor " with no comma between them, so it has to start with its own
    // comma. Without one, SQL would take its first word as an alias of CopDivisor.
    RequiredQueryText(ExtraCols, "extra columns");
    // State and county are packed into one number: state 27 and county 53 give 1000 * 27 + 53 =
    // 27053. The two parts stay separable as long as county codes are below 1000.
    QString sql = QStringLiteral("select (1000 * HdbMainData.state) + HdbMainData.county AS statecounty, "
                                 "HdbMainData.FbmFarmId, HdbMainData.Year, HdbMainData.HdbMainDataId, "
                                 "LV_Genin.Lv_Genin_Guid, HdbMainData.OrganizationId, Lv_Genin.DuplicateCount, ") +
        divisorColumn(DivisorKind, QString()) + QStringLiteral("CopDivisor ") + ExtraCols +
        QStringLiteral(" from HdbMainData, LV_GENIN where EnterpriseAnalysis = 1 AND DeleteEnterprise = 0 AND "
                       "DeleteData = 0 AND ContractCode = ") +
        contractText(RepControlData);
    addBenchLvstConditions(Dialect, DbFile, QString(), MinId, MaxId, LvCode, sql);
    return sql + QStringLiteral(" and HdbMainData.HdbMainDataId = LV_Genin.HdbMainDataId") + lvstOrderBy(OrderBy);
}

// The counterpart of BuildBenchLvstListSql with a detail table joined in. LinkCols is placed after
// a comma and directly before from, so it must name at least one column and, unlike ExtraCols
// there, must not begin with a comma.
QString BuildBenchLvstTableSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& LinkTable,
                               int DivisorKind, const QString& LinkCols, int MinId, int MaxId, int LvCode,
                               const QString& OrderBy, const TReportControlData& RepControlData)
{
    CheckedQueryName(LinkTable, "table");
    QString sql = QStringLiteral("select (1000 * HdbMainData.state) + HdbMainData.county AS statecounty, "
                                 "HdbMainData.FbmFarmId, HdbMainData.Year, HdbMainData.HdbMainDataId, "
                                 "LV_Genin.Lv_Genin_Guid, HdbMainData.OrganizationId, LV_Genin.DuplicateCount, ") +
        divisorColumn(DivisorKind, QStringLiteral("Lv_Genin.")) + QStringLiteral("Lv_Genin.CopDivisor, ") + LinkCols +
        QStringLiteral(" from HdbMainData, Lv_Genin, ") + LinkTable +
        QStringLiteral(" where EnterpriseAnalysis = 1 AND DeleteEnterprise = 0 AND DeleteData = 0 and "
                       "Lv_Genin.ContractCode = ") +
        contractText(RepControlData);
    // The livestock code is qualified here because a third table is in the from list, and a column
    // name found in two of them would be ambiguous.
    addBenchLvstConditions(Dialect, DbFile, QStringLiteral("Lv_Genin."), MinId, MaxId, LvCode, sql);
    return sql +
        QStringLiteral(" and HdbMainData.HdbMainDataId = LV_Genin.HdbMainDataId and LV_Genin.LV_Genin_guid = ") +
        LinkTable + QStringLiteral(".LV_Genin_Guid") + lvstOrderBy(OrderBy);
}

QString BuildLvstNetReturnTableSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode, int MinId,
                                   int MaxId, const QString& Table, const QString& View, TDataSet* SharedCds,
                                   TDataSet* GenderCds, TDataSet* YearsCds, const TReportControlData& RepControlData)
{
    QString sql = NetReturnTableStart(View, "totalsize", "overallnet", Table);
    QString connector = QStringLiteral(" and");
    AppendCondition(sql, connector, AnalystCondition(Dialect, DbFile));
    AppendCondition(sql, connector, QStringLiteral("ContractCode = ") + contractText(RepControlData));
    AppendCondition(sql, connector, Table + QStringLiteral(".DeleteEnterprise = 0"));
    // For these two variables, rows with an overall net of 0 are left out. Rows with a null
    // overallnet go too, since a comparison with null is not true in SQL. For other values no such
    // condition is added.
    if (RepControlData.iEntNetVariable == 303 || RepControlData.iEntNetVariable == 304)
        AppendCondition(sql, connector, View + QStringLiteral(".overallnet <> 0"));
    addFarmClausesAndBlock(Dialect, DbFile, MinId, MaxId, YearsCds, GenderCds, SharedCds, LvCode, CodeForm::Bracket,
                           sql, connector);
    return sql;
}

QString BuildLvstNetReturnJoinSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode,
                                  const QString& ExtraCols, const QString& Table, const QString& View,
                                  TDataSet* SharedCds, TDataSet* GenderCds, const TReportControlData& RepControlData)
{
    // The details query receives enterprise conditions only; this function adds no tenant, place,
    // farm-number, year or analyst clause. It must be complete before NetReturnJoin combines it
    // with View.
    QString details = NetReturnDetailsStart("LV_Genin", "LV_GENIN", ExtraCols, Table);
    QString connector = QStringLiteral(" and");
    AppendCondition(details, connector, QStringLiteral("DeleteEnterprise = 0"));
    AppendCondition(details, connector, QStringLiteral("ContractCode = ") + contractText(RepControlData));
    addGenderAndShare(GenderCds, SharedCds, QString(), details, connector);
    if (LvCode != 0)
        addLivestockCode(CodeForm::Bracket, LvCode, details, connector);
    addLivestockSorts(DbFile, QString(), details, connector, false);
    return NetReturnJoin(Dialect, View, "TotalSize", "totalsize", "overallnet", details);
}

QString BuildLvstOverallNetSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, int LvCode, int MinId,
                               int MaxId, TDataSet* NetRetCds, TDataSet* EntSizeCds, TDataSet* SharedCds,
                               TDataSet* GenderCds, TDataSet* YearsCds, const TReportControlData& RepControlData)
{
    // Without a net-return row the scaled year fills the net column, so the result keeps the same
    // number of columns. Year can stand there without an aggregate because the statement groups by
    // it.
    QString expression = QStringLiteral("Year");
    QString alias = QStringLiteral("OverallNet");
    QString extra;
    // Unlike netRetFilterStart, this does not go to the first row: the row the caller's cursor
    // stands on supplies the expression, the alias and the condition. A cursor at the end counts
    // as no row.
    if (NetRetCds && NetRetCds->Active() && !NetRetCds->Eof()) {
        expression = NetRetCds->FieldByName(QStringLiteral("ColumnDesc"))->AsString();
        alias = NetRetCds->FieldByName(QStringLiteral("OrderDesc"))->AsString();
        const QString include = NetRetCds->FieldByName(QStringLiteral("IncludeWhereStr"))->AsString();
        // The row's condition is used when its flag is set, its table is exactly LV_Genin and its
        // text is not empty. The from list below has no other enterprise table that it could refer
        // to.
        if (NetRetCds->FieldByName(QStringLiteral("OnlyIncludeIf"))->AsBoolean() &&
            NetRetCds->FieldByName(QStringLiteral("IncludeWhereTbl"))->AsString() == QLatin1String("LV_Genin") &&
            !include.isEmpty())
            extra = include;
    }
    // Checked after the choice above, so an alias read from the dataset passes through the same
    // check as the default.
    CheckedQueryName(alias, "column alias");
    QString sql = QStringLiteral("select LV_Genin.HdbMainDataId, HdbMainData.Year, sum(PerHeadOrUnitDivisor) as "
                                 "totalsize, ") +
        Dialect.ScaledByThousand(expression) + QStringLiteral(" as ") + alias +
        QStringLiteral(" from Lv_Genin, HdbMainData where HdbMainData.HdbMainDataId = LV_Genin.HdbMainDataId and "
                       "EnterpriseAnalysis = 1 AND DeleteEnterprise = 0");
    QString connector = QStringLiteral(" and");
    AppendCondition(sql, connector, AnalystCondition(Dialect, DbFile));
    if (!extra.isEmpty())
        sql += QStringLiteral(" AND ") + extra;
    sql += QStringLiteral(" and ContractCode = ") + contractText(RepControlData);
    addPlacesWithFarmNumbers(Dialect, DbFile, MinId, MaxId, sql, connector);
    AddYearClause(YearsCds, connector, sql);
    addGenderAndShare(GenderCds, SharedCds, QStringLiteral("Lv_Genin"), sql, connector);
    addLivestockCode(CodeForm::And, LvCode, sql, connector);
    addLivestockSorts(DbFile, QString(), sql, connector, false);
    // Grouping by farm record and year makes the size range in having apply to the summed size of
    // each such group, not to single enterprise rows.
    return sql + QStringLiteral(" group by LV_Genin.HdbMainDataId, HdbMainData.Year") + lvstHaving(EntSizeCds);
}
