// Printing through a real CUPS queue that writes PDF files (cups-pdf): the
// copies chosen go with the job, and the printed document has the PDF
// destination's pages and words.  The queue
// turns the job into PostScript and back, which re-encodes the glyphs, so
// the printed words cannot be read back as letters; each word of the PDF
// destination is matched instead with a printed word of as many glyphs at
// the same place on the same page.  Skipped, with the reason, when no such
// queue can be made on this machine.
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "reporting/orsel_report_control.h"
#include "reporting/vm_custom_report_engine.h"
#include "testing/print_queue.h"
#include "testing/sample_report.h"

namespace {

struct PlacedWord
{
    int page;
    QPointF centre;
    qsizetype glyphs;
    QString text;
};

// The words of a PDF with their pages and places (points from the top-left
// corner), read by pdftotext.
QList<PlacedWord> PdfWords(const QString& path)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start("pdftotext", {"-bbox", path, "-"});
    process.waitForFinished(60000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(
        "<page |<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>");
    QList<PlacedWord> words;
    int page = 0;
    for (const auto& match : tag.globalMatch(html)) {
        if (match.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        const QPointF centre((match.captured(1).toDouble() + match.captured(3).toDouble()) / 2,
                             (match.captured(2).toDouble() + match.captured(4).toDouble()) / 2);
        const QString text = match.captured(5);
        words.append({page, centre, text.toUcs4().size(), text});
    }
    return words;
}

struct PlacedLine
{
    int page;
    double y;
    qsizetype glyphs;
    QString text;
};

// The words gathered into lines: words of a page whose centres lie within
// 2 points of each other vertically, with their glyphs counted (a printed
// number may come apart into two words, so words are not compared).
QList<PlacedLine> Lines(QList<PlacedWord> words)
{
    std::stable_sort(words.begin(), words.end(), [](const PlacedWord& a, const PlacedWord& b) {
        return a.page != b.page ? a.page < b.page : a.centre.y() < b.centre.y() - 2;
    });
    QList<PlacedLine> lines;
    for (const PlacedWord& word : words) {
        if (lines.isEmpty() || lines.last().page != word.page || std::abs(lines.last().y - word.centre.y()) >= 2)
            lines.append({word.page, word.centre.y(), 0, QString()});
        lines.last().glyphs += word.glyphs;
        lines.last().text += word.text + QLatin1Char(' ');
    }
    return lines;
}

// The lines of expected that have no printed line of as many glyphs within
// 4 points on the same page.
QStringList UnmatchedLines(const QList<PlacedLine>& expected, const QList<PlacedLine>& printed)
{
    QStringList unmatched;
    for (const PlacedLine& line : expected) {
        const bool found = std::any_of(printed.begin(), printed.end(), [&](const PlacedLine& p) {
            return p.page == line.page && p.glyphs == line.glyphs && std::abs(p.y - line.y) < 4;
        });
        if (!found)
            unmatched << line.text.trimmed();
    }
    return unmatched;
}

} // namespace

// The copies the print dialog chose reach the print system with the job
// (the queue's own file holds one copy: cups-pdf makes no copies).
TEST(PrinterOutput, TheCurrentPrintersCopiesGoWithTheJob)
{
    QString reason;
    const QString queue = PreparePrintQueue(reason);
    if (queue.isEmpty())
        GTEST_SKIP() << "no CUPS PDF print queue: " << reason.toStdString();

    const auto reset = qScopeGuard([] {
        SetCurrentPrinterName(QString());
        SetCurrentPrinterCopies(1);
    });
    SetCurrentPrinterName(queue);
    EngineFixture f;
    for (const int copies : {3, 1}) {
        SetCurrentPrinterCopies(copies);
        const QString title = "VmCopiesTest-" + QUuid::createUuid().toString(QUuid::Id128);
        TVmCustomReportEngine printer(f.PainterEnvironment(), QString());
        EXPECT_EQ(printer.Printer().printerName(), queue);
        printer.ReportDest = rdPrinter;
        printer.FileName = title;
        printer.OpenOutput(poPortrait);
        WriteSampleReport(printer, 1);
        ASSERT_TRUE(printer.CloseOutput(false)) << printer.OutputError().toStdString();
        const QString printed = WaitForPrintedFile(PrintedJobsFolder(), title);
        ASSERT_FALSE(printed.isEmpty()) << "the job " << title.toStdString() << " did not arrive";
        QFile::remove(printed);
        QString answer;
        const int asked = PrintedJobCopies(queue, title, &answer);
        if (asked == 0)
            GTEST_SKIP() << "ipptool is missing: the job's copies cannot be read";
        EXPECT_EQ(asked, copies) << "the print system answered: " << answer.toStdString();
    }
}

TEST(PrinterOutput, PrintedDocumentHasThePdfDestinationsText)
{
    QString reason;
    const QString queue = PreparePrintQueue(reason);
    if (queue.isEmpty())
        GTEST_SKIP() << "no CUPS PDF print queue: " << reason.toStdString();

    EngineFixture f;
    const QString title = "VmPrinterTest-" + QUuid::createUuid().toString(QUuid::Id128);
    TVmCustomReportEngine printer(f.PainterEnvironment(), QString());
    printer.Printer().setPrinterName(queue);
    ASSERT_TRUE(printer.Printer().isValid());
    // The PDF destination's pages are Letter: the same sheet breaks the
    // same pages.
    printer.Printer().setPageSize(QPageSize(QPageSize::Letter));
    printer.ReportDest = rdPrinter;
    printer.FileName = title; // the print job's title
    printer.OpenOutput(poPortrait);
    WriteSampleReport(printer, 2);
    ASSERT_TRUE(printer.CloseOutput(false)) << printer.OutputError().toStdString();
    EXPECT_EQ(printer.Printer().pageLayout().orientation(), QPageLayout::Portrait);

    TVmCustomReportEngine pdf(f.PainterEnvironment(), QString());
    pdf.ReportDest = rdPDFFile;
    pdf.FileName = f.Path("same.PDF");
    pdf.OpenOutput(poPortrait);
    WriteSampleReport(pdf, 2);
    ASSERT_TRUE(pdf.CloseOutput(false));

    const QString printed = WaitForPrintedFile(PrintedJobsFolder(), title);
    ASSERT_FALSE(printed.isEmpty()) << "the job " << title.toStdString() << " did not arrive in "
                                    << PrintedJobsFolder().toStdString();
    const QList<PlacedLine> printedLines = Lines(PdfWords(printed));
    QFile::remove(printed);
    const QList<PlacedLine> pdfLines = Lines(PdfWords(f.Path("same.PDF")));
    ASSERT_GT(pdfLines.size(), 100);
    EXPECT_EQ(printedLines.last().page, 2);
    EXPECT_EQ(printedLines.size(), pdfLines.size());
    // pdftotext may lose a glyph of the re-encoded bold italic title font:
    // a line in fifty may go unmatched.
    const QStringList unmatched = UnmatchedLines(pdfLines, printedLines);
    EXPECT_LE(unmatched.size(), pdfLines.size() / 50) << unmatched.join(" | ").toStdString();
    // The lines of the other page do not match.
    QList<PlacedLine> swapped = pdfLines;
    for (PlacedLine& line : swapped)
        line.page = 3 - line.page;
    EXPECT_GT(UnmatchedLines(swapped, printedLines).size(), pdfLines.size() / 10);
}
