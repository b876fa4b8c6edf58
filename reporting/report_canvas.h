// The drawing surface of the output engine's canvas destinations (printer,
// PDF file, in-memory PDF, page bitmap).  The engine positions everything in
// the canvas's own device pixels and keeps its pen position here, as the
// canvases it was written for do: TextOut leaves the pen at the end of the
// text, MoveTo sets it, and nothing else moves it.
//
// TPainterCanvas (painter_canvas.h) draws on a PDF writer, a printer or an
// image; tests use a recording canvas with fixed metrics (testing/), which
// the engine receives through its canvas factory (report_environment.h).
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include "reporting/report_types.h"

class QTextDocument;

// A font as reports name it: a Windows font name (report_fonts.h maps it to
// an installed one), a size in points and a style.
struct TReportFont
{
    QString Name;
    int Size = 8;
    TFontStyles Style;
    bool operator==(const TReportFont&) const = default;
};

class TReportCanvas
{
public:
    TReportCanvas(QSize pageSize, int pixelsPerInch);
    virtual ~TReportCanvas();
    TReportCanvas(const TReportCanvas&) = delete;
    TReportCanvas& operator=(const TReportCanvas&) = delete;

    int PixelsPerInch() const { return m_ppi; }
    QSize PageSize() const { return m_pageSize; }

    QPoint PenPos() const { return m_pen; }
    void MoveTo(int x, int y) { m_pen = QPoint(x, y); }
    void MoveTo(QPoint p) { m_pen = p; }

    const TReportFont& Font() const { return m_font; }
    void SetFont(const TReportFont& font);
    // Colours of text and of fills; the engine saves and restores them
    // around coloured items.
    QColor FontColor = Qt::black;
    QColor BrushColor = Qt::white;
    // Width in device pixels of rules and outlines (0 and 1: one pixel).
    int PenWidth = 1;

    // Extent of a text in the current font, in device pixels.
    virtual int TextWidth(const QString& text) = 0;
    virtual int TextHeight(const QString& text) = 0;
    // Draws text with its top-left corner at (x, y) in the current font and
    // font colour; the pen moves to the end of the text.
    void TextOut(int x, int y, const QString& text);
    // A text that is also a link to url (in PDF output a clickable area);
    // the pen moves as with TextOut.
    void LinkTextOut(int x, int y, const QString& text, const QString& url);
    // Connected line segments in the pen width.
    virtual void Polyline(const QVector<QPoint>& points) = 0;
    virtual void FillPolygon(const QVector<QPoint>& points, const QColor& color) = 0;
    virtual void FillRect(const QRect& rect, const QColor& color) = 0;
    // The picture stretched into rect.
    virtual void StretchDraw(const QRect& rect, const QImage& image) = 0;
    // Rich text laid out to the width of rect and clipped to it.
    virtual void DrawRichText(const QRect& rect, QTextDocument& document) = 0;
    // Ends the page and starts another of the same size.
    virtual void NewPage() = 0;
    // Ends the document.  False, with the reason, when it could not be
    // finished; the output is then not to be used.
    virtual bool Finish(QString& error) = 0;
    // Ends the document without finishing it (a cancelled print job).
    virtual void Abort() { }

protected:
    // The current font changed.
    virtual void FontChanged() { }
    // Draw text at the top-left corner (x, y) and answer its width.
    virtual int DrawText(int x, int y, const QString& text) = 0;
    virtual int DrawLinkText(int x, int y, const QString& text, const QString& url) = 0;

private:
    QSize m_pageSize;
    int m_ppi;
    QPoint m_pen;
    TReportFont m_font;
};
