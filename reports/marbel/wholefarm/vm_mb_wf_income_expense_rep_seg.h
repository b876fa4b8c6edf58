// The Marbel income and expenses page ("Farm Income Statement"): cash farm
// income line by line, then on a new page cash farm expense line by line,
// the inventory changes, depreciation and net farm income, each the average
// per farm of its report column.
//
// TIncomeExpenseLines holds the page's two lists of lines without a
// database: income lines by income code (crop lines also by organic flag),
// expense lines by expense code and part (whole farm, crop, livestock) as
// the setup lists them; the folding of small lines and fixed pairs into
// others; and which lines are written under which label.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

struct TMbWfIncomeLine
{
    int histtype = 0;
    bool IsOrganic = false;
    int unitcode = 0;
    r_reportarray the_data{};
};

struct TMbWfExpenseLine
{
    QString exp_name;
    int histcode = 0;
    r_reportarray the_data{};
};

// A line to be written: its label (with its leading blanks) and its sums.
struct TMbWfLineRow
{
    QString label;
    r_reportarray cells{};
};

struct TMbWfSetupExpense
{
    int code = 0;
    QString description;
};

class TIncomeExpenseLines
{
public:
    // Catch-all income lines.
    static constexpr int kCropOther = 4030;
    static constexpr int kLivestockOther = 4090;
    static constexpr int kOtherIncome = 4360;
    static constexpr int kMarketChannels = 21000;
    // The expense line that takes rows and small lines without a line of their own.
    static constexpr int kMiscExpense = 6290;
    // Income codes: crops below 2000 (the crop lines 1 to 1000, other crops
    // 801 to 999 and again 1000 higher), livestock 2001 to 3999 (user-added
    // from 3501), whole-farm incomes above 4000 and below 20000, market
    // channels 20001 to 20999.
    static constexpr int kLastCropLine = 1000;
    static constexpr int kCropIncomesBelow = 2000;
    static constexpr int kOtherCrop = 801;
    static constexpr int kLastOtherCrop = 999;
    static constexpr int kOtherCropRepeat = 1000;
    static constexpr int kFirstLivestockIncome = 2001;
    static constexpr int kFirstUserAddedLivestock = 3501;
    static constexpr int kLastLivestockIncome = 3999;
    static constexpr int kFarmIncomesAbove = 4000;
    static constexpr int kFarmIncomesBelow = 20000;
    static constexpr int kFirstMarketChannel = 20001;
    static constexpr int kLastMarketChannel = 20999;
    // The last digit of an expense line's code: its crop or livestock part,
    // or the whole farm.
    static constexpr int kWholeFarmPart = 0;
    static constexpr int kCropPart = 1;
    static constexpr int kLivestockPart = 2;

    // The income pass's code changes: other crops to 801, user-added
    // livestock to 4090.
    static int MapIncomeCode(int code);

    // Expense lines for every setup expense: crop parts (code + 1), then
    // livestock parts (code + 2), then the whole-farm codes; a line 6290
    // named `miscName` is added when the setup has none.
    void BuildExpenseLines(const std::vector<TMbWfSetupExpense>& setup, const QString& miscName);
    void AddIncomeRow(int code, bool organic, int unit, double value, int column);
    void AddExpenseRow(int code, int expType, double value, int column, bool groupRepairs);

    // Small and non-crop income lines into the catch-alls, then the fixed
    // pairs; answers the page's line count for the income part.
    int FoldIncomeLines(const i_reportarray& numfarms, bool showAverage);
    // Small expense lines into the last 6290 line, then the fixed pairs;
    // answers the line count for the expense part.
    int FoldExpenseLines(const i_reportarray& numfarms, bool showAverage);

    // The income lines written, in order, after folding (the 4360 line last).
    // cropName(code, organic) and incomeDesc(code) name them.
    std::vector<TMbWfLineRow> IncomeRows(bool showAverage, const std::function<QString(int, bool)>& cropName,
                                         const std::function<QString(int)>& incomeDesc);
    std::vector<TMbWfLineRow> ExpenseRows(bool showAverage) const;

    static double TestedValue(const r_reportarray& cells, bool showAverage);
    bool ExpenseLineIsEmpty(const TMbWfExpenseLine& line, bool showAverage) const
    {
        return TestedValue(line.the_data, showAverage) == 0;
    }
    QString ExpenseLineLabel(size_t index, bool showAverage) const;

    std::vector<TMbWfIncomeLine> income;
    std::vector<TMbWfExpenseLine> expense;

private:
    TMbWfIncomeLine* IncomeLine(int code, bool organic);
    TMbWfIncomeLine* FirstIncomeLine(int code);
    TMbWfExpenseLine* FirstExpenseLine(int code);
    TMbWfExpenseLine* LastExpenseLine(int code);
};

// Moves `from`'s cells into `to` and clears them.
void FoldCells(r_reportarray& from, r_reportarray& to);
// Every positive cell's per-farm average is below 100 (true when none is positive).
bool AllPositiveAveragesSmall(const r_reportarray& cells, const i_reportarray& numfarms);

// One farm's statement figures (Fm_PrfLq) the page prints.
struct TMbWfIncomeStatementFarm
{
    double GrossFmIncCash = 0, OperExpCash = 0, NetCashFmInc = 0, InvCh_AccountsRec = 0, InvCh_PrepaidExp = 0;
    double InvCh_GrowingCrops = 0, InvCh_Hedging = 0, InvCh_OtherCurr = 0, InvCh_CropsAndFeed = 0;
    double InvCh_MarketLvst = 0, InvCh_BreedingLvst = 0, InvCh_OtherCap = 0, InvCh_AccountsPay = 0;
    double InvCh_AccruedInt = 0, InvCh_Total = 0, NetOperProfit = 0, Depr_MachAndEquip = 0, Depr_TitledVeh = 0;
    double Depr_BldgAndImprov = 0, Depreciation = 0, NfiFromOperations = 0, GainLossOnCapSales = 0;
    double NfiBeforeExItems = 0, OwnersWages = 0;
};

// List code 0: the sort-view form with three passes: the farms' statements
// (Fm_PrfLq), their income rows (Fm_FmInc) and their expense rows (FM_FmExp).
class TVmMb_Wf_IncomeExpense_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    // The statement sums of every cell, by the page's row order.
    enum Statement : int {
        dbGrossFmIncCash,
        dbOperExpCash,
        dbNetCashFmInc,
        dbInvCh_AcctsRec,
        dbInvCh_Prepaids,
        dbInvCh_Hedging,
        dbInvCh_OtherCurr,
        dbInvCh_CropsFeed,
        dbInvCh_MarketLvst,
        dbInvCh_BrdgLvst,
        dbInvCh_OtherCap,
        dbInvCh_AcctsPay,
        dbInvCh_AccruedInt,
        dbInvCh_Total,
        dbNetOperProfit,
        dbDepr_MachAndEq,
        dbDepr_TitledVeh,
        dbDepr_BldgAndImp,
        dbDepreciation,
        dbNfiFromOper,
        dbGainLossCapSales,
        dbNetFarmInc,
        dbOwnersWages,
        kStatementCount
    };
    const r_reportarray& Cells(Statement s) const { return m_statement[size_t(s)]; }
    const TIncomeExpenseLines& Lines() const { return m_lines; }

protected:
    TMbFrameForm Form() const override { return TMbFrameForm::SortView; }
    QStringList Tables() const override { return {QStringLiteral("Fm_PrfLq")}; }
    std::vector<TMbSortViewPass> SortViewPasses() const override;
    QString PageTitle() const override;
    int PageLineCount() const override { return m_incomeLineCount; }
    void ZeroSums() override;
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override;
    bool AddItemRow(int pass, const TDataSet& row, int column, QString* failedColumn) override;
    // Owner wages out of the cash expense and back into every net income
    // row; the lines folded and named for the page.
    void Derive() override;
    std::vector<TMbPageRow> PageRows() const override;

private:
    std::array<r_reportarray, kStatementCount> m_statement{};
    TIncomeExpenseLines m_lines;
    TMbWfIncomeStatementFarm m_farm;
    std::vector<TMbWfLineRow> m_incomeRows;
    std::vector<TMbWfLineRow> m_expenseRows;
    int m_incomeLineCount = 0;
    int m_expenseLineCount = 0;
};
