// Which measures a grid reads from its main selection and which from a side
// query, and where the side queries' rows land.
#include <gtest/gtest.h>

#include "core/vm_decl.h"
#include "rankingdb/client/report_option_codes.h"
#include "reports/grid/grid_measure_kinds.h"

namespace {

// Builds measure records from a code and a description, asks GridMeasureKindOf for their kind
// under a given grid type, and compares the answer with a table. The same code can change kind
// with the grid type or with its description, so each row of the table names all three. A second
// test checks the functions that fold ranges of codes into one and those that turn item numbers
// into column codes. The tests share no state, and the records carry no data beyond the code and
// description set here.
TReportVarRec measure(int code, const char* description = "")
{
    TReportVarRec var;
    var.HistoricCode = code;
    var.DisplayDescription = QString::fromUtf8(description);
    return var;
}

TEST(GridMeasureKinds, KindsByGridType)
{
    using K = GridMeasureKind;
    namespace T = ReportTypeCode;
    // kUserAddedItemCode shows why the type belongs in the key: it is Feed for livestock but Price
    // for feed fed. Type 19 stands for a type with no measures, so even 107, a main measure of the
    // farm grid, gets None.
    const struct
    {
        int type;
        int code;
        const char* description;
        K kind;
    } cases[] = {
        {T::GridFarm, 4500, "", K::Income},
        {T::GridFarm, 6512, "", K::Expense},
        {T::GridFarm, kRepairsTotalCode, "", K::Expense},
        {T::GridFarm, 107, "", K::Main},
        {T::GridFarm, 29010, "", K::Main},
        {T::GridCrop, 40090, "", K::Main},
        {T::GridCrop, 61999, "", K::Main},
        {T::GridCrop, 5031, "Seed", K::DirectExpense},
        {T::GridCrop, 5032, "Seed Ovhd", K::OverheadExpense},
        // The overhead test is case-sensitive.
        {T::GridCrop, 5032, "Seed OVHD", K::DirectExpense},
        {T::GridCrop, kOverheadRepairsTotalCode, "Repairs Ovhd", K::OverheadExpense},
        {T::GridLivestock, 50080, "", K::Main},
        {T::GridLivestock, kUserAddedItemCode, "", K::Feed},
        {T::GridLivestock, 5031, "", K::DirectExpense},
        {T::GridLivestock, kDirectRepairsTotalCode, "", K::DirectExpense},
        // The column of items 0 to 9 is not a measure of no kind.
        {T::GridLivestock, kFirstOtherItemColumn, "", K::OtherItem},
        {T::GridLivestock, 55110, "", K::OtherItem},
        {T::GridValueAdded, 80060, "", K::Main},
        {T::GridValueAdded, 70000, "", K::Main},
        {T::GridValueAdded, 5032, "Fuel Ovhd", K::OverheadExpense},
        {T::GridMarketChannel, 70010, "", K::Main},
        {T::GridCropPrices, 123, "", K::Price},
        {T::GridFeedFed, kUserAddedItemCode, "", K::Price},
        {19, 107, "", K::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.code << " " << c.description);
        EXPECT_EQ(GridMeasureKindOf(c.type, measure(c.code, c.description)), c.kind);
    }
}

TEST(GridMeasureKinds, FoldsAndColumns)
{
    EXPECT_EQ(FoldIncomeCode(4950), kUserAddedIncomeCode);
    EXPECT_EQ(FoldIncomeCode(4500), 4500);
    // The fold of 7000 is therefore 6510, one below the expected 6511.
    EXPECT_EQ(FoldExpenseCode(7000) + 1, 6511);
    EXPECT_EQ(FoldItemCode(810), kUserAddedItemCode);
    EXPECT_EQ(FoldItemCode(800), 800);
    for (int code : {5780, 5790, 5800, 5820, 5830})
        EXPECT_TRUE(IsRepairCode(code)) << code;
    // 5810 lies between the repair codes 5800 and 5820, so a plain range test in IsRepairCode
    // would fail here.
    EXPECT_FALSE(IsRepairCode(5810));
    // Items share a column by tens: 103 and 107 both land in 55110, and 110 starts the next
    // column, 55120.
    EXPECT_EQ(OtherItemColumnCode(103), 55110);
    EXPECT_EQ(OtherItemColumnCode(107), 55110);
    EXPECT_EQ(OtherItemColumnCode(110), 55120);
    EXPECT_EQ(OtherItemColumnCode(5), kFirstOtherItemColumn);
}

} // namespace
