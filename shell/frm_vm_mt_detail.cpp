/*
 * Builds the pop-up menu shared by the section panes and ties it, with the window's buttons, to
 * the commands of a section handler. This takes two steps: the constructor makes the bare menu,
 * then AfterConstruction makes the handler, binds the commands and fills the pane. The window must
 * outlive the pane, which holds it by reference.
 */
#include "shell/frm_vm_mt_detail.h"

#include <QMenu>

#include "platform/text/delphi_text.h"
#include "shell/frm_main_tabs.h"
#include "shell/main_tabs_site.h"

TfrmVmMTDetail::TfrmVmMTDetail(TfrmMainTabs& Owner) : QWidget(nullptr), FOwner(Owner)
{
    setObjectName(QStringLiteral("frmVmMTDetail"));
    pmSelection = new QMenu(this);
    pmSelection->setObjectName(QStringLiteral("pmSelection"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = pmSelection->addAction(LdTranslate(caption));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    mnuOpen = item("mnuOpen", kActionOpen);
    pmSelection->setDefaultAction(mnuOpen);
    mnuNew = item("mnuNew", kActionNew);
    pmSelection->addSeparator();
    mnuPrint = item("mnuPrint", kMenuPrintPreview);
    // Both print entries start hidden and nothing in this class shows them again.
    mnuPrint->setVisible(false);
    mnuPrintInput = item("mnuPrintInput", kMenuPrintInput);
    mnuPrintInput->setVisible(false);
    pmSelection->addSeparator();
    mnuDelete = item("mnuDelete", kActionDelete);
    mnuRename = item("mnuRename", kMenuRename);
    pmSelection->addSeparator();
    mnuLock = item("mnuLock", kMenuLock);
    mnuUnlock = item("mnuUnlock", kMenuUnlock);
}

TfrmVmMTDetail::~TfrmVmMTDetail()
{
    // The handler goes first: its commands are bound to this pane's menu
    // and the window's buttons.
    FActionHandler.reset();
}

TVmLocalDatabaseFile* TfrmVmMTDetail::VmDatabase() const
{
    return FOwner.VmDbConn();
}

void TfrmVmMTDetail::AfterConstruction()
{
    // CreateActionHandler is virtual, and a call from the base constructor would reach only the
    // base version, which returns null. This is why the handler is made in a separate step.
    FActionHandler = CreateActionHandler();
    // A pane type without a handler ends here: its menu entries stay unbound and the lock entries
    // stay visible.
    if (!FActionHandler)
        return;
    FActionHandler->SetDECMaxHeight(FOwner.Site().MainWorkAreaHeight());
    FActionHandler->SetDECMaxWidth(FOwner.Site().MainWorkAreaWidth());

    TVmMainTabsAction* open = FActionHandler->FindActionByType(mtaOpen);
    TVmMainTabsAction* create = FActionHandler->FindActionByType(mtaNew);
    TVmMainTabsAction* remove = FActionHandler->FindActionByType(mtaDelete);
    // Button and menu entry receive the same action object, so each pair stands for one command.
    FOwner.AssignButtonProperties(FOwner.btnOpen(), open);
    FOwner.AssignPopupMenuProperties(mnuOpen, open);
    FOwner.AssignButtonProperties(FOwner.btnNew(), create);
    FOwner.AssignPopupMenuProperties(mnuNew, create);
    FOwner.AssignButtonProperties(FOwner.btnDelete(), remove);
    FOwner.AssignPopupMenuProperties(mnuDelete, remove);
    FOwner.AssignPopupMenuProperties(mnuRename, FActionHandler->FindActionByType(mtaRename));
    mnuLock->setVisible(false);
    mnuUnlock->setVisible(false);

    // Filling comes last, when the handler has its size limits and its commands are bound.
    FActionHandler->FillListView();
}
