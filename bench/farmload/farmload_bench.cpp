// The farm-file scan and the Access reader.
//
// BM_ScanFarmFiles/N: the scan of N generated farm files (benchmark edition,
// so each file's customer row and latest analysis are read) against a
// ranking database of 5,000 farm-years in 1,000 loaded files, half of the
// scanned files among them; against the plain way of doing the same reads
// (each file opened and its two statements stepped, the loaded files looked
// up in a hash).  Reports files per second, the ratio to the plain reads
// ("x_plain") and the time per file, at 100 and 1,000 files, so the growth
// shows.
//
// BM_ReadAccessTables: every table of the 3 MB Access test file read through
// the Access farm-file source (copied whole into its in-memory database)
// against mdb-export of mdbtools writing the same tables as CSV ("x_mdb_export").
//
//     build/bench/farmload_bench
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

#include "bench/generated_farms.h"
#include "bench/wall_time.h"
#include "core/dm_ld_mst_file_server.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/system/database_provider.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_scanner.h"
#include "rankingdb/farmfiles/mdb_farm_file_source.h"
#include "testing/farm_data_generator.h"
#include "testing/recording_message_sink.h"
#include "testing/test_files.h"

namespace {

// Also the number of farm files generated; the folder sizes and the benchmark arguments must not
// go above it.
const int kMostFiles = 1000;
const int kLoadedFiles = 1000;
// With 1,000 loaded files this gives the 5,000 farm-years. Keep it at 10 or less, because the row
// ids leave ten numbers for each file.
const int kYearsPerLoadedFile = 5;

using Clock = BenchClock;

// Builds a repeatable GUID from two numbers in hexadecimal: kind 3 and n 42 give
// {00000003-0000-4000-8000-00000000002A}. A separate kind for each use keeps ids apart even where
// n is the same.
QString guidOf(int kind, int n)
{
    return QStringLiteral("{%1-0000-4000-8000-%2}")
        .arg(kind, 8, 16, QLatin1Char('0'))
        .arg(n, 12, 16, QLatin1Char('0'))
        .toUpper();
}

// The order in the constructor matters: the files are generated first, since both the folder links
// and fillDatabase() read the list.
struct Environment
{
    Environment()
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        files = GenerateRegularFarmFiles(dir.filePath(QStringLiteral("all")), kMostFiles, 2);
        // A folder per size, the same files in both.
        for (const int size : {100, kMostFiles}) {
            // The trailing slash is needed, because the file names are appended to this text
            // directly.
            const QString folder = dir.filePath(QStringLiteral("scan%1/").arg(size));
            QDir().mkpath(folder);
            // The folder of 100 holds the first 100 files of the larger one, so both sizes scan
            // the same kind of data. Links avoid writing each file again.
            for (int i = 0; i < size; ++i)
                QFile::link(files[i].path, folder + files[i].fileName);
        }
        masterServer = std::make_shared<TdmLdMSTFileServer>();
        masterServer->OpenConnection(QStringLiteral(VM_PROGRAM_DIR "/LdLists.MST"), JetOleDbProvider, true);
        masterLists = std::make_unique<TdmVmMstFileClient>(masterServer->GetLocalRemoteServer(), masterServer);
        masterLists->LoadData(QString());
        fillDatabase();
    }

    // 5,000 farm-years of 1,000 files; every other scanned file is among
    // them with the date of its file.
    void fillDatabase()
    {
        databasePath = dir.filePath(QStringLiteral("Scan.MDB"));
        QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), databasePath);
        // QFile::copy carries the permissions of its source over, so a read-only template would
        // give a copy that refuses the inserts below.
        QFile::setPermissions(databasePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        TSqlConnection db;
        db.Open(databasePath);
        // One transaction holds all 6,000 inserts (1,000 files and 5,000 farm-years); otherwise
        // each insert would be committed by itself.
        db.BeginTrans();
        SqlStatement fileInfo(db,
                              QStringLiteral("insert into FileInfo (FileInfo_Guid, FileId, FbmFarmId, FileName, "
                                             "FileDateModified) values (?, ?, ?, ?, ?)"));
        SqlStatement farmYear(db,
                              QStringLiteral("insert into HdbMainData (HdbMainDataId, FileId, TenantId, "
                                             "FbmFarmId, Year, State, County, AnalysisType) "
                                             "values (?, ?, ?, ?, ?, 27, 1, 0)"));
        for (int i = 0; i < kLoadedFiles; ++i) {
            // Even values of i stand for generated files: 0 gives file 0, 198 gives file 99 and
            // 998 gives file 499. The loaded ones are therefore files 0 to 499: all of the folder
            // of 100, and half of the folder of 1,000.
            const bool scanned = i % 2 == 0 && i / 2 < files.size();
            const GeneratedFarmFile* file = scanned ? &files[i / 2] : nullptr;
            const QString fileId = file ? file->fileId : guidOf(1, i);
            fileInfo.reset();
            fileInfo.bind(0, guidOf(2, i));
            fileInfo.bind(1, fileId);
            fileInfo.bind(2, file ? file->fbmFarmId : 50000 + i);
            fileInfo.bind(3, file ? file->fileName : QStringLiteral("Loaded%1.LDX").arg(i));
            // A generated file is entered with its own modification time, read from the file and
            // not from a link to it; the others share one fixed date.
            fileInfo.bind(4,
                          file ? SqlDateTimeText(QFileInfo(file->path).lastModified())
                               : QStringLiteral("2012-01-01 00:00:00.000"));
            fileInfo.execute();
            for (int year = 0; year < kYearsPerLoadedFile; ++year) {
                farmYear.reset();
                // File 3 takes the numbers 30 to 34 and file 4 starts at 40, so no two farm-years
                // share an id.
                farmYear.bind(0, guidOf(3, i * 10 + year));
                farmYear.bind(1, fileId);
                farmYear.bind(2, guidOf(4, 1));
                farmYear.bind(3, 50000 + i);
                farmYear.bind(4, 2008 + year);
                farmYear.execute();
            }
        }
        db.CommitTrans();
    }

    // Members are destroyed in reverse order: the lists go before the server they were built on,
    // and the temporary folder is removed last, after everything that may use files in it.
    QTemporaryDir dir;
    QList<GeneratedFarmFile> files;
    QString databasePath;
    std::shared_ptr<TdmLdMSTFileServer> masterServer;
    std::unique_ptr<TdmVmMstFileClient> masterLists;
};

// Built by the first call, which the scan benchmark makes ahead of its timed loop. A run filtered
// to the Access benchmark never builds it.
Environment& environment()
{
    static Environment env;
    return env;
}

// The same reads without the scan: each file's two statements stepped and
// the loaded files looked up by name and GUID.
int plainScan(Environment& env, const QString& folder)
{
    QHash<QString, QString> loadedByName;
    QHash<QString, QString> loadedById;
    {
        // The block closes the statement and then the database before the first farm file is
        // opened.
        TSqlConnection db;
        db.Open(env.databasePath, TSqlConnection::omReadOnly);
        SqlStatement rows(db, QStringLiteral("select FileName, FileId, FileDateModified from FileInfo"));
        while (rows.step()) {
            loadedByName.insert(rows.columnText(0), rows.columnText(2));
            loadedById.insert(rows.columnText(1), rows.columnText(2));
        }
    }
    int matched = 0;
    for (const QFileInfo& entry : QDir(folder).entryInfoList({QStringLiteral("*.LDX")}, QDir::Files, QDir::Name)) {
        TSqlConnection file;
        file.Open(entry.absoluteFilePath(), TSqlConnection::omReadOnly);
        SqlStatement customer(file, QStringLiteral("select Customer_Guid, Version, FileType from CustomerInfo"));
        customer.step();
        SqlStatement latest(file,
                            QStringLiteral("select FbmFarmId, Year, TenantId from HdbMainData, FM_GENIN where "
                                           "HdbMainData.HdbMainDataId = FM_GENIN.HdbMainDataId and "
                                           "LoadInVelmorQvn <> 0 and AnalysisType = 0 order by Year desc"));
        latest.step();
        // A file counts once, whether its name, its GUID or both are found.
        matched += loadedByName.contains(entry.fileName()) || loadedById.contains(customer.columnText(0)) ? 1 : 0;
    }
    return matched;
}

void BM_ScanFarmFiles(benchmark::State& state)
{
    Environment& env = environment();
    const int size = int(state.range(0));
    // Must spell the folder name as Environment does, and the size must be one that it built.
    const QString folder = env.dir.filePath(QStringLiteral("scan%1/").arg(size));
    RecordingMessageSink messages;
    FixedRankingDbProgramState programState(messages);
    programState.velmor = true;
    programState.provider = JetOleDbProvider;
    TVmLocalDatabaseFile database(programState, env.masterLists.get(), nullptr, nullptr, true);
    if (!database.OpenLocalFile(env.databasePath, JetOleDbProvider, false)) {
        state.SkipWithError(database.LastOpenError().toUtf8().constData());
        return;
    }
    database.SetLdDataFileDbProvider(JetOleDbProvider);
    double seconds = 0;
    // The database is opened once, outside the timing; a new scanner is made for every iteration
    // and its construction is timed.
    for (auto _ : state)
        seconds += secondsOf([&] { FarmScanner(database, nullptr).Execute(folder, 0); });
    // The mean of the scans, later set against the best plain run. A total of 0.6 s over 3
    // iterations is 0.2 s per scan; with 1,000 files that is 5,000 files per second and 0.2 ms per
    // file.
    const double perScan = seconds / double(std::max<qint64>(1, state.iterations()));
    // A start value above any real run, so the first run replaces it.
    double plain = 1e9;
    int matched = 0;
    for (int run = 0; run < 3; ++run)
        plain = std::min(plain, secondsOf([&] { matched = plainScan(env, folder); }));
    state.counters["files"] = database.FilesAvailable();
    state.counters["current"] = database.FilesGoodToGo();
    state.counters["plain_matched"] = matched;
    state.counters["files_per_s"] = double(size) / perScan;
    state.counters["ms_per_file"] = perScan * 1000.0 / double(size);
    state.counters["x_plain"] = perScan / plain;
}

QString accessTestFile()
{
    return SharedTestDataFile(QStringLiteral("access/nwind.mdb"));
}

// Each iteration makes a new source, so opening and reading the file are paid for every time.
void BM_ReadAccessTables(benchmark::State& state)
{
    int rows = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Timed by hand because the error branch has to return from the benchmark; inside a lambda
        // given to secondsOf, a return would leave only the lambda.
        const auto start = Clock::now();
        MdbFarmFileSource source(QStringList{});
        if (!source.OpenDataFile(accessTestFile(), QString(), JetOleDbProvider, true, true, false, true, false)) {
            state.SkipWithError(source.LastOpenError().toUtf8().constData());
            return;
        }
        // A second reader supplies the table names; opening it is part of the measured time.
        AccessDatabaseFile tables;
        tables.Open(accessTestFile());
        // Reset in each iteration, so the counter reports one pass and not the sum of all.
        rows = 0;
        for (const QString& table : tables.TableNames()) {
            // Quoting keeps table names with spaces or reserved words valid in the statement.
            std::unique_ptr<FarmFileRows> count =
                source.OpenQuery(QStringLiteral("select count(*) from ") + SqlQuoteName(table));
            // A count without grouping yields exactly one row, so one Next() is enough.
            count->Next();
            rows += int(count->Value(0).toLongLong());
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double perRead = seconds / double(std::max<qint64>(1, state.iterations()));
    // mdb-export of every table, best of three.
    AccessDatabaseFile tables;
    tables.Open(accessTestFile());
    double exportSeconds = 1e9;
    for (int run = 0; run < 3; ++run) {
        exportSeconds = std::min(exportSeconds, secondsOf([&] {
                                     // One process is started per table, so the cost of starting
                                     // it is part of the export time.
                                     for (const QString& table : tables.TableNames()) {
                                         QProcess process;
                                         // The CSV text is discarded, so neither disk writes nor a
                                         // pipe to this process add to the time.
                                         process.setStandardOutputFile(QProcess::nullDevice());
                                         process.start(QStringLiteral("mdb-export"), {accessTestFile(), table});
                                         // -1 waits without a limit; the default would give up
                                         // after 30 seconds.
                                         process.waitForFinished(-1);
                                     }
                                 }));
    }
    state.counters["rows"] = rows;
    state.counters["mdb_export_ms"] = exportSeconds * 1000.0;
    state.counters["x_mdb_export"] = perRead / exportSeconds;
}

} // namespace

// The arguments must match the folder sizes made in Environment. Real time is reported because CPU
// time would leave out waiting on files.
BENCHMARK(BM_ScanFarmFiles)->Arg(100)->Arg(kMostFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// Real time matters here too, as the time is judged against work done in other processes.
BENCHMARK(BM_ReadAccessTables)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Takes the library's own options, such as --benchmark_filter, out of argv; it has to come
    // before the run for them to count.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
