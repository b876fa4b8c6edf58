// The four layouts of the thermometer chart (single and compare view, each
// in the Velmor and the Quorvane edition) as data: band heights and column
// positions in millimetres from the printable area's left and top edges,
// on Letter paper in landscape with 6.35 mm margins.  One renderer
// (thermo_chart.h) draws all four.
#pragma once

enum class ThermoForm { SingleVm, SingleQvn, CompareVm, CompareQvn };

struct ThermoColumn
{
    double left = 0.0;
    double width = 0.0;
};

struct ThermoLayout
{
    bool velmor = true;
    bool compare = false;
    double pageHeaderHeight = 0.0;
    double headingsTop = 0.0;      // "Group"/"Count" memos
    double percentLabelsTop = 0.0; // "10%" .. "100%"
    double headingsHeight = 0.0;   // band of the column headings (Velmor)
    ThermoColumn name;
    ThermoColumn farm; // compare forms only
    ThermoColumn group;
    ThermoColumn count;
    double firstDecileLeft = 0.0;
    double decileStep = 0.0;
    double rowHeight = 3.7; // the shading shapes' height
    double sectionGap = 2.54;
    double pageFooterHeight = 0.0;
    // Quorvane: the rule under the header labels and the footer's rule.
    double headerRuleTop = 0.0;
    double footerRuleTop = 0.0;
    bool showPrintDialog = false;
};

// The layout of a form.
const ThermoLayout& ThermoLayoutOf(ThermoForm form);

inline constexpr double kThermoPageWidthMm = 279.4;
inline constexpr double kThermoPageHeightMm = 215.9;
inline constexpr double kThermoMarginMm = 6.35;
