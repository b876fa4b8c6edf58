/*
 * Gives a data-entry host its Edit and View commands on top of TfrmCustomControl. The constructor
 * connects the actions, makes their shortcuts work within this window and builds the two menus
 * from the same QAction objects, so enabling or checking one shows everywhere it is used. Record
 * commands are sent as window messages to the host itself, with the codes that TfrmDataEntryChild
 * answers, while copy, paste and undo go directly to the focused control.
 */
#include "dataentry/data_entry_control.h"

#include <QApplication>

#include "core/orsel_program_settings.h"
#include "dataentry/data_entry_child.h"
#include "dataentry/data_entry_texts.h"
#include "platform/ui/window_messages.h"
#include "ui_custom_control.h"
#include "ui_data_entry_control.h"

TfrmDataEntryControl::TfrmDataEntryControl(QWidget* AOwner, int iMainHeight, int iMainWidth)
    : TfrmCustomControl(AOwner, iMainHeight, iMainWidth), ui2(std::make_unique<Ui::TfrmDataEntryControl>())
{
    // The base class has its own form in ui; this second one in ui2 adds the actions, so both are
    // in use side by side.
    ui2->setupUi(this);
    FLogic->SetDataEntry(true);
    FLogic->SetLastPreviewPosition(-1);
    ui->pnlMain->setMinimumWidth(497);
    // Second keys the desktop has always offered for these commands.
    ui2->acEditDeleteLine->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_D), QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    ui2->acEditDetail->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(Qt::Key_F2)});
    // An action without data reads as 0 through toInt(), and the codes start at 1, so it cannot be
    // mistaken for one of these four.
    ui2->acEditDetail->setData(int(mcDetail));
    ui2->acEditNotes->setData(int(mcNotes));
    ui2->acEditDeleteLine->setData(int(mcDeleteLine));
    ui2->acEditInsertLine->setData(int(mcInsertLine));
    for (QAction* action : GetActionList()) {
        // The keys act only while the focus is in this host or its children, so two open hosts do
        // not compete for the same shortcut. An action has to be added to the widget for this
        // context to work.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(ui2->acEditCopy, &QAction::triggered, this, [this] { performOnFocus("copy"); });
    connect(ui2->acEditPaste, &QAction::triggered, this, [this] { performOnFocus("paste"); });
    connect(ui2->acEditUndo, &QAction::triggered, this, [this] { performOnFocus("undo"); });
    connect(ui2->acEditRepeatLastNumber, &QAction::triggered, this,
            [this] { SendWindowMessage(this, TM_REPEATNUMBER); });
    connect(ui2->acEditDeleteLine, &QAction::triggered, this, [this] { SendWindowMessage(this, DEM_DELETERECORD); });
    connect(ui2->acEditInsertLine, &QAction::triggered, this, [this] { SendWindowMessage(this, DEM_INSERTRECORD); });
    connect(ui2->acEditDetail, &QAction::triggered, this, [this] { SendWindowMessage(this, DEM_SHOWDETAIL, 0, 0); });
    connect(ui2->acEditNotes, &QAction::triggered, this, [this] { SendWindowMessage(this, DEM_NOTES); });
    connect(ui2->acViewCalc, &QAction::triggered, this, [this] { SendToMainWindow(DEM_CALCULATOR); });
    connect(ui2->acViewInputGuide, &QAction::triggered, this, &TfrmDataEntryControl::acViewInputGuideExecute);
    // setChecked does not emit triggered, so setting the initial tick neither saves the setting
    // nor sends WM_SHOWGUIDE.
    ui2->acViewInputGuide->setChecked(ShowInputGuide());
    createMenus();
}

// Defined here because deleting ui2 needs the complete Ui class, which this source includes.
TfrmDataEntryControl::~TfrmDataEntryControl() = default;

void TfrmDataEntryControl::createMenus()
{
    // The menus have no parent and are owned by their unique_ptr. They do not own the actions
    // added to them.
    mnuEdit = std::make_unique<QMenu>(DataEntryTexts::kMnuEdit);
    mnuEdit->addAction(ui2->acEditUndo);
    mnuEdit->addSeparator();
    mnuEdit->addAction(ui2->acEditCut);
    mnuEdit->addAction(ui2->acEditCopy);
    mnuEdit->addAction(ui2->acEditPaste);
    mnuEdit->addAction(ui2->acEditRepeatLastNumber);
    mnuEdit->addSeparator();
    mnuEdit->addAction(ui2->acEditDeleteLine);
    mnuEdit->addAction(ui2->acEditInsertLine);
    mnuEdit->addSeparator();
    mnuEdit->addAction(ui2->acEditDetail);
    mnuEdit->addAction(ui2->acEditNotes);
    mnuView = std::make_unique<QMenu>(DataEntryTexts::kMnuView);
    mnuView->addAction(ui2->acViewInputGuide);
    mnuView->addSeparator();
    mnuView->addAction(ui2->acViewCalc);
    mnuView->addAction(ui2->acViewLoanCalculator);
}

QList<QAction*> TfrmDataEntryControl::GetActionList()
{
    return {ui2->acEditCopy,
            ui2->acEditPaste,
            ui2->acEditUndo,
            ui2->acEditCut,
            ui2->acEditRepeatLastNumber,
            ui2->acEditDeleteLine,
            ui2->acEditInsertLine,
            ui2->acEditDetail,
            ui2->acEditNotes,
            ui2->acPreview,
            ui2->acViewCalc,
            ui2->acViewInputGuide,
            ui2->acViewLoanCalculator};
}

QAction* TfrmDataEntryControl::Action(const QString& name) const
{
    // The search covers all descendants, not just direct children, and gives nullptr when no
    // action has that name.
    return findChild<QAction*>(name);
}

void TfrmDataEntryControl::performOnFocus(const char* slot)
{
    // The standard edit commands act on the control that has the focus.
    if (QWidget* focus = QApplication::focusWidget())
        QMetaObject::invokeMethod(focus, slot);
}

bool TfrmDataEntryControl::Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID)
{
    // A null LocalData keeps the module already set, and a new one is in place before the logic
    // runs.
    if (LocalData)
        FModule = LocalData;
    return FLogic->Execute(sUniqueID, JumpReturnMsgID);
}

void TfrmDataEntryControl::CreateGuideClass()
{
    FLogic->CreateInputGuide();
}

void TfrmDataEntryControl::FocusPage(HostPage* Page)
{
    TfrmDataEntryChild* page = PageWidget(Page);
    if (!page || !isVisible() || !page->isVisible())
        return;
    // The page is focused first, so it keeps the focus when it names no main control.
    page->setFocus();
    if (QWidget* main = page->GetMainControl())
        main->setFocus();
}

void TfrmDataEntryControl::acViewInputGuideExecute(bool checked)
{
    // Without program settings the choice is not stored, but the guide is still shown or hidden by
    // the message below.
    if (CurrentProgramSettings) {
        CurrentProgramSettings->ShowInputGuide = checked;
        CurrentProgramSettings->SetLocalSettingAsInteger(QStringLiteral("ShowInputGuide"), checked ? 1 : 0);
    }
    SendWindowMessage(this, WM_SHOWGUIDE, checked ? 1 : 0);
}

void TfrmDataEntryControl::WMSyncViewMenuShowGuide(qintptr WParam)
{
    // Only 1 and 0 change the tick. As setChecked does not emit triggered, syncing the menu sends
    // no new WM_SHOWGUIDE.
    if (WParam == 1)
        ui2->acViewInputGuide->setChecked(true);
    else if (WParam == 0)
        ui2->acViewInputGuide->setChecked(false);
}

bool TfrmDataEntryControl::HandleWindowMessage(int Message, qintptr WParam, qintptr LParam)
{
    if (Message == WM_SYNCVIEWMENUSHOWGUIDE) {
        WMSyncViewMenuShowGuide(WParam);
        return true;
    }
    if (Message == WM_PASTE) {
        performOnFocus("paste");
        return true;
    }
    return TfrmCustomControl::HandleWindowMessage(Message, WParam, LParam);
}
