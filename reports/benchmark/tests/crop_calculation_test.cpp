// The crop enterprise benchmark on hand-written enterprises of one crop:
// enterprise measures (with the zero rule of some measures and the
// highlighted enterprise's weighted value), expense measures read from the
// flat expense tables (repairs summed), the limit on expense lines and the
// option text.
#include <gtest/gtest.h>

#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/tests/bench_test_support.h"

namespace {

constexpr int kCrop = 125;

class CropBenchmark : public BenchTestBase
{
protected:
    // Enterprise i of n: NormalAcres 10 i, NetReturn 5 i (0 for the third),
    // ValuePerUnit 2, direct expenses 5210 = i, repairs 5780 = 1 and
    // 5800 = 2 on every enterprise, overhead 6100 = 3.
    void addEnterprises(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const QString farm = fixture.addFarmYear({.year = kBenchYear});
            const QString crop = fixture.addCrop(farm, {.code = kCrop});
            enterprises << crop;
            fixture.exec(QStringLiteral("update CP_GENIN set NormalAcres = ?, NetReturn = ?, ValuePerUnit = 2, "
                                        "Yield = 1, CropTenureCode = 1, CropType = 1 where CP_GENIN_Guid = ?"),
                         {10.0 * i, i == 3 ? 0.0 : 5.0 * i, crop});
            fixture.exec(QStringLiteral("insert into CP_DIREX_Flat (Cp_Direx_Flat_Guid, CP_GENIN_Guid, \"5210\", "
                                        "\"5780\", \"5800\") values (?, ?, ?, 1, 2)"),
                         {newKey(), crop, double(i)});
            fixture.exec(QStringLiteral("insert into CP_OVHEX_Flat (Cp_Ovhex_Flat_Guid, CP_GENIN_Guid, \"6100\") "
                                        "values (?, ?, 3)"),
                         {newKey(), crop});
        }
    }
    void openCrop()
    {
        openBench(BenchCode::Crop);
        client->RunTimeOptions().CurrRankRepOptions().iEntHistCode = kCrop;
        state.repControlData.iMinimumFarms = 0;
    }
    QStringList enterprises;
};

TEST_F(CropBenchmark, EnterpriseAndExpenseMeasures)
{
    addEnterprises(12);
    openCrop();
    addMeasure({"CP_GENIN", "NetReturn", 41080, 0, false, "Net return (not zero)"});
    addMeasure({"CP_GENIN", "ValuePerUnit", 41030, 0, false, "Value per unit"});
    addMeasure({"CP_DIREX", "", 5211, 1, true, "Seed", 2});
    addMeasure({"CP_DIREX", "", BenchCode::RepairsDirect, 1, true, "Repairs", 2});
    addMeasure({"CP_OVHEX", "", 6102, 2, true, "Interest", 3});
    addMeasure({"CP_OVHEX", "", 5032, 2, true, "Nothing here", 3});
    // The highlighted enterprise's value weighs by its acres.
    setControl("UseCropAveForThermo", false);
    client->RunTimeOptions().CurrRankRepOptions().iHLightCode = 2;
    client->RunTimeOptions().CurrRankRepOptions().sHLightEntID = enterprises[4];
    client->RunTimeOptions().CurrRankRepOptions().tlThermoVarList->at(0)->iWgtAveTypeCode = 1;
    ASSERT_TRUE(calculate()) << messages.texts().join('\n').toStdString();

    EXPECT_EQ(line(41080)->iGroupCount, 11);
    EXPECT_DOUBLE_EQ(line(41080)->dGroupValue, (5.0 * 78 - 15.0) / 11);
    EXPECT_DOUBLE_EQ(line(41080)->dFarmValue, 25.0);
    EXPECT_GT(line(41080)->iFarmDecile, 0);
    EXPECT_EQ(line(41030)->iGroupCount, 12);
    EXPECT_EQ(lines().iTotalEnterprises, 12);
    EXPECT_EQ(line(5211)->iGroupCount, 12);
    EXPECT_DOUBLE_EQ(line(5211)->dGroupValue, 6.5);
    // Repairs: 5780 + 5800 of each enterprise.
    EXPECT_DOUBLE_EQ(line(BenchCode::RepairsDirect)->dGroupValue, 3.0);
    EXPECT_DOUBLE_EQ(line(6102)->dGroupValue, 3.0);
    EXPECT_EQ(line(5032)->iGroupCount, 0);
    EXPECT_EQ(lines().sOneLineOptsDesc.left(4), QString::number(kBenchYear));
}

TEST_F(CropBenchmark, WithoutShowAllExpensesAtMost23ExpenseLinesStay)
{
    addEnterprises(12);
    // Seed (5210) on 9 enterprises, repairs code 5780 on all 12.
    fixture.exec(QStringLiteral("update CP_DIREX_Flat set \"5210\" = 0 where CP_GENIN_Guid in (?, ?, ?)"),
                 {enterprises[0], enterprises[1], enterprises[2]});
    openCrop();
    addMeasure({"CP_GENIN", "ValuePerUnit", 41030, 0, false, "Value per unit"});
    for (int k = 0; k < 8; ++k)
        addMeasure({"CP_DIREX", "", 5211, 1, true, "Seed", 2});
    for (int k = 0; k < 22; ++k)
        addMeasure({"CP_DIREX", "", 5781, 1, true, "Machine hire", 2});
    ASSERT_TRUE(calculate()) << messages.texts().join('\n').toStdString();
    // The seven smallest lines below the first line's 12 enterprises go,
    // the first of equal ones first.
    ASSERT_EQ(lines().iTotalLines(), 24);
    EXPECT_EQ(lines().Line(2)->iLineCode, 5211);
    EXPECT_EQ(lines().Line(2)->iGroupCount, 9);
    EXPECT_EQ(lines().Line(3)->iLineCode, 5781);

    client->RunTimeOptions().CurrRankRepOptions().bShowAllExpenses = true;
    ASSERT_TRUE(calculate());
    EXPECT_EQ(lines().iTotalLines(), 31);
}

TEST_F(CropBenchmark, TooFewEnterprisesIsNotEnoughData)
{
    addEnterprises(9);
    openCrop();
    addMeasure({"CP_GENIN", "ValuePerUnit", 41030, 0, false, "Value per unit"});
    EXPECT_FALSE(calculate());
    EXPECT_EQ(messages.texts(), QStringList{kBenchNotEnoughData});
}

} // namespace
