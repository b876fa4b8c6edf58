// How fast the output engine writes reports, against the bare libraries
// doing the same work in the same program:
//   - a text-and-rule statistics report of 50 and 200 pages to a PDF file
//     through the engine, and the same pages (the same texts, fonts, places
//     and rules, recorded once) drawn with bare QPdfWriter/QPainter calls;
//   - the same report to a text file, and the same file made by plain code:
//     every row line formatted from the row's figures (label, three values
//     rounded half away from zero, thousands separated, right-justified in
//     their columns), the page lines (headings, blank lines) as the engine
//     wrote them, written through a plain file ("same_text" 1 when the two
//     files are equal byte for byte).
// Counters: pages_per_s and x_bare (engine time over bare time; 2 means
// half the bare speed).  BM_TextLines writes the finished lines through the
// engine's text destination, apart from the report's layout and number
// formatting; BM_PdfMemory gives the peak resident memory by report length.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QLocale>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>

#include "bench/qt_benchmark_main.h"
#include "reporting/report_fonts.h"
#include "reporting/vm_custom_report_engine.h"
#include "testing/recording_canvas.h"
#include "testing/sample_report.h"

namespace {

// A memory figure of /proc/self/status in megabytes: "VmHWM:" the peak,
// "VmRSS:" the present resident memory.
double statusMegabytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

TReportEnvironment benchEnvironment()
{
    TReportEnvironment env;
    env.ApplicationTitle = [] { return QStringLiteral("Velmor"); };
    return env;
}

// Runs the sample report of `pages` pages to dest; answers the seconds.
double runEngine(TReportDest dest, const QString& fileName, int pages, const TReportEnvironment& env)
{
    TVmCustomReportEngine engine(env, QString());
    engine.ReportDest = dest;
    engine.FileName = fileName;
    QElapsedTimer timer;
    timer.start();
    engine.OpenOutput(poPortrait);
    WriteSampleReport(engine, pages);
    if (!engine.CloseOutput(false))
        qFatal("the report was not written: %s", qPrintable(engine.OutputError()));
    return timer.nsecsElapsed() / 1e9;
}

// The drawing calls of the report's pages, recorded once per size.
const RecordingCanvasLog& recordedPages(int pages)
{
    static std::map<int, RecordingCanvasLog> logs;
    auto found = logs.find(pages);
    if (found != logs.end())
        return found->second;
    RecordingCanvasLog& log = logs[pages];
    TReportEnvironment env = benchEnvironment();
    env.CanvasFactory = RecordingCanvasFactory(log);
    runEngine(rdPDFScreen, QString(), pages, env);
    return log;
}

// The same pages with QPdfWriter and QPainter alone.
double runBarePdf(const RecordingCanvasLog& log, const QString& fileName)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(96);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    TReportFont current{QStringLiteral("-"), 0, {}};
    for (const RecordedCanvasCall& call : log.calls) {
        switch (call.kind) {
        case RecordedCanvasCall::Text:
            if (!(call.font == current)) {
                current = call.font;
                painter.setFont(ReportQFont(current));
            }
            painter.setPen(Qt::black);
            painter.drawText(QPoint(call.at.x(), call.at.y() + painter.fontMetrics().ascent()), call.text);
            break;
        case RecordedCanvasCall::Polyline:
            painter.setPen(QPen(Qt::black, call.penWidth > 1 ? call.penWidth : 0));
            painter.drawPolyline(call.points.constData(), int(call.points.size()));
            break;
        case RecordedCanvasCall::NewPage:
            writer.newPage();
            break;
        default:
            break;
        }
    }
    painter.end();
    file.close();
    return timer.nsecsElapsed() / 1e9;
}

// The report's text-file lines, written once per size.
const QStringList& textLines(int pages, const QString& folder)
{
    static std::map<int, QStringList> lines;
    auto found = lines.find(pages);
    if (found != lines.end())
        return found->second;
    const QString name = folder + QStringLiteral("/lines.TXT");
    runEngine(rdFile, name, pages, benchEnvironment());
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    return lines[pages] = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The figures of the sample report's row (testing/sample_report.cpp), in
// the order of its columns: the average first.
std::array<double, 3> sampleRowValues(int row)
{
    return {row * 3.0, row * 10.5, -row * 1.25};
}

// A figure as the report prints it, by plain Qt: one decimal, halves away
// from zero, thousands separated, right-justified in 12 characters.
QString plainFigure(double value, const QLocale& locale)
{
    const double rounded = std::round(value * 10.0) / 10.0;
    return locale.toString(rounded, 'f', 1).rightJustified(12);
}

// The report's text made by plain code from the engine's page layout.
double runPlainText(const QStringList& layout, const QString& fileName, bool* same)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const QString prefix = QStringLiteral("Row ");
    QByteArray text;
    for (qsizetype i = 0; i < layout.size(); ++i) {
        const QString& line = layout[i];
        if (line.startsWith(prefix)) {
            const int row = line.mid(4, 4).toInt();
            QString made = SampleReportRowLabel(row).leftJustified(35);
            for (const double value : sampleRowValues(row))
                made += plainFigure(value, locale);
            text += made.toUtf8();
        } else {
            text += line.toUtf8();
        }
        if (i + 1 < layout.size())
            text += '\n';
        if (text.size() > 65536) {
            file.write(text);
            text.clear();
        }
    }
    file.write(text);
    file.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (same) {
        file.open(QIODevice::ReadOnly);
        *same = QString::fromUtf8(file.readAll()) == layout.join(QLatin1Char('\n'));
    }
    return seconds;
}

double runBareText(const QStringList& lines, const QString& fileName)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    for (const QString& line : lines) {
        file.write(line.toUtf8());
        file.write("\n");
    }
    file.close();
    return timer.nsecsElapsed() / 1e9;
}

// Times the report of state.range(0) pages through the engine to dest and
// the bare libraries' run of the same pages (bare(pages, file)), and
// reports pages a second and the ratio.
void compareWithBare(benchmark::State& state, TReportDest dest,
                     const std::function<double(int pages, const QString& fileName)>& bare)
{
    const int pages = int(state.range(0));
    QTemporaryDir dir;
    const QString engineFile =
        dir.filePath(dest == rdPDFFile ? QStringLiteral("engine.PDF") : QStringLiteral("engine.TXT"));
    const QString bareFile = dir.filePath(QStringLiteral("bare.out"));
    bare(pages, bareFile); // the bare run's own preparation is not timed
    double engineSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        engineSeconds += runEngine(dest, engineFile, pages, benchEnvironment());
        state.PauseTiming();
        bareSeconds += bare(pages, bareFile);
        state.ResumeTiming();
    }
    engineSeconds /= state.iterations();
    bareSeconds /= state.iterations();
    state.counters["pages_per_s"] = pages / engineSeconds;
    state.counters["bare_pages_per_s"] = pages / bareSeconds;
    state.counters["x_bare"] = engineSeconds / bareSeconds;
}

void BM_PdfReport(benchmark::State& state)
{
    compareWithBare(state, rdPDFFile,
                    [](int pages, const QString& fileName) { return runBarePdf(recordedPages(pages), fileName); });
}

void BM_TextReport(benchmark::State& state)
{
    QTemporaryDir dir;
    bool same = false;
    runPlainText(textLines(int(state.range(0)), dir.path()), dir.filePath(QStringLiteral("check.TXT")), &same);
    compareWithBare(state, rdFile, [&dir](int pages, const QString& fileName) {
        return runPlainText(textLines(pages, dir.path()), fileName, nullptr);
    });
    state.counters["same_text"] = same ? 1 : 0;
}

// The engine alone writing the PDF report, with the process's peak
// resident memory: run each size in its own process
// (--benchmark_filter=BM_PdfMemory/50/, then /200/ and /800/) to see whether the peak
// grows with the pages.
void BM_PdfMemory(benchmark::State& state)
{
    const int pages = int(state.range(0));
    QTemporaryDir dir;
    for (auto _ : state)
        runEngine(rdPDFFile, dir.filePath(QStringLiteral("engine.PDF")), pages, benchEnvironment());
    state.counters["peak_rss_MB"] = statusMegabytes("VmHWM:");
}

// The finished lines of the text report written as items through the
// engine's text destination: what the destination itself costs, apart from
// laying out the report (which the report run above includes).
void BM_TextLines(benchmark::State& state)
{
    const int pages = int(state.range(0));
    QTemporaryDir dir;
    const QStringList& lines = textLines(pages, dir.path());
    double engineSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TVmCustomReportEngine engine(benchEnvironment(), QString());
        engine.ReportDest = rdFile;
        engine.FileName = dir.filePath(QStringLiteral("items.TXT"));
        engine.OpenOutput(poPortrait);
        for (const QString& line : lines)
            engine.WriteOutput(true, engine.MainFont, 8, {}, jLeft, -1, -1, 0, {}, line, QString(), QString());
        if (!engine.CloseOutput(false))
            qFatal("the lines were not written");
        engineSeconds += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        bareSeconds += runBareText(lines, dir.filePath(QStringLiteral("bare.TXT")));
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines.size());
    state.counters["x_bare"] = engineSeconds / bareSeconds;
}

} // namespace

BENCHMARK(BM_PdfReport)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextReport)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLines)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfMemory)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(1);

VM_QT_BENCHMARK_MAIN();
