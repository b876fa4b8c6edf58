// TVmMb_Cp_GrownAfterCC_RepSeg, the Marbel page "Cover Crop Analysis" of
// one picked crop: the crop side by side in four fixed columns, its
// enterprises without a cover crop (1), those grown after a cover crop (2),
// the cover crops of those groups (3) and the crop combined with its cover
// crop (4).  A twin of the crop enterprise page: rows, preparation, sums,
// expense lists and page rows are that page's; only the selections, the
// fixed columns, the zeroing at the end and the page start differ.  The
// cover-crop criteria it selects with are private copies, so the run's
// shared option datasets are left as the user set them.
//
//     auto page = std::make_unique<TVmMb_Cp_GrownAfterCC_RepSeg>(reporter);
//     page->MyCropReportInfo = &pick;
//     page->DoInternalCalculations();
//     page->Print();
#pragma once

#include "reports/marbel/enterprise/vm_mb_cp_enterprise_rep_seg.h"

class TVmMb_Cp_GrownAfterCC_RepSeg : public TVmMb_Cp_Enterprise_RepSeg
{
public:
    explicit TVmMb_Cp_GrownAfterCC_RepSeg(TVmCustomReporter* ReportParent);
    ~TVmMb_Cp_GrownAfterCC_RepSeg() override;

    void PrintTo(TMbPageSink& sink) override;
    std::vector<TMbPageRow> PageRows() const override;

    // Column-1 (no cover crop) counterparts of the column definitions and
    // the used net-return list.
    std::unique_ptr<TClientDataSet> cdsSortByItems_Norm;
    std::unique_ptr<TClientDataSet> cdsUsedNetList_Norm;
    // Production of each column before columns 3 and 4 are zeroed: the
    // cost-of-production divisor.
    r_reportarray COP_Yields{};
    QString sNotEnoughFarmsMsg;

protected:
    void calculate(Run& run) override;

private:
    struct Views;
    void makeCriteriaCopies(Run& run);
    bool buildSelections(Run& run, Views& v);
    bool sumColumn(Run& run, int column, const QString& genView, const QString& dirView, const QString& ovhView,
                   TClientDataSet* netList);
    void createLinkedViews(Run& run, const QString& tag, const QString& match);

    // The cover-crop and grown-after-cover-crop criteria with only their
    // rows 2 and 3 checked.
    std::unique_ptr<TClientDataSet> m_coverCropCriteria;
    std::unique_ptr<TClientDataSet> m_grownAfterCriteria;
};
