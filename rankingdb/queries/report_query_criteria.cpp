/*
 * Turns the ticked rows of criteria datasets into pieces of report SQL. The list and range
 * routines walk a dataset with its own cursor, step over a leading "All" row and join the texts of
 * the ticked rows. The appending routines first check that the selection restricts anything, then
 * build the condition and extend the caller's statement, connector or table list in place. Nothing
 * is kept between calls except the cursor positions, so a caller that is itself stepping through a
 * dataset loses its place when it passes that dataset here.
 */
#include "rankingdb/queries/report_query_criteria.h"

#include "platform/dataset/data_set.h"
#include "platform/sql/sql_text.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/database/sql_dialect.h"

namespace {

// Marks the row that stands for no restriction. It is compared with letter case, against
// SubCategory, AnalystName or Description depending on the routine.
const QString kAll = QStringLiteral("All");

bool present(TDataSet* DataSet)
{
    return DataSet && DataSet->Active();
}

// Like the two readers after it, this reads the current row, so the cursor has to stand on a row
// before the call.
bool boolOf(TDataSet* DataSet, const char* field)
{
    return DataSet->FieldByName(QLatin1String(field))->AsBoolean();
}

int intOf(TDataSet* DataSet, const char* field)
{
    return DataSet->FieldByName(QLatin1String(field))->AsInteger();
}

QString textOf(TDataSet* DataSet, const char* field)
{
    return DataSet->FieldByName(QLatin1String(field))->AsString();
}

// The dataset has to be in edit mode: callers put Edit before and Post after.
void setBool(TDataSet* DataSet, const char* field, bool value)
{
    DataSet->FieldByName(QLatin1String(field))->SetAsBoolean(value);
}

// Goes to the first row and steps over it when the field names it "All".
void firstAfterAllRow(TDataSet* DataSet, const char* field)
{
    DataSet->First();
    if (!DataSet->Eof() && textOf(DataSet, field) == kAll)
        DataSet->Next();
}

// True needs both the name "All" and the tick; an empty dataset gives False. The cursor stays on
// the first row, so callers that go on to read rows position it again.
bool firstRowIsCheckedAll(TDataSet* DataSet)
{
    DataSet->First();
    return !DataSet->Eof() && textOf(DataSet, "SubCategory") == kAll && boolOf(DataSet, "Checked");
}

// The table with a "." after it, unless empty or already qualified.
QString tablePrefix(const QString& table)
{
    // A name that holds a dot comes back unchanged, so the prefix can be applied twice: "FM_Genin"
    // becomes "FM_Genin.", and that stays "FM_Genin.". AddCriteriaWhereFromCds relies on this when
    // it hands its finished prefix to MakeRangeWhereFromCds.
    if (table.isEmpty() || table.contains(QLatin1Char('.')))
        return table;
    return table + QLatin1Char('.');
}

// The given text field of the ticked rows after an "All" first row (by
// allField), each made a literal by `literal`, joined by ", ".
template <typename Literal>
QString checkedList(TDataSet* DataSet, const char* allField, const char* valueField, Literal literal)
{
    QStringList items;
    // Starting behind the "All" row keeps its value out of the list even when it is ticked.
    for (firstAfterAllRow(DataSet, allField); !DataSet->Eof(); DataSet->Next()) {
        if (boolOf(DataSet, "Checked"))
            items << literal(DataSet, valueField);
    }
    return items.join(QStringLiteral(", "));
}

QString quotedText(TDataSet* DataSet, const char* field)
{
    return SqlQuote(textOf(DataSet, field));
}

QString integerText(TDataSet* DataSet, const char* field)
{
    return QString::number(intOf(DataSet, field));
}

// An empty list is not caught here and gives "IN ()". Callers that need valid SQL test the
// selection beforehand, as AddCriteriaWhereFromCds does through CriterionRestricts.
QString inList(bool Include, const QString& list)
{
    return (Include ? QStringLiteral("IN (") : QStringLiteral("NOT IN (")) + list + QLatin1Char(')');
}

} // namespace

// ---- selection checks

void ClearIncludeExcludeChecks(TDataSet* DataSet)
{
    if (!present(DataSet))
        return;
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        DataSet->Edit();
        setBool(DataSet, "Include_Checked", false);
        setBool(DataSet, "Exclude_Checked", false);
        DataSet->Post();
    }
    DataSet->First();
}

void ResetCheckedRows(TDataSet* DataSet, bool CheckFirst)
{
    if (!present(DataSet))
        return;
    // With CheckFirst three rows end up True, False, False; without it all three are False.
    bool first = true;
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        DataSet->Edit();
        setBool(DataSet, "Checked", CheckFirst && first);
        DataSet->Post();
        first = false;
    }
    DataSet->First();
}

// Goes by position, unlike CriterionRestricts: the first row counts as the "All" row whatever it
// is called, and later rows are excluded by Description instead of SubCategory.
bool SomeItemsChecked(TDataSet* DataSet)
{
    if (!present(DataSet))
        return false;
    DataSet->First();
    if (DataSet->Eof() || boolOf(DataSet, "Checked"))
        return false;
    bool some = false;
    // Runs on after a hit, so the cursor ends behind the last row whatever the result.
    for (DataSet->Next(); !DataSet->Eof(); DataSet->Next()) {
        if (boolOf(DataSet, "Checked") && textOf(DataSet, "Description") != kAll)
            some = true;
    }
    return some;
}

QString CheckedDescriptions(TDataSet* DataSet)
{
    if (!present(DataSet))
        return QString();
    DataSet->First();
    if (DataSet->Eof() || boolOf(DataSet, "Checked"))
        return QString();
    QStringList descriptions;
    for (DataSet->Next(); !DataSet->Eof(); DataSet->Next()) {
        const QString description = textOf(DataSet, "Description");
        if (boolOf(DataSet, "Checked") && description != kAll)
            descriptions << description;
    }
    return descriptions.join(QStringLiteral("; "));
}

bool AnyIncludeExcludeChecked(bool Include, TDataSet* DataSet)
{
    if (!present(DataSet))
        return false;
    bool any = false;
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        if (boolOf(DataSet, Include ? "Include_Checked" : "Exclude_Checked"))
            any = true;
    }
    return any;
}

// A tick on the "All" row outweighs ticks on other rows: "All" and 2019 both ticked gives False,
// 2019 alone gives True. When the first row is not named "All" it counts as an ordinary row. The
// cursor is left on the first row or behind the last, so callers reposition it before reading.
bool CriterionRestricts(TDataSet* DataSet)
{
    if (!present(DataSet) || firstRowIsCheckedAll(DataSet))
        return false;
    bool restricts = false;
    for (firstAfterAllRow(DataSet, "SubCategory"); !DataSet->Eof(); DataSet->Next()) {
        if (boolOf(DataSet, "Checked"))
            restricts = true;
    }
    return restricts;
}

// ---- condition texts

QString BoolCompareText(const SqlDialect& Dialect, bool value)
{
    return Dialect.BoolCompareText(value);
}

QString MakeRangeCondition(const QString& table, const QString& column, bool UseLeft, int LeftValue, bool UseRight,
                           int RightValue)
{
    const QString name = tablePrefix(table) + column;
    const QString lower =
        QLatin1Char('(') + name + QStringLiteral(" > ") + QString::number(LeftValue) + QLatin1Char(')');
    const QString upper =
        QLatin1Char('(') + name + QStringLiteral(" <= ") + QString::number(RightValue) + QLatin1Char(')');
    // With bounds 100 and 500 on FM_Genin.Acres this gives "((FM_Genin.Acres > 100) AND
    // (FM_Genin.Acres <= 500))". As the lower bound is exclusive, a value of 500 falls in this
    // range and not also in one that starts at 500.
    if (UseLeft && UseRight)
        return QLatin1Char('(') + lower + QStringLiteral(" AND ") + upper + QLatin1Char(')');
    if (UseLeft)
        return lower;
    if (UseRight)
        return upper;
    return QString();
}

// Does not look at the tick of the "All" row, so callers ask CriterionRestricts first. Column and
// bounds are read anew from each ticked row, and the outer parentheses keep the " or " from mixing
// with the " and " of the surrounding statement.
QString MakeRangeWhereFromCds(const QString& table, TDataSet* DataSet)
{
    if (!present(DataSet))
        return QString();
    QStringList conditions;
    for (firstAfterAllRow(DataSet, "SubCategory"); !DataSet->Eof(); DataSet->Next()) {
        if (!boolOf(DataSet, "Checked"))
            continue;
        // A row without bounds matches no value; left out, it keeps the
        // text valid without changing what the others select.
        const QString condition =
            MakeRangeCondition(table, textOf(DataSet, "ColumnDesc"), boolOf(DataSet, "UseLeft"),
                               intOf(DataSet, "LeftValue"), boolOf(DataSet, "UseRight"), intOf(DataSet, "RightValue"));
        if (!condition.isEmpty())
            conditions << condition;
    }
    if (conditions.isEmpty())
        return QString();
    return QLatin1Char('(') + conditions.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Holds no column name: the caller writes the column and a blank in front. Ticked rows with
// LeftValue 2019 and 2020 give "IN (2019, 2020)".
QString MakeInListFromCds(bool Include, TDataSet* DataSet)
{
    if (!present(DataSet))
        return QString();
    return inList(Include, checkedList(DataSet, "SubCategory", "LeftValue", integerText));
}

// Unlike MakeInListFromCds this includes the column name and a leading blank, but no connector.
// With nothing ticked the text still comes back, with an empty list in it.
QString MakeTenantOrgInList(bool Include, bool Tenant, TDataSet* DataSet)
{
    if (!present(DataSet))
        return QString();
    const QString list = checkedList(DataSet, "SubCategory", Tenant ? "LdPlusTenId" : "LdPlusOrgId", quotedText);
    return (Tenant ? QStringLiteral(" TenantId ") : QStringLiteral(" OrganizationId ")) + inList(Include, list);
}

QString MakeAnalystInList(bool Include, TDataSet* DataSet)
{
    if (!present(DataSet))
        return QString();
    // This dataset has no separate category text to mark its "All" row; the name column serves
    // both as marker and as value.
    const QString list = checkedList(DataSet, "AnalystName", "AnalystName", quotedText);
    DataSet->First();
    return list.isEmpty() ? QString() : inList(Include, list);
}

QString MakeBranchInList(bool Include, TDataSet* DataSet)
{
    if (!present(DataSet))
        return QString();
    return QStringLiteral(" BranchId ") +
        inList(Include, checkedList(DataSet, "SubCategory", "LdPlusBranchId", quotedText));
}

// The "All" row is looked for by Description on every row, not just the first. State and county
// stay paired within one place, so that county 5 of state 27 does not also select county 5 of
// another ticked state.
QString MakeStateCountyWhere(TDataSet* DataSet)
{
    if (!present(DataSet))
        return QString();
    QStringList places;
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        if (textOf(DataSet, "Description") == kAll || !boolOf(DataSet, "Checked"))
            continue;
        QString place = QStringLiteral("((HdbMainData.State = ") + integerText(DataSet, "StateCode") + QLatin1Char(')');
        const int county = intOf(DataSet, "CountyCode");
        // County code 0 stands for the whole state, so the state test is closed without a county
        // test.
        if (county != 0)
            place += QStringLiteral(" AND (HdbMainData.County = ") + QString::number(county) + QStringLiteral("))");
        else
            place += QLatin1Char(')');
        places << place;
    }
    if (places.isEmpty())
        return QString();
    return QLatin1Char('(') + places.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString MakeSpecialSortWhere(const QString& table, bool Include, TDataSet* DataSet)
{
    if (!present(DataSet))
        return QString();
    const QString column = tablePrefix(table) + QStringLiteral("SpecialSortList");
    QStringList pieces;
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        if (!boolOf(DataSet, Include ? "Include_Checked" : "Exclude_Checked"))
            continue;
        // The list is "code;code;": a code matches at the start or after a
        // ";", never as the tail of a longer code ("15;" is not "5;").
        // Blanks are no part of a code: lists stored as "101; 102;" match
        // as "101;102;" does.
        const QString code = integerText(DataSet, "HistoricCode");
        // For code 5 the two patterns are '5;%' and '%;5;%'. The stored list "15; 5;" becomes
        // "15;5;" and matches the second; "15;" matches neither.
        const QString list = QStringLiteral("REPLACE(") + column + QStringLiteral(", ' ', '')");
        const QString like = list + QStringLiteral(" LIKE '") + code + QStringLiteral(";%' OR ") + list +
            QStringLiteral(" LIKE '%;") + code + QStringLiteral(";%'");
        // The inner parentheses make NOT cover both patterns; without them it would apply to the
        // first LIKE alone.
        pieces << (Include ? QLatin1Char('(') + like + QLatin1Char(')')
                           : QStringLiteral("(NOT (") + like + QStringLiteral("))"));
    }
    if (pieces.isEmpty())
        return QString();
    // Exclusions need AND: with OR, a farm holding one of two excluded sorts would still pass
    // through the test for the other.
    return QLatin1Char('(') + pieces.join(Include ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) +
        QLatin1Char(')');
}

// Bounds 100 and 200 give "((FbmFarmID >= 100) AND (FbmFarmID <= 200))", 0 and 200 give
// "(FbmFarmID <= 200)", and 0 and 0 give no condition.
QString MakeFbmFarmIdRange(int MinId, int MaxId)
{
    const QString lower = QStringLiteral("FbmFarmID >= ") + QString::number(MinId);
    const QString upper = QStringLiteral("FbmFarmID <= ") + QString::number(MaxId);
    if (MinId > 0 && MaxId > 0)
        return QStringLiteral("((") + lower + QStringLiteral(") AND (") + upper + QStringLiteral("))");
    if (MinId > 0)
        return QLatin1Char('(') + lower + QLatin1Char(')');
    if (MaxId > 0)
        return QLatin1Char('(') + upper + QLatin1Char(')');
    return QString();
}

QString MakeAnalysisTypeWhere(int DataSource, bool AnalysisOnly)
{
    // AnalysisOnly matters for source 0 alone, where it drops type 1. Sources 3 and 5 select the
    // same two types.
    switch (DataSource) {
    case 0:
        return AnalysisOnly ? QStringLiteral("HdbMainData.AnalysisType = 0")
                            : QStringLiteral("HdbMainData.AnalysisType IN (0, 1)");
    case 3:
    case 5:
        return QStringLiteral("HdbMainData.AnalysisType IN (3, 5)");
    case 7:
        return QStringLiteral("HdbMainData.AnalysisType = 7");
    case 8:
        return QStringLiteral("HdbMainData.AnalysisType = 8");
    }
    // An empty text would leave a dangling connector in every statement.
    throw Exception(Format(LdTranslate(kBadDataSourceText), {DataSource}));
}

// ---- appending

void AddCriteriaWhereFromCds(TDataSet* DataSet, const QString& table, QString& connector, QString& where)
{
    if (!CriterionRestricts(DataSet))
        return;
    // Looks for the row that describes the column, which need not be ticked. If no row has
    // WhereOk, nothing is added even though the dataset restricts.
    for (firstAfterAllRow(DataSet, "SubCategory"); !DataSet->Eof(); DataSet->Next()) {
        if (boolOf(DataSet, "WhereOk"))
            break;
    }
    if (DataSet->Eof())
        return;
    // Table and RangeType are read while the cursor stands on the row found above; the condition
    // routines move it to the end.
    const QString dbTable = textOf(DataSet, "DbTable");
    const QString prefix = tablePrefix(dbTable.isEmpty() ? table : dbTable);
    QString condition;
    if (boolOf(DataSet, "RangeType"))
        condition = MakeRangeWhereFromCds(prefix, DataSet);
    else
        condition = prefix + textOf(DataSet, "ColumnDesc") + QLatin1Char(' ') + MakeInListFromCds(true, DataSet);
    // Happens for range rows that are ticked but have neither bound; leaving here keeps a bare
    // connector out of the statement.
    if (condition.isEmpty())
        return;
    where += connector + QLatin1Char(' ') + condition;
    // Set after use, so the first condition of a statement without a connector gets none and the
    // following ones get " and".
    if (connector.isEmpty())
        connector = QStringLiteral(" and");
}

// The ticked codes are added up and compared as one number: codes 1 and 4 give "IN (5)", not "IN
// (1, 4)". The text begins with " and " whatever the connector holds, so the statement must
// already have a condition.
void AddSummedCodeWhere(TDataSet* DataSet, QString& connector, QString& where)
{
    if (!present(DataSet) || firstRowIsCheckedAll(DataSet))
        return;
    int sum = 0;
    QString column;
    for (firstAfterAllRow(DataSet, "SubCategory"); !DataSet->Eof(); DataSet->Next()) {
        if (boolOf(DataSet, "WhereOk") && boolOf(DataSet, "Checked"))
            sum += intOf(DataSet, "LeftValue");
        // Taken from each row passed, ticked or not, so the column of the last row is the one
        // used.
        column = textOf(DataSet, "ColumnDesc");
    }
    // A sum of 0 is the case of nothing ticked, which adds no condition.
    if (sum < 1 || sum > 15)
        return;
    where += QStringLiteral(" and ") + column + QStringLiteral(" IN (") + QString::number(sum) + QLatin1Char(')');
    if (connector.isEmpty())
        connector = QStringLiteral(" and");
}

void AddColumnToSelectList(int skipCode, const QString& mainTable, TDataSet* DataSet, QStringList& tableList,
                           QString& select)
{
    if (!CriterionRestricts(DataSet))
        return;
    // CriterionRestricts has left the cursor behind the last row. The "All" row supplies the
    // criterion's table, category and column here, so a dataset without that row adds no column.
    DataSet->First();
    const QString dbTable = textOf(DataSet, "DbTable");
    if (textOf(DataSet, "SubCategory") != kAll || intOf(DataSet, "CategoryId") == skipCode || dbTable.isEmpty() ||
        dbTable.compare(mainTable, Qt::CaseInsensitive) == 0)
        return;
    // Both balance sheets have the same column names.
    if (mainTable.compare(QLatin1String("FM_Begbs"), Qt::CaseInsensitive) == 0 &&
        dbTable.compare(QLatin1String("FM_Endbs"), Qt::CaseInsensitive) == 0)
        select += QStringLiteral(", ") + dbTable + QLatin1Char('.') + textOf(DataSet, "ColumnDesc") +
            QStringLiteral(" AS ") + textOf(DataSet, "OrderDesc");
    else
        select += QStringLiteral(", ") + dbTable + QLatin1Char('.') + textOf(DataSet, "ColumnDesc");
    // The column's table must also reach the FROM list and the joins, which the caller builds from
    // this list.
    AddTableToList(tableList, dbTable);
}

void AddTableToList(QStringList& tableList, const QString& table)
{
    // The spelling added first stays; "FM_GENIN" after "FM_Genin" is dropped, so a table is not
    // named twice in a FROM list.
    if (!tableList.contains(table, Qt::CaseInsensitive))
        tableList << table;
}
