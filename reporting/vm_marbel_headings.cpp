// The Marbel-style page header (a centred block of title lines between two
// rules) and column headings (one column per sort-by item that has enough
// farms, an optional farm-count row and, for balance-sheet and livestock
// tables, a row of paired sub-headings).
#include "core/general_utilities.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_text.h"
#include "reporting/report_texts.h"
#include "reporting/vm_custom_report_engine.h"

namespace {

// The columns the cover-crop headings name.
constexpr int kCoverCropColumns = 4;

// Sort-by categories whose columns are numbered in sequence instead of by
// their SubCategoryID.
bool IsSequencedCategory(int category)
{
    return category == 20 || category == 305 || category == 306;
}

// Blanks in front up to width; a longer text stays whole.
QString PadLeft(const QString& text, int width)
{
    return Spaces(width - int(text.size())) + text;
}

} // namespace

void TVmCustomReportEngine::StartPrinting_VmMb_Report(bool showtitles, bool showfarms, const QString& sSortedByDesc,
                                                      TDataSet* cdsSortByItems)
{
    // The settings are kept in members because every later page header repeats the titles and
    // headings without being given them again. They must be stored before the first header below,
    // which already reads them.
    CRE_showtitles = showtitles;
    CRE_showfarms = showfarms;
    CRE_SortedByDesc = sSortedByDesc;
    CRE_SortByItems = cdsSortByItems;
    VmMb_NewPageHeader({}, true);
    CRE_PrintedHeader = true;
}

void TVmCustomReportEngine::FitCanvasLineHeight(int lines, bool bNormal)
{
    // The line height is worked out with the bottom margin shifted by 2, and the shift is then
    // undone. The two calls must stay paired, or the margin would drift with every page header.
    AdjBottomMargin(-2);
    LineHeight = ResetLineHeight(lines, bNormal);
    AdjBottomMargin(2);
}

void TVmCustomReportEngine::VmMb_NewPageHeader(const pageheaderproc& SpecialHeader, bool bAddColHeads)
{
    // Stays off while the header's own lines are written; it is switched on again, and the page
    // line reset, just before the body starts.
    ThisManyPageLinesEnabled = false;
    // Every page that ends gets its footer: a page the report filled up ends
    // here, one the report ended itself (EndPage) already has it.
    if ((ThisIsAVelmorMarbelGrid || ThisIsAVelmorMarbelReport) && PageNum >= 1 && !PageFooterDone())
        EndPage(CancelPrint);
    // Raised only after the footer check above, which needs the number of the page that is ending:
    // at 0 there is no page to close. The first page only moves to the top, later ones need a real
    // page change.
    ++PageNum;
    if (PageNum == 1) {
        MoveToTopOfPage();
    } else {
        NextPage();
        // Character 12 is the form feed, which starts a new page in plain text output.
        if (ReportDest != rdScreen)
            WriteOutput(false, HeadingFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(QChar(12)), QString(),
                        QString());
    }
    const bool drawn = ReportDest == rdPrinter || ReportDest == rdFancyScreen || IsPdfDest();
    // Stays 0 for text and HTML output, where titles are centred by other means than a width in
    // inches.
    double titleWidth = 0;
    if (drawn) {
        // The title block is measured as a single normal line; once it is drawn, the line height
        // is set again from iLineCount for the body of the page.
        FitCanvasLineHeight(1, true);
        titleWidth = GetReportWidthInch();
        DrawLine(0, -1, titleWidth, 5, 5);
    }
    WriteOutput(false, MainFont, 10, FontStyleHeading, jCenter, 0, -1, titleWidth, {}, QString(), kHtmlHeaderStart,
                QString());
    WriteHeaderTitles(titleWidth);
    DrawLine(0, -1, titleWidth, -5, 5);
    WriteOutput(true, MainFont, 10, {}, jLeft, -1, -1, 0, {}, QString(), QString(), kHtmlBreak);
    if (drawn)
        FitCanvasLineHeight(iLineCount, false);
    ThisManyPageLinesEnabled = true;
    ResetPageLine();
    WriteOutput(false, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), kHtmlParagraphEnd);
    // Heading rows and value rows both go into this table. EndReport closes it.
    WriteOutput(false, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlTableStart, QString());
    // A grid's own header procedure runs only when no standard column headings are written, either
    // because the report type is rtNone or because the caller asked for none.
    if (ReportType != rtNone && bAddColHeads)
        Add_VmMb_ColHeadings(CRE_showtitles, CRE_showfarms, iNumberFarms, CRE_SortByItems);
    else if (ThisIsAVelmorMarbelGrid && SpecialHeader)
        SpecialHeader();
}

void TVmCustomReportEngine::WriteHeaderTitles(double titleWidth)
{
    // Each title is centred twice: by titleWidth on drawn pages, and by blanks up to ReportWidth
    // for character output.
    const auto title = [&](const QString& text) {
        WriteOutput(true, MainFont, 10, FontStyleHeading, jCenter, 0, -1, titleWidth, {}, CenterText(text, ReportWidth),
                    kHtmlTitleStart, kHtmlTitleEnd);
    };
    const auto notBlank = [](const QString& text) { return !TrimString(text).isEmpty(); };
    if (notBlank(sTableNumber))
        title(sTableNumber);
    // The flag is set by the first header, so every later page, the summary page included, shows
    // the name in its "continued" form.
    if (CRE_PrintedHeader) {
        title(Format(kContinuedTitle, {ReportName}));
    } else {
        title(ReportName);
        CRE_PrintedHeader = true;
    }
    if (notBlank(sGroupTitle1))
        title(sGroupTitle1);
    if (notBlank(sGroupTitle2))
        title(sGroupTitle2);
    if (notBlank(CRE_SortedByDesc))
        title(Format(kFarmsSortedBy, {CRE_SortedByDesc}));
    if (notBlank(sEnterpriseDesc)) {
        WriteOutput(true, MainFont, 10, {}, jLeft, -1, -1, 0, {}, QString(), QString(), kHtmlBreak);
        title(sEnterpriseDesc);
    }
}

// Fills the descriptors of the label, average and report columns and
// answers how many are in use.
int TVmCustomReportEngine::BuildColumnDescriptors(const i_reportarray& counts, TDataSet* cdsSortByItems)
{
    // Slot 0 is the label, slot 1 the average if shown, and the report columns follow. The answer
    // includes the label, so three report columns with an average give 5. WriteItem places its
    // values in the same order.
    ClearColInfo();
    ColInfo[0].iWidth = iLabelWidth;
    ColInfo[0].htmlStart = kHtmlLabelHeadingStart;
    ColInfo[0].htmlEnd = kHtmlHeadingEnd;
    int n = 1;
    if (bShowAverage) {
        ColInfo[1].sHeading[0] = kAvgOfHeading;
        ColInfo[1].sHeading[1] = kAllFarmsHeading;
        n = 2;
    }
    const auto addColumn = [&](const QString& row1, const QString& row2) {
        // Columns beyond the descriptor array are dropped without a message.
        if (n >= int(ColInfo.size()))
            return;
        ColInfo[size_t(n)].sHeading[0] = row1;
        ColInfo[size_t(n)].sHeading[1] = row2;
        ++n;
    };
    if (HeaderType == htCoverCp) {
        addColumn(QStringLiteral("    No"), QStringLiteral("Cover Crop"));
        addColumn(QStringLiteral("Grown after"), QStringLiteral("Cover Crop"));
        addColumn(QStringLiteral("Cover Crop"), QStringLiteral("Enterprise"));
        addColumn(QStringLiteral("Combined with"), QStringLiteral(" Cover Crop"));
    } else if (cdsSortByItems) {
        // The number is a 1-based index into the counts. In a sequenced category it rises before
        // the minimum is tested, so a column that is left out still uses up its number: with a
        // minimum of 5 and counts of 8, 2 and 9, the first and third items get headings, each
        // matched to its own count.
        int number = 0;
        // The scan moves the caller's dataset and leaves it at the end, so nobody may rely on its
        // current record across a page header.
        for (cdsSortByItems->First(); !cdsSortByItems->Eof(); cdsSortByItems->Next()) {
            const int category = cdsSortByItems->FieldByName(QStringLiteral("CategoryId"))->AsInteger();
            number = IsSequencedCategory(category)
                ? number + 1
                : cdsSortByItems->FieldByName(QStringLiteral("SubCategoryID"))->AsInteger();
            // A column the farm counts have no entry for is left out.
            if (number < 1 || number > int(counts.size()) || counts[size_t(number - 1)] < iMinimumFarms)
                continue;
            addColumn(CenterText(cdsSortByItems->FieldByName(QStringLiteral("SubCategoryDesc1"))->AsString(), 10),
                      CenterText(cdsSortByItems->FieldByName(QStringLiteral("SubCategoryDesc2"))->AsString(), 10));
        }
    }
    // In these two layouts each column is split into two cells by WritePairedSubHeadings, so its
    // heading has to span 2 cells in HTML.
    const bool paired = HeaderType == htBalsheet || HeaderType == htLvst;
    for (int k = 1; k < n; ++k) {
        TOneColInfo& d = ColInfo[size_t(k)];
        d.iWidth = 12;
        d.fsStyleSet = FontStyleHeading;
        d.htmlStart = paired ? Format(kHtmlPairedHeadingStart, {QStringLiteral("2"), kHtmlBlack}) + kHtmlBold
                             : kHtmlColumnHeadingStart;
        d.htmlEnd = kHtmlHeadingEnd;
    }
    return n;
}

// Positions are computed afresh from GetPosInch each time, so repeated calls do not add up their
// shifts. Descriptor k - 1 gets position k, the right edge of its column, because headings are
// right-aligned.
void TVmCustomReportEngine::SetColumnPositions(int columns, bool centred, double ruleWidth)
{
    const bool paired = HeaderType == htBalsheet || HeaderType == htLvst;
    // Centring needs real text widths, so it is done only for paired layouts on a printer or PDF
    // with a canvas; elsewhere the plain right edge stays.
    const bool measure = centred && paired && HasCanvas() && (ReportDest == rdPrinter || IsPdfDest());
    for (int k = 2; k <= columns; ++k) {
        TOneColInfo& d = ColInfo[size_t(k - 1)];
        d.rPosInch = GetPosInch(k);
        if (!measure)
            continue;
        Canvas().SetFont({MainFont, iFontSize, d.fsStyleSet});
        double widest = 0;
        for (const QString& row : d.sHeading)
            widest = std::max(widest, GetStringWidthInch(TrimString(row)));
        // Moves the right edge left by half the spare room. With a rule of 1.35 inches and a
        // widest row of 0.75, the heading ends 0.3 inches before the column's edge, leaving 0.3 on
        // both sides.
        d.rPosInch -= (ruleWidth - widest) / 2;
    }
}

void TVmCustomReportEngine::Add_VmMb_ColHeadings(bool showtitles, bool showfarms, const i_reportarray& iSubNumFarms,
                                                 TDataSet* cdsSortByItems)
{
    const bool paired = HeaderType == htBalsheet || HeaderType == htLvst;
    // The 0.15 inches keep a gap between the rules of neighbouring columns. A 1.5 inch column gets
    // a rule of 0.75, or 1.35 when paired; a 0.8 inch column gets 0.65 either way.
    const double ruleWidth = std::min(rColumnInch - 0.15, paired ? 1.5 : 0.75);
    const int rows = HeaderType == htCoverCp || cdsSortByItems ? 2 : 0;
    // The report's own counts choose the columns, not iSubNumFarms, which only supplies the
    // numbers shown in the count row.
    const int n = BuildColumnDescriptors(iNumberFarms, cdsSortByItems);
    SetColumnPositions(n, true, ruleWidth);
    if (showtitles) {
        // In HTML the heading rows are rows of the page's table, each heading
        // in its heading cell; written bare they would stand outside every
        // cell, and browsers put them above the table.
        if (IsHtmlDest())
            WriteColHeadsRows(rows, n, false);
        else
            WriteColHeads(rows, n, false);
        SetColumnPositions(n, false, ruleWidth);
        const bool drawn = ReportDest == rdPrinter || ReportDest == rdFancyScreen || IsPdfDest();
        if (drawn && !bFixedFont) {
            for (int k = 2; k <= n; ++k)
                DrawLine(GetPosInch(k) - ruleWidth, -1, GetPosInch(k), 0, 5);
        }
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), htmColSpan, kHtmlSpanRowEnd);
    }
    // WriteFarmCountRow takes its positions from the descriptors, so the centred ones must be put
    // back after the rules; the call after it restores the plain right edges.
    SetColumnPositions(n, true, ruleWidth);
    if (showfarms)
        WriteFarmCountRow(n, showtitles, iSubNumFarms);
    SetColumnPositions(n, false, ruleWidth);
    if (paired)
        WritePairedSubHeadings(n);
}

void TVmCustomReportEngine::WriteFarmCountRow(int columns, bool showtitles, const i_reportarray& iSubNumFarms)
{
    const bool paired = HeaderType == htBalsheet || HeaderType == htLvst;
    WriteOutput(false, MainFont, iFontSize, {}, jLeft, GetPosInch(0), -1, 0, {},
                LeftJustify(kNumberOfFarms, iLabelWidth, false), kHtmlLabelCellStart, kHtmlCellEnd);
    // Starts after the label's slot. The check in the lambda stops at the last filled descriptor,
    // so a count without a heading is not written: with 4 columns in use, only slots 1 to 3 are
    // filled.
    int descriptor = 1;
    const auto count = [&](int value) {
        if (descriptor >= columns)
            return;
        // A paired count is centred because its cell covers both halves of the column; otherwise a
        // zero prints as a dash, as in the value rows.
        const QString text =
            paired ? CenterText(QString::number(value), iColumnWidth) : FormatInt(value, iColumnWidth, false);
        const QString start =
            paired ? Format(kHtmlPairedHeadingStart, {QStringLiteral("2"), kHtmlBlack}) : GetCellStart(0);
        WriteOutput(false, MainFont, iFontSize, {}, jRight, ColInfo[size_t(descriptor)].rPosInch, -1, 0, {}, text,
                    start, kHtmlCellEnd);
        ++descriptor;
    };
    if (bShowAverage)
        count(iSubNumFarms[kAllFarmsColumn]);
    // The cover-crop headings always name four columns: each gets its count,
    // so a column below the minimum does not shift the others' counts.
    const auto shown = [&](int j) {
        return HeaderType == htCoverCp ? j < kCoverCropColumns : iNumberFarms[size_t(j)] >= iMinimumFarms;
    };
    // Columns are chosen by the report's counts, while the number printed is the segment's. A
    // segment with few farms therefore still shows its count in the right place.
    for (int j = 0; j < kReportColumns; ++j) {
        if (shown(j))
            count(iSubNumFarms[size_t(j)]);
    }
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlRowEnd, QString());
    if (showtitles)
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), htmColSpan, kHtmlSpanRowEnd);
}

void TVmCustomReportEngine::WritePairedSubHeadings(int columns)
{
    const bool balanceSheet = HeaderType == htBalsheet;
    const TFontStyles style = balanceSheet ? TFontStyles(fsUnderline) : TFontStyles();
    const QString first = balanceSheet ? kBeginning : kQuantity;
    const QString second = balanceSheet ? kEnding : kValue;
    // Each sub-heading gets half the column's characters, 6 of 12, so that a pair is as wide as
    // one column.
    const int half = iColumnWidth / 2;
    WriteOutput(false, MainFont, iFontSize, fsBold, jLeft, GetPosInch(0), -1, 0, {}, Spaces(iLabelWidth),
                kHtmlLabelCellStart, kHtmlCellEnd);
    // Covers the average column too. Position k + 1 is the column's right edge: with an edge at
    // 4.0 and columns of 1.5 inches, the first sub-heading ends at 3.25 and the second at 4.0.
    for (int k = 1; k < columns; ++k) {
        WriteOutput(false, MainFont, iFontSize, style, jRight, GetPosInch(k + 1) - rColumnInch / 2, -1, 0, {},
                    PadLeft(first, half), GetCellStart(0), kHtmlCellEnd);
        WriteOutput(false, MainFont, iFontSize, style, jRight, GetPosInch(k + 1), -1, 0, {}, PadLeft(second, half),
                    GetCellStart(0), kHtmlCellEnd);
    }
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), kHtmlRowEnd, QString());
}
