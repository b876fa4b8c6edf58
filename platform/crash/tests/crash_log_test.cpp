// Crash logs: the file a catch-all writes, and the logs that an unhandled
// exception and a fatal signal leave in the folder before the process ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <stdexcept>

#include "platform/crash/crash_log.h"

namespace {

QStringList crashLogs(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.ELF")}, QDir::Files);
}

QString onlyLogText(const QString& folder)
{
    const QStringList logs = crashLogs(folder);
    if (logs.size() != 1)
        return QStringLiteral("<%1 logs>").arg(logs.size());
    QFile file(QDir(folder).filePath(logs.first()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class CrashLogTest : public ::testing::Test
{
protected:
    // Forked children see the parent's folders, so the parent can read the
    // logs they leave.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(CrashLogTest, FileNameCarriesProgramAndMillisecond)
{
    const QDateTime when(QDate(2024, 1, 31), QTime(14, 25, 1, 123), Qt::LocalTime);
    EXPECT_EQ(CrashLogFileName(QStringLiteral("VelmorQvn"), when), QStringLiteral("VelmorQvn_20240131_142501_123.ELF"));
}

TEST_F(CrashLogTest, ExceptionClassesAreNamedAsWritten)
{
    EXPECT_EQ(ExceptionClassName(std::runtime_error("x")), QStringLiteral("std::runtime_error"));
}

TEST_F(CrashLogTest, WriteCrashLogMakesTheFolderAndDescribesTheError)
{
    const QString folder = dir.filePath(QStringLiteral("Quorvane"));
    const QString path = WriteCrashLog(folder, QStringLiteral("Unhandled exception: disk full"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral(".ELF")));
    const QString text = onlyLogText(folder);
    EXPECT_TRUE(text.contains(QStringLiteral("Error: Unhandled exception: disk full"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Call stack:")));
}

TEST_F(CrashLogTest, WriteCrashLogAnswersEmptyWhenTheFolderCannotBeMade)
{
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(WriteCrashLog(dir.filePath(QStringLiteral("file/below")), QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(WriteCrashLog(QString(), QStringLiteral("x")).isEmpty());
}

TEST_F(CrashLogTest, UnhandledExceptionAndFatalSignalsLeaveALogBehind)
{
    struct Case
    {
        const char* name;
        void (*crash)();
        const char* expected;
    };
    const Case cases[] = {
        {"exception", [] { throw std::runtime_error("the ledger does not balance"); },
         "std::runtime_error: the ledger does not balance"},
        {"segfault", [] { std::raise(SIGSEGV); }, "SIGSEGV"},
        {"abort", [] { std::abort(); }, "SIGABRT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        // The child process installs the handler and crashes; the log it
        // leaves is read here.
        EXPECT_DEATH(
            {
                InstallCrashLogHandler(folder.path());
                try {
                    c.crash();
                } catch (...) {
                    std::terminate();
                }
                std::terminate();
            },
            "");
        const QString text = onlyLogText(folder.path());
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.expected))) << text.toStdString();
    }
}
