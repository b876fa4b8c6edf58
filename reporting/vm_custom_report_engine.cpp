/*
 * Drives a report's pages on top of TOrselReportControl: settings, opening and closing, page
 * headers, footers, column headings and links. A run goes from OpenOutput through NewPageHeader
 * and the items to CloseOutput, and ReportDest decides what each step does. NewPageHeader counts
 * PageNum and calls NextPage for pages after the first. The footer methods borrow the lines that
 * OpenOutput reserves at the bottom of a canvas page and must give them back.
 */
#include "reporting/vm_custom_report_engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include "core/general_utilities.h"
#include "core/misc_ld_util.h"
#include "core/vm_program_settings.h"
#include "platform/text/delphi_text.h"
#include "reporting/print_progress.h"
#include "reporting/report_texts.h"

// Uses the program's own environment; the other constructor lets a caller supply one.
TVmCustomReportEngine::TVmCustomReportEngine(const QString& DataFileName)
    : TVmCustomReportEngine(ProgramReportEnvironment(), DataFileName)
{ }

TVmCustomReportEngine::TVmCustomReportEngine(const TReportEnvironment& environment, const QString& DataFileName)
    : TOrselReportControl(environment), FsDataFileName(DataFileName)
{
    Initialize();
}

TVmCustomReportEngine::~TVmCustomReportEngine() = default;

QString TVmCustomReportEngine::GetDataFileName() const
{
    return FsDataFileName;
}

// Runs at construction and again at each opening, so changed settings take effect on the next run.
// Margins are in inches. All three fonts are set to the same name, which is the default font
// unless the settings supply one.
void TVmCustomReportEngine::ReadPrintSettings()
{
    QString font = kDefaultFontName;
    if (FEnvironment.Settings) {
        FEnvironment.Settings->GetPrintMargins(TopMargin, BottomMargin, LeftMargin, RightMargin, font);
    } else {
        TopMargin = 0.5;
        BottomMargin = 0.5;
        LeftMargin = 0.3;
        RightMargin = 0.5;
    }
    sFont = MainFont = HeadingFont = font;
}

void TVmCustomReportEngine::Initialize()
{
    ReadPrintSettings();
    if (FEnvironment.Settings)
        FileOutFolder = FEnvironment.Settings->DatabaseDir;
    bMarbel = false;
    // Matches the two rows PrintFooter writes and the two line heights StartFooterArea measures.
    FiNumFooterLines = 2;
    FbPrintFooter = true;
}

QString TVmCustomReportEngine::ApplicationTitle() const
{
    // The title callback may be unset; the title is then empty.
    return FEnvironment.ApplicationTitle ? FEnvironment.ApplicationTitle() : QString();
}

// ---- Opening, pages, closing ----

void TVmCustomReportEngine::OpenOutput(TPrinterOrientation Orientation)
{
    // Nothing is reset in this case, so PageNum and the flags keep their values.
    if (ReportDest == rdNone)
        return;
    // Replaces margins and fonts assigned to the engine before opening.
    ReadPrintSettings();
    // NewPageHeader counts up before it prints, so the first header finds 1 and prints the banner.
    PageNum = 0;
    // A new output is a report of its own: its first page header is not a
    // continuation of the last run's.
    CRE_PrintedHeader = false;
    FbPageFooterDone = false;
    TOrselReportControl::OpenOutput(Orientation);
    bPrintPDF = bPrintPDF && SaveAsOneFile;
    const bool progress = ReportDest == rdPrinter || ReportDest == rdFile || ReportDest == rdWKSFile ||
        ReportDest == rdHtmlFile || ReportDest == rdPDFFile;
    if (progress && FEnvironment.Progress)
        FEnvironment.Progress->ShowProgress();
    // Keeps the footer's lines free of report items. StartFooterArea releases them while a footer
    // is written.
    if (FbPrintFooter && PrintingToCanvas())
        AdjBottomMargin(FiNumFooterLines);
}

bool TVmCustomReportEngine::CloseOutput(bool printabort)
{
    SetPDFAutoLaunch(!(FEnvironment.StartedFromLdplus && FEnvironment.StartedFromLdplus()));
    // The result is held because TurnOnFooter has to run whether or not the output closed well.
    const bool done = TOrselReportControl::CloseOutput(printabort);
    TurnOnFooter();
    return done;
}

// Turns the page but does not count it: PageNum is raised by NewPageHeader beforehand, so the
// progress window already shows the new number.
void TVmCustomReportEngine::NextPage()
{
    if (CancelPrint)
        return;
    FbPageFooterDone = false;
    if (FEnvironment.Progress)
        FEnvironment.Progress->SetPageNumber(PageNum);
    switch (ReportDest) {
    case rdPrinter:
        if (HasCanvas())
            Canvas().NewPage();
        MoveToTopOfPage();
        ResetPageLine();
        break;
    case rdPDFFile:
    case rdPDFScreen:
        if (HasCanvas())
            Canvas().NewPage();
        MoveToTopOfPage();
        ResetPageLine();
        AdvanceScreenPreviewSection();
        break;
    case rdScreen:
        AdvanceScreenPreviewSection();
        break;
    case rdBMPCanvas:
        // The page bitmap starts again at the top; left where it was, a
        // full page would call for a new page at every item.
        TOrselReportControl::NextPage();
        break;
    default:
        break;
    }
}

// ---- Page header ----

QString TVmCustomReportEngine::PageDateText() const
{
    // A web session shows the time in the user's zone with its abbreviation, which needs the
    // settings. Otherwise the clock's own time is used, so 14:05 on 4 March 2024 gives "3/4/2024
    // 2:05 PM".
    const bool web = FEnvironment.StartedFromLdplus && FEnvironment.StartedFromLdplus();
    if (web && FEnvironment.Settings) {
        const QDateTime local = FEnvironment.Settings->UTC_AsCurrentTimeZone(NowUTC(FEnvironment.Clock));
        return Format(kWebDateAndZone,
                      {local.toString(kWebDateFormat), FEnvironment.Settings->LocalDateTimeAbbr(local)});
    }
    const QDateTime now = FEnvironment.Clock.now();
    return (now.toString(QStringLiteral("M/d/yyyy")) + QStringLiteral("  ") + now.toString(QStringLiteral("h:mm AP")))
        .trimmed();
}

void TVmCustomReportEngine::NewPageHeader(const pageheaderproc& SpecialHeader)
{
    if (CancelPrint)
        return;
    if (ThisIsAVelmorMarbelReport || ThisIsAVelmorMarbelGrid) {
        VmMb_NewPageHeader(SpecialHeader, ThisIsAVelmorMarbelReport);
        return;
    }
    // Without headings the position returns to the top, but no page is turned or counted.
    if (ReportDest == rdNone || !PrintHeadings) {
        MoveToTopOfPage();
        ResetPageLine();
        return;
    }
    // Once the warnings section has begun, a new page gets neither the report's banner nor its
    // running header.
    if (Warnings) {
        NextPage();
        return;
    }
    // Switches off the page-fit check while the header is written. Otherwise a header line that
    // did not fit could ask for a new page and come back here.
    ThisManyPageLinesEnabled = false;
    ++PageNum;
    const QString dateText = PageDateText();
    ResetPageLine();
    // The output opens on its first page, so no page is turned. Here PrintBanner wins over the
    // alternative banner; on later pages the alternative replaces the running header.
    if (PageNum == 1) {
        MoveToTopOfPage();
        if (PrintBanner)
            PrintFirstPageBanner();
        else if (AlternativeBannerProcedure)
            AlternativeBannerProcedure();
    } else {
        NextPage();
        // Character 12 is the form feed, which marks the page break in text output. It does not
        // end the line, and the page line is reset after it so that the header starts the count
        // afresh.
        if (ReportDest != rdScreen)
            WriteOutput(false, HeadingFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(QChar(12)), QString(),
                        QString());
        ResetPageLine();
        if (AlternativeBannerProcedure)
            AlternativeBannerProcedure();
        else
            PrintRunningHeader(dateText);
    }
    // Runs while the fit check is still off, so it can write its lines without starting another
    // page.
    if (SpecialHeader)
        SpecialHeader();
    ThisManyPageLinesEnabled = true;
}

void TVmCustomReportEngine::PrintFirstPageBanner()
{
    const bool web = FEnvironment.StartedFromLdplus && FEnvironment.StartedFromLdplus();
    QString logo;
    if (FEnvironment.Settings)
        logo = web ? FEnvironment.Settings->GetUserLogoFileName(true) : FEnvironment.Settings->UserLogoFile();
    const bool hasLogo = !logo.isEmpty() && QFile::exists(logo);
    // The picture is drawn on the printer and in PDFs, but the row layout below depends on hasLogo
    // for the other destinations as well.
    if (hasLogo && (ReportDest == rdPrinter || IsPdfDest()))
        PrintUserLogo(logo);
    MoveToTopOfPage();
    const auto emptyLine = [&] {
        WriteOutput(true, MainFont, 7, {}, jLeft, 0, -1, 0, {}, QString(), QString(), QString());
    };
    emptyLine();
    emptyLine();
    // With a logo, three empty rows stand beside the picture, which is at most three lines high.
    // Without one, the title takes the third row.
    if (hasLogo)
        emptyLine();
    else
        WriteOutput(true, HeadingFont, 12, FontStyleHeading, jLeft, 0, -1, 0, {},
                    LeftJustify(ApplicationTitle(), ReportWidth / 2, false), QString(), QString());
    DrawLine(-1, -1, GetReportWidthInch(), -5, 10);
    WriteOutput(true, HeadingFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
    WriteOutput(true, HeadingFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
}

void TVmCustomReportEngine::PrintRunningHeader(const QString& dateText)
{
    // Text output gets three parts of equal width: a ReportWidth of 80 gives 26 characters each.
    // On a canvas the inch positions align them. Only the last of the three calls ends the line,
    // which keeps them on one row.
    const int third = ReportWidth / 3;
    const double width = GetReportWidthInch();
    WriteOutput(false, MainFont, 7, {}, jLeft, 0, -1, 0, {}, LeftJustify(ApplicationTitle(), third, true), QString(),
                QString());
    WriteOutput(false, MainFont, 7, {}, jCenter, 0, -1, width, {}, CenterText(Format(kPageNumber, {PageNum}), third),
                QString(), QString());
    WriteOutput(true, MainFont, 7, {}, jRight, width, -1, 0, {}, RightJustify(dateText, third, true), QString(),
                QString());
    DrawLine(-1, -1, width, -5, 5);
    WriteOutput(true, MainFont, 7, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
}

// The logo fills a box three inches wide and three lines high, narrowed
// or shortened to keep the picture's proportions.
void TVmCustomReportEngine::PrintUserLogo(const QString& fileName)
{
    QCoreApplication::processEvents();
    const QImage image(fileName);
    const int ppi = ActiveCanvasPixelsPerInch();
    const int left = int(Trunc(ppi * LeftMargin));
    const int top = FiTopMargin;
    int right = int(Trunc((LeftMargin + 3) * ppi));
    int bottom = top + 3 * LineHeight;
    // At 96 pixels per inch, a left margin of 0.3 and a LineHeight of 16, the box is 288 by 48,
    // ratio 6. A 200 by 100 picture has ratio 2, so the width shrinks to 96. A 1200 by 100 picture
    // has ratio 12, so the height shrinks to 24. A ratio of 0, from an empty box or an unreadable
    // picture, leaves the box alone and avoids a division by zero.
    const double boxRatio = bottom > top ? double(right - left) / (bottom - top) : 0.0;
    const double imageRatio = image.height() > 0 ? double(image.width()) / image.height() : 0.0;
    if (boxRatio > 0 && imageRatio > 0) {
        if (boxRatio > imageRatio)
            right = left + int(Round((bottom - top) * imageRatio));
        else if (boxRatio < imageRatio)
            bottom = top + int(Round((right - left) / imageRatio));
    }
    // QRect counts its corner points as inside, hence the minus 1 on the right and bottom.
    if (HasCanvas())
        Canvas().StretchDraw(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), image);
    QCoreApplication::processEvents();
}

// ---- Footers ----

void TVmCustomReportEngine::StartFooterArea()
{
    // Releases the reserved lines so that the footer may be written there. Each caller must
    // reserve them again when it is done.
    AdjBottomMargin(-FiNumFooterLines);
    // With 11 inch paper, a BottomMargin of 0.5 and lines of 0.125 inch, the area starts at 10.25
    // inches and the text at about 10.33.
    const double top = GetPaperHeight() - BottomMargin - 2 * GetLineHeight();
    MoveToInchPos(LeftMargin, top);
    // The footer's lines begin where a full page's last row ends: the rule
    // stands a third of a line below that row and the footer's text a third
    // of a line below the rule, so that neither touches the row.
    DrawLine(-1, -1, GetReportWidthInch(), -(LineHeight / 3), 5);
    MoveToInchPos(LeftMargin, top + 2 * GetLineHeight() / 3);
}

void TVmCustomReportEngine::EndPage(bool abort)
{
    if (abort || (ReportDest != rdPrinter && ReportDest != rdFancyScreen && !IsPdfDest()))
        return;
    // Set even when there is no footer text to print; NextPage clears it for the new page.
    FbPageFooterDone = true;
    StartFooterArea();
    const bool left = !TrimString(sLeftFooter).isEmpty();
    const bool right = !TrimString(sRightFooter).isEmpty();
    const double width = GetReportWidthInch();
    if (bIncludePgNum || left || right) {
        if (left)
            WriteOutput(false, MainFont, 8, {}, jLeft, -1, -1, 0, {}, sLeftFooter, QString(), QString());
        // The page number takes the free side: left when there is only a right footer, right when
        // there is only a left one, and the centre when there are both or neither. No part ends
        // the line, so they share one row.
        if (bIncludePgNum) {
            const QString page = kFooterPage + QString::number(PageNum);
            if (right && !left)
                WriteOutput(false, HeadingFont, 8, {}, jLeft, GetPosInch(0), -1, 0, {}, page, QString(), QString());
            else if (left && !right)
                WriteOutput(false, HeadingFont, 8, {}, jRight, width, -1, 0, {}, page, QString(), QString());
            else
                WriteOutput(false, HeadingFont, 8, {}, jCenter, 0, -1, width, {}, page, QString(), QString());
        }
        if (right)
            WriteOutput(false, HeadingFont, 8, {}, jRight, width, -1, 0, {}, sRightFooter, QString(), QString());
    }
    // Reserves again the lines that StartFooterArea released; without this, items on the next page
    // could run into the footer.
    AdjBottomMargin(FiNumFooterLines);
}

void TVmCustomReportEngine::PrintFooter()
{
    if (!FbPrintFooter || !HasCanvas())
        return;
    StartFooterArea();
    const double width = GetReportWidthInch();
    // Without settings both names are empty, and the "prepared by" label is printed alone.
    const QString user = FEnvironment.Settings ? TrimString(FEnvironment.Settings->UserName) : QString();
    const QString business = FEnvironment.Settings ? TrimString(FEnvironment.Settings->Business) : QString();
    WriteOutput(false, HeadingFont, 7, {}, jLeft, 0, -1, 0, {}, ApplicationTitle() + kProductFooterNotice, QString(),
                QString());
    WriteOutput(true, HeadingFont, 7, {}, jRight, width, -1, 0, {}, LdTranslate(kPreparedBy) + user, QString(),
                QString());
    WriteOutput(false, HeadingFont, 7, {}, jLeft, 0, -1, 0, {}, kProductFooterNotice2, QString(), QString());
    WriteOutput(true, HeadingFont, 7, {}, jRight, width, -1, 0, {}, business, QString(), QString());
    AdjBottomMargin(FiNumFooterLines);
}

// ---- Line height, headings, links ----

int TVmCustomReportEngine::ResetLineHeight(int lines, bool bNormal)
{
    const int height = TOrselReportControl::ResetLineHeight(lines, bNormal);
    // Drops to size 8 when the rows had to be squeezed well past a normal page. With a MaxPgLine
    // of 60 the limit is 69, so 70 lines qualify and 65 do not. The returned height was worked out
    // before the font changed.
    if (!bNormal && height < LineHeight && lines > MaxPgLine * 1.15 && iFontSize > 9)
        iFontSize = 8;
    return height;
}

void TVmCustomReportEngine::WriteColHeads(int iNumRows, int iNumCols, bool bParse)
{
    // Long headings are split first, so that the rows are written from the split text.
    if (bParse)
        SplitLongHeadings(iNumRows, iNumCols);
    WriteColHeadsRows(iNumRows, iNumCols, true);
}

void TVmCustomReportEngine::WriteColumnHeadings()
{
    if (CancelPrint || ColumnHeadingList.isEmpty())
        return;
    // At most 256 heading lines are written, however long the list is. One empty row follows them.
    const qsizetype lines = std::min<qsizetype>(ColumnHeadingList.size(), 256);
    for (qsizetype i = 0; i < lines; ++i)
        WriteOutput(true, MainFont, iFontSize, FontStyleHeading, jLeft, -1, -1, 0, {}, ColumnHeadingList[i], QString(),
                    QString());
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
}

void TVmCustomReportEngine::WriteHyperLinkInPDF(double xinch, double yinch, double width,
                                                const pageheaderproc& SpecialHeader, const QString& the_link)
{
    if (CancelPrint || ReportDest == rdNone)
        return;
    // Asks for room for two lines on any canvas, so a printer run may turn the page here although
    // the link itself goes to PDFs only.
    if (PrintingToCanvas() && !ThisManyPageLines(-1, 2))
        NewPageHeader(SpecialHeader);
    if (!IsPdfDest() || !HasCanvas())
        return;
    InternalFont.Style |= fsUnderline;
    Canvas().SetFont(InternalFont);
    QString text = kClickToOpenCsv;
    PositionItem(jLeft, xinch, yinch, width, SpecialHeader, text);
    SpecialFontName.clear();
    // Read after PositionItem, which has placed the pen where the link text starts.
    const QPoint pen = Canvas().PenPos();
    Canvas().LinkTextOut(pen.x(), pen.y(), text, the_link);
}
