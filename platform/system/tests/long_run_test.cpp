// A long run of the window's thread: its yield points let a queued event
// through soon, a cancel from an event ends the work at the next yield
// point, clean-up may yield without a second cancel, and a run made inside
// another joins it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

#include "platform/system/long_run.h"

namespace {

// Work that yields in a loop until it has run for limitMs.
void busyWork(int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    volatile double sink = 0;
    while (clock.elapsed() < limitMs) {
        for (int i = 0; i < 20000; ++i)
            sink = sink + i * 0.5;
        LongRun::Yield();
    }
}

class RecordingProgress : public ILongRunProgress
{
public:
    explicit RecordingProgress(QStringList& Log) : log(Log) { }
    void LongRunStarted(LongRun& Run) override { log << QStringLiteral("shown ") + Run.Stage(); }
    void LongRunStage(const QString& Stage) override { log << QStringLiteral("stage ") + Stage; }
    void LongRunEnded() override { log << QStringLiteral("hidden"); }
    QStringList& log;
};

class RecordingObserver : public ILongRunObserver
{
public:
    explicit RecordingObserver(QStringList& Log) : log(Log) { }
    void LongRunStarted() override { log << QStringLiteral("commands off"); }
    void LongRunEnded() override { log << QStringLiteral("commands on"); }
    QStringList& log;
};

// Yields while the stack unwinds, as clean-up code does.
struct YieldsWhenDestroyed
{
    ~YieldsWhenDestroyed() { LongRun::Yield(); }
};

} // namespace

TEST(LongRunTest, EventsAreServedWhileTheWorkYields)
{
    LongRun run(QStringLiteral("Calculating"), nullptr);
    QElapsedTimer clock;
    clock.start();
    std::optional<qint64> servedAfter;
    QTimer::singleShot(30, [&] { servedAfter = clock.elapsed() - 30; });
    busyWork(400);
    ASSERT_TRUE(servedAfter.has_value());
    EXPECT_LT(*servedAfter, 150);
    EXPECT_GT(run.Pumps(), 3);
    EXPECT_LT(run.LongestGapMs(), 100);
}

TEST(LongRunTest, ACancelFromAnEventEndsTheWorkAtTheNextYieldPoint)
{
    QElapsedTimer clock;
    qint64 cancelledAt = -1;
    bool raised = false;
    {
        LongRun run(QStringLiteral("Calculating"), nullptr);
        clock.start();
        QTimer::singleShot(50, [&] {
            cancelledAt = clock.elapsed();
            LongRun::Current()->Cancel();
        });
        try {
            busyWork(3000);
        } catch (const ERunCancelled&) {
            raised = true;
        }
        EXPECT_TRUE(run.Cancelled());
    }
    EXPECT_TRUE(raised);
    ASSERT_GE(cancelledAt, 0);
    EXPECT_LT(clock.elapsed() - cancelledAt, 500);
}

TEST(LongRunTest, CleanUpYieldsWithoutASecondCancelWhileTheStackUnwinds)
{
    LongRun run(QString(), nullptr);
    run.Cancel();
    // A second throw from the destructor would end the program.
    EXPECT_THROW(
        {
            YieldsWhenDestroyed cleanUp;
            LongRun::Yield();
        },
        ERunCancelled);
    EXPECT_TRUE(LongRun::YieldInEngine());
    // Clean-up that must finish is not cancelled, in a destructor or not.
    {
        const LongRunCleanUp cleanUp;
        EXPECT_NO_THROW(LongRun::Yield());
        EXPECT_FALSE(LongRun::YieldInEngine());
    }
    EXPECT_THROW(LongRun::Yield(), ERunCancelled);
}

TEST(LongRunTest, AYieldReachedFromAnEventItLetThroughNeitherPumpsNorRaises)
{
    LongRun run(QString(), nullptr);
    int nestedPumps = -1;
    QTimer::singleShot(0, [&] {
        run.Cancel();
        const int before = run.Pumps();
        LongRun::Yield(); // inside the events: must not throw through the event loop
        nestedPumps = run.Pumps() - before;
    });
    EXPECT_THROW(busyWork(2000), ERunCancelled);
    EXPECT_EQ(nestedPumps, 0);
}

TEST(LongRunTest, ARunMadeInsideAnotherJoinsItAndTheWindowsAreToldOnce)
{
    QStringList log;
    RecordingProgress progress(log);
    RecordingObserver observer(log);
    LongRun::SetProgramServices(&progress, &observer);
    {
        LongRun outer(QStringLiteral("Opening"));
        EXPECT_EQ(LongRun::Current(), &outer);
        {
            LongRun inner(QStringLiteral("Building lists"));
            EXPECT_EQ(LongRun::Current(), &outer);
            EXPECT_EQ(outer.Stage(), QStringLiteral("Building lists"));
            inner.Cancel();
        }
        EXPECT_TRUE(outer.Cancelled());
        EXPECT_EQ(outer.Stage(), QStringLiteral("Opening"));
    }
    LongRun::SetProgramServices(nullptr, nullptr);
    EXPECT_FALSE(LongRun::Active());
    EXPECT_EQ(log, (QStringList{QStringLiteral("commands off"), QStringLiteral("shown Opening"),
                                QStringLiteral("stage Building lists"), QStringLiteral("stage Opening"),
                                QStringLiteral("hidden"), QStringLiteral("commands on")}));
}

TEST(LongRunTest, WithoutARunAYieldDoesNothing)
{
    bool served = false;
    QTimer::singleShot(0, [&] { served = true; });
    LongRun::Yield();
    EXPECT_FALSE(LongRun::YieldInEngine());
    EXPECT_FALSE(served);
    QCoreApplication::processEvents();
}
