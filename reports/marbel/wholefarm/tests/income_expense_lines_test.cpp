// The income and expenses page's lines: what each income and expense row
// feeds, what folds into the catch-all lines, and the labels written.
#include <QStringList>
#include <gtest/gtest.h>

#include "reports/marbel/wholefarm/vm_mb_wf_income_expense_rep_seg.h"

namespace {

using Lines = TIncomeExpenseLines;
// Income and expense rows are put into a line list, small or unlisted lines are folded into
// catch-all lines, and the rows to print are then read back with their labels. Income lines come
// into being as rows are added, while expense lines must first be built from the setup list by
// BuildExpenseLines. Folding takes the farm counts per column, because smallness is judged per
// farm, and it zeroes a folded line instead of removing it. The row functions run last; some tests
// skip the fold to see labelling alone.
constexpr size_t kAll = kAllFarmsColumn;

// Gives every column the same farm count, the all-farms column included; a test with several
// columns in use has to correct that one itself.
i_reportarray Farms(int count)
{
    i_reportarray farms{};
    farms.fill(count);
    return farms;
}

// Stands in for the crop name lookup. Code 777 has no name, which lets a test see where an unnamed
// crop's money goes.
QString CropName(int code, bool organic)
{
    if (code == 777)
        return {};
    return QStringLiteral("Crop%1").arg(code) + (organic ? QStringLiteral(", Organic") : QString());
}

QString IncomeDesc(int code)
{
    return code == 4140 ? QString() : QStringLiteral("Income%1").arg(code);
}

// Organic and conventional sales of one crop are separate lines, so the code alone does not
// identify a line. The pointer refers into lines.income, and a folded line is still found, with
// zeros.
const TMbWfIncomeLine* Line(const Lines& lines, int code, bool organic = false)
{
    for (const TMbWfIncomeLine& line : lines.income)
        if (line.histtype == code && line.IsOrganic == organic)
            return &line;
    return nullptr;
}

TEST(IncomeLinesTest, SmallCropLinesFoldIntoOtherCrops)
{
    // One farm per column: 99.99 stays small, 100 in one column keeps the line.
    Lines lines;
    lines.AddIncomeRow(100, false, 6, 99.99, 1);
    lines.AddIncomeRow(100, false, 6, 99.99, 2);
    lines.AddIncomeRow(200, false, 6, 99.99, 1);
    lines.AddIncomeRow(200, false, 6, 100, 2);
    lines.AddIncomeRow(300, false, 6, -500, 1);
    i_reportarray farms = Farms(1);
    // Crop 100 totals 199.98 over both columns; divided by 2 farms that is 99.99, still under 100.
    // A count of 1 here would make the total look large.
    farms[kAll] = 2;
    lines.FoldIncomeLines(farms, true);
    EXPECT_EQ(Line(lines, 100)->the_data[kAll], 0);
    EXPECT_DOUBLE_EQ(Line(lines, 200)->the_data[kAll], 199.99);
    EXPECT_EQ(Line(lines, 300)->the_data[kAll], 0);
    // Crops 100 and 300 fold: 199.98 - 500 = -300.02. The -500 is folded despite its size, since a
    // negative amount does not reach the limit of 100.
    EXPECT_DOUBLE_EQ(Line(lines, Lines::kCropOther)->the_data[kAll], 2 * 99.99 - 500);
}

// Each amount is 5,000, far above the 100 limit, so these lines move because of their code and not
// because they are small. The last three codes are first translated by MapIncomeCode, as a caller
// would do before adding the row.
TEST(IncomeLinesTest, NonCropCodesEndInTheirCatchAll)
{
    struct Case
    {
        int code;
        int catchAll;
    };
    const Case cases[] = {{2100, Lines::kLivestockOther},
                          {20500, Lines::kMarketChannels},
                          {5000, Lines::kOtherIncome},
                          {1500, Lines::kCropOther},
                          {2000, Lines::kOtherIncome},
                          {4500, Lines::kOtherIncome},
                          {Lines::MapIncomeCode(3600), Lines::kLivestockOther},
                          {Lines::MapIncomeCode(950), Lines::kCropOther},
                          {Lines::MapIncomeCode(1850), Lines::kCropOther}};
    for (const Case& c : cases) {
        Lines lines;
        lines.AddIncomeRow(c.code, false, 0, 5000, 1);
        lines.FoldIncomeLines(Farms(1), true);
        EXPECT_EQ(Line(lines, c.catchAll)->the_data[0], 5000) << c.code;
    }
}

TEST(IncomeLinesTest, OrganicSalesKeepTheirOwnLine)
{
    Lines lines;
    lines.AddIncomeRow(100, false, 6, 30000, 1);
    lines.AddIncomeRow(100, true, 6, 20000, 1);
    lines.FoldIncomeLines(Farms(1), true);
    const auto rows = lines.IncomeRows(true, CropName, IncomeDesc);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].label, QStringLiteral("  Crop100"));
    EXPECT_EQ(rows[0].cells[kAll], 30000);
    EXPECT_EQ(rows[1].label, QStringLiteral("  Crop100, Organic"));
    EXPECT_EQ(rows[1].cells[kAll], 20000);
}

// Crop 128 moves into 125, giving 5,000 + 5,000 = 10,000. A pair whose target line is absent
// leaves its money where it is, so nothing is created or lost.
TEST(IncomeLinesTest, FixedPairsMoveOnlyIntoExistingLines)
{
    Lines lines;
    lines.AddIncomeRow(128, false, 6, 5000, 1);
    lines.AddIncomeRow(125, false, 6, 5000, 1);
    lines.AddIncomeRow(594, false, 6, 5000, 1); // 127 absent: stays
    lines.FoldIncomeLines(Farms(1), true);
    EXPECT_EQ(Line(lines, 125)->the_data[0], 10000);
    EXPECT_EQ(Line(lines, 128)->the_data[0], 0);
    EXPECT_EQ(Line(lines, 594)->the_data[0], 5000);
}

// Without a fold, IncomeRows itself redirects lines that have no label. Crop 777 gives its 4,000
// to the 4030 row, and 4140 adds its 300 to the 200 already on 4360, making 500. The market
// channel line has a fixed label and does not use IncomeDesc.
TEST(IncomeLinesTest, WrittenRowsAndTheirLabels)
{
    Lines lines;
    lines.AddIncomeRow(100, false, 6, 30000, 1);
    lines.AddIncomeRow(777, false, 6, 4000, 1); // no name: into 4030
    lines.AddIncomeRow(4140, false, 0, 300, 1); // no description: into 4360 (unfolded here)
    lines.AddIncomeRow(Lines::kMarketChannels, false, 0, 700, 1);
    lines.AddIncomeRow(Lines::kOtherIncome, false, 0, 200, 1);
    const auto rows = lines.IncomeRows(false, CropName, IncomeDesc);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].label, QStringLiteral("  Crop100"));
    EXPECT_EQ(rows[1].label, QStringLiteral("  Income4030"));
    EXPECT_EQ(rows[1].cells[0], 4000);
    EXPECT_EQ(rows[2].label, QStringLiteral("  Other market channel sales"));
    EXPECT_EQ(rows[3].label, QStringLiteral("  Income4360"));
    EXPECT_EQ(rows[3].cells[kAll], 500);
}

// The sign rule is tied to the other-crops line: -300 there yields no row, while the livestock
// catch-all prints as usual.
TEST(IncomeLinesTest, NegativeOtherCropsLineIsNotWritten)
{
    Lines lines;
    lines.AddIncomeRow(Lines::kCropOther, false, 0, -300, 1);
    lines.AddIncomeRow(Lines::kLivestockOther, false, 0, 300, 1);
    const auto rows = lines.IncomeRows(true, CropName, IncomeDesc);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, QStringLiteral("  Income4090"));
}

// Leaving out 6290 lets a test check that the builder supplies the line itself.
std::vector<TMbWfSetupExpense> SetupExpenses(bool withMisc = true)
{
    std::vector<TMbWfSetupExpense> setup = {{5320, QStringLiteral("Seed")},
                                            {5780, QStringLiteral("Mach repairs")},
                                            {5790, QStringLiteral("Bldg repairs")},
                                            {5850, QStringLiteral("Legal")},
                                            {6100, QStringLiteral("4-H dues")}};
    if (withMisc)
        setup.push_back({6290, QStringLiteral("Miscellaneous")});
    return setup;
}

// Returns -1 when no line has the code, which no expected amount equals, so a missing line fails
// the comparison and is not mistaken for an empty one.
double LineSum(const Lines& lines, int code)
{
    for (const TMbWfExpenseLine& line : lines.expense)
        if (line.histcode == code)
            return line.the_data[kAll];
    return -1;
}

// Six setup entries give three blocks of six, 18 lines. The crop copy has the setup code plus 1
// and the livestock copy plus 2, so 5320 appears as 5321 at index 0, 5322 at index 6 and 5320 at
// index 12.
TEST(ExpenseLinesTest, ListOrderIsCropThenLivestockThenWholeFarm)
{
    Lines lines;
    lines.BuildExpenseLines(SetupExpenses(), QStringLiteral("Other"));
    ASSERT_EQ(lines.expense.size(), 18u);
    EXPECT_EQ(lines.expense[0].histcode, 5321);
    EXPECT_EQ(lines.expense[6].histcode, 5322);
    EXPECT_EQ(lines.expense[12].histcode, 5320);
    EXPECT_EQ(lines.expense[17].histcode, 6290);
}

TEST(ExpenseLinesTest, RowsFindTheirLine)
{
    struct Case
    {
        const char* what;
        int code, type;
        bool group;
        int line;
    };
    const Case cases[] = {
        {"crop part", 5790, 1, false, 5791},        {"grouped repairs", 5790, 1, true, 5780},
        {"grouped livestock", 5790, 2, true, 5780}, {"rounded down", 6293, 0, false, 6290},
        {"no line", 7123, 0, false, 6290},          {"whole farm", 6100, 0, false, 6100},
    };
    for (const Case& c : cases) {
        Lines lines;
        lines.BuildExpenseLines(SetupExpenses(), QStringLiteral("Other"));
        lines.AddExpenseRow(c.code, c.type, 250, 1, c.group);
        EXPECT_EQ(LineSum(lines, c.line), 250) << c.what;
    }
    Lines lines;
    lines.BuildExpenseLines(SetupExpenses(), QStringLiteral("Other"));
    // Code 5850 is dropped altogether, although the setup list has a line for it; it must not
    // reach the miscellaneous line either.
    lines.AddExpenseRow(5850, 0, 250, 1, false);
    for (const TMbWfExpenseLine& line : lines.expense)
        EXPECT_EQ(line.the_data[kAll], 0) << line.histcode;
}

TEST(ExpenseLinesTest, MissingMiscLineIsAddedSoNothingIsLost)
{
    Lines lines;
    lines.BuildExpenseLines(SetupExpenses(false), QStringLiteral("Other"));
    EXPECT_EQ(lines.expense.back().histcode, Lines::kMiscExpense);
    EXPECT_EQ(lines.expense.back().exp_name, QStringLiteral("Other"));
    lines.AddExpenseRow(7123, 0, 50, 1, false);
    // The 50 is below the limit of 100, yet it must survive, because the catch-all line is not
    // itself folded away.
    lines.FoldExpenseLines(Farms(1), true);
    EXPECT_EQ(LineSum(lines, Lines::kMiscExpense), 50);
}

TEST(ExpenseLinesTest, SmallLinesFoldIntoMiscellaneous)
{
    Lines lines;
    lines.BuildExpenseLines(SetupExpenses(), QStringLiteral("Other"));
    lines.AddExpenseRow(5320, 0, 99, 1, false);
    lines.AddExpenseRow(5780, 0, 100, 1, false);
    const int count = lines.FoldExpenseLines(Farms(1), true);
    EXPECT_EQ(LineSum(lines, 5320), 0);
    EXPECT_EQ(LineSum(lines, 5780), 100);
    EXPECT_EQ(LineSum(lines, 6290), 99);
    // The fold returns a line count: 38 plus the two expense lines still holding money, 5780 and
    // 6290.
    EXPECT_EQ(count, 38 + 2);
}

// A prefix appears when more than one of a code's three lines holds money: 5320 has crop and
// whole-farm amounts, 6100 has crop and livestock. After a prefix "Seed" becomes "seed", but the H
// in "4-H" stays capital. Rows keep the list order, so the whole-farm "Seed" comes last.
TEST(ExpenseLinesTest, CropAndLivestockPrefixes)
{
    Lines lines;
    lines.BuildExpenseLines(SetupExpenses(), QStringLiteral("Other"));
    lines.AddExpenseRow(5320, 1, 500, 1, false);
    lines.AddExpenseRow(5320, 0, 500, 1, false);
    lines.AddExpenseRow(6100, 1, 500, 1, false);
    lines.AddExpenseRow(6100, 2, 500, 1, false);
    lines.AddExpenseRow(5790, 1, 500, 1, false); // alone: plain name
    auto rows = lines.ExpenseRows(true);
    QStringList labels;
    for (const TMbWfLineRow& row : rows)
        labels << row.label;
    EXPECT_EQ(
        labels,
        (QStringList{QStringLiteral("  Crop seed"), QStringLiteral("  Bldg repairs"), QStringLiteral("  Crop 4-H dues"),
                     QStringLiteral("  Livestock 4-H dues"), QStringLiteral("  Seed")}));
}

// The whole-farm line holds 500 and -500 in two columns, so its total is 0. It then counts as
// empty: it gets no row, and the crop line needs no prefix to be told apart from it.
TEST(ExpenseLinesTest, CancelledSumsGiveNoPrefixWithoutAverage)
{
    Lines lines;
    lines.BuildExpenseLines(SetupExpenses(), QStringLiteral("Other"));
    lines.AddExpenseRow(5320, 1, 500, 1, false);
    lines.AddExpenseRow(5320, 0, 500, 1, false);
    lines.AddExpenseRow(5320, 0, -500, 2, false);
    const auto rows = lines.ExpenseRows(false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, QStringLiteral("  Seed"));
}

} // namespace
