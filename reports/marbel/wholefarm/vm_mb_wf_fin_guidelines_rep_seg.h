// The Marbel financial guidelines page ("Financial Standards Measures") and
// the accumulator it shares with the scorecard page: balance-sheet and
// income figures of the farms of each report column summed into two halves
// (beginning balance sheet and cost basis; ending balance sheet and market
// basis), and the liquidity, solvency, profitability, repayment and
// efficiency measures formed once from the sums, as ratios of sums.
//
//     TGuideSums sums(options);
//     for each placed farm: sums.AddFarm(farm, column);
//     sums.Derive();
//     sums.At(2, TGuideSums::kCurrentRatio, cell) ...
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"

// The balance-sheet fields of one sheet (FM_Begbs or FM_Endbs).
struct TMbWfGuideSheet
{
    double totfmca = 0;   // TotalCurrentAssets
    double totfmcl = 0;   // FarmTotalCurrentLiab
    double totmktfma = 0; // MktTotalFarmAssets
    double totcstfma = 0; // CostTotalFarmAssets
    double totfarml = 0;  // FarmTotalLiab
    double totfarmdl = 0; // FarmShareOfDefLiab
    TMbWfCccFields ccc;
};

// One farm's values the guidelines and scorecard pages use.
struct TMbWfGuideFarm
{
    int BS_vmeth = 0; // SorvikBsValuationMethod
    int business = 0; // TypeOfBusiness
    // FM_Prflq
    double cstrofma = 0, cstavfma = 0, cstrofme = 0, cstavenw = 0, valfmprd = 0;
    double mktrofma = 0, mktavfma = 0, mktrofme = 0, mktavenw = 0;
    double accravfd_FmPers = 0;    // AccrCapRepayCapacityFmPers (guidelines)
    double termprindue_FmPers = 0; // ScheduledTermPymtsFmPers (guidelines)
    double accravfd = 0;           // AccrMoneyAvailForTermDebt (scorecard)
    double termprindue = 0;        // ScheduledTermPymtsFmOnly (scorecard)
    double grossincaccr = 0, farmopexaccr = 0, depreciation = 0, farmintaccr = 0;
    double DCRDebtPymts = 0, CashCapRepl = 0, FmIncFromOper = 0, owages = 0, RepayReplCap = 0;
    double netfarmi = 0, RepayMargin = 0, ReplaceMargin = 0;
    // FM_Guide
    double netficst = 0, netfimkt = 0;
    TMbWfGuideSheet begin;
    TMbWfGuideSheet end;
};

struct TMbWfGuideOptions
{
    int profitValMethod = 3;
    int solvencyValMethod = 3;
    int cccTreatment = 0;
    bool includeCorpBs = true;
    // The scorecard page's variant of the sums and ratios.
    bool scorecard = false;
};

class TGuideSums
{
public:
    // Rows of the two halves (numbers as the pages use them).
    enum Row : int {
        kCurrentRatio = 0,
        kWorkingCapital = 1,
        kDebtToAsset = 2,
        kEquityToAsset = 3,
        kDebtToEquity = 4,
        kReturnOnAssets = 5,
        kReturnOnEquity = 6,
        kOperatingProfitMargin = 7,
        kNetFarmIncome = 8,
        kTermDebtCoverage = 9,
        kAssetTurnover = 11,
        kOperatingExpenseRatio = 12,
        kDepreciationExpenseRatio = 13,
        kInterestExpenseRatio = 14,
        kNetFarmIncomeRatio = 15,
        kCurrentAssets = 16,
        kCurrentLiabilities = 17,
        kCostFarmAssets = 19,
        kCostFarmLiabilities = 20,
        kReturnOnAssetsSum = 21,
        kAverageAssets = 22,
        kReturnOnEquitySum = 23,
        kAverageNetWorth = 24,
        kValueOfProduction = 25,
        kTermDebtCapacity = 26,
        kTermDebtPayments = 27,
        kGrossIncome = 28,
        kOperatingExpense = 29,
        kDepreciation = 30,
        kNetFarmIncomeSum = 32,
        kMarketFarmAssets = 33,
        kMarketFarmLiabilities = 34,
        kInterest = 36,
        kWorkingCapitalToRevenue = 37,
        kIncomeFromOperations = 38,
        kEbitda = 39,
        kRepaymentCapacity = 40,
        kRepaymentMargin = 41,
        kReplacementMargin = 42,
        kDebtPayments = 43,
        kCashReplacement = 44,
        kReplacementCoverage = 45,
        kBalanceSheetGross = 46,
        // The guidelines page keeps the working capital to operating
        // expense ratio in 49 and the debt coverage ratio in 50; the
        // scorecard the other way round.
        kRow49 = 49,
        kRow50 = 50,
    };
    static constexpr int kRows = 51;

    explicit TGuideSums(const TMbWfGuideOptions& options = {}) : m_options(options) { }

    void AddFarm(const TMbWfGuideFarm& farm, int column);
    void Derive();

    // half 1 or 2, row 0 to 50, cell 0 to 25.
    double At(int half, int row, size_t cell) const { return db_guid[size_t(half - 1)][size_t(row)][cell]; }
    const r_reportarray& Cells(int half, int row) const { return db_guid[size_t(half - 1)][size_t(row)]; }
    // Debt to asset and the other solvency ratios are on the market basis.
    bool SolvencyAtMarket() const { return wholefarm_codes::HasMarketValues(m_options.solvencyValMethod); }
    // The farm count that divides the solvency rows: the farms that have
    // values of the basis the ratios are formed on.
    const i_reportarray& SolvencyCounts() const { return SolvencyAtMarket() ? numfms_m : numfms_c; }
    const TMbWfGuideOptions& Options() const { return m_options; }

    i_reportarray numfarms{};
    i_reportarray numfms_c{};
    i_reportarray numfms_m{};
    i_reportarray numfmsBS{};

private:
    double& Cell(int half, int row, size_t cell) { return db_guid[size_t(half - 1)][size_t(row)][cell]; }
    void AddBoth(int row, size_t cell, double value)
    {
        Cell(1, row, cell) += value;
        Cell(2, row, cell) += value;
    }
    void AddSheet(int half, const TMbWfGuideSheet& sheet, bool costValues, bool marketValues, size_t cell);
    void AddToCell(const TMbWfGuideFarm& farm, size_t cell);
    void DeriveCell(int half, size_t cell);

    TMbWfGuideOptions m_options;
    std::array<std::array<r_reportarray, kRows>, 2> db_guid{};
};

// A value row of a guidelines-style page: label, half and row of the sums,
// decimals, percent flag, the counts that divide it, and whether it is a
// per-farm average (the sum over its divisor count) or a ratio as formed.
enum class TGuideDivisor { All, Cost, Market, Solvency, BalanceSheet };
struct TGuideRow
{
    const char* label;
    int half;
    int row;
    int decimals;
    bool percent;
    TGuideDivisor divisor;
    bool perFarm = false;
};
// A section title, its rows and a spacer after them.
struct TGuideSection
{
    QString title;
    std::vector<TGuideRow> rows;
};
const i_reportarray& GuideDivisorCounts(const TGuideSums& sums, TGuideDivisor divisor);
// Every column printed by numfarms.
std::vector<TMbPageRow> GuideSectionRows(const TGuideSums& sums, const std::vector<TGuideSection>& sections);

// The guidelines and scorecard pages alike: FM_Genin, FM_Prflq, FM_Begbs,
// FM_Endbs and FM_Guide in the table form, summed into TGuideSums.
class TVmMb_Wf_GuideSums_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    const TGuideSums& Sums() const { return m_sums; }

protected:
    TVmMb_Wf_GuideSums_RepSeg(TVmCustomReporter* ReportParent, bool scorecard);

    QStringList Tables() const override;
    // 38, plus 7 with both profit valuations and 12 with both solvency valuations.
    int PageLineCount() const override;
    void ZeroSums() override;
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override { m_sums.AddFarm(m_farm, column); }
    void Derive() override { m_sums.Derive(); }

    TGuideSums m_sums;

private:
    bool m_scorecard;
    TMbWfGuideFarm m_farm;
};

// List code 8: "Financial Standards Measures".
class TVmMb_Wf_FinGuideLines_RepSeg : public TVmMb_Wf_GuideSums_RepSeg
{
public:
    explicit TVmMb_Wf_FinGuideLines_RepSeg(TVmCustomReporter* ReportParent)
        : TVmMb_Wf_GuideSums_RepSeg(ReportParent, false)
    { }

protected:
    QString PageTitle() const override;
    std::vector<TMbPageRow> PageRows() const override;
};
