/*
 * Puts together the pieces of SQL text from which report statements are made: single conditions,
 * joins and the opening parts of SELECT statements. AppendCondition skips an empty condition, so a
 * routine whose option list does not restrict the report returns an empty text and its caller need
 * not test for it. The where text and its connector are passed by reference and grow together from
 * call to call. Openings that end in a where clause can take further conditions joined with "and",
 * while NetReturnJoin wraps two selects into one statement.
 */
#include "rankingdb/queries/report_query_clauses.h"

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_sql.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_criteria.h"

namespace {

// An organization or branch list restricts when its "All" row is unticked
// and some other row is ticked.
bool listRestricts(TDataSet* DataSet)
{
    // A missing or closed dataset counts as no restriction. This comes first because the steps
    // after it move the cursor and read fields.
    if (!DataSet || !DataSet->Active())
        return false;
    DataSet->First();
    // An empty list, or one that does not begin with "All", adds no condition either.
    if (DataSet->Eof() || DataSet->FieldByName(QStringLiteral("Description"))->AsString() != QLatin1String("All") ||
        DataSet->FieldByName(QStringLiteral("Checked"))->AsBoolean())
        return false;
    return CriterionRestricts(DataSet);
}

} // namespace

// From " where" and an empty connector, the conditions "a = 1" and "b = 2" give " where a = 1 and
// b = 2". An empty condition changes neither text, so no "and" is left dangling.
void AppendCondition(QString& where, QString& connector, const QString& condition)
{
    if (condition.isEmpty())
        return;
    where += connector + QLatin1Char(' ') + condition;
    if (connector.isEmpty())
        connector = QStringLiteral(" and");
}

QString AnalystCondition(const SqlDialect& Dialect, const ReportQuerySource& DbFile)
{
    const QString list = MakeAnalystInList(true, DbFile.Client.RunTimeOptions().RTcdsRepOptAnalysts());
    // The column name must not go back alone, since AppendCondition would take it for a condition.
    if (list.isEmpty())
        return QString();
    return Dialect.AnalystColumn() + QLatin1Char(' ') + list;
}

QString OrganizationCondition(const ReportQuerySource& DbFile)
{
    TClientDataSet* groups = DbFile.Client.RunTimeOptions().RTcdsRepOptGroups();
    if (!listRestricts(groups))
        return QString();
    // AppendCondition puts its own blank in front, so outer blanks are trimmed; a text of blanks
    // alone becomes empty and is skipped.
    return MakeTenantOrgInList(true, false, groups).trimmed();
}

QString BranchCondition(const ReportQuerySource& DbFile)
{
    TClientDataSet* branches = DbFile.Client.RunTimeOptions().RTcdsRepOptBranchInfo();
    if (!listRestricts(branches))
        return QString();
    return MakeBranchInList(true, branches).trimmed();
}

QString StateCountyCondition(const ReportQuerySource& DbFile)
{
    return MakeStateCountyWhere(DbFile.Client.RunTimeOptions().RTcdsRepOptStCnty());
}

// Adds up to four conditions. Afterwards connector tells the next step whether a condition has
// been written, so the same pair of strings must be passed on.
void AddPlaceClauses(const ReportQuerySource& DbFile, int MinId, int MaxId, QString& where, QString& connector)
{
    AppendCondition(where, connector, OrganizationCondition(DbFile));
    AppendCondition(where, connector, BranchCondition(DbFile));
    AppendCondition(where, connector, MakeFbmFarmIdRange(MinId, MaxId));
    AppendCondition(where, connector, StateCountyCondition(DbFile));
}

QString TenantCondition(const SqlDialect& Dialect)
{
    // The clause has to be a bare condition without a leading "and", because NetReturnJoin appends
    // it with a connector of its own.
    return Dialect.TenantClause().trimmed();
}

// Takes connector before where, the reverse of AppendCondition and AddPlaceClauses. Both are
// QString references, so swapped arguments would still compile.
void AddYearClause(TDataSet* YearsCds, QString& connector, QString& where)
{
    AddCriteriaWhereFromCds(YearsCds, QStringLiteral("HdbMainData"), connector, where);
}

// The position in the array tells which criterion a dataset stands for, so both lists must keep
// the same order. They differ in the first, second and sixth places. The pointers are the client's
// own datasets, not copies.
std::array<TClientDataSet*, 9> FarmCriteriaDatasets(const ReportQuerySource& DbFile)
{
    const TdmVelmorDbClient& c = DbFile.Client;
    if (DbFile.CurrentRepType == kCnIStressRepType)
        return {c.RunTimeOptions().RTcdsRepOptCNI_NetRet(), c.RunTimeOptions().RTcdsRepOptBusType(),
                c.RunTimeOptions().RTcdsRepOptFmAcres(),    c.RunTimeOptions().RTcdsRepOptFmGross(),
                c.RunTimeOptions().RTcdsRepOptFmAsset(),    c.RunTimeOptions().RTcdsRepOptCnI_DtoE(),
                c.RunTimeOptions().RTcdsRepOptFmAge(),      c.RunTimeOptions().RTcdsRepOptFmYrsFm(),
                c.RunTimeOptions().RTcdsRepOptFmBusType()};
    return {c.RunTimeOptions().RTcdsRepOptFmNetRet(), c.RunTimeOptions().RTcdsRepOptFmType(),
            c.RunTimeOptions().RTcdsRepOptFmAcres(),  c.RunTimeOptions().RTcdsRepOptFmGross(),
            c.RunTimeOptions().RTcdsRepOptFmAsset(),  c.RunTimeOptions().RTcdsRepOptFmDtoA(),
            c.RunTimeOptions().RTcdsRepOptFmAge(),    c.RunTimeOptions().RTcdsRepOptFmYrsFm(),
            c.RunTimeOptions().RTcdsRepOptFmBusType()};
}

void AppendHdbJoins(const QStringList& tables, QString& connector, QString& where)
{
    // Each further table is tied to the first one: A, B, C give "A.HdbMainDataId = B.HdbMainDataId
    // and A.HdbMainDataId = C.HdbMainDataId". With one table or none nothing is added.
    for (qsizetype i = 1; i < tables.size(); ++i) {
        where += connector + QLatin1Char(' ') + tables.first() + QStringLiteral(".HdbMainDataId = ") + tables.at(i) +
            QStringLiteral(".HdbMainDataId");
        connector = QStringLiteral(" and");
    }
}

// Names are pasted into the SQL text as they are, so they are checked before that. The result
// refers to the argument itself and must not outlive it.
const QString& CheckedQueryName(const QString& name, const char* what)
{
    if (!IsPlainSqlName(name))
        throw Exception(Format(LdTranslate(kBadQueryNameText), {QLatin1String(what), name}));
    return name;
}

const QString& RequiredQueryText(const QString& text, const char* what)
{
    // Blanks alone count as missing, but a text that passes is returned untrimmed.
    if (text.trimmed().isEmpty())
        throw Exception(Format(LdTranslate(kMissingQueryPartText), {QLatin1String(what)}));
    return text;
}

// The result brings its own operator, so it follows a column name and a blank. Code 12240 gives
// "IN (2240, 2260)", while 2240 gives "= 2240". Each group code is 10000 more than the first code
// of its list.
QString LivestockCodeTest(int LvCode)
{
    switch (LvCode) {
    case 12100:
        return QStringLiteral("IN (2100, 2120, 2140, 2160)");
    case 12180:
        return QStringLiteral("IN (2180, 2200, 2220)");
    case 12240:
        return QStringLiteral("IN (2240, 2260)");
    case 12280:
        return QStringLiteral("IN (2280, 2300, 2320)");
    }
    return QStringLiteral("= ") + QString::number(LvCode);
}

namespace {

// A dataset without the column gives an empty text, and optionalBool gives False in the same way.
// readFirstRow uses FieldByName for the columns it cannot do without.
QString optionalText(TDataSet* DataSet, const char* field)
{
    const TField* f = DataSet->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

bool optionalBool(TDataSet* DataSet, const char* field)
{
    const TField* f = DataSet->FindField(QLatin1String(field));
    return f && f->AsBoolean();
}

CriteriaRowValues readFirstRow(TDataSet* DataSet, bool skipAllRow)
{
    CriteriaRowValues row;
    DataSet->First();
    // The row is passed over only when it is named "All" and also has SubCategoryID 0. The name is
    // tested first, so a dataset without a SubCategory column is not asked for its SubCategoryID.
    if (skipAllRow && !DataSet->Eof() && optionalText(DataSet, "SubCategory") == QLatin1String("All") &&
        DataSet->FieldByName(QStringLiteral("SubCategoryID"))->AsInteger() == 0)
        DataSet->Next();
    // The dataset is empty or holds just the "All" row. The result goes back without exists being
    // set, so callers must test that before using the other values.
    if (DataSet->Eof())
        return row;
    row.exists = true;
    row.DbTable = DataSet->FieldByName(QStringLiteral("DbTable"))->AsString();
    row.ColumnDesc = DataSet->FieldByName(QStringLiteral("ColumnDesc"))->AsString();
    row.OrderDesc = optionalText(DataSet, "OrderDesc");
    row.SortValueIsCalc = optionalBool(DataSet, "SortValueIsCalc");
    row.OnlyIncludeIf = optionalBool(DataSet, "OnlyIncludeIf");
    row.IncludeWhereTbl = optionalText(DataSet, "IncludeWhereTbl");
    row.IncludeWhereStr = optionalText(DataSet, "IncludeWhereStr");
    row.AutoSort = optionalBool(DataSet, "AutoSort");
    row.SortReverse = optionalBool(DataSet, "SortReverse");
    return row;
}

} // namespace

CriteriaRowValues FirstCriteriaRow(TDataSet* DataSet, bool skipAllRow)
{
    if (!DataSet || !DataSet->Active())
        return {};
    if (auto* client = dynamic_cast<TClientDataSet*>(DataSet)) {
        // A cloned cursor has its own position, so reading the first row does not disturb a caller
        // that is walking the same dataset.
        TClientDataSet cursor;
        cursor.CloneCursor(client, false);
        return readFirstRow(&cursor, skipAllRow);
    }
    // Other kinds of dataset are read directly, and their cursor is left on the row that was read.
    return readFirstRow(DataSet, skipAllRow);
}

QString EnterpriseReportDataStart(const EnterpriseTable& e, const QString& LinkTable, const QString& ExtraCols)
{
    const QString table = QLatin1String(e.table);
    // State 18 and county 97 give 18097; the factor keeps the two parts apart as long as county
    // numbers stay below 1000.
    QString sql = QStringLiteral("select (1000 * HdbMainData.State) + HdbMainData.County AS StateCounty, "
                                 "HdbMainData.OrganizationId, HdbMainData.Year, ");
    // Without a link table all columns of the enterprise table are selected, and ExtraCols is
    // ignored.
    if (LinkTable.isEmpty())
        return sql + QLatin1String(e.upper) + QStringLiteral(".* from HdbMainData, ") + table +
            QStringLiteral(" where HdbMainData.HdbMainDataId = ") + table + QStringLiteral(".HdbMainDataId");
    CheckedQueryName(LinkTable, "table");
    // The table prefix reaches just the first column of ExtraCols; further columns in the list
    // must bring their own.
    if (!ExtraCols.isEmpty())
        sql += QLatin1String(e.upper) + QLatin1Char('.') + ExtraCols + QStringLiteral(", ");
    return sql + LinkTable + QStringLiteral(".* from HdbMainData, ") + table + QStringLiteral(", ") + LinkTable +
        QStringLiteral(" where HdbMainData.HdbMainDataId = ") + table + QStringLiteral(".HdbMainDataId AND ") + table +
        QLatin1Char('.') + QLatin1String(e.key) + QStringLiteral(" = ") + LinkTable + QLatin1Char('.') +
        QLatin1String(e.key);
}

// Both the view and the table are matched to HdbMainData, so a farm-year missing from either one
// drops out.
QString NetReturnTableStart(const QString& View, const char* sizeColumn, const char* netColumn, const QString& Table)
{
    CheckedQueryName(Table, "table");
    CheckedQueryName(View, "view");
    return QStringLiteral("select ") + View + QLatin1Char('.') + QLatin1String(sizeColumn) + QStringLiteral(", ") +
        View + QLatin1Char('.') + QLatin1String(netColumn) +
        QStringLiteral(", (1000 * HdbMainData.State) + HdbMainData.County AS StateCounty, "
                       "HdbMainData.OrganizationId, HdbMainData.Year, ") +
        Table + QStringLiteral(".* from ") + View + QStringLiteral(", HdbMainData, ") + Table +
        QStringLiteral(" where HdbMainData.HdbMainDataId = ") + View +
        QStringLiteral(".HdbMainDataId AND  HdbMainData.HdbMainDataId = ") + Table + QStringLiteral(".HdbMainDataId");
}

QString NetReturnDetailsStart(const char* detailsTable, const char* upper, const QString& ExtraCols,
                              const QString& Table)
{
    CheckedQueryName(Table, "table");
    const QString details = QLatin1String(detailsTable);
    QString sql = QStringLiteral("select ") + details + QStringLiteral(".HdbMainDataId, ");
    if (!ExtraCols.isEmpty())
        sql += QLatin1String(upper) + QLatin1Char('.') + ExtraCols + QStringLiteral(", ");
    // The key column is named after the details table: for a table X the condition reads "X.X_Guid
    // = Table.X_Guid", and both tables must have that column.
    return sql + Table + QStringLiteral(".* from ") + details + QStringLiteral(", ") + Table +
        QStringLiteral(" where ") + details + QLatin1Char('.') + details + QStringLiteral("_Guid = ") + Table +
        QLatin1Char('.') + details + QStringLiteral("_Guid");
}

// The outer select reads its columns by name, so sizeColumn must yield a column called sizeAlias
// and netColumn one called OverallNet. The details select must supply HdbMainDataId for the join.
QString NetReturnJoin(const SqlDialect& Dialect, const QString& View, const char* sizeAlias, const char* sizeColumn,
                      const char* netColumn, const QString& details)
{
    CheckedQueryName(View, "view");
    QString farms = QStringLiteral("select ") + View + QLatin1Char('.') + QLatin1String(sizeColumn) +
        QStringLiteral(", ") + View + QLatin1Char('.') + QLatin1String(netColumn) +
        QStringLiteral(", (1000 * HdbMainData.State) + HdbMainData.County AS StateCounty, HdbMainData.Year, ") + View +
        QStringLiteral(".HdbMainDataId from ") + View +
        QStringLiteral(", HdbMainData where HdbMainData.HdbMainDataId = ") + View + QStringLiteral(".HdbMainDataId");
    // The farms text already ends in a condition, so the connector starts as " and".
    QString connector = QStringLiteral(" and");
    AppendCondition(farms, connector, TenantCondition(Dialect));
    // The left join keeps farm-years without matching details, whose B columns are then null. The
    // tenant condition inside A limits the whole result, because B adds no farm-years of its own.
    return QStringLiteral("select A.") + QLatin1String(sizeAlias) +
        QStringLiteral(", A.OverallNet, A.StateCounty, A.Year, B.* from (") + farms +
        QStringLiteral(") A left join (") + details + QStringLiteral(") B on A.HdbMainDataId = B.HdbMainDataId");
}
