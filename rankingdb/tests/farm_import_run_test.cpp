// Farm files loaded as one run: each file still whole or not at all with the
// results of a single load, commits every few files, files a lost
// transaction took with it named as such, and a file that meets a database
// another program keeps busy tries again and fails alone.
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "platform/sql/sql_text.h"
#include "rankingdb/farmfiles/farm_import_run.h"
#include "rankingdb/tests/farm_import_fixture.h"

namespace {

int fileRowsSeenByAnotherProgram(const QString& path)
{
    TSqlConnection other;
    other.Open(path, TSqlConnection::omReadOnly);
    return queryInt(other, QStringLiteral("select count(*) from FileInfo"));
}

class FarmImportRunTest : public FarmImportTest
{
protected:
    // The regular files and the kinds that fail, in the order a run meets them.
    QList<GeneratedFarmFile> mixedFiles()
    {
        GeneratedFarmFile broken = copyOf(generated.files[1]);
        change(broken, {QStringLiteral("DROP TABLE LV_OVHEX")});
        return {generated.files[0],
                generated.file(FarmFileCase::NoAnalystName),
                broken,
                generated.file(FarmFileCase::Unreadable),
                generated.files[1],
                generated.file(FarmFileCase::NotReleased),
                generated.files[2]};
    }
};

} // namespace

TEST_F(FarmImportRunTest, EachFileOfARunLoadsAsItDoesAlone)
{
    for (const bool velmor : {true, false}) {
        SCOPED_TRACE(velmor ? "benchmark edition" : "lender's edition");
        restart();
        setVelmor(velmor);
        const QList<GeneratedFarmFile> files = mixedFiles();
        QList<int> alone;
        for (const GeneratedFarmFile& file : files)
            alone << load(file, 2000, 0);
        const QByteArray aloneContent = databaseContent(ranking(), QStringLiteral("FileInfo_Guid"));
        const int failedAlone = int(std::count(alone.cbegin(), alone.cend(), int(lrLoadFailed)));
        ASSERT_EQ(failedAlone, 1) << "the broken file fails";

        restart();
        setVelmor(velmor);
        QList<int> inRun;
        {
            FarmImportRun run(*database, 2);
            for (const GeneratedFarmFile& file : files)
                inRun << load(file, 2000, 0);
            EXPECT_TRUE(run.Finish()) << run.LastError().toStdString();
            EXPECT_TRUE(run.UndoneFiles().isEmpty());
        }
        EXPECT_EQ(inRun, alone);
        EXPECT_EQ(databaseContent(ranking(), QStringLiteral("FileInfo_Guid")), aloneContent);
        EXPECT_FALSE(ranking().InTransaction());
    }
}

TEST_F(FarmImportRunTest, ARunCommitsEveryFewFilesAndGivesTheCacheBack)
{
    setVelmor(false);
    const qint64 cacheBefore = queryValue(ranking(), QStringLiteral("PRAGMA cache_size")).toLongLong();
    FarmImportRun run(*database, 2);
    EXPECT_LT(queryValue(ranking(), QStringLiteral("PRAGMA cache_size")).toLongLong(), -16000)
        << "a cache of at least 16 MiB for the run";
    const int seenAfter[] = {0, 2, 2};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(load(generated.files[i], 2000, 0), lrLoadSuccessful) << logText();
        EXPECT_EQ(fileRowsSeenByAnotherProgram(path), seenAfter[i]) << "after file " << i + 1;
    }
    EXPECT_TRUE(run.Finish());
    EXPECT_EQ(fileRowsSeenByAnotherProgram(path), 3);
    EXPECT_EQ(queryValue(ranking(), QStringLiteral("PRAGMA cache_size")).toLongLong(), cacheBefore);
}

TEST_F(FarmImportRunTest, ALostTransactionTakesTheFilesSinceTheLastCommitWithIt)
{
    setVelmor(false);
    const GeneratedFarmFile& stopper = generated.file(FarmFileCase::CommercialBorrower);
    // A load the engine answers by rolling back the whole transaction, as
    // it does on some I/O errors.
    ranking().ExecSQL(QStringLiteral("CREATE TRIGGER StopTheRun BEFORE INSERT ON HdbMainData WHEN NEW.FileId = %1 "
                                     "BEGIN SELECT RAISE(ROLLBACK, 'stopped'); END")
                          .arg(SqlQuote(stopper.fileId)));
    FarmImportRun run(*database, 2);
    EXPECT_EQ(load(generated.files[0], 2000, 0), lrLoadSuccessful);
    EXPECT_EQ(load(generated.files[1], 2000, 0), lrLoadSuccessful); // committed with the first
    EXPECT_EQ(load(generated.files[2], 2000, 0), lrLoadSuccessful);
    EXPECT_EQ(load(stopper, 2000, 0), lrLoadFailed);
    EXPECT_TRUE(logHas(QStringLiteral("stopped"))) << logText();
    EXPECT_EQ(load(generated.file(FarmFileCase::NoAnalystName), 2000, 0), lrLoadSuccessful);
    EXPECT_FALSE(run.Finish());
    EXPECT_FALSE(run.LastError().isEmpty());
    const QFileInfo lost(generated.files[2].path);
    EXPECT_EQ(run.UndoneFiles(), QStringList{lost.absolutePath() + QLatin1Char('/') + lost.fileName()});
    // The files kept are there with every farm-year released for loading.
    for (const GeneratedFarmFile* file :
         {&generated.files[0], &generated.files[1], &generated.file(FarmFileCase::NoAnalystName)}) {
        TSqlConnection farm;
        farm.Open(file->path, TSqlConnection::omReadOnly);
        const int released =
            queryInt(farm, QStringLiteral("select count(*) from HdbMainData where LoadInVelmorQvn <> 0"));
        EXPECT_GT(released, 0);
        EXPECT_EQ(farmYearsOf(file->fileId), released) << file->fileName.toStdString();
    }
    EXPECT_EQ(farmYearsOf(generated.files[2].fileId), 0);
    EXPECT_EQ(farmYearsOf(stopper.fileId), 0);
}

TEST_F(FarmImportRunTest, AFileMeetingABusyDatabaseTriesAgainAndFailsAlone)
{
    setVelmor(false);
    ranking().SetBusyTimeout(100);
    {
        // Another program writes for longer than the wait and its tries:
        // the file fails, and the run goes on with the next one.
        auto other = openDirect(path);
        other->ExecSQL(QStringLiteral("begin immediate"));
        FarmImportRun run(*database, 1);
        EXPECT_EQ(load(generated.files[0], 2000, 0), lrLoadFailed);
        EXPECT_TRUE(logHas(QStringLiteral("trying again"))) << logText();
        EXPECT_TRUE(logHas(QStringLiteral("X. Load failed, Message = [database is locked"))) << logText();
        other->ExecSQL(QStringLiteral("rollback"));
        EXPECT_EQ(load(generated.files[1], 2000, 0), lrLoadSuccessful) << logText();
        EXPECT_TRUE(run.Finish());
    }
    EXPECT_EQ(farmYearsOf(generated.files[0].fileId), 0);
    EXPECT_GT(farmYearsOf(generated.files[1].fileId), 0);

    // Another program writes a little longer than one wait: a later try of
    // the file (loaded alone) gets in.
    std::atomic<bool> writing = false;
    std::thread other([&] {
        TSqlConnection db;
        db.Open(path);
        db.BeginTrans();
        writing = true;
        QThread::msleep(150);
        db.RollbackTrans();
    });
    while (!writing)
        QThread::msleep(1);
    EXPECT_EQ(load(generated.files[2], 2000, 0), lrLoadSuccessful) << logText();
    EXPECT_TRUE(logHas(QStringLiteral("trying again"))) << logText();
    other.join();
    EXPECT_GT(farmYearsOf(generated.files[2].fileId), 0);
    EXPECT_FALSE(ranking().InTransaction());
}
