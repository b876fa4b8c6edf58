// Deletion marks of farm-years and enterprises: what each mark sets, how a
// cover-crop combination carries its combined enterprise along, that report
// queries see the marks, that a key which is no GUID changes nothing, and
// that the please-wait display ends also when an error passes through.
#include <gtest/gtest.h>

#include "core/please_wait_form.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/tests/farm_import_fixture.h"

namespace {

// Crops of one cover-crop combination (group G1): a cover crop, the crop
// grown after it and the combined enterprise; a cover crop without a
// group; a cover crop whose group has no combined enterprise.
enum Crop { CoverCrop, GrownAfter, Combined, Ungrouped, NoCombined };

// Gives each test a loaded ranking database in which the 2012 farm-year has known enterprises
// added: five crops, one livestock, one value-added and one market-channel row, all unmarked. A
// value of Crop is at once the position in the crop table of SetUp, the number in that crop's GUID
// and the text markedCrops reports, so the three must stay in step.
class DeletionMarksTest : public FarmImportTest
{
protected:
    void SetUp() override
    {
        FarmImportTest::SetUp();
        setVelmor(false);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // database without the loaded farm-years.
        ASSERT_EQ(load(generated.files[0], 2000, 0), lrLoadSuccessful);
        farmYear =
            queryValue(ranking(), QStringLiteral("select HdbMainDataId from HdbMainData where Year = 2012")).toString();
        // The first three crops share this group, which is what ties them into one combination.
        const QString group1 = testGuid('9', 1);
        const struct
        {
            int coverCrop, grownAfter, combined;
            QString group;
        } crops[] = {
            {1, 0, 0, group1}, {0, 1, 0, group1}, {0, 0, 1, group1}, {1, 0, 0, QString()}, {1, 0, 0, testGuid('9', 2)}};
        // A crop without a group gets NULL in CombinedGroupGuid instead of an empty string. The
        // row number i goes through crop(), so the order of the array decides which key each kind
        // of crop receives.
        for (int i = 0; i < int(std::size(crops)); ++i)
            ranking().ExecSQL(QStringLiteral("insert into CP_GENIN (CP_GENIN_Guid, HdbMainDataId, CoverCrop, "
                                             "GrownAfterCoverCrop, CombinedWithCoverCrop, CombinedGroupGuid, "
                                             "DeleteEnterprise) values (?, ?, ?, ?, ?, ?, 0)"),
                              {crop(i), farmYear, crops[i].coverCrop, crops[i].grownAfter, crops[i].combined,
                               crops[i].group.isEmpty() ? QVariant() : QVariant(crops[i].group)});
        ranking().ExecSQL(QStringLiteral("insert into LV_GENIN (LV_GENIN_Guid, HdbMainDataId, LivestockHistoricCode, "
                                         "DeleteEnterprise) values (?, ?, 101, 0)"),
                          {livestock, farmYear});
        ranking().ExecSQL(QStringLiteral("insert into VA_GENIN (VA_GENIN_Guid, HdbMainDataId, VaddHistoricCode, "
                                         "DeleteEnterprise) values (?, ?, 70, 0)"),
                          {testGuid('5', 1), farmYear});
        ranking().ExecSQL(QStringLiteral("insert into MC_GENIN (MC_GENIN_Guid, HdbMainDataId, MktChHistoricCode, "
                                         "DeleteEnterprise) values (?, ?, 70010, 0)"),
                          {testGuid('4', 1), farmYear});
    }

    static QString crop(int n) { return testGuid('7', n); }

    // The marked rows of the year's enterprises among the given keys.
    QStringList markedCrops()
    {
        QStringList marked;
        for (int i = CoverCrop; i <= NoCombined; ++i) {
            // The query returns the mark itself and not a number of rows, so an unmarked crop
            // gives 0 and is left out.
            if (count(QStringLiteral("select DeleteEnterprise from CP_GENIN where CP_GENIN_Guid = '%1'").arg(crop(i))))
                marked << QString::number(i);
        }
        return marked;
    }

    int marked(const char* table, const char* mark)
    {
        // Table and column names cannot be bound as SQL parameters, so they are put into the text.
        // The count runs over the whole table, so a mark that strayed to another farm-year would
        // be noticed.
        return count(
            QStringLiteral("select count(*) from %1 where %2 <> 0").arg(QLatin1String(table), QLatin1String(mark)));
    }

    QString farmYear;
    const QString livestock = testGuid('6', 1);
};

} // namespace

TEST_F(DeletionMarksTest, MarksAFarmYearWithAllItsEnterprisesAndUndoesIt)
{
    // Queries of the kind the report builder makes leave marked rows out.
    const QString wholeFarm = QStringLiteral(
        "select count(*) from (Select HdbMainData.OrganizationId, HdbMainData.Year, FM_Begbs.* from HdbMainData, "
        "FM_Begbs where HdbMainData.AnalysisType = 0 and HdbMainData.DeleteData = 0 and HdbMainData.HdbMainDataId = "
        "FM_Begbs.HdbMainDataId order by FM_Begbs.HdbMainDataId)");
    const QString crops = QStringLiteral(
        "select count(*) from HdbMaindata, Cp_Genin where HdbMaindata.HdbMaindataId = Cp_Genin.HdbMaindataId AND "
        "DeleteEnterprise = 0 AND DeleteData = 0");
    // The market-channel grid's selection tests the enterprise's mark only.
    const QString channels = QStringLiteral(
        "select count(*) from MC_GENIN, HDBMAINDATA WHERE (HdbMainData.HdbMainDataId = MC_Genin.HdbMainDataId) AND "
        "(MC_Genin.DeleteEnterprise = 0)");
    // The counts are taken before the first mark is set, and the later expectations are
    // differences from them.
    const int allChannels = count(channels);
    const int farmYears = count(wholeFarm);
    const int allCrops = count(crops);
    const int yearCrops =
        count(QStringLiteral("select count(*) from CP_GENIN where HdbMainDataId = '%1'").arg(farmYear));
    const int yearLivestock =
        count(QStringLiteral("select count(*) from LV_GENIN where HdbMainDataId = '%1'").arg(farmYear));
    const int yearValueAdded =
        count(QStringLiteral("select count(*) from VA_GENIN where HdbMainDataId = '%1'").arg(farmYear));
    const int yearChannels =
        count(QStringLiteral("select count(*) from MC_GENIN where HdbMainDataId = '%1'").arg(farmYear));
    ASSERT_EQ(farmYears, 4);
    // With no such rows in the year, the comparisons after the deletion would hold as 0 equals 0
    // and prove nothing.
    ASSERT_GT(yearValueAdded, 0);
    ASSERT_GT(yearChannels, 0);

    // The second argument selects the kind: 1 is a farm-year, 2 a crop, 3 a livestock and 4 a
    // value-added enterprise. This crop has no group, so exactly one row is marked.
    database->DeleteFarmOrEnt(crop(Ungrouped), 2, true);
    EXPECT_EQ(count(crops), allCrops - 1);

    database->DeleteFarmOrEnt(farmYear, 1, true);
    EXPECT_EQ(marked("HdbMainData", "DeleteData"), 1);
    // The crop marked alone before is one of yearCrops, so it is counted once and the total is the
    // year's number of crops, not one more.
    EXPECT_EQ(marked("CP_GENIN", "DeleteEnterprise"), yearCrops);
    EXPECT_EQ(marked("LV_GENIN", "DeleteEnterprise"), yearLivestock);
    EXPECT_EQ(marked("VA_GENIN", "DeleteEnterprise"), yearValueAdded);
    EXPECT_EQ(marked("MC_GENIN", "DeleteEnterprise"), yearChannels);
    // This query ignores the farm-year's own mark, so its count can only fall if the
    // market-channel rows were marked themselves.
    EXPECT_EQ(count(channels), allChannels - yearChannels);
    EXPECT_EQ(count(wholeFarm), farmYears - 1);
    // The starting point is again allCrops: the crop hidden earlier belongs to this year and must
    // not be subtracted a second time.
    EXPECT_EQ(count(crops), allCrops - yearCrops);

    // Undoing the farm-year clears every mark of it, also the one set alone.
    database->DeleteFarmOrEnt(farmYear, 1, false);
    for (const char* table : {"CP_GENIN", "LV_GENIN", "VA_GENIN", "MC_GENIN"})
        EXPECT_EQ(marked(table, "DeleteEnterprise"), 0) << table;
    EXPECT_EQ(count(channels), allChannels);
    EXPECT_EQ(count(wholeFarm), farmYears);
    EXPECT_EQ(count(crops), allCrops);
    EXPECT_TRUE(state.messages.shown().isEmpty());
}

TEST_F(DeletionMarksTest, CoverCropCombinationCarriesItsCombinedEnterprise)
{
    // Marking either partner takes the combined enterprise along but leaves the other partner
    // alone: the cover crop gives 0 and 2, the crop grown after it 1 and 2. Marking the combined
    // enterprise does not reach back to the partners.
    const struct
    {
        Crop crop;
        QStringList marked;
    } cases[] = {
        {CoverCrop, {QStringLiteral("0"), QStringLiteral("2")}},
        {GrownAfter, {QStringLiteral("1"), QStringLiteral("2")}},
        {Combined, {QStringLiteral("2")}},
        {Ungrouped, {QStringLiteral("3")}},
        {NoCombined, {QStringLiteral("4")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.crop));
        database->DeleteFarmOrEnt(crop(c.crop), 2, true);
        EXPECT_EQ(markedCrops(), c.marked);
        // Unmarking follows the same links as marking. It also leaves the table without marks, so
        // each case starts from the same state.
        database->DeleteFarmOrEnt(crop(c.crop), 2, false);
        EXPECT_TRUE(markedCrops().isEmpty());
    }
    EXPECT_TRUE(state.messages.shown().isEmpty());

    EXPECT_EQ(database->GetTheCombinedCoverCropEntGuid(crop(GrownAfter)), crop(Combined));
    // A group without a combined enterprise gives an empty string and no error, which is why
    // marking that crop touches a single row.
    EXPECT_EQ(database->GetTheCombinedCoverCropEntGuid(crop(NoCombined)), QString());

    // The check tells whether a crop is part of a combination and shows a text when it is, a
    // different one for each partner. An ungrouped crop and an unknown key give false without a
    // message, so four calls leave two texts.
    EXPECT_TRUE(database->CropToDeleteIsLinkedCoverCp(crop(CoverCrop), true));
    EXPECT_TRUE(database->CropToDeleteIsLinkedCoverCp(crop(GrownAfter), true));
    EXPECT_FALSE(database->CropToDeleteIsLinkedCoverCp(crop(Ungrouped), true));
    EXPECT_FALSE(database->CropToDeleteIsLinkedCoverCp(testGuid('7', 99), true));
    EXPECT_EQ(state.messages.texts(), (QStringList{kCoverCropLinkedText, kGrownAfterCoverCropLinkedText}));
}

TEST_F(DeletionMarksTest, MarksOneLivestockOrValueAddedEnterprise)
{
    // Any value-added row will do here, because the count below covers the whole table and asks
    // only that one row is marked.
    const QString valueAdded = queryValue(ranking(), QStringLiteral("select VA_GENIN_Guid from VA_GENIN")).toString();
    database->DeleteFarmOrEnt(livestock, 3, true);
    database->DeleteFarmOrEnt(valueAdded, 4, true);
    EXPECT_EQ(marked("LV_GENIN", "DeleteEnterprise"), 1);
    EXPECT_EQ(marked("VA_GENIN", "DeleteEnterprise"), 1);
    // The crop table is checked as well, to show that marking these kinds does not spill over into
    // crops.
    EXPECT_EQ(marked("CP_GENIN", "DeleteEnterprise"), 0);
    database->DeleteFarmOrEnt(livestock, 5, true); // no such kind
    EXPECT_EQ(marked("LV_GENIN", "DeleteEnterprise"), 1);
}

TEST_F(DeletionMarksTest, KeyThatIsNoGuidChangesNothing)
{
    // Pasted between quotes, this text would make the condition true for every row, so a key that
    // slipped into the statement would show as marks all over the table.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    database->DeleteFarmOrEnt(hostile, 1, true);
    database->DeleteFarmOrEnt(hostile, 3, true);
    EXPECT_EQ(marked("HdbMainData", "DeleteData"), 0);
    EXPECT_EQ(marked("LV_GENIN", "DeleteEnterprise"), 0);
    // Each refused call reports the table it was meant for: kind 1 names HdbMainData and kind 3
    // names LV_Genin. The calls return normally, and the second is still made after the first was
    // refused.
    EXPECT_EQ(state.messages.texts(),
              (QStringList{kRemoveEnterpriseErrorText + QStringLiteral("HdbMainData"),
                           kRemoveEnterpriseErrorText + QStringLiteral("LV_Genin")}));
}

TEST_F(DeletionMarksTest, PleaseWaitEndsWhenAnErrorPassesThrough)
{
    // The cover-crop lookup of a crop refuses a key that is no GUID.
    EXPECT_THROW(database->DeleteFarmOrEnt(QStringLiteral("x' OR '1'='1"), 2, true), Exception);
    // The form must exist before its visibility can be asked, so a null pointer ends the test
    // here.
    ASSERT_NE(PleaseWaitForm(), nullptr);
    EXPECT_FALSE(PleaseWaitForm()->isVisible());
    // The cursor is part of the waiting display as well; hiding the form alone would leave the
    // user with a busy pointer after the error.
    EXPECT_TRUE(ScreenCursorIsDefault());
}
