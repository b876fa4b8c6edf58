// Opening a ranking database of 1,000, 5,000 and 20,000 farm-years (farms of
// five years) and counting its farms, as the main window does, against a
// bare engine open and COUNT(*) on the same file, the two taking turns; and
// making a new database from the template.
//
// Counters: milliseconds of the open and count ("ms") and of the bare engine
// ("bare_ms", both the mean of the turns), their ratio ("x_bare") and the
// peak resident memory.
//
//     build/bench/rankingdb_bench
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "bench/peak_memory.h"
#include "core/dm_ld_mst_file_server.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/tools/ranking_db_update_source.h"
#include "testing/recording_message_sink.h"

namespace {

// Compares the program's own way of opening a ranking database with direct SQLite calls, and times
// the making of a new database. One shared environment, built before the benchmarks run, opens the
// master lists and hands them to a single database file object, which both benchmarks open and
// close over and over. Filled databases are generated on the first request for a size and then
// reused, before the timed loop starts. Sizes are given in farm-years and divided by the years per
// farm to get the number of farms.
const int kYears = 5;
// One open is short, so each iteration repeats it; with 3 iterations a mean rests on 600 opens of
// each kind.
const int kTurns = 200;

// Builds a repeatable key: kind as eight hex digits, n as twelve decimal digits, both padded with
// zeros. guid(0x4DB, 17) gives {000004DB-0000-4000-8000-000000000017}. Keys of one kind differ as
// long as n differs.
QString guid(int kind, int n)
{
    return QStringLiteral("{%1-0000-4000-8000-%2}")
        .arg(kind, 8, 16, QLatin1Char('0'))
        .arg(n, 12, 10, QLatin1Char('0'))
        .toUpper();
}

QString templatePath()
{
    return QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST");
}

// Everything the benchmarks share: the folder, the filled databases by
// number of farms, the master lists and the open database file object.
struct Environment
{
    Environment()
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        listsServer = std::make_shared<TdmLdMSTFileServer>();
        listsServer->OpenConnection(QStringLiteral(VM_PROGRAM_DIR "/LdLists.MST"), JetOleDbProvider, true);
        lists = std::make_unique<TdmVmMstFileClient>(listsServer->GetLocalRemoteServer(), listsServer);
        lists->LoadData(QString());
        // The database object gets a plain pointer to the lists, so the lists must be made first
        // and must outlive it.
        database = std::make_unique<TVmLocalDatabaseFile>(state, lists.get(), nullptr, nullptr, true);
    }

    // A database of that many farms, made once.
    const QString& filled(int farms)
    {
        // operator[] adds an empty path for a new size, which marks the file as still to be made.
        // The reference stays valid when other sizes are added later.
        QString& path = filledPaths[farms];
        if (path.isEmpty()) {
            path = dir.filePath(QStringLiteral("Farms%1.MDB").arg(farms));
            QFile::copy(templatePath(), path);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            fill(path, farms);
        }
        return path;
    }

    // Plausible farm-years: each farm a file with five years, a whole-farm
    // row, two crops with three direct expenses each, a dairy herd with two
    // feeds, income and expense lines.
    static void fill(const QString& path, int farms)
    {
        TSqlConnection db;
        db.Open(path);
        // With enforcement on, SQLite refuses a row whose declared parent is missing, so the
        // inserts below go from file to farm-year to enterprise to detail.
        db.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
        // One farm takes 76 inserts: its file row and 15 for each of five years. For 20,000
        // farm-years that is 304,000, and without a surrounding transaction SQLite would commit
        // each on its own.
        SqlTransaction transaction(db);
        int row = 0;
        for (int farm = 1; farm <= farms; ++farm) {
            const QString fileId = guid(0xF11E, farm);
            // One FileInfo row a farm is what makes both farm counts equal the number of farms.
            // The FileId, not the row's own guid, links the yearly rows to it.
            db.ExecSQL(
                QStringLiteral("insert into FileInfo (FileInfo_Guid, FileId, FbmFarmId, FileName, LastName, City, "
                               "StateDesc) values (?, ?, ?, ?, ?, 'Mankato', 'MN')"),
                {guid(0xF1F0, farm), fileId, farm, QStringLiteral("Farm%1.LDX").arg(farm),
                 QStringLiteral("Grower %1").arg(farm)});
            for (int year = 2016; year < 2016 + kYears; ++year) {
                // Runs on across farms, so the keys made from it are unique to a farm-year: farm 3
                // in 2018 gets 2 * 5 + 3 = 13.
                const int fy = ++row;
                const QString hdb = guid(0x4DB, fy);
                // The remainders spread the farms over 7 organizations, counties 1 to 87 and 23
                // analysts; farm 90 gets organization 6, county 4 and analyst 21.
                db.ExecSQL(QStringLiteral("insert into HdbMainData (HdbMainDataId, FileId, TenantId, OrganizationId, "
                                          "BranchId, FbmFarmId, MarbelId, MarbelIdYear, AnalysisType, Year, State, "
                                          "County, AnalystName, DeleteData) values (?, ?, ?, ?, "
                                          "'{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}', ?, ?, ?, 0, ?, 27, ?, ?, 0)"),
                           {hdb, fileId, guid(0x7E, 1), guid(0x0E, farm % 7), farm, QStringLiteral("27-%1").arg(farm),
                            QStringLiteral("27-%1-%2").arg(farm).arg(year), year, 1 + farm % 87,
                            QStringLiteral("Analyst %1").arg(farm % 23)});
                // Acres run from 300 to 1,799: farm 50 gives 1,850 % 1,500 = 350, so 650 acres.
                db.ExecSQL(
                    QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId, TypeOfBusiness, "
                                   "TotalCropAcres, NumberOfOperators, SpecialSortList) values (?, ?, 1, ?, 2, ';')"),
                    {guid(0xF6E, fy), hdb, 300.0 + (farm * 37 % 1500)});
                for (int code : {1010, 4010}) {
                    db.ExecSQL(QStringLiteral("insert into FM_FMINC (FM_FMINC_Guid, HdbMainDataId, HistoricCode, "
                                              "TypeOfSale, IsOrganic, Value) values (?, ?, ?, 1, 0, ?)"),
                               {guid(0x1C0 + code, fy), hdb, code, 52000.0 + farm * 11});
                }
                for (int crop = 0; crop < 2; ++crop) {
                    const QString cp = guid(0xC0 + crop, fy);
                    db.ExecSQL(QStringLiteral("insert into CP_GENIN (CP_GENIN_Guid, HdbMainDataId, CropHistoricCode, "
                                              "DeleteEnterprise) values (?, ?, ?, 0)"),
                               {cp, hdb, crop == 0 ? 125 : 432});
                    for (int expense : {5030, 5060, 5210}) {
                        // The expense codes lie at least 30 apart, so adding crop 0 or 1 still
                        // gives six different kinds a year. The value depends on the code alone:
                        // 5030 % 97 is 83, so 123.
                        db.ExecSQL(QStringLiteral("insert into CP_DIREX (CP_DIREX_Guid, CP_GENIN_Guid, "
                                                  "ExpenseHistoricCode, ExpenseValue) values (?, ?, ?, ?)"),
                                   {guid(0xD000 + expense + crop, fy), cp, expense, 40.0 + expense % 97});
                    }
                }
                const QString lv = guid(0x1E, fy);
                db.ExecSQL(QStringLiteral("insert into LV_GENIN (LV_GENIN_Guid, HdbMainDataId, LivestockHistoricCode, "
                                          "Combined, DeleteEnterprise) values (?, ?, 2420, 0, 0)"),
                           {lv, hdb});
                for (int feed : {10, 20}) {
                    db.ExecSQL(
                        QStringLiteral("insert into LV_FDEXP (LV_FDEXP_Guid, LV_GENIN_Guid, FeedCode, IsOrganic, "
                                       "FeedQuantity, FeedValue) values (?, ?, ?, 0, 120.0, ?)"),
                        {guid(0xFE0 + feed, fy), lv, feed, 3400.0 + farm});
                }
            }
        }
        transaction.Commit();
    }

    // Members are destroyed in reverse order: the database object goes before the lists and the
    // state it was built with, and the folder with its files goes last.
    QTemporaryDir dir;
    std::map<int, QString> filledPaths;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::shared_ptr<TdmLdMSTFileServer> listsServer;
    std::unique_ptr<TdmVmMstFileClient> lists;
    std::unique_ptr<TVmLocalDatabaseFile> database;
};

Environment& environment()
{
    static Environment env;
    return env;
}

// A failed open, prepare or step leaves the count at 0, which the caller's check against the
// expected number of farms then reports.
int bareOpenAndCount(const QByteArray& path)
{
    int farms = 0;
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error instead of a new empty database.
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "select count(*) from FileInfo", -1, &count, nullptr);
    if (sqlite3_step(count) == SQLITE_ROW)
        farms = sqlite3_column_int(count, 0);
    // The statement must go first, since sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(count);
    sqlite3_close(db);
    return farms;
}

// The open database file object's open and farm count, and the bare
// engine's, taking turns on the same file.
void BM_OpenRankingDatabaseAndCountFarms(benchmark::State& state)
{
    Environment& env = environment();
    const int farms = int(state.range(0)) / kYears;
    const QString& path = env.filled(farms);
    const QByteArray bare = QFile::encodeName(path);
    double ours = 0;
    double engine = 0;
    int counted = 0;
    int bareCounted = 0;
    for (auto _ : state) {
        // Alternating the two ways lets changes in machine load and a warm file cache touch both
        // about equally.
        for (int turn = 0; turn < kTurns; ++turn) {
            auto start = std::chrono::steady_clock::now();
            if (!env.database->OpenLocalFile(path, JetOleDbProvider, true)) {
                state.SkipWithError(env.database->LastOpenError().toUtf8().constData());
                return;
            }
            counted = env.database->GetFarmCount();
            // Closing is inside the measured time, as sqlite3_close is for the bare engine.
            env.database->CloseLocalFile();
            ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            start = std::chrono::steady_clock::now();
            bareCounted = bareOpenAndCount(bare);
            engine += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    // Checks the counts of the last turn, so that a fast but wrong answer does not pass as a
    // result.
    if (counted != farms || bareCounted != farms)
        state.SkipWithError("wrong farm count");
    const double turns = double(kTurns) * double(state.iterations());
    state.counters["farm_years"] = farms * kYears;
    // Seconds summed over all turns become a mean: 1.2 s over 600 turns is 2 ms.
    state.counters["ms"] = ours * 1000.0 / turns;
    state.counters["bare_ms"] = engine * 1000.0 / turns;
    state.counters["x_bare"] = ours / engine;
    // The peak is not reset in this program, so it also covers generating the databases and the
    // sizes run before.
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

void BM_CreateDatabaseFromTemplate(benchmark::State& state)
{
    Environment& env = environment();
    const int versionVelmor = MasterListsUpdateSource(*env.lists).VersionVelmor();
    int n = 0;
    for (auto _ : state) {
        // A new number each time, because QFile::copy fails on an existing name; the files stay
        // until the folder is removed.
        const QString path = env.dir.filePath(QStringLiteral("New%1.MDB").arg(++n));
        QFile::copy(templatePath(), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The version is written only after a successful open, as the || stops at the first
        // failure. Copying, opening, writing and closing all count towards the time.
        if (!env.database->OpenLocalFile(path, JetOleDbProvider, true) ||
            !env.database->VelmorFileTables()->WriteNewDatabaseVersion(versionVelmor)) {
            state.SkipWithError("the new database did not open");
            return;
        }
        env.database->CloseLocalFile();
    }
}

} // namespace

// The arguments are farm-years: 1,000, 5,000 and 20,000 stand for 200, 1,000 and 4,000 farms.
BENCHMARK(BM_OpenRankingDatabaseAndCountFarms)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_CreateDatabaseFromTemplate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Builds the shared environment now, so that loading the master lists does not fall into the
    // first benchmark.
    environment();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
