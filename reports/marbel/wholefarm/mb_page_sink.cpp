#include "reports/marbel/wholefarm/mb_page_sink.h"

#include "core/general_utilities.h"
#include "core/vm_decl.h"
#include "reporting/vm_custom_report_engine.h"

namespace {

const QString kBoldStart = QStringLiteral("<b>");
const QString kBoldRowEnd = QStringLiteral("</b> </td> </tr>");
const QString kRowEnd = QStringLiteral("</td> </tr>");

} // namespace

std::vector<TMbPrintedCell> MbPrintedCells(const TMbPageRow& row, int MinimumFarms, bool ShowAverage)
{
    std::vector<TMbPrintedCell> cells;
    const auto add = [&](int index) {
        double value = row.values[size_t(index)];
        const int divisor = row.divisor[size_t(index)];
        if (row.divide && value != MissingValueMarker)
            value = SafeDivide(value, divisor);
        if (divisor < MinimumFarms)
            value = 0;
        cells.push_back({index + 1, value});
    };
    if (ShowAverage)
        add(kAllFarmsColumn);
    for (int j = 0; j < kReportColumns; ++j) {
        if (row.visible[size_t(j)] >= MinimumFarms)
            add(j);
    }
    return cells;
}

void TMbEnginePageSink::StartPage(const TMbPageStart& start, const TReportControlData& controls)
{
    TVmCustomReportEngine& e = m_engine;
    e.CRE_PrintedHeader = false;
    e.iTotalColumns = start.totalColumns;
    e.InitOutputControl(start.title, start.farmCounts, start.batch, rtFarm, start.headerType, controls);
    e.iLineCount = start.lineCount;
    e.htmColSpan = e.GetColumnSpan(start.totalColumns + 1);
    m_definitions = start.definitions;
    if (start.headingsInRows) {
        e.CRE_showtitles = true;
        e.CRE_showfarms = true;
        e.CRE_SortedByDesc = start.sortDescription;
        e.CRE_SortByItems = start.definitions;
        e.VmMb_NewPageHeader({}, false);
        e.CRE_PrintedHeader = true;
    } else {
        e.StartPrinting_VmMb_Report(true, true, start.sortDescription, start.definitions);
    }
    e.NewScreenSection(e.ReportName, start.helpContext, 0, 0, false);
}

void TMbEnginePageSink::WriteRow(const TMbPageRow& row)
{
    TVmCustomReportEngine& e = m_engine;
    switch (row.kind) {
    case TMbPageRow::Item:
        e.WriteItem(row.label, row.values, row.visible, row.divisor, row.decimals, row.divide, row.percent, row.indent);
        break;
    case TMbPageRow::Section:
        e.WriteOutput(true, e.MainFont, e.iFontSize, fsBold, jLeft, e.GetPosInch(0), -1, 0, {}, row.label,
                      e.htmColSpan + kBoldStart, kBoldRowEnd);
        break;
    case TMbPageRow::Spacer:
        e.WriteOutput(true, e.MainFont, e.iFontSize, {}, jLeft, e.GetPosInch(0), -1, 0, {}, QString(), e.htmColSpan,
                      kRowEnd);
        break;
    case TMbPageRow::Headings:
        e.Add_VmMb_ColHeadings(true, true, row.visible, m_definitions);
        break;
    }
}

void TMbEnginePageSink::EndPage(const i_reportarray& numfarms, int DefinitionCount, const TReportControlData& controls,
                                const QString& queryDesc)
{
    m_engine.EndReport(numfarms, DefinitionCount, queryDesc, controls.reportoptrecnum, 1, nullptr);
    m_engine.EndPage(false);
}
