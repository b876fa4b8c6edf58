// The profitability page: which farms enter the cost and market sums, owners'
// wages in net farm income and labor, rates as ratios of sums, the two
// sections with their heading blocks, and every figure over a generated
// database against wholefarm_figures.py.
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_wf_profitability_rep_seg.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_texts;
using Profitability = TVmMb_Wf_Profitability_RepSeg;

class ProfitabilityTest : public WholeFarmTestBase
{
protected:
    struct Farm
    {
        int year;
        int bsMethod;
        double costNfi, mktNfi, wages, costRfa, costAfa, mktRfa, mktAfa, production;
    };
    void addFarm(const Farm& f)
    {
        const QString id = fixture.addFarmYear({.year = f.year});
        addRow(QStringLiteral("FM_GENIN"), id, {{QStringLiteral("SorvikBsValuationMethod"), f.bsMethod}});
        addRow(QStringLiteral("FM_PRFLQ"), id,
               {{QStringLiteral("CostNetFarmIncome"), f.costNfi},
                {QStringLiteral("MktNetFarmIncome"), f.mktNfi},
                {QStringLiteral("OwnersWages"), f.wages},
                {QStringLiteral("CostReturnOnFarmAssets"), f.costRfa},
                {QStringLiteral("CostAverageFarmAssets"), f.costAfa},
                {QStringLiteral("MktReturnOnFarmAssets"), f.mktRfa},
                {QStringLiteral("MktAverageFarmAssets"), f.mktAfa},
                {QStringLiteral("ValueOfFarmProduction"), f.production}});
    }
    // Cost-only farm A and farm C valued both ways in 2019; market-only
    // farm B (no assets) in 2020.
    void addFarms()
    {
        addFarm({2019, 2, 10000, 0, 5000, 4000, 100000, 0, 0, 50000});
        addFarm({2020, 1, 0, 20000, 0, 0, 0, 6000, 0, 30000});
        addFarm({2019, 3, 30000, 40000, 1000, 6000, 100000, 8000, 200000, 70000});
    }
    // The printed values of the first row with that label at or after index.
    static std::vector<const TMbPageRow*> rowsLabelled(const RecordingPageSink& sink, const QString& label)
    {
        std::vector<const TMbPageRow*> out;
        for (const TMbPageRow& row : sink.rows) {
            if (row.kind == TMbPageRow::Item && row.label.trimmed() == label)
                out.push_back(&row);
        }
        return out;
    }
    static QList<TMbPageRow::Kind> kinds(const RecordingPageSink& sink)
    {
        QList<TMbPageRow::Kind> out;
        for (const TMbPageRow& row : sink.rows) {
            if (row.kind != TMbPageRow::Item)
                out << row.kind;
        }
        return out;
    }
};

TEST_F(ProfitabilityTest, SectionsFollowTheOptionAndEachFarmsValuation)
{
    addFarms();
    open();
    const int c2019 = yearKey(2) == QStringLiteral("2019") ? 2 : 1;
    const int c2020 = 3 - c2019;
    using K = TMbPageRow::Kind;
    {
        controls.iProfitValMethod = 3;
        RecordingPageSink sink;
        auto page = run<Profitability>(sink);
        EXPECT_TRUE(sink.start.headingsInRows);
        EXPECT_EQ(sink.start.title, QStringLiteral("Profitability Measures"));
        EXPECT_EQ(sink.start.lineCount, 39);
        EXPECT_EQ(
            kinds(sink),
            (QList<K>{K::Headings, K::Section, K::Spacer, K::Spacer, K::Spacer, K::Headings, K::Section, K::Spacer}));
        EXPECT_EQ(sink.rows[1].label, kProfitabilityCostSection);
        EXPECT_EQ(page->Cst.numfms[25], 2);
        EXPECT_EQ(page->Mkt.numfms[25], 2);
        const auto nfi = rowsLabelled(sink, QStringLiteral("Net farm income from operations"));
        ASSERT_EQ(nfi.size(), 2u);
        // Owners' wages are part of net farm income.
        EXPECT_EQ(sink.printed(*nfi[0], 26), (15000.0 + 31000.0) / 2);
        EXPECT_EQ(sink.printed(*nfi[1], 26), (20000.0 + 41000.0) / 2);
        EXPECT_EQ(sink.printed(*nfi[1], c2020), 20000.0);
        // A cost column with no cost farm prints "-" (its divisor is 0).
        EXPECT_EQ(sink.printed(*nfi[0], c2020), 0.0);
        const auto roa = rowsLabelled(sink, QStringLiteral("Rate of return on assets"));
        EXPECT_DOUBLE_EQ(sink.printed(*roa[0], 26), 5.0); // 10,000 / 200,000
        EXPECT_DOUBLE_EQ(sink.printed(*roa[1], 26), 7.0); // 14,000 / 200,000
        EXPECT_EQ(sink.printed(*roa[1], c2020), 0.0);     // no assets
        EXPECT_TRUE(roa[0]->percent);
        const auto turnover = rowsLabelled(sink, QStringLiteral("Asset turnover rate"));
        EXPECT_DOUBLE_EQ(sink.printed(*turnover[0], 26), 60.0);
        EXPECT_EQ(sink.printed(*turnover[1], c2020), 0.0);
        const auto labor = rowsLabelled(sink, QStringLiteral("Value of operator lbr and mgmt."));
        EXPECT_EQ(sink.printed(*labor[0], c2019), 3000.0);
        // The market heading block counts the market farms, the columns are the page's.
        const auto headings = std::find_if(sink.rows.rbegin(), sink.rows.rend(),
                                           [](const TMbPageRow& r) { return r.kind == K::Headings; });
        EXPECT_EQ(headings->visible[size_t(c2019 - 1)], 1);
        EXPECT_EQ(sink.printedCells(*nfi[1]).size(), 3u);
    }
    {
        controls.iProfitValMethod = 1;
        RecordingPageSink sink;
        auto page = run<Profitability>(sink);
        EXPECT_EQ(kinds(sink), (QList<K>{K::Headings, K::Section, K::Spacer}));
        EXPECT_EQ(sink.rows[1].label, kProfitabilityMarketSection);
        EXPECT_EQ(page->Cst.numfms[25], 0);
        EXPECT_EQ(page->numfarms[25], 3);
        const auto nfi = rowsLabelled(sink, QStringLiteral("Net farm income from operations"));
        EXPECT_EQ(sink.printed(*nfi[0], c2019), 41000.0); // farm A counts, adds nothing
    }
    {
        controls.iProfitValMethod = 2;
        RecordingPageSink sink;
        run<Profitability>(sink);
        EXPECT_EQ(kinds(sink), (QList<K>{K::Headings, K::Section, K::Spacer}));
        EXPECT_EQ(sink.rows[1].label, kProfitabilityCostSection);
    }
}

// Columns with enough farms, but no section with enough farms valued its
// way: the page is the too-few-farms note (none in a batch), not a header
// over no rows.
TEST_F(ProfitabilityTest, NoSectionWithEnoughFarmsIsTheTooFewFarmsNote)
{
    // Market-only farms A and B in 2019, cost-only farm C in 2020.
    addFarm({2019, 1, 0, 20000, 0, 0, 0, 6000, 0, 30000});
    addFarm({2019, 1, 0, 10000, 0, 0, 0, 3000, 0, 20000});
    addFarm({2020, 2, 5000, 0, 0, 0, 0, 0, 0, 10000});
    open();
    const struct
    {
        const char* name;
        int method;
        int minimum;
    } cases[] = {
        {"cost only over farms valued at market", 2, 2},
        {"both, each below the minimum", 3, 3},
    };
    for (const auto& c : cases) {
        for (const bool batch : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (batch ? ", batch" : ""));
            controls.iProfitValMethod = c.method;
            controls.iMinimumFarms = c.minimum;
            RecordingPageSink sink;
            auto page = makePage<Profitability>();
            page->VmMb_DoingBatchReps = batch;
            page->DoInternalCalculations();
            ASSERT_GE(page->numfarms[25], c.minimum) << "the page's columns have their farms";
            page->PrintTo(sink);
            EXPECT_EQ(sink.starts, 0);
            EXPECT_TRUE(sink.rows.empty());
            EXPECT_EQ(page->Notes(), batch ? QStringList() : QStringList{kTooFewFarmsNote});
            EXPECT_TRUE(page->abort);
        }
    }
}

TEST_F(ProfitabilityTest, GeneratedFarmsEqualTheIndependentComputation)
{
    generateFarms(60, 3202);
    fixture.exec(QStringLiteral("update FM_PRFLQ set OwnersWages = (rowid * 7919) % 25000"));
    for (const int method : {3, 1}) {
        SCOPED_TRACE(method);
        const QJsonObject expected =
            independentFigures(QStringLiteral("profitability"),
                               {{QStringLiteral("minimumFarms"), 2}, {QStringLiteral("profitValMethod"), method}});
        ASSERT_FALSE(expected.isEmpty());
        open();
        controls.iMinimumFarms = 2;
        controls.iProfitValMethod = method;
        {
            RecordingPageSink sink;
            auto page = run<Profitability>(sink);
            EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
            expectPageEquals(sink, page->numfarms, expected);
        }
        engine.reset();
        reporter.reset();
        database.reset();
    }
}
