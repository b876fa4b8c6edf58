// The item lists of the open database: income and expense codes with their
// class encodings, prefixes and stop rules, crops organic first, feeds three
// rows a pair, livestock enterprises with their labels and flags, value-added
// and market-channel enterprises and expenses.
#include "rankingdb/tests/run_time_test_environment.h"

#include "rankingdb/tools/database_file_text_routines.h"

namespace {

// Here each test writes just the rows its list needs, so the expected codes can be worked out from
// the few lines above them.
class ItemListsTest : public RunTimeDatasetsTestBase
{
protected:
    // Type 0 is an analysis, which the item lists read. Another type can be passed to show that
    // its rows are left out.
    QString farmYear(int analysisType = 0) { return fixture.addFarmYear({2012, analysisType}); }
};

} // namespace

// An expense class is folded into the code: 0 for whole farm, 1 for crops and 2 for livestock is
// added to it, so 5200 becomes 5201 and 5202. Anything that looks up a description must take the
// class off again.
TEST_F(ItemListsTest, FarmIncomeAndExpenseCodesByClass)
{
    const QString fy = farmYear();
    const QString plan = farmYear(5);
    for (int code : {1010, 4901, 4950, 1020})
        fixture.addIncome(fy, code);
    fixture.addIncome(fy, 1030, 1); // another kind of sale
    fixture.addIncome(plan, 1040);  // not an analysis
    // 5000 is both crop-specific and whole-farm, 5100 only crop-specific,
    // 5200 both livestock- and crop-specific; user-added codes end a section.
    for (const auto& [code, type] : QList<std::pair<int, int>>{
             {5000, 1}, {5000, 0}, {5100, 1}, {5200, 2}, {5200, 1}, {6600, 0}, {6700, 0}, {6800, 1}})
        fixture.addFarmExpense(fy, code, type);
    TdmVelmorDbClient& c = open();

    // 4901 and 4950 are merged into one row, 4910, which takes the description of 4901. 1030 is
    // missing for its kind of sale and 1040 because its farm-year is a plan.
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsFarmInc(), "HistoricCode"), QList<int>({1010, 1020, 4910}));
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsFarmInc(), "DisplayOrder"), QList<int>({1, 2, 3}));
    c.ItemLists().RTcdsFarmInc()->Last();
    EXPECT_EQ(text(c.ItemLists().RTcdsFarmInc(), "DisplayDescription"), setup().GetIncomeDesc(4901));
    EXPECT_EQ(integer(c.ItemLists().RTcdsFarmInc(), "ReportType"), 2);
    EXPECT_TRUE(flag(c.ItemLists().RTcdsFarmInc(), "UseInVelmorGrid"));
    EXPECT_FALSE(flag(c.ItemLists().RTcdsFarmInc(), "SortAscending"));

    TClientDataSet* expenses = c.ItemLists().RTcdsFarmExp();
    // The crop class comes first, then livestock, then whole farm, with ascending codes inside a
    // class. In the whole-farm section 6600 appears as 6510 and ends it, so 6700 is not listed;
    // 6800 does the same for crops as 6511.
    EXPECT_EQ(intsOf(expenses, "HistoricCode"), QList<int>({5001, 5101, 5201, 6511, 5202, 5000, 6510}));
    EXPECT_EQ(intsOf(expenses, "DisplayOrder"), QList<int>({1, 2, 3, 4, 5, 6, 7}));
    // The class prefix is added where the same code occurs in more than one class. 5100 is used by
    // crops alone and has none, and the whole-farm row of 5000 keeps the plain description.
    EXPECT_EQ(columnOf(expenses, "DisplayDescription"),
              QStringList({QStringLiteral("Crop ") + setup().GetExpenseDesc(5000), setup().GetExpenseDesc(5100),
                           QStringLiteral("Crop ") + setup().GetExpenseDesc(5200), setup().GetExpenseDesc(6800),
                           QStringLiteral("Lvst ") + setup().GetExpenseDesc(5200), setup().GetExpenseDesc(5000),
                           setup().GetExpenseDesc(6600)}));
    expenses->First();
    EXPECT_TRUE(flag(expenses, "SortAscending"));
    // Column titles come from the description's last words.
    QString t1, t2, t3;
    // The call passes t3 ahead of t2, so the two must not be swapped back into numerical order.
    // The stored titles are also cut to ten characters.
    SplitIntoColumnTitles(text(expenses, "DisplayDescription"), false, t1, t3, t2);
    EXPECT_EQ(text(expenses, "ColTitle3"), t3.left(10));
    EXPECT_EQ(text(expenses, "ColTitle2"), t2.left(10));
}

// Enterprise expenses are encoded by table: direct costs add 1 and overhead adds 2, so 5030
// becomes 5031 in one list and 5032 in the other.
TEST_F(ItemListsTest, EnterpriseExpensesSkipInterestAndDepreciationAndStopAtTheFirstUserCode)
{
    const QString fy = farmYear();
    const QString crop = fixture.addCrop(fy, {});
    for (int code : {5030, 6480, 6490, 6501, 6600, 6700})
        fixture.addCropExpense(crop, code, false);
    fixture.addCropExpense(crop, 5030, true);
    const QString channel = fixture.addMarketChannel(fy, 10);
    fixture.addMarketChannelExpense(channel, 5060, false);
    TdmVelmorDbClient& c = open();

    // 6480 and 6490 are skipped without ending the walk. The three codes from 6501 on leave a
    // single row, 6511.
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsCropDirExp(), "HistoricCode"), QList<int>({5031, 6511}));
    c.ItemLists().RTcdsCropDirExp()->First();
    EXPECT_EQ(integer(c.ItemLists().RTcdsCropDirExp(), "ReportType"), 3);
    EXPECT_EQ(integer(c.ItemLists().RTcdsCropDirExp(), "DecimalPlaces"), 2);
    EXPECT_EQ(integer(c.ItemLists().RTcdsCropDirExp(), "DivisorCode"), 1);
    EXPECT_TRUE(flag(c.ItemLists().RTcdsCropDirExp(), "DivideMe"));
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsCropOvhExp(), "HistoricCode"), QList<int>({5032}));
    c.ItemLists().RTcdsCropOvhExp()->First();
    EXPECT_EQ(text(c.ItemLists().RTcdsCropOvhExp(), "DisplayDescription"),
              QStringLiteral("Ovhd - ") + setup().GetExpenseDesc(5030));

    // The market channel list encodes its codes like the crop list, 5060 as 5061, but has its own
    // report type and shows whole amounts that are not divided.
    c.ItemLists().RTcdsMktChDirExp()->First();
    EXPECT_EQ(integer(c.ItemLists().RTcdsMktChDirExp(), "HistoricCode"), 5061);
    EXPECT_EQ(integer(c.ItemLists().RTcdsMktChDirExp(), "ReportType"), 101);
    EXPECT_EQ(integer(c.ItemLists().RTcdsMktChDirExp(), "DecimalPlaces"), 0);
    EXPECT_FALSE(flag(c.ItemLists().RTcdsMktChDirExp(), "DivideMe"));
    EXPECT_TRUE(c.ItemLists().RTcdsMktChOvhExp()->IsEmpty());
}

// The code lists step from one code in use to the next: rows without a code
// or class between them must neither end the walk nor enter the list.
TEST_F(ItemListsTest, CodesBesideRowsWithoutCodeOrClassAreAllFound)
{
    const QString fy = farmYear();
    // Class 9 is a placeholder that the update below turns into NULL. The rows stand before,
    // between and after good ones, so that the walk meets them in different places.
    for (const auto& [code, type] :
         QList<std::pair<int, int>>{{5000, 9}, {5000, 1}, {5000, 0}, {5100, 9}, {5300, 2}, {5300, 9}})
        fixture.addFarmExpense(fy, code, type);
    fixture.exec(QStringLiteral("update FM_FMEXP set TypeOfExpense = NULL where TypeOfExpense = 9"));
    const QString crop = fixture.addCrop(fy, {});
    // Code 1 serves as the placeholder here. 5060 is written twice and out of order to show that
    // the walk lists a code once and sorted.
    for (int code : {1, 5060, 1, 5030, 5060})
        fixture.addCropExpense(crop, code, false);
    fixture.exec(QStringLiteral("update CP_DIREX set ExpenseHistoricCode = NULL where ExpenseHistoricCode = 1"));
    TdmVelmorDbClient& c = open();

    // 5100 has no row with a class and so does not appear. 5000 still has two real classes, which
    // is why its crop row keeps the prefix.
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsFarmExp(), "HistoricCode"), QList<int>({5001, 5302, 5000}));
    EXPECT_EQ(columnOf(c.ItemLists().RTcdsFarmExp(), "DisplayDescription").first(),
              QStringLiteral("Crop ") + setup().GetExpenseDesc(5000));
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsCropDirExp(), "HistoricCode"), QList<int>({5031, 5061}));
}

// The crop, previous-crop and feed lists share the rule that the first user-added code ends the
// list, but each applies it to its own codes.
TEST_F(ItemListsTest, CropsOrganicFirstAndFeedsInThreeRows)
{
    const QString fy = farmYear();
    fixture.addCrop(fy, {125, false, 432});
    fixture.addCrop(fy, {125, true, 10});
    fixture.addCrop(fy, {432});
    fixture.addCrop(fy, {200, false, -1, 1});    // deleted from reports
    fixture.addCrop(fy, {210, false, -1, 0, 0}); // not an enterprise analysis
    fixture.addCrop(fy, {900, false, 950});
    fixture.addCrop(fy, {950});
    const QString herd = fixture.addLivestock(fy, {});
    fixture.addFeed(herd, 10, false);
    fixture.addFeed(herd, 10, true);
    fixture.addFeed(herd, 900, false);
    fixture.addFeed(herd, 950, false);
    TdmVelmorDbClient& c = open();

    TClientDataSet* crops = c.ItemLists().RTcdsCrops();
    // 200 is marked as deleted and 210 is not an enterprise analysis. 900 is the first user-added
    // code and ends the list, so 950 is missing.
    EXPECT_EQ(intsOf(crops, "iHistoricCode"), QList<int>({125, 125, 432, 900}));
    EXPECT_EQ(columnOf(crops, "bIsOrganic"), QStringList({"True", "False", "False", "False"}));
    crops->First();
    EXPECT_EQ(text(crops, "sDescription"), setup().CropNameFromHistCode(125, true, 0));
    EXPECT_EQ(text(crops, "sDBUnit"), setup().GetCropUnitName(setup().GetCropEntUnitCode(125)));
    EXPECT_EQ(integer(crops, "iContractCode"), -1);
    EXPECT_EQ(text(crops, "sLvInfoGuidNorm"), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));

    // 950 is listed here because 900 is nobody's previous crop, which makes 950 the first
    // user-added code of this list.
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsPrevCrops(), "iHistoricCode"), QList<int>({10, 432, 950}));
    c.ItemLists().RTcdsPrevCrops()->First();
    EXPECT_EQ(text(c.ItemLists().RTcdsPrevCrops(), "sDescription"), setup().GetCropEntDesc(10));

    TClientDataSet* feeds = c.ItemLists().RTcdsFeeds();
    const QString organic = setup().CropNameFromHistCode(10, true, 0);
    const QString plain = setup().CropNameFromHistCode(10, false, 0);
    // Each feed gives a row for value, quantity and value per unit, and the organic form of a crop
    // comes before the plain one. Five pairs would make fifteen rows; here three pairs make nine.
    EXPECT_EQ(columnOf(feeds, "DisplayDescription"),
              QStringList({organic + " Fed (Val)", organic + " Fed (Qnty)", organic + " Fed (Val/Unit)",
                           plain + " Fed (Val)", plain + " Fed (Qnty)", plain + " Fed (Val/Unit)",
                           setup().CropNameFromHistCode(900, false, 0) + " Fed (Val)",
                           setup().CropNameFromHistCode(900, false, 0) + " Fed (Qnty)",
                           setup().CropNameFromHistCode(900, false, 0) + " Fed (Val/Unit)"}));
    EXPECT_EQ(intsOf(feeds, "DisplayOrder"), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(intsOf(feeds, "DataType"), QList<int>({10, 11, 12, 10, 11, 12, 10, 11, 12}));
    // Value and quantity are divided in a report; the value per unit is already a ratio and must
    // not be divided again.
    EXPECT_EQ(columnOf(feeds, "DivideMe").mid(0, 3), QStringList({"True", "True", "False"}));
    // The flag is not set on the organic rows either. In this list the description is what tells
    // them from the plain ones.
    EXPECT_FALSE(columnOf(feeds, "bIsOrganic").contains(QStringLiteral("True")));
    feeds->First();
    EXPECT_EQ(integer(feeds, "ReportType"), 4);
    EXPECT_EQ(integer(feeds, "HistoricCode"), 10);
}

// A livestock row stands for a code together with its contract: -1 for the owner's own animals, 0
// for the contractor and 1 for the grower. Farm rows that agree in both are folded, and their
// genders and shares are gathered into flags.
TEST_F(ItemListsTest, LivestockEnterprisesWithLabelsGendersAndShares)
{
    const QString fy = farmYear();
    fixture.addLivestock(fy, {101, -1, 0});
    fixture.addLivestock(fy, {101, -1, 1, true});
    fixture.addLivestock(fy, {2140, 0});
    fixture.addLivestock(fy, {2140, 1});
    fixture.addLivestock(fy, {2140, -1, 1});
    fixture.addLivestock(fy, {3600});
    fixture.addLivestock(fy, {3700});
    TdmVelmorDbClient& c = open();

    TClientDataSet* herds = c.ItemLists().RTcdsLvstEnt();
    // Seven farm rows give five: the two of 101 are folded, and 3700 is cut off after 3600. The
    // own animals of 2140 come before its contracts although they were written last.
    EXPECT_EQ(intsOf(herds, "iHistoricCode"), QList<int>({101, 2140, 2140, 2140, 3600}));
    EXPECT_EQ(intsOf(herds, "iContractCode"), QList<int>({-1, -1, 0, 1, -1}));
    EXPECT_EQ(columnOf(herds, "sDescription"),
              QStringList({"Dairy and Replacement Heifers", setup().GetLvstEntDesc(2140),
                           setup().GetLvstEntDesc(2140) + " - Contractor",
                           setup().GetLvstEntDesc(2140) + " - Contract Grower", setup().GetLvstEntDesc(3600)}));

    // The dairy herd takes the dairy enterprise's unit, labels and lists.
    herds->First();
    EXPECT_EQ(text(herds, "sDBUnit"), setup().GetLvstEntBudgetUnitDesc(2420));
    EXPECT_EQ(text(herds, "sLvInfoGuidNorm"), setup().GetLvstEntOthInfoGuid(2420));
    QString a1, b1, a2, b2;
    setup().GetOutputDivisorLabels(2420, -1, false, a1, b1, a2, b2);
    EXPECT_EQ(text(herds, "sDivisor1"), (a1 + " " + b1).trimmed());
    EXPECT_EQ(text(herds, "sDivisor2"), (a2 + " " + b2).trimmed());
    EXPECT_EQ(flag(herds, "bDiv1Available"), !(a1 + b1).isEmpty());
    // The flags combine both rows of 101, one female and one male, of which just the second is
    // shared.
    EXPECT_TRUE(flag(herds, "bLvstHasFemales"));
    EXPECT_TRUE(flag(herds, "bLvstHasMales"));
    EXPECT_TRUE(flag(herds, "bLvstHasShares"));

    // Finishing under contract takes its carcass option from the contractee
    // list, which has no carcass sales; the own list has them.
    const auto labels = [](int contract, bool carcass) {
        QString a, b, x, y;
        setup().GetOutputDivisorLabels(2140, contract, carcass, a, b, x, y);
        return (a + " " + b).trimmed();
    };
    // The carcass option must change the label for own animals. If the two labels were equal, the
    // checks below would pass whichever option the list had used.
    ASSERT_NE(labels(-1, true), labels(-1, false));
    // The code alone would match three rows, so the contract has to be part of the key.
    ASSERT_TRUE(herds->Locate(QStringLiteral("iHistoricCode;iContractCode"), QVariantList{2140, 1}));
    EXPECT_EQ(text(herds, "sDivisor1"), labels(1, false));
    EXPECT_EQ(text(herds, "sLvInfoGuidCtee"), setup().GetLvstEntContracteeGuid(2140));
    ASSERT_TRUE(herds->Locate(QStringLiteral("iHistoricCode;iContractCode"), QVariantList{2140, -1}));
    EXPECT_EQ(text(herds, "sDivisor1"), labels(-1, true));
    // The one farm row with this code and contract is male, so neither the female nor the shares
    // flag may be set.
    EXPECT_TRUE(flag(herds, "bLvstHasMales"));
    EXPECT_FALSE(flag(herds, "bLvstHasFemales"));
    EXPECT_FALSE(flag(herds, "bLvstHasShares"));
}

// The names come from the master lists, not from the setup data that describes crops and
// livestock.
TEST_F(ItemListsTest, ValueAddedAndMarketChannelEnterprisesByTheirMasterListNames)
{
    const QString fy = farmYear();
    for (int code : {10, 20})
        fixture.addValueAdded(fy, code);
    fixture.addMarketChannel(fy, 20);
    fixture.addMarketChannel(fy, 10);
    fixture.addMarketChannel(fy, 10);
    TdmVelmorDbClient& c = open();
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsVaddEnt(), "iHistoricCode"), QList<int>({10, 20}));
    EXPECT_EQ(columnOf(c.ItemLists().RTcdsVaddEnt(), "sDescription"),
              QStringList({lists().GetVaddEntDesc(10), lists().GetVaddEntDesc(20)}));
    // 20 was written first and 10 twice; the list is sorted and has one row per code.
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsMktChEnt(), "iHistoricCode"), QList<int>({10, 20}));
    c.ItemLists().RTcdsMktChEnt()->First();
    EXPECT_EQ(text(c.ItemLists().RTcdsMktChEnt(), "sDescription"), lists().GetMktChEntDesc(10));
}
