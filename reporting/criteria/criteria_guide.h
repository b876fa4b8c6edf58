// Which criteria pages a report kind's option host puts into its guide, in
// order, with their guide captions.  A host adds them after its own first
// pages:
//
//     for (const CriteriaGuidePage& page : CriteriaGuidePages(ReportFamily::Stress, 42, velmor))
//         guide->SetOneForm(..., page.caption, category, page.form, helpNumber, QString());
#pragma once

#include <QString>
#include <vector>

#include "dataentry/form_class.h"

// The report families whose hosts show criteria pages; one report type
// code means different reports in different families.
enum class ReportFamily { Benchmark, Grid, Stress, Summary, Marbel };

struct CriteriaGuidePage
{
    QString caption;
    TFormClass form = nullptr;
};

// Empty for a report type whose host shows no criteria page.
std::vector<CriteriaGuidePage> CriteriaGuidePages(ReportFamily Family, int ReportType, bool ThisIsVelmor);
