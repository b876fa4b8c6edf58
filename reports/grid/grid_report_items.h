// The chosen measures of a grid report as the rank options store them in
// sReportItems: pairs of a measure code and its data type, comma-separated
// ("40090,0,40110,0,").  The crop-price and feed-fed grids store the code
// organic-coded (code x 100, plus 1 when organic); the other grids store the
// plain historic code.  A pair with code 0, or the end of the text, ends the
// list.
//
//     for (const GridReportItem& item : ParseGridReportItems(rank.sReportItems, reportType))
//         ...
//     rank.sReportItems = EncodeGridReportItems(ticked, reportType, true);
#pragma once

#include <QList>
#include <QString>
#include <vector>

struct TReportVarRec;
class TRankRepOpts;

struct GridReportItem
{
    int code = 0;
    bool organic = false;
    int dataType = 0;
};

// Whether the report type stores organic-coded measure codes (16 and 17).
bool GridItemsAreOrganicCoded(int ReportType);
std::vector<GridReportItem> ParseGridReportItems(const QString& ReportItems, int ReportType);
// The measures in list order: code, comma, data type, with a comma between
// measures and, with TrailingComma, one after the last (or "," alone for
// none).
QString EncodeGridReportItems(const QList<const TReportVarRec*>& Measures, int ReportType, bool TrailingComma);
bool MeasureMatches(const TReportVarRec& Var, const GridReportItem& Item);
// Rebuilds the rank options' grid list: for each stored pair, in order,
// every measure of slVariableList with that code, organic flag and data
// type (a pair matching two measures gives two columns).  Pairs no measure
// has are dropped.
void BuildGridVarList(TRankRepOpts& Rank, int ReportType);
