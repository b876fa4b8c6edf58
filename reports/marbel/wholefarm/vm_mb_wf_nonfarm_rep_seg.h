// The Marbel nonfarm page ("Nonfarm Summary"): per report column, the
// average nonfarm income by income code, gifts and inheritances, the
// end-of-year nonfarm assets and liabilities by category, and from the
// column sums the nonfarm net worth and debt-to-asset ratio.
//
// TNonfarmSums is the page's arithmetic without a database: the farm pass
// (balance sheet and owner wages) and the income pass (one row per nonfarm
// item) add to it, then Derive() once.
#pragma once

#include <array>
#include <vector>

#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

// One farm's end-of-year nonfarm balance sheet and income figures.
struct TMbWfNonfarmFarm
{
    int BsValuationMethod = 0; // of the end-of-year sheet
    std::array<double, 12> mktassets{};
    std::array<double, 12> cstassets{};
    std::array<double, 8> liability{}; // row 5 is not read (0)
    double totnfarminc = 0;            // NetNonfarmIncome
    double ownerwages = 0;             // OwnersWages
};

// The FM_EndBs columns of the asset rows (market, cost) and liability rows.
extern const std::array<const char*, 12> kNonfarmMarketAssetColumns;
extern const std::array<const char*, 12> kNonfarmCostAssetColumns;

struct TMbWfNonfarmItem
{
    int histtype = 0;
    r_reportarray the_data{};
};

class TNonfarmSums
{
public:
    static constexpr int kNetBusinessIncome = 4420;
    static constexpr int kOtherNonfarmIncome = 4570;
    static constexpr int kGiftsAndInheritances = 4630;

    // Asset values at market when `solvencyValMethod` has market values,
    // else at cost; a farm whose sheet keeps only the other basis gives its
    // own values.
    void AddFarm(const TMbWfNonfarmFarm& farm, int column, int solvencyValMethod);
    void AddIncomeRow(int code, int incomeOrExpense, double value, int column);
    void Derive();

    // Asset rows 1 to 12 and liability rows 1 to 10 (index 0 unused).
    const r_reportarray& Asset(int row) const { return nfendass[size_t(row)]; }
    const r_reportarray& Liability(int row) const { return nf_eliab[size_t(row)]; }

    std::vector<TMbWfNonfarmItem> inc_list;
    i_reportarray numfarms{};
    r_reportarray my_gross{};
    r_reportarray o_wages{};
    r_reportarray giftsinh{};
    std::array<r_reportarray, 13> nfendass{};
    std::array<r_reportarray, 11> nf_eliab{};
};

// List code 13: the sort-view form with two passes: the farms (FM_Genin,
// FM_BegBs, FM_EndBs and Fm_PrfLq, paired farm-year by farm-year) and their
// nonfarm items (FM_NF_IE).
class TVmMb_Wf_Nonfarm_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    const TNonfarmSums& Sums() const { return m_sums; }

protected:
    TMbFrameForm Form() const override { return TMbFrameForm::SortView; }
    QStringList Tables() const override { return {QStringLiteral("FM_Genin")}; }
    std::vector<TMbSortViewPass> SortViewPasses() const override;
    QString PageTitle() const override;
    int PageLineCount() const override { return 45; }
    void ZeroSums() override { m_sums = TNonfarmSums(); }
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override { m_sums.AddFarm(m_farm, column, VmMb_ReportControls.iSolvencyValMethod); }
    bool AddItemRow(int pass, const TDataSet& row, int column, QString* failedColumn) override;
    void Derive() override { m_sums.Derive(); }
    std::vector<TMbPageRow> PageRows() const override;
    QString SummedDataErrorNote() const override;

private:
    void AddIncomeRows(std::vector<TMbPageRow>& rows) const;

    TNonfarmSums m_sums;
    TMbWfNonfarmFarm m_farm;
};
