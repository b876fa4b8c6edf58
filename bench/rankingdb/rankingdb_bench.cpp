// Opening a ranking database of 5,000 farm-years (1,000 farms of five years)
// and counting its farms, against a bare engine open and COUNT(*) on the same
// file; and making a new database from the template.
//
//     build/bench/rankingdb_bench
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/database_provider.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/dm_velmor_db_server.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/ranking_db_update_source.h"
#include "rankingdb/vm_local_database_file.h"
#include "testing/recording_message_sink.h"

namespace {

const int kFarms = 1000;
const int kYears = 5;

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

// Everything the benchmarks share: the folder, the filled database, the
// master lists and the open database file object.
struct Environment
{
    Environment()
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        filledPath = dir.filePath(QStringLiteral("Farms5000.MDB"));
        QFile::copy(templatePath(), filledPath);
        QFile::setPermissions(filledPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        fill();
        listsServer = std::make_shared<TdmLdMSTFileServer>();
        listsServer->OpenConnection(QStringLiteral(VM_PROGRAM_DIR "/LdLists.MST"), JetOleDbProvider, true);
        lists = std::make_unique<TdmVmMstFileClient>(listsServer->GetLocalRemoteServer(), listsServer);
        lists->LoadData(QString());
        database = std::make_unique<TVmLocalDatabaseFile>(state, lists.get(), nullptr, nullptr, true);
    }

    // Plausible farm-years: each farm a file with five years, a whole-farm
    // row, two crops with three direct expenses each, a dairy herd with two
    // feeds, income and expense lines.
    void fill()
    {
        TSqlConnection db;
        db.Open(filledPath);
        db.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
        SqlTransaction transaction(db);
        int row = 0;
        for (int farm = 1; farm <= kFarms; ++farm) {
            const QString fileId = guid(0xF11E, farm);
            db.ExecSQL(
                QStringLiteral("insert into FileInfo (FileInfo_Guid, FileId, FbmFarmId, FileName, LastName, City, "
                               "StateDesc) values (?, ?, ?, ?, ?, 'Mankato', 'MN')"),
                {guid(0xF1F0, farm), fileId, farm, QStringLiteral("Farm%1.LDX").arg(farm),
                 QStringLiteral("Grower %1").arg(farm)});
            for (int year = 2016; year < 2016 + kYears; ++year) {
                const int fy = ++row;
                const QString hdb = guid(0x4DB, fy);
                db.ExecSQL(QStringLiteral("insert into HdbMainData (HdbMainDataId, FileId, TenantId, OrganizationId, "
                                          "BranchId, FbmFarmId, MarbelId, MarbelIdYear, AnalysisType, Year, State, "
                                          "County, AnalystName, DeleteData) values (?, ?, ?, ?, "
                                          "'{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}', ?, ?, ?, 0, ?, 27, ?, ?, 0)"),
                           {hdb, fileId, guid(0x7E, 1), guid(0x0E, farm % 7), farm, QStringLiteral("27-%1").arg(farm),
                            QStringLiteral("27-%1-%2").arg(farm).arg(year), year, 1 + farm % 87,
                            QStringLiteral("Analyst %1").arg(farm % 23)});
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

    QTemporaryDir dir;
    QString filledPath;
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

void BM_OpenRankingDatabaseAndCountFarms(benchmark::State& state)
{
    Environment& env = environment();
    int farms = 0;
    for (auto _ : state) {
        if (!env.database->OpenLocalFile(env.filledPath, JetOleDbProvider, true)) {
            state.SkipWithError(env.database->LastOpenError().toUtf8().constData());
            return;
        }
        farms = env.database->GetFarmCount();
        env.database->CloseLocalFile();
    }
    if (farms != kFarms)
        state.SkipWithError("wrong farm count");
    state.counters["farms"] = farms;
}

void BM_BareSqliteOpenAndCount(benchmark::State& state)
{
    Environment& env = environment();
    const QByteArray path = QFile::encodeName(env.filledPath);
    int farms = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "select count(*) from FileInfo", -1, &count, nullptr);
        if (sqlite3_step(count) == SQLITE_ROW)
            farms = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
    if (farms != kFarms)
        state.SkipWithError("wrong farm count");
    state.counters["farms"] = farms;
}

void BM_CreateDatabaseFromTemplate(benchmark::State& state)
{
    Environment& env = environment();
    const int versionVelmor = MasterListsUpdateSource(*env.lists).VersionVelmor();
    int n = 0;
    for (auto _ : state) {
        const QString path = env.dir.filePath(QStringLiteral("New%1.MDB").arg(++n));
        QFile::copy(templatePath(), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!env.database->OpenLocalFile(path, JetOleDbProvider, true) ||
            !env.database->VelmorFileTables()->WriteNewDatabaseVersion(versionVelmor)) {
            state.SkipWithError("the new database did not open");
            return;
        }
        env.database->CloseLocalFile();
    }
}

} // namespace

BENCHMARK(BM_OpenRankingDatabaseAndCountFarms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSqliteOpenAndCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateDatabaseFromTemplate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    environment();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
