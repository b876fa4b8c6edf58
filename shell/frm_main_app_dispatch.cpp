// The main window as the report dispatch's view: which child window is
// active, the report option host's steps, and the preview windows it makes
// and releases.
#include <QInputDialog>
#include <QMdiSubWindow>

#include "core/please_wait_form.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "dataentry/data_entry_child.h"
#include "dataentry/data_entry_control.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/window_messages.h"
#include "reporting/framework/vm_custom_module.h"
#include "reporting/preview/grid_preview_control.h"
#include "reporting/preview/pdf_preview_control.h"
#include "shell/frm_main_app_control.h"
#include "shell/frm_print_dlg.h"
#include "shell/main_mdi_area.h"
#include "shell/section_registry.h"
#include "shell/shell_texts.h"

namespace {
// Menu state while a preview is shown: print only.
constexpr int menuStatePrintOnly = 3;
} // namespace

// The child is looked up anew on each call and not kept in a field, so a window that closes in
// between leaves no stale pointer behind. currentSubWindow also answers while the application
// itself is not active, when activeSubWindow may give null.
QWidget* TfrmMainAppControl::activeChildWidget() const
{
    QMdiSubWindow* frame = FMdiArea->currentSubWindow();
    return frame ? frame->widget() : nullptr;
}

// Null when no child is open, and also when the active one is a preview or the database window.
// The Host methods therefore reach a report option window only while it is the current child; once
// a preview has taken its place they find no host.
TfrmDataEntryControl* TfrmMainAppControl::activeHost() const
{
    return qobject_cast<TfrmDataEntryControl*>(activeChildWidget());
}

ActiveChildKind TfrmMainAppControl::ActiveChild() const
{
    QWidget* child = activeChildWidget();
    if (!child)
        return ActiveChildKind::None;
    if (qobject_cast<TfrmPDFPreviewControl*>(child))
        return ActiveChildKind::PdfPreview;
    if (qobject_cast<TfrmGridPreviewControl*>(child))
        return ActiveChildKind::GridPreview;
    if (qobject_cast<TfrmDataEntryControl*>(child))
        return ActiveChildKind::ReportHost;
    // Windows that are none of the three kinds end here, the database window among them; None is
    // kept for an area without a current child.
    return ActiveChildKind::Other;
}

// A dynamic_cast of a null pointer gives null, so the case without a child needs no test of its
// own. The result is also null when the window carries no module handle or its main module is of
// another type.
TVmCustomModule* TfrmMainAppControl::ActiveModule() const
{
    auto* handle = dynamic_cast<IVmCustomModuleHandle*>(activeChildWidget());
    return handle ? dynamic_cast<TVmCustomModule*>(handle->GetMainModule()) : nullptr;
}

QString TfrmMainAppControl::HostPageCaption() const
{
    TfrmDataEntryControl* host = activeHost();
    return host ? host->GetChildFormCaption() : QString();
}

// Only an existing page can refuse: without a host or without a page the answer is true, so
// nothing holds up the close.
bool TfrmMainAppControl::HostPageBeforeCloseQuery()
{
    TfrmDataEntryControl* host = activeHost();
    TfrmDataEntryChild* page = host ? host->ActiveChildForm() : nullptr;
    return !page || page->BeforeCloseQuery();
}

void TfrmMainAppControl::HostSendModified()
{
    SendWindowMessage(activeHost(), DEM_MODIFIED);
}

// Unlike the close query this answers false without a host, so a caller cannot take a missing
// option window for saved data.
bool TfrmMainAppControl::HostSaveData(bool SavingOnPreview)
{
    TfrmDataEntryControl* host = activeHost();
    return host && host->SaveData(SavingOnPreview);
}

void TfrmMainAppControl::HostDoBeforePrinting()
{
    if (TfrmDataEntryControl* host = activeHost())
        host->DoBeforePrinting();
}

void TfrmMainAppControl::HostBeforeClose()
{
    if (TfrmDataEntryControl* host = activeHost())
        host->BeforeClose();
}

void TfrmMainAppControl::HostCloseChildForm()
{
    if (TfrmDataEntryControl* host = activeHost())
        host->Logic().CloseChildForm();
}

// -1 stands for no host, while PreviewPosition answers 0 when no preview is active; the two
// defaults are not interchangeable.
int TfrmMainAppControl::HostLastPreviewPosition() const
{
    TfrmDataEntryControl* host = activeHost();
    return host ? host->LastPreviewPosition() : -1;
}

void TfrmMainAppControl::SetHostLastPreviewPosition(int Position)
{
    if (TfrmDataEntryControl* host = activeHost())
        host->SetLastPreviewPosition(Position);
}

void TfrmMainAppControl::HostSetMenuState()
{
    if (TfrmDataEntryControl* host = activeHost())
        host->SetMenuState();
}

// The page is created and prepared in both cases. With ShowWindow false the host stays as it is
// and AfterShow is not run, since that step belongs to a window that has been shown.
void TfrmMainAppControl::ShowHostFirstPage(bool ShowWindow)
{
    TfrmDataEntryControl* host = activeHost();
    if (!host)
        return;
    host->Logic().ShowChildForm(false);
    host->Logic().BeforeShow();
    if (ShowWindow) {
        // The host sits inside its MDI frame, and a widget in a hidden parent does not appear, so
        // the frame is shown as well.
        if (QWidget* frame = host->parentWidget())
            frame->show();
        host->show();
        host->Logic().AfterShow();
    }
}

// The cast to TfrmPreviewHost covers the PDF and the grid preview alike, as both are handed to
// showPreviewWindow as that type.
int TfrmMainAppControl::PreviewPosition() const
{
    auto* preview = qobject_cast<TfrmPreviewHost*>(activeChildWidget());
    return preview ? preview->GetPreviewFormNumber() : 0;
}

void TfrmMainAppControl::ReleaseActiveChild()
{
    QMdiSubWindow* frame = FMdiArea->currentSubWindow();
    if (!frame)
        return;
    // The window under it is the one the user returns to.  It is taken
    // before the removal: removing activates a window by creation order
    // (the database window) and raises that one to the top.
    QMdiSubWindow* under = nullptr;
    // Stacking order runs from bottom to top, so the list is walked backwards to the topmost frame
    // that is not the current one. With database window, option window and preview stacked in that
    // order, the preview is skipped and the option window is taken.
    const QList<QMdiSubWindow*> frames = FMdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = frames.crbegin(); it != frames.crend() && !under; ++it) {
        if (*it != frame)
            under = *it;
    }
    QWidget* child = frame->widget();
    // removeSubWindow only detaches the frame and deletes nothing, so frame and child are released
    // here. deleteLater puts this off until control is back in the event loop, as the call may
    // come from the child's own code.
    FMdiArea->removeSubWindow(frame);
    frame->deleteLater();
    if (child)
        child->deleteLater();
    if (under)
        FMdiArea->setActiveSubWindow(under);
}

// Last step of both preview kinds. BeforeShow runs before the preview is framed, AfterShow once
// its frame is visible and active; from then on ActiveChild reports the preview and no longer the
// option window.
void TfrmMainAppControl::showPreviewWindow(TfrmPreviewHost* preview)
{
    ApplyMenuState(menuStatePrintOnly);
    preview->BeforeShow();
    QMdiSubWindow* frame = frameChildWindow(preview);
    frame->move(0, 0);
    frame->show();
    FMdiArea->setActiveSubWindow(frame);
    preview->AfterShow();
}

void TfrmMainAppControl::ShowPdfPreview(TVmCustomModule& Module, int Position)
{
    auto* preview = new TfrmVmPDFPreviewControl(this, MainWorkAreaHeight(), MainWorkAreaWidth());
    preview->setWindowTitle(LdTranslate(kPreviewCaption));
    preview->SetOutputSections(Module.GetPreviewSectionList());
    preview->InitFormControl(-1);
    preview->SetMainModule(&Module);
    // The old bars are hidden before the preview's own are docked; the other way round the new
    // ones would be on the panel already and be hidden too.
    HideChildToolbars();
    AssignChildToolbars(preview->GetToolbarList());
    preview->LoadReportFromStream(Module.GetReportResultAsStream());
    // PreviewPosition reads this number back while the preview is the active child.
    preview->SetPreviewFormNumber(Position);
    if (WebOrBrowserRun())
        preview->DisablePopupMenu();
    showPreviewWindow(preview);
}

bool TfrmMainAppControl::ShowGridPreview(TVmCustomModule& Module)
{
    // Both ways to fail, no registered maker and a maker that returns null, leave before the tool
    // bars and menus are touched, so on false the option window is still in place as it was.
    const TGridPreviewClass make = FSections.GridPreviewHost();
    if (!make)
        return false;
    TfrmGridPreviewControl* preview = make(this, MainWorkAreaHeight(), MainWorkAreaWidth(), Module.VmDbConn());
    if (!preview)
        return false;
    preview->setWindowTitle(LdTranslate(kPreviewCaption));
    // ActiveModule finds the module through this same interface, so a preview without it is shown
    // but yields no module.
    if (auto* handle = dynamic_cast<IVmCustomModuleHandle*>(preview))
        handle->SetMainModule(&Module);
    preview->InitFormControl(-1);
    preview->EnableHostActions();
    HideChildToolbars();
    AssignChildToolbars(preview->GetToolbarList());
    showPreviewWindow(preview);
    return true;
}

// The report's run shows the print progress window, with Cancel, in the
// please-wait form's place (ReportDispatch runs every calculation and print
// as a long run): a second window saying the same would only cover it.
void TfrmMainAppControl::ShowPleaseWait()
{ }

void TfrmMainAppControl::HidePleaseWait()
{ }

bool TfrmMainAppControl::HostedInBrowser() const
{
    return IsHostedInBrowser();
}

// Cancel gives nullopt, while OK on an empty field gives an empty string; callers must tell the
// two apart.
std::optional<QString> TfrmMainAppControl::AskDownloadFileName()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, kDownloadFileNameCaption, kDownloadFileNamePrompt,
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return name;
}

QString TfrmMainAppControl::DatabaseDir() const
{
    return FVars.Settings().DatabaseDir;
}

void TfrmMainAppControl::DownloadToBrowser(const QString&, const QString&, const QString&)
{
    // No browser layer hosts this program on this platform: the file stays
    // where it was written.
}

PrintDialogChoice TfrmMainAppControl::RunPrintDialog(TVmCustomModule& Module)
{
    TfrmVmPrintDialog dialog(FVars.Settings(), FDialogs, this);
    // The dialog lives only for this call, so the runner is handed over each time, and only when
    // one was set.
    if (FPrintDialogRunner)
        dialog.SetModalRunner(FPrintDialogRunner);
    return dialog.Execute(Module, WebOrBrowserRun());
}

void TfrmMainAppControl::SetPrintActionEnabled(bool Enabled)
{
    acFilePrint->setEnabled(Enabled);
}
