/*
 * Wraps one PdfViewer in a modal dialog and reports how the user left it. ExecuteAndPrint is the
 * way in: it sets the web-or-browser flag and the save folder that saveCopy reads later, loads the
 * stream, runs the dialog and returns true when the result is Accepted. Paging commands act on the
 * viewer, and its PageChanged signal comes back to refresh the page label. File dialogs, message
 * sink and print runner fall back to desktop ones when none is set; the downloader has no
 * fallback.
 */
#include "reporting/preview/frm_pdf_viewer.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/orsel_program_settings.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "dataentry/grid_styles.h"
#include "platform/pdf/pdf_viewer.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/file_dialogs.h"
#include "reporting/preview/frm_pdf_preview.h"
#include "reporting/preview/preview_texts.h"

namespace {
// The viewer's background and the dialog's colour, $FFFAF7.
constexpr quint32 viewerBackground = 0xFFFAF7;
// The dialog's client area as designed.
constexpr int designWidth = 615;
constexpr int designHeight = 420;

// The runner lives in a function static and is returned by reference, so the setter can assign to
// it. It is shared by all viewers; an empty one means exec() is used.
std::function<int(TfrmPdfViewer&)>& dialogRunner()
{
    static std::function<int(TfrmPdfViewer&)> runner;
    return runner;
}

FileDialogs& desktopDialogs()
{
    static WidgetFileDialogs dialogs;
    return dialogs;
}

// The cast gives null when there are no program vars or they are of another type; then the browser
// test alone decides.
bool webOrBrowserRun()
{
    const auto* vars = dynamic_cast<const TVM_Vars*>(CurrentProgramVars);
    return (vars && vars->StartedFromLdplus()) || IsHostedInBrowser();
}
} // namespace

// Stays in force for later viewers until it is replaced, so a test that sets a runner has to pass
// nullptr afterwards.
void SetPdfViewerDialogRunner(std::function<int(TfrmPdfViewer&)> runner)
{
    dialogRunner() = std::move(runner);
}

TfrmPdfViewer::TfrmPdfViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPdfViewer"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    setFont(tahoma);
    QPalette back = palette();
    back.setColor(QPalette::Window, ColorFromBGR(viewerBackground));
    setPalette(back);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    PDFViewer = new PdfViewer(this);
    PDFViewer->setObjectName(QStringLiteral("PDFViewer"));
    layout->addWidget(PDFViewer, 1);
    auto* buttons = new QHBoxLayout;
    lblPageNumber = new QLabel(this);
    lblPageNumber->setObjectName(QStringLiteral("lblPageNumber"));
    buttons->addWidget(lblPageNumber);
    buttons->addStretch(1);
    btnSaveText = new QPushButton(LdTranslate(PreviewTexts::kSaveText), this);
    btnSavePdf = new QPushButton(LdTranslate(PreviewTexts::kSavePdf), this);
    btnPrint = new QPushButton(LdTranslate(PreviewTexts::kPrint), this);
    btnClose = new QPushButton(LdTranslate(PreviewTexts::kClose), this);
    for (QPushButton* button : {btnSaveText, btnSavePdf, btnPrint, btnClose})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // Save Text writes nothing here: it ends the dialog as Accepted, and the caller acts on the
    // true that ExecuteAndPrint returns.
    connect(btnSaveText, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSavePdf, &QPushButton::clicked, this, &TfrmPdfViewer::SavePdfClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmPdfViewer::PrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    mnuViewer = new QMenu(this);
    mnuViewer->addAction(PreviewTexts::kPrevious, this, &TfrmPdfViewer::PreviousClick);
    mnuViewer->addAction(PreviewTexts::kNext, this, &TfrmPdfViewer::NextClick);
    mnuViewer->addSeparator();
    miFitPageHeight = mnuViewer->addAction(PreviewTexts::kFitPageHeight, this, &TfrmPdfViewer::FitPageHeightClick);
    miFitPageWidth = mnuViewer->addAction(PreviewTexts::kFitPageWidth, this, &TfrmPdfViewer::FitPageWidthClick);
    // An action group is exclusive by default, so checking one fit mode unchecks the other.
    m_fitGroup = new QActionGroup(this);
    for (QAction* fit : {miFitPageHeight, miFitPageWidth}) {
        fit->setCheckable(true);
        m_fitGroup->addAction(fit);
    }
    mnuViewer->addSeparator();
    mnuViewer->addAction(PreviewTexts::kPrintMenu, this, &TfrmPdfViewer::PrintClick);
    mnuViewer->addSeparator();
    mnuViewer->addAction(PreviewTexts::kSaveToPdfFile, this, &TfrmPdfViewer::SaveToPdfClick);
    PDFViewer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PDFViewer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuViewer->popup(PDFViewer->mapToGlobal(at)); });
    connect(PDFViewer, &PdfViewer::PageChanged, this, &TfrmPdfViewer::pageChanged);
    resize(designWidth, designHeight);
}

TfrmPdfViewer::~TfrmPdfViewer() = default;

bool TfrmPdfViewer::ExecuteAndPrint(const QString& sCaption, QIODevice* stReport, int iHeight, int iWidth)
{
    // Worked out before the dialog runs, because the button states below and the later save
    // commands depend on it.
    m_webOrBrowser = webOrBrowserRun();
    if (const auto* settings = dynamic_cast<const TVMProgramSettings*>(CurrentProgramSettings))
        m_databaseDir = settings->DatabaseDir;
    btnSaveText->setVisible(!m_webOrBrowser);
    btnSaveText->setEnabled(!m_webOrBrowser);
    btnPrint->setVisible(!m_webOrBrowser);
    btnPrint->setEnabled(!m_webOrBrowser);

    setWindowTitle(sCaption);
    // Without a stream nothing is loaded, but the dialog is still shown.
    if (stReport) {
        if (!stReport->isOpen())
            stReport->open(QIODevice::ReadOnly);
        // readAll starts at the current position, and a stream that was just written usually
        // stands at its end.
        stReport->seek(0);
        PDFViewer->LoadFromData(stReport->readAll());
    }
    QPalette back = PDFViewer->viewport()->palette();
    back.setColor(QPalette::Window, ColorFromBGR(viewerBackground));
    PDFViewer->viewport()->setPalette(back);
    PDFViewer->viewport()->setAutoFillBackground(true);
    // The colour was put in the Window role, so the viewport has to paint its background from that
    // role.
    PDFViewer->viewport()->setBackgroundRole(QPalette::Window);
    // Going through the command rather than the viewer also sets the menu's check mark.
    FitPageWidthClick();
    // The label starts at page 1 without waiting for a PageChanged signal. The translated text is
    // a printf format fed with the page and then the count, so a translation must keep both
    // placeholders in that order.
    lblPageNumber->setText(
        QString::asprintf(qPrintable(LdTranslate(PreviewTexts::kViewerPageLabel)), 1, PDFViewer->PageCount()));
    // Each size is judged by itself: height -1 with width 800 changes the width and keeps the
    // height.
    resize(iWidth == -1 ? width() : iWidth, iHeight == -1 ? height() : iHeight);

    // With a runner the dialog is shown without blocking and the runner's return value becomes the
    // result; otherwise exec() waits for the user. The hide() below is needed for the first case,
    // where nothing else has to close the window.
    const int result = dialogRunner() ? (show(), dialogRunner()(*this)) : exec();
    hide();
    return result == QDialog::Accepted;
}

void TfrmPdfViewer::pageChanged(int PageNr)
{
    lblPageNumber->setText(
        QString::asprintf(qPrintable(LdTranslate(PreviewTexts::kViewerPageLabel)), PageNr, PDFViewer->PageCount()));
}

void TfrmPdfViewer::PreviousClick()
{
    // Pages count from 1, so on page 1 the command does nothing; NextClick stops in the same way
    // at PageCount.
    if (PDFViewer->CurrentPage() > 1)
        PDFViewer->GoToPage(PDFViewer->CurrentPage() - 1);
}

void TfrmPdfViewer::NextClick()
{
    if (PDFViewer->CurrentPage() < PDFViewer->PageCount())
        PDFViewer->GoToPage(PDFViewer->CurrentPage() + 1);
}

void TfrmPdfViewer::FitPageHeightClick()
{
    PDFViewer->FitPageHeight();
    // Needed because the command can also be called directly, without a menu click. setChecked
    // does not emit triggered, so the command is not run again.
    miFitPageHeight->setChecked(true);
}

void TfrmPdfViewer::FitPageWidthClick()
{
    PDFViewer->FitPageWidth();
    miFitPageWidth->setChecked(true);
}

void TfrmPdfViewer::PrintClick()
{
    if (m_printRunner)
        m_printRunner(*PDFViewer);
    else
        RunPdfPrintDialog(*PDFViewer, this);
}

// Shared by both save commands. Cancelling and a failed write both give an empty string, so
// callers need one test to know whether a file exists.
QString TfrmPdfViewer::saveCopy()
{
    FileDialogRequest request;
    request.folderMustExist = true;
    if (m_webOrBrowser) {
        request.filter = QStringLiteral("PDF files (*.pdf)|*.PDF");
        request.defaultExtension = PreviewTexts::kPdfExtension;
        request.folder = m_databaseDir;
    } else {
        request.confirmOverwrite = true;
    }
    const QString chosen = (m_dialogs ? *m_dialogs : desktopDialogs()).getSaveFileName(request);
    if (chosen.isEmpty())
        return QString();
    // The user is told which file failed, and the empty result keeps SavePdfClick from handing on
    // a file that was not written.
    if (!PDFViewer->SaveCopy(chosen)) {
        static WidgetMessageSink screen;
        (m_messages ? *m_messages : screen).error(PreviewTexts::kSaveFailed.arg(chosen));
        return QString();
    }
    return chosen;
}

// The result is dropped: this menu command does not start a download, even in a browser run.
void TfrmPdfViewer::SaveToPdfClick()
{
    saveCopy();
}

void TfrmPdfViewer::SavePdfClick()
{
    const QString saved = saveCopy();
    // m_webOrBrowser is also true for a program started from Ldplus outside a browser, so the
    // browser is asked for again. The downloader is tested because calling an empty std::function
    // throws.
    if (!saved.isEmpty() && m_webOrBrowser && IsHostedInBrowser() && m_downloader)
        m_downloader(saved);
}
