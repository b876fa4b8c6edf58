/*
 * Runs one report from calculation to finished output. CreateParts builds the output module first
 * and hands it to the calculations and the master, so CalculateAll and PrintReport work on the
 * same object. Both keep a query result cache for their own duration. PrintReport drives the
 * master and relies on scope guards to free segments and close the output when a step fails. The
 * result getters read the master's engine afterwards.
 */
#include "reporting/framework/vm_custom_module.h"

#include <QScopeGuard>

#include "platform/dataset/query_result_cache.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/framework/framework_texts.h"
#include "reporting/rtf_reader.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"

namespace {

// The results a run's statements read, kept for the run's other
// statements of the same text and dropped when the run ends (a run inside
// one shares the outer run's).
std::unique_ptr<QueryResultCache> runResults(TVmLocalDatabaseFile* database)
{
    if (!database)
        return nullptr;
    return std::make_unique<QueryResultCache>(database->DatabaseConnection().Connection());
}

} // namespace

TVmCustomModule::TVmCustomModule(TVmLocalDatabaseFile* myVmDbConn, const QString& sUniqueID,
                                 TVmCustomReportEngine* ReportEngine)
    : UniqueGuid(sUniqueID), FVmDbConn(myVmDbConn), FReportEngine(ReportEngine)
{ }

TVmCustomModule::~TVmCustomModule()
{
    // The master and the calculations hold plain pointers to the output module, so both go before
    // it.
    FReportMaster.reset();
    FCalculations.reset();
    FOutput.reset();
    FPrintOptionsForm.reset();
    FReportOptionsForm.reset();
}

// Called by New after construction, because the slots are virtual and a call from the base
// constructor would reach the base versions, which name no class. An unset slot leaves its part
// null.
void TVmCustomModule::CreateParts()
{
    if (const TdmVmCustomOutputClientClass outputClass = GetOutputClass())
        FOutput = outputClass(FVmDbConn);
    if (const TVmCustomCalculationsClass calculationsClass = GetCalculationsClass())
        FCalculations = calculationsClass(FVmDbConn, FOutput.get());
    if (const TVmCustomReportMasterClass masterClass = GetReportMasterClass())
        FReportMaster = masterClass(FVmDbConn, FOutput.get(), FReportEngine);
}

TVmCustomReportMaster& TVmCustomModule::RequireReportMaster() const
{
    TVmCustomReportMaster* master = ReportMaster();
    if (!master)
        throw Exception(LdTranslate(kNoReportMaster));
    return *master;
}

bool TVmCustomModule::CalculateAll()
{
    TVmCustomCalculations* calculations = Calculations();
    if (!calculations)
        throw Exception(LdTranslate(kNoCalculations));
    // Held in a local so that both hooks and the calculations run while it exists.
    // DoAfterCalculations also runs when the answer is False, but not after an exception.
    const std::unique_ptr<QueryResultCache> results = runResults(FVmDbConn);
    DoBeforeCalculations();
    const bool result = calculations->DoCalculations();
    DoAfterCalculations();
    return result;
}

bool TVmCustomModule::PrintReport(TReportDest Dest, const QString& FileName, TPrinterOrientation Orientation,
                                  bool ColorPrinting)
{
    TVmCustomReportMaster& master = RequireReportMaster();
    const std::unique_ptr<QueryResultCache> results = runResults(FVmDbConn);
    // Only the run's own results hear what its segments read: an outer
    // run's may be asked for after this one.
    master.SetRunResults(results && results->Attached() ? results.get() : nullptr);
    // Declared after the cache and so run before the cache is destroyed; otherwise the master
    // would keep a dangling pointer.
    auto forgetResults = qScopeGuard([&master] { master.SetRunResults(nullptr); });
    const bool ownOutput = FReportEngine == nullptr;
    auto freeSegments = qScopeGuard([&master] { master.ClearReportSegments(); });
    master.CreateAllReportSegments();
    // Guards run in reverse order: an own output is aborted first, then the segments are freed,
    // then the cache is forgotten. Set before StartReport, so a failure while opening the output
    // is cleaned up too.
    auto abortOutput = qScopeGuard([&master, ownOutput] {
        if (ownOutput)
            master.AbortReport();
    });
    if (ownOutput)
        master.StartReport(Dest, FileName, Orientation, ColorPrinting);
    DoPrintCoverPage();
    TVmCustomReportEngine* engine = master.Reporter() ? &master.Reporter()->Engine() : nullptr;
    // Taken after the cover, so that its section does not count as report content. If the count is
    // 1 here and still 1 after DoPrintReport, no segment started a section and the run is treated
    // as empty.
    const int coverSections = engine ? engine->SectionsStarted() : 0;
    master.DoPrintReport();
    // A run whose pages all found too little data leaves no file and sends
    // nothing to the printer: an empty page (or a lone cover) saved under
    // the report's name would pass for the report.  The preview says so
    // itself when it gets no sections.
    const bool leavesOutput = Dest == rdPrinter || Dest == rdPDFFile || Dest == rdFile || Dest == rdWKSFile ||
        Dest == rdHtmlFile || Dest == rdCSVFile;
    if (ownOutput && engine && leavesOutput && engine->SectionsStarted() == coverSections) {
        // Dismissed so that the output is not closed twice; freeSegments stays armed and frees the
        // segments on return.
        abortOutput.dismiss();
        master.AbortReport();
        if (MessageSink* messages = engine->Environment().Messages)
            messages->information(LdTranslate(kNoReportPages));
        return false;
    }
    // From here FinishReport closes an own output. With an engine given the answer is True, since
    // closing is left to whoever opened it.
    abortOutput.dismiss();
    freeSegments.dismiss();
    master.ClearReportSegments();
    return ownOutput ? master.FinishReport() : true;
}

// Font sizes in RTF count half points, so fs48 sets the type at 24 points and fs36 the name at 18.
QByteArray TVmCustomModule::GetCoverPageTemplate() const
{
    // A cover that says which report follows: a blank page would look like
    // a printing fault.
    return QByteArrayLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n"
                             "\\pard\\qc\\f0\\fs24\\par\\par\\par\\par\\par\\par\\par\\par\n"
                             "\\b\\i\\fs48 <SectionType>\\b0\\i0\\par\n"
                             "\\par\n"
                             "\\b\\fs36 <SectionName>\\b0\\par\n"
                             "\\par\\par\n"
                             "\\fs24 <DatePrinted>\\par\n"
                             "}");
}

QByteArray TVmCustomModule::CoverPageText() const
{
    const TVmCustomReportMaster* master = ReportMaster();
    QByteArray cover = GetCoverPageTemplate();
    // Escaped because braces and backslashes are control characters in RTF. Without a master the
    // type and name become empty, and a tag that an overriding template leaves out is simply not
    // replaced.
    cover.replace(kCoverTagSectionType.toLatin1(), RtfEscaped(master ? master->GetReportType() : QString()));
    cover.replace(kCoverTagSectionName.toLatin1(), RtfEscaped(master ? master->GetReportDescription() : QString()));
    cover.replace(kCoverTagDatePrinted.toLatin1(), RtfEscaped(Clock.now().date().toString(kReportShortDateFormat)));
    return cover;
}

void TVmCustomModule::DoPrintCoverPage()
{
    if (!PrintCoverPage)
        return;
    TVmCustomReportMaster& master = RequireReportMaster();
    if (!master.Reporter())
        throw Exception(LdTranslate(kNoReporter));
    TVmCustomReportEngine& engine = master.Reporter()->Engine();
    const QByteArray cover = CoverPageText();
    engine.TurnOffFooter();
    engine.NewScreenSection(kCoverPageSection, 0, 0, 0, true);
    engine.PrintRTFText(cover);
    // The page is ended while the footer is still off; TurnOnFooter then applies to the pages of
    // the report itself.
    engine.NextPage();
    engine.TurnOnFooter();
}

// The pointer leads into the engine and must not outlive it; an engine made by the reporter goes
// with this module.
QStringList* TVmCustomModule::GetReportResultAsStringList()
{
    TVmCustomReportMaster* master = ReportMaster();
    if (!master || !master->Reporter())
        return nullptr;
    return &master->Reporter()->Engine().GetScreenResultAsStringList();
}

QBuffer* TVmCustomModule::GetReportResultAsStream()
{
    TVmCustomReportMaster* master = ReportMaster();
    if (!master || !master->Reporter())
        return nullptr;
    return &master->Reporter()->Engine().GetScreenResultAsStream();
}

TLdPreviewList* TVmCustomModule::GetPreviewSectionList()
{
    TVmCustomReportMaster* master = ReportMaster();
    if (!master || !master->Reporter())
        return nullptr;
    return &master->Reporter()->Engine().PreviewSectionList();
}

QStringList TVmCustomModule::GetPrintToFileOptions(bool bVirtualUI) const
{
    QStringList kinds{kPdfFileKind};
    if (!bVirtualUI)
        kinds << kTextFileKind;
    return kinds;
}

TfrmPrintOptsCustomParent* TVmCustomModule::PrintOptionsForm()
{
    // Made once and kept, so later calls return the same panel with the input and output it was
    // given then. While the slot is empty the answer is nullptr.
    if (!FPrintOptionsForm) {
        if (const TfrmPrintOptsCustomParentClass formClass = GetPrintOptionsFormClass()) {
            FPrintOptionsForm = formClass();
            FPrintOptionsForm->SetInputAndOutput(Input(), Output());
        }
    }
    return FPrintOptionsForm.get();
}

TfrmReportOptionsCustomParent* TVmCustomModule::ReportOptionsForm()
{
    if (!FReportOptionsForm) {
        if (const TfrmReportOptionsCustomParentClass formClass = GetReportOptionsFormClass()) {
            FReportOptionsForm = formClass();
            FReportOptionsForm->SetInputAndOutput(Input(), Output());
        }
    }
    return FReportOptionsForm.get();
}

void TVmCustomModule::UpdateLastModifiedDateTime(int SecondsOffset)
{
    // Widened before multiplying: 3,000,000 seconds are 3,000,000,000 milliseconds, more than a
    // 32-bit int holds. A negative offset gives a time in the past.
    FLastModifiedDateTime = Clock.now().addMSecs(qint64(SecondsOffset) * 1000);
}
