// The printed rank matrix: widths and columns per page by destination and
// font, the cell texts, and a whole-farm grid printed to PDF (every column
// on some page, the statistics words, the split).
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/ld_preview_list.h"

#include "reports/grid/grid_report_texts.h"
#include "reports/grid/prn_rank_matrix.h"
#include "reports/grid/tests/grid_test_base.h"

namespace {

TEST(RankMatrixLayout, WidthsAndColumnsPerPage)
{
    const struct
    {
        TReportDest dest;
        int font;
        bool paired;
        bool idLeft;
        double width;
        int maxCols;
    } cases[] = {
        {rdPrinter, 8, false, false, 7.5 / 9, 9},
        {rdPrinter, 8, false, true, 7.5 / 9, 8}, // the ID column takes a place
        {rdPDFFile, 8, false, false, 7.5 / 9, 9},
        {rdPDFScreen, 8, false, false, 7.5 / 7, 7}, // the preview stream ignores the font
        {rdPDFScreen, 8, false, true, 7.5 / 7, 6},
        {rdPrinter, 10, true, false, 0.8125, 4},
        // A column wider than the page is narrowed to it and the pages
        // still advance, one column each.
        {rdPrinter, 80, false, false, 7.5, 1},
        {rdPrinter, 80, false, true, 7.5, 1},
        {rdPrinter, 80, true, false, 3.625, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dest << " font " << c.font << (c.paired ? " paired" : "")
                                        << (c.idLeft ? " id" : ""));
        const RankMatrixColumnLayout layout = RankMatrixColumnLayoutFor(c.dest, c.font, 7.5, c.paired, c.idLeft);
        EXPECT_NEAR(layout.width, c.width, 1e-9);
        EXPECT_EQ(layout.maxCols, c.maxCols);
    }
}

TEST(RankMatrixLayout, CellTexts)
{
    EXPECT_EQ(RankMatrixValueText(-2147483647.0, 11, 2), QStringLiteral("Und        "));
    EXPECT_EQ(RankMatrixValueText(2147483647.0, 9, 2), QStringLiteral("Und      "));
    EXPECT_EQ(RankMatrixValueText(0.0, 11, 2), QStringLiteral("         - "));
    EXPECT_EQ(RankMatrixValueText(1234567.891, 11, 1), QStringLiteral("  1,234,567.9").right(11));
}

} // namespace

namespace {

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class RankMatrixPrintTest : public GridReportTest
{
protected:
    // Fourteen farm-years with a gross income each; the last one without a
    // profitability row, so its figures are undefined.
    void SetUp() override
    {
        for (int i = 0; i < 14; ++i) {
            const QString fy = fixture.addFarmYear({2012});
            if (i < 13)
                fixture.exec(QStringLiteral("insert into FM_PRFLQ (FM_PRFLQ_Guid, HdbMainDataId, GrossFarmIncomeAccr, "
                                            "NetFmIncBeforeExtraordinaryItems) values (?, ?, ?, ?)"),
                             {guid(), fy, 100000.0 + i * 1111, i == 5 ? 0.0 : -5000.0 + i * 977});
            if (i < 9)
                fixture.exec(QStringLiteral("insert into FM_FMINC (FM_FMINC_Guid, HdbMainDataId, HistoricCode, "
                                            "TypeOfSale, IsOrganic, Value) values (?, ?, 4500, 6, 0, ?)"),
                             {guid(), fy, 1000.0 + i});
        }
    }

    QString print(TReportDest dest = rdPDFFile)
    {
        const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
        QFile::remove(pdf);
        EXPECT_TRUE(module->PrintReport(dest, pdf, poLandscape, false));
        return pdfText(pdf);
    }

    QTemporaryDir dir;
};

TEST_F(RankMatrixPrintTest, WholeFarmGridPrintsEveryColumnWithItsStatistics)
{
    openModule(ReportTypeCode::GridFarm);
    rank().iYear = 2012;
    QList<const TReportVarRec*> chosen;
    for (int i = 0; i < rank().slVariableList->Count() && chosen.size() < 14; ++i) {
        const TReportVarRec* var = rank().slVariableList->Objects(i);
        if (GridMeasureKindOf(ReportTypeCode::GridFarm, *var) == GridMeasureKind::Main)
            chosen << var;
    }
    chosen << measure(4500); // a farm income some farms lack: they had none, a dash
    choose(chosen);
    rank().bDropZeroCols = false;
    rank().bShowIDs = true;
    rank().iSortMethod = 2;
    rank().iSortHistcode = 29010;
    ASSERT_TRUE(module->CalculateAll());
    const QString text = print();
    ASSERT_FALSE(text.isEmpty());
    // More columns than one landscape page holds: the pages repeat the rows.
    const QString statistic = ReadRankMatrixControlOptions(database.get()).ShowMedianNotAverage
        ? QStringLiteral("Median")
        : QStringLiteral("Average");
    EXPECT_GE(text.count(statistic), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Whole Farm; Sorted by: Gross Farm Income")));
    EXPECT_TRUE(text.contains(QStringLiteral("(continued)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Farm ID")));
    EXPECT_FALSE(text.contains(QStringLiteral("Und")));
    // Every page has its footer, the last one too.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\bPage \\d+\\b"))), text.count(QLatin1Char('\f')));
    for (const TReportVarRec* var : chosen)
        EXPECT_TRUE(text.contains(var->ColTitle3)) << var->ColTitle3.toStdString();
    // The preview's guide: the grid's name, then its continued pages.
    ASSERT_TRUE(module->PrintReport(rdPDFScreen, QString(), poLandscape, false));
    const TLdPreviewList& sections = *module->GetPreviewSectionList();
    ASSERT_GE(sections.Count(), 2);
    const QString grid = database->CurrentGridDesc();
    ASSERT_FALSE(grid.isEmpty());
    EXPECT_EQ(sections.GetPreviewInfo(0)->sSectionDesc, grid);
    for (int i = 1; i < sections.Count(); ++i)
        EXPECT_EQ(sections.GetPreviewInfo(i)->sSectionDesc, grid + QStringLiteral(" (continued)")) << i;
    // One entry a page.
    const QString screen = dir.filePath(QStringLiteral("screen.pdf"));
    QFile copy(screen);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(module->GetReportResultAsStream()->data());
    copy.close();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {screen});
    info.waitForFinished();
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(pages.hasMatch());
    EXPECT_EQ(sections.Count(), pages.captured(1).toInt());
    // Top 1 and bottom 1 of 14 rows at 10 %.
    rank().bShowPercent = true;
    rank().iPercentage = 10;
    ASSERT_TRUE(module->CalculateAll());
    ASSERT_EQ(matrix().iSplitRowCount(), 1);
    const QString top = matrix().GetCellPtr(1, 1)->pFarmInfo->sFbmFarmID;
    const QString middle = matrix().GetCellPtr(7, 1)->pFarmInfo->sFbmFarmID;
    const QString split = print();
    EXPECT_TRUE(split.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(top))));
    EXPECT_FALSE(split.contains(
        QRegularExpression(QStringLiteral("^\\s*%1\\s").arg(middle), QRegularExpression::MultilineOption)));
    // Each later run is a report of its own: its first page has the plain
    // title, in a PDF and in a text file alike.
    const auto firstTitle = [&](const QString& text) {
        return text.section(QLatin1Char('\n'), 0, -1, QString::SectionSkipEmpty).split(QLatin1Char('\n')).value(0).trimmed();
    };
    EXPECT_EQ(firstTitle(split).toStdString(), grid.trimmed().toStdString());
    const QString textFile = dir.filePath(QStringLiteral("grid.TXT"));
    ASSERT_TRUE(module->PrintReport(rdFile, textFile, poLandscape, false));
    QFile written(textFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(firstTitle(QString::fromUtf8(written.readAll())).toStdString(), grid.trimmed().toStdString());
}

// "Include cover page?" gives the report a first page that names it.
TEST_F(RankMatrixPrintTest, ACoverPageNamesTheReportBeforeItsPages)
{
    openModule(ReportTypeCode::GridFarm);
    rank().iYear = 2012;
    choose({measure(29010)});
    ASSERT_TRUE(module->CalculateAll());
    const QString without = print();
    module->PrintCoverPage = true;
    const QString with = print();
    const QStringList pages = with.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(with.count(QLatin1Char('\f')), without.count(QLatin1Char('\f')) + 1);
    const QString grid = database->CurrentGridDesc().trimmed();
    EXPECT_TRUE(pages[0].contains(GridTexts::GroupListing)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(grid)) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Page 1"))) << "no footer on the cover";
    EXPECT_EQ(pages[1].simplified(), without.split(QLatin1Char('\f')).value(0).simplified());
}

TEST_F(RankMatrixPrintTest, PriceAndChannelGridsPrintToo)
{
    for (int type : {ReportTypeCode::GridCropPrices, ReportTypeCode::GridFeedFed, ReportTypeCode::GridMarketChannel}) {
        SCOPED_TRACE(type);
        openModule(type);
        module->GridOutput()->Matrix().ClearAllData(true);
        EXPECT_EQ(module->ReportMaster()->Segments().Count(), 0);
        module->ReportMaster()->CreateAllReportSegments();
        EXPECT_EQ(module->ReportMaster()->Segments().Count(), 1);
        module->ReportMaster()->ClearReportSegments();
    }
}

} // namespace
