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
#include <functional>
#include <vector>

#include "reporting/report_types.h"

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
