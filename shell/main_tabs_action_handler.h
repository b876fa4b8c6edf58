// The section handler of a database window pane: it owns the section's
// commands (Open, New, Delete, Rename, Import, Export), fills the pane's
// item list and opens an item in the section's report option window, a
// child window of the main window with its tool bars docked there.  Report
// sections derive from it, replace Open and disable what they do not offer:
//
//     class TMTAMyReports : public TVmCustomMainTabsActionHandler {
//     public:
//         TMTAMyReports(MainTabsSite& site, TVmLocalDatabaseFile* db, MainTabsListView* list)
//             : TVmCustomMainTabsActionHandler(site, db, "Reports", list, nullptr)
//         {
//             SetDEControlClass(site.Sections().ReportHost("TMyRepDEControl"));
//             FindActionByType(mtaOpen)->OnExecute = [this] { ... };
//             for (auto type : {mtaNew, mtaDelete, mtaRename}) FindActionByType(type)->setEnabled(false);
//         }
//         void FillListView() override { ... AddListItem(0, -1, {caption, id, ""}); }
//     };
//
// Rows 0 and 1 of a list belong to the section's "new" rows: Open on them
// runs New.  Items shown with the locked image can be neither deleted nor
// renamed through the framework's dialogs.
#pragma once

#include <QAction>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "shell/main_tabs_codes.h"
#include "shell/section_registry.h"

class MainTabsListView;
class MainTabsSite;
class QLabel;
class TfrmMainTabsDelParent;
class TfrmMainTabsNewParent;
class TfrmMainTabsRenParent;
class TfrmVmCustomDEControl;
class TVmLocalDatabaseFile;

// A section command: caption, image, enabled state and what it runs.
class TVmMainTabsAction : public QAction
{
    Q_OBJECT

public:
    explicit TVmMainTabsAction(QObject* parent = nullptr);

    TVmMainTabsActionType ActionType = mtaNone;
    int ImageIndex = MainTabsImage::None;
    // Empty: the command runs nothing.
    std::function<void()> OnExecute;
    // Runs OnExecute when there is one.
    void Execute();
};

class TVmMainTabsActionList
{
public:
    TVmMainTabsAction* Add(std::unique_ptr<TVmMainTabsAction> Action);
    // The first action of that type; nullptr when none.
    TVmMainTabsAction* FindActionByType(TVmMainTabsActionType VmActionType) const;
    int Count() const { return int(m_actions.size()); }
    TVmMainTabsAction* Action(int Index) const { return m_actions.at(size_t(Index)).get(); }

private:
    std::vector<std::unique_ptr<TVmMainTabsAction>> m_actions;
};

// The dialogs a section may give New, Delete and Rename (made with the main
// window as owner).
using TNewDialogClass = std::function<std::unique_ptr<TfrmMainTabsNewParent>(QWidget* Owner)>;
using TDelDialogClass = std::function<std::unique_ptr<TfrmMainTabsDelParent>(QWidget* Owner)>;
using TRenDialogClass = std::function<std::unique_ptr<TfrmMainTabsRenParent>(QWidget* Owner)>;

class TVmCustomMainTabsActionHandler
{
public:
    // The list and the lock label belong to the pane and may be nullptr.
    TVmCustomMainTabsActionHandler(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                                   MainTabsListView* ListView, QLabel* RTFStyleLockLabel);
    virtual ~TVmCustomMainTabsActionHandler();
    TVmCustomMainTabsActionHandler(const TVmCustomMainTabsActionHandler&) = delete;
    TVmCustomMainTabsActionHandler& operator=(const TVmCustomMainTabsActionHandler&) = delete;

    // True when the database holds a farm; otherwise says the database is
    // empty and answers False.
    virtual bool OkToOpen(const QString& ItemId);
    // Asked before the New dialog.
    virtual bool OkToCreateNew() { return true; }
    virtual void FillListView() { }
    virtual void FillTreeView() { }
    // A new report option window of the section's class, owned by the main
    // window and sized to its work area.  Without a class this is a
    // programming error: raises Exception("DataEntryControl class is not
    // assigned.").
    virtual TfrmVmCustomDEControl* GetDataEntryControl();

    void SetDEControlClass(TDEControlClass AClass) { FDEControlClass = std::move(AClass); }
    bool HasDEControlClass() const { return bool(FDEControlClass); }
    void SetAskNewClass(TNewDialogClass AClass) { FfrmAskNewClass = std::move(AClass); }
    void SetAskDelClass(TDelDialogClass AClass) { FfrmAskDelClass = std::move(AClass); }
    void SetAskRenClass(TRenDialogClass AClass) { FfrmAskRenClass = std::move(AClass); }

    TVmMainTabsAction* FindActionByType(TVmMainTabsActionType VmActionType) const;
    // Runs the action of that type, when there is one with something to run.
    void ExecuteActionByType(TVmMainTabsActionType VmActionType);
    // Inserts a list row at Index (-1 appends): Values[0] is the caption, the
    // rest the sub-items.  Nothing without a list.
    void AddListItem(int ImageIndex, int Index, const QStringList& Values);

    // ---- the base commands
    void OpenSelectedItem();
    void NewItem();
    void DeleteSelectedItem();
    void RenameSelectedItem();

    int DECMaxHeight() const { return FDECMaxHeight; }
    void SetDECMaxHeight(int Value) { FDECMaxHeight = Value; }
    int DECMaxWidth() const { return FDECMaxWidth; }
    void SetDECMaxWidth(int Value) { FDECMaxWidth = Value; }
    const QString& SectionDescription() const { return FSectionDescription; }
    MainTabsListView* ListView() const { return FListView; }
    QLabel* LockLabel() const { return FLockLabel; }
    TVmLocalDatabaseFile* Database() const { return FVmDbConn; }
    MainTabsSite& Site() const { return FSite; }
    const TVmMainTabsActionList& ActionList() const { return FActionList; }

protected:
    // The common end of Open and New: a report option window shown as a
    // child of the main window with its tool bars docked, " " + Caption
    // after its caption, writable, adjusted by Prepare, and run on Id.
    TfrmVmCustomDEControl* OpenReportHost(const QString& Id, const QString& Caption,
                                          const std::function<void(TfrmVmCustomDEControl&)>& Prepare = {});
    // The single selected row above the "new" rows; -1 otherwise.
    int SelectedItemRow() const;

    int FDECMaxHeight = 0;
    int FDECMaxWidth = 0;
    TDEControlClass FDEControlClass;
    TNewDialogClass FfrmAskNewClass;
    TDelDialogClass FfrmAskDelClass;
    TRenDialogClass FfrmAskRenClass;
    TVmMainTabsActionList FActionList;
    TVmLocalDatabaseFile* FVmDbConn;
    MainTabsListView* FListView;
    QLabel* FLockLabel;
    QString FSectionDescription;

private:
    MainTabsSite& FSite;
};
