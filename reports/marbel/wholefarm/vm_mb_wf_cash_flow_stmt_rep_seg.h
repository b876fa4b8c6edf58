// TVmMb_Wf_CashFlowStmt_RepSeg, the cash flow statement page (section
// code 7): per report column the farms' average statement of cash flows
// from beginning to ending cash.  Owners' wages move from the cash farm
// expense into cash from operations and out of financing (from personal
// income, or into family living when the personal income is smaller);
// outflows print negative.
#pragma once

#include <array>

#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

class TVmMb_Wf_CashFlowStmt_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    static constexpr int kItems = 35;
    // alldata[item - 1][cell]
    using alldataarray = std::array<r_reportarray, kItems>;
    using onefarmarray = std::array<double, kItems>;

    alldataarray alldata{};

    // The item (1 to 35) of a cell (1 to 26).
    double Item(int item, int cell) const { return alldata[size_t(item - 1)][size_t(cell - 1)]; }

protected:
    QStringList Tables() const override;
    QString PageTitle() const override;
    int PageLineCount() const override { return 50; }
    void ZeroSums() override;
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override;
    void Derive() override;
    std::vector<TMbPageRow> PageRows() const override;

private:
    onefarmarray the_data{};
    double dOwnersWages = 0;
};
