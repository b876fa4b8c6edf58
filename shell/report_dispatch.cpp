#include "shell/report_dispatch.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/ld_preview_list.h"
#include "core/please_wait_state.h"
#include "platform/system/long_run.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "reporting/framework/vm_custom_module.h"
#include "reporting/report_texts.h"
#include "shell/shell_texts.h"

namespace {

// A report step that raises must not end the program: the user is told,
// and the run counts as failed.
template <class Step>
bool guardedStep(MessageSink& messages, Step step)
{
    try {
        return step();
    } catch (const std::exception& error) {
        messages.error(QString::fromUtf8(error.what()));
        return false;
    }
}

// Counts the boxes a report run shows while passing each on to the
// program's sink: a calculation that said why it stopped ("not enough
// data") needs no second box saying that it failed.
class BoxesOfTheRun : public MessageSink
{
public:
    explicit BoxesOfTheRun(MessageSink& program) : m_switch(program, *this) { }
    int shown() const { return m_shown; }

protected:
    MessageButton showBox(MessageKind kind, const QString& text, MessageButtons buttons,
                          const QString& caption) override
    {
        ++m_shown;
        return m_switch.showBefore(kind, text, buttons, caption);
    }

private:
    MessageSinkSwitch m_switch;
    int m_shown = 0;
};

// Runs a report's calculation and output as one long run of the window:
// the progress window (with the please-wait form's text until a page is
// printed) and its Cancel, the window alive meanwhile.  False when the user
// cancelled it, however far it got.
template <class Work>
bool runUncancelled(Work work)
{
    LongRun run(LdTranslate(PleaseWaitState::Message()));
    try {
        work();
    } catch (const ERunCancelled&) {
        return false;
    }
    return !run.Cancelled();
}

int previewSectionCount(TVmCustomModule& module)
{
    TLdPreviewList* sections = module.GetPreviewSectionList();
    return sections ? sections->Count() : 0;
}

} // namespace

bool ReportDispatch::DoSaveData()
{
    return FView.ActiveChild() == ActiveChildKind::ReportHost && FView.HostSaveData(FPreviewStarted);
}

// ---- DEM_PREVIEW

void ReportDispatch::DEMPreview(qintptr WParam)
{
    // A report already running keeps the window alive; it is not started
    // again meanwhile.
    if (FPreviewStarted || LongRun::Active())
        return;
    const ActiveChildKind active = FView.ActiveChild();
    if (active == ActiveChildKind::GridPreview)
        previewFromGridPreview();
    else if (active == ActiveChildKind::ReportHost && FView.HostPageCaption() != kMultipleBenchmarkOptionsPage)
        previewFromHost(WParam);
}

bool ReportDispatch::printToScreen(TVmCustomModule& Module)
{
    const bool printed = guardedStep(FView.Messages(), [&] {
        return Module.PrintReport(rdPDFScreen, QString(), Module.GetReportOrientation(), true);
    });
    return printed;
}

void ReportDispatch::previewFromGridPreview()
{
    FPreviewStarted = true;
    const auto clear = qScopeGuard([this] { FPreviewStarted = false; });
    FView.ProcessPendingMessages();
    FView.ReleaseActiveChild();
    FView.ProcessPendingMessages();
    TVmCustomModule* module = FView.ActiveModule();
    if (!module)
        return;
    bool shown = false;
    {
        FView.ShowPleaseWait();
        const auto hide = qScopeGuard([this] { FView.HidePleaseWait(); });
        // The results on screen are the ones to print: no new calculation.
        bool printed = false;
        if (runUncancelled([&] { printed = printToScreen(*module); }) && printed && previewSectionCount(*module) > 0) {
            FView.ShowPdfPreview(*module, 0);
            shown = true;
        }
    }
    if (!shown)
        FView.ShowHostFirstPage(true);
}

void ReportDispatch::previewFromHost(qintptr WParam)
{
    FPreviewStarted = true;
    const auto clear = qScopeGuard([this] { FPreviewStarted = false; });
    if (!FView.HostPageBeforeCloseQuery())
        return;
    const bool saving = WParam == 0;
    bool saveFailed = false;
    if (saving) {
        FView.HostSendModified();
        saveFailed = !DoSaveData();
        FView.ProcessPendingMessages();
    }
    TVmCustomModule* module = FView.ActiveModule();
    if (!module)
        return;
    FView.HostDoBeforePrinting();
    if (saving)
        FView.HostBeforeClose();
    FView.HostCloseChildForm();
    const int position = FView.HostLastPreviewPosition();
    // The host stays without an open page until the user picks one.
    if (saveFailed)
        return;

    bool calculated = false;
    bool printed = false;
    bool shown = false;
    bool toldWhy = false;
    bool cancelled = false;
    {
        FView.ShowPleaseWait();
        const auto hide = qScopeGuard([this] { FView.HidePleaseWait(); });
        MessageSink& messages = FView.Messages();
        cancelled = !runUncancelled([&] {
            if (module->IsMarbelModule()) {
                calculated = guardedStep(messages, [&] {
                    module->MakeAndSortReportList();
                    return module->CalculateAll();
                });
                printed = printToScreen(*module);
            } else {
                {
                    BoxesOfTheRun boxes(messages);
                    calculated = !saving || guardedStep(messages, [&] { return module->CalculateAll(); });
                    toldWhy = boxes.shown() > 0;
                }
                if (calculated)
                    printed = printToScreen(*module);
            }
        });
        // Sections of an earlier run must not be shown for a run that
        // printed nothing.
        if (!cancelled && printed && previewSectionCount(*module) > 0) {
            FView.ShowPdfPreview(*module, position);
            shown = true;
        }
    }
    if (shown)
        return;
    // A cancel is the user's own: the options come back without a word.
    if (cancelled) {
        FView.ShowHostFirstPage(true);
        return;
    }
    // Every module's failed calculation is said, not only the Marbel
    // module's: the user would otherwise just get the options back; but
    // once, when the calculation has said why already.
    if (!calculated && !toldWhy)
        FView.Messages().information(LdTranslate(kErrorCreatingReport));
    else if (printed)
        FView.Messages().information(LdTranslate(kNotEnoughDataForReport));
    FView.ShowHostFirstPage(true);
}

// ---- GRID_PREVIEW

void ReportDispatch::GRIDPreview()
{
    if (FGridPreviewStarted || LongRun::Active() || FView.ActiveChild() != ActiveChildKind::ReportHost)
        return;
    FGridPreviewStarted = true;
    const auto clear = qScopeGuard([this] { FGridPreviewStarted = false; });
    if (!FView.HostPageBeforeCloseQuery())
        return;
    FView.HostSendModified();
    const bool saved = DoSaveData();
    FView.ProcessPendingMessages();
    TVmCustomModule* module = FView.ActiveModule();
    if (!module)
        return;
    FView.HostDoBeforePrinting();
    FView.HostBeforeClose();
    FView.HostCloseChildForm();
    if (!saved)
        return;
    bool shown = false;
    {
        FView.ShowPleaseWait();
        const auto hide = qScopeGuard([this] { FView.HidePleaseWait(); });
        bool calculated = false;
        if (runUncancelled(
                [&] { calculated = guardedStep(FView.Messages(), [&] { return module->CalculateAll(); }); }) &&
            calculated)
            shown = FView.ShowGridPreview(*module);
    }
    if (!shown)
        FView.ShowHostFirstPage(true);
}

// ---- PM_DATAENTRY

void ReportDispatch::PMDataEntry()
{
    // The preview of a running report is not released under it.
    if (LongRun::Active())
        return;
    FJustClosedPreview = false;
    const ActiveChildKind active = FView.ActiveChild();
    if (active != ActiveChildKind::PdfPreview && active != ActiveChildKind::GridPreview)
        return;
    const int position = active == ActiveChildKind::PdfPreview ? FView.PreviewPosition() : 0;
    FView.ProcessPendingMessages();
    FView.ReleaseActiveChild();
    FView.ProcessPendingMessages();
    if (FView.ActiveChild() == ActiveChildKind::ReportHost) {
        FView.SetHostLastPreviewPosition(position);
        FJustClosedPreview = true;
        FView.HostSetMenuState();
        FView.ShowHostFirstPage(true);
    }
    FView.ShowChildToolbars();
}

// ---- DEM_PRINT and the Print command

void ReportDispatch::DEMPrint(qintptr WParam)
{
    FPrintStressDetail = WParam == 1;
    FilePrint();
}

void ReportDispatch::FilePrint()
{
    if (LongRun::Active())
        return;
    FView.SetPrintActionEnabled(false);
    FInPrinting = true;
    FJustClosedPreview = false;
    TVmCustomModule* module = FView.ActiveModule();
    const auto restore = qScopeGuard([this, module] {
        FInPrinting = false;
        FView.SetPrintActionEnabled(true);
        if (FPrintStressDetail) {
            FPrintStressDetail = false;
            if (module)
                module->SetPrintStressDetail(false);
        }
    });
    if (!module || module->MultipleBenchReports)
        return;
    bool haveHost = false;
    if (FView.ActiveChild() == ActiveChildKind::GridPreview && FPrintStressDetail) {
        module->SetPrintStressDetail(true);
    } else {
        PMDataEntry();
        if (FView.ActiveChild() != ActiveChildKind::ReportHost)
            return;
        FView.HostDoBeforePrinting();
        if (FJustClosedPreview)
            FView.HostBeforeClose();
        else if (!FView.HostPageBeforeCloseQuery())
            return;
        haveHost = true;
    }
    if (FView.WebOrBrowserRun())
        printInWebRun(*module, haveHost);
    else
        printOnDesktop(*module, haveHost);
}

QString ReportDispatch::DownloadFilePath(const QString& Typed, const QString& DatabaseDir)
{
    // Only the name counts: a typed folder, "..", or a drive cannot move the
    // file out of the database folder.
    QString name = Typed.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1).trimmed();
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        name = name.mid(2);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    QString folder = DatabaseDir;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name;
}

void ReportDispatch::printInWebRun(TVmCustomModule& Module, bool haveHost)
{
    const std::optional<QString> typed = FView.AskDownloadFileName();
    if (!typed)
        return;
    const QString path = DownloadFilePath(*typed, FView.DatabaseDir());
    if (path.isEmpty())
        return;
    const QString shownName = QFileInfo(path).fileName();
    if (QFileInfo::exists(path) &&
        FView.Messages().question(Format(LdTranslate(kReplaceDownloadFile), {shownName})) != MessageButton::Yes)
        return;
    if (haveHost)
        FView.HostCloseChildForm();
    if (calculateAndPrint(Module, rdPDFFile, path, false)) {
        if (FView.HostedInBrowser())
            FView.DownloadToBrowser(path, shownName, QStringLiteral("application/pdf"));
        else // the web edition opens no file itself: say where it is
            FView.Messages().information(Format(LdTranslate(kReportFileWritten),
                                                {QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())}));
    }
    if (haveHost && !FPrintStressDetail)
        FView.ShowHostFirstPage(false);
}

bool ReportDispatch::calculateAndPrint(TVmCustomModule& Module, TReportDest Dest, const QString& FileName, bool Color)
{
    bool calculated = false;
    bool printed = false;
    // One run from the calculation to the end of the output, so that Cancel
    // answers throughout and leaves no file.
    const bool uncancelled = runUncancelled([&] {
        {
            FView.ShowPleaseWait();
            const auto hide = qScopeGuard([this] { FView.HidePleaseWait(); });
            calculated = guardedStep(FView.Messages(), [&] {
                if (Module.IsMarbelModule())
                    Module.MakeAndSortReportList();
                return Module.CalculateAll();
            });
        }
        if (calculated)
            printed = guardedStep(FView.Messages(), [&] {
                return Module.PrintReport(Dest, FileName, Module.GetReportOrientation(), Color);
            });
    });
    if (!uncancelled)
        return false;
    if (!calculated)
        FView.Messages().information(LdTranslate(kErrorPrintingReport));
    return printed;
}

void ReportDispatch::printOnDesktop(TVmCustomModule& Module, bool haveHost)
{
    const PrintDialogChoice choice = FView.RunPrintDialog(Module);
    bool previewNext = false;
    if (choice.Accepted) {
        Module.PrintCoverPage = choice.PrintCoverPage;
        if (choice.Preview) {
            previewNext = !FPrintStressDetail;
        } else if (FPrintStressDetail) {
            runUncancelled([&] {
                guardedStep(FView.Messages(), [&] {
                    return Module.PrintReport(choice.Dest, choice.OutputFileName, Module.GetReportOrientation(),
                                              choice.ColorPrinting);
                });
            });
        } else {
            if (haveHost)
                FView.HostCloseChildForm();
            calculateAndPrint(Module, choice.Dest, choice.OutputFileName, choice.ColorPrinting);
        }
    }
    if (haveHost && !FPrintStressDetail)
        FView.ShowHostFirstPage(false);
    // The preview takes the host's page away again; it comes last so the
    // host is left as a preview leaves it.
    if (previewNext)
        DEMPreview(0);
}
