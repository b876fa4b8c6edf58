// The summary income statement page: expense-side signs, owners' wages
// moved from the expense totals to the net incomes, other income without
// government payments, and every figure over a generated database against
// wholefarm_figures.py (sort-view form, years as columns).
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_wf_summary_inc_stmt_rep_seg.h"

using SummaryIncome = TVmMb_Wf_SummaryIncStmt_RepSeg;

class SummaryIncomeTest : public WholeFarmTestBase
{ };

// One farm-year with known figures is run through the page, so the value of the all-farms column
// is that farm's own. The owners' wages of 20000 are the thread: they come off the expense totals
// and go back onto the net incomes.
TEST_F(SummaryIncomeTest, SignsOwnersWagesAndOtherIncome)
{
    const QString id = fixture.addFarmYear({.year = 2019});
    // A row without figures is enough here: the frame builds its sort view from this table, and
    // the expected numbers all come from the FM_PRFLQ row.
    addRow(QStringLiteral("FM_GENIN"), id, {});
    addRow(QStringLiteral("FM_PRFLQ"), id,
           {{QStringLiteral("Depreciation"), 8000},
            {QStringLiteral("OwnersWages"), 20000},
            {QStringLiteral("OperatingExpenseCash"), 100000},
            {QStringLiteral("InterestPaidCash"), 10000},
            {QStringLiteral("OperatingExpenseAccr"), 120000},
            {QStringLiteral("TotalExpenseAccr"), 135000},
            {QStringLiteral("NetFmIncFromOperations"), 30000},
            {QStringLiteral("NetFmIncBeforeExtraordinaryItems"), 31000},
            {QStringLiteral("GrossOtherIncome"), 12000},
            {QStringLiteral("TotalGovtIncome"), 5000}});
    open();
    RecordingPageSink sink;
    auto page = run<SummaryIncome>(sink);
    EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
    EXPECT_EQ(sink.start.title, QStringLiteral("Summary Farm Income Statement"));
    const auto value = [&](const char* label) {
        const TMbPageRow* row = sink.item(QLatin1String(label));
        // Cell 26 is the all-farms column. A missing label gives NaN, which equals nothing, so the
        // expectation fails instead of passing on a zero.
        return row ? sink.printed(*row, 26) : std::nan("");
    };
    EXPECT_EQ(value("Depreciation"), -8000.0);
    EXPECT_EQ(value("Cash operating expenses"), 100000.0 - 10000.0 - 20000.0);
    // 120000 accrual expense less 20000 wages; the total below is 135000 less the same 20000.
    EXPECT_EQ(value("Total operating expense"), 100000.0);
    EXPECT_EQ(value("Total expenses"), 115000.0);
    // 30000 plus the 20000 wages; net farm income is 31000 plus 20000.
    EXPECT_EQ(value("Net farm income from operations"), 50000.0);
    EXPECT_EQ(value("Net farm income"), 51000.0);
    // 12000 gross other income less the 5000 of government payments, which have their own row.
    EXPECT_EQ(value("Other cash farm income"), 7000.0);
    EXPECT_EQ(value("Government payments"), 5000.0);
    size_t spacers = 0;
    for (const TMbPageRow& row : sink.rows)
        spacers += row.kind == TMbPageRow::Spacer;
    EXPECT_EQ(spacers, 6u);
    EXPECT_EQ(sink.rows.size(), 27u + 6u);
}

TEST_F(SummaryIncomeTest, GeneratedFarmsEqualTheIndependentComputation)
{
    generateFarms(60, 3103);
    // Spreads the wages over 0 to 24999 by row and repeatably: row 1 gets 7919, row 4 gets 31676 -
    // 25000 = 6676.
    fixture.exec(QStringLiteral("update FM_PRFLQ set OwnersWages = (rowid * 7919) % 25000"));
    const QJsonObject expected =
        independentFigures(QStringLiteral("summary_income_statement"), {{QStringLiteral("minimumFarms"), 2}});
    ASSERT_FALSE(expected.isEmpty());
    open();
    // Set after open(), which puts the minimum back to 1; it must match the minimumFarms given to
    // the script.
    controls.iMinimumFarms = 2;
    RecordingPageSink sink;
    auto page = run<SummaryIncome>(sink);
    EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
    expectPageEquals(sink, page->numfarms, expected);
}
