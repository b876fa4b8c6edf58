// The single choices of the report criteria pages, read from the ranking
// client's lists into plain item lists that the pages' combo boxes and radio
// groups show, and written back into the client's current options.
//
// Each item keeps the values of its own row, so two enterprises with the
// same description stay two different choices:
//
//     EnterpriseChoices crops =
//         ReadEnterpriseChoices(client.ItemLists().RTcdsCrops(), EnterpriseMatch::CodeAndOrganic, *rank);
//     ... the combo shows crops.Texts(), crops.selected ...
//     StoreCropChoice(crops.At(combo.currentIndex()), *rank);
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TDataSet;
class TRankRepOpts;
class TSummRepOpts;
class TVmLocalDatabaseFile;

// One row of an enterprise list.
struct EnterpriseItem
{
    QString description;
    int historicCode = 0;
    bool organic = false;
    int contractCode = 0;
    QString lvInfoGuidNorm;
    QString lvInfoGuidCtee;
};

struct EnterpriseChoices
{
    std::vector<EnterpriseItem> items;
    // The item of the current choice; -1 when the list holds none of it.
    int selected = -1;

    QStringList Texts() const;
    // nullptr outside the list.
    const EnterpriseItem* At(int index) const;
};

// Which row the current options name.
enum class EnterpriseMatch {
    // iEntHistCode and bIsOrganic (crops).
    CodeAndOrganic,
    // iEntHistCode and iLvstContractCode (livestock, market channels,
    // value added).
    CodeAndContract,
};

// Every row of the list, in list order; the current choice is the last
// row matching the options.  The list is left on its first row.
EnterpriseChoices ReadEnterpriseChoices(TDataSet* List, EnterpriseMatch Match, const TRankRepOpts& Rank);

// The previous-crop choice: "None Selected" first, then the rows that are
// not organic; the current one is the last row of iPrevCropCode, else
// "None Selected".
EnterpriseChoices ReadPreviousCropChoices(TDataSet* PrevCrops, const TSummRepOpts& Summ);

// The crop (nullptr: none) into iEntHistCode and bIsOrganic.
void StoreCropChoice(const EnterpriseItem* Crop, TRankRepOpts& Rank);
// The previous crop of an item list built by ReadPreviousCropChoices:
// index 0 ("None Selected") or none stores 0.
void StorePreviousCropChoice(const EnterpriseChoices& Choices, int Index, TSummRepOpts& Summ);
// The market channel (nullptr: none) into iEntHistCode and bIsOrganic.
void StoreMarketChannelChoice(const EnterpriseItem* Channel, TRankRepOpts& Rank);
// The value-added enterprise into iEntHistCode; stored as not organic.
void StoreValueAddedChoice(const EnterpriseItem* Enterprise, TRankRepOpts& Rank);
// The livestock enterprise (nullptr: none) into iEntHistCode and
// iLvstContractCode; relabels the lists that depend on it and, for the
// livestock grid, replaces the grid's other-output items.
void StoreLivestockChoice(const EnterpriseItem* Enterprise, TVmLocalDatabaseFile& Database, TRankRepOpts& Rank,
                          int ReportType);

// ---- data source
struct DataSourceItem
{
    QString description;
    int analysisTypeCode = 0;
};
struct DataSourceChoices
{
    std::vector<DataSourceItem> items;
    // The item of a marked row; -1 when no offered row is marked.
    int selected = -1;

    QStringList Texts() const;
    // The item of that code; -1 when it is not offered.
    int IndexOf(int AnalysisTypeCode) const;
};
// The kinds of data offered: the rows of codes 0, 3, 5 and 8.
DataSourceChoices ReadDataSourceChoices(TDataSet* DataSources);

// ---- asset valuation
// The two labels of the valuation choice from the cost/market counts:
// description, " - ", count, " Instances" of the first and second row.
QStringList CostMarketLabels(TDataSet* CostMarketCounts);
