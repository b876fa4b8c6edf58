// Real PDF output: files and the in-memory preview document checked by
// page count and by their text (pdftotext), links, and joined PDF series.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/pdf/pdf_assembler.h"
#include "reporting/vm_custom_report_engine.h"
#include "testing/sample_report.h"

namespace {

// The text of a PDF in reading order, or an empty text when pdftotext is
// not there to read it.
QString PdfText(const QString& path)
{
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    // waitForFinished also returns false when the program never started, so a missing pdftotext, a
    // run longer than 30 seconds and a failed read all come back as an empty text.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that cannot be opened gives an empty array, so a document that was never written shows up
// in the caller's page count or text check instead of here.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PdfOutput, ReportFileHasItsPagesAndText)
{
    EngineFixture f;
    TVmCustomReportEngine engine(f.PainterEnvironment(), QString());
    engine.ReportDest = rdPDFFile;
    // The name has no extension, yet the result is read as sample.PDF: the engine has to add the
    // extension itself. The link test passes a name that already ends in .PDF, which must stay as
    // it is.
    engine.FileName = f.Path("sample");
    engine.OpenOutput(poPortrait);
    const int rows = WriteSampleReport(engine, 3);
    ASSERT_TRUE(engine.CloseOutput(false)) << engine.OutputError().toStdString();
    const QByteArray pdf = ReadBytes(f.Path("sample.PDF"));
    EXPECT_EQ(pdfPageCount(pdf), 3);
    const QString text = PdfText(f.Path("sample.PDF"));
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read the file";
    // The first and last row labels cover both ends of the table, and "Page 3" shows that the
    // footer was written on the last page too.
    for (const QString& expected :
         {kSampleReportTitle, kSampleReportGroup, kSampleReportFooter, SampleReportRowLabel(1),
          SampleReportRowLabel(rows), QString("Page 3"), QString("-1.3"), QString("Velmor")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    EXPECT_EQ(text.count("\f"), 3); // one form feed after each page
    EXPECT_EQ(f.opened, QStringList({f.Path("sample.PDF")}));
}

TEST(PdfOutput, PreviewDocumentIsHeldInMemoryWithOneSectionAPage)
{
    EngineFixture f;
    TVmCustomReportEngine engine(f.PainterEnvironment(), QString());
    engine.ReportDest = rdPDFScreen;
    engine.OpenOutput(poLandscape);
    // Opening a section by hand before the first page must not add one to the total: two pages
    // still give two sections below.
    engine.NewScreenSection("Summary", 3, 0, 1, true);
    WriteSampleReport(engine, 2);
    ASSERT_TRUE(engine.CloseOutput(false));
    const QByteArray pdf = engine.GetScreenResultAsStream().data();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_EQ(engine.PreviewSectionList().Count(), 2);
    EXPECT_TRUE(f.opened.isEmpty());
    EXPECT_TRUE(QDir(f.dir.path()).entryList(QDir::Files).isEmpty()); // nothing written to disk

    // The next run's stream holds only its own document.
    engine.ReportDest = rdPDFScreen;
    engine.OpenOutput(poPortrait);
    engine.WriteOutput(true, "Arial", 8, {}, jLeft, -1, -1, 0, {}, "again", "", "");
    ASSERT_TRUE(engine.CloseOutput(false));
    // The first run made two pages, so a count of 1 shows that its document was cleared and not
    // continued.
    EXPECT_EQ(pdfPageCount(engine.GetScreenResultAsStream().data()), 1);
}

TEST(PdfOutput, ExternalStreamTakesTheEnginesDocument)
{
    EngineFixture f;
    TVmCustomReportEngine engine(f.PainterEnvironment(), QString());
    QBuffer external;
    external.open(QIODevice::WriteOnly);
    engine.UseExternalPDFStream = true;
    // The engine gets a plain pointer to a buffer that the test owns and has already opened for
    // writing.
    engine.ExternalPDFStream = &external;
    engine.ReportDest = rdPDFScreen;
    engine.OpenOutput(poPortrait);
    engine.WriteOutput(true, "Arial", 8, {}, jLeft, -1, -1, 0, {}, "x", "", "");
    ASSERT_TRUE(engine.CloseOutput(false));
    EXPECT_EQ(pdfPageCount(external.data()), 1);
    // The engine's own stream stays empty, so the document goes to one place and is not kept
    // twice.
    EXPECT_TRUE(engine.GetScreenResultAsStream().data().isEmpty());
}

TEST(PdfOutput, CsvLinkIsAClickableAreaOfThePdf)
{
    EngineFixture f;
    TVmCustomReportEngine engine(f.PainterEnvironment(), QString());
    engine.ReportDest = rdPDFFile;
    engine.FileName = f.Path("link.PDF");
    // The link is this prefix, the report number given to EndReport and .CSV, so number 7 must
    // lead to csv/7.CSV. The prefix brings its own closing slash.
    engine.HtmlServer = "https://reports.example/csv/";
    engine.OpenOutput(poPortrait);
    engine.bMarbel = true;
    engine.ReportName = "Balance Sheet";
    engine.EndReport({}, 0, "1;2;IA", 7, 0, nullptr);
    ASSERT_TRUE(engine.CloseOutput(false));
    const QByteArray pdf = ReadBytes(f.Path("link.PDF"));
    // The link's dictionary and target are searched in the raw bytes, which works only while they
    // are stored uncompressed. The visible words go through pdftotext, because page contents are
    // normally compressed.
    EXPECT_TRUE(pdf.contains("/Subtype /Link"));
    EXPECT_TRUE(pdf.contains("https://reports.example/csv/7.CSV"));
    EXPECT_TRUE(PdfText(f.Path("link.PDF")).contains("Click to open CSV file."));
}

// Each chapter is written behind the pages of the chapters before it, and the
// last interim file becomes the document; only the series' own files go.
TEST(PdfOutput, FileSeriesJoinsItsChaptersIntoTheFinalDocument)
{
    EngineFixture f;
    const QString foreign = f.Path("pdf0.TMP"); // another run's file in the same folder
    // This file has the same name as the first interim file. It must survive the series, which
    // shows that cleaning up goes by the series' own folder and not by name.
    ASSERT_TRUE(WriteTestFileForAppend(foreign));
    TestOutputControl engine(f.PainterEnvironment());
    // The final name must be set before the series starts: the loop replaces FileName with each
    // interim name, and finishing has to bring this one back.
    engine.FileName = f.Path("final.PDF");
    engine.StartPDFFileSeries();
    QStringList interim;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        // The input must be chosen before the next name is taken. At this point the current
        // interim file is the previous chapter's, whose pages go in front; afterwards it would be
        // the new file, which does not exist yet, and the input would be emptied. For chapter 1
        // there is no interim file and final.PDF is missing, so it starts with no input.
        engine.SetPDFInputFile(QString());
        engine.FileName = engine.GetNextInterimPDFFileName();
        interim << engine.FileName;
        engine.ReportDest = rdPDFFile;
        engine.OpenOutput(poPortrait);
        engine.WriteOutput(true, "Arial", 8, {}, jLeft, -1, -1, 0, {}, QString("Chapter %1").arg(chapter), "", "");
        if (chapter == 2) {
            engine.NextPage();
            engine.WriteOutput(true, "Arial", 8, {}, jLeft, -1, -1, 0, {}, "Chapter 2 again", "", "");
        }
        ASSERT_TRUE(engine.CloseOutput(false)) << engine.OutputError().toStdString();
    }
    EXPECT_NE(QFileInfo(interim[0]).absolutePath(), f.dir.path()); // a private folder
    EXPECT_EQ(QFileInfo(interim[0]).fileName(), "pdf0.TMP");
    EXPECT_EQ(QFileInfo(interim[2]).fileName(), "pdf2.TMP");
    EXPECT_EQ(QFile(QFileInfo(interim[0]).absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    // Forget anything recorded while the chapters were closed, so that the last check sees just
    // what finishing the series opens.
    f.opened.clear();
    ASSERT_TRUE(engine.FinishPDFFileSeries());
    EXPECT_EQ(engine.FileName, f.Path("final.PDF"));
    // The interim files grow from 1 page to 3 and then 4, as chapter 2 has two pages.
    EXPECT_EQ(pdfPageCount(ReadBytes(f.Path("final.PDF"))), 4);
    const QString text = PdfText(f.Path("final.PDF"));
    EXPECT_LT(text.indexOf("Chapter 1"), text.indexOf("Chapter 2"));
    EXPECT_LT(text.indexOf("Chapter 2 again"), text.indexOf("Chapter 3"));
    for (const QString& name : interim)
        EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(interim[0]).absolutePath()));
    EXPECT_TRUE(QFileInfo::exists(foreign));
    EXPECT_EQ(f.opened, QStringList({f.Path("final.PDF")}));
}

TEST(PdfOutput, SeriesNumbersItsInterimFiles)
{
    EngineFixture f;
    TestOutputControl engine(f.env);
    engine.FileName = f.Path("final.PDF");
    engine.StartPDFFileSeries();
    EXPECT_TRUE(engine.GetPrevInterimPDFFileName().isEmpty()); // nothing before the first
    const QString first = engine.GetNextInterimPDFFileName();
    const QString second = engine.GetNextInterimPDFFileName();
    const QString third = engine.GetNextInterimPDFFileName();
    EXPECT_TRUE(first.endsWith("/pdf0.TMP"));
    EXPECT_TRUE(third.endsWith("/pdf2.TMP"));
    // Asking for the previous name also steps the counter back from 2 to 1, which is why the next
    // request below returns pdf2 again and not pdf3.
    EXPECT_EQ(engine.GetPrevInterimPDFFileName(), second);
    ASSERT_TRUE(WriteTestFileForAppend(third));
    EXPECT_EQ(engine.GetNextInterimPDFFileName(), third);
    EXPECT_FALSE(QFileInfo::exists(third)); // the old file of that number is gone

    // The input file is the current interim file, else the file name, else
    // the argument; a missing one empties it.
    engine.SetPDFInputFile(f.Path("whatever"));
    EXPECT_TRUE(engine.PDFInputFile().isEmpty()); // pdf2 does not exist
    ASSERT_TRUE(WriteTestFileForAppend(third));
    engine.SetPDFInputFile(QString());
    EXPECT_EQ(engine.PDFInputFile(), third);
}

TEST(PdfOutput, FinishingASeriesWithoutItsFileIsReported)
{
    EngineFixture f;
    TestOutputControl engine(f.env);
    engine.FileName = f.Path("final.PDF");
    engine.StartPDFFileSeries();
    // The name is taken but nothing is written under it, so finishing has no file to turn into the
    // document.
    engine.FileName = engine.GetNextInterimPDFFileName();
    EXPECT_FALSE(engine.FinishPDFFileSeries());
    EXPECT_EQ(engine.FileName, f.Path("final.PDF"));
    ASSERT_EQ(f.messages.texts().size(), 1);
    EXPECT_TRUE(f.messages.texts()[0].contains("final.PDF"));
    EXPECT_TRUE(f.opened.isEmpty());

    // A final name that cannot be written keeps the interim file.
    engine.FileName = f.Path("no-folder/final.PDF");
    engine.StartPDFFileSeries();
    const QString interim = engine.GetNextInterimPDFFileName();
    // With the interim file in place, the failure can come only from the target, whose folder does
    // not exist.
    ASSERT_TRUE(WriteTestFileForAppend(interim));
    EXPECT_FALSE(engine.FinishPDFFileSeries());
    EXPECT_EQ(f.messages.texts().last(),
              "Unable to create the PDF file. Check that it is not open in another "
              "application or by another user.");
    EXPECT_TRUE(QFileInfo::exists(interim));
}

TEST(PdfOutput, FooterSwitchReservesItsLinesOnce)
{
    EngineFixture f;
    TVmCustomReportEngine engine(f.env, QString());
    engine.ReportDest = rdPDFScreen;
    engine.OpenOutput(poPortrait);
    const int reserved = engine.FiBottomMargin;
    // The bottom margin is 0.5 inch, 48 pixels at 96 to the inch, plus two footer lines of 16
    // pixels: 80 in all.
    EXPECT_EQ(reserved, 48 + 2 * 16);
    // Each switch is called twice because it must act on a change of state, not on each call: a
    // second subtraction would leave 16 pixels, and a second addition further down would give 112.
    engine.TurnOffFooter();
    engine.TurnOffFooter();
    EXPECT_EQ(engine.FiBottomMargin, 48);
    EXPECT_FALSE(engine.bPrintFooter());
    engine.TurnOnFooter();
    engine.TurnOnFooter();
    EXPECT_EQ(engine.FiBottomMargin, reserved);
}
