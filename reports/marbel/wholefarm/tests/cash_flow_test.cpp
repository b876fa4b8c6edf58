// The cash flow statement page: owners' wages moved between the sections,
// the personal-income or family-living side by the farm's own figures,
// outflows negative, and every figure over a generated database against
// wholefarm_figures.py.
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_wf_cash_flow_stmt_rep_seg.h"

using CashFlow = TVmMb_Wf_CashFlowStmt_RepSeg;

class CashFlowTest : public WholeFarmTestBase
{
protected:
    // Both farms share every statement amount and differ in year, wages and nonfarm income. An
    // average over them therefore equals the single farm's figure wherever the wage rule does not
    // split them.
    void addFarm(int year, double wages, double nonfarmIncome)
    {
        const QString id = fixture.addFarmYear({.year = year});
        addRow(QStringLiteral("FM_STMTS"), id,
               {{QStringLiteral("TotalCashFarmExpense"), 100000},
                {QStringLiteral("CashFromOperations"), 50000},
                {QStringLiteral("CashFromFinancingActivities"), 10000},
                {QStringLiteral("NetNonfarmIncome"), nonfarmIncome},
                {QStringLiteral("FamilyLivingExpenseReported"), 30000},
                {QStringLiteral("PurchaseOfFarmLand"), 7000},
                {QStringLiteral("SaleOfFarmLand"), 3000}});
        addRow(QStringLiteral("FM_PRFLQ"), id, {{QStringLiteral("OwnersWages"), wages}});
    }
};

TEST_F(CashFlowTest, OwnersWagesMoveAndOutflowsPrintNegative)
{
    // 2019: wages below personal income; 2020: above it.
    addFarm(2019, 20000, 25000);
    addFarm(2020, 20000, 15000);
    open();
    RecordingPageSink sink;
    auto page = run<CashFlow>(sink);
    EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
    EXPECT_EQ(sink.start.title, QStringLiteral("Statement Of Cash Flows"));
    EXPECT_EQ(sink.start.lineCount, 50);
    // Does not assume which year takes the first column: if 2019 is in column 2, then 2020 is in 3
    // - 2 = 1.
    const int c2019 = yearKey(1) == QStringLiteral("2019") ? 1 : 2;
    const int c2020 = 3 - c2019;
    const auto value = [&](const char* label, int cell) {
        const TMbPageRow* row = sink.item(QLatin1String(label));
        // NaN equals nothing, itself included, so a missing row fails the comparison instead of
        // matching by chance.
        return row ? sink.printed(*row, cell) : std::nan("");
    };
    // The 20,000 wages leave operating expense and become a financing outflow: -(100,000 - 20,000)
    // = -80,000, 50,000 + 20,000 = 70,000 and 10,000 - 20,000 = -10,000.
    EXPECT_EQ(value("Total cash farm expense", 26), -80000.0);
    EXPECT_EQ(value("Cash provided by operating", 26), 70000.0);
    EXPECT_EQ(value("Cash provided by financing", 26), -10000.0);
    // In 2019 income covers the wages: 25,000 - 20,000 = 5,000, and family living stays at 30,000.
    // In 2020 the 15,000 does not cover them, so income stays whole and family living rises to
    // 30,000 + 20,000 = 50,000.
    EXPECT_EQ(value("Personal income", c2019), 5000.0);
    EXPECT_EQ(value("Family living/owner withdrawals", c2019), -30000.0);
    EXPECT_EQ(value("Personal income", c2020), 15000.0);
    EXPECT_EQ(value("Family living/owner withdrawals", c2020), -50000.0);
    EXPECT_EQ(value("Purchase of farm land", 26), -7000.0);
    EXPECT_EQ(value("Sale of farm land", 26), 3000.0);
    // Other cash flows print before the financing total.
    const auto position = [&](const char* label) {
        // An absent label gives rows.size(), so a missing "Other cash flows" row fails the order
        // check too.
        return std::find_if(sink.rows.begin(), sink.rows.end(),
                            [&](const TMbPageRow& r) { return r.label.trimmed() == QLatin1String(label); }) -
            sink.rows.begin();
    };
    EXPECT_LT(position("Other cash flows"), position("Cash provided by financing"));
}

TEST_F(CashFlowTest, GeneratedFarmsEqualTheIndependentComputation)
{
    generateFarms(60, 3104);
    // Spreads wages over 0 to 24,999 so that they can fall on either side of a farm's income:
    // rowid 3 gives 23,757 and rowid 4 gives 6,676.
    fixture.exec(QStringLiteral("update FM_PRFLQ set OwnersWages = (rowid * 7919) % 25000"));
    const QJsonObject expected = independentFigures(QStringLiteral("cash_flow"), {{QStringLiteral("minimumFarms"), 2}});
    ASSERT_FALSE(expected.isEmpty());
    open();
    controls.iMinimumFarms = 2;
    RecordingPageSink sink;
    auto page = run<CashFlow>(sink);
    EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
    expectPageEquals(sink, page->numfarms, expected);
}
