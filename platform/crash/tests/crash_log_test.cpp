// Crash logs: the file a catch-all writes, and the logs that an unhandled
// exception and a fatal signal leave in the folder before the process ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <csignal>
#include <ctime>
#include <stdexcept>
#include <sys/stat.h>

#include "platform/crash/crash_log.h"

namespace {

// Names of the plain files ending in .ELF directly in the folder. A missing folder gives an empty
// list, so the callers count zero logs instead of failing.
QStringList crashLogs(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.ELF")}, QDir::Files);
}

// The text of the folder's single log. Any other number of logs comes back as a marker, such as
// "<0 logs>" or "<2 logs>", so a failed text check prints how many there were.
QString onlyLogText(const QString& folder)
{
    const QStringList logs = crashLogs(folder);
    if (logs.size() != 1)
        return QStringLiteral("<%1 logs>").arg(logs.size());
    QFile file(QDir(folder).filePath(logs.first()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Empty flags when there is not exactly one log. They never equal userOnly, so a missing or extra
// log fails the permission check as well.
QFileDevice::Permissions onlyLogPermissions(const QString& folder)
{
    const QStringList logs = crashLogs(folder);
    return logs.size() == 1 ? QFile::permissions(QDir(folder).filePath(logs.first())) : QFileDevice::Permissions();
}

// Qt reports the owner's bits and those of the current user separately, so both pairs are needed.
// The tests compare for equality, so a read or write bit for group or others fails them.
const QFileDevice::Permissions userOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// The moment a log's "Date/Time:" line names; invalid when there is none.
QDateTime loggedTime(const QString& text)
{
    static const QRegularExpression line(QStringLiteral("^Date/Time: (\\S+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text);
    return match.hasMatch() ? QDateTime::fromString(match.captured(1), Qt::ISODateWithMs) : QDateTime();
}

// The log's time lies between the two moments (whole seconds around them,
// as the log's clock and this one may round differently).
void expectLoggedBetween(const QString& text, const QDateTime& before, const QDateTime& after)
{
    // A failed ASSERT leaves only this helper. The calling test runs on to its remaining checks
    // and clean-up.
    const QDateTime logged = loggedTime(text);
    ASSERT_TRUE(logged.isValid()) << text.toStdString();
    EXPECT_GE(logged.toMSecsSinceEpoch(), before.toMSecsSinceEpoch() - 1000) << text.toStdString();
    EXPECT_LE(logged.toMSecsSinceEpoch(), after.toMSecsSinceEpoch() + 1000) << text.toStdString();
}

class CrashLogTest : public ::testing::Test
{
protected:
    // Forked children see the parent's folders, so the parent can read the
    // logs they leave.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    // A new folder for each test, removed with the fixture.
    QTemporaryDir dir;
};

} // namespace

TEST_F(CrashLogTest, FileNameCarriesProgramAndMillisecond)
{
    // A fixed local time makes the name predictable: 14:25:01 and 123 ms on 31 January 2024 turn
    // into 20240131_142501_123.
    const QDateTime when(QDate(2024, 1, 31), QTime(14, 25, 1, 123), Qt::LocalTime);
    EXPECT_EQ(CrashLogFileName(QStringLiteral("VelmorQvn"), when), QStringLiteral("VelmorQvn_20240131_142501_123.ELF"));
}

TEST_F(CrashLogTest, ExceptionClassesAreNamedAsWritten)
{
    EXPECT_EQ(ExceptionClassName(std::runtime_error("x")), QStringLiteral("std::runtime_error"));
}

TEST_F(CrashLogTest, WriteCrashLogMakesTheFolderAndDescribesTheError)
{
    // This subfolder does not exist yet, so the call has to create it before it can write.
    const QString folder = dir.filePath(QStringLiteral("Quorvane"));
    const QDateTime before = QDateTime::currentDateTime();
    const QString path = WriteCrashLog(folder, QStringLiteral("Unhandled exception: disk full"));
    const QDateTime after = QDateTime::currentDateTime();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral(".ELF")));
    const QString text = onlyLogText(folder);
    EXPECT_TRUE(text.contains(QStringLiteral("Error: Unhandled exception: disk full"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Call stack:")));
    expectLoggedBetween(text, before, after);
    EXPECT_EQ(onlyLogPermissions(folder), userOnly);
}

TEST_F(CrashLogTest, TimesAreWrittenWithTheirDistanceFromUtc)
{
    const QDate day(2024, 1, 31);
    const QTime time(14, 25, 1, 123);
    EXPECT_EQ(CrashLogDateTimeText(QDateTime(day, time, Qt::UTC)), QStringLiteral("2024-01-31T14:25:01.123Z"));
    // 5 * 3600 + 1800 is 19800 seconds, five and a half hours east, hence +05:30. UTC itself is
    // written as Z and not as +00:00.
    EXPECT_EQ(CrashLogDateTimeText(QDateTime(day, time, Qt::OffsetFromUTC, 5 * 3600 + 1800)),
              QStringLiteral("2024-01-31T14:25:01.123+05:30"));
    EXPECT_EQ(CrashLogDateTimeText(QDateTime(day, time, Qt::OffsetFromUTC, -6 * 3600)),
              QStringLiteral("2024-01-31T14:25:01.123-06:00"));
}

TEST_F(CrashLogTest, WriteCrashLogAnswersEmptyWhenTheFolderCannotBeMade)
{
    // A plain file stands where a parent folder would be needed, so creating "file/below" fails
    // whatever rights the user running the tests has.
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
        // A plain function pointer, so the lambdas in the table capture nothing.
        void (*crash)();
        const char* expected;
        // The zone the crashing process runs in; null for this one's.
        const char* timeZone;
    };
    const Case cases[] = {
        {"exception", [] { throw std::runtime_error("the ledger does not balance"); },
         "std::runtime_error: the ledger does not balance", nullptr},
        {"segfault", [] { std::raise(SIGSEGV); }, "SIGSEGV", nullptr},
        {"abort", [] { std::abort(); }, "SIGABRT", nullptr},
        {"segfault east of UTC", [] { std::raise(SIGSEGV); }, "SIGSEGV", "Asia/Kolkata"},
        {"abort west of UTC", [] { std::abort(); }, "SIGABRT", "America/Bogota"},
    };
    // With this mask, files created with default rights would be readable by group and others. The
    // userOnly check therefore shows that the log's narrow rights do not come from the mask.
    // Forked children inherit it.
    const mode_t previousMask = umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, since onlyLogText accepts exactly one log. The child ends
        // without running destructors, so the folder is still there for the parent to read.
        QTemporaryDir folder;
        const QDateTime before = QDateTime::currentDateTime();
        // The child process installs the handler and crashes; the log it
        // leaves is read here.
        EXPECT_DEATH(
            {
                if (c.timeZone) {
                    // Changed in the child only, so the parent and the later cases keep their
                    // zone. tzset makes the C library take up the new value before the crash is
                    // logged.
                    qputenv("TZ", c.timeZone);
                    tzset();
                }
                InstallCrashLogHandler(folder.path());
                try {
                    // A thrown exception is still the current one inside the catch block, so
                    // std::terminate there lets the handler find its type and text. The signal
                    // cases do not reach the catch.
                    c.crash();
                } catch (...) {
                    std::terminate();
                }
                std::terminate();
            },
            "");
        const QDateTime after = QDateTime::currentDateTime();
        const QString text = onlyLogText(folder.path());
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.expected))) << text.toStdString();
        expectLoggedBetween(text, before, after);
        if (c.timeZone) {
            // Neither zone keeps summer time.
            EXPECT_EQ(loggedTime(text).offsetFromUtc(),
                      QTimeZone(c.timeZone).offsetFromUtc(QDateTime::currentDateTimeUtc()));
            // Guards the comparison above against two zeros: Kolkata is 19800 seconds from UTC and
            // Bogota -18000, so a time logged as UTC fails.
            EXPECT_NE(loggedTime(text).offsetFromUtc(), 0);
        }
        EXPECT_EQ(onlyLogPermissions(folder.path()), userOnly);
    }
    // The mask belongs to the whole process, so it is put back for the tests that follow.
    umask(previousMask);
}
