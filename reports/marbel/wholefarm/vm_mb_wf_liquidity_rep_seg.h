// TVmMb_Wf_Liquidity_RepSeg, the liquidity and repayment capacity page
// (section code 4): per report column the balance-sheet farms' liquidity
// (current assets and liabilities after the CCC treatment, working capital
// and its ratios) and every farm's repayment capacity, margins and
// coverage ratios, all ratios of the column's sums.
#pragma once

#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

class TVmMb_Wf_Liquidity_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    r_reportarray aryCurrentRatio{}, aryWorkingCapital{}, aryChangeInWorkCap{}, aryWorkCapToGrossRev{},
        aryWorkCapToOperExp{}, aryCurrFarmAssets{}, aryCurrFarmLiab{}, aryGrossRevCash{}, aryGrossRevAccr{},
        aryNetFmIncFromOper{}, aryDepreciation{}, aryPersonalInc{}, aryFamLivOrOwnerWith{}, aryCashDiscrepancy{},
        aryPymtOnPersDebt{}, aryIncTaxesPaid{}, aryCapDebtRepayCap{}, aryDCRRepayReplCap{}, aryFarmOpExAccr{},
        aryFmIntPaidAccr{}, aryDCRInterestAccr{}, arySchedTermDebtPymt{}, aryDCRRepaymentMarg{}, aryDCRDebtPayments{},
        aryCashReplAllowance{}, aryReplMargin{}, aryDebtCoverageRatio{}, aryTermDebtCovRatio{}, aryReplMargCovRatio{};
    // Farms whose balance sheet counts (sole proprietors unless corporate
    // balance sheets are included).
    i_reportarray numfmsBS{};

    struct TFarm
    {
        double TypeOfBus;
        double dGrossIncCash, dGrossIncAccr, dNetFmIncFromOper, dDepreciation, dNetNonfarmInc, dIncomeTax,
            dDCRInterestAccr, dAvForTrmDbtAccr, dFmSchedTermPmyts, dCashCapRepl, dDCRRepayMargin, dReplaceMargin,
            dDCRDebtPayments, dDCRRepaymentCap, dOwnersWages, dChangeInWorkCap, dFarmOpExAccr, dFmIntPaidAccr;
        double dFamLivReported, dDividendsPaid, dCashDiscrepancy;
        double begNFPrinDueOnTerm;
        double totfmca, totfmcl, cccNetValue, cccMarketValue, cccMktValueAsTag, cccPrinAndInt, cccPrinIntAsTag;
    };

protected:
    QStringList Tables() const override;
    QString PageTitle() const override;
    int PageLineCount() const override { return 35; }
    void ZeroSums() override;
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override;
    void Derive() override;
    std::vector<TMbPageRow> PageRows() const override;

private:
    TFarm farm{};
};
