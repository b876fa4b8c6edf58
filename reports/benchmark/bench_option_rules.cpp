/*
 * Turns definition rows, database flags and query rows into plain values for the benchmark
 * screens, and moves one option set between storage and the two run-time option records. Those
 * records, rank and summary, are shared state of the Velmor client: loading, resetting and saving
 * work on the current ones and overwrite them in place. Loading falls back to the reset and then
 * pushes the result into the item datasets; saving goes the other way and pulls from those
 * datasets before it stores. Functions that walk a client dataset with First and Next move its
 * cursor and do not put it back.
 */
#include "reports/benchmark/bench_option_rules.h"

#include <QSet>
#include <algorithm>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_control_options.h"
#include "reports/benchmark/bench_texts.h"
#include "shell/report_section.h"

namespace {

int intField(TDataSet* data, const char* name)
{
    return data->FieldByName(QLatin1String(name))->AsInteger();
}

// A missing column and a NULL both read as false, so a definition row without a flag counts as not
// having it.
bool boolField(TDataSet* data, const char* name)
{
    TField* field = data->FindField(QLatin1String(name));
    return field && !field->IsNull() && field->AsBoolean();
}

// A null pointer and a closed dataset count as having no rows, so callers may go straight to First
// after this test.
bool present(TDataSet* data)
{
    return data && data->Active() && !data->IsEmpty();
}

// NULL and invalid values both become an empty string, which lets callers test isEmpty alone.
QString rowText(TDataSet* rows, int row, int column)
{
    const QVariant v = rows->RowValue(row, column);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// Farm numbers are integers, whatever type the column reads as.
QString farmNumber(TDataSet* rows, int row, int column)
{
    // Going through double and qint64 drops a fraction, so 1042.0 becomes "1042"; NULL or text
    // that is no number becomes "0".
    return QString::number(qint64(rows->RowValue(row, column).toDouble()));
}

// The types that have an option set of their own. For other types the reset and the load leave the
// description and type already on the records untouched.
bool isBenchKind(int type)
{
    return BenchCode::IsWholeFarm(type) || type == BenchCode::Crop || type == BenchCode::Livestock;
}

void clearTexts(std::initializer_list<QString*> texts)
{
    for (QString* text : texts)
        text->clear();
}

// The first data year of the filtered year list (row 0 is "All"); 0 when
// there is none.
int firstReportYear(TClientDataSet* years)
{
    // With row 0 taken by "All", a list needs two rows before it holds a data year.
    if (!years || !years->Active() || years->RecordCount() < 2)
        return 0;
    // First followed by Next lands on row 1, and the cursor stays there afterwards.
    years->First();
    years->Next();
    return intField(years, "Year");
}

} // namespace

// The edition decides which flag counts for a whole-farm row: with UseInVelmor true and UseInQvn
// false it gets the agriculture text in Velmor and an empty text elsewhere. Crop and livestock
// ignore both flags and appear in Velmor alone, while 27 appears only outside it.
QString BenchTypeText(int ReportType, bool UseInVelmor, bool UseInQvn, bool ThisIsVelmor)
{
    switch (ReportType) {
    case BenchCode::WholeFarm:
    case BenchCode::WholeFarmDefinition:
        // 29 runs as 22 everywhere, so it is listed as 22 is.
        return (ThisIsVelmor ? UseInVelmor : UseInQvn) ? kBenchTypeAgriculture : QString();
    case BenchCode::Crop:
        return ThisIsVelmor ? kBenchTypeCrop : QString();
    case BenchCode::Livestock:
        return ThisIsVelmor ? kBenchTypeLivestock : QString();
    case 27:
        return ThisIsVelmor ? QString() : kBenchTypeCommercial;
    default:
        // 21 (balance sheet) has no report of its own: opening it would only
        // end in a message, so it is not offered.
        return QString();
    }
}

std::vector<BenchSectionRow> BenchSectionRows(TDataSet* AllReports, bool ThisIsVelmor)
{
    // Holds the two sort keys beside the finished row, because BenchSectionRow does not carry
    // them.
    struct Listed
    {
        int type;
        int order;
        BenchSectionRow row;
    };
    std::vector<Listed> listed;
    if (present(AllReports)) {
        for (AllReports->First(); !AllReports->Eof(); AllReports->Next()) {
            if (!boolField(AllReports, "Active"))
                continue;
            const int type = intField(AllReports, "ReportType");
            const QString text = BenchTypeText(type, boolField(AllReports, "UseInVelmor"),
                                               boolField(AllReports, "UseInQvn"), ThisIsVelmor);
            if (text.isEmpty())
                continue;
            listed.push_back({type,
                              intField(AllReports, "DisplayOrder"),
                              {AllReports->FieldByName(QStringLiteral("Description"))->AsString(),
                               AllReports->FieldByName(QStringLiteral("HDBReportMain_GUID"))->AsString(), text}});
        }
    }
    // Outside Velmor, rows (27, 1), (22, 5), (22, 2) come out as (22, 2), (22, 5), (27, 1). Equal
    // keys keep their dataset order because the sort is stable. Type 29 sorts by its own number,
    // so it follows 27 there although it shows the text of 22.
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.type != b.type ? a.type < b.type : a.order < b.order;
    });
    std::vector<BenchSectionRow> rows;
    for (Listed& l : listed)
        rows.push_back(std::move(l.row));
    // Added after the sort, so this row stays last, and it is there even when no definition was
    // listed.
    if (ThisIsVelmor)
        rows.push_back({kBenchMultipleReports, kMultipleBenchReportsId, kBenchTypeMultiple});
    return rows;
}

// Stops at the first active row whose type lies in the code range from BalanceSheet to Livestock.
// The edition and the two UseIn flags play no part here.
bool BenchSectionHasReports(TDataSet* AllReports)
{
    if (!present(AllReports))
        return false;
    for (AllReports->First(); !AllReports->Eof(); AllReports->Next()) {
        const int type = intField(AllReports, "ReportType");
        if (boolField(AllReports, "Active") && type >= BenchCode::BalanceSheet && type <= BenchCode::Livestock)
            return true;
    }
    return false;
}

int BenchReportTypeOf(TDataSet* AllReports, const QString& UniqueID)
{
    // BenchSectionRows adds this id itself, so it is resolved before the definitions are searched;
    // letter case in the GUID does not matter.
    if (UniqueID.compare(kMultipleBenchReportsId, Qt::CaseInsensitive) == 0)
        return kMultipleBenchReportType;
    return ReportSectionHandler::DefinitionReportType(AllReports, UniqueID);
}

// Each type depends on the kind of data it reads. A database with cash flows but no analysis runs
// a whole-farm report, yet refuses crop, livestock and the multiple-report batch with the
// enterprise message. An unknown type, such as 0, is refused by the default branch.
QString BenchOpenRefusal(int ReportType, const TdmVelmorDbClient& Client)
{
    switch (ReportType) {
    case BenchCode::BalanceSheet:
        return Client.DbHasBsOnly ? QString() : kBenchUnableToRun;
    case BenchCode::WholeFarm:
    case BenchCode::WholeFarmDefinition:
        return Client.DbHasAnalysis || Client.DbHasCashFlows ? QString() : kBenchNeedAgData;
    case BenchCode::Crop:
    case BenchCode::Livestock:
    case kMultipleBenchReportType:
        return Client.DbHasAnalysis ? QString() : kBenchNeedEnterpriseData;
    case 27:
        return Client.DbHasCommercial ? QString() : kBenchNeedCommercialData;
    default:
        return kBenchUnableToRun;
    }
}

QString BenchOptionSetDescription(int ReportType)
{
    if (BenchCode::IsWholeFarm(ReportType))
        return kBenchFarmSetDescription;
    if (ReportType == BenchCode::Crop)
        return kBenchCropSetDescription;
    if (ReportType == BenchCode::Livestock)
        return kBenchLivestockSetDescription;
    return QString();
}

// Rewrites both option records and also sets the client's current data source and year filter. The
// steps depend on each other: the data source selects the years, and the filtered years supply the
// year that both records share.
void ResetBenchReportOptions(TVmLocalDatabaseFile& Database, int ReportType, BenchDefaults Defaults)
{
    TdmVelmorDbClient& client = *Database.VelmorFileTables();
    TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    TSummRepOpts& summ = client.RunTimeOptions().CurrSummRepOptions();
    if (isBenchKind(ReportType)) {
        rank.sReportDesc = summ.sReportDesc = BenchOptionSetDescription(ReportType);
        rank.iReportType = summ.iReportType = ReportType;
    }
    // Set before the enterprise is chosen, so whole-farm types, the batch and databases with an
    // empty enterprise list all end with code 0 and contract -1.
    rank.iEntHistCode = 0;
    rank.iLvstContractCode = -1;
    if (Defaults == BenchDefaults::OptionWindow) {
        // A kind opened for the first time starts with the first enterprise
        // the database holds.
        if (ReportType == BenchCode::Crop && present(client.ItemLists().RTcdsCrops())) {
            client.ItemLists().RTcdsCrops()->First();
            rank.iEntHistCode = intField(client.ItemLists().RTcdsCrops(), "iHistoricCode");
        } else if (ReportType == BenchCode::Livestock && present(client.ItemLists().RTcdsLvstEnt())) {
            client.ItemLists().RTcdsLvstEnt()->First();
            rank.iEntHistCode = intField(client.ItemLists().RTcdsLvstEnt(), "iHistoricCode");
            rank.iLvstContractCode = intField(client.ItemLists().RTcdsLvstEnt(), "iContractCode");
        }
    }
    // The first listed data source becomes the current one; without rows the client keeps the
    // source it had, and the filter below uses that.
    if (present(client.RunTimeOptions().RTcdsRepOptDataSources())) {
        client.RunTimeOptions().RTcdsRepOptDataSources()->First();
        client.FCurrRepDataSource = intField(client.RunTimeOptions().RTcdsRepOptDataSources(), "AnalysisTypeCode");
    }
    // Has to run before the year is read, because firstReportYear takes the second row of whatever
    // the filter leaves.
    client.RunTimeOptions().FilterRTcdsRepOptYears(client.FCurrRepDataSource);
    const int year = firstReportYear(client.RunTimeOptions().RTcdsRepOptYears());

    summ.bSortReports = false;
    summ.iOneYearValue = year;
    summ.iMinimumID = summ.iMaximumID = 0;
    summ.iColumnCodeUsed = 1;
    // Comes after the year has been picked, so changing the order does not alter the year stored
    // in the records.
    if (Defaults == BenchDefaults::Batch)
        client.RunTimeOptions().SwitchYearOrder(1);
    summ.bShowAverageCol = true;
    summ.bDefaultPrices = summ.bGroupTenures = false;
    clearTexts(
        {&summ.sReportCodes, &summ.sAnalystNames, &summ.sGroupOrgGuids, &summ.sBranchGuids, &summ.sStateCntyCodes});
    // List fields end each entry with a comma, even a single one: year 2020 gives "2020,", and a
    // database without a data year gives "0,".
    summ.sYearsList = QString::number(year) + u',';
    summ.sTypeList = ReportType == BenchCode::Crop ? QStringLiteral("1,")
        : ReportType == BenchCode::Livestock       ? QStringLiteral("2,")
                                                   : QString();
    clearTexts({&summ.sSizeList, &summ.sNetIncList, &summ.sGrossIncList, &summ.sFarmAssetsList, &summ.sDebtAssetList,
                &summ.sOperAgeList, &summ.sYearsFarmList, &summ.sFmBusTypeList, &summ.sSpecialInclude,
                &summ.sSpecialExclude, &summ.sTillageSystem, &summ.sRowWidth, &summ.sGMOtech, &summ.sManure,
                &summ.sLvstGender});
    summ.sLandPractice = QStringLiteral("4,");
    summ.sOrganic = summ.sCoverCrop = summ.sGrownAfterCC = QStringLiteral("2,3,");
    summ.iPrevCropCode = 0;
    summ.sLvstShare = QStringLiteral("0,");

    // The same year as iOneYearValue in the summary record, so both halves of the option set
    // describe one year.
    rank.iYear = year;
    rank.iTenureIndex = 0;
    rank.bFieldTypeN = true;
    rank.bFieldTypeE = rank.bFieldTypeI = rank.bFieldTypeD = false;
    rank.iLvstDivCode = 2;
    rank.iLvstGenderCode = -1;
    rank.iLvstShareCode = 1;
    rank.iXaxisCode = rank.iYaxisCode = rank.iSortMethod = rank.iSortHistcode = rank.iHLightCode = 0;
    clearTexts(
        {&rank.sHLightMarbelID, &rank.sHLightEntID, &rank.sHLightFarmID, &rank.sHLightFarmName, &rank.sReportItems});
    rank.bShowIDs = rank.bShowPercent = rank.bDefaultPrices = false;
    rank.iPercentage = 0;
    rank.bOrganicNoAnswer = true;
    rank.bOrganicYes = false;
    rank.bOrganicNo = true;
    rank.bDropZeroCols = true;
}

// A stored set counts only when both records are found; if either is missing, defaults replace
// both, including a rank record that was just loaded. The result reports the rank record alone, so
// it is also true when only the summary record was missing.
bool LoadBenchReportOptions(TVmLocalDatabaseFile& Database, int ReportType, BenchDefaults Defaults)
{
    TdmVelmorDbClient& client = *Database.VelmorFileTables();
    TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    TSummRepOpts& summ = client.RunTimeOptions().CurrSummRepOptions();
    // The load calls below receive just a record and a found flag, so the name and type that
    // identify the set must be on the records first.
    if (isBenchKind(ReportType)) {
        rank.sReportDesc = summ.sReportDesc = BenchOptionSetDescription(ReportType);
        rank.iReportType = summ.iReportType = ReportType;
    }
    bool rankFound = false;
    bool summFound = false;
    client.SavedOptions().LoadRankRepOptions(rank, rankFound);
    if (rankFound)
        client.SavedOptions().LoadSummRepOptions(summ, summFound);
    // A stored set keeps its own year, but the year list still has to be filtered for the current
    // data source. The reset does that filtering itself.
    if (rankFound && summFound)
        client.RunTimeOptions().FilterRTcdsRepOptYears(client.FCurrRepDataSource);
    else
        ResetBenchReportOptions(Database, ReportType, Defaults);
    // Runs after either branch, so the datasets show the stored choices or the defaults, whichever
    // are now in the record.
    client.SelectionLists().PushSummOptsIntoRTcdsItems();
    // When the summary record was missing, iEntHistCode is the code the reset has just chosen, not
    // the stored one.
    if (rankFound)
        Database.ResetVmMbLvstSummRepCdsDependants(rank.iEntHistCode);
    return rankFound;
}

void SaveBenchReportOptions(TVmLocalDatabaseFile& Database)
{
    TdmVelmorDbClient& client = *Database.VelmorFileTables();
    TSummRepOpts& summ = client.RunTimeOptions().CurrSummRepOptions();
    // Must precede both saves, since the choices made on the screens sit in the item datasets
    // until they are pulled into the summary record.
    client.SelectionLists().PullSummOptsFromRTcdsItems();
    client.SavedOptions().SaveRankRepOptions(client.RunTimeOptions().CurrRankRepOptions());
    // Written after the pull, so the single year replaces any list left there: iOneYearValue 2021
    // stores "2021,".
    summ.sYearsList = QString::number(summ.iOneYearValue) + u',';
    client.SavedOptions().SaveSummRepOptions(summ);
}

// Reads the query by position: column 0 is the farm number, 1 the farm's data id and 2 its name.
// Columns 3 to 5, read for crop and livestock only, hold the duplicate count, the enterprise id
// and the enterprise description. Other report types and a closed query give an empty list.
std::vector<BenchHighlightItem> BenchHighlightItems(int ReportType, TDataSet* Rows, const BenchControlOptions& Options)
{
    std::vector<BenchHighlightItem> items;
    if (!Rows || !Rows->Active())
        return items;
    const bool enterprise = ReportType == BenchCode::Crop || ReportType == BenchCode::Livestock;
    if (!enterprise && !BenchCode::IsWholeFarm(ReportType))
        return items;
    // With either option a farm's enterprises of the kind count as one.
    const bool asOne = Options.HighlightAllEntAsOne || Options.UseCropAveForThermo;
    QSet<QString> keys;
    for (int r = 0; r < Rows->RecordCount(); ++r) {
        BenchHighlightItem item;
        TFarmToLightRec& farm = item.farm;
        farm.sFbmFarmID = farmNumber(Rows, r, 0);
        // With names switched off the field stays empty, so the name is missing from the text and
        // also from the options when this farm is stored.
        farm.sFarmName = Options.ShowNameInPopUpBox ? rowText(Rows, r, 2) : QString();
        farm.sHdbMainDataId = rowText(Rows, r, 1);
        item.text = farm.sFbmFarmID;
        if (!farm.sFarmName.isEmpty())
            item.text += QStringLiteral(" - ") + farm.sFarmName;
        if (enterprise) {
            farm.iDupCount = Rows->RowValue(r, 3).toInt();
            farm.sEntDesc = rowText(Rows, r, 5);
            if (!asOne) {
                // Listed one by one, each enterprise is identified by its own id instead of the
                // farm's, and StoreBenchDisplayChoice later stores that id.
                farm.sHdbMainDataId = rowText(Rows, r, 4);
                const QString unit = ReportType == BenchCode::Crop ? kBenchFieldPrefix : kBenchEnterprisePrefix;
                // The duplicate count is shown one higher: farm 1042 without a description and
                // with count 1 reads "1042 - ", the prefix, then "2".
                item.text += QStringLiteral(" - ") +
                    (farm.sEntDesc.isEmpty() ? unit + QString::number(farm.iDupCount + 1) : farm.sEntDesc);
            } else if (keys.contains(farm.sHdbMainDataId)) {
                // In this mode the key is the farm's data id, so later enterprises of the same
                // farm are dropped and the item keeps the count and description of the first row.
                continue;
            }
            keys.insert(farm.sHdbMainDataId);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The highlight code and id are cleared first, so an earlier highlight does not survive when none
// is chosen now. highlightOne without a farm counts as no highlight.
void StoreBenchDisplayChoice(const BenchDisplayChoice& Choice, int ReportType, TRankRepOpts& Rank)
{
    Rank.iSortMethod = 1;
    Rank.iHLightCode = 0;
    Rank.sHLightMarbelID.clear();
    if (Choice.highlightOne && Choice.farm) {
        Rank.iHLightCode = 2;
        Rank.sHLightMarbelID = Choice.farm->sHdbMainDataId;
        // Whole-farm reports identify the entry by farm number; the enterprise reports use the id
        // that BenchHighlightItems put on the item.
        Rank.sHLightEntID = BenchCode::IsWholeFarm(ReportType) ? Choice.farm->sFbmFarmID : Choice.farm->sHdbMainDataId;
        Rank.sHLightFarmID = Choice.farm->sFbmFarmID;
        Rank.sHLightFarmName = Choice.farm->sFarmName;
    }
    Rank.bDropZeroCols = Choice.dropZeroColumns;
    Rank.bShowAllExpenses = Choice.showAllExpenses;
}
