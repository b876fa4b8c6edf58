// The crash-reporter calls change nothing while reporting is inactive, and
// reach the reporter once it is active.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <stdexcept>

#include "core/crash_reporter_settings.h"
#include "platform/crash/crash_reporter.h"

namespace {

// Global because a Qt message handler is a plain function and cannot carry a test's state.
QStringList crashLines;

// Keeps only messages of the crash category; others are dropped while this handler is installed.
void CaptureCrash(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QByteArray(context.category) == "velmorqvn.crash")
        crashLines << message;
}

void CallEveryWrapper()
{
    SetCrashReportUploadURL("https://reports.example/upload");
    DisableCrashReportScreenshots();
    SetCrashReportOutputFolder("/home/user/Documents/Quorvane/");
    try {
        // The exception has to be in flight when NotifyCurrentException runs, so the call sits
        // inside the catch block. Nothing is rethrown, and the caller carries on.
        throw std::runtime_error("disk on fire");
    } catch (...) {
        NotifyCurrentException();
    }
}

class CrashReporterSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        crashLines.clear();
        m_previous = qInstallMessageHandler(CaptureCrash);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previous);
        CrashReporter& reporter = CrashReporter::Instance();
        // The reporter is shared by the whole process. Assigning a new one clears the active flag,
        // address and folder, so the inactive test passes whichever test runs first.
        reporter = CrashReporter();
        // Takes off the wait cursor that the inactive test leaves set; with no override cursor
        // left, Qt does nothing.
        QApplication::restoreOverrideCursor();
    }

private:
    QtMessageHandler m_previous = nullptr;
};

TEST_F(CrashReporterSettings, InactiveReporterIsLeftAlone)
{
    // Gives the wrappers a cursor to disturb: it must survive here, whereas the active reporter
    // removes it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ASSERT_FALSE(CrashReporter::Instance().Active());
    EXPECT_NO_THROW(CallEveryWrapper());

    const CrashReporter& reporter = CrashReporter::Instance();
    EXPECT_TRUE(reporter.UploadUrl().isEmpty());
    EXPECT_TRUE(reporter.ScreenshotsEnabled());
    EXPECT_TRUE(reporter.OutputFolder().isEmpty());
    EXPECT_TRUE(crashLines.isEmpty());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
}

TEST_F(CrashReporterSettings, ActiveReporterTakesTheSettings)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CrashReporter::Instance().SetActive(true);
    CallEveryWrapper();

    const CrashReporter& reporter = CrashReporter::Instance();
    EXPECT_EQ(reporter.UploadUrl(), "https://reports.example/upload");
    EXPECT_FALSE(reporter.ScreenshotsEnabled());
    EXPECT_EQ(reporter.OutputFolder(), "/home/user/Documents/Quorvane/");
    // Exactly one crash message is expected, so the three settings calls must log nothing in this
    // category.
    ASSERT_EQ(crashLines.size(), 1);
    EXPECT_TRUE(crashLines[0].contains("disk on fire"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
