// The report query builder against generated farms: for selections drawn
// from what the database holds, each built statement returns exactly the
// farm-years or enterprises that a plain query written independently (joins,
// instr in place of LIKE, explicit lists) returns, in both dialects.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/sql/sql_text.h"
#include "rankingdb/queries/highlight_candidate_sql.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "rankingdb/tests/report_query_test_base.h"

namespace {

// Handed to the generator that fills the one database shared by the tests below. If it changes,
// the data must still hold two analysed years, two farm types, two counties, two analyst names
// with an apostrophe or comma, and a usable group, or the size checks at the top of the farm test
// stop it.
const int kFarmYears = 400;

// Values of the generated farms that farm selections tick: the two latest
// analysed years, the two commonest farm types and counties, two analysts
// whose names need quoting, the commonest group and its tenant.
struct FarmPicks
{
    // Newest first, as pick() sorts by Year descending; the list is shorter than two when the data
    // has fewer analysed years.
    QVariantList years;
    QVariantList types;
    QVariantList analysts;
    // State and county folded into one number, 1000 * State + County, so state 27 with county 53
    // is 27053. The farm test ticks these against the CombinedCode column of the county list.
    QVariantList places;
    QString organization;
    // Read from a row that carries the organization above, so the two form a pair that occurs in
    // the data. The web round needs both: the server dialect takes them and the plain query tests
    // them.
    QString tenant;
};

// Joins the texts as an SQL list of quoted literals or numbers.
QString sqlList(const QVariantList& values)
{
    QStringList items;
    // Only text values go through SqlQuote; years 2023 and 2022 come out as "2023, 2022". An empty
    // list gives an empty string, which leaves the surrounding text as "in ()".
    for (const QVariant& value : values)
        items << (value.typeId() == QMetaType::QString ? SqlQuote(value.toString()) : value.toString());
    return items.join(QStringLiteral(", "));
}

} // namespace

// Shares one generated database among the tests, since opening and filling it happens once per
// suite. Each test draws values from the data, ticks them in the run-time option lists, lets a
// builder turn the ticks into SQL, and compares the ids with those of a hand-written query run on
// the same database. The ticks live in the shared database object, so they outlast a test or
// scenario until SetUp clears them.
class GeneratedReportQueryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        references = new ReferenceDatabases;
        folder = new QTemporaryDir;
        const QString path = folder->filePath(QStringLiteral("Generated.MDB"));
        QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), path);
        // QFile::copy carries the template's permissions over, so a read-only template would give
        // a copy that the generator on the next line could not write to.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The farms are written while no TVmLocalDatabaseFile has the file open yet; the open and
        // the scan further down then find them in place.
        WriteGeneratedRankingFarms(path, kFarmYears, 20240612, 2012, QStringLiteral(VM_PROGRAM_DIR));
        messages = new RecordingMessageSink;
        state = new FixedRankingDbProgramState(*messages);
        // The database object is built on the program state and the reference databases, so both
        // have to exist first and be deleted after it.
        database =
            new TVmLocalDatabaseFile(*state, &references->vars.MasterListsDB(), &references->vars.MasterSetupDB(),
                                     &references->vars.VmCentralOptsDB(), true);
        ASSERT_TRUE(database->OpenLocalFile(path, JetOleDbProvider, true)) << database->LastOpenError().toStdString();
        database->SetRunTimeDatasetBuilder(std::make_unique<ReportOptionDatasetBuilder>());
        database->ScanDatabaseForStuff();
        // The web edition's analyst column holds the same names.
        database->VelmorFileTables()->cdsGeneric->Close();
        // The plain farm query reads h.AnalystName in the web round too, so the two columns have
        // to agree row by row for the results to match.
        runStatement(QStringLiteral("update HdbMainData set PrimaryBankerName = AnalystName"));
    }
    static void TearDownTestSuite()
    {
        // Runs against the order of creation: the database goes before the state and reference
        // databases it was built on, and before the temporary folder, whose destructor removes the
        // file it had open.
        delete database;
        delete state;
        delete messages;
        delete folder;
        delete references;
    }

    void SetUp() override
    {
        // Runs once before each test through the framework, and again by direct call at the start
        // of each scenario in the looping tests. It resets the option lists only; the control
        // member keeps its values.
        TdmVelmorDbClient& c = client();
        // A test that ticks a further list has to add it here. Otherwise its ticks stay in the
        // shared database object and narrow the statements of later scenarios.
        for (TDataSet* list : {c.RunTimeOptions().RTcdsRepOptYears(), c.RunTimeOptions().RTcdsRepOptAnalysts(),
                               c.RunTimeOptions().RTcdsRepOptStCnty(), c.RunTimeOptions().RTcdsRepOptGroups(),
                               c.RunTimeOptions().RTcdsRepOptFmAcres(), c.RunTimeOptions().RTcdsRepOptFmType(),
                               c.RunTimeOptions().RTcdsRepOptFmAge(), c.RunTimeOptions().RTcdsRepOptCpTenure(),
                               c.RunTimeOptions().RTcdsRepOptCpTillage(), c.RunTimeOptions().RTcdsRepOptLvGender()})
            ResetCheckedRows(list, true);
        // Special sort rows carry two marks, Include_Checked and Exclude_Checked, so they are
        // cleared by a different helper from the lists with a single check.
        for (TDataSet* sorts : {c.RunTimeOptions().RTcdsRepOptFmSpSorts(), c.RunTimeOptions().RTcdsRepOptCpSpSorts(),
                                c.RunTimeOptions().RTcdsRepOptLvSpSorts()})
            ClearIncludeExcludeChecks(sorts);
    }

    static TdmVelmorDbClient& client() { return *database->VelmorFileTables(); }
    static ReportQuerySource source() { return ReportQuerySource::Of(*database); }

    static void runStatement(const QString& sql)
    {
        TClientDataSet* generic = client().cdsGeneric;
        // The dataset is shared and may still hold an earlier result, so it is closed before its
        // command text is replaced.
        generic->Close();
        generic->SetCommandText(sql);
        generic->Execute();
    }

    // The sorted distinct values of the statement's first column named so.
    static QStringList values(const QString& sql, const char* column = "HdbMainDataId")
    {
        QString error;
        // The same dataset serves firstValues() as well, so each call replaces the rows of the one
        // before. Both helpers copy what they need into a list before returning.
        TClientDataSet* rows = client().cdsGeneric2;
        EXPECT_TRUE(OpenGenericCdsLocal(rows, sql, &error)) << error.toStdString() << "\n" << sql.toStdString();
        QStringList list;
        // EXPECT_TRUE records a failed open but does not leave the function, so this keeps the
        // loop away from a closed dataset. The caller then gets an empty list.
        if (!rows->Active())
            return list;
        for (rows->First(); !rows->Eof(); rows->Next())
            list << rows->FieldByName(QLatin1String(column))->AsString();
        // Makes the comparison one of sets. A farm with three matching enterprises appears three
        // times in a joined result but once here, so a statement with a row per enterprise can be
        // compared with one that has a row per farm. Row order and repeats play no part.
        list.removeDuplicates();
        std::sort(list.begin(), list.end());
        return list;
    }

    // The first `count` values of a query, as a list for tick().
    static QVariantList firstValues(const QString& sql, int count)
    {
        QVariantList list;
        TClientDataSet* rows = client().cdsGeneric2;
        QString error;
        EXPECT_TRUE(OpenGenericCdsLocal(rows, sql, &error)) << error.toStdString();
        if (!rows->Active())
            return list;
        // The limit is applied while reading, so the queries need no limit clause. Only the first
        // column is kept, in its own type: text stays text for sqlList() to quote, and a second
        // selected column is dropped.
        for (rows->First(); !rows->Eof() && list.size() < count; rows->Next())
            list << rows->Fields()[0]->Value();
        return list;
    }

    // A selection that picks some rows but not all of `table`'s.
    static void expectSelective(const QStringList& selected, const char* table)
    {
        // Both bounds matter. With 400 rows in the table, a selection of 0 or 400 fails and 1 to
        // 399 passes. A selection of nothing or of the whole table would also match a builder that
        // ignored the ticks.
        EXPECT_FALSE(selected.isEmpty());
        EXPECT_LT(selected.size(),
                  firstValues(QStringLiteral("select count(*) from ") + QLatin1String(table), 1).value(0).toInt());
    }

    static FarmPicks pick()
    {
        FarmPicks p;
        p.years = firstValues(
            QStringLiteral("select distinct Year from HdbMainData where AnalysisType = 0 order by Year desc"), 2);
        // Here "group by 1" and the closing "1" mean the first selected column. Ties in the row
        // count are settled by the value itself, so the same data gives the same picks on each
        // run.
        p.types = firstValues(
            QStringLiteral("select TypeOfFarmByIncome from FM_PRFLQ group by 1 order by count(*) desc, 1"), 2);
        // In SQL text a doubled quote stands for one apostrophe, so the first pattern finds names
        // with an apostrophe and the second names with a comma. The first breaks a literal that is
        // not escaped; the second breaks code that splits a name list at commas.
        p.analysts = firstValues(
            QStringLiteral("select AnalystName from HdbMainData where AnalystName like '%''%' or AnalystName like "
                           "'%,%' group by 1 order by 1"),
            2);
        p.places = firstValues(
            QStringLiteral("select 1000 * State + County from HdbMainData group by 1 order by count(*) desc, 1"), 2);
        const QVariantList group =
            firstValues(QStringLiteral("select OrganizationId from HdbMainData where OrganizationId <> "
                                       "'{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}' group by 1 order by count(*) desc, 1"),
                        1);
        // value(0) of an empty list is an invalid variant and turns into an empty string, which
        // the farm test catches with its isEmpty() check.
        p.organization = group.value(0).toString();
        p.tenant = firstValues(QStringLiteral("select TenantId from HdbMainData where OrganizationId = ") +
                                   SqlQuote(p.organization),
                               1)
                       .value(0)
                       .toString();
        return p;
    }

    static inline ReferenceDatabases* references = nullptr;
    static inline QTemporaryDir* folder = nullptr;
    static inline RecordingMessageSink* messages = nullptr;
    static inline FixedRankingDbProgramState* state = nullptr;
    static inline TVmLocalDatabaseFile* database = nullptr;
    TReportControlData control;
};

TEST_F(GeneratedReportQueryTest, FarmSelectionsReturnWhatPlainQueriesReturn)
{
    TdmVelmorDbClient& c = client();
    const FarmPicks p = pick();
    // The scenario texts and ticks below are built from these lists, so a short list stops the
    // test here instead of giving a weaker selection.
    ASSERT_EQ(p.years.size(), 2);
    ASSERT_EQ(p.types.size(), 2);
    ASSERT_EQ(p.analysts.size(), 2);
    ASSERT_EQ(p.places.size(), 2);
    ASSERT_FALSE(p.organization.isEmpty());
    const QVariantList& years = p.years;
    const QVariantList& types = p.types;
    const QVariantList& analysts = p.analysts;
    const QVariantList& places = p.places;
    const QVariantList group{p.organization};
    const QString& tenant = p.tenant;
    struct Scenario
    {
        const char* name;
        // Called only after SetUp() has cleared the lists. The lambdas hold the picked values by
        // reference, which works because those outlive the loop.
        std::function<void()> select;
        // The same selection as hand-written SQL. It starts with " and" because it is appended to
        // the where clause of the base query, and uses that query's aliases h and g.
        QString plain;
        // When true, the scenario leaves out the BuildFarmIdViewSql comparison at the end of the
        // loop.
        bool analysts = false;
    };
    const Scenario scenarios[] = {
        {"years", [&] { tick(c.RunTimeOptions().RTcdsRepOptYears(), "Year", years); },
         QStringLiteral(" and h.Year in (%1)").arg(sqlList(years))},
        {"farm types", [&] { tick(c.RunTimeOptions().RTcdsRepOptFmType(), "LeftValue", types); },
         QStringLiteral(" and exists (select 1 from FM_PRFLQ p where p.HdbMainDataId = h.HdbMainDataId and "
                        "p.TypeOfFarmByIncome in (%1))")
             .arg(sqlList(types))},
        {"analysts whose names need quoting",
         [&] { tick(c.RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName", analysts); },
         QStringLiteral(" and h.AnalystName in (%1)").arg(sqlList(analysts)), true},
        {"counties", [&] { tick(c.RunTimeOptions().RTcdsRepOptStCnty(), "CombinedCode", places); },
         QStringLiteral(" and 1000 * h.State + h.County in (%1)").arg(sqlList(places))},
        {"acres over 250 up to 500", [&] { tick(c.RunTimeOptions().RTcdsRepOptFmAcres(), "SubCategoryID", {3}); },
         QStringLiteral(" and g.TotalCropAcres > 250 and g.TotalCropAcres <= 500")},
        {"operators up to 44 or over 64",
         [&] {
             // Rows 1 and 2 together cover ages up to 44 and row 5 covers those over 64, so ages
             // 44 and 65 are in while 45 and 64 are out. The gap shows whether ranges that do not
             // touch are joined with "or".
             tick(c.RunTimeOptions().RTcdsRepOptFmAge(), "SubCategoryID", {1, 2, 5});
         },
         QStringLiteral(" and (g.AgeOfOperator1 <= 44 or g.AgeOfOperator1 > 64)")},
        {"special sorts",
         [&] {
             TDataSet* sorts = c.RunTimeOptions().RTcdsRepOptFmSpSorts();
             // Farms need code 101 and must lack 102: a SpecialSortList of "101;103;" is in, while
             // "101;102;" and "103;" are out. A failed ASSERT_TRUE here returns from the lambda
             // only.
             ASSERT_TRUE(sorts->Locate(QStringLiteral("HistoricCode"), 101));
             sorts->Edit();
             sorts->FieldByName(QStringLiteral("Include_Checked"))->SetAsBoolean(true);
             // The row has to be posted before the next Locate moves the cursor to the row of code
             // 102.
             sorts->Post();
             ASSERT_TRUE(sorts->Locate(QStringLiteral("HistoricCode"), 102));
             sorts->Edit();
             sorts->FieldByName(QStringLiteral("Exclude_Checked"))->SetAsBoolean(true);
             sorts->Post();
         },
         QStringLiteral(" and instr(g.SpecialSortList, '101;') > 0 and instr(g.SpecialSortList, '102;') = 0")},
        {"a group", [&] { tick(c.RunTimeOptions().RTcdsRepOptGroups(), "LdPlusOrgId", {group.first()}); },
         QStringLiteral(" and h.OrganizationId = ") + SqlQuote(group.first().toString())},
        {"years, types and acres together",
         [&] {
             tick(c.RunTimeOptions().RTcdsRepOptYears(), "Year", years);
             tick(c.RunTimeOptions().RTcdsRepOptFmType(), "LeftValue", types);
             // Rows 4 and 5 adjoin, so the plain query writes them as one range: 500 acres is out,
             // 501 and 2000 are in. Ticks within one list widen the selection, while the three
             // lists together narrow it.
             tick(c.RunTimeOptions().RTcdsRepOptFmAcres(), "SubCategoryID", {4, 5});
         },
         QStringLiteral(" and h.Year in (%1) and g.TotalCropAcres > 500 and g.TotalCropAcres <= 2000 and exists "
                        "(select 1 from FM_PRFLQ p where p.HdbMainDataId = h.HdbMainDataId and "
                        "p.TypeOfFarmByIncome in (%2))")
             .arg(sqlList(years), sqlList(types))},
    };
    // FM_GENIN is joined for each scenario because several of them test its columns through g.
    // Analysis types 0 and 1 both count here, although the years were picked from type 0 alone.
    const QString base = QStringLiteral("select h.HdbMainDataId from HdbMainData h join FM_GENIN g on "
                                        "g.HdbMainDataId = h.HdbMainDataId where h.DeleteData = 0 and "
                                        "h.AnalysisType in (0, 1)");
    // The server dialect is built for one tenant and group, so the expected rows of the web round
    // are cut down to the same pair.
    const QString groupOnly = QStringLiteral(" and h.TenantId = ") + SqlQuote(tenant) +
        QStringLiteral(" and h.OrganizationId = ") + SqlQuote(group.first().toString());
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // The framework calls SetUp() once per test, not once per scenario. Without this call the
        // farm type round would still have the years of the round before ticked.
        SetUp();
        s.select();
        for (bool web : {false, true}) {
            SCOPED_TRACE(web ? "web edition" : "local");
            const SqlDialect dialect = web ? SqlDialect::Server(tenant, group.first().toString()) : SqlDialect::Local();
            // The expected ids come from the same local database in both rounds; only the dialect
            // of the built statements changes.
            const QStringList expected = values(base + s.plain + (web ? groupOnly : QString()));
            // Asked of the local round only. The web round adds the group to the selection, and
            // the two together may leave few farms or none.
            if (!web)
                expectSelective(expected, "HdbMainData");
            // This builder and the ones after it read the same ticks, so one selection has to give
            // the same farm-years through each of them.
            EXPECT_EQ(values(BuildFarmTableReportSql(dialect, source(), QStringLiteral("FM_Genin"), 0, nullptr, nullptr,
                                                     0, 0, 0, 0, false, true, QString())),
                      expected);
            EXPECT_EQ(
                values(BuildFarmSortItemSql(dialect, source(), QStringLiteral("FM_Genin"),
                                            c.RunTimeOptions().RTcdsRepOptFmAcres(), nullptr, 0, 0, 0, false, control)),
                expected);
            int count = 0;
            bool hasCriteria = false;
            EXPECT_EQ(values(BuildBenchFarmSelectSql(dialect, source(), QStringLiteral("FM_Genin"), nullptr, 0, 0, 0,
                                                     false, count, hasCriteria)),
                      expected);
            if (!s.analysts) {
                EXPECT_EQ(values(BuildFarmIdViewSql(dialect, source(), QStringLiteral("FM_Genin"), 0, nullptr,
                                                    c.RunTimeOptions().RTcdsRepOptYears(), QString(), true, false, 0, 0,
                                                    0, 0)),
                          expected);
            }
        }
    }
}

TEST_F(GeneratedReportQueryTest, CropSelectionsReturnWhatPlainQueriesReturn)
{
    TdmVelmorDbClient& c = client();
    const int crop = firstValues(QStringLiteral("select CropHistoricCode from CP_GENIN where EnterpriseAnalysis = 1 "
                                                "group by 1 order by count(*) desc, 1"),
                                 1)
                         .value(0)
                         .toInt();
    // Used both to pick tenures and tillage and to compute the expected rows, so the picks occur
    // on rows that can match. It relies on the alias c and begins with a space because it directly
    // follows "where" or "and".
    const QString cropTest =
        QStringLiteral(" c.CropHistoricCode = %1 and c.IsOrganic = 0 and c.EnterpriseAnalysis = 1 and "
                       "c.DeleteEnterprise = 0 and c.CombinedWithCoverCrop = 0")
            .arg(crop);
    const QVariantList tenures = firstValues(QStringLiteral("select CropTenureCode from CP_GENIN c where") + cropTest +
                                                 QStringLiteral(" group by 1 order by count(*) desc, 1"),
                                             2);
    const QVariantList tillage = firstValues(QStringLiteral("select TillageSystem from CP_GENIN c where") + cropTest +
                                                 QStringLiteral(" group by 1 order by count(*) desc, 1"),
                                             1);
    // Three years here against two in the farm test, and taken from all analysis types, as the
    // crop base query does not test AnalysisType.
    const QVariantList years =
        firstValues(QStringLiteral("select distinct Year from HdbMainData order by Year desc"), 3);
    struct Scenario
    {
        const char* name;
        std::function<void()> select;
        QString plain;
    };
    const Scenario scenarios[] = {
        {"the crop", [] {}, QString()},
        {"tenures", [&] { tick(c.RunTimeOptions().RTcdsRepOptCpTenure(), "LeftValue", tenures); },
         QStringLiteral(" and c.CropTenureCode in (%1)").arg(sqlList(tenures))},
        {"a tillage system", [&] { tick(c.RunTimeOptions().RTcdsRepOptCpTillage(), "LeftValue", tillage); },
         QStringLiteral(" and c.TillageSystem in (%1)").arg(sqlList(tillage))},
        {"years", [&] { tick(c.RunTimeOptions().RTcdsRepOptYears(), "Year", years); },
         QStringLiteral(" and h.Year in (%1)").arg(sqlList(years))},
        {"a special sort",
         [&] {
             TDataSet* sorts = c.RunTimeOptions().RTcdsRepOptCpSpSorts();
             ASSERT_TRUE(sorts->Locate(QStringLiteral("HistoricCode"), 201));
             sorts->Edit();
             sorts->FieldByName(QStringLiteral("Include_Checked"))->SetAsBoolean(true);
             sorts->Post();
         },
         QStringLiteral(" and instr(c.SpecialSortList, '201;') > 0")},
    };
    // Selects the enterprise id and the farm-year id together, so the one query gives the expected
    // list for either kind of comparison, depending on the column passed to values().
    const QString base = QStringLiteral("select c.CP_GENIN_Guid, h.HdbMainDataId from CP_GENIN c join HdbMainData h on "
                                        "h.HdbMainDataId = c.HdbMainDataId where h.DeleteData = 0 and") +
        cropTest;
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        SetUp();
        s.select();
        const SqlDialect local = SqlDialect::Local();
        const QStringList expected = values(base + s.plain, "CP_GENIN_Guid");
        expectSelective(expected, "CP_GENIN");
        EXPECT_EQ(values(BuildBenchCropListSql(local, source(), QStringLiteral(", cp_genin.NetReturn"), QString(), 0, 0,
                                               crop, false, 0, control),
                         "Cp_Genin_Guid"),
                  expected);
        EXPECT_EQ(values(BuildCropReportDataSql(local, source(), QString(), QString(), 0, 0, crop, false, 0,
                                                c.RunTimeOptions().RTcdsRepOptYears(), CropCriteriaCds::Of(c), control),
                         "CP_GENIN_Guid"),
                  expected);
        // The overall net return is weighted by acres and divides by their sum, so enterprises
        // without acres are left out. With 100 acres at 50 and 300 acres at 10 it is (5000 + 3000)
        // / 400 = 20. A farm-year whose matching enterprises all have zero acres is absent from
        // the list.
        const QStringList farms = values(base + s.plain + QStringLiteral(" and c.NormalAcres > 0"));
        EXPECT_EQ(values(BuildCropOverallNetSql(local, source(), crop, false, 0, 0, nullptr, nullptr, nullptr,
                                                CropCriteriaCds::Of(c), c.RunTimeOptions().RTcdsRepOptYears(), 0, 0,
                                                control)),
                  farms);
        // The statement comes in two parts, the returned text and this tail. The builder call
        // stands in a statement of its own so that it has finished before the two are joined.
        QString tail;
        const QString view =
            BuildCropIdViewSql(local, source(), crop, false, c.RunTimeOptions().RTcdsRepOptYears(),
                               QStringLiteral("sum(NetReturn * NormalAcres)/sum(NormalAcres)"),
                               QStringLiteral("overallnet"), false, QString(), QString(), control, tail);
        EXPECT_EQ(values(view + tail), farms);
    }
}

TEST_F(GeneratedReportQueryTest, LivestockSelectionsReturnWhatPlainQueriesReturn)
{
    TdmVelmorDbClient& c = client();
    // The most common kind that belongs to a group of kinds with females
    // of its contract code.
    const QString group = QStringLiteral("(case when %1 < 2180 then 1 when %1 < 2240 then 2 when %1 < 2280 then 3 "
                                         "else 4 end)");
    // The case expression is filled in twice, for the inner row f and the outer row l, and the
    // results must be equal: 2200 and 2220 both give 2 and match, while 2160 gives 1 and does not.
    // This keeps the females scenario below from picking a kind whose group has none.
    const QVariantList kind = firstValues(
        QStringLiteral("select LivestockHistoricCode, ContractCode from LV_GENIN l where EnterpriseAnalysis = 1 and "
                       "LivestockHistoricCode between 2100 and 2320 and exists (select 1 from LV_GENIN f where "
                       "f.GenderType = 0 and f.ContractCode = l.ContractCode and f.LivestockHistoricCode between "
                       "2100 and 2320 and %1 = %2) group by 1, 2 order by count(*) desc, 1")
            .arg(group.arg(QStringLiteral("f.LivestockHistoricCode")),
                 group.arg(QStringLiteral("l.LivestockHistoricCode"))),
        1);
    ASSERT_EQ(kind.size(), 1);
    const int code = kind.first().toInt();
    // firstValues() keeps the first column only, so the contract code takes a second query with
    // the same conditions and grouping. The builders read it from control, so it has to be set
    // before the first of them is called.
    control.userlvstContractCode =
        firstValues(
            QStringLiteral("select ContractCode from LV_GENIN l where EnterpriseAnalysis = 1 and "
                           "LivestockHistoricCode between 2100 and 2320 and exists (select 1 from LV_GENIN f where "
                           "f.GenderType = 0 and f.ContractCode = l.ContractCode and f.LivestockHistoricCode between "
                           "2100 and 2320 and %1 = %2) group by LivestockHistoricCode, ContractCode "
                           "order by count(*) desc, LivestockHistoricCode")
                .arg(group.arg(QStringLiteral("f.LivestockHistoricCode")),
                     group.arg(QStringLiteral("l.LivestockHistoricCode"))),
            1)
            .value(0)
            .toInt();
    // A group is asked for by 10000 plus its first kind: code 2200 gives 12180, which stands for
    // 2180, 2200 and 2220. The limits 2180, 2240 and 2280 also appear in the case expression above
    // and in the code lists below, so the three have to change together.
    const int groupCode = code < 2180 ? 12100 : code < 2240 ? 12180 : code < 2280 ? 12240 : 12280;
    const QString groupCodes = code < 2180 ? QStringLiteral("2100, 2120, 2140, 2160")
        : code < 2240                      ? QStringLiteral("2180, 2200, 2220")
        : code < 2280                      ? QStringLiteral("2240, 2260")
                                           : QStringLiteral("2280, 2300, 2320");
    // The two latest years with females of the group.
    const QVariantList years =
        firstValues(QStringLiteral("select distinct h.Year from LV_GENIN l join HdbMainData h on h.HdbMainDataId = "
                                   "l.HdbMainDataId where l.LivestockHistoricCode in (%1) and l.GenderType = 0 and "
                                   "l.ContractCode = %2 order by h.Year desc")
                        .arg(groupCodes)
                        .arg(control.userlvstContractCode),
                    2);
    struct Scenario
    {
        const char* name;
        // Either a single kind such as 2200 or a group code such as 12180; the plain text spells
        // out the kinds meant.
        int lvCode;
        std::function<void()> select;
        QString plain;
    };
    const Scenario scenarios[] = {
        {"one kind", code, [] {}, QStringLiteral(" and l.LivestockHistoricCode = %1").arg(code)},
        {"its group of kinds", groupCode, [] {},
         QStringLiteral(" and l.LivestockHistoricCode in (%1)").arg(groupCodes)},
        {"females of the group in two years", groupCode,
         [&] {
             // The option row and the stored value are numbered differently: row 1 of the gender
             // list corresponds to GenderType 0 in the plain query.
             tick(c.RunTimeOptions().RTcdsRepOptLvGender(), "SubCategoryID", {1});
             tick(c.RunTimeOptions().RTcdsRepOptYears(), "Year", years);
         },
         QStringLiteral(" and l.LivestockHistoricCode in (%1) and l.GenderType = 0 and h.Year in (%2)")
             .arg(groupCodes, sqlList(years))},
    };
    const QString base = QStringLiteral("select l.LV_GENIN_Guid, h.HdbMainDataId from LV_GENIN l join HdbMainData h on "
                                        "h.HdbMainDataId = l.HdbMainDataId where l.EnterpriseAnalysis = 1 and "
                                        "l.DeleteEnterprise = 0 and l.ContractCode = %1")
                             .arg(control.userlvstContractCode);
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        SetUp();
        s.select();
        const SqlDialect local = SqlDialect::Local();
        const QStringList expected = values(base + s.plain, "LV_GENIN_Guid");
        expectSelective(expected, "LV_GENIN");
        EXPECT_EQ(values(BuildLvstReportDataSql(local, source(), QString(), QString(), 0, 0, s.lvCode,
                                                c.RunTimeOptions().RTcdsRepOptYears(),
                                                c.RunTimeOptions().RTcdsRepOptLvGender(),
                                                c.RunTimeOptions().RTcdsRepOptLvShared(), control),
                         "LV_GENIN_Guid"),
                  expected);
        // The benchmark list is compared for the single kind only; the scenarios with a group code
        // go past it.
        if (s.lvCode == code) {
            EXPECT_EQ(values(BuildBenchLvstListSql(local, source(), 0, QStringLiteral(", NetReturnForEnterprise"),
                                                   QString(), 0, 0, s.lvCode, control),
                             "Lv_Genin_Guid"),
                      expected);
        }
        // This statement is compared by farm-year, so values() is left at its default column and a
        // farm with several matching enterprises counts once.
        EXPECT_EQ(values(BuildLvstOverallNetSql(
                      local, source(), s.lvCode, 0, 0, nullptr, nullptr, c.RunTimeOptions().RTcdsRepOptLvShared(),
                      c.RunTimeOptions().RTcdsRepOptLvGender(), c.RunTimeOptions().RTcdsRepOptYears(), control)),
                  values(base + s.plain));
    }
}

TEST_F(GeneratedReportQueryTest, LinkedAndFilterStatementsAgreeWithTheirMainStatements)
{
    TdmVelmorDbClient& c = client();
    const SqlDialect local = SqlDialect::Local();
    const int crop = firstValues(QStringLiteral("select CropHistoricCode from CP_GENIN where EnterpriseAnalysis = 1 "
                                                "group by 1 order by count(*) desc, 1"),
                                 1)
                         .value(0)
                         .toInt();
    const QVariantList kind = firstValues(
        QStringLiteral("select LivestockHistoricCode from LV_GENIN where EnterpriseAnalysis = 1 group by 1 order by "
                       "count(*) desc, 1"),
        1);
    const int livestock = kind.value(0).toInt();
    // Takes the contract code most often found with the picked kind, so that the two occur
    // together in the data.
    control.userlvstContractCode =
        firstValues(QStringLiteral("select ContractCode from LV_GENIN where LivestockHistoricCode = %1 group by 1 "
                                   "order by count(*) desc, 1")
                        .arg(livestock),
                    1)
            .value(0)
            .toInt();
    // These ticks hold for the rest of the test, which has no scenario loop and does not call
    // SetUp() again.
    tick(c.RunTimeOptions().RTcdsRepOptYears(), "Year",
         firstValues(QStringLiteral("select distinct Year from HdbMainData order by Year desc"), 3));

    // The crop WHERE text selects the benchmark list's enterprises; the
    // linked forms read the detail rows of those enterprises only.
    const QStringList crops = values(BuildBenchCropListSql(local, source(), QStringLiteral(", cp_genin.NetReturn"),
                                                           QString(), 0, 0, crop, false, 0, control),
                                     "Cp_Genin_Guid");
    expectSelective(crops, "CP_GENIN");
    // The builder returns only the where part, so the caller supplies the from list with the table
    // name it passed in. The other side wraps the benchmark list as a subquery and adds
    // NormalAcres > 0, because the where text leaves out enterprises without acres and the list
    // does not.
    EXPECT_EQ(values(QStringLiteral("select CP_Genin.CP_Genin_Guid from HdbMainData, CP_Genin") +
                         BuildCropWhereSql(local, source(), QStringLiteral("CP_Genin"), crop, false,
                                           c.RunTimeOptions().RTcdsRepOptYears(), control),
                     "CP_Genin_Guid"),
              values(QStringLiteral("select CP_GENIN_Guid from CP_GENIN where NormalAcres > 0 and CP_GENIN_Guid in "
                                    "(select CP_GENIN_Guid from (") +
                         BuildBenchCropListSql(local, source(), QStringLiteral(", cp_genin.NetReturn"), QString(), 0, 0,
                                               crop, false, 0, control) +
                         QStringLiteral("))"),
                     "CP_GENIN_Guid"));
    const QStringList withExpenses = values(BuildBenchCropTableSql(local, source(), QStringLiteral("CP_DIREX"),
                                                                   QStringLiteral("CP_DIREX.ExpenseValue"), QString(),
                                                                   0, 0, crop, false, 0, control),
                                            "EnterpriseGuid");
    // The loop below passes on an empty list, so this makes sure there is something to check. Only
    // one direction is tested, as an enterprise without CP_DIREX rows may be missing from the
    // linked result.
    EXPECT_FALSE(withExpenses.isEmpty());
    for (const QString& id : withExpenses)
        EXPECT_TRUE(crops.contains(id)) << id.toStdString();

    // The livestock WHERE text and the report data agree; the net-return
    // filter lists every farm-year with the kind and a head count.
    const QStringList animals =
        values(BuildLvstReportDataSql(local, source(), QString(), QString(), 0, 0, livestock,
                                      c.RunTimeOptions().RTcdsRepOptYears(), c.RunTimeOptions().RTcdsRepOptLvGender(),
                                      c.RunTimeOptions().RTcdsRepOptLvShared(), control),
               "LV_GENIN_Guid");
    expectSelective(animals, "LV_GENIN");
    // "1 = 1" fills the place of an extra condition with one that is true for each row, so the
    // rest of the where text decides the result alone.
    EXPECT_EQ(values(QStringLiteral("select Lv_Genin.LV_GENIN_Guid from HdbMainData, Lv_Genin") +
                         BuildLvstWhereSql(local, source(), QStringLiteral("LV_Genin"), QStringLiteral("1 = 1"),
                                           livestock, c.RunTimeOptions().RTcdsRepOptYears(), control),
                     "LV_GENIN_Guid"),
              animals);
    const QString years = QStringLiteral("(select distinct Year from HdbMainData order by Year desc limit 3)");
    // The filter is not given control, so the plain query has no test on ContractCode. The year
    // limit is written out as a subquery that names the same three years as the ticks.
    EXPECT_EQ(
        values(BuildLvstNetRetFilterSql(local, source(), livestock, 0, 0, nullptr)),
        values(QStringLiteral("select h.HdbMainDataId from HdbMainData h join LV_GENIN l on l.HdbMainDataId = "
                              "h.HdbMainDataId where l.LivestockHistoricCode = %1 and l.PerHeadOrUnitDivisor <> 0 "
                              "and l.EnterpriseAnalysis = 1 and l.DeleteEnterprise = 0 and h.Year in %2")
                   .arg(livestock)
                   .arg(years)));

    // The highlight farm list of a year is every analysed farm-year of it.
    const int year =
        firstValues(QStringLiteral("select distinct Year from HdbMainData order by Year desc"), 1).value(0).toInt();
    // The year goes in as an argument. Three years are still ticked at this point, yet the
    // expected list holds farm-years of this one year only.
    EXPECT_EQ(values(HighlightFarmsSql(local, c, year, 0, true)),
              values(QStringLiteral("select HdbMainDataId from HdbMainData where Year = %1 and AnalysisType = 0 and "
                                    "DeleteData = 0")
                         .arg(year)));
}
