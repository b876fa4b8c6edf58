/*
 * Converts the chosen measures between the stored text and the measure records. Parsing and
 * encoding ask the same function whether the codes are organic-coded, so text written for one
 * report type must be read back with the same type. BuildGridVarList parses the text and matches
 * each pair to the loaded measures.
 */
#include "reports/grid/grid_report_items.h"

#include "core/general_utilities.h"
#include "core/vm_decl.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/client/report_selection_lists.h"

bool GridItemsAreOrganicCoded(int ReportType)
{
    return ReportType == ReportTypeCode::GridCropPrices || ReportType == ReportTypeCode::GridFeedFed;
}

std::vector<GridReportItem> ParseGridReportItems(const QString& ReportItems, int ReportType)
{
    std::vector<GridReportItem> items;
    const bool organicCoded = GridItemsAreOrganicCoded(ReportType);
    int pos = 0;
    while (pos < ReportItems.size()) {
        const int stored = NextCommaInteger(ReportItems, pos);
        // "40090,0,40110,0," gives two items with or without its last comma; anything after a zero
        // code is ignored.
        if (stored == 0)
            break;
        GridReportItem item;
        item.dataType = NextCommaInteger(ReportItems, pos);
        if (organicCoded)
            DecodeOrganicCode(QString::number(stored), item.code, item.organic);
        else
            item.code = stored;
        items.push_back(item);
    }
    return items;
}

QString EncodeGridReportItems(const QList<const TReportVarRec*>& Measures, int ReportType, bool TrailingComma)
{
    QStringList pieces;
    for (const TReportVarRec* var : Measures) {
        QString code = QString::number(var->HistoricCode);
        // For the organic-coded types the plain number is overwritten: an organic measure 40090 is
        // written as 4009001.
        if (GridItemsAreOrganicCoded(ReportType))
            EncodeOrganicCode(var->HistoricCode, var->IsOrganic, code);
        pieces << code << QString::number(var->DataType);
    }
    QString text = pieces.join(QLatin1Char(','));
    if (TrailingComma)
        text += QLatin1Char(',');
    return text;
}

bool MeasureMatches(const TReportVarRec& Var, const GridReportItem& Item)
{
    // Items of the plain-coded types are parsed with organic false, so a measure flagged organic
    // never matches there.
    return Var.HistoricCode == Item.code && Var.IsOrganic == Item.organic && Var.DataType == Item.dataType;
}

void BuildGridVarList(TRankRepOpts& Rank, int ReportType)
{
    Rank.CreateGridVarList();
    if (!Rank.slVariableList)
        return;
    for (const GridReportItem& item : ParseGridReportItems(Rank.sReportItems, ReportType)) {
        // The search runs on after a hit, so that a second matching measure gets its column too.
        // The grid list holds the same pointers as slVariableList and has to be rebuilt whenever
        // the measures are reloaded.
        for (int i = 0; i < Rank.slVariableList->Count(); ++i) {
            TReportVarRec* var = Rank.slVariableList->Objects(i);
            if (var && MeasureMatches(*var, item))
                Rank.tlGridVarList->append(var);
        }
    }
}
