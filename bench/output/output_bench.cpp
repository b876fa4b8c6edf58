// How fast the output engine writes reports, against the bare libraries
// doing the same work in the same program:
//   - a text-and-rule statistics report of 50 and 200 pages to a PDF file
//     through the engine, and the same pages (the same texts, fonts, places
//     and rules, recorded once) drawn with bare QPdfWriter/QPainter calls;
//   - the same report to a text file, and its lines written through a plain
//     buffered file.
// Counters: pages_per_s, x_bare (engine time over bare time; 2 means half
// the bare speed) and peak_rss_MB (reset before each run, so the figures of
// the two sizes show whether memory grows with the pages).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

#include "reporting/report_fonts.h"
#include "reporting/vm_custom_report_engine.h"
#include "testing/recording_canvas.h"
#include "testing/sample_report.h"

namespace {

double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void resetPeakResidentMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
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

void report(benchmark::State& state, int pages, double engineSeconds, double bareSeconds)
{
    state.counters["pages_per_s"] = pages / engineSeconds;
    state.counters["bare_pages_per_s"] = pages / bareSeconds;
    state.counters["x_bare"] = engineSeconds / bareSeconds;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

void BM_PdfReport(benchmark::State& state)
{
    const int pages = int(state.range(0));
    QTemporaryDir dir;
    const RecordingCanvasLog& log = recordedPages(pages);
    double engineSeconds = 0;
    double bareSeconds = 0;
    resetPeakResidentMemory();
    for (auto _ : state) {
        engineSeconds += runEngine(rdPDFFile, dir.filePath(QStringLiteral("engine.PDF")), pages, benchEnvironment());
        state.PauseTiming();
        bareSeconds += runBarePdf(log, dir.filePath(QStringLiteral("bare.PDF")));
        state.ResumeTiming();
    }
    report(state, pages, engineSeconds / state.iterations(), bareSeconds / state.iterations());
}

void BM_TextReport(benchmark::State& state)
{
    const int pages = int(state.range(0));
    QTemporaryDir dir;
    const QStringList& lines = textLines(pages, dir.path());
    double engineSeconds = 0;
    double bareSeconds = 0;
    resetPeakResidentMemory();
    for (auto _ : state) {
        engineSeconds += runEngine(rdFile, dir.filePath(QStringLiteral("engine.TXT")), pages, benchEnvironment());
        state.PauseTiming();
        bareSeconds += runBareText(lines, dir.filePath(QStringLiteral("bare.TXT")));
        state.ResumeTiming();
    }
    report(state, pages, engineSeconds / state.iterations(), bareSeconds / state.iterations());
}

} // namespace

BENCHMARK(BM_PdfReport)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextReport)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
