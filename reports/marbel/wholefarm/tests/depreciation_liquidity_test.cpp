// The depreciation and the liquidity pages: inventories by the farm's
// valuation, capital sales of two columns, owners' wages added back; the
// liquidity page's balance-sheet farms, owner wages against personal
// income, and every figure of both pages over a generated database
// against wholefarm_figures.py.
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_wf_depreciation_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_liquidity_rep_seg.h"

using Depreciation = TVmMb_Wf_Depreciation_RepSeg;
using Liquidity = TVmMb_Wf_Liquidity_RepSeg;

class DepreciationLiquidityTest : public WholeFarmTestBase
{
protected:
    // The same label repeats from section to section, so nth picks the occurrence, counted from 0.
    // The decrement stands last in the condition and runs only for a matching item row; moved
    // forward, it would count other rows as well.
    double value(const RecordingPageSink& sink, const char* label, int cell = 26, int nth = 0)
    {
        for (const TMbPageRow& row : sink.rows) {
            if (row.kind == TMbPageRow::Item && row.label.trimmed() == QLatin1String(label) && nth-- == 0)
                return sink.printed(row, cell);
        }
        ADD_FAILURE() << "no row " << label;
        return 0;
    }
};

TEST_F(DepreciationLiquidityTest, DepreciationInventoriesByValuationAndOwnersWagesAddedBack)
{
    // Three farms with identical amounts but different valuation methods, so any difference in an
    // inventory row comes from the method alone.
    for (const int method : {2, 1, 0}) {
        const QString id = fixture.addFarmYear({.year = 2019});
        addRow(QStringLiteral("FM_GENIN"), id,
               {{QStringLiteral("SorvikBsValuationMethod"), method}, {QStringLiteral("TypeOfBusiness"), 3}});
        addRow(QStringLiteral("FM_PRFLQ"), id,
               {{QStringLiteral("NetOperatingProfit"), 1000},
                {QStringLiteral("OwnersWages"), 300},
                {QStringLiteral("Depreciation"), 50},
                {QStringLiteral("NetFmIncBeforeExtraordinaryItems"), 900}});
        addRow(QStringLiteral("FM_BEGBS"), id,
               {{QStringLiteral("CostMachAndEquipment"), 100}, {QStringLiteral("MktMachAndEquipment"), 400}});
        addRow(QStringLiteral("FM_ENDBS"), id,
               {{QStringLiteral("CostBuildings"), 10}, {QStringLiteral("MktBuildings"), 40}});
        addRow(QStringLiteral("FM_CAPAD"), id,
               {{QStringLiteral("BsValTitledVehicles"), 7}, {QStringLiteral("RepoTitledVehicles"), 2}});
    }
    open();
    RecordingPageSink sink;
    auto page = run<Depreciation>(sink);
    EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
    EXPECT_EQ(sink.start.title, QStringLiteral("Depreciation"));
    EXPECT_EQ(page->numfarms[25], 3); // every business type and valuation
    // Method 2 takes the cost value, while methods 1 and 0 take the market value: (100 + 400 +
    // 400) / 3 = 300.
    EXPECT_EQ(value(sink, "Beginning inventory", 26, 0), (100.0 + 400 + 400) / 3);
    // The third inventory block holds the buildings, which follow the same choice: (10 + 40 + 40)
    // / 3 = 30.
    EXPECT_EQ(value(sink, "Ending inventory", 26, 2), (10.0 + 40 + 40) / 3);
    // The second capital sales row adds two columns, 7 + 2 = 9. All three farms carry the same
    // amounts, so the average is 9 as well.
    EXPECT_EQ(value(sink, "Capital sales", 26, 1), 9.0);
    // Owners' wages of 300 are added back to both profit figures: 1,000 + 300 here and 900 + 300 =
    // 1,200 for net farm income.
    EXPECT_EQ(value(sink, "Net operating profit"), 1300.0);
    EXPECT_EQ(value(sink, "Net farm income"), 1200.0);
    EXPECT_EQ(value(sink, "Total depreciation, capital adj."), 50.0);
}

TEST_F(DepreciationLiquidityTest, LiquidityBalanceSheetFarmsAndOwnersWages)
{
    struct Farm
    {
        int business;
        double currentAssets, currentLiab, opex, nonfarm, wages;
    };
    // The second farm has business type 2 and stays out of the balance-sheet count. Its large
    // current assets would show up at once in the ratio if it were let in.
    for (const Farm f : {Farm{1, 1000, 400, 500, 300, 300}, {2, 9000, 100, 700, 100, 300}}) {
        const QString id = fixture.addFarmYear({.year = 2019});
        addRow(QStringLiteral("FM_GENIN"), id, {{QStringLiteral("TypeOfBusiness"), f.business}});
        addRow(QStringLiteral("FM_GUIDE"), id, {});
        addRow(QStringLiteral("FM_PRFLQ"), id,
               {{QStringLiteral("OperatingExpenseAccr"), f.opex},
                {QStringLiteral("NetNonfarmIncome"), f.nonfarm},
                {QStringLiteral("OwnersWages"), f.wages},
                {QStringLiteral("ChangeInWorkingCapital"), 60}});
        addRow(QStringLiteral("FM_STMTS"), id, {{QStringLiteral("FamilyLivingExpenseReported"), 1000}});
        addRow(QStringLiteral("FM_BEGBS"), id, {});
        addRow(QStringLiteral("FM_ENDBS"), id,
               {{QStringLiteral("TotalCurrentAssets"), f.currentAssets},
                {QStringLiteral("FarmTotalCurrentLiab"), f.currentLiab}});
    }
    open();
    RecordingPageSink sink;
    auto page = run<Liquidity>(sink);
    EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
    EXPECT_EQ(sink.start.title, QStringLiteral("Liquidity & Repayment Capacity Measures"));
    EXPECT_EQ(sink.start.lineCount, 35);
    EXPECT_EQ(page->numfarms[25], 2);
    // The page keeps two divisors: 2 for rows over all farms and 1 for balance-sheet rows. Each
    // sum must be divided by the count of the farms that went into it.
    EXPECT_EQ(page->numfmsBS[25], 1);
    // From the first farm alone: 1,000 / 400 = 2.5, and working capital is 1,000 - 400 = 600.
    EXPECT_DOUBLE_EQ(value(sink, "Current ratio"), 2.5);
    EXPECT_EQ(value(sink, "Working capital"), 600.0);
    // Over the same balance-sheet farm, not all farms' sums over its count.
    EXPECT_EQ(value(sink, "Change in working capital"), 60.0);
    // Wages come out of operating expense, 500 - 300 = 200, again for the balance-sheet farm. With
    // the second farm's 700 - 300 = 400 included, the average would be 300. The next row is a
    // percentage: 100 * 600 / 200 = 300.
    EXPECT_EQ(value(sink, "Total operating expenses"), 200.0);
    EXPECT_DOUBLE_EQ(value(sink, "Working capital to oper expense"), 300.0);
    // Wages equal to the personal income come out of it; larger wages go to
    // family living.
    EXPECT_EQ(value(sink, "Personal income"), (0.0 + 100.0) / 2);
    // The first farm keeps 1,000 because its income of 300 absorbed the wages; the second has
    // 1,000 + 300, since 100 cannot cover them. The average is -1,150.
    EXPECT_EQ(value(sink, "Family living/owner withdrawals"), (-1000.0 - 1300.0) / 2);
}

TEST_F(DepreciationLiquidityTest, GeneratedFarmsEqualTheIndependentComputation)
{
    generateFarms(60, 3106);
    fixture.exec(QStringLiteral("update FM_PRFLQ set OwnersWages = (rowid * 7919) % 25000"));
    // Integer division makes this 2 when rowid % 4 is 3 and 1 otherwise, so roughly a quarter of
    // the farms stay out of the balance-sheet rows and the two farm counts differ.
    fixture.exec(QStringLiteral("update FM_GENIN set TypeOfBusiness = 1 + (rowid % 4) / 3"));
    fixture.exec(QStringLiteral("update FM_ENDBS set CccCropsMarketValue = (rowid * 37) % 9000, CccCropsPrinAndInt = "
                                "(rowid * 61) % 4500"));
    // One set of options serves both computations. It has to agree with the minimum and the
    // treatment set on controls below.
    const QJsonObject options{{QStringLiteral("minimumFarms"), 2}, {QStringLiteral("cccTreatment"), 1}};
    const QJsonObject depreciation = independentFigures(QStringLiteral("depreciation"), options);
    const QJsonObject liquidity = independentFigures(QStringLiteral("liquidity"), options);
    ASSERT_FALSE(depreciation.isEmpty());
    ASSERT_FALSE(liquidity.isEmpty());
    open();
    controls.iMinimumFarms = 2;
    controls.iBScccTreatment = 1;
    {
        // Each page records into its own sink, so the rows of one are not compared with the
        // figures of the other. Both run on the same opened database.
        RecordingPageSink sink;
        auto page = run<Depreciation>(sink);
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
        expectPageEquals(sink, page->numfarms, depreciation);
    }
    {
        RecordingPageSink sink;
        auto page = run<Liquidity>(sink);
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
        expectPageEquals(sink, page->numfarms, liquidity);
    }
}
