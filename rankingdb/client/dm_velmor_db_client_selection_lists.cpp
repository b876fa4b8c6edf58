// The report criteria between their stored list texts (FCurrSummRepOptions)
// and the ticks of the run-time option datasets, chosen by the report type:
// pushed into the datasets after the criteria were loaded, pulled back out
// before they are saved.
#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/client/report_selection_lists.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_texts.h"

namespace {

using namespace ReportTypeCode;
using Lists = VelmorDbRunTimeOptions;
using S = TSummRepOpts;

// One row of the table that drives both directions: a run-time dataset, the criteria text it
// mirrors and the report types for which the two belong together. The tables fill it by position,
// so a member added or moved here shifts every initializer; the two neighbouring bools would swap
// without a compile error.
struct ListBinding
{
    // Held as a pointer to the accessor rather than to the dataset, so the static table stays
    // valid when datasets are created or replaced later; each push or pull asks for the current
    // one.
    TClientDataSet* (Lists::*dataSet)() const;
    const char* keyField;
    // Goes to both the push and the pull, so a list is written under the same rule by which it is
    // read; allowZero is used by the push alone.
    bool withAll;
    bool allowZero;
    // Several bindings may name the same text, as sNetIncList does for farm, crop and livestock
    // reports. For one report type at most one binding that is pulled may name a given text, or
    // the later pull would overwrite the earlier.
    QString S::*list;
    // The stored column of the list, to name it when it cannot be read.
    const char* column;
    std::vector<int> reportTypes;
    const char* checkField = "Checked";
    // Pushed only: the livestock lists of the farm reports.
    bool pushOnly = false;
};

const std::vector<int> kFarmTypes = {Farm, GridFarm, BenchmarkFarm, StressFarm, StressCnI};
// StressCnI is left out where it has a dataset of its own: its type, net return and debt lists are
// bound separately below to the same criteria texts.
const std::vector<int> kFarmTypesButCnI = {Farm, GridFarm, BenchmarkFarm, StressFarm};
const std::vector<int> kCropTypes = {Crop, GridCrop, BenchmarkCrop};
const std::vector<int> kLivestockTypes = {Livestock, GridLivestock, BenchmarkLivestock};
// The union of the farm, crop and livestock types above. It decides who gets the analyst, group
// and branch lists, so a report type added to one of those groups has to be added here as well.
const std::vector<int> kAllListTypes = {Farm,          Crop,          Livestock,     GridFarm,           GridCrop,
                                        GridLivestock, BenchmarkFarm, BenchmarkCrop, BenchmarkLivestock, StressFarm,
                                        StressCnI};
// Plain Farm is absent because it picks a single report column through columnDataSet instead of a
// list of stress columns.
const std::vector<int> kStressColumnTypes = {GridFarm, BenchmarkFarm, StressFarm, StressCnI};

// The lists of the farm reports (the years and locations also of the
// enterprise summaries).
std::vector<ListBinding> farmBindings()
{
    // Locations apply to the three enterprise summaries only, while years also cover the other
    // farm types. The special sorts appear twice on one dataset, since each row carries two
    // independent ticks, Include_Checked and Exclude_Checked, and each tick has its own criteria
    // text.
    return {
        {&Lists::RTcdsRepOptStCnty,
         "CombinedCode",
         true,
         false,
         &S::sStateCntyCodes,
         "LocationList",
         {Farm, Crop, Livestock}},
        {&Lists::RTcdsRepOptYears,
         "Year",
         true,
         false,
         &S::sYearsList,
         "YearList",
         {Farm, Crop, Livestock, GridFarm, BenchmarkFarm, StressFarm, StressCnI}},
        {&Lists::RTcdsRepOptFmType, "SubCategoryId", true, false, &S::sTypeList, "TypeList", kFarmTypesButCnI},
        {&Lists::RTcdsRepOptBusType, "SectorCode", true, false, &S::sTypeList, "TypeList", {StressCnI}},
        {&Lists::RTcdsRepOptFmAcres, "SubCategoryId", true, false, &S::sSizeList, "SizeList", kFarmTypes},
        {&Lists::RTcdsRepOptFmNetRet, "GroupCode", true, false, &S::sNetIncList, "NetList", kFarmTypesButCnI},
        {&Lists::RTcdsRepOptCNI_NetRet, "GroupCode", true, false, &S::sNetIncList, "NetList", {StressCnI}},
        {&Lists::RTcdsRepOptFmDtoA, "SubCategoryId", true, false, &S::sDebtAssetList, "RatioList", kFarmTypesButCnI},
        {&Lists::RTcdsRepOptCnI_DtoE, "SubCategoryId", true, false, &S::sDebtAssetList, "RatioList", {StressCnI}},
        {&Lists::RTcdsRepOptFmGross, "SubCategoryId", true, false, &S::sGrossIncList, "GrossList", kFarmTypes},
        {&Lists::RTcdsRepOptFmAsset, "SubCategoryId", true, false, &S::sFarmAssetsList, "AssetList", kFarmTypes},
        {&Lists::RTcdsRepOptFmAge, "SubCategoryId", true, false, &S::sOperAgeList, "AgeList", kFarmTypes},
        {&Lists::RTcdsRepOptFmYrsFm, "SubCategoryId", true, false, &S::sYearsFarmList, "YrsFarmingList", kFarmTypes},
        {&Lists::RTcdsRepOptFmBusType, "SubCategoryId", true, false, &S::sFmBusTypeList, "FmBusTypeList", kFarmTypes},
        {&Lists::RTcdsRepOptFmSpSorts, "HistoricCode", false, false, &S::sSpecialInclude, "SpecialSortsToInclude",
         kFarmTypes, "Include_Checked"},
        {&Lists::RTcdsRepOptFmSpSorts, "HistoricCode", false, false, &S::sSpecialExclude, "SpecialSortsToExclude",
         kFarmTypes, "Exclude_Checked"},
    };
}

// The lists of the crop reports.
std::vector<ListBinding> cropBindings()
{
    // The three crop types share every binding here. Net return, type and size reuse the criteria
    // texts of the farm lists, which works because no report type is in both groups.
    return {
        {&Lists::RTcdsRepOptCpNetRet, "GroupCode", true, false, &S::sNetIncList, "NetList", kCropTypes},
        {&Lists::RTcdsRepOptCpTenure, "SubCategoryId", true, false, &S::sTypeList, "TypeList", kCropTypes},
        {&Lists::RTcdsRepOptCpEntSize, "SubCategoryId", true, false, &S::sSizeList, "SizeList", kCropTypes},
        {&Lists::RTcdsRepOptCpPractice, "SubCategoryId", true, false, &S::sLandPractice, "PracticeList", kCropTypes},
        {&Lists::RTcdsRepOptCpTillage, "SubCategoryId", true, false, &S::sTillageSystem, "TillagePracticeList",
         kCropTypes},
        {&Lists::RTcdsRepOptCpRowWidth, "SubCategoryId", true, false, &S::sRowWidth, "RowWidthList", kCropTypes},
        {&Lists::RTcdsRepOptCpGMOtech, "SubCategoryId", true, false, &S::sGMOtech, "GMOtechList", kCropTypes},
        {&Lists::RTcdsRepOptCpOrgTran, "SubCategoryId", true, false, &S::sOrganic, "OrganicTransList", kCropTypes},
        {&Lists::RTcdsRepOptCpManure, "SubCategoryId", true, false, &S::sManure, "ManureList", kCropTypes},
        {&Lists::RTcdsRepOptCpCoverCrop, "SubCategoryId", true, false, &S::sCoverCrop, "CoverCropList", kCropTypes},
        {&Lists::RTcdsRepOptCpGrownAfterCC, "SubCategoryId", true, false, &S::sGrownAfterCC, "GrownAfterCcList",
         kCropTypes},
        {&Lists::RTcdsRepOptCpSpSorts, "HistoricCode", false, false, &S::sSpecialInclude, "SpecialSortsToInclude",
         kCropTypes, "Include_Checked"},
        {&Lists::RTcdsRepOptCpSpSorts, "HistoricCode", false, false, &S::sSpecialExclude, "SpecialSortsToExclude",
         kCropTypes, "Exclude_Checked"},
    };
}

// The lists of the livestock reports.
std::vector<ListBinding> livestockBindings()
{
    // Gender and share are the lists that accept zero as a code, here and in the farm report's
    // livestock selections.
    return {
        {&Lists::RTcdsRepOptLvNetRet, "GroupCode", true, false, &S::sNetIncList, "NetList", kLivestockTypes},
        {&Lists::RTcdsRepOptLvRepUnit, "HistoricCode", false, false, &S::sTypeList, "TypeList", kLivestockTypes},
        {&Lists::RTcdsRepOptLvEntSize, "SubCategoryId", true, false, &S::sSizeList, "SizeList", kLivestockTypes},
        {&Lists::RTcdsRepOptLvGender, "SubCategoryId", true, true, &S::sLvstGender, "LvstGenderList", kLivestockTypes},
        {&Lists::RTcdsRepOptLvShared, "SubCategoryId", false, true, &S::sLvstShare, "LvstShareList", kLivestockTypes},
        {&Lists::RTcdsRepOptLvSpSorts, "HistoricCode", false, false, &S::sSpecialInclude, "SpecialSortsToInclude",
         kLivestockTypes, "Include_Checked"},
        {&Lists::RTcdsRepOptLvSpSorts, "HistoricCode", false, false, &S::sSpecialExclude, "SpecialSortsToExclude",
         kLivestockTypes, "Exclude_Checked"},
    };
}

// A farm report also carries livestock selections of its own.
std::vector<ListBinding> farmLivestockBindings()
{
    // Net return and size use separate Lvst texts because the farm's own lists already occupy
    // sNetIncList and sSizeList for this type. "Checked" is spelled out although it is the
    // default, since pushOnly comes after it and the initializers are positional.
    return {
        {&Lists::RTcdsRepOptLvNetRet,
         "GroupCode",
         true,
         false,
         &S::sLvstNetIncList,
         "LvstNetIncList",
         {Farm},
         "Checked",
         true},
        {&Lists::RTcdsRepOptLvRepUnit,
         "HistoricCode",
         false,
         false,
         &S::sTypeList,
         "TypeList",
         {Farm},
         "Checked",
         true},
        {&Lists::RTcdsRepOptLvEntSize,
         "SubCategoryId",
         true,
         false,
         &S::sLvstSizeList,
         "LvstSizeList",
         {Farm},
         "Checked",
         true},
        {&Lists::RTcdsRepOptLvGender,
         "SubCategoryId",
         true,
         true,
         &S::sLvstGender,
         "LvstGenderList",
         {Farm},
         "Checked",
         true},
        {&Lists::RTcdsRepOptLvShared,
         "SubCategoryId",
         false,
         true,
         &S::sLvstShare,
         "LvstShareList",
         {Farm},
         "Checked",
         true},
    };
}

// Which dataset each criteria list ticks, for which report types.
const std::vector<ListBinding>& listBindings()
{
    // Built once, on the first call, and shared from then on. Table order is also the order in
    // which unreadable columns are named to the user.
    static const std::vector<ListBinding> bindings = [] {
        std::vector<ListBinding> all;
        for (const std::vector<ListBinding>& part :
             {farmBindings(), cropBindings(), livestockBindings(), farmLivestockBindings()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return bindings;
}

bool hasType(const std::vector<int>& types, int type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The report column dataset of a summary or Marbel report type.
TClientDataSet* columnDataSet(const Lists& lists, int type)
{
    // Only the three enterprise summaries have a single-choice column dataset. Other types get
    // null, which the callers pass through usable and so skip the step.
    switch (type) {
    case Farm:
        return lists.RTcdsRepOptFmCols();
    case Crop:
        return lists.RTcdsRepOptCpCols();
    case Livestock:
        return lists.RTcdsRepOptLvCols();
    default:
        return nullptr;
    }
}

// Accepts null, so the result of an accessor can be tested directly; a dataset that exists but is
// not open is passed over too.
bool usable(const TClientDataSet* dataSet)
{
    return dataSet && dataSet->Active();
}

// A list its reader would misread is left out: the dataset takes what an
// empty list gives it, and the list is named to the user.
QString readableOrEmpty(const QString& list, bool wellFormed, const char* column, QStringList& unreadable)
{
    if (wellFormed)
        return list;
    // One column can be bound twice for a type: on a Farm report TypeList feeds both the farm
    // types and the livestock units, and a malformed text would otherwise be named twice.
    if (!unreadable.contains(QLatin1String(column)))
        unreadable << QLatin1String(column);
    // Just the value handed to the reader is empty; the stored text in the options stays as it was
    // until a pull replaces it.
    return QString();
}

// Ticks the row whose CategoryID is the given code and clears the others, falling back to the
// first row when none matches. With rows 10, 20 and 30, code 20 ticks the second row and code 99
// ticks the first.
void pushReportColumn(TClientDataSet* columns, int columnCode)
{
    bool matched = false;
    for (columns->First(); !columns->Eof(); columns->Next()) {
        const bool isColumn = columns->FieldByName(QStringLiteral("CategoryID"))->AsInteger() == columnCode;
        matched = matched || isColumn;
        columns->Edit();
        columns->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(isColumn);
        columns->Post();
    }
    // The loop ends past the last row, so the cursor must return before the fallback can edit the
    // first one. On an empty dataset Eof still holds here, and nothing is edited.
    columns->First();
    if (!matched && !columns->Eof()) {
        columns->Edit();
        columns->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
        columns->Post();
    }
}

// Counterpart of pushReportColumn with the same fallback: no tick gives the first row's code, and
// several ticks give the last one. Rows 10, 20 and 30 with 20 and 30 ticked yield 30; an empty
// dataset yields 0.
int pulledReportColumn(TClientDataSet* columns)
{
    columns->First();
    int code = columns->Eof() ? 0 : columns->FieldByName(QStringLiteral("CategoryID"))->AsInteger();
    for (; !columns->Eof(); columns->Next()) {
        if (columns->FieldByName(QStringLiteral("Checked"))->AsBoolean())
            code = columns->FieldByName(QStringLiteral("CategoryID"))->AsInteger();
    }
    columns->First();
    return code;
}

// The crop practice codes are bits: 1 established, 2 double crop, 4
// irrigated, 8 normal; a ticked "All" row means every field type.
void pullFieldTypes(TClientDataSet* practices, TRankRepOpts& rank)
{
    // Cleared first, so flags from an earlier pull cannot survive; with no rows, or none ticked,
    // all four stay false.
    rank.bFieldTypeE = rank.bFieldTypeD = rank.bFieldTypeI = rank.bFieldTypeN = false;
    practices->First();
    if (practices->Eof())
        return;
    // The first row is taken to be the "All" row by its position, not by its code, so the dataset
    // must keep it first.
    if (practices->FieldByName(QStringLiteral("Checked"))->AsBoolean()) {
        rank.bFieldTypeE = rank.bFieldTypeD = rank.bFieldTypeI = rank.bFieldTypeN = true;
        return;
    }
    for (practices->Next(); !practices->Eof(); practices->Next()) {
        if (!practices->FieldByName(QStringLiteral("Checked"))->AsBoolean())
            continue;
        // Each row's code is compared as a whole, not split into bits: a row holding 3 would set
        // no flag.
        switch (practices->FieldByName(QStringLiteral("SubCategoryCode"))->AsInteger()) {
        case 1:
            rank.bFieldTypeE = true;
            break;
        case 2:
            rank.bFieldTypeD = true;
            break;
        case 4:
            rank.bFieldTypeI = true;
            break;
        case 8:
            rank.bFieldTypeN = true;
            break;
        default:
            break;
        }
    }
    practices->First();
}

} // namespace

// Works from the current criteria and their report type: first the table's lists, then the shared
// lists, the report column, the stress columns and the single year. Malformed texts are gathered
// along the way and reported once at the end. Of the options, only iOneYearValue is assigned
// directly here.
void VelmorDbSelectionLists::PushSummOptsIntoRTcdsItems()
{
    TSummRepOpts& options = m_client.RunTimeOptions().CurrSummRepOptions();
    const int type = options.iReportType;
    QStringList unreadable;
    for (const ListBinding& b : listBindings()) {
        TClientDataSet* dataSet = (m_client.RunTimeOptions().*b.dataSet)();
        if (!hasType(b.reportTypes, type) || !usable(dataSet))
            continue;
        const QString& stored = options.*b.list;
        // The whole text is checked before any of it is used, so a partly damaged list ticks
        // nothing from its good part.
        const QString list = readableOrEmpty(stored, IsWellFormedCodeList(stored), b.column, unreadable);
        CheckCdsFromCodeList(dataSet, b.withAll, QLatin1String(b.keyField), true, QLatin1String(b.checkField),
                             b.allowZero, list);
    }
    // These three lists have text formats of their own, each with its own check and reader, and so
    // are kept out of the binding table.
    if (hasType(kAllListTypes, type)) {
        if (usable(m_client.RunTimeOptions().RTcdsRepOptAnalysts()))
            CheckCdsFromAnalystList(m_client.RunTimeOptions().RTcdsRepOptAnalysts(),
                                    readableOrEmpty(options.sAnalystNames,
                                                    IsWellFormedAnalystList(options.sAnalystNames), "AnalystNames",
                                                    unreadable));
        if (usable(m_client.RunTimeOptions().RTcdsRepOptGroups()))
            CheckCdsFromOrgIdList(m_client.RunTimeOptions().RTcdsRepOptGroups(),
                                  readableOrEmpty(options.sGroupOrgGuids, IsWellFormedIdLines(options.sGroupOrgGuids),
                                                  "GroupOrgGuids", unreadable));
        if (usable(m_client.RunTimeOptions().RTcdsRepOptBranchInfo()))
            CheckCdsFromBranchIdList(m_client.RunTimeOptions().RTcdsRepOptBranchInfo(),
                                     readableOrEmpty(options.sBranchGuids, IsWellFormedIdLines(options.sBranchGuids),
                                                     "BranchGuids", unreadable));
    }
    if (TClientDataSet* columns = columnDataSet(m_client.RunTimeOptions(), type); usable(columns))
        pushReportColumn(columns, options.iColumnCodeUsed);
    if (hasType(kStressColumnTypes, type) && usable(m_client.RunTimeOptions().RTcdsRepOptStressRepCol()))
        StressColumnsFromList(m_client.RunTimeOptions().RTcdsRepOptStressRepCol(),
                              readableOrEmpty(options.sShockColCodes,
                                              IsWellFormedNumberGroups(options.sShockColCodes, 4), "ShockColCodes",
                                              unreadable));
    // For these two types sYearsList is read as one plain number and no dataset in the table is
    // bound to it. "2019" gives 2019; an empty text or anything that is not a number gives
    // kDefaultOneYearValue.
    if (type == MarbelOneYearA || type == MarbelOneYearB)
        options.iOneYearValue = StrToIntDef(options.sYearsList, kDefaultOneYearValue);
    // One message covers the whole push, for instance "TypeList, AgeList" after the description of
    // the set.
    if (!unreadable.isEmpty())
        m_client.ProgramState().Messages().warning(Format(
            LdTranslate(kUnreadableSelectionsText), {options.sReportDesc, unreadable.join(QStringLiteral(", "))}));
}

// Overwrites the criteria with the present ticks, so iReportType must still be the type the
// datasets were pushed for; otherwise texts are filled from datasets that were not set up from
// these criteria. Where a dataset is null or closed, its text or code keeps its former value.
void VelmorDbSelectionLists::PullSummOptsFromRTcdsItems()
{
    TSummRepOpts& options = m_client.RunTimeOptions().CurrSummRepOptions();
    const int type = options.iReportType;
    for (const ListBinding& b : listBindings()) {
        TClientDataSet* dataSet = (m_client.RunTimeOptions().*b.dataSet)();
        // Without the pushOnly test, a Farm report's livestock units, which come later in the
        // table, would replace the farm types just pulled into sTypeList.
        if (b.pushOnly || !hasType(b.reportTypes, type) || !usable(dataSet))
            continue;
        FieldValueListFromCds(dataSet, b.withAll, QLatin1String(b.keyField), QLatin1String(b.checkField),
                              options.*b.list);
    }
    if (hasType(kAllListTypes, type)) {
        if (usable(m_client.RunTimeOptions().RTcdsRepOptAnalysts()))
            AnalystListFromCds(m_client.RunTimeOptions().RTcdsRepOptAnalysts(), options.sAnalystNames);
        if (usable(m_client.RunTimeOptions().RTcdsRepOptGroups()))
            OrgIdListFromCds(m_client.RunTimeOptions().RTcdsRepOptGroups(), options.sGroupOrgGuids);
        if (usable(m_client.RunTimeOptions().RTcdsRepOptBranchInfo()))
            BranchIdListFromCds(m_client.RunTimeOptions().RTcdsRepOptBranchInfo(), options.sBranchGuids);
    }
    if (TClientDataSet* columns = columnDataSet(m_client.RunTimeOptions(), type); usable(columns))
        options.iColumnCodeUsed = pulledReportColumn(columns);
    if (hasType(kStressColumnTypes, type) && usable(m_client.RunTimeOptions().RTcdsRepOptStressRepCol()))
        StressColumnListFromCds(m_client.RunTimeOptions().RTcdsRepOptStressRepCol(), options.sShockColCodes);
    // The practice list itself was already pulled into sLandPractice above. For these two types
    // the same ticks also set the field type flags of the ranking options, a separate record;
    // other types leave those flags untouched.
    if ((type == GridCrop || type == BenchmarkCrop) && usable(m_client.RunTimeOptions().RTcdsRepOptCpPractice()))
        pullFieldTypes(m_client.RunTimeOptions().RTcdsRepOptCpPractice(),
                       m_client.RunTimeOptions().CurrRankRepOptions());
}
