// How a dressed grid keeps up with a large dataset: a table view of 40
// columns (numbers with their formats, texts, check boxes) over 1,000,
// 10,000 and 100,000 records, scrolled a page at a time from top to bottom
// with every page painted, and the time to build the grid.  The same
// scroll runs on a plain QTableView over a model that holds the values in
// a vector, the fastest plain way the library offers; "x_plain" is the
// ratio.  The dressed grid copies nothing: each paint reads the cells on
// screen from the dataset, so the time per page stays flat as the records
// grow.  Peak resident memory is reported in megabytes.
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "bench/peak_memory.h"
#include "dataentry/quantum_dresser.h"
#include "platform/dataset/client_data_set.h"
#include "platform/ui/data_set_grid.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kColumns = 40;

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

QString columnName(int c)
{
    return QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'));
}

// Key, then 40 columns: every fourth a text, every tenth a Boolean, the
// rest numbers.
std::unique_ptr<TClientDataSet> makeRows(int rows)
{
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("cdsBench"));
    ds->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    for (int c = 0; c < kColumns; ++c) {
        const TFieldType type = c % 10 == 9 ? ftBoolean : c % 4 == 3 ? ftString : ftFloat;
        ds->FieldDefs().Add(columnName(c), type, type == ftString ? 12 : 0);
    }
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    for (int r = 0; r < rows; ++r) {
        ds->Append();
        ds->Fields()[0]->SetAsInteger(r);
        for (int c = 0; c < kColumns; ++c) {
            TField* field = ds->Fields()[c + 1];
            if (field->DataType() == ftBoolean)
                field->SetAsBoolean(r % 3 == 0);
            else if (field->DataType() == ftString)
                field->SetAsString(QStringLiteral("Farm %1").arg(r));
            else
                field->SetAsFloat(r * 1.25 + c);
        }
        ds->Post();
    }
    ds->First();
    return ds;
}

class BenchDresser : public TQuantumDresser
{
public:
    using TQuantumDresser::TQuantumDresser;
    void BuildIndividualFields() override
    {
        for (int c = 0; c < kColumns; ++c) {
            const TEditKind kind = c % 10 == 9 ? EditKind::CheckColumn
                : c % 4 == 3                   ? EditKind::Text
                                               : EditKind::TwoDecimals;
            CreateAField(columnName(c), columnName(c), QString(), kind, {}, c % 7 == 6 ? gcpHard : gcpNone, 10);
        }
    }
};

// The plain library: values copied into a vector once, read back by index.
class VectorModel : public QAbstractTableModel
{
public:
    explicit VectorModel(TDataSet& ds) : m_rows(ds.RecordCount())
    {
        m_values.reserve(size_t(m_rows) * kColumns);
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < kColumns; ++c)
                m_values.push_back(ds.RowValue(r, c + 1));
        }
    }
    int rowCount(const QModelIndex& = QModelIndex()) const override { return m_rows; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return kColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? m_values[size_t(index.row()) * kColumns + size_t(index.column())] : QVariant();
    }

private:
    int m_rows;
    std::vector<QVariant> m_values;
};

// Scrolls from top to bottom a page at a time, painting each page;
// answers the seconds per page.
double scrollThrough(QTableView& view)
{
    QScrollBar* bar = view.verticalScrollBar();
    const int step = qMax(1, bar->pageStep());
    int pages = 0;
    const double seconds = secondsOf([&] {
        for (int value = 0; value <= bar->maximum(); value += step, ++pages) {
            bar->setValue(value);
            view.viewport()->repaint();
        }
    });
    return seconds / qMax(1, pages);
}

std::map<int, std::unique_ptr<TClientDataSet>> fixtures;

TClientDataSet& rowsOf(int rows)
{
    auto& slot = fixtures[rows];
    if (!slot)
        slot = makeRows(rows);
    return *slot;
}

void BM_ScrollDressedGrid(benchmark::State& state)
{
    TClientDataSet& ds = rowsOf(int(state.range(0)));
    QWidget parent;
    parent.resize(1200, 800);
    auto* grid = new DataSetGrid(&parent);
    TDataSource source;
    source.SetDataSet(&ds);
    BenchDresser dresser(&parent);
    double build = 0;
    build = secondsOf([&] {
        dresser.InitDresser(gptFixedLeftHeightScroll, gtFixedRecords, false, grid, &source, true);
        dresser.BuildFields();
    });
    grid->setGeometry(0, 0, 1200, 800);
    parent.show();
    QApplication::processEvents();
    double perPage = 0;
    for (auto _ : state)
        perPage = scrollThrough(*grid);

    QTableView plain(&parent);
    VectorModel model(ds);
    plain.setModel(&model);
    plain.setGeometry(0, 0, 1200, 800);
    plain.show();
    QApplication::processEvents();
    const double plainPerPage = scrollThrough(plain);
    state.counters["ms_per_page"] = perPage * 1000;
    state.counters["plain_ms_per_page"] = plainPerPage * 1000;
    state.counters["x_plain"] = plainPerPage > 0 ? perPage / plainPerPage : 0;
    state.counters["build_ms"] = build * 1000;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

} // namespace

BENCHMARK(BM_ScrollDressedGrid)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixtures.clear();
    return 0;
}
