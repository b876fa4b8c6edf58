// The preview and print road through the real main window: a report option
// window's Preview opens the PDF preview of the module's report in its
// place, Return to Input brings the options back at their first page and
// the next preview at the section last shown, and Print writes the file
// chosen in the print dialog.  A tour of the preview moves through the
// report's pages with the window's own controls, zooms, fits, saves a copy
// and prints to the CUPS PDF queue when one can be made.
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QUuid>

#include "core/ld_preview_list.h"
#include "platform/pdf/pdf_viewer.h"
#include "platform/ui/window_messages.h"
#include "reporting/preview/frm_pdf_preview.h"
#include "reporting/preview/pdf_preview_control.h"
#include "shell/frm_print_dlg.h"
#include "shell/main_mdi_area.h"
#include "shell/tests/program_window_fixture.h"
#include "shell/tests/report_preview_window_test.h"
#include "testing/print_queue.h"

namespace {

using ReportPreviewWindowTest = ProgramWindowTest;

// With VM_SCREENSHOT_DIR set, the main window is written there as a picture
// to look at.
void screenshot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // The viewer draws its pages on a thread of its own.
    QDeadlineTimer drawn(700);
    while (!drawn.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    window->grab().save(QDir(dir).filePath(name));
}

// The sample module's option window, opened as the active child; nullptr
// when it does not load.
TfrmSampleOptionsHost* openOptions(TfrmMainAppControl* window, SampleReportModule& module)
{
    auto* host = new TfrmSampleOptionsHost(window, module);
    window->AddChildWindow(host);
    window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(host->parentWidget()));
    return host->Execute(QStringLiteral("{ID}"), nullptr, 0) ? host : nullptr;
}

TEST_F(ReportPreviewWindowTest, PreviewReturnAndPrintThroughTheMainWindow)
{
    SampleReportModule module;
    TfrmSampleOptionsHost* host = openOptions(window, module);
    ASSERT_TRUE(host);
    ASSERT_EQ(window->ActiveChild(), ActiveChildKind::ReportHost);

    SendWindowMessage(window, DEM_PREVIEW, 0);
    ASSERT_EQ(window->ActiveChild(), ActiveChildKind::PdfPreview) << sink.texts().join('\n').toStdString();
    auto* preview = qobject_cast<TfrmVmPDFPreviewControl*>(window->MdiArea()->currentSubWindow()->widget());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMainModule(), &module);
    // One guide entry for every section the engine listed.
    ASSERT_EQ(preview->Logic().ButtonCount(), module.GetPreviewSectionList()->Count());
    ASSERT_GE(preview->Logic().ButtonCount(), 3);
    EXPECT_EQ(preview->Logic().Button(0)->Caption, module.GetPreviewSectionList()->GetPreviewInfo(0)->sSectionDesc);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Preview"));
    EXPECT_EQ(module.calculations, 1);
    screenshot(window, "preview-opened.png");

    preview->Logic().GuideClick(2);
    screenshot(window, "preview-third-section.png");
    SendWindowMessage(window, PM_DATAENTRY);
    EXPECT_EQ(window->ActiveChild(), ActiveChildKind::ReportHost);
    EXPECT_EQ(host->LastPreviewPosition(), 2);
    screenshot(window, "preview-back-to-options.png");
    EXPECT_TRUE(window->Dispatch().JustClosedPreview());

    // The next preview opens where the last one was left.
    SendWindowMessage(window, DEM_PREVIEW, 0);
    ASSERT_EQ(window->ActiveChild(), ActiveChildKind::PdfPreview);
    preview = qobject_cast<TfrmVmPDFPreviewControl*>(window->MdiArea()->currentSubWindow()->widget());
    EXPECT_EQ(preview->GetPreviewFormNumber(), 2);

    // Print from the preview: back to the options, then the dialog's file.
    const QString target = home.filePath(QStringLiteral("report.PDF"));
    dialogs.queue(target);
    window->SetPrintDialogRunner([](TfrmVmPrintDialog& dialog) {
        dialog.rbFile->setChecked(true);
        dialog.cbxFile->setCurrentIndex(dialog.cbxFile->findData(QStringLiteral("PDF File")));
        return int(QDialog::Accepted);
    });
    window->acFilePrint->setEnabled(true);
    window->acFilePrint->trigger();
    EXPECT_EQ(window->ActiveChild(), ActiveChildKind::ReportHost);
    EXPECT_EQ(module.runs.last(), QStringLiteral("%1 %2").arg(int(rdPDFFile)).arg(target));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_TRUE(window->acFilePrint->isEnabled());
    ASSERT_FALSE(dialogs.requests().isEmpty());
    EXPECT_TRUE(dialogs.requests().last().confirmOverwrite);
}

TEST_F(ReportPreviewWindowTest, ATourOfThePreviewWithTheWindowsOwnControls)
{
    SampleReportModule module;
    module.pages = 4;
    TfrmSampleOptionsHost* host = openOptions(window, module);
    ASSERT_TRUE(host);
    SendWindowMessage(window, DEM_PREVIEW, 0);
    ASSERT_EQ(window->ActiveChild(), ActiveChildKind::PdfPreview) << sink.texts().join('\n').toStdString();
    auto* preview = qobject_cast<TfrmVmPDFPreviewControl*>(window->MdiArea()->currentSubWindow()->widget());
    ASSERT_NE(preview, nullptr);
    TfrmPDFPreview* page = preview->PreviewPage();
    PdfViewer* viewer = page->Viewer();
    ASSERT_EQ(viewer->PageCount(), 4);
    // The window's counter and the viewer agree at every step.
    auto at = [&](int expected) {
        EXPECT_EQ(viewer->CurrentPage(), expected);
        EXPECT_EQ(preview->HeaderLabel()->text(), QStringLiteral("Section %1").arg(expected));
        EXPECT_EQ(preview->Logic().SelectedButton(), expected - 1);
        EXPECT_TRUE(preview->PageLabel()->text().startsWith(QStringLiteral("Page %1 of 4").arg(expected)))
            << preview->PageLabel()->text().toStdString();
        EXPECT_EQ(preview->PrevButton()->isEnabled(), expected > 1);
        EXPECT_EQ(preview->NextButton()->isEnabled(), expected < 4);
    };
    at(1);
    screenshot(window, "tour-1-opened.png");
    // The section guide, opened from the View menu.  The action toggles the
    // stored setting, which the run's own switch overrode when the preview
    // opened: from "not shown" it opens the guide.
    ASSERT_FALSE(preview->GuideVisible());
    program->Vars()->Settings().ShowOutputGuide = false;
    preview->OutputGuideAction()->trigger();
    EXPECT_TRUE(preview->GuideVisible());
    at(1);
    screenshot(window, "tour-1-guide.png");
    preview->NextButton()->click();
    preview->NextButton()->click();
    at(3);
    screenshot(window, "tour-2-next-next.png");
    preview->PrevButton()->click();
    at(2);
    // Going to a page: its guide entry.
    preview->Logic().GuideClick(3);
    at(4);
    screenshot(window, "tour-3-last-page.png");

    auto* zoomIn = window->findChild<QToolButton*>(QStringLiteral("tbZoomIn"));
    ASSERT_NE(zoomIn, nullptr);
    ASSERT_TRUE(zoomIn->isVisible()) << "the preview's tool bar shows with it";
    const qreal fitted = viewer->EffectiveZoom();
    zoomIn->click();
    zoomIn->click();
    EXPECT_GT(viewer->EffectiveZoom(), fitted);
    at(4);
    screenshot(window, "tour-4-zoomed-in.png");
    // A fit shows the page from its top, as going to the page does.
    auto shownFromItsTop = [&] {
        const int fitted = viewer->verticalScrollBar()->value();
        preview->PrevButton()->click();
        preview->NextButton()->click();
        at(4);
        EXPECT_EQ(viewer->verticalScrollBar()->value(), fitted);
    };
    page->miFitPageHeight->trigger();
    EXPECT_EQ(viewer->zoomMode(), QPdfView::ZoomMode::FitInView);
    at(4);
    screenshot(window, "tour-5-fit-height.png");
    shownFromItsTop();
    zoomIn->click();
    page->miFitPageWidth->trigger();
    EXPECT_EQ(viewer->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    at(4);
    screenshot(window, "tour-6-fit-width.png");
    shownFromItsTop();

    // Save a copy: the very bytes shown.
    const QString copy = home.filePath(QStringLiteral("copy.pdf"));
    dialogs.queue(copy);
    page->SetFileDialogs(&dialogs);
    page->miSaveToPdf->trigger();
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), viewer->DocumentData());

    QString reason;
    const QString queue = PreparePrintQueue(reason);
    if (queue.isEmpty())
        GTEST_SKIP() << "no CUPS PDF print queue: " << reason.toStdString();
    const QString title = QStringLiteral("tour-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    page->SetPrintRunner([&](PdfViewer& shown) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queue);
        printer.setDocName(title);
        EXPECT_TRUE(shown.Print(printer));
    });
    page->miPrint->trigger();
    const QString printed = WaitForPrintedFile(PrintedJobsFolder(), title);
    ASSERT_FALSE(printed.isEmpty()) << "nothing printed into " << PrintedJobsFolder().toStdString();
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QFile::copy(printed, QDir(dir).filePath(QStringLiteral("tour-7-printed.pdf")));
    QFile::remove(printed);
}

TEST_F(ReportPreviewWindowTest, AReportWithoutPagesSaysSoAndKeepsTheOptions)
{
    SampleReportModule module;
    module.pages = 0;
    TfrmSampleOptionsHost* host = openOptions(window, module);
    ASSERT_TRUE(host);
    sink.clear();
    SendWindowMessage(window, DEM_PREVIEW, 0);
    EXPECT_EQ(window->ActiveChild(), ActiveChildKind::ReportHost);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("There was not enough data to create your report.")});
    EXPECT_NE(host->Logic().ActiveChildForm(), nullptr);
}

// The live grid preview's Preview prints the results on screen: the window
// under the grid preview is the options window, even when another window
// (the database window) was opened before it.
TEST_F(ReportPreviewWindowTest, PrintPreviewFromTheLiveGridPreview)
{
    program->Sections().RegisterGridPreviewHost(
        [](QWidget* owner, int height, int width, TVmLocalDatabaseFile*) -> TfrmGridPreviewControl* {
            return new TfrmSampleGridPreview(owner, height, width);
        });
    auto* other = new QWidget;
    other->setWindowTitle(QStringLiteral("Database"));
    window->AddChildWindow(other);
    SampleReportModule module;
    TfrmSampleOptionsHost* host = openOptions(window, module);
    ASSERT_TRUE(host);

    SendWindowMessage(window, GRID_PREVIEW);
    ASSERT_EQ(window->ActiveChild(), ActiveChildKind::GridPreview) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(module.calculations, 1);
    SendWindowMessage(window, DEM_PREVIEW, 1);
    ASSERT_EQ(window->ActiveChild(), ActiveChildKind::PdfPreview) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(module.calculations, 1);
    SendWindowMessage(window, PM_DATAENTRY);
    EXPECT_EQ(window->ActiveChild(), ActiveChildKind::ReportHost);
}

} // namespace
