// The summary calculations over a small ranking database whose figures are
// worked out by hand: farms by year into columns, sums and averages, the
// three formula passes, rows kept as sums, the minimum farm count, text
// rows, the income and expense lists, and the runs that cannot count.
#include <QUuid>
#include <cmath>
#include <limits>

#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_texts.h"
#include "summary_test_support.h"

namespace {

// Years list codes: the newest year first.
constexpr int k2021 = 1;
constexpr int k2020 = 2;
constexpr int k2019 = 3;
// Kept apart from the year codes, which start at 1, so the average row cannot be taken for a year.
constexpr int kAverage = -1;

class SummaryCalculationsTest : public SummaryTestBase
{
protected:
    // 2021: three farms, one of them a Schedule F analysis; 2020: two farms;
    // 2019: one farm (below the minimum of two).
    void SetUp() override
    {
        // Chosen before any test opens the database, so all of them start outside the Velmor
        // edition.
        state.velmor = false;
        a = addFarm(
            {.year = 2021, .gross = 1000, .net = 200, .opex = 700, .acres = 100, .pctOwned = 50, .depreciation = 100});
        b = addFarm(
            {.year = 2021, .gross = 3000, .net = 400, .opex = 2000, .acres = 300, .pctOwned = 70, .depreciation = 100});
        // The odd one of 2021: a loss, no owned land and a Schedule F analysis. It pulls the
        // year's net sum down to 300 and makes its data source mixed.
        c = addFarm({.year = 2021,
                     .gross = 2000,
                     .net = -300,
                     .opex = 1500,
                     .acres = 100,
                     .pctOwned = 0,
                     .depreciation = 100,
                     .analysisType = 1});
        // The depreciation of this farm and the next, -200 and -100, cancels the three times 100
        // of 2021. The overall average is 0 while the years are not, which the print table test
        // needs.
        d = addFarm(
            {.year = 2020, .gross = 500, .net = 100, .opex = 300, .acres = 50, .pctOwned = 20, .depreciation = -200});
        e = addFarm({.year = 2020,
                     .gross = 1500,
                     .net = 300,
                     .opex = 1000,
                     .acres = 150,
                     .pctOwned = 40,
                     .depreciation = -100});
        // Alone in its year, so 2019 stays under the minimum of two farms but still counts towards
        // the average.
        f = addFarm({.year = 2019, .gross = 800, .net = 50, .opex = 400, .acres = 80, .pctOwned = 10});
        // The same crop once organic and once conventional; both have to end up in field 101.
        fixture.addIncome(a, 101, 1, true);
        fixture.addIncome(b, 101, 1, false);
        // Both codes lie above the crop limit of 800, so they count as user-added and share one
        // row.
        fixture.addIncome(a, 805, 1);
        fixture.addIncome(b, 811, 1);
        fixture.addIncome(d, 125, 2);
        fixture.addFarmExpense(a, 5030, 2);
    }

    // The output belongs to the module kept in the fixture, so the reference holds only until the
    // module is replaced, for instance by a second run.
    TdmVmSummRepOutput& run(const QString& definition = kFixtureDefinition)
    {
        open();
        module = makeModule(definition);
        module->CalculateAll();
        return *module->Output();
    }

    // The definition row of a field.
    bool definitionOf(TdmVmSummRepOutput& output, const char* field)
    {
        // Besides answering, a hit positions the definition list, and the checks that follow read
        // the row found.
        return output.cdsReportDef->Locate(QStringLiteral("DBFieldName"), QLatin1String(field));
    }

    QString a, b, c, d, e, f;
    std::unique_ptr<TVmSummRepModule> module;
};

TEST_F(SummaryCalculationsTest, FarmsAreCountedIntoTheirYearAndFiguresAveraged)
{
    TdmVmSummRepOutput& out = run();
    struct Case
    {
        const char* field;
        int column;
        double expected;
        const char* why;
    };
    // The sums behind the figures: 2021 has gross 6000, operating expense 4200, net 300 and 500
    // acres; 2020 has gross 2000, operating expense 1300 and 200 acres. All six farms together
    // have gross 8800, net 750 and 780 acres.
    const Case cases[] = {
        {"FarmCount", k2021, 3, "three farms of 2021, the Schedule F one too"},
        {"FarmCount", k2020, 2, ""},
        {"FarmCount", k2019, 1, ""},
        {"FarmCount", kAverage, 6, "every farm in the average row"},
        {"GrossFarmIncomeAccr", k2021, 2000, "(1000 + 3000 + 2000) / 3"},
        {"GrossFarmIncomeAccr", k2020, 1000, ""},
        {"GrossFarmIncomeAccr", kAverage, 8800.0 / 6, ""},
        {"PercentCropAcresOwned", k2021, 40, "percent rows are averaged like the others"},
        {"GrossPerAcre", k2021, 12, "summary type 1: ratio of the sums 6000 / 500, not divided again"},
        {"GrossPerAcre", kAverage, 8800.0 / 780, ""},
        {"GrossLessOpex", k2021, (6000.0 - 4200) / 3, "summary type 2: formula over the sums, then averaged"},
        {"GrossLessOpex", k2020, (2000.0 - 1300) / 2, ""},
        {"GrossPerAcreTwice", k2021, 24, "summary type 3 reads the type 1 result"},
        {"BrokenFormula", k2021, 2000, "a formula that cannot be parsed keeps its (averaged) sum"},
        {"NetIncomeSum", k2021, 300, "DivisorCode 1 keeps the sum"},
        {"NetIncomeSum", kAverage, 750, ""},
        {"Depreciation", k2020, -150, ""},
        {"101", k2021, 1000.0 / 3 * 2, "organic and conventional sales of one crop share a field"},
        {"805", k2021, 2000.0 / 3, "user-added crops 805 and 811 share the field of the first"},
        {"125_2", k2020, 500, "crop of sale type 2"},
        {"5030_2", k2021, 500.0 / 3, "expense of type 2"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.field) + " column " + std::to_string(row.column) + ": " + row.why);
        // A tolerance is needed because thirds such as 2000 / 3 have no exact binary value.
        EXPECT_NEAR(columnValue(out, row.column, row.field), row.expected, 1e-9);
    }

    // ASSERT, not EXPECT: if the row were missing, the next line would judge whatever row the list
    // happened to stand on.
    ASSERT_TRUE(definitionOf(out, "BrokenFormula"));
    EXPECT_FALSE(out.cdsReportDef->FieldByName(QStringLiteral("Calculated"))->AsBoolean());
    ASSERT_TRUE(definitionOf(out, "GrossLessOpex"));
    EXPECT_TRUE(out.cdsReportDef->FieldByName(QStringLiteral("Calculated"))->AsBoolean());
    ASSERT_TRUE(definitionOf(out, "805"));
    // The field is named after the first code met, 805, but the row carries the common user code
    // 801.
    EXPECT_EQ(out.cdsReportDef->FieldByName(QStringLiteral("HistoricCode"))->AsInteger(), 801);
    ASSERT_TRUE(definitionOf(out, "5030_2"));
    // The type is added to the code: 5030 with type 2 gives 5032.
    EXPECT_EQ(out.cdsReportDef->FieldByName(QStringLiteral("HistoricCode"))->AsInteger(), 5032);
    ASSERT_TRUE(definitionOf(out, "101"));
    EXPECT_EQ(out.cdsReportDef->FieldByName(QStringLiteral("DisplayDescription"))->AsString(),
              setup().CropNameFromHistCode(101, false, 0))
        << "the conventional row's name, listed after the organic one";
    EXPECT_EQ(out.cdsReportData->FindField(QStringLiteral("1011")), nullptr) << "no numbered twin of a list field";
    EXPECT_TRUE(out.slWarnings.isEmpty()) << out.slWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SummaryCalculationsTest, PrintTableHoldsTheQualifyingColumnsAndRowsWithAFigure)
{
    TdmVmSummRepOutput& out = run();
    // The order of the columns matters for all the lists below: average, 2021, 2020.
    ASSERT_EQ(out.iFinalReportColCount, 3) << "average, 2021 and 2020; 2019 has one farm";
    TClientDataSet* headings = out.cdsFinalReportHeadings;
    headings->First();
    EXPECT_EQ(headings->FieldByName(QStringLiteral("HeadCol0"))->AsString(), summary::kAvgOf);
    EXPECT_EQ(headings->FindField(QStringLiteral("HeadCol3")), nullptr);
    headings->Next();
    // A year's column shows the year on its second heading line.
    EXPECT_EQ(headings->FieldByName(QStringLiteral("HeadCol0"))->AsString(), summary::kAllFarms);
    EXPECT_EQ(headings->FieldByName(QStringLiteral("HeadCol1"))->AsString(), QStringLiteral("2021"));
    EXPECT_EQ(headings->FieldByName(QStringLiteral("HeadCol2"))->AsString(), QStringLiteral("2020"));

    // Keyed by description, so two rows with the same text would leave only the later one here.
    QMap<QString, QList<double>> rows;
    TClientDataSet* results = out.cdsFinalReportResults;
    for (results->First(); !results->Eof(); results->Next()) {
        QList<double> values;
        for (const char* field : {"DataCol0", "DataCol1", "DataCol2"})
            values << results->FieldByName(QLatin1String(field))->AsFloat();
        rows[results->FieldByName(QStringLiteral("DisplayDescription"))->AsString()] = values;
    }
    // The map sorts by key and loses the printed order, so the first row is checked on the dataset
    // itself.
    results->First();
    EXPECT_EQ(results->FieldByName(QStringLiteral("DisplayDescription"))->AsString(), summary::kNumberOfFarms)
        << "the farm counts are the first printed row";
    // The average counts six farms although the printed years add up to five, because the farm of
    // 2019 is still part of it.
    EXPECT_EQ(rows.value(summary::kNumberOfFarms), (QList<double>{6, 3, 2}));
    EXPECT_EQ(rows.value(QStringLiteral("Depreciation")), (QList<double>{0, 100, -150}))
        << "kept although its average is 0: the years are not";
    EXPECT_FALSE(rows.contains(QStringLiteral("Farm interest"))) << "0 in every column";
    EXPECT_EQ(rows.value(QStringLiteral("Analysis source")),
              (QList<double>{double(summary::SourceMultiple), double(summary::SourceMultiple),
                             double(summary::SourceSorvik)}))
        << "2021 mixes Sorvik and Schedule F analyses";
    EXPECT_TRUE(rows.contains(QStringLiteral("PROFITABILITY")));

    // The definition walk and the result rows stay in step: a dropped row
    // leaves no definition behind.
    int printable = 0;
    // Internal rows are never printed, so they are left out of the count before it is compared
    // with the result rows.
    for (out.cdsReportDef->First(); !out.cdsReportDef->Eof(); out.cdsReportDef->Next())
        printable += out.cdsReportDef->FieldByName(QStringLiteral("InternalUse"))->AsBoolean() ? 0 : 1;
    EXPECT_EQ(printable, results->RecordCount());
}

TEST_F(SummaryCalculationsTest, MinimumFarmCountDecidesThePrintedColumns)
{
    struct Case
    {
        int minimum;
        bool average;
        int columns;
        bool printAverage;
        const char* why;
    };
    // The six farms are three, two and one by year. A minimum of 10 exceeds even the total, so
    // nothing is printed; 4 is met by the total but by no year, so the average is printed although
    // it was not asked for; 1 is met by every year.
    const Case cases[] = {
        {10, true, 0, true, "fewer farms than the minimum in the whole selection"},
        {4, false, 1, true, "no year qualifies, the average column alone is printed"},
        {1, false, 3, false, "every year qualifies, no average column"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.why);
        open();
        // The minimum and the option have to be in place before CalculateAll runs, and the option
        // can be set only after open() because it is reached through the database.
        state.repControlData.iMinimumFarms = row.minimum;
        TSummRepOpts& options = database->VelmorFileTables()->RunTimeOptions().CurrSummRepOptions();
        options.bShowAverageCol = row.average;
        module = makeModule();
        module->CalculateAll();
        EXPECT_EQ(module->Output()->iFinalReportColCount, row.columns);
        EXPECT_EQ(module->Output()->bPrintAverageCol, row.printAverage);
        // The second case prints the average with the option off, so this shows that the run
        // decides it without writing to the user's record.
        EXPECT_EQ(options.bShowAverageCol, row.average) << "the user's options are left as they were";
    }
}

TEST_F(SummaryCalculationsTest, TablesOfDifferentLengthsCountNoFarm)
{
    // A farm-year with its general row but no profitability row.
    const QString g = fixture.addFarmYear({.year = 2021});
    // Adds the general row alone, which makes that table one row longer than the profitability
    // table.
    fixture.exec(QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId) values (?, ?)"), {newKey(), g});
    TdmVmSummRepOutput& out = run();
    EXPECT_TRUE(out.slWarnings.contains(summary::kRecordCountMismatch)) << out.slWarnings.join('\n').toStdString();
    EXPECT_EQ(out.iFinalReportColCount, 0);
    // The six complete farms are not counted either; the mismatch stops the whole count, not just
    // the new farm-year.
    EXPECT_EQ(columnValue(out, kAverage, "FarmCount"), 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << "no message box from the calculations";
}

TEST_F(SummaryCalculationsTest, TableWithoutReportDatasetStopsTheCountWithAWarning)
{
    TdmVmSummRepOutput& out = run(kBrokenFixtureDefinition);
    // The table's number, 30, follows the text directly, so the warning is compared as one whole
    // string.
    EXPECT_TRUE(out.slWarnings.contains(summary::kNoTableHandle + QStringLiteral("30")))
        << out.slWarnings.join('\n').toStdString();
    EXPECT_EQ(out.iFinalReportColCount, 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SummaryCalculationsTest, NetIncomeGroupsAsColumnsFollowTheFarmsPlaceInTheRanking)
{
    open();
    TdmVelmorDbClient& client = *database->VelmorFileTables();
    // 106 is ColNetIncome. It is set on the opened database's options before the module
    // calculates, since the columns are built from it.
    client.RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed = 106;
    module = makeModule();
    module->CalculateAll();
    TdmVmSummRepOutput& out = *module->Output();
    int counted = 0;
    double income = 0;
    for (out.cdsReportData->First(); !out.cdsReportData->Eof(); out.cdsReportData->Next()) {
        counted += out.cdsReportData->FieldByName(QStringLiteral("FarmCount"))->AsInteger();
        // Field 101 holds an average per farm, so multiplying by the group's farm count gives back
        // its sum, and a group without farms adds 0. The two sales of 1000 must come to 2000
        // whichever groups their farms fall into.
        income += out.cdsReportData->FieldByName(QStringLiteral("101"))->AsFloat() *
            out.cdsReportData->FieldByName(QStringLiteral("FarmCount"))->AsInteger();
    }
    EXPECT_EQ(counted, 6) << "every farm falls into one group";
    EXPECT_NEAR(income, 2000, 1e-9) << "the list rows follow their farm into its group";
}

} // namespace
