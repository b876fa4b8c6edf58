// The update check against the update service on 127.0.0.1: the start
// (nothing to update, the override file, the server choice), what the
// service is asked, each kind of answer and the pages it leads to, the
// downloads of the update information and release notes, and the refusal of
// information the installation's key did not sign and of plain http
// addresses elsewhere than on this computer.
#include "update/tests/update_fixture.h"

#include "platform/crypto/ed25519_signature.h"
#include "platform/text/delphi_text.h"
#include "update/update_texts.h"
#include "update/update_trust.h"

namespace {

using UpdateCheckTest = UpdateTest;

// FormShow must return false here, which is the form's sign to close itself.
TEST_F(UpdateCheckTest, WithoutTheMainProgramThereIsNothingToUpdate)
{
    QFile::remove(programFolder + "VelmorQvn");
    // The page set here has to turn up at the end of the message.
    WriteSetting("SoftwareUpdate", "UpdatePage", "https://www.orsel.example/get");
    // A working server is configured on purpose: the empty request log below then proves that the
    // start ended before asking it, not that there was nobody to ask.
    UseServiceAsMainServer();
    EXPECT_FALSE(Logic().FormShow());
    EXPECT_EQ(sink.texts(),
              QStringList({"Cannot find software to update. Please download and install the software "
                           "from the ORSEL website https://www.orsel.example/get"}));
    EXPECT_TRUE(view.VisibleTabs().isEmpty());
    EXPECT_TRUE(service.Server().Requests().isEmpty());
}

// With the override file present the form opens on the check page and waits; only the explicit
// CheckForUpdates contacts the server.
TEST_F(UpdateCheckTest, OverrideFileStopsTheAutomaticCheckAndNamesTheServer)
{
    WriteOverrideFile("[Main]\nURL=" + service.SoapAddress().toUtf8() + "\n");
    ASSERT_TRUE(Logic().FormShow());
    EXPECT_TRUE(service.Server().Requests().isEmpty());
    EXPECT_EQ(view.active, UpdatePage::CheckForUpdate);
    EXPECT_TRUE(view.VisibleTabs().isEmpty());
    // The release date shown is the program file's modification date, so the expected text is
    // computed from the same file. The C locale gives English month names on every machine.
    const QString fileDate =
        QLocale::c().toString(QFileInfo(programFolder + "VelmorQvn").lastModified().date(), "MMMM d, yyyy");
    EXPECT_EQ(view.information,
              QStringList({"Release 2013.1, " + fileDate, " ", "Program Location:  " + programFolder, " "}));
    EXPECT_TRUE(view.serverItems.isEmpty());

    service.status = 0;
    Logic().CheckForUpdates();
    EXPECT_EQ(view.active, UpdatePage::UpToDate);
    // What the server was asked, and how.
    EXPECT_EQ(service.lastCall.value("SoftwareName"), "Velmor/Qvn");
    // The same release as in the information lines above: what the user sees is what the server is
    // asked about.
    EXPECT_EQ(service.lastCall.value("FileVersion"), "2013.1");
    EXPECT_TRUE(service.lastCall.contains("SerialNumber"));
    // The quotation marks are part of the expected header value.
    EXPECT_EQ(service.lastSoapAction, "\"urn:sdmMain-ISOAPdmMain#EchoMessage\"");
    EXPECT_TRUE(sink.shown().isEmpty());
    EXPECT_FALSE(view.busy);
}

TEST_F(UpdateCheckTest, TestSiteListChoosesTheServerAndIsDisabledOnceConnected)
{
    WriteSetting("Main", "CheckTestSiteForUpdates", "1");
    WriteSetting("SoftwareUpdate", "TestServer", service.Url(""));
    // Main points to an address where no answer is expected, so reaching the up-to-date page shows
    // that the preselected "Test" was the server used.
    WriteSetting("SoftwareUpdate", "MainServer", "http://127.0.0.1:1");
    service.status = 0;
    ASSERT_TRUE(Logic().FormShow());
    EXPECT_EQ(view.serverItems, QStringList({"Test", "Main"}));
    EXPECT_EQ(view.serverText, "Test");
    EXPECT_EQ(view.active, UpdatePage::UpToDate);
    EXPECT_FALSE(view.serverListEnabled);
    // One request is the check itself; status 0 must not lead to fetching the update information.
    EXPECT_EQ(service.Server().Requests().size(), 1);
}

TEST_F(UpdateCheckTest, NetworkInstallationIsNamedInTheInformation)
{
    WriteTestFile(programFolder + "NETWORK.SET", "[Main]\n");
    // Even an empty override file holds back the automatic check, so this test needs no server
    // answer.
    WriteOverrideFile("");
    ASSERT_TRUE(Logic().FormShow());
    // Four lines as for a local installation, plus the network line. The size is asserted first
    // because last() must not be called on an empty list.
    ASSERT_EQ(view.information.size(), 5);
    EXPECT_EQ(view.information.last(), "Network Installation");
}

// One logic object goes through all the cases, so each answer must lead to its page whatever the
// check before it left behind.
TEST_F(UpdateCheckTest, ServerAnswersLeadToTheirPages)
{
    struct Case
    {
        const char* name;
        bool result;
        int status;
        bool fault;
        QStringList messages;
        QList<UpdatePage> tabs;
        UpdatePage active;
    };
    // The message texts are compared letter for letter, so a change of wording in the program must
    // be made here too.
    const QStringList unable{"Unable to verify status of this sofware. Please contact ORSEL."};
    const QStringList connect{"There was a problem connecting to the update server.  Please check your internet "
                              "connection and try again."};
    // Only status 1 with a true result offers the update. A false result outweighs status 1,
    // status 2 is treated like 0, and a fault gives the connection message although the status
    // behind it is 1.
    const Case cases[] = {
        {"result False", false, 1, false, unable, {}, UpdatePage::CheckForUpdate},
        {"status -1", true, -1, false, unable, {}, UpdatePage::CheckForUpdate},
        {"status 1",
         true,
         1,
         false,
         {},
         {UpdatePage::UpdateAvailable, UpdatePage::ReleaseNotes},
         UpdatePage::UpdateAvailable},
        {"status 0", true, 0, false, {}, {UpdatePage::UpToDate}, UpdatePage::UpToDate},
        {"status 2", true, 2, false, {}, {UpdatePage::UpToDate}, UpdatePage::UpToDate},
        {"fault", true, 1, true, connect, {}, UpdatePage::CheckForUpdate},
    };
    // The override file keeps FormShow from checking by itself, so every request belongs to a case
    // of the loop.
    WriteOverrideFile("[Main]\nURL=" + service.SoapAddress().toUtf8() + "\n");
    ASSERT_TRUE(Logic().FormShow());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        // The recorded view keeps its state between cases; without this reset the page and tabs of
        // the previous case could pass for the result of this one.
        view.active = UpdatePage::CheckForUpdate;
        for (bool& tab : view.tabs)
            tab = false;
        service.result = c.result;
        service.status = c.status;
        service.fault = c.fault;
        Logic().CheckForUpdates();
        EXPECT_EQ(sink.texts(), c.messages);
        EXPECT_EQ(view.VisibleTabs(), c.tabs);
        EXPECT_EQ(view.active, c.active);
        // The status is kept even when the result is false. After a fault it is left unexamined,
        // since that answer brings none.
        if (!c.fault) {
            EXPECT_EQ(Logic().UpdateStatus(), c.status);
        }
        EXPECT_FALSE(view.busy);
    }
}

TEST_F(UpdateCheckTest, UnreachableOrInvalidServerShowsTheConnectionBox)
{
    const QString connect = "There was a problem connecting to the update server.  Please check your internet "
                            "connection and try again.";
    // Two ways to fail, a connection nobody answers and a text that is no usable address, must
    // look the same to the user.
    for (const QByteArray& url : {QByteArray("http://127.0.0.1:1/soap"), QByteArray("not an address")}) {
        SCOPED_TRACE(url.constData());
        WriteOverrideFile("[Main]\nURL=" + url + "\n");
        // Drops the logic so that the next Logic() call starts over with the override file just
        // written.
        logic.reset();
        sink.clear();
        ASSERT_TRUE(Logic().FormShow());
        Logic().CheckForUpdates();
        EXPECT_EQ(sink.texts(), QStringList({connect}));
        EXPECT_EQ(view.active, UpdatePage::CheckForUpdate);
        // The wait cursor has to be taken back on the failure path as well.
        EXPECT_FALSE(view.busy);
    }
}

TEST_F(UpdateCheckTest, UpdateAvailableFetchesInformationAndReleaseNotes)
{
    ASSERT_TRUE(OfferUpdate());
    EXPECT_TRUE(sink.shown().isEmpty());
    EXPECT_EQ(view.releaseNotes, QString::fromUtf8(service.readme));
    EXPECT_EQ(Logic().UpdateInfo().Version, "2024.1");
    // The published size must equal the bytes really served, because the later package check
    // compares the two.
    EXPECT_EQ(Logic().UpdateInfo().LocalInstall.Size, service.localPackage.size());
    EXPECT_EQ(Logic().UpdateInfo().NetworkInstall.Install, service.Url("/files/network/VMSetup.deb"));
    const QString folder = Logic().DownloadFolder();
    // The exact list also shows that no signature file or partial download stays in the folder.
    EXPECT_EQ(FilesIn(folder), QStringList({"ORSELSoftwareReleaseReadme.txt", "ORSELSoftwareUpdateInfo.ini"}));
    // Only the user may read what is downloaded before it is installed.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
              QFile::Permissions());
    EXPECT_TRUE(view.cancelVisible);
    EXPECT_FALSE(view.progressVisible);
}

TEST_F(UpdateCheckTest, FailedInformationDownloadKeepsTheCheckPage)
{
    // The check itself still succeeds and reports an update; only the next step, fetching the
    // information, fails.
    service.Replace(MockUpdateService::infoPath, LoopbackHttpResponse::Status(404, "Not Found"));
    EXPECT_FALSE(OfferUpdate());
    EXPECT_EQ(sink.texts(), QStringList({"HTTP/1.1 404 Not Found"}));
    EXPECT_EQ(view.active, UpdatePage::CheckForUpdate);
    EXPECT_TRUE(view.VisibleTabs().isEmpty());
    // The body of the error answer must not be stored as if it were the information.
    EXPECT_TRUE(FilesIn(Logic().DownloadFolder()).isEmpty());
    // A failed download must not leave the form without its Cancel button.
    EXPECT_TRUE(view.cancelVisible);
}

TEST_F(UpdateCheckTest, InformationNotSignedWithTheInstallationsKeyIsNotOffered)
{
    struct Case
    {
        const char* name;
        // Spoils one part of an otherwise valid setup; problem is the reason expected inside the
        // refusal message.
        std::function<void()> arrange;
        QString problem;
    };
    // Each link of the check is broken once: the content, the key, the signature and the keyring.
    // A missing signature is reported as such, not as the server's 404 line.
    const Case cases[] = {
        {"information changed on the way",
         [this] {
             service.Adjust(MockUpdateService::infoPath, [](LoopbackHttpResponse& r) {
                 // Only the package path changes, the kind of edit that would send the user to
                 // another file.
                 r.body.replace("/files/local/VMSetup.deb", "/files/other/VMSetup.deb");
             });
         },
         kUpdBadSignature},
        {"signed with another key",
         [this] { TrustKey(UpdateKeyLine(GenerateEd25519KeyPair().publicKey, "someone else")); }, kUpdBadSignature},
        {"no signature served",
         [this] { service.Replace(MockUpdateService::signaturePath, LoopbackHttpResponse::Status(404, "Not Found")); },
         kUpdNoSignature},
        {"no keyring in the program folder", [this] { QFile::remove(programFolder + "VMUpdateKeys.pub"); },
         kUpdNoUpdateKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the service changes of the previous case, and the next line restores the key that
        // a case may have replaced or removed. The new spoiling must come after both, or it would
        // be undone.
        service.Reset();
        TrustKey(service.PublicKeyLine());
        c.arrange();
        logic.reset();
        view = RecordingUpdateView();
        sink.clear();
        EXPECT_FALSE(OfferUpdate());
        EXPECT_EQ(sink.texts(), QStringList({Format(kUpdInfoNotTrusted, {c.problem})}));
        EXPECT_EQ(view.active, UpdatePage::CheckForUpdate);
        EXPECT_TRUE(view.VisibleTabs().isEmpty());
        // Refused information must not stay readable in the logic, where a later install could
        // pick up its address.
        EXPECT_EQ(Logic().UpdateInfo().LocalInstall.Install, QString());
        EXPECT_TRUE(FilesIn(Logic().DownloadFolder()).isEmpty());
    }
}

TEST_F(UpdateCheckTest, PlainHttpIsRefusedElsewhereThanOnThisComputer)
{
    // The server itself: not asked.
    WriteOverrideFile("[Main]\nURL=http://update.orsel.example/PellamServer.dll/soap/ISOAPdmMain\n");
    // The address is not judged at the start: the form opens normally and the refusal comes with
    // the check.
    ASSERT_TRUE(Logic().FormShow());
    Logic().CheckForUpdates();
    EXPECT_EQ(
        sink.texts(),
        QStringList({Format(kUpdRefusedAddress, {"http://update.orsel.example/PellamServer.dll/soap/ISOAPdmMain"})}));
    EXPECT_EQ(view.active, UpdatePage::CheckForUpdate);
    EXPECT_FALSE(view.busy);

    // The information the server names: not fetched.
    QFile::remove(programFolder + "VMSoftwareUpdt.ini");
    // An address from the range reserved for documentation. The service that names it is itself
    // accepted, which shows that each address is judged on its own.
    service.updateIniUrl = "http://192.0.2.7/files/ORSELSoftwareUpdateInfo.ini";
    logic.reset();
    sink.clear();
    EXPECT_FALSE(OfferUpdate());
    EXPECT_EQ(sink.texts(), QStringList({Format(kUpdRefusedAddress, {service.updateIniUrl})}));
    EXPECT_EQ(view.active, UpdatePage::CheckForUpdate);
}

// The release notes are an extra: their loss costs one message, not the offer.
TEST_F(UpdateCheckTest, MissingReleaseNotesStillOfferTheUpdate)
{
    struct Case
    {
        const char* name;
        bool versionSection;
        LoopbackHttpResponse readme;
    };
    LoopbackHttpResponse cut;
    cut.body = QByteArray(4000, 'r');
    // The connection ends after 100 of 4000 bytes, so the notes arrive incomplete.
    cut.cutAfter = 100;
    const Case cases[] = {
        {"no VMUpdate section", false, {}},
        {"release notes cut off", true, cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logic.reset();
        sink.clear();
        service.withVersionSection = c.versionSection;
        // The first case keeps the service's normal notes; its empty response is only a filler for
        // the table.
        if (c.versionSection)
            service.Replace(MockUpdateService::readmePath, c.readme);
        ASSERT_TRUE(OfferUpdate());
        EXPECT_EQ(sink.shown().size(), 1);
        EXPECT_TRUE(view.releaseNotes.isEmpty());
        // The cut-off notes must leave no partial file behind.
        EXPECT_EQ(FilesIn(Logic().DownloadFolder()), QStringList({"ORSELSoftwareUpdateInfo.ini"}));
    }
}

TEST_F(UpdateCheckTest, InformationProgressShowsPercentOnlyForAnnouncedLengths)
{
    struct Case
    {
        const char* name;
        bool chunked;
    };
    for (const Case& c : {Case{"announced length", false}, Case{"chunked", true}}) {
        SCOPED_TRACE(c.name);
        logic.reset();
        service.Adjust(MockUpdateService::infoPath, [&](LoopbackHttpResponse& r) {
            // The padding makes the body longer than 3000 bytes, so it needs at least four blocks
            // of 1000. The first block alone is then at most 33 percent, which leaves room for a
            // value below 100.
            r.body += QByteArray(3000, ';');
            r.chunked = c.chunked;
            r.blockSize = 1000;
            r.blockDelayMs = 5;
        });
        WriteOverrideFile("[Main]\nURL=" + service.SoapAddress().toUtf8() + "\n");
        ASSERT_TRUE(Logic().FormShow());
        // Drops whatever was recorded before, so the values below come from this download alone.
        view.progress.clear();
        // Fetches the file directly, without the signature check, which the padded content would
        // not pass.
        ASSERT_TRUE(Logic().SyncDownload(service.Url("/files/ORSELSoftwareUpdateInfo.ini"),
                                         Logic().DownloadFolder() + "info.ini"));
        // The bar counts in percent, so its maximum is 100 whether or not a length is known.
        EXPECT_EQ(view.progressMaximum, 100);
        if (c.chunked) {
            // Without an announced length there is no percentage, and the bar must not be given an
            // invented one.
            EXPECT_TRUE(view.progress.isEmpty());
        } else {
            ASSERT_FALSE(view.progress.isEmpty());
            EXPECT_EQ(view.progress.last(), 100);
            EXPECT_LT(view.progress.first(), 100);
        }
    }
}

} // namespace
