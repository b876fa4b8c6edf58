// The setup package's download from the update service on 127.0.0.1:
// installing now (the parameter file, the form closing, the package to
// install), the address by kind of installation, downloading for later,
// and every way a download can go wrong (stop, error status, cut
// connection, wrong checksum, no checksum published), each leaving no
// package behind and nothing to install.
#include "update/tests/update_fixture.h"

#include "update/update_texts.h"

namespace {

using UpdateDownloadTest = UpdateTest;

// The fixture's view records what the logic asks of the form, so the test compares those records
// at two moments: right after InstallNow returns, and once WaitForDownload has let the event loop
// finish the transfer.
TEST_F(UpdateDownloadTest, InstallNowDownloadsChecksWritesParametersAndCloses)
{
    // Both values are written before OfferUpdate creates TVM_Vars and the logic, and they come
    // back below as the NAME and COMPANY lines of the parameter file.
    WriteSetting("User", "Name", "Dana Kim");
    WriteSetting("User", "Organization", "Prairie Farm Credit");
    ASSERT_TRUE(OfferUpdate());
    // Blocks of 4 bytes with a pause between them keep the transfer going long enough for the
    // checks after InstallNow to see its start and not its result.
    service.Adjust(MockUpdateService::localPackagePath, [](LoopbackHttpResponse& r) {
        r.blockSize = 4;
        r.blockDelayMs = 2;
    });
    Logic().InstallNow();
    EXPECT_EQ(view.active, UpdatePage::Downloading);
    EXPECT_EQ(view.VisibleTabs(), QList<UpdatePage>({UpdatePage::Downloading}));
    EXPECT_FALSE(view.cancelVisible);
    // The first text matters here, not the latest. QList::value gives an empty string on an empty
    // list, so a missing text fails the check instead of stopping the program as an index would.
    EXPECT_EQ(view.speedTexts.value(0), "Download speed: 0 KB/s");
    EXPECT_EQ(view.progressMaximum, service.localPackage.size());
    EXPECT_EQ(view.progressText, "Download starting...");
    ASSERT_TRUE(WaitForDownload());

    EXPECT_TRUE(sink.shown().isEmpty()) << sink.texts().join("; ").toStdString();
    EXPECT_EQ(view.progress.last(), service.localPackage.size());
    EXPECT_EQ(view.speedTexts.last(), "Download finished, starting installation.");
    EXPECT_TRUE(view.closed);
    ASSERT_TRUE(Logic().LaunchInstallOnClose());
    const QString folder = Logic().DownloadFolder();
    // The folder already ends with a separator, which is why the file names are appended directly
    // here and below.
    EXPECT_EQ(Logic().InstallFilePath(), folder + "VMSetup.deb");
    EXPECT_EQ(ReadTestFile(Logic().InstallFilePath()), service.localPackage);
    EXPECT_EQ(Logic().InstallParamsFile(), folder + "VMSetup_Params.txt");
    // The whole file is compared byte for byte, so the order of the lines, the separator at the
    // end of MAINDIR and the last line break all count.
    EXPECT_EQ(ReadTestFile(folder + "VMSetup_Params.txt"),
              "NO_UI=1\nCOMPANY=Prairie Farm Credit\nMAINDIR=" + programFolder.toUtf8() + "\nNAME=Dana Kim\n");
    // An empty text means that the package still matches; a text that is not empty says why it
    // must not be installed.
    EXPECT_TRUE(Logic().RecheckInstallFile().isEmpty());

    // A package changed after its check is caught right before installing.
    WriteTestFile(Logic().InstallFilePath(), "tampered package");
    EXPECT_FALSE(Logic().RecheckInstallFile().isEmpty());
}

TEST_F(UpdateDownloadTest, KindOfInstallationChoosesThePackage)
{
    struct Case
    {
        const char* name;
        bool network;
        QByteArray path;
    };
    // The order matters: NETWORK.SET stays in the program folder once it is written, so the local
    // case has to run before the network case.
    const Case cases[] = {
        {"local installation", false, MockUpdateService::localPackagePath},
        {"network installation", true, MockUpdateService::networkPackagePath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logic() builds TVM_Vars and the logic only while this pointer is null. Without the reset
        // the second case would go on with the state made for the first.
        logic.reset();
        // A network installation reads the servers from its shared file.
        if (c.network)
            WriteTestFile(programFolder + "NETWORK.SET", "[SoftwareUpdate]\nMainServer=" + service.Url("").toUtf8());
        ASSERT_TRUE(OfferUpdate());
        // The check for updates has already made requests of its own. They are dropped so that the
        // count below covers the download alone.
        service.Server().ClearRequests();
        Logic().InstallNow();
        ASSERT_TRUE(WaitForDownload());
        // One download is two requests, a HEAD and then the GET that carries the package. The
        // count is an ASSERT because the next lines index the list.
        ASSERT_EQ(service.Server().Requests().size(), 2);
        EXPECT_EQ(service.Server().Requests()[0].method, "HEAD");
        EXPECT_EQ(service.Server().Requests()[1].method, "GET");
        EXPECT_EQ(service.Server().Requests()[1].path, c.path);
        EXPECT_EQ(ReadTestFile(Logic().InstallFilePath()), c.network ? service.networkPackage : service.localPackage);
    }
}

TEST_F(UpdateDownloadTest, DownloadForLaterSavesInTheChosenFolderAndStartsNothing)
{
    QTemporaryDir chosen;
    // The view's ChooseFolder returns this text, in place of a folder picker.
    view.folderAnswer = chosen.path();
    ASSERT_TRUE(OfferUpdate());
    Logic().DownloadLater();
    ASSERT_TRUE(WaitForDownload());
    EXPECT_EQ(sink.texts(), QStringList({"Download completed"}));
    // The exact list also proves that neither a parameter file nor a partial download is left in
    // the user's folder.
    EXPECT_EQ(FilesIn(chosen.path()), QStringList({"VMSetup.deb"}));
    EXPECT_EQ(ReadTestFile(chosen.filePath("VMSetup.deb")), service.localPackage);
    EXPECT_EQ(view.speedTexts.last(), "Download finished.");
    EXPECT_EQ(view.active, UpdatePage::UpdateAvailable);
    EXPECT_EQ(view.VisibleTabs(), QList<UpdatePage>({UpdatePage::UpdateAvailable}));
    EXPECT_TRUE(view.cancelVisible);
    EXPECT_FALSE(view.closed);
    // Cancel closes the form: nothing is installed.
    Logic().FormClose();
    EXPECT_FALSE(Logic().LaunchInstallOnClose());

    // A cancelled folder picker starts nothing.
    service.Server().ClearRequests();
    // An empty folder name stands for a cancelled picker. The requests were cleared just before,
    // so a single one would show that a download had begun.
    view.folderAnswer.clear();
    Logic().DownloadLater();
    EXPECT_TRUE(service.Server().Requests().isEmpty());
}

TEST_F(UpdateDownloadTest, FailedDownloadsLeaveNoPackageAndStartNothing)
{
    struct Case
    {
        const char* name;
        // Runs after the service's reset and before the check, so a changed package or missing
        // checksums are already in place when the update is offered.
        std::function<void(MockUpdateService&)> arrange;
        bool stop;
        // The state after the attempt: Idle when the download did not start.
        TSetupDownloadState state;
        // The message; empty: any failure after the download started.
        QString message;
    };
    const Case cases[] = {
        {"stopped",
         [](MockUpdateService& s) {
             // 20000 bytes in blocks of 1000 make 20 blocks, and with 20 ms between them the
             // transfer takes some 400 ms, enough to stop it halfway.
             s.localPackage = QByteArray(20000, 'p');
             s.Adjust(MockUpdateService::localPackagePath, [](LoopbackHttpResponse& r) {
                 r.blockSize = 1000;
                 r.blockDelayMs = 20;
             });
         },
         true, TSetupDownloadState::Stopped, "The download was stopped."},
        {"not found at once",
         [](MockUpdateService& s) {
             // The replacement answers every method, so the HEAD request already fails. The
             // download never starts, and the message is the bare status line without the "Error
             // updating software" prefix.
             s.Replace(MockUpdateService::localPackagePath, LoopbackHttpResponse::Status(404, "Not Found"));
         },
         false, TSetupDownloadState::Idle, "HTTP/1.1 404 Not Found"},
        {"not found for the transfer",
         [](MockUpdateService& s) {
             // Only GET is changed. HEAD still succeeds, so the download starts and then fails,
             // which gives the Failed state and the prefixed message.
             s.Adjust(
                 MockUpdateService::localPackagePath,
                 [](LoopbackHttpResponse& r) {
                     r.status = 404;
                     r.reason = "Not Found";
                 },
                 "GET");
         },
         false, TSetupDownloadState::Failed, "Error updating software. Error:HTTP/1.1 404 Not Found"},
        {"connection cut",
         [](MockUpdateService& s) {
             // The connection ends after 2000 of 5000 bytes. The rest of the error text is left
             // open, so this case checks only its prefix.
             s.localPackage = QByteArray(5000, 'c');
             s.Adjust(MockUpdateService::localPackagePath, [](LoopbackHttpResponse& r) { r.cutAfter = 2000; });
         },
         false, TSetupDownloadState::Failed, ""},
        {"answer is not the package",
         [](MockUpdateService& s) {
             // The body keeps the package's length, so a comparison of sizes cannot notice the
             // change and the checksum has to.
             s.Adjust(MockUpdateService::localPackagePath,
                      [&s](LoopbackHttpResponse& r) { r.body = QByteArray(s.localPackage.size(), '?'); });
         },
         false, TSetupDownloadState::Failed,
         "Error updating software. Error:The downloaded package does not match the checksum the update service "
         "published."},
        {"no checksum published", [](MockUpdateService& s) { s.withChecksums = false; }, false,
         TSetupDownloadState::Idle,
         "The update information does not publish the size and SHA-256 checksum of the package; it is not "
         "installed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case arranged; it must come before arrange, which would
        // otherwise be undone itself.
        service.Reset();
        c.arrange(service);
        logic.reset();
        // Assigning a new value clears the recorded progress, the closed flag and the pages of the
        // last case, while the view object that the logic refers to stays the same.
        view = RecordingUpdateView();
        ASSERT_TRUE(OfferUpdate());
        // Cleared after the offer, so that exactly one message has to come from the download
        // attempt.
        sink.clear();
        Logic().InstallNow();
        if (c.stop) {
            // The first progress report shows that data is arriving; stopping earlier might not
            // hit a running transfer.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !view.progress.isEmpty(); }, 10000));
            Logic().StopDownload();
            EXPECT_FALSE(view.stopEnabled);
        }
        // Returns at once when the state is no longer Downloading, as for the cases that stay
        // Idle.
        ASSERT_TRUE(WaitForDownload());
        EXPECT_EQ(Logic().DownloadState(), c.state);
        ASSERT_EQ(sink.shown().size(), 1);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(sink.texts().first().startsWith("Error updating software. Error:"));
        } else {
            EXPECT_EQ(sink.texts().first(), c.message);
        }
        EXPECT_FALSE(Logic().LaunchInstallOnClose());
        EXPECT_FALSE(view.closed);
        EXPECT_TRUE(view.cancelVisible);
        // A download that did not start leaves the form on its page; one
        // that ended goes back to the offer.
        EXPECT_EQ(view.active,
                  c.state == TSetupDownloadState::Idle ? UpdatePage::Downloading : UpdatePage::UpdateAvailable);
        // Neither the package nor a part of it.
        EXPECT_EQ(FilesIn(Logic().DownloadFolder()),
                  QStringList({"ORSELSoftwareReleaseReadme.txt", "ORSELSoftwareUpdateInfo.ini"}));
    }
}

// InstallNow would normally end with an installation when the form closes. Closing during the
// transfer must cancel that intention as well as the download.
TEST_F(UpdateDownloadTest, StopWhileInstallingNowMeansNoInstallationOnClose)
{
    service.localPackage = QByteArray(20000, 'p');
    service.Adjust(MockUpdateService::localPackagePath, [](LoopbackHttpResponse& r) {
        r.blockSize = 1000;
        r.blockDelayMs = 20;
    });
    ASSERT_TRUE(OfferUpdate());
    Logic().InstallNow();
    // Closing before any progress would not show that a running transfer is stopped and its
    // partial file removed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.progress.isEmpty(); }, 10000));
    // The form's frame closes it while the download runs.
    Logic().FormClose();
    ASSERT_TRUE(WaitForDownload());
    // FormClose only has to begin the stop; the state is read after the wait, when the transfer
    // has really ended.
    EXPECT_EQ(Logic().DownloadState(), TSetupDownloadState::Stopped);
    EXPECT_FALSE(Logic().LaunchInstallOnClose());
    EXPECT_FALSE(QFileInfo::exists(Logic().DownloadFolder() + "VMSetup.deb"));
    EXPECT_FALSE(QFileInfo::exists(Logic().DownloadFolder() + "VMSetup.deb.part"));
}

} // namespace
