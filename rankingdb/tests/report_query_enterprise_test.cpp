// The crop and livestock enterprise queries and the livestock net-return
// filter: the enterprises and farm-years each selects on known rows, the
// forms the Parts fix (short and linked WHERE texts, group codes, the
// grown-after-cover-crop condition per dialect, HAVING in the tail or in the
// statement) and the rounding of the scaled net return per dialect.
#include <functional>

#include "rankingdb/queries/report_query_criteria.h"
#include "rankingdb/tests/report_query_test_base.h"

namespace {

// One row for CP_GENIN. The array in openWithEnterprises fills it by position, so a new field
// belongs at the end with a default, or the existing rows shift into the wrong columns. The
// defaults describe an ordinary enterprise: no cover crop, analysed and not deleted.
struct Crop
{
    const char* name;
    // Name of a farm-year, such as A19, which key() turns into the HdbMainDataId the enterprise
    // hangs on.
    const char* farm;
    int code;
    bool organic;
    int tenure;
    int practice;
    int tillage;
    // Also the source of the net return: the insert writes NetReturn as acres / 2, so c1 with 200
    // acres returns 100 and c3 with 80 returns 40. Changing an acreage therefore changes the
    // expected net returns too.
    double acres;
    int previous;
    // Special sort codes, each closed by a semicolon, as in "201;". A lone ";" is a list without
    // codes.
    const char* sorts;
    int grownAfterCover = 0;
    // A nonzero value also gives the row a fresh CombinedGroupGuid, while the other rows get a
    // null string. The cover-crop condition tests the flag and the group key together, so both
    // have to be set on the same row.
    int combinedWithCover = 0;
    int analysed = 1;
    int deleted = 0;
};

// One row for LV_GENIN, filled by position like Crop. Columns without a field here are constants
// in the insert: CopDivisor and EnterpriseAnalysis are 1 and DuplicateCount is 0.
struct Livestock
{
    const char* name;
    const char* farm;
    int code;
    // The value -1 marks a row without a contract. The tests set the report's contract code to -1
    // as well, and that leaves out l4, whose contract is 1.
    int contract;
    int gender;
    bool shared;
    // Written to PerHeadOrUnitDivisor, and a hundredfold to PerWeightDivisor, so both divisors of
    // a row are nonzero and a "<> 0" test on either keeps it.
    double heads;
    double netReturn;
    const char* sorts;
    int deleted = 0;
};

} // namespace

// Adds crop and livestock enterprises to the farm-years of the base fixture. A test first calls
// openWithEnterprises, which fills the two key maps; cropsOf and livestockOf then translate the
// short names into the generated keys that the statements return.
class ReportQueryEnterpriseTest : public ReportQueryTest
{
protected:
    // Opens the database and writes the enterprises (the cover-crop
    // columns exist once the database has been brought to its version).
    TdmVelmorDbClient& openWithEnterprises()
    {
        TdmVelmorDbClient& c = openDatabase();
        // Several rows differ from a plain match for crop 125 in one deciding point: c2 is
        // organic, c4 is another crop, c5 grew after a cover crop, c6 is deleted and c7 is not
        // analysed. What remains without further criteria is c1, c3 and c9, which is where the
        // expected lists start from.
        const Crop crops[] = {
            {"c1", "A19", 125, false, 1, 8, 1, 200, 432, "201;"},
            {"c2", "A19", 125, true, 2, 8, 1, 100, -1, ";"},
            {"c3", "B19", 125, false, 2, 9, 6, 80, 125, ";"},
            {"c4", "C20", 432, false, 1, 8, 1, 300, -1, ";"},
            {"c5", "D20", 125, false, 1, 8, 1, 120, -1, ";", 1, 1},
            {"c6", "E20", 125, false, 1, 8, 1, 50, -1, ";", 0, 0, 1, 1},
            {"c7", "C20", 125, false, 1, 8, 1, 60, -1, ";", 0, 0, 0},
            {"c9", "D20", 125, false, 3, 8, 1, 250, -1, ";"},
        };
        for (const Crop& crop : crops) {
            // The key is made new in each run, so tests can't spell it out. It is kept under the
            // row's short name and used again below as the foreign key of the expense row.
            const QString id = newKey();
            cropKeys[QLatin1String(crop.name)] = id;
            fixture.exec(
                QStringLiteral("insert into CP_GENIN (CP_GENIN_Guid, HdbMainDataId, CropHistoricCode, IsOrganic, "
                               "CropTenureCode, CropType, TillageSystem, NormalAcres, PreviousCrop, SpecialSortList, "
                               "GrownAfterCoverCrop, CombinedWithCoverCrop, CombinedGroupGuid, EnterpriseAnalysis, "
                               "DeleteEnterprise, NetReturn, DuplicateCount, Yield) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 100)"),
                {id, key(crop.farm), crop.code, crop.organic ? 1 : 0, crop.tenure, crop.practice, crop.tillage,
                 crop.acres, crop.previous, QLatin1String(crop.sorts), crop.grownAfterCover, crop.combinedWithCover,
                 crop.combinedWithCover ? newKey() : QString(), crop.analysed, crop.deleted, crop.acres / 2});
            // Statements that join CP_DIREX return an enterprise only if it has a row there, so
            // each crop gets one expense row. Without it the joined queries would come back empty
            // whatever their criteria.
            fixture.exec(QStringLiteral("insert into CP_DIREX (CP_DIREX_Guid, CP_GENIN_Guid, ExpenseHistoricCode, "
                                        "ExpenseValue) values (?, ?, 5030, 10)"),
                         {newKey(), id});
        }
        // The codes 2180, 2200 and 2220 belong to the group asked for as 12180, and 2420 of l3
        // lies outside it. Within the group l4 is set apart by its contract and l6 by its delete
        // mark, which leaves l1, l2 and l5.
        const Livestock animals[] = {
            {"l1", "A19", 2180, -1, 0, false, 3, -1, ";"},   {"l2", "B19", 2200, -1, 1, false, 5, 10, ";"},
            {"l3", "C20", 2420, -1, 0, false, 4, 8, ";"},    {"l4", "D20", 2180, 1, 0, false, 6, 12, ";"},
            {"l5", "D20", 2220, -1, 0, true, 7, 14, "301;"}, {"l6", "E20", 2180, -1, 0, false, 2, 4, ";", 1},
        };
        for (const Livestock& animal : animals) {
            const QString id = newKey();
            livestockKeys[QLatin1String(animal.name)] = id;
            fixture.exec(QStringLiteral("insert into LV_GENIN (LV_GENIN_Guid, HdbMainDataId, LivestockHistoricCode, "
                                        "ContractCode, GenderType, Shared, PerHeadOrUnitDivisor, PerWeightDivisor, "
                                        "CopDivisor, NetReturnForEnterprise, SpecialSortList, EnterpriseAnalysis, "
                                        "DeleteEnterprise, DuplicateCount) values (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 1, "
                                        "?, 0)"),
                         {id, key(animal.farm), animal.code, animal.contract, animal.gender, animal.shared ? 1 : 0,
                          animal.heads, animal.heads * 100, animal.netReturn, QLatin1String(animal.sorts),
                          animal.deleted});
            // One expense row for each livestock enterprise, needed by the statements that join
            // LV_DIREX.
            fixture.exec(QStringLiteral("insert into LV_DIREX (LV_DIREX_Guid, LV_GENIN_Guid, ExpenseHistoricCode, "
                                        "ExpenseValue) values (?, ?, 5030, 10)"),
                         {newKey(), id});
        }
        return c;
    }

    QStringList cropsOf(std::initializer_list<const char*> names) const { return sorted(cropKeys, names); }
    QStringList livestockOf(std::initializer_list<const char*> names) const { return sorted(livestockKeys, names); }
    QStringList farmsOfCrops(std::initializer_list<const char*> names) const
    {
        return farmsOf(QStringLiteral("CP_GENIN"), cropsOf(names));
    }
    QStringList farmsOfLivestock(std::initializer_list<const char*> names) const
    {
        return farmsOf(QStringLiteral("LV_GENIN"), livestockOf(names));
    }

    // Every crop statement selects the `wanted` enterprises of crop 125 and
    // their farm-years.
    void expectCrops(bool organic, int tenureCode, const QStringList& wanted, bool whereAndIdView)
    {
        // The client comes from the base fixture, so the database must already be open when this
        // helper is called. The helper reads the option lists and control as the caller left them,
        // and the selection has to be made beforehand.
        TdmVelmorDbClient& c = *client;
        const SqlDialect local = SqlDialect::Local();
        const CropCriteriaCds criteria = CropCriteriaCds::Of(c);
        // The benchmark list, the report data and the benchmark table are built separately but
        // must agree on the same enterprises. The comparison is by position, which is why callers
        // pass `wanted` sorted.
        EXPECT_EQ(run(BuildBenchCropListSql(local, source(), QStringLiteral(", cp_genin.NetReturn"), QString(), 0, 0,
                                            125, organic, tenureCode, control),
                      "Cp_Genin_Guid"),
                  wanted);
        EXPECT_EQ(run(BuildCropReportDataSql(local, source(), QString(), QString(), 0, 0, 125, organic, tenureCode,
                                             c.RunTimeOptions().RTcdsRepOptYears(), criteria, control),
                      "CP_GENIN_Guid"),
                  wanted);
        EXPECT_EQ(run(BuildBenchCropTableSql(local, source(), QStringLiteral("CP_DIREX"),
                                             QStringLiteral("CP_DIREX.ExpenseValue"), QString(), 0, 0, 125, organic,
                                             tenureCode, control),
                      "EnterpriseGuid"),
                  wanted);
        // The expected farm-years are looked up row by row in CP_GENIN and not through a builder,
        // so an error in the criteria can't hide by appearing on both sides of the comparison.
        QStringList farms;
        for (const QString& id : wanted)
            farms << run(QStringLiteral("select HdbMainDataId from CP_GENIN where CP_GENIN_Guid = '%1'").arg(id));
        // Two enterprises of one farm-year would list it twice, while the overall net statement
        // groups by HdbMainDataId and yields it once.
        farms.removeDuplicates();
        std::sort(farms.begin(), farms.end());
        EXPECT_EQ(run(BuildCropOverallNetSql(local, source(), 125, organic, tenureCode, 0, nullptr, nullptr, nullptr,
                                             criteria, c.RunTimeOptions().RTcdsRepOptYears(), 0, 0, control)),
                  farms);
        if (!whereAndIdView)
            return;
        // BuildCropWhereSql returns only the condition, starting with a blank and "where". The
        // caller supplies the select and a from list naming both HdbMainData and the crop table,
        // since the condition joins the two.
        EXPECT_EQ(run(QStringLiteral("select CP_Genin.CP_Genin_Guid from HdbMainData, CP_Genin") +
                          BuildCropWhereSql(local, source(), QStringLiteral("CP_Genin"), 125, organic,
                                            c.RunTimeOptions().RTcdsRepOptYears(), control),
                      "CP_Genin_Guid"),
                  wanted);
        // The id view comes back in two pieces: the statement, and its group by and having in
        // `tail`. It is only complete for this purpose once the tail is appended.
        QString tail;
        const QString view =
            BuildCropIdViewSql(local, source(), 125, organic, c.RunTimeOptions().RTcdsRepOptYears(),
                               QStringLiteral("sum(NetReturn)/sum(NormalAcres)"), QStringLiteral("overallnet"), false,
                               QString(), QString(), control, tail);
        EXPECT_EQ(run(view + tail, "HdbMaindataId"), farms);
    }

    // Maps the short names of the test rows to their generated keys. Empty until
    // openWithEnterprises has run.
    QMap<QString, QString> cropKeys;
    QMap<QString, QString> livestockKeys;

private:
    // Sorts after the translation, because the generated keys don't follow the order of the names.
    // A name missing from the map yields an empty string, so a misspelt one shows up as a failed
    // comparison and not as a shorter list.
    static QStringList sorted(const QMap<QString, QString>& map, std::initializer_list<const char*> names)
    {
        QStringList list;
        for (const char* name : names)
            list << map.value(QLatin1String(name));
        std::sort(list.begin(), list.end());
        return list;
    }
    QStringList farmsOf(const QString& table, const QStringList& enterprises) const
    {
        QStringList quoted;
        for (const QString& id : enterprises)
            quoted << QLatin1Char('\'') + id + QLatin1Char('\'');
        return run(QStringLiteral("select HdbMainDataId from %1 where %1_Guid in (%2)")
                       .arg(table, quoted.join(QStringLiteral(", "))));
    }
};

// Runs each selection through expectCrops, so a criterion has to work in the crop statements
// alike. All scenarios share one database and one client; only the option lists and control change
// between them.
TEST_F(ReportQueryEnterpriseTest, CropQueriesSelectTheEnterprisesTheirCriteriaImply)
{
    TdmVelmorDbClient& c = openWithEnterprises();
    struct Scenario
    {
        const char* name;
        // Makes the selection by ticking option rows or setting fields of control. It runs after
        // the reset in the loop, so it states only what differs from an unrestricted report.
        std::function<void()> select;
        bool organic;
        // Tenure passed as an argument of the report, with 0 for no restriction. It is separate
        // from the ticked tenure list: code 2 leaves only c3, the one remaining crop with that
        // tenure.
        int tenureCode;
        QList<const char*> expected;
    };
    const Scenario scenarios[] = {
        {"the crop", [] {}, false, 0, {"c1", "c3", "c9"}},
        {"organic", [] {}, true, 0, {"c2"}},
        {"a tenure code of the report", [] {}, false, 2, {"c3"}},
        {"ticked tenures",
         [&] {
             // Several ticks widen the choice: tenure 1 admits c1 and tenure 3 admits c9, while c3
             // with tenure 2 drops out.
             tick(c.RunTimeOptions().RTcdsRepOptCpTenure(), "SubCategoryID", {1, 3});
         },
         false,
         0,
         {"c1", "c9"}},
        {"practices adding up to 9",
         [&] {
             // Practice ticks are added and not taken as alternatives. 8 and 1 make 9, which only
             // c3 carries among the plain matches; c1 and c9 have practice 8 and would be returned
             // if each tick counted by itself.
             tick(c.RunTimeOptions().RTcdsRepOptCpPractice(), "LeftValue", {8, 1});
         },
         false,
         0,
         {"c3"}},
        {"no-till", [&] { tick(c.RunTimeOptions().RTcdsRepOptCpTillage(), "LeftValue", {6}); }, false, 0, {"c3"}},
        {"a previous crop", [&] { control.userPrevCropCode = 432; }, false, 0, {"c1"}},
        {"a special sort",
         [&] {
             // Locate moves the list to the row of code 201, and the Edit below changes whichever
             // row is current. Only c1 carries "201;" in its sort list.
             ASSERT_TRUE(c.RunTimeOptions().RTcdsRepOptCpSpSorts()->Locate(QStringLiteral("HistoricCode"), 201));
             c.RunTimeOptions().RTcdsRepOptCpSpSorts()->Edit();
             c.RunTimeOptions()
                 .RTcdsRepOptCpSpSorts()
                 ->FieldByName(QStringLiteral("Include_Checked"))
                 ->SetAsBoolean(true);
             c.RunTimeOptions().RTcdsRepOptCpSpSorts()->Post();
         },
         false,
         0,
         {"c1"}},
        {"a year", [&] { tick(c.RunTimeOptions().RTcdsRepOptYears(), "Year", {2020}); }, false, 0, {"c9"}},
        {"an analyst",
         [&] { tick(c.RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName", {QStringLiteral("Smith, John")}); },
         false,
         0,
         {"c3"}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // The lists belong to the client and keep their ticks from one scenario to the next. A
        // scenario that ticks a list not named here needs it added, or its choice leaks into the
        // scenarios after it.
        for (TDataSet* list : {c.RunTimeOptions().RTcdsRepOptYears(), c.RunTimeOptions().RTcdsRepOptAnalysts(),
                               c.RunTimeOptions().RTcdsRepOptCpTenure(), c.RunTimeOptions().RTcdsRepOptCpPractice(),
                               c.RunTimeOptions().RTcdsRepOptCpTillage()})
            ResetCheckedRows(list, true);
        // Special sorts hold separate include and exclude marks in place of the single check of
        // the other lists, so they have their own reset.
        ClearIncludeExcludeChecks(c.RunTimeOptions().RTcdsRepOptCpSpSorts());
        // Has to come before select(), because the previous-crop scenario writes its code into
        // control and would lose it if the order were turned round.
        control = {};
        s.select();
        QStringList wanted;
        for (const char* name : s.expected)
            wanted << cropKeys.value(QLatin1String(name));
        std::sort(wanted.begin(), wanted.end());
        // The WHERE text and the id view read the report's own tenure list
        // and no analysts.
        expectCrops(s.organic, s.tenureCode, wanted, s.tenureCode == 0 && QByteArray(s.name) != "an analyst");
    }
}

// Compares parts of the texts themselves, then runs some of them. A changed blank or column order
// fails here even when the rows selected stay the same.
TEST_F(ReportQueryEnterpriseTest, CropTextsOfTheirForms)
{
    TdmVelmorDbClient& c = openWithEnterprises();
    const SqlDialect local = SqlDialect::Local();
    // For CP_Genin itself the condition needs no link to a second table and leaves the column
    // names unqualified.
    const QString shortForm = BuildCropWhereSql(local, source(), QStringLiteral("CP_Genin"), 125, false,
                                                c.RunTimeOptions().RTcdsRepOptYears(), control);
    EXPECT_TRUE(shortForm.startsWith(QStringLiteral(" where HdbMainData.HdbMainDataId = CP_Genin.HdbMainDataId AND "
                                                    "EnterpriseAnalysis = 1 AND DeleteEnterprise = 0 AND "
                                                    "NormalAcres > 0 and CropHistoricCode = 125 and IsOrganic = 0")));
    // For another table the crop row is linked through Cp_Genin_Guid and the columns carry the
    // CP_Genin prefix. Organic is true here, so running the text finds c2 alone.
    const QString linked = BuildCropWhereSql(local, source(), QStringLiteral("CP_Direx"), 125, true,
                                             c.RunTimeOptions().RTcdsRepOptYears(), control);
    EXPECT_TRUE(linked.startsWith(QStringLiteral(" where HdbMainData.HdbMainDataId = CP_Genin.HdbMainDataId AND "
                                                 "CP_Genin.Cp_Genin_Guid = CP_Direx.Cp_Genin_Guid AND "
                                                 "CP_Genin.EnterpriseAnalysis = 1 AND CP_Genin.DeleteEnterprise = 0 "
                                                 "and CP_Genin.NormalAcres > 0")));
    EXPECT_EQ(run(QStringLiteral("select CP_Genin.CP_Genin_Guid from HdbMainData, CP_Genin, CP_Direx") + linked,
                  "CP_Genin_Guid"),
              cropsOf({"c2"}));

    // The crops-grown-after-cover-crop report gives no list of its own.
    CropCriteriaCds afterCover = CropCriteriaCds::Of(c);
    // With this list null the report data asks for crops grown after and combined with a cover
    // crop, where the usual criteria leave them out. That turns the result from c1, c3 and c9 into
    // c5.
    afterCover.GrownAfterCCCds = nullptr;
    for (bool web : {false, true}) {
        SCOPED_TRACE(web);
        // The tenant and organization have to be those that own D20, the farm-year of c5, or the
        // web statement would find no row.
        const SqlDialect dialect = web ? SqlDialect::Server(kTenant2, kOrgC) : local;
        const QString sql = BuildCropReportDataSql(dialect, source(), QString(), QString(), 0, 0, 125, false, 0,
                                                   c.RunTimeOptions().RTcdsRepOptYears(), afterCover, control);
        // The two dialects ask differently whether a group key is present: the local text compares
        // with an empty string, the server text tests for NULL. The rest of the condition is the
        // same.
        EXPECT_TRUE(sql.contains(web ? QStringLiteral(" and GrownAfterCoverCrop = 1 and CombinedWithCoverCrop = 1 and "
                                                      "(NOT (CombinedGroupGuid IS NULL))")
                                     : QStringLiteral(" and GrownAfterCoverCrop = 1 and CombinedWithCoverCrop = 1 and "
                                                      "CombinedGroupGuid <> ''")));
        EXPECT_EQ(run(sql, "CP_GENIN_Guid"), cropsOf({"c5"}));
    }

    // HAVING: in the tail of the id view, in the statement of the overall net.
    tick(c.RunTimeOptions().RTcdsRepOptCpEntSize(), "SubCategoryID", {4});
    QString tail;
    // The size list is not an argument here, yet its ticked band turns up in the tail.
    // BuildCropOverallNetSql below is handed the same list explicitly.
    const QString view = BuildCropIdViewSql(local, source(), 125, false, c.RunTimeOptions().RTcdsRepOptYears(),
                                            QStringLiteral("sum(NetReturn)/sum(NormalAcres)"),
                                            QStringLiteral("overallnet"), false, QString(), QString(), control, tail);
    // The band applies to a sum over the farm's enterprises, so it can't stand among the row
    // conditions. A caller that drops the tail loses both the grouping and the size restriction.
    EXPECT_FALSE(view.contains(QStringLiteral("having")));
    EXPECT_EQ(tail,
              QStringLiteral(" group by HdbMaindata.HdbMaindataId, FileId, Year having "
                             "(((sum(NormalAcres) > 250) AND (sum(NormalAcres) <= 500)))"));
    const QString overall =
        BuildCropOverallNetSql(local, source(), 125, false, 0, 0, nullptr, c.RunTimeOptions().RTcdsRepOptCpEntSize(),
                               nullptr, CropCriteriaCds::Of(c), c.RunTimeOptions().RTcdsRepOptYears(), 0, 0, control);
    EXPECT_TRUE(overall.endsWith(QStringLiteral(" group by CP_Genin.HdbMainDataId, HdbMainData.Year having "
                                                "(((sum(NormalAcres) > 250) AND (sum(NormalAcres) <= 500)))")));
}

// Follows the two-step use of the net-return statements: the per-farm statement becomes a view,
// and the table and join statements then read that view by name.
TEST_F(ReportQueryEnterpriseTest, CropNetReturnTablesOverAPerFarmView)
{
    TdmVelmorDbClient& c = openWithEnterprises();
    const SqlDialect local = SqlDialect::Local();
    TClientDataSet* netReturn = c.RunTimeOptions().RTcdsRepOptCpNetRet();
    netReturn->First();
    // Moves to the second row of the list, the one whose column text is replaced below.
    netReturn->Next();
    netReturn->Edit();
    netReturn->FieldByName(QStringLiteral("ColumnDesc"))
        ->SetAsString(QStringLiteral("sum(NetReturn * NormalAcres)/sum(NormalAcres)"));
    netReturn->Post();
    // Only c1 counts for A19, since c2 is organic. Its net return is 200 / 2 = 100, the weighted
    // mean is 100 * 200 / 200 = 100, and the view holds it times 1000, hence 100000.
    const QString perFarm =
        BuildCropOverallNetSql(local, source(), 125, false, 0, 0, netReturn, nullptr, nullptr, CropCriteriaCds::Of(c),
                               c.RunTimeOptions().RTcdsRepOptYears(), 0, 0, control);
    // The view must exist under this name before the statements below run, because they refer to
    // Pd_CropNet_T.
    makeView("Pd_CropNet_T", perFarm);
    // A19's conventional corn returns 100 an acre.
    EXPECT_EQ(run(QStringLiteral("select overallnet from Pd_CropNet_T where HdbMainDataId = '%1'").arg(key("A19")),
                  "overallnet")
                  .value(0)
                  .toDouble(),
              100000);

    // With this variable the table statement also demands a nonzero overall net. c1, c3 and c9
    // return 100, 40 and 125, so the condition shows in the text but removes none of them.
    control.iEntNetVariable = 3;
    const QString table = BuildCropNetReturnTableSql(local, source(), 125, false, 0, QStringLiteral("CP_GENIN"),
                                                     QStringLiteral("Pd_CropNet_T"), 0, CropCriteriaCds::Of(c),
                                                     c.RunTimeOptions().RTcdsRepOptYears(), 0, 0, control);
    EXPECT_TRUE(table.contains(QStringLiteral(" and Pd_CropNet_T.OverallNet <> 0")));
    EXPECT_EQ(run(table, "CP_GENIN_Guid"), cropsOf({"c1", "c3", "c9"}));

    const QString join = BuildCropNetReturnJoinSql(local, source(), 125, false, 0, QStringLiteral("NormalAcres"),
                                                   QStringLiteral("CP_DIREX"), QStringLiteral("Pd_CropNet_T"),
                                                   CropCriteriaCds::Of(c), control);
    // Every farm of the view, each with the expense rows of its crop.
    EXPECT_EQ(run(join, "CP_GENIN_Guid"), cropsOf({"c1", "c3", "c9"}));
    // The view argument has to be a bare name. Anything after it, here a where clause, makes the
    // builder throw before a statement exists.
    EXPECT_THROW(BuildCropNetReturnJoinSql(local, source(), 125, false, 0, QString(), QStringLiteral("CP_DIREX"),
                                           QStringLiteral("Pd_CropNet_T where 1=1"), CropCriteriaCds::Of(c), control),
                 Exception);
}

// The livestock counterpart of the crop scenarios, with the group codes added. Each selection goes
// through the report data, the WHERE text, the overall net and the id view.
TEST_F(ReportQueryEnterpriseTest, LivestockQueriesSelectTheEnterprisesTheirCriteriaImply)
{
    TdmVelmorDbClient& c = openWithEnterprises();
    struct Scenario
    {
        const char* name;
        std::function<void()> select;
        int lvCode;
        QList<const char*> expected;
    };
    // The gender tick 1 matches rows whose GenderType is 0, so l1 and l5 stay and l2 goes. The
    // shared tick 2 matches rows with Shared set, which is l5 alone.
    const Scenario scenarios[] = {
        {"one kind", [] {}, 2180, {"l1"}},
        {"a group of kinds", [] {}, 12180, {"l1", "l2", "l5"}},
        {"females of the group",
         [&] { tick(c.RunTimeOptions().RTcdsRepOptLvGender(), "SubCategoryID", {1}); },
         12180,
         {"l1", "l5"}},
        {"shared ones", [&] { tick(c.RunTimeOptions().RTcdsRepOptLvShared(), "SubCategoryID", {2}); }, 12180, {"l5"}},
        {"a contract", [&] { control.userlvstContractCode = 1; }, 2180, {"l4"}},
        {"a special sort",
         [&] {
             ASSERT_TRUE(c.RunTimeOptions().RTcdsRepOptLvSpSorts()->Locate(QStringLiteral("HistoricCode"), 301));
             c.RunTimeOptions().RTcdsRepOptLvSpSorts()->Edit();
             c.RunTimeOptions()
                 .RTcdsRepOptLvSpSorts()
                 ->FieldByName(QStringLiteral("Include_Checked"))
                 ->SetAsBoolean(true);
             c.RunTimeOptions().RTcdsRepOptLvSpSorts()->Post();
         },
         12180,
         {"l5"}},
        {"a year", [&] { tick(c.RunTimeOptions().RTcdsRepOptYears(), "Year", {2019}); }, 12180, {"l1", "l2"}},
    };
    const QString lvIdColumn = QStringLiteral("select Lv_Genin.LV_GENIN_Guid from HdbMainData, Lv_Genin");
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        for (TDataSet* list : {c.RunTimeOptions().RTcdsRepOptYears(), c.RunTimeOptions().RTcdsRepOptLvGender(),
                               c.RunTimeOptions().RTcdsRepOptLvShared()})
            ResetCheckedRows(list, true);
        ClearIncludeExcludeChecks(c.RunTimeOptions().RTcdsRepOptLvSpSorts());
        control = {};
        // Set after control is cleared and before select(), so that the contract scenario can
        // replace -1 with 1. With -1 the query for 2180 finds l1, with 1 it finds l4.
        control.userlvstContractCode = -1;
        s.select();
        const SqlDialect local = SqlDialect::Local();
        QStringList wanted;
        for (const char* name : s.expected)
            wanted << livestockKeys.value(QLatin1String(name));
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(run(BuildLvstReportDataSql(
                          local, source(), QString(), QString(), 0, 0, s.lvCode, c.RunTimeOptions().RTcdsRepOptYears(),
                          c.RunTimeOptions().RTcdsRepOptLvGender(), c.RunTimeOptions().RTcdsRepOptLvShared(), control),
                      "LV_GENIN_Guid"),
                  wanted);
        // The caller names the divisor condition for the WHERE text. The heads of the test rows
        // are all nonzero, so it leaves the expected enterprises unchanged.
        EXPECT_EQ(run(lvIdColumn +
                          BuildLvstWhereSql(local, source(), QStringLiteral("LV_Genin"),
                                            QStringLiteral("PerHeadOrUnitDivisor <> 0"), s.lvCode,
                                            c.RunTimeOptions().RTcdsRepOptYears(), control),
                      "LV_GENIN_Guid"),
                  wanted);
        QStringList farms;
        for (const QString& id : wanted)
            farms << run(QStringLiteral("select HdbMainDataId from LV_GENIN where LV_GENIN_Guid = '%1'").arg(id));
        farms.removeDuplicates();
        std::sort(farms.begin(), farms.end());
        EXPECT_EQ(run(BuildLvstOverallNetSql(
                      local, source(), s.lvCode, 0, 0, nullptr, nullptr, c.RunTimeOptions().RTcdsRepOptLvShared(),
                      c.RunTimeOptions().RTcdsRepOptLvGender(), c.RunTimeOptions().RTcdsRepOptYears(), control)),
                  farms);
        QString tail;
        const QString view =
            BuildLvstIdViewSql(local, source(), s.lvCode, c.RunTimeOptions().RTcdsRepOptYears(), QStringLiteral("Year"),
                               QStringLiteral("overallnet"), QStringLiteral("LV_Genin"),
                               QStringLiteral("PerHeadOrUnitDivisor <> 0"), control, tail);
        EXPECT_EQ(run(view + tail, "HdbMaindataId"), farms);
        // Group codes such as 12180 are left out, since no row stores that number in
        // LivestockHistoricCode.
        if (s.lvCode < 10000) {
            // The benchmark compares the code itself.
            EXPECT_EQ(run(BuildBenchLvstListSql(local, source(), 0, QStringLiteral(", NetReturnForEnterprise"),
                                                QString(), 0, 0, s.lvCode, control),
                          "Lv_Genin_Guid"),
                      wanted);
            EXPECT_EQ(
                run(BuildBenchLvstTableSql(local, source(), QStringLiteral("LV_DIREX"), 1,
                                           QStringLiteral("LV_DIREX.ExpenseValue"), 0, 0, s.lvCode, QString(), control),
                    "Lv_Genin_Guid"),
                wanted);
        }
    }
}

// Covers the livestock edge cases: code 0, a missing divisor condition, and the filter that scales
// net return per unit to a whole number.
TEST_F(ReportQueryEnterpriseTest, LivestockCodeZeroAndTheNetReturnFilter)
{
    TdmVelmorDbClient& c = openWithEnterprises();
    const SqlDialect local = SqlDialect::Local();
    // Keeps l4 with its contract out of the report data below. l6 is deleted, so code 0 brings
    // back the other four kinds, l3 outside the group included.
    control.userlvstContractCode = -1;
    // Code 0: no code condition in the report data, "= 0" in the WHERE text.
    EXPECT_EQ(run(BuildLvstReportDataSql(
                      local, source(), QString(), QString(), 0, 0, 0, c.RunTimeOptions().RTcdsRepOptYears(),
                      c.RunTimeOptions().RTcdsRepOptLvGender(), c.RunTimeOptions().RTcdsRepOptLvShared(), control),
                  "LV_GENIN_Guid"),
              livestockOf({"l1", "l2", "l3", "l5"}));
    EXPECT_TRUE(BuildLvstWhereSql(local, source(), QStringLiteral("LV_DIREX"), QStringLiteral("CopDivisor <> 0"), 0,
                                  c.RunTimeOptions().RTcdsRepOptYears(), control)
                    .contains(QStringLiteral(" and LivestockHistoricCode = 0")));
    EXPECT_TRUE(BuildLvstWhereSql(local, source(), QStringLiteral("LV_DIREX"), QStringLiteral("CopDivisor <> 0"), 12180,
                                  c.RunTimeOptions().RTcdsRepOptYears(), control)
                    .startsWith(QStringLiteral(" where HdbMainData.HdbMainDataId = Lv_Genin.HdbMainDataId AND "
                                               "Lv_Genin.Lv_Genin_Guid = LV_DIREX.Lv_Genin_Guid AND")));
    // An empty divisor condition is refused with an exception; the caller has to supply one.
    EXPECT_THROW(BuildLvstWhereSql(local, source(), QStringLiteral("LV_Genin"), QString(), 2180,
                                   c.RunTimeOptions().RTcdsRepOptYears(), control),
                 Exception);

    // Net return per unit of l1: -1 over 3 head, times 1000.
    const QString filter = BuildLvstNetRetFilterSql(local, source(), 2180, 0, 0, nullptr);
    EXPECT_EQ(
        filter,
        QStringLiteral("Select Lv_Genin.HdbMainDataId, int((sum(NetReturnForEnterprise)/sum(PerHeadOrUnitDivisor)) "
                       "* 1000) as lvnetret, sum(PerHeadOrUnitDivisor) as lventsize from HdbMainData, LV_GENIN "
                       "where HdbMainData.HdbMainDataId = LV_GENIN.HdbMainDataId AND LivestockHistoricCode = "
                       "2180 AND PerHeadOrUnitDivisor <> 0 AND EnterpriseAnalysis = 1 AND DeleteEnterprise = 0 "
                       "group by Lv_Genin.HdbMainDataId"));
    // Wraps the filter as a subselect to read one farm. The %1 stays open so that the same text
    // takes the local and the web filter in turn.
    const QString a19 =
        QStringLiteral("select lvnetret from (%1) where HdbMainDataId = '") + key("A19") + QLatin1Char('\'');
    // Locally Int takes the next lower whole number, the web edition the nearest.
    EXPECT_EQ(run(a19.arg(filter), "lvnetret").value(0).toDouble(), -334);
    // The exact value is -333.33. Rounding down gives -334 and rounding to nearest gives -333; a
    // negative net return in l1 is what makes the two dialects differ here.
    const QString web = BuildLvstNetRetFilterSql(groupADialect(), source(), 2180, 0, 0, nullptr);
    EXPECT_EQ(run(a19.arg(web), "lvnetret").value(0).toDouble(), -333);
    // Only A19 comes back although D20 has a row of code 2180 too, because D20 lies outside the
    // group of this dialect.
    EXPECT_EQ(run(BuildLvstNetRetFilterSqlForYears(groupADialect(), source(), 2180, 0, 0,
                                                   c.RunTimeOptions().RTcdsRepOptLvNetRet(),
                                                   c.RunTimeOptions().RTcdsRepOptYears())),
              QStringList{key("A19")});

    // A net-return row whose condition does not name the weight divisor
    // adds nothing; one that does adds it.
    TClientDataSet* netReturn = c.RunTimeOptions().RTcdsRepOptLvNetRet();
    netReturn->First();
    netReturn->Edit();
    netReturn->FieldByName(QStringLiteral("ColumnDesc"))
        ->SetAsString(QStringLiteral("sum(NetReturnForEnterprise)/sum(PerHeadOrUnitDivisor)"));
    netReturn->FieldByName(QStringLiteral("IncludeWhereStr"))->SetAsString(QStringLiteral("PerHeadOrUnitDivisor <> 0"));
    netReturn->Post();
    EXPECT_EQ(BuildLvstNetRetFilterSql(local, source(), 2180, 0, 0, netReturn), filter);
    // Post ended the earlier edit, so the row has to be put into edit mode again before the next
    // change.
    netReturn->Edit();
    netReturn->FieldByName(QStringLiteral("IncludeWhereStr"))->SetAsString(QStringLiteral("PerWeightDivisor <> 0"));
    netReturn->Post();
    EXPECT_TRUE(BuildLvstNetRetFilterSql(local, source(), 2180, 0, 0, netReturn)
                    .contains(QStringLiteral("AND PerWeightDivisor <> 0 AND EnterpriseAnalysis")));
}

// The livestock form of the view-based net return, asked for with a group code so that the
// expansion into single codes is checked as well.
TEST_F(ReportQueryEnterpriseTest, LivestockNetReturnTablesOverAPerFarmView)
{
    TdmVelmorDbClient& c = openWithEnterprises();
    const SqlDialect local = SqlDialect::Local();
    control.userlvstContractCode = -1;
    TClientDataSet* netReturn = c.RunTimeOptions().RTcdsRepOptLvNetRet();
    netReturn->First();
    netReturn->Edit();
    netReturn->FieldByName(QStringLiteral("ColumnDesc"))
        ->SetAsString(QStringLiteral("sum(NetReturnForEnterprise)/sum(PerHeadOrUnitDivisor)"));
    netReturn->Post();
    const QString perFarm = BuildLvstOverallNetSql(
        local, source(), 12180, 0, 0, netReturn, nullptr, c.RunTimeOptions().RTcdsRepOptLvShared(),
        c.RunTimeOptions().RTcdsRepOptLvGender(), c.RunTimeOptions().RTcdsRepOptYears(), control);
    // Creates the view that the table and join statements below read by name.
    makeView("Pd_LvstInfo_T", perFarm);
    // Of the two variables only 303 adds the nonzero test on the view's overall net. Both return
    // the same rows, because the net returns of l1, l2 and l5 are all nonzero.
    for (int variable : {303, 5}) {
        SCOPED_TRACE(variable);
        control.iEntNetVariable = variable;
        const QString table = BuildLvstNetReturnTableSql(
            local, source(), 12180, 0, 0, QStringLiteral("LV_GENIN"), QStringLiteral("Pd_LvstInfo_T"),
            c.RunTimeOptions().RTcdsRepOptLvShared(), c.RunTimeOptions().RTcdsRepOptLvGender(),
            c.RunTimeOptions().RTcdsRepOptYears(), control);
        EXPECT_EQ(table.contains(QStringLiteral("Pd_LvstInfo_T.overallnet <> 0")), variable == 303);
        // The group code 12180 is resolved into the single codes of its members, as the rows
        // themselves store only those.
        EXPECT_TRUE(table.contains(QStringLiteral(" [LivestockHistoricCode] IN (2180, 2200, 2220)")));
        EXPECT_EQ(run(table, "LV_GENIN_Guid"), livestockOf({"l1", "l2", "l5"}));
    }
    // The view works by farm-year, and D20 holds both l4 and l5. l4 still stays out of the join,
    // since its contract doesn't fit the -1 in control.
    const QString join = BuildLvstNetReturnJoinSql(
        local, source(), 12180, QString(), QStringLiteral("LV_DIREX"), QStringLiteral("Pd_LvstInfo_T"),
        c.RunTimeOptions().RTcdsRepOptLvShared(), c.RunTimeOptions().RTcdsRepOptLvGender(), control);
    EXPECT_EQ(run(join, "LV_GENIN_Guid"), livestockOf({"l1", "l2", "l5"}));
}
