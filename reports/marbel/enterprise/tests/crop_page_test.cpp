// The crop enterprise page over small ranking databases: farm and row
// counting, per-acre and per-unit figures, expense items with grouped
// repairs and lumping, units, previous-crop columns and the notes.
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/tests/crop_test_support.h"
#include "reports/marbel/enterprise/vm_mb_cp_enterprise_rep_seg.h"

namespace {

class CropPageTest : public CropPageTestBase
{
protected:
    std::unique_ptr<TVmMb_Cp_Enterprise_RepSeg> runPage(RecordingPageSink& sink)
    {
        return CropPageTestBase::runPage<TVmMb_Cp_Enterprise_RepSeg>(sink);
    }
};

} // namespace

TEST_F(CropPageTest, CountsFarmsOnceAndAddsEveryRow)
{
    const QString a = fixture.addFarmYear({.year = 2019});
    const QString b = fixture.addFarmYear({.year = 2020});
    addCropRow(a, {.acres = 100, .yield = 50, .gross = 250});
    addCropRow(b, {.acres = 300, .yield = 30, .gross = 150, .direct = 60, .overhead = 40});
    addCropRow(b, {.acres = 100, .yield = 70, .share = 50, .gross = 310});
    open();
    pick.sDescription = QStringLiteral("Corn, Cash Rent");
    RecordingPageSink sink;
    auto page = runPage(sink);
    ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();
    // The preview lists the page under its pick, not under the run's name.
    EXPECT_EQ(sink.start.screenSection, "Corn, Cash Rent");
    EXPECT_EQ(page->sums.numfarms[25], 2);       // farm b counted once
    EXPECT_EQ(page->sums.numfields[25], 3);      // every row added
    EXPECT_DOUBLE_EQ(all(sink, "Acres"), 250.0); // 500 acres over 2 farms
    EXPECT_DOUBLE_EQ(all(sink, "Gross return per acre"), (25000.0 + 45000 + 31000) / 500);
    EXPECT_DOUBLE_EQ(all(sink, "Net return per acre"), (10000.0 + 15000 + 16000) / 500);
    const double production = 5000.0 + 9000 + 7000;
    const double operatorProduction = 5000.0 + 9000 + 3500;
    const TMbPageRow* yieldRow = nullptr;
    for (const TMbPageRow& r : sink.rows)
        if (r.label.startsWith(QLatin1String("Yield per acre ")))
            yieldRow = &r;
    ASSERT_NE(yieldRow, nullptr);
    EXPECT_DOUBLE_EQ(sink.printed(*yieldRow, 26), production / 500);
    EXPECT_DOUBLE_EQ(all(sink, "Operators share of yield %"), (500000.0 + 900000 + 350000) / production);
    // Value per unit is the value of the operator's production per unit of it.
    EXPECT_DOUBLE_EQ(all(sink, "Net value per unit"), 4.0);
    EXPECT_DOUBLE_EQ(all(sink, "Net return with govt pmts"), (41000.0 + 5000) / 500);
    // Cost of production per unit of the operator's production.
    bool copFound = false;
    for (const TMbPageRow& r : sink.rows) {
        if (r.label.startsWith(QLatin1String("Total dir & ovhd exp per "))) {
            copFound = true;
            EXPECT_DOUBLE_EQ(sink.printed(r, 26), (15000.0 + 30000 + 15000) / operatorProduction);
        }
    }
    EXPECT_TRUE(copFound);
}

TEST_F(CropPageTest, ExpenseItemsGroupAndLump)
{
    const QString a = fixture.addFarmYear({.year = 2020});
    const QString crop = addCropRow(a, {.acres = 100});
    addExpense(crop, 5500, false, 3000); // 30 per acre
    addExpense(crop, 5510, false, 20);   // 0.2 per acre: lumped
    addExpense(crop, 5795, true, 400);   // grouped repair, moves to the direct list
    addExpense(crop, 6020, true, 700);   // summed under 5990
    addExpense(crop, 6100, true, 900);   // always lumped in the overhead list
    open();
    controls.bGroupRepairs = true;
    RecordingPageSink sink;
    auto page = runPage(sink);
    ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();
    TExpenseList& direct = page->sums.lists.Direct;
    ASSERT_NE(direct.Find(5780), nullptr);
    EXPECT_DOUBLE_EQ(direct.Find(5780)->values[25], 400.0);
    EXPECT_DOUBLE_EQ(all(sink, "Total direct expenses per acre"), 100.0 + 4);
    EXPECT_DOUBLE_EQ(all(sink, "Total overhead expenses per acre"), 50.0 - 4);
    EXPECT_DOUBLE_EQ(all(sink, "Return over direct exp per acre"), 150.0 - 4);
    EXPECT_TRUE(direct.Find(5510)->merged);
    EXPECT_DOUBLE_EQ(direct.Find(kExpMiscellaneous)->values[25], 20.0);
    TExpenseList& overhead = page->sums.lists.Overhead;
    ASSERT_NE(overhead.Find(5990), nullptr);
    EXPECT_EQ(overhead.Find(5990)->desc, "RE & pers. property taxes");
    EXPECT_TRUE(overhead.Find(6100)->merged);
    EXPECT_DOUBLE_EQ(overhead.Find(kExpMiscellaneous)->values[25], 900.0);
}

TEST_F(CropPageTest, PreviousCropColumns)
{
    // Previous crops by frequency: 10 x3, 20 x2, 30..70 once, and rows with none.
    const int previous[] = {10, 10, 10, 20, 20, 30, 40, 50, 60, 70, 0};
    for (int p : previous)
        addCropRow(fixture.addFarmYear({.year = 2020}), {.acres = 10, .previousCrop = p});
    open();
    controls.reportcolcode = kColCropPreviousCrop;
    RecordingPageSink sink;
    auto page = runPage(sink);
    ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();
    EXPECT_EQ(page->PreviousCropColumnCount(), 6);
    EXPECT_EQ(page->sums.numfarms[0], 3);
    EXPECT_EQ(page->sums.numfarms[1], 2);
    EXPECT_EQ(page->sums.numfarms[4], 1);
    EXPECT_EQ(page->sums.numfarms[5], 2);   // 60 and 70: "All Other"
    EXPECT_EQ(page->sums.numfarms[25], 10); // the row without a previous crop is left out
}

TEST_F(CropPageTest, NoDataNote)
{
    fixture.addFarmYear({.year = 2020});
    open();
    RecordingPageSink sink;
    auto page = runPage(sink);
    EXPECT_TRUE(page->bNoDataExists);
    EXPECT_EQ(sink.starts, 0);
    EXPECT_TRUE(page->Notes().contains("No data is available for this report."));
}

TEST_F(CropPageTest, TooFewFarmsNote)
{
    addCropRow(fixture.addFarmYear({.year = 2020}), {});
    open();
    controls.iMinimumFarms = 3;
    RecordingPageSink sink;
    auto page = runPage(sink);
    EXPECT_EQ(sink.starts, 0);
    EXPECT_TRUE(page->abort);
    EXPECT_TRUE(page->Notes().contains("There are not enough farms to create this report."));
}
