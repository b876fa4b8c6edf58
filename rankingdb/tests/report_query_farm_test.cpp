// The whole-farm queries, the sort-item query and the benchmark farm
// selection: their texts where the Parts fix them, and the farm-years they
// select on a database of known farm-years, in both dialects (the web
// edition's texts run on the embedded engine too).
#include <functional>

#include "rankingdb/queries/report_query_criteria.h"
#include "rankingdb/tests/report_query_test_base.h"

namespace {

using Selection = std::function<void(TdmVelmorDbClient&)>;

// One selection and the farm-years it should leave. The rows are filled by position, so the
// optional fields at the end can be omitted but not skipped: farm numbers have to spell out
// `analysts` first.
struct Scenario
{
    const char* name;
    Selection select;
    // Chooses the kind of farm-year: 0 gives the ordinary ones, 7 those with balance sheets only
    // and 8 the commercial borrowers. The expected names of the three kinds don't overlap.
    int dataSource = 0;
    // When true, C20 drops out of the ordinary farm-years, because the statement then also
    // requires AnalysisType = 0.
    bool analysisOnly = false;
    QList<const char*> expected;
    // The scenario restricts analysts, which the panel view does not read.
    bool analysts = false;
    // Lower and upper farm number. Both at 0 set no limit; 150 to 300 leaves B19 and C20.
    int minId = 0;
    int maxId = 0;
};

// Sets one of the two marks of a special sort and leaves the other as it is, so the marks must be
// cleared between uses. Edit acts on the current row, which is why the code is located first.
void includeSort(TDataSet* sorts, int code, bool include)
{
    ASSERT_TRUE(sorts->Locate(QStringLiteral("HistoricCode"), code));
    sorts->Edit();
    sorts->FieldByName(include ? QStringLiteral("Include_Checked") : QStringLiteral("Exclude_Checked"))
        ->SetAsBoolean(true);
    sorts->Post();
}

// Brings the lists the scenarios use back to their unrestricted state. A scenario that uses a
// further list needs it added here, or its choice carries over into the next one.
void resetSelections(TdmVelmorDbClient& c)
{
    for (TDataSet* list : {c.RunTimeOptions().RTcdsRepOptYears(), c.RunTimeOptions().RTcdsRepOptAnalysts(),
                           c.RunTimeOptions().RTcdsRepOptStCnty(), c.RunTimeOptions().RTcdsRepOptGroups(),
                           c.RunTimeOptions().RTcdsRepOptBranchInfo(), c.RunTimeOptions().RTcdsRepOptFmAcres(),
                           c.RunTimeOptions().RTcdsRepOptFmType()})
        ResetCheckedRows(list, true);
    ClearIncludeExcludeChecks(c.RunTimeOptions().RTcdsRepOptFmSpSorts());
}

} // namespace

// Adds the translation of farm-year names into sorted keys, with the option of keeping only those
// that the web edition's group may see.
class ReportQueryFarmTest : public ReportQueryTest
{
protected:
    QStringList namesToKeys(const QList<const char*>& names, bool groupAOnly) const
    {
        QStringList list;
        for (const char* name : names) {
            // Looks the name up within a string of the farm-years of group A. The names are three
            // characters long and parted by blanks, so none matches across two neighbours. A new
            // farm-year of that group has to be entered here as well.
            if (!groupAOnly || QByteArray("A19 C20 E20 G21 H21").contains(name))
                list << key(name);
        }
        // The keys are sorted and not the names, since the result is compared by position with
        // what the statements return.
        std::sort(list.begin(), list.end());
        return list;
    }
};

// Fixes the complete text for one simple case in each dialect, then runs it to show that it
// selects the right rows.
TEST_F(ReportQueryFarmTest, WholeFarmTableOfTheWorkedShape)
{
    openDatabase();
    const QString sql = BuildFarmTableReportSql(SqlDialect::Local(), source(), QStringLiteral("FM_Begbs"), 0, nullptr,
                                                nullptr, 0, 0, 0, 0, true, true, QString());
    EXPECT_EQ(sql,
              QStringLiteral("Select HdbMainData.OrganizationId, HdbMainData.Year, FM_Begbs.* from HdbMainData, "
                             "FM_Begbs where HdbMainData.AnalysisType = 0 and HdbMainData.DeleteData = 0 and "
                             "HdbMainData.HdbMainDataId = FM_Begbs.HdbMainDataId order by FM_Begbs.HdbMainDataId"));
    EXPECT_EQ(run(sql), keysOf({"A19", "B19", "D20"}));

    // The web text has the same shape with the tenant columns added in front and the tenant and
    // organization tested first. That narrows A19, B19 and D20 to A19.
    const QString web = BuildFarmTableReportSql(groupADialect(), source(), QStringLiteral("FM_Begbs"), 0, nullptr,
                                                nullptr, 0, 0, 0, 0, true, true, QString());
    EXPECT_EQ(web,
              QStringLiteral("Select HdbMainData.TenantId, HdbMainData.OrganizationId, HdbMainData.BranchId, "
                             "HdbMainData.Year, FM_Begbs.* from HdbMainData, FM_Begbs where "
                             "HdbMainData.TenantId = '") +
                  kTenant1 + QStringLiteral("' and HdbMainData.OrganizationId = '") + kOrgA +
                  QStringLiteral("' and HdbMainData.AnalysisType = 0 and HdbMainData.DeleteData = 0 and "
                                 "HdbMainData.HdbMainDataId = FM_Begbs.HdbMainDataId order by FM_Begbs.HdbMainDataId"));
    EXPECT_EQ(run(web), keysOf({"A19"}));

    // HdbMainData itself: no tenant columns, no join.
    const QString own = BuildFarmTableReportSql(groupADialect(), source(), QStringLiteral("hdbmaindata"), 0, nullptr,
                                                nullptr, 0, 0, 7, 0, true, true, QString());
    EXPECT_TRUE(own.startsWith(QStringLiteral("Select HdbMainData.* from HdbMainData where HdbMainData.TenantId")));
    EXPECT_FALSE(own.contains(QStringLiteral(".HdbMainDataId = ")));
    EXPECT_EQ(run(own), keysOf({"H21"}));
}

// Runs each selection through up to four builders in both dialects, so that they can't drift apart
// in how they read the same lists.
TEST_F(ReportQueryFarmTest, EveryFarmSelectionReturnsTheFarmYearsItsCriteriaImply)
{
    TdmVelmorDbClient& c = openDatabase();
    const Scenario scenarios[] = {
        {"no criterion, analyses only", [](TdmVelmorDbClient&) {}, 0, true, {"A19", "B19", "D20"}},
        {"no criterion, every analysis", [](TdmVelmorDbClient&) {}, 0, false, {"A19", "B19", "C20", "D20"}},
        {"one year",
         [](TdmVelmorDbClient& c) { tick(c.RunTimeOptions().RTcdsRepOptYears(), "Year", {2020}); },
         0,
         false,
         {"C20", "D20"}},
        {"an analyst with an apostrophe",
         [](TdmVelmorDbClient& c) {
             // The apostrophe has to be doubled inside the SQL text. Left single, it would end the
             // string early and the statement would fail.
             tick(c.RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName", {QStringLiteral("O'Brien")});
         },
         0,
         false,
         {"A19", "C20"},
         true},
        {"an analyst with a comma",
         [](TdmVelmorDbClient& c) {
             // The comma is part of the name. Treated as a separator it would make two analysts,
             // neither of whom exists.
             tick(c.RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName", {QStringLiteral("Smith, John")});
         },
         8,
         false,
         {"F21"},
         true},
        {"a county and a whole state",
         [](TdmVelmorDbClient& c) {
             tick(c.RunTimeOptions().RTcdsRepOptStCnty(), "CombinedCode", {27053, 19007});
         },
         0,
         false,
         {"A19", "C20", "D20"}},
        {"a group",
         [](TdmVelmorDbClient& c) { tick(c.RunTimeOptions().RTcdsRepOptGroups(), "LdPlusOrgId", {kOrgB}); },
         0,
         false,
         {"B19"}},
        {"acres over 250 up to 500",
         [](TdmVelmorDbClient& c) { tick(c.RunTimeOptions().RTcdsRepOptFmAcres(), "SubCategoryID", {3}); },
         0,
         false,
         {"A19"}},
        {"acres up to 100 or over 1,000 to 2,000",
         [](TdmVelmorDbClient& c) {
             // The bands have to be alternatives, since no farm has at most 100 and more than
             // 1,000 acres at once. A19 lies between them and drops out.
             tick(c.RunTimeOptions().RTcdsRepOptFmAcres(), "SubCategoryID", {1, 5});
         },
         0,
         false,
         {"B19", "C20"}},
        {"dairy farms",
         [](TdmVelmorDbClient& c) { tick(c.RunTimeOptions().RTcdsRepOptFmType(), "SubCategoryID", {2}); },
         0,
         false,
         {"B19", "D20"}},
        {"nothing ticked in a list restricts nothing",
         [](TdmVelmorDbClient& c) { tick(c.RunTimeOptions().RTcdsRepOptFmType(), "SubCategoryID", {}); },
         0,
         false,
         {"A19", "B19", "C20", "D20"}},
        {"a special sort included",
         [](TdmVelmorDbClient& c) { includeSort(c.RunTimeOptions().RTcdsRepOptFmSpSorts(), 101, true); },
         0,
         false,
         {"A19", "D20"}},
        {"a special sort excluded",
         [](TdmVelmorDbClient& c) { includeSort(c.RunTimeOptions().RTcdsRepOptFmSpSorts(), 101, false); },
         0,
         false,
         {"B19", "C20"}},
        {"farm numbers", [](TdmVelmorDbClient&) {}, 0, false, {"B19", "C20"}, false, 150, 300},
        {"balance sheets only", [](TdmVelmorDbClient&) {}, 7, false, {"H21"}},
        {"commercial borrowers", [](TdmVelmorDbClient&) {}, 8, true, {"F21", "G21"}},
    };
    for (const Scenario& s : scenarios) {
        for (bool web : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (web ? " (web edition)" : ""));
            // Done for each dialect and before select(), so the second pass starts from the same
            // state as the first.
            resetSelections(c);
            s.select(c);
            const SqlDialect dialect = web ? groupADialect() : SqlDialect::Local();
            // The web dialect sees one group only, so the names outside it are removed. A scenario
            // such as the group of B19 then expects an empty result.
            const QStringList expected = namesToKeys(s.expected, web);
            EXPECT_EQ(run(BuildFarmTableReportSql(dialect, source(), QStringLiteral("FM_Genin"), 0, nullptr, nullptr,
                                                  s.minId, s.maxId, s.dataSource, 0, s.analysisOnly, true, QString())),
                      expected);
            EXPECT_EQ(run(BuildFarmSortItemSql(dialect, source(), QStringLiteral("FM_Genin"),
                                               c.RunTimeOptions().RTcdsRepOptFmAcres(), nullptr, s.minId, s.maxId,
                                               s.dataSource, s.analysisOnly, control)),
                      expected);
            // The builder takes both as references. They only satisfy the call here; the test of
            // the benchmark selection checks their values.
            int count = 0;
            bool hasCriteria = false;
            EXPECT_EQ(run(BuildBenchFarmSelectSql(dialect, source(), QStringLiteral("FM_Genin"), nullptr, s.minId,
                                                  s.maxId, s.dataSource, s.analysisOnly, count, hasCriteria)),
                      expected);
            if (!s.analysts) {
                EXPECT_EQ(run(BuildFarmIdViewSql(dialect, source(), QStringLiteral("FM_Genin"), 0, nullptr,
                                                 c.RunTimeOptions().RTcdsRepOptYears(), QString(), true, s.analysisOnly,
                                                 0, s.dataSource, s.minId, s.maxId)),
                          expected);
            }
        }
    }
}

// Shows that source 8 brings in C_N_I_Info whether or not a valuation method is chosen, while the
// extra column and condition depend on the method.
TEST_F(ReportQueryFarmTest, CommercialValuationJoinsTheCommercialTable)
{
    openDatabase();
    struct Case
    {
        int valMethod;
        QList<const char*> expected;
        bool column;
    };
    // Method 0 means either one and returns both borrowers. Methods 1 and 2 split them into F21
    // and G21.
    const Case cases[] = {{0, {"F21", "G21"}, false}, {1, {"F21"}, true}, {2, {"G21"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valMethod);
        const QString sql = BuildFarmTableReportSql(SqlDialect::Local(), source(), QStringLiteral("FM_Genin"), 0,
                                                    nullptr, nullptr, 0, 0, 8, c.valMethod, true, true, QString());
        EXPECT_TRUE(sql.contains(QStringLiteral(" from HdbMainData, FM_Genin, C_N_I_Info where")));
        EXPECT_EQ(sql.contains(QStringLiteral(", C_N_I_Info.RatioValutationMethod from")), c.column);
        EXPECT_EQ(sql.contains(QStringLiteral("(C_N_I_Info.RatioValutationMethod = ")), c.column);
        EXPECT_EQ(run(sql), namesToKeys(c.expected, false));
    }
}

TEST_F(ReportQueryFarmTest, CommercialStressTestReadsTheCommercialCriteria)
{
    TdmVelmorDbClient& c = openDatabase();
    // The builders take their criteria according to the current report type, so it has to be set
    // before a statement is built.
    database->SetCurrentRepType(kCnIStressRepType);
    // Debt to equity of the commercial statement, restricted to "up to 10%".
    tick(c.RunTimeOptions().RTcdsRepOptCnI_DtoE(), "SubCategoryID", {1});
    // Ticked only to show that it has no effect: the farm's own ratio would bring in FM_Guide,
    // which must not appear in this report.
    tick(c.RunTimeOptions().RTcdsRepOptFmDtoA(), "SubCategoryID", {1});
    // Puts the two borrowers on either side of the 10% limit: 5 for F21 passes and 50 for G21, set
    // next, does not.
    fixture.exec(QStringLiteral("update C_N_I_Info set DebtToEquity = 5 where HdbMainDataId = ?"), {key("F21")});
    fixture.exec(QStringLiteral("update C_N_I_Info set DebtToEquity = 50 where HdbMainDataId = ?"), {key("G21")});
    const QString sql = BuildFarmTableReportSql(SqlDialect::Local(), source(), QStringLiteral("FM_Genin"), 0, nullptr,
                                                nullptr, 0, 0, 8, 0, true, true, QString());
    EXPECT_TRUE(sql.contains(QStringLiteral("C_N_I_Info.DebtToEquity")));
    EXPECT_FALSE(sql.contains(QStringLiteral("FM_Guide")));
    EXPECT_EQ(run(sql), keysOf({"F21"}));

    // Starts above zero to show that the builder adds to the count. One criterion column makes 6.
    int count = 5;
    bool hasCriteria = false;
    const QString bench = BuildBenchFarmSelectSql(SqlDialect::Local(), source(), QStringLiteral("FM_Genin"), nullptr, 0,
                                                  0, 8, true, count, hasCriteria);
    EXPECT_EQ(count, 6);
    EXPECT_TRUE(hasCriteria);
    EXPECT_EQ(run(bench), keysOf({"F21"}));
}

// Checks the from list and the columns when a sort row brings in other tables, and when it brings
// in none.
TEST_F(ReportQueryFarmTest, SortColumnsAndTheirExtraConditions)
{
    TdmVelmorDbClient& c = openDatabase();
    // A net-return band that only counts for farms valued at cost: the sort
    // column comes from FM_PrfLq and its condition from FM_Genin.
    TClientDataSet* sort = c.RunTimeOptions().RTcdsRepOptFmNetRet();
    sort->First();
    sort->Next();
    sort->Edit();
    sort->FieldByName(QStringLiteral("ColumnDesc"))->SetAsString(QStringLiteral("CostNetFmIncPlusWages"));
    // Switches on the condition held in the next two fields. While this is false, the table and
    // text in them are not used.
    sort->FieldByName(QStringLiteral("OnlyIncludeIf"))->SetAsBoolean(true);
    sort->FieldByName(QStringLiteral("IncludeWhereTbl"))->SetAsString(QStringLiteral("FM_Genin"));
    sort->FieldByName(QStringLiteral("IncludeWhereStr"))->SetAsString(QStringLiteral("SorvikBsValuationMethod > 0"));
    sort->Post();
    tick(c.RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName", {QStringLiteral("O'Brien")});
    const QString sql =
        BuildFarmTableReportSql(SqlDialect::Local(), source(), QStringLiteral("FM_Begbs"), kFarmNetReturnColCode, sort,
                                nullptr, 0, 0, 0, 0, false, true, QString());
    EXPECT_TRUE(sql.contains(QStringLiteral(", FM_PrfLq.CostNetFmIncPlusWages AS ")));
    // FM_Genin is needed for the condition alone, so one of its columns is selected under the
    // alias placeholder.
    EXPECT_TRUE(sql.contains(QStringLiteral(", FM_Genin.HdbMainDataId as placeholder from ")));
    EXPECT_TRUE(sql.contains(QStringLiteral(" where AnalystName IN ('O''Brien') and "
                                            "FM_Genin.SorvikBsValuationMethod > 0 and")));
    EXPECT_EQ(run(sql), keysOf({"A19", "C20"}));

    // A sort row whose column is the main table's own adds no column.
    sort->First();
    // Positions the list anew on the second row, so the edit doesn't depend on where the list
    // stood after the builder had used it.
    sort->Next();
    sort->Edit();
    sort->FieldByName(QStringLiteral("DbTable"))->SetAsString(QStringLiteral("FM_Begbs"));
    sort->FieldByName(QStringLiteral("ColumnDesc"))->SetAsString(QStringLiteral("CashAndChecking"));
    sort->FieldByName(QStringLiteral("OrderDesc"))->SetAsString(QStringLiteral("CashAndChecking"));
    sort->FieldByName(QStringLiteral("OnlyIncludeIf"))->SetAsBoolean(false);
    sort->Post();
    const QString own = BuildFarmTableReportSql(SqlDialect::Local(), source(), QStringLiteral("FM_Begbs"), 105, sort,
                                                nullptr, 0, 0, 0, 0, false, true, QString());
    // Both the sort column and the main table are FM_Begbs, and the extra condition is off, so no
    // third table may appear. The statement is printed if the check fails.
    EXPECT_TRUE(own.contains(QStringLiteral("FM_Begbs.* from HdbMainData, FM_Begbs where"))) << own.toStdString();
}

// Sorting by year replaces the sort column for one statement. The caller's list must come out with
// its values and state unchanged, since other statements read it too.
TEST_F(ReportQueryFarmTest, SortItemByYearLeavesTheSortListAsItWas)
{
    TdmVelmorDbClient& c = openDatabase();
    TClientDataSet* sort = c.RunTimeOptions().RTcdsRepOptFmAcres();
    control.reportcolcode = kSortByYearColCode;
    const QString sql = BuildFarmSortItemSql(SqlDialect::Local(), source(), QStringLiteral("FM_Genin"), sort, nullptr,
                                             0, 0, 0, false, control);
    // Year stands under both aliases, because there is no net-income list and the sort column is
    // replaced by the year.
    EXPECT_TRUE(sql.startsWith(QStringLiteral("Select HdbMainData.HdbMainDataId, HdbMainData.Year AS TheSortByItem, "
                                              "HdbMainData.Year AS TheNetIncItem, HdbMainData.OrganizationId, "
                                              "HdbMainData.Year from HdbMainData, FM_Genin where")));
    sort->First();
    EXPECT_EQ(sort->FieldByName(QStringLiteral("DbTable"))->AsString(), QStringLiteral("FM_Genin"));
    EXPECT_EQ(sort->FieldByName(QStringLiteral("ColumnDesc"))->AsString(), QStringLiteral("TotalCropAcres"));
    // The list must not be left in edit mode, or a later caller would meet a half-finished change.
    EXPECT_EQ(sort->State(), dsBrowse);
    EXPECT_EQ(run(sql, "TheSortByItem"), (QStringList{QStringLiteral("2019"), QStringLiteral("2020")}));

    // A sort row without a table is a column of the main table.
    sort->Edit();
    sort->FieldByName(QStringLiteral("DbTable"))->SetAsString(QString());
    sort->Post();
    // With an ordinary column code the sort row is read as it stands. Its empty table name falls
    // back to FM_Genin, the main table of the statement, and must still be empty afterwards.
    control.reportcolcode = 104;
    const QString own = BuildFarmSortItemSql(SqlDialect::Local(), source(), QStringLiteral("FM_Genin"), sort,
                                             c.RunTimeOptions().RTcdsRepOptFmType(), 0, 0, 0, true, control);
    EXPECT_TRUE(own.contains(QStringLiteral(", FM_Genin.TotalCropAcres AS TheSortByItem, "
                                            "FM_PrfLq.TypeOfFarmByIncome AS TheNetIncItem")));
    EXPECT_EQ(sort->FieldByName(QStringLiteral("DbTable"))->AsString(), QString());
    EXPECT_EQ(run(own, "TheNetIncItem"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// The count and the flag are passed by reference and behave differently: the count is added to,
// the flag is set afresh.
TEST_F(ReportQueryFarmTest, BenchmarkSelectionCountsItsCriteriaColumns)
{
    TdmVelmorDbClient& c = openDatabase();
    int count = 3;
    // Starts as true so that the check below proves the builder clears it when there are no
    // criteria.
    bool hasCriteria = true;
    const QString none = BuildBenchFarmSelectSql(SqlDialect::Local(), source(), QStringLiteral("FM_Genin"), nullptr, 0,
                                                 0, 0, true, count, hasCriteria);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(hasCriteria);
    EXPECT_EQ(none,
              QStringLiteral("Select HdbMainData.HdbMainDataId, HdbMainData.AnalysisType, HdbMainData.Year "
                             "from HdbMainData where HdbMainData.AnalysisType = 0 and "
                             "HdbMainData.DeleteData = 0"));

    tick(c.RunTimeOptions().RTcdsRepOptFmType(), "SubCategoryID", {1});
    // Two bands of one list are ticked, but they test the same column. With the farm type that
    // makes two columns, so the count goes from 3 to 5.
    tick(c.RunTimeOptions().RTcdsRepOptFmAcres(), "SubCategoryID", {3, 5});
    const QString two =
        BuildBenchFarmSelectSql(groupADialect(), source(), QStringLiteral("FM_Genin"),
                                c.RunTimeOptions().RTcdsRepOptFmNetRet(), 0, 0, 0, false, count, hasCriteria);
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(hasCriteria);
    // The net-income column precedes the criteria columns and is not part of the count.
    EXPECT_TRUE(two.contains(QStringLiteral(", FM_PrfLq.NetFmIncBeforeExtraordinaryItems AS TheNetIncItem, "
                                            "HdbMainData.Year, FM_PrfLq.TypeOfFarmByIncome, "
                                            "FM_Genin.TotalCropAcres from")));
    EXPECT_TRUE(two.contains(QStringLiteral(" where HdbMainData.TenantId = '")));
    EXPECT_EQ(run(two), keysOf({"A19", "C20"}));
}

// The year count view decides which files appear, and the panel table only fills in data where it
// has some.
TEST_F(ReportQueryFarmTest, PanelTablesKeepEveryFarmOfTheYearCountView)
{
    TdmVelmorDbClient& c = openDatabase();
    // Holds one row for each file with its number of years. It has to exist before the panel
    // statement runs, which joins it by name.
    makeView("Pd_FmCount_T", QStringLiteral("select FileId, count(*) as YrCount from HdbMainData group by FileId"));
    tick(c.RunTimeOptions().RTcdsRepOptYears(), "Year", {2019});
    const QString sql = BuildPanelTableSql(SqlDialect::Local(), source(), QStringLiteral("FM_Genin"), 0, nullptr, 0, 0,
                                           QStringLiteral("Pd_FmCount_T"), QString());
    // The right join is what keeps files without a matching farm-year. The year condition sits
    // inside the bracketed part, so it empties their columns and does not remove them.
    EXPECT_TRUE(sql.endsWith(QStringLiteral(") A right join Pd_FmCount_T on A.FileId = Pd_FmCount_T.FileId order by "
                                            "A.HdbMainDataId")));
    // Every file of the count view comes back; those without a 2019 row
    // with empty table columns.
    const QStringList rows = run(sql);
    EXPECT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.contains(key("A19")) && rows.contains(key("B19")) && rows.contains(QString()));

    // HdbMainData alone and nothing to test still makes a valid statement.
    ResetCheckedRows(c.RunTimeOptions().RTcdsRepOptYears(), true);
    EXPECT_EQ(run(BuildPanelTableSql(SqlDialect::Local(), source(), QStringLiteral("HdbMainData"), 0, nullptr, 0, 0,
                                     QStringLiteral("Pd_FmCount_T"), QString()))
                  .size(),
              8);
    // The view must be given as a plain name. The builder throws while composing the text, so
    // nothing of this argument reaches the database.
    EXPECT_THROW(BuildPanelTableSql(SqlDialect::Local(), source(), QStringLiteral("FM_Genin"), 0, nullptr, 0, 0,
                                    QStringLiteral("Pd_FmCount_T; drop table FileInfo"), QString()),
                 Exception);
}
