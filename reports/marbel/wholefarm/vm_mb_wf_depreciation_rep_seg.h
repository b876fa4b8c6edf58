// TVmMb_Wf_Depreciation_RepSeg, the depreciation page (section code 2):
// per report column the farms' average capital accounts behind
// depreciation for machinery and equipment, titled vehicles and buildings
// (inventories at cost for farms with cost values, else at market), total
// depreciation and the income lines around it with owners' wages added
// back.  Every farm of the selection counts.
#pragma once

#include <array>

#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

class TVmMb_Wf_Depreciation_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    // One farm's figures as the page reads them.
    struct TFarm
    {
        double BS_vmeth;
        // FM_Prflq
        double dNetOperProfit, dMachEqDepr, dTitledVehDepr, dBldgImprovDepr, dTotalDepr, dNetFarmIncB4xItems,
            dOwnersWages, dNfiFromOper, dGorLOnCapSales;
        // FM_Begbs (beg) and FM_Endbs (end)
        double begCstMachEq, begCstTitledVeh, begCstBldgImprov, begMktMachEq, begMktTitledVeh, begMktBldgImprov;
        double endCstMachEq, endCstTitledVeh, endCstBldgImprov, endMktMachEq, endMktTitledVeh, endMktBldgImprov;
        // FM_Capad
        double PurchMachEq, PurchTitledVeh, PurchBldgImprov, SoldMachEq, SoldTitledVeh, SoldBldgImprov, RepoMachEq,
            RepoTitledVeh, RepoBldgImprov;
    };

    // A printed row: label, the farm's value, owners' wages added back.
    struct TRowSpec
    {
        const char* label;
        double (*value)(const TFarm&);
        bool addOwnersWages;
    };
    static constexpr int kRows = 20;
    static const std::array<TRowSpec, kRows> kRowSpecs;

    std::array<r_reportarray, kRows> sums{};
    r_reportarray aryOwnersWages{};

protected:
    QStringList Tables() const override;
    QString PageTitle() const override;
    int PageLineCount() const override { return 42; }
    void ZeroSums() override;
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override;
    void Derive() override;
    std::vector<TMbPageRow> PageRows() const override;

private:
    TFarm farm{};
};
