// How the PDF preview copes with a long report: the sample report of 50
// and 500 pages, one preview section a page, written by the output engine
// into its screen stream; then the time to open the preview (guide of one
// entry a page, document loaded, window shown and painted) and the time of
// one step to the next page (guide moved, page scrolled into view and
// painted).  The same document opened and paged in a bare QPdfView is the
// plain way; "x_plain" is the ratio.  Peak resident memory in megabytes.
#include <QApplication>
#include <QBuffer>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <benchmark/benchmark.h>
#include <map>

#include "bench/peak_memory.h"
#include "bench/wall_time.h"
#include "core/ld_preview_list.h"
#include "platform/ui/window_messages.h"
#include "reporting/preview/pdf_preview_control.h"
#include "reporting/vm_custom_report_engine.h"
#include "testing/sample_report.h"

namespace {

constexpr int kSteps = 20;

struct Report
{
    QByteArray pdf;
    std::unique_ptr<TLdPreviewList> sections = std::make_unique<TLdPreviewList>();
};

std::map<int, Report> reports;

const Report& reportOf(int pages)
{
    Report& report = reports[pages];
    if (report.pdf.isEmpty()) {
        TVmCustomReportEngine engine{QString()};
        engine.ReportDest = rdPDFScreen;
        engine.OpenOutput(poPortrait);
        for (int page = 1; page <= pages; ++page) {
            engine.NewScreenSection(QStringLiteral("Section %1").arg(page), 0, 0, 0, true);
            WriteSampleReport(engine, 1);
        }
        if (!engine.CloseOutput(false))
            qFatal("the sample report could not be written");
        report.pdf = engine.GetScreenResultAsStream().data();
        for (int i = 0; i < engine.PreviewSectionList().Count(); ++i) {
            const PScreenCtrls s = engine.PreviewSectionList().GetPreviewInfo(i);
            report.sections->AddToList(s->sSectionDesc, 0, 0, s->iPageNumber, 0);
        }
    }
    return report;
}

void BM_PdfPreview(benchmark::State& state)
{
    const Report& report = reportOf(int(state.range(0)));
    QWidget main;
    double open = 0;
    double step = 0;
    for (auto _ : state) {
        TfrmVmPDFPreviewControl* preview = nullptr;
        open = secondsOf([&] {
            preview = new TfrmVmPDFPreviewControl(&main, 800, 1200);
            preview->SetOutputSections(report.sections.get());
            preview->InitFormControl(-1);
            QByteArray bytes = report.pdf;
            QBuffer stream(&bytes);
            stream.open(QIODevice::ReadOnly);
            preview->LoadReportFromStream(&stream);
            preview->BeforeShow();
            preview->show();
            preview->AfterShow();
            preview->repaint();
            QApplication::processEvents();
        });
        step = secondsOf([&] {
                   for (int i = 0; i < kSteps; ++i) {
                       SendWindowMessage(preview, WM_NEXTPAGE);
                       preview->repaint();
                       QApplication::processEvents();
                   }
               }) /
            kSteps;
        delete preview;
    }

    double plainOpen = 0;
    double plainStep = 0;
    {
        QByteArray bytes = report.pdf;
        QBuffer stream(&bytes);
        QPdfDocument document;
        QPdfView view;
        plainOpen = secondsOf([&] {
            stream.open(QIODevice::ReadOnly);
            document.load(&stream);
            view.setPageMode(QPdfView::PageMode::MultiPage);
            view.setZoomMode(QPdfView::ZoomMode::FitToWidth);
            view.setDocument(&document);
            view.resize(1000, 800);
            view.show();
            view.repaint();
            QApplication::processEvents();
        });
        plainStep = secondsOf([&] {
                        for (int i = 1; i <= kSteps; ++i) {
                            view.pageNavigator()->jump(i, QPointF());
                            view.repaint();
                            QApplication::processEvents();
                        }
                    }) /
            kSteps;
    }
    state.counters["open_ms"] = open * 1000;
    state.counters["plain_open_ms"] = plainOpen * 1000;
    state.counters["x_plain_open"] = plainOpen > 0 ? open / plainOpen : 0;
    state.counters["step_ms"] = step * 1000;
    state.counters["plain_step_ms"] = plainStep * 1000;
    state.counters["x_plain_step"] = plainStep > 0 ? step / plainStep : 0;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

} // namespace

BENCHMARK(BM_PdfPreview)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    reports.clear();
    return 0;
}
