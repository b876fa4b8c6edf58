/*
 * Turns rows of the ranking client's datasets into plain item lists for the criteria pages, and
 * writes a picked item back into the report options. The choice readers walk their dataset from
 * the first row to the last, copy fields into items and note the position that fits the current
 * options or marks, then put the cursor back on the first row. The items hold their own copies of
 * the values, so a page can keep them while the dataset moves on. A null or inactive dataset
 * yields no rows rather than an error.
 */
#include "reporting/criteria/criteria_choices.h"

#include "core/dm_ld_set_file_client.h"
#include "core/vm_decl.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/criteria/criteria_texts.h"

namespace {

bool usable(const TDataSet* DataSet)
{
    return DataSet && DataSet->Active();
}

// A missing field reads as empty text, just as intOf gives 0 and flagOf gives false, so itemHere
// can serve lists that lack some of the columns.
QString textOf(const TDataSet* DataSet, const char* Field)
{
    const TField* field = DataSet->FindField(QLatin1String(Field));
    return field ? field->AsString() : QString();
}

int intOf(const TDataSet* DataSet, const char* Field)
{
    const TField* field = DataSet->FindField(QLatin1String(Field));
    return field ? field->AsInteger() : 0;
}

bool flagOf(const TDataSet* DataSet, const char* Field)
{
    const TField* field = DataSet->FindField(QLatin1String(Field));
    return field && field->AsBoolean();
}

EnterpriseItem itemHere(const TDataSet* List)
{
    EnterpriseItem item;
    item.description = textOf(List, "sDescription");
    item.historicCode = intOf(List, "iHistoricCode");
    item.organic = flagOf(List, "bIsOrganic");
    item.contractCode = intOf(List, "iContractCode");
    item.lvInfoGuidNorm = textOf(List, "sLvInfoGuidNorm");
    item.lvInfoGuidCtee = textOf(List, "sLvInfoGuidCtee");
    return item;
}

} // namespace

QStringList EnterpriseChoices::Texts() const
{
    QStringList texts;
    for (const EnterpriseItem& item : items)
        texts << item.description;
    return texts;
}

const EnterpriseItem* EnterpriseChoices::At(int index) const
{
    // An index of -1, which a combo box reports when nothing is selected, gives nullptr just like
    // an index past the end. The pointer leads into items, so it holds only while the vector is
    // alive and unchanged.
    return index >= 0 && size_t(index) < items.size() ? &items[size_t(index)] : nullptr;
}

EnterpriseChoices ReadEnterpriseChoices(TDataSet* List, EnterpriseMatch Match, const TRankRepOpts& Rank)
{
    EnterpriseChoices choices;
    if (!usable(List))
        return choices;
    for (List->First(); !List->Eof(); List->Next()) {
        EnterpriseItem item = itemHere(List);
        // The second key tells apart rows that share a historic code. With options of code 12 and
        // organic, a row of 12 that is not organic is passed over and the organic row of 12 is
        // selected.
        const bool second = Match == EnterpriseMatch::CodeAndOrganic ? item.organic == Rank.bIsOrganic
                                                                     : item.contractCode == Rank.iLvstContractCode;
        if (item.historicCode == Rank.iEntHistCode && second)
            choices.selected = int(choices.items.size());
        choices.items.push_back(std::move(item));
    }
    List->First();
    return choices;
}

EnterpriseChoices ReadPreviousCropChoices(TDataSet* PrevCrops, const TSummRepOpts& Summ)
{
    EnterpriseChoices choices;
    EnterpriseItem none;
    none.description = CriteriaTexts::kNoneSelected;
    choices.items.push_back(none);
    // Item 0 is in place before the dataset is tested, so this list has an entry and a selection
    // even when no rows can be read.
    choices.selected = 0;
    if (!usable(PrevCrops))
        return choices;
    for (PrevCrops->First(); !PrevCrops->Eof(); PrevCrops->Next()) {
        EnterpriseItem item = itemHere(PrevCrops);
        if (item.organic)
            continue;
        // Skipped organic rows make the index differ from the row number. With rows A, B (organic)
        // and C, item C gets index 2, behind the none entry and A.
        if (item.historicCode == Summ.iPrevCropCode)
            choices.selected = int(choices.items.size());
        choices.items.push_back(std::move(item));
    }
    PrevCrops->First();
    return choices;
}

void StoreCropChoice(const EnterpriseItem* Crop, TRankRepOpts& Rank)
{
    Rank.iEntHistCode = Crop ? Crop->historicCode : 0;
    Rank.bIsOrganic = Crop && Crop->organic;
}

void StorePreviousCropChoice(const EnterpriseChoices& Choices, int Index, TSummRepOpts& Summ)
{
    // An index past the end makes At return nullptr and so stores 0 as well.
    const EnterpriseItem* crop = Index >= 1 ? Choices.At(Index) : nullptr;
    Summ.iPrevCropCode = crop ? crop->historicCode : 0;
}

void StoreMarketChannelChoice(const EnterpriseItem* Channel, TRankRepOpts& Rank)
{
    Rank.iEntHistCode = Channel ? Channel->historicCode : 0;
    Rank.bIsOrganic = Channel && Channel->organic;
}

void StoreValueAddedChoice(const EnterpriseItem* Enterprise, TRankRepOpts& Rank)
{
    Rank.iEntHistCode = Enterprise ? Enterprise->historicCode : 0;
    Rank.bIsOrganic = false;
}

void StoreLivestockChoice(const EnterpriseItem* Enterprise, TVmLocalDatabaseFile& Database, TRankRepOpts& Rank,
                          int ReportType)
{
    Rank.iEntHistCode = 0;
    QString infoKey;
    if (Enterprise) {
        Rank.iEntHistCode = Enterprise->historicCode;
        Rank.iLvstContractCode = Enterprise->contractCode;
        // Contract code 1 takes the row's lvInfoGuidCtee, and other values take lvInfoGuidNorm.
        // The key is used further down for the livestock grid only.
        infoKey = Enterprise->contractCode == 1 ? Enterprise->lvInfoGuidCtee : Enterprise->lvInfoGuidNorm;
        Database.ResetVmMbLvstSummRepCdsDependants(Enterprise->historicCode);
    }
    if (ReportType != ReportTypeCode::GridLivestock)
        return;
    // Items are replaced only for a nonzero code and when the setup tables exist. Rank already
    // carries the new historic and contract codes by now, so the call must stay behind the
    // assignments above.
    if (Rank.iEntHistCode != 0 && Database.MasterSetupTables())
        Database.MasterSetupTables()->ReplaceLvstGridOtherItems(Rank.iEntHistCode, infoKey, Rank);
    else if (Rank.iEntHistCode == 0)
        Database.ResetVmMbLvstSummRepCdsDependants(0);
}

// ---- data source

QStringList DataSourceChoices::Texts() const
{
    QStringList texts;
    for (const DataSourceItem& item : items)
        texts << item.description;
    return texts;
}

// Gives a position in items, not a row number of the dataset: with codes 0, 3, 5 and 8 offered in
// that order, code 5 gives 2.
int DataSourceChoices::IndexOf(int AnalysisTypeCode) const
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].analysisTypeCode == AnalysisTypeCode)
            return int(i);
    }
    return -1;
}

DataSourceChoices ReadDataSourceChoices(TDataSet* DataSources)
{
    DataSourceChoices choices;
    if (!usable(DataSources))
        return choices;
    for (DataSources->First(); !DataSources->Eof(); DataSources->Next()) {
        const int code = intOf(DataSources, "AnalysisTypeCode");
        if (code != 0 && code != 3 && code != 5 && code != 8)
            continue;
        // The index counts offered rows only, so a mark on a skipped row selects nothing. With
        // several marked rows the last one wins.
        if (flagOf(DataSources, "Checked"))
            choices.selected = int(choices.items.size());
        choices.items.push_back({textOf(DataSources, "AnalysisTypeDesc"), code});
    }
    DataSources->First();
    return choices;
}

// ---- asset valuation

QStringList CostMarketLabels(TDataSet* CostMarketCounts)
{
    QStringList labels;
    if (!usable(CostMarketCounts))
        return labels;
    // Stops after two labels or at the end of a shorter list, so a caller can get none, one or
    // two. A row with description X and count 12 becomes "X - 12 Instances".
    for (CostMarketCounts->First(); !CostMarketCounts->Eof() && labels.size() < 2; CostMarketCounts->Next())
        labels << textOf(CostMarketCounts, "Description") + CriteriaTexts::kCountSeparator +
                QString::number(intOf(CostMarketCounts, "Count")) + CriteriaTexts::kInstances;
    CostMarketCounts->First();
    return labels;
}
