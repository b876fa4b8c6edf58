// How the dataset layer compares with the engine itself, on a 20-column
// table of 10,000, 100,000 and 1,000,000 rows: fetching it, a filtered scan,
// located lookups, editing rows and applying the change log.  Each benchmark
// times the plain engine doing the same work under the same conditions (a
// raw sqlite3 step loop, prepared statements in one transaction) in the same
// process, and reports the ratio as "x_raw".
//
//   BM_Fetch          closing and reopening the dataset (freeing the rows
//                     read before is part of a fetch); against a step loop
//                     that reads every value ("x_raw") and one that also
//                     keeps them as a row of QVariants, freeing the rows it
//                     kept before ("x_keep").  Memory: the heap bytes the
//                     rows take against the table's bytes on disk ("mem_x_disk");
//                     peak resident memory of the fetches ("peak_rss_MB") and
//                     of the baseline that keeps QVariants ("keep_peak_MB").
//   BM_FilteredScan   setting a filter and summing a field over the rows it
//                     shows; against the engine summing the same field over
//                     the rows of the same condition.
//   BM_Locate10000    10,000 lookups by an indexed field; against the same
//                     lookups as prepared SELECTs inside one read
//                     transaction.  Building the dataset's index is reported
//                     beside ("index_ms").
//   BM_LocateUnindexed10000  the same lookups on a dataset without an
//                     index, as report code makes them (the cursor builds
//                     its lookup index as the lookups repeat; it is built
//                     again in every iteration); "first_ms" the first
//                     lookup of the 10,000 (a scan), "build_ms" the second
//                     (which builds the lookup index).
//   BM_ApplyDelta10000  10,000 Edit/Post of rows spread over the table
//                     ("post_us" each), the same with an index that moves
//                     each edited row a little ("post_indexed_us"), then
//                     ApplyUpdates of the 10,000 changes; against 10,000
//                     prepared UPDATEs in one transaction.
// Every benchmark reports the process's peak resident memory.
//
//     build/bench/dataset_bench
//     build/bench/dataset_bench --benchmark_filter=/100000
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <sqlite3.h>

#include "bench/peak_memory.h"
#include "bench/wall_time.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/local_connection.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"

namespace {

const int kChanges = 10000;

double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, secondsOf(work));
    return best;
}

qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

QString guidOf(int i)
{
    return QStringLiteral("{%1-0000-4000-8000-%2}")
        .arg(i, 8, 16, QLatin1Char('0'))
        .arg(qint64(i) * 7919, 12, 16, QLatin1Char('0'))
        .toUpper();
}

// A database of `rows` rows in a 20-column table, with the server side and
// a client dataset bound to it.
class Fixture
{
public:
    explicit Fixture(int rows) : m_rows(rows)
    {
        m_file = m_dir.filePath(QStringLiteral("bench.db"));
        db.Open(m_file, TSqlConnection::omCreate);
        db.ExecSQL(QStringLiteral(
            "CREATE TABLE Big (Id INTEGER PRIMARY KEY, Guid GUID COLLATE NOCASE, Code INTEGER, Category VARCHAR(10),"
            " Name VARCHAR(40), Active BOOLEAN, Amount REAL, Price CURRENCY, Qty INTEGER, Stamp DATETIME,"
            " Note VARCHAR(60), T1 VARCHAR(20), T2 VARCHAR(20), I1 INTEGER, I2 INTEGER, I3 SMALLINT,"
            " F1 REAL, F2 REAL, F3 REAL, B1 BOOLEAN)"));
        db.ExecSQL(QStringLiteral("CREATE INDEX BigGuid ON Big (Guid)"));
        db.BeginTrans();
        SqlStatement insert(db, QStringLiteral("INSERT INTO Big VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        std::mt19937 random(42);
        for (int i = 1; i <= rows; ++i) {
            const QVariant values[] = {
                i,
                guidOf(i),
                int(random() % 1000),
                QStringLiteral("C%1").arg(i % 10),
                QStringLiteral("Farm number %1").arg(i),
                int(i % 3 != 0),
                double(random() % 100000) / 100.0,
                double(i % 500) / 4.0,
                int(random() % 50),
                QStringLiteral("2023-%1-%2 10:20:30.000")
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                QStringLiteral("A note about row %1 of the benchmark").arg(i),
                QStringLiteral("t1-%1").arg(i % 77),
                QStringLiteral("t2-%1").arg(i % 91),
                i * 3,
                i % 1234,
                i % 300,
                i * 0.5,
                i * 0.25,
                i / 3.0,
                int(i % 2),
            };
            for (int c = 0; c < 20; ++c)
                insert.bind(c, values[c]);
            insert.execute();
        }
        db.CommitTrans();
        SqlStatement size(db, QStringLiteral("SELECT sum(pgsize) FROM dbstat WHERE name = 'Big'"));
        m_tableBytes = size.step() ? size.columnInt64(0) : 0;

        query.SetConnection(&db);
        query.SetSQL(QStringLiteral("select * from Big"));
        query.SetKeyFields(QStringLiteral("Id"));
        provider.SetUpdateMode(upWhereKeyOnly);
        local.AddProvider(&provider);
        cds.SetRemoteServer(&local);
        cds.SetProviderName(QStringLiteral("dspBig"));
    }

    int rows() const { return m_rows; }
    // The table's pages on disk (its indexes not counted).
    qint64 tableBytes() const { return m_tableBytes; }

    // The engine alone: every column of every row read in its own form.
    qint64 rawFetch(const QString& sql)
    {
        SqlStatement st(db, sql);
        sqlite3_stmt* s = st.handle();
        qint64 checksum = 0;
        const int n = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER:
                    checksum += sqlite3_column_int64(s, c);
                    break;
                case SQLITE_FLOAT:
                    checksum += qint64(sqlite3_column_double(s, c));
                    break;
                case SQLITE_TEXT:
                    checksum += sqlite3_column_bytes(s, c) + *sqlite3_column_text(s, c);
                    break;
                default:
                    break;
                }
            }
        }
        return checksum;
    }

    // The engine's rows kept as QVariants, as a program without the
    // dataset layer would hold them; the rows kept before are freed first.
    void rawKeep(std::vector<std::vector<QVariant>>& kept)
    {
        kept.clear();
        kept.shrink_to_fit();
        SqlStatement st(db, QStringLiteral("select * from Big"));
        const int n = st.columnCount();
        while (st.step()) {
            std::vector<QVariant> row(static_cast<size_t>(n));
            for (int c = 0; c < n; ++c)
                row[size_t(c)] = st.columnValue(c);
            kept.push_back(std::move(row));
        }
    }

    QTemporaryDir m_dir;
    QString m_file;
    int m_rows;
    qint64 m_tableBytes = 0;
    TSqlConnection db;
    TSqlQuery query{QStringLiteral("sdsBig")};
    TDataSetProvider provider{QStringLiteral("dspBig"), &query};
    TLocalConnection local;
    TClientDataSet cds{QStringLiteral("cdsBig")};
};

// Built once per size, the largest last; cleared before the application
// object goes.
std::map<int, std::unique_ptr<Fixture>> fixtures;

Fixture& fixture(int rows)
{
    auto& f = fixtures[rows];
    if (!f) {
        // Only one table of rows in memory at a time.
        for (auto& [size, other] : fixtures) {
            if (other)
                other->cds.Close();
        }
        f = std::make_unique<Fixture>(rows);
    }
    return *f;
}

void report(benchmark::State& state, double total, double raw)
{
    const double mean = total / double(state.iterations());
    state.counters["ms"] = mean * 1000.0;
    state.counters["raw_ms"] = raw * 1000.0;
    state.counters["x_raw"] = mean / raw;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

void BM_Fetch(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    f.cds.Close();
    resetPeakResidentMemory();
    const double raw = bestOf(3, [&] { benchmark::DoNotOptimize(f.rawFetch(QStringLiteral("select * from Big"))); });
    double keep = 1e9;
    {
        std::vector<std::vector<QVariant>> kept;
        for (int i = 0; i < 3; ++i)
            keep = std::min(keep, secondsOf([&] { f.rawKeep(kept); }));
    }
    const double keepPeak = peakResidentMegabytes();
    // The dataset's peak is its own: what the baselines held goes back first.
    malloc_trim(0);
    resetPeakResidentMemory();
    f.cds.Open();
    double total = 0;
    qint64 rowBytes = 0;
    for (auto _ : state) {
        total += secondsOf([&] {
            f.cds.Close();
            f.cds.Open();
        });
        if (f.cds.RecordCount() != f.rows())
            state.SkipWithError("wrong row count");
    }
    f.cds.Close();
    const qint64 before = heapInUse();
    f.cds.Open();
    rowBytes = heapInUse() - before;
    f.cds.Close();
    report(state, total, raw);
    state.counters["keep_ms"] = keep * 1000.0;
    state.counters["keep_peak_MB"] = keepPeak;
    state.counters["x_keep"] = total / double(state.iterations()) / keep;
    state.counters["bytes_per_row"] = double(rowBytes) / f.rows();
    state.counters["disk_bytes_per_row"] = double(f.tableBytes()) / f.rows();
    state.counters["mem_x_disk"] = double(rowBytes) / double(std::max<qint64>(1, f.tableBytes()));
}

// The same fetch through QSqlQuery, for the choice of stepping the engine
// directly.
void BM_FetchThroughQSqlQuery(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    f.cds.Close();
    resetPeakResidentMemory();
    const double raw = bestOf(3, [&] { benchmark::DoNotOptimize(f.rawFetch(QStringLiteral("select * from Big"))); });
    double total = 0;
    for (auto _ : state) {
        total += secondsOf([&] {
            QSqlQuery q(f.db.Database());
            q.setForwardOnly(true);
            q.exec(QStringLiteral("select * from Big"));
            std::vector<std::vector<QVariant>> rows;
            while (q.next()) {
                std::vector<QVariant> row(20);
                for (int c = 0; c < 20; ++c)
                    row[size_t(c)] = q.value(c);
                rows.push_back(std::move(row));
            }
            benchmark::DoNotOptimize(rows.size());
        });
    }
    report(state, total, raw);
}

void BM_FilteredScan(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    const QString condition = QStringLiteral("Code > 500 AND Category = 'C3' AND Active <> 0");
    f.cds.Close();
    resetPeakResidentMemory();
    double rawSum = 0;
    const double raw = bestOf(3, [&] {
        SqlStatement st(f.db, QStringLiteral("select Amount from Big where ") + condition);
        double sum = 0;
        while (st.step())
            sum += st.columnDouble(0);
        rawSum = sum;
    });
    f.cds.Open();
    double total = 0;
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        total += secondsOf([&] {
            f.cds.SetFiltered(false);
            f.cds.SetFilter(condition);
            f.cds.SetFiltered(true);
            TField* amount = f.cds.FieldByName(QStringLiteral("Amount"));
            f.cds.First();
            while (!f.cds.Eof()) {
                sum += amount->AsFloat();
                f.cds.Next();
            }
        });
    }
    if (std::abs(sum - rawSum) > 1e-6 * std::abs(rawSum))
        state.SkipWithError("the sums differ");
    f.cds.SetFiltered(false);
    f.cds.Close();
    report(state, total, raw);
}

// 10,000 keys of the fixture's rows, drawn the same on every run.
QStringList randomKeys(Fixture& f)
{
    std::mt19937 random(7);
    QStringList keys;
    for (int i = 0; i < 10000; ++i)
        keys << guidOf(1 + int(random() % unsigned(f.rows())));
    return keys;
}

// The keys looked up by the engine itself through the Guid index: the best
// of three runs.
double rawLocateSeconds(Fixture& f, const QStringList& keys)
{
    return bestOf(3, [&] {
        f.db.BeginTrans();
        SqlStatement st(f.db, QStringLiteral("select Id from Big where Guid = ?"));
        qint64 sum = 0;
        for (const QString& key : keys) {
            st.bind(0, key);
            if (st.step())
                sum += st.columnInt64(0);
            st.reset();
        }
        f.db.CommitTrans();
        benchmark::DoNotOptimize(sum);
    });
}

void BM_Locate10000(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    const QStringList keys = randomKeys(f);
    f.cds.Close();
    resetPeakResidentMemory();
    const double raw = rawLocateSeconds(f, keys);
    f.cds.Open();
    double index = 1e9;
    for (int i = 0; i < 3; ++i) {
        f.cds.SetIndexFieldNames(QString());
        index = std::min(index, secondsOf([&] {
                             f.cds.SetIndexFieldNames(QStringLiteral("Guid"));
                             f.cds.First();
                         }));
    }
    double total = 0;
    for (auto _ : state) {
        int found = 0;
        total += secondsOf([&] {
            for (const QString& key : keys)
                found += f.cds.Locate(QStringLiteral("Guid"), key) ? 1 : 0;
        });
        if (found != keys.size())
            state.SkipWithError("a key was not found");
    }
    f.cds.SetIndexFieldNames(QString());
    f.cds.Close();
    report(state, total, raw);
    state.counters["index_ms"] = index * 1000.0;
    state.counters["x_raw_with_index"] = (total / double(state.iterations()) + index) / raw;
}

void BM_LocateUnindexed10000(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    const QStringList keys = randomKeys(f);
    f.cds.Close();
    resetPeakResidentMemory();
    const double raw = rawLocateSeconds(f, keys);
    f.cds.Open();
    double total = 0, first = 0, build = 0;
    for (auto _ : state) {
        // A filter set and cleared makes the cursor see its rows anew.
        f.cds.SetFilter(QStringLiteral("Id > 0"));
        f.cds.SetFiltered(true);
        f.cds.SetFiltered(false);
        int found = 0;
        total += secondsOf([&] {
            first += secondsOf([&] { found += f.cds.Locate(QStringLiteral("Guid"), keys[0]) ? 1 : 0; });
            build += secondsOf([&] { found += f.cds.Locate(QStringLiteral("Guid"), keys[1]) ? 1 : 0; });
            for (qsizetype i = 2; i < keys.size(); ++i)
                found += f.cds.Locate(QStringLiteral("Guid"), keys[i]) ? 1 : 0;
        });
        if (found != keys.size())
            state.SkipWithError("a key was not found");
    }
    f.cds.Close();
    report(state, total, raw);
    state.counters["first_ms"] = first / double(state.iterations()) * 1000.0;
    state.counters["build_ms"] = build / double(state.iterations()) * 1000.0;
}

// Edits the Amount of kChanges rows spread over the table, each by
// `change`, walking from row to row.
double editLoop(Fixture& f, const std::function<double(double)>& change)
{
    TField* amount = f.cds.FieldByName(QStringLiteral("Amount"));
    const int step = f.rows() / kChanges;
    f.cds.First();
    return secondsOf([&] {
        for (int i = 0; i < kChanges; ++i) {
            f.cds.Edit();
            amount->SetAsFloat(change(amount->AsFloat()));
            f.cds.Post();
            f.cds.MoveBy(step);
        }
    });
}

void BM_ApplyDelta10000(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    f.cds.Close();
    resetPeakResidentMemory();
    int round = 0;
    const double raw = bestOf(3, [&] {
        ++round;
        f.db.BeginTrans();
        SqlStatement st(f.db, QStringLiteral("update Big set Amount = ? where Id = ?"));
        for (int id = 1; id <= kChanges; ++id) {
            st.bind(0, double(id + round));
            st.bind(1, id * (f.rows() / kChanges));
            st.execute();
        }
        f.db.CommitTrans();
    });
    f.cds.Open();
    double total = 0;
    double edits = 0;
    for (auto _ : state) {
        ++round;
        edits += editLoop(f, [&](double) { return double(round); });
        int errors = 0;
        total += secondsOf([&] { errors = f.cds.ApplyUpdates(0); });
        if (errors != 0 || f.cds.ChangeCount() != 0)
            state.SkipWithError("the change log was not applied");
    }
    // Edits under an index on the edited field: each row moves a little.
    f.cds.SetIndexFieldNames(QStringLiteral("Amount"));
    const double indexed = editLoop(f, [](double value) { return value + 0.005; });
    f.cds.CancelUpdates();
    f.cds.SetIndexFieldNames(QString());
    f.cds.Close();
    report(state, total, raw);
    state.counters["post_us"] = edits / double(state.iterations()) / kChanges * 1e6;
    state.counters["post_indexed_us"] = indexed / kChanges * 1e6;
}

} // namespace

BENCHMARK(BM_Fetch)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FetchThroughQSqlQuery)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilteredScan)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Locate10000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LocateUnindexed10000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ApplyDelta10000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixtures.clear();
    return 0;
}
