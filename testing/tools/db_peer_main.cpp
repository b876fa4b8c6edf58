// vm_db_peer: a second program working in a ranking database, for the tests
// of what two programs do to one database at the same time.  It opens the
// database as the program does and takes its orders from standard input;
// each line it writes is flushed at once (see testing/peer_program.h).
//
//     vm_db_peer hold <database>
//         opens the database, writes "open", keeps it open until its input
//         ends
//     vm_db_peer import <database> [--busy-timeout=<ms>] [--files-per-commit=<n>]
//                       <farm file>,<file GUID>,<farm ID> ...
//         opens the database, writes "ready", waits for a line "go", loads
//         the farm files (every year) as one run, as the farm loading tool
//         does, and writes "<file name> <load result>" for each; then
//         "undone <file name>" for each file a failed commit of the run lost;
//         ends with 0 once every file was tried
//     vm_db_peer update <database> <expected version> <begin>:<end>:<SQL> ...
//         opens the database with the version check over these update
//         scripts; writes "scripts" when the check asks for them (the stored
//         version has been read), then "opened" or "refused <reason>"
//
// The exit code is 0 when it opened the database and did what it was asked.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "platform/system/database_provider.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_import_run.h"
#include "rankingdb/tools/ranking_db_update_source.h"
#include "testing/recording_message_sink.h"

namespace {

// A machine under load may keep the other program's step going for long.
constexpr int kBusyTimeoutMs = 30000;

void say(const QString& line)
{
    std::cout << line.toStdString() << std::endl; // endl flushes: the test reads as it goes
}

// Blocks until the test's next line; false when its input ended.
bool nextLine(std::string& line)
{
    return bool(std::getline(std::cin, line));
}

// Scripts given on the command line, announcing the moment the version
// check has read the stored version and asks for them.
class AnnouncingUpdateSource : public RankingDbUpdateSource
{
public:
    AnnouncingUpdateSource(int target, QList<RankingUpdateScript> scripts)
        : m_target(target), m_scripts(std::move(scripts))
    { }

    int VersionVelmor() override { return m_target; }
    bool GetUpdateScripts(int ScriptType, int VersionBegin, int VersionEnd,
                          QList<RankingUpdateScript>& Scripts) override
    {
        say(QStringLiteral("scripts"));
        Scripts.clear();
        for (const RankingUpdateScript& script : m_scripts) {
            if (ScriptType == kRankingDbUpdateScriptType && script.VersionBegin >= VersionBegin &&
                script.VersionEnd <= VersionEnd)
                Scripts.append(script);
        }
        return true;
    }

private:
    int m_target;
    QList<RankingUpdateScript> m_scripts;
};

int hold(const RankingDbProgramState& state, const QString& database)
{
    TVmLocalDatabaseFile file(state, nullptr, nullptr, nullptr, true);
    if (!file.OpenLocalFile(database, JetOleDbProvider, false)) {
        say(QStringLiteral("refused ") + file.LastOpenError());
        return 1;
    }
    say(QStringLiteral("open"));
    std::string line;
    while (nextLine(line)) { }
    return 0;
}

int import(const RankingDbProgramState& state, const QString& database, QStringList farmFiles)
{
    int busyTimeout = kBusyTimeoutMs;
    int filesPerCommit = FarmImportRun::kFilesPerCommit;
    while (!farmFiles.isEmpty() && farmFiles.first().startsWith(QLatin1String("--"))) {
        const QString option = farmFiles.takeFirst();
        const int value = option.section(QLatin1Char('='), 1).toInt();
        if (option.startsWith(QLatin1String("--busy-timeout=")))
            busyTimeout = value;
        else if (option.startsWith(QLatin1String("--files-per-commit=")))
            filesPerCommit = value;
        else
            return 2;
    }
    auto masterServer = std::make_shared<TdmLdMSTFileServer>();
    if (!masterServer->OpenConnection(QStringLiteral(VM_PROGRAM_DIR "/LdLists.MST"), JetOleDbProvider, true)) {
        say(QStringLiteral("refused ") + masterServer->LastConnectError());
        return 1;
    }
    TdmVmMstFileClient masterLists(masterServer->GetLocalRemoteServer(), masterServer);
    if (!masterLists.LoadData(QString())) {
        say(QStringLiteral("refused ") + masterLists.LoadDataErrMsg);
        return 1;
    }
    TVmLocalDatabaseFile file(state, &masterLists, nullptr, nullptr, true);
    file.DatabaseConnection().SetBusyTimeout(busyTimeout);
    if (!file.OpenLocalFile(database, JetOleDbProvider, false)) {
        say(QStringLiteral("refused ") + file.LastOpenError());
        return 1;
    }
    say(QStringLiteral("ready"));
    std::string line;
    if (!nextLine(line) || line != "go")
        return 1;
    FarmImportRun run(file, filesPerCommit);
    for (const QString& item : farmFiles) {
        const QStringList parts = item.split(QLatin1Char(','));
        if (parts.size() != 3)
            return 2;
        const QFileInfo farmFile(parts[0]);
        int result = 1;
        file.AddFarmToDatabase(farmFile.absolutePath() + QLatin1Char('/'), farmFile.fileName(), farmFile.lastModified(),
                               parts[1], parts[2].toInt(), 0, 0, result);
        say(farmFile.fileName() + QLatin1Char(' ') + QString::number(result));
    }
    if (!run.Finish()) {
        for (const QString& undone : run.UndoneFiles())
            say(QStringLiteral("undone ") + QFileInfo(undone).fileName());
    }
    return 0;
}

int update(const RankingDbProgramState& state, const QString& database, int target, const QStringList& scriptArgs)
{
    QList<RankingUpdateScript> scripts;
    for (const QString& arg : scriptArgs) {
        const QStringList parts = arg.split(QLatin1Char(':'));
        if (parts.size() < 3)
            return 2;
        scripts.append({parts[0].toInt(), parts[1].toInt(), parts.mid(2).join(QLatin1Char(':'))});
    }
    AnnouncingUpdateSource source(target, scripts);
    TDmDatabaseFileSql file(state);
    file.SetBusyTimeout(kBusyTimeoutMs);
    if (!file.OpenDatabaseFile(database, QFileInfo(database).completeBaseName(), JetOleDbProvider, &source, true)) {
        say(QStringLiteral("refused ") + QString(file.LastOpenError()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return 1;
    }
    say(QStringLiteral("opened"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: vm_db_peer hold|import|update <database> ...\n");
        return 2;
    }
    RegisterRankingDbServerModules(ServerModuleRegistry::Global());
    RecordingMessageSink messages;
    FixedRankingDbProgramState state(messages);
    const QString& order = args[0];
    const QString& database = args[1];
    if (order == QLatin1String("hold"))
        return hold(state, database);
    if (order == QLatin1String("import"))
        return import(state, database, args.mid(2));
    if (order == QLatin1String("update") && args.size() >= 3)
        return update(state, database, args[2].toInt(), args.mid(3));
    std::fprintf(stderr, "vm_db_peer: unknown order\n");
    return 2;
}
