// Whole-farm table queries, the farm sort-item query and the benchmark farm
// selection.
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_clauses.h"
#include "rankingdb/queries/report_query_criteria.h"

namespace {

const QString kHdbMainData = QStringLiteral("HdbMainData");
const QString kFmGenin = QStringLiteral("FM_Genin");
const QString kCnIInfo = QStringLiteral("C_N_I_Info");
// The dot is part of the prefix, because MakeSpecialSortWhere receives it as the text to put
// before a column. A statement using it must have FM_Genin in its from list.
const QString kFmGeninPrefix = QStringLiteral("fm_genin.");

// Table names are compared without regard to case because the same table is written both FM_Genin
// and fm_genin in this code. An exact comparison would treat the two as different tables.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What the three whole-farm routines build up together.
struct FarmTableQuery
{
    // The dialect and source are kept as references, so the object must not outlive the builder
    // call that made it. Each builder fills it in a fixed order: select columns and tables first,
    // then the from clause, then the conditions, since the from clause is a one-time copy of the
    // table list.
    FarmTableQuery(const SqlDialect& d, const ReportQuerySource& s, const QString& t) : dialect(d), source(s), table(t)
    { }

    const SqlDialect& dialect;
    const ReportQuerySource& source;
    QString table;
    int colCode = 0;
    bool useCategoryTables = false;
    int dataSource = 0;
    int valMethod = 0;
    CriteriaRowValues sortRow;
    QString sortTable;
    QStringList tables;
    QString select;
    QString where;
    QString connector;

    // A column code of 0 means no sort column was asked for, and a dataset without a usable row
    // leaves exists unset. Both must hold before the row's texts go into the statement.
    bool hasSortRow() const { return colCode != 0 && sortRow.exists; }
    bool sortTableIsMain() const { return sameName(sortTable, table); }
};

// The shared start of the three builders. The name check comes first because the builders
// afterwards paste TableName into the SQL as plain text. The category, data source and valuation
// fields keep their defaults until the builder sets them.
FarmTableQuery startFarmTableQuery(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& TableName,
                                   int ColCode, TClientDataSet* SortCds)
{
    FarmTableQuery q(Dialect, DbFile, CheckedQueryName(TableName, "table"));
    q.colCode = ColCode;
    // Without a column code or a dataset the sort row stays default-constructed, and hasSortRow()
    // then keeps its column and condition out.
    if (ColCode != 0 && SortCds)
        q.sortRow = FirstCriteriaRow(SortCds, true);
    // A row that names no table is taken to mean the report table, so sortTableIsMain() answers
    // true for it. The row's own DbTable stays empty, which is why orderByColumn has to repeat the
    // fallback.
    q.sortTable = q.sortRow.DbTable.isEmpty() ? TableName : q.sortRow.DbTable;
    return q;
}

void addValuationColumn(FarmTableQuery& q)
{
    // When C_N_I_Info is itself the report table, its ".*" already brings the valuation column and
    // it is already in the table list, so adding either again is avoided.
    if (q.dataSource != 8 || sameName(q.table, kCnIInfo))
        return;
    if (q.valMethod == 1 || q.valMethod == 2)
        q.select += QStringLiteral(", C_N_I_Info.RatioValutationMethod");
    // For data source 8 the table is listed whatever the valuation method. With method 0, for
    // example, C_N_I_Info is in the from clause although no column of it is selected.
    AddTableToList(q.tables, kCnIInfo);
}

// Writes the sort column in one of four forms. With sort table T, column A and order name B: a
// calculated value gives "A AS B", equal names give "T.A", another table gives "T.A AS B", and the
// report table gives "A AS B". Orders that refer to B therefore find it under that name.
void addSortColumn(FarmTableQuery& q)
{
    const CriteriaRowValues& row = q.sortRow;
    // The calculated case must be tested first: ColumnDesc is then an expression, and a table name
    // with a dot in front of it would not be valid SQL.
    if (row.SortValueIsCalc)
        q.select += QStringLiteral(", ") + row.ColumnDesc + QStringLiteral(" AS ") + row.OrderDesc;
    else if (row.ColumnDesc == row.OrderDesc)
        q.select += QStringLiteral(", ") + q.sortTable + QLatin1Char('.') + row.ColumnDesc;
    else if (!q.sortTableIsMain())
        q.select += QStringLiteral(", ") + q.sortTable + QLatin1Char('.') + row.ColumnDesc + QStringLiteral(" AS ") +
            row.OrderDesc;
    else
        q.select += QStringLiteral(", ") + row.ColumnDesc + QStringLiteral(" AS ") + row.OrderDesc;
    AddTableToList(q.tables, q.sortTable);
}

// Brings the table of the sort row's extra condition into the statement, so that the condition can
// refer to it. The name is appended directly, so callers first check, ignoring case, that the
// table is not listed yet; a second entry would name it twice in the from clause.
void addPlaceholder(FarmTableQuery& q)
{
    q.tables << q.sortRow.IncludeWhereTbl;
    q.select += QStringLiteral(", ") + q.sortRow.IncludeWhereTbl + QStringLiteral(".HdbMainDataId as placeholder");
}

// The sort column, the special-sort column, the restricted criteria's
// columns and the extra condition's table, after the select start.
void addCategoryColumns(FarmTableQuery& q)
{
    const CriteriaRowValues& row = q.sortRow;
    // Column codes 0, 1 and 2 get no extra column. For other codes a plain column of the report
    // table is skipped too, as the ".*" of that table already delivers it. It is added when it
    // carries another name, when it comes from another table while category tables are in use, or
    // when it is calculated for another table.
    if (q.colCode != 0 && q.colCode != 1 && q.colCode != 2 && row.exists &&
        ((!q.sortTableIsMain() && q.useCategoryTables) || row.ColumnDesc != row.OrderDesc ||
         (!q.sortTableIsMain() && row.SortValueIsCalc)))
        addSortColumn(q);
    TClientDataSet* sorts = q.source.Client.RunTimeOptions().RTcdsRepOptFmSpSorts();
    // A report on fm_genin already has SpecialSortList through its ".*". For other tables, one
    // checked entry, included or excluded, is enough to bring in the column and the table that
    // addFarmSpecialSorts needs for its conditions.
    if (!sameName(q.table, kFmGenin) && q.useCategoryTables &&
        (AnyIncludeExcludeChecked(true, sorts) || AnyIncludeExcludeChecked(false, sorts))) {
        q.select += QStringLiteral(", fm_genin.SpecialSortList");
        AddTableToList(q.tables, QStringLiteral("fm_genin"));
    }
    // Each call can extend both the table list and the select text, so this loop has to run before
    // the placeholder test below, which looks at the tables gathered so far.
    if (q.useCategoryTables) {
        for (TClientDataSet* criterion : FarmCriteriaDatasets(q.source))
            AddColumnToSelectList(q.colCode, q.table, criterion, q.tables, q.select);
    }
    if (q.hasSortRow() && !sameName(row.IncludeWhereTbl, q.table) && q.useCategoryTables && row.OnlyIncludeIf &&
        !q.tables.contains(row.IncludeWhereTbl, Qt::CaseInsensitive))
        addPlaceholder(q);
}

// Freezes the table list into the statement text. A table added to q.tables after this call would
// be missing from the from clause, so the helpers that add columns must run earlier.
void addFrom(FarmTableQuery& q, const QString& whereStart)
{
    q.select += QStringLiteral(" from ") + q.tables.join(QStringLiteral(", ")) + whereStart;
}

// Joins table and condition with a dot, so IncludeWhereStr has to begin with a bare column name:
// table T and text "X > 0" become "T.X > 0".
void addSortRowCondition(FarmTableQuery& q)
{
    AppendCondition(q.where, q.connector, q.sortRow.IncludeWhereTbl + QLatin1Char('.') + q.sortRow.IncludeWhereStr);
}

void addValuationCondition(FarmTableQuery& q)
{
    // Unlike addValuationColumn, this has no exception for C_N_I_Info as report table: its rows
    // must be filtered as well. Methods other than 1 and 2 add no condition.
    if (q.dataSource != 8)
        return;
    if (q.valMethod == 1)
        AppendCondition(q.where, q.connector, QStringLiteral("(C_N_I_Info.RatioValutationMethod = 1)"));
    else if (q.valMethod == 2)
        AppendCondition(q.where, q.connector, QStringLiteral("(C_N_I_Info.RatioValutationMethod = 2)"));
}

// Included and excluded sorts become two separate conditions. Both refer to fm_genin, so the
// caller has to have that table in its from list.
void addFarmSpecialSorts(const ReportQuerySource& DbFile, QString& where, QString& connector)
{
    TClientDataSet* sorts = DbFile.Client.RunTimeOptions().RTcdsRepOptFmSpSorts();
    AppendCondition(where, connector, MakeSpecialSortWhere(kFmGeninPrefix, true, sorts));
    AppendCondition(where, connector, MakeSpecialSortWhere(kFmGeninPrefix, false, sorts));
}

// The sort row's extra condition, the valuation condition, the caller's
// condition and the special sorts.
void addSortAndValuationConditions(FarmTableQuery& q, const QString& ExtraWhere)
{
    // If the sort column belongs to another table, its condition is used only with category
    // tables, because only then has addCategoryColumns made sure that the condition's table is
    // listed.
    if (q.hasSortRow() && q.sortRow.OnlyIncludeIf && (q.sortTableIsMain() || q.useCategoryTables))
        addSortRowCondition(q);
    addValuationCondition(q);
    AppendCondition(q.where, q.connector, ExtraWhere);
    // These conditions need fm_genin. It is either the report table itself or, with category
    // tables, was listed by addCategoryColumns once a special sort was checked.
    if (sameName(q.table, kFmGenin) || q.useCategoryTables)
        addFarmSpecialSorts(q.source, q.where, q.connector);
}

// Mind the argument order: the criteria, year and join helpers take connector before where, while
// AppendCondition and AddPlaceClauses take where first. Both are strings, so the compiler accepts
// a swapped pair.
void addFarmCriteriaConditions(FarmTableQuery& q)
{
    for (TClientDataSet* criterion : FarmCriteriaDatasets(q.source))
        AddCriteriaWhereFromCds(criterion, q.table, q.connector, q.where);
}

// The auto-sort column first, when its table takes part in the statement.
QString orderByColumn(const FarmTableQuery& q, TDataSet* NetRetCds)
{
    const CriteriaRowValues row = (q.colCode != kFarmNetReturnColCode && NetRetCds)
        ? FirstCriteriaRow(FarmCriteriaDatasets(q.source)[0])
        : (q.sortRow.exists ? q.sortRow : CriteriaRowValues{});
    // Without a row, a column name or the auto-sort flag the result is empty, and the caller's
    // order falls back to HdbMainDataId alone.
    if (!row.exists || row.ColumnDesc.isEmpty() || !row.AutoSort ||
        !(sameName(row.DbTable, q.table) || q.useCategoryTables))
        return QString();
    // A column of a table the statement does not read would make the
    // database refuse the whole query.
    const QString rowTable = row.DbTable.isEmpty() ? q.table : row.DbTable;
    if (!q.tables.contains(rowTable, Qt::CaseInsensitive))
        return QString();
    // The trailing comma is needed because the caller appends the id column straight after. A
    // reversed column Acres gives "Acres DESC, ", which becomes "Acres DESC, T.HdbMainDataId" for
    // table T.
    return row.ColumnDesc + (row.SortReverse ? QStringLiteral(" DESC") : QString()) + QStringLiteral(", ");
}

} // namespace

ReportQuerySource ReportQuerySource::Of(TVmLocalDatabaseFile& DbFile)
{
    TdmVelmorDbClient* client = DbFile.VelmorFileTables();
    // Fails here with a translated message, before the pointer is dereferenced, so the builders
    // can use Client without a null test of their own.
    if (!client)
        throw Exception(LdTranslate(kNoRankingClientText));
    return ReportQuerySource{*client, DbFile.CurrentRepType()};
}

QString BuildFarmTableReportSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& TableName,
                                int ColCode, TClientDataSet* SortCds, TDataSet* NetRetCds, int MinId, int MaxId,
                                int DataSource, int ValMethod, bool AnalysisOnly, bool UseCategoryTables,
                                const QString& ExtraWhere)
{
    FarmTableQuery q = startFarmTableQuery(Dialect, DbFile, TableName, ColCode, SortCds);
    q.useCategoryTables = UseCategoryTables;
    q.dataSource = DataSource;
    q.valMethod = ValMethod;
    const QString analysisType = MakeAnalysisTypeWhere(DataSource, AnalysisOnly);
    // HdbMainData as report table is listed once. The other branch puts it in front of TableName
    // without comparing the two, which would name it twice here.
    if (sameName(TableName, kHdbMainData)) {
        q.select = QStringLiteral("Select HdbMainData.*");
        q.tables << kHdbMainData;
    } else {
        q.select = Dialect.WholeFarmSelectStart() + TableName + QStringLiteral(".*");
        q.tables << kHdbMainData << TableName;
    }
    addValuationColumn(q);
    addCategoryColumns(q);
    // The columns and tables must be complete at this point. The where text is collected
    // separately in q.where and attached only in the return statement.
    addFrom(q, QStringLiteral(" where"));
    AppendCondition(q.where, q.connector, AnalystCondition(Dialect, DbFile));
    addSortAndValuationConditions(q, ExtraWhere);
    AppendCondition(q.where, q.connector, TenantCondition(Dialect));
    AddYearClause(DbFile.Client.RunTimeOptions().RTcdsRepOptYears(), q.connector, q.where);
    addFarmCriteriaConditions(q);
    AddPlaceClauses(DbFile, MinId, MaxId, q.where, q.connector);
    AppendCondition(q.where, q.connector, analysisType);
    // This condition does not depend on the options, so the " where" written by addFrom is
    // followed by at least one test even if nothing has been chosen.
    AppendCondition(q.where, q.connector, QStringLiteral("HdbMainData.DeleteData = 0"));
    // Comes last so that it sees the full table list and ties the listed tables together; without
    // join conditions the comma-separated from clause would pair every row with every other.
    AppendHdbJoins(q.tables, q.connector, q.where);
    // The id closes the order, so farms with equal values in the auto-sort column still come out
    // in a repeatable sequence.
    return q.select + q.where + QStringLiteral(" order by ") + orderByColumn(q, NetRetCds) + TableName +
        QStringLiteral(".HdbMainDataId");
}

QString BuildFarmIdViewSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& TableName,
                           int ColCode, TClientDataSet* SortCds, TDataSet* YearsCds, const QString& ExtraWhere,
                           bool UseCategoryTables, bool AnalysisOnly, int ValMethod, int DataSource, int MinId,
                           int MaxId)
{
    FarmTableQuery q = startFarmTableQuery(Dialect, DbFile, TableName, ColCode, SortCds);
    q.useCategoryTables = UseCategoryTables;
    q.dataSource = DataSource;
    q.valMethod = ValMethod;
    q.select = QStringLiteral("Select HdbMainData.OrganizationId, HdbMainData.FileId, HdbMainData.Year, ") + TableName +
        QStringLiteral(".*");
    q.tables << kHdbMainData;
    AddTableToList(q.tables, TableName);
    addValuationColumn(q);
    addCategoryColumns(q);
    // The first two conditions are part of the text that opens the where clause, rather than going
    // through AppendCondition as in the table report.
    addFrom(q,
            QStringLiteral(" where ") + MakeAnalysisTypeWhere(DataSource, AnalysisOnly) +
                QStringLiteral(" and HdbMainData.DeleteData = 0"));
    // Two conditions are already written, so the next one has to start with " and". The empty
    // connector of a new query would put it directly behind "DeleteData = 0".
    q.connector = QStringLiteral(" and");
    addSortAndValuationConditions(q, ExtraWhere);
    // The web edition's view reads only the tenant's farms, like its other
    // farm queries.
    AppendCondition(q.where, q.connector, TenantCondition(Dialect));
    // The years come from the dataset handed in by the caller, where the other builders read the
    // year options of the client. The statement has no order by, so callers cannot count on a row
    // sequence.
    AddCriteriaWhereFromCds(YearsCds, TableName, q.connector, q.where);
    addFarmCriteriaConditions(q);
    AddPlaceClauses(DbFile, MinId, MaxId, q.where, q.connector);
    AppendHdbJoins(q.tables, q.connector, q.where);
    return q.select + q.where;
}

QString BuildPanelTableSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& TableName,
                           int ColCode, TClientDataSet* SortCds, int DataSource, int ValMethod,
                           const QString& YrCountView, const QString& ExtraWhere)
{
    FarmTableQuery q = startFarmTableQuery(Dialect, DbFile, TableName, ColCode, SortCds);
    // Only the check matters here, as the return value is dropped. The view name is pasted
    // unchanged into the outer select, the join and its condition.
    CheckedQueryName(YrCountView, "view");
    // useCategoryTables keeps its default of false in this builder. The sort column and
    // placeholder are therefore decided below instead of in addCategoryColumns, whose category
    // branches would be skipped.
    q.dataSource = DataSource;
    q.valMethod = ValMethod;
    q.tables << TableName;
    AddTableToList(q.tables, kHdbMainData);
    q.select = QStringLiteral("Select ") + TableName +
        QStringLiteral(".*, HdbMainData.OrganizationId, HdbMainData.FileId, HdbMainData.Year");
    addValuationColumn(q);
    const CriteriaRowValues& row = q.sortRow;
    if (q.hasSortRow() && (row.ColumnDesc != row.OrderDesc || (!q.sortTableIsMain() && row.SortValueIsCalc)))
        addSortColumn(q);
    if (q.hasSortRow() && row.OnlyIncludeIf && !q.tables.contains(row.IncludeWhereTbl, Qt::CaseInsensitive))
        addPlaceholder(q);
    // The text passed here is tied to the chopped(6) below: " where" is one space and five
    // letters, cut off again when no condition follows. A longer or shorter text needs the same
    // change there.
    addFrom(q, QStringLiteral(" where"));
    AppendCondition(q.where, q.connector, ExtraWhere);
    if (q.hasSortRow() && q.sortTableIsMain() && row.OnlyIncludeIf)
        addSortRowCondition(q);
    addValuationCondition(q);
    AppendCondition(q.where, q.connector, TenantCondition(Dialect));
    AddYearClause(DbFile.Client.RunTimeOptions().RTcdsRepOptYears(), q.connector, q.where);
    AppendHdbJoins(q.tables, q.connector, q.where);
    // HdbMainData alone without a condition leaves nothing to test.
    const QString body = q.where.isEmpty() ? q.select.chopped(6) : q.select + q.where;
    // The right join keeps each row of the year-count view. A FileId with a YrCount but no farm
    // row in the inner query still appears, with all A columns null, so readers must expect null
    // ids. Inner rows whose FileId is not in the view are dropped.
    return QStringLiteral("select A.*, ") + YrCountView + QStringLiteral(".YrCount from (") + body +
        QStringLiteral(") A right join ") + YrCountView + QStringLiteral(" on A.FileId = ") + YrCountView +
        QStringLiteral(".FileId order by A.HdbMainDataId");
}

namespace {

// The select list of the sort-item query, with its tables.
QString sortItemSelect(const ReportQuerySource& DbFile, const CriteriaRowValues& sort, TDataSet* NetIncCds, int colCode,
                       const std::array<TClientDataSet*, 8>& farmCriteria, QStringList& tables)
{
    // The sort and net income columns get the fixed names TheSortByItem and TheNetIncItem, so the
    // reader of the result does not need to know which columns were chosen. Tables are added to
    // the caller's list along the way.
    QString select = QStringLiteral("Select HdbMainData.HdbMainDataId");
    if (sort.SortValueIsCalc)
        select += QStringLiteral(", ") + sort.ColumnDesc + QStringLiteral(" AS TheSortByItem");
    else
        select += QStringLiteral(", ") + sort.DbTable + QLatin1Char('.') + sort.ColumnDesc +
            QStringLiteral(" AS TheSortByItem");
    AddTableToList(tables, sort.DbTable);
    const CriteriaRowValues netInc = FirstCriteriaRow(NetIncCds);
    if (netInc.exists) {
        select += QStringLiteral(", ") + netInc.DbTable + QLatin1Char('.') + netInc.ColumnDesc +
            QStringLiteral(" AS TheNetIncItem");
        AddTableToList(tables, netInc.DbTable);
    } else {
        // The year stands in when no net income row exists, so the column TheNetIncItem is present
        // in either case and code reading it by name does not fail.
        select += QStringLiteral(", HdbMainData.Year AS TheNetIncItem");
    }
    select += QStringLiteral(", HdbMainData.OrganizationId, HdbMainData.Year");
    AddColumnToSelectList(colCode, kHdbMainData, DbFile.Client.RunTimeOptions().RTcdsRepOptYears(), tables, select);
    for (TClientDataSet* criterion : farmCriteria)
        AddColumnToSelectList(colCode, kFmGenin, criterion, tables, select);
    return select;
}

} // namespace

QString BuildFarmSortItemSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& MainTable,
                             TDataSet* SortCds, TDataSet* NetIncCds, int MinId, int MaxId, int DataSource,
                             bool AnalysisOnly, const TReportControlData& RepControlData)
{
    CheckedQueryName(MainTable, "table");
    const TdmVelmorDbClient& c = DbFile.Client;
    const int colCode = RepControlData.reportcolcode;
    // The sort item is read into a copy: the dataset belongs to the option
    // page and stays as it is whatever happens here.
    CriteriaRowValues sort = FirstCriteriaRow(SortCds);
    // Sorting by year overrides whatever the dataset holds and yields "HdbMainData.Year AS
    // TheSortByItem". Clearing OnlyIncludeIf drops the extra condition of the replaced item;
    // clearing SortValueIsCalc makes sure the column gets its table prefix.
    if (colCode == kSortByYearColCode) {
        sort.DbTable = kHdbMainData;
        sort.ColumnDesc = QStringLiteral("Year");
        sort.OnlyIncludeIf = false;
        sort.SortValueIsCalc = false;
    } else if (sort.DbTable.isEmpty()) {
        sort.DbTable = MainTable;
    }
    // One list serves both the select columns and the conditions below, so the two parts work from
    // the same criteria. A criterion added here takes effect in both.
    const std::array<TClientDataSet*, 8> farmCriteria = {
        c.RunTimeOptions().RTcdsRepOptFmType(),  c.RunTimeOptions().RTcdsRepOptFmAcres(),
        c.RunTimeOptions().RTcdsRepOptFmGross(), c.RunTimeOptions().RTcdsRepOptFmAsset(),
        c.RunTimeOptions().RTcdsRepOptFmDtoA(),  c.RunTimeOptions().RTcdsRepOptFmAge(),
        c.RunTimeOptions().RTcdsRepOptFmYrsFm(), c.RunTimeOptions().RTcdsRepOptFmBusType()};
    // FM_Genin is listed from the start because the special-sort conditions are added below
    // without first testing whether the table is present.
    QStringList tables{kHdbMainData, kFmGenin};
    // Has to run before the from clause is put together, since it extends tables with those of the
    // sort item, the net income item and the criteria.
    const QString select = sortItemSelect(DbFile, sort, NetIncCds, colCode, farmCriteria, tables);

    QString where;
    QString connector;
    AppendCondition(where, connector, AnalystCondition(Dialect, DbFile));
    if (sort.OnlyIncludeIf)
        AppendCondition(where, connector, sort.IncludeWhereTbl + QLatin1Char('.') + sort.IncludeWhereStr);
    addFarmSpecialSorts(DbFile, where, connector);
    AppendCondition(where, connector, MakeAnalysisTypeWhere(DataSource, AnalysisOnly));
    AppendCondition(where, connector, QStringLiteral("HdbMainData.DeleteData = 0"));
    // The web edition reads only the tenant's farms here too.
    AppendCondition(where, connector, TenantCondition(Dialect));
    AppendCondition(where, connector, OrganizationCondition(DbFile));
    AppendCondition(where, connector, BranchCondition(DbFile));
    AddYearClause(c.RunTimeOptions().RTcdsRepOptYears(), connector, where);
    for (TClientDataSet* criterion : farmCriteria)
        AddCriteriaWhereFromCds(criterion, MainTable, connector, where);
    AppendCondition(where, connector, MakeFbmFarmIdRange(MinId, MaxId));
    AppendCondition(where, connector, StateCountyCondition(DbFile));
    AppendHdbJoins(tables, connector, where);
    return select + QStringLiteral(" from ") + tables.join(QStringLiteral(", ")) + QStringLiteral(" where") + where;
}

QString BuildBenchFarmSelectSql(const SqlDialect& Dialect, const ReportQuerySource& DbFile, const QString& MainTable,
                                TDataSet* NetIncCds, int MinId, int MaxId, int DataSource, bool AnalysisOnly,
                                int& CriteriaCount, bool& HasCriteria)
{
    CheckedQueryName(MainTable, "table");
    const TdmVelmorDbClient& c = DbFile.Client;
    // HasCriteria is reset but CriteriaCount is only increased, so the caller sets its starting
    // value. Starting at 0 with two restricting criteria gives 2; starting at 3 gives 5.
    HasCriteria = false;
    // Both special-sort texts are built ahead of the table list, because they decide whether
    // FM_Genin is needed. With both empty the statement is not joined to it for their sake.
    const QString include = MakeSpecialSortWhere(kFmGeninPrefix, true, c.RunTimeOptions().RTcdsRepOptFmSpSorts());
    const QString exclude = MakeSpecialSortWhere(kFmGeninPrefix, false, c.RunTimeOptions().RTcdsRepOptFmSpSorts());
    QStringList tables{kHdbMainData};
    if (!include.isEmpty() || !exclude.isEmpty())
        tables << kFmGenin;
    QString select = QStringLiteral("Select HdbMainData.HdbMainDataId, HdbMainData.AnalysisType");
    const CriteriaRowValues netInc = FirstCriteriaRow(NetIncCds);
    // Without a net income row the result has no TheNetIncItem column at all, unlike the sort-item
    // query, which fills it with the year.
    if (netInc.exists) {
        select += QStringLiteral(", ") + netInc.DbTable + QLatin1Char('.') + netInc.ColumnDesc +
            QStringLiteral(" AS TheNetIncItem");
        AddTableToList(tables, netInc.DbTable);
    }
    select += QStringLiteral(", HdbMainData.Year");
    // The fifth entry depends on the report type: the stress report uses the CnI_DtoE options in
    // place of the FmDtoA options. The array is used for the columns and the conditions, so both
    // follow the same choice.
    TClientDataSet* const farmCriteria[] = {c.RunTimeOptions().RTcdsRepOptFmType(),
                                            c.RunTimeOptions().RTcdsRepOptFmAcres(),
                                            c.RunTimeOptions().RTcdsRepOptFmGross(),
                                            c.RunTimeOptions().RTcdsRepOptFmAsset(),
                                            DbFile.CurrentRepType == kCnIStressRepType
                                                ? c.RunTimeOptions().RTcdsRepOptCnI_DtoE()
                                                : c.RunTimeOptions().RTcdsRepOptFmDtoA(),
                                            c.RunTimeOptions().RTcdsRepOptFmAge(),
                                            c.RunTimeOptions().RTcdsRepOptFmYrsFm(),
                                            c.RunTimeOptions().RTcdsRepOptFmBusType()};
    for (TClientDataSet* criterion : farmCriteria) {
        // Unlike the other select lists, columns of the main table count too.
        const CriteriaRowValues row = FirstCriteriaRow(criterion);
        // A criterion counts only if it has a row, names a table and really restricts the farms.
        // One left at its open setting adds neither a column nor a table, and leaves the count
        // alone.
        if (!row.exists || row.DbTable.isEmpty() || !CriterionRestricts(criterion))
            continue;
        ++CriteriaCount;
        HasCriteria = true;
        select += QStringLiteral(", ") + row.DbTable + QLatin1Char('.') + row.ColumnDesc;
        AddTableToList(tables, row.DbTable);
    }

    QString where;
    QString connector;
    AppendCondition(where, connector, TenantCondition(Dialect));
    if (netInc.OnlyIncludeIf)
        AppendCondition(where, connector, netInc.IncludeWhereTbl + QLatin1Char('.') + netInc.IncludeWhereStr);
    AppendCondition(where, connector, AnalystCondition(Dialect, DbFile));
    AppendCondition(where, connector, include);
    AppendCondition(where, connector, exclude);
    AddYearClause(c.RunTimeOptions().RTcdsRepOptYears(), connector, where);
    // All eight criteria are passed on again, including those skipped above, so the decision
    // whether one yields a condition rests with AddCriteriaWhereFromCds and not with
    // CriteriaCount.
    for (TClientDataSet* criterion : farmCriteria)
        AddCriteriaWhereFromCds(criterion, MainTable, connector, where);
    AppendCondition(where, connector, MakeFbmFarmIdRange(MinId, MaxId));
    AppendCondition(where, connector, OrganizationCondition(DbFile));
    AppendCondition(where, connector, BranchCondition(DbFile));
    AppendCondition(where, connector, StateCountyCondition(DbFile));
    AppendCondition(where, connector, MakeAnalysisTypeWhere(DataSource, AnalysisOnly));
    AppendCondition(where, connector, QStringLiteral("HdbMainData.DeleteData = 0"));
    AppendHdbJoins(tables, connector, where);
    return select + QStringLiteral(" from ") + tables.join(QStringLiteral(", ")) + QStringLiteral(" where") + where;
}
