// The balance sheet page: the CCC treatment, which farms each page takes
// (valuation and business type), the rows shown only when every farm has
// both valuations, two values per column when the columns are few, and
// every figure over a generated database against wholefarm_figures.py.
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_wf_balance_sheet_rep_seg.h"

using BalanceSheet = TVmMb_Wf_BalanceSheet_RepSeg;

// Checks that choosing another crop or loan figure also shifts the totals containing it. Treatment
// 0 must leave the record as it was filled. Each case fills a fresh record, because the adjustment
// is made in place and would otherwise carry over into the next case.
TEST(MbBalanceSheet, CccTreatmentMovesCropsAndLoans)
{
    struct Case
    {
        int treatment;
        double crops, currentAssets, loans, currentLiab, accrued;
    };
    // Tagged market value 1,000, market value 1,500, net value 800, tagged
    // principal 700 and interest 50, principal 820, interest 80, principal
    // and interest 900, current assets 10,000, current liabilities 4,000,
    // accrued interest 300.
    for (const Case c :
         {Case{1, 1500, 10500, 820, 4150, 330}, {2, 800, 9800, 0, 3250, 250}, {0, 1000, 10000, 700, 4000, 300}}) {
        BalanceSheet::FM_BalSh_DataRec rec;
        // The test numbers the entries from 1 while the array starts at 0, so at(7) is
        // bothdata[6]. Returning a reference lets one helper both fill the inputs and read the
        // results.
        auto at = [&](int i) -> double& { return rec.bothdata[size_t(i - 1)]; };
        at(7) = 1000;
        at(23) = 1500;
        at(22) = 800;
        at(15) = 700;
        at(12) = 50;
        at(24) = 820;
        at(25) = 80;
        at(26) = 900;
        at(10) = 10000;
        at(17) = 4000;
        at(20) = 4000;
        at(11) = 300;
        // The expected totals move by the difference from the tagged figures. Treatment 1: 10,000
        // + (1,500 - 1,000) = 10,500 assets and 4,000 + (820 - 700) + (80 - 50) = 4,150
        // liabilities. Treatment 2 removes the loan and its interest: 4,000 - 700 - 50 = 3,250,
        // and accrued interest falls to 300 - 50 = 250.
        BalanceSheet::ApplyCccTreatment(c.treatment, rec);
        EXPECT_EQ(at(7), c.crops) << c.treatment;
        EXPECT_EQ(at(10), c.currentAssets) << c.treatment;
        EXPECT_EQ(at(15), c.loans) << c.treatment;
        EXPECT_EQ(at(17), c.currentLiab) << c.treatment;
        // Entries 17 and 20 start equal and must take the same adjustment; changing one alone
        // would leave the two liability totals out of step.
        EXPECT_EQ(at(20), c.currentLiab) << c.treatment;
        EXPECT_EQ(at(11), c.accrued) << c.treatment;
    }
}

class BalanceSheetTest : public WholeFarmTestBase
{
protected:
    // A farm-year with beginning and end sheets: cash, current assets,
    // cost and market intermediate assets, farm liabilities.
    void addFarm(int method, int business, double beginCash, double endCash, double liab = 0, int year = 2019)
    {
        const QString id = fixture.addFarmYear({.year = year});
        addRow(QStringLiteral("FM_GENIN"), id,
               {{QStringLiteral("SorvikBsValuationMethod"), method}, {QStringLiteral("TypeOfBusiness"), business}});
        // Both sheets get the same figures except for cash, so a change in net worth between them
        // comes from cash alone: 1,000 to 2,000 is a change of 1,000.
        for (const auto& [table, cash] :
             {std::pair{QStringLiteral("FM_BEGBS"), beginCash}, std::pair{QStringLiteral("FM_ENDBS"), endCash}}) {
            addRow(table, id,
                   {{QStringLiteral("CashAndChecking"), cash},
                    {QStringLiteral("TotalCurrentAssets"), cash},
                    {QStringLiteral("CostTotalIntermediateAssets"), 1000},
                    {QStringLiteral("MktTotalIntermediateAssets"), 3000},
                    {QStringLiteral("FarmTotalLiab"), liab},
                    {QStringLiteral("FarmTotalCurrentLiab"), liab},
                    {QStringLiteral("TotalDefLiab"), 500}});
        }
    }
    const TMbPageRow* row(const RecordingPageSink& sink, const char* label)
    {
        const TMbPageRow* r = sink.item(QLatin1String(label));
        EXPECT_NE(r, nullptr) << label;
        return r;
    }
};

TEST_F(BalanceSheetTest, PagesTakeFarmsByValuationAndBusinessType)
{
    addFarm(3, 1, 1000, 2000); // both pages
    addFarm(1, 1, 100, 100);   // market page only
    addFarm(2, 1, 10, 10);     // cost page only
    addFarm(0, 1, 7, 7);       // neither
    addFarm(3, 3, 5000, 5000); // a corporation: only with corporate sheets
    open();
    struct Case
    {
        int valueMethod;
        bool corp;
        int farms;
        double endCash;
    };
    // The expected cash is a sum that the check below divides by the farm count. Market page:
    // 2,000 + 100 = 2,100 over 2 farms, or 1,050; the corporation adds 5,000, giving 7,100 over 3.
    // Cost page: 2,000 + 10 = 2,010, and 7,010 with the corporation.
    for (const Case c : {Case{1, false, 2, 2100}, {2, false, 2, 2010}, {1, true, 3, 7100}, {2, true, 3, 7010}}) {
        controls.bIncludeCorpBS = c.corp;
        RecordingPageSink sink;
        auto page = run<BalanceSheet>(sink, c.valueMethod);
        // Packs both inputs into one number for the failure message: 21 means cost values with
        // corporate sheets.
        SCOPED_TRACE(c.valueMethod * 10 + c.corp);
        // Index 25 here and cell 26 in the printed check are the same all-farms column, counted
        // from 0 and from 1.
        EXPECT_EQ((c.valueMethod == 1 ? page->numfms_m : page->numfms_c)[25], c.farms);
        EXPECT_EQ(sink.start.title,
                  c.valueMethod == 1 ? QStringLiteral("Balance Sheet at Market Values")
                                     : QStringLiteral("Balance Sheet at Cost Values"));
        EXPECT_DOUBLE_EQ(sink.printed(*row(sink, "Cash and checking balance"), 26), c.endCash / c.farms);
        // Each page takes one farm valued in a single way (the second on the market page, the
        // third on the cost page), so the rows that need both valuations stay out in all four
        // cases.
        EXPECT_FALSE(page->all_both);
        EXPECT_EQ(sink.item(QStringLiteral("Retained earnings")), nullptr);
        EXPECT_EQ(sink.start.lineCount, c.valueMethod == 1 ? 67 : 62);
    }
}

TEST_F(BalanceSheetTest, TwoValuesPerColumnWhenFewColumnsAndEquityRowsWhenAllFarmsHaveBoth)
{
    addFarm(3, 1, 1000, 2000, 400);
    addFarm(3, 1, 3000, 3000, 600);
    // Its market-only valuation would also turn all_both off, so the check of that flag below
    // depends on this farm being left out.
    addFarm(1, 2, 50, 50); // not a sole proprietor: left out
    open();
    RecordingPageSink sink;
    auto page = run<BalanceSheet>(sink, 1);
    EXPECT_TRUE(page->all_both);
    // Two lines more than the 67 of a market page without the equity rows.
    EXPECT_EQ(sink.start.lineCount, 69);
    EXPECT_TRUE(sink.start.twoValueMode); // average column and 2019
    EXPECT_EQ(sink.start.headerType, htBalsheet);
    const TMbPageRow* cash = row(sink, "Cash and checking balance");
    ASSERT_TRUE(cash->paired);
    const std::vector<TMbPrintedCell> cells = MbPrintedCells(*cash, sink.minimumFarms, sink.showAverage);
    // Stops the test here because the lines below index into cells, which would be out of bounds
    // for an empty vector.
    ASSERT_EQ(cells.size(), 2u);
    // Averages of the two farms: (1,000 + 3,000) / 2 = 2,000 at the beginning and (2,000 + 3,000)
    // / 2 = 2,500 at the end.
    EXPECT_EQ(cells[0].begin, 2000.0);
    EXPECT_EQ(cells[0].value, 2500.0);
    // Market net worth: current + market intermediate - farm and deferred
    // liabilities; cost net worth is the retained earnings.
    EXPECT_EQ(MbPrintedCells(*row(sink, "Net worth (farm and nonfarm)"), 1, true)[0].value, 2500 + 3000 - 500 - 500);
    // The cost side uses the 1,000 intermediate assets and does not subtract the 500 deferred
    // liabilities: 2,500 + 1,000 - 500 = 3,000. Market valuation equity is what remains of the
    // market net worth: 4,500 - 3,000 = 1,500.
    EXPECT_EQ(MbPrintedCells(*row(sink, "Retained earnings"), 1, true)[0].value, 2500 + 1000 - 500);
    EXPECT_EQ(MbPrintedCells(*row(sink, "Market valuation equity"), 1, true)[0].value, 4500.0 - 3000.0);
    // A change compares the two sheets, so it has no beginning value of its own to print.
    EXPECT_TRUE(row(sink, "Net worth change")->blankBegin);
    EXPECT_TRUE(row(sink, "Percent net worth change")->blankBegin);
    EXPECT_FALSE(row(sink, "Net worth (farm and nonfarm)")->blankBegin);
    // Only the three main titles are bold on drawn pages.
    QStringList bold;
    for (const TMbPageRow& r : sink.rows) {
        if (r.kind == TMbPageRow::Section && !r.plain)
            bold << r.label;
    }
    EXPECT_EQ(bold,
              (QStringList{QStringLiteral("Assets"), QStringLiteral("Liabilities"), QStringLiteral("Ratio Analysis")}));
    // 500 more net worth on 4,000 at the beginning.
    EXPECT_DOUBLE_EQ(MbPrintedCells(*row(sink, "Percent net worth change"), 1, true)[0].value, 100.0 * 500 / 4000);
}

TEST_F(BalanceSheetTest, OneValuePerColumnFromFourColumnsAndZeroBeginningNetWorth)
{
    // Three years and the average column make four columns, which is enough to switch the page
    // back to one value per column.
    addFarm(2, 1, 0, 100, 1000, 2018);
    addFarm(2, 1, 0, 100, 1000, 2019);
    addFarm(2, 1, 0, 100, 1000, 2020);
    open();
    RecordingPageSink sink;
    // At cost values the 500 deferred liabilities stay out, so beginning net worth is 0 + 1,000 -
    // 1,000 = 0, the divisor of the percentage.
    run<BalanceSheet>(sink, 2);
    EXPECT_FALSE(sink.start.twoValueMode);
    EXPECT_EQ(sink.start.headerType, htFarm);
    EXPECT_FALSE(row(sink, "Total Assets")->paired);
    // Beginning net worth 0 (1,000 assets, 1,000 liabilities): 0 %.
    EXPECT_EQ(sink.printed(*row(sink, "Percent net worth change"), 26), 0.0);
    // The amount still prints when its percentage has no base: net worth goes from 0 to 100.
    EXPECT_EQ(sink.printed(*row(sink, "Net worth change"), 26), 100.0);
}

TEST_F(BalanceSheetTest, GeneratedFarmsEqualTheIndependentComputation)
{
    generateFarms(60, 3105);
    // Figures derived from rowid differ between rows yet repeat on every run: rowid 10 gets 370,
    // 530 and 610. The update must come before the expected figures are computed and the database
    // is opened, so that both sides work from the same data.
    fixture.exec(QStringLiteral("update FM_ENDBS set CccCropsMarketValue = (rowid * 37) % 9000, CccCropsPrincipal = "
                                "(rowid * 53) % 4000, CccCropsPrinAndInt = (rowid * 61) % 4500"));
    struct Case
    {
        int valueMethod, ccc;
        bool corp;
    };
    for (const Case c : {Case{1, 1, false}, {2, 2, true}}) {
        SCOPED_TRACE(c.valueMethod);
        // These options mirror the controls set below. Change them together, or the two sides
        // compute different pages.
        const QJsonObject expected = independentFigures(QStringLiteral("balance_sheet"),
                                                        {{QStringLiteral("minimumFarms"), 1},
                                                         {QStringLiteral("valueMethod"), c.valueMethod},
                                                         {QStringLiteral("cccTreatment"), c.ccc},
                                                         {QStringLiteral("includeCorpBS"), c.corp}});
        ASSERT_FALSE(expected.isEmpty());
        open();
        controls.iBScccTreatment = c.ccc;
        controls.bIncludeCorpBS = c.corp;
        {
            RecordingPageSink sink;
            auto page = run<BalanceSheet>(sink, c.valueMethod);
            EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
            ASSERT_FALSE(sink.start.twoValueMode);
            expectPageEquals(sink, c.valueMethod == 1 ? page->numfms_m : page->numfms_c, expected);
        }
        // The inner scope has already destroyed the page and the sink, so nothing still uses these
        // objects when they are released. The next case starts with its own open().
        engine.reset();
        reporter.reset();
        database.reset();
    }
}
