#include "platform/pdf/pdf_viewer.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPdfPageNavigator>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollBar>
#include <algorithm>
#include <functional>

namespace {
constexpr qreal zoomStep = 1.25;
constexpr qreal minimumZoom = 0.1;
constexpr qreal maximumZoom = 8.0;
// Enough for sharp print; a page at the printer's full resolution would
// take hundreds of megabytes.
constexpr int maximumPrintDpi = 300;
} // namespace

PdfViewer::PdfViewer(QWidget* parent) : QPdfView(parent), m_document(std::make_unique<QPdfDocument>())
{
    setPageMode(QPdfView::PageMode::MultiPage);
    setDocument(m_document.get());
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this](int page) {
        if (!m_relayout)
            Q_EMIT PageChanged(page + 1);
    });
}

PdfViewer::~PdfViewer()
{
    setDocument(nullptr);
}

bool PdfViewer::LoadFromData(const QByteArray& Data)
{
    m_document->close();
    if (m_buffer.isOpen())
        m_buffer.close();
    m_data = Data;
    m_buffer.setBuffer(&m_data);
    m_buffer.open(QIODevice::ReadOnly);
    m_document->load(&m_buffer);
    // Loading from a device finishes on the event loop's next turns for
    // some documents; wait for it, so the page count is right at once.
    while (m_document->status() == QPdfDocument::Status::Loading)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return m_document->status() == QPdfDocument::Status::Ready;
}

int PdfViewer::PageCount() const
{
    return m_document->status() == QPdfDocument::Status::Ready ? m_document->pageCount() : 0;
}

int PdfViewer::CurrentPage() const
{
    return PageCount() > 0 ? pageNavigator()->currentPage() + 1 : 0;
}

void PdfViewer::GoToPage(int PageNr)
{
    if (PageNr < 1 || PageNr > PageCount())
        return;
    pageNavigator()->jump(PageNr - 1, QPointF(), pageNavigator()->currentZoom());
}

void PdfViewer::resizeEvent(QResizeEvent* event)
{
    // Fitted into the view a page shows whole from its top: pages grow with
    // the view (a scroll bar going away after a zoom), the scroll position
    // does not.
    relayoutKeepingPage([this, event] { QPdfView::resizeEvent(event); }, zoomMode() == QPdfView::ZoomMode::FitInView);
}

void PdfViewer::relayoutKeepingPage(const std::function<void()>& change, bool toPageTop)
{
    const int page = CurrentPage();
    m_relayout = true;
    change();
    if (page > 0 && toPageTop) {
        // QPdfView scrolls to a page only when the current page changes: by
        // way of a neighbour, the page lands at the top.
        if (PageCount() > 1)
            GoToPage(page == 1 ? 2 : page - 1);
        else
            verticalScrollBar()->setValue(0);
    }
    if (page > 0 && CurrentPage() != page)
        GoToPage(page);
    m_relayout = false;
}

// A fit shows the page from its top: QPdfView keeps the old scroll position,
// which after a zoom leaves the end of the page before at the top and cuts
// off the page's own end.
void PdfViewer::FitPageWidth()
{
    relayoutKeepingPage([this] { setZoomMode(QPdfView::ZoomMode::FitToWidth); }, true);
}

void PdfViewer::FitPageHeight()
{
    relayoutKeepingPage([this] { setZoomMode(QPdfView::ZoomMode::FitInView); }, true);
}

qreal PdfViewer::EffectiveZoom() const
{
    if (zoomMode() == QPdfView::ZoomMode::Custom || PageCount() == 0)
        return zoomFactor();
    const QSizeF page = m_document->pagePointSize(std::max(0, CurrentPage() - 1));
    if (page.isEmpty())
        return zoomFactor();
    const qreal screenScale = logicalDpiX() / 72.0;
    const QMargins margins = documentMargins();
    const qreal width = (viewport()->width() - margins.left() - margins.right()) / (page.width() * screenScale);
    if (zoomMode() == QPdfView::ZoomMode::FitToWidth)
        return width;
    const qreal height = (viewport()->height() - margins.top() - margins.bottom()) / (page.height() * screenScale);
    return std::min(width, height);
}

void PdfViewer::ZoomIn()
{
    const qreal zoom = std::min(EffectiveZoom() * zoomStep, maximumZoom);
    relayoutKeepingPage([this, zoom] {
        setZoomMode(QPdfView::ZoomMode::Custom);
        setZoomFactor(zoom);
    });
}

void PdfViewer::ZoomOut()
{
    const qreal zoom = std::max(EffectiveZoom() / zoomStep, minimumZoom);
    relayoutKeepingPage([this, zoom] {
        setZoomMode(QPdfView::ZoomMode::Custom);
        setZoomFactor(zoom);
    });
}

bool PdfViewer::Print(QPrinter& Printer) const
{
    QPainter painter;
    if (PageCount() == 0 || !painter.begin(&Printer))
        return false;
    const int dpi = std::min(Printer.resolution(), maximumPrintDpi);
    for (int page = 0; page < PageCount(); ++page) {
        if (page > 0 && !Printer.newPage())
            return false;
        const QSizeF points = m_document->pagePointSize(page);
        const QSize pixels = (points * dpi / 72.0).toSize();
        const QImage image = m_document->render(page, pixels);
        // The printer's page may differ from the document's: fit it, keeping
        // the proportions.
        const QRect area = painter.viewport();
        QSize target = pixels.scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(area.topLeft(), target), image);
    }
    return painter.end();
}

bool PdfViewer::SaveCopy(const QString& FileName) const
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(m_data);
    return file.commit();
}
