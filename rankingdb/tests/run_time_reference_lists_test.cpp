// The run-time criteria lists defined by the reference databases: net-return
// bands and their value columns, report columns, stress-test columns and
// special sorts.
#include "rankingdb/tests/run_time_test_environment.h"

namespace {

// Builds the criteria lists of the report options from the reference databases and compares them
// with literal values. Each test calls open() for a fresh client, has RunTimeOptions() create or
// filter a list, and reads it back through columnOf, intsOf and the one-row readers. The reference
// databases are static and shared by the whole suite, so a filter or cursor position left on
// central() or lists() outlives the test that set it. The column readers run the cursor to the
// end, so tests reposition it before they look at a single row.
class ReferenceListsTest : public RunTimeDatasetsTestBase
{
protected:
    // Writes one field of the single control-option row. The post has to come before the list is
    // created, because the builder takes the number of bands from this row.
    void setControlOption(TdmVelmorDbClient& c, const char* name, int value)
    {
        c.SavedOptions().cdsRepControlOpts()->First();
        c.SavedOptions().cdsRepControlOpts()->Edit();
        c.SavedOptions().cdsRepControlOpts()->FieldByName(QLatin1String(name))->SetAsInteger(value);
        c.SavedOptions().cdsRepControlOpts()->Post();
    }
};

} // namespace

// The width of a band is 100 divided by the group count in whole numbers, and the last band takes
// what is left. Three groups give 33, 33 and 34; eight give seven bands of 12 and a last one of
// 16.
TEST_F(ReferenceListsTest, NetReturnBandsSplitTheFarmsIntoRoundedShares)
{
    TdmVelmorDbClient& c = open();
    const struct
    {
        // Zero groups behaves like one: the list still has an "All" row, a low band over
        // everything and an empty high band.
        int groups;
        QStringList descriptions;
        // Lower edges in percent, one entry per row, starting with the "All" row. Its partner
        // origRight ends in 0 because the top band has no upper edge.
        QList<int> origLeft;
        QList<int> origRight;
    } cases[] = {
        {0, {"All", "Low 100%", "High 0%"}, {0, 0, 100}, {100, 100, 0}},
        {1, {"All", "Low 100%", "High 0%"}, {0, 0, 100}, {100, 100, 0}},
        {3, {"All", "Low 33%", "33 - 66%", "High 34%"}, {0, 0, 33, 66}, {100, 33, 66, 0}},
        {4, {"All", "Low 25%", "25 - 50%", "50 - 75%", "High 25%"}, {0, 0, 25, 50, 75}, {100, 25, 50, 75, 0}},
        {8,
         {"All", "Low 12%", "12 - 24%", "24 - 36%", "36 - 48%", "48 - 60%", "60 - 72%", "72 - 84%", "High 16%"},
         {0, 0, 12, 24, 36, 48, 60, 72, 84},
         {100, 12, 24, 36, 48, 60, 72, 84, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.groups);
        setControlOption(c, "NumSubGroups", k.groups);
        c.RunTimeOptions().CreateRTcdsRepOptFmNetRetGrps(&central(), 0);
        TClientDataSet* bands = c.RunTimeOptions().RTcdsRepOptFmNetRet();
        // Read before any columnOf call, since those move the cursor and would hide where the
        // builder left it.
        EXPECT_EQ(integer(bands, "GroupCode"), qMax(k.groups, 1)); // left on the last band
        EXPECT_EQ(columnOf(bands, "Description"), k.descriptions);
        EXPECT_EQ(columnOf(bands, "SubCategory"), k.descriptions);
        EXPECT_EQ(intsOf(bands, "OrigLeft"), k.origLeft);
        EXPECT_EQ(intsOf(bands, "OrigRight"), k.origRight);

        // Only the first two rows are looked at here: "All" starts ticked, the lowest band does
        // not. The lowest band is bounded on the right alone, at 33 when there are three groups.
        bands->First();
        EXPECT_TRUE(flag(bands, "Checked"));
        bands->Next();
        EXPECT_FALSE(flag(bands, "Checked"));
        EXPECT_FALSE(flag(bands, "UseLeft"));
        EXPECT_TRUE(flag(bands, "UseRight"));
        EXPECT_EQ(integer(bands, "RightValue"), k.origRight.at(1));
        // The top band is the mirror image, bounded on the left alone, at 66 when there are three
        // groups.
        bands->Last();
        EXPECT_TRUE(flag(bands, "RangeType"));
        EXPECT_TRUE(flag(bands, "UseLeft"));
        EXPECT_EQ(integer(bands, "LeftValue"), k.origLeft.last());
        EXPECT_FALSE(flag(bands, "UseRight"));
        // SubCategoryCode runs one behind GroupCode: with three groups the last band has 3 and 2,
        // with zero or one group it has 1 and 0.
        EXPECT_EQ(integer(bands, "SubCategoryCode"), qMax(k.groups, 1) - 1);
        EXPECT_EQ(text(bands, "SubCategoryDesc2"), k.descriptions.last());
    }
    setControlOption(c, "NumSubGroups", 4);
    c.RunTimeOptions().CreateRTcdsRepOptFmNetRetGrps(&central(), 0);
    // Replaces the eight bands left by the loop with four. The assert stops the test if no row is
    // found, as the next two checks read the row the search moved to. Group 3 is the third band,
    // 50 to 75, with code 2.
    ASSERT_TRUE(rowWith(c.RunTimeOptions().RTcdsRepOptFmNetRet(), "GroupCode", 3));
    EXPECT_EQ(text(c.RunTimeOptions().RTcdsRepOptFmNetRet(), "SubCategoryDesc2"), QStringLiteral("50 - 75%"));
    EXPECT_EQ(integer(c.RunTimeOptions().RTcdsRepOptFmNetRet(), "SubCategoryCode"), 2);
}

// The second argument of the create calls picks the value column. The choice must reach each row
// of the list, not just the ticked one.
TEST_F(ReferenceListsTest, NetReturnColumnsFollowTheControlOptions)
{
    TdmVelmorDbClient& c = open();
    // Reduces a column to its distinct values. A match with a one-entry list therefore means that
    // all rows agree, and an empty list of rows fails too.
    const auto everyRow = [](TClientDataSet* list, const char* field) {
        QStringList values = columnOf(list, field);
        values.removeDuplicates();
        return values;
    };

    c.RunTimeOptions().CreateRTcdsRepOptFmNetRetGrps(&central(), 2);
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptFmNetRet(), "ColumnDesc"), QStringList({"MktNetFmIncPlusWages"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptFmNetRet(), "OrderDesc"), QStringList({"MktNetFmIncPlusWages"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptFmNetRet(), "IncludeWhereStr"),
              QStringList({"SorvikBsValuationMethod <> 2"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptFmNetRet(), "IncludeWhereTbl"), QStringList({"FM_Genin"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptFmNetRet(), "OnlyIncludeIf"), QStringList({"True"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptFmNetRet(), "Category"),
              QStringList({"NFI Before Owner Wages - Mkt"}));

    // A code outside the table keeps the category's own column.
    central().FilterFarmCategories(106);
    // The expected column is copied from the current category row before the builder runs, so
    // later cursor moves in this shared dataset cannot change it.
    central().cdsFarmCategories->Next();
    const QString ownColumn = text(central().cdsFarmCategories, "ColumnDesc");
    c.RunTimeOptions().CreateRTcdsRepOptFmNetRetGrps(&central(), 9);
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptFmNetRet(), "ColumnDesc"), QStringList({ownColumn}));

    // Code 3 gives an average weighted by production. Costs of 2 on 10 acres yielding 100 and 5 on
    // 40 acres yielding 50 weigh 1000 and 2000, so the result is 12000 / 3000 = 4.
    c.RunTimeOptions().CreateRTcdsRepOptCpNetRetGrps(&central(), 3);
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptCpNetRet(), "ColumnDesc"),
              QStringList({"sum(TotalExpensePerUnit * Yield * NormalAcres)/sum(Yield * NormalAcres)"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptCpNetRet(), "OrderDesc"), QStringList({"overallnet"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptCpNetRet(), "SortReverse"), QStringList({"True"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptCpNetRet(), "IncludeWhereStr"), QStringList({"Yield > 0"}));

    // The condition keeps rows with a zero divisor out of a per-unit figure. Unlike the crop cost
    // above, this column sorts in the normal direction.
    c.RunTimeOptions().CreateRTcdsRepOptLvNetRetGrps(&central(), 1);
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptLvNetRet(), "Category"), QStringList({"Net Return Per Unit"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptLvNetRet(), "IncludeWhereStr"),
              QStringList({"PerHeadOrUnitDivisor <> 0"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptLvNetRet(), "SortReverse"), QStringList({"False"}));

    // Market channels and value added have columns of their own and lists
    // of their own.
    c.RunTimeOptions().CreateRTcdsRepOptMcNetRetGrps(&central(), 3);
    // Kept so that building the value-added list can be shown to leave this one alone. An equal
    // count would not reveal a replacement of the same length; the DbTable check below does.
    const int channelRows = c.RunTimeOptions().RTcdsRepOptMcNetRet()->RecordCount();
    c.RunTimeOptions().CreateRTcdsRepOptVaNetRetGrps(&central(), 3);
    EXPECT_EQ(c.RunTimeOptions().RTcdsRepOptMcNetRet()->RecordCount(), channelRows);
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptMcNetRet(), "DbTable"), QStringList({"MC_Genin"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptMcNetRet(), "ColumnDesc"),
              QStringList({"sum(NetReturn)/sum(GrossReturnPer100Div)"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptVaNetRet(), "DbTable"), QStringList({"VA_Genin"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptVaNetRet(), "IncludeWhereStr"), QStringList({"GrossRevenue > 0"}));
    EXPECT_EQ(everyRow(c.RunTimeOptions().RTcdsRepOptVaNetRet(), "SortValueIsCalc"), QStringList({"True"}));
}

// One shared column table feeds the farm, crop and livestock lists, chosen by types 2, 3 and 4.
TEST_F(ReferenceListsTest, ReportColumnsLeaveOutTheEnterpriseItselfAndTickTheYears)
{
    TdmVelmorDbClient& c = open();
    TClientDataSet* columns = central().cdsColumns;
    for (int type : {2, 3, 4}) {
        TClientDataSet* list = type == 2 ? c.RunTimeOptions().RTcdsRepOptFmCols()
            : type == 3                  ? c.RunTimeOptions().RTcdsRepOptCpCols()
                                         : c.RunTimeOptions().RTcdsRepOptLvCols();
        c.RunTimeOptions().CreateRTReportColumnsCds(type, columns, list);
        const QList<int> categories = intsOf(list, "CategoryID");
        EXPECT_FALSE(categories.contains(203)) << type;
        EXPECT_FALSE(categories.contains(309)) << type;
        EXPECT_EQ(categories.first(), 1);
        // intsOf has left the cursor past the last row, so it must go back before the tick is
        // read. The count that follows shows that this is the only ticked row.
        list->First();
        EXPECT_TRUE(flag(list, "Checked"));
        EXPECT_EQ(columnOf(list, "Checked").count(QStringLiteral("True")), 1);
        // A filter left on the shared column table would narrow the rows from which the next type
        // is built.
        EXPECT_FALSE(columns->Filtered());
        EXPECT_TRUE(columns->Filter().isEmpty());
    }
    // All three lists still stand after the loop. Category 205 shows that the type really selects:
    // it is in the crop list but not in the farm list.
    EXPECT_TRUE(intsOf(c.RunTimeOptions().RTcdsRepOptCpCols(), "CategoryID").contains(205));
    EXPECT_FALSE(intsOf(c.RunTimeOptions().RTcdsRepOptFmCols(), "CategoryID").contains(205));
    EXPECT_TRUE(intsOf(c.RunTimeOptions().RTcdsRepOptLvCols(), "CategoryID").contains(304));
}

// No create call is needed, as open() has already built this list.
TEST_F(ReferenceListsTest, StressColumnsFilteredByDataSource)
{
    TdmVelmorDbClient& c = open();
    TClientDataSet* stress = c.RunTimeOptions().RTcdsRepOptStressRepCol();
    // The codes are in display order, not in order of size. Position by position with the
    // percentages, Net Sales is 100000 with -10 and Interest Rates is 100 with 3.
    EXPECT_EQ(intsOf(stress, "ColumnTypeCode"), QList<int>({1, 100000, 1000000, 10, 100, 1000, 10000}));
    EXPECT_EQ(intsOf(stress, "PercentChange"), QList<int>({-10, -10, 10, 10, 3, -10, -10}));
    const struct
    {
        // Type 8 hides Gross Income, type 5 hides Net Sales and COGS, and type 7 hides all three.
        // Type 1 shows everything and has to stay last, because its filter is still on after the
        // loop.
        int dataType;
        QStringList shown;
    } cases[] = {
        {8, {"Net Sales", "COGS", "Operating Expenses", "Interest Rates", "Current Assets", "Noncurrent Assets"}},
        {7, {"Interest Rates", "Current Assets", "Noncurrent Assets"}},
        {5, {"Gross Income", "Operating Expenses", "Interest Rates", "Current Assets", "Noncurrent Assets"}},
        {1,
         {"Gross Income", "Net Sales", "COGS", "Operating Expenses", "Interest Rates", "Current Assets",
          "Noncurrent Assets"}},
    };
    for (const auto& k : cases) {
        c.RunTimeOptions().FilterRTcdsRepOptStressRepColCds(k.dataType);
        EXPECT_EQ(columnOf(stress, "Description"), k.shown) << k.dataType;
    }
    // Counts visible rows only, so it reaches seven because the last case hid none; under type 7
    // it would see three.
    EXPECT_EQ(columnOf(stress, "Checked").count(QStringLiteral("True")), 7);
}

TEST_F(ReferenceListsTest, SpecialSortsOfEachCategoryUnticked)
{
    TdmVelmorDbClient& c = open();
    for (const char* category : {"FARM", "CROP", "LIVESTOCK"}) {
        TClientDataSet* list = QLatin1String(category) == QLatin1String("FARM")
            ? c.RunTimeOptions().RTcdsRepOptFmSpSorts()
            : QLatin1String(category) == QLatin1String("CROP") ? c.RunTimeOptions().RTcdsRepOptCpSpSorts()
                                                               : c.RunTimeOptions().RTcdsRepOptLvSpSorts();
        // The condition text, such as Category = 'CROP', selects the rows of the master list that
        // are copied.
        c.RunTimeOptions().CreateRTcdsRepOptSpSortsCds(
            &lists(), QStringLiteral("Category = '%1'").arg(QLatin1String(category)), list);
        TClientDataSet* sorts = lists().cdsAnSpecialSorts;
        // The filter stays on the master list after the build. The name comparison below relies on
        // that, since columnOf then reads only the rows of the same category.
        EXPECT_TRUE(sorts->Filtered());
        EXPECT_FALSE(list->IsEmpty()) << category;
        EXPECT_EQ(columnOf(list, "FullName"), columnOf(sorts, "FullName")) << category;
        QStringList categories = columnOf(list, "Category");
        categories.removeDuplicates();
        EXPECT_EQ(categories, QStringList({QLatin1String(category)}));
        // A sort has separate ticks for including and excluding, and both must start off.
        EXPECT_FALSE(columnOf(list, "Include_Checked").contains(QStringLiteral("True")));
        EXPECT_FALSE(columnOf(list, "Exclude_Checked").contains(QStringLiteral("True")));
    }
}
