/*
 * Draws report text, links, lines, fills, images and rich text through one QPainter, whether the
 * target is a PDF, a print job or a bitmap. Each target's Create sets up its device first and then
 * begins painting, because page size and resolution must be settled by then. The Qt font and its
 * measurements are cached together and renewed when the font changes, so measured and drawn text
 * agree. Finish ends the painter and completes the output; the destructors end a painter that is
 * still active.
 */
#include "reporting/painter_canvas.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include "reporting/report_fonts.h"

TPainterCanvas::TPainterCanvas(QSize pageSize, int pixelsPerInch) : TReportCanvas(pageSize, pixelsPerInch)
{
    // Virtual calls made in the base constructor do not reach this class's FontChanged, so the
    // first font is set here.
    m_qfont = ReportQFont(Font());
}

TPainterCanvas::~TPainterCanvas()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool TPainterCanvas::BeginPainting(QPaintDevice& device)
{
    if (!m_painter.begin(&device))
        return false;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    // QPainter::begin resets the painter's font, so the current one is set again. Measurements
    // taken before painting used another resolution and are dropped.
    m_painter.setFont(m_qfont);
    m_metrics.reset();
    return true;
}

void TPainterCanvas::FontChanged()
{
    m_qfont = ReportQFont(Font());
    m_metrics.reset();
    if (m_painter.isActive())
        m_painter.setFont(m_qfont);
}

// Builds the measurements on first use after a change. The reference holds only until FontChanged
// or BeginPainting resets them.
const QFontMetrics& TPainterCanvas::Metrics()
{
    if (!m_metrics) {
        // Measured on the device, whose resolution turns points into pixels.
        if (m_painter.isActive())
            m_metrics.emplace(m_qfont, m_painter.device());
        else
            m_metrics.emplace(m_qfont);
    }
    return *m_metrics;
}

int TPainterCanvas::TextWidth(const QString& text)
{
    return Metrics().horizontalAdvance(text);
}

// The height is that of a line in the current font, whatever the text.
int TPainterCanvas::TextHeight(const QString&)
{
    return Metrics().height();
}

int TPainterCanvas::DrawText(int x, int y, const QString& text)
{
    const QFontMetrics& metrics = Metrics();
    if (!text.isEmpty()) {
        // Set for each text, since ApplyPen and FillPolygon leave their own pen behind.
        m_painter.setPen(FontColor);
        // QPainter places text by its baseline while y is the top of the line: with y 100 and an
        // ascent of 12 the baseline is 112.
        m_painter.drawText(QPoint(x, y + metrics.ascent()), text);
    }
    return metrics.horizontalAdvance(text);
}

int TPainterCanvas::DrawLinkText(int x, int y, const QString& text, const QString& url)
{
    // Text drawn from a document carries its anchor into PDF output as a
    // link annotation over the text.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(m_painter.device());
    // Qt's default document margin would shift the text away from x and y.
    document.setDocumentMargin(0);
    document.setDefaultFont(m_qfont);
    QTextCharFormat format;
    format.setFont(m_qfont);
    format.setForeground(FontColor);
    format.setAnchor(true);
    format.setAnchorHref(url);
    QTextCursor(&document).insertText(text, format);
    m_painter.save();
    m_painter.translate(x, y);
    document.drawContents(&m_painter);
    m_painter.restore();
    // Measured as in DrawText, so a link advances the caller by the same distance as plain text.
    return Metrics().horizontalAdvance(text);
}

void TPainterCanvas::ApplyPen()
{
    QPen pen(Qt::black);
    // Qt draws a pen of width 0 one pixel wide under any scaling. Widths of 0 and 1 both become
    // that hairline, and 3 stays 3.
    pen.setWidth(PenWidth > 1 ? PenWidth : 0);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

void TPainterCanvas::Polyline(const QVector<QPoint>& points)
{
    ApplyPen();
    m_painter.drawPolyline(points.constData(), int(points.size()));
}

void TPainterCanvas::FillPolygon(const QVector<QPoint>& points, const QColor& color)
{
    // Without a pen only the inside is painted, so no outline widens the shape.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(color);
    m_painter.drawPolygon(points.constData(), int(points.size()));
}

void TPainterCanvas::FillRect(const QRect& rect, const QColor& color)
{
    m_painter.fillRect(rect, color);
}

void TPainterCanvas::StretchDraw(const QRect& rect, const QImage& image)
{
    if (!image.isNull())
        m_painter.drawImage(rect, image);
}

// Lays the document out at the width of rect and clips it there, so text below the bottom edge is
// cut off. The document keeps the paint device and width set here after the call.
void TPainterCanvas::DrawRichText(const QRect& rect, QTextDocument& document)
{
    document.documentLayout()->setPaintDevice(m_painter.device());
    document.setTextWidth(rect.width());
    m_painter.save();
    m_painter.translate(rect.topLeft());
    document.drawContents(&m_painter, QRectF(0, 0, rect.width(), rect.height()));
    m_painter.restore();
}

// A second call finds the painter inactive and returns true; error is written only on failure.
bool TPainterCanvas::Finish(QString& error)
{
    if (m_painter.isActive() && !m_painter.end()) {
        error = QStringLiteral("the page could not be finished");
        return false;
    }
    return true;
}

// ---- PDF ----

TPdfCanvas::TPdfCanvas(QSize pageSize, int pixelsPerInch) : TPainterCanvas(pageSize, pixelsPerInch)
{ }

// m_writer is destroyed before the base destructor runs, so leaving the painter to ~TPainterCanvas
// would end it on a deleted device.
TPdfCanvas::~TPdfCanvas()
{
    // The painter ends before its device goes.
    QString ignored;
    Finish(ignored);
}

std::unique_ptr<TPdfCanvas> TPdfCanvas::Create(QIODevice& out, QSize pageSize, int pixelsPerInch,
                                               const TPdfDocumentInfo& info, QString& error)
{
    std::unique_ptr<TPdfCanvas> canvas(new TPdfCanvas(pageSize, pixelsPerInch));
    canvas->m_writer = std::make_unique<QPdfWriter>(&out);
    QPdfWriter& writer = *canvas->m_writer;
    writer.setResolution(pixelsPerInch);
    writer.setTitle(info.Title);
    writer.setCreator(info.Creator);
    const bool landscape = pageSize.width() > pageSize.height();
    // The size is given upright and the turn left to the orientation: 1056 by 816 pixels at 96 per
    // inch become 8.5 by 11 inches, landscape. ExactMatch keeps Qt from choosing a standard size
    // that is merely close.
    const QSizeF portraitInches(double(std::min(pageSize.width(), pageSize.height())) / pixelsPerInch,
                                double(std::max(pageSize.width(), pageSize.height())) / pixelsPerInch);
    const QPageSize size(portraitInches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(
        QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (!canvas->BeginPainting(writer)) {
        error = out.errorString();
        return nullptr;
    }
    return canvas;
}

void TPdfCanvas::NewPage()
{
    m_writer->newPage();
}

// ---- Printer ----

TPrinterCanvas::TPrinterCanvas(QPrinter& printer, QSize pageSize, int pixelsPerInch)
    : TPainterCanvas(pageSize, pixelsPerInch), m_printer(printer)
{ }

std::unique_ptr<TPrinterCanvas> TPrinterCanvas::Create(QPrinter& printer, QString& error)
{
    // Puts the origin at the sheet's corner instead of the printable area's, matching the full
    // page rectangle read next.
    printer.setFullPage(true);
    const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
    std::unique_ptr<TPrinterCanvas> canvas(new TPrinterCanvas(printer, page.size(), printer.resolution()));
    if (!canvas->BeginPainting(printer)) {
        error = printer.printerName().isEmpty()
            ? QStringLiteral("no printer is available")
            : QStringLiteral("the printer \"%1\" cannot print").arg(printer.printerName());
        return nullptr;
    }
    return canvas;
}

void TPrinterCanvas::NewPage()
{
    m_printer.newPage();
}

void TPrinterCanvas::Abort()
{
    m_printer.abort();
}

// ---- Bitmap ----

TImageCanvas::TImageCanvas(QSize pageSize, int pixelsPerInch) : TPainterCanvas(pageSize, pixelsPerInch)
{ }

std::unique_ptr<TImageCanvas> TImageCanvas::Create(QImage& image, int pixelsPerInch)
{
    // Qt stores image resolution in dots per metre: 96 per inch gives 3779.5, rounded to 3780. It
    // is set on the caller's image before painting begins, so fonts are scaled by it.
    const int dotsPerMeter = qRound(pixelsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    std::unique_ptr<TImageCanvas> canvas(new TImageCanvas(image.size(), pixelsPerInch));
    canvas->BeginPainting(image);
    return canvas;
}
