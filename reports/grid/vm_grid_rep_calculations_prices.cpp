// The two price grids: crop sale prices per farm and feed prices per
// livestock enterprise.  Both build their own selections and ignore the
// farm criteria.
#include <map>

#include "core/dm_ld_set_file_client.h"
#include "core/general_utilities.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reports/grid/dm_vm_grid_rep_output.h"
#include "reports/grid/grid_codes.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/vm_grid_rep_calculations.h"

namespace {

// "(HistoricCode = 123 AND IsOrganic <> 0) OR ..." over the chosen measures.
// A measure for the user-added items also admits every code the grid counts
// under it.
QString priceConditions(const TGridVarList& measures, const SqlDialect& dialect, const QString& codeField)
{
    QStringList conditions;
    for (const TReportVarRec* var : measures) {
        const QString organic = QStringLiteral(" AND IsOrganic ") + BoolCompareText(dialect, var->IsOrganic) + u')';
        conditions << u'(' + codeField + QStringLiteral(" = ") + QString::number(var->HistoricCode) + organic;
        if (var->HistoricCode == kUserAddedItemCode)
            conditions << u'(' + codeField + QStringLiteral(" > ") + QString::number(kLastSetupItemCode) + organic;
    }
    return conditions.join(QStringLiteral(" OR "));
}

// Value and quantity of one cell, summed over its rows.
struct PriceSums
{
    double value = 0.0;
    double quantity = 0.0;
};
using PriceCells = std::map<std::tuple<QString, int, bool>, PriceSums>;

} // namespace

bool TVmGridRepCalculations::CropPriceCalculations()
{
    const TRankRepOpts& rank = Rank();
    const SqlDialect dialect = GridOutput()->Dialect();
    const QString year = QString::number(rank.iYear);
    const QString conditions = priceConditions(*rank.tlGridVarList, dialect, QStringLiteral("HistoricCode"));
    // The data source and the web edition's tenant restrict these farms as
    // they restrict every other grid.
    const QString restrict = QStringLiteral(" AND ") +
        MakeAnalysisTypeWhere(Client().FCurrRepDataSource, Client().ProgramState().ThisIsVelmor()) +
        (dialect.IsServer() ? QStringLiteral(" and") + dialect.TenantClause() : QString());
    const QString farms = QStringLiteral("Select distinct (FM_FMINC.HdbMainDataId), HdbMainData.FbmFarmId, "
                                         "HdbMainData.ClientFirstLastName, HdbMainData.ClientAddrCityState, "
                                         "HdbMainData.") +
        dialect.AnalystColumn() + QStringLiteral(" FROM FM_FMINC, HdbMainData WHERE HdbMainData.Year = ") + year +
        QStringLiteral(" AND FM_FMINC.TypeOfSale = 1 AND HdbMainData.DeleteData = 0 AND FM_FMINC.HdbMainDataId = "
                       "HdbMainData.HdbMainDataId") +
        restrict + QStringLiteral(" AND (") + conditions + QStringLiteral(") ORDER BY FM_FMINC.HdbMainDataId");
    GridType type;
    type.fixedColumns = 5;
    type.mainMessage = GridTexts::ErrWholeFarm;
    type.readRow = [](const GridQueryRows& rows, int r) { return ReadGridFarmRow(rows, r, 1, 0, 2); };
    int noSortColumn = 0;
    if (!BuildFromMainSelection(farms, type, noSortColumn))
        return false;
    if (bNoGridData)
        return true;

    const QString prices =
        QStringLiteral("SELECT FM_FmInc.HdbMainDataId, FM_FmInc.HistoricCode, FM_FmInc.IsOrganic, "
                       "FM_FmInc.Quantity, FM_FmInc.Value FROM FM_FmInc, HdbMainData WHERE "
                       "HdbMainData.HdbMainDataId = FM_FmInc.HdbMainDataId AND HdbMainData.Year = ") +
        year + QStringLiteral(" AND HdbMainData.DeleteData = 0 AND FM_FmInc.TypeOfSale = 1") + restrict +
        QStringLiteral(" AND (") + conditions +
        QStringLiteral(") ORDER BY FM_FmInc.HdbMainDataId, FM_FmInc.HistoricCode, IsOrganic DESC");
    // A price is the cell's summed value over its summed quantity, so two
    // sales of one crop (or several user-added crops) give one true price;
    // a cell none of whose rows has both a quantity and a value shows none.
    PriceCells cells;
    RunSideQuery(prices, GridTexts::ErrIncome, [&cells](const GridQueryRows& rows, int r) {
        const double quantity = rows.Float(r, 3);
        const double value = rows.Float(r, 4);
        PriceSums& sums = cells[{rows.Text(r, 0), FoldItemCode(rows.Integer(r, 1)), rows.Integer(r, 2) != 0}];
        if (quantity != 0.0 && value != 0.0) {
            sums.value += value;
            sums.quantity += quantity;
        }
    });
    for (const auto& [cell, sums] : cells) {
        const auto& [key, code, organic] = cell;
        const bool none = sums.quantity == 0.0;
        Matrix().SetValueWithCodeAndID(key, code, organic, 0, none ? 0.0 : sums.value / sums.quantity, none);
    }
    FinishGrid(0, GridTexts::HeadCropPrices);
    return true;
}

bool TVmGridRepCalculations::FeedFedCalculations()
{
    const TRankRepOpts& rank = Rank();
    const SqlDialect dialect = GridOutput()->Dialect();
    const QString year = QString::number(rank.iYear);
    const QString conditions = priceConditions(*rank.tlGridVarList, dialect, QStringLiteral("FeedCode"));
    // Deleted farm-years and other data sources are left out as in every
    // other grid; the web edition keeps to the ticket's tenant.
    const QString restrict = QStringLiteral(" AND HdbMainData.DeleteData = 0 AND ") +
        MakeAnalysisTypeWhere(Client().FCurrRepDataSource, Client().ProgramState().ThisIsVelmor()) +
        (dialect.IsServer() ? QStringLiteral(" and") + dialect.TenantClause() : QString());
    const QString enterprises =
        QStringLiteral("Select Distinct(LV_FdExp.LV_Genin_Guid), LV_Genin.LivestockHistoricCode, "
                       "HdbMainData.HdbMainDataId, HdbMainData.FbmFarmId, HdbMainData.ClientFirstLastName, "
                       "HdbMainData.ClientAddrCityState, HdbMainData.") +
        dialect.AnalystColumn() + QStringLiteral(" FROM LV_FdExp, LV_GENIN, HdbMainData WHERE HdbMainData.Year = ") +
        year +
        QStringLiteral(" AND LV_Genin.DeleteEnterprise = 0 AND LV_Genin.LV_Genin_Guid = LV_FdExp.LV_Genin_Guid AND "
                       "LV_Genin.HdbMainDataId = HdbMainData.HdbMainDataId") +
        restrict + QStringLiteral(" AND (") + conditions + QStringLiteral(") ORDER BY LV_FdExp.LV_Genin_Guid");
    TdmLdSetFileClient* setup = VmDbConn()->MasterSetupTables();
    GridType type;
    type.fixedColumns = 7;
    type.mainMessage = GridTexts::ErrFeedFed;
    type.readRow = [setup](const GridQueryRows& rows, int r) {
        TFarmInfoRec row;
        row.sHdbMainDataId = rows.Text(r, 0);
        row.sEnterpriseGuid = rows.Text(r, 0);
        row.sFbmFarmID = rows.IdText(r, 3);
        row.sFarmerName = rows.Text(r, 4);
        row.sFarmerAddr = rows.Text(r, 5);
        row.sAnalystID = rows.Text(r, 6);
        int code = rows.Integer(r, 1);
        // The early dairy and beef codes are described under their present ones.
        if (code == kDairyReportCode || code == kDairyWithHeifersCode)
            code = kDairyCode;
        else if (code == kFinishCalvesReportCode)
            code = kBeefFinishCalvesCode;
        else if (code == kFinishYearlingsReportCode)
            code = kBeefFinishYearlingsCode;
        row.sEntDesc = setup ? setup->GetLvstEntDesc(code) : QString::number(code);
        return row;
    };
    int noSortColumn = 0;
    if (!BuildFromMainSelection(enterprises, type, noSortColumn))
        return false;
    if (bNoGridData)
        return true;

    const QString prices =
        QStringLiteral("SELECT LV_FdExp.LV_Genin_Guid, LV_FdExp.FeedCode, LV_FdExp.IsOrganic, LV_FdExp.FeedQuantity, "
                       "LV_FdExp.FeedValue FROM LV_FdExp, LV_GENIN, HdbMainData WHERE HdbMainData.HdbMainDataId = "
                       "LV_GENIN.HdbMainDataId AND LV_Genin.LV_Genin_Guid = LV_FdExp.LV_Genin_Guid AND "
                       "HdbMainData.Year = ") +
        year + QStringLiteral(" AND LV_Genin.DeleteEnterprise = 0") + restrict + QStringLiteral(" AND (") + conditions +
        QStringLiteral(") ORDER BY LV_FdExp.LV_Genin_Guid, LV_FdExp.FeedCode, IsOrganic");
    // Summed value over summed quantity per cell; no quantity gives 0 as a
    // value, as for a single row.
    PriceCells cells;
    RunSideQuery(prices, GridTexts::ErrFeed, [&cells](const GridQueryRows& rows, int r) {
        PriceSums& sums = cells[{rows.Text(r, 0), FoldItemCode(rows.Integer(r, 1)), rows.Integer(r, 2) != 0}];
        sums.quantity += rows.Float(r, 3);
        sums.value += rows.Float(r, 4);
    });
    for (const auto& [cell, sums] : cells) {
        const auto& [key, code, organic] = cell;
        Matrix().SetValueWithCodeAndID(key, code, organic, 0, SafeDivide(sums.value, sums.quantity), false);
    }
    FinishGrid(0, GridTexts::HeadFeedFed);
    return true;
}
