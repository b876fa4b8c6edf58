/*
 * Builds the text of a grid report's SELECT in a GridSelectParts that the routines pass along. One
 * of the BuildGrid...SqlParts routines comes first, because it assigns the parts and would
 * overwrite earlier additions. The criteria and report-variable routines then append to them,
 * bringing in a table together with its join when the list does not name it yet.
 * BuildGridSelectSql comes last and puts the pieces in SQL order. The criteria routines also move
 * the cursor of the dataset they read.
 */
#include "reporting/sql/grid_select_sql.h"

#include <QStringList>

#include "core/misc_ld_util.h"
#include "core/vm_decl.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/report_query_criteria.h"

namespace {

// QString::number writes plain digits without group separators, so a year reads 2020 in the SQL
// whatever the locale.
QString number(int value)
{
    return QString::number(value);
}

// The columns every enterprise row starts with: farm number, farm-year,
// duplicate count and key of the enterprise table, then name, place and
// analyst.
QString enterpriseColumns(const SqlDialect& Dialect, const QString& table, const QString& key)
{
    // The text ends in a comma and a blank, so the caller must append at least one more column.
    return QStringLiteral("HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, ") + table +
        QStringLiteral(".DuplicateCount, ") + table + QLatin1Char('.') + key +
        QStringLiteral(", HdbMainData.ClientFirstLastName, HdbMainData.ClientAddrCityState, HdbMainData.") +
        Dialect.AnalystColumn() + QStringLiteral(", ");
}

// Upper case is for the table list; column and join texts keep the spelling they are given.
QString upperList(std::initializer_list<QString> tables)
{
    QStringList list;
    for (const QString& table : tables)
        list << table.toUpper();
    return list.join(QStringLiteral(", "));
}

// Ties a table to the farm-year row, so the table must have an HdbMainDataId column.
QString mainJoin(const QString& table)
{
    return QStringLiteral("(HdbMainData.HdbMainDataId = ") + table + QStringLiteral(".HdbMainDataId)");
}

// A detail table T of an enterprise table E: T's key, code and value columns
// (with a trailing blank), the three tables, and the join through E's key.
// joinName: E as the farm-year join writes it.
void detailTableParts(const QString& enterprise, const QString& joinName, const QString& key, const QString& table,
                      const char* codeColumn, const QString& valueColumns, GridSelectParts& Parts)
{
    // Sets four of the five parts and leaves sSelectCondition alone, so a caller can write the
    // condition before or after this call. The farm's own columns are not selected here; a row
    // carries the enterprise key instead.
    Parts.sSelectVariables = table + QLatin1Char('.') + key + QStringLiteral(", ") + table + QLatin1Char('.') +
        QLatin1String(codeColumn) + QStringLiteral(", ") + valueColumns + QLatin1Char(' ');
    Parts.sSelectTables = upperList({table, enterprise, QStringLiteral("HdbMainData")});
    // The join runs in two steps, farm-year to enterprise and enterprise to detail. The detail
    // table has to be tied through the enterprise key, or its rows would pair with every
    // enterprise chosen.
    Parts.sSelectJoinLogic = mainJoin(joinName) + QStringLiteral(" AND (") + enterprise + QLatin1Char('.') + key +
        QStringLiteral(" = ") + table + QLatin1Char('.') + key + QLatin1Char(')');
    // Sorting by key and then code keeps the rows of one enterprise together, in code order.
    Parts.sSelectSorting =
        table + QLatin1Char('.') + key + QStringLiteral(", ") + table + QLatin1Char('.') + QLatin1String(codeColumn);
}

QString expenseValues(const QString& table)
{
    return table + QStringLiteral(".ExpenseValue");
}

// Letter case is ignored because the same table is spelled in several ways here, such as CP_Genin
// and Cp_Genin.
bool sameTable(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Whether the table list names the table; whole names, so that "CP_DIREX"
// is not taken for present when only "CP_DIREX_FLAT" is listed.
bool listHoldsTable(const QString& tables, const QString& table)
{
    // Names are trimmed on both sides, since splitting ", " at the comma leaves a blank before the
    // second and later names.
    const QString wanted = table.trimmed();
    for (const QString& listed : tables.split(QLatin1Char(','))) {
        if (listed.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A table already listed is left alone, because its join was added with it and naming it twice
// would break the FROM list. A new one is joined through the farm-year; without that join its rows
// would combine with those of every farm.
void addTableWithJoin(const QString& table, GridSelectParts& Parts)
{
    if (listHoldsTable(Parts.sSelectTables, table))
        return;
    Parts.sSelectTables += QStringLiteral(", ") + table.toUpper();
    // Whole-farm parts start with no join, so the first table added must not begin with AND.
    if (!Parts.sSelectJoinLogic.isEmpty())
        Parts.sSelectJoinLogic += QStringLiteral(" AND ");
    Parts.sSelectJoinLogic += mainJoin(table);
}

// The start of an enterprise condition: the year and the enterprise not
// deleted.
QString yearAndNotDeleted(int Year, const char* table)
{
    // For 2020 and MC_Genin this gives "(HdbMainData.Year = 2020) AND (MC_Genin.DeleteEnterprise =
    // 0)". Later conditions are appended with their own AND.
    return QStringLiteral("(HdbMainData.Year = ") + number(Year) + QStringLiteral(") AND (") + QLatin1String(table) +
        QStringLiteral(".DeleteEnterprise = 0)");
}

// The market-channel and value-added pattern: the year, the enterprise not
// deleted and its code (when not 0), from the main table or one of its
// expense tables.
void simpleEnterpriseParts(const SqlDialect& Dialect, const QString& TableName, int Year, const char* mainTable,
                           const char* codeColumn, int Code, const QString& ownColumns, GridSelectParts& Parts)
{
    const QString main = QLatin1String(mainTable);
    Parts.sSelectCondition = yearAndNotDeleted(Year, mainTable);
    // Code 0 means no restriction, so no code test is written. The test names the main table,
    // which is also in the FROM list when an expense table is read.
    if (Code != 0)
        Parts.sSelectCondition += QStringLiteral(" AND (") + main + QLatin1Char('.') + QLatin1String(codeColumn) +
            QStringLiteral(" = ") + number(Code) + QLatin1Char(')');
    // The key column is named after its table: MC_Genin gives MC_Genin_Guid. A table passed as
    // mainTable must follow that pattern.
    const QString key = main + QStringLiteral("_Guid");
    if (sameTable(TableName, mainTable)) {
        Parts.sSelectVariables = enterpriseColumns(Dialect, main, key) + ownColumns;
        Parts.sSelectTables = upperList({main, QStringLiteral("HdbMainData")});
        Parts.sSelectJoinLogic = mainJoin(main);
        Parts.sSelectSorting = main + QLatin1Char('.') + key;
    } else {
        // The main table serves as both enterprise and join name. The condition set above stays,
        // as this call does not touch it.
        detailTableParts(main, main, key, TableName, "ExpenseHistoricCode", expenseValues(TableName), Parts);
    }
}

} // namespace

// One row per farm-year, from HdbMainData alone, so there is no enterprise key, duplicate count or
// join.
void BuildGridFarmSqlParts(const SqlDialect& Dialect, int Year, GridSelectParts& Parts)
{
    Parts.sSelectVariables = QStringLiteral("HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, "
                                            "HdbMainData.ClientFirstLastName, HdbMainData.ClientAddrCityState, "
                                            "HdbMainData.") +
        Dialect.AnalystColumn();
    Parts.sSelectTables = QStringLiteral("HdbMainData").toUpper();
    Parts.sSelectCondition =
        QStringLiteral("(HdbMainData.Year = ") + number(Year) + QStringLiteral(") AND (HdbMainData.DeleteData = 0)");
    // The clause is put directly after "and", so it has to bring its own leading blank or
    // parenthesis.
    if (Dialect.IsServer())
        Parts.sSelectCondition += QStringLiteral(" and") + Dialect.TenantClause();
    // Cleared rather than left, so that a GridSelectParts used before does not keep joins to
    // tables no longer listed.
    Parts.sSelectJoinLogic.clear();
    Parts.sSelectSorting = QStringLiteral("HdbMainData.HdbMainDataId");
}

void BuildGridCropSqlParts(const SqlDialect& Dialect, const QString& TableName, int Year, int CropCode, bool IsOrganic,
                           GridSelectParts& Parts)
{
    Parts.sSelectCondition = yearAndNotDeleted(Year, "CP_Genin");
    // The organic test sits inside the code test: with crop code 0, IsOrganic has no effect.
    if (CropCode != 0) {
        Parts.sSelectCondition += QStringLiteral(" AND (CP_Genin.CropHistoricCode = ") + number(CropCode) +
            QStringLiteral(") AND (CP_Genin.IsOrganic ") + BoolCompareText(Dialect, IsOrganic) + QLatin1Char(')');
    }
    if (sameTable(TableName, "CP_Genin")) {
        // Added for the enterprise table itself; reading an expense table does not apply this
        // test.
        Parts.sSelectCondition += QStringLiteral(" AND (CP_Genin.EnterpriseAnalysis = 1)");
        Parts.sSelectVariables =
            enterpriseColumns(Dialect, QStringLiteral("Cp_Genin"), QStringLiteral("CP_Genin_Guid")) +
            QStringLiteral("Cp_Genin.GeneralDescription, Cp_Genin.NormalAcres, Cp_Genin.Yield");
        Parts.sSelectTables = upperList({QStringLiteral("CP_Genin"), QStringLiteral("HdbMainData")});
        Parts.sSelectJoinLogic = mainJoin(QStringLiteral("Cp_Genin"));
        Parts.sSelectSorting = QStringLiteral("Cp_Genin.CP_Genin_Guid");
        return;
    }
    detailTableParts(QStringLiteral("CP_Genin"), QStringLiteral("Cp_Genin"), QStringLiteral("CP_Genin_Guid"), TableName,
                     "ExpenseHistoricCode", expenseValues(TableName), Parts);
}

// Unlike the crop, market-channel and value-added routines, this one writes both codes into the
// condition whatever their value, so a 0 selects rows whose code is 0 and not every row.
void BuildGridLvstSqlParts(const SqlDialect& Dialect, const QString& TableName, int Year, int LvstCode,
                           int ContractCode, int DivisorType, GridSelectParts& Parts)
{
    Parts.sSelectCondition = yearAndNotDeleted(Year, "LV_Genin") +
        QStringLiteral(" AND (LV_Genin.LivestockHistoricCode = ") + number(LvstCode) +
        QStringLiteral(") AND (LV_Genin.ContractCode = ") + number(ContractCode) + QLatin1Char(')');
    const QString lvGenin = QStringLiteral("LV_Genin");
    const QString key = QStringLiteral("LV_Genin_Guid");
    if (sameTable(TableName, "LV_Genin")) {
        Parts.sSelectCondition += QStringLiteral(" AND (") + TableName + QStringLiteral(".EnterpriseAnalysis = 1)");
        // Either divisor takes the same place in the column list, so the column count and order do
        // not depend on DivisorType.
        Parts.sSelectVariables = enterpriseColumns(Dialect, QStringLiteral("Lv_Genin"), key) +
            (DivisorType == 1 ? QStringLiteral("Lv_Genin.PerWeightDivisor, ")
                              : QStringLiteral("Lv_Genin.PerHeadOrUnitDivisor, ")) +
            QStringLiteral("Lv_Genin.CopDivisor");
        Parts.sSelectTables = upperList({lvGenin, QStringLiteral("HdbMainData")});
        Parts.sSelectJoinLogic = mainJoin(QStringLiteral("Lv_Genin"));
        Parts.sSelectSorting = QStringLiteral("Lv_Genin.Lv_Genin_Guid");
    } else if (sameTable(TableName, "LV_Fdexp")) {
        // The feed table is coded by FeedCode and gives two value columns, quantity and then
        // value, where the other detail tables give one.
        detailTableParts(lvGenin, lvGenin, key, TableName, "FeedCode",
                         TableName + QStringLiteral(".FeedQuantity, ") + TableName + QStringLiteral(".FeedValue"),
                         Parts);
    } else if (sameTable(TableName, "LV_Oth_O")) {
        detailTableParts(lvGenin, lvGenin, key, TableName, "ItemHistoricCode", TableName + QStringLiteral(".ItemValue"),
                         Parts);
    } else {
        detailTableParts(lvGenin, lvGenin, key, TableName, "ExpenseHistoricCode", expenseValues(TableName), Parts);
    }
}

// Supplies the table, code column and own columns to the shared pattern. The gross amount is
// divided by 100 in SQL and named Per100Div, the same alias as in the value-added statement, so
// both can be read under one name.
void BuildGridMcSqlParts(const SqlDialect& Dialect, const QString& TableName, int Year, int McCode,
                         GridSelectParts& Parts)
{
    // "GrossRetrun" is the column's name in the ranking database.
    simpleEnterpriseParts(Dialect, TableName, Year, "MC_Genin", "MktChHistoricCode", McCode,
                          QStringLiteral("MC_Genin.Description, MC_Genin.GrossRetrun / 100 as Per100Div"), Parts);
}

void BuildGridVaSqlParts(const SqlDialect& Dialect, const QString& TableName, int Year, int VaCode,
                         GridSelectParts& Parts)
{
    simpleEnterpriseParts(Dialect, TableName, Year, "VA_Genin", "VaddHistoricCode", VaCode,
                          QStringLiteral("VA_Genin.GeneralDescription, VA_Genin.GrossRevenue / 100 as Per100Div"),
                          Parts);
}

void AddGridCriteriaColumn(TDataSet* Criteria, GridSelectParts& Parts, int& CriteriaCount)
{
    // The order of the tests matters: the pointer is checked before it is used, and the dataset
    // must be open before its rows are asked about.
    if (!Criteria || !Criteria->Active() || Criteria->IsEmpty())
        return;
    Criteria->First();
    const QString dbTable = Criteria->FieldByName(QStringLiteral("DbTable"))->AsString();
    // A ticked "All" row means the criterion restricts nothing, so its column is not shown. A
    // first row that is not "All", or one without a table, adds nothing either.
    if (Criteria->FieldByName(QStringLiteral("SubCategory"))->AsString() != QLatin1String("All") ||
        Criteria->FieldByName(QStringLiteral("Checked"))->AsBoolean() || dbTable.isEmpty())
        return;
    ++CriteriaCount;
    // Begins with a comma, so the column list must already hold something from a parts routine.
    Parts.sSelectVariables += QStringLiteral(", ") + dbTable + QLatin1Char('.') +
        Criteria->FieldByName(QStringLiteral("ColumnDesc"))->AsString();
    addTableWithJoin(dbTable, Parts);
}

void AddGridCriteriaWhere(TDataSet* Criteria, bool TreatAllRowSpecially, GridSelectParts& Parts)
{
    if (!Criteria || !Criteria->Active() || Criteria->IsEmpty())
        return;
    Criteria->First();
    if (TreatAllRowSpecially &&
        Criteria->FieldByName(QStringLiteral("SubCategory"))->AsString() == QLatin1String("All")) {
        // Returns before any row is examined: with "All" ticked, ticks on the rows below it do not
        // matter.
        if (Criteria->FieldByName(QStringLiteral("Checked"))->AsBoolean())
            return;
        // Steps past the unticked "All" row so that its own WhereOK cannot choose it as the source
        // of table and column.
        Criteria->Next();
    }
    while (!Criteria->Eof() && !Criteria->FieldByName(QStringLiteral("WhereOK"))->AsBoolean())
        Criteria->Next();
    // No row with WhereOK leaves the condition unchanged.
    if (Criteria->Eof())
        return;
    // One condition for the dataset, from its first WhereOK row: both list
    // builders walk every checked row (and leave the cursor after the last),
    // so a condition per row would only repeat the same list.  The row's
    // table and column are read before a list builder moves the cursor.
    const QString dbTable = Criteria->FieldByName(QStringLiteral("DbTable"))->AsString();
    const QString column = Criteria->FieldByName(QStringLiteral("ColumnDesc"))->AsString();
    QString condition;
    // The range builder is given the table with its dot and no column name, while the code list
    // comes back as a bare "IN (...)" that needs table and column put before it.
    if (Criteria->FieldByName(QStringLiteral("RangeType"))->AsBoolean()) {
        condition = MakeRangeWhereFromCds(dbTable + QLatin1Char('.'), Criteria);
    } else {
        // No checked code after the "All" row (a list read with its "All"
        // row, where only that row is checked) restricts nothing, as a
        // checked "All" row does; an empty list would select no row.
        const QString list = MakeInListFromCds(true, Criteria);
        // Relies on the exact text "IN ()" for an empty list; if the list builder spelled that
        // differently, this test would have to change with it.
        if (list != QLatin1String("IN ()"))
            condition = dbTable + QLatin1Char('.') + column + QLatin1Char(' ') + list;
    }
    // Ranges without a ticked bound give no text; " and " alone would break
    // the statement.
    if (!condition.isEmpty())
        Parts.sSelectCondition += QStringLiteral(" and ") + condition;
}

// Run it after a parts routine, as the column is appended behind a comma. Several variables from
// one table add several columns, but the table and its join once.
void AddGridReportVarColumn(const TReportVarRec& Var, GridSelectParts& Parts)
{
    const QString table = LdTableNameBySection(Var.DatasetCode);
    addTableWithJoin(table, Parts);
    Parts.sSelectVariables += QLatin1Char(',') + table + QLatin1Char('.') + Var.VarName;
}

QString BuildGridSelectSql(const GridSelectParts& Parts)
{
    // The condition and the sorting are written without a test for empty text, so both must be
    // filled; the parts routines set them in every branch.
    QString sql = QStringLiteral("SELECT ") + Parts.sSelectVariables + QStringLiteral(" FROM ") + Parts.sSelectTables +
        QStringLiteral(" WHERE ") + Parts.sSelectCondition;
    // Joins go into the WHERE clause after the condition. A whole-farm statement with nothing
    // added skips this and ends "... AND (HdbMainData.DeleteData = 0) ORDER BY
    // HdbMainData.HdbMainDataId" when the dialect is not a server one.
    if (!Parts.sSelectJoinLogic.isEmpty())
        sql += QStringLiteral(" AND ") + Parts.sSelectJoinLogic;
    return sql + QStringLiteral(" ORDER BY ") + Parts.sSelectSorting;
}
