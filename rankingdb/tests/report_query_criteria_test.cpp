// The criteria fragments of report SQL on small criteria lists: range and
// list conditions, the "All" row and an empty selection, quoting of names
// and ids, the summed practice code, special sorts, states and counties,
// and the two dialects.
#include <gtest/gtest.h>

#include "core/ldplus_control_ticket_info.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "rankingdb/tests/qt_test_printers.h"
#include "testing/recording_message_sink.h"

namespace {

// One row as a test states it. Tests fill it positionally and leave off the tail, so the order of
// the members matters and a new one belongs at the end. What `left` and `right` mean depends on
// the list: bounds of a range, a single code in `left`, or a state and a county code.
struct Row
{
    QString text;
    bool checked = false;
    int left = 0;
    // True by default, so a row built from a single code or only a text still carries UseLeft,
    // with 0 as its left value when none is given.
    bool useLeft = true;
    int right = 0;
    bool useRight = false;
};

// A criteria list as the run-time datasets hold it: the "All" row (ticked
// when allTicked), then the rows given.
class Criteria : public TClientDataSet
{
public:
    // Fields have to be defined before CreateDataSet, and rows can be appended only after it. The
    // closing First() starts every test on the "All" row, so a function that forgets to step over
    // that row shows up in the result.
    Criteria(const QString& table, const QString& column, bool rangeType, bool allTicked, const QList<Row>& rows)
    {
        for (const char* name :
             {"Description", "SubCategory", "DbTable", "ColumnDesc", "AnalystName", "LdPlusOrgId", "LdPlusBranchId"})
            FieldDefs().Add(QLatin1String(name), ftString, 60);
        for (const char* name : {"Checked", "WhereOk", "RangeType", "UseLeft", "UseRight"})
            FieldDefs().Add(QLatin1String(name), ftBoolean);
        for (const char* name : {"LeftValue", "RightValue", "CategoryId", "StateCode", "CountyCode"})
            FieldDefs().Add(QLatin1String(name), ftInteger);
        CreateDataSet();
        // The "All" row gets the same table, column and range type as the rest. Its left value is
        // 0 with UseLeft set, so in a range list it would read as "> 0" if it were taken for an
        // ordinary row.
        append(table, column, rangeType, {QStringLiteral("All"), allTicked});
        for (const Row& row : rows)
            append(table, column, rangeType, row);
        First();
    }

private:
    // Writes the one text into every name and id column, so the same list can stand for analysts,
    // organizations or branches. In the same way `left` fills both LeftValue and StateCode, and
    // `right` both RightValue and CountyCode.
    void append(const QString& table, const QString& column, bool rangeType, const Row& row)
    {
        Append();
        for (const char* name : {"Description", "SubCategory", "AnalystName", "LdPlusOrgId", "LdPlusBranchId"})
            FieldByName(QLatin1String(name))->SetAsString(row.text);
        FieldByName(QStringLiteral("DbTable"))->SetAsString(table);
        FieldByName(QStringLiteral("ColumnDesc"))->SetAsString(column);
        FieldByName(QStringLiteral("Checked"))->SetAsBoolean(row.checked);
        FieldByName(QStringLiteral("WhereOk"))->SetAsBoolean(true);
        FieldByName(QStringLiteral("RangeType"))->SetAsBoolean(rangeType);
        FieldByName(QStringLiteral("UseLeft"))->SetAsBoolean(row.useLeft);
        FieldByName(QStringLiteral("UseRight"))->SetAsBoolean(row.useRight);
        FieldByName(QStringLiteral("LeftValue"))->SetAsInteger(row.left);
        FieldByName(QStringLiteral("RightValue"))->SetAsInteger(row.right);
        FieldByName(QStringLiteral("StateCode"))->SetAsInteger(row.left);
        FieldByName(QStringLiteral("CountyCode"))->SetAsInteger(row.right);
        Post();
    }
};

// The value goes into the text as well as into `left`; the right side stays unused.
Row code(int value, bool checked = true)
{
    return {QString::number(value), checked, value};
}

// A bound of 0 means no bound: range(0, 100) has only the upper one, range(1000, 0) only the
// lower. The exception is range(0, 0), which keeps its lower bound and so means "above 0". A lower
// bound of 0 together with an upper one can't be expressed here.
Row range(int left, int right, bool checked = true)
{
    return {QStringLiteral("range"), checked, left, left != 0 || right == 0, right, right != 0};
}

Row named(const QString& text, bool checked = true)
{
    return {text, checked};
}

} // namespace

// With the lower bound left out and the upper one included, neighbouring bands share no value: 100
// belongs to a band ending at 100 and not to the one starting there.
TEST(ReportQueryCriteria, RangeConditionsKeepTheLowerBoundOutAndTheUpperIn)
{
    struct Case
    {
        const char* table;
        bool useLeft;
        int left;
        bool useRight;
        int right;
        const char* expected;
    };
    // The flags decide which bounds appear, not the values: -50 is kept because its flag is set,
    // and a 0 is dropped because its flag is not. The outer parentheses come only with two bounds,
    // and no bound at all gives an empty text.
    const Case cases[] = {
        {"FM_Genin", true, 100, true, 250, "((FM_Genin.TotalCropAcres > 100) AND (FM_Genin.TotalCropAcres <= 250))"},
        // A table given with its dot gives the same text.
        {"FM_Genin.", true, 100, true, 250, "((FM_Genin.TotalCropAcres > 100) AND (FM_Genin.TotalCropAcres <= 250))"},
        {"", true, -50, false, 0, "(TotalCropAcres > -50)"},
        {"FM_Genin", false, 0, true, 100, "(FM_Genin.TotalCropAcres <= 100)"},
        {"FM_Genin", false, 0, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(MakeRangeCondition(QLatin1String(c.table), QStringLiteral("TotalCropAcres"), c.useLeft, c.left,
                                     c.useRight, c.right),
                  QLatin1String(c.expected));
    }
}

TEST(ReportQueryCriteria, ListsOfTickedRowsStepOverTheAllRow)
{
    // range(0, 0) yields "> 0" and the unticked band is left out. A single condition still gets
    // the parentheses of the whole list, hence the double pair.
    Criteria lowerBoundOnly(QStringLiteral("FM_Genin"), QStringLiteral("TotalCropAcres"), true, false,
                            {range(0, 0), range(500, 1000, false)});
    EXPECT_EQ(MakeRangeWhereFromCds(QStringLiteral("FM_Genin"), &lowerBoundOnly),
              QStringLiteral("((FM_Genin.TotalCropAcres > 0))"));
    // The rows name FM_Genin, but an empty table argument gives bare column names: this function
    // goes by its argument, not by the row's own table.
    Criteria twoBands(QStringLiteral("FM_Genin"), QStringLiteral("TotalCropAcres"), true, false,
                      {range(0, 100), range(250, 500, false), range(1000, 0)});
    EXPECT_EQ(MakeRangeWhereFromCds(QString(), &twoBands),
              QStringLiteral("((TotalCropAcres <= 100) or (TotalCropAcres > 1000))"));
    // The cursor is left past the last row, so a caller that reads the list afterwards has to move
    // it first.
    EXPECT_TRUE(twoBands.Eof());

    Criteria codes(QStringLiteral("FM_Genin"), QStringLiteral("TypeOfBusiness"), false, false,
                   {code(3), code(5, false), code(7)});
    // The first argument chooses between IN and NOT IN. The list is the ticked codes either way,
    // so the unticked 5 is missing from both texts.
    EXPECT_EQ(MakeInListFromCds(false, &codes), QStringLiteral("NOT IN (3, 7)"));
    EXPECT_EQ(MakeInListFromCds(true, &codes), QStringLiteral("IN (3, 7)"));
    EXPECT_EQ(MakeInListFromCds(true, nullptr), QString());
}

TEST(ReportQueryCriteria, NamesAndIdsAreQuotedWithTheirQuotesDoubled)
{
    // The comma in the second name shows that each name is one quoted literal and is not split.
    Criteria analysts(
        QString(), QString(), false, false,
        {named(QStringLiteral("O'Brien")), named(QStringLiteral("Smith, John")), named(QStringLiteral("Lee"), false)});
    // Starting from the last row proves that the function rewinds by itself: otherwise O'Brien
    // would be missing from the list.
    analysts.Last();
    EXPECT_EQ(MakeAnalystInList(true, &analysts), QStringLiteral("IN ('O''Brien', 'Smith, John')"));
    EXPECT_EQ(analysts.RecNo(), 1) << "the cursor goes back to the first row";
    EXPECT_EQ(MakeAnalystInList(false, &analysts), QStringLiteral("NOT IN ('O''Brien', 'Smith, John')"));

    // With no name ticked the result is empty, so a caller must test for that before putting a
    // column name in front of it.
    Criteria noAnalyst(QString(), QString(), false, false, {named(QStringLiteral("Lee"), false)});
    EXPECT_EQ(MakeAnalystInList(true, &noAnalyst), QString());

    // The second id holds quotes and parentheses. With each quote doubled it remains a single
    // string literal and can't end the list early.
    Criteria ids(
        QString(), QString(), false, false,
        {named(QStringLiteral("{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}")), named(QStringLiteral("x') or ('1' = '1"))});
    // Unlike the analyst list, these two return the column name as well, with a blank in front.
    EXPECT_EQ(MakeTenantOrgInList(true, false, &ids),
              QStringLiteral(" OrganizationId IN ('{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}', 'x'') or (''1'' = ''1')"));
    EXPECT_EQ(MakeBranchInList(false, &ids),
              QStringLiteral(" BranchId NOT IN ('{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}', 'x'') or (''1'' = ''1')"));
}

TEST(ReportQueryCriteria, AppendedConditionsOnlyForARestrictingSelection)
{
    struct Case
    {
        const char* name;
        bool rangeType;
        bool allTicked;
        QList<Row> rows;
        const char* expected;
    };
    // The lists name HdbMainData while the call passes FM_Genin, so the expected texts also show
    // that a row's own table wins over the given one. A ticked "All" row cancels the ticks on the
    // years below it.
    const Case cases[] = {
        {"two years", false, false, {code(2019), code(2020), code(2021, false)}, " HdbMainData.Year IN (2019, 2020)"},
        {"ticked All row", false, true, {code(2019), code(2020)}, ""},
        // Nothing ticked at all means no restriction, not "IN ()".
        {"nothing ticked", false, false, {code(2019, false), code(2020, false)}, ""},
        {"range rows",
         true,
         false,
         {range(0, 34), range(64, 0)},
         " ((HdbMainData.Year <= 34) or (HdbMainData.Year > 64))"},
        {"range rows unticked", true, false, {range(0, 34, false)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Criteria list(QStringLiteral("HdbMainData"), QStringLiteral("Year"), c.rangeType, c.allTicked, c.rows);
        QString connector;
        QString where = QStringLiteral(" where");
        AddCriteriaWhereFromCds(&list, QStringLiteral("FM_Genin"), connector, where);
        EXPECT_EQ(where, QStringLiteral(" where") + QLatin1String(c.expected));
        // The connector becomes " and" only when a condition was added. Criteria can therefore be
        // chained through the same two strings, and one that doesn't restrict leaves no dangling
        // "and".
        EXPECT_EQ(connector, *c.expected ? QStringLiteral(" and") : QString());
        // CriterionRestricts has to agree with the text: true exactly when a condition is written.
        EXPECT_EQ(CriterionRestricts(&list), *c.expected != 0);
    }

    // Without a table of its own the row's column takes the given table.
    Criteria practice(QString(), QStringLiteral("TypeOfBusiness"), false, false, {code(2)});
    // A connector that is already set is written in front of the condition, in the caller's
    // spelling.
    QString connector = QStringLiteral(" AND");
    QString where;
    AddCriteriaWhereFromCds(&practice, QStringLiteral("FM_Genin"), connector, where);
    EXPECT_EQ(where, QStringLiteral(" AND FM_Genin.TypeOfBusiness IN (2)"));
}

TEST(ReportQueryCriteria, PracticeCodesAddUpToOneCodeOfAtMostFifteen)
{
    struct Case
    {
        QList<Row> rows;
        bool allTicked;
        const char* expected;
    };
    // The ticked codes are added into one value: 1 + 2 gives 3, and 8 + 4 + 2 + 1 gives 15, the
    // highest sum accepted. 8 + 16 = 24 is above that and yields no condition, as does a sum of 0
    // when nothing is ticked. The text starts with " and" even though the connector passed in is
    // empty, and the column comes without its table.
    const Case cases[] = {
        {{code(1), code(2), code(4, false)}, false, " and CropType IN (3)"},
        {{code(8), code(4), code(2), code(1)}, false, " and CropType IN (15)"},
        {{code(8), code(16)}, false, ""},
        {{code(1), code(2)}, true, ""},
        {{code(1, false)}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Criteria practice(QStringLiteral("CP_Genin"), QStringLiteral("CropType"), false, c.allTicked, c.rows);
        QString connector;
        QString where;
        AddSummedCodeWhere(&practice, connector, where);
        EXPECT_EQ(where, QLatin1String(c.expected));
    }
}

TEST(ReportQueryCriteria, FarmNumbersStatesSortsAndAnalysisTypes)
{
    // Both ends are included here, unlike in the range conditions above. A number of 0 or a
    // negative lower one means no bound on that side.
    EXPECT_EQ(MakeFbmFarmIdRange(0, 0), QString());
    EXPECT_EQ(MakeFbmFarmIdRange(-5, 0), QString());
    EXPECT_EQ(MakeFbmFarmIdRange(100, 0), QStringLiteral("(FbmFarmID >= 100)"));
    EXPECT_EQ(MakeFbmFarmIdRange(0, 200), QStringLiteral("(FbmFarmID <= 200)"));
    EXPECT_EQ(MakeFbmFarmIdRange(100, 200), QStringLiteral("((FbmFarmID >= 100) AND (FbmFarmID <= 200))"));

    // StateCode from `left`, CountyCode from `right`.
    Criteria places(QString(), QString(), false, false,
                    {{QStringLiteral("MN, Carver"), true, 27, true, 5},
                     {QStringLiteral("IA"), true, 19, true, 0},
                     {QStringLiteral("WI"), false, 55, true, 0}});
    EXPECT_EQ(
        MakeStateCountyWhere(&places),
        QStringLiteral("(((HdbMainData.State = 27) AND (HdbMainData.County = 5)) OR ((HdbMainData.State = 19)))"));

    TClientDataSet sorts;
    sorts.FieldDefs().Add(QStringLiteral("Include_Checked"), ftBoolean);
    sorts.FieldDefs().Add(QStringLiteral("Exclude_Checked"), ftBoolean);
    sorts.FieldDefs().Add(QStringLiteral("HistoricCode"), ftInteger);
    sorts.CreateDataSet();
    // 101 and 103 are ticked for inclusion, 102 and 104 for exclusion; 105 has neither tick and
    // must affect neither condition.
    for (auto [include, exclude, codeValue] : {std::tuple{true, false, 101},
                                               {false, true, 102},
                                               {true, false, 103},
                                               {false, true, 104},
                                               {false, false, 105}}) {
        sorts.Append();
        sorts.FieldByName(QStringLiteral("Include_Checked"))->SetAsBoolean(include);
        sorts.FieldByName(QStringLiteral("Exclude_Checked"))->SetAsBoolean(exclude);
        sorts.FieldByName(QStringLiteral("HistoricCode"))->SetAsInteger(codeValue);
        sorts.Post();
    }
    // Which stored lists each condition takes, run on the lists: a code
    // matches whole, with or without blanks in the list.
    TSqlConnection lists;
    lists.Open(QStringLiteral(":memory:"));
    lists.ExecSQL(QStringLiteral("create table FM_GENIN (Name text, SpecialSortList text)"));
    // "5101;" ends with a wanted code and "1031;" begins with one, so a plain substring search
    // would take both by mistake. The list holding only ";" has no code at all.
    const char* stored[][2] = {{"plain", "101;"},        {"longer code", "5101;"},   {"blanks", "104; 101;"},
                               {"lead blank", " 103;"},  {"tail code", "1031; 99;"}, {"second", "99;102;"},
                               {"blank second", "99; 102;"}, {"none", ";"}};
    for (const auto& row : stored)
        lists.ExecSQL(QStringLiteral("insert into FM_GENIN values (?, ?)"),
                      {QLatin1String(row[0]), QLatin1String(row[1])});
    // Runs the condition instead of comparing its text, so the SQL may be reworded as long as it
    // picks the same rows. Ordering by rowid returns the names in the order they were inserted.
    const auto taken = [&](const QString& where) {
        QStringList names;
        SqlStatement q(lists, QStringLiteral("select Name from FM_GENIN where ") + where + QStringLiteral(" order by rowid"));
        while (q.step())
            names << q.columnText(0);
        return names;
    };
    // One ticked code is enough to be taken. "blanks" is among the results although it also holds
    // 104, because the include condition ignores the exclude ticks.
    EXPECT_EQ(taken(MakeSpecialSortWhere(QStringLiteral("fm_genin"), true, &sorts)),
              (QStringList{"plain", "blanks", "lead blank"}));
    // One excluded code is enough to drop a list: "blanks" goes because of 104, both "second"
    // lists because of 102. The list without codes stays.
    EXPECT_EQ(taken(MakeSpecialSortWhere(QString(), false, &sorts)),
              (QStringList{"plain", "longer code", "lead blank", "tail code", "none"}));
    ClearIncludeExcludeChecks(&sorts);
    EXPECT_FALSE(AnyIncludeExcludeChecked(true, &sorts));
    EXPECT_EQ(MakeSpecialSortWhere(QString(), true, &sorts), QString());

    // For type 0 the flag decides between that type alone and types 0 and 1 together. Types 3 and
    // 5 lead to the same condition, and type 2 is refused with an exception instead of giving an
    // empty, unrestricted text.
    EXPECT_EQ(MakeAnalysisTypeWhere(0, true), QStringLiteral("HdbMainData.AnalysisType = 0"));
    EXPECT_EQ(MakeAnalysisTypeWhere(0, false), QStringLiteral("HdbMainData.AnalysisType IN (0, 1)"));
    EXPECT_EQ(MakeAnalysisTypeWhere(3, true), MakeAnalysisTypeWhere(5, false));
    EXPECT_EQ(MakeAnalysisTypeWhere(8, false), QStringLiteral("HdbMainData.AnalysisType = 8"));
    EXPECT_THROW(MakeAnalysisTypeWhere(2, true), Exception);
}

TEST(ReportQueryCriteria, SelectionChecksAndDescriptions)
{
    Criteria kinds(
        QString(), QString(), false, false,
        {named(QStringLiteral("Beef")), named(QStringLiteral("Hog"), false), named(QStringLiteral("Dairy"))});
    EXPECT_TRUE(SomeItemsChecked(&kinds));
    EXPECT_EQ(CheckedDescriptions(&kinds), QStringLiteral("Beef; Dairy"));
    // Whichever flag is passed, no item counts as ticked afterwards, so the earlier ticks on Beef
    // and Dairy are gone. The cursor is back on the first row.
    ResetCheckedRows(&kinds, true);
    EXPECT_FALSE(SomeItemsChecked(&kinds));
    EXPECT_EQ(CheckedDescriptions(&kinds), QString());
    EXPECT_EQ(kinds.RecNo(), 1);
    ResetCheckedRows(&kinds, false);
    EXPECT_FALSE(SomeItemsChecked(&kinds));
    EXPECT_FALSE(CriterionRestricts(&kinds));
    // A missing list counts as one with nothing ticked.
    EXPECT_FALSE(SomeItemsChecked(nullptr));
}

TEST(ReportQueryCriteria, DialectsDifferInTheirTextsAndCheckTheTicketIds)
{
    const QString tenant = QStringLiteral("{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}");
    const QString organization = QStringLiteral("{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}");
    const SqlDialect local = SqlDialect::Local();
    const SqlDialect server = SqlDialect::Server(tenant, organization);
    // Truth is tested as "<> 0" and not "= 1", so any stored value other than 0 counts as true.
    EXPECT_EQ(BoolCompareText(local, true), QStringLiteral("<> 0"));
    EXPECT_EQ(BoolCompareText(server, false), QStringLiteral("= 0"));
    // The two dialects can differ by one in the last digit: 1.2346 scaled is 1234.6, which int
    // cuts to 1234 and round raises to 1235. The inner parentheses make sure the whole expression
    // is scaled.
    EXPECT_EQ(local.ScaledByThousand(QStringLiteral("a/b")), QStringLiteral("int((a/b) * 1000)"));
    EXPECT_EQ(server.ScaledByThousand(QStringLiteral("a/b")), QStringLiteral("round((a/b) * 1000, 0)"));
    EXPECT_EQ(local.TenantClause(), QString());
    // The clause starts with a blank and has no "and", so the caller supplies the connector. The
    // local dialect returns an empty text, which must not be given one.
    EXPECT_EQ(server.TenantClause(),
              QStringLiteral(" HdbMainData.TenantId = '") + tenant +
                  QStringLiteral("' and HdbMainData.OrganizationId = '") + organization + QLatin1Char('\''));
    EXPECT_EQ(local.AnalystColumn(), QStringLiteral("AnalystName"));
    EXPECT_EQ(server.AnalystColumn(), QStringLiteral("PrimaryBankerName"));

    // An empty id, a valid id with more text behind it, and an id without its braces. The ids
    // become part of the clause text, so the whole string has to fit the form, and each bad value
    // is tried in both positions.
    for (const QString& bad : {QString(), QStringLiteral("{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}' or '1'='1"),
                               QStringLiteral("5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11")}) {
        EXPECT_THROW(SqlDialect::Server(bad, organization), Exception) << bad.toStdString();
        EXPECT_THROW(SqlDialect::Server(tenant, bad), Exception) << bad.toStdString();
    }
    // A column name stands in the SQL without quotes, so doubling quotes can't protect it; a name
    // that isn't a plain identifier is refused when the dialect is made.
    EXPECT_THROW(SqlDialect::Local(QStringLiteral("AnalystName; drop table x")), Exception);

    RecordingMessageSink messages;
    FixedRankingDbProgramState state(messages);
    state.ticket = std::make_unique<TLdplusControlTicketInfo>();
    // A ticket by itself doesn't select the server dialect. Until webEdition is set, its missing
    // ids are not a reason to throw.
    EXPECT_FALSE(SqlDialect::ForProgram(state).IsServer());
    state.webEdition = true;
    state.ticket->SetTenantId(tenant);
    state.ticket->SetOrganizationId(QStringLiteral("not an id"));
    // A bad id in the ticket throws and does not fall back to the local dialect, whose empty
    // tenant clause would let the query run over all tenants.
    EXPECT_THROW(SqlDialect::ForProgram(state), Exception);
    state.ticket->SetOrganizationId(organization);
    EXPECT_EQ(SqlDialect::ForProgram(state).TenantClause(), server.TenantClause());
}
