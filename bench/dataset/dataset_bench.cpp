// How the dataset layer compares with the engine itself: fetching a
// 20-column table, a filtered scan, located lookups on an indexed field and
// applying a change log.  Each benchmark also times the plain engine doing
// the same work (a raw sqlite3 step loop, or prepared UPDATE statements in
// one transaction) and reports the ratio as "x_raw".
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sqlite3.h>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/local_connection.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, secondsOf(work));
    return best;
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

        query.SetConnection(&db);
        query.SetSQL(QStringLiteral("select * from Big"));
        query.SetKeyFields(QStringLiteral("Id"));
        provider.SetUpdateMode(upWhereKeyOnly);
        local.AddProvider(&provider);
        cds.SetRemoteServer(&local);
        cds.SetProviderName(QStringLiteral("dspBig"));
    }

    int rows() const { return m_rows; }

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

    QTemporaryDir m_dir;
    QString m_file;
    int m_rows;
    TSqlConnection db;
    TSqlQuery query{QStringLiteral("sdsBig")};
    TDataSetProvider provider{QStringLiteral("dspBig"), &query};
    TLocalConnection local;
    TClientDataSet cds{QStringLiteral("cdsBig")};
};

// Built once per size; cleared before the application object goes.
std::map<int, std::unique_ptr<Fixture>> fixtures;

Fixture& fixture(int rows)
{
    auto& f = fixtures[rows];
    if (!f)
        f = std::make_unique<Fixture>(rows);
    return *f;
}

void report(benchmark::State& state, double total, double raw)
{
    const double mean = total / double(state.iterations());
    state.counters["ms"] = mean * 1000.0;
    state.counters["raw_ms"] = raw * 1000.0;
    state.counters["x_raw"] = mean / raw;
}

void BM_Fetch(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    const double raw = bestOf(3, [&] { benchmark::DoNotOptimize(f.rawFetch(QStringLiteral("select * from Big"))); });
    double total = 0;
    for (auto _ : state) {
        f.cds.Close();
        total += secondsOf([&] { f.cds.Open(); });
        if (f.cds.RecordCount() != f.rows())
            state.SkipWithError("wrong row count");
    }
    f.cds.Close();
    report(state, total, raw);
}

// The same fetch through QSqlQuery, for the choice of stepping the engine
// directly.
void BM_FetchThroughQSqlQuery(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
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
    const double raw = bestOf(
        3, [&] { benchmark::DoNotOptimize(f.rawFetch(QStringLiteral("select Amount from Big where ") + condition)); });
    f.cds.Open();
    double total = 0;
    for (auto _ : state) {
        double sum = 0;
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
        benchmark::DoNotOptimize(sum);
    }
    f.cds.SetFiltered(false);
    f.cds.Close();
    report(state, total, raw);
}

void BM_Locate10000(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    std::mt19937 random(7);
    QStringList keys;
    for (int i = 0; i < 10000; ++i)
        keys << guidOf(1 + int(random() % unsigned(f.rows())));
    const double raw = bestOf(3, [&] {
        SqlStatement st(f.db, QStringLiteral("select Id from Big where Guid = ?"));
        qint64 sum = 0;
        for (const QString& key : keys) {
            st.bind(0, key);
            if (st.step())
                sum += st.columnInt64(0);
            st.reset();
        }
        benchmark::DoNotOptimize(sum);
    });
    f.cds.Open();
    f.cds.SetIndexFieldNames(QStringLiteral("Guid"));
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
}

void BM_ApplyDelta10000(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    int round = 0;
    const double raw = bestOf(3, [&] {
        ++round;
        f.db.BeginTrans();
        SqlStatement st(f.db, QStringLiteral("update Big set Amount = ? where Id = ?"));
        for (int id = 1; id <= 10000; ++id) {
            st.bind(0, double(id + round));
            st.bind(1, id * (f.rows() / 10000));
            st.execute();
        }
        f.db.CommitTrans();
    });
    f.cds.Open();
    double total = 0;
    for (auto _ : state) {
        ++round;
        f.cds.First();
        TField* amount = f.cds.FieldByName(QStringLiteral("Amount"));
        const int step = f.rows() / 10000;
        for (int i = 0; i < 10000; ++i) {
            f.cds.Edit();
            amount->SetAsFloat(double(i + round));
            f.cds.Post();
            f.cds.MoveBy(step);
        }
        int errors = 0;
        total += secondsOf([&] { errors = f.cds.ApplyUpdates(0); });
        if (errors != 0 || f.cds.ChangeCount() != 0)
            state.SkipWithError("the change log was not applied");
    }
    f.cds.Close();
    report(state, total, raw);
}

} // namespace

BENCHMARK(BM_Fetch)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FetchThroughQSqlQuery)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilteredScan)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Locate10000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ApplyDelta10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixtures.clear();
    return 0;
}
