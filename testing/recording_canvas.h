// A report canvas that draws nothing and records every drawing call, with
// fixed font metrics, so tests can check where the output engine puts text
// and rules without depending on installed fonts.
//
// Metrics: a character is Trunc(size x ppi / 144) pixels wide (at least 1;
// 5 pixels for 8 points at 96 ppi), and a line of text Trunc(size x ppi /
// 72) pixels high (10 at 8 points, 96 ppi).
//
//     RecordingCanvasLog log;
//     TReportEnvironment env;
//     env.CanvasFactory = RecordingCanvasFactory(log);
//     ... run the engine on a canvas destination ...
//     EXPECT_EQ(log.Texts(), QStringList({"Net", "Return"}));
#pragma once

#include <QColor>
#include <QRect>
#include <QStringList>
#include <vector>

#include "reporting/report_canvas.h"
#include "reporting/report_environment.h"

struct RecordedCanvasCall
{
    enum Kind { Text, Link, Polyline, FillPolygon, FillRect, Image, RichText, NewPage };
    Kind kind = Text;
    QString text;
    QString url;
    QPoint at;
    TReportFont font;
    QColor color;
    QVector<QPoint> points;
    QRect rect;
    int penWidth = 0;
    // A readable form for test messages.
    QString Describe() const;
};

class RecordingCanvasLog
{
public:
    std::vector<RecordedCanvasCall> calls;
    // Of the last canvas made.
    QSize pageSize;
    int pixelsPerInch = 0;
    TReportDest dest = rdNone;
    int canvasesMade = 0;
    bool finished = false;
    // Set before opening to make the factory or Finish fail.
    bool failCreate = false;
    bool failFinish = false;

    // The texts drawn, in order (links included).
    QStringList Texts() const;
    // The calls of one kind.
    std::vector<RecordedCanvasCall> Calls(RecordedCanvasCall::Kind kind) const;
    int Pages() const;
    // The text call whose text is text; nullptr when none.
    const RecordedCanvasCall* FindText(const QString& text) const;
    void Clear();
};

class RecordingCanvas : public TReportCanvas
{
public:
    RecordingCanvas(RecordingCanvasLog& log, QSize pageSize, int pixelsPerInch);

    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;
    void Polyline(const QVector<QPoint>& points) override;
    void FillPolygon(const QVector<QPoint>& points, const QColor& color) override;
    void FillRect(const QRect& rect, const QColor& color) override;
    void StretchDraw(const QRect& rect, const QImage& image) override;
    void DrawRichText(const QRect& rect, QTextDocument& document) override;
    void NewPage() override;
    bool Finish(QString& error) override;

protected:
    int DrawText(int x, int y, const QString& text) override;
    int DrawLinkText(int x, int y, const QString& text, const QString& url) override;

private:
    int CharWidth() const;
    RecordingCanvasLog& m_log;
};

// A factory that makes recording canvases of the requested page size
// (PDF, bitmap and printer destinations alike).
TCanvasFactory RecordingCanvasFactory(RecordingCanvasLog& log);
