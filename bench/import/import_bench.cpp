// Importing generated farm data files of ten years each into an empty ranking
// database, at 10, 100 and 500 files, in four ways side by side, each into a
// fresh copy of the template, repeated and interleaved so that a busy machine
// weighs on all of them alike:
//   run     the farm import as the farm loading tool runs it over its list
//           (FarmImportRun: one transaction, a savepoint per file, a commit
//           every FarmImportRun::kFilesPerCommit files);
//   single  the farm import one file at a time, each in its own transaction;
//   shell   what an analyst gets from the sqlite3 shell: INSERT ... SELECT of
//           every table of every file, ten attached files per transaction
//           (ten is as many files as the shell attaches at once);
//   raw     the same copy in this program, one transaction per file.
// The copies take every row of every file, so they do at least the import's
// work (the import leaves out what it must not load).
//
// Counters: milliseconds per farm-year of each way (best of the repetitions),
// the ratios run/shell, run/raw and single/raw, how much the cost per
// farm-year grew against the 10-file import of the same run ("growth"),
// the peak resident memory of the program during its import and of the
// shell, and the rows written (farm-years, CP_OVHEX rows) as a check.
//
//     build/bench/import_bench                            # all sizes
//     build/bench/import_bench --benchmark_filter=/100    # one size
//     IMPORT_BENCH_REPS=5 build/bench/import_bench        # more repetitions
//     IMPORT_BENCH_WAYS=run,shell build/bench/import_bench # only those ways
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <sys/resource.h>

#include "bench/generated_farms.h"
#include "bench/peak_memory.h"
#include "bench/wall_time.h"
#include "core/server_module_registry.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_import_run.h"
#include "rankingdb/farmfiles/farm_table_copy.h"
#include "rankingdb/farmfiles/load_result_code.h"
#include "testing/farm_data_generator.h"
#include "testing/recording_message_sink.h"

namespace {

const int kMostFiles = 500;
const int kYears = 10;
const int kShellFilesPerTransaction = 10;

// The columns a farm file's HdbMainData shares with the ranking database's.
const char* const kSharedFarmYearColumns =
    "HdbMainDataId, FileId, TenantId, OrganizationId, AnalystName, FbmFarmId, LdSourceId, LdSourceDateModified, "
    "AnalysisType, Year, State, County, ClientFirstLastName, ClientAddrCityState";

QString sqlText(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The statements that copy one attached file (schema `from`) into main.
QStringList copyStatements(const GeneratedFarmFile& file, const QString& from)
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO main.FileInfo (FileInfo_Guid, FileId, FbmFarmId, FileName) "
                          "SELECT Customer_Guid, Customer_Guid, %1, %2 FROM %3.CustomerInfo")
               .arg(file.fbmFarmId)
               .arg(sqlText(file.fileName), from);
    sql << QStringLiteral("INSERT INTO main.HdbMainData (%1) SELECT %1 FROM %2.HdbMainData")
               .arg(QLatin1String(kSharedFarmYearColumns), from);
    for (const HdbCopyTable& table : HdbCopyTables())
        sql << QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1").arg(table.read.table, from);
    return sql;
}

struct Environment
{
    Environment()
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        files = GenerateRegularFarmFiles(dir.filePath(QStringLiteral("farms")), kMostFiles, kYears);
        shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    }

    // An empty ranking database made from the template.
    QString emptyDatabase()
    {
        const QString path = dir.filePath(QStringLiteral("Import%1.MDB").arg(++databases));
        QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    QList<GeneratedFarmFile> first(int count) const { return files.mid(0, count); }

    QTemporaryDir dir;
    QList<GeneratedFarmFile> files;
    QString shell; // empty when the sqlite3 shell is not installed
    int databases = 0;
};

Environment& environment()
{
    static Environment env;
    return env;
}

// The farm import of each file, as one run or one file at a time; answers
// the number of files that did not load.
int importFiles(const QString& databasePath, const QList<GeneratedFarmFile>& files, bool asRun)
{
    RecordingMessageSink messages;
    FixedRankingDbProgramState programState(messages);
    programState.velmor = false;
    programState.provider = JetOleDbProvider;
    TVmLocalDatabaseFile database(programState, nullptr, nullptr, nullptr, false);
    if (!database.OpenLocalFile(databasePath, JetOleDbProvider, false))
        qFatal("%s", qPrintable(database.LastOpenError()));
    int failures = 0;
    {
        std::unique_ptr<FarmImportRun> run = asRun ? std::make_unique<FarmImportRun>(database) : nullptr;
        for (const GeneratedFarmFile& file : files) {
            const QFileInfo info(file.path);
            int result = lrLoadSuccessful;
            database.AddFarmToDatabase(info.absolutePath() + QLatin1Char('/'), info.fileName(), info.lastModified(),
                                       file.fileId, file.fbmFarmId, 2000, 0, result);
            failures += result == lrLoadSuccessful ? 0 : 1;
        }
        if (run && !run->Finish())
            failures += int(run->UndoneFiles().size());
    }
    database.CloseLocalFile();
    return failures;
}

// The engine's own copy in this program: each file attached and its tables
// appended in one transaction.
void rawCopy(const QString& databasePath, const QList<GeneratedFarmFile>& files)
{
    TSqlConnection db;
    db.Open(databasePath);
    db.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
    for (const GeneratedFarmFile& file : files) {
        db.ExecSQL(QStringLiteral("ATTACH DATABASE ? AS src"), {file.path});
        db.BeginTrans();
        for (const QString& sql : copyStatements(file, QStringLiteral("src")))
            db.ExecSQL(sql);
        db.CommitTrans();
        db.ExecSQL(QStringLiteral("DETACH DATABASE src"));
    }
}

// The same copy as a script for the sqlite3 shell, ten files attached at a
// time and copied in one transaction.
bool shellCopy(const QString& shell, const QString& databasePath, const QList<GeneratedFarmFile>& files,
               double* peakMegabytes)
{
    QString script = QStringLiteral(".bail on\nPRAGMA foreign_keys = ON;\n");
    for (int start = 0; start < files.size(); start += kShellFilesPerTransaction) {
        const int end = std::min<int>(files.size(), start + kShellFilesPerTransaction);
        for (int i = start; i < end; ++i)
            script += QStringLiteral("ATTACH DATABASE %1 AS f%2;\n").arg(sqlText(files[i].path)).arg(i - start);
        script += QStringLiteral("BEGIN;\n");
        for (int i = start; i < end; ++i) {
            for (const QString& sql : copyStatements(files[i], QStringLiteral("f%1").arg(i - start)))
                script += sql + QStringLiteral(";\n");
        }
        script += QStringLiteral("COMMIT;\n");
        for (int i = start; i < end; ++i)
            script += QStringLiteral("DETACH DATABASE f%1;\n").arg(i - start);
    }
    QProcess process;
    process.start(shell, {databasePath});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        QTextStream(stderr) << process.readAllStandardError();
        return false;
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    *peakMegabytes = std::max(*peakMegabytes, usage.ru_maxrss / 1024.0);
    return true;
}

int countOf(const QString& databasePath, const QString& sql)
{
    TSqlConnection db;
    db.Open(databasePath, TSqlConnection::omReadOnly);
    SqlStatement statement(db, sql);
    return statement.step() ? int(statement.columnInt64(0)) : 0;
}

// Whether IMPORT_BENCH_WAYS (ways separated by commas; all when unset) asks
// for that way.
bool wanted(const char* way)
{
    static const QStringList ways =
        qEnvironmentVariable("IMPORT_BENCH_WAYS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    return ways.isEmpty() || ways.contains(QLatin1String(way));
}

int repetitions(int files)
{
    const int asked = qEnvironmentVariableIntValue("IMPORT_BENCH_REPS");
    if (asked > 0)
        return asked;
    return files >= kMostFiles ? 2 : 3;
}

// The 10-file cost per farm-year of each way, for the growth counters.
std::map<QString, double>& smallestRun()
{
    static std::map<QString, double> costs;
    return costs;
}

void BM_ImportFarmFiles(benchmark::State& state)
{
    Environment& env = environment();
    const QList<GeneratedFarmFile> files = env.first(int(state.range(0)));
    std::map<QString, double> best{{"run", 1e9}, {"single", 1e9}, {"shell", 1e9}, {"raw", 1e9}};
    double importPeak = 0;
    double shellPeak = 0;
    int failures = 0;
    QString runDatabase, shellDatabase, rawDatabase;
    for (auto _ : state) {
        for (int rep = 0; rep < repetitions(files.size()); ++rep) {
            QString path;
            if (wanted("run")) {
                path = env.emptyDatabase();
                resetPeakResidentMemory();
                best["run"] = std::min(best["run"], secondsOf([&] { failures += importFiles(path, files, true); }));
                importPeak = std::max(importPeak, peakResidentMegabytes());
                runDatabase = path;
            }
            if (wanted("single")) {
                path = env.emptyDatabase();
                best["single"] =
                    std::min(best["single"], secondsOf([&] { failures += importFiles(path, files, false); }));
                if (runDatabase.isEmpty())
                    runDatabase = path;
            }
            if (!env.shell.isEmpty() && wanted("shell")) {
                path = env.emptyDatabase();
                double seconds = secondsOf([&] {
                    if (!shellCopy(env.shell, path, files, &shellPeak))
                        state.SkipWithError("the sqlite3 shell failed");
                });
                best["shell"] = std::min(best["shell"], seconds);
                shellDatabase = path;
            }
            if (wanted("raw")) {
                path = env.emptyDatabase();
                best["raw"] = std::min(best["raw"], secondsOf([&] { rawCopy(path, files); }));
                rawDatabase = path;
            }
        }
    }
    // The ways asked for only; the farm-years are those of any way's database.
    const auto ran = [&](const char* way) { return best[QLatin1String(way)] < 1e9; };
    const QString counted = !runDatabase.isEmpty() ? runDatabase
        : !shellDatabase.isEmpty()                 ? shellDatabase
                                                   : rawDatabase;
    const int farmYears = countOf(counted, QStringLiteral("select count(*) from HdbMainData"));
    std::map<QString, double>& smallest = smallestRun();
    for (const auto& [way, seconds] : best) {
        if (seconds >= 1e9)
            continue;
        const double perFarmYear = seconds * 1000.0 / std::max(1, farmYears);
        state.counters[(way + QStringLiteral("_ms_fy")).toStdString()] = perFarmYear;
        if (files.size() == 10)
            smallest[way] = perFarmYear;
        else if (smallest.count(way))
            state.counters[(way + QStringLiteral("_growth")).toStdString()] = perFarmYear / smallest[way];
    }
    if (ran("shell")) {
        state.counters["shell_peak_MB"] = shellPeak;
        state.counters["shell_farm_years"] = countOf(shellDatabase, QStringLiteral("select count(*) from HdbMainData"));
        if (ran("run"))
            state.counters["run_x_shell"] = best["run"] / best["shell"];
    }
    if (ran("raw")) {
        if (ran("run"))
            state.counters["run_x_raw"] = best["run"] / best["raw"];
        if (ran("single"))
            state.counters["single_x_raw"] = best["single"] / best["raw"];
    }
    state.counters["files"] = files.size();
    state.counters["failed_files"] = failures;
    state.counters["farm_years"] = farmYears;
    state.counters["cp_ovhex_rows"] = countOf(counted, QStringLiteral("select count(*) from CP_OVHEX"));
    state.counters["import_peak_MB"] = importPeak;
}

} // namespace

BENCHMARK(BM_ImportFarmFiles)
    ->Arg(10)
    ->Arg(100)
    ->Arg(kMostFiles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    environment();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
