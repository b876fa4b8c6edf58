// TOrselReportControl, the line-oriented output engine behind every report.
// A report is a stream of items (a text with a font, style, justification,
// optional inch position and HTML tags), line ends, rules and boxes; the
// engine sends them to one destination (TReportDest): the printer, a PDF
// file, an in-memory PDF for the preview, a text, HTML, CSV or WKS file, a
// screen text list, an HTML line list or a page bitmap.  It keeps the page
// geometry, breaks pages, calls the report's page-header hook when a page is
// full, gathers preview sections and writes a warnings section.
//
//     TVmCustomReportEngine engine(QString());     // the derived engine
//     engine.ReportDest = rdFile;  engine.FileName = "/tmp/out";
//     engine.OpenOutput(poPortrait);
//     engine.WriteOutput(true, "Arial", 8, {}, jLeft, -1, -1, 0, {}, "Hello", "", "");
//     if (!engine.CloseOutput(false)) show(engine.OutputError());
//
// Positions are inches from the left and top margins; -1 keeps the pen's.
// Canvas destinations work in the canvas's device pixels (report_canvas.h).
// Opening, writing and closing never throw: a destination that cannot be
// opened or finished, or a cancelled run, makes CloseOutput answer False
// (OutputError says why), and no file of a failed run is left under the
// report's name.
//
// The columns, drawing and measures are in orsel_report_control_draw.cpp,
// warnings and preview sections in orsel_report_control_sections.cpp, the
// interim PDF series, page bitmaps and the footer switch in
// orsel_report_control_series.cpp.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <memory>

#include "core/ld_preview_list.h"
#include "core/orsel_types.h"
#include "reporting/report_canvas.h"
#include "reporting/report_environment.h"
#include "reporting/report_output_file.h"
#include "reporting/report_types.h"

class QPrinter;
class QTemporaryDir;

// The program's current printer (empty: the system's default) and the
// number of copies it makes (1 unless the print dialog chose more), which
// the print dialogs choose and every printer output starts on.
QString CurrentPrinterName();
void SetCurrentPrinterName(const QString& Name);
int CurrentPrinterCopies();
// Below 1 counts as 1.
void SetCurrentPrinterCopies(int Copies);

// The print queues as the print dialogs list them: the system's default
// first, the others in the system's order.  A system without a default
// printer still has its queues listed.
QStringList OrderedPrinterNames(const QStringList& Installed, const QString& Default);
// The installed queues, ordered as above.
QStringList InstalledPrinterNames();
// The queue a print dialog selects: Current when it is listed, else the
// first listed (the default when there is one); empty without queues.
QString PrinterToSelect(const QStringList& Listed, const QString& Current);

class TOrselReportControl
{
public:
    TOrselReportControl();
    explicit TOrselReportControl(const TReportEnvironment& environment);
    virtual ~TOrselReportControl();
    TOrselReportControl(const TOrselReportControl&) = delete;
    TOrselReportControl& operator=(const TOrselReportControl&) = delete;

    // ---- virtual operations ----
    // The data file's name for the warnings title; empty here.
    virtual QString GetDataFileName() const;
    virtual void NextPage();
    virtual void OpenOutput(TPrinterOrientation Orientation);
    // Empty here; the report engine prints its footer.
    virtual void EndPage(bool abort);
    // Called whenever an item would fall below the page.
    virtual void NewPageHeader(const pageheaderproc& SpecialHeader) = 0;
    virtual void WriteWarning(const QString& sWarning, const QString& sScreenName, int iHelpNumber);
    virtual void WriteColHeads(int iNumRows, int iNumCols, bool bParse);
    // The line height (pixels) to use for lines more lines; the engine is
    // not changed.
    virtual int ResetLineHeight(int lines, bool bNormal);
    // Finishes and closes the destination.  True when the output was
    // written completely; False when the run was cancelled, or the
    // destination could not be opened, written or finished (OutputError).
    [[nodiscard]] virtual bool CloseOutput(bool printabort);

    // ---- items, pages, page fit ----
    void WriteOutput(bool bDoWriteln, const QString& thefont, int iFontSize, TFontStyles fsStyleSet, TPageJust just,
                     double xinch, double yinch, double width, const pageheaderproc& SpecialHeader,
                     const QString& the_line, const QString& htmlstart, const QString& htmlend);
    void WriteOutputColor(bool bDoWriteln, const QString& thefont, int iFontSize, TFontStyles fsStyleSet,
                          TPageJust just, double xinch, double yinch, double width, TColor TextColor, TColor FillColor,
                          const pageheaderproc& SpecialHeader, const QString& the_line, const QString& htmlstart,
                          const QString& htmlend);
    // Whether check more lines fit on the page; iAltLineCount -1 means the
    // current line.
    bool ThisManyPageLines(int iAltLineCount, int check);
    void NoSpecialHeader() { }
    // Moves the pen of the canvas to those pixels.
    void PositionItem(int x, int y);

    // ---- preview sections and result streams ----
    void NewScreenSection(const QString& GuideTitle, int helpnum, int iParentPageNumber, int iCategoryNumber,
                          bool bReplaceExistingSection);
    void AdvanceScreenPreviewSection();
    // The sections the open output was given at any destination: the
    // pages a report prints begin one each, so a run that named none
    // printed no page of its own.
    int SectionsStarted() const { return FiSectionsStarted; }
    void ClearOutputStreams();
    // The in-memory PDF of rdPDFScreen (owned by the engine), to be taken
    // after closing.
    QBuffer& GetScreenResultAsStream() { return FScreenResultStream; }
    QStringList& GetScreenResultAsStringList() { return FScreenResultList; }
    int GetFancyScreenPageNo() const { return 0; }
    TLdPreviewList& PreviewSectionList() { return FPreviewSectionList; }
    const QStringList& ReportContents() const { return FReportContents; }
    QStringList& ReportContents() { return FReportContents; }
    // Why the last run did not finish; empty after a complete or cancelled run.
    const QString& OutputError() const { return FsOutputError; }

    // ---- columns, drawing and measures ----
    void ClearColInfo();
    static QString SpaceToUnderscore(const QString& sTemp);
    void DrawLine(double xstart, double ystart, double xend, int yup, int pwidth);
    void DrawBox(double xstart, double ystart, double xend, double yend, int pwidth);
    void DrawBox(QPoint TopLeft, QPoint BottomRight, int pwidth);
    void DrawBox(QPoint TopLeft, double Width, double Height, int PWidth);
    void FillBox(QPoint TopLeft, double Width, double Height, int BorderPWidth, TColor FillColor);
    void DrawVertLine(double xstart, double ystart, double yend, double OptionalVertLineHeight, int pwidth);
    void DrawImage(const QRect& PrintArea, const QImage& Image);
    void DrawLineCenterText(double xstart, double ystart, double xend, int yup, int pwidth, int iStartCh, int iColSpan,
                            TFontStyles fsStyle, const QString& sTemp);
    void PrintRTFText(const QByteArray& RTFText);
    bool PrintingToCanvas() const;
    int ActiveCanvasPixelsPerInch() const;
    TReportCanvas* GetActiveCanvas() { return FCanvas.get(); }
    QPoint GetCurrentPosition() const;
    double GetHorizPosInch() const;
    double GetVertPosInch() const;
    double GetLineHeight() const;
    double GetPaperHeight() const;
    double GetReportWidthInch() const;
    double GetReportHeightInch() const;
    int GetReportWidthPixels() const;
    int GetReportHeightPixels() const;
    int GetPageWidthPixels() const;
    int GetPageHeightPixels() const;
    double GetStringWidthInch(const QString& sText);
    double GetStringHeightInch(const QString& sText);
    void MoveToInchPos(double rXInch, double rYInch);
    void MoveToTopOfPage();
    void MoveHorizLines(double rLines);
    // The next line of sMemo from iChar (characters already taken) that fits
    // the line width; iChar moves past it.  Never answers an empty line
    // while text remains: a word wider than the line is split.
    QString GetMemoLine(const QString& sMemo, int& iChar, double LineWidthInches);
    void AdjBottomMargin(int lines);

    // ---- PDF file series, bitmaps, footer switch ----
    void StartPDFFileSeries();
    QString GetNextInterimPDFFileName();
    QString GetPrevInterimPDFFileName();
    void SetPDFInputFile(const QString& sSourceFileName);
    // Copies the last interim file to the final name and removes the
    // series' files.  False (with the message shown) when the document
    // could not be put in place.
    bool FinishPDFFileSeries();
    // A report file just written: opened with its desktop application when
    // open is set; when nothing opened it, the user is told where it is.
    void AnnounceFinishedFile(const QString& fileName, bool open) const;
    void SetPDFAutoLaunch(bool bValue) { FbPDFAutoLaunch = bValue; }
    bool PDFAutoLaunch() const { return FbPDFAutoLaunch; }
    const QString& PDFInputFile() const { return FsPDFInputFile; }
    std::unique_ptr<QImage> GetBMPOutputImage() const;
    std::unique_ptr<QImage> GetCroppedBMPOutputImage() const;
    void TurnOnFooter();
    void TurnOffFooter();
    bool bPrintFooter() const { return FbPrintFooter; }
    int iNumFooterLines() const { return FiNumFooterLines; }

    static QString DeleteIllegalFileNameChars(const QString& fname);

    // The printer of rdPrinter; a print-options dialog chooses it and its
    // copies before the output is opened.
    QPrinter& Printer();

    // ---- state ----
    int PageLine() const { return FiPageLine; }
    const QString& OutputLine() const { return FsOutputLine; }
    const TReportEnvironment& Environment() const { return FEnvironment; }

    TReportDest ReportDest = rdNone;
    QString FileName;
    QString FileOutFolder;
    bool bAppendFile = false;
    bool CancelPrint = false;
    QString ReportName;
    QString ReportDate;
    QString PlanDesc;
    int ReportWidth = 80;
    QString sFont;
    QString MainFont;
    QString HeadingFont;
    int iFontSize = 8;
    TFontStyles FontStyleHeading;
    bool bFixedFont = false;
    QString SpecialFontName;
    TReportFont InternalFont;
    double TopMargin = 0.5;
    double LeftMargin = 0.5;
    double BottomMargin = 0.5;
    double RightMargin = 0.5;
    int FiTopMargin = 0;
    int FiLeftMargin = 0;
    int FiBottomMargin = 0;
    int FiRightMargin = 0;
    double PageHeightInch = 0.0;
    int LineHeight = 0;
    int MaxPgLine = 60;
    int PageNum = 0;
    int iLineCount = 0;
    int FiPrinterPageHeight = 0;
    int FiPDFPageWidth = 0;
    int FiPDFPageHeight = 0;
    int FiPDFPixelsPerInch = 0;
    int FiBMPPageWidth = 0;
    int FiBMPPageHeight = 0;
    int FiBMPPixelsPerInch = 0;
    int FiBMPMaxXPos = 0;
    int FiBMPMaxYPos = 0;
    bool PrintHeadings = false;
    bool PrintBanner = false;
    pageheaderproc AlternativeBannerProcedure;
    bool Warnings = false;
    bool WarningsAllowed = true;
    int WarningsPageCount = 0;
    QString FsPreviewSectionDesc;
    QString FsPreviewPrevSectionDesc;
    int FiPreviewSectionHelp = 0;
    int FiPreviewCategoryNumber = 0;
    int FiSectionsStarted = 0;
    QString HtmlServer;
    bool bPrintPDF = false;
    bool bPrintInColor = false;
    bool bPrintToFit = false;
    bool UseExternalPDFStream = false;
    // Where rdPDFScreen writes its document while UseExternalPDFStream is
    // set (not owned); with none, the engine's own document goes nowhere
    // and the screen result stream is left to the caller.
    QIODevice* ExternalPDFStream = nullptr;
    TColInfo ColInfo;
    bool ThisManyPageLinesEnabled = true;

protected:
    // The canvas of a printer, PDF or bitmap destination while open.
    bool HasCanvas() const { return FCanvas != nullptr; }
    TReportCanvas& Canvas() { return *FCanvas; }
    // Destination groups.
    bool IsPdfDest() const { return ReportDest == rdPDFFile || ReportDest == rdPDFScreen; }
    bool IsFileDest() const;
    bool IsHtmlDest() const { return ReportDest == rdHtmlFile || ReportDest == rdHtmlList; }
    // The page height in pixels of the printer, PDF or bitmap page.
    int CanvasPageHeight() const;
    int CanvasPageWidth() const;
    // Trunc(inches x ppi) for the active canvas.
    int InchToPixels(double inches) const;
    // The pen width of a rule: printer pixels as they are, PDF and bitmap
    // pixels scaled from 600ths of an inch (boxPdfOnly: the bitmap keeps
    // them, as boxes and vertical rules do).
    int RulePenWidth(int pwidth, bool scaleBitmap) const;
    void DrawClosedPath(int x0, int y0, int x1, int y1, int penWidth);
    // Writes an item whose HTML is already markup (an empty text between
    // the tags); used where a value keeps its line-break tags.
    void WriteMarkup(bool bDoWriteln, const QString& markup, const QString& htmlend);
    // Shows text in an information box, when the environment has boxes.
    void ShowInformation(const QString& text) const;
    // Records a failure of the run; the first one is kept.
    void FailOutput(const QString& error);
    // The report engine's heading rows differ from the base's in three
    // points (no HTML tags, no "</tr>", canvas centring on printer and PDF
    // only); engineVariant selects them.
    void WriteColHeadsRows(int iNumRows, int iNumCols, bool engineVariant);
    void SplitLongHeadings(int iNumRows, int iNumCols);
    // The rule of 5.110 for positioning an item on a canvas.
    void PositionItem(TPageJust just, double xinch, double yinch, double width, const pageheaderproc& SpecialHeader,
                      QString& text);
    void EndLine();
    void ResetPageLine() { FiPageLine = 0; }

    TReportEnvironment FEnvironment;
    bool FbPrintFooter = false;
    int FiNumFooterLines = 0;

private:
    void OpenPrinter(TPrinterOrientation Orientation);
    void OpenPdf(TPrinterOrientation Orientation);
    void OpenBitmap(TPrinterOrientation Orientation);
    void OpenFile();
    // Margins in pixels, pen at the top, line height from pageHeight.
    void SetUpCanvasGeometry(int ppi, int pageHeight);
    bool ClosePdf();
    void CloseLastPreviewSection();
    void WriteToDestination(const QString& text, const QString& htmlstart, const QString& htmlend);
    QString CsvCell(const QString& text) const;
    void WriteWarningsTitle(int iHelpNumber);
    void WriteWarningLines(const QString& sWarning, const QString& sScreenName);
    QString InterimPDFFileName(int number) const;

    std::unique_ptr<TReportCanvas> FCanvas;
    TReportOutputFile FOutputFile;
    bool FbFileOpen = false;
    bool FbOutputFailed = false;
    QString FsOutputError;
    int FiPageLine = 0;
    QString FsOutputLine;
    QBuffer FScreenResultStream;
    QStringList FScreenResultList;
    QStringList FReportContents;
    TLdPreviewList FPreviewSectionList;
    // The document of a PDF destination while it is written, when it is
    // joined to an input file or goes nowhere.
    QBuffer FPdfPages;
    QString FsRunPDFInputFile;
    std::unique_ptr<QPrinter> FPrinter;
    QImage FPageBitmap;
    // PDF file series.
    QString FsPDFInputFile;
    bool FbPDFAutoLaunch = true;
    int FiInterimPDFFileCount = 0;
    QString FsInterimPDFFileName;
    QString FsFinalPDFFileName;
    std::unique_ptr<QTemporaryDir> FInterimFolder;
    QStringList FInterimFiles;
};
