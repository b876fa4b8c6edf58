// ThermoPipeline, the per-measure steps every benchmark kind (whole farm,
// crop, livestock) shares: a thermometer line for each measure of the
// report, then for each measure the kind processes a one-column matrix of
// the accepted rows, from which the line takes its group count, group value
// (average or median), the ten deciles with their bounds, and the
// highlighted farm's value and decile.  The kinds differ only in the rows
// they feed and how they weigh the highlighted farm's value.
//
//     ThermoPipeline pipeline(matrix, lines, reportType, showMedian);
//     pipeline.MakeLines(measures, lineCodeOf);
//     pipeline.BeginMeasure(measure, histCode);
//     for (...) pipeline.AddRow(farm, value);          // accepted rows only
//     pipeline.FinishMeasure(lineNumber, farmValue.value(), farmValue.met);
//     ...
//     pipeline.DeleteLinesBelow(minimumFarms);
#pragma once

#include <QString>
#include <functional>

#include "core/vm_decl.h"

class TDataForThermoGrid;
class TVM_CustomData;
struct TFarmInfoRec;

// The highlighted farm's value over the rows that belong to it: a sum over
// a weight (0 for a zero weight), or 0 when the farm was not met.
struct HighlightedFarmValue
{
    double sum = 0.0;
    double weight = 0.0;
    bool met = false;

    void add(double value, double w)
    {
        sum += value;
        weight += w;
    }
    double value() const { return met && weight != 0.0 ? sum / weight : 0.0; }
};

class ThermoPipeline
{
public:
    ThermoPipeline(TVM_CustomData& matrix, TDataForThermoGrid& lines, int reportType, bool showMedian);

    // One line per measure in list order (line k for measure k); lineCode
    // gives a line's code (the measure's historic code when not given).
    void MakeLines(const TThermoVarList& measures, const std::function<int(const TThermoVarRec&)>& lineCode = {});
    // Empties the matrix (keeping its settings) and adds the measure's column.
    // expectedRows: how many rows may follow (room is made for them).
    void BeginMeasure(const TThermoVarRec& measure, int histCode, int expectedRows = 0);
    void AddRow(const TFarmInfoRec& farm, double value);
    // Whether a row of that key is the highlighted farm's or enterprise's.
    bool IsHighlighted(const QString& key) const;
    // Whether an enterprise row belongs to the highlighted farm or
    // enterprise: the matrix's rule, so that the farm's value is taken over
    // the rows its decile is found among.
    bool IsHighlighted(const TFarmInfoRec& row) const;
    int RowCount() const;
    // The total of the current measure's values.
    double ColumnTotal() const;
    // Fills line lineNumber from the measure's rows.
    void FinishMeasure(int lineNumber, double farmValue, bool farmMet);
    // Removes, keeping order, the lines whose group count is below minimum.
    void DeleteLinesBelow(int minimum);

private:
    TVM_CustomData& m_matrix;
    TDataForThermoGrid& m_lines;
    int m_reportType;
    bool m_showMedian;
    bool m_sortAscending = false;
    std::vector<double> m_value{0.0};
    std::vector<bool> m_noValue{false};
};
