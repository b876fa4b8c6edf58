/*
 * Builds the text of the preview grid from the matrix and answers questions about its cells.
 * BeforeShow must run first: it sets the row layout and fills the text cache, and the other
 * methods rely on both. GetCellAt is the one place where a grid position becomes a matrix
 * position, so painting, menu, details, highlighting and deletion marks all agree on the row
 * meant. Sorting, highlighting and marking change the matrix and then call FillGridCells to renew
 * the cached text. Colours are not cached; CellPaint works them out on each call.
 */
#include "reports/grid/grid_preview_logic.h"

#include <cmath>

#include "core/dm_vm_user_roles.h"
#include "core/general_utilities.h"
#include "platform/system/message_sink.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/tools/database_file_text_routines.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reports/grid/grid_report_texts.h"

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kSilver(0xC0, 0xC0, 0xC0);

// The deletion-mark kind of the matrix's rows; 0 for rows that have none.
int markKindOf(const TVM_CustomData& m)
{
    // The kind is passed on to the database and also chooses the key: kind 1 uses the farm's main
    // data ID, the others the enterprise GUID.
    if (m.iTheReportType == ReportTypeCode::GridValueAdded)
        return 4;
    if (m.iTheReportType == ReportTypeCode::GridMarketChannel)
        return 0;
    return m.iCurrentDataType;
}

} // namespace

bool GridRowMarkAllowed(const TdmVMUserRoles* Roles, bool WebEdition)
{
    // The order decides: the web edition refuses before any rights are read, a null Roles allows
    // marks, and where permissions are in use the role is not consulted.
    if (WebEdition)
        return false;
    if (!Roles)
        return true;
    if (Roles->UsePermissions())
        return Roles->UserHasPermission(upUPDATE);
    return Roles->ActiveUserRole() != RoleReviewer;
}

// The matrix is held by reference and the database by plain pointer, so both must outlive this
// object. The options are copied; later changes to the caller's struct have no effect here.
GridPreviewLogic::GridPreviewLogic(TVM_CustomData& Matrix, const GridPreviewOptions& Options,
                                   TVmLocalDatabaseFile* Database)
    : FMatrix(Matrix), FOptions(Options), FDatabase(Database)
{ }

int GridPreviewLogic::ColumnCount() const
{
    return FMatrix.iNumCols();
}

QString GridPreviewLogic::NumberText(double Value, int DecPts) const
{
    // As the printed rank matrix writes a number: a zero is a dash.
    return FormatFloatField(Value, 10, DecPts, false, true);
}

void GridPreviewLogic::BeforeShow()
{
    TVM_CustomData& m = FMatrix;
    FsAveDesc = FOptions.ShowMedianNotAverage ? GridTexts::Median : GridTexts::Average;
    // The highlight needs both the flag and a key to compare with; an empty key turns it off for
    // this page.
    FbHighLightAFarm = m.bHighLightFarm && !m.sHighLightFarmCompare.isEmpty();
    m.CalcStdDevs();
    const bool split = m.bShowHighLowSplit;
    // A split shows the top rows, one divider row and as many bottom rows, so a split count of 5
    // gives 11 rows.
    const int dataRows = split ? 2 * m.iSplitRowCount() + 1 : m.iNumRows();
    FFixedRows = std::max(1, m.iNumHdrs());
    // The statistics take two rows, one for the label and one for the figure. With 3 heading rows,
    // a split of 5 and statistics, the grid has 3 + 11 + 2 = 16 rows.
    FRowCount = FFixedRows + dataRows + (m.bShowAverage ? 2 : 0);
    FCells.assign(size_t(FRowCount), QStringList());
    for (QStringList& row : FCells) {
        for (int c = 0; c < ColumnCount(); ++c)
            row << QString();
    }
    for (int c = 0; c < ColumnCount(); ++c) {
        // Matrix columns count from 1 and grid columns from 0, hence the c + 1 here and in the
        // other matrix lookups.
        const TCustDataHdrRec& h = m.aHeaderInfo[size_t(c + 1)];
        // Titles sit on the last of their three lines (a one-line title is
        // sTitle3 alone), so fewer heading rows drop the first lines.
        const QStringList titles = QStringList{h.sTitle1, h.sTitle2, h.sTitle3}.mid(3 - std::min(3, FFixedRows));
        // At most three titles exist, so with more heading rows than that the remaining ones stay
        // blank.
        for (int r = 0; r < titles.size(); ++r)
            FCells[size_t(r)][c] = titles[r];
        if (m.bShowAverage) {
            const double figure =
                FOptions.ShowMedianNotAverage ? m.aMedians[size_t(c + 1)] : m.aAverages[size_t(c + 1)];
            FCells[size_t(FFixedRows + dataRows)][c] = FsAveDesc;
            FCells[size_t(FFixedRows + dataRows + 1)][c] = NumberText(figure, h.iDecPts);
        }
    }
    // This is the row after the last data row, so loops stop before it. In the 16-row example it
    // is 14, the data rows are 3 to 13 and the divider is row 8.
    iLastFarmerRow = m.bShowAverage ? FRowCount - 2 : FRowCount;
    iDataSplitRow = split ? m.iSplitRowCount() + FFixedRows : -1;
    // Must come last, since GetCellAt reads the two row limits set just above.
    FillGridCells();
}

// Rewrites the data and divider rows only; titles and statistics keep the text BeforeShow gave
// them.
void GridPreviewLogic::FillGridCells()
{
    for (int row = FFixedRows; row < iLastFarmerRow; ++row) {
        for (int c = 0; c < ColumnCount(); ++c) {
            if (row == iDataSplitRow) {
                FCells[size_t(row)][c] = GridTexts::SplitText;
                continue;
            }
            const TCustDataRec* cell = GetCellAt(row, c);
            const TCustDataHdrRec& h = FMatrix.aHeaderInfo[size_t(c + 1)];
            // No matrix cell leaves the grid cell blank. The not-available text is for a cell that
            // exists but has no value, or whose column has weighted-average type 2 while the
            // farm's divisor is zero.
            if (!cell) {
                FCells[size_t(row)][c].clear();
            } else if ((h.iWgtAveType == 2 && cell->pFarmInfo && cell->pFarmInfo->rCOPDivisor == 0.0) ||
                       cell->bItemHasNoValue) {
                FCells[size_t(row)][c] = GridTexts::NotAvailable;
            } else {
                FCells[size_t(row)][c] = NumberText(cell->rItemValue, h.iDecPts);
            }
        }
    }
}

QString GridPreviewLogic::CellText(int Row, int Column) const
{
    // Before BeforeShow the row count is 0, so every position gives an empty text.
    if (Row < 0 || Row >= FRowCount || Column < 0 || Column >= ColumnCount())
        return QString();
    return FCells[size_t(Row)][Column];
}

const TCustDataRec* GridPreviewLogic::GetCellAt(int Row, int Column) const
{
    if (Row < FFixedRows || Row >= iLastFarmerRow || Row == iDataSplitRow)
        return nullptr;
    // The first data row maps to matrix row 1: with 3 heading rows, grid row 3 gives 3 + 1 - 3 =
    // 1.
    int matrixRow = Row + 1 - FFixedRows;
    // Rows below the divider count from the end of the matrix. With 40 matrix rows, a split of 5
    // and the divider at row 8, grid row 9 gives 40 - 5 + 1 = 36 and grid row 13 gives 40.
    if (iDataSplitRow >= 0 && Row > iDataSplitRow)
        matrixRow = FMatrix.iNumRows() - FMatrix.iSplitRowCount() + (Row - iDataSplitRow);
    return FMatrix.GetCellPtr(matrixRow, Column + 1);
}

bool GridPreviewLogic::IsDataRow(int Row) const
{
    return Row >= FFixedRows && Row < iLastFarmerRow && Row != iDataSplitRow;
}

const TFarmInfoRec* GridPreviewLogic::RowAt(int Row) const
{
    // Any column will do to identify the row, so the search goes on past cells that are missing or
    // carry no farm record. The record returned still belongs to the matrix.
    for (int c = 0; c < std::max(1, ColumnCount()); ++c) {
        const TCustDataRec* cell = GetCellAt(Row, c);
        if (cell && cell->pFarmInfo)
            return cell->pFarmInfo;
    }
    return nullptr;
}

GridCellPaint GridPreviewLogic::CellPaint(int Row, int Column) const
{
    GridCellPaint paint;
    const QString text = CellText(Row, Column);
    QString digits = text;
    // The value is read back from the displayed text, so thousands separators must go first:
    // "1,234" would not convert, "1234" does.
    digits.remove(QLatin1Char(','));
    bool number = false;
    const double read = digits.trimmed().toDouble(&number);
    const bool notAvailable = text == GridTexts::NotAvailable;
    // Headings and texts that are not numbers leave here with the default colours. The
    // not-available text goes on, so that such a cell can still show the highlight and the
    // deletion mark.
    if (Row < FFixedRows || (!number && !notAvailable)) {
        if (Row >= FFixedRows && text == FsAveDesc)
            paint.kind = GridCellPaint::Label;
        else if (Row >= FFixedRows && text == GridTexts::SplitText)
            paint.kind = GridCellPaint::Split;
        return paint;
    }
    paint.kind = GridCellPaint::Value;
    const TCustDataRec* cell = GetCellAt(Row, Column);
    // A not-available cell has no number in its text, so the stored value is used for the outlier
    // test. Statistics rows have no matrix cell and are judged by the figure they show.
    const double value = notAvailable ? (cell ? cell->rItemValue : 0.0) : read;
    if (value < 0 && !notAvailable)
        paint.text = kRed;
    // A missing value is no outlier.
    if (!(notAvailable && cell && cell->bItemHasNoValue) && FMatrix.OutsideStdDevRange(Column + 1, value))
        paint.background = kAqua;
    // Later rules override earlier ones: the highlight replaces the outlier background and the red
    // of a negative number. A deletion mark then changes only the text colour, so a highlighted
    // deleted row is silver on yellow.
    if (FbHighLightAFarm && cell && cell->pFarmInfo &&
        FMatrix.FarmIsHighlighted(cell->pFarmInfo->sHdbMainDataId, cell->pFarmInfo->sEnterpriseGuid)) {
        paint.background = kYellow;
        paint.text = Qt::black;
    }
    if (cell && cell->pFarmInfo && cell->pFarmInfo->bDeleted)
        paint.text = kSilver;
    return paint;
}

GridPreviewMenu GridPreviewLogic::Menu(int Row, int Column) const
{
    GridPreviewMenu menu;
    const bool velmor = FOptions.ThisIsVelmor;
    menu.showInfo = velmor ? GridTexts::ShowFarmInfo : GridTexts::ShowClientInfo;
    menu.deleteRow = velmor ? GridTexts::DeleteEnterprise : GridTexts::DeleteClient;
    menu.undeleteRow = velmor ? GridTexts::UndeleteEnterprise : GridTexts::UndeleteClient;
    // These conditions match the refusals in DeleteRow and UndeleteRow; keep them in step, or the
    // menu offers a command that does nothing.
    menu.deleteVisible = !FOptions.WebEdition && FOptions.MayMarkDeleted && markKindOf(FMatrix) != 0;
    const int c = Column + 1;
    // A column outside the grid leaves count, average and deviation empty.
    if (c >= 1 && c <= ColumnCount()) {
        const int decPts = FMatrix.aHeaderInfo[size_t(c)].iDecPts;
        menu.count = GridTexts::Count + QString::number(qint64(std::trunc(FMatrix.aHasDataCount[size_t(c)])));
        // This is the average even when the statistics row of the grid shows the median.
        menu.average =
            GridTexts::Avg + FormatFloatField(FMatrix.aAverages[size_t(c)], 20, decPts, true, true).trimmed();
        menu.stdDev = FMatrix.aNoUsableStdDev[size_t(c)]
            ? GridTexts::StdDev + QLatin1Char('0')
            : GridTexts::StdDev + FormatFloatField(FMatrix.aStdDevs[size_t(c)], 20, decPts, true, true).trimmed();
    }
    menu.highlight = FOptions.HighlightAllEntAsOne ? (velmor ? GridTexts::HighlightFarm : GridTexts::HighlightClient)
                                                   : GridTexts::HighlightEnterprise;
    const TCustDataRec* cell = GetCellAt(Row, Column);
    menu.highlightChecked = cell && cell->pFarmInfo && FbHighLightAFarm &&
        FMatrix.FarmIsHighlighted(cell->pFarmInfo->sHdbMainDataId, cell->pFarmInfo->sEnterpriseGuid);
    return menu;
}

void GridPreviewLogic::ToggleHighlight(int Row)
{
    const TCustDataRec* cell = GetCellAt(Row, 0);
    if (!cell || !cell->pFarmInfo)
        return;
    const TFarmInfoRec& row = *cell->pFarmInfo;
    // Choosing the row that is already highlighted turns the highlight off; any other row takes it
    // over. The state is written to the matrix too, because BeforeShow reads it back from there.
    if (FbHighLightAFarm && FMatrix.FarmIsHighlighted(row.sHdbMainDataId, row.sEnterpriseGuid)) {
        FbHighLightAFarm = false;
        FMatrix.bHighLightFarm = false;
        FMatrix.sHighLightFarmCompare.clear();
        FMatrix.sHighLightFarmDisplay.clear();
    } else {
        FbHighLightAFarm = true;
        FMatrix.bHighLightFarm = true;
        // The key must be of the kind being compared: the farm's ID highlights all its enterprises
        // together, the GUID only one.
        FMatrix.sHighLightFarmCompare =
            FMatrix.bGettingFarmData || FOptions.HighlightAllEntAsOne ? row.sHdbMainDataId : row.sEnterpriseGuid;
        // The farm as people know it, not its internal key.
        QString display = row.sFbmFarmID;
        if (FOptions.ShowNameInPopUpBox)
            display += QStringLiteral(" - ") + row.sFarmerName;
        FMatrix.sHighLightFarmDisplay = display + GridTexts::BarAnalyst + row.sAnalystID;
    }
    FillGridCells();
}

QString GridPreviewLogic::StatusText(int Row) const
{
    const TFarmInfoRec* row = RowAt(Row);
    if (!row)
        return QString();
    const bool names = FOptions.ShowNameInPopUpBox;
    const QString analyst = GridTexts::BarAnalyst + row->sAnalystID;
    const QString byId = GridTexts::BarFarm + row->sFbmFarmID + analyst;
    // Codes 2 and 3 differ only when ThisIsVelmor is set: the name alone, or ID and name. With
    // names hidden both fall back to the ID text, or to nothing when ThisIsVelmor is off.
    switch (FOptions.StatusBarContentCode) {
    case 1:
        return FOptions.ThisIsVelmor ? byId : QString();
    case 2:
        if (!names)
            return FOptions.ThisIsVelmor ? byId : QString();
        return FOptions.ThisIsVelmor ? GridTexts::BarFarm + row->sFarmerName + analyst
                                     : GridTexts::BarClient + row->sFarmerName;
    case 3:
        if (!names)
            return FOptions.ThisIsVelmor ? byId : QString();
        return FOptions.ThisIsVelmor
            ? GridTexts::BarFarm + row->sFbmFarmID + QStringLiteral(" - ") + row->sFarmerName + analyst
            : GridTexts::BarClient + row->sFarmerName;
    default:
        return QString();
    }
}

QString GridPreviewLogic::DetailLines(const TFarmInfoRec& Row, bool WithEnterprise) const
{
    QStringList lines;
    if (FOptions.ThisIsVelmor)
        lines << GridTexts::DetailFarmerId + Row.sFbmFarmID;
    if (FOptions.ShowNameInPopUpBox) {
        lines << GridTexts::DetailName + PrepareCaptionText(Row.sFarmerName).trimmed();
        lines << GridTexts::DetailAddress + PrepareCaptionText(Row.sFarmerAddr).trimmed();
    }
    if (FOptions.ThisIsVelmor)
        lines << GridTexts::DetailAnalyst + PrepareCaptionText(Row.sAnalystID).trimmed();
    // DeleteRow passes false and adds an enterprise line of its own. Here the description is
    // preferred, and the number, counted from 1, stands in when it is empty.
    if (WithEnterprise && !FMatrix.bGettingFarmData)
        lines << GridTexts::DetailEnterprise +
                (Row.sEntDesc.isEmpty() ? QString::number(Row.iDupCount + 1) : Row.sEntDesc);
    return lines.join(QLatin1Char('\r'));
}

QString GridPreviewLogic::CellDetails(int Row) const
{
    const TFarmInfoRec* row = RowAt(Row);
    return row ? DetailLines(*row, true) : QString();
}

QString GridPreviewLogic::SortColumn(int Column, bool Ascending)
{
    // The matrix is reordered, not just the view, so the cached texts must be refilled before they
    // are drawn again. A SortColumnNumber of 0 means that no single column orders the rows, and
    // the caption is then empty.
    FMatrix.SortColumn(Column + 1, Ascending);
    // The caption names the column the rows now follow.
    if (FMatrix.SortColumnNumber > 0)
        FMatrix.SortColumnDesc = FMatrix.GetHeaderAsString(FMatrix.SortColumnNumber);
    FillGridCells();
    return FMatrix.SortColumnNumber > 0 ? GridTexts::SortedByCaption + FMatrix.SortColumnDesc : QString();
}

bool GridPreviewLogic::DeleteRow(int Row, bool Ask, MessageSink& Messages)
{
    const int kind = markKindOf(FMatrix);
    // The rights are tested again here, so the refusal does not depend on the menu having hidden
    // the command.
    if (FOptions.WebEdition || !FOptions.MayMarkDeleted || kind == 0 || !IsDataRow(Row))
        return false;
    const TCustDataRec* cell = GetCellAt(Row, 0);
    if (!cell || !cell->pFarmInfo || cell->pFarmInfo->bDeleted)
        return false;
    TFarmInfoRec& row = *cell->pFarmInfo;
    const QString key = kind == 1 ? row.sHdbMainDataId : row.sEnterpriseGuid;
    if (Ask) {
        QString text = DetailLines(row, false);
        if (!FMatrix.bGettingFarmData) {
            if (FMatrix.iCurrentDataType == 2 && kind == 2 && FDatabase)
                FDatabase->CropToDeleteIsLinkedCoverCp(key, true);
            text += QLatin1Char('\r') + GridTexts::DetailEnterprise + QString::number(row.iDupCount + 1);
        }
        text += QStringLiteral("\r\r") + GridTexts::DeleteQuestion;
        // Any answer but Yes leaves before the mark is set, so matrix and database stay unchanged.
        if (Messages.question(text) != MessageButton::Yes)
            return false;
    }
    // The row stays in the matrix and is only flagged, which is what lets UndeleteRow bring it
    // back. Without a database the mark lives in the matrix alone and the result is still true.
    row.bDeleted = true;
    if (FDatabase)
        FDatabase->DeleteFarmOrEnt(key, kind, true);
    FillGridCells();
    return true;
}

bool GridPreviewLogic::UndeleteRow(int Row)
{
    const int kind = markKindOf(FMatrix);
    if (FOptions.WebEdition || !FOptions.MayMarkDeleted || kind == 0)
        return false;
    // Title, divider and statistics rows give no cell, so they are refused here without a separate
    // IsDataRow test.
    const TCustDataRec* cell = GetCellAt(Row, 0);
    if (!cell || !cell->pFarmInfo)
        return false;
    TFarmInfoRec& row = *cell->pFarmInfo;
    row.bDeleted = false;
    // The key is chosen by the same rule as in DeleteRow; both must agree, or the mark would be
    // lifted from a different record than the one it was set on.
    if (FDatabase)
        FDatabase->DeleteFarmOrEnt(kind == 1 ? row.sHdbMainDataId : row.sEnterpriseGuid, kind, false);
    FillGridCells();
    return true;
}
