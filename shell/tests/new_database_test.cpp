// File > New with the program's own ranking database object and reference
// files: the new database holds its report control options and its
// structure version, and the program's report control data come from it; a
// New that fails after the copy leaves the chosen file as it was.
#include <gtest/gtest.h>

#include <QDir>

#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/tools/ranking_db_update_source.h"
#include "shell/database_file_check.h"
#include "shell/local_ranking_database.h"
#include "shell/main_window_logic.h"
#include "shell/recent_file_list.h"
#include "shell/shell_texts.h"
#include "shell/tests/shell_test_support.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"
#include "testing/test_files.h"

namespace {

// Opens a connection of its own, so the value comes from the file and not from the program's
// database object. A query without a row gives an invalid QVariant, which reads as 0 or as empty
// text in the checks.
QVariant firstValue(const QString& path, const QString& sql)
{
    TSqlConnection connection;
    connection.Open(path);
    SqlStatement statement(connection, sql);
    return statement.step() ? statement.columnValue(0) : QVariant();
}

// The program's database object, whose preparation of a new database fails
// (as a full disk or a lost share would make it).
class SetupFails : public RankingDatabase
{
public:
    // Takes over the real database object. Apart from the setup call, every override passes on to
    // it, so files are really opened and closed.
    explicit SetupFails(std::unique_ptr<RankingDatabase> inner) : m_inner(std::move(inner)) { }
    bool OpenLocalFile(const QString& FileName, const QString& Provider, bool Check, bool Setup) override
    {
        return m_inner->OpenLocalFile(FileName, Provider, Check, Setup);
    }
    void CloseLocalFile() override { m_inner->CloseLocalFile(); }
    bool IsFileOpen() const override { return m_inner->IsFileOpen(); }
    QString FileName() const override { return m_inner->FileName(); }
    QString ShortFileName() const override { return m_inner->ShortFileName(); }
    QString LastOpenError() const override { return m_inner->LastOpenError(); }
    bool LastOpenErrorShown() const override { return m_inner->LastOpenErrorShown(); }
    bool LoadRepControlOpts() override { return m_inner->LoadRepControlOpts(); }
    void ScanDatabaseForStuff() override { m_inner->ScanDatabaseForStuff(); }
    void EmptyDatabaseStuff() override { m_inner->EmptyDatabaseStuff(); }
    // The one call that is not passed on: it reports failure without touching the real object, so
    // New has to undo what it has done up to here.
    bool SetupDataFromScratch() override { return false; }
    bool MyInternal_ThisIsVelmor() const override { return m_inner->MyInternal_ThisIsVelmor(); }
    void SetMyInternal_ThisIsVelmor(bool Value) override { m_inner->SetMyInternal_ThisIsVelmor(Value); }

private:
    std::unique_ptr<RankingDatabase> m_inner;
};

// The program's reference files loaded in a home of its own, a data folder
// for the new databases, and the main window's collaborators.
class NewDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is global while SetUp runs for each test, so with both tests in one process
        // this registration is made twice.
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        // A failure here ends SetUp and the test body is skipped; the messages collected by the
        // sink are printed to tell why.
        ASSERT_TRUE(vars.Initialize(false, false)) << sink.texts().join(QLatin1Char('\n')).toStdString();
        vars.SetThisIsVelmor(true);
        QDir().mkpath(dataFolder);
        vars.Settings().DatabaseDir = dataFolder;
        view.vars = &vars;
    }

    // Members are built in the order they are declared: vars needs the sink, and dataFolder needs
    // the home, so neither may move above what it uses.
    TemporaryHome home;
    RecordingMessageSink sink;
    TVM_Vars vars{sink, {}, QStringLiteral(VM_PROGRAM_DIR "/")};
    // The closing slash matters, because the tests append the bare file name to this text.
    const QString dataFolder = home.filePath(QStringLiteral("data/"));
    RecordingMainWindowView view;
    ScriptedFileDialogs dialogs;
    RecentFileList recent{QString()};
};

} // namespace

TEST_F(NewDatabaseTest, ANewDatabaseHoldsItsReportControlOptionsAndVersion)
{
    // The last argument is a factory, from which the logic gets its database object. It captures
    // the fixture by reference, so the logic must not outlive the test.
    MainWindowLogic logic(vars, view, sink, dialogs, recent, [&] { return CreateLocalRankingDatabase(vars, sink); });

    const QString target = dataFolder + QStringLiteral("Fresh.MDB");
    // The dialog's answer has to be waiting before FileNew asks for a file name.
    dialogs.queue(target);
    logic.FileNew();
    // This has to stop the test, as the checks below make sense only if a database was created.
    ASSERT_NE(logic.Database(), nullptr) << sink.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sink.shown().isEmpty());
    // Closed before the file is inspected, so the queries below see what was really left on disk.
    logic.FileClose();

    EXPECT_EQ(firstValue(target, QStringLiteral("select count(*) from ReportControlOptions")).toInt(), 1);
    // Two columns are joined so that one query checks both: 5 and "Annual Report" give "5 Annual
    // Report".
    EXPECT_EQ(firstValue(target, QStringLiteral("select MinimumFarms || ' ' || FooterText from ReportControlOptions"))
                  .toString(),
              QStringLiteral("5 Annual Report"));
    // The cover page must still hold its field mark as plain text, not a farm's name put in its
    // place.
    EXPECT_TRUE(firstValue(target, QStringLiteral("select CoverPage from ReportControlOptions"))
                    .toString()
                    .contains(QLatin1String("<FarmName>")));
    // The expected version is read from the master lists, so the test needs no edit when the
    // reference files move to a new structure version.
    MasterListsUpdateSource masterLists(vars.MasterListsDB());
    EXPECT_EQ(firstValue(target, QStringLiteral("select CurrentVersion from Version")).toInt(),
              masterLists.VersionVelmor());
    // These values are read after FileClose, so they must outlast the database they came with.
    EXPECT_EQ(vars.RepControlData.iMinimumFarms, 5);
    EXPECT_EQ(vars.RepControlData.sFooter, QStringLiteral("Annual Report"));
}

TEST_F(NewDatabaseTest, AFailureAfterTheCopyLeavesTheChosenFileAsItWas)
{    MainWindowLogic logic(vars, view, sink, dialogs, recent,
                          [&] { return std::make_unique<SetupFails>(CreateLocalRankingDatabase(vars, sink)); });

    // A name that is new, and one that holds the user's database.
    const QString fresh = dataFolder + QStringLiteral("Fresh.MDB");
    const QString kept = dataFolder + QStringLiteral("Kept.MDB");
    // The doubled quotes are SQL's way of writing one, so the row holds "the user's farm".
    ASSERT_TRUE(CreateTestDatabase(kept,
                                   {QStringLiteral("create table Farms (Name text)"),
                                    QStringLiteral("insert into Farms values ('the user''s farm')")}));
    // The whole file is kept as bytes, so any change to it shows, even one that leaves its rows
    // alone.
    const QByteArray before = ReadTestFile(kept);
    // One logic object serves both names, so the second pass also shows that New can be used again
    // after it has failed.
    for (const QString& target : {fresh, kept}) {
        SCOPED_TRACE(target.toStdString());
        // Without this the second pass would also find the first one's message, and the exact
        // comparison below would fail.
        sink.clear();
        dialogs.queue(target);
        logic.FileNew();
        EXPECT_EQ(sink.texts(), QStringList{kUnableToFinishNewDatabase});
        EXPECT_EQ(logic.Database(), nullptr);
    }
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(ReadTestFile(kept), before);
    // Hidden files are listed too, so a working copy left behind under any name would fail the
    // test.
    EXPECT_EQ(QDir(dataFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kept.MDB")});
}
