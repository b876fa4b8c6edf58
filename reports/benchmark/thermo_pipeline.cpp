/*
 * Turns the rows of one measure at a time into one finished thermometer line. The matrix is shared
 * by the measures and holds the current one only, so each measure must go through BeginMeasure,
 * its AddRow calls and FinishMeasure before the next begins. Lines are addressed by number,
 * counted from 1, which is why lines are deleted only after the last measure is finished.
 */
#include "reports/benchmark/thermo_pipeline.h"

#include "reporting/matrix/thermo_grid_data.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reports/benchmark/bench_codes.h"

ThermoPipeline::ThermoPipeline(TVM_CustomData& matrix, TDataForThermoGrid& lines, int reportType, bool showMedian)
    : m_matrix(matrix), m_lines(lines), m_reportType(reportType), m_showMedian(showMedian)
{ }

void ThermoPipeline::MakeLines(const TThermoVarList& measures, const std::function<int(const TThermoVarRec&)>& lineCode)
{
    // Measures without usable data get a line too, which keeps line numbers equal to list
    // positions. When no further line is given the loop ends, and the lines already made still
    // match their measures.
    for (const auto& measure : measures) {
        TOneThermoLine* line = m_lines.AddOneMoreLine();
        if (!line)
            break;
        line->sLineTitle = measure->sVariableDesc;
        line->iLineCode = lineCode ? lineCode(*measure) : measure->iHistoricCode;
        line->iSectionNum = measure->iSectionNumber;
        line->iDecimalPts = measure->iDecimalPoints;
    }
}

void ThermoPipeline::BeginMeasure(const TThermoVarRec& measure, int histCode, int expectedRows)
{
    m_matrix.ClearAllData(false);
    TCustDataHdrRec header;
    header.bSortAsc = measure.bSortAscending;
    header.iDecPts = qint8(measure.iDecimalPoints);
    header.iHistCode = histCode;
    header.bOrganic = false;
    header.iTypeCode = measure.iVariableType;
    header.bDivideB4PutInMatrix = measure.bDivideItem;
    header.iWgtAveType = measure.iWgtAveTypeCode;
    m_matrix.AddNewColumn(header);
    m_matrix.ReserveRows(expectedRows);
    // Kept for FinishMeasure, which must sort in the direction the column was declared with.
    m_sortAscending = measure.bSortAscending;
}

void ThermoPipeline::AddRow(const TFarmInfoRec& farm, double value)
{
    m_value[0] = value;
    m_matrix.AddNewRow(farm, m_value, m_noValue);
}

bool ThermoPipeline::IsHighlighted(const QString& key) const
{
    return m_matrix.bHighLightFarm && key == m_matrix.sHighLightFarmCompare;
}

bool ThermoPipeline::IsHighlighted(const TFarmInfoRec& row) const
{
    return m_matrix.bHighLightFarm && m_matrix.FarmIsHighlighted(row.sHdbMainDataId, row.sEnterpriseGuid);
}

int ThermoPipeline::RowCount() const
{
    return m_matrix.iNumRows();
}

double ThermoPipeline::ColumnTotal() const
{
    // Matrix columns count from 1, so the measure's single column is 1. Before a column exists the
    // total is 0.
    return m_matrix.iNumCols() >= 1 ? m_matrix.aDataTotals[1] : 0.0;
}

void ThermoPipeline::FinishMeasure(int lineNumber, double farmValue, bool farmMet)
{
    TOneThermoLine* line = m_lines.Line(lineNumber);
    if (!line)
        return;
    line->iGroupCount = m_matrix.iNumRows();
    line->dFarmValue = farmValue;
    // Only the highlighted farm's decile depends on the order of equal
    // values among themselves.
    if (farmMet)
        m_matrix.SortColumn(1, m_sortAscending);
    else
        m_matrix.SortColumnByValue(1, m_sortAscending);
    // The deciles are cut from the sorted rows, and the farm's decile is looked up in them, so
    // sort, deciles and lookup must stay in this order.
    m_matrix.CalculateDeciles();
    const TCustDecileRec& deciles = m_matrix.aDeciles[1];
    for (int d = 1; d <= 10; ++d) {
        line->aDecileLine[size_t(d)] = m_showMedian ? deciles.aDecileMed[size_t(d)] : deciles.aDecileAvg[size_t(d)];
        line->aLeftValues[size_t(d)] = deciles.aLeftValues[size_t(d)];
        line->aRightValues[size_t(d)] = deciles.aRightValues[size_t(d)];
    }
    // The sort has set the median (GetMedianValue's, from the sorted values).
    line->dGroupValue = m_showMedian ? m_matrix.aMedians[1] : m_matrix.aAverages[1];
    if (m_reportType == BenchCode::WholeFarmDefinition)
        line->dGroupTotal = m_matrix.aDataTotals[1];
    if (farmMet)
        line->iFarmDecile = m_matrix.GetFarmDecile(1);
}

void ThermoPipeline::DeleteLinesBelow(int minimum)
{
    for (int n = m_lines.iTotalLines(); n >= 1; --n) {
        if (m_lines.Line(n)->iGroupCount < minimum)
            m_lines.DeleteOneLine(n);
    }
}
