// The program state: what creation sets up, the start-up in normal and
// updater mode on a program folder built from the reference SQL, each
// failing step stopping the start with its message, and the edition by
// version type.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_ld_set_file_client.h"
#include "core/dm_ld_set_file_server.h"
#include "core/dm_vm_central_opts_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/crash/crash_reporter.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/system_environment.h"
#include "testing/recording_message_sink.h"
#include "testing/reference_fixture.h"
#include "testing/temporary_home.h"

namespace {

// Each test builds a TVM_Vars from a message sink, start arguments and a program folder, then
// checks the state it holds and the boxes it sent to the sink. Where the databases matter, a
// ReferenceFixture supplies the folder, and any damage is done to it before Initialize runs. The
// current-program pointers and the crash reporter are shared by all tests in the process, so state
// objects stay in local scopes and the reporter's settings are put back after use.
const QString ticketGuid = QStringLiteral("{5E0B6A1C-2D3F-4A5B-8C7D-9E0F1A2B3C4D}");

// Crash reporting switched on for the test, so the addresses it is given
// can be seen; the previous settings come back afterwards.
class ActiveCrashReporter
{
public:
    // The initialisers save the old settings before the body overwrites them; changing a setting
    // earlier would make the destructor restore the test's value.
    ActiveCrashReporter()
        : m_active(reporter().Active()), m_url(reporter().UploadUrl()), m_screenshots(reporter().ScreenshotsEnabled())
    {
        reporter().SetActive(true);
        // Starting from an empty address means that a filled one later can only have been set
        // during the test.
        reporter().SetUploadUrl(QString());
        // Starts as true so that a later false shows the start-up switched screenshots off.
        reporter().SetScreenshotsEnabled(true);
    }
    ~ActiveCrashReporter()
    {
        reporter().SetUploadUrl(m_url);
        reporter().SetScreenshotsEnabled(m_screenshots);
        reporter().SetActive(m_active);
    }
    // Static, so tests can read the shared reporter without naming the guard object.
    static CrashReporter& reporter() { return CrashReporter::Instance(); }

private:
    bool m_active;
    QString m_url;
    bool m_screenshots;
};

// GoogleTest builds a new fixture object for each test, so boxes recorded in one test don't reach
// the next. Loops inside a single test share the sink and have to clear it themselves.
class VmVarsTest : public ::testing::Test
{
protected:
    TemporaryHome home;
    RecordingMessageSink sink;
};

} // namespace

TEST_F(VmVarsTest, CreationSetsUpAnUnopenedStateAndDestructionLetsGo)
{
    {
        // The file-server address is taken even without the web edition's
        // ticket item.
        TVM_Vars vars(sink, {QStringLiteral("qvnfsurl:files.example.test:53760")}, QString());
        // Creation alone publishes the object and its settings through the global pointers;
        // Initialize is not called in this test.
        EXPECT_EQ(CurrentProgramVars, &vars);
        EXPECT_EQ(CurrentProgramSettings, &vars.Settings());
        EXPECT_EQ(vars.ScreenDest, rdScreen);
        EXPECT_FALSE(vars.ThisIsVelmor());
        EXPECT_FALSE(vars.StartedFromLdplus());
        EXPECT_FALSE(vars.PumpingDataFromLdplus());
        EXPECT_FALSE(vars.QvnplusStartupFailed());
        EXPECT_FALSE(vars.teaching);
        EXPECT_EQ(vars.AnalystDbVarName(), QStringLiteral("AnalystName"));
        // The "qvnfsurl:" prefix is cut off while the port stays, although the address itself
        // contains a colon.
        EXPECT_EQ(vars.QvnplusFileServerURL(), QStringLiteral("files.example.test:53760"));
        EXPECT_TRUE(vars.LdplusControlTicket().LdplusControlTicketGuid().isEmpty());
        EXPECT_FALSE(vars.MasterSetupDBServer().Connected());
        EXPECT_FALSE(vars.MasterListsDB().cdsLdMasterLists->Active());
    }
    // Checked after the inner scope has destroyed the object and before the next TVM_Vars is
    // created, which would set the pointers again.
    EXPECT_EQ(CurrentProgramVars, nullptr);
    EXPECT_EQ(CurrentProgramSettings, nullptr);

    // A ticket argument on its own must not be taken for a file-server address.
    TVM_Vars withoutAddress(sink, {QStringLiteral("qvnplus:") + ticketGuid}, QString());
    EXPECT_TRUE(withoutAddress.QvnplusFileServerURL().isEmpty());
    EXPECT_TRUE(sink.shown().isEmpty());
}

TEST_F(VmVarsTest, InitializeOpensAndLoadsTheThreeReferenceDatabases)
{
    ReferenceFixture fixture;
    // Has to exist before Initialize, because its constructor empties the upload address that the
    // start is expected to fill.
    ActiveCrashReporter crashReporter;
    // Declared after the fixture, so it is destroyed first, before the fixture whose program
    // folder it works on.
    TVM_Vars vars(sink, {QStringLiteral("qvnplus:") + ticketGuid}, fixture.programFolder());
    vars.SetStartedFromLdplus(true);

    // The arguments true, false select the normal start; the updater test passes false, true. This
    // is an ASSERT because the checks below read fields of datasets that a failed start may not
    // have opened, and the sink's texts then tell which step failed.
    ASSERT_TRUE(vars.Initialize(true, false)) << sink.texts().join('\n').toStdString();
    EXPECT_TRUE(sink.shown().isEmpty());
    EXPECT_EQ(vars.Settings().ProgDir, fixture.programFolder());
    EXPECT_EQ(vars.LdplusControlTicket().LdplusControlTicketGuid(), ticketGuid);

    // The newest master-lists row gives the versions and addresses.
    TdmVmMstFileClient& lists = vars.MasterListsDB();
    EXPECT_EQ(lists.cdsLdMasterLists->FieldByName("Version")->AsInteger(), 42);
    EXPECT_EQ(lists.RequiredLdFileVer(), 240);
    EXPECT_EQ(vars.Settings().SendFileURL, QStringLiteral("http://127.0.0.1:8086/databases/upload"));
    EXPECT_EQ(ActiveCrashReporter::reporter().UploadUrl(), QStringLiteral("http://127.0.0.1:8086/crashreports/upload"));
    EXPECT_FALSE(ActiveCrashReporter::reporter().ScreenshotsEnabled());

    // 162 is the version the start insists on; the failure cases below use 12 and 163 to show that
    // both older and newer are refused.
    EXPECT_EQ(vars.MasterSetupDB().cdsLdGeneral->FieldByName("Version")->AsInteger(), 162);
    EXPECT_TRUE(vars.MasterSetupDB().cdsAllBSAccounts->Active());
    EXPECT_TRUE(vars.VmCentralOptsDB().cdsLvstEntSizes->Active());
    EXPECT_TRUE(vars.VmCentralOptsDB().RTcdsMarbelFarmReps->Active());

    // The reference databases are only read: the master lists refuse every
    // change, the setup database everything but its lock and report
    // definitions.
    TClientDataSet* generic = vars.MasterListsDB().cdsGeneric;
    // Setting the text stands outside EXPECT_THROW: the refusal is expected from Execute, and an
    // exception here would fail the test.
    generic->SetCommandText(QStringLiteral("delete from Manure"));
    EXPECT_THROW(generic->Execute(), Exception);
    TClientDataSet* setupGeneric =
        vars.MasterSetupDB().GetGenericCDS(QStringLiteral("update crops set ShortDesc = 'x'"));
    EXPECT_THROW(setupGeneric->Execute(), Exception);
    TClientDataSet* optsGeneric = vars.VmCentralOptsDB().cdsGeneric;
    optsGeneric->SetCommandText(QStringLiteral("delete from FarmReports"));
    EXPECT_THROW(optsGeneric->Execute(), Exception);
}

TEST_F(VmVarsTest, EachFailingStepStopsTheStartWithItsMessage)
{
    // One way to break the program folder, with the box and the progress expected from it.
    struct Case
    {
        const char* name;
        // Applied while the fixture is being built, for faults inside a database such as a dropped
        // table or another version.
        QList<ReferenceFileChange> changes;
        // Run on the finished folder, for files that are removed or replaced; left empty when the
        // changes are enough.
        std::function<void(ReferenceFixture&)> damage;
        QString message; // the one box's text, or the start of it
        bool exactMessage;
        // Ranges from 0 to 2, since no case gets as far as loading the central options.
        int databasesLoaded; // master lists, setup, central options in that order
    };
    // The file is captured by value because the returned function runs later, in the loop, when
    // this parameter no longer exists.
    const auto missing = [](ReferenceFile file) { return [file](ReferenceFixture& f) { f.remove(file); }; };
    const auto notADatabase = [](ReferenceFile file) {
        return [file](ReferenceFixture& f) { f.replaceWithText(file); };
    };
    const QString differentVersion = QStringLiteral(
        "The Lindero setup database is a different version than expected (Found version %1, expected version 162). "
        "The software may need to be re-installed.");
    // Filled in two stages: the table puts "%1LdSetup.MST" in place of %1, which leaves a new %1
    // in front of the file name, and the loop replaces that with the fixture's folder, known only
    // then.
    const QString requiredFile =
        QStringLiteral("The required file \"%1\" was not found. You may need to re-install the software.");

    // The counts show the order of the start. A missing setup or template file gives 0, so those
    // files are checked before any database loads, whereas missing central options give 2 because
    // that file is noticed only when its turn comes.
    const QList<Case> cases = {
        {"setup and template missing: only the first is named",
         {},
         [](ReferenceFixture& f) {
             f.remove(ReferenceFile::Setup);
             f.remove(ReferenceFile::RankingTemplate);
         },
         requiredFile.arg("%1LdSetup.MST"),
         true,
         0},
        {"master lists missing", {}, missing(ReferenceFile::MasterLists), requiredFile.arg("%1LdLists.MST"), true, 0},
        {"template missing", {}, missing(ReferenceFile::RankingTemplate), requiredFile.arg("%1VelmorDB.MST"), true, 0},
        {"central options missing",
         {},
         missing(ReferenceFile::CentralOptions),
         QStringLiteral("Could not find file '%1VmCentralOpts.MST'."),
         true,
         2},
        {"master lists not a database",
         {},
         notADatabase(ReferenceFile::MasterLists),
         QStringLiteral("file is not a database"),
         false,
         0},
        {"setup not a database",
         {},
         notADatabase(ReferenceFile::Setup),
         QStringLiteral("file is not a database"),
         false,
         1},
        {"master lists without a column",
         {ReferenceFixture::dropColumn(ReferenceFile::MasterLists, "LdMasterLists", "VersionLdVelmor")},
         {},
         QStringLiteral("VersionLdVelmor"),
         false,
         0},
        {"master lists without a list",
         {ReferenceFixture::dropTable(ReferenceFile::MasterLists, "Manure")},
         {},
         QStringLiteral("Manure"),
         false,
         0},
        {"setup database older", {ReferenceFixture::setupVersion(12)}, {}, differentVersion.arg(12), true, 1},
        {"setup database newer", {ReferenceFixture::setupVersion(163)}, {}, differentVersion.arg(163), true, 1},
        {"setup without its general row table",
         {ReferenceFixture::dropTable(ReferenceFile::Setup, "LdGeneral")},
         {},
         QStringLiteral("Unable to open the Lindero setup database. The software may need to be re-installed."),
         true,
         1},
        {"setup without a list",
         {ReferenceFixture::dropTable(ReferenceFile::Setup, "CountyInfo")},
         {},
         QStringLiteral("CountyInfo"),
         false,
         1},
        {"setup without its version column",
         {ReferenceFixture::dropColumn(ReferenceFile::Setup, "LdGeneral", "Version")},
         {},
         QStringLiteral("Version"),
         false,
         1},
        {"central options without a list",
         {ReferenceFixture::dropTable(ReferenceFile::CentralOptions, "FarmReports")},
         {},
         QStringLiteral("FarmReports"),
         false,
         2},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink outlives the iteration, so the previous case's box would break the count of one
        // below.
        sink.clear();
        // A new folder for each case keeps one case's damage out of the next.
        ReferenceFixture fixture(c.changes);
        // Calling an empty std::function would throw std::bad_function_call.
        if (c.damage)
            c.damage(fixture);
        ActiveCrashReporter crashReporter;
        TVM_Vars vars(sink, {}, fixture.programFolder());

        EXPECT_FALSE(vars.Initialize(true, false));
        // Exactly one box proves that the start stopped at the first fault. It must be an ASSERT,
        // as first() is not allowed on an empty list.
        ASSERT_EQ(sink.shown().size(), 1);
        const RecordingMessageSink::Shown& box = sink.shown().first();
        EXPECT_EQ(box.kind, MessageKind::Error);
        EXPECT_EQ(box.buttons, unsigned(MessageButton::Ok));
        // Version messages had their %1 filled in the table, and QString::arg warns when it finds
        // no placeholder, hence the test first.
        const QString expected = c.message.contains("%1") ? c.message.arg(fixture.programFolder()) : c.message;
        // Texts that are not matched whole are accepted when the fragment appears anywhere in the
        // box.
        if (c.exactMessage)
            EXPECT_EQ(box.text, expected);
        else
            EXPECT_TRUE(box.text.contains(expected)) << box.text.toStdString();

        // A database counts as loaded when its last list opened; the
        // addresses come only from master lists that loaded.
        EXPECT_EQ(vars.Settings().SendFileURL.isEmpty(), c.databasesLoaded == 0);
        // Meaningful for each case because the guard created in this iteration emptied the address
        // again.
        EXPECT_EQ(ActiveCrashReporter::reporter().UploadUrl().isEmpty(), c.databasesLoaded == 0);
        // With a count of 1 the master lists loaded but the setup database failed before its last
        // list, so this list must be closed.
        EXPECT_EQ(vars.MasterSetupDB().cdsAllBSAccounts->Active(), c.databasesLoaded == 2);
        EXPECT_FALSE(vars.VmCentralOptsDB().cdsLvstEntSizes->Active());
    }
}

TEST_F(VmVarsTest, UpdaterModeOnlyReadsTheSettings)
{
    ReferenceFixture fixture;
    // The normal start fails without this file, so success below shows that updater mode does not
    // look for it.
    fixture.remove(ReferenceFile::MasterLists);

    // No program location known: the updater's own folder.
    {
        // Comes before the loop, while no ProgramLocation has been written.
        TVM_Vars vars(sink, {}, QString());
        EXPECT_TRUE(vars.Initialize(false, true));
        EXPECT_EQ(vars.Settings().ProgDir, ExecutableFolder());
    }
    // A location the program wrote before wins, even one that no longer
    // exists; nothing in it is checked or opened.
    for (const QString& location : {fixture.programFolder(), home.filePath("gone/VelmorQvn")}) {
        TVM_Vars vars(sink, {}, QString());
        // Must be written before Initialize, which takes the program folder from it.
        vars.Settings().WriteIniString("Main", "ProgramLocation", location, true);
        EXPECT_TRUE(vars.Initialize(false, true));
        // The second location is written without a closing delimiter and is expected back with
        // one.
        EXPECT_EQ(vars.Settings().ProgDir, IncludeTrailingPathDelimiter(location));
        EXPECT_FALSE(vars.MasterSetupDBServer().Connected());
    }
    EXPECT_TRUE(sink.shown().isEmpty());
}

TEST_F(VmVarsTest, VersionTypeSetsTheEdition)
{
    struct Case
    {
        int versionType;
        bool thisIsVelmor;
        bool teaching;
    };
    // One object serves all the cases on purpose, because the teaching flag carries over from one
    // to the next.
    TVM_Vars vars(sink, {}, QString());
    // The order matters: type 4 expects teaching false before type 1 has been seen and true
    // afterwards, and type 7 still finds it true. Type 1 switches the flag on, and the later types
    // leave it alone.
    for (const Case& c : {Case{0, true, false}, Case{2, true, false}, Case{3, true, false}, Case{4, false, false},
                          Case{1, true, true}, Case{4, false, true}, Case{7, true, true}}) {
        SCOPED_TRACE(c.versionType);
        // Starts from the opposite value, so the check passes only if the call below really sets
        // the edition.
        vars.SetThisIsVelmor(!c.thisIsVelmor);
        vars.SetStateFromProgramVersion(c.versionType);
        EXPECT_EQ(vars.ThisIsVelmor(), c.thisIsVelmor);
        EXPECT_EQ(vars.teaching, c.teaching);
    }
}
