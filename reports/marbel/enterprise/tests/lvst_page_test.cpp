// The livestock enterprise page over small ranking databases: farm counting
// over enterprise lines, the per-unit figures, the cost of production, the
// feed and expense lists and the "Other Information" formulas.
#include "rankingdb/database/ranking_sql_access.h"
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/enterprise_pages.h"
#include "reports/marbel/enterprise/vm_mb_lv_enterprise_rep_seg.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_page_plan.h"
#include "reports/marbel/vm_marbel_report_master.h"
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"

#include <QRegularExpression>
#include <cmath>

namespace {

constexpr int kCowCalf = 2180; // breeding enterprise of category 22, other outputs of its own

struct LvstFigures
{
    double head = 100; // head or unit divisor
    double grossMargin = 20000;
    double direct = 30000;
    double overhead = 10000;
    double sales = 50000; // animal sales value
    double cop = 400;     // cost-of-production divisor
    double weaned = 90;
    double exposed = 100;
    int code = kCowCalf;
};

class LvstPageTest : public WholeFarmTestBase
{
protected:
    QString addLine(const QString& farmYear, const LvstFigures& f)
    {
        const QString lv = fixture.addLivestock(farmYear, {.code = f.code, .contractCode = -1});
        fixture.exec(QStringLiteral("update LV_GENIN set PerHeadOrUnitDivisor = ?, PerWeightDivisor = ?, "
                                    "GrossMargin = ?, TotalDirectExpenses = ?, TotalOverheadExpenses = ?, "
                                    "TotalExpenses = ?, ReturnOverDirectExpenses = ?, AnimalSalesValue = ?, "
                                    "AnimalSalesNumber = ?, CopDivisor = ?, NumberWeaned = ?, NumberExposed = ?, "
                                    "NetReturnForEnterprise = ? where LV_GENIN_Guid = ?"),
                     {f.head, f.head * 500, f.grossMargin, f.direct, f.overhead, f.direct + f.overhead,
                      f.grossMargin - f.direct, f.sales, f.weaned, f.cop, f.weaned, f.exposed,
                      f.grossMargin - f.direct - f.overhead, lv});
        return lv;
    }
    std::unique_ptr<TVmMb_Lv_Enterprise_RepSeg> runPage(RecordingPageSink& sink)
    {
        auto page = makePage<TVmMb_Lv_Enterprise_RepSeg>();
        TReportControlData& rc = page->VmMb_ReportControls;
        rc.reporthistcode = rc.userlvsthistcode = kCowCalf;
        rc.userlvstContractCode = -1;
        rc.userlvstdivisor = 2;
        rc.userlvstdivdesc = QStringLiteral("Per Cow");
        rc.userlvstGenderType = rc.userlvstShareCode = 999;
        page->MyLvstReportInfo = &pick;
        page->DoInternalCalculations();
        page->PrintTo(sink);
        return page;
    }
    double all(const RecordingPageSink& sink, const QString& label)
    {
        const TMbPageRow* row = sink.item(label);
        return row ? sink.printed(*row, 26) : std::nan("");
    }
    TEnterprisePickObj pick;
};

} // namespace

TEST_F(LvstPageTest, FiguresPerUnitAndCounting)
{
    addLine(fixture.addFarmYear({.year = 2019}), {});
    const QString b = fixture.addFarmYear({.year = 2020});
    const QString line = addLine(
        b,
        {.head = 50, .grossMargin = 9000, .direct = 6000, .overhead = 2000, .cop = 200, .weaned = 40, .exposed = 50});
    addLine(
        b,
        {.head = 30, .grossMargin = 6000, .direct = 3000, .overhead = 1000, .cop = 100, .weaned = 25, .exposed = 30});
    fixture.addLivestockExpense(line, 5500, false); // 25
    fixture.addLivestockExpense(line, 5795, true);  // 25, a grouped repair
    fixture.addFeed(line, 215, false);
    fixture.addFeed(line, 230, false);
    open();
    controls.bGroupRepairs = true;
    RecordingPageSink sink;
    auto page = runPage(sink);
    ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();
    EXPECT_EQ(page->iUnreadRows, 0);
    EXPECT_EQ(page->sums.numfarms[25], 2); // two lines of one farm count once
    const double head = 100 + 50 + 30;
    EXPECT_DOUBLE_EQ(all(sink, "Gross margin"), (20000.0 + 9000 + 6000) / head);
    // Direct total with the overhead repair moved into it.
    EXPECT_DOUBLE_EQ(all(sink, "Total direct expenses"), (30000.0 + 6000 + 3000 + 25) / head);
    EXPECT_DOUBLE_EQ(all(sink, "Total overhead expenses"), (10000.0 + 2000 + 1000 - 25) / head);
    // Breeding enterprise: cost of production from the stored totals.
    EXPECT_DOUBLE_EQ(all(sink, "Total dir& ovhd expense per unit"), (40000.0 + 8000 + 4000) / (400 + 200 + 100));
    EXPECT_DOUBLE_EQ(all(sink, "Calves weaned per cow exposed"), (90.0 + 40 + 25) / (100 + 50 + 30) * 100);
    // Feeds 215 and 230 are one item; the direct list has its catch-all item.
    int feeds231 = 0;
    for (const TFeedItem& f : page->sums.feeds.Items())
        feeds231 += f.histcode == 231 ? 1 : 0;
    EXPECT_EQ(feeds231, 1);
    EXPECT_NE(page->sums.lists.Direct.Find(kExpMiscellaneous), nullptr);
    ASSERT_NE(page->sums.lists.Direct.Find(kExpRepairsGroup), nullptr);
    // The cost-of-production title names the offspring's unit.
    bool titled = false;
    for (const TMbPageRow& r : sink.rows)
        titled = titled || (r.kind == TMbPageRow::Section && r.label.startsWith(QLatin1String("Cost of Production ")));
    EXPECT_TRUE(titled);
}

// Sold, culled or bought animals print the quantity beside the value of
// each column, both per unit; value rows span the two figures of a column.
TEST_F(LvstPageTest, QuantityAndValueRowsThroughTheEngine)
{
    addLine(fixture.addFarmYear({.year = 2019}), {.head = 100, .sales = 50000, .weaned = 90});
    addLine(fixture.addFarmYear({.year = 2020}), {.head = 50, .sales = 20000, .weaned = 40});
    open();
    auto page = makePage<TVmMb_Lv_Enterprise_RepSeg>();
    TReportControlData& rc = page->VmMb_ReportControls;
    rc.reporthistcode = rc.userlvsthistcode = kCowCalf;
    rc.userlvstContractCode = -1;
    rc.userlvstdivisor = 2;
    page->MyLvstReportInfo = &pick;
    page->DoInternalCalculations();
    page->Print();
    ASSERT_TRUE(engine->CloseOutput(false));
    const QStringList lines = engine->ReportContents();
    const auto line = [&](const QString& label) {
        for (const QString& l : lines) {
            if (l.contains(label))
                return l;
        }
        return QString();
    };
    // Calves sold by the head: per cow 130 / 150 head (1 decimal, per head
    // unit) and 70000 / 150 dollars; then 2020 (0.8 and 400) and 2019.
    const QString sold = line(QStringLiteral("Calves sold (hd)"));
    ASSERT_FALSE(sold.isEmpty()) << lines.join(u'\n').toStdString();
    const QRegularExpression cell(QStringLiteral(">\\s*([-0-9.,]+)</td>"));
    QStringList figures;
    for (const QRegularExpressionMatch& m : cell.globalMatch(sold))
        figures << m.captured(1);
    EXPECT_EQ(figures, QStringList({"0.9", "466.67", "0.8", "400.00", "0.9", "500.00"}));
    const QString margin = line(QStringLiteral("Gross margin"));
    EXPECT_EQ(margin.count(QStringLiteral("colspan = 2")), 3) << margin.toStdString();
}

// A view the database refuses: the page says so, is not printed, and leaves
// no working view behind.
TEST_F(LvstPageTest, RefusedViewIsANoteAndLeavesNoViews)
{
    addLine(fixture.addFarmYear({.year = 2020}), {});
    open();
    fixture.exec(QStringLiteral("drop table LV_DIREX"));
    RecordingPageSink sink;
    auto page = runPage(sink);
    EXPECT_TRUE(page->abort);
    EXPECT_FALSE(page->bNoDataExists);
    EXPECT_EQ(sink.starts, 0);
    ASSERT_FALSE(page->Notes().isEmpty());
    EXPECT_TRUE(page->Notes().first().startsWith("Livestock Enterprise Analysis: "))
        << page->Notes().first().toStdString();
    QString error;
    ASSERT_TRUE(
        OpenGenericCds(state, client().cdsGeneric,
                       QStringLiteral("select name from sqlite_temp_master where type = 'view' union all "
                                      "select name from sqlite_master where type = 'view' and name like 'sum%'"),
                       &error))
        << error.toStdString();
    EXPECT_EQ(client().cdsGeneric->RecordCount(), 0);
}

// Finishing pigs come with no offspring product: the animals sold are
// named by the enterprise's first product.
TEST_F(LvstPageTest, FinishedAnimalsSoldNamedByTheirProduct)
{
    addLine(fixture.addFarmYear({.year = 2020}), {.code = 2140});
    open();
    auto page = makePage<TVmMb_Lv_Enterprise_RepSeg>();
    TReportControlData& rc = page->VmMb_ReportControls;
    rc.reporthistcode = rc.userlvsthistcode = 2140;
    rc.userlvstContractCode = -1;
    rc.userlvstdivisor = 2;
    page->MyLvstReportInfo = &pick;
    page->DoInternalCalculations();
    RecordingPageSink sink;
    page->PrintTo(sink);
    ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();
    EXPECT_EQ(page->FirstOffspringProduct(), 0);
    EXPECT_NE(sink.item(QStringLiteral("Market Hogs sold (lb)")), nullptr);
}

TEST_F(LvstPageTest, NoDataNote)
{
    fixture.addFarmYear({.year = 2020});
    open();
    RecordingPageSink sink;
    auto page = runPage(sink);
    EXPECT_TRUE(page->bNoDataExists);
    EXPECT_EQ(sink.starts, 0);
    EXPECT_TRUE(page->Notes().contains("No data is available for this report."));
}

// The program's registration: the master makes one livestock page per pick,
// each computing per its own reporting unit and listed under its pick.
TEST_F(LvstPageTest, MasterMakesAPagePerPick)
{
    addLine(fixture.addFarmYear({.year = 2020}), {.head = 100, .grossMargin = 20000});
    open();
    database->SetCurrentRepType(mrtLivestockEnterprise);
    state.RepControlData() = controls;
    TMarbelPageRegistry registry;
    RegisterEnterprisePages(registry);
    auto master = TVmCustomReportMaster::New<TVmMarbelReportMaster>(database.get(), nullptr, engine.get());
    master->SetPageRegistry(&registry);
    TMarbelReportList list;
    for (int unit : {1, 2}) {
        TEnterprisePickObj p;
        p.iHistCode = kCowCalf;
        p.iContractCode = -1;
        p.iTenureCode = unit;
        p.sDivisor1 = QStringLiteral("Per Cwt");
        p.sDivisor2 = QStringLiteral("Per Cow");
        p.sDescription = QStringLiteral("Beef Cow-Calf, ") + (unit == 1 ? p.sDivisor1 : p.sDivisor2);
        list.Add(p.sDescription, p);
    }
    master->SetReportList(&list);
    master->CreateAllReportSegments();
    ASSERT_EQ(master->Segments().Count(), 2);
    const double perUnit[] = {20000.0 / (100 * 500), 20000.0 / 100}; // weight divisor, head divisor
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* page = dynamic_cast<TVmMb_Lv_Enterprise_RepSeg*>(master->Segments().Get(i));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->MyLvstReportInfo, &list.Pick(i));
        EXPECT_EQ(page->FHelpContext, 0);
        EXPECT_TRUE(page->VmMb_DoingBatchReps);
        const TReportControlData& rc = page->VmMb_ReportControls;
        EXPECT_EQ(rc.userlvstdivisor, i + 1);
        EXPECT_EQ(rc.userlvstdivdesc, i == 0 ? "Per Cwt" : "Per Cow");
        EXPECT_EQ(rc.reporthistcode, kCowCalf);
        page->DoInternalCalculations();
        RecordingPageSink sink;
        page->PrintTo(sink);
        ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();
        EXPECT_EQ(sink.start.screenSection, list.Pick(i).sDescription);
        EXPECT_DOUBLE_EQ(all(sink, "Gross margin"), perUnit[i]);
    }
}
