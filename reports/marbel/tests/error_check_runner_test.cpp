// The error checks over a ranking database with planted errors: every check
// lists exactly the farm-years planted for it, near misses (deleted
// farm-years and enterprises, special sorts that only end in a code, limits
// met exactly) are listed by none, and a refused query is reported as a
// failure rather than as a passed check.
#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>

#include "core/server_module_registry.h"
#include "opened_ranking.h"
#include "platform/system/database_provider.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/marbel/error_check_runner.h"
#include "testing/error_check_farms.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"

namespace {

// The planted farms, each run's options and the reference script share this year; the bounds test
// plants kYear - 1 as the year that must stay out.
constexpr int kYear = 2021;

// Keeps in memory what the runner writes. Section events go to the log and outcomes to their own
// vector, so the tests see the order within each, but not where a check falls between a section's
// begin and end.
class CollectingWriter : public IErrorCheckWriter
{
public:
    void BeginSection(TErrorCheckSection section, bool newPage) override
    {
        // Section 2 logs "begin 2 new page" when a new page is asked for, and "begin 2" otherwise.
        log << QStringLiteral("begin %1%2").arg(section).arg(newPage ? " new page" : "");
    }
    void EndSection(TErrorCheckSection section) override { log << QStringLiteral("end %1").arg(section); }
    void WriteCheck(const TErrorCheckOutcome& outcome) override { outcomes.push_back(outcome); }

    QStringList log;
    std::vector<TErrorCheckOutcome> outcomes;
};

TErrorCheckOpts everyCheck()
{
    TErrorCheckOpts o{QString()};
    // Pointers to members let one loop switch on 18 flags. A flag not named here keeps its
    // default, so a new check needs its flag here and its key at the right place in checkKeys.
    for (bool TErrorCheckOpts::*check :
         {&TErrorCheckOpts::FarmGeneral, &TErrorCheckOpts::FarmDeferredLiab, &TErrorCheckOpts::FarmCpLvLaborAndLabMgt,
          &TErrorCheckOpts::CropNoYieldOrValue, &TErrorCheckOpts::CropDollarValueOnCrpEtc,
          &TErrorCheckOpts::CropBadGovtPymt, &TErrorCheckOpts::CropRent, &TErrorCheckOpts::CropRealEstateTaxes,
          &TErrorCheckOpts::CropExcessiveMachCostPerAcre, &TErrorCheckOpts::CropSpecificExp,
          &TErrorCheckOpts::CropNegativeExp, &TErrorCheckOpts::CropCoverCropInfo,
          &TErrorCheckOpts::LvstDairyHfrPurchSaleWgts, &TErrorCheckOpts::LvstDairySpecificItems,
          &TErrorCheckOpts::LvstBeefCowCalfSaleWgts, &TErrorCheckOpts::LvstOrganicCertificationPlus,
          &TErrorCheckOpts::LvstFeedQuantities, &TErrorCheckOpts::LvstNegativeExp})
        o.*check = true;
    return o;
}

// The key of each outcome when every check runs, in the order they run.
QStringList checkKeys()
{
    QStringList keys;
    // The keys are matched to outcomes by position alone: 15 farm, 1 insurance, 15 crop, 2
    // overhead and 12 livestock keys make 45. The spelling must also equal PlantedError::check,
    // which is looked up by the same text.
    for (int n = 1; n <= 15; ++n)
        keys << QStringLiteral("farm %1").arg(n);
    keys << QStringLiteral("insurance");
    // Crop keys count from 0, unlike the farm and livestock keys, which count from 1.
    for (int n = 0; n <= 14; ++n)
        keys << QStringLiteral("crop %1").arg(n);
    keys << QStringLiteral("overhead 1") << QStringLiteral("overhead 2");
    for (int n = 1; n <= 12; ++n)
        keys << QStringLiteral("livestock %1").arg(n);
    return keys;
}

} // namespace

TEST(ErrorCheckRunner, EveryCheckListsExactlyItsPlantedFarms)
{
    RankingFixture fixture;
    ErrorCheckFarmWriter writer(fixture, kYear);
    const std::vector<PlantedError> planted = writer.plantEveryCheck();
    fixture.close();
    OpenedRanking ranking(fixture.path());
    ASSERT_TRUE(ranking.opened) << ranking.database.LastOpenError().toStdString();

    CollectingWriter out;
    TErrorCheckRunner runner(ranking.client(), SqlDialect::Local(), nullptr, out);
    TErrorCheckRunOptions options;
    options.checks = everyCheck();
    options.year = kYear;
    runner.Run(options);

    const QStringList keys = checkKeys();
    // Stops the test on a wrong count, because the loop below indexes the outcomes by key
    // position.
    ASSERT_EQ(int(out.outcomes.size()), keys.size());
    QMap<QString, QStringList> expected;
    // Farm ids are gathered under their check in planting order. A farm planted twice for one
    // check is expected twice.
    for (const PlantedError& p : planted)
        expected[p.check] << QString::number(p.farmId);
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString() + ": " + out.outcomes[size_t(i)].title.toStdString());
        QStringList listed;
        for (const TErrorCheckCells& cells : out.outcomes[size_t(i)].rows)
            listed << cells.id;
        // Tested apart from the listing, since a failed check without rows would otherwise match a
        // check for which nothing was planted.
        EXPECT_FALSE(out.outcomes[size_t(i)].failed) << out.outcomes[size_t(i)].error.toStdString();
        // The comparison covers order and duplicates as well as membership. A key with nothing
        // planted yields an empty list, so that check must list no farm.
        EXPECT_EQ(listed, expected.value(keys[i]));
    }
    // The farm checks open no section, so only 2 and 3 are logged. Section 2 asks for a new page
    // here because farm checks ran before it; the refused-query test runs crop checks alone and
    // gets a plain "begin 2".
    EXPECT_EQ(out.log, QStringList({"begin 2 new page", "end 2", "begin 3 new page", "end 3"}));
    // The heifer enterprise is listed twice: purchase weight, then sale weight.
    const TErrorCheckOutcome& heifers = out.outcomes[size_t(keys.indexOf("livestock 4"))];
    ASSERT_EQ(heifers.rows.size(), 2u);
    EXPECT_EQ(heifers.rows[0].item, "Purchase Weight");
    EXPECT_EQ(heifers.rows[1].item, "Sale Weight");
    // Names come from the farm-year, cut to the cells' widths.
    EXPECT_EQ(heifers.rows[0].farmName, QStringLiteral("Client %1").arg(heifers.rows[0].id));
}

TEST(ErrorCheckRunner, ChecksOfOtherYearsBoundsAndOptionsStayOut)
{
    RankingFixture fixture;
    ErrorCheckFarmWriter writer(fixture, kYear);
    // The three farm-years below carry the same error, so only the year and the id bound can
    // decide which one is listed.
    writer.addFarmYear({{"FM_PRFLQ.Depreciation", 10}});
    // Read before the next farm-year is added, because farmId() follows the farm added last. As
    // maxId it is inclusive: this farm is still listed and the second is not.
    const int first = writer.farmId();
    writer.addFarmYear({{"FM_PRFLQ.Depreciation", 10}});
    ErrorCheckFarmWriter otherYear(fixture, kYear - 1, 95001);
    otherYear.addFarmYear({{"FM_PRFLQ.Depreciation", 10}});
    fixture.close();
    OpenedRanking ranking(fixture.path());
    ASSERT_TRUE(ranking.opened);

    CollectingWriter out;
    TErrorCheckRunner runner(ranking.client(), SqlDialect::Local(), nullptr, out);
    TErrorCheckRunOptions options;
    options.checks.FarmGeneral = true;
    options.year = kYear;
    options.maxId = first;
    runner.Run(options);
    // Farm checks 1 to 14 only; the insurance check writes nothing without income.
    ASSERT_EQ(out.outcomes.size(), 14u);
    ASSERT_EQ(out.outcomes[0].rows.size(), 1u);
    EXPECT_EQ(out.outcomes[0].rows[0].id, QString::number(first));
    // Trimmed, so the test does not depend on how the value is padded in its cell.
    EXPECT_EQ(out.outcomes[0].rows[0].value.trimmed(), "10");
    EXPECT_TRUE(out.log.isEmpty());
}

TEST(ErrorCheckRunner, ARefusedQueryIsAFailureNotAPass)
{
    RankingFixture fixture;
    ErrorCheckFarmWriter writer(fixture, kYear);
    writer.addCrop(writer.addFarmYear());
    fixture.close();
    OpenedRanking ranking(fixture.path());
    ASSERT_TRUE(ranking.opened);
    // A database that lost the flat expense table cannot run the crop checks.
    fixture.exec(QStringLiteral("drop table CP_DIREX_Flat"));
    // The table is dropped after the ranking has opened, so the failure comes from the check's
    // query and not from opening the database.
    fixture.close();

    CollectingWriter out;
    TErrorCheckRunner runner(ranking.client(), SqlDialect::Local(), nullptr, out);
    TErrorCheckRunOptions options;
    // Two checks with different queries: the first depends on the dropped table, the second does
    // not. Their outcomes arrive in this order.
    options.checks.CropNoYieldOrValue = true;
    options.checks.CropRealEstateTaxes = true;
    options.year = kYear;
    runner.Run(options);
    ASSERT_EQ(out.outcomes.size(), 2u);
    EXPECT_TRUE(out.outcomes[0].failed);
    EXPECT_FALSE(out.outcomes[0].error.isEmpty());
    // The overhead query still runs.
    EXPECT_FALSE(out.outcomes[1].failed);
    // The section is still ended after a failure inside it, so a refused query does not cut the
    // run short.
    EXPECT_EQ(out.log, QStringList({"begin 2", "end 2"}));
}

// Generated farms (realistic, so many break some rule) with the planted
// errors among them: every check compared has the listing that an
// independent reading of the same tables gives, and holds what was planted.
TEST(ErrorCheckRunner, GeneratedFarmsAgreeWithAnIndependentReading)
{
    RankingFixture fixture;
    // Generated and planted farms go into one file, which the runner and the script then both
    // read.
    WriteGeneratedRankingFarms(fixture.path(), 40, 20211, kYear, QStringLiteral(VM_PROGRAM_DIR));
    ErrorCheckFarmWriter writer(fixture, kYear);
    const std::vector<PlantedError> planted = writer.plantEveryCheck();
    fixture.close();
    OpenedRanking ranking(fixture.path());
    ASSERT_TRUE(ranking.opened);
    CollectingWriter out;
    TErrorCheckRunner runner(ranking.client(), SqlDialect::Local(), nullptr, out);
    TErrorCheckRunOptions options;
    options.checks = everyCheck();
    options.year = kYear;
    runner.Run(options);
    const QStringList keys = checkKeys();
    ASSERT_EQ(int(out.outcomes.size()), keys.size());
    // A check without rows gets no entry here; value() later returns an empty list for it.
    QMap<QString, QStringList> listed;
    for (int i = 0; i < keys.size(); ++i)
        for (const TErrorCheckCells& cells : out.outcomes[size_t(i)].rows)
            listed[keys[i]] << cells.id;

    QProcess script;
    script.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(VM_SOURCE_DIR "/reports/marbel/tests/scripts/error_check_reference.py"),
                  fixture.path(), QString::number(kYear)});
    // Waits up to a minute. This also fails when python3 cannot be started from the fixed path
    // above.
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    int compared = 0;
    for (const QString& line : QString::fromUtf8(script.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        // A line reads "key: id,id": "crop 3: 11,12" gives the key "crop 3" and the ids 11 and 12.
        // With nothing after the colon and space, the id list is empty, so the check must list
        // nothing.
        const QString key = line.section(QStringLiteral(": "), 0, 0);
        const QStringList ids = line.section(QStringLiteral(": "), 1).split(',', Qt::SkipEmptyParts);
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(listed.value(key), ids);
        ++compared;
    }
    // Without this floor, a script that printed nothing would pass the loop. At least 21 keys must
    // be compared, not the full 45.
    EXPECT_GT(compared, 20);
    // Asks for containment only, since generated farms may be listed beside the planted ones. It
    // also covers checks for which the script prints no line.
    for (const PlantedError& p : planted)
        EXPECT_TRUE(listed.value(p.check).contains(QString::number(p.farmId))) << p.check.toStdString();
}
