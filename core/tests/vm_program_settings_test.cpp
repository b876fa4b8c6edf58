/*
 * Runs the program settings against real files in a temporary home and checks which store answers
 * for which value. A test first puts the local settings file, the per-user key or the program
 * folder's NETWORK.SET in place, then makes a settings object and calls GetAllProgramSettings,
 * which reads them. SetAllProgramSettings writes back to the local file, and a second object
 * stands for the next program start. Print margins are kept apart from this, in the per-user key,
 * and are read and written on demand.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "core/orsel_network_path.h"
#include "core/vm_program_settings.h"
#include "platform/system/system_environment.h"
#include "platform/system/user_registry_key.h"
#include "platform/text/delphi_exception.h"
#include "testing/temporary_home.h"
#include "testing/test_files.h"

namespace {

// The provider expected when none is usable. Its capitals matter: the files below spell it in
// lower case, so a comparison shows whether the stored text or the default was taken.
const QString jet = QStringLiteral("Microsoft.Jet.OLEDB.4.0");

// The settings with a fixed user name, so folder templates and the lock
// identity are predictable.
class TestSettings : public TVMProgramSettings
{
public:
    QString GetWindowsUserName() const override { return windowsUser; }
    // Can be changed after construction, so one stored folder template can be read as another
    // user.
    QString windowsUser = QStringLiteral("pat");
};

// Every test gets its own home: documents, common data and the per-user key
// all start empty below it.
class VmProgramSettingsTest : public ::testing::Test
{
protected:
    // Only the program folder is made here. The common and personal folders are left to the
    // settings object, which a test below checks.
    void SetUp() override { QDir().mkpath(programDir()); }

    // Only constructs the object; the stored values are not read until the test calls
    // GetAllProgramSettings, so files can still be prepared in between.
    std::unique_ptr<TestSettings> makeSettings() { return std::make_unique<TestSettings>(); }

    // Ends with a delimiter, as the folders in the settings do, so a file name can be appended
    // directly.
    QString programDir() const { return home.filePath("program") + "/"; }
    QString commonDir() const { return CommonAppDataFolder() + "VelmorQvn/"; }
    QString localIni() const { return commonDir() + "VELMORQVN.INI"; }
    QString documents() const { return DocumentsFolder(); }
    // A new handle on the same stored key at each call. Making the handle does not create the key,
    // which is why tests can ask it whether the key exists.
    UserRegistryKey registry() const { return UserRegistryKey("Software\\ORSEL\\VELMORQVN\\2013"); }

    TemporaryHome home;
};

} // namespace

TEST_F(VmProgramSettingsTest, DefaultsWithNoFilesPresent)
{
    // Both passes share one home, so the folder and the local file left by the first have to be
    // removed before the second.
    for (const bool farmFolderExists : {false, true}) {
        SCOPED_TRACE(farmFolderExists ? "with a Lindero folder" : "without a Lindero folder");
        QDir(documents() + "Lindero").removeRecursively();
        // Reading the settings stores the program folder in this file, so it exists after the
        // first pass.
        QFile::remove(localIni());
        if (farmFolderExists)
            QDir().mkpath(documents() + "Lindero");

        auto settings = makeSettings();
        // The newest object announces itself through this global, and its destructor clears it
        // again, as the end of the loop checks.
        EXPECT_EQ(CurrentProgramSettings, settings.get());
        // The value between construction and reading; GetAllProgramSettings turns it into
        // rdPDFScreen below.
        EXPECT_EQ(settings->ScreenDest, rdFancyScreen);
        EXPECT_EQ(settings->CommonAppDir(), commonDir());
        EXPECT_EQ(settings->PersonalDir(), documents() + "Quorvane/");
        EXPECT_TRUE(QFileInfo(settings->CommonAppDir()).isDir());
        EXPECT_TRUE(QFileInfo(settings->PersonalDir()).isDir());

        // A program folder given without its trailing delimiter still gets one.
        settings->GetAllProgramSettings(home.filePath("program"));
        EXPECT_EQ(settings->ProgDir, programDir());
        EXPECT_FALSE(settings->AutoSaveEnabled);
        EXPECT_TRUE(settings->AutoScanLdFiles);
        EXPECT_FALSE(settings->BackupEnabled);
        // The Lindero folder is the default only if it is already there. It is not created, and
        // without it the data folder stays empty.
        EXPECT_EQ(settings->GetDataDir(false), farmFolderExists ? documents() + "Lindero/" : QString());
        EXPECT_EQ(settings->DatabaseDir, documents() + "Quorvane/");
        EXPECT_EQ(settings->TempDir, settings->PersonalDir());
        EXPECT_EQ(settings->DBProvider, jet);
        EXPECT_EQ(settings->CheckTestSiteForUpdates(), 0);
        EXPECT_FALSE(settings->NetworkInstall);
        EXPECT_EQ(settings->ScreenDest, rdPDFScreen);
        EXPECT_EQ(settings->PreviewFontSize, 10);
        EXPECT_EQ(settings->VersionType, 0);
        EXPECT_TRUE(settings->ShowInputGuide);
        EXPECT_TRUE(settings->ShowOutputGuide);
        EXPECT_EQ(settings->UserName, "");
        EXPECT_EQ(settings->InUseByDesc, "pat; " + MachineIdentityText());
        EXPECT_EQ(settings->InUseByMachineID, MachineIdentityNumber());
        EXPECT_EQ(settings->ApplicationHelpFile(), commonDir() + "Velmor.CHM");
        EXPECT_EQ(settings->GetSetupDBDirectory(), commonDir());
        // The flag chooses the folder: false gives the common one, true the program folder. In a
        // network installation or a browser session the answers differ, as later tests show.
        EXPECT_EQ(settings->GetUserLogoFileName(false), commonDir() + "QvnpUserLogo.bmp");
        EXPECT_EQ(settings->GetUserLogoFileName(true), programDir() + "QvnpUserLogo.bmp");
        EXPECT_EQ(settings->UserLogoFile(), commonDir() + "UserLogo.bmp");

        // The program folder is the one thing a start writes; the key is never made.
        EXPECT_EQ(settings->GetProgramLocation("fallback"), programDir());
        EXPECT_FALSE(registry().exists());
        settings.reset();
        EXPECT_EQ(CurrentProgramSettings, nullptr);
    }
}

TEST_F(VmProgramSettingsTest, RegistryIsReadOnlyWhenTheLocalFileHasNoProgramOptions)
{
    UserRegistryKey key = registry();
    // Each switch is the opposite of its default (off, on, off), so a result tells which store it
    // came from.
    key.writeInteger("AutoSaveEnabled", 1);
    key.writeInteger("AutoScanLdFiles", 0);
    key.writeInteger("BackupEnabled", 1);
    key.writeString("DefaultDataLocation", "/reg/data");
    key.writeString("DatabaseLocation", "/reg/db/");

    struct Case
    {
        const char* name;
        // Empty means that no file is written at all.
        QByteArray ini;
        bool autoSave, autoScan, backup;
        QString dataDir, databaseDir;
    };
    // The section decides for all options at once: if it is there, even empty, the registry is
    // ignored and a missing key takes its default. Section names match in any case. In the last
    // row 2 counts as off, yes is no number and leaves the default on, and 1 between blanks counts
    // as on.
    const Case cases[] = {
        {"no local file", "", true, false, true, "/reg/data", "/reg/db/"},
        {"local file without the section", "[Main]\nProgramLocation=/x/\n[User]\nName=A\n", true, false, true,
         "/reg/data", "/reg/db/"},
        {"empty section: defaults, not the registry", "[ProgramOptions]\n", false, true, false, "",
         documents() + "Quorvane/"},
        {"section with values",
         "[programoptions]\nAutoSaveEnabled=1\nAutoScanLdFiles=0\nBackupEnabled=0\n"
         "DefaultDataLocation=/ini/data\nDatabaseLocation=/ini/db/\n",
         true, false, false, "/ini/data", "/ini/db/"},
        {"numbers that are not 1 or not numbers",
         "[ProgramOptions]\nAutoSaveEnabled=2\nAutoScanLdFiles=yes\nBackupEnabled= 1 \n", false, true, true, "",
         documents() + "Quorvane/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a file behind, if only with the program location the start wrote.
        QFile::remove(localIni());
        if (!c.ini.isEmpty()) {
            ASSERT_TRUE(WriteTestFile(localIni(), c.ini));
        }
        auto settings = makeSettings();
        settings->GetAllProgramSettings(programDir());
        EXPECT_EQ(settings->AutoSaveEnabled, c.autoSave);
        EXPECT_EQ(settings->AutoScanLdFiles, c.autoScan);
        EXPECT_EQ(settings->BackupEnabled, c.backup);
        EXPECT_EQ(settings->GetDataDir(false), c.dataDir);
        EXPECT_EQ(settings->DatabaseDir, c.databaseDir);
    }
}

TEST_F(VmProgramSettingsTest, FolderListsKeepFoldersWithBlanksFromEitherStore)
{
    struct Case
    {
        const char* stored;
        // The text expected back, which is not always the stored text: it is rewritten in one
        // standard form.
        QString dataDir;
        QStringList folders;
    };
    // Commas separate folders and blanks do not, so an unquoted Farm Data stays one folder and
    // gains quotes. Blanks around an item and empty items are dropped, so the fourth row gives the
    // same three folders as the third. A quote inside a quoted name is written twice.
    const Case cases[] = {
        {"/data/Farm Data", "\"/data/Farm Data\"", {"/data/Farm Data"}},
        {"\"/data/Farm Data\"", "\"/data/Farm Data\"", {"/data/Farm Data"}},
        {"/a,\"/b c\",/d", "/a,\"/b c\",/d", {"/a", "/b c", "/d"}},
        {"/a, /b c ,,/d", "/a,\"/b c\",/d", {"/a", "/b c", "/d"}},
        {"\"/say \"\"hi\"\"\"", "\"/say \"\"hi\"\"\"", {"/say \"hi\""}},
        {"/plain/", "/plain/", {"/plain/"}},
    };
    for (const bool fromIni : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fromIni ? "local file: " : "registry: ") + c.stored);
            QFile::remove(localIni());
            // The key is kept in a file of its own; removing it stops a value from an earlier case
            // from answering.
            QFile::remove(registry().fileName());
            if (fromIni) {
                ASSERT_TRUE(
                    WriteTestFile(localIni(), QByteArray("[ProgramOptions]\nDefaultDataLocation=") + c.stored + "\n"));
            } else {
                // No local file exists in this branch, so there is no options section and the key
                // is read.
                registry().writeString("DefaultDataLocation", c.stored);
            }
            auto settings = makeSettings();
            settings->GetAllProgramSettings(programDir());
            EXPECT_EQ(settings->GetDataDir(false), c.dataDir);
            EXPECT_EQ(DataFolderList(settings->GetDataDir(false)), c.folders);
        }
    }
}

TEST_F(VmProgramSettingsTest, UserNameTemplateIsFilledOnReadingAndKeptOnSaving)
{
    // Only this parent exists. The folder for the user can be made below it, but not below
    // nowhere.
    QDir().mkpath(home.filePath("farms"));
    // The two templates spell the placeholder in different case, and both are recognised.
    const QString templated = home.filePath("farms") + "/%username%";
    const QString missingParent = home.filePath("nowhere") + "/%USERNAME%";
    {
        auto settings = makeSettings();
        settings->GetAllProgramSettings(programDir());
        settings->SetDataDir(DataFolderText({templated, missingParent, "/fixed"}));

        // With true the placeholder is replaced by the user name and a missing last folder level
        // is created; with false the text comes back as it was set.
        const QString filled = settings->GetDataDir(true);
        EXPECT_EQ(DataFolderList(filled),
                  QStringList({home.filePath("farms/pat"), home.filePath("nowhere/pat"), "/fixed"}));
        EXPECT_TRUE(QFileInfo(home.filePath("farms/pat")).isDir());
        // Only the last level is made.
        EXPECT_FALSE(QFileInfo(home.filePath("nowhere")).exists());
        // The filled text must not replace the template, or saving would store pat's folder for
        // whoever starts the program next.
        EXPECT_EQ(settings->GetDataDir(false), DataFolderText({templated, missingParent, "/fixed"}));
        settings->SetAllProgramSettings();
    }
    EXPECT_TRUE(ReadTestFile(localIni()).contains("%username%"));
    auto next = makeSettings();
    // The same stored template now leads to farms/sam.
    next->windowsUser = "sam";
    next->GetAllProgramSettings(programDir());
    EXPECT_EQ(DataFolderList(next->GetDataDir(true)).first(), home.filePath("farms/sam"));
}

TEST_F(VmProgramSettingsTest, SavingDeletesKeysThatHoldTheDefaultsAndKeepsTheRestOfTheFile)
{
    // Makes Lindero the default data folder, so choosing it below counts as choosing the default.
    QDir().mkpath(documents() + "Lindero");
    // The comment line, the unknown key and the other section are there to show that saving edits
    // the file in place instead of writing it anew.
    const QByteArray original =
        "; kept as written\n"
        "[Main]\nProgramLocation=/old/\n\n"
        "[ProgramOptions]\nDefaultDataLocation=/old/data\nDatabaseLocation=/old/db/\nUnknownKey=kept\n\n"
        "[User]\nName=Pat\n";
    struct Case
    {
        const char* name;
        bool defaults;
    };
    for (const Case& c : {Case{"defaults", true}, Case{"own folders", false}}) {
        SCOPED_TRACE(c.name);
        // Both cases start from the same text, since each one saves over it.
        ASSERT_TRUE(WriteTestFile(localIni(), original));
        auto settings = makeSettings();
        settings->GetAllProgramSettings(programDir());
        settings->AutoSaveEnabled = true;
        settings->AutoScanLdFiles = false;
        if (c.defaults) {
            settings->SetDataDir(documents() + "Lindero/");
            settings->DatabaseDir = settings->PersonalDir();
        } else {
            settings->SetDataDir("\"/new data\"");
            settings->DatabaseDir = "/new/db/";
        }
        settings->SetAllProgramSettings();

        const QByteArray saved = ReadTestFile(localIni());
        // Only the value of the location changes, from /old/ to the present program folder; the
        // comment above it stays.
        EXPECT_TRUE(saved.startsWith("; kept as written\n[Main]\nProgramLocation=" + programDir().toUtf8()));
        // The switches are written whatever their value, BackupEnabled=0 included, and new keys go
        // after the last one in their section.
        EXPECT_TRUE(saved.contains("UnknownKey=kept\nAutoSaveEnabled=1\nAutoScanLdFiles=0\nBackupEnabled=0\n"));
        EXPECT_TRUE(saved.contains("[User]\nName=Pat\n"));
        // A folder equal to its default loses its key. Left alone, the old key would bring
        // /old/data back at the next start.
        EXPECT_EQ(saved.contains("DefaultDataLocation"), !c.defaults);
        EXPECT_EQ(saved.contains("DatabaseLocation"), !c.defaults);
        if (!c.defaults) {
            // The quotes belong to the list format of the data folders; the database folder is a
            // single path and is written plain.
            EXPECT_TRUE(saved.contains("DefaultDataLocation=\"/new data\"\n"));
            EXPECT_TRUE(saved.contains("DatabaseLocation=/new/db/\n"));
        }
    }
}

TEST_F(VmProgramSettingsTest, NetworkSettingsFileServesOnlyProviderUpdateSiteAndEdition)
{
    // Every key that also appears in the shared file has another value here, so each expectation
    // below shows which file answered.
    ASSERT_TRUE(
        WriteTestFile(localIni(),
                      "[Main]\nDBProvider=Bogus.Provider\nCheckTestSiteForUpdates=7\nVersionType=4\n"
                      "[ProgramOptions]\nAutoSaveEnabled=1\n[User]\nName=Local User\nOrganization=Local Bank\n"));
    // AutoSaveEnabled and the user name are here only to be ignored.
    const QByteArray shared = "[Main]\nDBProvider=microsoft.jet.oledb.4.0\nCheckTestSiteForUpdates=1\nVersionType=2\n"
                              "[ProgramOptions]\nAutoSaveEnabled=0\n[User]\nName=Shared User\n";
    // A stored provider is tried on this template. Without the template even a usable provider
    // would be given up, as the next test shows.
    ASSERT_TRUE(CreateTestDatabase(programDir() + "VelmorDB.MST", {"CREATE TABLE LdGeneral (Id INTEGER)"}));

    for (const bool network : {true, false}) {
        SCOPED_TRACE(network ? "network installation" : "single installation");
        // The presence of this file alone makes the installation a network one.
        QFile::remove(programDir() + "NETWORK.SET");
        if (network) {
            ASSERT_TRUE(WriteTestFile(programDir() + "NETWORK.SET", shared));
        }
        auto settings = makeSettings();
        settings->GetAllProgramSettings(programDir());
        EXPECT_EQ(settings->NetworkInstall, network);
        // A provider that opens the template is kept as written; an unknown
        // one falls back to the default.
        EXPECT_EQ(settings->DBProvider, network ? QString("microsoft.jet.oledb.4.0") : jet);
        EXPECT_EQ(settings->CheckTestSiteForUpdates(), network ? 1 : 7);
        EXPECT_EQ(settings->VersionType, network ? 2 : 4);
        // These three come from the local file in both passes, although the shared file holds
        // other values for the switch and the name.
        EXPECT_TRUE(settings->AutoSaveEnabled);
        EXPECT_EQ(settings->UserName, "Local User");
        EXPECT_EQ(settings->Business, "Local Bank");
        EXPECT_EQ(settings->GetSetupDBDirectory(), network ? programDir() : commonDir());
        EXPECT_EQ(settings->GetUserLogoFileName(false), (network ? programDir() : commonDir()) + "QvnpUserLogo.bmp");
        if (network) {
            // The start writes the program location to the local file; the shared one must stay
            // byte for byte the same.
            EXPECT_EQ(ReadTestFile(programDir() + "NETWORK.SET"), shared);
        }
    }
}

TEST_F(VmProgramSettingsTest, ProviderThatCannotOpenTheTemplateFallsBackToTheDefault)
{
    // The spelling kept in the network test. Here it gives way to the default, so the missing
    // template alone makes the difference.
    ASSERT_TRUE(WriteTestFile(localIni(), "[Main]\nDBProvider=microsoft.jet.oledb.4.0\n"));
    auto settings = makeSettings();
    settings->GetAllProgramSettings(programDir()); // no template in the program folder
    EXPECT_EQ(settings->DBProvider, jet);
}

TEST_F(VmProgramSettingsTest, BrowserHostedRunsSaveAutomaticallyAndUseTheSessionFolder)
{
    // Stored as off, so the value on below can only come from the browser rule.
    ASSERT_TRUE(WriteTestFile(localIni(), "[ProgramOptions]\nAutoSaveEnabled=0\n"));
    // This state lives outside the settings object. It has to be set before the settings are read,
    // and is put back at the end for the tests that follow in the same process.
    SetHostedInBrowser(true);
    auto settings = makeSettings();
    settings->GetAllProgramSettings(programDir());
    EXPECT_TRUE(settings->AutoSaveEnabled);

    // Given without a trailing delimiter, which is added. The call replaces the personal,
    // database, temporary and data folders together, overriding what was read before.
    settings->SetVirtualUiDir(home.filePath("session"));
    const QString session = home.filePath("session") + "/";
    EXPECT_EQ(settings->VirtualUiDir(), session);
    EXPECT_EQ(settings->PersonalDir(), session);
    EXPECT_EQ(settings->DatabaseDir, session);
    EXPECT_EQ(settings->TempDir, session);
    EXPECT_EQ(DataFolderList(settings->GetDataDir(false)), QStringList({session}));
    // The session folder takes the place of the program folder here.
    EXPECT_EQ(settings->GetUserLogoFileName(true), session + "QvnpUserLogo.bmp");
    SetHostedInBrowser(false);
}

TEST_F(VmProgramSettingsTest, MarginsReadOnlyNumbersWithAPointAndAreWrittenThatWay)
{
    auto settings = makeSettings();
    double top, bottom, left, right;
    QString font;
    settings->GetPrintMargins(top, bottom, left, right, font);
    EXPECT_EQ((std::vector<double>{top, bottom, left, right}), (std::vector<double>{0.5, 0.5, 0.3, 0.5}));
    EXPECT_EQ(font, "Arial");
    // Reading answers with defaults and must not create the key as a side effect.
    EXPECT_FALSE(registry().exists());

    struct Case
    {
        const char* text;
        double expected; // as the left margin, whose default is 0.3
    };
    // Blanks around a number are allowed. A decimal comma, a unit, inf and text are rejected
    // whole, so 1.5in gives the default 0.3 and not 1.5.
    const Case cases[] = {
        {" 1.25", 1.25}, {"2", 2.0}, {"0,75", 0.3}, {"abc", 0.3}, {"", 0.3}, {"   ", 0.3}, {"inf", 0.3}, {"1.5in", 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        registry().writeString("LeftMargin", c.text);
        registry().writeString("TopMargin", "0.9");
        // A font name of blanks only counts as missing and gives Arial.
        registry().writeString("PrintFont", "  ");
        settings->GetPrintMargins(top, bottom, left, right, font);
        EXPECT_DOUBLE_EQ(left, c.expected);
        EXPECT_DOUBLE_EQ(top, 0.9); // one bad margin does not stop the others
        EXPECT_EQ(font, "Arial");
    }

    // A machine whose locale writes a decimal comma still stores a point.
    const QLocale previous;
    // The default locale belongs to the whole process, so it is put back straight after the one
    // call under test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    settings->SetPrintMargins(0.75, 1, 0.25, 0.5, "Liberation Sans");
    QLocale::setDefault(previous);
    EXPECT_EQ(registry().readString("TopMargin", {}), "0.75");
    // Two decimals are written even for a whole number.
    EXPECT_EQ(registry().readString("BottomMargin", {}), "1.00");
    settings->GetPrintMargins(top, bottom, left, right, font);
    EXPECT_EQ((std::vector<double>{top, bottom, left, right}), (std::vector<double>{0.75, 1.0, 0.25, 0.5}));
    EXPECT_EQ(font, "Liberation Sans");
}

TEST_F(VmProgramSettingsTest, TimesAreShownInTheKeptZoneOrTheMachinesZone)
{
    const QByteArray previousTz = qgetenv("TZ");
    // The machine's zone is set far from the American ones, at nine hours ahead of UTC, so falling
    // back to it cannot be mistaken for a right answer.
    qputenv("TZ", "Asia/Tokyo");
    auto settings = makeSettings();

    struct Case
    {
        const char* zoneName;
        QDateTime utc;
        QTime expectedLocal;
        const char* expectedAbbr;
    };
    const QDateTime winter(QDate(2024, 1, 15), QTime(18, 0), QTimeZone::utc());
    const QDateTime summer(QDate(2024, 7, 15), QTime(18, 0), QTimeZone::utc());
    // Qt takes a time without a zone as local, which would be Tokyo here. The conversion has to
    // use its fields as UTC instead: 18:00 gives 12:00 in Chicago.
    const QDateTime winterUnspecified(QDate(2024, 1, 15), QTime(18, 0)); // fields read as UTC
    // Chicago is six hours behind UTC in winter and five in summer, so 18:00 becomes 12:00 or
    // 13:00. Windows zone names work too, and Central Standard Time still gives CDT in July. An
    // unknown name falls back to Tokyo, where it is 03:00 on the next day.
    const Case cases[] = {
        {"America/Chicago", winter, QTime(12, 0), "CST"},
        {"America/Chicago", summer, QTime(13, 0), "CDT"},
        {"America/Chicago", winterUnspecified, QTime(12, 0), "CST"},
        {"Central Standard Time", summer, QTime(13, 0), "CDT"},
        {"Mountain Standard Time", winter, QTime(11, 0), "MST"},
        {"Nowhere/Unknown", winter, QTime(3, 0), "JST"}, // the machine's zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoneName);
        settings->SetTimeZoneDescription(c.zoneName);
        // The name is kept as given, even one that matches no zone.
        EXPECT_EQ(settings->CurrentTimeZone(), c.zoneName);
        const QDateTime local = settings->UTC_AsCurrentTimeZone(c.utc);
        EXPECT_EQ(local.time(), c.expectedLocal);
        // The result must be the same instant. The expected value is rebuilt from the fields so
        // that the case without a zone is compared as UTC too.
        EXPECT_EQ(local.toUTC(), QDateTime(c.utc.date(), c.utc.time(), QTimeZone::utc()));
        EXPECT_EQ(UtcToLocalTime(*settings, c.utc), local);
        // The argument carries only date and time; the abbreviation has to come from the kept zone
        // and the season of that date.
        EXPECT_EQ(settings->LocalDateTimeAbbr(QDateTime(local.date(), local.time())), c.expectedAbbr);
    }
    if (previousTz.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previousTz);
}

TEST_F(VmProgramSettingsTest, AnUnwritableSettingsFileWarnsAtStartAndFailsLoudlyOnSave)
{
    // A folder where the settings file should be: nothing can read or write it.
    QDir().mkpath(localIni() + "/keep");
    auto settings = makeSettings();
    // Failing to read or to store the program location must not stop a start; defaults are used
    // instead.
    EXPECT_NO_THROW(settings->GetAllProgramSettings(programDir()));
    EXPECT_TRUE(settings->AutoScanLdFiles);
    // The location could not be stored, so the caller's fallback comes back.
    EXPECT_EQ(settings->GetProgramLocation("fallback"), "fallback");
    // Saving on request does throw, since otherwise the user's changes would be lost unnoticed.
    EXPECT_THROW(settings->SetAllProgramSettings(), Exception);
    EXPECT_THROW(settings->SetUserNameSettings("A", "B"), Exception);
    // The failed saves must not have replaced or emptied the folder in the way.
    EXPECT_TRUE(QFileInfo(localIni() + "/keep").isDir());

    // The per-user key below a plain file cannot be made: margins stay unsaved.
    ASSERT_TRUE(WriteTestFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ORSEL",
                              "not a folder"));
    // Margins differ from the other settings here: the failed write raises nothing, and an
    // exception would fail the test.
    settings->SetPrintMargins(1, 1, 1, 1, "X");
    EXPECT_FALSE(registry().exists());
}

TEST_F(VmProgramSettingsTest, UserNameSettingsAndLockIdentity)
{
    auto settings = makeSettings();
    settings->GetAllProgramSettings(programDir());
    // Apostrophe, ampersand and double quotes are dropped from the identity but blanks stay, so
    // two blanks remain between OBrien and Co.
    settings->windowsUser = "O'Brien & \"Co\"";
    settings->SetUserNameSettings("Pat Doe", "First Farm Credit");
    // The identity was first built for pat when the settings were read; after the names are saved
    // it carries the new user.
    EXPECT_EQ(settings->InUseByDesc, "OBrien  Co; " + MachineIdentityText());

    auto reread = makeSettings();
    // Reads the names alone, without GetAllProgramSettings before it, so they must have reached
    // the file.
    reread->GetUserNameSettings();
    EXPECT_EQ(reread->UserName, "Pat Doe");
    EXPECT_EQ(reread->Business, "First Farm Credit");
}

TEST_F(VmProgramSettingsTest, VersionTypeFromTenantType)
{
    auto settings = makeSettings();
    // 0, 1 and 2 map to themselves; anything else, negative numbers included, becomes 4.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {-1, 4}, {99, 4}};
    for (const auto& [tenantType, versionType] : cases) {
        settings->SetVersionTypeFromTenantTypeId(tenantType);
        EXPECT_EQ(settings->VersionType, versionType) << tenantType;
    }
}

// README's edition switch appends a [Main] section to a settings file the
// program has written itself; the appended value is the one that counts,
// also after the program has written the file again.
TEST_F(VmProgramSettingsTest, AnAppendedMainSectionChoosesTheEdition)
{
    {
        auto settings = makeSettings();
        settings->GetAllProgramSettings(programDir());
        settings->SetAllProgramSettings();
    }
    const QByteArray written = ReadTestFile(localIni());
    // Makes sure a [Main] section is already there, so the appended one is a second section of the
    // same name.
    ASSERT_TRUE(written.contains("[Main]\nProgramLocation="));
    ASSERT_TRUE(WriteTestFile(localIni(), written + "[Main]\nVersionType=4\n"));

    // The second run reads what the first has saved, which shows that rewriting keeps the appended
    // value in force.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        auto settings = makeSettings();
        settings->GetAllProgramSettings(programDir());
        EXPECT_EQ(settings->VersionType, 4);
        settings->AutoSaveEnabled = true;
        settings->SetAllProgramSettings();
    }
    // The later section stays at the end with its own key and is not merged into the first.
    EXPECT_TRUE(ReadTestFile(localIni()).endsWith("[Main]\nVersionType=4\n"));
}
