// The Marbel scorecard items page ("Lindero Score Card Items"): the
// financial guidelines measures with profitability on both valuation bases
// side by side, plus per-farm averages of working capital, net farm income,
// EBITDA, repayment capacity and the repayment and replacement margins.
// The sums are the guidelines page's in their scorecard variant.
#pragma once

#include "reports/marbel/wholefarm/vm_mb_wf_fin_guidelines_rep_seg.h"

// List code 20.
class TVmMb_Wf_ScoreCardItems_RepSeg : public TVmMb_Wf_GuideSums_RepSeg
{
public:
    explicit TVmMb_Wf_ScoreCardItems_RepSeg(TVmCustomReporter* ReportParent)
        : TVmMb_Wf_GuideSums_RepSeg(ReportParent, true)
    { }

protected:
    QString PageTitle() const override;
    std::vector<TMbPageRow> PageRows() const override;
};
