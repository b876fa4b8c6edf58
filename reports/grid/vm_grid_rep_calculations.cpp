/*
 * Turns the output module's prepared selection into a finished rank matrix and its one-line
 * description. DoCalculations picks a routine by report type; the routine fills columns and rows
 * from the main selection, adds the amounts of side queries by farm key and measure code, and then
 * calls FinishGrid. The queries share one dataset, cdsGeneric, so the rows of one must be used up
 * before the next is opened. Two flags, bNoGridData and bEmptyGrid, carry the empty cases back to
 * DoCalculations, which tells them apart from errors.
 */
#include "reports/grid/vm_grid_rep_calculations.h"

#include <exception>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reports/grid/dm_vm_grid_rep_output.h"
#include "reports/grid/grid_report_texts.h"

// ---- GridQueryRows

int GridQueryRows::Count() const
{
    // A query that ran but left the dataset closed (the web edition's answer
    // without rows) is an empty result.
    return m_data && m_data->Active() ? m_data->RecordCount() : 0;
}

// Row must be below Count(): that is 0 for a null or closed dataset, which is why the dataset
// pointer is used here without a check of its own.
double GridQueryRows::Float(int Row, int Field) const
{
    const QVariant v = m_data->RowValue(Row, Field);
    return v.isNull() || !v.isValid() ? 0.0 : v.toDouble();
}

int GridQueryRows::Integer(int Row, int Field) const
{
    const QVariant v = m_data->RowValue(Row, Field);
    return v.isNull() || !v.isValid() ? 0 : v.toInt();
}

QString GridQueryRows::Text(int Row, int Field) const
{
    const QVariant v = m_data->RowValue(Row, Field);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

QString GridQueryRows::IdText(int Row, int Field) const
{
    // Going through the number gives plain digits whatever numeric type the field has: 12345.0
    // becomes "12345", and an empty field becomes "0" rather than an empty text.
    return QString::number(qint64(Float(Row, Field)));
}

TFarmInfoRec ReadGridFarmRow(const GridQueryRows& Rows, int Row, int IdField, int KeyField, int NameField)
{
    TFarmInfoRec farm;
    farm.sFbmFarmID = Rows.IdText(Row, IdField);
    farm.sHdbMainDataId = Rows.Text(Row, KeyField);
    // Name, address and analyst must be neighbours in the select list. With NameField 2 they are
    // read from fields 2, 3 and 4.
    farm.sFarmerName = Rows.Text(Row, NameField);
    farm.sFarmerAddr = Rows.Text(Row, NameField + 1);
    farm.sAnalystID = Rows.Text(Row, NameField + 2);
    return farm;
}

// ---- TVmGridRepCalculations

TVmGridRepCalculations::TVmGridRepCalculations(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput)
    : TVmCustomCalculations(VmDbConn, dmOutput)
{ }

TdmVmGridRepOutput* TVmGridRepCalculations::GridOutput() const
{
    // The cast is unchecked although the constructor accepts the base type, so this class must be
    // created with a TdmVmGridRepOutput as its output module.
    return static_cast<TdmVmGridRepOutput*>(Output());
}

TdmVelmorDbClient& TVmGridRepCalculations::Client() const
{
    return GridOutput()->Client();
}

TRankRepOpts& TVmGridRepCalculations::Rank() const
{
    return Client().RunTimeOptions().CurrRankRepOptions();
}

TVM_CustomData& TVmGridRepCalculations::Matrix() const
{
    return GridOutput()->Matrix();
}

MessageSink& TVmGridRepCalculations::Messages() const
{
    return Client().ProgramState().Messages();
}

int TVmGridRepCalculations::ReportType() const
{
    return VmDbConn()->CurrentRepType();
}

bool TVmGridRepCalculations::DoCalculations()
{
    // Both flags are cleared before anything else so that a second run on the same object does not
    // inherit the empty state of the first.
    bNoGridData = false;
    bEmptyGrid = false;
    TVmCustomCalculations::DoCalculations();
    bool result = false;
    const TRankRepOpts& rank = Rank();
    // The routines go through tlGridVarList without testing it, so this check is what protects
    // them from a null list. With no report items or no measures the result stays False and ends
    // in the calculation error below.
    if (!rank.sReportItems.isEmpty() && rank.tlGridVarList && !rank.tlGridVarList->isEmpty()) {
        switch (ReportType()) {
        case ReportTypeCode::GridFarm:
            result = WholeFarmCalculations();
            break;
        case ReportTypeCode::GridCrop:
            result = CropCalculations();
            break;
        case ReportTypeCode::GridLivestock:
            result = LvstCalculations();
            break;
        case ReportTypeCode::GridValueAdded:
            result = VaddCalculations();
            break;
        case ReportTypeCode::GridCropPrices:
            result = CropPriceCalculations();
            break;
        case ReportTypeCode::GridFeedFed:
            result = FeedFedCalculations();
            break;
        case ReportTypeCode::GridMarketChannel:
            result = MktChCalculations();
            break;
        default:
            // The balance-sheet and the commercial rank lists have no routine.
            result = false;
            break;
        }
    }
    // While several reports are created in one go the closing messages are held back, and the
    // caller has just the False result and the flags to go by.
    const bool quiet = VmDbConn()->CreatingMultiReps();
    // An empty grid is told apart from a failed one here. A selection without rows sets both
    // flags; a grid that lost its last column in FinishGrid has bEmptyGrid and a True result. Both
    // give the "not enough data" message, while a False result without the flags gives the
    // calculation error.
    if (bEmptyGrid && (bNoGridData || result)) {
        if (!quiet)
            Messages().information(GridTexts::NotEnoughData);
        return false;
    }
    if (!result) {
        if (!quiet)
            Messages().information(GridTexts::CalcError);
        return false;
    }
    return true;
}

bool TVmGridRepCalculations::OpenQuery(const QString& Sql, QString& Error)
{
    // The rows land in the shared cdsGeneric, and a GridQueryRows is just a view of it, so opening
    // another query changes what an earlier view reads.
    return OpenGenericCds(Client().ProgramState(), Client().cdsGeneric, Sql, &Error);
}

bool TVmGridRepCalculations::HasMeasureOfKind(GridMeasureKind Kind) const
{
    for (const TReportVarRec* var : *Rank().tlGridVarList) {
        if (GridMeasureKindOf(ReportType(), *var) == Kind)
            return true;
    }
    return false;
}

// Columns are added in the order of tlGridVarList, and BuildFromMainSelection fills its value
// vectors in the same order, so the two must stay in step. SortColumn is the position counted from
// 1, with 0 for no match: if the third measure has the sort code, it is 3. False means that the
// matrix refused a column.
bool TVmGridRepCalculations::AddMeasureColumns(bool OrganicFromMeasure, bool DivideFromMeasure, bool FindSortColumn,
                                               int& SortColumn)
{
    SortColumn = 0;
    int position = 0;
    for (const TReportVarRec* var : *Rank().tlGridVarList) {
        ++position;
        TCustDataHdrRec header;
        header.sTitle1 = var->ColTitle1;
        header.sTitle2 = var->ColTitle2;
        header.sTitle3 = var->ColTitle3;
        header.bSortAsc = var->SortAscending;
        header.iDecPts = qint8(var->DecimalPlaces);
        header.iHistCode = var->HistoricCode;
        header.bOrganic = OrganicFromMeasure && var->IsOrganic;
        header.iTypeCode = var->DataType;
        header.bDivideB4PutInMatrix = DivideFromMeasure && var->DivideMe;
        header.iWgtAveType = var->DivisorCode;
        if (!Matrix().AddNewColumn(header))
            return false;
        // The last measure with the sort code wins.
        if (FindSortColumn && var->HistoricCode == Rank().iSortHistcode)
            SortColumn = position;
    }
    return true;
}

// The outcome has three forms: False after a failure, True with bNoGridData for an empty
// selection, and True without it once columns and rows are in place. Callers have to test the flag
// before they run side queries.
bool TVmGridRepCalculations::BuildFromMainSelection(const QString& Sql, const GridType& Type, int& SortColumn)
{
    try {
        QString error;
        // The reason in the exception is not displayed. Throwing just leads to the handler below,
        // which shows the type's own message.
        if (!OpenQuery(Sql, error))
            throw Exception(error);
        const GridQueryRows rows(Client().cdsGeneric);
        // Leaving before the columns are added keeps the empty case free of any matrix work; both
        // flags are set here because FinishGrid, which otherwise sets bEmptyGrid, will not run.
        if (rows.Count() == 0) {
            bNoGridData = true;
            bEmptyGrid = true;
            return true;
        }
        // The price grids take the organic flag from the measure, divide
        // nothing and look for no sort column; their rows enter without
        // values (no measure is of the main kind).
        const bool prices =
            ReportType() == ReportTypeCode::GridCropPrices || ReportType() == ReportTypeCode::GridFeedFed;
        const bool divide = !prices && ReportType() != ReportTypeCode::GridFarm;
        if (!AddMeasureColumns(prices, divide, !prices, SortColumn))
            throw Exception(QStringLiteral("too many measures"));
        // The m-th main measure is field F + criteria columns + m - 1.
        std::vector<int> fieldOf;
        int mainCount = 0;
        for (const TReportVarRec* var : *Rank().tlGridVarList) {
            const bool main = GridMeasureKindOf(ReportType(), *var) == GridMeasureKind::Main;
            // Only main measures move the field position on. In a whole-farm grid (5 fixed
            // columns) with 2 criteria columns, the measures main, side, main get the fields 7, -1
            // and 8; the -1 marks a cell that a side query fills later.
            fieldOf.push_back(main ? Type.fixedColumns + GridOutput()->iCriteriaAddOns + mainCount : -1);
            if (main)
                ++mainCount;
        }
        // The side measures' cells start at 0 without value: a farm with no
        // row of that item had none of it; its rows, if any, add to the 0.
        const int columns = int(fieldOf.size());
        Matrix().ReserveRows(rows.Count());
        for (int r = 0; r < rows.Count(); ++r) {
            std::vector<double> values(size_t(columns), 0.0);
            std::vector<bool> noValue(size_t(columns), true);
            for (int c = 0; c < columns; ++c) {
                if (fieldOf[size_t(c)] < 0)
                    continue;
                // A main measure counts as having a value even when its field is empty, in which
                // case it enters as 0.
                values[size_t(c)] = rows.Float(r, fieldOf[size_t(c)]);
                noValue[size_t(c)] = false;
            }
            if (!Matrix().AddNewRow(Type.readRow(rows, r), values, noValue))
                throw Exception(QStringLiteral("row not added"));
        }
        return true;
    } catch (const std::exception&) {
        // The type's message stands for every failure of the main data.
        Messages().information(Type.mainMessage);
        return false;
    }
}

// Handler runs inside the try block, so an exception from it ends the query just as a failed open
// does. Cells filled by earlier rows keep their amounts, and the caller goes on with the next
// step.
void TVmGridRepCalculations::RunSideQuery(const QString& Sql, const QString& Message, const RowHandler& Handler)
{
    try {
        QString error;
        if (!OpenQuery(Sql, error))
            throw Exception(error);
        const GridQueryRows rows(Client().cdsGeneric);
        for (int r = 0; r < rows.Count(); ++r)
            Handler(rows, r);
    } catch (const std::exception&) {
        // The grid is finished without this kind's figures.
        Messages().information(Message);
    }
}

// Reads the sort column that FinishGrid stored in the matrix, so it must be called after the sort.
// Method 2 without a matching measure reads as unsorted, and an unknown method adds no sort text
// at all.
QString TVmGridRepCalculations::SortText() const
{
    switch (Rank().iSortMethod) {
    case 1:
        return GridTexts::AllColumnsSorted;
    case 2:
        return Matrix().SortColumnNumber >= 1 ? GridTexts::SortedBy + Matrix().SortColumnDesc : GridTexts::Unsorted;
    case 3:
        return GridTexts::Unsorted;
    default:
        return QString();
    }
}

void TVmGridRepCalculations::FinishGrid(int SortColumn, const QString& Description)
{
    TVM_CustomData& m = Matrix();
    // The split is only ever switched off here. It needs at least one split row and 10 rows in
    // all: a grid of 9 rows loses it, one of 10 can keep it.
    if (m.bShowHighLowSplit && (m.iSplitRowCount() == 0 || m.iNumRows() < 10))
        m.bShowHighLowSplit = false;
    // Matrix columns count from 1, in aMedians and aHeaderInfo as well, hence the loop bounds.
    for (int c = 1; c <= m.iNumCols(); ++c)
        m.aMedians[size_t(c)] = m.GetMedianValue(c);
    switch (Rank().iSortMethod) {
    case 1:
        for (int c = 1; c <= m.iNumCols(); ++c)
            m.SortColumn(c, m.aHeaderInfo[size_t(c)].bSortAsc);
        break;
    case 2:
        // A sort column of 0 means that no chosen measure has the sort code; the rows then keep
        // the order of the selection, and the 0 stored below makes SortText say so.
        if (SortColumn > 0) {
            m.SortColumn(SortColumn, m.aHeaderInfo[size_t(SortColumn)].bSortAsc);
            m.SortColumnNumber = SortColumn;
            m.SortColumnDesc = m.GetHeaderAsString(SortColumn);
        } else {
            m.SortColumnNumber = 0;
        }
        break;
    default:
        break;
    }
    // Dropping has to wait until after the sort, since SortColumn is a position in the full
    // measure list and would name another column once an earlier one had gone.
    if (Rank().bDropZeroCols)
        m.ClearEmptyColumns();
    QString description = Description;
    const QString sort = SortText();
    if (!sort.isEmpty())
        description += QStringLiteral("; ") + sort;
    VmDbConn()->SetCurrentGridDesc(description);
    // Tested last because the step above can remove every column, which turns a filled grid into
    // an empty one.
    bEmptyGrid = m.iNumCols() == 0 || m.iNumRows() == 0;
}

// ---- whole farm

bool TVmGridRepCalculations::WholeFarmCalculations()
{
    GridType type;
    // Fields 0 to 4 hold the id, the key, the name, the address and the analyst, so criteria
    // columns or the first main measure start at field 5. This number must change together with
    // the select list.
    type.fixedColumns = 5;
    type.mainMessage = GridTexts::ErrWholeFarmGrid;
    type.readRow = [](const GridQueryRows& rows, int r) { return ReadGridFarmRow(rows, r, 0, 1, 2); };
    int sortColumn = 0;
    if (!BuildFromMainSelection(GridOutput()->sMainSelect, type, sortColumn))
        return false;
    // True here is not a finished grid: bEmptyGrid is already set, and DoCalculations turns the
    // result into the "not enough data" message.
    if (bNoGridData)
        return true;

    const SqlDialect dialect = GridOutput()->Dialect();
    const QString year = QString::number(Rank().iYear);
    // The web edition's side queries keep to the ticket's tenant and
    // organization (the dialect's clause; empty for the local file).
    const QString tenant = dialect.IsServer() ? dialect.TenantClause().mid(1) + QStringLiteral(" and ") : QString();
    const QString connective = dialect.IsServer() ? QStringLiteral(" and ") : QStringLiteral(" AND ");
    // Side queries run only for kinds that were chosen, which saves a query whose amounts would
    // have no column to go to.
    if (HasMeasureOfKind(GridMeasureKind::Income)) {
        const QString sql = QStringLiteral("SELECT HdbMainData.HdbMainDataId, HistoricCode, Value FROM HdbMainData, "
                                           "FM_FmInc WHERE ") +
            tenant + QStringLiteral("HdbMainData.HdbMainDataID = FM_FmInc.HdbMainDataID") + connective +
            QStringLiteral("Year = ") + year + connective + QStringLiteral("TypeOfSale = 6") + connective +
            QStringLiteral("DeleteData = 0 ORDER BY HdbMainData.HdbMainDataID, HistoricCode");
        RunSideQuery(sql, GridTexts::ErrIncomeGrid, [this](const GridQueryRows& rows, int r) {
            Matrix().SetValueWithCodeAndID(rows.Text(r, 0), FoldIncomeCode(rows.Integer(r, 1)), false, 0,
                                           rows.Float(r, 2), false);
        });
    }
    if (HasMeasureOfKind(GridMeasureKind::Expense)) {
        const QString sql = QStringLiteral("SELECT HdbMainData.HdbMainDataId, HistoricCode, TypeOfExpense, Value FROM "
                                           "HdbMainData, FM_FmExp WHERE ") +
            tenant + QStringLiteral("HdbMainData.HdbMainDataID = FM_FmExp.HdbMainDataID") + connective +
            QStringLiteral("Year = ") + year + connective +
            QStringLiteral("DeleteData = 0 ORDER BY HdbMainData.HdbMainDataID, HistoricCode, TypeOfExpense");
        RunSideQuery(sql, GridTexts::ErrExpense, [this](const GridQueryRows& rows, int r) {
            const QString key = rows.Text(r, 0);
            const int code = FoldExpenseCode(rows.Integer(r, 1));
            const double value = rows.Float(r, 3);
            // The column code is the folded expense code plus TypeOfExpense: a folded code of 300
            // with type 2 goes to 302. A repair amount is entered a second time below, under the
            // code of the repairs total, so that the total needs no query of its own.
            Matrix().SetValueWithCodeAndID(key, code + rows.Integer(r, 2), false, 0, value, false);
            if (IsRepairCode(code))
                Matrix().SetValueWithCodeAndID(key, kRepairsTotalCode, false, 0, value, false);
        });
    }

    TdmVelmorDbClient& c = Client();
    // This only decides whether the description mentions a filter; the rows were already selected
    // by the main query. One checked entry in any of the lists, or one included or excluded
    // special sort, is enough.
    bool filtered = false;
    for (TDataSet* list : {c.RunTimeOptions().RTcdsRepOptFmType(), c.RunTimeOptions().RTcdsRepOptFmAcres(),
                           c.RunTimeOptions().RTcdsRepOptFmGross(), c.RunTimeOptions().RTcdsRepOptFmAsset(),
                           c.RunTimeOptions().RTcdsRepOptFmDtoA(), c.RunTimeOptions().RTcdsRepOptFmAge(),
                           c.RunTimeOptions().RTcdsRepOptFmYrsFm(), c.RunTimeOptions().RTcdsRepOptFmBusType()})
        filtered = filtered || !CheckedDescriptions(list).isEmpty();
    filtered = filtered || AnyIncludeExcludeChecked(true, c.RunTimeOptions().RTcdsRepOptFmSpSorts()) ||
        AnyIncludeExcludeChecked(false, c.RunTimeOptions().RTcdsRepOptFmSpSorts());
    QString description = GridTexts::HeadWholeFarm;
    if (filtered)
        description += QStringLiteral("; ") + GridTexts::Filtered;
    // Comes after all side queries, because medians, sort and the dropping of zero columns must
    // see their amounts.
    FinishGrid(sortColumn, description);
    return true;
}
