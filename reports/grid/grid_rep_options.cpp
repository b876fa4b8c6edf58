/*
 * Translates between a grid report type, its stored option set and the run-time options that the
 * option pages edit. Loading, resetting and saving all work in place on the client's one rank
 * record and one summary record, so opening another kind overwrites what the previous one left
 * there. A load names the set first, then reads or resets it, then loads the kind's measures, and
 * only then can the stored measure codes be matched to them. The display functions work on the
 * rank record alone and convert its numeric codes to the page's choices and back.
 */
#include "reports/grid/grid_rep_options.h"

#include <algorithm>

#include "core/dm_ld_set_file_client.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/grid/grid_report_items.h"
#include "reports/grid/grid_report_texts.h"

namespace {

namespace T = ReportTypeCode;

const QString& kNeedAgData = GridTexts::NeedAgData;
const QString& kNeedEnterpriseData = GridTexts::NeedEnterpriseData;
const QString& kUnableToRun = GridTexts::UnableToRun;

// Built on the first call and shared afterwards. The order matters: Farm has to stay first,
// because ListedGridKinds cuts the short list from the front.
const QList<GridKind>& allKinds()
{
    static const QList<GridKind> kinds = {
        {QStringLiteral("Farm"), QStringLiteral("LAST - FM RANK LIST"), T::GridFarm, QStringLiteral("Agriculture"),
         QStringLiteral("TfrmRepOpts_FmCriteria")},
        {QStringLiteral("Crop"), QStringLiteral("LAST - CP RANK LIST"), T::GridCrop, QStringLiteral("Crop enterprise"),
         QStringLiteral("TfrmRepOpts_CpCriteria")},
        {QStringLiteral("Livestock"), QStringLiteral("LAST - LV RANK LIST"), T::GridLivestock,
         QStringLiteral("Livestock enterprise"), QStringLiteral("TfrmRepOpts_LvCriteria")},
        {QStringLiteral("Crop Prices"), QStringLiteral("LAST - CROP PRICE LIST"), T::GridCropPrices,
         QStringLiteral("Crop prices"), QStringLiteral("TfrmRepOpts_FmCriteria")},
        {QStringLiteral("Feed Fed"), QStringLiteral("LAST - FEED FED LIST"), T::GridFeedFed, QStringLiteral("Feed fed"),
         QStringLiteral("TfrmRepOpts_FmCriteria")},
        {QStringLiteral("Market Channel"), QStringLiteral("LAST - MC RANK LIST"), T::GridMarketChannel,
         QStringLiteral("Market Channel enterprise"), QStringLiteral("TfrmRepOpts_McCriteria")},
        {QStringLiteral("Value Added"), QStringLiteral("LAST - VA RANK LIST"), T::GridValueAdded,
         QStringLiteral("Value added enterprise"), QStringLiteral("TfrmRepOpts_VaCriteria")},
    };
    return kinds;
}

// Option sets the controller knows but the section never lists.
const struct
{
    const char* uniqueId;
    int reportType;
} kUnlistedSets[] = {{"LAST - BS RANK LIST", 11}, {"LAST - MULTI GRID", 18}, {"LAST - CnI RANK LIST", 19}};

int intField(TDataSet* data, const char* name)
{
    return data->FieldByName(QLatin1String(name))->AsInteger();
}

// Each kind has its own loader for the measures that can be chosen. A type without a case leaves
// the rank options as they were.
void loadMeasureCatalogue(TVmLocalDatabaseFile& database, TRankRepOpts& rank, int type)
{
    switch (type) {
    case T::GridFarm:
        database.LoadFarmRankReportItems(rank);
        break;
    case T::GridCrop:
        database.LoadCropRankReportItems(rank);
        break;
    case T::GridLivestock:
        database.LoadLvstRankReportItems(rank);
        break;
    case T::GridValueAdded:
        database.LoadVaddRankReportItems(rank);
        break;
    case T::GridCropPrices:
        database.LoadCpPriceRankReportItems(rank);
        break;
    case T::GridFeedFed:
        database.LoadFdPriceRankReportItems(rank);
        break;
    case T::GridMarketChannel:
        database.LoadMktChRankReportItems(rank);
        break;
    default:
        break;
    }
}

// The other-output measures of the chosen livestock enterprise replace the
// catalogue's general ones.
void replaceLivestockOtherItems(TVmLocalDatabaseFile& database, TdmVelmorDbClient& client, TRankRepOpts& rank)
{
    TClientDataSet* herds = client.ItemLists().RTcdsLvstEnt();
    TdmLdSetFileClient* setup = database.MasterSetupTables();
    // Enterprise code 0, the value a reset gives a livestock grid, means none is chosen, and the
    // general measures then stay. They also stay when the setup tables or an open herd list are
    // missing.
    if (rank.iEntHistCode == 0 || !setup || !herds || !herds->Active())
        return;
    // The search moves the list's own cursor: it stops on the first row with the chosen code, or
    // at the end when there is none.
    for (herds->First(); !herds->Eof(); herds->Next()) {
        if (intField(herds, "iHistoricCode") != rank.iEntHistCode)
            continue;
        // Only contract code 1 takes the Ctee column. Any other value, the reset's -1 included,
        // takes the Norm column.
        const QString guid = herds
                                 ->FieldByName(rank.iLvstContractCode == 1 ? QStringLiteral("sLvInfoGuidCtee")
                                                                           : QStringLiteral("sLvInfoGuidNorm"))
                                 ->AsString();
        setup->ReplaceLvstGridOtherItems(rank.iEntHistCode, guid, rank);
        return;
    }
}

} // namespace

QList<GridKind> ListedGridKinds(bool ThisIsVelmor)
{
    // The short list is a copy of the first entry, so only Farm is listed when the flag is false.
    return ThisIsVelmor ? allKinds() : allKinds().mid(0, 1);
}

// The match is exact, case included: "LAST - MULTI GRID" gives 18, while a user's own set name
// gives 0, which GridOpenRefusal answers with its general refusal.
int GridReportTypeOfUniqueId(const QString& UniqueId)
{
    for (const GridKind& kind : allKinds()) {
        if (kind.uniqueId == UniqueId)
            return kind.reportType;
    }
    for (const auto& set : kUnlistedSets) {
        if (UniqueId == QLatin1String(set.uniqueId))
            return set.reportType;
    }
    return 0;
}

// The reverse of GridReportTypeOfUniqueId. The text goes into sReportDesc of both option records
// before they are loaded; an unknown type gives an empty one.
QString GridOptionSetDescription(int ReportType)
{
    for (const GridKind& kind : allKinds()) {
        if (kind.reportType == ReportType)
            return kind.uniqueId;
    }
    for (const auto& set : kUnlistedSets) {
        if (set.reportType == ReportType)
            return QLatin1String(set.uniqueId);
    }
    return QString();
}

QString GridOpenRefusal(int ReportType, const TdmVelmorDbClient& Client)
{
    switch (ReportType) {
    case T::GridFarm:
        // Either kind of data is enough for the farm grid, whereas the enterprise grids insist on
        // an analysis. A database with cash flows only can thus open Farm but is refused Crop.
        return Client.DbHasAnalysis || Client.DbHasCashFlows ? QString() : kNeedAgData;
    case T::GridCrop:
    case T::GridLivestock:
    case T::GridValueAdded:
    case T::GridCropPrices:
    case T::GridFeedFed:
    case T::GridMarketChannel:
        return Client.DbHasAnalysis ? QString() : kNeedEnterpriseData;
    case 0:
        return kUnableToRun;
    // A type without a rule here is not refused; only type 0 is turned away regardless of the
    // data.
    default:
        return QString();
    }
}

// Overwrites the run-time records only; nothing is stored until SaveGridReportOptions runs. The
// database must have its client tables, as they are used without a test.
void ResetGridReportOptions(TVmLocalDatabaseFile& Database, int ReportType)
{
    TdmVelmorDbClient& client = *Database.VelmorFileTables();
    TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    TSummRepOpts& summ = client.RunTimeOptions().CurrSummRepOptions();
    rank.sReportDesc = summ.sReportDesc = GridOptionSetDescription(ReportType);
    rank.iReportType = summ.iReportType = ReportType;
    rank.iEntHistCode = 0;
    rank.iLvstContractCode = -1;
    // A crop grid starts on the first crop of the list. The other kinds, and a crop grid whose
    // list is closed or empty, keep enterprise code 0.
    if (ReportType == T::GridCrop && client.ItemLists().RTcdsCrops() && client.ItemLists().RTcdsCrops()->Active() &&
        !client.ItemLists().RTcdsCrops()->IsEmpty()) {
        client.ItemLists().RTcdsCrops()->First();
        rank.iEntHistCode = intField(client.ItemLists().RTcdsCrops(), "iHistoricCode");
    }
    // The first data source becomes the current one; with no list the source already set stays.
    // This has to come before the year filter, which depends on it.
    TClientDataSet* sources = client.RunTimeOptions().RTcdsRepOptDataSources();
    if (sources && sources->Active() && !sources->IsEmpty()) {
        sources->First();
        client.FCurrRepDataSource = intField(sources, "AnalysisTypeCode");
    }
    client.RunTimeOptions().FilterRTcdsRepOptYears(client.FCurrRepDataSource);
    // The default is the second year row of the filtered list: rows 2021 and 2020 give 2020. With
    // fewer than two rows the year stays 0 and sYearsList becomes "0,".
    int year = 0;
    TClientDataSet* years = client.RunTimeOptions().RTcdsRepOptYears();
    if (years && years->Active() && years->RecordCount() >= 2) {
        years->First();
        years->Next();
        year = intField(years, "Year");
    }

    summ.bSortReports = false;
    summ.iOneYearValue = year;
    summ.iMinimumID = summ.iMaximumID = 0;
    summ.iColumnCodeUsed = 1;
    summ.bShowAverageCol = true;
    summ.bDefaultPrices = summ.bGroupTenures = false;
    summ.sYearsList = QString::number(year) + u',';
    if (ReportType == T::GridCrop)
        summ.sTypeList = QStringLiteral("1,");
    else if (ReportType == T::GridLivestock)
        summ.sTypeList = QStringLiteral("2,");
    else if (ReportType == T::GridFarm)
        summ.sTypeList.clear();
    summ.sLandPractice = QStringLiteral("4,");
    summ.sOrganic = summ.sCoverCrop = summ.sGrownAfterCC = QStringLiteral("2,3,");
    summ.sLvstShare = QStringLiteral("0,");
    summ.iPrevCropCode = 0;
    // The record is reused from kind to kind, so each of these texts must be emptied, or a filter
    // chosen for an earlier report would carry over. A new text filter belongs in this list too.
    for (QString* text : {&summ.sReportCodes,    &summ.sAnalystNames,   &summ.sGroupOrgGuids,  &summ.sBranchGuids,
                          &summ.sStateCntyCodes, &summ.sSizeList,       &summ.sNetIncList,     &summ.sGrossIncList,
                          &summ.sFarmAssetsList, &summ.sDebtAssetList,  &summ.sOperAgeList,    &summ.sYearsFarmList,
                          &summ.sFmBusTypeList,  &summ.sSpecialInclude, &summ.sSpecialExclude, &summ.sTillageSystem,
                          &summ.sRowWidth,       &summ.sGMOtech,        &summ.sManure,         &summ.sLvstGender})
        text->clear();

    rank.iYear = year;
    rank.iTenureIndex = 1;
    // Only the N field type starts switched on. For a crop grid SaveGridReportOptions later
    // rewrites these four flags from the practice rows, where code 4 stands for this one.
    rank.bFieldTypeN = true;
    rank.bFieldTypeE = rank.bFieldTypeI = rank.bFieldTypeD = false;
    rank.iLvstDivCode = 2;
    rank.iLvstGenderCode = -1;
    rank.iLvstShareCode = 1;
    rank.iXaxisCode = rank.iYaxisCode = 0;
    // Method 1 is what GridDisplayChoiceOf reads as sorting all columns; the sort measure code 0
    // beside it means that no single column is named.
    rank.iSortMethod = 1;
    rank.iSortHistcode = 0;
    rank.iHLightCode = 0;
    rank.sHLightMarbelID.clear();
    rank.sHLightEntID.clear();
    rank.sHLightFarmID.clear();
    rank.sHLightFarmName.clear();
    rank.bShowIDs = rank.bShowPercent = rank.bDefaultPrices = false;
    // The stored 0 lies below the range of the display page, so GridDisplayChoiceOf shows it as 1.
    rank.iPercentage = 0;
    // Left empty here because the measures are not loaded yet; LoadGridReportOptions fills in the
    // defaults once they are.
    rank.sReportItems.clear();
    rank.bOrganicNoAnswer = true;
    rank.bOrganicYes = false;
    rank.bOrganicNo = true;
    rank.bDropZeroCols = true;
}

// Works in a fixed order, since each step reads what the one before it left in the run-time
// records. The client tables must exist.
void LoadGridReportOptions(TVmLocalDatabaseFile& Database, int ReportType)
{
    TdmVelmorDbClient& client = *Database.VelmorFileTables();
    TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    TSummRepOpts& summ = client.RunTimeOptions().CurrSummRepOptions();
    // Description and type identify the set, so both records carry them before anything is read.
    rank.sReportDesc = summ.sReportDesc = GridOptionSetDescription(ReportType);
    rank.iReportType = summ.iReportType = ReportType;
    bool exists = false;
    client.SavedOptions().LoadRankRepOptions(rank, exists);
    // The summary record is read only after the rank record was found, and the same flag is passed
    // on. The set therefore counts as stored only when both are there; otherwise both are reset
    // together.
    if (exists)
        client.SavedOptions().LoadSummRepOptions(summ, exists);
    // A stored set still needs its years filtered for the current data source; the reset does this
    // itself.
    if (exists)
        client.RunTimeOptions().FilterRTcdsRepOptYears(client.FCurrRepDataSource);
    else
        ResetGridReportOptions(Database, ReportType);
    // Runs after either branch, so the rows on the selection pages show the options just loaded or
    // reset.
    client.SelectionLists().PushSummOptsIntoRTcdsItems();

    Database.SetCurrentRepType(ReportType);
    // The measures must be in place before BuildGridVarList, which looks each stored code up in
    // slVariableList. For livestock, the chosen enterprise's own items are swapped in between the
    // two.
    loadMeasureCatalogue(Database, rank, ReportType);
    if (ReportType == T::GridLivestock)
        replaceLivestockOtherItems(Database, client, rank);
    if (exists)
        Database.ResetVmMbLvstSummRepCdsDependants(rank.iEntHistCode);

    // A stored set keeps its own measures in their stored order. If its item text is empty, the
    // grid list stays empty as well and no defaults are put in.
    if (exists) {
        BuildGridVarList(rank, ReportType);
        return;
    }
    QList<const TReportVarRec*> defaults;
    // The list pointer is part of the loop condition, so a missing measure list simply gives no
    // defaults.
    for (int i = 0; rank.slVariableList && i < rank.slVariableList->Count(); ++i) {
        const TReportVarRec* var = rank.slVariableList->Objects(i);
        if (var && var->DefaultItem)
            defaults << var;
    }
    // The defaults go through the stored text rather than straight into the grid list, so a new
    // set and a reloaded one are built by the same parsing. Two plain measures give a text such as
    // "40090,0,40110,0".
    rank.sReportItems = EncodeGridReportItems(defaults, ReportType, false);
    BuildGridVarList(rank, ReportType);
}

void SaveGridReportOptions(TVmLocalDatabaseFile& Database, int ReportType)
{
    TdmVelmorDbClient& client = *Database.VelmorFileTables();
    TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    TSummRepOpts& summ = client.RunTimeOptions().CurrSummRepOptions();
    // The page rows are pulled into the summary record first, so that the values stored below are
    // the user's latest.
    client.SelectionLists().PullSummOptsFromRTcdsItems();
    if (ReportType == T::GridCrop) {
        // Copies the ticks of a row list into the rank flags by SubCategoryID: a ticked practice
        // row 2 sets bFieldTypeD, an unticked one clears it. A flag whose row is absent keeps its
        // value, and a closed list changes nothing.
        const auto mapRows = [](TClientDataSet* rows, const std::vector<std::pair<int, bool*>>& targets) {
            if (!rows || !rows->Active())
                return;
            for (rows->First(); !rows->Eof(); rows->Next()) {
                // The "All" row is passed over, so its tick cannot end up in one of the flags.
                if (rows->FieldByName(QStringLiteral("Description"))->AsString() == QLatin1String("All"))
                    continue;
                const int id = intField(rows, "SubCategoryID");
                for (const auto& [code, flag] : targets) {
                    if (code == id)
                        *flag = rows->FieldByName(QStringLiteral("Checked"))->AsBoolean();
                }
            }
        };
        mapRows(client.RunTimeOptions().RTcdsRepOptCpPractice(),
                {{1, &rank.bFieldTypeE}, {2, &rank.bFieldTypeD}, {3, &rank.bFieldTypeI}, {4, &rank.bFieldTypeN}});
        mapRows(client.RunTimeOptions().RTcdsRepOptCpOrgTran(),
                {{1, &rank.bOrganicYes}, {2, &rank.bOrganicNo}, {3, &rank.bOrganicNoAnswer}});
    }
    client.SavedOptions().SaveRankRepOptions(rank);
    // Rebuilt after the pull, so the list holds just the chosen year whatever the rows gave: 2020
    // is stored as "2020,".
    summ.sYearsList = QString::number(summ.iOneYearValue) + u',';
    client.SavedOptions().SaveSummRepOptions(summ);
}

// Reads the stored codes without changing them. The farm pointer is not looked up, so the caller
// has to set it before storing a choice with highlightOne, or the highlight is dropped.
GridDisplayChoice GridDisplayChoiceOf(const TRankRepOpts& Rank)
{
    GridDisplayChoice choice;
    switch (Rank.iSortMethod) {
    case 1:
        choice.sort = GridSortChoice::AllColumns;
        break;
    case 2:
        choice.sort = GridSortChoice::OneColumn;
        break;
    // Code 3, which StoreGridDisplayChoice writes for unsorted, and any unknown code both end
    // here.
    default:
        choice.sort = GridSortChoice::Unsorted;
        break;
    }
    // Only the historic code is compared, so the first of several measures sharing it is taken.
    // When none has it, sortMeasure stays null although the sort is still OneColumn, and storing
    // that choice turns it into unsorted.
    if (choice.sort == GridSortChoice::OneColumn && Rank.iSortHistcode != 0 && Rank.slVariableList) {
        for (int i = 0; i < Rank.slVariableList->Count(); ++i) {
            const TReportVarRec* var = Rank.slVariableList->Objects(i);
            if (var && var->HistoricCode == Rank.iSortHistcode) {
                choice.sortMeasure = var;
                break;
            }
        }
    }
    // A separate matrix for every farm (code 1) is not offered any more.
    choice.highlightOne = Rank.iHLightCode == 2;
    choice.showPercent = Rank.bShowPercent;
    // Stored values outside the range are pulled to its nearest end: 0 shows as 1 and 60 as 49.
    choice.percent = std::clamp(Rank.iPercentage, 1, kMaxGridSplitPercent);
    choice.dropZeroColumns = Rank.bDropZeroCols;
    return choice;
}

void StoreGridDisplayChoice(const GridDisplayChoice& Choice, TRankRepOpts& Rank)
{
    // Cleared first, so that a measure code remains only with a one-column sort that names its
    // measure.
    Rank.iSortHistcode = 0;
    switch (Choice.sort) {
    case GridSortChoice::AllColumns:
        Rank.iSortMethod = 1;
        break;
    case GridSortChoice::OneColumn:
        if (Choice.sortMeasure) {
            Rank.iSortMethod = 2;
            Rank.iSortHistcode = Choice.sortMeasure->HistoricCode;
        } else {
            // One column without a measure has nothing to sort by and is stored as unsorted.
            Rank.iSortMethod = 3;
        }
        break;
    case GridSortChoice::Unsorted:
        Rank.iSortMethod = 3;
        break;
    }
    Rank.iHLightCode = 0;
    Rank.sHLightMarbelID.clear();
    // The highlight needs both the choice and a farm; with either missing, code 0 and the emptied
    // id above remain.
    if (Choice.highlightOne && Choice.farm) {
        Rank.iHLightCode = 2;
        Rank.sHLightMarbelID = Choice.farm->sHdbMainDataId;
        Rank.sHLightFarmID = Choice.farm->sFbmFarmID;
        Rank.sHLightFarmName = Choice.farm->sFarmName;
    }
    Rank.bShowPercent = Choice.showPercent;
    // Clamped again on the way in, as the choice may hold any number. At 49 the top and bottom
    // shares make 98 percent together, so they cannot overlap.
    Rank.iPercentage = std::clamp(Choice.percent, 1, kMaxGridSplitPercent);
    Rank.bDropZeroCols = Choice.dropZeroColumns;
}
