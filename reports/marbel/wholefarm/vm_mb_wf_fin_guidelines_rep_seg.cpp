#include "reports/marbel/wholefarm/vm_mb_wf_fin_guidelines_rep_seg.h"

#include "core/general_utilities.h"

void TGuideSums::AddFarm(const TMbWfGuideFarm& farm, int column)
{
    ForColumnAndAll(column, [&](size_t cell) { AddToCell(farm, cell); });
}

void TGuideSums::AddSheet(int half, const TMbWfGuideSheet& sheet, bool costValues, bool marketValues, size_t cell)
{
    const TMbWfCccAdjustment ccc = CccAdjustment(m_options.cccTreatment, sheet.ccc);
    const double currentAssets = sheet.totfmca + ccc.assets;
    const double currentLiabilities = sheet.totfmcl + ccc.liabilities;
    Cell(half, kCurrentAssets, cell) += currentAssets;
    Cell(half, kCurrentLiabilities, cell) += currentLiabilities;
    Cell(half, kWorkingCapital, cell) += currentAssets - currentLiabilities;
    if (marketValues) {
        Cell(half, kMarketFarmAssets, cell) += sheet.totmktfma + ccc.assets;
        Cell(half, kMarketFarmLiabilities, cell) += sheet.totfarml + sheet.totfarmdl + ccc.liabilities;
    }
    if (costValues) {
        Cell(half, kCostFarmAssets, cell) += sheet.totcstfma + ccc.assets;
        Cell(half, kCostFarmLiabilities, cell) += sheet.totfarml + ccc.liabilities;
    }
}

void TGuideSums::AddToCell(const TMbWfGuideFarm& f, size_t cell)
{
    const bool cost = wholefarm_codes::HasCostValues(f.BS_vmeth);
    const bool market = wholefarm_codes::HasMarketValues(f.BS_vmeth);
    const bool scorecard = m_options.scorecard;
    numfarms[cell] += 1;
    if (cost)
        numfms_c[cell] += 1;
    if (market)
        numfms_m[cell] += 1;

    if (cost && wholefarm_codes::HasCostValues(m_options.profitValMethod)) {
        Cell(1, kReturnOnAssetsSum, cell) += f.cstrofma;
        Cell(1, kAverageAssets, cell) += f.cstavfma;
        Cell(1, kReturnOnEquitySum, cell) += f.cstrofme;
        Cell(1, kAverageNetWorth, cell) += f.cstavenw;
        Cell(1, kValueOfProduction, cell) += f.valfmprd;
    }
    if (market && wholefarm_codes::HasMarketValues(m_options.profitValMethod)) {
        Cell(2, kReturnOnAssetsSum, cell) += f.mktrofma;
        Cell(2, kAverageAssets, cell) += f.mktavfma;
        Cell(2, kReturnOnEquitySum, cell) += f.mktrofme;
        Cell(2, kAverageNetWorth, cell) += f.mktavenw;
        Cell(2, kValueOfProduction, cell) += f.valfmprd;
    }

    AddBoth(kTermDebtCapacity, cell, scorecard ? f.accravfd : f.accravfd_FmPers);
    AddBoth(kTermDebtPayments, cell, scorecard ? f.termprindue : f.termprindue_FmPers);
    AddBoth(kGrossIncome, cell, f.grossincaccr);
    Cell(1, kOperatingExpense, cell) += f.farmopexaccr - f.owages;
    Cell(1, kDepreciation, cell) += f.depreciation;
    if (!scorecard) {
        Cell(2, kOperatingExpense, cell) += f.farmopexaccr - f.owages;
        Cell(2, kDepreciation, cell) += f.depreciation;
    }
    AddBoth(kInterest, cell, f.farmintaccr);
    AddBoth(kIncomeFromOperations, cell, f.FmIncFromOper + f.owages);
    AddBoth(kDebtPayments, cell, f.DCRDebtPymts);
    AddBoth(kCashReplacement, cell, f.CashCapRepl);
    // Repayment capacity and the margins are flows of the year like the
    // debt payments they are set against: every farm adds them.
    Cell(2, kRepaymentCapacity, cell) += f.RepayReplCap;
    if (scorecard) {
        Cell(2, kRepaymentMargin, cell) += f.RepayMargin;
        Cell(2, kReplacementMargin, cell) += f.ReplaceMargin;
        Cell(1, kNetFarmIncomeSum, cell) += f.netfarmi + f.owages;
        // Divided by the cost and market farm counts, so only those farms add.
        if (cost)
            Cell(1, kNetFarmIncome, cell) += f.netficst + f.owages;
        if (market)
            Cell(2, kNetFarmIncome, cell) += f.netfimkt + f.owages;
    }

    if (f.business == 1 || m_options.includeCorpBs) {
        numfmsBS[cell] += 1;
        AddSheet(1, f.begin, cost, market, cell);
        AddSheet(2, f.end, cost, market, cell);
        AddBoth(kBalanceSheetGross, cell, f.grossincaccr);
    }
}

void TGuideSums::DeriveCell(int half, size_t cell)
{
    const auto v = [&](int row) { return Cell(half, row, cell); };
    Cell(half, kCurrentRatio, cell) = SafeDivide(v(kCurrentAssets), v(kCurrentLiabilities));
    Cell(half, kDebtToAsset, cell) = SolvencyAtMarket()
        ? SafeDivide(v(kMarketFarmLiabilities), v(kMarketFarmAssets)) * 100
        : SafeDivide(v(kCostFarmLiabilities), v(kCostFarmAssets)) * 100;
    Cell(half, kEquityToAsset, cell) = 100 - v(kDebtToAsset);
    Cell(half, kDebtToEquity, cell) = SafeDivide(v(kDebtToAsset), v(kEquityToAsset));
    Cell(half, kReturnOnAssets, cell) = SafeDivide(v(kReturnOnAssetsSum), v(kAverageAssets)) * 100;
    Cell(half, kReturnOnEquity, cell) = SafeDivide(v(kReturnOnEquitySum), v(kAverageNetWorth)) * 100;
    Cell(half, kOperatingProfitMargin, cell) = SafeDivide(v(kReturnOnAssetsSum), v(kValueOfProduction)) * 100;
    Cell(half, kAssetTurnover, cell) = SafeDivide(v(kValueOfProduction), v(kAverageAssets)) * 100;
    Cell(half, kTermDebtCoverage, cell) = SafeDivide(v(kTermDebtCapacity), v(kTermDebtPayments));
    Cell(half, kWorkingCapitalToRevenue, cell) = SafeDivide(v(kWorkingCapital), v(kBalanceSheetGross)) * 100;
    Cell(half, kReplacementCoverage, cell) = SafeDivide(v(kRepaymentCapacity), v(kDebtPayments) + v(kCashReplacement));
    const double operatingCosts = Cell(1, kOperatingExpense, cell) + Cell(1, kDepreciation, cell);
    if (m_options.scorecard) {
        Cell(half, kRow49, cell) = SafeDivide(v(kRepaymentCapacity), v(kDebtPayments));
        Cell(half, kRow50, cell) = SafeDivide(v(kWorkingCapital), operatingCosts) * 100;
        // Depreciation is stored as a positive expense: EBITDA adds it back.
        Cell(half, kEbitda, cell) = v(kIncomeFromOperations) + v(kInterest) + v(kDepreciation);
    } else {
        Cell(half, kRow49, cell) = SafeDivide(v(kWorkingCapital), v(kOperatingExpense) + v(kDepreciation)) * 100;
        Cell(half, kRow50, cell) = SafeDivide(v(kRepaymentCapacity), v(kDebtPayments));
    }
}

void TGuideSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        DeriveCell(1, cell);
        DeriveCell(2, cell);
        const auto v = [&](int row) { return Cell(1, row, cell); };
        const double gross = v(kGrossIncome);
        Cell(1, kOperatingExpenseRatio, cell) = SafeDivide(v(kOperatingExpense) + v(kDepreciation), gross) * 100;
        Cell(1, kDepreciationExpenseRatio, cell) = SafeDivide(v(kDepreciation), gross) * 100;
        Cell(1, kInterestExpenseRatio, cell) = SafeDivide(v(kInterest), gross) * 100;
        Cell(1, kNetFarmIncomeRatio, cell) =
            SafeDivide(m_options.scorecard ? v(kNetFarmIncomeSum) : v(kIncomeFromOperations), gross) * 100;
    }
}
