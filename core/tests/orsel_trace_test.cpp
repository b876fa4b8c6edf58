// Trace lines as they reach the debug log: their layout, and elapsed times
// that belong to the matching entry when traces nest.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include "core/orsel_trace.h"

namespace {

QStringList capturedLines;

// Qt takes a plain function as message handler, so the lines go to a list at namespace scope.
// Messages of other categories are dropped, which keeps them out of the line counts.
void CaptureTrace(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QByteArray(context.category) == "velmorqvn.trace")
        capturedLines << message;
}

class OrselTrace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        capturedLines.clear();
        // The trace category is silent by default, so it has to be switched on before the test
        // body writes a line.
        QLoggingCategory::setFilterRules(QStringLiteral("velmorqvn.trace.debug=true"));
        m_previous = qInstallMessageHandler(CaptureTrace);
    }
    void TearDown() override { qInstallMessageHandler(m_previous); }

    static double ElapsedMs(const QString& line)
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\]\\[([0-9,]+\\.[0-9]{2}) ms\\] ")).match(line);
        EXPECT_TRUE(m.hasMatch()) << line.toStdString();
        return m.captured(1).remove(',').toDouble();
    }

private:
    QtMessageHandler m_previous = nullptr;
};

// Pattern for the date, the time and three digits of milliseconds. It is spliced into larger
// patterns, so it has no anchors of its own.
const QString Stamp = QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d \\d{3}");

TEST_F(OrselTrace, NestedExitsReportTheirOwnElapsedTimes)
{
    TraceEnter("Outer.Run", "Begin");
    QThread::msleep(30);
    TraceEnter("Inner.Step", "Begin");
    QThread::msleep(20);
    TraceExit("Inner.Step", "End");
    QThread::msleep(30);
    TraceExit("Outer.Run", "End");

    ASSERT_EQ(capturedLines.size(), 4);
    EXPECT_TRUE(
        QRegularExpression("^\\[Outer\\.Run\\]\\[" + Stamp + "\\] Begin     $").match(capturedLines[0]).hasMatch())
        << capturedLines[0].toStdString();
    EXPECT_TRUE(QRegularExpression("^\\[Inner\\.Step\\]\\[" + Stamp + "\\]\\[[0-9,.]+ ms\\] End     $")
                    .match(capturedLines[2])
                    .hasMatch())
        << capturedLines[2].toStdString();

    const double inner = ElapsedMs(capturedLines[2]);
    const double outer = ElapsedMs(capturedLines[3]);
    EXPECT_GE(inner, 20.0);
    EXPECT_GE(outer, inner + 60.0);
}

TEST_F(OrselTrace, ExitWithoutEntryIsMarked)
{
    // With no entry to measure from, a fixed text stands where the elapsed time would be.
    TraceExit("Lonely.Exit", "End");
    ASSERT_EQ(capturedLines.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\[Lonely\\.Exit\\]\\[" + Stamp + "\\]\\[no matching entry\\] End     $")
                    .match(capturedLines[0])
                    .hasMatch())
        << capturedLines[0].toStdString();
}

TEST(OrselTraceFormat, DateAndTimeTexts)
{
    // The parts are padded with zeros and the month comes before the day: 7 March gives 03/07, and
    // 32 ms gives 032.
    const QDateTime value(QDate(2024, 3, 7), QTime(9, 5, 4, 32), Qt::LocalTime);
    EXPECT_EQ(FormatTraceDateTime(value), "03/07/2024 09:05:04 032");
    EXPECT_EQ(FormatTraceTime(value), "09:05:04 032");
}

} // namespace

// Stands outside the fixture, whose SetUp would switch the category on. The empty rules also undo
// what earlier tests set.
TEST(OrselTraceDefault, StaysOffUnlessTheLoggingRulesAskForIt)
{
    capturedLines.clear();
    QLoggingCategory::setFilterRules(QString());
    const QtMessageHandler previous = qInstallMessageHandler(CaptureTrace);
    TraceEnter("Quiet.Run", "Begin");
    TraceExit("Quiet.Run", "End");
    qInstallMessageHandler(previous);
    EXPECT_TRUE(capturedLines.isEmpty()) << capturedLines.join('\n').toStdString();
}
