// The update program's rules that need no server: which address the check
// asks, the update-information file's values and defaults, the parameter
// file's lines, the download displays' arithmetic, the check of a
// downloaded package, the installer's start and exit status, and what the
// program trusts: signed update information and addresses.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include "platform/crypto/ed25519_signature.h"
#include "platform/system/ini_file.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "testing/test_files.h"
#include "update/download_progress.h"
#include "update/installer_launcher.h"
#include "update/installer_parameter_file.h"
#include "update/setup_download.h"
#include "update/update_info.h"
#include "update/update_server_address.h"
#include "update/update_site_settings.h"
#include "update/update_texts.h"
#include "update/update_trust.h"

namespace {

// Made-up server settings shared by the address cases. MainServer ends in a slash and TestServer
// does not, yet the expected addresses hold one slash before the path, so the joining must cope
// with both forms.
UpdateSiteSettings site()
{
    UpdateSiteSettings s;
    s.MainServer = "https://main.example/";
    s.TestServer = "http://test.example:8080";
    return s;
}

// Each row combines an override file, the test-site setting and the server list's text, and names
// the one address that must come out. The override file wins where it has a key for the wanted
// section; otherwise the built-in server of that section is used.
TEST(UpdateServerAddress, OverrideFileTestSiteAndListText)
{
    const QString main = "https://main.example/PellamServer.dll/soap/ISOAPdmMain";
    const QString test = "http://test.example:8080/PellamServer.dll/soap/ISOAPdmMain";
    QTemporaryDir dir;
    const QString bothKeys = dir.filePath("both.ini");
    // The second key is written in small letters on purpose: the rows that read section Test pass
    // only if key names match without regard to case.
    WriteTestFile(bothKeys, "[Main]\nURL=http://127.0.0.1:1/main\n[Test]\nurl=http://127.0.0.1:1/test\n");
    const QString noKeys = dir.filePath("none.ini");
    // A file that exists but has neither section. It must behave like no override at all, and its
    // URL under another section must not leak into the result.
    WriteTestFile(noKeys, "[Other]\nURL=http://elsewhere/\n");
    struct Case
    {
        const char* name;
        QString overrideFile; // empty: none
        int checkTestSite;
        QString listText;
        QString expected;
    };
    // Only the value 1 makes the list's text count. With 1 and "Test" the test address comes out,
    // while 0 or 2 with the same text still gives the main one.
    const Case cases[] = {
        {"built-in main", "", 0, "", main},
        {"list text ignored without the test site", "", 0, "Test", main},
        {"test site, list on Test", "", 1, "Test", test},
        {"test site, list on Main", "", 1, "Main", main},
        {"other values do not allow the test site", "", 2, "Test", main},
        {"override: section Main", bothKeys, 0, "", "http://127.0.0.1:1/main"},
        {"override: list text names the section", bothKeys, 1, "Test", "http://127.0.0.1:1/test"},
        {"override: list on Main", bothKeys, 1, "Main", "http://127.0.0.1:1/main"},
        {"override without keys: built-in main", noKeys, 0, "", main},
        {"override without keys, list on Test", noKeys, 1, "Test", test},
        {"override without keys, list on Main", noKeys, 1, "Main", main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IniFile> file;
        // Without a file name the pointer stays null, which is how ConnectToServer also says that
        // there is no override file.
        if (!c.overrideFile.isEmpty())
            file = std::make_unique<IniFile>(c.overrideFile);
        EXPECT_EQ(UpdateServerAddress(site(), file.get(), c.checkTestSite, c.listText), c.expected);
    }
    // The order matters: SetupServerChoice preselects the first item, so with the test site
    // allowed the form opens on "Test".
    EXPECT_EQ(UpdateServerListItems(1), QStringList({"Test", "Main"}));
    EXPECT_TRUE(UpdateServerListItems(0).isEmpty());
}

// Reads one file per row and compares the values with the expected ones, including what is left
// when sections, keys or the whole file are absent.
TEST(UpdateInfo, ValuesAndDefaults)
{
    QTemporaryDir dir;
    // Capitals going in, small letters expected back, so the row "complete" also proves that the
    // checksum is normalised on reading.
    const QString hash(64, 'A');
    struct Case
    {
        const char* name;
        QByteArray text; // empty: no file
        qint64 localSize;
        QString localInstall;
        QString localSha;
        qint64 networkSize;
        QString version;
        QString readMe;
    };
    // A size must be a positive number to count: "big" does not convert and -4 is below zero, so
    // both come back as 0.
    const Case cases[] = {
        {"complete",
         "[LocalInstall]\nSize=31457280\nInstall=https://x/l.deb\nSHA256=" + hash.toLatin1() +
             "\n[NetworkInstall]\nSize=12\nInstall=https://x/n.deb\n[VMUpdate]\nVersion=2024.1\nReadMe=https://x/r.txt\n",
         31457280, "https://x/l.deb", hash.toLower(), 12, "2024.1", "https://x/r.txt"},
        {"no VMUpdate section", "[LocalInstall]\nSize=5\nInstall=https://x/l.deb\n", 5, "https://x/l.deb", "", 0, "",
         ""},
        {"size no number", "[LocalInstall]\nSize=big\n[NetworkInstall]\nSize=-4\n", 0, "", "", 0, "", ""},
        {"empty file", "", 0, "", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row has its own file name. The row without text therefore meets no file at all,
        // not one left by an earlier row.
        const QString file = dir.filePath(QString("%1.ini").arg(c.name));
        if (!c.text.isEmpty())
            WriteTestFile(file, c.text);
        const TUpdateInfo info = ReadUpdateInfo(file);
        EXPECT_EQ(info.LocalInstall.Size, c.localSize);
        EXPECT_EQ(info.LocalInstall.Install, c.localInstall);
        EXPECT_EQ(info.LocalInstall.Sha256, c.localSha);
        EXPECT_EQ(info.NetworkInstall.Size, c.networkSize);
        EXPECT_EQ(info.Version, c.version);
        EXPECT_EQ(info.ReadMe, c.readMe);
    }
}

// Builds a keyring with two keys, signs the same information with either private key, and checks
// which combinations are accepted and which text each refusal gives.
TEST(UpdateTrust, OnlyAKeyOfTheKeyringVerifiesTheInformationAsSigned)
{
    // The pairs are made anew on each run, so no private key has to be kept with the tests.
    const Ed25519KeyPair maker = GenerateEd25519KeyPair();
    const Ed25519KeyPair other = GenerateEd25519KeyPair();
    const QByteArray info = "[LocalInstall]\nSize=14\nInstall=https://u.example/VMSetup.deb\nSHA256=ab\n";
    const QByteArray signature = SignUpdateInformation(info, maker.privateKey);
    QTemporaryDir dir;
    const QString keyring = dir.filePath("VMUpdateKeys.pub");
    // Comments, a key of another kind and a broken line are passed over.
    WriteTestFile(keyring,
                  "# keys\n" + UpdateKeyLine(other.publicKey, "old release key") + "rsa AAAA\ned25519 !!\n" +
                      UpdateKeyLine(maker.publicKey, "release key"));
    // Both usable keys must come back in the order of the file. This is an ASSERT because the rows
    // below verify against this keyring and would mean nothing if it were misread.
    ASSERT_EQ(ReadUpdateKeyring(keyring), (QList<QByteArray>{other.publicKey, maker.publicKey}));
    EXPECT_EQ(ReadPrivateKeyText(PrivateKeyText(maker.privateKey)), maker.privateKey);

    QByteArray tampered = info;
    // One digit changes and the length stays the same, so only the signature can reveal the
    // difference.
    tampered.replace("Size=14", "Size=15");
    struct Case
    {
        const char* name;
        QByteArray information;
        QByteArray signature;
        QList<QByteArray> keys;
        QString problem; // empty: trusted
    };
    // The row signed with the other key passes a list with the maker's key alone, since the
    // keyring in the file trusts both. A signature that cannot be read as one counts as absent,
    // not as wrong, and without keys even a good signature is refused.
    const Case cases[] = {
        {"signed by a key of the keyring", info, signature, ReadUpdateKeyring(keyring), ""},
        {"changed after signing", tampered, signature, ReadUpdateKeyring(keyring), kUpdBadSignature},
        {"signed with another key",
         info,
         SignUpdateInformation(info, other.privateKey),
         {maker.publicKey},
         kUpdBadSignature},
        {"no signature", info, "", {maker.publicKey}, kUpdNoSignature},
        {"a signature of the wrong length", info, "ed25519 AAAA\n", {maker.publicKey}, kUpdNoSignature},
        {"no keyring", info, signature, ReadUpdateKeyring(dir.filePath("missing.pub")), kUpdNoUpdateKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is the text of the problem, so an empty string is the only answer that means
        // trusted.
        EXPECT_EQ(VerifyUpdateInformation(c.information, c.signature, c.keys), c.problem);
    }
    // The ending belongs to the path, so it goes before the query: Info.ini?release=5 becomes
    // Info.ini.sig?release=5.
    EXPECT_EQ(UpdateSignatureUrl("https://u.example/files/Info.ini?release=5"),
              "https://u.example/files/Info.ini.sig?release=5");
}

TEST(UpdateTrust, PlainHttpOnlyForThisComputer)
{
    // With https the host does not matter. With http the host must be a loopback address: anything
    // in 127.x.x.x, the IPv6 form ::1, or localhost in either case.
    for (const char* accepted : {"https://update.orsel.example/PellamServer.dll", "http://127.0.0.1:8765/x",
                                 "http://127.8.9.10/x", "http://[::1]:80/x", "http://LOCALHOST/x"})
        EXPECT_EQ(CheckUpdateAddress(QLatin1String(accepted)), QString()) << accepted;
    // Two of these hosts merely begin like a loopback name, so comparing the start of the text
    // would wrongly accept them. An address in the local network is another computer too, and a
    // missing scheme or an empty text is refused with the same message.
    for (const char* refused :
         {"http://update.orsel.example/x", "http://192.168.1.5/x", "http://127.0.0.1.evil.example/x",
          "http://localhost.evil.example/x", "ftp://127.0.0.1/x", "file:///tmp/VMSetup.deb", "127.0.0.1/x", ""})
        EXPECT_EQ(CheckUpdateAddress(QLatin1String(refused)), Format(kUpdRefusedAddress, {QLatin1String(refused)}))
            << refused;
}

TEST(InstallerParameterFile, ExactLinesInOrder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("VMSetup_Params.txt");
    // The program folder is given without its final slash and must be written with one, while the
    // parameter lines keep a fixed order.
    WriteInstallerParameterFile(file, InstallerParameterLines("Prairie Farm Credit", "/usr/lib/velmorqvn", "Dana Kim"));
    EXPECT_EQ(ReadTestFile(file), "NO_UI=1\nCOMPANY=Prairie Farm Credit\nMAINDIR=/usr/lib/velmorqvn/\nNAME=Dana Kim\n");

    // A line break in a setting cannot add a key of its own.
    EXPECT_EQ(InstallerParameterLines("Acme\r\nMAINDIR=/tmp/evil", "/opt/vm/", "A\nB"),
              QStringList({"NO_UI=1", "COMPANY=AcmeMAINDIR=/tmp/evil", "MAINDIR=/opt/vm/", "NAME=AB"}));
    // The writer does not create missing folders but throws, and InstallerParameterFile's caller
    // InstallNowFinished relies on that exception to call off the installation.
    EXPECT_THROW(WriteInstallerParameterFile(dir.filePath("missing/folder/p.txt"), {"NO_UI=1"}), Exception);
}

// Speed is bytes per second from a byte count and milliseconds; the percentage exists only when
// the total length is known. Both round down.
TEST(DownloadProgress, SpeedAndPercent)
{
    struct SpeedCase
    {
        qint64 bytes;
        qint64 ms;
        qint64 speed;
        QString text;
    };
    // Zero milliseconds must not divide and gives 0. For 10 MB in 2000 ms the speed is 5242880
    // bytes per second, shown as 5120 KB/s, while 1023 bytes per second is still below one KB and
    // shows 0.
    const SpeedCase speeds[] = {
        {4096, 0, 0, "Download speed: 0 KB/s"}, // a first block within the first millisecond
        {1023, 1000, 1023, "Download speed: 0 KB/s"},
        {2048, 1000, 2048, "Download speed: 2 KB/s"},
        {10 * 1024 * 1024, 2000, 5 * 1024 * 1024, "Download speed: 5120 KB/s"},
        // 3 GB in 3 s: far beyond 32 bits once multiplied by 1000.
        {3LL * 1024 * 1024 * 1024, 3000, 1024LL * 1024 * 1024, "Download speed: 1048576 KB/s"},
    };
    for (const SpeedCase& c : speeds) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DownloadSpeed(c.bytes, c.ms), c.speed);
        // The text is made from the expected speed, not from the result above, so an error in one
        // function does not show up as an error in the other.
        EXPECT_EQ(DownloadSpeedText(c.speed), c.text);
    }

    struct PercentCase
    {
        qint64 read;
        qint64 length;
        bool chunked;
        std::optional<int> percent;
    };
    // 199 of 200 is 99.5 percent and must show 99, so 100 appears only when all bytes are there. A
    // length of 0 or -1, or a chunked answer, gives no percentage, and 3 GB of 4 GB needs 64-bit
    // arithmetic to reach 75.
    const PercentCase percents[] = {
        {0, 200, false, 0},
        {199, 200, false, 99},
        {200, 200, false, 100},
        {50, 0, false, std::nullopt},
        {50, -1, false, std::nullopt},
        {50, 200, true, std::nullopt},
        {3LL * 1024 * 1024 * 1024, 4LL * 1024 * 1024 * 1024, false, 75},
    };
    for (const PercentCase& c : percents) {
        SCOPED_TRACE(c.read);
        EXPECT_EQ(DownloadPercent(c.read, c.length, c.chunked), c.percent);
    }
}

// A package passes only if it exists and has both the published size and the published checksum.
TEST(DownloadedPackage, SizeThenChecksum)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("VMSetup.deb");
    const QByteArray bytes = "package contents";
    WriteTestFile(file, bytes);
    const QString sha = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    // A well-formed checksum of other contents. Its row keeps the right size, so the refusal can
    // come only from comparing checksums.
    const QString otherSha = QCryptographicHash::hash("other", QCryptographicHash::Sha256).toHex();
    struct Case
    {
        const char* name;
        QString file;
        qint64 size;
        QString sha;
        bool ok;
    };
    // The contents are 16 bytes long; the row "short" announces 17, as if the last byte had not
    // arrived, and must fail although the checksum fits.
    const Case cases[] = {
        {"matches", file, bytes.size(), sha, true},
        {"checksum in capitals", file, bytes.size(), sha.toUpper(), true},
        {"short", file, bytes.size() + 1, sha, false},
        {"other checksum", file, bytes.size(), otherSha, false},
        {"missing file", dir.filePath("none"), 1, sha, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check returns a problem text, so empty means that the package is good.
        EXPECT_EQ(CheckDownloadedPackage(c.file, {c.size, "https://x", c.sha}).isEmpty(), c.ok);
    }
}

// A small shell script stands for the installer: it writes down the arguments it received and
// leaves with the exit status the row asks for.
TEST(InstallerLauncher, RunsTheCommandWithThePackageAndReportsItsExit)
{
    QTemporaryDir dir;
    const QString argsFile = dir.filePath("args.txt");
    // The printf format is repeated for each argument, so the file shows every argument closed by
    // a bar and reveals one that was split or joined.
    const QString script = "printf '%s|' \"$@\" > \"" + argsFile + "\"; exit \"$EXIT\"";
    struct Case
    {
        const char* name;
        QString exit;
        bool succeeded;
        QString text;
    };
    const Case cases[] = {
        {"success", "0", true, "The installation finished."},
        {"failure", "3", false, "The installation failed (exit status 3)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The child process inherits this variable, and the script uses it as its exit status.
        qputenv("EXIT", c.exit.toLatin1());
        // After -c the shell takes the word following the script as its own name, so "installer"
        // does not appear among the arguments; "--yes" and the package do.
        const TInstallOutcome outcome =
            InstallerLauncher({"/bin/sh", "-c", script, "installer", "--yes"}).Run("/tmp/dl dir/VMSetup.deb");
        EXPECT_TRUE(outcome.started);
        EXPECT_EQ(outcome.succeeded(), c.succeeded);
        EXPECT_EQ(InstallOutcomeText(outcome), c.text);
        // Arguments as a list: the blank in the folder stays inside one.
        EXPECT_EQ(ReadTestFile(argsFile), "--yes|/tmp/dl dir/VMSetup.deb|");
    }
    qunsetenv("EXIT");

    // A program that does not exist must be reported as not started, which is different from one
    // that ran and failed.
    const TInstallOutcome missing = InstallerLauncher({dir.filePath("no-such-installer")}).Run("p.deb");
    EXPECT_FALSE(missing.started);
    EXPECT_TRUE(InstallOutcomeText(missing).startsWith("The installation could not be started: "));
    // An empty command has no program to run and must give the same answer.
    EXPECT_FALSE(InstallerLauncher({}).Run("p.deb").started);
}

} // namespace
