#include "reports/grid/grid_preview_logic.h"

#include <cmath>

#include "core/dm_vm_user_roles.h"
#include "core/general_utilities.h"
#include "platform/system/message_sink.h"
#include "rankingdb/database_file_text_routines.h"
#include "rankingdb/report_option_codes.h"
#include "rankingdb/vm_local_database_file.h"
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
    if (m.iTheReportType == ReportTypeCode::GridValueAdded)
        return 4;
    if (m.iTheReportType == ReportTypeCode::GridMarketChannel)
        return 0;
    return m.iCurrentDataType;
}

} // namespace

bool GridRowMarkAllowed(const TdmVMUserRoles* Roles, bool WebEdition)
{
    if (WebEdition)
        return false;
    if (!Roles)
        return true;
    if (Roles->UsePermissions())
        return Roles->UserHasPermission(upUPDATE);
    return Roles->ActiveUserRole() != RoleReviewer;
}

GridPreviewLogic::GridPreviewLogic(TVM_CustomData& Matrix, const GridPreviewOptions& Options,
                                   TVmLocalDatabaseFile* Database)
    : m_matrix(Matrix), m_options(Options), m_database(Database)
{ }

int GridPreviewLogic::ColumnCount() const
{
    return m_matrix.iNumCols();
}

QString GridPreviewLogic::NumberText(double Value, int DecPts) const
{
    // As the printed rank matrix writes a number: a zero is a dash.
    return FormatFloatField(Value, 10, DecPts, false, true);
}

void GridPreviewLogic::BeforeShow()
{
    TVM_CustomData& m = m_matrix;
    FsAveDesc = m_options.ShowMedianNotAverage ? GridTexts::Median : GridTexts::Average;
    FbHighLightAFarm = m.bHighLightFarm && !m.sHighLightFarmCompare.isEmpty();
    m.CalcStdDevs();
    const bool split = m.bShowHighLowSplit;
    const int dataRows = split ? 2 * m.iSplitRowCount() + 1 : m.iNumRows();
    m_fixedRows = std::max(1, m.iNumHdrs());
    m_rowCount = m_fixedRows + dataRows + (m.bShowAverage ? 2 : 0);
    m_cells.assign(size_t(m_rowCount), QStringList());
    for (QStringList& row : m_cells) {
        for (int c = 0; c < ColumnCount(); ++c)
            row << QString();
    }
    for (int c = 0; c < ColumnCount(); ++c) {
        const TCustDataHdrRec& h = m.aHeaderInfo[size_t(c + 1)];
        // Titles sit on the last of their three lines (a one-line title is
        // sTitle3 alone), so fewer heading rows drop the first lines.
        const QStringList titles = QStringList{h.sTitle1, h.sTitle2, h.sTitle3}.mid(3 - std::min(3, m_fixedRows));
        for (int r = 0; r < titles.size(); ++r)
            m_cells[size_t(r)][c] = titles[r];
        if (m.bShowAverage) {
            const double figure =
                m_options.ShowMedianNotAverage ? m.aMedians[size_t(c + 1)] : m.aAverages[size_t(c + 1)];
            m_cells[size_t(m_fixedRows + dataRows)][c] = FsAveDesc;
            m_cells[size_t(m_fixedRows + dataRows + 1)][c] = NumberText(figure, h.iDecPts);
        }
    }
    iLastFarmerRow = m.bShowAverage ? m_rowCount - 2 : m_rowCount;
    iDataSplitRow = split ? m.iSplitRowCount() + m_fixedRows : -1;
    FillGridCells();
}

void GridPreviewLogic::FillGridCells()
{
    for (int row = m_fixedRows; row < iLastFarmerRow; ++row) {
        for (int c = 0; c < ColumnCount(); ++c) {
            if (row == iDataSplitRow) {
                m_cells[size_t(row)][c] = GridTexts::SplitText;
                continue;
            }
            const TCustDataRec* cell = GetCellAt(row, c);
            const TCustDataHdrRec& h = m_matrix.aHeaderInfo[size_t(c + 1)];
            if (!cell) {
                m_cells[size_t(row)][c].clear();
            } else if ((h.iWgtAveType == 2 && cell->pFarmInfo && cell->pFarmInfo->rCOPDivisor == 0.0) ||
                       cell->bItemHasNoValue) {
                m_cells[size_t(row)][c] = GridTexts::NotAvailable;
            } else {
                m_cells[size_t(row)][c] = NumberText(cell->rItemValue, h.iDecPts);
            }
        }
    }
}

QString GridPreviewLogic::CellText(int Row, int Column) const
{
    if (Row < 0 || Row >= m_rowCount || Column < 0 || Column >= ColumnCount())
        return QString();
    return m_cells[size_t(Row)][Column];
}

const TCustDataRec* GridPreviewLogic::GetCellAt(int Row, int Column) const
{
    if (Row < m_fixedRows || Row >= iLastFarmerRow || Row == iDataSplitRow)
        return nullptr;
    int matrixRow = Row + 1 - m_fixedRows;
    if (iDataSplitRow >= 0 && Row > iDataSplitRow)
        matrixRow = m_matrix.iNumRows() - m_matrix.iSplitRowCount() + (Row - iDataSplitRow);
    return m_matrix.GetCellPtr(matrixRow, Column + 1);
}

bool GridPreviewLogic::IsDataRow(int Row) const
{
    return Row >= m_fixedRows && Row < iLastFarmerRow && Row != iDataSplitRow;
}

const TFarmInfoRec* GridPreviewLogic::RowAt(int Row) const
{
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
    digits.remove(QLatin1Char(','));
    bool number = false;
    const double read = digits.trimmed().toDouble(&number);
    const bool notAvailable = text == GridTexts::NotAvailable;
    if (Row < m_fixedRows || (!number && !notAvailable)) {
        if (Row >= m_fixedRows && text == FsAveDesc)
            paint.kind = GridCellPaint::Label;
        else if (Row >= m_fixedRows && text == GridTexts::SplitText)
            paint.kind = GridCellPaint::Split;
        return paint;
    }
    paint.kind = GridCellPaint::Value;
    const TCustDataRec* cell = GetCellAt(Row, Column);
    const double value = notAvailable ? (cell ? cell->rItemValue : 0.0) : read;
    if (value < 0 && !notAvailable)
        paint.text = kRed;
    // A missing value is no outlier.
    if (!(notAvailable && cell && cell->bItemHasNoValue) && m_matrix.OutsideStdDevRange(Column + 1, value))
        paint.background = kAqua;
    if (FbHighLightAFarm && cell && cell->pFarmInfo &&
        m_matrix.FarmIsHighlighted(cell->pFarmInfo->sHdbMainDataId, cell->pFarmInfo->sEnterpriseGuid)) {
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
    const bool velmor = m_options.ThisIsVelmor;
    menu.showInfo = velmor ? GridTexts::ShowFarmInfo : GridTexts::ShowClientInfo;
    menu.deleteRow = velmor ? GridTexts::DeleteEnterprise : GridTexts::DeleteClient;
    menu.undeleteRow = velmor ? GridTexts::UndeleteEnterprise : GridTexts::UndeleteClient;
    menu.deleteVisible = !m_options.WebEdition && m_options.MayMarkDeleted && markKindOf(m_matrix) != 0;
    const int c = Column + 1;
    if (c >= 1 && c <= ColumnCount()) {
        const int decPts = m_matrix.aHeaderInfo[size_t(c)].iDecPts;
        menu.count = GridTexts::Count + QString::number(qint64(std::trunc(m_matrix.aHasDataCount[size_t(c)])));
        menu.average =
            GridTexts::Avg + FormatFloatField(m_matrix.aAverages[size_t(c)], 20, decPts, true, true).trimmed();
        menu.stdDev = m_matrix.aNoUsableStdDev[size_t(c)]
            ? GridTexts::StdDev + QLatin1Char('0')
            : GridTexts::StdDev + FormatFloatField(m_matrix.aStdDevs[size_t(c)], 20, decPts, true, true).trimmed();
    }
    menu.highlight = m_options.HighlightAllEntAsOne ? (velmor ? GridTexts::HighlightFarm : GridTexts::HighlightClient)
                                                    : GridTexts::HighlightEnterprise;
    const TCustDataRec* cell = GetCellAt(Row, Column);
    menu.highlightChecked = cell && cell->pFarmInfo && FbHighLightAFarm &&
        m_matrix.FarmIsHighlighted(cell->pFarmInfo->sHdbMainDataId, cell->pFarmInfo->sEnterpriseGuid);
    return menu;
}

void GridPreviewLogic::ToggleHighlight(int Row)
{
    const TCustDataRec* cell = GetCellAt(Row, 0);
    if (!cell || !cell->pFarmInfo)
        return;
    const TFarmInfoRec& row = *cell->pFarmInfo;
    if (FbHighLightAFarm && m_matrix.FarmIsHighlighted(row.sHdbMainDataId, row.sEnterpriseGuid)) {
        FbHighLightAFarm = false;
        m_matrix.bHighLightFarm = false;
        m_matrix.sHighLightFarmCompare.clear();
        m_matrix.sHighLightFarmDisplay.clear();
    } else {
        FbHighLightAFarm = true;
        m_matrix.bHighLightFarm = true;
        m_matrix.sHighLightFarmCompare =
            m_matrix.bGettingFarmData || m_options.HighlightAllEntAsOne ? row.sHdbMainDataId : row.sEnterpriseGuid;
        // The farm as people know it, not its internal key.
        QString display = row.sFbmFarmID;
        if (m_options.ShowNameInPopUpBox)
            display += QStringLiteral(" - ") + row.sFarmerName;
        m_matrix.sHighLightFarmDisplay = display + GridTexts::BarAnalyst + row.sAnalystID;
    }
    FillGridCells();
}

QString GridPreviewLogic::StatusText(int Row) const
{
    const TFarmInfoRec* row = RowAt(Row);
    if (!row)
        return QString();
    const bool names = m_options.ShowNameInPopUpBox;
    const QString analyst = GridTexts::BarAnalyst + row->sAnalystID;
    const QString byId = GridTexts::BarFarm + row->sFbmFarmID + analyst;
    switch (m_options.StatusBarContentCode) {
    case 1:
        return m_options.ThisIsVelmor ? byId : QString();
    case 2:
        if (!names)
            return m_options.ThisIsVelmor ? byId : QString();
        return m_options.ThisIsVelmor ? GridTexts::BarFarm + row->sFarmerName + analyst
                                      : GridTexts::BarClient + row->sFarmerName;
    case 3:
        if (!names)
            return m_options.ThisIsVelmor ? byId : QString();
        return m_options.ThisIsVelmor
            ? GridTexts::BarFarm + row->sFbmFarmID + QStringLiteral(" - ") + row->sFarmerName + analyst
            : GridTexts::BarClient + row->sFarmerName;
    default:
        return QString();
    }
}

QString GridPreviewLogic::DetailLines(const TFarmInfoRec& Row, bool WithEnterprise) const
{
    QStringList lines;
    if (m_options.ThisIsVelmor)
        lines << GridTexts::DetailFarmerId + Row.sFbmFarmID;
    if (m_options.ShowNameInPopUpBox) {
        lines << GridTexts::DetailName + PrepareCaptionText(Row.sFarmerName).trimmed();
        lines << GridTexts::DetailAddress + PrepareCaptionText(Row.sFarmerAddr).trimmed();
    }
    if (m_options.ThisIsVelmor)
        lines << GridTexts::DetailAnalyst + PrepareCaptionText(Row.sAnalystID).trimmed();
    if (WithEnterprise && !m_matrix.bGettingFarmData)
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
    m_matrix.SortColumn(Column + 1, Ascending);
    // The caption names the column the rows now follow.
    if (m_matrix.SortColumnNumber > 0)
        m_matrix.SortColumnDesc = m_matrix.GetHeaderAsString(m_matrix.SortColumnNumber);
    FillGridCells();
    return m_matrix.SortColumnNumber > 0 ? GridTexts::SortedByCaption + m_matrix.SortColumnDesc : QString();
}

bool GridPreviewLogic::DeleteRow(int Row, bool Ask, MessageSink& Messages)
{
    const int kind = markKindOf(m_matrix);
    if (m_options.WebEdition || !m_options.MayMarkDeleted || kind == 0 || !IsDataRow(Row))
        return false;
    const TCustDataRec* cell = GetCellAt(Row, 0);
    if (!cell || !cell->pFarmInfo || cell->pFarmInfo->bDeleted)
        return false;
    TFarmInfoRec& row = *cell->pFarmInfo;
    const QString key = kind == 1 ? row.sHdbMainDataId : row.sEnterpriseGuid;
    if (Ask) {
        QString text = DetailLines(row, false);
        if (!m_matrix.bGettingFarmData) {
            if (m_matrix.iCurrentDataType == 2 && kind == 2 && m_database)
                m_database->CropToDeleteIsLinkedCoverCp(key, true);
            text += QLatin1Char('\r') + GridTexts::DetailEnterprise + QString::number(row.iDupCount + 1);
        }
        text += QStringLiteral("\r\r") + GridTexts::DeleteQuestion;
        if (Messages.question(text) != MessageButton::Yes)
            return false;
    }
    row.bDeleted = true;
    if (m_database)
        m_database->DeleteFarmOrEnt(key, kind, true);
    FillGridCells();
    return true;
}

bool GridPreviewLogic::UndeleteRow(int Row)
{
    const int kind = markKindOf(m_matrix);
    if (m_options.WebEdition || !m_options.MayMarkDeleted || kind == 0)
        return false;
    const TCustDataRec* cell = GetCellAt(Row, 0);
    if (!cell || !cell->pFarmInfo)
        return false;
    TFarmInfoRec& row = *cell->pFarmInfo;
    row.bDeleted = false;
    if (m_database)
        m_database->DeleteFarmOrEnt(kind == 1 ? row.sHdbMainDataId : row.sEnterpriseGuid, kind, false);
    FillGridCells();
    return true;
}
