/*
 * Keeps the font and pen handling common to the canvases, while derived classes draw and answer
 * the width that moves the pen.
 */
#include "reporting/report_canvas.h"

TReportCanvas::TReportCanvas(QSize pageSize, int pixelsPerInch) : m_pageSize(pageSize), m_ppi(pixelsPerInch)
{ }

TReportCanvas::~TReportCanvas() = default;

void TReportCanvas::SetFont(const TReportFont& font)
{
    // An equal font does not trigger FontChanged again.
    if (font == m_font)
        return;
    m_font = font;
    FontChanged();
}

void TReportCanvas::TextOut(int x, int y, const QString& text)
{
    const int width = DrawText(x, y, text);
    // A text 40 wide drawn at x = 100 leaves the pen at 140, same y.
    m_pen = QPoint(x + width, y);
}

void TReportCanvas::LinkTextOut(int x, int y, const QString& text, const QString& url)
{
    const int width = DrawLinkText(x, y, text, url);
    m_pen = QPoint(x + width, y);
}
