// TVmMb_Wf_Profitability_RepSeg, the profitability page (section code 3):
// per report column the farms' profitability measures with assets at cost
// and again at market, each section over the farms whose balance sheet is
// valued that way and only when the report's profitability valuation asks
// for it.  Rates are ratios of the column's sums; net farm income and the
// value of operator labor and management include owners' wages.
#pragma once

#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

class TVmMb_Wf_Profitability_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    // One valuation's sums and derived cells.
    struct TSection
    {
        r_reportarray aryNetFarmInc{};
        r_reportarray aryRateRetAssets{};
        r_reportarray aryRateRetEquity{};
        r_reportarray aryOperProfitMarg{};
        r_reportarray aryAssetTurnRate{};
        r_reportarray aryFarmInterest{};
        r_reportarray aryValueLaborMgt{};
        r_reportarray aryRetOnFmAssets{};
        r_reportarray aryAveFarmInvest{};
        r_reportarray aryRetOnFmEquity{};
        r_reportarray aryAveFarmEquity{};
        r_reportarray aryValueFarmProd{};
        r_reportarray aryOwnerWages{};
        i_reportarray numfms{};
    };
    TSection Cst;
    TSection Mkt;

    struct FM_Genin_DataRec
    {
        double BS_vmeth = 0;
    };
    // The same columns feed both sections where the table has one column.
    struct FM_Prflq_DataRec
    {
        double the_nfic = 0, the_intc = 0, the_vlmc = 0, the_rfac = 0, the_afac = 0, the_rfec = 0, the_afec = 0,
               the_vfpc = 0, the_owgc = 0;
        double the_nfim = 0, the_intm = 0, the_vlmm = 0, the_rfam = 0, the_afam = 0, the_rfem = 0, the_afem = 0,
               the_vfpm = 0, the_owgm = 0;
    };

protected:
    QStringList Tables() const override;
    QString PageTitle() const override;
    int PageLineCount() const override;
    bool PageWritesHeadings() const override { return true; }
    void ZeroSums() override;
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override;
    void Derive() override;
    std::vector<TMbPageRow> PageRows() const override;
    bool PageHasRows() const override;

private:
    bool CostWanted() const;
    bool MarketWanted() const;
    // The section is asked for and some column has enough farms valued its way.
    bool CostPrinted() const;
    bool MarketPrinted() const;

    FM_Genin_DataRec genin;
    FM_Prflq_DataRec prflq;
};
