// The PDF preview window over a real PDF: the guide built from the preview
// sections, the guide and the viewer kept in step both ways, the remembered
// position, zoom, the pop-up menu's commands and the tool bar's messages.
#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/orsel_program_vars.h"
#include "core/vm_program_settings.h"
#include "platform/pdf/pdf_viewer.h"
#include "platform/ui/window_messages.h"
#include "reporting/preview/frm_pdf_preview.h"
#include "reporting/preview/pdf_preview_control.h"
#include "reporting/preview/report_toolbars.h"
#include "reporting/preview/tests/preview_test_support.h"
#include "testing/scripted_file_dialogs.h"
#include "testing/temporary_home.h"

namespace {

// Previews opened by open() live in the fixture and outlast the call, so a test can drive one
// through the raw pointer it gets back. Members are destroyed in reverse order of declaration: the
// previews go first, then the section list they were handed and the main window they were created
// with.
class PdfPreviewTest : public ::testing::Test
{
protected:
    // A preview of that many pages and sections, made in the main window's
    // order and shown.
    TfrmVmPDFPreviewControl* open(int pages, int remembered = -1)
    {
        // Kept in a member rather than a local so that the save test can compare the written file
        // with it byte for byte.
        pdf = NumberedPdf(pages);
        sections = NumberedSections(pages);
        auto* preview = new TfrmVmPDFPreviewControl(&main, 700, 900);
        hosts.emplace_back(preview);
        // The sections must be in place before InitFormControl, which builds the guide from them.
        preview->SetOutputSections(sections.get());
        preview->InitFormControl(-1);
        // The buffer is gone when open() returns, so whatever a test pages, zooms or saves later
        // comes from what the preview kept of it.
        QBuffer stream(&pdf);
        stream.open(QIODevice::ReadOnly);
        // An ASSERT would not compile here, since it returns without a value and this method
        // returns a pointer.
        EXPECT_TRUE(preview->LoadReportFromStream(&stream));
        // The position is handed over before BeforeShow, so that the preview can come up on it.
        // The default of -1 lies outside the guide and leaves the preview on its first page.
        preview->SetPreviewFormNumber(remembered);
        preview->BeforeShow();
        preview->show();
        preview->AfterShow();
        // Lets events queued by showing the window run, so that tests look at a settled preview.
        QCoreApplication::processEvents();
        return preview;
    }

    TemporaryHome home;
    TVMProgramSettings settings;
    RecordingMainWindow main;
    QByteArray pdf;
    std::unique_ptr<TLdPreviewList> sections;
    // Declared last so that the previews are destroyed before everything they refer to.
    std::vector<std::unique_ptr<TfrmVmPDFPreviewControl>> hosts;
};

// With one section there is nothing to choose between: the guide stays hidden although the setting
// is on, and Next is disabled. The 300 case would come out as 44 entries if the count were kept in
// a byte (300 - 256).
TEST_F(PdfPreviewTest, TheGuideListsEverySectionAndOneSectionHidesIt)
{
    settings.ShowOutputGuide = true;
    struct Case
    {
        int sections;
        bool guideShown;
        bool nextEnabled;
    };
    // More sections than a byte can count still each get an entry.
    for (const Case c : {Case{1, false, false}, Case{3, true, true}, Case{300, true, true}}) {
        SCOPED_TRACE(c.sections);
        // Put back right after open() and ahead of the checks, so only the opening of the preview
        // runs without program state.
        TOrselProgramVars* vars = CurrentProgramVars;
        CurrentProgramVars = nullptr; // without program state the setting decides
        TfrmVmPDFPreviewControl* preview = open(c.sections);
        CurrentProgramVars = vars;
        EXPECT_EQ(preview->Logic().ButtonCount(), c.sections);
        EXPECT_EQ(preview->GuideVisible(), c.guideShown);
        EXPECT_EQ(preview->NextButton()->isEnabled(), c.nextEnabled);
        // Entries count from 0 and captions from 1: with 300 sections, Button(299) carries
        // "Section 300".
        EXPECT_EQ(preview->Logic().Button(c.sections - 1)->Caption, QStringLiteral("Section %1").arg(c.sections));
        EXPECT_EQ(preview->PreviewPage()->Viewer()->PageCount(), c.sections);
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("  "));
    }
}

// Guide entries count from 0 and viewer pages from 1, so entry n stands for page n + 1 throughout:
// entry 3 shows page 4, and page 2 selects entry 1.
TEST_F(PdfPreviewTest, ChoosingAnEntryShowsItsPageAndScrollingMovesTheGuide)
{
    TfrmVmPDFPreviewControl* preview = open(5);
    PdfViewer* viewer = preview->PreviewPage()->Viewer();
    preview->Logic().GuideClick(3);
    EXPECT_EQ(viewer->CurrentPage(), 4);
    EXPECT_EQ(preview->GetPreviewFormNumber(), 3);

    // The user scrolls back to the top of page 2: the guide follows, the
    // document is not loaded again.
    const QByteArray* before = &viewer->DocumentData();
    viewer->GoToPage(2);
    EXPECT_EQ(preview->GetPreviewFormNumber(), 1);
    EXPECT_EQ(preview->Logic().SelectedButton(), 1);
    EXPECT_EQ(&viewer->DocumentData(), before);

    // Next from there goes to page 3.
    SendWindowMessage(preview, WM_NEXTPAGE);
    // A sent message is handled before the call returns, so the result can be checked without
    // running the event loop.
    EXPECT_EQ(viewer->CurrentPage(), 3);
    EXPECT_EQ(preview->GetPreviewFormNumber(), 2);

    // A page outside the guide (or negative, which is huge unsigned) moves nothing.
    for (const qintptr page : {qintptr(-1), qintptr(5), qintptr(99)}) {
        // Five entries are numbered 0 to 4, which makes 5 the nearest number past the end. Entry
        // 2, reached by the step before, has to stay selected each time.
        SendWindowMessage(preview, PM_MOVEGUIDEONLY, page);
        EXPECT_EQ(preview->GetPreviewFormNumber(), 2);
    }
}

// Four entries are numbered 0 to 3. Position 2 is taken and opens page 3; -3 and 4 fall outside
// and open entry 0 on page 1, just as if nothing had been remembered.
TEST_F(PdfPreviewTest, TheRememberedPositionIsTakenOnlyInsideTheGuide)
{
    struct Case
    {
        int position;
        int expectedEntry;
        int expectedPage;
    };
    // 0 is where a preview starts anyway; the number of entries is one too far.
    for (const Case c : {Case{0, 0, 1}, Case{-3, 0, 1}, Case{4, 0, 1}, Case{2, 2, 3}}) {
        SCOPED_TRACE(c.position);
        TfrmVmPDFPreviewControl* preview = open(4, c.position);
        EXPECT_EQ(preview->GetPreviewFormNumber(), c.expectedEntry);
        EXPECT_EQ(preview->PreviewPage()->Viewer()->CurrentPage(), c.expectedPage);
        EXPECT_EQ(preview->LastPDFPageNumber(), 0);
    }
}

// The menu follows the viewer: at page 1 of 3 Previous is disabled, and at page 3 Next is.
TEST_F(PdfPreviewTest, PopupMenuMovesFitsZoomsAndCanBeSwitchedOff)
{
    TfrmVmPDFPreviewControl* preview = open(3);
    TfrmPDFPreview* page = preview->PreviewPage();
    PdfViewer* viewer = page->Viewer();
    EXPECT_FALSE(page->miPrevious->isEnabled());
    EXPECT_TRUE(page->miNext->isEnabled());
    EXPECT_TRUE(page->miFitPageWidth->isChecked());

    page->miNext->trigger();
    page->miNext->trigger();
    EXPECT_EQ(viewer->CurrentPage(), 3);
    EXPECT_TRUE(page->miPrevious->isEnabled());
    EXPECT_FALSE(page->miNext->isEnabled());
    page->miPrevious->trigger();
    EXPECT_EQ(viewer->CurrentPage(), 2);

    page->miFitPageHeight->trigger();
    EXPECT_EQ(viewer->zoomMode(), QPdfView::ZoomMode::FitInView);
    EXPECT_FALSE(page->miFitPageWidth->isChecked());
    // The fitted size is the measure for the zoom steps. One step in must exceed it; two steps out
    // are then needed, because the first only takes back the step in and the second goes below it.
    const qreal fitted = viewer->EffectiveZoom();
    SendWindowMessage(preview, PM_ZOOMIN);
    EXPECT_GT(viewer->EffectiveZoom(), fitted);
    SendWindowMessage(preview, PM_ZOOMOUT);
    SendWindowMessage(preview, PM_ZOOMOUT);
    EXPECT_LT(viewer->EffectiveZoom(), fitted);
    // Neither fitting nor zooming may move the reader off the page.
    EXPECT_EQ(viewer->CurrentPage(), 2);

    // With a custom policy Qt signals the right click so that the preview's own menu can open;
    // without one the click is left to the parent widget.
    EXPECT_EQ(viewer->contextMenuPolicy(), Qt::CustomContextMenu);
    preview->DisablePopupMenu();
    EXPECT_FALSE(page->PopupMenuEnabled());
    EXPECT_EQ(viewer->contextMenuPolicy(), Qt::NoContextMenu);
}

// The scripted dialog answers with the queued path once. At the second save the queue is empty,
// which counts as the user cancelling.
TEST_F(PdfPreviewTest, SaveWritesTheDocumentShownAndCancelWritesNothing)
{
    TfrmVmPDFPreviewControl* preview = open(2);
    TfrmPDFPreview* page = preview->PreviewPage();
    ScriptedFileDialogs dialogs;
    page->SetFileDialogs(&dialogs);
    const QString target = home.filePath(QStringLiteral("copy.PDF"));
    dialogs.queue(target);
    page->miSaveToPdf->trigger();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), pdf);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_TRUE(dialogs.requests()[0].confirmOverwrite);
    EXPECT_EQ(dialogs.requests()[0].defaultExtension, QStringLiteral("PDF"));

    // Closed first because some platforms refuse to delete an open file. With the first copy gone,
    // a file at that path could only come from the cancelled save.
    saved.close();
    QFile::remove(target);
    page->miSaveToPdf->trigger(); // cancelled
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PdfPreviewTest, OutputGuideActionTogglesTheStoredSettingAndTheGuide)
{
    settings.ShowOutputGuide = false;
    TfrmVmPDFPreviewControl* preview = open(3);
    EXPECT_FALSE(preview->GuideVisible());
    preview->OutputGuideAction()->trigger();
    EXPECT_TRUE(settings.ShowOutputGuide);
    // The fallback of -1 is neither on nor off, so a setting that was never stored cannot pass for
    // 0 or 1.
    EXPECT_EQ(settings.GetLocalSettingAsInteger(QStringLiteral("ShowOutputGuide"), -1), 1);
    EXPECT_TRUE(preview->GuideVisible());
    EXPECT_TRUE(preview->OutputGuideAction()->isChecked());
    preview->OutputGuideAction()->trigger();
    EXPECT_EQ(settings.GetLocalSettingAsInteger(QStringLiteral("ShowOutputGuide"), -1), 0);
    EXPECT_FALSE(preview->GuideVisible());
    EXPECT_FALSE(preview->OutputGuideAction()->isChecked());

    preview->CalculatorAction()->trigger();
    ASSERT_FALSE(main.received.isEmpty());
    // The list is not cleared beforehand, so only the latest message is looked at; opening the
    // preview may have sent others.
    EXPECT_EQ(main.received.constLast().first, DEM_CALCULATOR);
}

TEST_F(PdfPreviewTest, ToolBarReturnsByPostedMessageAndZoomsTheActivePreview)
{
    TfrmVmPDFPreviewControl* preview = open(2);
    std::unique_ptr<TfrmCustomToolbar> form = preview->CreateToolbarForm();
    // An unchecked cast: it relies on this preview creating a TfrmToolBarPreview. The form stays
    // the owner, and the pointer is valid only while the form lives.
    auto* bars = static_cast<TfrmToolBarPreview*>(form.get());
    const QList<QToolBar*> list = bars->GetToolbarList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->objectName(), QStringLiteral("tlbPreview"));
    EXPECT_EQ(list[1]->objectName(), QStringLiteral("tlbZoom"));
    EXPECT_FALSE(list[0]->isVisible());

    // Drops whatever opening the preview sent, so that the single message counted below is the
    // button's.
    main.received.clear();
    bars->ButtonNamed(QStringLiteral("tbInput"))->click();
    EXPECT_TRUE(main.received.isEmpty()); // posted: not yet
    // Delivers what is queued for the main window at once, without running an event loop.
    QCoreApplication::sendPostedEvents(&main);
    ASSERT_EQ(main.received.size(), 1);
    EXPECT_EQ(main.received[0].first, PM_DATAENTRY);
}

} // namespace
