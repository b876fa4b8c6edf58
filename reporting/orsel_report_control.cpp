/*
 * Turns one report into a printed document, a PDF, a page image, a text, HTML or CSV file, or
 * lines held in memory, as ReportDest selects. OpenOutput resets the run's state and prepares that
 * destination, WriteOutput sends each item to the canvas or through WriteToDestination, EndLine
 * ends the row, and CloseOutput commits or discards the result. Canvas pages are measured in
 * pixels from the pen position, text and HTML file pages in lines. A failed opening sets
 * CancelPrint, which turns later writes into no-ops until CloseOutput reports the failure and
 * clears the flag.
 */
#include "reporting/orsel_report_control.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "core/general_utilities.h"
#include "platform/pdf/pdf_assembler.h"
#include "platform/system/message_sink.h"
#include "platform/system/long_run.h"
#include "platform/text/delphi_text.h"
#include "reporting/print_progress.h"
#include "reporting/report_texts.h"

namespace {

const QString kTxtExt = QStringLiteral(".TXT");
const QString kWksExt = QStringLiteral(".WKS");
const QString kHtmlExt = QStringLiteral(".HTML");
const QString kCsvExt = QStringLiteral(".CSV");
const QString kPdfExt = QStringLiteral(".PDF");
const QChar kThousandSeparator = QLatin1Char(',');

// The name with the destination's extension when it has none.  Only the
// file's own name is looked at: a dot in a folder name is no extension.
QString WithDefaultExtension(const QString& name, const QString& extension)
{
    // "q3.old/summary" becomes "q3.old/summary.TXT" for a text report, while "summary.dat" keeps
    // the ending it was given.
    return QFileInfo(name).fileName().contains(QLatin1Char('.')) ? name : name + extension;
}

// Whether an item's text is the missing-value marker, also when written
// with thousands separators or followed by a percent sign.
bool IsMissingValueText(const QString& text)
{
    // This cheap test spares ordinary texts the copy and the parse below. It looks at the raw
    // text, so the three digits must stand together with no separator between them.
    if (!text.contains(QLatin1String("647")))
        return false;
    QString number = text;
    number.remove(kThousandSeparator).remove(QLatin1Char('%'));
    bool ok = false;
    // A failed parse also yields 0, so ok has to be tested along with the value. The comparison is
    // exact: a number merely close to the marker is printed as a number.
    const double value = number.trimmed().toDouble(&ok);
    return ok && value == MissingValueMarker;
}

} // namespace

TOrselReportControl::TOrselReportControl() : TOrselReportControl(ProgramReportEnvironment())
{ }

TOrselReportControl::TOrselReportControl(const TReportEnvironment& environment) : FEnvironment(environment)
{
    sFont = MainFont = HeadingFont = kDefaultFontName;
    InternalFont.Name = kDefaultFontName;
}

TOrselReportControl::~TOrselReportControl()
{
    // A canvas left open ends its document into the streams and files
    // below, so it goes before them.
    FCanvas.reset();
}

QString TOrselReportControl::GetDataFileName() const
{
    return QString();
}

void TOrselReportControl::EndPage(bool)
{ }

namespace {
// The static lives inside the function, so it is built on first use and shared by every report
// control in the process. The copy count below works the same way.
QString& currentPrinterName()
{
    static QString name;
    return name;
}

int& currentPrinterCopies()
{
    static int copies = 1;
    return copies;
}
} // namespace

QString CurrentPrinterName()
{
    return currentPrinterName();
}

void SetCurrentPrinterName(const QString& Name)
{
    currentPrinterName() = Name;
}

int CurrentPrinterCopies()
{
    return currentPrinterCopies();
}

void SetCurrentPrinterCopies(int Copies)
{
    // Zero and negative counts are stored as 1, so the printer is never asked for fewer than one
    // copy.
    currentPrinterCopies() = std::max(Copies, 1);
}

QStringList OrderedPrinterNames(const QStringList& Installed, const QString& Default)
{
    QStringList ordered = Installed;
    // With A, B, C installed and B as default the result is B, A, C. A default that is not
    // installed removes nothing and leaves the order alone, and a default listed twice ends up in
    // front once.
    if (ordered.removeAll(Default) > 0)
        ordered.prepend(Default);
    return ordered;
}

QStringList InstalledPrinterNames()
{
    return OrderedPrinterNames(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
}

QString PrinterToSelect(const QStringList& Listed, const QString& Current)
{
    if (!Current.isEmpty() && Listed.contains(Current))
        return Current;
    // value(0) gives an empty string for an empty list, where indexing would be out of range.
    // Callers must therefore expect an empty name when no printer is listed.
    return Listed.value(0);
}

QPrinter& TOrselReportControl::Printer()
{
    // The printer is built on first request and then reused. The chosen name and copy count are
    // read only at that moment, so a later SetCurrentPrinterName does not reach a printer that
    // already exists.
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!CurrentPrinterName().isEmpty())
            FPrinter->setPrinterName(CurrentPrinterName());
        FPrinter->setCopyCount(CurrentPrinterCopies());
    }
    return *FPrinter;
}

bool TOrselReportControl::IsFileDest() const
{
    // PDF files are left out although they too end up in FOutputFile, because their content comes
    // from a canvas and not from written text.
    return ReportDest == rdFile || ReportDest == rdWKSFile || ReportDest == rdHtmlFile || ReportDest == rdCSVFile;
}

bool TOrselReportControl::PrintingToCanvas() const
{
    // This judges by destination alone. It stays true when the canvas could not be created, so
    // code that draws must still check for a canvas.
    return ReportDest == rdPrinter || ReportDest == rdFancyScreen || ReportDest == rdPDFFile ||
        ReportDest == rdPDFScreen || ReportDest == rdBMPCanvas;
}

void TOrselReportControl::ShowInformation(const QString& text) const
{
    if (FEnvironment.Messages)
        FEnvironment.Messages->information(text);
}

void TOrselReportControl::FailOutput(const QString& error)
{
    // Only the first error text is kept, since later failures are often just consequences of it.
    // The flag stays set until the next OpenOutput.
    if (!FbOutputFailed)
        FsOutputError = error;
    FbOutputFailed = true;
}

void TOrselReportControl::AnnounceFinishedFile(const QString& fileName, bool open) const
{
    // The notice is skipped only when the document was really opened. A missing callback, or one
    // that returns false, falls through to it, so the user still learns where the file is.
    if (open && FEnvironment.OpenDocument && FEnvironment.OpenDocument(fileName))
        return;
    // The file is written: the progress window goes before the notice comes.
    if (FEnvironment.Progress)
        FEnvironment.Progress->HideProgress();
    ShowInformation(Format(LdTranslate(kReportFileWritten), {QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())}));
}

// ---- Opening ----

void TOrselReportControl::OpenOutput(TPrinterOrientation Orientation)
{
    ThisManyPageLinesEnabled = true;
    if (ReportDest == rdNone)
        return;
    FiPageLine = 0;
    FOutputFile.Discard();
    FCanvas.reset();
    FbFileOpen = false;
    FbOutputFailed = false;
    FsOutputError.clear();
    FsOutputLine.clear();
    Warnings = false;
    WarningsPageCount = 0;
    WarningsAllowed = true;
    PrintHeadings = true;
    PrintBanner = true;
    bFixedFont = false;
    CancelPrint = false;
    AlternativeBannerProcedure = nullptr;
    ClearOutputStreams();
    FPreviewSectionList.Clear();
    FiSectionsStarted = 0;
    FsPreviewSectionDesc.clear();
    FiPrinterPageHeight = 0;
    // The in-memory lists, rdScreen and rdHtmlList, need nothing opened: EndLine appends their
    // finished lines directly.
    switch (ReportDest) {
    case rdPrinter:
        OpenPrinter(Orientation);
        break;
    case rdPDFFile:
    case rdPDFScreen:
        OpenPdf(Orientation);
        break;
    case rdBMPCanvas:
        OpenBitmap(Orientation);
        break;
    case rdFile:
    case rdWKSFile:
    case rdHtmlFile:
    case rdCSVFile:
        OpenFile();
        break;
    default:
        break;
    }
}

void TOrselReportControl::SetUpCanvasGeometry(int ppi, int pageHeight)
{
    // Margins are given in inches and cut down to whole pixels: 0.5 inch at 96 pixels per inch is
    // 48.
    FiTopMargin = int(Trunc(ppi * TopMargin));
    FiLeftMargin = int(Trunc(ppi * LeftMargin));
    FiBottomMargin = int(Trunc(ppi * BottomMargin));
    FiRightMargin = int(Trunc(ppi * RightMargin));
    FCanvas->MoveTo(FiLeftMargin, FiTopMargin);
    // Guards the divisions below against a line limit of zero or less.
    const int maxLines = MaxPgLine > 0 ? MaxPgLine : 1;
    if (PageHeightInch != 0.0)
        LineHeight = int(Trunc(PageHeightInch * ppi)) / maxLines;
    else
        LineHeight = (pageHeight - FiTopMargin - FiBottomMargin) / maxLines;
    FontStyleHeading = TFontStyles(fsBold) | fsItalic;
}

void TOrselReportControl::OpenPrinter(TPrinterOrientation Orientation)
{
    QPrinter& printer = Printer();
    printer.setDocName(FileName.isEmpty() ? ReportName : FileName);
    printer.setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setResolution(FEnvironment.PrinterPixelsPerInch);
    TCanvasRequest request;
    request.Dest = rdPrinter;
    request.Printer = &printer;
    request.PixelsPerInch = FEnvironment.PrinterPixelsPerInch;
    // Letter size in pixels: at 300 per inch this is 2550 by 3300, and landscape swaps the two.
    const QSize letter(int(Round(8.5 * request.PixelsPerInch)), int(Round(11.0 * request.PixelsPerInch)));
    request.PageSize = Orientation == poLandscape ? letter.transposed() : letter;
    QString error;
    FCanvas = FEnvironment.CanvasFactory(request, error);
    // CancelPrint makes the WriteOutput and NextPage calls that follow return at once, so the
    // report code can run to its end without checking for a canvas. The other openers rely on the
    // same flag.
    if (!FCanvas) {
        FailOutput(Format(LdTranslate(kUnableToPrint), {error}));
        CancelPrint = true;
        return;
    }
    // This has to come before SetUpCanvasGeometry, which divides the page height by MaxPgLine to
    // get the line height.
    if (Orientation == poLandscape)
        MaxPgLine = 45;
    // Height and resolution are read back from the canvas instead of taken from the request, so
    // the layout follows what the device really offers.
    FiPrinterPageHeight = FCanvas->PageSize().height();
    SetUpCanvasGeometry(FCanvas->PixelsPerInch(), FiPrinterPageHeight);
    bPrintPDF = false;
    FbFileOpen = true;
}

void TOrselReportControl::OpenPdf(TPrinterOrientation Orientation)
{
    const int ppi = FEnvironment.ScreenPixelsPerInch;
    FiPDFPixelsPerInch = ppi;
    FiPDFPageWidth = int(Round(8.5 * ppi));
    FiPDFPageHeight = int(Round(11.0 * ppi));
    if (Orientation == poLandscape)
        std::swap(FiPDFPageWidth, FiPDFPageHeight);
    FbPDFAutoLaunch = ReportDest == rdPDFFile;
    // The input file is noted for this run only if it exists now. CloseOutput clears
    // FsPDFInputFile before ClosePdf runs, so the joining there depends on this copy.
    FsRunPDFInputFile = QFile::exists(FsPDFInputFile) ? FsPDFInputFile : QString();
    // The buffer must be closed before its data is replaced, because QBuffer ignores setData while
    // it is open. Otherwise pages of the previous report would remain.
    FPdfPages.close();
    FPdfPages.setData(QByteArray());
    FPdfPages.open(QIODevice::WriteOnly);
    // The buffer is the default because pages that must follow an input file have to be complete
    // before they can be joined. Without an input file the branches below point the canvas
    // straight at the final target.
    QIODevice* out = &FPdfPages;
    QString error;
    if (ReportDest == rdPDFFile) {
        // The file is opened even when the pages go to the buffer first, so a path that cannot be
        // written stops the report here and not after all pages are drawn.
        if (!FOutputFile.Open(WithDefaultExtension(FileName, kPdfExt), false, error)) {
            ShowInformation(LdTranslate(kUnableToCreatePdf));
            FailOutput(LdTranslate(kUnableToCreatePdf) + QLatin1Char(' ') + error);
            CancelPrint = true;
            return;
        }
        if (FsRunPDFInputFile.isEmpty())
            out = FOutputFile.Device();
    } else if (UseExternalPDFStream) {
        if (ExternalPDFStream && FsRunPDFInputFile.isEmpty())
            out = ExternalPDFStream;
    } else {
        FScreenResultStream.open(QIODevice::WriteOnly);
        if (FsRunPDFInputFile.isEmpty())
            out = &FScreenResultStream;
    }
    TCanvasRequest request;
    request.Dest = ReportDest;
    request.PageSize = QSize(FiPDFPageWidth, FiPDFPageHeight);
    request.PixelsPerInch = ppi;
    request.PdfOut = out;
    request.PdfInfo = {ReportName, kPdfAuthor};
    FCanvas = FEnvironment.CanvasFactory(request, error);
    if (!FCanvas) {
        ShowInformation(LdTranslate(kUnableToCreatePdf));
        FailOutput(LdTranslate(kUnableToCreatePdf) + QLatin1Char(' ') + error);
        CancelPrint = true;
        return;
    }
    if (Orientation == poLandscape)
        MaxPgLine = 45;
    SetUpCanvasGeometry(ppi, FiPDFPageHeight);
    bPrintPDF = true;
    FbFileOpen = ReportDest == rdPDFFile;
}

void TOrselReportControl::OpenBitmap(TPrinterOrientation Orientation)
{
    const int ppi = FEnvironment.ScreenPixelsPerInch;
    FiBMPPixelsPerInch = ppi;
    FiBMPMaxXPos = 0;
    FiBMPMaxYPos = 0;
    FiBMPPageWidth = int(Round(8.5 * ppi));
    FiBMPPageHeight = int(Round(11.0 * ppi));
    if (Orientation == poLandscape)
        std::swap(FiBMPPageWidth, FiBMPPageHeight);
    FPageBitmap = QImage(FiBMPPageWidth, FiBMPPageHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the page must be painted white before anything is
    // drawn on it.
    FPageBitmap.fill(Qt::white);
    TCanvasRequest request;
    request.Dest = rdBMPCanvas;
    request.PageSize = FPageBitmap.size();
    request.PixelsPerInch = ppi;
    // The canvas draws into this member directly. FPageBitmap must not be replaced while the
    // canvas is alive.
    request.Bitmap = &FPageBitmap;
    QString error;
    FCanvas = FEnvironment.CanvasFactory(request, error);
    if (!FCanvas) {
        FailOutput(error);
        CancelPrint = true;
        return;
    }
    if (Orientation == poLandscape)
        MaxPgLine = 45;
    SetUpCanvasGeometry(ppi, FiBMPPageHeight);
}

void TOrselReportControl::OpenFile()
{
    // The order must match the index computed below. CSV is the fallthrough case, which holds
    // because OpenOutput calls this method for these four destinations only.
    static const QString* const extensions[] = {&kTxtExt, &kWksExt, &kHtmlExt, &kCsvExt};
    const int index = ReportDest == rdFile ? 0 : ReportDest == rdWKSFile ? 1 : ReportDest == rdHtmlFile ? 2 : 3;
    QString error;
    if (!FOutputFile.Open(WithDefaultExtension(FileName, *extensions[index]), bAppendFile, error)) {
        FReportContents << kOpenOutputException + error + QStringLiteral("] ") +
                Format(LdTranslate(kFileNamed), {FileOutFolder + FileName});
        FailOutput(Format(LdTranslate(kUnableToWriteFile), {FOutputFile.FileName(), error}));
        CancelPrint = true;
        return;
    }
    FbFileOpen = true;
}

// ---- Items ----

void TOrselReportControl::WriteOutput(bool bDoWriteln, const QString& thefont, int iFontSize, TFontStyles fsStyleSet,
                                      TPageJust just, double xinch, double yinch, double width,
                                      const pageheaderproc& SpecialHeader, const QString& the_line,
                                      const QString& htmlstart, const QString& htmlend)
{
    if (CancelPrint)
        return;
    QString text = IsMissingValueText(the_line) ? LdTranslate(kNotAvailable) : the_line;
    if (ReportDest == rdNone)
        return;
    // Only canvas output breaks pages by itself here. The break comes before InternalFont is
    // filled, since a header written through this same method would overwrite the font of the
    // waiting item.
    if (PrintingToCanvas() && !ThisManyPageLines(-1, 1))
        NewPageHeader(SpecialHeader);
    if (PrintingToCanvas()) {
        InternalFont.Style = fsStyleSet;
        InternalFont.Size = iFontSize;
        // SpecialFontName replaces the caller's font for a single item and is cleared once that
        // item has been positioned. Fixed-font mode overrides the name again, and takes one point
        // off the size only if no special font was set.
        InternalFont.Name = SpecialFontName.isEmpty() ? thefont : SpecialFontName;
        if (bFixedFont) {
            InternalFont.Name = kFixedFontName;
            if (SpecialFontName.isEmpty())
                InternalFont.Size = iFontSize - 1;
        }
    }
    if (HasCanvas()) {
        FCanvas->SetFont(InternalFont);
        // Fixed-font text lines up by its own spaces. PositionItem would trim them and move the
        // pen, so such text is drawn untouched where the pen stands.
        if (!bFixedFont)
            PositionItem(just, xinch, yinch, width, SpecialHeader, text);
        SpecialFontName.clear();
        // The pen is read only now because PositionItem has just moved it, possibly to a new page.
        const QPoint pen = FCanvas->PenPos();
        FCanvas->TextOut(pen.x(), pen.y(), text);
        FsOutputLine += text;
        if (ReportDest == rdBMPCanvas) {
            // Records how far the drawing reaches to the right and down, as the largest pen
            // position seen after any item.
            FiBMPMaxXPos = std::max(FiBMPMaxXPos, FCanvas->PenPos().x());
            FiBMPMaxYPos = std::max(FiBMPMaxYPos, FCanvas->PenPos().y());
        }
    } else {
        WriteToDestination(text, htmlstart, htmlend);
    }
    if (bDoWriteln)
        EndLine();
}

void TOrselReportControl::WriteToDestination(const QString& text, const QString& htmlstart, const QString& htmlend)
{
    switch (ReportDest) {
    case rdHtmlFile:
    case rdHtmlList: {
        // Item texts are data (farm names, titles, criteria): only the
        // caller's tags are markup.
        const QString item = htmlstart + TrimString(text).toHtmlEscaped() + htmlend;
        FsOutputLine += item;
        if (ReportDest == rdHtmlFile)
            FOutputFile.Write(item);
        break;
    }
    case rdFile:
        FsOutputLine += text;
        FOutputFile.Write(text);
        break;
    case rdCSVFile:
        // Each item brings its own comma, so an empty item still holds its column and a row ends
        // with a trailing comma.
        FOutputFile.Write(CsvCell(text) + QLatin1Char(','));
        break;
    default:
        FsOutputLine += text;
        break;
    }
}

// A CSV field: thousands separators leave numbers only; a field holding a
// separator, quote or line break is quoted (RFC 4180); a text that a
// spreadsheet would take for a formula is marked as text.
QString TOrselReportControl::CsvCell(const QString& text) const
{
    QString number = text;
    number.remove(kThousandSeparator);
    const QString trimmed = number.trimmed();
    bool isNumber = false;
    trimmed.toDouble(&isNumber);
    // The percent sign is cut off for the test only. "1,200%" counts as a number and is returned
    // as "1200%", without its separator but with its sign.
    if (!isNumber && trimmed.endsWith(QLatin1Char('%')))
        trimmed.chopped(1).trimmed().toDouble(&isNumber);
    if (isNumber)
        return number;
    // Anything that is not a number starts again from the original text, so the comma in "Corn,
    // dry" survives and the field is quoted below.
    QString cell = text;
    // "=" and "@" open a formula; a sign does when a value or a name
    // follows it ("-  %", a zero shown as a dash, stays as it is).
    static const QRegularExpression formula(QStringLiteral("^\\s*([=@]|[+-]\\s*[\\w(=@])"));
    // Plain negative numbers such as -5 have already been returned above. What arrives here is
    // other text, so "-B2" gets an apostrophe in front.
    if (formula.match(text).hasMatch())
        cell.prepend(QLatin1Char('\''));
    // Quoting comes last, so that an apostrophe added above falls inside the quotes. Quotes within
    // the text are doubled: 5" pipe becomes "5"" pipe".
    if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n')) ||
        cell.contains(QLatin1Char('\r')))
        cell = QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return cell;
}

void TOrselReportControl::EndLine()
{
    if (HasCanvas()) {
        // The next line is counted from the pen's present height. After an item placed with its
        // own yinch, the following lines continue from there and not from the line before it.
        FCanvas->MoveTo(FiLeftMargin, FCanvas->PenPos().y() + LineHeight);
    } else {
        switch (ReportDest) {
        case rdFile:
        case rdHtmlFile:
            FOutputFile.Write(QStringLiteral("\n"));
            break;
        case rdCSVFile:
            FOutputFile.Write(QStringLiteral("\r\n"));
            break;
        case rdScreen:
            FScreenResultList << FsOutputLine;
            break;
        case rdHtmlList:
            FReportContents << FsOutputLine;
            break;
        default:
            break;
        }
    }
    FsOutputLine.clear();
    // The count runs for canvas output as well, but ThisManyPageLines uses it only for text and
    // HTML files.
    ++FiPageLine;
    LongRun::Yield();
}

void TOrselReportControl::WriteMarkup(bool bDoWriteln, const QString& markup, const QString& htmlend)
{
    // The markup travels as htmlstart with an empty item text, which keeps it from being escaped.
    // Destinations without HTML ignore it and see an empty item, though bDoWriteln still ends
    // their line.
    WriteOutput(bDoWriteln, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), markup, htmlend);
}

void TOrselReportControl::PositionItem(TPageJust just, double xinch, double yinch, double width,
                                       const pageheaderproc& SpecialHeader, QString& text)
{
    // The caller's text is changed in place, so what WriteOutput draws is exactly what is measured
    // here.
    text = TrimString(text);
    const QPoint pen = FCanvas->PenPos();
    // The value -1 means "stay at the pen" for either coordinate. Other values are inches from the
    // left and top margins, not from the paper's edge.
    int x = xinch != -1 ? FiLeftMargin + InchToPixels(xinch) : pen.x();
    int y = yinch != -1 ? FiTopMargin + InchToPixels(yinch) : pen.y();
    // A position below the printable area moves the item to the top of a new page. Its x was
    // worked out before the break, so it stays in its column.
    if (y > CanvasPageHeight() - FiBottomMargin) {
        NewPageHeader(SpecialHeader);
        y = FiTopMargin;
    }
    // The canvas is checked again because the header callback has run in between.
    if (!FCanvas)
        return;
    switch (just) {
    case jLeft:
        FCanvas->MoveTo(x, y);
        break;
    case jRight:
        // For right alignment x is the right edge: with x at 500 and a text 120 pixels wide,
        // drawing starts at 380.
        FCanvas->MoveTo(x - FCanvas->TextWidth(text), y);
        break;
    case jCenter:
        // A text of 120 pixels in a width of 300 is shifted by 90. If the text is wider than the
        // field the shift turns negative and it sticks out equally on both sides.
        FCanvas->MoveTo(x + int(Trunc((InchToPixels(width) - FCanvas->TextWidth(text)) / 2.0)), y);
        break;
    }
}

void TOrselReportControl::PositionItem(int x, int y)
{
    // Unlike the overload above, this takes pixels from the page's own corner, adds no margin and
    // never breaks the page.
    if (FCanvas)
        FCanvas->MoveTo(x, y);
}

void TOrselReportControl::WriteOutputColor(bool bDoWriteln, const QString& thefont, int iFontSize,
                                           TFontStyles fsStyleSet, TPageJust just, double xinch, double yinch,
                                           double width, TColor TextColor, TColor FillColor,
                                           const pageheaderproc& SpecialHeader, const QString& the_line,
                                           const QString& htmlstart, const QString& htmlend)
{
    // Colour needs a canvas, and on a printer also bPrintInColor. Everything else gets the plain
    // item, so callers need not ask first.
    const bool colour = HasCanvas() && (ReportDest != rdPrinter || bPrintInColor);
    if (!colour) {
        WriteOutput(bDoWriteln, thefont, iFontSize, fsStyleSet, just, xinch, yinch, width, SpecialHeader, the_line,
                    htmlstart, htmlend);
        return;
    }
    // A full page breaks before the colours are set, so that the new page's
    // header is not drawn in them and the band lands beside the item.
    if (!CancelPrint && !ThisManyPageLines(-1, 1))
        NewPageHeader(SpecialHeader);
    if (!FCanvas)
        return;
    // The band reaches 0.05 inch past the side the text is aligned to. With xinch 3 and width 1 it
    // runs from 2 to 3.05 for right-aligned items and from 2.95 to 4 for the others.
    const double bandStart = just == jRight ? xinch - width : xinch - 0.05;
    const double bandEnd = just == jRight ? xinch + 0.05 : xinch + width;
    const QColor savedBrush = FCanvas->BrushColor;
    const QColor savedFont = FCanvas->FontColor;
    // TColor keeps red in its lowest byte, then green, then blue: 0x0000FF is pure red.
    const auto toColor = [](TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); };
    // Zero means "leave as it is" for both colours, so passing black keeps the canvas's current
    // font colour.
    if (TextColor != 0)
        FCanvas->FontColor = toColor(TextColor);
    if (FillColor != 0) {
        const int ppi = ActiveCanvasPixelsPerInch();
        const int left = int(Trunc(ppi * (LeftMargin + bandStart)));
        const int right = int(Trunc(ppi * (LeftMargin + bandEnd)));
        const int top = FCanvas->PenPos().y();
        FCanvas->BrushColor = toColor(FillColor);
        // A QRect built from two points includes both corners, hence the extra 1 taken off. A line
        // height of 16 gives a band 13 pixels high. It is filled before the text is written, which
        // would otherwise be covered.
        FCanvas->FillRect(QRect(QPoint(left, top), QPoint(right - 1, top + LineHeight - 3 - 1)), FCanvas->BrushColor);
    }
    WriteOutput(bDoWriteln, thefont, iFontSize, fsStyleSet, just, xinch, yinch, width, SpecialHeader, the_line,
                htmlstart, htmlend);
    if (FCanvas) {
        FCanvas->BrushColor = savedBrush;
        FCanvas->FontColor = savedFont;
    }
}

// ---- Pages ----

bool TOrselReportControl::ThisManyPageLines(int iAltLineCount, int check)
{
    // While the check is switched off everything fits, so no automatic page break happens.
    if (!ThisManyPageLinesEnabled)
        return true;
    switch (ReportDest) {
    case rdPrinter:
    case rdPDFFile:
    case rdPDFScreen:
    case rdBMPCanvas:
        // Without a canvas the answer is "fits", which keeps callers from starting a new page on
        // something that does not exist.
        if (!FCanvas)
            return true;
        // Reaching the limit exactly still fits. With a limit of 1008 and lines of 16 pixels, a
        // pen at 992 has room for one more line and a pen at 1008 has none.
        return FCanvas->PenPos().y() + LineHeight * check <= CanvasPageHeight() - FiBottomMargin;
    case rdFile:
    case rdHtmlFile: {
        const int line = iAltLineCount == -1 ? FiPageLine : iAltLineCount;
        return line + check <= MaxPgLine;
    }
    case rdNone:
        return false;
    default:
        return true;
    }
}

void TOrselReportControl::NextPage()
{
    if (CancelPrint)
        return;
    switch (ReportDest) {
    case rdPrinter:
        if (FCanvas)
            FCanvas->NewPage();
        MoveToTopOfPage();
        FiPageLine = 0;
        break;
    case rdScreen:
        FScreenResultList << QString(132, QLatin1Char('='));
        AdvanceScreenPreviewSection();
        break;
    case rdPDFFile:
    case rdPDFScreen:
        if (FCanvas)
            FCanvas->NewPage();
        MoveToTopOfPage();
        FiPageLine = 0;
        AdvanceScreenPreviewSection();
        break;
    case rdBMPCanvas:
        // The image has only one page, so the next page starts at the top of the same bitmap, and
        // nothing is cleared here.
        MoveToTopOfPage();
        FiPageLine = 0;
        break;
    default:
        break;
    }
}

// ---- Closing ----

bool TOrselReportControl::CloseOutput(bool)
{
    if (ReportDest == rdNone)
        return true;
    // Kept aside because CancelPrint is reset before the result is returned.
    const bool cancelled = CancelPrint;
    QString error;
    switch (ReportDest) {
    case rdPrinter:
        if (FCanvas) {
            if (cancelled)
                FCanvas->Abort();
            else if (!FCanvas->Finish(error))
                FailOutput(Format(LdTranslate(kUnableToPrint), {error}));
        }
        // The canvas draws on this printer, so it is released before the orientation changes.
        // Portrait is restored because the same printer object serves later reports.
        FCanvas.reset();
        Printer().setPageOrientation(QPageLayout::Portrait);
        break;
    case rdPDFScreen:
        CloseLastPreviewSection();
        [[fallthrough]];
    case rdPDFFile:
        FsPDFInputFile.clear();
        ClosePdf();
        break;
    case rdBMPCanvas:
        if (FCanvas && !FCanvas->Finish(error))
            FailOutput(error);
        FCanvas.reset();
        break;
    case rdFile:
    case rdWKSFile:
    case rdHtmlFile:
    case rdCSVFile:
        // Text files are published only by Commit. After a cancel or any recorded failure,
        // including one from opening, the output is discarded.
        if (cancelled || FbOutputFailed)
            FOutputFile.Discard();
        else if (!FOutputFile.Commit(error))
            FailOutput(Format(LdTranslate(kUnableToWriteFile), {FOutputFile.FileName(), error}));
        else
            AnnounceFinishedFile(FOutputFile.FileName(), false);
        break;
    default:
        break;
    }
    // With rdNone set, stray writes do nothing and a second CloseOutput returns true at once. The
    // bitmap destination is kept.
    if (ReportDest != rdBMPCanvas)
        ReportDest = rdNone;
    WarningsPageCount = 0;
    FbFileOpen = false;
    CancelPrint = false;
    bPrintPDF = false;
    return !cancelled && !FbOutputFailed;
}

// Ends the PDF document and puts it where it belongs: behind the pages of
// the input file when there is one, into the file or the screen stream.
bool TOrselReportControl::ClosePdf()
{
    const bool cancelled = CancelPrint;
    QString error;
    // The document is finished even after a cancel; for a file the result is then thrown away
    // further down. Finishing must come before the buffer is closed and read, or the PDF would be
    // incomplete.
    if (FCanvas && !FCanvas->Finish(error))
        FailOutput(LdTranslate(kUnableToCreatePdf) + QLatin1Char(' ') + error);
    FCanvas.reset();
    FPdfPages.close();
    QByteArray joined;
    // Decided once, before the join. A failure while joining is recorded in FbOutputFailed, which
    // is why the code below tests both.
    const bool joining = !FsRunPDFInputFile.isEmpty() && !FbOutputFailed;
    if (joining) {
        QFile input(FsRunPDFInputFile);
        PdfAssembler document;
        // The order of the two appends is the page order: the input file first, then this report.
        // The chain stops at the first step that fails.
        if (!input.open(QIODevice::ReadOnly) || !document.append(input.readAll(), &error) ||
            !document.append(FPdfPages.data(), &error) || !document.save(joined, &error))
            FailOutput(LdTranslate(kUnableToCreatePdf) + QLatin1Char(' ') + error);
    }
    FsRunPDFInputFile.clear();
    if (ReportDest == rdPDFScreen) {
        QIODevice* target = UseExternalPDFStream ? ExternalPDFStream : &FScreenResultStream;
        if (joining && target && !FbOutputFailed) {
            // The target may already be open, as OpenPdf opens the internal stream even when pages
            // are to be joined. An external one is opened only if its owner has not done so.
            if (!target->isOpen())
                target->open(QIODevice::WriteOnly);
            target->write(joined);
        }
        // Closing a QBuffer keeps its bytes, so the finished document can still be read until
        // ClearOutputStreams empties it.
        FScreenResultStream.close();
        return !FbOutputFailed;
    }
    if (cancelled || FbOutputFailed) {
        FOutputFile.Discard();
        return false;
    }
    // Without an input file the canvas has already written into FOutputFile, so there is nothing
    // left to add before the commit.
    if (joining)
        FOutputFile.WriteBytes(joined);
    const QString name = FOutputFile.FileName();
    if (!FOutputFile.Commit(error)) {
        FailOutput(LdTranslate(kUnableToCreatePdf) + QLatin1Char(' ') + error);
        return false;
    }
    // A file the program does not open itself (the web edition's) is the
    // caller's to hand on.
    if (FbPDFAutoLaunch)
        AnnounceFinishedFile(name, true);
    return true;
}

void TOrselReportControl::ClearOutputStreams()
{
    // OpenOutput calls this, so results kept for the screen last until the next report starts.
    // FReportContents is not emptied here.
    FScreenResultStream.close();
    FScreenResultStream.setData(QByteArray());
    FScreenResultList.clear();
}
