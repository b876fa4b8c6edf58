// Importing 100 generated farm data files of ten years each (about 1,000
// farm-years) into an empty ranking database through the farm import, one
// file after another as the farm loading tool does, against the engine
// copying the same tables between the same files with INSERT INTO ... SELECT
// on an attached database (every row of every file, so the plain copy does
// at least the import's work).  Reports farm-years per second, the ratio to
// the plain copy ("x_plain") and how much the resident memory grew between
// the tenth and the last file ("rss_growth_kb").
//
//     build/bench/import_bench
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <unistd.h>

#include "bench/generated_farms.h"
#include "bench/wall_time.h"
#include "core/server_module_registry.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "rankingdb/dm_database_file_sql.h"
#include "rankingdb/dm_velmor_db_server.h"
#include "rankingdb/farm_table_copy.h"
#include "rankingdb/load_result_code.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/vm_local_database_file.h"
#include "testing/farm_data_generator.h"
#include "testing/recording_message_sink.h"

namespace {

const int kFiles = 100;
const int kYears = 10;

using Clock = BenchClock;

qint64 residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) / 1024 : 0;
}

// The columns a farm file's HdbMainData shares with the ranking database's.
const char* const kSharedFarmYearColumns =
    "HdbMainDataId, FileId, TenantId, OrganizationId, AnalystName, FbmFarmId, LdSourceId, LdSourceDateModified, "
    "AnalysisType, Year, State, County, ClientFirstLastName, ClientAddrCityState";

struct Environment
{
    Environment()
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        files = GenerateRegularFarmFiles(dir.filePath(QStringLiteral("farms")), kFiles, kYears);
    }

    // An empty ranking database made from the template.
    QString emptyDatabase()
    {
        const QString path = dir.filePath(QStringLiteral("Import%1.MDB").arg(++databases));
        QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    QTemporaryDir dir;
    QList<GeneratedFarmFile> files;
    int databases = 0;
};

Environment& environment()
{
    static Environment env;
    return env;
}

// The engine's own copy: each file attached and its tables appended in one
// transaction, with the file's row, as the import writes them.
void plainCopy(Environment& env, const QString& databasePath)
{
    TSqlConnection db;
    db.Open(databasePath);
    db.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
    for (const GeneratedFarmFile& file : env.files) {
        db.ExecSQL(QStringLiteral("ATTACH DATABASE ? AS src"), {file.path});
        db.BeginTrans();
        db.ExecSQL(QStringLiteral("INSERT INTO main.FileInfo (FileInfo_Guid, FileId, FbmFarmId, FileName) "
                                  "SELECT Customer_Guid, Customer_Guid, ?, ? FROM src.CustomerInfo"),
                   {file.fbmFarmId, file.fileName});
        db.ExecSQL(QStringLiteral("INSERT INTO main.HdbMainData (%1) SELECT %1 FROM src.HdbMainData")
                       .arg(QLatin1String(kSharedFarmYearColumns)));
        for (const HdbCopyTable& table : HdbCopyTables())
            db.ExecSQL(QStringLiteral("INSERT INTO main.%1 SELECT * FROM src.%1").arg(table.read.table));
        db.CommitTrans();
        db.ExecSQL(QStringLiteral("DETACH DATABASE src"));
    }
}

int countOf(const QString& databasePath, const QString& sql)
{
    TSqlConnection db;
    db.Open(databasePath, TSqlConnection::omReadOnly);
    SqlStatement statement(db, sql);
    return statement.step() ? int(statement.columnInt64(0)) : 0;
}

void BM_ImportFarmFiles(benchmark::State& state)
{
    Environment& env = environment();
    RecordingMessageSink messages;
    FixedRankingDbProgramState programState(messages);
    programState.velmor = false;
    programState.provider = JetOleDbProvider;
    int farmYears = 0;
    int failures = 0;
    qint64 growthKb = 0;
    double importSeconds = 0;
    QString lastDatabase;
    for (auto _ : state) {
        state.PauseTiming();
        lastDatabase = env.emptyDatabase();
        TVmLocalDatabaseFile database(programState, nullptr, nullptr, nullptr, false);
        if (!database.OpenLocalFile(lastDatabase, JetOleDbProvider, false)) {
            state.SkipWithError(database.LastOpenError().toUtf8().constData());
            return;
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        qint64 afterTenth = 0;
        for (int i = 0; i < env.files.size(); ++i) {
            const GeneratedFarmFile& file = env.files[i];
            const QFileInfo info(file.path);
            int result = lrLoadSuccessful;
            database.AddFarmToDatabase(info.absolutePath() + QLatin1Char('/'), info.fileName(), info.lastModified(),
                                       file.fileId, file.fbmFarmId, 2000, 0, result);
            if (result != lrLoadSuccessful)
                ++failures;
            if (i == 9)
                afterTenth = residentKb();
        }
        importSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        growthKb = residentKb() - afterTenth;
        database.CloseLocalFile();
        state.ResumeTiming();
    }
    farmYears = countOf(lastDatabase, QStringLiteral("select count(*) from HdbMainData"));
    const int importedRows = countOf(lastDatabase, QStringLiteral("select count(*) from CP_OVHEX"));

    // The plain copy, best of three.
    double plain = 1e9;
    QString plainDatabase;
    for (int run = 0; run < 3; ++run) {
        plainDatabase = env.emptyDatabase();
        plain = std::min(plain, secondsOf([&] { plainCopy(env, plainDatabase); }));
    }
    const double perImport = importSeconds / double(std::max<qint64>(1, state.iterations()));
    state.counters["files"] = env.files.size();
    state.counters["failed_files"] = failures;
    state.counters["farm_years"] = farmYears;
    state.counters["farm_years_per_s"] = double(farmYears) / perImport;
    state.counters["plain_ms"] = plain * 1000.0;
    state.counters["plain_farm_years"] = countOf(plainDatabase, QStringLiteral("select count(*) from HdbMainData"));
    state.counters["cp_ovhex_rows"] = importedRows;
    state.counters["plain_cp_ovhex_rows"] = countOf(plainDatabase, QStringLiteral("select count(*) from CP_OVHEX"));
    state.counters["x_plain"] = perImport / plain;
    state.counters["rss_growth_kb"] = double(growthKb);
}

} // namespace

BENCHMARK(BM_ImportFarmFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    environment();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
