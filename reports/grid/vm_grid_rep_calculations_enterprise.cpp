// The enterprise grids: crops, livestock, value added and market channels.
#include <map>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/general_utilities.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reports/grid/dm_vm_grid_rep_output.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/vm_grid_rep_calculations.h"

namespace {

// Fixed columns 0 to 6, the same in every enterprise grid.
TFarmInfoRec readEnterpriseStart(const GridQueryRows& rows, int r)
{
    // These positions are shared by the readers below, so a change to the first seven select
    // fields has to be made for crops, livestock, value added and market channels alike.
    TFarmInfoRec row;
    row.sFbmFarmID = rows.IdText(r, 0);
    row.sHdbMainDataId = rows.Text(r, 1);
    row.iDupCount = rows.Integer(r, 2);
    row.sEnterpriseGuid = rows.Text(r, 3);
    row.sFarmerName = rows.Text(r, 4);
    row.sFarmerAddr = rows.Text(r, 5);
    row.sAnalystID = rows.Text(r, 6);
    return row;
}

// Value-added and market-channel rows: the enterprise's name and size; no
// cost-of-production divisor of their own.
TFarmInfoRec readValueAddedRow(const GridQueryRows& rows, int r)
{
    TFarmInfoRec row = readEnterpriseStart(rows, r);
    row.sEntDesc = rows.Text(r, 7);
    row.rSizeDivisor = rows.Float(r, 8);
    row.rCOPDivisor = 1.0;
    return row;
}

// A crop's cost of production is per unit produced: acres times yield.
TFarmInfoRec readCropRow(const GridQueryRows& rows, int r)
{
    TFarmInfoRec row = readValueAddedRow(rows, r);
    // Replaces the neutral 1.0 set by readValueAddedRow: field 8 at 100 and field 9 at 180 give a
    // divisor of 18000. If either field is empty the product is 0.
    row.rCOPDivisor = rows.Float(r, 8) * rows.Float(r, 9);
    return row;
}

TFarmInfoRec readLvstRow(const GridQueryRows& rows, int r)
{
    TFarmInfoRec row = readEnterpriseStart(rows, r);
    // Livestock has no name field at position 7, so size and cost divisor sit one place earlier
    // than the size of a crop row, and the reader cannot build on readValueAddedRow.
    row.rSizeDivisor = rows.Float(r, 7);
    row.rCOPDivisor = rows.Float(r, 8);
    return row;
}

QString joined(const QStringList& parts)
{
    return parts.join(QLatin1Char(','));
}

} // namespace

// The common path of the enterprise grids: main selection, expenses, the type's own side queries,
// then the finish. What differs between the types comes in through Grid, whose readRow, buildParts
// and description must be set, since they are called without a test; moreSideQueries may be left
// empty.
bool TVmGridRepCalculations::EnterpriseGridCalculations(const EnterpriseGrid& Grid)
{
    int sortColumn = 0;
    if (!BuildFromMainSelection(GridOutput()->sMainSelect, Grid.type, sortColumn))
        return false;
    // No side query is run and no description is written for an empty selection; the flags set by
    // BuildFromMainSelection tell DoCalculations what happened.
    if (bNoGridData)
        return true;
    // The side amounts must be in the matrix before FinishGrid. Otherwise their columns would
    // still be all zero, enter the medians as such and be dropped when the options ask for it.
    RunEnterpriseExpenseQueries(Grid);
    if (Grid.moreSideQueries)
        Grid.moreSideQueries(Grid);
    // The description is made only now, so its lookups are skipped for a grid that failed or has
    // no rows.
    FinishGrid(sortColumn, Grid.description());
    return true;
}

// The result refers to the output module's single Parts object, which the next call overwrites.
// Callers therefore turn it into SQL at once and do not keep the reference.
GridSelectParts& TVmGridRepCalculations::EnterpriseSideParts(const EnterpriseGrid& Grid, const QString& Table)
{
    GridSelectParts& parts = GridOutput()->Parts;
    // Starting from an empty object keeps the conditions of the previous side query out of this
    // one, because the lines below append to the select condition.
    parts = GridSelectParts();
    Grid.buildParts(Table, parts);
    // Appended after buildParts has written its own condition; the analyst restriction is thus
    // part of each enterprise side query, with or without further criteria.
    parts.sSelectCondition += GridOutput()->sAnalystSet;
    if (Grid.addCriteria) {
        // Two branches are enough, since only the crop and livestock grids set addCriteria.
        // Another type that sets it would get the livestock criteria.
        if (ReportType() == ReportTypeCode::GridCrop)
            GridOutput()->AddCropCriteriaToSelectCondition(parts);
        else
            GridOutput()->AddLvstCriteriaToSelectCondition(parts);
    }
    return parts;
}

void TVmGridRepCalculations::RunEnterpriseExpenseQueries(const EnterpriseGrid& Grid)
{
    // One entry for each expense table. The offset separates direct from overhead columns that
    // share a folded code: 300 becomes 301 for direct and 302 for overhead. The whole-farm grid
    // reads that number from TypeOfExpense instead; here the table itself decides it.
    const struct
    {
        GridMeasureKind kind;
        QString suffix;
        QString message;
        int offset;
        int repairsTotal;
    } sides[] = {
        {GridMeasureKind::DirectExpense, QStringLiteral("DirEx"), GridTexts::ErrDirectExpense, 1,
         kDirectRepairsTotalCode},
        {GridMeasureKind::OverheadExpense, QStringLiteral("OvhEx"), GridTexts::ErrOverheadExpense, 2,
         kOverheadRepairsTotalCode},
    };
    for (const auto& side : sides) {
        if (!HasMeasureOfKind(side.kind))
            continue;
        const int offset = side.offset;
        const int repairsTotal = side.repairsTotal;
        // The table name is the grid's prefix plus the suffix, "Cp_" and "DirEx" giving
        // "Cp_DirEx". The SQL text is complete before the query runs, so the second pass can reuse
        // Parts.
        RunSideQuery(BuildGridSelectSql(EnterpriseSideParts(Grid, Grid.tablePrefix + side.suffix)), side.message,
                     [this, offset, repairsTotal](const GridQueryRows& rows, int r) {
                         const QString key = rows.Text(r, 0);
                         const int code = FoldExpenseCode(rows.Integer(r, 1));
                         const double value = rows.Float(r, 2);
                         // Rows are matched to the matrix by key and column code. A repair amount
                         // goes in twice, to its own column and to the repairs total of the same
                         // expense kind.
                         Matrix().SetValueWithCodeAndID(key, code + offset, false, 0, value, false);
                         if (IsRepairCode(code))
                             Matrix().SetValueWithCodeAndID(key, repairsTotal, false, 0, value, false);
                     });
    }
}

bool TVmGridRepCalculations::CropCalculations()
{
    const TRankRepOpts& rank = Rank();
    const SqlDialect dialect = GridOutput()->Dialect();
    // The buildParts lambda holds references to the locals above. That works because the grid
    // description is used up inside EnterpriseGridCalculations, before this method returns; it
    // must not be stored for later.
    const EnterpriseGrid grid{
        .type = {10, GridTexts::ErrCrop, readCropRow},
        .buildParts =
            [&](const QString& table, GridSelectParts& parts) {
                BuildGridCropSqlParts(dialect, table, rank.iYear, rank.iEntHistCode, rank.bIsOrganic, parts);
            },
        .tablePrefix = QStringLiteral("Cp_"),
        .addCriteria = true,
        .description = [this] { return CropGridDescription(); },
    };
    return EnterpriseGridCalculations(grid);
}

QString TVmGridRepCalculations::CropGridDescription() const
{
    const TRankRepOpts& rank = Rank();
    TdmVelmorDbClient& c = Client();
    TdmLdSetFileClient* setup = VmDbConn()->MasterSetupTables();
    // Without the setup tables the crop is shown by its bare history code, so the description
    // never starts empty.
    QString description =
        setup ? setup->CropNameFromHistCode(rank.iEntHistCode, rank.bIsOrganic, 0) : QString::number(rank.iEntHistCode);
    const QString tenures = CheckedDescriptions(c.RunTimeOptions().RTcdsRepOptCpTenure());
    description += QStringLiteral("; ") + (tenures.isEmpty() ? GridTexts::AllTenures : tenures);
    if (rank.bFieldTypeE || rank.bFieldTypeD || rank.bFieldTypeI) {
        QStringList practices;
        if (rank.bFieldTypeN)
            practices << GridTexts::PracticeNormal;
        if (rank.bFieldTypeE)
            practices << GridTexts::PracticeEst;
        if (rank.bFieldTypeD)
            practices << GridTexts::PracticeDC;
        if (rank.bFieldTypeI)
            practices << GridTexts::PracticeIrr;
        description += QStringLiteral("; ") + joined(practices);
    }
    QString organic;
    // The no-answer and No choices together count as the plain case and add no text of their own,
    // so only Yes can still appear. In the other combinations each chosen answer is listed, for
    // example no-answer and Yes as two texts with a comma between them.
    if (rank.bOrganicNoAnswer && rank.bOrganicNo) {
        organic = rank.bOrganicYes ? GridTexts::OrgTranYes : QString();
    } else {
        QStringList parts;
        if (rank.bOrganicNoAnswer)
            parts << GridTexts::OrgNoAnswer;
        if (rank.bOrganicYes)
            parts << GridTexts::OrgTranYes;
        if (rank.bOrganicNo)
            parts << GridTexts::OrgTranNo;
        organic = joined(parts);
    }
    if (!organic.isEmpty())
        description += QStringLiteral("; ") + organic;
    // These lists are not spelled out in the description; one checked entry in any of them is
    // enough for the general filter note.
    bool filtered = false;
    for (TDataSet* list : {c.RunTimeOptions().RTcdsRepOptCpTillage(), c.RunTimeOptions().RTcdsRepOptCpRowWidth(),
                           c.RunTimeOptions().RTcdsRepOptCpGMOtech(), c.RunTimeOptions().RTcdsRepOptCpManure(),
                           c.RunTimeOptions().RTcdsRepOptCpCoverCrop(), c.RunTimeOptions().RTcdsRepOptCpGrownAfterCC()})
        filtered = filtered || !CheckedDescriptions(list).isEmpty();
    filtered = filtered || AnyIncludeExcludeChecked(true, c.RunTimeOptions().RTcdsRepOptCpSpSorts()) ||
        AnyIncludeExcludeChecked(false, c.RunTimeOptions().RTcdsRepOptCpSpSorts());
    if (filtered)
        description += QStringLiteral("; ") + GridTexts::Filtered;
    return description;
}

bool TVmGridRepCalculations::LvstCalculations()
{
    const TRankRepOpts& rank = Rank();
    const SqlDialect dialect = GridOutput()->Dialect();
    // The 9 fixed columns are the seven common fields plus the size and the cost divisor, so
    // criteria columns or the first main measure begin at field 9. Crops have 10, because their
    // rows also carry a name, and a yield in place of the divisor.
    const EnterpriseGrid grid{
        .type = {9, GridTexts::ErrLivestock, readLvstRow},
        .buildParts =
            [&](const QString& table, GridSelectParts& parts) {
                BuildGridLvstSqlParts(dialect, table, rank.iYear, rank.iEntHistCode, rank.iLvstContractCode,
                                      rank.iLvstDivCode, parts);
            },
        .tablePrefix = QStringLiteral("Lv_"),
        .addCriteria = true,
        .moreSideQueries =
            [this](const EnterpriseGrid& g) {
                RunFeedQuery(g);
                RunOtherItemQuery(g);
            },
        .description = [this] { return LvstGridDescription(); },
    };
    return EnterpriseGridCalculations(grid);
}

void TVmGridRepCalculations::RunFeedQuery(const EnterpriseGrid& Grid)
{
    if (!HasMeasureOfKind(GridMeasureKind::Feed))
        return;
    // Value and quantity add up per enterprise and feed; the price is set
    // from the sums once every row is in (several rows of one feed would
    // otherwise add their prices together).
    struct FeedSums
    {
        double value = 0.0;
        double quantity = 0.0;
    };
    // Keyed by enterprise and folded item code, the same pair that addresses a matrix cell, so raw
    // codes that fold to one code share one sum and one price.
    std::map<std::pair<QString, int>, FeedSums> sums;
    RunSideQuery(BuildGridSelectSql(EnterpriseSideParts(Grid, QStringLiteral("Lv_FdExp"))), GridTexts::ErrFeedQuantity,
                 [this, &sums](const GridQueryRows& rows, int r) {
                     const QString key = rows.Text(r, 0);
                     const int code = FoldItemCode(rows.Integer(r, 1));
                     const double quantity = rows.Float(r, 2);
                     const double value = rows.Float(r, 3);
                     Matrix().SetValueWithCodeAndID(key, code, false, kFeedValueType, value, false);
                     Matrix().SetValueWithCodeAndID(key, code, false, kFeedQuantityType, quantity, false);
                     FeedSums& s = sums[{key, code}];
                     s.value += value;
                     s.quantity += quantity;
                 });
    // The price is total value over total quantity. Rows of 100 for 20 units and 50 for 5 units
    // give 150 / 25 = 6, where adding the row prices 5 and 10 would give 15. If the query fails
    // part way, the prices come from the rows read until then.
    for (const auto& [cell, s] : sums)
        Matrix().SetValueWithCodeAndID(cell.first, cell.second, false, kFeedPriceType, SafeDivide(s.value, s.quantity),
                                       false);
}

void TVmGridRepCalculations::RunOtherItemQuery(const EnterpriseGrid& Grid)
{
    if (!HasMeasureOfKind(GridMeasureKind::OtherItem))
        return;
    // Rows come by enterprise and item code; each block of ten codes adds
    // the mean of its rows once.
    QString groupKey;
    int groupBlock = -1;
    double groupSum = 0.0;
    int groupCount = 0;
    // Writes the mean of the collected rows and starts a new group. The count test makes it
    // harmless when nothing was collected, as after a query without rows.
    const auto flush = [&] {
        if (groupCount > 0)
            Matrix().SetValueWithCodeAndID(groupKey, OtherItemColumnCode(groupBlock), false, 0, groupSum / groupCount,
                                           false);
        groupCount = 0;
        groupSum = 0.0;
    };
    RunSideQuery(BuildGridSelectSql(EnterpriseSideParts(Grid, QStringLiteral("Lv_Oth_O"))), GridTexts::ErrOtherInfo,
                 [&](const GridQueryRows& rows, int r) {
                     const QString key = rows.Text(r, 0);
                     // Integer division cuts the last digit: codes 21 and 24 both fall in block
                     // 20, and values of 4 and 6 there enter the matrix once as 5.
                     const int block = (rows.Integer(r, 1) / 10) * 10;
                     // A group ends when the enterprise or the block changes, which relies on the
                     // row order. Rows of one block that were not adjacent would enter as several
                     // means and be added up.
                     if (groupCount > 0 && (key != groupKey || block != groupBlock))
                         flush();
                     groupKey = key;
                     groupBlock = block;
                     groupSum += rows.Float(r, 2);
                     ++groupCount;
                 });
    // The last group has no following row to close it, so it is written here.
    flush();
}

QString TVmGridRepCalculations::LvstGridDescription() const
{
    const TRankRepOpts& rank = Rank();
    TdmVelmorDbClient& c = Client();
    // Serves as the fallback text when the herd list is closed or has no entry for this code and
    // contract.
    QString description = GridTexts::LivestockPrefix + QString::number(rank.iEntHistCode);
    TClientDataSet* herds = c.ItemLists().RTcdsLvstEnt();
    if (herds && herds->Active()) {
        for (herds->First(); !herds->Eof(); herds->Next()) {
            // Both codes have to match, because the same history code can stand in the list under
            // different contracts. The first match ends the search.
            if (herds->FieldByName(QStringLiteral("iHistoricCode"))->AsInteger() != rank.iEntHistCode ||
                herds->FieldByName(QStringLiteral("iContractCode"))->AsInteger() != rank.iLvstContractCode)
                continue;
            description = herds->FieldByName(QStringLiteral("sDescription"))->AsString();
            // Only divisor codes 1 and 2 add a text; any other leaves the herd's description as it
            // is.
            if (rank.iLvstDivCode == 1)
                description += QStringLiteral("; ") + herds->FieldByName(QStringLiteral("sDivisor1"))->AsString();
            else if (rank.iLvstDivCode == 2)
                description += QStringLiteral("; ") + herds->FieldByName(QStringLiteral("sDivisor2"))->AsString();
            break;
        }
    }
    // The collected text is never shown. It only has to be non-empty for the filter note to be
    // added, which is why its pieces are joined without separators.
    QString filter = CheckedDescriptions(c.RunTimeOptions().RTcdsRepOptLvGender());
    if (rank.iLvstShareCode == -1)
        filter += GridTexts::AllShared;
    else if (rank.iLvstShareCode == 0)
        filter += GridTexts::Shared;
    if (AnyIncludeExcludeChecked(true, c.RunTimeOptions().RTcdsRepOptLvSpSorts()) ||
        AnyIncludeExcludeChecked(false, c.RunTimeOptions().RTcdsRepOptLvSpSorts()))
        filter += GridTexts::SpecialSorts;
    if (!filter.isEmpty())
        description += QStringLiteral("; ") + GridTexts::Filtered;
    return description;
}

bool TVmGridRepCalculations::VaddCalculations()
{
    return ChannelCalculations(true);
}

bool TVmGridRepCalculations::MktChCalculations()
{
    return ChannelCalculations(false);
}

// Value-added and market-channel enterprises differ only in their tables
// and the description of the enterprise.
bool TVmGridRepCalculations::ChannelCalculations(bool ValueAdded)
{
    const TRankRepOpts& rank = Rank();
    const SqlDialect dialect = GridOutput()->Dialect();
    // Neither addCriteria nor moreSideQueries is set, so these grids run just the expense side
    // queries, restricted by what buildParts writes and the analyst set. The lambdas refer to
    // locals and to ValueAdded, so the grid must be used up before this method returns.
    const EnterpriseGrid grid{
        .type = {9, GridTexts::ErrCrop, readValueAddedRow},
        .buildParts =
            [&](const QString& table, GridSelectParts& parts) {
                if (ValueAdded)
                    BuildGridVaSqlParts(dialect, table, rank.iYear, rank.iEntHistCode, parts);
                else
                    BuildGridMcSqlParts(dialect, table, rank.iYear, rank.iEntHistCode, parts);
            },
        .tablePrefix = ValueAdded ? QStringLiteral("VA_") : QStringLiteral("MC_"),
        .description =
            [&] {
                // The name falls back to the bare history code when the master file tables are not
                // there; the ending that tells the unit of the figures is added in either case.
                TdmVmMstFileClient* lists = VmDbConn()->MasterFileTables();
                QString name = QString::number(rank.iEntHistCode);
                if (lists)
                    name = ValueAdded ? lists->GetVaddEntDesc(rank.iEntHistCode)
                                      : lists->GetMktChEntDesc(rank.iEntHistCode);
                return name + (ValueAdded ? GridTexts::PerHundredRevenue : GridTexts::TotalDollars);
            },
    };
    return EnterpriseGridCalculations(grid);
}
