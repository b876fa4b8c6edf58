// The whole-farm benchmark calculation: its figures on generated farms
// against bench_figures.py over the same database, and its rules on a few
// hand-written farm-years (value kinds, unreadable and missing values,
// minimum farms, "not enough data", failing queries, type 29 ratios).
#include <gtest/gtest.h>

#include "platform/sql/sql_statement.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/tests/bench_test_support.h"

namespace {

// The last entry matters beyond its own line, because its farm count becomes the report's group
// size. The entry with kind 1 leaves zero values out, and kind 100 multiplies by 100.
const std::vector<MeasureSpec> kGeneratedMeasures = {
    {"FM_PRFLQ", "GrossFarmIncomeAccr", 1001, 0, false, "Gross farm income"},
    {"FM_PRFLQ", "NetFmIncFromOperations", 1002, 0, false, "Net farm income"},
    {"FM_PRFLQ", "Depreciation", 1003, 1, true, "Depreciation", 2},
    {"FM_PRFLQ", "CostOperatingProfitMargin", 1004, 100, false, "Operating profit margin", 2},
};

// Compares the calculation with a second, separate computation over the same generated rows, once
// for averages and once for medians.
class WholeFarmGenerated : public BenchTestBase
{
protected:
    // A farm-year of the year, for the highlight.
    QString someFarmYear()
    {
        // Sorted by farm, so each run picks the same one, the eighth. At least eight farm-years
        // must have been written before the call.
        SqlStatement q(fixture.db(),
                       QStringLiteral("select HdbMainDataId from HdbMainData where Year = %1 and "
                                      "DeleteData = 0 and AnalysisType = 0 order by FbmFarmId "
                                      "limit 1 offset 7")
                           .arg(kBenchYear));
        q.step();
        const QString key = q.columnValue(0).toString();
        fixture.close();
        return key;
    }

    // Expects the generated farms to be in the database already. It runs the report, has the
    // independent figures computed for the same measures and farm, and compares them line by line.
    void checkAgainstIndependentFigures(bool median)
    {
        const QString farm = someFarmYear();
        openBench(BenchCode::WholeFarm);
        setControl("ShowMedianNotAverage", median);
        for (const MeasureSpec& m : kGeneratedMeasures)
            addMeasure(m);
        highlight(farm);
        ASSERT_TRUE(calculate()) << messages.texts().join('\n').toStdString();
        // The answer holds one object per measure, in the order of the list passed in.
        const QJsonArray expected = independentFigures(kGeneratedMeasures, farm);
        // Both sizes are checked before the loop, which indexes the measures, the expected array
        // and the report lines together.
        ASSERT_EQ(expected.size(), int(kGeneratedMeasures.size()));
        ASSERT_EQ(lines().iTotalLines(), int(kGeneratedMeasures.size()));
        for (int k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(kGeneratedMeasures[size_t(k)].column);
            // The array counts from 0 and the report lines from 1, so expected[0] belongs to
            // Line(1).
            expectFigures(*lines().Line(k + 1), expected[k].toObject(), median);
        }
        // The last measure's farms are the group size the report names.
        EXPECT_EQ(lines().iTotalEnterprises, expected.last().toObject()["count"].toInt());
        // No net-return group is ticked, so the description is the bare year. A filtered run
        // appends kBenchFiltered to it.
        EXPECT_EQ(lines().sOneLineOptsDesc, QString::number(kBenchYear));
        EXPECT_EQ(lines().sEnterpriseDesc, QStringLiteral("Farm Benchmarks"));
        // The generated rows hold only readable values, so a skipped row would mean that a value
        // was misread.
        EXPECT_EQ(calculations->SkippedRows(), 0);
    }
};

TEST_F(WholeFarmGenerated, AveragesMatchAnIndependentComputation)
{
    writeGeneratedFarms(400);
    checkAgainstIndependentFigures(false);
}

TEST_F(WholeFarmGenerated, MediansMatchAnIndependentComputation)
{
    writeGeneratedFarms(400, 99);
    checkAgainstIndependentFigures(true);
}

// Hand-written farm-years of one year: GrossFarmIncomeAccr 10, 20, ... and
// Depreciation, NetFmIncFromOperations as each test writes them.
class WholeFarmRules : public BenchTestBase
{
protected:
    // Writes the farm-year and its one measure row. Depreciation and net are QVariant so that a
    // test can store text in a numeric column.
    QString addFarm(double gross, const QVariant& depreciation = 0.0, const QVariant& net = 1.0, int year = kBenchYear)
    {
        // The farm-year comes first, because the measure row refers to its id.
        const QString id = fixture.addFarmYear({.year = year});
        fixture.exec(QStringLiteral("insert into FM_PRFLQ (FM_PRFLQ_Guid, HdbMainDataId, GrossFarmIncomeAccr, "
                                    "Depreciation, NetFmIncFromOperations) values (?, ?, ?, ?, ?)"),
                     {newKey(), id, gross, depreciation, net});
        return id;
    }
    void addFarms(int n)
    {
        // Farm i gets gross 10 x i and depreciation i, except that every third farm gets 0. For 12
        // farms that is gross 10 to 120 and depreciation 1, 2, 0, 4, 5, 0, 7, 8, 0, 10, 11, 0.
        for (int i = 1; i <= n; ++i)
            farms << addFarm(10.0 * i, i % 3 == 0 ? 0.0 : double(i));
    }
    // Ids in the order addFarms made them, so farms[10] is the eleventh farm. A farm added through
    // addFarm alone is not listed, and a second addFarms call appends.
    QStringList farms;
};

TEST_F(WholeFarmRules, ValueKindsEmptyLinesAndTheHighlightedFarm)
{
    addFarms(12);
    openBench(BenchCode::WholeFarm);
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1001, 0, false, "Gross"});
    addMeasure({"FM_PRFLQ", "Depreciation", 1003, 1, true, "Depreciation (not zero)"});
    // With no minimum, lines without farms stay in the report, which lets the empty ones below be
    // checked.
    state.repControlData.iMinimumFarms = 0;
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1005, 100, false, "Gross as percent"});
    // A value kind the calculation does not know yields an empty line, not an error.
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1006, 7, false, "Unknown kind"});
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1007, 0, false, "Gross again"});
    // Line code 0 marks a heading: it keeps its place in the report but gets no figures, although
    // its column exists.
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 0, 0, false, "Heading"});
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", BenchCode::AllRepairs, 0, false, "Repairs"});
    highlight(farms[10]); // gross 110, depreciation 11
    ASSERT_TRUE(calculate()) << messages.texts().join('\n').toStdString();
    // All seven measures keep a line, including the three that stay empty.
    ASSERT_EQ(lines().iTotalLines(), 7);

    // The gross values 10 to 120 add up to 780, and 780 / 12 gives the 65 checked next.
    EXPECT_EQ(line(1001)->iGroupCount, 12);
    EXPECT_DOUBLE_EQ(line(1001)->dGroupValue, 65.0);
    EXPECT_DOUBLE_EQ(line(1001)->dFarmValue, 110.0);
    // Descending, 12 farms: the two extra farms go to deciles 6 and 5, so
    // decile 10 holds 120 alone and 110 sits in decile 9.
    EXPECT_EQ(line(1001)->iFarmDecile, 9);
    // From the top the deciles hold 120, 110, 100, 90, then 80 and 70, then 60 and 50, then 40,
    // 30, 20 and 10.
    EXPECT_DOUBLE_EQ(line(1001)->aDecileLine[10], 120.0);
    EXPECT_DOUBLE_EQ(line(1001)->aDecileLine[6], 75.0); // 70 and 80
    EXPECT_DOUBLE_EQ(line(1001)->aDecileLine[1], 10.0);
    // Depreciation of farms 3, 6, 9 and 12 is 0 and left out.
    EXPECT_EQ(line(1003)->iGroupCount, 8);
    // The eight values left add up to 48, so the average is 6. Dividing by all 12 farms would give
    // 4.
    EXPECT_DOUBLE_EQ(line(1003)->dGroupValue, (1 + 2 + 4 + 5 + 7 + 8 + 10 + 11) / 8.0);
    // Kind 100 multiplies by 100: the average 65 becomes 6500 and the farm's 110 becomes 11000.
    EXPECT_DOUBLE_EQ(line(1005)->dGroupValue, 6500.0);
    EXPECT_DOUBLE_EQ(line(1005)->dFarmValue, 11000.0);
    for (int code : {1006, 0, BenchCode::AllRepairs}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(line(code)->iGroupCount, 0);
        // Decile 0 says that the highlighted farm has no place on the line.
        EXPECT_EQ(line(code)->iFarmDecile, 0);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WholeFarmRules, MinimumFarmsRemovesLinesKeepingTheirOrder)
{
    addFarms(12);
    openBench(BenchCode::WholeFarm);
    state.repControlData.iMinimumFarms = 9;
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1001, 0, false, "Gross"});
    addMeasure({"FM_PRFLQ", "Depreciation", 1003, 1, true, "Depreciation"});
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 0, 0, false, "Heading"});
    addMeasure({"FM_PRFLQ", "NetFmIncFromOperations", 1002, 0, false, "Net"});
    ASSERT_TRUE(calculate());
    ASSERT_EQ(lines().iTotalLines(), 2);
    EXPECT_EQ(lines().Line(1)->iLineCode, 1001);
    EXPECT_EQ(lines().Line(2)->iLineCode, 1002);
}

// The calculation answers false in each case. What differs is whether the user is told, since a
// batch run stays silent.
TEST_F(WholeFarmRules, NotEnoughData)
{
    struct Case
    {
        const char* name;
        // Number of farm-years written for the case.
        int farms;
        int minimum;
        bool batch;
        // Whether the "not enough data" text is expected.
        bool message;
    };
    const Case cases[] = {
        // Nine farms: no deciles, and fewer than ten in the last measure.
        {"nine farms", 9, 0, false, true},
        {"nine farms in the batch", 9, 0, true, false},
        // Every line below the minimum: no line left.
        {"minimum above the group", 12, 13, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.db();
        // Only the farm-years are deleted. Measure rows of the case before stay in FM_PRFLQ, and
        // the test relies on rows without a farm-year not being counted.
        fixture.exec(QStringLiteral("delete from HdbMainData"));
        // addFarms appends, so ids of the case before have to be dropped.
        farms.clear();
        addFarms(c.farms);
        openBench(BenchCode::WholeFarm);
        database->SetCreatingMultiReps(c.batch);
        state.repControlData.iMinimumFarms = c.minimum;
        addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1001, 0, false, "Gross"});
        // Cleared just before the run, so that the comparison below sees this case's messages
        // alone.
        messages.clear();
        EXPECT_FALSE(calculate());
        EXPECT_EQ(messages.texts(), c.message ? QStringList{kBenchNotEnoughData} : QStringList{});
    }
}

// Covers 13 farms: 11 with a number, one with text and one with NULL. Both odd rows stay out of
// the average, but only the text is counted as skipped and warned about.
TEST_F(WholeFarmRules, UnreadableValuesAreSkippedAndCountedMissingOnesLeftOut)
{
    // A measure table whose column has no declared type, so the database
    // hands over whatever a row holds.
    fixture.exec(QStringLiteral("create table FM_EXTRA (HdbMainDataId, Score)"));
    addFarms(11);
    // The scores run from 0 to 15 in steps of 1.5 and add up to 82.5, so the average over 11 farms
    // is 7.5. The score 0 counts, as kind 0 keeps zeros.
    for (int i = 0; i < 11; ++i)
        fixture.exec(QStringLiteral("insert into FM_EXTRA values (?, ?)"), {farms[i], 1.5 * i});
    const QString unreadable = addFarm(120.0);
    fixture.exec(QStringLiteral("insert into FM_EXTRA values (?, 'lots')"), {unreadable});
    const QString missing = addFarm(130.0);
    fixture.exec(QStringLiteral("insert into FM_EXTRA values (?, NULL)"), {missing});
    openBench(BenchCode::WholeFarm);
    addMeasure({"FM_EXTRA", "Score", 1002, 0, false, "Score"});
    ASSERT_TRUE(calculate()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(line(1002)->iGroupCount, 11);
    EXPECT_DOUBLE_EQ(line(1002)->dGroupValue, 7.5);
    EXPECT_EQ(calculations->SkippedRows(), 1);
    // One warning for one skipped row. The NULL row adds nothing to the list.
    EXPECT_EQ(output->slWarnings, QStringList{kBenchRowsSkipped.arg(1)});
}

// The counterpart of the test above: in a column with a declared type, text ends the calculation
// instead of being skipped.
TEST_F(WholeFarmRules, ATypedColumnHoldingTextIsAnError)
{
    addFarms(11);
    // The other 11 farms would be enough for a report, so the failure can only come from this
    // text.
    addFarm(120.0, 0.0, QStringLiteral("lots"));
    openBench(BenchCode::WholeFarm);
    addMeasure({"FM_PRFLQ", "NetFmIncFromOperations", 1002, 0, false, "Net"});
    EXPECT_FALSE(calculate());
    // Checked with ASSERT because first() on an empty list is not allowed.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("lots")));
}

TEST_F(WholeFarmRules, AFailingQueryIsShownAsAnError)
{
    addFarms(12);
    openBench(BenchCode::WholeFarm);
    addMeasure({"FM_PRFLQ", "NoSuchColumn", 1001, 0, false, "Broken"});
    EXPECT_FALSE(calculate());
    ASSERT_EQ(messages.texts().size(), 1);
    // Only the start of the text is compared; what follows may vary with the database's own error.
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("The benchmark data could not be read")));
    EXPECT_FALSE(calculations->LastError().isEmpty());
}

// The balance sheet type answers with a message of its own, while types 25 to 28 end without one.
TEST_F(WholeFarmRules, ReportTypesWithoutAWholeFarmCalculation)
{
    addFarms(12);
    openBench(BenchCode::BalanceSheet);
    EXPECT_FALSE(calculate());
    EXPECT_EQ(messages.texts(), QStringList{kBenchBalanceSheetNotBuilt});
    for (int type : {25, 26, 27, 28}) {
        messages.clear();
        // Changes the type on the bench already open, so the messages must be cleared in each
        // round.
        database->SetCurrentRepType(type);
        EXPECT_FALSE(calculate()) << type;
        EXPECT_TRUE(messages.texts().isEmpty()) << type;
    }
}

TEST_F(WholeFarmRules, DefinitionTypeReplacesGroupValuesByRatiosOfTotals)
{
    // Gross adds up to 780 and depreciation to 156. Net is 0 for each farm, which supplies the
    // zero divisor.
    for (int i = 1; i <= 12; ++i)
        addFarm(10.0 * i, 2.0 * i, 0.0);
    openBench(BenchCode::WholeFarmDefinition);
    // 1717 = T(1011) / T(1012) x 100; 1702 has a divisor total of 0.
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1011, 0, false, "Gross"});
    addMeasure({"FM_PRFLQ", "Depreciation", 1012, 0, false, "Depreciation"});
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1717, 0, false, "Ratio"});
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 21110, 0, false, "Numerator"});
    addMeasure({"FM_PRFLQ", "NetFmIncFromOperations", 21130, 0, false, "Zero divisor"});
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1702, 0, false, "Ratio by zero"});
    ASSERT_TRUE(calculate());
    EXPECT_DOUBLE_EQ(line(1011)->dGroupTotal, 780.0);
    EXPECT_DOUBLE_EQ(line(1012)->dGroupTotal, 156.0);
    // 780 / 156 x 100 = 500. The line's own column would have averaged 65, so the ratio has
    // replaced that average.
    EXPECT_DOUBLE_EQ(line(1717)->dGroupValue, 500.0);
    // A divisor total of 0 gives the value 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(line(1702)->dGroupValue, 0.0);
    // A line that is not a ratio keeps its average, 780 / 12.
    EXPECT_DOUBLE_EQ(line(1011)->dGroupValue, 65.0);
}

} // namespace

namespace {

// Adds nothing to the base; it only gives the test a suite name of its own.
class WholeFarmNetReturnGroups : public BenchTestBase
{ };

// 24 farms of net income 1..24: the group "up to the 50th percentile" is
// turned into the net income where the position percentage passes 50
// (farm 13 is at 54.7%, so the bound is farm 12's income) and lets farms
// 1 to 12 through.
TEST_F(WholeFarmNetReturnGroups, PercentilesBecomeNetIncomesThatSelectTheFarms)
{
    // Gross is ten times the net income, so the average gross shows which farms were let through.
    for (int i = 1; i <= 24; ++i) {
        const QString id = fixture.addFarmYear({.year = kBenchYear});
        fixture.exec(QStringLiteral("insert into FM_PRFLQ (FM_PRFLQ_Guid, HdbMainDataId, GrossFarmIncomeAccr, "
                                    "NetFmIncBeforeExtraordinaryItems) values (?, ?, ?, ?)"),
                     {newKey(), id, 10.0 * i, double(i)});
    }
    openBench(BenchCode::WholeFarm);
    TClientDataSet* groups = client->RunTimeOptions().RTcdsRepOptFmNetRet();
    // The first group is unticked, so that the one ticked below is the one that selects.
    groups->First();
    groups->Edit();
    groups->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
    groups->Post();
    // Finds the group that has an upper bound and no lower one.
    ASSERT_TRUE(groups->Locate(QStringLiteral("UseLeft;UseRight"), QVariantList{false, true}));
    groups->Edit();
    groups->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
    groups->FieldByName(QStringLiteral("RightValue"))->SetAsInteger(50);
    groups->Post();
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1001, 0, false, "Gross"});
    ASSERT_TRUE(calculate()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(line(1001)->iGroupCount, 12);
    // Farms 1 to 12 average 65. All 24 farms would give 125, so the filter did take effect.
    EXPECT_DOUBLE_EQ(line(1001)->dGroupValue, 65.0);
    EXPECT_EQ(lines().sOneLineOptsDesc, QString::number(kBenchYear) + kBenchFiltered);
    // The user's groups keep their percentages.
    ASSERT_TRUE(groups->Locate(QStringLiteral("UseLeft;UseRight"), QVariantList{false, true}));
    EXPECT_EQ(groups->FieldByName(QStringLiteral("RightValue"))->AsInteger(), 50);
}

} // namespace
