/*
 * Stands in for a real report canvas by turning each drawing call into a record in a log that the
 * test owns. The factory notes the request in the log and hands out a canvas that refers to it;
 * the canvas appends its calls there, so they can be read after the canvas is gone. Text sizes
 * come from arithmetic on font size and resolution alone. Calls pile up over successive canvases
 * until Clear().
 */
#include "testing/recording_canvas.h"

#include <QTextDocument>

QString RecordedCanvasCall::Describe() const
{
    // Indexed by kind, so the names must stay in the order of the Kind enum.
    static const char* const names[] = {"text", "link", "polyline", "fill", "fillrect", "image", "richtext", "page"};
    QString result = QString::fromLatin1(names[kind]);
    if (kind == Text || kind == Link)
        result +=
            QStringLiteral(" '%1' at %2,%3 %4 %5pt").arg(text).arg(at.x()).arg(at.y()).arg(font.Name).arg(font.Size);
    if (kind == Link)
        result += QStringLiteral(" -> ") + url;
    for (const QPoint& p : points)
        result += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
    if (kind == Polyline)
        result += QStringLiteral(" width %1").arg(penWidth);
    // Calls without a rectangle keep the default null one and print no brackets; so does a
    // rectangle whose width and height are both 0.
    if (!rect.isNull())
        result += QStringLiteral(" [%1,%2 %3x%4]").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    return result;
}

QStringList RecordingCanvasLog::Texts() const
{
    QStringList texts;
    for (const auto& call : calls) {
        if (call.kind == RecordedCanvasCall::Text || call.kind == RecordedCanvasCall::Link)
            texts << call.text;
    }
    return texts;
}

std::vector<RecordedCanvasCall> RecordingCanvasLog::Calls(RecordedCanvasCall::Kind kind) const
{
    std::vector<RecordedCanvasCall> result;
    for (const auto& call : calls) {
        if (call.kind == kind)
            result.push_back(call);
    }
    return result;
}

// A canvas starts on its first page without a NewPage call, so two recorded calls mean three
// pages. The sum fits one canvas since the last Clear().
int RecordingCanvasLog::Pages() const
{
    return canvasesMade == 0 ? 0 : 1 + int(Calls(RecordedCanvasCall::NewPage).size());
}

// Returns the first exact match; rich text is not searched. The pointer leads into calls, so
// recording another call or clearing the log can invalidate it.
const RecordedCanvasCall* RecordingCanvasLog::FindText(const QString& text) const
{
    for (const auto& call : calls) {
        if ((call.kind == RecordedCanvasCall::Text || call.kind == RecordedCanvasCall::Link) && call.text == text)
            return &call;
    }
    return nullptr;
}

// The failure switches and the last request's page size, resolution and destination stay as they
// are.
void RecordingCanvasLog::Clear()
{
    calls.clear();
    canvasesMade = 0;
    finished = false;
}

RecordingCanvas::RecordingCanvas(RecordingCanvasLog& log, QSize pageSize, int pixelsPerInch)
    : TReportCanvas(pageSize, pixelsPerInch), m_log(log)
{ }

int RecordingCanvas::CharWidth() const
{
    // Multiplying first matters in integer arithmetic: 10 points at 96 ppi give 960 / 144 = 6,
    // whereas 96 / 144 alone would be 0.
    return std::max(1, Font().Size * PixelsPerInch() / 144);
}

int RecordingCanvas::TextWidth(const QString& text)
{
    // size() counts UTF-16 units, so a character outside the basic plane is two characters wide.
    return int(text.size()) * CharWidth();
}

int RecordingCanvas::TextHeight(const QString&)
{
    return std::max(1, Font().Size * PixelsPerInch() / 72);
}

// Font and colour are copied into the record, so later changes on the canvas leave it alone. The
// returned width is the one TextWidth gives for the same font.
int RecordingCanvas::DrawText(int x, int y, const QString& text)
{
    RecordedCanvasCall call;
    call.kind = RecordedCanvasCall::Text;
    call.text = text;
    call.at = QPoint(x, y);
    call.font = Font();
    call.color = FontColor;
    m_log.calls.push_back(call);
    return TextWidth(text);
}

int RecordingCanvas::DrawLinkText(int x, int y, const QString& text, const QString& url)
{
    RecordedCanvasCall call;
    call.kind = RecordedCanvasCall::Link;
    call.text = text;
    call.url = url;
    call.at = QPoint(x, y);
    call.font = Font();
    call.color = FontColor;
    // The link's area follows from the fixed metrics: "Net" at 10,20 in 8 points at 96 ppi covers
    // 15 x 10 pixels.
    call.rect = QRect(x, y, TextWidth(text), TextHeight(text));
    m_log.calls.push_back(call);
    return TextWidth(text);
}

void RecordingCanvas::Polyline(const QVector<QPoint>& points)
{
    RecordedCanvasCall call;
    call.kind = RecordedCanvasCall::Polyline;
    call.points = points;
    call.penWidth = PenWidth;
    m_log.calls.push_back(call);
}

void RecordingCanvas::FillPolygon(const QVector<QPoint>& points, const QColor& color)
{
    RecordedCanvasCall call;
    call.kind = RecordedCanvasCall::FillPolygon;
    call.points = points;
    call.color = color;
    m_log.calls.push_back(call);
}

void RecordingCanvas::FillRect(const QRect& rect, const QColor& color)
{
    RecordedCanvasCall call;
    call.kind = RecordedCanvasCall::FillRect;
    call.rect = rect;
    call.color = color;
    m_log.calls.push_back(call);
}

// Only the target rectangle is recorded; the image itself is ignored.
void RecordingCanvas::StretchDraw(const QRect& rect, const QImage&)
{
    RecordedCanvasCall call;
    call.kind = RecordedCanvasCall::Image;
    call.rect = rect;
    m_log.calls.push_back(call);
}

void RecordingCanvas::DrawRichText(const QRect& rect, QTextDocument& document)
{
    RecordedCanvasCall call;
    call.kind = RecordedCanvasCall::RichText;
    call.rect = rect;
    // Only the plain text is kept, taken at the time of the call, so formatting is lost and the
    // document may change afterwards.
    call.text = document.toPlainText();
    m_log.calls.push_back(call);
}

void RecordingCanvas::NewPage()
{
    RecordedCanvasCall call;
    call.kind = RecordedCanvasCall::NewPage;
    m_log.calls.push_back(call);
}

bool RecordingCanvas::Finish(QString& error)
{
    // A forced failure returns before finished is set, so the log still shows an unfinished
    // document.
    if (m_log.failFinish) {
        error = QStringLiteral("the document could not be finished");
        return false;
    }
    m_log.finished = true;
    return true;
}

TCanvasFactory RecordingCanvasFactory(RecordingCanvasLog& log)
{
    // The lambda holds the log by reference, so the log must outlive the factory and its canvases.
    // A forced failure leaves canvasesMade and the rest of the log untouched.
    return [&log](const TCanvasRequest& request, QString& error) -> std::unique_ptr<TReportCanvas> {
        if (log.failCreate) {
            error = QStringLiteral("cannot begin");
            return nullptr;
        }
        ++log.canvasesMade;
        log.pageSize = request.PageSize;
        log.pixelsPerInch = request.PixelsPerInch;
        log.dest = request.Dest;
        log.finished = false;
        return std::make_unique<RecordingCanvas>(log, request.PageSize, request.PixelsPerInch);
    };
}
