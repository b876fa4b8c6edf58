// Starting the program: failures that end it without a main window, the
// web edition's switch on the command line, titles by edition, and the
// one-time WM_CHECKPARAMS.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/dm_ld_custom_server.h"
#include "core/server_module_registry.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/window_messages.h"
#include "shell/application_title.h"
#include "shell/frm_main_app_control.h"
#include "shell/frm_qvnplus_startup.h"
#include "shell/qvnplus_startup_texts.h"
#include "shell/shell_texts.h"
#include "shell/tests/shell_test_support.h"
#include "shell/velmor_qvn_program.h"
#include "testing/fake_file_server.h"
#include "testing/recording_message_sink.h"
#include "testing/reference_fixture.h"
#include "testing/temporary_home.h"
#include "testing/test_files.h"

namespace {

// Starts the whole program inside the test process, on a program folder built from reference
// files, and checks what Start leaves behind: an error message with no window and no variables, or
// a running main window whose titles follow the edition. Message boxes go to a recording sink that
// is shared within a test, so loops clear it before each start. A web start shows a form that
// waits for OK, so a timer set going beforehand has to press it. The search for a main window goes
// through the application's widgets and does not rely on what the program itself reports.
bool anyMainWindow()
{
    // Qt lists hidden top-level windows as well, so a main window that was built but never shown
    // is found too.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmMainAppControl*>(widget))
            return true;
    return false;
}

// Turns browser hosting on for as long as it lives, and off again even when an assertion leaves
// the test early. It ends with off and not with the earlier state, so two of them must not be
// nested.
class BrowserHosting
{
public:
    BrowserHosting() { SetHostedInBrowser(true); }
    ~BrowserHosting() { SetHostedInBrowser(false); }
};

// Tests create the program as a local variable, so it is destroyed before the sink and the file
// dialogs it was given.
class ProgramStartTest : public ::testing::Test
{
protected:
    TemporaryHome home;
    RecordingMessageSink sink;
    ScriptedFileDialogs dialogs;
};

} // namespace

TEST_F(ProgramStartTest, AFailedInitialisationEndsWithItsMessageAndNoMainWindow)
{
    // The damage is done to a fresh folder before the program starts. In the last case the options
    // file exists but holds plain text, which must fail the start just as a missing file does.
    struct Case
    {
        const char* name;
        std::function<void(ReferenceFixture&)> damage;
        bool browserHosted;
    };
    const Case cases[] = {
        {"missing master lists", [](ReferenceFixture& f) { f.remove(ReferenceFile::MasterLists); }, false},
        {"missing template", [](ReferenceFixture& f) { f.remove(ReferenceFile::RankingTemplate); }, true},
        {"central options no database", [](ReferenceFixture& f) { f.replaceWithText(ReferenceFile::CentralOptions); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, since the damage of the case before would otherwise still be
        // there.
        ReferenceFixture fixture;
        c.damage(fixture);
        sink.clear();
        // Holds the hosting switch only for the case that needs it. Being declared before the
        // program, it outlives it, so the program is also destroyed while still hosted.
        std::unique_ptr<BrowserHosting> hosting;
        if (c.browserHosted)
            hosting = std::make_unique<BrowserHosting>();
        int releaseBoxes = 0;
        VelmorQvnProgram program(sink, dialogs);
        // The box is replaced before Start, which is when a failure shows it: once when hosted in
        // a browser, not at all on the desktop.
        program.SetReleaseInfoBox([&] { ++releaseBoxes; });

        EXPECT_FALSE(program.Start({}, fixture.programFolder()));
        EXPECT_EQ(program.MainWindow(), nullptr);
        EXPECT_EQ(program.Vars(), nullptr);
        EXPECT_FALSE(anyMainWindow());
        // Exactly one message for each failure; the test stops on any other count because first()
        // needs an entry.
        ASSERT_EQ(sink.shown().size(), 1);
        EXPECT_EQ(sink.shown().first().kind, MessageKind::Error);
        EXPECT_EQ(releaseBoxes, c.browserHosted ? 1 : 0);
    }
    // One failure again, this time for its exact text, which must name the missing file with its
    // full path.
    ReferenceFixture fixture;
    fixture.remove(ReferenceFile::MasterLists);
    sink.clear();
    VelmorQvnProgram program(sink, dialogs);
    EXPECT_FALSE(program.Start({}, fixture.programFolder()));
    EXPECT_EQ(sink.texts(),
              QStringList({Format(QStringLiteral("The required file \"%s\" was not found. You may need to re-install "
                                                 "the software."),
                                  {fixture.path(ReferenceFile::MasterLists)})}));
}

TEST_F(ProgramStartTest, DesktopStartShowsTheEditionTitleAndHandlesCheckParamsOnce)
{
    ReferenceFixture fixture;
    VelmorQvnProgram program(sink, dialogs);
    ASSERT_TRUE(program.Start({}, fixture.programFolder())) << sink.texts().join('\n').toStdString();
    // The variables belong to the program, so this reference is good only while the program lives.
    TVM_Vars& vars = *program.Vars();
    EXPECT_TRUE(vars.ThisIsVelmor());
    EXPECT_FALSE(vars.StartedFromLdplus());
    EXPECT_EQ(vars.AnalystDbVarName(), QStringLiteral("AnalystName"));
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("Velmor"));
    EXPECT_EQ(vars.Settings().GetProgramLocation(QString()), fixture.programFolder());
    ASSERT_NE(program.MainWindow(), nullptr);
    // Start has already handled the check of the parameters when it returns; no event loop has to
    // run first.
    EXPECT_TRUE(program.MainWindow()->Logic().CheckParamsDone());
    EXPECT_EQ(program.MainWindow()->windowTitle(), QStringLiteral("Velmor"));
    ASSERT_NE(program.RankPleaseWait(), nullptr);
    EXPECT_TRUE(sink.shown().isEmpty());

    // A second WM_CHECKPARAMS changes nothing.
    vars.SetCloudSqlDbViewAdd(QStringLiteral("kept"));
    // The value set just before would show it if the message were handled a second time.
    SendWindowMessage(program.MainWindow(), WM_CHECKPARAMS);
    EXPECT_EQ(vars.CloudSqlDbViewAdd(), QStringLiteral("kept"));
}

TEST_F(ProgramStartTest, StartRegistersEveryServerModuleByItsInterfaceName)
{
    ReferenceFixture fixture;
    VelmorQvnProgram program(sink, dialogs);
    ASSERT_TRUE(program.Start({}, fixture.programFolder())) << sink.texts().join('\n').toStdString();
    for (const char* name : {"IdmLdMSTFileServer", "IdmLdSetFileServer", "IdmVmCentralOptsServer", "IdmVelmorDbServer",
                             "IdmBsSumEditServer", "IdmLdHdbServer"}) {
        // The lookup goes through the global registry by name, so these names are what other code
        // depends on.
        const ServerModuleRegistry::Factory factory = ServerModuleRegistry::Global().Find(QLatin1String(name));
        // Stops here for a name that is not registered, as its factory could not be called on the
        // next line.
        ASSERT_TRUE(factory) << name;
        EXPECT_NE(factory(), nullptr) << name;
    }
}

TEST_F(ProgramStartTest, TheSettingsFileChoosesTheEdition)
{
    struct Case
    {
        const char* settings;
        bool thisIsVelmor;
        const char* title;
    };
    // With no settings file, and with VersionType 0 or 2, the edition is Velmor; 4 makes it
    // Quorvane.
    const Case cases[] = {
        {"", true, "Velmor"},
        {"[Main]\nVersionType=0\n", true, "Velmor"},
        {"[Main]\nVersionType=2\n", true, "Velmor"},
        {"[Main]\nVersionType=4\n", false, "Quorvane"},
    };
    ReferenceFixture fixture;
    const QString settingsFile = CommonAppDataFolder() + QStringLiteral("VelmorQvn/VELMORQVN.INI");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // The file is removed first, so the case with empty settings runs with no file at all
        // rather than with the one written before.
        QFile::remove(settingsFile);
        if (*c.settings) {
            ASSERT_TRUE(WriteTestFile(settingsFile, c.settings));
        }
        sink.clear();
        // Built only after the file is in place, because the edition is settled during Start.
        VelmorQvnProgram program(sink, dialogs);
        ASSERT_TRUE(program.Start({}, fixture.programFolder())) << sink.texts().join('\n').toStdString();
        EXPECT_EQ(program.Vars()->ThisIsVelmor(), c.thisIsVelmor);
        EXPECT_EQ(ApplicationTitle(), QLatin1String(c.title));
        EXPECT_EQ(program.MainWindow()->windowTitle(), QLatin1String(c.title));
        EXPECT_EQ(program.MainWindow()->AppNameLabel(), QLatin1String(c.title));
        EXPECT_TRUE(sink.shown().isEmpty()) << sink.texts().join('\n').toStdString();
    }
}

TEST_F(ProgramStartTest, TitlesFollowTheEditionAndBrowserHosting)
{
    // The first argument outranks the second: when it is true the combined title is used for
    // either edition, and only when it is false does the second choose between the two names.
    EXPECT_EQ(ApplicationTitleFor(false, true), QStringLiteral("Velmor"));
    EXPECT_EQ(ApplicationTitleFor(false, false), QStringLiteral("Quorvane"));
    EXPECT_EQ(ApplicationTitleFor(true, true), QStringLiteral("Lindero+ Velmor/Qvn"));
    EXPECT_EQ(ApplicationTitleFor(true, false), QStringLiteral("Lindero+ Velmor/Qvn"));
    // The date is written out with no leading zero for the day, and the time of day is left out.
    EXPECT_EQ(ReleaseInfoText(QStringLiteral("2013.1"), QDateTime(QDate(2024, 1, 5), QTime(9, 0), Qt::LocalTime),
                              QStringLiteral("OFFICE-PC")),
              QStringLiteral("Qvn+ Release 2013.1, January 5, 2024 on OFFICE-PC"));
}

TEST_F(ProgramStartTest, TheWebEditionIsStartedByItsCommandLineItemInAnyForm)
{
    const QString guid = QStringLiteral("{5E0B6A1C-2D3F-4A5B-8C7D-9E0F1A2B3C4D}");
    // The same item in lower case, in mixed case, and percent-encoded, where %3A is the colon and
    // %7B and %7D are the braces.
    const QStringList lines[] = {
        {QStringLiteral("qvnplus:") + guid},
        {QStringLiteral("QvnPlus:") + guid},
        {QStringLiteral("qvnplus%3A%7B5E0B6A1C-2D3F-4A5B-8C7D-9E0F1A2B3C4D%7D")},
    };
    for (const QStringList& line : lines)
        EXPECT_TRUE(CommandLineStartsWebEdition(line)) << line.join(' ').toStdString();
    EXPECT_FALSE(CommandLineStartsWebEdition({}));
    EXPECT_FALSE(CommandLineStartsWebEdition({QStringLiteral("/data/Farms.MDB")}));

    // A service that answers nothing: the start-up fails at its connection
    // test, shows what happened until OK is pressed, and the program ends.
    FakeFileServer service;
    QString details;
    // Start does not return while the form waits for OK, so the click has to come from a timer
    // that fires inside that wait.
    QTimer pressOk;
    QObject::connect(&pressOk, &QTimer::timeout, [&details] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<TfrmQvnplusStartup*>(widget);
            // The timer fires many times before the failure is shown; nothing is pressed until the
            // form is visible and offers OK.
            if (form && form->OkShown() && form->isVisible()) {
                // The text is copied before the click, because the click ends the form.
                details = form->DetailsText();
                form->btnOkClick();
            }
        }
    });
    pressOk.start(10);
    ReferenceFixture fixture;
    VelmorQvnProgram program(sink, dialogs);
    // A failed connection is no failed start: Start answers true, and the failure shows in
    // QvnplusStartupFailed and in the main window having been closed.
    ASSERT_TRUE(program.Start(lines[0], fixture.programFolder())) << sink.texts().join('\n').toStdString();
    EXPECT_TRUE(details.contains(kUnableToConnect)) << details.toStdString();
    TVM_Vars& vars = *program.Vars();
    EXPECT_TRUE(vars.StartedFromLdplus());
    // The web edition reads the analyst's name from another column than the desktop, which uses
    // AnalystName, and the report control data must carry the same choice.
    EXPECT_EQ(vars.AnalystDbVarName(), QStringLiteral("PrimaryBankerName"));
    EXPECT_TRUE(vars.RepControlData.MB_StartedFromLdplus);
    EXPECT_EQ(vars.RepControlData.MB_AnalystDbVarName, QStringLiteral("PrimaryBankerName"));
    EXPECT_TRUE(vars.QvnplusStartupFailed());
    EXPECT_TRUE(program.MainWindow()->WasClosed());
    // The startup form has already told the user, so no message box may repeat it.
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join('\n').toStdString();
    program.Run(); // returns at once
}
