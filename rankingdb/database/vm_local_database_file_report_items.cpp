// The grid report's variable lists (the master lists' report variables with
// the open database's item rows expanded in place), the crop and feed price
// items of a year, and the livestock option lists relabelled for one
// livestock enterprise.
#include "rankingdb/database/vm_local_database_file.h"

#include <optional>
#include <vector>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_central_opts_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/misc_ld_util.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_text.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/rt_dataset_fields.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "rankingdb/tools/database_file_text_routines.h"

namespace {

// Which expense items also make a repairs total after their block.
enum class RepairRule { None, WholeFarm, Direct, Overhead };

// Pairs one report variable with the dataset whose rows take its place in the list. The dataset is
// borrowed from the ranking client and may be closed, in which case the variable yields no row at
// all.
struct Expansion
{
    int code; // the report variable that stands for the items
    TClientDataSet* items;
    RepairRule repairs;
};

// The five listed codes are whole-farm expense codes. Enterprise items carry the same code plus 1
// for direct and plus 2 for overhead expenses, so 5781 under Direct and 5782 under Overhead both
// lead back to 5780 and match, while 5782 under Direct gives 5781 and does not.
bool isRepairItem(RepairRule rule, int code)
{
    static const QList<int> wholeFarm = {5780, 5790, 5800, 5820, 5830};
    switch (rule) {
    case RepairRule::None:
        return false;
    case RepairRule::WholeFarm:
        // Whole-farm codes are first reduced by BaseHistoricCode, so variants of an expense are
        // judged by their base code.
        return wholeFarm.contains(BaseHistoricCode(code));
    case RepairRule::Direct:
        return wholeFarm.contains(code - 1);
    case RepairRule::Overhead:
        return wholeFarm.contains(code - 2);
    }
    return false;
}

// Overwrites only the texts and the code of a record that the caller has copied from a repair
// item; everything else, such as decimals and sort direction, stays as in that item. A rule
// without a row in the table, such as None, leaves the record unchanged.
void makeRepairsTotal(RepairRule rule, TReportVarRec& total)
{
    struct Total
    {
        RepairRule rule;
        const RepairsTotalTexts& texts;
        int code;
    };
    // Each rule has its own total code (62000, 62001, 62002), which keeps the three totals apart
    // in a variable list. The text members are references, so they must name constants that live
    // as long as this static table.
    static const Total totals[] = {
        {RepairRule::WholeFarm, kWholeFarmRepairsTexts, 62000},
        {RepairRule::Direct, kDirectRepairsTexts, 62001},
        {RepairRule::Overhead, kOverheadRepairsTexts, 62002},
    };
    for (const Total& candidate : totals) {
        if (candidate.rule != rule)
            continue;
        total.DisplayDescription = QLatin1String(candidate.texts.description);
        total.ColTitle1 = QLatin1String(candidate.texts.titles[0]);
        total.ColTitle2 = QLatin1String(candidate.texts.titles[1]);
        total.ColTitle3 = QLatin1String(candidate.texts.titles[2]);
        total.HistoricCode = candidate.code;
    }
}

void addRecord(TRankRepOpts& options, std::unique_ptr<TReportVarRec> rec)
{
    // The text is copied out before the record is handed over, since rec may already be empty by
    // the time another argument of the same call reads it. The list owns the record from then on.
    const QString text = rec->DisplayDescription;
    options.slVariableList->AddObject(text, std::move(rec));
}

void addCurrentRow(TRankRepOpts& options, TDataSet* row)
{
    auto rec = std::make_unique<TReportVarRec>();
    ReportVarFromCds(row, *rec);
    addRecord(options, std::move(rec));
}

// Walks the master lists' variables of one report kind and builds the list in that order. A plain
// variable becomes one record; a variable named in expansions is replaced by its item rows,
// followed by at most one repairs total. With Direct items 5781, 5791 and 5900 the list receives
// those three and then 62001, made from a copy of 5781.
void loadRankReportItems(TdmVmMstFileClient* lists, TRankRepOpts& options, int reportKind,
                         const std::vector<Expansion>& expansions)
{
    TdmVmMstFileClient& masterLists = RequireRtSource(lists, "master lists");
    options.CreateVariableList();
    // The filter acts on the shared cdsHdbReportVars itself, so it must be set before the walk
    // starts. An expansion whose code is not among the filtered rows is never reached and has no
    // effect.
    masterLists.FilterHdbVariableList(reportKind, true);
    TClientDataSet* variables = masterLists.cdsHdbReportVars;
    for (variables->First(); !variables->Eof(); variables->Next()) {
        const int code = variables->FieldByName(QStringLiteral("HistoricCode"))->AsInteger();
        const Expansion* expansion = nullptr;
        for (const Expansion& candidate : expansions) {
            // There is no break, so the last of two entries with the same code would win; the
            // callers give each code once.
            if (candidate.code == code)
                expansion = &candidate;
        }
        if (!expansion) {
            addCurrentRow(options, variables);
            continue;
        }
        TClientDataSet* items = expansion->items;
        // A closed item dataset is not an error here: the variable that stands for the items is
        // left out and the walk goes on. The option lists further down are stricter and raise when
        // they are closed.
        if (!items->Active())
            continue;
        std::optional<TReportVarRec> repairsTotal;
        for (items->First(); !items->Eof(); items->Next()) {
            auto rec = std::make_unique<TReportVarRec>();
            ReportVarFromCds(items, *rec);
            // Only the first repair item of the block is copied. Later ones find repairsTotal
            // filled, so the block gets a single total however many repair items it has, and none
            // when it has no repair item.
            if (!repairsTotal && isRepairItem(expansion->repairs, rec->HistoricCode)) {
                repairsTotal = *rec;
                makeRepairsTotal(expansion->repairs, *repairsTotal);
            }
            addRecord(options, std::move(rec));
        }
        // The total is added after the inner loop so that it follows the whole block and not the
        // repair item it was copied from.
        if (repairsTotal)
            addRecord(options, std::make_unique<TReportVarRec>(*repairsTotal));
    }
}

// The web edition's condition on the ticket's tenant and organization.
QString tenantCondition(const RankingDbProgramState& state)
{
    // The empty text lets callers splice the result into a WHERE clause without asking which
    // database they run on. On the remote side it ends in "and", so another condition must follow
    // it directly.
    if (!state.UsesRemoteData())
        return QString();
    const TLdplusControlTicketInfo& ticket = state.LdplusControlTicket();
    // Both ids come from the control ticket and go into the SQL as text, so each must have the
    // form of a GUID before any text is built; the first that does not is named in the exception.
    for (const QString& id : {ticket.TenantId(), ticket.OrganizationId()}) {
        if (!IsGuidText(id))
            throw Exception(Format(LdTranslate(kBadRecordKeyText), {id}));
    }
    return QStringLiteral("HdbMainData.TenantId = ") + SqlQuote(ticket.TenantId()) + QStringLiteral(" and ") +
        QStringLiteral("HdbMainData.OrganizationId = ") + SqlQuote(ticket.OrganizationId()) + QStringLiteral(" and ");
}

// Opens the price-item query on the client's scratch dataset, locally or on
// the remote service.
TClientDataSet* openPriceQuery(const RankingDbProgramState& state, TdmVelmorDbClient& client, const QString& sql)
{
    // The result is the client's shared cdsGeneric, so its rows last only until the next generic
    // query. Callers read them to the end before they open another.
    QString error;
    if (!OpenGenericCds(state, client.cdsGeneric, sql, &error))
        throw Exception(error);
    return client.cdsGeneric;
}

// One price item per (code, organic) row; all codes above 800 make one item
// 801, which ends the list.
template <typename Describe>
void addPriceItems(TClientDataSet* rows, TRankRepOpts& options, const Describe& describe,
                   bool (*isDefault)(int code, bool organic))
{
    // A closed dataset gives no items and leaves the list as the caller created it.
    if (!rows->Active())
        return;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // The columns are read by position, so the select of each caller must name the code first
        // and the organic flag second.
        const TField* codeField = rows->Fields()[0];
        if (codeField->IsNull())
            continue;
        int code = codeField->AsInteger();
        const bool organic = rows->Fields()[1]->AsBoolean();
        // This relies on rows sorted by code: the first code above 800 is then the start of the
        // tail, and the break below skips the rest. Rows 125, 432, 803 and 910 give items 125, 432
        // and 801, while code 800 itself is still an item of its own. Item 801 takes its organic
        // flag from the row that ended the loop.
        const bool last = code > 800;
        if (last)
            code = 801;
        auto rec = std::make_unique<TReportVarRec>();
        rec->SortAscending = true;
        rec->DecimalPlaces = 2;
        rec->HistoricCode = code;
        rec->IsOrganic = organic;
        rec->DefaultItem = isDefault(code, organic);
        // The description is asked for with the code already replaced, so describe sees 801 and
        // not the stored code. The three column titles are split from this text and so have to
        // come after it.
        rec->DisplayDescription = describe(code, organic);
        SplitTitleIntoThreeLines(rec->DisplayDescription, rec->ColTitle1, rec->ColTitle2, rec->ColTitle3);
        addRecord(options, std::move(rec));
        if (last)
            break;
    }
}

// The option lists are edited row by row, which needs an open dataset. Raising with the dataset's
// name tells which list was not built before the call.
TClientDataSet* requireList(TClientDataSet* list)
{
    if (!list->Active())
        throw Exception(kListNotBuiltText.arg(list->Name()));
    return list;
}

} // namespace

void TVmLocalDatabaseFile::LoadFarmRankReportItems(TRankRepOpts& RankRepOptions)
{
    TdmVelmorDbClient& c = RequireRtSource(FVelmorDbClient.get(), "ranking database's lists");
    // Kind 2 selects the whole-farm variables. Income items get no repairs total; expense items
    // are matched by their base code.
    loadRankReportItems(FMasterDBClient, RankRepOptions, 2,
                        {{20010, c.ItemLists().RTcdsFarmInc(), RepairRule::None},
                         {20030, c.ItemLists().RTcdsFarmExp(), RepairRule::WholeFarm}});
}

void TVmLocalDatabaseFile::LoadCropRankReportItems(TRankRepOpts& RankRepOptions)
{
    TdmVelmorDbClient& c = RequireRtSource(FVelmorDbClient.get(), "ranking database's lists");
    // Direct and overhead items need different rules because their codes differ from the
    // whole-farm code by 1 and 2. Swapping the rules would find no repair item, and the totals
    // would silently vanish.
    loadRankReportItems(FMasterDBClient, RankRepOptions, 3,
                        {{42010, c.ItemLists().RTcdsCropDirExp(), RepairRule::Direct},
                         {43010, c.ItemLists().RTcdsCropOvhExp(), RepairRule::Overhead}});
}

void TVmLocalDatabaseFile::LoadLvstRankReportItems(TRankRepOpts& RankRepOptions)
{
    TdmVelmorDbClient& c = RequireRtSource(FVelmorDbClient.get(), "ranking database's lists");
    // Feeds are expanded like the expense blocks but have no repairs total, so a livestock list
    // can hold at most the totals 62001 and 62002.
    loadRankReportItems(FMasterDBClient, RankRepOptions, 4,
                        {{52010, c.ItemLists().RTcdsFeeds(), RepairRule::None},
                         {52030, c.ItemLists().RTcdsLvstDirExp(), RepairRule::Direct},
                         {53010, c.ItemLists().RTcdsLvstOvhExp(), RepairRule::Overhead}});
}

void TVmLocalDatabaseFile::LoadMktChRankReportItems(TRankRepOpts& RankRepOptions)
{
    TdmVelmorDbClient& c = RequireRtSource(FVelmorDbClient.get(), "ranking database's lists");
    // The report kind here is 101, outside the run 2 to 5 of the other four lists, so it cannot be
    // derived from its neighbours.
    loadRankReportItems(FMasterDBClient, RankRepOptions, 101,
                        {{72010, c.ItemLists().RTcdsMktChDirExp(), RepairRule::Direct},
                         {73010, c.ItemLists().RTcdsMktChOvhExp(), RepairRule::Overhead}});
}

void TVmLocalDatabaseFile::LoadVaddRankReportItems(TRankRepOpts& RankRepOptions)
{
    TdmVelmorDbClient& c = RequireRtSource(FVelmorDbClient.get(), "ranking database's lists");
    loadRankReportItems(FMasterDBClient, RankRepOptions, 5,
                        {{82010, c.ItemLists().RTcdsVaddDirExp(), RepairRule::Direct},
                         {83010, c.ItemLists().RTcdsVaddOvhExp(), RepairRule::Overhead}});
}

void TVmLocalDatabaseFile::LoadCpPriceRankReportItems(TRankRepOpts& RankRepOptions)
{
    TdmVelmorDbClient& c = RequireRtSource(FVelmorDbClient.get(), "ranking database's lists");
    TdmLdSetFileClient& setup = RequireRtSource(FMasterSetupDBClient, "setup lists");
    RankRepOptions.CreateVariableList();
    // GROUP BY leaves one row for each pair of code and organic flag, however many farms sold the
    // crop. Rows marked deleted are kept out by DeleteData = 0. The tenant text sits in front of
    // the join condition because it brings its own closing "and".
    const QString sql = QStringLiteral("Select HistoricCode, IsOrganic FROM FM_FMINC, HdbMainData WHERE "
                                       "HdbMainData.Year = ") +
        QString::number(RankRepOptions.iYear) + QStringLiteral(" AND ") + QStringLiteral("TypeOfSale = 1 AND ") +
        QStringLiteral("DeleteData = 0 AND ") + tenantCondition(FState) +
        QStringLiteral("HdbMainData.HdbMainDataId = FM_FmInc.HdbMainDataId ") +
        QStringLiteral("GROUP BY HistoricCode, IsOrganic ")
        // The organic row of a crop first, whatever number stores True.
        + QStringLiteral("ORDER BY HistoricCode, (IsOrganic <> 0) DESC");
    // The describing lambda borrows setup by reference, which holds because addPriceItems finishes
    // before this method returns. The default test captures nothing, as it must to convert to the
    // plain function pointer. Crops 125 and 432 start out chosen, in their non-organic row only.
    addPriceItems(
        openPriceQuery(FState, c, sql), RankRepOptions,
        [&setup](int code, bool organic) { return setup.CropNameFromHistCode(code, organic, 0); },
        [](int code, bool organic) { return (code == 125 || code == 432) && !organic; });
}

void TVmLocalDatabaseFile::LoadFdPriceRankReportItems(TRankRepOpts& RankRepOptions)
{
    TdmVelmorDbClient& c = RequireRtSource(FVelmorDbClient.get(), "ranking database's lists");
    TdmLdSetFileClient& setup = RequireRtSource(FMasterSetupDBClient, "setup lists");
    RankRepOptions.CreateVariableList();
    // A feed row has no direct link to the farm-year in this query: it is joined to its livestock
    // enterprise in LV_Genin, and that to HdbMainData. DeleteEnterprise = 0 therefore leaves out
    // the feeds of enterprises marked deleted.
    const QString sql = QStringLiteral("Select FeedCode, IsOrganic FROM LV_FdExp, HdbMainData, LV_Genin WHERE "
                                       "HdbMainData.Year = ") +
        QString::number(RankRepOptions.iYear) + QStringLiteral(" AND ") + QStringLiteral("DeleteEnterprise = 0 AND ") +
        tenantCondition(FState) + QStringLiteral("HdbMainData.HdbMainDataId = LV_Genin.HdbMainDataId AND ") +
        QStringLiteral("LV_Genin.LV_GENIN_Guid = LV_FdExp.LV_GENIN_Guid ") +
        QStringLiteral("GROUP BY FeedCode, IsOrganic ") + QStringLiteral("ORDER BY FeedCode, (IsOrganic <> 0) DESC");
    addPriceItems(
        openPriceQuery(FState, c, sql), RankRepOptions,
        [&setup](int code, bool organic) {
            // Code 801 is the collected item for all codes above 800 and not one crop, so it gets
            // a fixed text in place of a name looked up by code.
            return code == 801 ? kOtherFeedStuffsText : setup.CropNameFromHistCode(code, organic, 0);
        },
        [](int code, bool) { return code == 125; });
}

namespace {

// A size group between the enterprise's own bounds: "Up to" the first,
// "Over" the last, a range between two bounds otherwise.
void setOwnSizeGroup(TClientDataSet* sizes, int group, const QStringList& texts, const QList<int>& bounds)
{
    // Four bounds make five groups, so group must be 1 to 5. With bounds 50, 100, 200 and 500,
    // group 2 has i = 1 and runs from texts[0] to texts[1], "50 - 100"; group 4 has i = 3 and
    // gives "200 - 500"; group 5 is over texts[3], 500.
    const int i = group - 1;
    QString description;
    QString desc1;
    QString desc2;
    if (group == 1) {
        description = kSizeGroupUpToText + texts[0];
        desc1 = kSizeGroupUpToText;
        desc2 = texts[0];
    } else if (group == 5) {
        description = kSizeGroupOverText + texts[3];
        desc1 = kSizeGroupOverText;
        desc2 = texts[3];
    } else {
        description = texts[i - 1] + QStringLiteral(" - ") + texts[i];
        desc1 = texts[i - 1];
        desc2 = texts[i];
    }
    // The outer groups are open on one side, so that side's flag is false and its value a mere 0.
    // The conditions also keep the index in range: group 1 would read bounds[-1] and group 5
    // bounds[4].
    SetRtValues(sizes,
                {{"Description", description},
                 {"SubCategoryDesc1", desc1},
                 {"SubCategoryDesc2", desc2},
                 {"UseLeft", group != 1},
                 {"LeftValue", group == 1 ? 0 : bounds[i - 1]},
                 {"UseRight", group != 5},
                 {"RightValue", group == 5 ? 0 : bounds[i]}});
}

// Writes the same seven fields as setOwnSizeGroup, so no text or bound of the enterprise chosen
// before is left in the row.
void setPlainSizeGroup(TClientDataSet* sizes, int group)
{
    SetRtValues(sizes,
                {{"Description", kSizeGroupText.arg(group)},
                 {"SubCategoryDesc1", kSizeGroupDesc1Text},
                 {"SubCategoryDesc2", kSizeGroupDesc2Text.arg(group)},
                 {"UseLeft", group != 1},
                 {"LeftValue", 0},
                 {"UseRight", group != 5},
                 {"RightValue", 0}});
}

// Size groups: the enterprise's own bounds when the central options list
// them, else five plain groups.  The list's first row ("All") stays.
void resetLvstSizeGroups(TClientDataSet* sizes, TClientDataSet* entSizes, int iHistCode)
{
    // Locate does more than test: it leaves entSizes on the enterprise's row, and the reads of
    // Range1 to Range4 below depend on that position. Code 0, a missing or closed dataset and an
    // unlisted enterprise all lead to the plain groups.
    const bool ownBounds =
        iHistCode != 0 && entSizes && entSizes->Active() && entSizes->Locate(QStringLiteral("HistoricCode"), iHistCode);
    QStringList texts;
    QList<int> bounds;
    if (ownBounds) {
        for (const char* name : {"Range1", "Range2", "Range3", "Range4"}) {
            // Each bound is read twice, as text for the labels and as a number for the limits, so
            // both lists hold four entries in the same order.
            texts << entSizes->FieldByName(QLatin1String(name))->AsString();
            bounds << entSizes->FieldByName(QLatin1String(name))->AsInteger();
        }
    }
    sizes->First();
    for (int group = 1; group <= 5; ++group) {
        // Moving on before the first edit is what passes over the "All" row. The list is expected
        // to have five rows after it; with fewer, the remaining groups are dropped and no row is
        // appended.
        sizes->Next();
        if (sizes->Eof())
            break;
        sizes->Edit();
        SetRtValues(sizes, {{"ColumnDesc", QStringLiteral("sum(PerHeadOrUnitDivisor)")}, {"RangeType", true}});
        if (ownBounds)
            setOwnSizeGroup(sizes, group, texts, bounds);
        else
            setPlainSizeGroup(sizes, group);
        sizes->Post();
    }
}

// The enterprise's size title, unit texts and genders; the general ones
// when no enterprise is chosen or it is not listed.
struct LvstEnterpriseTexts
{
    // These defaults are the complete answer for code 0 or an unlisted enterprise, since
    // lvstEnterpriseTexts then returns the struct untouched.
    QString title = kEnterpriseSizeTitle;
    QString salesUnit = kSalesUnitText;
    QString productionUnit = kProductionUnitText;
    bool salesAvailable = true;
    bool productionAvailable = true;
    QString female = kFemaleText;
    QString male = kMaleText;
};

LvstEnterpriseTexts lvstEnterpriseTexts(TClientDataSet* enterprises, TdmLdSetFileClient* setup, int iHistCode)
{
    LvstEnterpriseTexts t;
    // The key field here is iHistoricCode, while the size list uses HistoricCode. As there, Locate
    // also sets the row that the reads below take their values from.
    if (iHistCode == 0 || !enterprises->Active() || !enterprises->Locate(QStringLiteral("iHistoricCode"), iHistCode))
        return t;
    t.title = kEnterpriseSizeUnitTitle + enterprises->FieldByName(QStringLiteral("sDBUnit"))->AsString() +
        kEnterpriseSizeUnitEnd;
    t.salesUnit = enterprises->FieldByName(QStringLiteral("sDivisor1"))->AsString();
    t.productionUnit = enterprises->FieldByName(QStringLiteral("sDivisor2"))->AsString();
    t.salesAvailable = enterprises->FieldByName(QStringLiteral("bDiv1Available"))->AsBoolean();
    t.productionAvailable = enterprises->FieldByName(QStringLiteral("bDiv2Available"))->AsBoolean();
    // Only enterprises for which the setup lists answer 2 have their own words for the two
    // genders. The others, and calls without setup lists, keep the general female and male texts.
    if (setup && setup->GetLvstBreedFinish(iHistCode) == 2) {
        t.female = setup->GetLvstEntFinishFemaleDesc(iHistCode);
        t.male = setup->GetLvstEntFinishCastMaleDesc(iHistCode);
    }
    return t;
}

void resetLvstUnits(TClientDataSet* units, const LvstEnterpriseTexts& t)
{
    // The order is fixed by the list: its first row is the sales unit and its second the
    // production unit. This list has no "All" row, so editing starts at the first row and Next
    // comes after Post.
    const std::pair<QString, bool> unitRows[] = {{t.salesUnit, t.salesAvailable},
                                                 {t.productionUnit, t.productionAvailable}};
    units->First();
    for (const auto& [description, available] : unitRows) {
        if (units->Eof())
            break;
        units->Edit();
        SetRtValues(units, {{"Description", description}, {"Available", available}});
        units->Post();
        units->Next();
    }
}

// The gender list's first row ("All") stays.
void resetLvstGenders(TClientDataSet* genders, const LvstEnterpriseTexts& t)
{
    genders->First();
    for (const QString& description : {t.female, t.male}) {
        // Next comes before the edit here, the reverse of the unit list, and the female text must
        // come first to land in the second row.
        genders->Next();
        if (genders->Eof())
            break;
        genders->Edit();
        genders->FieldByName(QStringLiteral("Description"))->SetAsString(description);
        genders->Post();
    }
}

} // namespace

void TVmLocalDatabaseFile::ResetVmMbLvstSummRepCdsDependants(int iHistCode)
{
    TdmVelmorDbClient& c = RequireRtSource(FVelmorDbClient.get(), "ranking database's lists");
    resetLvstSizeGroups(requireList(c.RunTimeOptions().RTcdsRepOptLvEntSize()),
                        FVmCentralOptsDBClient ? FVmCentralOptsDBClient->cdsLvstEntSizes : nullptr, iHistCode);
    // The enterprise's row is read once, so the size title, the units and the genders agree with
    // each other. Calling with 0 brings back the general texts and the plain size groups after an
    // enterprise had been chosen.
    const LvstEnterpriseTexts texts =
        lvstEnterpriseTexts(c.ItemLists().RTcdsLvstEnt(), FMasterSetupDBClient, iHistCode);
    c.FLvstEntSizeTitle = texts.title;
    resetLvstUnits(requireList(c.RunTimeOptions().RTcdsRepOptLvRepUnit()), texts);
    resetLvstGenders(requireList(c.RunTimeOptions().RTcdsRepOptLvGender()), texts);
}
