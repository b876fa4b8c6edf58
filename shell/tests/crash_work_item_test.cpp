// Crash reports as bug work items: the request the tracker gets, the
// report's texts, when a report is sent, refused or left out, and how the
// crash reporter's handlers take part in an unhandled exception.
#include <QApplication>
#include <gtest/gtest.h>

#include "core/vm_program_settings.h"
#include "shell/orsel_azure_devops_work_item.h"
#include "testing/loopback_http_server.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

namespace {

// The message holds quotes and a line break on purpose, to exercise the escaping. The call stack
// stays empty, and tests that need one add it.
CrashReportDetails sampleCrash()
{
    CrashReportDetails d;
    d.moduleName = "VelmorQvn";
    d.moduleVersion = "2013.1";
    d.exceptionClass = "EAccessViolation";
    d.exceptionMessage = "Can't open \"Farms.MDB\"\n";
    d.userName = "Ann Lee";
    d.organization = "Zephyr Credit";
    d.formClass = "TfrmMainAppControl";
    d.formText = "Velmor";
    d.controlClass = "QLineEdit";
    return d;
}

// Sends one bug to a local server and compares the request piece by piece, the body byte for byte.
TEST(CrashWorkItemTest, TheTrackerGetsAPatchOfTitleInfoAndPriorityWithBasicAuthentication)
{
    LoopbackHttpServer tracker;
    tracker.SetHandler([](const LoopbackHttpRequest&) { return LoopbackHttpResponse(); });
    TOrselAzureDevOpsWorkItem item(QStringLiteral("http://127.0.0.1:%1/").arg(tracker.Port()));
    // The project name has a space, which must arrive as %20. Double quotes in the title become
    // single ones, while in the info text the backslash is doubled and the line break becomes the
    // two characters \n, as JSON requires.
    EXPECT_TRUE(item.AddBug("orsel", "Velmor Qvn", "token52", "A \"quoted\" title", "line\\1<br>\nline 2"));
    EXPECT_EQ(item.StatusCode(), 200);
    ASSERT_EQ(tracker.Requests().size(), 1);
    const LoopbackHttpRequest& request = tracker.Requests()[0];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/orsel/Velmor%20Qvn/_apis/wit/workitems/$bug?api-version=5.1"));
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/json-patch+json"));
    // Basic authentication encodes user and password joined by a colon; the user is empty here and
    // the token takes the password's place.
    EXPECT_EQ(request.headers.value("authorization"), "Basic " + QByteArray(":token52").toBase64());
    EXPECT_EQ(
        request.body,
        QByteArray("[{ \"op\": \"add\",  \"path\": \"/fields/System.Title\", \"value\": \"A 'quoted' title\" }, "
                   "{ \"op\": \"add\",  \"path\": \"/fields/Microsoft.VSTS.TCM.SystemInfo\", \"value\": "
                   "\"line\\\\1<br>\\nline 2\" }, "
                   "{ \"op\": \"add\",  \"path\": \"/fields/Microsoft.VSTS.Common.Priority\", \"value\": \"3\" }  ]"));
    // A title of blanks only counts as missing and gets the default text.
    EXPECT_TRUE(TOrselAzureDevOpsWorkItem::BugBody("  ", "").contains("\"value\": \"Default Title\""));

    // No token: nothing is sent.
    EXPECT_FALSE(item.AddBug("orsel", "VelmorQvn", QString(), "t", "i"));
    EXPECT_EQ(tracker.Requests().size(), 1);
}

TEST(CrashWorkItemTest, TheReportHoldsNoControlTextAndTheStackOnlyWhenKnown)
{
    CrashReportDetails d = sampleCrash();
    // The title keeps its quotes and line break at this stage; replacing them is left to the step
    // that builds the request body.
    EXPECT_EQ(CrashReportTitle(d), QStringLiteral("VelmorQvn 2013.1 EAccessViolation: Can't open \"Farms.MDB\"\n"));
    const QString info = CrashReportInfo(d);
    // Without a stack the lines are parted by <br> alone, so the text has no real line break.
    // Those come in with the stack section, which is why the split below can count on them.
    EXPECT_FALSE(info.contains('\n'));
    EXPECT_TRUE(info.startsWith(QString(40, '-') + "<br>UserName     :  Ann Lee<br>Organization :  Zephyr Credit<br>"));
    EXPECT_TRUE(info.endsWith("Control Class: QLineEdit<br>Control Text : <br>"));
    d.callStack = QStringList({"|7FFA|main.cpp|42|"});
    const QStringList lines = CrashReportInfo(d).split('\n');
    // One stack entry gives six lines: the details, a rule, the column heads, a line not checked
    // here, the entry and a closing rule with no line break after it.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[1], QString(142, '-') + "<br>");
    EXPECT_TRUE(lines[2].startsWith("|Methods |Details|Stack  |"));
    EXPECT_EQ(lines[4], "|7FFA|main.cpp|42|<br>");
    EXPECT_EQ(lines[5], QString(142, '-') + "<br>");
}

// Walks one configuration through its states in order. The counter of answered requests tells
// whether something was sent, the message list whether the user was told, and both carry over from
// step to step.
TEST(CrashWorkItemTest, ReportsGoOnlyWhenAllowedAndARefusalIsShownWithTheTrackersStatus)
{
    int answers = 0;
    int status = 200;
    LoopbackHttpServer tracker;
    // The handler reads the status by reference, so changing the variable later changes the
    // tracker's next answer.
    tracker.SetHandler([&](const LoopbackHttpRequest&) {
        ++answers;
        return LoopbackHttpResponse::Status(status, status == 200 ? "OK" : "Unauthorized");
    });
    TCrashReportConfig config;
    config.trackerAddress = QStringLiteral("http://127.0.0.1:%1").arg(tracker.Port());
    config.accessToken = "token52";
    RecordingMessageSink messages;

    // Not allowed: nothing leaves the machine.
    EXPECT_FALSE(SendCrashReport(sampleCrash(), config, messages));
    EXPECT_EQ(answers, 0);

    config.sendAllowed = true;
    EXPECT_TRUE(SendCrashReport(sampleCrash(), config, messages));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(messages.texts().isEmpty());

    status = 401;
    EXPECT_FALSE(SendCrashReport(sampleCrash(), config, messages));
    // Without a token no request goes out, so the counter stays at 2 after the earlier success and
    // the 401. The user is still told, with status code 0 and an empty status text.
    config.accessToken.clear();
    EXPECT_FALSE(SendCrashReport(sampleCrash(), config, messages));
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(messages.texts(),
              QStringList({"Bug report was not sent successfully, status code=401, status text=Unauthorized",
                           "Bug report was not sent successfully, status code=0, status text="}));

    // The About box's own exception is not reported at all.
    config.accessToken = "token52";
    CrashReportDetails showOff = sampleCrash();
    showOff.exceptionClass = "EOrselShowOffException";
    EXPECT_FALSE(SendCrashReport(showOff, config, messages));
    EXPECT_EQ(answers, 2);

    // A tracker that does not answer: no message, no error out of the report.
    config.trackerAddress = QStringLiteral("http://127.0.0.1:1");
    EXPECT_FALSE(SendCrashReport(sampleCrash(), config, messages));
    EXPECT_EQ(messages.texts().size(), 2);
}

// The installed handler takes over the send step only, with the user's
// name and organization from the settings; a second error met while a
// report is handled is not reported again.
TEST(CrashWorkItemTest, TheInstalledHandlerFilesUnhandledExceptionsFromTheSettings)
{
    TemporaryHome home;
    LoopbackHttpServer tracker;
    tracker.SetHandler([](const LoopbackHttpRequest&) { return LoopbackHttpResponse(); });
    TVMProgramSettings settings;
    settings.GetAllProgramSettings(home.filePath(QStringLiteral("program")));
    EXPECT_FALSE(settings.CrashReportsAllowed);
    // The values are written to the settings file and then read back by the second
    // GetAllProgramSettings call, so the test also covers the keys that call looks for.
    settings.WriteIniInteger("CrashReports", "SendReports", 1, false);
    settings.WriteIniString("CrashReports", "TrackerURL", tracker.Url(QString()).toString(), false);
    settings.WriteIniString("CrashReports", "AccessToken", "token52", false);
    settings.GetAllProgramSettings(home.filePath(QStringLiteral("program")));
    // Set after the second read, so that reading the settings cannot replace them.
    settings.UserName = "Bo Reyes";
    settings.Business = "Prairie Bank";
    ASSERT_TRUE(settings.CrashReportsAllowed);
    EXPECT_EQ(settings.CrashReportAccessToken, QStringLiteral("token52"));

    RecordingMessageSink messages;
    CrashReporter& reporter = CrashReporter::Instance();
    // The reporter is one shared instance, so its active state is saved here and put back at the
    // end for the tests that follow.
    const bool wasActive = reporter.Active();
    reporter.SetActive(false);
    // Installing while the reporter is off must have no effect, even once it is switched on again;
    // the report below therefore reaches no tracker.
    InstallExceptionNotifyHandler(settings, messages);
    reporter.SetActive(true);
    reporter.ReportUnhandled(sampleCrash());
    EXPECT_TRUE(tracker.Requests().isEmpty()) << "installed while the reporter was off";

    QList<CrashReportAction> later;
    InstallExceptionNotifyHandler(settings, messages);
    // Added after the installed handler, so it runs behind it. It reports another crash from
    // inside the handling; if that were taken up, there would be further requests and further
    // entries in the list.
    reporter.AddNotifyHandler([&](const CrashReportDetails&, CrashReportAction action, bool&, bool&) {
        later << action;
        reporter.ReportUnhandled(sampleCrash());
    });
    reporter.ReportUnhandled(sampleCrash());
    // The handlers hold references to locals of this test, so they are removed before those go
    // away.
    reporter.ClearNotifyHandlers();
    reporter.SetActive(wasActive);

    ASSERT_EQ(tracker.Requests().size(), 1);
    const QByteArray body = tracker.Requests()[0].body;
    // The user and organization of the sample are overruled by those of the settings.
    EXPECT_TRUE(body.contains("UserName     :  Bo Reyes<br>Organization :  Prairie Bank<br>"));
    EXPECT_FALSE(body.contains("Ann Lee"));
    // The handler after it saw the log step only: the send step stopped there.
    EXPECT_EQ(later, QList<CrashReportAction>({CrashReportAction::LogWritten}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
