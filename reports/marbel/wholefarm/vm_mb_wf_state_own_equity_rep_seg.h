// The Marbel statement of owner equity page ("Statement Of Owner's
// Equity"): per report column, the average of the lines of the farms'
// stored statements of owner equity, with the owner wages moved out of
// personal income into net farm income and the deductions printed negative.
//
// TOwnerEquitySums is the page's arithmetic without a database.
#pragma once

#include <array>

#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

// One farm's FM_Stmts and FM_Prflq values the page uses.
struct TMbWfOwnerEquityFarm
{
    // FM_Prflq
    double dIncomeTax = 0;
    double dChangeInNetWorth = 0;
    double dOwnersWages = 0;
    // FM_Stmts
    double dBegNetWorth = 0;
    double dNetFarmIncome = 0;
    double dNetNonfarmIncome = 0;
    double dFamilyLivingExpRep = 0;
    double dDividendsPaid = 0;
    double dChangeInNonfarmAssets = 0;
    double dChangeInNonfarmAcctsPayable = 0;
    double dOtherCashFlows = 0;
    double dCashFlowDiscrepancy = 0;
    double dTotalChangeInRetEarnings = 0;
    double dCapitalContributions = 0;
    double dCashGiftsAndInheritances = 0;
    double dDebtsForgiven = 0;
    double dCapitalLossOnRepossessions = 0;
    double dGiftsGiven = 0;
    double dCapitalDistributions = 0;
    double dTotalChangeInContributedCap = 0;
    double dChangeInMktValueOfCapAssets = 0;
    double dChangeInDeferredLiabilities = 0;
    double dTotalChangeInMarketValue = 0;
    double dEndingNetWorthCalculated = 0;
    double dEndingNetWorthReported = 0;
    double dEquityDiscrepancy = 0;
};

class TOwnerEquitySums
{
public:
    static constexpr int kRows = 26;

    void Clear() { *this = TOwnerEquitySums(); }
    void AddFarm(const TMbWfOwnerEquityFarm& farm, int column);
    // Turns the signs of the deduction rows.
    void Derive();

    // Rows 1 to 26 (row 0 unused).
    const r_reportarray& Row(int row) const { return db_data[size_t(row)]; }

    std::array<r_reportarray, kRows + 1> db_data{};
    i_reportarray numfarms{};
};

// List code 16: FM_Genin, FM_Stmts and FM_Prflq in the table form.
class TVmMb_Wf_StateOwnEquity_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    const TOwnerEquitySums& Sums() const { return m_sums; }

protected:
    QStringList Tables() const override;
    QString PageTitle() const override;
    int PageLineCount() const override;
    void ZeroSums() override { m_sums.Clear(); }
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override { m_sums.AddFarm(m_farm, column); }
    void Derive() override { m_sums.Derive(); }
    std::vector<TMbPageRow> PageRows() const override;

private:
    TOwnerEquitySums m_sums;
    TMbWfOwnerEquityFarm m_farm;
};
