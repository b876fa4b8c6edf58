// Opening a ranking database builds every run-time report-option dataset;
// building again discards earlier rows and ticks; closing empties them.  The
// criteria lists drawn from the database (years, states and counties,
// groups, analysts, data sources, cost and market counts) and databases that
// lack farms, tables or values.
#include "rankingdb/tests/run_time_test_environment.h"

#include "core/dm_vm_user_roles.h"
#include "core/ldplus_control_ticket_info.h"
#include "testing/fake_file_server.h"

namespace {

const QString kNorthValley = QStringLiteral("{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}"); // association 11
const QString kRiverBend = QStringLiteral("{1F6B9A3C-D842-4E17-B5A0-9C3E2F81D621}");   // association 21
// An organization id that the fixture can store on a farm-year but that is expected to match no
// association, so the group list must leave it out.
const QString kUnlisted = QStringLiteral("{99999999-0000-4000-8000-000000000001}");

// The usual course of a test is to write rows through the fixture, call open(), which builds the
// lists, and then read the lists from the client it returns. The order matters, since rows written
// after open() show up only once something fills the lists again.
class RunTimeDatasetsTest : public RunTimeDatasetsTestBase
{
protected:
    // A few farm-years of every kind the lists read.
    void writeVariedFarms()
    {
        // The fields are year, analysis type, state, county, organization and analyst. State 27
        // and county 53 become the combined code 1000 * 27 + 53 = 27053. Farm-year b has the same
        // place, and 2011 occurs twice, so the lists also have duplicates to fold.
        const QString a = fixture.addFarmYear({2012, 0, 27, 53, kRiverBend, QStringLiteral("O'Brien, Pat")});
        const QString b = fixture.addFarmYear({2011, 1, 27, 53, kNorthValley, QStringLiteral("Dana Reyes")});
        const QString c = fixture.addFarmYear({2010, 7, 19, 169, kUnlisted, QString()});
        const QString d = fixture.addFarmYear({2011, 8, 19, 153});
        // Type 5 is a plan rather than an analysis, and this is the sole farm-year of 2013. The
        // year list must therefore take its years from plans too.
        fixture.addFarmYear({2013, 5, 27, 13});
        fixture.addCommercial(d, 1);
        fixture.addIncome(a, 1010);
        fixture.addFarmExpense(a, 5030, 0);
        // Crop 125 is not organic and follows crop 432. The third value is what feeds the
        // previous-crop list, which would otherwise stay empty and break the check that all lists
        // have rows.
        const QString crop = fixture.addCrop(a, {125, false, 432});
        // The last argument parts direct costs (false) from overhead (true). The two land in
        // different tables and lists, so each kind of enterprise below gets both.
        fixture.addCropExpense(crop, 5030, false);
        fixture.addCropExpense(crop, 5780, true);
        const QString herd = fixture.addLivestock(b, {2420, -1, 0, true});
        fixture.addFeed(herd, 10, false);
        fixture.addLivestockExpense(herd, 5030, false);
        fixture.addLivestockExpense(herd, 5030, true);
        const QString plant = fixture.addValueAdded(b, 10);
        fixture.addValueAddedExpense(plant, 5030, false);
        fixture.addValueAddedExpense(plant, 5030, true);
        const QString channel = fixture.addMarketChannel(c, 10);
        fixture.addMarketChannelExpense(channel, 5030, false);
        fixture.addMarketChannelExpense(channel, 5030, true);
    }

    // These lists are filled from the farm rows, so they are empty for a database without farms. A
    // list added here also needs a matching row in writeVariedFarms(), or the opening test fails
    // on it.
    static std::vector<TClientDataSet*> databaseLists(TdmVelmorDbClient& c)
    {
        return {c.ItemLists().RTcdsFarmInc(),     c.ItemLists().RTcdsFarmExp(),    c.ItemLists().RTcdsCrops(),
                c.ItemLists().RTcdsPrevCrops(),   c.ItemLists().RTcdsCropDirExp(), c.ItemLists().RTcdsCropOvhExp(),
                c.ItemLists().RTcdsLvstEnt(),     c.ItemLists().RTcdsLvstDirExp(), c.ItemLists().RTcdsLvstOvhExp(),
                c.ItemLists().RTcdsFeeds(),       c.ItemLists().RTcdsMktChEnt(),   c.ItemLists().RTcdsMktChDirExp(),
                c.ItemLists().RTcdsMktChOvhExp(), c.ItemLists().RTcdsVaddEnt(),    c.ItemLists().RTcdsVaddDirExp(),
                c.ItemLists().RTcdsVaddOvhExp()};
    }

    // These lists must hold rows once the database is open. They are kept apart from
    // databaseLists() because the checks after closing do not expect them to be emptied.
    static std::vector<TClientDataSet*> referenceLists(TdmVelmorDbClient& c)
    {
        return {c.RunTimeOptions().RTcdsRepOptFmType(),         c.RunTimeOptions().RTcdsRepOptFmAcres(),
                c.RunTimeOptions().RTcdsRepOptFmGross(),        c.RunTimeOptions().RTcdsRepOptFmAsset(),
                c.RunTimeOptions().RTcdsRepOptFmDtoA(),         c.RunTimeOptions().RTcdsRepOptFmAge(),
                c.RunTimeOptions().RTcdsRepOptFmYrsFm(),        c.RunTimeOptions().RTcdsRepOptFmBusType(),
                c.RunTimeOptions().RTcdsRepOptCnI_DtoE(),       c.RunTimeOptions().RTcdsRepOptCpTenure(),
                c.RunTimeOptions().RTcdsRepOptCpPractice(),     c.RunTimeOptions().RTcdsRepOptCpEntSize(),
                c.RunTimeOptions().RTcdsRepOptCpTillage(),      c.RunTimeOptions().RTcdsRepOptCpRowWidth(),
                c.RunTimeOptions().RTcdsRepOptCpGMOtech(),      c.RunTimeOptions().RTcdsRepOptCpOrgTran(),
                c.RunTimeOptions().RTcdsRepOptCpManure(),       c.RunTimeOptions().RTcdsRepOptCpCoverCrop(),
                c.RunTimeOptions().RTcdsRepOptCpGrownAfterCC(), c.RunTimeOptions().RTcdsRepOptLvEntSize(),
                c.RunTimeOptions().RTcdsRepOptLvGender(),       c.RunTimeOptions().RTcdsRepOptLvShared(),
                c.RunTimeOptions().RTcdsRepOptFmNetRet(),       c.RunTimeOptions().RTcdsRepOptCNI_NetRet(),
                c.RunTimeOptions().RTcdsRepOptCpNetRet(),       c.RunTimeOptions().RTcdsRepOptLvNetRet(),
                c.RunTimeOptions().RTcdsRepOptMcNetRet(),       c.RunTimeOptions().RTcdsRepOptVaNetRet(),
                c.RunTimeOptions().RTcdsRepOptFmSpSorts(),      c.RunTimeOptions().RTcdsRepOptCpSpSorts(),
                c.RunTimeOptions().RTcdsRepOptLvSpSorts(),      c.RunTimeOptions().RTcdsRepOptFmCols(),
                c.RunTimeOptions().RTcdsRepOptCpCols(),         c.RunTimeOptions().RTcdsRepOptLvCols(),
                c.RunTimeOptions().RTcdsRepOptStressRepCol(),   c.RunTimeOptions().RTcdsRepOptLvRepUnit(),
                c.RunTimeOptions().RTcdsRepOptBusType(),        c.RunTimeOptions().RTcdsRepOptBranchInfo()};
    }
};

} // namespace

// One client goes through the whole life cycle here: open, tick a row, rebuild, close. The steps
// build on each other, so the counts taken before the rebuild are the measure for those after it.
TEST_F(RunTimeDatasetsTest, OpeningBuildsEveryListARebuildDiscardsTicksAndClosingEmptiesThem)
{
    writeVariedFarms();
    TdmVelmorDbClient& c = open();
    EXPECT_TRUE(c.RtDataSetsPopulated);
    EXPECT_TRUE(builder->Failures().isEmpty()) << builder->Failures().join('\n').toStdString();
    EXPECT_TRUE(messages.shown().isEmpty());

    // LogChanges must be off after the fill, so that the client datasets do not keep a change log
    // for the rows the program itself put in.
    for (TClientDataSet* list : databaseLists(c)) {
        EXPECT_TRUE(list->Active()) << list->Name().toStdString();
        EXPECT_FALSE(list->IsEmpty()) << list->Name().toStdString();
        EXPECT_FALSE(list->LogChanges()) << list->Name().toStdString();
    }
    for (TClientDataSet* list : referenceLists(c))
        EXPECT_FALSE(list->IsEmpty()) << list->Name().toStdString();

    // The criteria lists open with their "All" row.
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptYears(), "Description"),
              QStringList({"All", "2013", "2012", "2011", "2010"}));
    // The names come out sorted although the later one was written first, and the farm-years
    // without an analyst add no blank row. The apostrophe in one name also checks that quoting
    // does not upset the fill.
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName"),
              QStringList({"All", "Dana Reyes", "O'Brien, Pat"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptBranchInfo(), "ColumnDesc"), QStringList({"BranchId"}));
    // The extra record is the "All" row placed before the sectors.
    EXPECT_EQ(c.RunTimeOptions().RTcdsRepOptBusType()->RecordCount(), lists().cdsRMASector->RecordCount() + 1);
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvRepUnit(), "Description"),
              QStringList({"Sales Unit", "Production Unit"}));
    EXPECT_EQ(c.RunTimeOptions().RTcdsRepOptStressRepCol()->RecordCount(), 7);

    // The farm types are the central options' category 103, "All" ticked.
    central().FilterFarmCategories(103);
    // The record count on the right is taken under the filter just set, so it covers category 103
    // alone. Without that filter the two counts would not be comparable.
    EXPECT_EQ(c.RunTimeOptions().RTcdsRepOptFmType()->RecordCount(), central().cdsFarmCategories->RecordCount());
    EXPECT_EQ(text(c.RunTimeOptions().RTcdsRepOptFmType(), "Description"), QStringLiteral("All"));
    EXPECT_TRUE(flag(c.RunTimeOptions().RTcdsRepOptFmType(), "Checked"));

    // The commercial borrowers' lists point at their own table.
    for (TClientDataSet* list :
         {c.RunTimeOptions().RTcdsRepOptCNI_NetRet(), c.RunTimeOptions().RTcdsRepOptCnI_DtoE()}) {
        for (list->First(); !list->Eof(); list->Next())
            EXPECT_EQ(text(list, "DbTable"), QStringLiteral("C_N_I_Info")) << list->Name().toStdString();
    }
    c.RunTimeOptions().RTcdsRepOptCNI_NetRet()->First();
    EXPECT_EQ(text(c.RunTimeOptions().RTcdsRepOptCNI_NetRet(), "ColumnDesc"), QStringLiteral("ProfitBeforeTax"));
    EXPECT_EQ(text(c.RunTimeOptions().RTcdsRepOptCNI_NetRet(), "OrderDesc"), QStringLiteral("ProfitBeforeTax"));
    EXPECT_EQ(text(c.RunTimeOptions().RTcdsRepOptCNI_NetRet(), "Category"), QStringLiteral("Net Profit"));
    // The commercial list has as many rows as the farm list of net returns; the checks above show
    // that it differs in the table and column it points at.
    EXPECT_EQ(c.RunTimeOptions().RTcdsRepOptCNI_NetRet()->RecordCount(),
              c.RunTimeOptions().RTcdsRepOptFmNetRet()->RecordCount());
    c.RunTimeOptions().RTcdsRepOptCnI_DtoE()->Last();
    EXPECT_EQ(text(c.RunTimeOptions().RTcdsRepOptCnI_DtoE(), "ColumnDesc"), QStringLiteral("DebtToEquity"));

    // Ticks go with a rebuild, and the rows are not doubled.
    const int years = c.RunTimeOptions().RTcdsRepOptYears()->RecordCount();
    // Both kinds of list are measured, one of criteria and one of items, because a rebuild that
    // appended instead of replacing would double the rows in either.
    const int crops = c.ItemLists().RTcdsCrops()->RecordCount();
    // The last row is the year 2010, not the "All" row. A plain year starts unticked, so a tick
    // that survived the rebuild would be noticed.
    c.RunTimeOptions().RTcdsRepOptYears()->Last();
    c.RunTimeOptions().RTcdsRepOptYears()->Edit();
    c.RunTimeOptions().RTcdsRepOptYears()->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
    c.RunTimeOptions().RTcdsRepOptYears()->Post();
    database->ScanDatabaseForStuff();
    EXPECT_EQ(c.RunTimeOptions().RTcdsRepOptYears()->RecordCount(), years);
    EXPECT_EQ(c.ItemLists().RTcdsCrops()->RecordCount(), crops);
    // The cursor is placed again because the rebuild has replaced the rows; the same year is last
    // once more, now without its tick.
    c.RunTimeOptions().RTcdsRepOptYears()->Last();
    EXPECT_FALSE(flag(c.RunTimeOptions().RTcdsRepOptYears(), "Checked"));

    // Closing empties the lists of the database's rows (the previous crops
    // are not among them).
    database->EmptyDatabaseStuff();
    EXPECT_FALSE(c.RtDataSetsPopulated);
    // Even the "All" row goes on closing, which differs from a database that is open but has no
    // farms: there the "All" row stays.
    for (TClientDataSet* list : {c.RunTimeOptions().RTcdsRepOptStCnty(), c.RunTimeOptions().RTcdsRepOptGroups(),
                                 c.RunTimeOptions().RTcdsRepOptYears()})
        EXPECT_TRUE(list->IsEmpty()) << list->Name().toStdString();
    for (TClientDataSet* list : databaseLists(c)) {
        if (list != c.ItemLists().RTcdsPrevCrops()) {
            EXPECT_TRUE(list->IsEmpty()) << list->Name().toStdString();
        }
    }
}

// The year list keeps the 25 newest years plus "All". With the years 1983 to 2012 written, it
// reaches back to 2012 - 24 = 1988, and the five older years are dropped.
TEST_F(RunTimeDatasetsTest, YearsNewestFirstWithTheirDataSourcesAndFilters)
{
    // 30 years of analyses; 7 and 8 only in some.
    for (int year = 1983; year <= 2012; ++year)
        fixture.addFarmYear({year, 0});
    // Further farm-years in years that already have an analysis must not add rows; they only set
    // another data flag on the year's row.
    fixture.addFarmYear({2012, 7});
    fixture.addFarmYear({2011, 7});
    fixture.addFarmYear({1985, 7}); // older than the years listed
    fixture.addFarmYear({2010, 5});
    TdmVelmorDbClient& c = open();
    TClientDataSet* years = c.RunTimeOptions().RTcdsRepOptYears();

    // 25 years and the "All" row make 26. The check is an assertion because the reads that follow
    // depend on the position of the rows.
    ASSERT_EQ(years->RecordCount(), 26);
    years->First();
    EXPECT_EQ(text(years, "SubCategory"), QStringLiteral("All"));
    // The "All" row carries all four flags, which lets it remain visible whichever data source the
    // list is filtered by.
    for (const char* has : {"HasAnalysisData", "HasPlanData", "HasBsData", "HasCnI_Data"})
        EXPECT_TRUE(flag(years, has)) << has;
    years->Next();
    // The ids number the years from the newest: 2012 gets 1, and 1988 gets 2012 - 1988 + 1 = 25.
    // They shift when a newer year enters the database, so they do not identify a year; the Year
    // and LeftValue columns do.
    EXPECT_EQ(integer(years, "Year"), 2012);
    EXPECT_EQ(integer(years, "SubCategoryID"), 1);
    EXPECT_EQ(integer(years, "LeftValue"), 2012);
    EXPECT_EQ(text(years, "SubCategoryDesc2"), QStringLiteral("2012"));
    years->Last();
    EXPECT_EQ(integer(years, "Year"), 1988);
    EXPECT_EQ(integer(years, "SubCategoryID"), 25);

    // 2010 has one farm-year of type 0 and one of type 5, so its single row has both the analysis
    // and the plan flag, but not the balance sheet flag.
    rowWith(years, "Year", 2010);
    EXPECT_TRUE(flag(years, "HasAnalysisData"));
    EXPECT_TRUE(flag(years, "HasPlanData"));
    EXPECT_FALSE(flag(years, "HasBsData"));

    // Year 0 is the "All" row. 1985 has type 7 as well but is missing, because the filter works on
    // the 25 listed years and does not go back to the database.
    c.RunTimeOptions().FilterRTcdsRepOptYears(7);
    EXPECT_EQ(intsOf(years, "Year"), QList<int>({0, 2012, 2011}));
    // No farm-year of type 8 was written, so just the "All" row is left rather than an empty list.
    c.RunTimeOptions().FilterRTcdsRepOptYears(8);
    EXPECT_EQ(intsOf(years, "Year"), QList<int>({0}));
    // For code 1 the filter is switched off altogether instead of being set to a condition that
    // matches everything.
    c.RunTimeOptions().FilterRTcdsRepOptYears(1);
    EXPECT_FALSE(years->Filtered());
    EXPECT_EQ(years->RecordCount(), 26);

    // The order code reaches only the rows the filter shows.
    c.RunTimeOptions().FilterRTcdsRepOptYears(7);
    // Three rows are visible under filter 7: "All", 2012 and 2011. These are the rows whose
    // SortReverse flag is set by order code 2.
    c.RunTimeOptions().SwitchYearOrder(2);
    c.RunTimeOptions().SwitchYearOrder(3); // leaves the order alone
    // The filter has to be lifted before counting. Otherwise the loop would see just the three
    // changed rows and could not tell that the other 23 were left alone.
    c.RunTimeOptions().FilterRTcdsRepOptYears(1);
    QList<bool> reversed;
    for (years->First(); !years->Eof(); years->Next())
        reversed << flag(years, "SortReverse");
    EXPECT_EQ(reversed.count(true), 3);
    EXPECT_TRUE(reversed.first());
}

// The varied farms contain duplicate places and an organization without an association, so the
// test covers folding and leaving out as well as the text of the rows.
TEST_F(RunTimeDatasetsTest, StatesCountiesGroupsAndAnalysts)
{
    writeVariedFarms();
    TdmVelmorDbClient& c = open();

    TClientDataSet* states = c.RunTimeOptions().RTcdsRepOptStCnty();
    states->First();
    // In this column the "All" row holds just the first two letters of the word, while a state's
    // row has its two-letter abbreviation. Code that looks for the "All" row here must not compare
    // with the full word.
    EXPECT_EQ(text(states, "StateName"), QStringLiteral("Al"));
    EXPECT_FALSE(flag(states, "Checked"));
    // ColumnDesc holds an expression instead of a plain column name. It computes the same number
    // that the row stores: state 27 and county 53 give 27053, which is also the LeftValue it is
    // compared with.
    EXPECT_EQ(text(states, "ColumnDesc"), QStringLiteral("(1000 * [state]) + [county]"));
    ASSERT_TRUE(rowWith(states, "CombinedCode", 27053));
    EXPECT_EQ(text(states, "Description"), QStringLiteral("MN, Hennepin"));
    EXPECT_EQ(integer(states, "SubCategoryID"), 27053);
    EXPECT_EQ(integer(states, "LeftValue"), 27053);
    EXPECT_EQ(text(states, "SubCategoryDesc1"), QStringLiteral("MN"));
    EXPECT_EQ(text(states, "SubCategoryDesc2"), QStringLiteral("Hennepin"));
    // Five farm-years give four places, since two of them share 27053. The "All" row has code 0
    // and comes first.
    EXPECT_EQ(intsOf(states, "CombinedCode"), QList<int>({0, 19153, 19169, 27013, 27053}));

    // The unlisted organization forms no group; the rows follow the codes.
    TClientDataSet* groups = c.RunTimeOptions().RTcdsRepOptGroups();
    // Association 21 was written before 11, yet 11 is listed first, so the order of the farm-years
    // has no influence.
    EXPECT_EQ(intsOf(groups, "SubCategoryID"), QList<int>({0, 11, 21}));
    groups->First();
    EXPECT_TRUE(flag(groups, "Checked"));
    // The "All" row has an id of its own made of F digits, so it cannot be mistaken for an
    // organization that is left blank.
    EXPECT_EQ(text(groups, "LdPlusOrgId"), QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"));
    ASSERT_TRUE(rowWith(groups, "SubCategoryID", 21));
    EXPECT_EQ(text(groups, "Description"), QStringLiteral("River Bend Agricultural Credit"));
    EXPECT_EQ(text(groups, "LdPlusOrgId"), kRiverBend);
    EXPECT_EQ(integer(groups, "LeftValue"), 21);
}

// The fill turns the analysis types found into source codes and sets the flags of the client along
// the way. Both results are checked together for several mixes of types.
TEST_F(RunTimeDatasetsTest, DataSourcesInTheOrderFirstMet)
{
    const struct
    {
        // The codes are not simply the types. In the second case type 1 gets no row of its own; in
        // the third no farm-year has type 0, yet code 0 is listed, and ahead of 5 although 5 was
        // written first. Without farm-years the list falls back to code 7.
        QList<int> types;
        QList<int> codes;
        bool analysis, cashFlows, commercial;
    } cases[] = {
        {{2, 7}, {7}, false, false, false},
        {{0, 8, 1}, {0, 8}, true, false, true},
        {{5, 3, 1}, {0, 5}, true, true, false},
        {{}, {7}, false, false, false},
    };
    for (const auto& c : cases) {
        // A new fixture per case keeps the farm-years of one case out of the next, as the list
        // depends on all types in the file.
        RankingFixture fresh;
        for (int type : c.types)
            fresh.addFarmYear({2012, type});
        // The fixture lets go of the file before the database class opens it, so the rows are
        // complete on disk and no second connection is in the way.
        fresh.close();
        database = std::make_unique<TVmLocalDatabaseFile>(state, &lists(), &setup(), &central(), true);
        ASSERT_TRUE(database->OpenLocalFile(fresh.path(), JetOleDbProvider, true));
        TdmVelmorDbClient& client = *database->VelmorFileTables();
        // The flag is set to true beforehand so that the false expected below proves the fill
        // resets it. It ends as false even where balance sheets are the sole source listed.
        client.DbHasBsOnly = true;
        client.RunTimeOptions().FillRTcdsRepOptDataSources();
        TClientDataSet* sources = client.RunTimeOptions().RTcdsRepOptDataSources();
        EXPECT_EQ(intsOf(sources, "AnalysisTypeCode"), c.codes);
        EXPECT_EQ(intsOf(sources, "RadioGroupIndex").size(), c.codes.size());
        sources->Last();
        // The index counts from zero without gaps: with the codes 0 and 8 the last row has index
        // 1. It is the position of the row, not its analysis type.
        EXPECT_EQ(integer(sources, "RadioGroupIndex"), c.codes.size() - 1);
        EXPECT_FALSE(text(sources, "cdsGuid").isEmpty());
        EXPECT_EQ(client.DbHasAnalysis, c.analysis);
        EXPECT_EQ(client.DbHasCashFlows, c.cashFlows);
        EXPECT_EQ(client.DbHasCommercial, c.commercial);
        EXPECT_FALSE(client.DbHasBsOnly);
        // Two cases arrive here, the one with types 2 and 7 and the one without farm-years, and
        // they must look the same to the user.
        if (c.codes == QList<int>({7})) {
            EXPECT_EQ(columnOf(sources, "AnalysisTypeDesc"), QStringList({"Balance Sheet Only"}));
        }
        // The database is released while the fixture that owns the file still exists, since that
        // fixture is destroyed at the end of the pass.
        database.reset();
    }
}

// Method 1 counts as market and method 2 as cost. The farm-years below include a third method,
// another year and another analysis type, each of which has to be left out of the counts for 2012.
TEST_F(RunTimeDatasetsTest, CostAndMarketCountsMarketFirst)
{
    for (int method : {1, 1, 2, 3})
        fixture.addCommercial(fixture.addFarmYear({2012, 8}), method);
    fixture.addCommercial(fixture.addFarmYear({2011, 8}), 2);
    fixture.addCommercial(fixture.addFarmYear({2012, 0}), 1); // not a commercial analysis
    TdmVelmorDbClient& c = open();
    TdmVMUserRoles roles;

    // A new list offers the same order the fill gives.
    c.RunTimeOptions().CreateRTcdsRepOptCostMktCount();
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptCostMktCount(), "Description"), QStringList({"Market", "Cost"}));

    c.RunTimeOptions().FillRTcdsRepOptCostMktCount(2012, roles);
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptCostMktCount(), "Description"), QStringList({"Market", "Cost"}));
    // Of the four commercial farm-years of 2012, two use method 1 and one uses method 2; method 3
    // is in neither count. If the farm-year of type 0 were let in, the market count would be 3.
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptCostMktCount(), "Count"), QList<int>({2, 1}));
    // A year without farm-years gives zeros, but both rows remain, so the choice between market
    // and cost is still offered.
    c.RunTimeOptions().FillRTcdsRepOptCostMktCount(2009, roles);
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptCostMktCount(), "Count"), QList<int>({0, 0}));

    // Year 0 reads nothing: not even a missing table stops it.
    fixture.db();
    // With foreign keys enforced, SQLite can refuse to drop a table that other rows refer to. The
    // setting belongs to the connection, so it has to be made on the one that drops the table.
    fixture.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    fixture.exec(QStringLiteral("DROP TABLE C_N_I_Info"));
    fixture.close();
    c.RunTimeOptions().FillRTcdsRepOptCostMktCount(0, roles);
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptCostMktCount(), "Count"), QList<int>({0, 0}));
    // The same call with a real year fails. This shows that the table is really gone and that the
    // zeros above came from not reading it.
    EXPECT_THROW(c.RunTimeOptions().FillRTcdsRepOptCostMktCount(2012, roles), Exception);
}

// In the web edition the counts come from the remote service, one request for market and one for
// cost. The test covers the retries, the message after giving up and the arguments sent.
TEST_F(RunTimeDatasetsTest, TheWebEditionAsksTheRemoteServiceForTheCounts)
{
    state.webEdition = true;
    state.ticket->SetMarbelKeySecret(QStringLiteral("secret"));
    // No local file is opened on this database, so the counts below can come from nowhere but the
    // queued answers.
    TVmLocalDatabaseFile web(state, &lists(), &setup(), &central(), true);
    TdmVelmorDbClient& c = *web.VelmorFileTables();
    TdmVMUserRoles roles;
    roles.SetMyTenantIdRestriction(QStringLiteral("{7E000000-0000-4000-8000-000000000001}"));
    roles.SetMyOrgIdRestriction(kNorthValley);

    TClientDataSet count;
    count.FieldDefs().Add(QStringLiteral("FinalCount"), ftInteger);
    count.CreateDataSet();
    count.Append();
    count.FieldByName(QStringLiteral("FinalCount"))->SetAsInteger(14);
    count.Post();

    FakeFileServer server;
    // Three errors use up the attempts for the market count. The data set queued after them is
    // then the answer to the first request for the cost count.
    for (int i = 0; i < 3; ++i)
        server.queueError(QStringLiteral("GetCostMarketCountForCnI"), QStringLiteral("timeout"));
    server.queueDataSet(QStringLiteral("GetCostMarketCountForCnI"), count);
    c.RunTimeOptions().FillRTcdsRepOptCostMktCount(2012, roles);

    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptCostMktCount(), "Description"), QStringList({"Market", "Cost"}));
    // The failed market count is shown as 0 and does not stop the cost count of 14 from being
    // fetched. The user gets one message, not one for each attempt.
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptCostMktCount(), "Count"), QList<int>({0, 14}));
    EXPECT_EQ(messages.texts(), QStringList({"Unable to retrieve CnI Market counts form the database."}));
    ASSERT_EQ(server.callCount(QStringLiteral("GetCostMarketCountForCnI")), 4);
    const FakeFileServer::Call& last = server.calls().last();
    // After the key come the tenant and organization restrictions of the user's roles, two blanks,
    // the method (2 for cost) and the year. The service gets them by position, so their order must
    // not change.
    EXPECT_EQ(last.args,
              QStringList({"secret", "{7E000000-0000-4000-8000-000000000001}", kNorthValley, QString(), QString(), "2",
                           "2012"}));
    EXPECT_EQ(server.calls().first().args.at(5), QStringLiteral("1"));

    // Year 0 asks nothing.
    c.RunTimeOptions().FillRTcdsRepOptCostMktCount(0, roles);
    // The count is still the 4 from before, so year 0 returns without a request, just as it skips
    // the table in a local database.
    EXPECT_EQ(server.callCount(QStringLiteral("GetCostMarketCountForCnI")), 4);
}

TEST_F(RunTimeDatasetsTest, ADatabaseWithoutFarmsKeepsTheAllRowsOnly)
{
    TdmVelmorDbClient& c = open();
    EXPECT_TRUE(c.RtDataSetsPopulated);
    EXPECT_TRUE(messages.shown().isEmpty());
    // The analyst list shows its text in a different column from the other three, hence the choice
    // of column name inside the loop.
    for (TClientDataSet* list : {c.RunTimeOptions().RTcdsRepOptYears(), c.RunTimeOptions().RTcdsRepOptStCnty(),
                                 c.RunTimeOptions().RTcdsRepOptGroups(), c.RunTimeOptions().RTcdsRepOptAnalysts()})
        EXPECT_EQ(columnOf(list, list == c.RunTimeOptions().RTcdsRepOptAnalysts() ? "AnalystName" : "Description"),
                  QStringList({"All"}))
            << list->Name().toStdString();
    for (TClientDataSet* list : databaseLists(c)) {
        EXPECT_TRUE(list->Active()) << list->Name().toStdString();
        EXPECT_TRUE(list->IsEmpty()) << list->Name().toStdString();
    }
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptDataSources(), "AnalysisTypeDesc"),
              QStringList({"Balance Sheet Only"}));
}

// A list that cannot be read must not keep the others from being rebuilt. The failures are
// gathered and shown in a single message at the end.
TEST_F(RunTimeDatasetsTest, TablesLostWhileOpenLeaveTheirListsEmptyAndAreNamedOnce)
{
    // Opening refuses a database without its tables; one that loses them
    // while open is rebuilt list by list.
    writeVariedFarms();
    TdmVelmorDbClient& c = open();
    // The list has rows at first, so its being empty later is due to the dropped tables and not to
    // missing test data.
    EXPECT_FALSE(c.ItemLists().RTcdsMktChEnt()->IsEmpty());
    fixture.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    for (const char* table : {"MC_DIREX", "MC_OVHEX", "MC_DIREX_Flat", "MC_OVHEX_Flat", "MC_GENIN", "LV_FDEXP"})
        fixture.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    // The changed file is closed by the fixture before the rebuild reads it again through the
    // database class.
    fixture.close();
    database->ScanDatabaseForStuff();

    EXPECT_TRUE(c.RtDataSetsPopulated);
    for (TClientDataSet* list :
         {c.ItemLists().RTcdsMktChEnt(), c.ItemLists().RTcdsMktChDirExp(), c.ItemLists().RTcdsFeeds()}) {
        EXPECT_TRUE(list->Active()) << list->Name().toStdString();
        EXPECT_TRUE(list->IsEmpty()) << list->Name().toStdString();
    }
    EXPECT_FALSE(c.ItemLists().RTcdsCrops()->IsEmpty());
    EXPECT_FALSE(c.ItemLists().RTcdsVaddEnt()->IsEmpty());
    // The years 2013, 2012, 2011 and 2010 and the "All" row make 5; this list does not depend on
    // the dropped tables.
    EXPECT_EQ(c.RunTimeOptions().RTcdsRepOptYears()->RecordCount(), 5);
    // Six tables are gone, yet there is one message. It must exist before its text is read below,
    // which is why this is an assertion.
    ASSERT_EQ(messages.shown().size(), 1);
    const QString warning = messages.shown().first().text;
    EXPECT_TRUE(warning.startsWith(kReportListsIncompleteText));
    EXPECT_TRUE(warning.contains(QStringLiteral("RTcdsMktChEnt: ")));
    EXPECT_TRUE(warning.contains(QStringLiteral("RTcdsFeeds: ")));
    EXPECT_FALSE(warning.contains(QStringLiteral("RTcdsCrops")));

    // Without its farm-years nothing of the database is left to show.
    EXPECT_TRUE(c.DbHasAnalysis);
    fixture.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    fixture.exec(QStringLiteral("DROP TABLE HdbMainData"));
    fixture.close();
    database->ScanDatabaseForStuff();
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptYears(), "Description"), QStringList({"All"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptGroups(), "Description"), QStringList({"All"}));
    // This differs from a database that merely has no farm-years: there the fallback row for
    // balance sheets appears, whereas a fill that fails leaves no source at all.
    EXPECT_TRUE(c.RunTimeOptions().RTcdsRepOptDataSources()->IsEmpty());
    EXPECT_FALSE(c.DbHasAnalysis);
    EXPECT_TRUE(c.ItemLists().RTcdsFarmExp()->IsEmpty());
    EXPECT_FALSE(c.ItemLists().RTcdsCrops()->IsEmpty()); // read without the farm-years
    // The second rebuild adds one more message, so there is one for each rebuild with failures,
    // not one for each list.
    EXPECT_EQ(messages.shown().size(), 2);
}

// Rows with empty columns sit beside complete ones. They must neither cause a failure nor show up
// as code 0, which in the year and place lists would look like a second "All" row.
TEST_F(RunTimeDatasetsTest, NullCodesAreLeftOut)
{
    fixture.addFarmYear({2012, 0, 27, 53});
    const QString fy = fixture.addFarmYear({2011, 0, 27, 53});
    // This farm-year has nothing but its ids, so it has no year, place or analysis type to offer
    // to any of the criteria lists.
    fixture.exec(
        QStringLiteral("insert into HdbMainData (HdbMainDataId, FileId) values "
                       "('{0F1A0000-0000-4000-8000-00000000FFFF}', '{0F1A0000-0000-4000-8000-00000000FFFE}')"));
    // Without a state no combined code can be formed. The farm-year still has its year, so 2011
    // stays in the year list while its place is dropped.
    fixture.exec(QStringLiteral("update HdbMainData set State = NULL where Year = 2011"));
    fixture.exec(QStringLiteral("insert into FM_FMEXP (FM_FMEXP_Guid, HdbMainDataId) values "
                                "('{0F1A0000-0000-4000-8000-00000000FFFD}', ?)"),
                 {fy});
    fixture.addFarmExpense(fy, 5030, 0);
    fixture.exec(QStringLiteral("insert into CP_GENIN (CP_GENIN_Guid, HdbMainDataId, EnterpriseAnalysis, "
                                "DeleteEnterprise) values ('{0F1A0000-0000-4000-8000-00000000FFFC}', ?, 1, 0)"),
                 {fy});
    // The livestock row does have its code, but other columns are left unset, and that is enough
    // to keep it out of the list.
    fixture.exec(QStringLiteral("insert into LV_GENIN (LV_GENIN_Guid, HdbMainDataId, LivestockHistoricCode, "
                                "EnterpriseAnalysis, DeleteEnterprise) values "
                                "('{0F1A0000-0000-4000-8000-00000000FFFB}', ?, 2420, 1, 0)"),
                 {fy});
    TdmVelmorDbClient& c = open();

    EXPECT_TRUE(builder->Failures().isEmpty()) << builder->Failures().join('\n').toStdString();
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptYears(), "Year"), QList<int>({0, 2012, 2011}));
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptStCnty(), "CombinedCode"), QList<int>({0, 27053}));
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsFarmExp(), "HistoricCode"), QList<int>({5030}));
    EXPECT_TRUE(c.ItemLists().RTcdsCrops()->IsEmpty());
    EXPECT_TRUE(c.ItemLists().RTcdsLvstEnt()->IsEmpty());
    // The type 0 of the two complete farm-years gives the sole source; the farm-year without a
    // type adds none.
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptDataSources(), "AnalysisTypeCode"), QStringList({"0"}));
}
