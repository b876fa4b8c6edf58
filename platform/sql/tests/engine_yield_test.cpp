// A long statement during a long run of the window's thread: the window's
// events come through while the engine works, Cancel stops a reading
// statement at once, a writing statement runs to its end, and no other
// statement reaches the connection from inside the engine.
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/long_run.h"

namespace {

// Counts to a number large enough to take the engine many seconds.
const QString kLongRead = QStringLiteral(
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200000000) SELECT count(*) FROM c");

class EngineYieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db.Open(QStringLiteral(":memory:"), TSqlConnection::omCreate);
        // Should the statement not stop as it ought to, it is stopped
        // here, so the test fails quickly instead of running on.
        m_stop = new QTimer();
        m_stop->setSingleShot(true);
        QObject::connect(m_stop, &QTimer::timeout, [this] { sqlite3_interrupt(m_db.Handle()); });
        m_stop->start(3000);
    }
    void TearDown() override { delete m_stop; }

    TSqlConnection m_db;
    QTimer* m_stop = nullptr;
};

} // namespace

TEST_F(EngineYieldTest, TheWindowsEventsComeThroughWhileAStatementRuns)
{
    LongRun run(QString(), nullptr);
    QElapsedTimer clock;
    clock.start();
    std::optional<qint64> servedAfter;
    QTimer::singleShot(40, [&] {
        servedAfter = clock.elapsed() - 40;
        run.Cancel();
    });
    EXPECT_THROW(SqlStatement(m_db, kLongRead).step(), ERunCancelled);
    ASSERT_TRUE(servedAfter.has_value());
    EXPECT_LT(*servedAfter, 150);
}

TEST_F(EngineYieldTest, CancelStopsAReadingStatementWithinHalfASecond)
{
    LongRun run(QString(), nullptr);
    QElapsedTimer clock;
    clock.start();
    qint64 cancelledAt = -1;
    QTimer::singleShot(100, [&] {
        cancelledAt = clock.elapsed();
        run.Cancel();
    });
    EXPECT_THROW(SqlStatement(m_db, kLongRead).step(), ERunCancelled);
    ASSERT_GE(cancelledAt, 0);
    EXPECT_LT(clock.elapsed() - cancelledAt, 500);
    // The connection goes on working.
    SqlStatement after(m_db, QStringLiteral("SELECT 7"));
    ASSERT_TRUE(after.step());
    EXPECT_EQ(after.columnInt64(0), 7);
}

TEST_F(EngineYieldTest, AWritingStatementRunsToItsEndAndTheCancelComesAfter)
{
    LongRun run(QString(), nullptr);
    run.Cancel();
    m_db.ExecSQL(QStringLiteral("CREATE TABLE W AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                "WHERE x < 200000) SELECT x FROM c"));
    m_db.BeginTrans();
    m_db.ExecSQL(QStringLiteral("DELETE FROM W WHERE x > 100000"));
    m_db.CommitTrans();
    EXPECT_THROW(LongRun::Yield(), ERunCancelled);
    EXPECT_FALSE(m_db.InTransaction());
    SqlStatement count(m_db, QStringLiteral("SELECT count(*) FROM W"));
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt64(0), 100000);
}

TEST_F(EngineYieldTest, NoOtherStatementReachesTheConnectionFromInsideTheEngine)
{
    LongRun run(QString(), nullptr);
    QString refused;
    QTimer::singleShot(20, [&] {
        try {
            SqlStatement(m_db, QStringLiteral("SELECT 1")).step();
        } catch (const ESqlError& e) {
            refused = e.Message();
        }
        run.Cancel();
    });
    EXPECT_THROW(SqlStatement(m_db, kLongRead).step(), ERunCancelled);
    EXPECT_FALSE(refused.isEmpty());
}
