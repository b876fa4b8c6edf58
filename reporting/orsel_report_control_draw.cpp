// The output engine's column headings, rules, boxes, fills, images, rich
// text and the conversions between inches and device pixels.
#include <QCoreApplication>
#include <QTextDocument>

#include "core/general_utilities.h"
#include "platform/text/delphi_text.h"
#include "reporting/orsel_report_control.h"
#include "reporting/rtf_reader.h"

namespace {

// Besides being a fill character, the blank is the word separator that SplitLongHeadings counts
// and GetMemoLine breaks at, so changing it would change how headings and memos wrap.
const QChar kBlank = QLatin1Char(' ');

// The longest trimmed heading row of a column, in characters.
int LongestHeadingRow(const TOneColInfo& column, int rows)
{
    // Callers pass an already clamped row count, because the loop indexes sHeading without a check
    // of its own. Without rows the answer is 0.
    int longest = 0;
    for (int r = 0; r < rows; ++r)
        longest = std::max(longest, int(TrimString(column.sHeading[size_t(r)]).size()));
    return longest;
}

} // namespace

// ---- Column descriptors and heading rows ----

void TOrselReportControl::ClearColInfo()
{
    // Every descriptor goes back to its defaults, so no heading, width or position of an earlier
    // table can show up in the next one.
    ColInfo.fill(TOneColInfo());
}

// SplitLongHeadings turns the underscores back into blanks after it has chosen the breaks, so a
// heading passed through here keeps its words together on one row.
QString TOrselReportControl::SpaceToUnderscore(const QString& sTemp)
{
    QString result = sTemp;
    return result.replace(kBlank, QLatin1Char('_'));
}

// With bParse the heading rows are first rebuilt from sLongHeading, which the split uses up. A
// second call with bParse and no new sLongHeading would therefore print empty rows; to repeat the
// same headings, pass False and the stored sHeading rows are written again.
void TOrselReportControl::WriteColHeads(int iNumRows, int iNumCols, bool bParse)
{
    if (bParse)
        SplitLongHeadings(iNumRows, iNumCols);
    WriteColHeadsRows(iNumRows, iNumCols, false);
}

// Each long heading is spread over the rows from the bottom up: a row
// stays empty while the words left are fewer than the rows below it.
void TOrselReportControl::SplitLongHeadings(int iNumRows, int iNumCols)
{
    // Both counts are clamped, so a caller's excess rows or columns are ignored and a negative
    // count writes nothing.
    const int rows = std::clamp(iNumRows, 0, 10);
    const int cols = std::clamp(iNumCols, 0, int(ColInfo.size()));
    for (int i = 1; i <= rows; ++i) {
        for (int c = 0; c < cols; ++c) {
            TOneColInfo& column = ColInfo[size_t(c)];
            // sLongHeading holds what the rows above have not taken, so each pass of the outer
            // loop continues where the last one stopped. With 3 rows, "Net Pay" has one blank
            // against two rows below and leaves row 0 empty; in row 1 the counts are equal and
            // "Net " is taken; row 2 gets "Pay".
            const QString t = TrimString(column.sLongHeading);
            const int blanks = int(t.count(kBlank));
            const int below = rows - i;
            QString piece;
            if (i == rows) {
                // The last row takes all that remains, and whatever exceeds the column's width
                // less one is cut off below.
                piece = t;
            } else if (blanks == below) {
                // There is exactly one word for this row and one for each row below it, so a
                // single word is taken whatever its width.
                piece = t.left(t.indexOf(kBlank) + 1);
            } else if (blanks > below) {
                // More words remain than rows, so this row takes as many whole words as fit. With
                // iWidth 12 and two rows, "Total Net Pay Due" is cut to "Total Net P" and then
                // back to "Total Net ", which leaves "Pay Due". A first word too wide for the
                // column has no blank to go back to and is split inside the word.
                piece = t.left(std::max(column.iWidth - 1, 0));
                const int lastBlank = int(piece.lastIndexOf(kBlank));
                if (lastBlank >= 0)
                    piece.truncate(lastBlank + 1);
            }
            // The rest is taken by the length of the untrimmed piece, so the blank at the break
            // goes with it. This must come before the trimming and cutting of the next statement.
            column.sLongHeading = t.mid(piece.size());
            // One character of the width stays free to separate neighbouring columns. Underscores
            // become blanks only now; replaced earlier, they would have counted as places to
            // break.
            column.sHeading[size_t(i - 1)] =
                TrimString(piece).left(std::max(column.iWidth - 1, 0)).replace(QLatin1Char('_'), kBlank);
        }
    }
}

// Each row is written as one item per column without a line end, followed by an empty item that
// ends the line. The rows come from sHeading, so any splitting has to be done before.
void TOrselReportControl::WriteColHeadsRows(int iNumRows, int iNumCols, bool engineVariant)
{
    const int rows = std::clamp(iNumRows, 0, 10);
    const int cols = std::clamp(iNumCols, 0, int(ColInfo.size()));
    WriteOutput(false, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
    // A proportional font can't be centred by padding with blanks, so a canvas measures the text
    // instead. A fixed font uses the padding branch even on a canvas.
    const bool canvasCentring = HasCanvas() && !bFixedFont && (engineVariant ? ReportDest != rdBMPCanvas : true);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const TOneColInfo& d = ColInfo[size_t(c)];
            const QString& s = d.sHeading[size_t(r)];
            const QString start = engineVariant ? QString() : d.htmlStart;
            const QString end = engineVariant ? QString() : d.htmlEnd;
            const auto write = [&](TPageJust just, double x, const QString& text) {
                WriteOutput(false, MainFont, iFontSize, d.fsStyleSet, just, x, -1, 0, {}, text, start, end);
            };
            switch (d.pgJust) {
            case jLeft:
                write(jLeft, d.rPosInch, LeftJustify(s, d.iWidth, false));
                break;
            case jRight:
                write(jRight, d.rPosInch, RightJustify(s, d.iWidth, false));
                break;
            case jCenter:
                if (engineVariant && ReportDest == rdFancyScreen) {
                    write(jLeft, -1, s);
                } else if (canvasCentring) {
                    // The font has to be set before the measuring below, since TextWidth goes by
                    // the canvas's current font.
                    FCanvas->SetFont({MainFont, iFontSize, d.fsStyleSet});
                    int widest = 0;
                    for (int k = 0; k < rows; ++k)
                        widest = std::max(widest, FCanvas->TextWidth(TrimString(d.sHeading[size_t(k)])));
                    // For a centred column rPosInch is the right edge of the heading block, and
                    // each row is centred within the widest one. With x0 500, widest 100 and own
                    // 60, the row starts at 20 + 500 - 100 = 420 and ends at 480, in the middle of
                    // 400 to 500.
                    const int x0 = FiLeftMargin + InchToPixels(d.rPosInch);
                    const int own = FCanvas->TextWidth(TrimString(s));
                    FCanvas->MoveTo(int(Trunc(Trunc((widest - own) * 0.5) + x0 - widest)), FCanvas->PenPos().y());
                    // The position -1 keeps the pen where the MoveTo above has put it; passing
                    // rPosInch here would undo the centring.
                    write(jLeft, -1, TrimString(s));
                } else {
                    const QString trimmed = TrimString(s);
                    // Half the difference to the longest row is added as blanks on the right, then
                    // the text is filled up on the left to the column width. With width 12,
                    // longest row 8 and own length 4, that is 6 blanks, the text and 2 blanks,
                    // centred under the longest row, which fills the last 8 places.
                    QString text = trimmed + Spaces((LongestHeadingRow(d, rows) - int(trimmed.size())) / 2);
                    write(jLeft, -1, Spaces(d.iWidth - int(text.size())) + text);
                }
                break;
            }
        }
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(),
                    engineVariant ? QString() : QStringLiteral("</tr>"));
    }
}

// ---- Rules and boxes ----

int TOrselReportControl::RulePenWidth(int pwidth, bool scaleBitmap) const
{
    if (ReportDest == rdPrinter || (ReportDest == rdBMPCanvas && !scaleBitmap))
        return pwidth;
    // On a 300 ppi page a width of 12 becomes 6 pixels, so a rule looks equally thick at any
    // resolution.
    return int(Round(double(ActiveCanvasPixelsPerInch()) / 600.0 * pwidth));
}

// The rule is always horizontal: its end takes the start's height. yup lifts it above the pen in
// device pixels and has no effect when ystart is given, which counts from the top margin.
void TOrselReportControl::DrawLine(double xstart, double ystart, double xend, int yup, int pwidth)
{
    if (HasCanvas()) {
        QPoint start = FCanvas->PenPos();
        start.ry() -= yup;
        if (xstart != -1)
            start.setX(FiLeftMargin + InchToPixels(xstart));
        if (ystart != -1)
            start.setY(FiTopMargin + InchToPixels(ystart));
        FCanvas->PenWidth = RulePenWidth(pwidth, true);
        FCanvas->Polyline({start, QPoint(FiLeftMargin + InchToPixels(xend), start.y())});
    } else if (ReportDest == rdFile || ReportDest == rdCSVFile) {
        // A text or CSV file can't show the rule and gets an empty line in its place; the
        // remaining destinations without a canvas get nothing.
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
    }
}

void TOrselReportControl::DrawClosedPath(int x0, int y0, int x1, int y1, int penWidth)
{
    // The first corner is repeated at the end because a polyline doesn't close itself.
    FCanvas->PenWidth = penWidth;
    FCanvas->Polyline({QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1), QPoint(x0, y0)});
}

// xstart and ystart accept -1 for the pen's place, but xend doesn't. A negative yend is a height
// in lines below the top edge: -2.5 with a LineHeight of 40 puts the bottom 100 pixels below y0,
// and -1 means one line, not the pen.
void TOrselReportControl::DrawBox(double xstart, double ystart, double xend, double yend, int pwidth)
{
    if (!HasCanvas())
        return;
    const QPoint pen = FCanvas->PenPos();
    const int x0 = xstart == -1 ? pen.x() : FiLeftMargin + InchToPixels(xstart);
    // Vertical positions count from the page's top edge, as GetVertPosInch does.
    const int y0 = ystart == -1 ? pen.y() : InchToPixels(ystart);
    const int x1 = FiLeftMargin + InchToPixels(xend);
    const int y1 = yend >= 0 ? InchToPixels(yend) : y0 + int(Trunc(LineHeight * std::abs(yend)));
    DrawClosedPath(x0, y0, x1, y1, RulePenWidth(pwidth, false));
}

// The corners are device pixels of the page and no margin is added, unlike the inch version above.
void TOrselReportControl::DrawBox(QPoint TopLeft, QPoint BottomRight, int pwidth)
{
    if (HasCanvas())
        DrawClosedPath(TopLeft.x(), TopLeft.y(), BottomRight.x(), BottomRight.y(), RulePenWidth(pwidth, false));
}

void TOrselReportControl::DrawBox(QPoint TopLeft, double Width, double Height, int PWidth)
{
    const int ppi = ActiveCanvasPixelsPerInch();
    // Only the size is in inches; TopLeft is already in device pixels.
    DrawBox(TopLeft, TopLeft + QPoint(int(Trunc(Width * ppi)), int(Trunc(Height * ppi))), PWidth);
}

void TOrselReportControl::FillBox(QPoint TopLeft, double Width, double Height, int BorderPWidth, TColor FillColor)
{
    if (!HasCanvas())
        return;
    const int ppi = ActiveCanvasPixelsPerInch();
    const QPoint bottomRight = TopLeft + QPoint(int(Trunc(ppi * Width)), int(Trunc(ppi * Height)));
    if (BorderPWidth > 0)
        DrawBox(TopLeft, bottomRight, BorderPWidth);
    const QColor saved = FCanvas->BrushColor;
    // TColor keeps red in the lowest byte and blue in the third, so 0x0000FF is red and becomes
    // QColor(255, 0, 0).
    FCanvas->BrushColor = QColor(int(FillColor & 0xFF), int((FillColor >> 8) & 0xFF), int((FillColor >> 16) & 0xFF));
    FCanvas->FillPolygon(
        {TopLeft, QPoint(bottomRight.x(), TopLeft.y()), bottomRight, QPoint(TopLeft.x(), bottomRight.y())},
        FCanvas->BrushColor);
    // The brush belongs to the canvas and outlives this call, so the former colour is put back for
    // the items that follow.
    FCanvas->BrushColor = saved;
}

void TOrselReportControl::DrawVertLine(double xstart, double ystart, double yend, double OptionalVertLineHeight,
                                       int pwidth)
{
    if (!HasCanvas())
        return;
    const QPoint pen = FCanvas->PenPos();
    const int x = xstart == -1 ? pen.x() : FiLeftMargin + InchToPixels(xstart);
    const int y0 = ystart == -1 ? pen.y() : FiTopMargin + InchToPixels(ystart);
    int y1 = yend == -1 ? pen.y() : FiTopMargin + InchToPixels(yend);
    // A given height takes precedence over yend and is measured from the line's own start. With a
    // height of 0.5 at 600 ppi the line ends 300 pixels below y0, whatever yend says.
    if (OptionalVertLineHeight != -1)
        y1 = y0 + InchToPixels(OptionalVertLineHeight);
    FCanvas->PenWidth = RulePenWidth(pwidth, false);
    FCanvas->Polyline({QPoint(x, y0), QPoint(x, y1)});
}

void TOrselReportControl::DrawImage(const QRect& PrintArea, const QImage& Image)
{
    // The print progress window's Cancel can act while pictures are drawn.
    QCoreApplication::processEvents();
    // The canvas is tested after the events have run, because a handler may have changed the
    // engine's state. PrintArea is passed on unchanged, so it is in the canvas's coordinates with
    // the margins already included.
    if (HasCanvas())
        FCanvas->StretchDraw(PrintArea, Image);
    QCoreApplication::processEvents();
}

// Draws a rule with a caption in its middle. The unnamed parameters for the vertical start, the
// lift and the pen width have no effect: the height follows the pen and the width is fixed.
// iStartCh and iColSpan serve only the destinations without a canvas.
void TOrselReportControl::DrawLineCenterText(double xstart, double, double xend, int, int, int iStartCh, int iColSpan,
                                             TFontStyles fsStyle, const QString& sTemp)
{
    if (HasCanvas()) {
        const double gap = sTemp.isEmpty() ? 0.0 : 0.05;
        // The pen's place measured from the left margin, as every other
        // horizontal position here is.
        if (xstart == -1)
            xstart = GetHorizPosInch() - double(FiLeftMargin) / ActiveCanvasPixelsPerInch();
        const double w = GetStringWidthInch(sTemp);
        // e is where the left rule ends, one gap before the caption. From 0 to 6 inches with a
        // caption 1 inch wide, e is 2.45, the caption starts at 2.5 and the right rule runs from
        // 3.55 to 6.
        const double e = xstart + (xend - xstart - w) / 2 - gap;
        // The height is taken once, before the caption is written, so both rules stay level even
        // if writing the caption moves the pen.
        const int y = FCanvas->PenPos().y() + InchToPixels(0.07);
        const auto rule = [&](double from, double to) {
            FCanvas->PenWidth = RulePenWidth(5, true);
            FCanvas->Polyline(
                {QPoint(FiLeftMargin + InchToPixels(from), y), QPoint(FiLeftMargin + InchToPixels(to), y)});
        };
        rule(xstart, e);
        WriteOutput(false, MainFont, iFontSize, fsStyle, jLeft, e + gap, -1, 0, {}, sTemp, QString(), QString());
        rule(e + gap + w + gap, xend);
        return;
    }
    if (ReportDest == rdNone)
        return;
    // The caption's own blanks count towards the span. With iColSpan 20 and "Total", 15 / 2 - 1
    // gives 6 dashes, the caption with its blanks takes 7 and the rest is 7, which makes 20. A
    // caption wider than the span gets no dashes and is written whole.
    const int lead = (iColSpan - int(sTemp.size())) / 2 - (sTemp.isEmpty() ? 0 : 1);
    const QString caption = sTemp.isEmpty() ? QString() : kBlank + sTemp + kBlank;
    const QString dashes = QString(std::max(lead, 0), QLatin1Char('-'));
    const int rest = iColSpan - int(dashes.size()) - int(caption.size());
    const auto item = [&](const QString& text) {
        WriteOutput(false, MainFont, iFontSize, fsStyle, jLeft, -1, -1, 0, {}, text, QString(), QString());
    };
    // None of these items ends the line, so the caller has to do that.
    item(Spaces(iStartCh));
    item(dashes);
    item(caption);
    item(QString(std::max(rest, 0), QLatin1Char('-')));
}

void TOrselReportControl::PrintRTFText(const QByteArray& RTFText)
{
    if (!HasCanvas())
        return;
    std::unique_ptr<QTextDocument> document = ReadRtfDocument(RTFText);
    // The text is laid out in the whole area inside the margins, from its top and not from the
    // pen. Nothing here starts another page for text that is longer.
    const QRect area(FiLeftMargin, FiTopMargin, InchToPixels(GetReportWidthInch()),
                     InchToPixels(GetReportHeightInch()));
    FCanvas->DrawRichText(area, *document);
}

// ---- Measures ----

int TOrselReportControl::ActiveCanvasPixelsPerInch() const
{
    // PDF and bitmap pages answer from the stored resolution and need no open canvas. The fallback
    // of 1 keeps the conversions that divide by this value defined before a page is set up.
    switch (ReportDest) {
    case rdPrinter:
        return FCanvas ? FCanvas->PixelsPerInch() : 1;
    case rdPDFFile:
    case rdPDFScreen:
        return FiPDFPixelsPerInch > 0 ? FiPDFPixelsPerInch : 1;
    case rdBMPCanvas:
        return FiBMPPixelsPerInch > 0 ? FiBMPPixelsPerInch : 1;
    default:
        return 1;
    }
}

int TOrselReportControl::InchToPixels(double inches) const
{
    // Fractions are dropped, not rounded, so sizes converted separately can differ from their
    // converted sum: at 300 ppi 0.125 inch is 37 pixels, but 0.25 inch is 75.
    return int(Trunc(inches * ActiveCanvasPixelsPerInch()));
}

int TOrselReportControl::CanvasPageHeight() const
{
    switch (ReportDest) {
    case rdPrinter:
        return FiPrinterPageHeight;
    case rdPDFFile:
    case rdPDFScreen:
        return FiPDFPageHeight;
    case rdBMPCanvas:
        return FiBMPPageHeight;
    default:
        // Destinations without a page answer 0; the public measures replace it with a value of
        // their own.
        return 0;
    }
}

int TOrselReportControl::CanvasPageWidth() const
{
    switch (ReportDest) {
    case rdPrinter:
        return FCanvas ? FCanvas->PageSize().width() : 0;
    case rdPDFFile:
    case rdPDFScreen:
        return FiPDFPageWidth;
    case rdBMPCanvas:
        return FiBMPPageWidth;
    default:
        return 0;
    }
}

QPoint TOrselReportControl::GetCurrentPosition() const
{
    return FCanvas ? FCanvas->PenPos() : QPoint();
}

double TOrselReportControl::GetHorizPosInch() const
{
    // Counted from the page's left edge, margin included. Before it is passed as an xstart, which
    // counts from the margin, the left margin has to be subtracted.
    return FCanvas ? double(FCanvas->PenPos().x()) / ActiveCanvasPixelsPerInch() : 0.0;
}

double TOrselReportControl::GetVertPosInch() const
{
    return FCanvas ? double(FCanvas->PenPos().y()) / ActiveCanvasPixelsPerInch() : 0.0;
}

double TOrselReportControl::GetLineHeight() const
{
    return FCanvas ? double(LineHeight) / ActiveCanvasPixelsPerInch() : 0.0;
}

double TOrselReportControl::GetPaperHeight() const
{
    // A page height set in inches takes precedence over the one derived from the printer's pixels.
    if (ReportDest == rdPrinter && PageHeightInch != 0.0)
        return PageHeightInch;
    if (ReportDest == rdPrinter || IsPdfDest() || ReportDest == rdBMPCanvas)
        return double(CanvasPageHeight()) / ActiveCanvasPixelsPerInch();
    return 8.5;
}

double TOrselReportControl::GetReportWidthInch() const
{
    // The 1.0 is only a placeholder for destinations without a page, not a measured width.
    if (ReportDest != rdPrinter && !IsPdfDest() && ReportDest != rdBMPCanvas)
        return 1.0;
    return double(CanvasPageWidth()) / ActiveCanvasPixelsPerInch() - LeftMargin - RightMargin;
}

double TOrselReportControl::GetReportHeightInch() const
{
    if (ReportDest != rdPrinter && !IsPdfDest() && ReportDest != rdBMPCanvas)
        return 1.0;
    // BottomMargin is the plain setting in inches, so lines reserved with AdjBottomMargin don't
    // reduce this height.
    return double(CanvasPageHeight()) / ActiveCanvasPixelsPerInch() - TopMargin - BottomMargin;
}

int TOrselReportControl::GetReportWidthPixels() const
{
    if (ReportDest != rdPrinter && !IsPdfDest() && ReportDest != rdBMPCanvas)
        return 1;
    // The margins are added before the conversion, so the result can be a pixel less than
    // subtracting each converted margin by itself.
    return CanvasPageWidth() - InchToPixels(LeftMargin + RightMargin);
}

int TOrselReportControl::GetReportHeightPixels() const
{
    if (ReportDest != rdPrinter && !IsPdfDest() && ReportDest != rdBMPCanvas)
        return 1;
    return CanvasPageHeight() - InchToPixels(TopMargin + BottomMargin);
}

int TOrselReportControl::GetPageWidthPixels() const
{
    const int width = CanvasPageWidth();
    return width > 0 ? width : 1;
}

int TOrselReportControl::GetPageHeightPixels() const
{
    const int height = CanvasPageHeight();
    return height > 0 ? height : 1;
}

double TOrselReportControl::GetStringWidthInch(const QString& sText)
{
    // Measured in the canvas's current font, so the font must be set first. Without a canvas the
    // answer is 0.0 for every text.
    return FCanvas ? double(FCanvas->TextWidth(sText)) / int(Trunc(ActiveCanvasPixelsPerInch())) : 0.0;
}

double TOrselReportControl::GetStringHeightInch(const QString& sText)
{
    return FCanvas ? double(FCanvas->TextHeight(sText)) / int(Trunc(ActiveCanvasPixelsPerInch())) : 0.0;
}

void TOrselReportControl::MoveToInchPos(double rXInch, double rYInch)
{
    // Both positions count from the page's edges, matching GetHorizPosInch and GetVertPosInch, not
    // from the margins.
    if (FCanvas)
        FCanvas->MoveTo(InchToPixels(rXInch), InchToPixels(rYInch));
}

void TOrselReportControl::MoveToTopOfPage()
{
    if (FCanvas)
        FCanvas->MoveTo(FiLeftMargin, FiTopMargin);
}

void TOrselReportControl::MoveHorizLines(double rLines)
{
    // The pen moves down by lines and keeps its horizontal place; a negative count moves it up.
    // The distance is cut to whole pixels, 1.5 lines of 41 giving 61, and no page break is
    // checked.
    if (FCanvas)
        FCanvas->MoveTo(FCanvas->PenPos().x(), FCanvas->PenPos().y() + int(Trunc(rLines * LineHeight)));
}

// Callers repeat this until iChar reaches the end of the text. With a ReportWidth of 10 and no
// canvas, "The quick fox" gives "The " and then "quick fox", because "The quick " would have 10
// characters and a line must stay below 10. LineWidthInches counts only on a canvas, where -1
// means the report's width.
QString TOrselReportControl::GetMemoLine(const QString& sMemo, int& iChar, double LineWidthInches)
{
    const bool canvas = HasCanvas();
    if (canvas && LineWidthInches == -1)
        LineWidthInches = GetReportWidthInch();
    const auto fits = [&](const QString& line) {
        return canvas ? GetStringWidthInch(line) < LineWidthInches : line.size() < ReportWidth;
    };
    QString line;
    while (iChar < sMemo.size()) {
        qsizetype end = iChar;
        while (end < sMemo.size() && sMemo[end] != kBlank && sMemo[end] != QLatin1Char('\n'))
            ++end;
        // A word includes the blank or line break after it, so that character counts towards the
        // width and is consumed with the word. The last word of the text may have none.
        const QString word = sMemo.mid(iChar, std::min(end + 1, sMemo.size()) - iChar);
        if (!fits(line + word)) {
            // A word wider than a whole line is split where it stops
            // fitting, so that every call takes something.
            if (line.isEmpty()) {
                // One character is taken even if it doesn't fit; otherwise iChar would stand still
                // and the caller's loop would never end.
                int take = 1;
                while (take < word.size() && fits(word.left(take + 1)))
                    ++take;
                line = word.left(take);
                iChar += take;
            }
            break;
        }
        line += word;
        iChar += int(word.size());
        // A line break ends the line and stays in the answer, so an empty memo line comes back as
        // a single line break and not as an empty string.
        if (word.endsWith(QLatin1Char('\n')))
            break;
    }
    return line;
}

int TOrselReportControl::ResetLineHeight(int lines, bool bNormal)
{
    if (lines < 1 || !HasCanvas())
        return LineHeight;
    const int maxLines = MaxPgLine > 0 ? MaxPgLine : 1;
    // This uses the plain bottom margin, while the fitted height below uses FiBottomMargin, which
    // includes lines reserved with AdjBottomMargin.
    const int normal = (CanvasPageHeight() - FiTopMargin - InchToPixels(BottomMargin)) / maxLines;
    if (bNormal)
        return normal;
    // The height that fits the lines below the pen, compressed to no less
    // than 0.65 of a normal line.
    const int fitted = (CanvasPageHeight() - FCanvas->PenPos().y() - FiBottomMargin) / lines;
    // With a normal height of 100 and 1600 pixels left, 20 lines get 80 each. 10 lines would get
    // 160 and stay at 100; 30 lines would get 53, below the limit of 65, and also go back to 100,
    // so they won't all fit on this page.
    if (fitted > normal || fitted < 0.65 * normal)
        return normal;
    return fitted;
}

void TOrselReportControl::AdjBottomMargin(int lines)
{
    // The reserve adds up over calls until the margin is set anew. A negative count gives lines
    // back, but cancels exactly only while LineHeight is unchanged.
    if (ReportDest == rdPrinter || IsPdfDest() || ReportDest == rdBMPCanvas)
        FiBottomMargin += lines * LineHeight;
}

QString TOrselReportControl::DeleteIllegalFileNameChars(const QString& fname)
{
    // Path separators and the colon are among these, so pass a bare file name and not a path. Each
    // character becomes an underscore and the length stays the same; "a/b" and "a:b" both become
    // "a_b", so different names can end up equal.
    static const QString illegal = QStringLiteral("&*./:<>?\\|");
    QString result = fname;
    for (QChar& c : result) {
        if (illegal.contains(c))
            c = QLatin1Char('_');
    }
    return result;
}
