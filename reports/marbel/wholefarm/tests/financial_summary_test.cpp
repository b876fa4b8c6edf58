// The financial summary page: medians, the sections the valuation options
// print, deferred liabilities by section code, balance-sheet farms, EBITDA
// and term debt over the same farms, owner wages against nonfarm income,
// and every figure over a generated database against wholefarm_figures.py.
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_wf_financial_summary_rep_seg.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_texts;
using FinancialSummary = TVmMb_Wf_FinancialSummary_RepSeg;

TEST(MbFinancialSummary, MedianOfOddEvenAndNoFarms)
{
    // The input is deliberately unsorted: the median is the middle of the sorted values, or the
    // mean of the middle two, (10 + 20) / 2 = 15. An empty list gives 0, so a column without farms
    // has a defined value.
    EXPECT_EQ(FinancialSummary::Median({10, -5, 40}), 10.0);
    EXPECT_EQ(FinancialSummary::Median({10, -5, 40, 20}), 15.0);
    EXPECT_EQ(FinancialSummary::Median({}), 0.0);
    EXPECT_EQ(FinancialSummary::Median({-7}), -7.0);
}

class FinancialSummaryTest : public WholeFarmTestBase
{
protected:
    // The defaults describe a sole proprietor valued both ways, so a test names just the fields it
    // is about. Designated initializers must follow the declaration order, so reordering these
    // fields breaks the calls.
    struct Farm
    {
        int method = 3;
        int business = 1;
        double netFarmIncome = 0, ownerWages = 0, nonfarmIncome = 0;
        double ebitdaCost = 0, ebitdaMkt = 0, termLiab = 0;
        double liabNoDef = 0, defLiab = 0;
    };
    void addFarm(const Farm& f)
    {
        const QString id = fixture.addFarmYear({.year = 2019});
        addRow(QStringLiteral("FM_GENIN"), id,
               {{QStringLiteral("SorvikBsValuationMethod"), f.method}, {QStringLiteral("TypeOfBusiness"), f.business}});
        addRow(QStringLiteral("FM_PRFLQ"), id,
               {{QStringLiteral("NetFmIncBeforeExtraordinaryItems"), f.netFarmIncome},
                {QStringLiteral("OwnersWages"), f.ownerWages},
                {QStringLiteral("NetNonfarmIncome"), f.nonfarmIncome}});
        // Term debt is placed on the beginning sheet and the liability totals on the ending sheet,
        // so the two kinds of check cannot feed each other.
        addRow(QStringLiteral("FM_BEGBS"), id, {{QStringLiteral("FarmTotalIntmLiab"), f.termLiab}});
        addRow(QStringLiteral("FM_ENDBS"), id,
               {{QStringLiteral("TotalLiabNoDef"), f.liabNoDef}, {QStringLiteral("TotalDefLiab"), f.defLiab}});
        addRow(QStringLiteral("FM_HHOLD"), id, {});
        addRow(QStringLiteral("FM_GUIDE"), id,
               {{QStringLiteral("EBITDACost"), f.ebitdaCost}, {QStringLiteral("EBITDAMkt"), f.ebitdaMkt}});
    }
    // The section code has to be set before the page runs, because it decides whether deferred
    // liabilities count: 14 includes them and 114 does not.
    std::unique_ptr<FinancialSummary> runPage(RecordingPageSink& sink, int code = 14)
    {
        controls.reporthistcode = code;
        return run<FinancialSummary>(sink);
    }
    static QStringList sections(const RecordingPageSink& sink)
    {
        QStringList out;
        for (const TMbPageRow& row : sink.rows) {
            if (row.kind == TMbPageRow::Section)
                out << row.label;
        }
        return out;
    }
};

TEST_F(FinancialSummaryTest, ValuationOptionsDecideSectionsAndLineCount)
{
    addFarm({});
    open();
    struct Case
    {
        int profit, solvency, lines;
        QStringList valuationSections;
    };
    // Option 1 prints the market section, 2 the cost section and 3 both. Against the full 77
    // lines, leaving out market profitability saves 7 lines, and leaving out both cost sections
    // saves 19.
    for (const Case& c :
         {Case{3, 3, 77, {kFsProfitabilityCost, kFsProfitabilityMarket, kFsSolvencyCost, kFsSolvencyMarket}},
          Case{1, 1, 58, {kFsProfitabilityMarket, kFsSolvencyMarket}},
          Case{2, 3, 70, {kFsProfitabilityCost, kFsSolvencyCost, kFsSolvencyMarket}}}) {
        controls.iProfitValMethod = c.profit;
        controls.iSolvencyValMethod = c.solvency;
        RecordingPageSink sink;
        runPage(sink);
        EXPECT_EQ(sink.start.lineCount, c.lines);
        QStringList expected{kFsIncomeStatement};
        // Liquidity prints between the profitability and solvency sections, so the list is split
        // by title. A text that begins with neither word would silently drop out of the expected
        // list.
        for (const QString& s : c.valuationSections) {
            if (s.startsWith(QStringLiteral("Profitability")))
                expected << s;
        }
        expected << kFsLiquidity;
        for (const QString& s : c.valuationSections) {
            if (s.startsWith(QStringLiteral("Solvency")))
                expected << s;
        }
        expected << kFsNonfarm << kFsCropAcres;
        EXPECT_EQ(sections(sink), expected) << c.profit << c.solvency;
    }
}

TEST_F(FinancialSummaryTest, IncomeRowsMedianOwnerWagesAndBalanceSheetFarms)
{
    // Net farm income with owner wages 10, -5 and 40 (median 10); owner
    // wages above, equal to and below net nonfarm income; a corporation.
    addFarm({.netFarmIncome = 5, .ownerWages = 5, .nonfarmIncome = 3, .liabNoDef = 100});
    addFarm({.netFarmIncome = -10, .ownerWages = 5, .nonfarmIncome = 5, .liabNoDef = 300});
    addFarm({.business = 3, .netFarmIncome = 40, .nonfarmIncome = 9, .liabNoDef = 10000});
    open();
    RecordingPageSink sink;
    auto page = runPage(sink);
    EXPECT_EQ(page->numfarms[25], 3);
    EXPECT_EQ(page->numfmsBS[25], 2);
    // The median of -5, 10 and 40; the mean would be 15, so the two cannot be confused.
    EXPECT_EQ(page->Item(96, 26), 10.0);
    // This item holds the column's sum, 10 - 5 + 40 = 45, before any division by the farm count.
    EXPECT_EQ(page->Item(79, 26), 45.0);
    // Wages above nonfarm income leave it whole (3), equal wages use it up (5 - 5 = 0), and a farm
    // without wages keeps its 9.
    EXPECT_EQ(page->Item(43, 26), 3.0 + 0.0 + 9.0);
    // The corporation enters no balance-sheet row; each sole proprietor
    // counts once as a solvency farm.
    EXPECT_EQ(page->Item(30, 26), 2.0);
    // 100 + 300; the corporation's 10,000 would stand out if it were included.
    EXPECT_EQ(page->Item(34, 26), 400.0);
    const auto rows = sink.rows;
    const auto found = std::find_if(rows.begin(), rows.end(), [](const TMbPageRow& r) {
        return r.kind == TMbPageRow::Section && r.label == kFsSolvencyMarket;
    });
    // Must stop the test on failure, since the rows after found are dereferenced below.
    ASSERT_NE(found, rows.end());
    // The offsets from the section title rely on the printed order: the farm count comes first and
    // total liabilities third. Inserting a row above either one means changing these offsets.
    const TMbPageRow& farmsRow = *(found + 1);
    EXPECT_EQ(farmsRow.label.trimmed(), QStringLiteral("Number of sole proprietors"));
    EXPECT_EQ(sink.printed(farmsRow, 26), 2.0);
    // The sum of 400 over the 2 solvency farms, not over all 3 farms.
    EXPECT_EQ(sink.printed(*(found + 3), 26), 200.0); // total liabilities per solvency farm
}

TEST_F(FinancialSummaryTest, DeferredLiabilitiesOnlyWithCode14)
{
    addFarm({.liabNoDef = 1000, .defLiab = 50000});
    open();
    RecordingPageSink with, without;
    // 1,000 + 50,000 with code 14. Code 114 leaves the 50,000 out, and its title must say so,
    // since the row's figure alone does not show it.
    EXPECT_EQ(runPage(with, 14)->Item(34, 26), 51000.0);
    EXPECT_EQ(with.start.title, QStringLiteral("Financial Summary"));
    EXPECT_EQ(runPage(without, 114)->Item(34, 26), 1000.0);
    EXPECT_EQ(without.start.title, QStringLiteral("Financial Summary Excluding Deferred Liabilities"));
}

TEST_F(FinancialSummaryTest, TermDebtToEbitdaComparesTheSameFarms)
{
    // Valued both ways, market profitability: its market EBITDA counts
    // (the farm has the option's basis); a market-only farm under a cost
    // option adds neither EBITDA nor term debt.
    addFarm({.method = 3, .ebitdaCost = 1, .ebitdaMkt = 400, .termLiab = 800});
    addFarm({.method = 1, .ebitdaMkt = 999, .termLiab = 5000});
    open();
    controls.iProfitValMethod = 1;
    {
        RecordingPageSink sink;
        auto page = runPage(sink);
        // Both farms have a market valuation, so both enter the ratio: 400 + 999 = 1,399 of EBITDA
        // under 800 + 5,000 = 5,800 of term debt.
        EXPECT_EQ(page->Item(83, 26), 400.0 + 999.0);
        EXPECT_DOUBLE_EQ(page->Item(85, 26), 5800.0 / 1399.0);
    }
    controls.iProfitValMethod = 2;
    {
        RecordingPageSink sink;
        auto page = runPage(sink);
        // Under the cost option the first farm counts alone, with its cost EBITDA of 1, so the
        // ratio is 800 / 1. Keeping the other farm's 5,000 in the debt would give 5,800 and
        // compare different farms.
        EXPECT_EQ(page->Item(83, 26), 1.0);
        EXPECT_EQ(page->Item(84, 26), 800.0);
        EXPECT_DOUBLE_EQ(page->Item(85, 26), 800.0);
    }
}

TEST_F(FinancialSummaryTest, GeneratedFarmsEqualTheIndependentComputation)
{
    generateFarms(60, 3108);
    fixture.exec(QStringLiteral("update FM_PRFLQ set OwnersWages = (rowid * 7919) % 25000"));
    // The remainder 3 divided by 3 gives 1, and smaller remainders give 0, so the types are 1 and
    // 2. This gives the corporate-sheet option farms to include or leave out.
    fixture.exec(QStringLiteral("update FM_GENIN set TypeOfBusiness = 1 + (rowid % 4) / 3"));
    struct Case
    {
        int code, profit, solvency, ccc;
        bool corp;
    };
    // The second case changes every option at once: deferred liabilities excluded, market
    // profitability beside cost solvency, another crop loan treatment, and corporate sheets
    // included.
    for (const Case c : {Case{14, 3, 3, 1, false}, {114, 1, 2, 2, true}}) {
        SCOPED_TRACE(c.code);
        // Every option has its counterpart in controls below or in the code passed to runPage, and
        // the pairs must stay equal for the comparison to mean anything.
        const QJsonObject expected = independentFigures(QStringLiteral("financial_summary"),
                                                        {{QStringLiteral("minimumFarms"), 2},
                                                         {QStringLiteral("code"), c.code},
                                                         {QStringLiteral("profitValMethod"), c.profit},
                                                         {QStringLiteral("solvencyValMethod"), c.solvency},
                                                         {QStringLiteral("cccTreatment"), c.ccc},
                                                         {QStringLiteral("includeCorpBS"), c.corp}});
        ASSERT_FALSE(expected.isEmpty());
        open();
        controls.iMinimumFarms = 2;
        controls.iProfitValMethod = c.profit;
        controls.iSolvencyValMethod = c.solvency;
        controls.iBScccTreatment = c.ccc;
        controls.bIncludeCorpBS = c.corp;
        {
            RecordingPageSink sink;
            auto page = runPage(sink, c.code);
            EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
            expectPageEquals(sink, page->numfarms, expected);
        }
        // The page is gone once the inner scope closes, so its engine, reporter and database can
        // be released before the next case opens new ones.
        engine.reset();
        reporter.reset();
        database.reset();
    }
}
