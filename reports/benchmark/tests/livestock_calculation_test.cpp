// The livestock enterprise benchmark on hand-written enterprises of one
// livestock code: the five phases (enterprise measures, feed value or
// quantity, direct expenses with repairs summed, other outputs whose total
// is 0 dropped), line codes, the report title and the option text, and the
// genders of breed-and-finish enterprises.
#include <gtest/gtest.h>

#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/tests/bench_test_support.h"

namespace {

constexpr int kLivestock = 2420;

class LivestockBenchmark : public BenchTestBase
{
protected:
    // Enterprise i of n: 10 i head, net return 100 i, feed 3010 of quantity
    // i and value 2 i, direct expenses 5780 = 25 and 5790 = 25 (repairs),
    // 6100 = 25, other output 4510 = i and 4520 = 0.
    void addEnterprises(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const QString farm = fixture.addFarmYear({.year = kBenchYear});
            const QString lv = fixture.addLivestock(farm, {.code = kLivestock});
            enterprises << lv;
            fixture.exec(QStringLiteral("update LV_GENIN set PerHeadOrUnitDivisor = ?, CopDivisor = 1, "
                                        "NetReturnForEnterprise = ? where LV_GENIN_Guid = ?"),
                         {10.0 * i, 100.0 * i, lv});
            fixture.exec(QStringLiteral("insert into LV_FDEXP (LV_FDEXP_Guid, LV_GENIN_Guid, FeedCode, FeedQuantity, "
                                        "FeedValue) values (?, ?, 3010, ?, ?)"),
                         {newKey(), lv, double(i), 2.0 * i});
            for (int code : {5780, 5790, 6100})
                fixture.addLivestockExpense(lv, code, false);
            for (const auto& [item, value] : {std::pair{4510, double(i)}, std::pair{4520, 0.0}})
                fixture.exec(QStringLiteral("insert into LV_OTH_O (LV_OTH_O_Guid, LV_GENIN_Guid, ItemHistoricCode, "
                                            "ItemValue) values (?, ?, ?, ?)"),
                             {newKey(), lv, item, value});
        }
    }
    void openLivestock(int code = kLivestock)
    {
        openBench(BenchCode::Livestock);
        database->SetCurrentRepCode(code);
        client->RunTimeOptions().CurrRankRepOptions().iEntHistCode = code;
        client->RunTimeOptions().CurrRankRepOptions().iLvstContractCode = -1;
        client->RunTimeOptions().CurrRankRepOptions().iLvstDivCode = 2;
        client->RunTimeOptions().CurrRankRepOptions().iLvstShareCode = -1;
        state.repControlData.iMinimumFarms = 0;
        state.repControlData.userlvsthistcode = code;
        state.repControlData.userlvstdivisor = 2;
        state.repControlData.userlvstContractCode = -1;
    }
    QStringList enterprises;
};

TEST_F(LivestockBenchmark, FivePhases)
{
    addEnterprises(12);
    openLivestock();
    addMeasure({"LV_GENIN", "NetReturnForEnterprise", 51010, 0, false, "Net return"});
    addMeasure({"LV_FDEXP", "", 3010, 1, true, "Feed value", 4});
    addMeasure({"LV_FDEXP", "", 3010, 0, true, "Feed quantity", 4});
    addMeasure({"LV_DIREX", "", 6100, 1, true, "Vet", 2});
    addMeasure({"LV_DIREX", "", BenchCode::RepairsDirect, 1, true, "Repairs", 2});
    addMeasure({"LV_Oth_O", "", 61510, 0, false, "Cull sales", 7});
    addMeasure({"LV_Oth_O", "", 61520, 0, false, "Nothing sold", 7});
    setControl("UseCropAveForThermo", false);
    client->RunTimeOptions().CurrRankRepOptions().iHLightCode = 2;
    client->RunTimeOptions().CurrRankRepOptions().sHLightEntID = enterprises[1];
    ASSERT_TRUE(calculate()) << messages.texts().join('\n').toStdString();

    EXPECT_EQ(lines().iTotalEnterprises, 12);
    EXPECT_DOUBLE_EQ(line(51010)->dGroupValue, 650.0);
    EXPECT_DOUBLE_EQ(line(51010)->dFarmValue, 200.0);
    // Feed: the value for variable type 1, else the quantity; lines of the
    // expense phases carry code + type.
    ASSERT_EQ(lines().Line(2)->iLineCode, 3010);
    EXPECT_DOUBLE_EQ(lines().Line(2)->dGroupValue, 13.0);
    EXPECT_DOUBLE_EQ(lines().Line(3)->dGroupValue, 6.5);
    // The highlighted enterprise's feed value per head: 4 / 20.
    EXPECT_DOUBLE_EQ(lines().Line(2)->dFarmValue, 0.2);
    EXPECT_DOUBLE_EQ(line(6101)->dGroupValue, 25.0);
    EXPECT_DOUBLE_EQ(line(BenchCode::RepairsDirect)->dGroupValue, 50.0);
    EXPECT_DOUBLE_EQ(line(61510)->dGroupTotal, 78.0);
    // An other output whose total is 0 is dropped although 12 have it.
    for (int n = 1; n <= lines().iTotalLines(); ++n)
        EXPECT_NE(lines().Line(n)->iLineCode, 61520);
    // Share code -1 ("All Shared") restricts nothing: no "; Filtered".
    EXPECT_EQ(lines().sOneLineOptsDesc.right(6), QStringLiteral("; %1").arg(kBenchYear));
    EXPECT_FALSE(output->sCurrReportTitle.isEmpty());
}

TEST_F(LivestockBenchmark, TitlesAndOptionText)
{
    openLivestock();
    EXPECT_EQ(TVmBenchRepCalculations::LivestockReportTitle(&setup(), 12180, 1),
              QStringLiteral("All Beef Finish Calves (Contract Grower)"));
    EXPECT_EQ(TVmBenchRepCalculations::LivestockReportTitle(&setup(), 101, 0),
              QStringLiteral("Dairy and Repl Heifers (Contractor)"));
    EXPECT_EQ(TVmBenchRepCalculations::LivestockReportTitle(&setup(), 3520, -1), QStringLiteral("Other Livestock"));
    EXPECT_FALSE(TVmBenchRepCalculations::LivestockReportTitle(&setup(), 2420, -1).contains(QChar(0xFF)));
}

// Farm-years with 10 heifers (gender 0) and 100 steers (gender 1) of one
// code, "Female" and the size group up to 50 head chosen: a breed-and-finish
// enterprise sums the chosen gender only, so its farm-years stay; another
// sums both and none is left.  The genders are named for the enterprise.
TEST_F(LivestockBenchmark, BreedAndFinishGendersNameAndSizeTheSummedView)
{
    struct Case
    {
        int code;
        int enterprises;
        QStringList labels;
    };
    const Case cases[] = {
        {2220, 12, {QStringLiteral("Heifers"), QStringLiteral("Steers"), kBenchNoAnswer}},
        {kLivestock, 0, {QString(), QString(), kBenchNoAnswer}},
    };
    for (int i = 1; i <= 12; ++i) {
        const QString farm = fixture.addFarmYear({.year = kBenchYear});
        for (const Case& c : cases)
            for (const auto& [gender, head] : {std::pair{0, 10.0}, std::pair{1, 100.0}}) {
                const QString lv = fixture.addLivestock(farm, {.code = c.code, .genderType = gender});
                fixture.exec(QStringLiteral("update LV_GENIN set PerHeadOrUnitDivisor = ?, CopDivisor = 1, "
                                            "NetReturnForEnterprise = ? where LV_GENIN_Guid = ?"),
                             {head, 10.0 * i, lv});
            }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        openLivestock(c.code);
        TClientDataSet* genders = client->RunTimeOptions().RTcdsRepOptLvGender();
        // The row after "All" that selects this gender.
        const auto toGender = [&](int gender) {
            genders->First();
            for (genders->Next(); !genders->Eof(); genders->Next())
                if (genders->FieldByName(QStringLiteral("LeftValue"))->AsInteger() == gender)
                    return true;
            return false;
        };
        genders->First();
        genders->Edit();
        genders->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
        genders->Post();
        ASSERT_TRUE(toGender(0));
        genders->Edit();
        genders->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
        genders->Post();
        tickGroup(client->RunTimeOptions().RTcdsRepOptLvEntSize(), 0, 50);
        addMeasure({"LV_GENIN", "NetReturnForEnterprise", 51010, 0, false, "Net return"});
        const bool ran = calculate();
        EXPECT_EQ(ran, c.enterprises > 0) << messages.texts().join('\n').toStdString();
        if (ran) {
            EXPECT_EQ(line(51010)->iGroupCount, c.enterprises);
        }
        QStringList labels;
        for (int gender : {0, 1, -1}) {
            ASSERT_TRUE(toGender(gender));
            labels << genders->FieldByName(QStringLiteral("SubCategoryDesc2"))->AsString();
        }
        EXPECT_EQ(labels, c.labels);
        calculations.reset();
        output.reset();
        database.reset();
    }
}

} // namespace
