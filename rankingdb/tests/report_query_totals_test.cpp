// Expense and feed totals over a per-farm view, and the highlight candidate
// lists of benchmark and grid reports.
#include "core/ldplus_control_ticket_info.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/queries/highlight_candidate_sql.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "rankingdb/tests/report_query_test_base.h"
#include "testing/fake_file_server.h"

// Builds totals and highlight statements, compares some of them as text, and runs them against
// known rows so that both wording and meaning are pinned. Each test calls openDatabase first,
// because the helpers work through the client pointer it sets. Statement results land in separate
// datasets: totals uses cdsGeneric3, the inherited run uses cdsGeneric2, and the highlight loaders
// fill cdsGeneric, so checking one does not overwrite another. Ticks set in the run-time criteria
// lists stay in force for later statements of the same test, which makes the order of steps
// matter.
class ReportQueryTotalsTest : public ReportQueryTest
{
protected:
    // "code=total" for every row of a totals statement, in its order.
    QStringList totals(const QString& sql, const char* codeField = "ExpenseHistoricCode",
                       const char* valueField = "totexpvalue") const
    {
        // EXPECT is used here, not ASSERT, because gtest's fatal assertions need a function that
        // returns void. A refused statement therefore fails the test and still returns an empty
        // list.
        QString error;
        TClientDataSet* rows = client->cdsGeneric3;
        EXPECT_TRUE(OpenGenericCdsLocal(rows, sql, &error)) << error.toStdString();
        QStringList list;
        if (!rows->Active())
            return list;
        // Rows are neither sorted nor merged, unlike in run, so a comparison also checks the
        // statement's ORDER BY. QString::number drops trailing zeros: a sum of 70.0 under code
        // 5030 becomes "5030=70".
        for (rows->First(); !rows->Eof(); rows->Next())
            list << rows->FieldByName(QLatin1String(codeField))->AsString() + QLatin1Char('=') +
                    QString::number(rows->FieldByName(QLatin1String(valueField))->AsFloat());
        return list;
    }

    // One net-return range. The left bound is exclusive and the right one inclusive, and a bound
    // whose flag is false is ignored: {true, 0, true, 100} means above 0 up to 100, while {true,
    // 250, false, 0} means above 250 with no upper limit.
    struct Band
    {
        bool useLeft;
        int left;
        bool useRight;
        int right;
    };
    // Net-return groups, one row per band.
    static std::unique_ptr<TClientDataSet> groups(const QList<Band>& bands)
    {
        // The caller owns the dataset and hands the builders a plain pointer, so it has to keep
        // the result alive while statements are being built.
        auto list = std::make_unique<TClientDataSet>();
        for (const char* name : {"UseLeft", "UseRight"})
            list->FieldDefs().Add(QLatin1String(name), ftBoolean);
        for (const char* name : {"LeftValue", "RightValue"})
            list->FieldDefs().Add(QLatin1String(name), ftInteger);
        // The field definitions must be complete before this call, since it creates the empty
        // in-memory table from them.
        list->CreateDataSet();
        // Both limits are written even when unused; the flags alone tell the builder which of them
        // count.
        for (const Band& band : bands) {
            list->Append();
            list->FieldByName(QStringLiteral("UseLeft"))->SetAsBoolean(band.useLeft);
            list->FieldByName(QStringLiteral("UseRight"))->SetAsBoolean(band.useRight);
            list->FieldByName(QStringLiteral("LeftValue"))->SetAsInteger(band.left);
            list->FieldByName(QStringLiteral("RightValue"))->SetAsInteger(band.right);
            list->Post();
        }
        return list;
    }
};

TEST_F(ReportQueryTotalsTest, ExpenseTotalsOfAReportColumnAndOfTheTotalColumn)
{
    // Must come before makeView, which reaches the database through the client set here.
    openDatabase();
    // tenure, overall net, expense code, amount
    makeView("Pd_CropExp_T",
             QStringLiteral("select 1 as CropTenureCode, 50 as overallnet, 5030 as ExpenseHistoricCode, "
                            "10.0 as ExpenseValue union all select 1, 150, 5030, 20 union all "
                            "select 3, 250, 5060, 5 union all select 0, 300, 5030, 40 union all "
                            "select 5, -20, 5060, 7"));
    const QString view = QStringLiteral("Pd_CropExp_T");
    const QString tenure = QStringLiteral("CropTenureCode");
    const QString overallNet = QStringLiteral("overallnet");
    // Of the view's net returns 50, 150, 250, 300 and -20, these bands keep 50 and 300. The value
    // 250 sits exactly on the exclusive lower bound and falls out.
    const auto bands = groups({{true, 0, true, 100}, {true, 250, false, 0}});

    // With the column flag false, no tenure list and no bands, there is no WHERE at all, although
    // a tenure field is passed.
    EXPECT_EQ(BuildExpenseTotalsSql(view, tenure, false, QString(), nullptr, false, false, 0, 0, false, false),
              QStringLiteral("select ExpenseHistoricCode, sum(ExpenseValue) as totexpvalue from Pd_CropExp_T group by "
                             "ExpenseHistoricCode order by ExpenseHistoricCode"));
    // Bands are joined with OR inside one outer pair of parentheses, so that a further condition
    // can be added with AND without changing their meaning. The text is compared exactly,
    // including the double space before 0.
    EXPECT_EQ(BuildExpenseTotalsSql(view, tenure, false, QString(), bands.get(), false, false, 0, 0, false, false),
              QStringLiteral("select ExpenseHistoricCode, sum(ExpenseValue) as totexpvalue from Pd_CropExp_T where "
                             "(((overallnet >  0) AND  (overallnet <= 100)) OR (overallnet > 250)) group by "
                             "ExpenseHistoricCode order by ExpenseHistoricCode"));
    // The statement is built while the array is initialized, so all of them exist before the first
    // one is run.
    struct Case
    {
        const char* name;
        QString sql;
        QStringList expected;
    };
    // The third argument chooses between one report column and the total column. In the total
    // column, a tenure list drops just the rows of tenure 0: tenure 5 is not in (1, 3), yet its 7
    // still counts towards 5060=12. In a report column, code 1000 selects tenure 5 but not tenure
    // 0, giving 5060=7. For net return the two numbers are limits, and they swap places when
    // sorted high to low. BuildFeedOrExpenseTotalsSql takes the code in the second number, where
    // BuildExpenseTotalsSql takes it in the first.
    const Case cases[] = {
        {"total column",
         BuildExpenseTotalsSql(view, tenure, false, QString(), nullptr, false, false, 0, 0, false, false),
         {"5030=70", "5060=12"}},
        {"total column without farms of no tenure",
         BuildExpenseTotalsSql(view, tenure, false, QStringLiteral("(1, 3)"), nullptr, false, false, 0, 0, false,
                               false),
         {"5030=30", "5060=12"}},
        // Code 1000 stands for every tenure not in the list.
        {"other tenures",
         BuildExpenseTotalsSql(view, tenure, true, QStringLiteral("(1, 3)"), nullptr, false, false, 1000, 0, false,
                               false),
         {"5060=7"}},
        {"one tenure",
         BuildExpenseTotalsSql(view, tenure, true, QStringLiteral("(1, 3)"), nullptr, false, false, 1, 0, false, false),
         {"5030=30"}},
        {"net return above 0 up to 200",
         BuildExpenseTotalsSql(view, overallNet, true, QString(), nullptr, false, true, 0, 200, true, true),
         {"5030=30"}},
        {"sorted high to low: below 200 down to 0",
         BuildExpenseTotalsSql(view, overallNet, true, QString(), nullptr, true, true, 200, 0, true, true),
         {"5030=30"}},
        {"below 0",
         BuildExpenseTotalsSql(view, overallNet, true, QString(), nullptr, true, true, 0, 0, true, false),
         {"5060=7"}},
        {"net-return groups",
         BuildExpenseTotalsSql(view, tenure, false, QString(), bands.get(), false, false, 0, 0, false, false),
         {"5030=50"}},
        {"a tenure within the groups",
         BuildExpenseTotalsSql(view, tenure, true, QString(), bands.get(), false, false, 1, 0, false, false),
         {"5030=10"}},
        {"livestock expenses of one tenure",
         BuildFeedOrExpenseTotalsSql(false, view, tenure, bands.get(), false, false, 0, 1, false, false, true),
         {"5030=10"}},
    };
    // The trace names the failing case, as all cases share one assertion.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(totals(c.sql), c.expected) << c.sql.toStdString();
    }
    // The list becomes part of the statement's text, so anything beyond a plain list of codes must
    // raise an exception while building, before a statement exists to be run.
    EXPECT_THROW(BuildExpenseTotalsSql(view, tenure, true, QStringLiteral("(1); drop view Pd_CropExp_T"), nullptr,
                                       false, false, 1000, 0, false, false),
                 Exception);
}

TEST_F(ReportQueryTotalsTest, FeedTotalsListOrganicBeforeConventional)
{
    openDatabase();
    // Three rows share gender 2 and feed 101, two conventional and one organic; the gender 1 row
    // must stay out of the sums.
    makeView("Pd_Feeds_T",
             QStringLiteral("select 2 as GenderType, 50 as overallnet, 101 as FeedCode, 0 as IsOrganic, "
                            "10.0 as FeedQuantity, 100.0 as FeedValue union all "
                            "select 2, 60, 101, 1, 5, 60 union all select 2, 70, 101, 0, 1, 10 union all "
                            "select 1, 80, 102, 0, 3, 30"));
    const QString sql = BuildFeedOrExpenseTotalsSql(true, QStringLiteral("Pd_Feeds_T"), QStringLiteral("GenderType"),
                                                    nullptr, false, false, 0, 2, false, false, true);
    // The odd capitals in IsORganic are part of the expected text; SQL column names are not
    // case-sensitive, but this comparison is.
    EXPECT_EQ(sql,
              QStringLiteral("select FeedCode, IsOrganic, sum(FeedQuantity) as feed_qnt, sum(FeedValue) as "
                             "feed_val from Pd_Feeds_T where GenderType = 2 group by FeedCode, IsORganic order by "
                             "FeedCode, IsORganic DESC"));
    // DESC puts organic (1) first within a feed code. The conventional rows add up to 100 + 10 =
    // 110 in value and 10 + 1 = 11 in quantity.
    EXPECT_EQ(totals(sql, "IsOrganic", "feed_val"), (QStringList{QStringLiteral("1=60"), QStringLiteral("0=110")}));
    EXPECT_EQ(totals(sql, "IsOrganic", "feed_qnt"), (QStringList{QStringLiteral("1=5"), QStringLiteral("0=11")}));
}

TEST_F(ReportQueryTotalsTest, FarmCandidatesForAHighlight)
{
    TdmVelmorDbClient& c = openDatabase();
    const SqlDialect local = SqlDialect::Local();
    // Only the "All" rows are ticked at this point, so the statement names no table besides
    // HdbMainData, and the local dialect adds no tenant condition.
    const QString plain = HighlightFarmsSql(local, c, 2019, 0, true);
    EXPECT_EQ(plain,
              QStringLiteral("Select HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, "
                             "HdbMainData.ClientFirstLastName FROM HdbMainData WHERE HdbMainData.Year = 2019 AND "
                             "HdbMainData.AnalysisType = 0 AND HdbMainData.DeleteData = 0 ORDER BY "
                             "HdbMainData.FbmFarmId"));
    ASSERT_TRUE(c.HighlightCandidates().LoadFarmsForGridHighLightSelection(2019, 0));
    EXPECT_EQ(columnOf(c.cdsGeneric, "ClientFirstLastName"),
              (QStringList{QStringLiteral("A19"), QStringLiteral("B19")}));

    // Sorts of both kinds join FM_Genin once; two criteria of FM_PrfLq join
    // it once; a criterion of FM_Genin's own columns joins FM_Genin too.
    ASSERT_TRUE(c.RunTimeOptions().RTcdsRepOptFmSpSorts()->Locate(QStringLiteral("HistoricCode"), 101));
    // Include and exclude are separate check columns, so these rows are edited directly; tick
    // handles just the Checked column.
    c.RunTimeOptions().RTcdsRepOptFmSpSorts()->Edit();
    c.RunTimeOptions().RTcdsRepOptFmSpSorts()->FieldByName(QStringLiteral("Include_Checked"))->SetAsBoolean(true);
    c.RunTimeOptions().RTcdsRepOptFmSpSorts()->Post();
    ASSERT_TRUE(c.RunTimeOptions().RTcdsRepOptFmSpSorts()->Locate(QStringLiteral("HistoricCode"), 103));
    c.RunTimeOptions().RTcdsRepOptFmSpSorts()->Edit();
    c.RunTimeOptions().RTcdsRepOptFmSpSorts()->FieldByName(QStringLiteral("Exclude_Checked"))->SetAsBoolean(true);
    c.RunTimeOptions().RTcdsRepOptFmSpSorts()->Post();
    tick(c.RunTimeOptions().RTcdsRepOptFmType(), "SubCategoryID", {1, 2});
    tick(c.RunTimeOptions().RTcdsRepOptFmGross(), "SubCategoryID", {1});
    const QString sorted = HighlightFarmsSql(local, c, 2019, 0, true);
    // The count is case-sensitive and looks for the join condition, which must appear once
    // although both an include and an exclude sort need the table.
    EXPECT_EQ(sorted.count(QStringLiteral("Fm_Genin.HdbMainDataId")), 1);
    EXPECT_EQ(sorted.count(QStringLiteral("FM_PRFLQ")), 1);
    EXPECT_TRUE(sorted.contains(QStringLiteral(" FROM HdbMainData, FM_PRFLQ, Fm_Genin WHERE")));
    // Of the two farms of 2019, A19 carries sort 101 and B19 carries none, so the included sort
    // leaves A19.
    EXPECT_EQ(run(sorted), keysOf({"A19"}));

    // Earlier criteria are cleared so that acres stands alone. With sort 101 still included, B19
    // could not be selected below.
    ResetCheckedRows(c.RunTimeOptions().RTcdsRepOptFmType(), true);
    ResetCheckedRows(c.RunTimeOptions().RTcdsRepOptFmGross(), true);
    ClearIncludeExcludeChecks(c.RunTimeOptions().RTcdsRepOptFmSpSorts());
    tick(c.RunTimeOptions().RTcdsRepOptFmAcres(), "SubCategoryID", {1});
    EXPECT_EQ(run(HighlightFarmsSql(local, c, 2019, 0, true)), keysOf({"B19"}));
    // The acres tick still applies: H21 has 50 acres and belongs to group A. The server dialect's
    // statement is run here on the local test database.
    EXPECT_EQ(run(HighlightFarmsSql(groupADialect(), c, 2021, 7, true)), keysOf({"H21"}));

    // A data source no farm-year has makes no list.
    EXPECT_FALSE(c.HighlightCandidates().LoadFarmsForGridHighLightSelection(2019, 2));
    // The list loaded earlier in this test was left open in cdsGeneric, so this shows that an
    // empty result closes it.
    EXPECT_FALSE(c.cdsGeneric->Active());
}

TEST_F(ReportQueryTotalsTest, WebEditionFarmCandidatesComeFromTheServiceForTheTicketsGroup)
{
    TdmVelmorDbClient& c = openDatabase();
    // Edition and ticket are set before loading, because the loader takes its route and its group
    // condition from them.
    state.webEdition = true;
    state.ticket->SetTenantId(kTenant1);
    state.ticket->SetOrganizationId(kOrgA);
    FakeFileServer server;
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("FbmFarmId"), ftInteger);
    rows.CreateDataSet();
    rows.Append();
    rows.FieldByName(QStringLiteral("FbmFarmId"))->SetAsInteger(100);
    rows.Post();
    // Answers are used in the order queued: the first call times out and the second delivers the
    // rows. The load succeeding after exactly two calls shows that a timeout is retried.
    server.queueError(QStringLiteral("GetGenericCDSasDataSet"), QStringLiteral("timeout"));
    server.queueDataSet(QStringLiteral("GetGenericCDSasDataSet"), rows);
    ASSERT_TRUE(c.HighlightCandidates().LoadFarmsForGridHighLightSelection(2019, 0));
    EXPECT_EQ(columnOf(c.cdsGeneric, "FbmFarmId"), QStringList{QStringLiteral("100")});
    ASSERT_EQ(server.callCount(QStringLiteral("GetGenericCDSasDataSet")), 2);
    EXPECT_TRUE(server.calls().last().args.last().contains(QStringLiteral("WHERE HdbMainData.TenantId = '") + kTenant1 +
                                                           QStringLiteral("' and HdbMainData.OrganizationId = '") +
                                                           kOrgA + QStringLiteral("' and HdbMainData.Year = 2019")));

    server.queueNoDataSet(QStringLiteral("GetGenericCDSasDataSet"));
    EXPECT_FALSE(c.HighlightCandidates().LoadFarmsForGridHighLightSelection(2019, 0));
    EXPECT_FALSE(c.cdsGeneric->Active());
    // The FbmFarmId column of the previous answer must be gone too, not just its rows.
    EXPECT_EQ(c.cdsGeneric->FieldDefs().Count(), 0);

    // A ticket whose organization is not an id sends nothing.
    state.ticket->SetOrganizationId(QStringLiteral("x' or '1' = '1"));
    EXPECT_FALSE(c.HighlightCandidates().LoadFarmsForGridHighLightSelection(2019, 0));
    // Two calls came from the first load and one from the answer without a dataset, which is not
    // retried. The malformed organization adds none.
    EXPECT_EQ(server.callCount(QStringLiteral("GetGenericCDSasDataSet")), 3);
}

TEST_F(ReportQueryTotalsTest, EnterpriseCandidatesForAHighlight)
{
    TdmVelmorDbClient& c = openDatabase();
    struct Crop
    {
        const char* farm;
        int code;
        bool organic;
        int duplicate;
        int tillage;
    };
    // A19 has a crop and its duplicate, B19 a conventional and an organic one. E20 is a deleted
    // farm of 2020, so it must not show up for 2019.
    for (const Crop& crop :
         {Crop{"A19", 125, false, 0, 1}, Crop{"A19", 125, false, 1, 1}, Crop{"B19", 125, false, 0, 6},
          Crop{"B19", 125, true, 0, 6}, Crop{"E20", 125, false, 0, 6}}) {
        const QString id = newKey();
        fixture.exec(
            QStringLiteral("insert into CP_GENIN (CP_GENIN_Guid, HdbMainDataId, CropHistoricCode, IsOrganic, "
                           "DuplicateCount, TillageSystem, EnterpriseAnalysis, DeleteEnterprise) values (?, ?, "
                           "?, ?, ?, ?, 1, 0)"),
            {id, key(crop.farm), crop.code, crop.organic ? 1 : 0, crop.duplicate, crop.tillage});
    }
    const QString feeding = newKey();
    fixture.exec(QStringLiteral("insert into LV_GENIN (LV_GENIN_Guid, HdbMainDataId, LivestockHistoricCode, "
                                "ContractCode, GenderType, Shared, EnterpriseAnalysis, DeleteEnterprise) values (?, ?, "
                                "2180, -1, 0, 0, 1, 0)"),
                 {feeding, key("B19")});
    fixture.addFeed(feeding, 101, false);
    fixture.addFeed(feeding, 101, true);

    ASSERT_TRUE(c.HighlightCandidates().LoadCropsForGridHighLightSelection(2019, 125, false));
    QStringList names = columnOf(c.cdsGeneric, "ClientFirstLastName");
    // Sorted here because the check concerns which farms are listed, not their order.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("A19"), QStringLiteral("A19"), QStringLiteral("B19")}));
    EXPECT_EQ(c.cdsGeneric->RecordCount(), 3);
    // The last argument adds the duplicate condition. It is checked in the text because run
    // returns distinct farm-years and would show A19 once either way.
    EXPECT_TRUE(HighlightCropsSql(SqlDialect::Local(), c, 2019, 125, false, true)
                    .contains(QStringLiteral(" AND (Cp_Genin.DuplicateCount = 0)")));
    EXPECT_EQ(run(HighlightCropsSql(SqlDialect::Local(), c, 2019, 125, false, true)), keysOf({"A19", "B19"}));
    c.SavedOptions().cdsRepControlOpts()->First();
    c.SavedOptions().cdsRepControlOpts()->Edit();
    // Setting this option makes the loader leave out duplicates, so the count falls from 3 to 2 as
    // A19's second crop disappears.
    c.SavedOptions().cdsRepControlOpts()->FieldByName(QStringLiteral("UseCropAveForThermo"))->SetAsBoolean(true);
    c.SavedOptions().cdsRepControlOpts()->Post();
    ASSERT_TRUE(c.HighlightCandidates().LoadCropsForGridHighLightSelection(2019, 125, false));
    EXPECT_EQ(c.cdsGeneric->RecordCount(), 2);
    // This list is searched by LeftValue, which holds the tillage code itself; B19's organic crop
    // has code 6.
    tick(c.RunTimeOptions().RTcdsRepOptCpTillage(), "LeftValue", {6});
    ASSERT_TRUE(c.HighlightCandidates().LoadCropsForGridHighLightSelection(2019, 125, true));
    EXPECT_EQ(columnOf(c.cdsGeneric, "ClientFirstLastName"), QStringList{QStringLiteral("B19")});

    ASSERT_TRUE(c.HighlightCandidates().LoadLvstsForGridHighLightSelection(2019, 2180, -1));
    EXPECT_EQ(columnOf(c.cdsGeneric, "Lv_Genin_Guid"), QStringList{feeding});
    // The only livestock enterprise was stored with contract code -1, so asking for 1 finds
    // nothing.
    EXPECT_FALSE(c.HighlightCandidates().LoadLvstsForGridHighLightSelection(2019, 2180, 1));
    ASSERT_TRUE(c.HighlightCandidates().LoadFeedsForGridHighLightSelection(2019));
    EXPECT_EQ(c.cdsGeneric->RecordCount(), 1) << "one row per enterprise, however many feeds";
    EXPECT_FALSE(c.HighlightCandidates().LoadFeedsForGridHighLightSelection(2020));
    // B19 belongs to tenant 1, so the same enterprise is invisible to tenant 2's group.
    EXPECT_EQ(run(HighlightLivestockSql(SqlDialect::Server(kTenant2, kOrgC), c, 2019, 2180, -1)), QStringList());
}
