// A report written by the output engine for the screen, shown in the PDF
// preview: its sections become the guide, Next and Previous move through
// the pages, Print sends every page to a real CUPS queue that writes PDF
// files (skipped, with the reason, when none can be made here).
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QUuid>
#include <gtest/gtest.h>

#include "platform/pdf/pdf_assembler.h"
#include "platform/pdf/pdf_viewer.h"
#include "platform/ui/window_messages.h"
#include "reporting/preview/frm_pdf_preview.h"
#include "reporting/preview/pdf_preview_control.h"
#include "reporting/preview/tests/preview_test_support.h"
#include "reporting/vm_custom_report_engine.h"
#include "testing/print_queue.h"
#include "testing/sample_report.h"

namespace {

// Writes a three-section report into the engine's memory and opens the preview on it, so each test
// starts with a shown window on the first page. The order is fixed: the output is closed before
// its stream is loaded, and the sections are set before the form is initialised.
class EngineReportPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before OpenOutput so that the output is opened for the screen.
        engine.ReportDest = rdPDFScreen;
        engine.OpenOutput(poPortrait);
        // Each page's title comes while the page is open.
        for (const char* section : {"Summary", "Crops", "Livestock"}) {
            WriteSampleReport(engine, 1);
            engine.NewScreenSection(QString::fromLatin1(section), 0, 0, 0, true);
        }
        ASSERT_TRUE(engine.CloseOutput(false));
        preview = std::make_unique<TfrmVmPDFPreviewControl>(&main, 700, 900);
        // The preview is given pointers to the engine's own section list and stream, so the engine
        // has to outlive it.
        preview->SetOutputSections(&engine.PreviewSectionList());
        preview->InitFormControl(-1);
        ASSERT_TRUE(preview->LoadReportFromStream(&engine.GetScreenResultAsStream()));
        preview->BeforeShow();
        preview->show();
        preview->AfterShow();
        QCoreApplication::processEvents();
    }

    TVmCustomReportEngine engine{QString()};
    RecordingMainWindow main;
    // Declared last, so it is destroyed first, while the engine and main window it points to still
    // exist.
    std::unique_ptr<TfrmVmPDFPreviewControl> preview;
};

TEST_F(EngineReportPreviewTest, SectionsGuideThePages)
{
    PdfViewer* viewer = preview->PreviewPage()->Viewer();
    // One sample is written for each section, so pages and sections must match in number.
    ASSERT_EQ(viewer->PageCount(), engine.PreviewSectionList().Count());
    ASSERT_EQ(preview->Logic().ButtonCount(), 3);
    const QStringList titles = {"Summary", "Crops", "Livestock"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(preview->Logic().Button(i)->Caption, titles[i]);
    // Two steps lead from page 1 to page 3, the last, where Next must be disabled. One step back
    // gives page 2, whose guide button has index 1, because pages count from 1 and buttons from 0.
    SendWindowMessage(preview.get(), WM_NEXTPAGE);
    SendWindowMessage(preview.get(), WM_NEXTPAGE);
    EXPECT_EQ(viewer->CurrentPage(), 3);
    EXPECT_FALSE(preview->NextButton()->isEnabled());
    SendWindowMessage(preview.get(), WM_PREVPAGE);
    EXPECT_EQ(viewer->CurrentPage(), 2);
    EXPECT_EQ(preview->Logic().SelectedButton(), 1);
}

TEST_F(EngineReportPreviewTest, PrintSendsEveryPageToTheQueue)
{
    QString reason;
    const QString queue = PreparePrintQueue(reason);
    if (queue.isEmpty())
        GTEST_SKIP() << "no CUPS PDF print queue: " << reason.toStdString();
    // Twelve random hex digits make the job title unique, so a file left by an earlier run is not
    // taken for this one.
    const QString title = QStringLiteral("preview-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // Stands in for the print dialog. It captures locals by reference, which holds because the
    // menu action is triggered within this test.
    preview->PreviewPage()->SetPrintRunner([&](PdfViewer& viewer) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queue);
        printer.setDocName(title);
        EXPECT_TRUE(viewer.Print(printer));
    });
    preview->PreviewPage()->miPrint->trigger();
    const QString printed = WaitForPrintedFile(PrintedJobsFolder(), title);
    ASSERT_FALSE(printed.isEmpty()) << "nothing printed into " << PrintedJobsFolder().toStdString();
    QFile file(printed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An EXPECT and not an ASSERT, so the printed file is still removed when the page count is
    // wrong.
    EXPECT_EQ(pdfPageCount(file.readAll()), 3);
    file.remove();
}

} // namespace
