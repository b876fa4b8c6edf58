// The one page of the PDF preview window: the viewer with the report, its
// pop-up menu (Previous, Next, the two fit modes, Print..., Save to PDF
// file...) and the kept copy of the document that Save writes.  Every guide
// entry of the preview shows this page at another PDF page; when the user
// scrolls, the page tells its host (PM_MOVEGUIDEONLY) which guide entry is
// now in view.
#pragma once

#include <QActionGroup>
#include <QMenu>
#include <functional>

#include "dataentry/data_entry_child.h"

class FileDialogs;
class PdfViewer;
class QIODevice;

class TfrmPDFPreview : public TfrmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmPDFPreview(QWidget* AOwner = nullptr);
    ~TfrmPDFPreview() override;

    // Loads the whole stream (from its start) and fits the page width;
    // False when it holds no readable PDF.
    bool LoadReportFromStream(QIODevice* stReport);
    // Shows that PDF page (from 1) and sets Previous and Next.
    void SetPageNumber(int iPageNumber);
    void ZoomIn();
    void ZoomOut();
    // The viewer loses its pop-up menu (web edition, browser runs).
    void DisablePopupMenu();
    bool PopupMenuEnabled() const { return m_popupEnabled; }

    // ---- the menu's commands
    void PreviousClick();
    void NextClick();
    void FitPageHeightClick();
    void FitPageWidthClick();
    // The print dialog, then every page to the printer chosen.
    void PrintClick();
    // The save dialog, then the kept copy to the file chosen.
    void SaveToPdfClick();

    PdfViewer* Viewer() const { return PDFViewer; }
    QMenu* PopupMenu() const { return PopupMenu1; }
    QAction* miPrevious = nullptr;
    QAction* miNext = nullptr;
    QAction* miFitPageHeight = nullptr;
    QAction* miFitPageWidth = nullptr;
    QAction* miPrint = nullptr;
    QAction* miSaveToPdf = nullptr;

    // Where the save dialog goes (the desktop's dialogs by default).
    void SetFileDialogs(FileDialogs* dialogs) { m_dialogs = dialogs; }
    // Runs the print dialog and prints; the desktop's dialog by default.
    void SetPrintRunner(std::function<void(PdfViewer&)> runner) { m_printRunner = std::move(runner); }

    // ---- TfrmDataEntryChild: the page has no grids.
    void BeforeShow() override;
    QWidget* GetMainControl() override;
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    bool StopAllTableEditing(bool) override { return true; }
    void StartAllTableEditing() override { }

private:
    void PDFViewerChangeViewPage(int PageNr);
    void updateMoveItems(int PageNr);

    PdfViewer* PDFViewer = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QActionGroup* m_fitGroup = nullptr;
    FileDialogs* m_dialogs = nullptr;
    std::function<void(PdfViewer&)> m_printRunner;
    bool m_popupEnabled = true;
};

// The desktop's print dialog over a viewer's document; prints on OK.
void RunPdfPrintDialog(PdfViewer& viewer, QWidget* parent);
