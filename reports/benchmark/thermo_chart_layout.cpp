/*
 * Builds the chart's four layouts by derivation, so that each number is written once. The single
 * Velmor layout is the base, the compare layout overrides parts of it, and the Quorvane layouts
 * are made from the Velmor ones. ThermoLayoutOf builds them on its first call and then hands out
 * references to the same constants.
 */
#include "reports/benchmark/thermo_chart_layout.h"

namespace {

ThermoLayout singleVelmor()
{
    ThermoLayout l;
    l.pageHeaderHeight = 12.2;
    l.headingsHeight = 8.5;
    l.name = {0.0, 44.45};
    l.group = {44.45, 16.9};
    l.count = {63.5, 13.8};
    l.firstDecileLeft = 80.43;
    l.decileStep = 17.78;
    l.pageFooterHeight = 10.2;
    return l;
}

ThermoLayout compareVelmor()
{
    ThermoLayout l = singleVelmor();
    l.compare = true;
    l.pageHeaderHeight = 12.7;
    l.name = {0.0, 50.8};
    l.farm = {50.8, 15.9};
    l.group = {67.7, 15.9};
    l.count = {84.1, 14.7};
    l.firstDecileLeft = 99.75;
    l.decileStep = 15.875;
    l.sectionGap = 2.38;
    l.pageFooterHeight = 10.6;
    l.showPrintDialog = true;
    return l;
}

// Keeps the columns of the layout passed in, so a column moved in a Velmor layout moves in its
// Quorvane form too.
ThermoLayout quorvane(const ThermoLayout& velmor)
{
    ThermoLayout l = velmor;
    l.velmor = false;
    l.pageHeaderHeight = 34.9;
    l.headingsTop = 25.4;
    l.percentLabelsTop = 30.5;
    l.headingsHeight = 0.0;
    l.headerRuleTop = 19.0;
    l.sectionGap = 2.54;
    l.pageFooterHeight = 38.6;
    l.footerRuleTop = 29.4;
    l.showPrintDialog = false;
    return l;
}

} // namespace

const ThermoLayout& ThermoLayoutOf(ThermoForm form)
{
    // The Velmor constants must stand before the Quorvane ones, which copy from them.
    static const ThermoLayout kSingleVm = singleVelmor();
    static const ThermoLayout kCompareVm = compareVelmor();
    static const ThermoLayout kSingleQvn = quorvane(kSingleVm);
    static const ThermoLayout kCompareQvn = quorvane(kCompareVm);
    switch (form) {
    case ThermoForm::SingleVm:
        return kSingleVm;
    case ThermoForm::CompareVm:
        return kCompareVm;
    case ThermoForm::SingleQvn:
        return kSingleQvn;
    case ThermoForm::CompareQvn:
        return kCompareQvn;
    }
    return kSingleVm;
}
