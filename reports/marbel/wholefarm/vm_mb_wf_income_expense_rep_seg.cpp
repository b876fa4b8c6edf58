#include "reports/marbel/wholefarm/vm_mb_wf_income_expense_rep_seg.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/general_utilities.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"

namespace {

constexpr int kIgnoredExpense = 5850;
constexpr int kRepairGroup = 5780;
constexpr int kGroupedRepairs[] = {5790, 5800, 5820, 5830};
constexpr double kSmallAverage = 100;
constexpr int kIncomeLineCountBase = 11;
constexpr int kExpenseLineCountBase = 38;

constexpr std::pair<int, int> kIncomePairs[] = {
    {128, 125}, {581, 125}, {593, 125}, {594, 127},  {631, 127},  {433, 432},  {588, 432}, {589, 432},
    {590, 432}, {27, 26},   {592, 26},  {224, 669},  {231, 669},  {235, 669},  {236, 669}, {595, 210},
    {256, 210}, {451, 450}, {584, 450}, {601, 450},  {598, 351},  {606, 150},  {138, 137}, {391, 387},
    {467, 464}, {688, 701}, {602, 488}, {444, 4030}, {611, 4030}, {443, 4030}, {801, 4030}};
constexpr std::pair<int, int> kExpensePairs[] = {{5612, 5632}, {5291, 6291}, {5812, 5810}, {6101, 6100}, {6102, 6100},
                                                 {6111, 6110}, {6112, 6110}, {5811, 5810}, {5812, 5810}, {6292, 5342}};

bool IsCatchAll(int code)
{
    return code == TIncomeExpenseLines::kCropOther || code == TIncomeExpenseLines::kLivestockOther ||
        code == TIncomeExpenseLines::kOtherIncome || code == TIncomeExpenseLines::kMarketChannels;
}

// The catch-all a folded income line goes to.
int IncomeCatchAll(int code)
{
    if (code < 2000)
        return TIncomeExpenseLines::kCropOther;
    if (code >= 2001 && code <= 3999)
        return TIncomeExpenseLines::kLivestockOther;
    if (code >= 20001 && code <= 20999)
        return TIncomeExpenseLines::kMarketChannels;
    return TIncomeExpenseLines::kOtherIncome;
}

bool AnyCellPositive(const r_reportarray& cells)
{
    for (double value : cells)
        if (value > 0)
            return true;
    return false;
}

void AddCells(const r_reportarray& from, r_reportarray& to)
{
    for (size_t cell = 0; cell < from.size(); ++cell)
        to[cell] += from[cell];
}

// An upper-case ASCII letter made lower case; anything else kept.
QString LowerFirstLetter(QString name)
{
    if (!name.isEmpty() && name[0] >= QLatin1Char('A') && name[0] <= QLatin1Char('Z'))
        name[0] = name[0].toLower();
    return name;
}

} // namespace

void FoldCells(r_reportarray& from, r_reportarray& to)
{
    if (&from == &to)
        return;
    AddCells(from, to);
    from.fill(0);
}

bool AllPositiveAveragesSmall(const r_reportarray& cells, const i_reportarray& numfarms)
{
    for (size_t cell = 0; cell < cells.size(); ++cell)
        if (cells[cell] > 0 && SafeDivide(cells[cell], numfarms[cell]) >= kSmallAverage)
            return false;
    return true;
}

int TIncomeExpenseLines::MapIncomeCode(int code)
{
    if ((code >= 801 && code <= 999) || (code >= 1801 && code <= 1999))
        return 801;
    if (code >= 3501 && code <= 3999)
        return kLivestockOther;
    return code;
}

void TIncomeExpenseLines::BuildExpenseLines(const std::vector<TMbWfSetupExpense>& setup, const QString& miscName)
{
    expense.clear();
    for (int part : {1, 2, 0})
        for (const TMbWfSetupExpense& row : setup)
            expense.push_back({row.description, row.code + part, {}});
    // Rows and small lines without a line of their own need a 6290 line.
    if (!FirstExpenseLine(kMiscExpense))
        expense.push_back({miscName, kMiscExpense, {}});
}

TMbWfIncomeLine* TIncomeExpenseLines::IncomeLine(int code, bool organic)
{
    for (TMbWfIncomeLine& line : income)
        if (line.histtype == code && line.IsOrganic == organic)
            return &line;
    return nullptr;
}

TMbWfIncomeLine* TIncomeExpenseLines::FirstIncomeLine(int code)
{
    for (TMbWfIncomeLine& line : income)
        if (line.histtype == code)
            return &line;
    return nullptr;
}

TMbWfExpenseLine* TIncomeExpenseLines::FirstExpenseLine(int code)
{
    for (TMbWfExpenseLine& line : expense)
        if (line.histcode == code)
            return &line;
    return nullptr;
}

TMbWfExpenseLine* TIncomeExpenseLines::LastExpenseLine(int code)
{
    TMbWfExpenseLine* last = nullptr;
    for (TMbWfExpenseLine& line : expense)
        if (line.histcode == code)
            last = &line;
    return last;
}

void TIncomeExpenseLines::AddIncomeRow(int code, bool organic, int unit, double value, int column)
{
    if (income.empty())
        for (int catchAll : {kCropOther, kLivestockOther, kOtherIncome, kMarketChannels})
            income.push_back({catchAll, false, 0, {}});
    // Organic and conventional sales of a crop are lines of their own;
    // the catch-alls take both.
    TMbWfIncomeLine* line = IsCatchAll(code) ? FirstIncomeLine(code) : IncomeLine(code, organic);
    if (!line) {
        auto at = income.begin();
        while (at != income.end() && at->histtype <= code)
            ++at;
        line = &*income.insert(at, {code, organic, unit, {}});
    }
    ForColumnAndAll(column, [&](size_t cell) { line->the_data[cell] += value; });
}

void TIncomeExpenseLines::AddExpenseRow(int code, int expType, double value, int column, bool groupRepairs)
{
    if (code == kIgnoredExpense)
        return;
    const bool grouped = groupRepairs &&
        std::find(std::begin(kGroupedRepairs), std::end(kGroupedRepairs), code) != std::end(kGroupedRepairs);
    const int lineCode = grouped ? kRepairGroup : code + expType;
    const int roundedCode = lineCode - lineCode % 10;
    TMbWfExpenseLine* target = nullptr;
    for (TMbWfExpenseLine& line : expense) {
        if (line.histcode == lineCode || (lineCode % 10 != 0 && line.histcode == roundedCode)) {
            target = &line;
            break;
        }
    }
    if (!target)
        target = FirstExpenseLine(kMiscExpense);
    if (!target)
        return;
    ForColumnAndAll(column, [&](size_t cell) { target->the_data[cell] += value; });
}

double TIncomeExpenseLines::TestedValue(const r_reportarray& cells, bool showAverage)
{
    if (showAverage)
        return cells[kAllFarmsColumn];
    return std::accumulate(cells.begin(), cells.begin() + kReportColumns, 0.0);
}

int TIncomeExpenseLines::FoldIncomeLines(const i_reportarray& numfarms, bool showAverage)
{
    for (TMbWfIncomeLine& line : income) {
        if (IsCatchAll(line.histtype))
            continue;
        const bool crop = line.histtype >= 1 && line.histtype <= 1000;
        if (!crop || AllPositiveAveragesSmall(line.the_data, numfarms))
            if (TMbWfIncomeLine* target = FirstIncomeLine(IncomeCatchAll(line.histtype)))
                FoldCells(line.the_data, target->the_data);
    }
    for (const auto& [fromCode, toCode] : kIncomePairs) {
        for (TMbWfIncomeLine& from : income) {
            if (from.histtype != fromCode)
                continue;
            TMbWfIncomeLine* to = IncomeLine(toCode, from.IsOrganic);
            if (!to)
                to = FirstIncomeLine(toCode);
            if (to)
                FoldCells(from.the_data, to->the_data);
        }
    }
    int lines = kIncomeLineCountBase;
    for (const TMbWfIncomeLine& line : income)
        if ((showAverage && line.the_data[kAllFarmsColumn] != 0) || TestedValue(line.the_data, false) != 0)
            ++lines;
    return lines;
}

int TIncomeExpenseLines::FoldExpenseLines(const i_reportarray& numfarms, bool showAverage)
{
    if (TMbWfExpenseLine* misc = LastExpenseLine(kMiscExpense)) {
        for (TMbWfExpenseLine& line : expense)
            if (&line != misc && AllPositiveAveragesSmall(line.the_data, numfarms))
                FoldCells(line.the_data, misc->the_data);
    }
    for (const auto& [fromCode, toCode] : kExpensePairs) {
        TMbWfExpenseLine* from = FirstExpenseLine(fromCode);
        TMbWfExpenseLine* to = FirstExpenseLine(toCode);
        if (from && to)
            FoldCells(from->the_data, to->the_data);
    }
    int lines = kExpenseLineCountBase;
    for (const TMbWfExpenseLine& line : expense)
        if (!ExpenseLineIsEmpty(line, showAverage))
            ++lines;
    return lines;
}

std::vector<TMbWfLineRow> TIncomeExpenseLines::IncomeRows(bool showAverage,
                                                          const std::function<QString(int, bool)>& cropName,
                                                          const std::function<QString(int)>& incomeDesc)
{
    const QString indent = QStringLiteral("  ");
    std::vector<TMbWfLineRow> rows;
    bool cropOtherWritten = false;
    for (TMbWfIncomeLine& line : income) {
        if (TestedValue(line.the_data, showAverage) == 0)
            continue;
        const int code = line.histtype;
        if (code < 2000) {
            const QString name = cropName(code, line.IsOrganic);
            if (name.isEmpty()) {
                if (TMbWfIncomeLine* other = FirstIncomeLine(kCropOther))
                    FoldCells(line.the_data, other->the_data);
                continue;
            }
            rows.push_back({indent + name, line.the_data});
            continue;
        }
        if (!cropOtherWritten) {
            cropOtherWritten = true;
            const TMbWfIncomeLine* other = FirstIncomeLine(kCropOther);
            if (other && AnyCellPositive(other->the_data))
                rows.push_back({indent + incomeDesc(kCropOther), other->the_data});
        }
        if (code == kMarketChannels) {
            if (AnyCellPositive(line.the_data))
                rows.push_back({indent + QStringLiteral("Other market channel sales"), line.the_data});
        } else if (code > 4000 && code < 20000 && code != kCropOther && code != kOtherIncome) {
            const QString desc = incomeDesc(code);
            if (desc.isEmpty()) {
                if (TMbWfIncomeLine* other = FirstIncomeLine(kOtherIncome))
                    FoldCells(line.the_data, other->the_data);
                continue;
            }
            rows.push_back({indent + desc, line.the_data});
        }
    }
    if (const TMbWfIncomeLine* other = FirstIncomeLine(kOtherIncome); other && other->the_data[kAllFarmsColumn] != 0)
        rows.push_back({indent + incomeDesc(kOtherIncome), other->the_data});
    return rows;
}

QString TIncomeExpenseLines::ExpenseLineLabel(size_t index, bool showAverage) const
{
    const TMbWfExpenseLine& line = expense[index];
    const int part = line.histcode % 10;
    if (part != 1 && part != 2)
        return line.exp_name;
    const int group = line.histcode - part;
    for (size_t other = 0; other < expense.size(); ++other) {
        if (other == index || expense[other].histcode - expense[other].histcode % 10 != group)
            continue;
        if (!ExpenseLineIsEmpty(expense[other], showAverage))
            return (part == 1 ? QStringLiteral("Crop ") : QStringLiteral("Livestock ")) +
                LowerFirstLetter(line.exp_name);
    }
    return line.exp_name;
}

std::vector<TMbWfLineRow> TIncomeExpenseLines::ExpenseRows(bool showAverage) const
{
    std::vector<TMbWfLineRow> rows;
    for (size_t index = 0; index < expense.size(); ++index)
        if (!ExpenseLineIsEmpty(expense[index], showAverage))
            rows.push_back({QStringLiteral("  ") + ExpenseLineLabel(index, showAverage), expense[index].the_data});
    return rows;
}
