// The thermometer chart: the printed form of a benchmark report.  One row
// per measure line with its name, in the compare view the highlighted
// farm's value, the group's average or median and count, and the ten decile
// values "10%" to "100%", the highlighted farm's decile cell shaded silver;
// sections separated by a small gap; the page header, column headings and
// page footer of the form's edition; in the Velmor forms a selections page
// at the end.  Every destination but the printer ends as PDF written into
// DestStream.
//
//     ThermoChartRequest request;
//     request.Form = ThermoForm::CompareVm;
//     request.TheThermoGridData = &lines;
//     request.OutputDest = rdPDFScreen;
//     request.DestStream = &engine.GetScreenResultAsStream();
//     const int pages = ExecuteThermoChart(request);   // -1: printed
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/orsel_types.h"
#include "reports/benchmark/thermo_chart_layout.h"

class QIODevice;
class QPrinter;
class TDataForThermoGrid;

struct ThermoChartRequest
{
    ThermoForm Form = ThermoForm::SingleVm;
    // The group value is the average (else the median).
    bool bUsingAverages = true;
    QString sReportTitle;
    // Velmor forms: the one-line options text after the title.
    QString sReportTitleAddOn;
    // Compare forms: the highlighted farm's label (Velmor: the farm ID text,
    // Quorvane: the farm name text).
    QString sFarmTitle;
    // Velmor forms: "Benchmark Report, n Farms".
    QString sFarmCountCaption;
    // Passed along, never printed.
    QString sReportNumber;
    QStringList slAllOptionInfo;
    QString sDestFileName;
    TReportDest OutputDest = rdNone;
    QIODevice* DestStream = nullptr;
    const TDataForThermoGrid* TheThermoGridData = nullptr;

    // ---- what the forms take from the program
    QString ApplicationTitle;
    bool WebEdition = false;
    // The Quorvane forms' logo file; drawn when it exists and can be read.
    QString UserLogoFile;
    QString UserName;
    QString Company;
    // The printer destinations print here; PrintDialog (when set) may
    // cancel (False) before printing, and is asked only by the forms that
    // show it.
    QPrinter* Printer = nullptr;
    std::function<bool(QPrinter&)> PrintDialog;
};

// Prints the chart; the number of PDF pages, or -1 when it went to the
// printer (also when the print dialog was cancelled).
int ExecuteThermoChart(const ThermoChartRequest& request);

// A figure as the chart prints it: "n/a" within 0.01 of the missing-value
// marker, else with thousands separators and the decimals, 0 included.
QString ThermoValueText(double value, int decimals);
// The title add-on's font size by its length: 12, 10, 8 or 6 pt.
int ThermoAddOnFontSize(int length);
