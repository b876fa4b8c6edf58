/*
 * Supplies the title and the rows of a financial guidelines page on which the profitability
 * measures stand at market and at cost next to each other. The rows are a fixed table in five
 * sections. PageRows hands it, with the sums inherited from the base class, to GuideSectionRows,
 * which turns both into page rows. Nothing is added up here, so m_sums must be filled before
 * PageRows is called.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_scorecard_items_rep_seg.h"

#include "reports/marbel/wholefarm/wholefarm_texts.h"

QString TVmMb_Wf_ScoreCardItems_RepSeg::PageTitle() const
{
    return wholefarm_texts::kScorecardTitle;
}

// Each table line names the row of the sums it reads, so a measure shown on both bases is two
// lines with one row constant: the return on assets lines both use kReturnOnAssets, one with 2 and
// D::Market, the other with 1 and D::Cost. Change those two values together, or a label will stand
// beside the other basis. The closing true marks the seven lines that are money amounts, not
// ratios. Labels carry their own padding, so a renamed one must keep the width of its section.
std::vector<TMbPageRow> TVmMb_Wf_ScoreCardItems_RepSeg::PageRows() const
{
    using R = TGuideSums;
    using D = TGuideDivisor;
    // The section titles are the same whatever the valuation options.
    const std::vector<TGuideSection> sections = {
        {QStringLiteral("Liquidity"),
         {{"  Current ratio                   ", 2, R::kCurrentRatio, 2, false, D::All},
          {"  Working capital                 ", 2, R::kWorkingCapital, 0, false, D::BalanceSheet, true},
          {"  Working capital to gross revenue", 2, R::kWorkingCapitalToRevenue, 1, true, D::All},
          {"  Working capital to oper expense ", 2, R::kRow50, 1, true, D::All}}},
        {QStringLiteral("Solvency (market)"),
         {{"  Farm debt to asset ratio       ", 2, R::kDebtToAsset, 0, true, D::Solvency},
          {"  Farm equity to asset ratio     ", 2, R::kEquityToAsset, 0, true, D::Solvency},
          {"  Farm debt to equity ratio      ", 2, R::kDebtToEquity, 2, false, D::Solvency}}},
        {QStringLiteral("Profitability (cost)"),
         {{"  Rate of ret on fm assets - mkt  ", 2, R::kReturnOnAssets, 1, true, D::Market},
          {"  Rate of ret on fm assets - cst  ", 1, R::kReturnOnAssets, 1, true, D::Cost},
          {"  Rate of ret on fm equity - mkt  ", 2, R::kReturnOnEquity, 1, true, D::Market},
          {"  Rate of ret on fm equity - cst  ", 1, R::kReturnOnEquity, 1, true, D::Cost},
          {"  Operating profit margin - mkt   ", 2, R::kOperatingProfitMargin, 1, true, D::Market},
          {"  Operating profit margin - cst   ", 1, R::kOperatingProfitMargin, 1, true, D::Cost},
          {"  Asset turnover rate (cost)      ", 1, R::kAssetTurnover, 1, true, D::Cost},
          {"  Asset turnover rate (market)    ", 2, R::kAssetTurnover, 1, true, D::Market},
          {"  Net farm income - mkt           ", 2, R::kNetFarmIncome, 0, false, D::Market, true},
          {"  Net farm income - cst           ", 1, R::kNetFarmIncome, 0, false, D::Cost, true},
          {"  EBITDA - cst                    ", 1, R::kEbitda, 0, false, D::Cost, true}}},
        {QStringLiteral("Repayment Capacity"),
         {{"  Debt repayment capacity            ", 2, R::kRepaymentCapacity, 0, false, D::All, true},
          {"  Repayment margin                   ", 2, R::kRepaymentMargin, 0, false, D::All, true},
          {"  Replacement margin                 ", 2, R::kReplacementMargin, 0, false, D::All, true},
          {"  Debt coverage ratio                ", 2, R::kRow49, 2, false, D::All},
          {"  Term debt coverage ratio           ", 2, R::kTermDebtCoverage, 2, false, D::All},
          {"  Replacement coverage ratio         ", 2, R::kReplacementCoverage, 2, false, D::All}}},
        {QStringLiteral("Efficiency"),
         {{"  Operating expense ratio         ", 1, R::kOperatingExpenseRatio, 1, true, D::All},
          {"  Depreciation expense ratio      ", 1, R::kDepreciationExpenseRatio, 1, true, D::All},
          {"  Interest expense ratio          ", 1, R::kInterestExpenseRatio, 1, true, D::All},
          {"  Net farm income ratio           ", 1, R::kNetFarmIncomeRatio, 1, true, D::All}}},
    };
    // The constructor passes true to the base class for the scorecard variant of the sums; the
    // rows named above are read from that variant.
    return GuideSectionRows(m_sums, sections);
}
