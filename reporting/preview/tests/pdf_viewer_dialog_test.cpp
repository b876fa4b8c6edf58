// The modal PDF viewer over a real PDF: what ExecuteAndPrint answers for
// each way of closing it, its size, the page label, saving the kept copy
// and the web edition's and browser run's buttons and download.
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/pdf/pdf_viewer.h"
#include "platform/system/system_environment.h"
#include "reporting/preview/frm_pdf_viewer.h"
#include "reporting/preview/tests/preview_test_support.h"
#include "testing/recording_message_sink.h"
#include "testing/scripted_file_dialogs.h"
#include "testing/temporary_home.h"

namespace {

// One dialog object serves every run within a test, so state left by an earlier run would show in
// the next. The runner stands in for the modal loop: it gets the dialog, acts as the user and
// returns the dialog's result code.
class PdfViewerDialogTest : public ::testing::Test
{
protected:
    // Both settings are global and would reach the next test. GoogleTest calls this also after a
    // failed ASSERT, so a runner whose captured locals are gone is never left installed.
    void TearDown() override
    {
        SetPdfViewerDialogRunner(nullptr);
        SetHostedInBrowser(false);
    }

    // Runs the dialog over a document of that many pages; the runner plays
    // the user.
    bool run(int pages, const std::function<int(TfrmPdfViewer&)>& user, int height = -1, int width = -1)
    {
        pdf = NumberedPdf(pages);
        // Handed over unopened, unlike the stream in the preview window's tests, so opening it is
        // up to the dialog.
        QBuffer stream(&pdf);
        SetPdfViewerDialogRunner(user);
        // Height comes before width, the reverse of QSize: 500, 700 gives a window 700 wide and
        // 500 high. With -1 for both the dialog keeps its own size of 615 by 420.
        return viewer.ExecuteAndPrint(QStringLiteral("Client Information Results"), &stream, height, width);
    }

    TemporaryHome home;
    TVMProgramSettings settings;
    RecordingMessageSink messages;
    TfrmPdfViewer viewer;
    ScriptedFileDialogs dialogs;
    QByteArray pdf;
};

// The case that answers true runs first on the shared dialog, so an answer carried over from it
// would fail the two that follow.
TEST_F(PdfViewerDialogTest, OnlySaveTextAnswersTrue)
{
    struct Case
    {
        const char* button;
        bool answer;
    };
    for (const Case& c : {Case{"Save Text", true}, Case{"Close", false}, Case{"window", false}}) {
        SCOPED_TRACE(c.button);
        const bool answer = run(1, [&](TfrmPdfViewer& shown) {
            const QString button = QString::fromLatin1(c.button);
            if (button == "Save Text")
                shown.btnSaveText->click();
            else if (button == "Close")
                shown.btnClose->click();
            else
                shown.close();
            // Passes on the result that the click or the closing left in the dialog, as a real
            // modal run would.
            return shown.result();
        });
        EXPECT_EQ(answer, c.answer);
    }
}

// The label is followed through all three pages and past the end, then the size is checked once
// with the defaults and once with a given height and width.
TEST_F(PdfViewerDialogTest, SizeCaptionAndPageLabel)
{
    QSize shownSize;
    run(3, [&](TfrmPdfViewer& shown) {
        shownSize = shown.size();
        EXPECT_EQ(shown.windowTitle(), "Client Information Results");
        EXPECT_EQ(shown.lblPageNumber->text(), "Page 1 of 3");
        EXPECT_EQ(shown.Viewer()->PageCount(), 3);
        shown.NextClick();
        shown.NextClick();
        EXPECT_EQ(shown.lblPageNumber->text(), "Page 3 of 3");
        shown.NextClick(); // stays on the last page
        EXPECT_EQ(shown.Viewer()->CurrentPage(), 3);
        // One step back from page 3 gives page 2, which shows that the extra Next at the end was
        // not counted.
        shown.PreviousClick();
        EXPECT_EQ(shown.lblPageNumber->text(), "Page 2 of 3");
        EXPECT_TRUE(shown.btnSaveText->isVisible());
        EXPECT_TRUE(shown.btnPrint->isVisible());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(shownSize, QSize(615, 420));
    run(
        1,
        [&](TfrmPdfViewer& shown) {
            shownSize = shown.size();
            return int(QDialog::Rejected);
        },
        500, 700);
    EXPECT_EQ(shownSize, QSize(700, 500));
}

// Two saves meet one queued answer: the first writes the file, the second asks, gets nothing and
// counts as cancelled. That is why two requests are recorded.
TEST_F(PdfViewerDialogTest, SaveWritesTheDocumentShownAndCancelWritesNothing)
{
    viewer.SetFileDialogs(&dialogs);
    const QString target = home.filePath(QStringLiteral("list.PDF"));
    dialogs.queue(target);
    run(2, [&](TfrmPdfViewer& shown) {
        shown.SaveToPdfClick();
        shown.SavePdfClick(); // cancelled
        return int(QDialog::Rejected);
    });
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compared before the next run, which replaces pdf with a one-page document.
    EXPECT_EQ(saved.readAll(), pdf);
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_TRUE(dialogs.requests()[0].confirmOverwrite);

    // A copy that cannot be written is said.
    viewer.SetMessages(&messages);
    // The parent folder does not exist, so the file cannot be created. The recording sink takes
    // the message that would otherwise go to the user.
    dialogs.queue(home.filePath(QStringLiteral("no folder/list.PDF")));
    run(1, [&](TfrmPdfViewer& shown) {
        shown.SaveToPdfClick();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(messages.texts().size(), 1);
}

TEST_F(PdfViewerDialogTest, WebEditionAndBrowserRuns)
{
    TVM_Vars vars(messages);
    // Nothing is set on the dialog itself; it picks up the edition from this program state when it
    // runs.
    vars.SetStartedFromLdplus(true);
    // The save dialog is expected to start in this folder.
    vars.Settings().DatabaseDir = home.path();
    QStringList downloaded;
    viewer.SetFileDialogs(&dialogs);
    viewer.SetDownloader([&](const QString& file) { downloaded << file; });
    const QString target = home.filePath(QStringLiteral("list.PDF"));
    dialogs.queue(target);
    run(1, [&](TfrmPdfViewer& shown) {
        // isHidden() is true only for a button hidden on purpose, whereas isVisible() is also
        // false when just the window is not shown.
        EXPECT_TRUE(shown.btnSaveText->isHidden());
        EXPECT_TRUE(shown.btnPrint->isHidden());
        shown.SavePdfClick();
        return int(QDialog::Rejected);
    });
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].folder, home.path());
    EXPECT_EQ(dialogs.requests()[0].filter, "PDF files (*.pdf)|*.PDF");
    // SavePdfClick asks for no overwrite confirmation here, while SaveToPdfClick did in the test
    // before.
    EXPECT_FALSE(dialogs.requests()[0].confirmOverwrite);
    // Not hosted in a browser: the file stays where it was saved.
    EXPECT_TRUE(downloaded.isEmpty());

    SetHostedInBrowser(true);
    dialogs.queue(target);
    run(1, [&](TfrmPdfViewer& shown) {
        shown.SavePdfClick();
        shown.SavePdfClick(); // cancelled: nothing to download
        return int(QDialog::Rejected);
    });
    // Two clicks, one download: only the save that got a path passes its file to the downloader.
    EXPECT_EQ(downloaded, QStringList({target}));
}

} // namespace
