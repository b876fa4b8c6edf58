// The modal PDF viewer of the listing dialogs: shows a document made for the
// screen, with paging, the two fit modes, printing and saving, and closes
// with "Save Text" when the user wants the listing printed through the
// print-options dialog.  In the web edition and in browser runs there is no
// "Save Text" or "Print"; "Save PDF" hands the saved file to the browser.
//
//     TfrmPdfViewer viewer(mainWindow);
//     if (viewer.ExecuteAndPrint("Client Information Results", &stream, -1, -1))
//         ... print the listing again to the destination the user chooses
#pragma once

#include <QDialog>
#include <functional>

class FileDialogs;
class MessageSink;
class PdfViewer;
class QActionGroup;
class QIODevice;
class QLabel;
class QMenu;
class QPushButton;

class TfrmPdfViewer : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPdfViewer(QWidget* parent = nullptr);
    ~TfrmPdfViewer() override;

    // Shows the stream's document modally under sCaption; -1 keeps the
    // dialog's own height or width.  True when closed with "Save Text".
    bool ExecuteAndPrint(const QString& sCaption, QIODevice* stReport, int iHeight, int iWidth);

    // ---- the commands
    void PreviousClick();
    void NextClick();
    void FitPageHeightClick();
    void FitPageWidthClick();
    void PrintClick();
    // The save dialog, then the kept copy to the file chosen.
    void SaveToPdfClick();
    // As SaveToPdfClick; in a browser run the saved file is then downloaded.
    void SavePdfClick();

    PdfViewer* Viewer() const { return PDFViewer; }
    QLabel* lblPageNumber = nullptr;
    QPushButton* btnSaveText = nullptr;
    QPushButton* btnSavePdf = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;
    QMenu* mnuViewer = nullptr;

    // Where the save dialog goes (the desktop's dialogs by default).
    void SetFileDialogs(FileDialogs* dialogs) { m_dialogs = dialogs; }
    // Runs the print dialog and prints; the desktop's dialog by default.
    void SetPrintRunner(std::function<void(PdfViewer&)> runner) { m_printRunner = std::move(runner); }
    // Where a failed save is said (message boxes by default).
    void SetMessages(MessageSink* messages) { m_messages = messages; }
    // Hands a saved file to the browser user (browser runs); none here.
    void SetDownloader(std::function<void(const QString& FileName)> downloader)
    {
        m_downloader = std::move(downloader);
    }

private:
    // The file the save dialog chose and the copy was written to; empty
    // when cancelled or not written.
    QString saveCopy();
    void pageChanged(int PageNr);

    PdfViewer* PDFViewer = nullptr;
    QActionGroup* m_fitGroup = nullptr;
    QAction* miFitPageHeight = nullptr;
    QAction* miFitPageWidth = nullptr;
    FileDialogs* m_dialogs = nullptr;
    MessageSink* m_messages = nullptr;
    std::function<void(PdfViewer&)> m_printRunner;
    std::function<void(const QString&)> m_downloader;
    bool m_webOrBrowser = false;
    QString m_databaseDir;
};

// Answers the viewer dialog in place of the user (tests): the function gets
// the shown dialog and returns its result; nullptr: the user does.
void SetPdfViewerDialogRunner(std::function<int(TfrmPdfViewer&)> runner);
