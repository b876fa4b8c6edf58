// File > New with the program's own ranking database object and reference
// files: the new database holds its report control options and its
// structure version, and the program's report control data come from it.
#include <gtest/gtest.h>

#include <QDir>

#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "rankingdb/dm_velmor_db_server.h"
#include "rankingdb/ranking_db_update_source.h"
#include "shell/local_ranking_database.h"
#include "shell/main_window_logic.h"
#include "shell/recent_file_list.h"
#include "shell/tests/shell_test_support.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

namespace {

QVariant firstValue(const QString& path, const QString& sql)
{
    TSqlConnection connection;
    connection.Open(path);
    SqlStatement statement(connection, sql);
    return statement.step() ? statement.columnValue(0) : QVariant();
}

} // namespace

TEST(NewDatabaseTest, ANewDatabaseHoldsItsReportControlOptionsAndVersion)
{
    RegisterRankingDbServerModules(ServerModuleRegistry::Global());
    TemporaryHome home;
    RecordingMessageSink sink;
    TVM_Vars vars(sink, {}, QStringLiteral(VM_PROGRAM_DIR "/"));
    ASSERT_TRUE(vars.Initialize(false, false)) << sink.texts().join(QLatin1Char('\n')).toStdString();
    vars.SetThisIsVelmor(true);
    const QString dataFolder = home.filePath(QStringLiteral("data/"));
    QDir().mkpath(dataFolder);
    vars.Settings().DatabaseDir = dataFolder;

    RecordingMainWindowView view;
    view.vars = &vars;
    ScriptedFileDialogs dialogs;
    RecentFileList recent{QString()};
    MainWindowLogic logic(vars, view, sink, dialogs, recent, [&] { return CreateLocalRankingDatabase(vars, sink); });

    const QString target = dataFolder + QStringLiteral("Fresh.MDB");
    dialogs.queue(target);
    logic.FileNew();
    ASSERT_NE(logic.Database(), nullptr) << sink.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sink.shown().isEmpty());
    logic.FileClose();

    EXPECT_EQ(firstValue(target, QStringLiteral("select count(*) from ReportControlOptions")).toInt(), 1);
    EXPECT_EQ(firstValue(target, QStringLiteral("select MinimumFarms || ' ' || FooterText from ReportControlOptions"))
                  .toString(),
              QStringLiteral("5 Annual Report"));
    EXPECT_TRUE(firstValue(target, QStringLiteral("select CoverPage from ReportControlOptions"))
                    .toString()
                    .contains(QLatin1String("<FarmName>")));
    MasterListsUpdateSource masterLists(vars.MasterListsDB());
    EXPECT_EQ(firstValue(target, QStringLiteral("select CurrentVersion from Version")).toInt(),
              masterLists.VersionVelmor());
    EXPECT_EQ(vars.RepControlData.iMinimumFarms, 5);
    EXPECT_EQ(vars.RepControlData.sFooter, QStringLiteral("Annual Report"));
}
