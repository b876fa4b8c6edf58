// The thermometer chart: figure texts, the add-on's font sizes, and the PDF
// of each form (pages, texts, the selections page, destinations), read back
// with pdftotext.  Pictures of the pages are written when BENCH_CHART_PNG
// names a folder (for looking at them).
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/pdf/pdf_assembler.h"
#include "reporting/matrix/thermo_grid_data.h"
#include "reporting/report_types.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/thermo_chart.h"

namespace {

// The PDF written to a file of the folder; answers its path.
QString writtenPdf(const QTemporaryDir& dir, const QByteArray& pdf)
{
    // The name is fixed, so a second PDF written to the same folder would replace the first. The
    // callers here each make a temporary folder of their own.
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    // Leaving the function destroys the QFile, which flushes and closes it, so the pdftotext run
    // started afterwards reads the complete PDF.
    return path;
}

// What pdftotext writes for the PDF file with the option.
QString pdftotext(const QString& path, const QString& option)
{
    QProcess process;
    // The "-" as output name makes pdftotext write to standard output, which is read below,
    // instead of to a file beside the PDF.
    process.start(QStringLiteral("pdftotext"), {option, path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the PDF back with -layout, which keeps texts standing side by side on the page in one line
// of the answer, with spaces between them. The tests rely on this when they look for a title
// followed by the farm.
QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = writtenPdf(dir, pdf);
    const QString text = pdftotext(path, QStringLiteral("-layout"));
    if (const QByteArray folder = qgetenv("BENCH_CHART_PNG"); !folder.isEmpty()) {
        // Static, so the number goes on over the calls of one test run and each PDF gets its own
        // picture prefix (chart1, chart2 and so on). pdftoppm adds the page number to it.
        static int n = 0;
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), path,
                           QString::fromLocal8Bit(folder) + QStringLiteral("/chart%1").arg(++n)});
    }
    return text;
}

// The right edge, in points from the page's left edge, of each word of the
// PDF (pdftotext's word boxes), in page order.
QList<QPair<QString, double>> pdfWordRightEdges(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString text = pdftotext(writtenPdf(dir, pdf), QStringLiteral("-bbox"));
    // Group 1 is the box's right edge (xMax) and group 2 the word, so the pair below takes them in
    // reverse order.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"[-\\d.]+\" yMin=\"[-\\d.]+\" xMax=\"([-\\d.]+)\" yMax=\"[-\\d.]+\">([^<]*)</word>"));
    QList<QPair<QString, double>> words;
    for (const auto& match : word.globalMatch(text))
        words.append({match.captured(2), match.captured(1).toDouble()});
    return words;
}

// Lines in two sections, the farm in decile 3 of the first line.
void fill(TDataForThermoGrid& data, int count = 6)
{
    for (int n = 1; n <= count; ++n) {
        TOneThermoLine* line = data.AddOneMoreLine();
        line->sLineTitle = QStringLiteral("Measure %1").arg(n);
        line->iSectionNum = n <= count / 2 ? 1 : 2;
        line->iDecimalPts = 1;
        line->iGroupCount = 40 + n;
        line->dGroupValue = 1000.0 * n + 0.25;
        line->dFarmValue = 321.0;
        line->iFarmDecile = n == 1 ? 3 : 0;
        for (int d = 1; d <= 10; ++d)
            line->aDecileLine[size_t(d)] = 100.0 * d + n;
    }
}

TEST(ThermoChartTexts, FiguresAndAddOnSizes)
{
    // A value close to the missing marker still counts as missing: 0.009 away gives "n/a", while
    // 0.02 away is printed as an ordinary number.
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } figures[] = {
        {MissingValueMarker, 0, "n/a"},
        {MissingValueMarker + 0.009, 2, "n/a"},
        {MissingValueMarker + 0.02, 0, "-2,147,483,647"},
        {0.0, 2, "0.00"},
        {1234.5, 1, "1,234.5"},
        {-56.0, 0, "-56"},
    };
    for (const auto& f : figures)
        EXPECT_EQ(ThermoValueText(f.value, f.decimals), QLatin1String(f.text)) << f.value;
    // Each limit is tested from both sides: 12 points up to length 80, 10 up to 110, 8 up to 140,
    // and 6 from 141.
    const std::pair<int, int> sizes[] = {{0, 12}, {80, 12}, {81, 10}, {110, 10}, {111, 8}, {140, 8}, {141, 6}};
    for (const auto& [length, points] : sizes)
        EXPECT_EQ(ThermoAddOnFontSize(length), points) << length;
}

// Holds the output buffer and the grid data that each request points to, so a request is usable
// only while the fixture lives. Every test starts with both empty; a test that writes several PDFs
// has to reset the buffer between them.
class ThermoChartPdf : public ::testing::Test
{
protected:
    ThermoChartRequest request(ThermoForm form)
    {
        ThermoChartRequest r;
        r.Form = form;
        r.sReportTitle = QStringLiteral("Financial Summary");
        r.sReportTitleAddOn = QStringLiteral("2022; Filtered");
        r.sFarmCountCaption = QStringLiteral("Benchmark Report, 46 Farms");
        r.sFarmTitle = QStringLiteral("1234 Prairie Farms");
        r.ApplicationTitle = QStringLiteral("Velmor Benchmarks");
        // The blanks around the name are deliberate: the Quorvane footer is expected to read
        // "Prepared by: Ann Analyst", without them.
        r.UserName = QStringLiteral("  Ann Analyst ");
        r.Company = QStringLiteral("First Farm Credit");
        r.slAllOptionInfo = {QStringLiteral("Report Selections:"), QStringLiteral("     Year(s):  2022")};
        r.OutputDest = rdPDFScreen;
        r.DestStream = &buffer;
        r.TheThermoGridData = &data;
        return r;
    }

    // Counts the pages in the written bytes, as a check independent of the number
    // ExecuteThermoChart answers.
    int pages() { return pdfPageCount(buffer.data()); }

    QBuffer buffer;
    TDataForThermoGrid data;
};

TEST_F(ThermoChartPdf, VelmorSingleViewWithSelectionsPage)
{
    fill(data);
    ThermoChartRequest r = request(ThermoForm::SingleVm);
    // Selects the "Median" heading expected below; the compare test leaves the flag as it is and
    // expects "Average".
    r.bUsingAverages = false;
    // One chart page and one page for the selections.
    EXPECT_EQ(ExecuteThermoChart(r), 2);
    EXPECT_EQ(pages(), 2);
    const QString text = pdfText(buffer.data());
    for (const char* expected :
         {"Financial Summary", "2022; Filtered", "Benchmark Report, 46 Farms", "Velmor", "Group", "Median", "Count",
          "10%", "100%", "Measure 6", "1,000.3", "41", "1,001.0", "Report Selections:", "Year(s): 2022"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    // The request does carry a farm title, but the single view must not print it.
    EXPECT_FALSE(text.contains(QStringLiteral("Farm ID:")));
}

TEST_F(ThermoChartPdf, VelmorEmptyOptionListPrintsNoSelectionsPage)
{
    fill(data);
    ThermoChartRequest r = request(ThermoForm::CompareVm);
    r.slAllOptionInfo.clear();
    EXPECT_EQ(ExecuteThermoChart(r), 1);
    const QString text = pdfText(buffer.data());
    EXPECT_TRUE(text.contains(QStringLiteral("Farm ID: 1234 Prairie Farms")));
    EXPECT_TRUE(text.contains(QStringLiteral("Average")));
    // The farm's own value from fill, which the compare view shows beside the group's.
    EXPECT_TRUE(text.contains(QStringLiteral("321.0")));
}

TEST_F(ThermoChartPdf, QuorvaneFormsPrintTheOptionsInEveryPageFooter)
{
    // Ninety lines overflow one page, so the footer's repetition can be checked.
    fill(data, 90);
    ThermoChartRequest r = request(ThermoForm::CompareQvn);
    const int pageCount = ExecuteThermoChart(r);
    EXPECT_GE(pageCount, 2);
    EXPECT_EQ(pages(), pageCount);
    const QString text = pdfText(buffer.data());
    // Equality with the page count shows that the options stand exactly once per page on average,
    // with no extra selections page adding to them.
    EXPECT_EQ(text.count(QStringLiteral("Report Selections:")), pageCount);
    EXPECT_EQ(text.count(QStringLiteral("Prepared by: Ann Analyst")), pageCount);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Financial Summary\\s+Farm: 1234 Prairie Farms"))));
    EXPECT_FALSE(text.contains(QStringLiteral("2022; Filtered")));
}

// An option line longer than the page is wide wraps instead of ending at
// the edge; selections longer than a page go on to the next one.  In the
// Quorvane footer the line wraps within the footer.
TEST_F(ThermoChartPdf, LongOptionLinesWrapAndTheSelectionsGoOnToAFurtherPage)
{
    QString longLine = QStringLiteral("     Farm Type:  ");
    // Stops at 290 characters or more; the 14 of the closing word bring the line to at least 304.
    // That word has no blank in it and comes last, so finding it shows that the end of the line
    // was not cut off.
    for (int n = 1; longLine.size() < 290; ++n)
        longLine += QStringLiteral("Grain farm kind %1; ").arg(n);
    longLine += QStringLiteral("Lastofallkinds");
    ASSERT_GE(longLine.size(), 300);
    fill(data);
    {
        ThermoChartRequest r = request(ThermoForm::SingleVm);
        r.slAllOptionInfo << longLine;
        EXPECT_EQ(ExecuteThermoChart(r), 2);
        const QString text = pdfText(buffer.data());
        EXPECT_TRUE(text.contains(QStringLiteral("Lastofallkinds"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Grain farm kind 1;")));
    }
    {
        // QBuffer ignores setData while it is open, so it must be closed before the previous PDF
        // can be cleared.
        buffer.close();
        buffer.setData(QByteArray());
        ThermoChartRequest r = request(ThermoForm::CompareVm);
        for (int n = 1; n <= 60; ++n)
            r.slAllOptionInfo << QStringLiteral("     Selection line %1").arg(n);
        r.slAllOptionInfo << longLine;
        const int pageCount = ExecuteThermoChart(r);
        // One chart page and two of selections.
        EXPECT_EQ(pageCount, 3);
        EXPECT_EQ(pages(), pageCount);
        const QString text = pdfText(buffer.data());
        EXPECT_TRUE(text.contains(QStringLiteral("Selection line 60")));
        EXPECT_TRUE(text.contains(QStringLiteral("Lastofallkinds")));
    }
    {
        buffer.close();
        buffer.setData(QByteArray());
        ThermoChartRequest r = request(ThermoForm::SingleQvn);
        r.slAllOptionInfo << longLine;
        // The options stay in the footer here, so even the wrapped line adds no page.
        EXPECT_EQ(ExecuteThermoChart(r), 1);
        EXPECT_TRUE(pdfText(buffer.data()).contains(QStringLiteral("Lastofallkinds")));
    }
}

TEST_F(ThermoChartPdf, EmptyTitleLinePrintsNothingAndMissingValuesPrintNa)
{
    fill(data, 2);
    data.Line(1)->sLineTitle.clear();
    data.Line(2)->dGroupValue = MissingValueMarker;
    ThermoChartRequest r = request(ThermoForm::SingleVm);
    r.slAllOptionInfo.clear();
    ExecuteThermoChart(r);
    const QString text = pdfText(buffer.data());
    EXPECT_FALSE(text.contains(QStringLiteral("1,000.3")));
    EXPECT_FALSE(text.contains(QStringLiteral("101.0")));
    EXPECT_TRUE(text.contains(QStringLiteral("n/a")));
    EXPECT_TRUE(text.contains(QStringLiteral("102.0")));
}

// A measure name too long for its column at the usual size is drawn smaller,
// whole and inside its column, in both views.
TEST_F(ThermoChartPdf, LongMeasureNamesShowWholeInsideTheirColumn)
{
    const QStringList names = {QStringLiteral("Net farm income per unpaid labor hour"),
                               QStringLiteral("Return over direct expenses per acre")};
    for (const ThermoForm form : {ThermoForm::SingleVm, ThermoForm::CompareVm, ThermoForm::CompareQvn}) {
        SCOPED_TRACE(int(form));
        // fill appends, so without this the lines of the previous form would remain.
        data.Clear();
        fill(data, 2);
        data.Line(1)->sLineTitle = names[0];
        data.Line(2)->sLineTitle = names[1];
        buffer.close();
        buffer.setData(QByteArray());
        ExecuteThermoChart(request(form));
        const ThermoLayout& layout = ThermoLayoutOf(form);
        // The column's offsets count from the page margin in millimetres, while pdftotext gives
        // points from the page edge; 25.4 mm are 72 points, so 127 mm would be 360.
        const double columnRight = (kThermoMarginMm + layout.name.left + layout.name.width) / 25.4 * 72;
        const auto words = pdfWordRightEdges(buffer.data());
        for (const QString& name : names) {
            // The name's last word, found right after its first words.
            const QStringList parts = name.split(QLatin1Char(' '));
            bool found = false;
            // Looks for the name as a run of consecutive words. The bound on i keeps words[i + k]
            // inside the list, also when the PDF has fewer words than the name.
            for (qsizetype i = 0; i + parts.size() <= words.size() && !found; ++i) {
                bool all = true;
                for (qsizetype k = 0; k < parts.size() && all; ++k)
                    all = words[i + k].first == parts[k];
                if (!all)
                    continue;
                found = true;
                EXPECT_LE(words[i + parts.size() - 1].second, columnRight) << name.toStdString();
            }
            // Fails when a name was shortened or lost, which the edge check alone would not notice
            // since it runs only on a match.
            EXPECT_TRUE(found) << name.toStdString();
        }
    }
}

TEST_F(ThermoChartPdf, DestinationsOtherThanThePrinterWritePdf)
{
    fill(data);
    // Even rdNone is expected to produce the PDF in the stream.
    for (TReportDest dest : {rdFile, rdHtmlFile, rdPDFFile, rdNone}) {
        buffer.close();
        buffer.setData(QByteArray());
        ThermoChartRequest r = request(ThermoForm::SingleQvn);
        r.OutputDest = dest;
        EXPECT_EQ(ExecuteThermoChart(r), 1) << dest;
        EXPECT_TRUE(buffer.data().startsWith("%PDF")) << dest;
    }
}

TEST_F(ThermoChartPdf, PrinterRunsAnswerMinusOneAndOnlyTheVelmorCompareFormAsks)
{
    fill(data);
    QTemporaryDir dir;
    for (ThermoForm form :
         {ThermoForm::SingleVm, ThermoForm::CompareVm, ThermoForm::SingleQvn, ThermoForm::CompareQvn}) {
        QPrinter printer;
        // Qt prints to a file in the temporary folder, so the test needs no real printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        int asked = 0;
        ThermoChartRequest r = request(form);
        r.OutputDest = rdRBPrinter;
        r.Printer = &printer;
        // Stands in for a user who accepts the dialog, and counts how often it is opened.
        r.PrintDialog = [&](QPrinter&) {
            ++asked;
            return true;
        };
        EXPECT_EQ(ExecuteThermoChart(r), -1);
        EXPECT_EQ(asked, form == ThermoForm::CompareVm ? 1 : 0);
        // A printer run leaves the stream untouched, which is also why this loop needs no buffer
        // reset.
        EXPECT_TRUE(buffer.data().isEmpty());
    }
}

} // namespace
