// TVmMb_Wf_SummaryIncStmt_RepSeg, the summary income statement page
// (section code 15): per report column the farms' average accrual income
// statement, from crop, livestock and other income through expenses to net
// farm income.  Expense-side inventory changes and depreciation print with
// the opposite sign; owners' wages move from the expense totals to the net
// incomes.  The page is a table of rows, each summing one figure of the
// farm's profitability row.
#pragma once

#include <array>

#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

class TVmMb_Wf_SummaryIncStmt_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    struct FM_Prflq_DataRec
    {
        double CropSalesCash, InvCh_CropsAndFeed, CropIncomeAccr, InvCh_MarketLvst, LvstIncomeAccr, GovernmentPayments,
            MktChannelIncome, OtherCashIncome, InvCh_AccountsRec, InvCh_Hedging, InvCh_OtherCurr, InvCh_BreedingLvst,
            InvCh_OtherCap, OperExpCash, InvCh_PrepaidExp, InvCh_GrowingCrops, InvCh_AccountsPay, Depreciation,
            TotalOprExpense, InterestPaid, InvCh_AccruedInt, TotalInterest, TotalExpenseAccr, NfiFromOperations,
            GainLossOnCapSales, NfiBeforeExItems, OwnersWages, GrossIncomeAccr;
    };

    // One printed row: its label, the farm's value and how owners' wages
    // move its total (-1 taken out, +1 added, 0 none).
    struct TRowSpec
    {
        const char* label;
        double (*value)(const FM_Prflq_DataRec&);
        int ownersWages;
        bool spacerBefore;
    };
    static constexpr int kRows = 27;
    static const std::array<TRowSpec, kRows> kRowSpecs;

    // The sums (after the loop: the totals with owners' wages moved) of
    // each printed row, in print order.
    std::array<r_reportarray, kRows> sums{};
    r_reportarray dbOwnersWages{};

protected:
    TMbFrameForm Form() const override { return TMbFrameForm::SortView; }
    QStringList Tables() const override;
    QString PageTitle() const override;
    // The engine keeps the line count it has.
    int PageLineCount() const override;
    void ZeroSums() override;
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override;
    void Derive() override;
    std::vector<TMbPageRow> PageRows() const override;

private:
    FM_Prflq_DataRec prflq{};
};
