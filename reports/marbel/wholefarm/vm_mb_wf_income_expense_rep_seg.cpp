/*
 * Builds a cash farm income statement per report column from one statement record per farm and
 * from single income and expense rows. ZeroSums lays out the expense lines from the setup table,
 * while income lines come into being as their rows arrive. When all is added, Derive shifts the
 * owner wages, folds small lines into catch-alls and only then makes the printable rows, because
 * labels and the dropping of empty lines depend on the folded cells. Folding adds a line's cells
 * to another line and zeroes the source, so the sum over the lines is kept. PageRows merely lays
 * out what Derive left.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_income_expense_rep_seg.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/dm_ld_set_file_client.h"
#include "core/general_utilities.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

namespace {

constexpr int kIgnoredExpense = 5850;
constexpr int kRepairGroup = 5780;
// With grouping on, these codes share the line of kRepairGroup instead of having one for each part
// of the farm.
constexpr int kGroupedRepairs[] = {5790, 5800, 5820, 5830};
// An average per farm below this is small; exactly 100 is not.
constexpr double kSmallAverage = 100;
// The two line counts start from these bases, and each line with an amount adds one.
constexpr int kIncomeLineCountBase = 11;
constexpr int kExpenseLineCountBase = 38;

// Each pair folds the line of the first code into the line of the second. No target is also a
// source, so the order of the pairs does not change where an amount ends up.
constexpr std::pair<int, int> kIncomePairs[] = {
    {128, 125}, {581, 125}, {593, 125}, {594, 127},  {631, 127},  {433, 432},  {588, 432}, {589, 432},
    {590, 432}, {27, 26},   {592, 26},  {224, 669},  {231, 669},  {235, 669},  {236, 669}, {595, 210},
    {256, 210}, {451, 450}, {584, 450}, {601, 450},  {598, 351},  {606, 150},  {138, 137}, {391, 387},
    {467, 464}, {688, 701}, {602, 488}, {444, 4030}, {611, 4030}, {443, 4030}, {801, 4030}};
// Expense codes carry the part of the farm in their last digit, so {6101, 6100} and {6102, 6100}
// gather the parts of code 6100 in one line.
constexpr std::pair<int, int> kExpensePairs[] = {{5612, 5632}, {5291, 6291}, {5812, 5810}, {6101, 6100}, {6102, 6100},
                                                 {6111, 6110}, {6112, 6110}, {5811, 5810}, {5812, 5810}, {6292, 5342}};

using Lines = TIncomeExpenseLines;

bool inRange(int code, int first, int last)
{
    return code >= first && code <= last;
}

bool IsCatchAll(int code)
{
    return code == TIncomeExpenseLines::kCropOther || code == TIncomeExpenseLines::kLivestockOther ||
        code == TIncomeExpenseLines::kOtherIncome || code == TIncomeExpenseLines::kMarketChannels;
}

// The catch-all a folded income line goes to.
int IncomeCatchAll(int code)
{
    // The tests run from crops through livestock to market channels, and whatever is left falls to
    // other income, so every code gets a catch-all.
    if (code < Lines::kCropIncomesBelow)
        return TIncomeExpenseLines::kCropOther;
    if (inRange(code, Lines::kFirstLivestockIncome, Lines::kLastLivestockIncome))
        return TIncomeExpenseLines::kLivestockOther;
    if (inRange(code, Lines::kFirstMarketChannel, Lines::kLastMarketChannel))
        return TIncomeExpenseLines::kMarketChannels;
    return TIncomeExpenseLines::kOtherIncome;
}

bool AnyCellPositive(const r_reportarray& cells)
{
    // A line whose cells are all zero or negative gives false and is not printed by the callers
    // that ask here.
    for (double value : cells)
        if (value > 0)
            return true;
    return false;
}

void AddCells(const r_reportarray& from, r_reportarray& to)
{
    // This takes in the all-farms cell too, which is summed beside the columns and not worked out
    // from them.
    for (size_t cell = 0; cell < from.size(); ++cell)
        to[cell] += from[cell];
}

// An upper-case ASCII letter made lower case; anything else kept.
QString LowerFirstLetter(QString name)
{
    // The test for an empty name must come first, since name[0] needs a character to look at.
    if (!name.isEmpty() && name[0] >= QLatin1Char('A') && name[0] <= QLatin1Char('Z'))
        name[0] = name[0].toLower();
    return name;
}

} // namespace

void FoldCells(r_reportarray& from, r_reportarray& to)
{
    // Folding a line into itself would double its cells and then zero them, losing the amount.
    if (&from == &to)
        return;
    AddCells(from, to);
    // Clearing the source keeps the amount from counting in both lines.
    from.fill(0);
}

bool AllPositiveAveragesSmall(const r_reportarray& cells, const i_reportarray& numfarms)
{
    // Only a positive cell can keep a line. A sum of 900 over 10 farms averages 90 and is small,
    // while 1000 over 10 farms averages 100 and keeps the line. A line without any positive cell
    // counts as small.
    for (size_t cell = 0; cell < cells.size(); ++cell)
        if (cells[cell] > 0 && SafeDivide(cells[cell], numfarms[cell]) >= kSmallAverage)
            return false;
    return true;
}

int TIncomeExpenseLines::MapIncomeCode(int code)
{
    // The other-crop codes come in two blocks, the second one kOtherCropRepeat higher. Both
    // collapse to the first code, so these crops do not get a line for each code.
    if (inRange(code, kOtherCrop, kLastOtherCrop) ||
        inRange(code, kOtherCrop + kOtherCropRepeat, kLastOtherCrop + kOtherCropRepeat))
        return kOtherCrop;
    // User-added livestock goes straight to the livestock catch-all and has no line of its own.
    if (inRange(code, kFirstUserAddedLivestock, kLastLivestockIncome))
        return kLivestockOther;
    return code;
}

void TIncomeExpenseLines::BuildExpenseLines(const std::vector<TMbWfSetupExpense>& setup, const QString& miscName)
{
    expense.clear();
    // The part is the outer loop, so all crop lines come first, then livestock, then whole farm,
    // each in setup order. AddExpenseRow takes the first match in this order, and the page prints
    // in it.
    for (int part : {kCropPart, kLivestockPart, kWholeFarmPart})
        for (const TMbWfSetupExpense& row : setup)
            expense.push_back({row.description, row.code + part, {}});
    // Rows and small lines without a line of their own need a 6290 line.
    if (!FirstExpenseLine(kMiscExpense))
        expense.push_back({miscName, kMiscExpense, {}});
}

TMbWfIncomeLine* TIncomeExpenseLines::IncomeLine(int code, bool organic)
{
    // Code and organic flag must both match. A null result makes AddIncomeRow insert a new line.
    for (TMbWfIncomeLine& line : income)
        if (line.histtype == code && line.IsOrganic == organic)
            return &line;
    return nullptr;
}

TMbWfIncomeLine* TIncomeExpenseLines::FirstIncomeLine(int code)
{
    // The organic flag is ignored, and of several lines with the code the first in the list is
    // taken.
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
    // The search runs to the end, so of several lines with the code the last is returned.
    // FoldExpenseLines collects the small lines there.
    TMbWfExpenseLine* last = nullptr;
    for (TMbWfExpenseLine& line : expense)
        if (line.histcode == code)
            last = &line;
    return last;
}

void TIncomeExpenseLines::AddIncomeRow(int code, bool organic, int unit, double value, int column)
{
    // The catch-alls are put in with the first row. Without any income rows the list stays empty,
    // which is why the folding code checks its targets for null.
    if (income.empty())
        for (int catchAll : {kCropOther, kLivestockOther, kOtherIncome, kMarketChannels})
            income.push_back({catchAll, false, 0, {}});
    // Organic and conventional sales of a crop are lines of their own;
    // the catch-alls take both.
    TMbWfIncomeLine* line = IsCatchAll(code) ? FirstIncomeLine(code) : IncomeLine(code, organic);
    if (!line) {
        // The new line goes before the first line with a higher code, so 125 lands between 26 and
        // 210. Equal codes are passed over, which keeps the organic and conventional line of a
        // crop next to each other.
        auto at = income.begin();
        while (at != income.end() && at->histtype <= code)
            ++at;
        // The unit comes from the row that creates the line; later rows add only their value.
        line = &*income.insert(at, {code, organic, unit, {}});
    }
    ForColumnAndAll(column, [&](size_t cell) { line->the_data[cell] += value; });
}

void TIncomeExpenseLines::AddExpenseRow(int code, int expType, double value, int column, bool groupRepairs)
{
    // Such a row is dropped altogether and does not reach the miscellaneous line either.
    if (code == kIgnoredExpense)
        return;
    const bool grouped = groupRepairs &&
        std::find(std::begin(kGroupedRepairs), std::end(kGroupedRepairs), code) != std::end(kGroupedRepairs);
    // A grouped repair leaves out its type, so crop and livestock repairs meet in 5780. Other
    // codes take the type as last digit: 5610 with type 2 gives 5612.
    const int lineCode = grouped ? kRepairGroup : code + expType;
    // For 5612 this is 5610. The loop accepts a line with either code and stops at the first one
    // in list order, so the exact code has no precedence over the rounded one.
    const int roundedCode = lineCode - lineCode % 10;
    TMbWfExpenseLine* target = nullptr;
    for (TMbWfExpenseLine& line : expense) {
        if (line.histcode == lineCode || (lineCode % 10 != 0 && line.histcode == roundedCode)) {
            target = &line;
            break;
        }
    }
    // A row without a line goes to the miscellaneous line, so its amount still shows among the
    // expenses.
    if (!target)
        target = FirstExpenseLine(kMiscExpense);
    if (!target)
        return;
    ForColumnAndAll(column, [&](size_t cell) { target->the_data[cell] += value; });
}

double TIncomeExpenseLines::TestedValue(const r_reportarray& cells, bool showAverage)
{
    // With the average column shown, the all-farms cell decides whether a line has an amount.
    // Without it only the report columns count, so farms placed in none of them cannot bring up a
    // line.
    if (showAverage)
        return cells[kAllFarmsColumn];
    return std::accumulate(cells.begin(), cells.begin() + kReportColumns, 0.0);
}

int TIncomeExpenseLines::FoldIncomeLines(const i_reportarray& numfarms, bool showAverage)
{
    for (TMbWfIncomeLine& line : income) {
        if (IsCatchAll(line.histtype))
            continue;
        // Lines outside the crop range are folded whatever their size; a crop line is folded only
        // when it is small in every column. A line whose catch-all is not in the list keeps its
        // cells.
        const bool crop = inRange(line.histtype, 1, kLastCropLine);
        if (!crop || AllPositiveAveragesSmall(line.the_data, numfarms))
            if (TMbWfIncomeLine* target = FirstIncomeLine(IncomeCatchAll(line.histtype)))
                FoldCells(line.the_data, target->the_data);
    }
    for (const auto& [fromCode, toCode] : kIncomePairs) {
        // The code may have an organic and a conventional line, so each is folded by itself. It
        // goes to the target line with the same flag or, failing that, to the first line with the
        // target code.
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
    // With the average column shown, a line counts when either its all-farms cell or the total of
    // its report columns is not zero; otherwise only the total matters.
    for (const TMbWfIncomeLine& line : income)
        if ((showAverage && line.the_data[kAllFarmsColumn] != 0) || TestedValue(line.the_data, false) != 0)
            ++lines;
    return lines;
}

int TIncomeExpenseLines::FoldExpenseLines(const i_reportarray& numfarms, bool showAverage)
{
    // The miscellaneous line is skipped because it receives the others, and it stays however small
    // it is. Without such a line nothing is folded here.
    if (TMbWfExpenseLine* misc = LastExpenseLine(kMiscExpense)) {
        for (TMbWfExpenseLine& line : expense)
            if (&line != misc && AllPositiveAveragesSmall(line.the_data, numfarms))
                FoldCells(line.the_data, misc->the_data);
    }
    // The pairs come after the test for small lines, so each line was judged by its own amount
    // before any merging.
    for (const auto& [fromCode, toCode] : kExpensePairs) {
        TMbWfExpenseLine* from = FirstExpenseLine(fromCode);
        TMbWfExpenseLine* to = FirstExpenseLine(toCode);
        // If either line is absent, the source keeps its amount and its own line.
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
        // Lines emptied by folding drop out here, as do lines whose tested value is zero.
        if (TestedValue(line.the_data, showAverage) == 0)
            continue;
        const int code = line.histtype;
        if (code < kCropIncomesBelow) {
            const QString name = cropName(code, line.IsOrganic);
            if (name.isEmpty()) {
                // A crop without a name would print a blank label, so its cells go to the crop
                // catch-all. That one is written at the first line with an amount past the crops,
                // after these cells have arrived.
                if (TMbWfIncomeLine* other = FirstIncomeLine(kCropOther))
                    FoldCells(line.the_data, other->the_data);
                continue;
            }
            rows.push_back({indent + name, line.the_data});
            continue;
        }
        // The flag makes sure the crop catch-all is written once. Its own line can be the one that
        // sets this off when no other line past the crops has an amount.
        if (!cropOtherWritten) {
            cropOtherWritten = true;
            const TMbWfIncomeLine* other = FirstIncomeLine(kCropOther);
            if (other && AnyCellPositive(other->the_data))
                rows.push_back({indent + incomeDesc(kCropOther), other->the_data});
        }
        if (code == kMarketChannels) {
            // This line has a fixed label and needs no lookup of its description.
            if (AnyCellPositive(line.the_data))
                rows.push_back({indent + QStringLiteral("Other market channel sales"), line.the_data});
        } else if (code > kFarmIncomesAbove && code < kFarmIncomesBelow && code != kCropOther && code != kOtherIncome) {
            // The condition keeps out the crop catch-all and other income, which are written
            // separately and would otherwise print twice.
            const QString desc = incomeDesc(code);
            if (desc.isEmpty()) {
                if (TMbWfIncomeLine* other = FirstIncomeLine(kOtherIncome))
                    FoldCells(line.the_data, other->the_data);
                continue;
            }
            rows.push_back({indent + desc, line.the_data});
        }
    }
    // Other income comes last so that it holds the lines without a description folded in by the
    // loop. It is tested on the all-farms cell whether or not the average column is shown.
    if (const TMbWfIncomeLine* other = FirstIncomeLine(kOtherIncome); other && other->the_data[kAllFarmsColumn] != 0)
        rows.push_back({indent + incomeDesc(kOtherIncome), other->the_data});
    return rows;
}

QString TIncomeExpenseLines::ExpenseLineLabel(size_t index, bool showAverage) const
{
    const TMbWfExpenseLine& line = expense[index];
    // Only a crop or livestock line can get a prefix; lines of the whole farm keep their setup
    // name.
    const int part = line.histcode % 10;
    if (part != kCropPart && part != kLivestockPart)
        return line.exp_name;
    const int group = line.histcode - part;
    // A prefix is needed only when another line of the same code has an amount. With 5611 and 5612
    // both filled, "Seed" on 5611 becomes "Crop seed"; with 5611 alone it stays "Seed".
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
    // Labels depend on which other lines are empty, so the rows have to be made after
    // FoldExpenseLines.
    for (size_t index = 0; index < expense.size(); ++index)
        if (!ExpenseLineIsEmpty(expense[index], showAverage))
            rows.push_back({QStringLiteral("  ") + ExpenseLineLabel(index, showAverage), expense[index].the_data});
    return rows;
}

// ---- the segment

namespace {

using F = TMbWfIncomeStatementFarm;
using Seg = TVmMb_Wf_IncomeExpense_RepSeg;
// Statement sums with the field that feeds each (growing crops go to other
// current assets).
struct StatementField
{
    // ReadFarm and AddFarm both walk this table, so the column read, the member it fills and the
    // sum it feeds are tied together in one entry.
    const char* column;
    double F::*member;
    int sum;
};
// Two entries may feed one sum: growing crops of 300 and other current assets of 200 make 500 in
// the same row. The owner wages have no printed row and are there for Derive.
constexpr StatementField kStatementFields[] = {
    {"GrossFarmIncomeCash", &F::GrossFmIncCash, Seg::dbGrossFmIncCash},
    {"OperatingExpenseCash", &F::OperExpCash, Seg::dbOperExpCash},
    {"NetCashFarmIncome", &F::NetCashFmInc, Seg::dbNetCashFmInc},
    {"InvChangeAccountsRec", &F::InvCh_AccountsRec, Seg::dbInvCh_AcctsRec},
    {"InvChangePrepaidExp", &F::InvCh_PrepaidExp, Seg::dbInvCh_Prepaids},
    {"InvChangeGrowingCrops", &F::InvCh_GrowingCrops, Seg::dbInvCh_OtherCurr},
    {"InvChangeHedging", &F::InvCh_Hedging, Seg::dbInvCh_Hedging},
    {"InvChangeOtherCurrent", &F::InvCh_OtherCurr, Seg::dbInvCh_OtherCurr},
    {"InvChangeCropsAndFeed", &F::InvCh_CropsAndFeed, Seg::dbInvCh_CropsFeed},
    {"InvChangeMarketLvst", &F::InvCh_MarketLvst, Seg::dbInvCh_MarketLvst},
    {"InvChangeBreedingLvst", &F::InvCh_BreedingLvst, Seg::dbInvCh_BrdgLvst},
    {"InvChangeOtherCap", &F::InvCh_OtherCap, Seg::dbInvCh_OtherCap},
    {"InvChangeAccountsPay", &F::InvCh_AccountsPay, Seg::dbInvCh_AcctsPay},
    {"InvChangeAccruedInt", &F::InvCh_AccruedInt, Seg::dbInvCh_AccruedInt},
    {"TotalInventoryChange", &F::InvCh_Total, Seg::dbInvCh_Total},
    {"NetOperatingProfit", &F::NetOperProfit, Seg::dbNetOperProfit},
    {"DeprMachAndEquip", &F::Depr_MachAndEquip, Seg::dbDepr_MachAndEq},
    {"DeprTitledVehicles", &F::Depr_TitledVeh, Seg::dbDepr_TitledVeh},
    {"DeprBldgsAndImprov", &F::Depr_BldgAndImprov, Seg::dbDepr_BldgAndImp},
    {"Depreciation", &F::Depreciation, Seg::dbDepreciation},
    {"NetFmIncFromOperations", &F::NfiFromOperations, Seg::dbNfiFromOper},
    {"GainOrLossOnCapitalSales", &F::GainLossOnCapSales, Seg::dbGainLossCapSales},
    {"NetFmIncBeforeExtraordinaryItems", &F::NfiBeforeExItems, Seg::dbNetFarmInc},
    {"OwnersWages", &F::OwnersWages, Seg::dbOwnersWages},
};
// These are positions in the list SortViewPasses returns; position 0 is the statement table.
constexpr int kIncomePass = 1;
constexpr int kExpensePass = 2;

// The rows of the expense part after its lines: label (33 characters),
// statement sum and indent; a title (sum -1) or a spacer (sum -2).
struct StatementRow
{
    const char* label;
    int sum;
    bool indent;
};
// Both marks are negative, so they cannot be mistaken for an index into m_statement.
constexpr int kTitle = -1;
constexpr int kSpacer = -2;
constexpr StatementRow kStatementRows[] = {
    {"Total cash expense               ", Seg::dbOperExpCash, false},
    {"Net cash farm income             ", Seg::dbNetCashFmInc, false},
    {nullptr, kSpacer, false},
    {"Inventory Changes", kTitle, false},
    {"  Prepaids and supplies          ", Seg::dbInvCh_Prepaids, true},
    {"  Accounts receivable            ", Seg::dbInvCh_AcctsRec, true},
    {"  Hedging accounts               ", Seg::dbInvCh_Hedging, true},
    {"  Other current assets           ", Seg::dbInvCh_OtherCurr, true},
    {"  Crops and feed                 ", Seg::dbInvCh_CropsFeed, true},
    {"  Market livestock               ", Seg::dbInvCh_MarketLvst, true},
    {"  Breeding livestock             ", Seg::dbInvCh_BrdgLvst, true},
    {"  Other assets                   ", Seg::dbInvCh_OtherCap, true},
    {"  Accounts payable               ", Seg::dbInvCh_AcctsPay, true},
    {"  Accrued interest               ", Seg::dbInvCh_AccruedInt, true},
    {"Total inventory change           ", Seg::dbInvCh_Total, false},
    {"Net operating profit             ", Seg::dbNetOperProfit, false},
    {nullptr, kSpacer, false},
    {"Depreciation", kTitle, false},
    {"  Machinery and equipment        ", Seg::dbDepr_MachAndEq, true},
    {"  Titled vehicles                ", Seg::dbDepr_TitledVeh, true},
    {"  Buildings and improvements     ", Seg::dbDepr_BldgAndImp, true},
    {"Total depreciation               ", Seg::dbDepreciation, false},
    {nullptr, kSpacer, false},
    {"Net farm income from operations  ", Seg::dbNfiFromOper, false},
    {"Gain or loss on capital sales    ", Seg::dbGainLossCapSales, false},
    {nullptr, kSpacer, false},
    {"Net farm income                  ", Seg::dbNetFarmInc, false},
};

} // namespace

std::vector<TMbSortViewPass> TVmMb_Wf_IncomeExpense_RepSeg::SortViewPasses() const
{
    // The order must agree with kIncomePass and kExpensePass, since AddItemRow tells income from
    // expense rows by the pass number alone.
    return {{{{QStringLiteral("Fm_PrfLq"), QString()}}, true},
            {{{QStringLiteral("Fm_FmInc"), QString()}}, false},
            {{{QStringLiteral("FM_FmExp"), QString()}}, false}};
}

QString TVmMb_Wf_IncomeExpense_RepSeg::PageTitle() const
{
    return wholefarm_texts::kIncomeExpenseTitle;
}

void TVmMb_Wf_IncomeExpense_RepSeg::ZeroSums()
{
    m_statement = {};
    // Fresh lines drop the cells of an earlier run before the expense lines are laid out again.
    m_lines = TIncomeExpenseLines();
    std::vector<TMbWfSetupExpense> setup;
    TVmLocalDatabaseFile* database = Reporter()->VmDbConn();
    TdmLdSetFileClient* setupClient = database ? database->MasterSetupTables() : nullptr;
    // Without a database or an open setup table the list stays empty. BuildExpenseLines then makes
    // just the miscellaneous line, which takes all expense rows that are not ignored.
    if (TClientDataSet* expenses = setupClient ? setupClient->cdsExpense : nullptr; expenses && expenses->Active()) {
        TClientDataSet rows;
        // The clone has a position of its own, so walking it does not move the cursor of the
        // shared setup table.
        rows.CloneCursor(expenses, true);
        for (rows.First(); !rows.Eof(); rows.Next())
            setup.push_back({rows.FieldByName(QStringLiteral("HistoricCode"))->AsInteger(),
                             rows.FieldByName(QStringLiteral("Description"))->AsString()});
    }
    m_lines.BuildExpenseLines(setup, wholefarm_texts::kMiscExpenseLine);
}

bool TVmMb_Wf_IncomeExpense_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    m_farm = F();
    for (const StatementField& field : kStatementFields) {
        // The first column that cannot be read stops the farm and is named to the caller, leaving
        // m_farm partly filled.
        if (!MbReadNumber(rows.Table(0), field.column, m_farm.*(field.member))) {
            *failedColumn = QLatin1String(field.column);
            return false;
        }
    }
    return true;
}

void TVmMb_Wf_IncomeExpense_RepSeg::AddFarm(int column)
{
    // Values are added and not assigned, because several farms and two of the fields can share a
    // sum.
    for (const StatementField& field : kStatementFields)
        MbAdd(m_statement[size_t(field.sum)], column, m_farm.*(field.member));
}

bool TVmMb_Wf_IncomeExpense_RepSeg::AddItemRow(int pass, const TDataSet& row, int column, QString* failedColumn)
{
    double code = 0, value = 0;
    // A row adds nothing when one of its columns cannot be read. A pass that is neither income nor
    // expense is accepted and ignored.
    if (pass == kIncomePass) {
        double organic = 0, unit = 0;
        if (!MbReadColumns(
                row, {{"HistoricCode", &code}, {"IsOrganic", &organic}, {"SaleUnitCode", &unit}, {"Value", &value}},
                failedColumn))
            return false;
        // The code is mapped before the line is looked up, so the codes of one group find the same
        // line.
        m_lines.AddIncomeRow(TIncomeExpenseLines::MapIncomeCode(int(code)), organic != 0, int(unit), value, column);
    } else if (pass == kExpensePass) {
        double type = 0;
        if (!MbReadColumns(row, {{"HistoricCode", &code}, {"TypeOfExpense", &type}, {"Value", &value}}, failedColumn))
            return false;
        m_lines.AddExpenseRow(int(code), int(type), value, column, VmMb_ReportControls.bGroupRepairs);
    }
    return true;
}

void TVmMb_Wf_IncomeExpense_RepSeg::Derive()
{
    const r_reportarray& wages = m_statement[dbOwnersWages];
    for (size_t c = 0; c < 26; ++c) {
        // Owner wages are taken out of expense and put back into the income figures. With expense
        // of 100000, net cash income of 50000 and wages of 20000 these become 80000 and 70000, and
        // both pairs add up to 150000. A second call would shift the wages again.
        m_statement[dbOperExpCash][c] -= wages[c];
        for (int sum : {dbNetCashFmInc, dbNetOperProfit, dbNfiFromOper, dbNetFarmInc})
            m_statement[size_t(sum)][c] += wages[c];
    }
    const bool showAverage = VmMb_ReportControls.showaveragecol;
    // Folding must come before the rows are made, as they show the folded cells.
    m_incomeLineCount = m_lines.FoldIncomeLines(numfarms, showAverage);
    m_expenseLineCount = m_lines.FoldExpenseLines(numfarms, showAverage);
    TVmLocalDatabaseFile* database = Reporter()->VmDbConn();
    TdmLdSetFileClient* setup = database ? database->MasterSetupTables() : nullptr;
    // Without the setup tables crop names come back empty, so all crops end up in the crop
    // catch-all, while other incomes are labelled with their code number.
    m_incomeRows = m_lines.IncomeRows(
        showAverage,
        [&](int code, bool organic) { return setup ? setup->CropNameFromHistCode(code, organic, 0) : QString(); },
        [&](int code) { return setup ? setup->GetIncomeDesc(code) : QString::number(code); });
    m_expenseRows = m_lines.ExpenseRows(showAverage);
}

std::vector<TMbPageRow> TVmMb_Wf_IncomeExpense_RepSeg::PageRows() const
{
    std::vector<TMbPageRow> rows;
    TMbPageRow title = MbSection(QStringLiteral("Cash Farm Income"));
    title.fontSize = 10;
    rows.push_back(title);
    for (const TMbWfLineRow& line : m_incomeRows)
        rows.push_back(MbItem(line.label, line.cells, numfarms, numfarms, 0, true, false, true));
    rows.push_back(
        MbItem(QStringLiteral("Gross Cash Farm Income"), m_statement[dbGrossFmIncCash], numfarms, numfarms, 0, true));
    // The table of the income part is closed before the new page is asked for.
    rows.push_back(MbMarkup(QStringLiteral("</table>")));
    // The count from FoldExpenseLines goes along with the page break, so Derive must have run
    // first.
    rows.push_back(MbNewPage(m_expenseLineCount));
    rows.push_back(MbSection(QStringLiteral("Cash Farm Expense")));
    for (const TMbWfLineRow& line : m_expenseRows)
        rows.push_back(MbItem(line.label, line.cells, numfarms, numfarms, 0, true, false, true));
    for (const StatementRow& r : kStatementRows) {
        // The marks are tested before the sum serves as an index, and the spacer comes first
        // because its label is null.
        if (r.sum == kSpacer)
            rows.push_back(MbSpacer());
        else if (r.sum == kTitle)
            rows.push_back(MbSection(QLatin1String(r.label)));
        else
            rows.push_back(MbItem(QLatin1String(r.label), m_statement[size_t(r.sum)], numfarms, numfarms, 0, true,
                                  false, r.indent));
    }
    return rows;
}
