// Two programs in one ranking database at the same time, the second a real
// process of its own (vm_db_peer): a program that merely has the file open
// keeps it in use, a file claimed for replacing does not open, two farm
// imports both finish with nothing lost, two programs loading runs at once
// take turns and load every file, and two programs updating an older file
// make each step once.
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/sql/database_file_lock.h"
#include "platform/sql/sql_statement.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/tests/farm_import_fixture.h"
#include "testing/farm_data_generator.h"
#include "testing/peer_program.h"

namespace {

// The number of rows of every table, by table.
QMap<QString, int> rowCounts(TSqlConnection& db)
{
    QStringList tables;
    {
        SqlStatement names(db, QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        while (names.step())
            tables << names.columnText(0);
    }
    QMap<QString, int> counts;
    for (const QString& table : tables)
        counts[table] = queryInt(db, QStringLiteral("select count(*) from ") + SqlQuoteName(table));
    return counts;
}

QString peerFileArgument(const GeneratedFarmFile& file)
{
    return file.path + QLatin1Char(',') + file.fileId + QLatin1Char(',') + QString::number(file.fbmFarmId);
}

// The load results a peer wrote, by farm file name.
QMap<QString, int> peerResults(const PeerProgram& peer)
{
    QMap<QString, int> results;
    for (const QString& line : peer.Lines()) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() == 2 && parts[0].endsWith(QLatin1String(".LDX"), Qt::CaseInsensitive))
            results[parts[0]] = parts[1].toInt();
    }
    return results;
}

class TwoProgramsTest : public ::testing::Test
{
protected:
    void SetUp() override { registerRankingServers(); }

    RankingDbFolder folder;
    TestProgramState state;
};

} // namespace

TEST_F(TwoProgramsTest, AProgramWithTheFileOpenKeepsItInUseUntilItEnds)
{
    const QString path = folder.copyOfTemplate();
    const struct
    {
        const char* name;
        bool kill; // ended without closing the file
    } cases[] = {{"closed", false}, {"killed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            PeerProgram peer({QStringLiteral("hold"), path});
            ASSERT_TRUE(peer.WaitForLine(QStringLiteral("open"))) << peer.Output().toStdString();
            // The other program sits idle: the engine shows no lock of it.
            EXPECT_TRUE(DatabaseFileInUse(path));
            DatabaseFileLock claim;
            EXPECT_FALSE(claim.ClaimExclusive(path));
            // Working in it alongside is no conflict.
            TVmLocalDatabaseFile ours(state, nullptr, nullptr, nullptr, true);
            EXPECT_TRUE(ours.OpenLocalFile(path, JetOleDbProvider, false)) << ours.LastOpenError().toStdString();
            ours.CloseLocalFile();
            EXPECT_TRUE(DatabaseFileInUse(path));
            if (!c.kill) {
                EXPECT_EQ(peer.Finish(), 0);
            }
        } // a peer not finished is killed here
        EXPECT_FALSE(DatabaseFileInUse(path));
        DatabaseFileLock claim;
        EXPECT_TRUE(claim.ClaimExclusive(path));
    }
    EXPECT_FALSE(QFileInfo::exists(DatabaseFileLock::LockFileName(path)));
}

TEST_F(TwoProgramsTest, AFileClaimedForReplacingDoesNotOpenInAnotherProgram)
{
    const QString path = folder.copyOfTemplate();
    DatabaseFileLock claim;
    ASSERT_TRUE(claim.ClaimExclusive(path));
    PeerProgram refused({QStringLiteral("hold"), path});
    EXPECT_EQ(refused.Finish(), 1);
    EXPECT_EQ(refused.Lines(), QStringList({QStringLiteral("refused ") + Format(kLockedFileText, {path})}));

    claim.Release();
    PeerProgram opened({QStringLiteral("hold"), path});
    EXPECT_TRUE(opened.WaitForLine(QStringLiteral("open"))) << opened.Output().toStdString();
    EXPECT_EQ(opened.Finish(), 0);
}

TEST_F(TwoProgramsTest, TwoImportsAtOnceBothFinishWithNothingLost)
{
    const GeneratedFarmFiles& generated = GeneratedFarmFiles::instance();
    QList<GeneratedFarmFile> regular;
    for (const GeneratedFarmFile& file : generated.files) {
        if (file.fileCase == FarmFileCase::Regular)
            regular << file;
    }
    ASSERT_GE(regular.size(), 3);
    const QList<GeneratedFarmFile> first = {regular[0], regular[2]};
    const QList<GeneratedFarmFile> second = {regular[1]};

    // What loading them one after the other in one program gives.
    ProgramMasterLists masterLists;
    QMap<QString, int> expectedResults;
    QMap<QString, int> expectedRows;
    {
        const QString alone = folder.copyOfTemplate(QStringLiteral("Alone.MDB"));
        TVmLocalDatabaseFile database(state, masterLists.client.get(), nullptr, nullptr, true);
        ASSERT_TRUE(database.OpenLocalFile(alone, JetOleDbProvider, false));
        for (const GeneratedFarmFile& file : first + second) {
            const QFileInfo info(file.path);
            int result = 1;
            database.AddFarmToDatabase(info.absolutePath() + QLatin1Char('/'), info.fileName(), info.lastModified(),
                                       file.fileId, file.fbmFarmId, 0, 0, result);
            expectedResults[info.fileName()] = result;
        }
        expectedRows = rowCounts(database.DatabaseConnection().Connection());
    }
    ASSERT_GT(expectedRows.value(QStringLiteral("HdbMainData")), 0);

    const QString path = folder.copyOfTemplate(QStringLiteral("Shared.MDB"));
    QStringList firstArgs = {QStringLiteral("import"), path};
    for (const GeneratedFarmFile& file : first)
        firstArgs << peerFileArgument(file);
    QStringList secondArgs = {QStringLiteral("import"), path};
    for (const GeneratedFarmFile& file : second)
        secondArgs << peerFileArgument(file);
    PeerProgram one(firstArgs);
    PeerProgram two(secondArgs);
    ASSERT_TRUE(one.WaitForLine(QStringLiteral("ready"))) << one.Output().toStdString();
    ASSERT_TRUE(two.WaitForLine(QStringLiteral("ready"))) << two.Output().toStdString();

    // A third program writing when both start: each import meets a
    // database whose write lock is taken and must wait for it.
    auto writer = openDirect(path);
    writer->ExecSQL(QStringLiteral("begin immediate"));
    one.Send(QStringLiteral("go"));
    two.Send(QStringLiteral("go"));
    QThread::msleep(700);
    writer->ExecSQL(QStringLiteral("rollback"));

    EXPECT_EQ(one.Finish(), 0) << one.Output().toStdString();
    EXPECT_EQ(two.Finish(), 0) << two.Output().toStdString();
    QMap<QString, int> results = peerResults(one);
    results.insert(peerResults(two));
    EXPECT_EQ(results, expectedResults) << one.Output().toStdString() << two.Output().toStdString();
    EXPECT_EQ(rowCounts(*writer), expectedRows);
}

// Each program loads its own farms as a run that commits after every file and
// begins the next transaction at once; the second starts while the first is
// still loading (0 to 0.9 s after it, in ten rounds, two rounds at a time on
// databases of their own) and waits for the write lock no longer than 300 ms
// at a time.  Both finish with every file loaded.
TEST_F(TwoProgramsTest, TwoRunsLoadingAtOnceTakeTurnsAndLoadEveryFile)
{
    QTemporaryDir farms;
    FarmDataOptions options;
    options.outputFolder = farms.path();
    options.fileCount = 15;
    options.yearCount = 2;
    options.seed = 2;
    QList<GeneratedFarmFile> generated;
    QString error;
    ASSERT_TRUE(FarmDataGenerator(options).generate(&generated, &error)) << error.toStdString();
    // The regular files that load when one program loads them alone (the
    // generator leaves the odd farm-year without an analyst).
    QStringList loadable;
    {
        ProgramMasterLists masterLists;
        TVmLocalDatabaseFile alone(state, masterLists.client.get(), nullptr, nullptr, true);
        ASSERT_TRUE(alone.OpenLocalFile(folder.copyOfTemplate(QStringLiteral("Alone.MDB")), JetOleDbProvider, false));
        for (const GeneratedFarmFile& file : generated) {
            if (file.fileCase != FarmFileCase::Regular)
                continue;
            const QFileInfo info(file.path);
            int result = lrLoadSuccessful;
            alone.AddFarmToDatabase(info.absolutePath() + QLatin1Char('/'), info.fileName(), info.lastModified(),
                                    file.fileId, file.fbmFarmId, 0, 0, result);
            if (result == lrLoadSuccessful)
                loadable << peerFileArgument(file);
        }
    }
    const int files = int(loadable.size());
    ASSERT_GE(files, 10);
    const QStringList first = loadable.mid(0, files - 3);
    const QStringList second = loadable.mid(files - 3);
    const QStringList peerOptions = {QStringLiteral("--busy-timeout=300"), QStringLiteral("--files-per-commit=1")};

    struct Round
    {
        int number;
        QString path;
        std::unique_ptr<PeerProgram> one;
        std::unique_ptr<PeerProgram> two;
    };
    for (int pair = 0; pair < 5; ++pair) {
        Round rounds[2];
        for (int lane = 0; lane < 2; ++lane) {
            Round& round = rounds[lane];
            round.number = 2 * pair + lane;
            round.path = folder.copyOfTemplate(QStringLiteral("Round%1.MDB").arg(round.number));
            round.one =
                std::make_unique<PeerProgram>(QStringList{QStringLiteral("import"), round.path} + peerOptions + first);
            round.two =
                std::make_unique<PeerProgram>(QStringList{QStringLiteral("import"), round.path} + peerOptions + second);
        }
        for (Round& round : rounds) {
            ASSERT_TRUE(round.one->WaitForLine(QStringLiteral("ready"))) << round.one->Output().toStdString();
            ASSERT_TRUE(round.two->WaitForLine(QStringLiteral("ready"))) << round.two->Output().toStdString();
        }
        // The first programs start together; the second of round n 0.1 s
        // times n after them.
        for (Round& round : rounds)
            round.one->Send(QStringLiteral("go"));
        QThread::msleep(ulong(rounds[0].number * 100));
        rounds[0].two->Send(QStringLiteral("go"));
        QThread::msleep(100);
        rounds[1].two->Send(QStringLiteral("go"));

        for (Round& round : rounds) {
            SCOPED_TRACE(round.number);
            PeerProgram& one = *round.one;
            PeerProgram& two = *round.two;
            EXPECT_EQ(one.Finish(), 0) << one.Output().toStdString();
            EXPECT_EQ(two.Finish(), 0) << two.Output().toStdString();
            QMap<QString, int> results = peerResults(one);
            results.insert(peerResults(two));
            EXPECT_EQ(results.size(), files);
            for (auto it = results.cbegin(); it != results.cend(); ++it)
                EXPECT_EQ(it.value(), lrLoadSuccessful) << it.key().toStdString() << "\n"
                                                        << one.Output().toStdString() << two.Output().toStdString();
            EXPECT_TRUE(one.Lines().filter(QStringLiteral("undone ")).isEmpty());
            EXPECT_TRUE(two.Lines().filter(QStringLiteral("undone ")).isEmpty());
            auto db = openDirect(round.path);
            EXPECT_EQ(queryInt(*db, QStringLiteral("select count(distinct FileId) from HdbMainData")), files);
            EXPECT_EQ(queryInt(*db, QStringLiteral("select count(*) from FileInfo")), files);
        }
    }
}

TEST_F(TwoProgramsTest, TwoProgramsUpdatingAnOlderFileMakeEachStepOnce)
{
    const QString path = folder.copyOfTemplate();
    auto db = openDirect(path);
    db->ExecSQL(QStringLiteral("update Version set CurrentVersion = 390"));
    const int prices = queryInt(*db, QStringLiteral("select count(*) from Cp_Price"));
    const double priceSum = queryValue(*db, QStringLiteral("select total(ValuePerUnit) from Cp_Price")).toDouble();
    ASSERT_GT(prices, 0);
    // A step that cannot be made twice, and one that would count twice.
    const QStringList updateArgs = {QStringLiteral("update"), path, QStringLiteral("392"),
                                    QStringLiteral("390:391:alter table Cp_Price add column StepOne FLOAT;"),
                                    QStringLiteral("391:392:update Cp_Price set ValuePerUnit = ValuePerUnit + 1;")};

    // Both read the old version while a third program writes; then they
    // race for the steps.
    db->ExecSQL(QStringLiteral("begin immediate"));
    PeerProgram one(updateArgs);
    PeerProgram two(updateArgs);
    const bool oneRead = one.WaitForLine(QStringLiteral("scripts"));
    const bool twoRead = two.WaitForLine(QStringLiteral("scripts"));
    db->ExecSQL(QStringLiteral("rollback"));
    ASSERT_TRUE(oneRead) << one.Output().toStdString();
    ASSERT_TRUE(twoRead) << two.Output().toStdString();

    EXPECT_EQ(one.Finish(), 0) << one.Output().toStdString();
    EXPECT_EQ(two.Finish(), 0) << two.Output().toStdString();
    EXPECT_TRUE(one.Lines().contains(QStringLiteral("opened")));
    EXPECT_TRUE(two.Lines().contains(QStringLiteral("opened")));
    EXPECT_EQ(queryInt(*db, QStringLiteral("select CurrentVersion from Version")), 392);
    EXPECT_EQ(
        queryInt(*db, QStringLiteral("select count(*) from pragma_table_info('Cp_Price') where name = 'StepOne'")), 1);
    EXPECT_DOUBLE_EQ(queryValue(*db, QStringLiteral("select total(ValuePerUnit) from Cp_Price")).toDouble(),
                     priceSum + prices);
}
