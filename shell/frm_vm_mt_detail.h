// The base of every section pane of the database window.  A pane makes its
// section handler, binds the window's Open, New and Delete buttons and its
// own pop-up menu to the handler's commands, and lets the handler fill it.
// Its class functions (static: AllowAccess, ImageIndex, Title) describe the
// section to the window before any pane exists; a pane type hides those it
// answers differently.
//
//     class TfrmMTDetailMyReports : public TfrmMTDetailListView {
//         Q_OBJECT
//     public:
//         using TfrmMTDetailListView::TfrmMTDetailListView;
//         static int ImageIndex() { return 0; }
//         static QString Title(TVmLocalDatabaseFile*) { return "Reports|My Reports"; }
//     protected:
//         std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override { ... }
//     };
//     registry.Register(slot, PaneClassOf<TfrmMTDetailMyReports>());
//
// The window makes panes through their pane class, which runs
// AfterConstruction once the pane is built.
#pragma once

#include <QWidget>
#include <memory>

#include "shell/main_tabs_action_handler.h"
#include "shell/main_tabs_texts.h"

class QMenu;
class TfrmMainTabs;

class TfrmVmMTDetail : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmVmMTDetail(TfrmMainTabs& Owner);
    ~TfrmVmMTDetail() override;

    static bool AllowAccess(TVmLocalDatabaseFile*) { return true; }
    static int ImageIndex() { return MainTabsImage::None; }
    static QString Title(TVmLocalDatabaseFile*) { return kUntitledPane; }

    // Makes the handler, gives it the work area's size, binds the commands
    // and fills the pane.
    virtual void AfterConstruction();
    // Shows what changed meanwhile (another window may have changed the
    // section's items).
    virtual void RefreshForm() { }

    TVmLocalDatabaseFile* VmDatabase() const;
    TVmCustomMainTabsActionHandler* ActionHandler() const { return FActionHandler.get(); }
    TfrmMainTabs& MainTabs() const { return FOwner; }

    QMenu* pmSelection;
    QAction* mnuOpen;
    QAction* mnuNew;
    QAction* mnuPrint;
    QAction* mnuPrintInput;
    QAction* mnuDelete;
    QAction* mnuRename;
    QAction* mnuLock;
    QAction* mnuUnlock;

protected:
    virtual std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() { return nullptr; }

    std::unique_ptr<TVmCustomMainTabsActionHandler> FActionHandler;

private:
    TfrmMainTabs& FOwner;
};
