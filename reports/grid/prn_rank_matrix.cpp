/*
 * Prints a grid's data matrix through the report engine, with as many columns to a page as fit.
 * Execute puts the run's options in the fields, then calls PrintMatrix once, or once per row with
 * another farm highlighted. PrintMatrix cuts the columns into page groups and hands each group to
 * the column or the paired layout, which writes headings, rows and statistics in that order. The
 * methods share FWidth, FPrintedColumns and the engine's current line, so the layout must be set
 * before writing starts, and a line stays open until a write ends it.
 */
#include "reports/grid/prn_rank_matrix.h"

#include <algorithm>
#include <cmath>

#include "core/general_utilities.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/vm_grid_rep_module.h"

namespace {

// Character counts pad the text of a cell, while the column's place on the page is reckoned in
// inches; the two are set apart from each other.
constexpr int kColumnChars = 11;
constexpr int kPairedChars = 9;
constexpr double kPairGap = 0.25;

// For these destinations the column width follows the font size and the column count follows the
// page width; the others get a fixed count.
bool scalesWithFont(TReportDest dest)
{
    return dest == rdPrinter || dest == rdFancyScreen || dest == rdPDFFile;
}

TFontStyles bold()
{
    return TFontStyles(fsBold);
}

} // namespace

// Works in two steps: a nominal width gives the number of columns that fit, then the width is
// stretched so that those columns fill the report width.
RankMatrixColumnLayout RankMatrixColumnLayoutFor(TReportDest Dest, int FontSize, double ReportWidthInch, bool Paired,
                                                 bool IdColumnLeft)
{
    RankMatrixColumnLayout layout;
    double w = Paired ? 0.75 : 1.0;
    // Font size 10 is the base: at size 12 an unpaired column grows from 1.0 to 1.2 inches.
    if (scalesWithFont(Dest))
        w = w * FontSize / 10.0;
    int maxCols = 0;
    if (!Paired) {
        maxCols = 7;
        // A font size of 0 makes the width 0; the fixed count then stands and the division is
        // avoided. With 7.5 inches at size 10, trunc(7.5 / 1.0) gives 7 columns of about 1.07
        // inches.
        if (scalesWithFont(Dest) && w != 0.0)
            maxCols = int(std::trunc(ReportWidthInch / w));
        // A column wider than the page is narrowed to the page.
        w = ReportWidthInch / std::max(1, maxCols);
        // The ID column takes one of the places already counted, so this comes after the width is
        // worked out: 7 places leave 6 for measures.
        if (IdColumnLeft)
            --maxCols;
    } else {
        maxCols = 3;
        // A pair is two columns and a gap. With 7.5 inches at size 10 it needs 2 * 0.75 + 0.25 =
        // 1.75 inches, so 4 pairs fit.
        if (scalesWithFont(Dest) && w != 0.0)
            maxCols = int(std::trunc(ReportWidthInch / (2 * w + kPairGap)));
        // The gaps, one for each pair, are taken off before the rest is shared: (7.5 - 4 * 0.25) /
        // 8 = 0.8125 inches for each column.
        w = (ReportWidthInch - kPairGap * std::max(1, maxCols)) / (2 * std::max(1, maxCols));
    }
    layout.width = w;
    // A column wider than the page still gets a page of its own; with none
    // the page groups would never advance.
    layout.maxCols = std::max(1, maxCols);
    return layout;
}

QString RankMatrixValueText(double Value, int Width, int DecPts)
{
    // A cell made valueless after it was added holds the sort filler of its
    // column's direction (either sign); both fillers print as undefined.
    if (TVM_CustomData::IsMissingValue(Value) || std::abs(Value) >= 2147483647.0 - 0.01)
        return LdTranslate(GridTexts::Undefined).leftJustified(Width);
    return FormatFloatFieldInt(Value, Width, DecPts, true, false);
}

RankMatrixControlOptions ReadRankMatrixControlOptions(TVmLocalDatabaseFile* Database)
{
    RankMatrixControlOptions options;
    TdmVelmorDbClient* client = Database ? Database->VelmorFileTables() : nullptr;
    TClientDataSet* control = client ? client->SavedOptions().cdsRepControlOpts() : nullptr;
    // Without a database, a client or an open, filled table the defaults of the struct stand, so
    // the median is shown rather than the average.
    if (!control || !control->Active() || control->IsEmpty())
        return options;
    control->First();
    options.ShowMedianNotAverage = control->FieldByName(QStringLiteral("ShowMedianNotAverage"))->AsBoolean();
    options.HighlightAllEntAsOne = control->FieldByName(QStringLiteral("HighlightAllEntAsOne"))->AsBoolean();
    options.ShowNameInPopUpBox = control->FieldByName(QStringLiteral("ShowNameInPopUpBox"))->AsBoolean();
    options.RankReportDataSource = control->FieldByName(QStringLiteral("RankReportDataSource"))->AsString();
    return options;
}

// The reporter must be a TVmGridReporter, because the cast below is not checked. The matrix is
// changed by the run: its rows' bPrinted marks and, with OncePerFarm, its highlight fields.
void TPrnRankMatrix::Execute(TVmCustomReporter* Reporter, TVmLocalDatabaseFile* Database, TVM_CustomData& Matrix,
                             bool OncePerFarm, bool MultipleReports, bool ShowIds, bool ShowPrintDialog,
                             TGrpListReportSort ColumnSort, const QString& Caption, int& PageCount)
{
    FReporter = static_cast<TVmGridReporter*>(Reporter);
    FEngine = &Reporter->Engine();
    FMatrix = &Matrix;
    FOptions = ReadRankMatrixControlOptions(Database);
    TVmCustomReportEngine& engine = *FEngine;
    engine.ThisIsAVelmorMarbelReport = false;
    engine.ThisIsAVelmorMarbelGrid = true;

    engine.ReportName = Database ? Database->CurrentGridDesc() : QString();
    // The preview's guide names the pages after the grid; with no section
    // title every entry read "(continued)".
    engine.NewScreenSection(engine.ReportName, 0, 0, 0, true);
    engine.PlanDesc = GridTexts::PlanDescription;
    engine.ReportWidth = 128;
    FReporter->ReportType = Caption;
    FReporter->bNewFarm = false;
    FReporter->bNewPage = true;
    if (!FOptions.RankReportDataSource.trimmed().isEmpty())
        FReporter->sDataSource = GridTexts::DataSourcePrefix + FOptions.RankReportDataSource;
    FsAveDesc = FOptions.ShowMedianNotAverage ? GridTexts::Median : GridTexts::Average;
    // Without OncePerFarm a farm is boxed only if the caller has already chosen one in the matrix.
    FbHighLightAFarm = OncePerFarm || (Matrix.bHighLightFarm && !Matrix.sHighLightFarmCompare.isEmpty());

    engine.PrintHeadings = true;
    FColumnSort = ColumnSort;
    // One ID column at the left can name a row only while the cells of a row belong together. When
    // the columns are sorted separately each needs its own IDs, so at most one of these two flags
    // is set.
    FbShowIdsLeftCol = ShowIds && ColumnSort != rsAllColsSorted;
    FbShowIdsAllCols = ShowIds && ColumnSort == rsAllColsSorted;
    FbCancelPrint = false;

    // Rows are the row records of the first column's cells, top to bottom.
    std::vector<TFarmInfoRec*> rows;
    for (int r = 1; r <= Matrix.iNumRows(); ++r) {
        const TCustDataRec* cell = Matrix.GetCellPtr(r, 1);
        if (cell && cell->pFarmInfo) {
            // Marks left by an earlier run would make the loop below skip these rows.
            cell->pFarmInfo->bPrinted = false;
            rows.push_back(cell->pFarmInfo);
        }
    }
    if (rows.empty()) {
        // With no rows the matrix is still printed once, so its columns get their headings and
        // statistics.
        PrintMatrix();
    } else {
        for (TFarmInfoRec* row : rows) {
            if (row->bPrinted)
                continue;
            if (FbCancelPrint || engine.CancelPrint)
                break;
            // Each pass prints the whole matrix again and only the highlighted farm changes.
            // Without OncePerFarm the loop ends after its first pass.
            if (OncePerFarm) {
                Matrix.bHighLightFarm = true;
                // The key must be of the kind the rows are compared by: the farm's main data ID
                // for farm grids or when a farm's enterprises count as one, otherwise the ID of
                // the single enterprise.
                Matrix.sHighLightFarmCompare = Matrix.bGettingFarmData || FOptions.HighlightAllEntAsOne
                    ? row->sHdbMainDataId
                    : row->sEnterpriseGuid;
                Matrix.sHighLightFarmDisplay = row->sFbmFarmID;
                if (FOptions.ShowNameInPopUpBox)
                    Matrix.sHighLightFarmDisplay += QStringLiteral(" - ") + row->sFarmerName;
            }
            PrintMatrix();
            row->bPrinted = true;
            // The other rows of the same farm would give the same highlighted print again. If
            // three rows carry farm ID 12, the first one prints and the other two are marked as
            // done.
            if (FOptions.HighlightAllEntAsOne) {
                for (TFarmInfoRec* later : rows) {
                    if (later->sFbmFarmID == row->sFbmFarmID)
                        later->bPrinted = true;
                }
            }
            if (!OncePerFarm)
                break;
        }
    }
    // The last page gets its footer as every page before it did.
    if (engine.PageNum >= 1 && !engine.PageFooterDone())
        engine.EndPage(engine.CancelPrint);
    // The framework closes the output after the segments and reports a
    // failure of it; closing it here would lose that answer.
    engine.ThisIsAVelmorMarbelGrid = false;
    Q_UNUSED(MultipleReports);
    Q_UNUSED(ShowPrintDialog);
    Q_UNUSED(PageCount);
}

void TPrnRankMatrix::PrintMatrix()
{
    TVmCustomReportEngine& engine = *FEngine;
    // Asked for on each print, since the result depends on the engine's destination, font and page
    // width as well as on the ID flags.
    const RankMatrixColumnLayout layout = RankMatrixColumnLayoutFor(
        engine.ReportDest, engine.iFontSize, engine.GetReportWidthInch(), FbShowIdsAllCols, FbShowIdsLeftCol);
    FWidth = layout.width;
    FiMaxCols = layout.maxCols;
    // The split shows the same rows as the preview: the matrix's count.
    FiNumRowsToShow = FMatrix->bShowHighLowSplit ? FMatrix->iSplitRowCount() : 0;
    const int total = FMatrix->iNumCols();
    int last = 0;
    // Columns count from 1. With 10 columns and 7 to a page the groups are 1 to 7 and 8 to 10; a
    // matrix without columns prints nothing.
    while (total > last && !engine.CancelPrint) {
        const int first = last + 1;
        last = std::min(last + FiMaxCols, total);
        engine.NewPageHeader({});
        FReporter->bNewPage = true;
        if (FbShowIdsAllCols)
            PrintPairedLayout(first, last);
        else
            PrintColumnLayout(first, last);
    }
    // The last page's guide entry is made when the output closes; one made
    // here as well would list a page that does not exist.
}

bool TPrnRankMatrix::RowShown(int row) const
{
    if (!FMatrix->bShowHighLowSplit)
        return true;
    // With 10 rows and a count of 2, rows 1, 2, 9 and 10 are shown.
    return row <= FiNumRowsToShow || row > FMatrix->iNumRows() - FiNumRowsToShow;
}

double TPrnRankMatrix::Statistic(int column) const
{
    // The median is asked of the matrix at print time, while the average is read as stored, so the
    // averages must be up to date before printing.
    return FOptions.ShowMedianNotAverage ? FMatrix->GetMedianValue(column) : FMatrix->aAverages[size_t(column)];
}

void TPrnRankMatrix::Write(bool lineEnd, TPageJust just, double x, const QString& text, bool isBold,
                           const std::function<void()>& header)
{
    TVmCustomReportEngine& e = *FEngine;
    // The position x is the right edge for right-justified text, which is why callers pass the far
    // side of a column.
    e.WriteOutput(lineEnd, e.MainFont, e.iFontSize, isBold ? bold() : TFontStyles(), just, x, -1, 0, header, text,
                  QString(), QString());
}

void TPrnRankMatrix::LineEnd(const std::function<void()>& header)
{
    Write(true, jLeft, -1, QString(), false, header);
}

void TPrnRankMatrix::SplitRule(double rightEdge)
{
    // A callable that does nothing, so the rule does not bring the column headings with it.
    const auto header = [] {};
    LineEnd(header);
    FEngine->DrawLine(-1, -1, rightEdge, 0, 7);
    LineEnd(header);
}

// ---- column layout

void TPrnRankMatrix::ColumnHeadings(int first, int last)
{
    TVmCustomReportEngine& e = *FEngine;
    e.ClearColInfo();
    int k = 0;
    const auto describe = [&](const QString& t1, const QString& t2, const QString& t3) {
        TOneColInfo& info = e.ColInfo[size_t(k)];
        info.sHeading[0] = t1;
        info.sHeading[1] = t2;
        info.sHeading[2] = t3;
        // The right edge of the column, the same place ColumnRow reaches by counting k up before
        // it writes. At a width of 1.0 the first column ends at 1.0 and the second at 2.0.
        info.rPosInch = (k + 1) * FWidth;
        info.iWidth = kColumnChars;
        info.pgJust = jRight;
        info.fsStyleSet = bold();
        ++k;
    };
    if (FbShowIdsLeftCol)
        describe(QString(), QString(), GridTexts::FarmId);
    for (int c = first; c <= last; ++c) {
        const TCustDataHdrRec& h = FMatrix->aHeaderInfo[size_t(c)];
        describe(h.sTitle1, h.sTitle2, h.sTitle3);
    }
    // Counts the ID column too, since the rules drawn later must span it.
    FPrintedColumns = k;
    e.WriteColHeads(3, k, false);
    // The headings pass an empty callback, so writing them cannot call for the headings again.
    LineEnd({});
}

void TPrnRankMatrix::PrintColumnLayout(int first, int last)
{
    ColumnHeadings(first, last);
    for (int r = 1; r <= FMatrix->iNumRows() && !FEngine->CancelPrint; ++r) {
        if (RowShown(r))
            ColumnRow(r, first, last);
        // Drawn once, after the last of the top rows, to part them from the bottom rows.
        if (FMatrix->bShowHighLowSplit && r == FiNumRowsToShow)
            SplitRule(FPrintedColumns * FWidth);
    }
    ColumnStatistics(first, last);
}

void TPrnRankMatrix::ColumnRow(int row, int first, int last)
{
    const auto header = [this, first, last] { ColumnHeadings(first, last); };
    TVmCustomReportEngine& e = *FEngine;
    int k = 0;
    if (FbShowIdsLeftCol) {
        // The cell in the page group's first column can supply the ID for the whole line, because
        // this mode is off when columns are sorted separately.
        const TCustDataRec* cell = FMatrix->GetCellPtr(row, first);
        const QString id = cell && cell->pFarmInfo ? cell->pFarmInfo->sFbmFarmID : QString();
        ++k;
        Write(false, jRight, k * FWidth, RightJustify(id, kColumnChars, false), false, header);
    }
    for (int c = first; c <= last; ++c) {
        ++k;
        const TCustDataRec* cell = FMatrix->GetCellPtr(row, c);
        const QString text = cell
            ? RankMatrixValueText(cell->rItemValue, kColumnChars, FMatrix->aHeaderInfo[size_t(c)].iDecPts)
            : QString();
        // The display text must be filled as well as the key; an empty one means no box.
        if (FbHighLightAFarm && cell && cell->pFarmInfo && FMatrix->bHighLightFarm &&
            !FMatrix->sHighLightFarmDisplay.isEmpty() &&
            FMatrix->FarmIsHighlighted(cell->pFarmInfo->sHdbMainDataId, cell->pFarmInfo->sEnterpriseGuid)) {
            // A box round the value about to be written on this line.
            const double x = k * FWidth;
            const double y = e.GetVertPosInch();
            // The box must come before the value, because writing the last column ends the line.
            // For column 2 at a width of 1.0 it runs from 1.25 to 2.05 inches, just past the right
            // edge of the value.
            e.DrawBox(x - 0.75 * FWidth, y, x + 0.05, y + e.GetLineHeight(), 5);
        }
        // A missing cell still writes its empty text, otherwise a gap in the last column would
        // leave the line open.
        Write(c == last, jRight, k * FWidth, text, false, header);
    }
}

void TPrnRankMatrix::ColumnStatistics(int first, int last)
{
    const auto header = [this, first, last] { ColumnHeadings(first, last); };
    TVmCustomReportEngine& e = *FEngine;
    LineEnd(header);
    // Asks for room for two lines, so that the caption and its figures are not parted by a page
    // break.
    if (!e.ThisManyPageLines(-1, 2)) {
        e.NewPageHeader(header);
    }
    // A single column gets the caption as plain bold text; the rule with centred text is used from
    // two columns up.
    if (FPrintedColumns > 1) {
        e.DrawLineCenterText(-1, -1, FPrintedColumns * FWidth, 0, 7, 1, kColumnChars * FPrintedColumns, bold(),
                             FsAveDesc);
    } else {
        Write(false, jRight, FWidth, FsAveDesc, true, header);
    }
    LineEnd(header);
    LineEnd(header);
    int k = 0;
    if (FbShowIdsLeftCol) {
        ++k;
        // Blanks under the ID column keep k in step, so that each figure lands below its own
        // measure.
        Write(false, jRight, k * FWidth, Spaces(kColumnChars), false, header);
    }
    for (int c = first; c <= last; ++c) {
        ++k;
        Write(c == last, jRight, k * FWidth,
              RankMatrixValueText(Statistic(c), kColumnChars, FMatrix->aHeaderInfo[size_t(c)].iDecPts), false, header);
    }
}

// ---- paired layout

void TPrnRankMatrix::PairedHeadings(int first, int last)
{
    const int pairs = last - first + 1;
    const double pairWidth = 2 * FWidth;
    const double step = pairWidth + kPairGap;
    // Each title line is written across all pairs before the next begins, as the output goes line
    // by line.
    for (int line = 0; line < 3; ++line) {
        for (int c = first; c <= last; ++c) {
            const TCustDataHdrRec& h = FMatrix->aHeaderInfo[size_t(c)];
            const QString title = line == 0 ? h.sTitle1 : line == 1 ? h.sTitle2 : h.sTitle3;
            // With columns of 0.8125 inches a pair is 1.625 wide and the step 1.875, so the third
            // pair starts at 3.75.
            const double left = (c - first) * step;
            Write(false, jCenter, left + pairWidth, CenterText(title, 22) + Spaces(2), true, {});
        }
        LineEnd({});
    }
    LineEnd({});
    for (int j = 0; j < pairs; ++j) {
        const double left = j * step;
        FEngine->DrawLine(left, -1, left + pairWidth, 0, 7);
    }
    LineEnd({});
    for (int j = 0; j < pairs; ++j) {
        const double left = j * step;
        Write(false, jRight, left + FWidth, RightJustify(GridTexts::FarmId, kPairedChars, false), true, {});
        Write(j == pairs - 1, jRight, left + pairWidth, RightJustify(GridTexts::Value, kPairedChars, false) + Spaces(2),
              true, {});
    }
    LineEnd({});
    FPrintedColumns = pairs;
}

void TPrnRankMatrix::PrintPairedLayout(int first, int last)
{
    PairedHeadings(first, last);
    for (int r = 1; r <= FMatrix->iNumRows() && !FEngine->CancelPrint; ++r) {
        if (RowShown(r))
            PairedRow(r, first, last);
        // The last pair's gap is taken off so that the rule stops at its value column: 4 * 1.875 -
        // 0.25 = 7.25 inches.
        if (FMatrix->bShowHighLowSplit && r == FiNumRowsToShow)
            SplitRule((2 * FWidth + kPairGap) * (last - first + 1) - kPairGap);
    }
    PairedStatistics(first, last);
}

void TPrnRankMatrix::PairedRow(int row, int first, int last)
{
    const auto header = [this, first, last] { PairedHeadings(first, last); };
    double p = 0.0;
    for (int c = first; c <= last; ++c) {
        const TCustDataRec* cell = FMatrix->GetCellPtr(row, c);
        // The ID is read from the cell of each column, as one printed line can hold a different
        // farm in every pair.
        const QString id = cell && cell->pFarmInfo ? cell->pFarmInfo->sFbmFarmID : QString();
        p += FWidth;
        Write(false, jRight, p, RightJustify(id, kPairedChars, false), false, header);
        p += FWidth;
        Write(false, jRight, p,
              cell ? RankMatrixValueText(cell->rItemValue, kPairedChars, FMatrix->aHeaderInfo[size_t(c)].iDecPts)
                   : QString(),
              false, header);
        p += kPairGap;
        // The blanks fill the gap, and the last of them ends the line. With 0.8125 inch columns
        // the first pair writes at 0.8125, 1.625 and 1.875.
        Write(c == last, jRight, p, Spaces(2), false, header);
    }
}

void TPrnRankMatrix::PairedStatistics(int first, int last)
{
    const auto header = [this, first, last] { PairedHeadings(first, last); };
    TVmCustomReportEngine& e = *FEngine;
    const int pairs = last - first + 1;
    LineEnd(header);
    if (!e.ThisManyPageLines(-1, 2))
        e.NewPageHeader(header);
    // A pair takes 9 + 9 characters and 2 blanks, and the last pair drops its blanks: 4 pairs give
    // 78.
    e.DrawLineCenterText(-1, -1, (2 * FWidth + kPairGap) * pairs - kPairGap, 0, 7, 1, 20 * pairs - 2, bold(),
                         FsAveDesc);
    LineEnd(header);
    double p = 0.0;
    for (int c = first; c <= last; ++c) {
        p += 2 * FWidth;
        // The figure spans both columns of the pair, 18 characters, and ends at the right edge of
        // the values.
        Write(false, jRight, p, RankMatrixValueText(Statistic(c), 18, FMatrix->aHeaderInfo[size_t(c)].iDecPts), false,
              header);
        p += kPairGap;
        Write(c == last, jRight, p, Spaces(2), false, header);
    }
}
