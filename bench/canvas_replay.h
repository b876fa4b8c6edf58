// The plain way of drawing what a report prints: the drawing calls of its
// pages recorded while the program's own PDF canvas draws them (same fonts,
// same metrics, same layout), then drawn again straight with QPdfWriter and
// QPainter into memory, as the preview's PDF is.  The difference is what
// the report's layout (positions, number formats, page breaks) and the
// engine add to the drawing itself.
//
//     CanvasLog log;
//     env.CanvasFactory = RecordingPdfCanvasFactory(log);   // before the print
//     ... the report printed to rdPDFScreen ...
//     const double seconds = BarePdfSeconds(log);
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>
#include <vector>

#include "bench/wall_time.h"
#include "reporting/report_environment.h"
#include "reporting/report_fonts.h"

// One record serves all kinds, and kind decides which fields are filled: Text uses at, text, font
// and color; Polyline points and penWidth; FillPolygon points and color; FillRect rect and color;
// Image rect and image; RichText rect and document. NewPage fills none.
struct CanvasCall
{
    enum Kind { Text, Polyline, FillPolygon, FillRect, Image, RichText, NewPage };
    Kind kind = Text;
    QPoint at;
    QString text;
    TReportFont font;
    QColor color;
    int penWidth = 0;
    QVector<QPoint> points;
    QRect rect;
    QImage image;
    // Shared because a QTextDocument cannot be copied, while the record itself stays copyable.
    std::shared_ptr<QTextDocument> document;
};

struct CanvasLog
{
    QSize pageSize;
    int pixelsPerInch = 96;
    std::vector<CanvasCall> calls;
    int pages() const
    {
        // A page break stands between two pages, so pages are breaks plus one: two NewPage calls
        // mean three pages. An empty log counts as 0.
        int n = calls.empty() ? 0 : 1;
        for (const CanvasCall& c : calls)
            n += c.kind == CanvasCall::NewPage ? 1 : 0;
        return n;
    }
};

// The program's canvas, with every drawing call written down on the way.
class RecordingPdfCanvas : public TReportCanvas
{
public:
    // The base class is initialised before the members, so inner is still valid when its size and
    // resolution are read, and is moved from afterwards.
    RecordingPdfCanvas(std::unique_ptr<TReportCanvas> inner, CanvasLog& log)
        : TReportCanvas(inner->PageSize(), inner->PixelsPerInch()), m_inner(std::move(inner)), m_log(log)
    {
        m_log.pageSize = PageSize();
        m_log.pixelsPerInch = PixelsPerInch();
        // A new canvas starts the log afresh, so a log used for two prints keeps the second.
        m_log.calls.clear();
    }

    int TextWidth(const QString& text) override { return m_inner->TextWidth(text); }
    int TextHeight(const QString& text) override { return m_inner->TextHeight(text); }
    void Polyline(const QVector<QPoint>& points) override
    {
        // The pen width is a plain field that the inner canvas is not told about, so it is copied
        // over before drawing.
        m_inner->PenWidth = PenWidth;
        m_inner->Polyline(points);
        CanvasCall c;
        c.kind = CanvasCall::Polyline;
        c.points = points;
        c.penWidth = PenWidth;
        m_log.calls.push_back(std::move(c));
    }
    void FillPolygon(const QVector<QPoint>& points, const QColor& color) override
    {
        m_inner->FillPolygon(points, color);
        CanvasCall c;
        c.kind = CanvasCall::FillPolygon;
        c.points = points;
        c.color = color;
        m_log.calls.push_back(std::move(c));
    }
    void FillRect(const QRect& rect, const QColor& color) override
    {
        m_inner->FillRect(rect, color);
        CanvasCall c;
        c.kind = CanvasCall::FillRect;
        c.rect = rect;
        c.color = color;
        m_log.calls.push_back(std::move(c));
    }
    void StretchDraw(const QRect& rect, const QImage& image) override
    {
        m_inner->StretchDraw(rect, image);
        CanvasCall c;
        c.kind = CanvasCall::Image;
        c.rect = rect;
        c.image = image;
        m_log.calls.push_back(std::move(c));
    }
    void DrawRichText(const QRect& rect, QTextDocument& document) override
    {
        m_inner->DrawRichText(rect, document);
        CanvasCall c;
        c.kind = CanvasCall::RichText;
        c.rect = rect;
        // The caller keeps ownership of the document and may change or destroy it after this call,
        // so the log holds a clone.
        c.document.reset(document.clone());
        m_log.calls.push_back(std::move(c));
    }
    void NewPage() override
    {
        m_inner->NewPage();
        CanvasCall page;
        page.kind = CanvasCall::NewPage;
        m_log.calls.push_back(std::move(page));
    }
    bool Finish(QString& error) override { return m_inner->Finish(error); }
    void Abort() override { m_inner->Abort(); }

protected:
    // Passed on at once, because TextWidth and TextHeight are answered by the inner canvas and
    // must measure with the current font.
    void FontChanged() override { m_inner->SetFont(Font()); }
    int DrawText(int x, int y, const QString& text) override
    {
        m_inner->FontColor = FontColor;
        m_inner->TextOut(x, y, text);
        record(x, y, text);
        // The advance is read from the inner canvas's pen: text put at x = 100 that leaves the pen
        // at 160 returns 60.
        return m_inner->PenPos().x() - x;
    }
    int DrawLinkText(int x, int y, const QString& text, const QString& url) override
    {
        m_inner->FontColor = FontColor;
        m_inner->LinkTextOut(x, y, text, url);
        // Recorded as ordinary text without its address, so the replay draws the words but no
        // link.
        record(x, y, text);
        return m_inner->PenPos().x() - x;
    }

private:
    void record(int x, int y, const QString& text)
    {
        CanvasCall c;
        c.kind = CanvasCall::Text;
        c.at = QPoint(x, y);
        c.text = text;
        c.font = Font();
        c.color = FontColor;
        m_log.calls.push_back(std::move(c));
    }

    std::unique_ptr<TReportCanvas> m_inner;
    CanvasLog& m_log;
};

// The program's canvas factory, its PDF canvases recording into log.
inline TCanvasFactory RecordingPdfCanvasFactory(CanvasLog& log)
{
    // The log is captured by reference and must outlive both the factory and the canvases it
    // makes.
    return [&log](const TCanvasRequest& request, QString& error) -> std::unique_ptr<TReportCanvas> {
        std::unique_ptr<TReportCanvas> canvas = CreatePainterCanvas(request, error);
        // A failed creation passes on as null with the error set by CreatePainterCanvas; canvases
        // for other destinations are returned unwrapped and leave the log untouched.
        if (!canvas || (request.Dest != rdPDFScreen && request.Dest != rdPDFFile))
            return canvas;
        return std::make_unique<RecordingPdfCanvas>(std::move(canvas), log);
    };
}

// The recorded pages drawn with QPdfWriter and QPainter alone, into memory.
inline double BarePdfSeconds(const CanvasLog& log)
{
    return secondsOf([&] {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setResolution(log.pixelsPerInch);
        const QSize page = log.pageSize;
        const bool landscape = page.width() > page.height();
        // Given short side first, with the orientation turning the page: 1056 x 816 at 96 pixels
        // per inch becomes 8.5 x 11 inches, landscape.
        const QSizeF inches(double(std::min(page.width(), page.height())) / log.pixelsPerInch,
                            double(std::max(page.width(), page.height())) / log.pixelsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        // A placeholder unlike a real font, so that the first text call sets both the font and its
        // ascent.
        TReportFont current{QStringLiteral("-"), 0, {}};
        int ascent = 0;
        for (const CanvasCall& c : log.calls) {
            switch (c.kind) {
            case CanvasCall::Text:
                // Font and ascent are worked out again just when the font changes; runs of text in
                // one font reuse them.
                if (!(c.font == current)) {
                    current = c.font;
                    painter.setFont(ReportQFont(current));
                    ascent = QFontMetrics(painter.font(), &writer).ascent();
                }
                painter.setPen(c.color);
                // Recorded positions are the top of the text, whereas QPainter draws from the
                // baseline: y = 200 with an ascent of 12 is drawn at 212.
                painter.drawText(QPoint(c.at.x(), c.at.y() + ascent), c.text);
                break;
            case CanvasCall::Polyline:
                // Widths of 1 or less become 0, Qt's cosmetic pen, which is one device pixel wide
                // whatever the scale.
                painter.setPen(QPen(Qt::black, c.penWidth > 1 ? c.penWidth : 0));
                painter.setBrush(Qt::NoBrush);
                painter.drawPolyline(c.points.constData(), int(c.points.size()));
                break;
            case CanvasCall::FillPolygon:
                // Without this the pen of an earlier text or line would outline the polygon.
                painter.setPen(Qt::NoPen);
                painter.setBrush(c.color);
                painter.drawPolygon(c.points.constData(), int(c.points.size()));
                break;
            case CanvasCall::FillRect:
                painter.fillRect(c.rect, c.color);
                break;
            case CanvasCall::Image:
                painter.drawImage(c.rect, c.image);
                break;
            case CanvasCall::RichText:
                // The document draws from its own origin, so the painter is moved to the
                // rectangle's corner. Restoring undoes that shift for later calls and brings back
                // the font that current still describes.
                painter.save();
                painter.translate(c.rect.topLeft());
                c.document->drawContents(&painter, QRectF(0, 0, c.rect.width(), c.rect.height()));
                painter.restore();
                break;
            case CanvasCall::NewPage:
                writer.newPage();
                break;
            }
        }
        // Ending the painter completes the PDF in the buffer, and doing so inside the timed lambda
        // makes that work count.
        painter.end();
    });
}
