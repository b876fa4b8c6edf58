// How the main window runs a report: preview (DEM_PREVIEW), live grid
// preview (GRID_PREVIEW), back to the options (PM_DATAENTRY) and print
// (DEM_PRINT and the Print command).  The rules live here, apart from the
// windows: which window is active, saving the options, computing and
// printing the module, which preview replaces the option window, what the
// user is told, and the flags that keep a handler from running twice while
// it pumps messages.  The main window is the view.
//
//     ReportDispatch dispatch(view);
//     dispatch.DEMPreview(0);       // save, calculate, show the PDF preview
//     dispatch.PMDataEntry();       // back to the options, position kept
//     dispatch.FilePrint();         // print dialog, then the destination chosen
#pragma once

#include <QString>
#include <optional>

#include "core/orsel_types.h"

class MessageSink;
class TVmCustomModule;

// Which kind of window is the active child of the main window.
enum class ActiveChildKind { None, ReportHost, PdfPreview, GridPreview, Other };

// What the print dialog answers (False: cancelled).
struct PrintDialogChoice
{
    bool Accepted = false;
    TReportDest Dest = rdNone;
    QString OutputFileName;
    bool ColorPrinting = false;
    bool PrintCoverPage = false;
    // Closed by Preview rather than Print.
    bool Preview = false;
};

class ReportDispatchView
{
public:
    virtual ~ReportDispatchView() = default;

    virtual ActiveChildKind ActiveChild() const = 0;
    // The module of the active child (through its module handle); nullptr.
    virtual TVmCustomModule* ActiveModule() const = 0;

    // ---- the active report option host
    virtual QString HostPageCaption() const = 0;
    // The current page may be left; True without a page.
    virtual bool HostPageBeforeCloseQuery() = 0;
    // DEM_MODIFIED to the host.
    virtual void HostSendModified() = 0;
    virtual bool HostSaveData(bool SavingOnPreview) = 0;
    virtual void HostDoBeforePrinting() = 0;
    virtual void HostBeforeClose() = 0;
    virtual void HostCloseChildForm() = 0;
    virtual int HostLastPreviewPosition() const = 0;
    virtual void SetHostLastPreviewPosition(int Position) = 0;
    // The host sends its menu state to the main window.
    virtual void HostSetMenuState() = 0;
    // The host's first page again: ShowChildForm, BeforeShow and, when
    // ShowWindow, the window shown and AfterShow.
    virtual void ShowHostFirstPage(bool ShowWindow) = 0;

    // ---- previews
    // The guide position of the active PDF preview.
    virtual int PreviewPosition() const = 0;
    // Frees the active child window.
    virtual void ReleaseActiveChild() = 0;
    virtual void ProcessPendingMessages() = 0;
    // Makes the PDF preview of the module's result, at that section, and
    // shows it in place of the option window (its tool bars, menu state 3).
    virtual void ShowPdfPreview(TVmCustomModule& Module, int Position) = 0;
    // The same for the live grid preview; False when the program has none.
    virtual bool ShowGridPreview(TVmCustomModule& Module) = 0;
    virtual void ShowChildToolbars() = 0;

    // ---- the user and the program
    virtual void ShowPleaseWait() = 0;
    virtual void HidePleaseWait() = 0;
    virtual MessageSink& Messages() = 0;
    // Web edition or run in a browser: printing writes a PDF file.
    virtual bool WebOrBrowserRun() const = 0;
    virtual bool HostedInBrowser() const = 0;
    // "Download File Name" / "Enter file name"; nothing when cancelled.
    virtual std::optional<QString> AskDownloadFileName() = 0;
    virtual QString DatabaseDir() const = 0;
    virtual void DownloadToBrowser(const QString& FileName, const QString& ShownName, const QString& MimeType) = 0;
    virtual PrintDialogChoice RunPrintDialog(TVmCustomModule& Module) = 0;
    virtual void SetPrintActionEnabled(bool Enabled) = 0;
};

class ReportDispatch
{
public:
    explicit ReportDispatch(ReportDispatchView& view) : FView(view) { }

    // DEM_PREVIEW: wParam 0 saves and calculates first, any other previews
    // what was computed.
    void DEMPreview(qintptr WParam);
    void GRIDPreview();
    void PMDataEntry();
    // DEM_PRINT: wParam 1 prints the detail of a stress report.
    void DEMPrint(qintptr WParam);
    // The Print command.
    void FilePrint();
    // The host's save, told whether a preview asked for it.
    bool DoSaveData();

    bool PreviewStarted() const { return FPreviewStarted; }
    bool GridPreviewStarted() const { return FGridPreviewStarted; }
    bool InPrinting() const { return FInPrinting; }
    bool JustClosedPreview() const { return FJustClosedPreview; }

    // A name typed for the web edition's download: its bare file name inside
    // the database folder, ".pdf" added without an extension; empty when
    // nothing of a name is left.
    static QString DownloadFilePath(const QString& Typed, const QString& DatabaseDir);

private:
    void previewFromGridPreview();
    void previewFromHost(qintptr WParam);
    // Runs the module to the screen; True when there was anything to show.
    bool printToScreen(TVmCustomModule& Module);
    void printInWebRun(TVmCustomModule& Module, bool haveHost);
    void printOnDesktop(TVmCustomModule& Module, bool haveHost);
    // Calculates (please-wait meanwhile) and prints; False when either failed
    // (a failed calculation is said).
    bool calculateAndPrint(TVmCustomModule& Module, TReportDest Dest, const QString& FileName, bool Color);

    ReportDispatchView& FView;
    bool FPreviewStarted = false;
    bool FGridPreviewStarted = false;
    bool FJustClosedPreview = false;
    bool FInPrinting = false;
    bool FPrintStressDetail = false;
};
