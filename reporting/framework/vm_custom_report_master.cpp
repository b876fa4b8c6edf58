#include "reporting/framework/vm_custom_report_master.h"

#include <optional>
#include <vector>

#include "platform/dataset/query_result_cache.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "reporting/framework/framework_texts.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reporting/print_progress.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"

TVmCustomReportMaster::TVmCustomReportMaster(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput,
                                             TVmCustomReportEngine* ReportEngine)
    : FVmDbConn(VmDbConn), FdmOutput(dmOutput), FReportEngine(ReportEngine)
{ }

TVmCustomReportMaster::~TVmCustomReportMaster()
{
    FSegmentList.Clear();
    // The progress window must not keep a reporter that is gone.  (A
    // shared engine may already be gone too, so it is not asked.)
    if (FProgress && FReporter && FProgress->Reporter() == FReporter.get())
        FProgress->SetReporter(nullptr);
    FReporter.reset();
}

void TVmCustomReportMaster::CreateReporter()
{
    if (const TVmCustomReporterClass reporterClass = GetReporterClass())
        FReporter = reporterClass(FVmDbConn, FdmOutput, FReportEngine);
}

TVmCustomReportEngine& TVmCustomReportMaster::Engine() const
{
    if (!FReporter)
        throw Exception(LdTranslate(kNoReporter));
    return FReporter->Engine();
}

void TVmCustomReportMaster::StartReport(TReportDest Dest, const QString& FileName, TPrinterOrientation Orientation,
                                        bool ColorPrinting)
{
    TVmCustomReportEngine& engine = Engine();
    engine.ReportDest = Dest;
    if (!FileName.isEmpty())
        engine.FileName = FileName;
    engine.bPrintInColor = ColorPrinting;
    FProgress = engine.Environment().Progress;
    if (FProgress) {
        FProgress->SetPageNumber(1);
        FProgress->SetReporter(FReporter.get());
    }
    engine.ReportName = GetReportType();
    engine.ReportDate = engine.Environment().Clock.now().date().toString(kReportShortDateFormat);
    engine.PlanDesc = GetReportDescription();
    engine.ReportWidth = 128;
    engine.OpenOutput(Orientation);
    engine.iFontSize = 8;
}

void TVmCustomReportMaster::DoPrintReport()
{
    const int count = FSegmentList.Count();
    // What the segments from each one on read, known only while every
    // one of them can tell.
    std::vector<std::optional<QStringList>> later(size_t(count) + 1, QStringList());
    for (int i = count - 1; i >= 0; --i) {
        const std::optional<QStringList> reads = FSegmentList.Get(i)->TablesRead();
        if (reads && later[size_t(i) + 1])
            later[size_t(i)] = *reads + *later[size_t(i) + 1];
        else
            later[size_t(i)] = std::nullopt;
    }
    for (int i = 0; i < count; ++i) {
        TVmCustomReportSegment* segment = FSegmentList.Get(i);
        if (FRunResults)
            FRunResults->SetLaterReads(later[size_t(i)]);
        segment->DoInternalCalculations();
        segment->Print();
    }
}

void TVmCustomReportMaster::releaseProgress()
{
    if (FProgress) {
        FProgress->SetReporter(nullptr);
        FProgress->HideProgress();
    }
}

bool TVmCustomReportMaster::FinishReport()
{
    TVmCustomReportEngine& engine = Engine();
    const bool complete = engine.CloseOutput(false);
    releaseProgress();
    // A cancelled run leaves no error: the user asked for it.
    if (!complete && !engine.OutputError().isEmpty()) {
        if (MessageSink* messages = engine.Environment().Messages)
            messages->error(engine.OutputError());
    }
    return complete;
}

void TVmCustomReportMaster::AbortReport()
{
    TVmCustomReportEngine& engine = Engine();
    // Closed as cancelled, so that no half-written file is left under the
    // report's name.  The error that broke the run off is what the caller
    // hears of, so the close's own answer (False for a cancel) is not.
    engine.CancelPrint = true;
    (void)engine.CloseOutput(true);
    releaseProgress();
}
