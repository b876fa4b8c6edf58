// Merging a ranking database of generated farm-years (1,000 and 5,000) into
// a new database made from the template, one source in one transaction with
// the duplicate check and the FileInfo step, against the bare engine's
// INSERT ... SELECT of the same tables between attached databases.
//
// Counters: farm-years merged per second ("fy_per_s"), milliseconds of the
// merge ("ms") and of the bare copy ("bare_ms"), their ratio ("x_bare") and
// the peak resident memory.
//
//     build/bench/merge_bench
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

#include "bench/peak_memory.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/sql/sql_transaction.h"
#include "rankingdb/tools/database_merge.h"
#include "testing/ranking_fixture.h"

namespace {

// Times the merge tool and a plain SQL copy on the same source, one after the other in each turn.
// Sources are generated on the first request for a size and kept in one temporary folder for the
// life of the process; the targets are fresh copies of the template, so neither way meets rows of
// an earlier turn. Making the files and opening the targets stay outside the measured
// milliseconds. The results sink drops the merger's messages, so no display work enters the
// figure.
class SilentResults : public MergeResultsSink
{
public:
    void ClearResults() override { }
    bool AddResult(const QString&) override { return true; }
    bool UpdateStatusBar(int, int) override { return true; }
    void Finished() override { }
};

struct Sources
{
    QTemporaryDir dir;
    std::map<int, QString> paths;

    // An empty entry means that this size was not generated yet. A std::map does not move its
    // entries, so the returned reference stays valid when another size is added.
    const QString& filled(int farmYears)
    {
        QString& path = paths[farmYears];
        if (path.isEmpty()) {
            path = dir.filePath(QStringLiteral("Source%1.MDB").arg(farmYears));
            QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), path);
            // QFile::copy carries the permissions over, so a read-only template would give a copy
            // that cannot be filled.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            WriteGeneratedRankingFarms(path, farmYears, 7, 2012, QStringLiteral(VM_PROGRAM_DIR));
        }
        return path;
    }

    QString freshTarget(const QString& name) const
    {
        const QString path = dir.filePath(name);
        // QFile::copy does not overwrite; without the removal the target would keep the rows of
        // the previous turn.
        QFile::remove(path);
        QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }
};

Sources& sources()
{
    static Sources s;
    return s;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int farmYearsOf(const QString& path)
{
    TSqlConnection db;
    db.Open(path);
    SqlStatement count(db, QStringLiteral("select count(*) from HdbMainData"));
    count.step();
    return int(count.columnInt64(0));
}

void BM_MergeOneSource(benchmark::State& state)
{
    const QString& source = sources().filled(int(state.range(0)));
    const int farmYears = farmYearsOf(source);
    double mergeMs = 0;
    double bareMs = 0;
    int turns = 0;
    // The source is already generated and counted here, so that work does not raise the peak; the
    // merge and the bare copy share one figure.
    resetPeakResidentMemory();
    for (auto _ : state) {
        {
            const QString path = sources().freshTarget(QStringLiteral("Merged.MDB"));
            TSqlConnection target;
            target.Open(path);
            target.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
            TSqlConnection from;
            from.Open(source, TSqlConnection::omReadOnly);
            SilentResults results;
            DatabaseMerger merger(target, results);
            const auto start = std::chrono::steady_clock::now();
            merger.MergeOneDatabase(source, from);
            mergeMs += msSince(start);
            if (!merger.OkToContinue())
                state.SkipWithError("the merge stopped");
        }
        {
            const QString path = sources().freshTarget(QStringLiteral("Bare.MDB"));
            TSqlConnection target;
            target.Open(path);
            const auto start = std::chrono::steady_clock::now();
            target.ExecSQL(QStringLiteral("ATTACH DATABASE ") + SqlQuote(source) + QStringLiteral(" AS src"));
            SqlTransaction transaction(target);
            // A plain select * needs the same columns in the same order on both sides; both files
            // begin as copies of one template.
            target.ExecSQL(QStringLiteral("insert into main.FileInfo select * from src.FileInfo"));
            for (const MergeTable& table : MergeTables())
                target.ExecSQL(
                    QStringLiteral("insert into main.%1 select * from src.%1").arg(QLatin1String(table.table)));
            transaction.Commit();
            bareMs += msSince(start);
            // SQLite refuses to detach a database that a transaction still uses, so this follows
            // the commit, after the clock was read.
            target.ExecSQL(QStringLiteral("DETACH DATABASE src"));
        }
        ++turns;
    }
    state.counters["farm_years"] = farmYears;
    state.counters["ms"] = mergeMs / turns;
    state.counters["bare_ms"] = bareMs / turns;
    state.counters["x_bare"] = bareMs > 0 ? mergeMs / bareMs : 0;
    // For 5,000 farm-years, 3 turns and 600 ms in all, this gives 15,000 / 0.6 = 25,000 a second,
    // and "ms" is 200.
    state.counters["fy_per_s"] = mergeMs > 0 ? farmYears * turns / (mergeMs / 1000.0) : 0;
    state.counters["peak_mb"] = peakResidentMegabytes();
}

} // namespace

BENCHMARK(BM_MergeOneSource)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
