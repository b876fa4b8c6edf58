// The farms or enterprises the "Display Details" page offers to highlight,
// made from the rows of the ranking client's candidate query for the grid
// type, with the text each shows: the farm ID, then " - " and the name when
// names may be shown, and for crop and livestock enterprises the field or
// enterprise.
//
//     client.HighlightCandidates().LoadCropsForGridHighLightSelection(year, crop, organic);
//     for (const GridHighlightItem& item : GridHighlightItems(13, client.cdsGeneric, options))
//         combo->addItem(item.text);
#pragma once

#include <QString>
#include <vector>

#include "core/vm_decl.h"

class TDataSet;

struct GridHighlightOptions
{
    bool ShowNameInPopUpBox = true;
    bool HighlightAllEntAsOne = false;
    bool UseCropAveForThermo = false;
};

struct GridHighlightItem
{
    TFarmToLightRec farm;
    QString text;
};

std::vector<GridHighlightItem> GridHighlightItems(int ReportType, TDataSet* Rows, const GridHighlightOptions& Options);
