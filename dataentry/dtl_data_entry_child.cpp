/*
 * Runs a detail window from construction to its modal result. The tool bar actions mostly become
 * window messages that the window sends to itself, and event() handles a few of those and passes
 * the rest to the base page. The tool bars are made at the first show, not in the constructor.
 * Every close goes through closeEvent, which runs ExitForm unless that has already happened;
 * FExiting is the flag the two share.
 */
#include "dataentry/dtl_data_entry_child.h"

#include <QApplication>
#include <QCloseEvent>
#include <QToolButton>

#include "core/please_wait_form.h"
#include "dataentry/data_entry_texts.h"
#include "dataentry/modal_form.h"
#include "dataentry/virtual_dresser.h"
#include "platform/dataset/data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/window_messages.h"
#include "ui_dtl_data_entry_child.h"

TfrmDtlDataEntryChild::TfrmDtlDataEntryChild(QWidget* AOwner)
    : TfrmDataEntryChild(AOwner), ui(std::make_unique<Ui::TfrmDtlDataEntryChild>())
{
    // Stays up until HidePleaseWait at the end of the constructor, so an early return added in
    // between would leave it showing.
    ShowPleaseWait();
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog);
    ui->acDeleteRow->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_D), QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    // The actions are added to the window itself so that their shortcuts work without a tool
    // button. Inside a constructor the virtual call reaches this class's list, so actions that a
    // derived class adds in its override are not registered here.
    for (QAction* action : GetToolbarActionList()) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    auto perform = [this](QAction* action, int message) {
        connect(action, &QAction::triggered, this, [this, message] { SendWindowMessage(this, message); });
    };
    perform(ui->acRepeat, TM_REPEATNUMBER);
    perform(ui->acInsertRow, DEM_INSERTRECORD);
    perform(ui->acDeleteRow, DEM_DELETERECORD);
    perform(ui->acPattern, DEM_PATTERN);
    perform(ui->acSelectAll, DEM_SELECTALL);
    perform(ui->acUnselectAll, DEM_UNSELECTALL);
    perform(ui->acToggle, DEM_TOGGLE);
    // These three stop table editing before their message goes out, whereas the commands above
    // send theirs at once.
    for (auto [action, message] : {std::pair{ui->acPctAdjustment, DEM_PCTADJUSTMENT},
                                   std::pair{ui->acExport, DEM_EXPORT}, std::pair{ui->acImport, DEM_IMPORT}}) {
        connect(action, &QAction::triggered, this, [this, message] {
            StopAllTableEditing(true);
            SendWindowMessage(this, message);
        });
    }
    connect(ui->acDeleteAll, &QAction::triggered, this, &TfrmDtlDataEntryChild::acDeleteAllExecute);
    // The slot is called by name on whichever widget has the focus; a widget without such a slot
    // ignores the command.
    connect(ui->acEditCopy, &QAction::triggered, this,
            [] { QMetaObject::invokeMethod(QApplication::focusWidget(), "copy"); });
    connect(ui->acEditPaste, &QAction::triggered, this,
            [] { QMetaObject::invokeMethod(QApplication::focusWidget(), "paste"); });
    connect(ui->acEditUndo, &QAction::triggered, this,
            [] { QMetaObject::invokeMethod(QApplication::focusWidget(), "undo"); });
    // No calculator or help viewer belongs to the program: their commands
    // stay off rather than do nothing when clicked.
    ui->acCalc->setEnabled(false);
    ui->acHelp->setEnabled(false);
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { close(); });
    HidePleaseWait(false);
}

TfrmDtlDataEntryChild::~TfrmDtlDataEntryChild() = default;

QWidget* TfrmDtlDataEntryChild::ClientArea() const
{
    return ui->pnlClient;
}

QAction* TfrmDtlDataEntryChild::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}

QList<QAction*> TfrmDtlDataEntryChild::GetToolbarActionList()
{
    return {ui->acEditCopy,      ui->acEditPaste, ui->acEditUndo, ui->acRepeat,  ui->acInsertRow, ui->acDeleteRow,
            ui->acDeleteAll,     ui->acCalc,      ui->acHelp,     ui->acPattern, ui->acSelectAll, ui->acUnselectAll,
            ui->acPctAdjustment, ui->acToggle,    ui->acExport,   ui->acImport};
}

std::unique_ptr<TfrmCustomToolbar> TfrmDtlDataEntryChild::CreateToolbarForm()
{
    return std::make_unique<TfrmToolBarDtlStd>(FMainWindow);
}

void TfrmDtlDataEntryChild::EnsureToolbars()
{
    // The flag is set before the form is made, so a null result from CreateToolbarForm is final
    // and is not tried again at the next show.
    if (FToolbarsMade)
        return;
    FToolbarsMade = true;
    FToolbarForm = CreateToolbarForm();
    if (!FToolbarForm)
        return;
    const QList<QToolBar*> bars = FToolbarForm->GetToolbarList();
    FToolbarForm->AttachButtonActions(GetToolbarActionList());
    AssignChildToolbars(bars);
}

void TfrmDtlDataEntryChild::AssignChildToolbars(const QList<QToolBar*>& AList)
{
    // Starts again from the left edge on each call. Bars 100 and 60 wide land at 0 and 100, and
    // the position ends at 160.
    FChildToolbarCurrentLeft = FChildToolbarStartLeft;
    for (QToolBar* bar : AList) {
        bar->setParent(ui->pnlToolbar);
        bar->move(FChildToolbarCurrentLeft, 0);
        // Changing a widget's parent hides it, so show() has to follow setParent.
        bar->show();
        FChildToolbarCurrentLeft += bar->sizeHint().width();
    }
}

void TfrmDtlDataEntryChild::setButtonsEnabled(bool enabled)
{
    for (QToolButton* button : ui->pnlToolbar->findChildren<QToolButton*>())
        button->setEnabled(enabled);
}

void TfrmDtlDataEntryChild::showEvent(QShowEvent* event)
{
    // By the first show the derived class is complete and SetMainWindow can have been called, so
    // the overridden CreateToolbarForm and action list are the ones used.
    EnsureToolbars();
    TfrmDataEntryChild::showEvent(event);
}

void TfrmDtlDataEntryChild::SetAllReadOnly()
{
    TfrmDataEntryChild::SetAllReadOnly();
    for (QAction* action : GetToolbarActionList())
        action->setEnabled(false);
    // A child of a disabled widget cannot be used, so both the panel and the button are enabled
    // again, after the base call, to keep a way out of a read-only window.
    ui->pnlButtons->setEnabled(true);
    ui->btnClose->setEnabled(true);
}

QString TfrmDtlDataEntryChild::GetDeleteAllPrompt() const
{
    return LdTranslate(DataEntryTexts::kDeleteAllPrompt);
}

void TfrmDtlDataEntryChild::DeleteAllDetail()
{
    for (int i = 0; i < DresserCount(); ++i) {
        TVirtualDresser* dresser = Dresser(i);
        TDataSet* ds = dresser->DataSet();
        if (!ds || !ds->Active())
            continue;
        // Must be asked before the loop below, which leaves the dataset empty in any case.
        dresser->SetDataModified(!ds->IsEmpty());
        dresser->DisableDataSource();
        ds->First();
        while (!ds->IsEmpty())
            ds->Delete();
        // Also set when an active dataset had no rows to delete.
        FDeletedAllDetail = true;
    }
}

void TfrmDtlDataEntryChild::acDeleteAllExecute()
{
    if (Messages().question(GetDeleteAllPrompt()) != MessageButton::Yes)
        return;
    StopAllTableEditing(true);
    DeleteAllDetail();
    SetModalResult(this, CloseQuery() ? mrOk : mrCancel);
    close();
}

bool TfrmDtlDataEntryChild::ExitForm()
{
    // Set before the query and taken back only on refusal. After a successful exit it stays set,
    // so a later closeEvent does not pack the records or call the handler again.
    FExiting = true;
    if (!CloseQuery()) {
        FExiting = false;
        return false;
    }
    StopAllTableEditing(true);
    if (FPackOnExit)
        PackRecords();
    // Runs after packing and before IsDetailModified, so changes the handler makes can still count
    // towards the result.
    if (FOnExitForm)
        FOnExitForm(this);
    const bool modified = IsDetailModified();
    SetModalResult(this, modified ? mrOk : mrCancel);
    return modified;
}

void TfrmDtlDataEntryChild::closeEvent(QCloseEvent* event)
{
    if (!FExiting) {
        ExitForm();
        // ExitForm answers false both for a refused close and for an unchanged detail, so the flag
        // is tested here instead of its return value.
        if (!FExiting) {
            event->ignore();
            return;
        }
    }
    SendWindowMessage(FMainWindow, WM_LITETOOLBAR);
    event->accept();
}

bool TfrmDtlDataEntryChild::event(QEvent* event)
{
    if (WindowMessageEvent* message = AsWindowMessage(event)) {
        switch (message->Message()) {
        case WM_DIMTOOLBAR:
            setButtonsEnabled(false);
            return true;
        case WM_LITETOOLBAR:
            setButtonsEnabled(true);
            return true;
        case TM_READONLYDETAIL:
            SetAllReadOnly();
            return true;
        case WM_PASTE:
            QMetaObject::invokeMethod(QApplication::focusWidget(), "paste");
            return true;
        default:
            break;
        }
    }
    // Messages not handled above, such as the row commands sent by this window's own actions, go
    // on to the base page.
    return TfrmDataEntryChild::event(event);
}
