// The PDF viewer the preview windows show a report in: a QPdfView over a
// document loaded from memory, which keeps the bytes it was given so that
// "Save to PDF file..." writes exactly the document shown.  Pages are
// counted from 1 here, as the windows that use it count them.
//
//     PdfViewer viewer;
//     viewer.LoadFromData(reportBytes);
//     viewer.FitPageWidth();
//     viewer.GoToPage(3);                       // PageChanged(3) follows
//     QPrinter printer; viewer.Print(printer);
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <QPdfView>
#include <functional>
#include <memory>

class QPrinter;

class PdfViewer : public QPdfView
{
    Q_OBJECT

public:
    explicit PdfViewer(QWidget* parent = nullptr);
    ~PdfViewer() override;

    // Loads a copy of the bytes; False when they are no readable PDF.
    bool LoadFromData(const QByteArray& Data);
    const QByteArray& DocumentData() const { return m_data; }
    QPdfDocument* Document() const { return m_document.get(); }
    int PageCount() const;
    // The page at the top of the view, from 1; 0 without pages.
    int CurrentPage() const;
    void GoToPage(int PageNr);

    void FitPageWidth();
    void FitPageHeight();
    void ZoomIn();
    void ZoomOut();
    // The scale at which pages are drawn now (1: 72 points to an inch on
    // the screen), in the fit modes too.
    qreal EffectiveZoom() const;

    // Draws every page onto the printer; False when the printer could not
    // be started.
    bool Print(QPrinter& Printer) const;
    // Writes the kept bytes to the file; False when it cannot be written.
    bool SaveCopy(const QString& FileName) const;

Q_SIGNALS:
    // The page at the top of the view changed (from 1).
    void PageChanged(int PageNr);

protected:
    // A new size lays the pages out again, which would make whatever page
    // lands at the top the current one: the page shown stays.
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs a change that lays the pages out again and keeps the page shown
    // (from its top with toPageTop), without reporting the pages passed on
    // the way.
    void relayoutKeepingPage(const std::function<void()>& change, bool toPageTop = false);

    bool m_relayout = false;
    QByteArray m_data;
    QBuffer m_buffer;
    std::unique_ptr<QPdfDocument> m_document;
};
