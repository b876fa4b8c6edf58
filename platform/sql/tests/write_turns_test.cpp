// Writers of one database taking turns: a writer that commits and at once
// begins again lets a waiting writer in between, so the waiting one gets the
// write lock long before its busy wait ends; a writer with nobody waiting
// goes on at once.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "platform/sql/database_file_lock.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/write_turns.h"

namespace {

class WriteTurnsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Turns.MDB"));
        TSqlConnection db;
        db.Open(path, TSqlConnection::omCreate);
        db.ExecSQL(QStringLiteral("create table Rows (Writer text)"));
        // Both writers have the database open, as programs do.
        ASSERT_TRUE(first.Share(path));
        ASSERT_TRUE(second.Share(path));
    }

    QTemporaryDir dir;
    QString path;
    DatabaseFileLock first;
    DatabaseFileLock second;
};

} // namespace

TEST_F(WriteTurnsTest, AWaitingWriterGetsInBetweenTheCommitsOfABusyWriter)
{
    std::atomic<bool> stop = false;
    std::atomic<int> commits = 0;
    std::thread busy([&] {
        TSqlConnection db;
        db.Open(path);
        db.SetBusyTimeout(5000);
        db.TakeWriteTurns(path);
        while (!stop) {
            db.BeginTrans();
            db.ExecSQL(QStringLiteral("insert into Rows values ('busy')"));
            db.CommitTrans();
            ++commits;
        }
    });
    while (commits < 5)
        QThread::msleep(1);

    TSqlConnection db;
    db.Open(path);
    db.SetBusyTimeout(500);
    db.TakeWriteTurns(path);
    QElapsedTimer waited;
    waited.start();
    bool began = false;
    try {
        db.BeginTrans();
        began = true;
        db.ExecSQL(QStringLiteral("insert into Rows values ('waiting')"));
        db.CommitTrans();
    } catch (const std::exception&) {
        // Stays false: the waiting writer never got the lock.
    }
    const qint64 elapsed = waited.elapsed();
    stop = true;
    busy.join();
    EXPECT_TRUE(began);
    EXPECT_LT(elapsed, 500);
    SqlStatement count(db, QStringLiteral("select count(*) from Rows where Writer = 'waiting'"));
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt64(0), 1);
}

TEST_F(WriteTurnsTest, NobodyWaitingMeansNoPauseAndAWaitMarkEndsWithItsWait)
{
    WriteTurns mine(path);
    WriteTurns theirs(path);
    EXPECT_FALSE(mine.OthersWaiting());
    QElapsedTimer clock;
    clock.start();
    mine.LetWaitingWritersIn();
    EXPECT_LT(clock.elapsed(), 100);

    theirs.StartWaiting();
    EXPECT_TRUE(mine.OthersWaiting());
    clock.restart();
    mine.LetWaitingWritersIn(150);
    EXPECT_GE(clock.elapsed(), 150);
    theirs.StopWaiting();
    EXPECT_FALSE(mine.OthersWaiting());
    // The open marks are none of the waiting marks, and the reverse.
    EXPECT_TRUE(DatabaseFileInUse(path));
    theirs.StartWaiting();
    DatabaseFileLock claim;
    first.Release();
    second.Release();
    theirs.StopWaiting();
    EXPECT_TRUE(claim.ClaimExclusive(path));
}
