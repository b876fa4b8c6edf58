// The views of panel-data reports on a small ranking database whose farms
// are present in known years: which farms the farms view keeps, how a
// net-return range chosen as percentiles narrows them, and what the
// builders report when a range finds nothing or a view cannot be made.
#include <QUuid>
#include <gtest/gtest.h>

#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "recording_report_kind.h"

namespace {

struct FarmYear
{
    int year;
    double netIncome = 0;
    bool deleted = false;
    // A crop 125 with this net return per acre (0: no crop).
    double cropNet = 0;
    // Livestock 2420 with this net return per head (0: none).
    double lvstNet = 0;
};

class PanelDataViewsTest : public RunTimeDatasetsTestBase
{
protected:
    // F1 to F6 over 2019 to 2021; the report selects 2020 and 2021, takes
    // its farms from 2021 and keeps those present in both years.
    void SetUp() override
    {
        addFarm("F1", {{2019, 5}, {2020, 50, false, 300, 40}, {2021, 70, false, 200, 30}});
        addFarm("F2", {{2020, 40, false, 100, 20}, {2021, 10, false, 400, 50}});
        addFarm("F3", {{2021, 60, false, 300}});
        addFarm("F4", {{2020, 80, true, 100}, {2021, 30, false, 100}});
        addFarm("F5", {{2019, 1}, {2020, 2}});
        addFarm("F6", {{2020, 25}, {2021, 20, false, 50}});
        client = &open();
        tick(client->RunTimeOptions().RTcdsRepOptYears(), "Year", {2020, 2021});
        // Five net-return bands of net farm income, crop net return and
        // livestock net return per unit.
        client->SavedOptions().cdsRepControlOpts()->First();
        client->SavedOptions().cdsRepControlOpts()->Edit();
        client->SavedOptions().cdsRepControlOpts()->FieldByName(QStringLiteral("NumSubGroups"))->SetAsInteger(5);
        client->SavedOptions().cdsRepControlOpts()->Post();
        client->RunTimeOptions().CreateRTcdsRepOptFmNetRetGrps(&central(), 0);
        client->RunTimeOptions().CreateRTcdsRepOptCpNetRetGrps(&central(), 1);
        client->RunTimeOptions().CreateRTcdsRepOptLvNetRetGrps(&central(), 1);
        reporter = std::make_unique<TVmCustomReporter>(database.get(), nullptr, nullptr, environment.env);
        segment = std::make_unique<TVmCustomReportSegment>(reporter.get());
        TReportControlData& rc = segment->VmMb_ReportControls;
        rc.PanelDataFarmYr = 2021;
        rc.PanelDataNumYrs = 2;
        rc.reporthistcode = 125;
        rc.iEntNetVariable = 1;
        rc.userlvsthistcode = 2420;
        rc.iMinReportID = 0;
        rc.iMaxReportID = 0;
    }

    void addFarm(const char* name, std::initializer_list<FarmYear> years)
    {
        const QString fileId = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        farmOfFile[fileId] = QLatin1String(name);
        for (const FarmYear& y : years) {
            const QString id = fixture.addFarmYear({.year = y.year, .deleteData = y.deleted});
            fixture.exec(QStringLiteral("update HdbMainData set FileId = ? where HdbMainDataId = ?"), {fileId, id});
            fixture.exec(QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId) values (?, ?)"),
                         {newKey(), id});
            fixture.exec(QStringLiteral("insert into FM_PRFLQ (FM_PRFLQ_Guid, HdbMainDataId, "
                                        "NetFmIncBeforeExtraordinaryItems) values (?, ?, ?)"),
                         {newKey(), id, y.netIncome});
            if (y.cropNet != 0) {
                // The program marks a deleted farm-year's enterprises too.
                const QString crop = fixture.addCrop(id, {.code = 125, .deleteEnterprise = y.deleted ? 1 : 0});
                fixture.exec(QStringLiteral("update CP_GENIN set NormalAcres = 100, NetReturn = ? where "
                                            "CP_GENIN_Guid = ?"),
                             {y.cropNet, crop});
            }
            if (y.lvstNet != 0) {
                const QString lvst =
                    fixture.addLivestock(id, {.code = 2420, .contractCode = 0, .deleteEnterprise = y.deleted ? 1 : 0});
                fixture.exec(QStringLiteral("update LV_GENIN set PerHeadOrUnitDivisor = 10, NetReturnForEnterprise = ? "
                                            "where LV_GENIN_Guid = ?"),
                             {y.lvstNet * 10, lvst});
            }
        }
    }

    static QString newKey() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

    static void tick(TDataSet* list, const char* field, const QVariantList& values)
    {
        list->First();
        list->Edit();
        list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
        list->Post();
        for (const QVariant& value : values) {
            ASSERT_TRUE(list->Locate(QLatin1String(field), value)) << field;
            list->Edit();
            list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
            list->Post();
        }
    }

    // Ticks the top band of a net-return list (the farms above its
    // percentile) in place of the all-farms row.
    static void tickTopBand(TClientDataSet* list)
    {
        list->Last();
        ASSERT_EQ(list->FieldByName(QStringLiteral("Description"))->AsString(), QStringLiteral("High 20%"));
        const QVariant top = list->FieldByName(QStringLiteral("Description"))->AsString();
        tick(list, "Description", {top});
    }

    // The farms (by name) of a view with a FileId column.
    QStringList farmsOf(const QString& view) const
    {
        QString error;
        TClientDataSet* rows = client->cdsGeneric2;
        EXPECT_TRUE(OpenGenericCdsLocal(rows, QStringLiteral("select FileId from ") + view, &error))
            << error.toStdString();
        QStringList names;
        for (rows->First(); rows->Active() && !rows->Eof(); rows->Next())
            names << farmOfFile.value(rows->FieldByName(QStringLiteral("FileId"))->AsString(), QStringLiteral("?"));
        names.sort();
        names.removeDuplicates();
        return names;
    }

    QString viewText(const QString& view) const
    {
        QString error;
        TClientDataSet* rows = client->cdsGeneric2;
        EXPECT_TRUE(OpenGenericCdsLocal(
            rows, QStringLiteral("select sql from sqlite_temp_master where name = '") + view + QLatin1Char('\''),
            &error))
            << error.toStdString();
        return rows->IsEmpty() ? QString() : rows->Fields()[0]->AsString();
    }

    QStringList log;
    RecordingEnvironment environment{log};
    TdmVelmorDbClient* client = nullptr;
    std::unique_ptr<TVmCustomReporter> reporter;
    std::unique_ptr<TVmCustomReportSegment> segment;
    QMap<QString, QString> farmOfFile;
};

TEST_F(PanelDataViewsTest, FarmsPresentInExactlyTheAskedYears)
{
    PanelDataViewFlags flags;
    segment->CreatePanelDataFarmIdView("PdLvst", "PdFarm", "PdCount", "PdFarms", flags);
    ASSERT_TRUE(flags.bStillOK) << flags.Error.toStdString();
    // F3 has one selected year; F4's 2020 is deleted; F5 has no 2021.
    EXPECT_EQ(farmsOf("PdFarms"), QStringList({"F1", "F2", "F6"}));
    EXPECT_FALSE(flags.bNoDataExists || flags.bMarbelHasData || flags.bRepFinishedOk);
    EXPECT_TRUE(viewText("PdCount").contains(
        "select FileId, COUNT(FileId) as YrCount from HDBMainData where HdbMainData.Year IN (2021, 2020) and "
        "HdbMainData.DeleteData = 0 group by FileId"));
    const QString farms = viewText("PdFarms");
    EXPECT_TRUE(farms.contains("select A.FileId, PdCount.YrCount from (Select HdbMainData.OrganizationId, "
                               "HdbMainData.FileId, HdbMainData.Year, FM_Genin.*"));
    EXPECT_TRUE(farms.endsWith(") A, PdCount where PdCount.YrCount = 2 and A.FileId = PdCount.FileId"));
    // Without the livestock filter neither of its views is made.
    EXPECT_TRUE(viewText("PdLvst").isEmpty());
    EXPECT_TRUE(viewText("PdFarm").isEmpty());

    segment->VmMb_ReportControls.PanelDataNumYrs = 1;
    segment->CreatePanelDataFarmIdView("PdLvst1", "PdFarm1", "PdCount1", "PdFarms1", flags);
    EXPECT_EQ(farmsOf("PdFarms1"), QStringList({"F3", "F4"}));
}

TEST_F(PanelDataViewsTest, FarmNetReturnRangeTakesPercentilesOfTheFarmYear)
{
    // Net incomes of 2021: F2 10, F6 20, F4 30, F3 60, F1 70; the top fifth
    // of five farms is above the fourth, F3's 60.
    tickTopBand(client->RunTimeOptions().RTcdsRepOptFmNetRet());
    PanelDataViewFlags flags;
    segment->CreatePanelDataFarmIdView("PdLvst", "PdFarm", "PdCount", "PdFarms", flags);
    ASSERT_TRUE(flags.bStillOK) << flags.Error.toStdString();
    EXPECT_EQ(farmsOf("PdFarms"), QStringList({"F1"}));
    EXPECT_TRUE(viewText("PdFarms").contains("and ((NetFmIncBeforeExtraordinaryItems > 60))"));
    // The client's list keeps the user's choice.
    client->RunTimeOptions().RTcdsRepOptFmNetRet()->First();
    EXPECT_FALSE(client->RunTimeOptions().RTcdsRepOptFmNetRet()->FieldByName("Checked")->AsBoolean());
}

TEST_F(PanelDataViewsTest, LivestockFilterOnWholeFarms)
{
    segment->VmMb_ReportControls.bCrossTheStreams = true;
    PanelDataViewFlags flags;
    segment->CreatePanelDataFarmIdView("PdLvst", "PdFarm", "PdCount", "PdFarms", flags);
    ASSERT_TRUE(flags.bStillOK) << flags.Error.toStdString();
    EXPECT_EQ(farmsOf("PdFarms"), QStringList({"F1", "F2"}));
    EXPECT_TRUE(viewText("PdFarms").contains(
        "(Select PdLvst.lvnetret, PdLvst.lventsize, PdFarm.* from PdLvst, PdFarm where PdLvst.HdbMainDataId = "
        "PdFarm.HdbMainDataId) A"));

    // Livestock net returns of 2021: F1 30, F2 50; the top fifth of two is
    // above the first.
    tickTopBand(client->RunTimeOptions().RTcdsRepOptLvNetRet());
    segment->CreatePanelDataFarmIdView("PdLvst2", "PdFarm2", "PdCount2", "PdFarms2", flags);
    ASSERT_TRUE(flags.bStillOK) << flags.Error.toStdString();
    EXPECT_EQ(farmsOf("PdFarms2"), QStringList({"F2"}));
}

TEST_F(PanelDataViewsTest, CropAndLivestockEnterprisePanels)
{
    QString where;
    PanelDataViewFlags flags;
    segment->CreatePanelDataCropIdView("PdUnique", "PdCount", "PdFarms", where, flags);
    ASSERT_TRUE(flags.bStillOK) << flags.Error.toStdString();
    // Crops in both years: F1 and F2 (F4's 2020 is deleted).
    EXPECT_EQ(farmsOf("PdFarms"), QStringList({"F1", "F2"}));
    EXPECT_TRUE(where.startsWith(" where HdbMainData.HdbMainDataId = CP_Genin.HdbMainDataId"));
    EXPECT_TRUE(viewText("PdCount").contains("select FileId, COUNT(FileId) as YrCount from PdUnique group by FileId"));

    // Crop net returns of 2021: F6 50, F4 100, F1 200, F3 300, F2 400 (per
    // acre, times 1000 as ranked); the top fifth is above F3.
    tickTopBand(client->RunTimeOptions().RTcdsRepOptCpNetRet());
    segment->CreatePanelDataCropIdView("PdUnique2", "PdCount2", "PdFarms2", where, flags);
    ASSERT_TRUE(flags.bStillOK) << flags.Error.toStdString();
    EXPECT_EQ(farmsOf("PdFarms2"), QStringList({"F2"}));
    EXPECT_TRUE(viewText("PdFarms2")
                    .contains(" having ((int((sum(NetReturn * NormalAcres)/sum(NormalAcres)) * 1000) > 300000))"));

    segment->VmMb_ReportControls.reporthistcode = 2420;
    segment->CreatePanelDataLvstIdView("PdUnique3", "PdCount3", "PdFarms3", where, flags);
    ASSERT_TRUE(flags.bStillOK) << flags.Error.toStdString();
    EXPECT_EQ(farmsOf("PdFarms3"), QStringList({"F1", "F2"}));
    EXPECT_TRUE(where.contains("PerHeadOrUnitDivisor <> 0"));
}

TEST_F(PanelDataViewsTest, RangeWithoutFarmsAndViewsThatCannotBeMade)
{
    // No farm grows crop 126: the range finds no rows, the report has
    // finished with no data; the unique-farm view is still made.
    segment->VmMb_ReportControls.reporthistcode = 126;
    tickTopBand(client->RunTimeOptions().RTcdsRepOptCpNetRet());
    QString where;
    PanelDataViewFlags flags;
    segment->CreatePanelDataCropIdView("PdUnique", "PdCount", "PdFarms", where, flags);
    EXPECT_FALSE(flags.bStillOK);
    EXPECT_TRUE(flags.bNoDataExists && flags.bMarbelHasData && flags.bRepFinishedOk);
    EXPECT_TRUE(flags.Error.isEmpty());
    EXPECT_FALSE(viewText("PdUnique").isEmpty());
    EXPECT_TRUE(viewText("PdCount").isEmpty());

    // A name that is not a plain name: no view, and no further view.
    PanelDataViewFlags bad;
    segment->CreatePanelDataFarmIdView("PdLvst", "PdFarm", "PdCount; drop table HdbMainData", "PdFarms9", bad);
    EXPECT_FALSE(bad.bStillOK);
    EXPECT_FALSE(bad.Error.isEmpty());
    EXPECT_FALSE(bad.bNoDataExists);
    EXPECT_TRUE(viewText("PdFarms9").isEmpty());

    // An unknown net figure leaves the enterprise statement without one.
    segment->VmMb_ReportControls.reporthistcode = 125;
    segment->VmMb_ReportControls.iEntNetVariable = 7;
    PanelDataViewFlags unknown;
    segment->CreatePanelDataLvstIdView("PdUnique7", "PdCount7", "PdFarms7", where, unknown);
    EXPECT_FALSE(unknown.bStillOK);
    EXPECT_FALSE(unknown.Error.isEmpty());
}

TEST_F(PanelDataViewsTest, FreedSegmentDropsItsViews)
{
    PanelDataViewFlags flags;
    segment->CreatePanelDataFarmIdView("PdLvst", "PdFarm", "PdCount", "PdFarms", flags);
    ASSERT_FALSE(viewText("PdFarms").isEmpty());
    segment.reset();
    EXPECT_TRUE(viewText("PdFarms").isEmpty());
    EXPECT_TRUE(viewText("PdCount").isEmpty());
}

} // namespace
