// The segments of the benchmark report: TVmBenchReportSegment prints the
// single view, TVmBenchReportCompareSegment the view with a highlighted
// farm.  A segment gathers what the thermometer chart needs (title, farm
// count caption, the selected options, the farm's label, average or median,
// the engine's destination and result stream), lets the chart of the
// program's edition print the whole report, and then gives the preview one
// section per page.
#pragma once

#include <QStringList>

#include "reporting/framework/vm_custom_report_segment.h"

class TdmVelmorDbClient;
class TVmBenchReporter;
struct ThermoChartRequest;

// The "Report Selections:" lines of a benchmark report of that type
// (Velmor edition; empty while the batch makes its reports).
QStringList BenchVelmorOptionLines(const TdmVelmorDbClient& client, int reportType, int entNetVariable,
                                   bool creatingMultiReps);
// The lines of the Quorvane edition (the same for every type, batch or not).
QStringList BenchQuorvaneOptionLines(const TdmVelmorDbClient& client);
// "Benchmark Report, n Farms" / "... Enterprises", empty for other types.
QString BenchFarmCountCaption(int reportType, int count);

class TVmBenchReportSegment : public TVmCustomReportSegment
{
public:
    explicit TVmBenchReportSegment(TVmCustomReporter* ReportParent, bool compare = false);

    void Print() override;
    // The reporter as the benchmark's; raises Exception otherwise.
    TVmBenchReporter& BenchReporter() const;

private:
    void FillRequest(ThermoChartRequest& request, const QStringList& options) const;

    bool m_compare;
};

class TVmBenchReportCompareSegment : public TVmBenchReportSegment
{
public:
    explicit TVmBenchReportCompareSegment(TVmCustomReporter* ReportParent) : TVmBenchReportSegment(ReportParent, true)
    { }
};
