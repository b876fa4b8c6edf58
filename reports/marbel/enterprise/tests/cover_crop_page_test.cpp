// The cover-crop page over a small ranking database: the four selections
// (no cover crop, grown after, the cover crop, combined), the zeroing of
// production and value in columns 3 and 4, the cost of production per unit
// of the combined production, units converted only in columns 1 and 2, the
// notes, the four cells of every row, the shared option datasets left as
// they were, and the page's registration.
#include <QDir>
#include <QTemporaryDir>

#include "reports/marbel/enterprise/crop_page_calc.h"
#include "reports/marbel/enterprise/crop_units.h"
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/enterprise_pages.h"
#include "reports/marbel/enterprise/tests/crop_test_support.h"
#include "reports/marbel/enterprise/vm_mb_cp_grown_after_cc_rep_seg.h"
#include "reports/marbel/marbel_page_registry.h"
#include "reports/marbel/wholefarm/mb_page_rows.h"

namespace {

constexpr int kCoverCropCode = 136;
const QString kGroup1 = QStringLiteral("{C0000000-0000-4000-8000-000000000001}");
const QString kGroup2 = QStringLiteral("{C0000000-0000-4000-8000-000000000002}");

class CoverCropPageTest : public CropPageTestBase
{
protected:
    // Two farms with a combined group each (cover crop, the crop grown
    // after it, the combined enterprise), one farm growing the crop alone
    // and one cover crop outside any group.  Farm 2's crop rows are in
    // `otherUnit` (0: the crop's own).
    void addFarms(int otherUnit = 0, bool secondCoverCrop = true)
    {
        const QString f1 = fixture.addFarmYear({.year = 2020});
        const QString f2 = fixture.addFarmYear({.year = 2021});
        const QString f3 = fixture.addFarmYear({.year = 2021});
        const QString f4 = fixture.addFarmYear({.year = 2020});
        addCropRow(
            f1, {.gross = 0, .direct = 30, .overhead = 10, .code = kCoverCropCode, .coverCrop = 1, .group = kGroup1});
        addCropRow(f1, {.grownAfter = 1, .group = kGroup1});
        addCropRow(f1, {.direct = 130, .overhead = 60, .grownAfter = 1, .combined = 1, .group = kGroup1});
        if (secondCoverCrop)
            addCropRow(f2,
                       {.acres = 200,
                        .gross = 0,
                        .direct = 20,
                        .overhead = 10,
                        .code = kCoverCropCode,
                        .coverCrop = 1,
                        .group = kGroup2});
        addCropRow(f2,
                   {.acres = 200,
                    .yield = 40,
                    .share = 50,
                    .gross = 200,
                    .direct = 90,
                    .overhead = 40,
                    .unit = otherUnit,
                    .grownAfter = 1,
                    .group = kGroup2});
        addCropRow(f2,
                   {.acres = 200,
                    .yield = 40,
                    .share = 50,
                    .gross = 200,
                    .direct = 110,
                    .overhead = 50,
                    .unit = otherUnit,
                    .grownAfter = 1,
                    .combined = 1,
                    .group = kGroup2});
        addCropRow(f3, {.acres = 300, .yield = 60, .gross = 300, .direct = 120, .overhead = 60});
        addCropRow(f4, {.code = kCoverCropCode, .coverCrop = 1});
    }
    std::unique_ptr<TVmMb_Cp_GrownAfterCC_RepSeg> runPage(RecordingPageSink& sink)
    {
        return CropPageTestBase::runPage<TVmMb_Cp_GrownAfterCC_RepSeg>(sink);
    }
    const TMbPageRow* rowStarting(const RecordingPageSink& sink, const char* start)
    {
        for (const TMbPageRow& r : sink.rows)
            if (r.kind == TMbPageRow::Item && r.label.startsWith(QLatin1String(start)))
                return &r;
        return nullptr;
    }
};

// What a criteria or net-return list holds, a line a row.
std::string snapshot(TClientDataSet* list)
{
    QStringList rows;
    for (list->First(); !list->Eof(); list->Next()) {
        QStringList cells;
        for (const char* name : {"SubCategoryID", "Checked", "LeftValue", "RightValue", "SortReverse", "UseRecPos"})
            if (const TField* f = list->FindField(QLatin1String(name)))
                cells << f->AsString();
        rows << cells.join(u',');
    }
    return rows.join(u'\n').toStdString();
}

} // namespace

TEST_F(CoverCropPageTest, FourSelectionsAndTheZeroingAtTheEnd)
{
    // Farm 2's crop rows in a unit of their own that converts to the crop's.
    const int base = references->vars.MasterSetupDB().GetCropEntUnitCode(kCrop);
    const double bushel = references->vars.MasterSetupDB().GetCropEntBuWgt(kCrop);
    const int other = base == kUnitPound ? kUnitHundredweight : kUnitPound;
    const auto factors = CropUnitConversion(other, base, bushel);
    ASSERT_TRUE(factors.has_value()) << "crop " << kCrop << " is set up in unit " << base;
    addFarms(other);
    open();
    RecordingPageSink sink;
    auto page = runPage(sink);
    ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();

    // Farms and rows of the four columns (column 1: the crop neither a cover
    // crop nor grown after one, farm 3 alone); nothing in the all-farms column.
    const std::array<int, 4> farms = {1, 2, 2, 2};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(page->sums.numfarms[c], farms[size_t(c)]) << "column " << c + 1;
        EXPECT_EQ(page->sums.numfields[c], farms[size_t(c)]) << "column " << c + 1;
    }
    EXPECT_EQ(page->sums.numfarms[25], 0);
    EXPECT_EQ(page->sums.numfields[25], 0);
    EXPECT_EQ(sink.start.totalColumns, 4);
    EXPECT_EQ(sink.start.headerType, htCoverCp);
    EXPECT_EQ(sink.start.title, "Cover Crop Analysis");
    EXPECT_EQ(sink.definitionCount, 0);
    EXPECT_FALSE(sink.showAverage);
    EXPECT_TRUE(reporter->Engine().sEnterpriseDesc.endsWith(" - Cover Crop Impact"))
        << reporter->Engine().sEnterpriseDesc.toStdString();

    const TMbPageRow* acres = sink.item("Acres");
    ASSERT_NE(acres, nullptr);
    EXPECT_DOUBLE_EQ(sink.printed(*acres, 1), 300.0);
    EXPECT_DOUBLE_EQ(sink.printed(*acres, 3), 300.0 / 2);
    const TMbPageRow* gross = sink.item("Gross return per acre");
    ASSERT_NE(gross, nullptr);
    EXPECT_DOUBLE_EQ(sink.printed(*gross, 4), (25000.0 + 40000) / 300);
    EXPECT_DOUBLE_EQ(sink.printed(*gross, 3), 0.0);
    const TMbPageRow* direct = sink.item("Total direct expenses per acre");
    ASSERT_NE(direct, nullptr);
    EXPECT_DOUBLE_EQ(sink.printed(*direct, 3), (3000.0 + 4000) / 300);
    EXPECT_DOUBLE_EQ(sink.printed(*direct, 4), (13000.0 + 22000) / 300);

    // Production: farm 2's rows converted in column 2 only; none printed in
    // columns 3 and 4.
    const double farm2 = 8000 * factors->quantity;
    const TMbPageRow* yield = rowStarting(sink, "Yield per acre ");
    ASSERT_NE(yield, nullptr);
    EXPECT_DOUBLE_EQ(sink.printed(*yield, 1), 18000.0 / 300);
    EXPECT_DOUBLE_EQ(sink.printed(*yield, 2), (5000 + farm2) / 300);
    EXPECT_DOUBLE_EQ(sink.printed(*yield, 3), 0.0);
    EXPECT_DOUBLE_EQ(sink.printed(*yield, 4), 0.0);
    const TMbPageRow* share = sink.item("Operators share of yield %");
    ASSERT_NE(share, nullptr);
    EXPECT_DOUBLE_EQ(sink.printed(*share, 2), (100 * 5000 + 50 * farm2) / (5000 + farm2));
    EXPECT_DOUBLE_EQ(sink.printed(*share, 4), 0.0);
    EXPECT_DOUBLE_EQ(page->COP_Yields[3], 5000.0 + 8000); // kept before the zeroing, unconverted
    EXPECT_DOUBLE_EQ(page->COP_Yields[2], 0.0);

    // Cost of production: per unit of the operator's share of the combined
    // production in column 4, none in column 3.
    const TMbPageRow* cop = rowStarting(sink, "Total dir & ovhd exp per ");
    ASSERT_NE(cop, nullptr);
    EXPECT_DOUBLE_EQ(sink.printed(*cop, 4), (19000.0 + 32000) / (5000 + 4000));
    EXPECT_DOUBLE_EQ(sink.printed(*cop, 2), (15000.0 + 26000) / (5000 + 0.5 * farm2));
    EXPECT_DOUBLE_EQ(sink.printed(*cop, 3), 0.0);
    const TMbPageRow* netValue = sink.item("Net value per unit");
    ASSERT_NE(netValue, nullptr);
    EXPECT_DOUBLE_EQ(sink.printed(*netValue, 3), 0.0);
    EXPECT_GT(sink.printed(*netValue, 1), 0.0);
}

TEST_F(CoverCropPageTest, SharedOptionDatasetsAreLeftAsTheyWere)
{
    addFarms();
    TdmVelmorDbClient& c = open();
    // Every net-return group chosen but not "All": the page works out the
    // groups' bounds on lists of its own.
    TClientDataSet* net = c.RunTimeOptions().RTcdsRepOptCpNetRet();
    ASSERT_TRUE(net && net->RecordCount() > 2);
    for (net->First(); !net->Eof(); net->Next()) {
        net->Edit();
        net->FieldByName("Checked")->SetAsBoolean(net->RecNo() > 1);
        net->Post();
    }
    const std::array<TClientDataSet*, 3> shared = {c.RunTimeOptions().RTcdsRepOptCpCoverCrop(),
                                                   c.RunTimeOptions().RTcdsRepOptCpGrownAfterCC(), net};
    std::vector<std::string> before;
    for (TClientDataSet* list : shared)
        before.push_back(snapshot(list));
    RecordingPageSink sink;
    auto page = runPage(sink);
    ASSERT_TRUE(page->cdsUsedNetList && page->cdsUsedNetList_Norm);
    EXPECT_TRUE(page->UsesSummaryViews());
    EXPECT_FALSE(page->abort) << page->Notes().join(u'\n').toStdString();
    for (size_t i = 0; i < shared.size(); ++i)
        EXPECT_EQ(snapshot(shared[i]), before[i]) << shared[i]->Name().toStdString();
}

TEST_F(CoverCropPageTest, NoCombinedEnterpriseIsNoData)
{
    addCropRow(fixture.addFarmYear({.year = 2020}), {});
    addCropRow(fixture.addFarmYear({.year = 2020}), {.grownAfter = 1, .group = kGroup1});
    open();
    for (bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "single page");
        RecordingPageSink sink;
        auto page = makePage<TVmMb_Cp_GrownAfterCC_RepSeg>();
        page->VmMb_ReportControls.reporthistcode = kCrop;
        page->VmMb_DoingBatchReps = batch;
        page->MyCropReportInfo = &pick;
        page->DoInternalCalculations();
        page->PrintTo(sink);
        EXPECT_TRUE(page->bNoDataExists);
        EXPECT_EQ(sink.starts, 0);
        EXPECT_EQ(page->Notes(), batch ? QStringList() : QStringList{"No data is available for this report."});
    }
}

TEST_F(CoverCropPageTest, OnlyTheCombinedColumnDecidesThePrinting)
{
    addFarms(); // two farms in column 4
    // Three farms growing the crop without a cover crop in column 1.
    for (int year : {2020, 2021})
        addCropRow(fixture.addFarmYear({.year = year}), {.acres = 100, .yield = 50, .gross = 100});
    open();
    controls.iMinimumFarms = 3;
    RecordingPageSink sink;
    auto page = runPage(sink);
    EXPECT_EQ(page->sums.numfarms[0], 3);
    EXPECT_EQ(sink.starts, 0);
    EXPECT_TRUE(page->abort);
    EXPECT_EQ(page->Notes(),
              QStringList{"There are not enough farms with combined cover crops to create this report."});
}

TEST_F(CoverCropPageTest, EveryRowHasFourCells)
{
    // Group 2 without its cover crop: column 3 below the minimum of 2.
    addFarms(0, false);
    open();
    controls.iMinimumFarms = 2;
    RecordingPageSink sink;
    auto page = runPage(sink);
    ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();
    EXPECT_EQ(page->sums.numfarms[2], 1);
    for (const char* label : {"Acres", "Gross return per acre", "Net return per acre"}) {
        const TMbPageRow* row = sink.item(QLatin1String(label));
        ASSERT_NE(row, nullptr) << label;
        EXPECT_EQ(sink.printedCells(*row), (std::vector<int>{1, 2, 3, 4})) << label;
        EXPECT_DOUBLE_EQ(sink.printed(*row, 3), 0.0) << label; // "-" below the minimum
    }
}

TEST_F(CoverCropPageTest, RegisteredForRunsByGrownAfterCoverCrop)
{
    open();
    TMarbelPageRegistry registry;
    RegisterEnterprisePages(registry);
    TMarbelPageRequest request;
    request.Reporter = reporter.get();
    request.Pick = &pick;
    const TMarbelPageFactory* coverCrop = registry.CropPage(true);
    const TMarbelPageFactory* crop = registry.CropPage(false);
    ASSERT_TRUE(coverCrop && crop);
    EXPECT_NE(dynamic_cast<TVmMb_Cp_GrownAfterCC_RepSeg*>((*coverCrop)(request).get()), nullptr);
    EXPECT_EQ(dynamic_cast<TVmMb_Cp_GrownAfterCC_RepSeg*>((*crop)(request).get()), nullptr);
}

// The page through the report engine to PDF and HTML: the title, the four
// column headings and, with column 3 below the minimum farm count, still
// four cells in every HTML value row.  With COVER_CROP_PAGE_OUTPUT set to a
// folder the files are kept there.
TEST_F(CoverCropPageTest, WrittenToPdfAndHtml)
{
    addFarms(0, false);
    addExpense(addCropRow(fixture.addFarmYear({.year = 2021}), {.acres = 50}), 5500, false, 500);
    open();
    controls.iMinimumFarms = 2;
    QTemporaryDir temp;
    const QString folder = qEnvironmentVariableIsSet("COVER_CROP_PAGE_OUTPUT")
        ? qEnvironmentVariable("COVER_CROP_PAGE_OUTPUT")
        : temp.path();
    for (const TReportDest dest : {rdPDFFile, rdHtmlFile}) {
        const QString path = QDir(folder).filePath(dest == rdPDFFile ? QStringLiteral("cover_crop_page.pdf")
                                                                     : QStringLiteral("cover_crop_page.html"));
        openFileOutput(dest, path);
        auto page = makePage<TVmMb_Cp_GrownAfterCC_RepSeg>();
        page->VmMb_ReportControls.reporthistcode = kCrop;
        page->MyCropReportInfo = &pick;
        page->DoInternalCalculations();
        page->Print();
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
        EXPECT_TRUE(engine->CloseOutput(false));
        page.reset();
        const QString text = dest == rdPDFFile ? PdfText(path) : FileText(path);
        for (const char* expected : {"Cover Crop Analysis", " - Cover Crop Impact", "Grown after", "Combined with"})
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
        if (dest != rdHtmlFile)
            continue;
        int valueRows = 0;
        for (const QString& line : text.split(u'\n')) {
            if (!line.contains(QLatin1String("<td valign=top")))
                continue;
            ++valueRows;
            EXPECT_EQ(line.count(QLatin1String("<td align=right")), 4) << line.toStdString();
        }
        EXPECT_GT(valueRows, 20);
    }
}

// The cost-of-production block of the cover-crop page: left out for crop
// codes 136, 500 and 574 only, whatever the unit (the crop page also
// leaves it out for unit 0 and 24); "Net value per unit" always printed.
TEST(CoverCropPageRows, CostOfProductionByCropCode)
{
    struct Case
    {
        int crop;
        int unit;
        bool cop;
    };
    const Case cases[] = {{136, kUnitBushel, false},  {500, kUnitBushel, false}, {574, kUnitBushel, false},
                          {kCrop, kUnitBushel, true}, {kCrop, 0, true},          {kCrop, kUnitNoYield, true}};
    TCropSums sums;
    sums.numfarms[3] = 1;
    sums.maininfo[cvAcres][3] = 100;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.crop * 100 + t.unit);
        TCropPageInfo info;
        info.coverCropPage = true;
        info.cropCode = t.crop;
        info.baseUnit = t.unit;
        info.multipleUnits = true; // never hides rows on this page
        bool cop = false, netValue = false;
        for (const TMbPageRow& row : CropPageRows(sums, info)) {
            cop = cop || (row.kind == TMbPageRow::Section && row.label == "Cost of Production");
            netValue = netValue || row.label == "Net value per unit";
        }
        EXPECT_EQ(cop, t.cop);
        EXPECT_TRUE(netValue);
    }
}
