/*
 * Chooses the chart segment of a benchmark run and finishes the PDF that the run produced.
 * CreateAllReportSegments asks the output, reached through Report(), for its line count and
 * highlight flag; the chosen segment later has the chart written into the engine's screen stream.
 * FinishReport works on that same stream in a fixed order: the cover goes in front first, and only
 * then are the bytes copied to ChartFileName, so the saved file carries the cover too.
 */
#include <QBuffer>
#include <QSaveFile>
#include <utility>

#include "platform/pdf/pdf_assembler.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/report_texts.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/vm_bench_rep_module.h"
#include "reports/benchmark/vm_bench_report_segment.h"

TVmCustomReporterClass TVmBenchReportMaster::GetReporterClass() const
{
    return ReporterClassOf<TVmBenchReporter>();
}

QString TVmBenchReportMaster::GetReportType() const
{
    // The cover page's section type: what the report is.
    return kBenchReportType;
}

QString TVmBenchReportMaster::GetReportDescription() const
{
    return VmDbConn() ? VmDbConn()->CurrentRepName() : QString();
}

TVmBenchReporter& TVmBenchReportMaster::Report() const
{
    auto* reporter = dynamic_cast<TVmBenchReporter*>(Reporter());
    if (!reporter)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return *reporter;
}

void TVmBenchReportMaster::CreateAllReportSegments()
{
    TVmCustomReportMaster::CreateAllReportSegments();
    TdmVmBenchRepOutput& output = Report().BenchOutput();
    // A measure list without lines adds neither chart segment.
    if (output.ThermoReportData()->iTotalLines() <= 0)
        return;
    if (output.GridReportData()->bHighLightFarm)
        Segments().Add(std::make_unique<TVmBenchReportCompareSegment>(Reporter()));
    else
        Segments().Add(std::make_unique<TVmBenchReportSegment>(Reporter()));
}

bool TVmBenchReportMaster::FinishReport()
{
    const bool ok = TVmCustomReportMaster::FinishReport();
    TVmCustomReportEngine& engine = Engine();
    // Emptied even when the base call reported failure, so the cover of one run cannot end up in
    // front of the next.
    const QByteArray cover = std::exchange(CoverPdf, QByteArray());
    if (ok && !cover.isEmpty()) {
        QBuffer& chart = engine.GetScreenResultAsStream();
        PdfAssembler document;
        QByteArray joined;
        QString error;
        if (!document.append(cover, &error) || !document.append(chart.data(), &error) ||
            !document.save(joined, &error))
            throw Exception(LdTranslate(kUnableToCreatePdf) + QLatin1Char(' ') + error);
        // QBuffer ignores setData while it is open, so it has to be closed before the joined
        // document can replace the chart.
        chart.close();
        chart.setData(joined);
    }
    if (!ok || ChartFileName.isEmpty())
        return ok;
    // QSaveFile replaces the target only on commit; a failed write leaves an earlier file of that
    // name as it was.
    QSaveFile file(ChartFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(engine.GetScreenResultAsStream().data()) < 0 || !file.commit())
        throw Exception(LdTranslate(kUnableToCreatePdf) + QLatin1Char(' ') + ChartFileName);
    const TReportEnvironment& env = engine.Environment();
    const bool web = env.StartedFromLdplus && env.StartedFromLdplus();
    if (!web)
        engine.AnnounceFinishedFile(ChartFileName, true);
    return true;
}
