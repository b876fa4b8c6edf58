// The canvases that really draw: a PDF document written to a device, a
// printer's print job and a page bitmap, all through QPainter.
//
//     QBuffer out;  out.open(QIODevice::WriteOnly);
//     QString error;
//     auto pdf = TPdfCanvas::Create(out, QSize(816, 1056), 96, info, error);
//     if (!pdf) ... error says why
//     pdf->TextOut(48, 48, "Hello");  pdf->NewPage();  ...
//     if (!pdf->Finish(error)) ...
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <memory>
#include <optional>

#include "reporting/report_canvas.h"

class QIODevice;
class QPdfWriter;
class QPrinter;

class TPainterCanvas : public TReportCanvas
{
public:
    ~TPainterCanvas() override;

    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;
    void Polyline(const QVector<QPoint>& points) override;
    void FillPolygon(const QVector<QPoint>& points, const QColor& color) override;
    void FillRect(const QRect& rect, const QColor& color) override;
    void StretchDraw(const QRect& rect, const QImage& image) override;
    void DrawRichText(const QRect& rect, QTextDocument& document) override;
    bool Finish(QString& error) override;

protected:
    TPainterCanvas(QSize pageSize, int pixelsPerInch);
    // Starts painting on device; false when the device cannot be painted on.
    bool BeginPainting(QPaintDevice& device);
    QPainter& Painter() { return m_painter; }
    void FontChanged() override;
    int DrawText(int x, int y, const QString& text) override;
    int DrawLinkText(int x, int y, const QString& text, const QString& url) override;

private:
    const QFontMetrics& Metrics();
    void ApplyPen();

    QPainter m_painter;
    QFont m_qfont;
    std::optional<QFontMetrics> m_metrics;
};

// What a PDF document says about itself.
struct TPdfDocumentInfo
{
    QString Title;
    QString Creator;
};

class TPdfCanvas : public TPainterCanvas
{
public:
    // A document of pages of pageSize pixels at pixelsPerInch, written to
    // out (open for writing) as it is drawn; nullptr with the reason when
    // it cannot be begun.
    static std::unique_ptr<TPdfCanvas> Create(QIODevice& out, QSize pageSize, int pixelsPerInch,
                                              const TPdfDocumentInfo& info, QString& error);
    ~TPdfCanvas() override;
    void NewPage() override;

private:
    TPdfCanvas(QSize pageSize, int pixelsPerInch);
    std::unique_ptr<QPdfWriter> m_writer;
};

class TPrinterCanvas : public TPainterCanvas
{
public:
    // Begins the print job on printer, already set up (printer, orientation,
    // job title, resolution); nullptr with the reason when it cannot begin.
    // The page is the whole sheet, its top-left corner the origin.
    static std::unique_ptr<TPrinterCanvas> Create(QPrinter& printer, QString& error);
    void NewPage() override;
    void Abort() override;

private:
    TPrinterCanvas(QPrinter& printer, QSize pageSize, int pixelsPerInch);
    QPrinter& m_printer;
};

class TImageCanvas : public TPainterCanvas
{
public:
    // Draws on image, which must outlive the canvas; its resolution becomes
    // pixelsPerInch so that point sizes come out as on the other canvases.
    static std::unique_ptr<TImageCanvas> Create(QImage& image, int pixelsPerInch);
    // A bitmap has one page: what was drawn stays.
    void NewPage() override { }

private:
    TImageCanvas(QSize pageSize, int pixelsPerInch);
};
