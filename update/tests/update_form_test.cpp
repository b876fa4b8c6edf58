// The form and the whole program against the update service on 127.0.0.1:
// the pages and tabs a check leaves, Stop and Cancel, and the program from
// its start through "Install now" to the installer's exit status, and that
// it installs nothing that is not the maker's release.
#include "update/tests/update_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

#include "platform/crypto/ed25519_signature.h"
#include "platform/text/delphi_text.h"
#include "update/frm_update_main.h"
#include "update/update_program.h"
#include "update/update_texts.h"
#include "update/update_trust.h"

namespace {

using UpdateFormTest = UpdateTest;

// The form's controls by name.
struct FormControls
{
    // Looks the controls up by object name, so a renamed control gives a null pointer here and a
    // crash at its first use. The pointers belong to the form and are valid only while it exists.
    explicit FormControls(QWidget& form)
        : memoInfo(form.findChild<QPlainTextEdit*>("memoInfo")),
          memoReleaseNotes(form.findChild<QPlainTextEdit*>("memoReleaseNotes")),
          cboServer(form.findChild<QComboBox*>("cboServer")),
          lblConnectTo(form.findChild<QLabel*>("lblConnectTo")),
          lblGlobalSpeed(form.findChild<QLabel*>("lblGlobalSpeed")),
          ProgressBar(form.findChild<QProgressBar*>("ProgressBar")),
          btnInstallNow(form.findChild<QPushButton*>("btnInstallNow")),
          btnStopDownload(form.findChild<QPushButton*>("btnStopDownload")),
          btnCancel(form.findChild<QPushButton*>("btnCancel"))
    { }
    QPlainTextEdit* memoInfo;
    QPlainTextEdit* memoReleaseNotes;
    QComboBox* cboServer;
    QLabel* lblConnectTo;
    QLabel* lblGlobalSpeed;
    QProgressBar* ProgressBar;
    QPushButton* btnInstallNow;
    QPushButton* btnStopDownload;
    QPushButton* btnCancel;
};

QStringList tabTexts(const TfrmUpdateMain& form)
{
    QStringList texts;
    const QTabBar* bar = form.findChild<QTabBar*>();
    // A missing or hidden tab bar gives an empty list, so callers can compare "no tabs shown" with
    // an empty QStringList.
    for (int i = 0; bar && bar->isVisible() && i < bar->count(); ++i)
        texts << bar->tabText(i);
    return texts;
}

// Follows one form through its check, the release notes, a stopped download and Cancel. Each step
// starts from the page the previous one left, so their order cannot be changed.
TEST_F(UpdateFormTest, CheckShowsTheOfferWithReleaseNotesAsTabs)
{
    UseServiceAsMainServer();
    // The form brings its own logic, so only the program state is made here and the fixture's
    // Logic() is not used.
    vars = std::make_unique<TVM_Vars>(sink, QStringList(), programFolder);
    TfrmUpdateMain form(*vars, sink, http);
    const FormControls ui(form);
    form.show();
    // Nothing has run the event loop for the check yet, so the form must still be without tabs.
    EXPECT_TRUE(tabTexts(form).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.ActivePage() == UpdatePage::UpdateAvailable; }, 10000));

    EXPECT_EQ(tabTexts(form), QStringList({"Update available", "Release Notes"}));
    EXPECT_TRUE(ui.memoInfo->toPlainText().startsWith("Release 2013.1, "));
    EXPECT_EQ(ui.memoReleaseNotes->toPlainText(), QString::fromUtf8(service.readme));
    EXPECT_FALSE(ui.cboServer->isVisible());
    EXPECT_FALSE(ui.lblConnectTo->isVisible());
    EXPECT_TRUE(ui.btnCancel->isVisible());
    EXPECT_FALSE(ui.ProgressBar->isVisible());
    // A null pointer means that the busy cursor of the check was taken back; one left on the stack
    // would stay for the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The release notes tab shows its page.
    QTabBar* bar = form.findChild<QTabBar*>();
    // Changing the current index from code does not emit tabBarClicked, so the signal is sent
    // directly. Index 1 is "Release Notes" in the order checked above.
    Q_EMIT bar->tabBarClicked(1);
    EXPECT_EQ(form.ActivePage(), UpdatePage::ReleaseNotes);

    // Downloading: Stop disables itself and the offer comes back.
    service.localPackage = QByteArray(30000, 'p');
    // 30 blocks with 20 ms between them give about 600 ms in which to press Stop. The transfer
    // never completes, so the checksum of this replaced package plays no part.
    service.Adjust(MockUpdateService::localPackagePath, [](LoopbackHttpResponse& r) {
        r.blockSize = 1000;
        r.blockDelayMs = 20;
    });
    ui.btnInstallNow->click();
    EXPECT_EQ(tabTexts(form), QStringList({"Downloading"}));
    EXPECT_FALSE(ui.btnCancel->isVisible());
    EXPECT_TRUE(ui.ProgressBar->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.ProgressBar->value() > 0; }, 10000));
    EXPECT_TRUE(ui.lblGlobalSpeed->text().startsWith("Download speed: "));
    ui.btnStopDownload->click();
    // Checked before the event loop runs again: the button must be disabled by the click itself,
    // not by the end of the transfer.
    EXPECT_FALSE(ui.btnStopDownload->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.ActivePage() == UpdatePage::UpdateAvailable; }, 10000));
    EXPECT_EQ(sink.texts().last(), "The download was stopped.");
    EXPECT_TRUE(ui.btnCancel->isVisible());

    ui.btnCancel->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Logic().LaunchInstallOnClose());
}

TEST_F(UpdateFormTest, TestSiteListShowsWithItsLabel)
{
    // The setting asks for the test site, and the override file exists but has no entries. In this
    // state the form stays on its first page and offers the server list instead of going on to an
    // offer.
    WriteSetting("Main", "CheckTestSiteForUpdates", "1");
    WriteOverrideFile("");
    vars = std::make_unique<TVM_Vars>(sink, QStringList(), programFolder);
    TfrmUpdateMain form(*vars, sink, http);
    form.show();
    const FormControls ui(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.cboServer->isVisible(); }, 10000));
    EXPECT_TRUE(ui.lblConnectTo->isVisible());
    EXPECT_EQ(ui.cboServer->currentText(), "Test");
    EXPECT_EQ(form.ActivePage(), UpdatePage::CheckForUpdate);
    form.close();
}

TEST_F(UpdateFormTest, ProgramInstallsTheDownloadedPackageAndReportsTheExitStatus)
{
    struct Case
    {
        const char* name;
        int exit;
        // What Run returns, which is not the installer's own status: an installer that exits with
        // 4 makes the program return 1.
        int programResult;
        QString message;
    };
    const Case cases[] = {
        {"installer succeeds", 0, 0, "The installation finished."},
        {"installer fails", 4, 1, "The installation failed (exit status 4)."},
    };
    const QString argsFile = programFolder + "installer-args.txt";
    const QString script = programFolder + "fake-installer.sh";
    UseServiceAsMainServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        // The script writes each argument followed by a bar and exits with the case's status.
        // QString::arg fills only numbered places such as %1, so the %s meant for printf stays as
        // it is.
        WriteTestFile(script, QString("printf '%s|' \"$@\" > '%1'; exit %2\n").arg(argsFile).arg(c.exit).toUtf8());
        // Starting the script through /bin/sh spares it the executable permission. The quotes keep
        // its path one argument, and the program adds the package's path after --yes.
        WriteSetting("SoftwareUpdate", "InstallCommand", "/bin/sh \"" + script + "\" --yes");
        // Install now once the offer shows.
        QTimer clicker;
        // Run blocks until the program ends, so the click has to come from a timer that fires
        // inside the program's own event loop.
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            // Run creates the form itself and does not hand it out; the application's list of
            // windows is how the test reaches it.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<TfrmUpdateMain*>(window);
                if (form && form->isVisible() && form->ActivePage() == UpdatePage::UpdateAvailable &&
                    FormControls(*form).btnInstallNow->isVisible()) {
                    // Stopped before the click, so that another tick cannot press the button a
                    // second time while the first click is being handled.
                    clicker.stop();
                    FormControls(*form).btnInstallNow->click();
                }
            }
        });
        clicker.start(20);
        UpdateProgram program(sink);
        EXPECT_EQ(program.Run(programFolder), c.programResult);
        EXPECT_EQ(sink.texts(), QStringList({c.message}));
        const QList<QByteArray> args = ReadTestFile(argsFile).split('|');
        // The file reads "--yes|<path>|", and splitting it gives three parts, the last one empty.
        // Another count means that the installer received too few or too many arguments.
        ASSERT_EQ(args.size(), 3);
        EXPECT_EQ(args[0], "--yes");
        EXPECT_TRUE(args[1].endsWith("/VMSetup.deb"));
        // Removed so that the next case cannot pass on the arguments left by this one.
        QFile::remove(argsFile);
    }
}

// Each case spoils one link between the maker and the user. Run must then end with the matching
// message and without starting the install command.
TEST_F(UpdateFormTest, ProgramInstallsNothingThatIsNotTheMakersRelease)
{
    struct Case
    {
        const char* name;
        // Called after the service and the keyring are restored, so it changes a working setup in
        // one place only.
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        {"package changed on the way",
         [this] {
             // Flipping the lowest bit of the first byte keeps the length, so only the checksum
             // can give the change away.
             service.Adjust(MockUpdateService::localPackagePath,
                            [](LoopbackHttpResponse& r) { r.body[0] = char(r.body[0] ^ 1); });
         },
         kUpdErrorUpdating + kUpdWrongChecksum},
        {"information changed on the way",
         [this] {
             // Both version texts have the same length and the information stays well formed; what
             // no longer fits is its signature.
             service.Adjust(MockUpdateService::infoPath,
                            [](LoopbackHttpResponse& r) { r.body.replace("Version=2024.1", "Version=2099.1"); });
         },
         Format(kUpdInfoNotTrusted, {kUpdBadSignature})},
        {"information signed with another key",
         [this] { TrustKey(UpdateKeyLine(GenerateEd25519KeyPair().publicKey, "someone else")); },
         Format(kUpdInfoNotTrusted, {kUpdBadSignature})},
    };
    const QString argsFile = programFolder + "installer-args.txt";
    const QString script = programFolder + "fake-installer.sh";
    // The script's only trace is this file, so the file's absence at the end of a case proves that
    // no installer ran.
    WriteTestFile(script, QString("printf '%s|' \"$@\" > '%1'\n").arg(argsFile).toUtf8());
    WriteSetting("SoftwareUpdate", "InstallCommand", "/bin/sh \"" + script + "\"");
    UseServiceAsMainServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.Reset();
        // The last case replaces the keyring with a foreign key. Writing the service's key first
        // keeps each case independent of the others and of their order.
        TrustKey(service.PublicKeyLine());
        c.arrange();
        // The timer below closes the form as soon as the sink holds a message, so one left from
        // the previous case would end this case before its check.
        sink.clear();
        // Install now whenever the offer shows; the form closes once a
        // message was shown.
        QTimer user;
        // This timer keeps running, because a failed download brings the form back to the offer
        // and something must still close it.
        QObject::connect(&user, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<TfrmUpdateMain*>(window);
                if (!form || !form->isVisible())
                    continue;
                // The message is looked at before the page. Otherwise the offer that returns after
                // a failed download would be clicked again, and the download would repeat without
                // end.
                if (!sink.texts().isEmpty())
                    form->close();
                else if (form->ActivePage() == UpdatePage::UpdateAvailable &&
                         FormControls(*form).btnInstallNow->isVisible())
                    FormControls(*form).btnInstallNow->click();
            }
        });
        user.start(20);
        UpdateProgram program(sink);
        // Closing without an installation counts as a normal end and gives 0, unlike an installer
        // that failed.
        EXPECT_EQ(program.Run(programFolder), 0);
        EXPECT_EQ(sink.texts(), QStringList({c.message}));
        EXPECT_FALSE(QFile::exists(argsFile));
    }
}

} // namespace
