/*
 * Shows a finished report PDF in a viewer, with a pop-up menu for moving, fitting, printing and
 * saving. Moving runs through the host: Previous and Next only send it a message, and
 * SetPageNumber is what turns the viewer to a page. In the other direction, the viewer's page
 * changes update the menu and are passed on to the host. Both fit items share an exclusive group
 * whose marks are cleared by zooming.
 */
#include "reporting/preview/frm_pdf_preview.h"

#include <QIODevice>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include "dataentry/grid_styles.h"
#include "platform/pdf/pdf_viewer.h"
#include "platform/system/message_sink.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/window_messages.h"
#include "reporting/preview/preview_texts.h"

namespace {
// The preview background, $FFFAF7.
constexpr quint32 previewBackground = 0xFFFAF7;

FileDialogs& desktopDialogs()
{
    // Made on first use and shared by the previews that were given no dialogs through
    // SetFileDialogs.
    static WidgetFileDialogs dialogs;
    return dialogs;
}
} // namespace

void RunPdfPrintDialog(PdfViewer& viewer, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Presets the dialog's page range to the whole document.
    printer.setFromTo(1, viewer.PageCount());
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        viewer.Print(printer);
}

TfrmPDFPreview::TfrmPDFPreview(QWidget* AOwner) : TfrmDataEntryChild(AOwner)
{
    setObjectName(QStringLiteral("frmPDFPreview"));
    // The layout, viewer, menu and action group are children of this page, so Qt deletes them with
    // it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PDFViewer = new PdfViewer(this);
    PDFViewer->setObjectName(QStringLiteral("PDFViewer"));
    // Set on the viewport, the child widget that lies over the viewer's content area and receives
    // the mouse there.
    PDFViewer->viewport()->setCursor(Qt::PointingHandCursor);
    layout->addWidget(PDFViewer);

    PopupMenu1 = new QMenu(this);
    miPrevious = PopupMenu1->addAction(PreviewTexts::kPrevious, this, &TfrmPDFPreview::PreviousClick);
    miNext = PopupMenu1->addAction(PreviewTexts::kNext, this, &TfrmPDFPreview::NextClick);
    PopupMenu1->addSeparator();
    miFitPageHeight = PopupMenu1->addAction(PreviewTexts::kFitPageHeight, this, &TfrmPDFPreview::FitPageHeightClick);
    miFitPageWidth = PopupMenu1->addAction(PreviewTexts::kFitPageWidth, this, &TfrmPDFPreview::FitPageWidthClick);
    // The group is exclusive by default, so checking one fit item unchecks the other.
    m_fitGroup = new QActionGroup(this);
    for (QAction* fit : {miFitPageHeight, miFitPageWidth}) {
        fit->setCheckable(true);
        m_fitGroup->addAction(fit);
    }
    PopupMenu1->addSeparator();
    miPrint = PopupMenu1->addAction(PreviewTexts::kPrintMenu, this, &TfrmPDFPreview::PrintClick);
    PopupMenu1->addSeparator();
    miSaveToPdf = PopupMenu1->addAction(PreviewTexts::kSaveToPdfFile, this, &TfrmPDFPreview::SaveToPdfClick);

    // With this policy the viewer emits a signal instead of handling the menu itself. The position
    // arrives in the viewer's coordinates and must be mapped to the screen for the pop-up.
    PDFViewer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PDFViewer, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_popupEnabled)
            PopupMenu1->popup(PDFViewer->mapToGlobal(at));
    });
    connect(PDFViewer, &PdfViewer::PageChanged, this, &TfrmPDFPreview::PDFViewerChangeViewPage);
}

TfrmPDFPreview::~TfrmPDFPreview() = default;

bool TfrmPDFPreview::LoadReportFromStream(QIODevice* stReport)
{
    if (!stReport)
        return false;
    if (!stReport->isOpen())
        stReport->open(QIODevice::ReadOnly);
    // The stream may stand at its end after being written, so reading starts again from the
    // beginning.
    stReport->seek(0);
    const bool loaded = PDFViewer->LoadFromData(stReport->readAll());
    // Runs after a failed load as well, so the fit mark and the move items are set in either case.
    FitPageWidthClick();
    updateMoveItems(PDFViewer->CurrentPage());
    return loaded;
}

void TfrmPDFPreview::SetPageNumber(int iPageNumber)
{
    PDFViewer->GoToPage(iPageNumber);
    // Sets the items directly instead of relying on GoToPage to report a change.
    updateMoveItems(iPageNumber);
}

void TfrmPDFPreview::updateMoveItems(int PageNr)
{
    const int pages = PDFViewer->PageCount();
    if (pages > 0) {
        // Of three pages, page 1 turns Previous off, page 2 leaves both on and page 3 turns Next
        // off. A single page turns both off.
        miPrevious->setEnabled(PageNr != 1);
        miNext->setEnabled(PageNr != pages);
    } else {
        miPrevious->setEnabled(false);
        miNext->setEnabled(true);
    }
}

void TfrmPDFPreview::ZoomIn()
{
    PDFViewer->ZoomIn();
    // A zoomed page follows neither fit mode. The group is not exclusive while both marks are
    // cleared, then becomes so again for the next fit choice.
    m_fitGroup->setExclusive(false);
    miFitPageHeight->setChecked(false);
    miFitPageWidth->setChecked(false);
    m_fitGroup->setExclusive(true);
}

void TfrmPDFPreview::ZoomOut()
{
    PDFViewer->ZoomOut();
    m_fitGroup->setExclusive(false);
    miFitPageHeight->setChecked(false);
    miFitPageWidth->setChecked(false);
    m_fitGroup->setExclusive(true);
}

void TfrmPDFPreview::DisablePopupMenu()
{
    // The flag is what PopupMenuEnabled reports and what the menu handler tests; the policy stops
    // the viewer's menu signal itself.
    m_popupEnabled = false;
    PDFViewer->setContextMenuPolicy(Qt::NoContextMenu);
}

void TfrmPDFPreview::PreviousClick()
{
    // Without a host the command does nothing.
    if (QWidget* host = GetDEControl())
        SendWindowMessage(host, WM_PREVPAGE);
}

void TfrmPDFPreview::NextClick()
{
    if (QWidget* host = GetDEControl())
        SendWindowMessage(host, WM_NEXTPAGE);
}

void TfrmPDFPreview::FitPageHeightClick()
{
    PDFViewer->FitPageHeight();
    // Needed when the call does not come from the menu, as when LoadReportFromStream fits the
    // width.
    miFitPageHeight->setChecked(true);
}

void TfrmPDFPreview::FitPageWidthClick()
{
    PDFViewer->FitPageWidth();
    miFitPageWidth->setChecked(true);
}

void TfrmPDFPreview::PrintClick()
{
    // A runner set through SetPrintRunner replaces the dialog and the printing entirely.
    if (m_printRunner)
        m_printRunner(*PDFViewer);
    else
        RunPdfPrintDialog(*PDFViewer, this);
}

void TfrmPDFPreview::SaveToPdfClick()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("PDF files(s)|*.PDF");
    request.defaultExtension = PreviewTexts::kPdfExtension;
    request.folderMustExist = true;
    request.confirmOverwrite = true;
    const QString chosen = (m_dialogs ? *m_dialogs : desktopDialogs()).getSaveFileName(request);
    // An empty name means that no file was chosen, so nothing is written and no message appears.
    if (!chosen.isEmpty() && !PDFViewer->SaveCopy(chosen))
        Messages().error(PreviewTexts::kSaveFailed.arg(chosen));
}

void TfrmPDFPreview::BeforeShow()
{
    TfrmDataEntryChild::BeforeShow();
    QPalette back = PDFViewer->palette();
    back.setColor(QPalette::Dark, ColorFromBGR(previewBackground));
    back.setColor(QPalette::Window, ColorFromBGR(previewBackground));
    // The viewer and its viewport each get the palette, and the viewport fills itself from the
    // Window role, so the area around the pages takes the preview colour.
    PDFViewer->setPalette(back);
    PDFViewer->viewport()->setAutoFillBackground(true);
    PDFViewer->viewport()->setPalette(back);
    PDFViewer->viewport()->setBackgroundRole(QPalette::Window);
}

QWidget* TfrmPDFPreview::GetMainControl()
{
    return PDFViewer;
}

void TfrmPDFPreview::PDFViewerChangeViewPage(int PageNr)
{
    updateMoveItems(PageNr);
    // PDF pages count from 1 and the host's guide entries from 0: page 3 is sent as 2.
    if (QWidget* host = GetDEControl())
        SendWindowMessage(host, PM_MOVEGUIDEONLY, PageNr - 1);
}
