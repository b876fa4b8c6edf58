/*
 * Connects a section's commands to the pane's list, the dialogs and the report windows. The
 * constructor builds the actions, and each of the four base commands first checks the selection
 * and whether its dialog class is set. Open and New both end in OpenReportHost, while Delete and
 * Rename leave the work to their dialogs. The list and the dialog classes are optional, and a
 * command that lacks one it needs does nothing. Sub-item 0 of a row holds the item's id.
 */
#include "shell/main_tabs_action_handler.h"

#include "dataentry/vm_custom_de_control.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/frm_main_tabs_del_parent.h"
#include "shell/frm_main_tabs_new_parent.h"
#include "shell/frm_main_tabs_ren_parent.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_site.h"
#include "shell/main_tabs_texts.h"

TVmMainTabsAction::TVmMainTabsAction(QObject* parent) : QAction(parent)
{
    // A click and a direct call of Execute take the same path, so replacing OnExecute changes
    // both.
    connect(this, &QAction::triggered, this, [this] { Execute(); });
}

void TVmMainTabsAction::Execute()
{
    if (OnExecute)
        OnExecute();
}

TVmMainTabsAction* TVmMainTabsActionList::Add(std::unique_ptr<TVmMainTabsAction> Action)
{
    // The list owns the actions. The returned pointer stays valid as the vector grows, because
    // only the unique_ptrs move, not the actions they hold.
    m_actions.push_back(std::move(Action));
    return m_actions.back().get();
}

TVmMainTabsAction* TVmMainTabsActionList::FindActionByType(TVmMainTabsActionType VmActionType) const
{
    for (const auto& action : m_actions) {
        if (action->ActionType == VmActionType)
            return action.get();
    }
    return nullptr;
}

TVmCustomMainTabsActionHandler::TVmCustomMainTabsActionHandler(MainTabsSite& Site, TVmLocalDatabaseFile* Database,
                                                               const QString& SectionDesc, MainTabsListView* ListView,
                                                               QLabel* RTFStyleLockLabel)
    : FVmDbConn(Database),
      FListView(ListView),
      FLockLabel(RTFStyleLockLabel),
      FSectionDescription(SectionDesc),
      FSite(Site)
{
    // One row for each command. Import and Export have no method, so their OnExecute stays empty
    // and they run nothing until a section sets it.
    const struct
    {
        TVmMainTabsActionType type;
        const QString& caption;
        int image;
        void (TVmCustomMainTabsActionHandler::*run)();
    } actions[] = {
        {mtaOpen, kActionOpen, MainTabsImage::Open, &TVmCustomMainTabsActionHandler::OpenSelectedItem},
        {mtaNew, kActionNew, MainTabsImage::None, &TVmCustomMainTabsActionHandler::NewItem},
        {mtaDelete, kActionDelete, MainTabsImage::Delete, &TVmCustomMainTabsActionHandler::DeleteSelectedItem},
        {mtaRename, kActionRename, MainTabsImage::None, &TVmCustomMainTabsActionHandler::RenameSelectedItem},
        {mtaImport, kActionImport, MainTabsImage::Import, nullptr},
        {mtaExport, kActionExport, MainTabsImage::Export, nullptr},
    };
    for (const auto& a : actions) {
        auto action = std::make_unique<TVmMainTabsAction>();
        action->ActionType = a.type;
        action->setText(LdTranslate(a.caption));
        action->ImageIndex = a.image;
        // Capturing this is sound because the handler owns the actions and cannot be copied, so
        // the pointer keeps naming the right object.
        if (a.run)
            action->OnExecute = [this, run = a.run] { (this->*run)(); };
        FActionList.Add(std::move(action));
    }
}

TVmCustomMainTabsActionHandler::~TVmCustomMainTabsActionHandler() = default;

bool TVmCustomMainTabsActionHandler::OkToOpen(const QString&)
{
    if (FVmDbConn && FVmDbConn->GetFarmCount() > 0)
        return true;
    FSite.Messages().information(LdTranslate(kDatabaseIsEmpty));
    return false;
}

TfrmVmCustomDEControl* TVmCustomMainTabsActionHandler::GetDataEntryControl()
{
    if (!FDEControlClass)
        throw Exception(kNoReportHostClass);
    return FDEControlClass(FSite.MainForm(), FDECMaxHeight, FDECMaxWidth, FVmDbConn);
}

TVmMainTabsAction* TVmCustomMainTabsActionHandler::FindActionByType(TVmMainTabsActionType VmActionType) const
{
    return FActionList.FindActionByType(VmActionType);
}

void TVmCustomMainTabsActionHandler::ExecuteActionByType(TVmMainTabsActionType VmActionType)
{
    if (TVmMainTabsAction* action = FindActionByType(VmActionType))
        action->Execute();
}

void TVmCustomMainTabsActionHandler::AddListItem(int ImageIndex, int Index, const QStringList& Values)
{
    if (FListView && !Values.isEmpty())
        FListView->InsertItem(Index, ImageIndex, Values);
}

TfrmVmCustomDEControl*
TVmCustomMainTabsActionHandler::OpenReportHost(const QString& Id, const QString& Caption,
                                               const std::function<void(TfrmVmCustomDEControl&)>& Prepare)
{
    // A section's factory may answer nullptr; the caller then gets nullptr and nothing has been
    // added to the main window.
    TfrmVmCustomDEControl* host = GetDataEntryControl();
    if (!host)
        return nullptr;
    FSite.AddChildWindow(host);
    FSite.AssignChildToolbars(host->GetToolbarList());
    host->setWindowTitle(host->windowTitle() + QLatin1Char(' ') + Caption);
    host->SetReadOnly(false);
    // Runs after the title and the writable state are set, so Prepare can override them, and
    // before Execute, so its changes are in place when the host starts on the id.
    if (Prepare)
        Prepare(*host);
    host->Execute(Id, nullptr, 0);
    return host;
}

int TVmCustomMainTabsActionHandler::SelectedItemRow() const
{
    // No selection and a multiple selection both give -1, so Delete and Rename act on exactly one
    // item.
    if (!FListView || FListView->SelectedCount() != 1)
        return -1;
    const int row = FListView->ItemIndex();
    return row >= kFirstItemRow ? row : -1;
}

void TVmCustomMainTabsActionHandler::OpenSelectedItem()
{
    if (!FListView || FListView->SelectedCount() != 1)
        return;
    // Exactly one row is selected at this point, so the index is 0 or 1 here. New is run through
    // its action, so a section's replacement for it is respected.
    if (FListView->ItemIndex() < kFirstItemRow) {
        ExecuteActionByType(mtaNew);
        return;
    }
    const QString id = FListView->SubItem(FListView->FocusedRow(), 0);
    const QString caption = FListView->Caption(FListView->ItemIndex()).trimmed();
    if (!OkToOpen(id))
        return;
    OpenReportHost(id, caption);
}

void TVmCustomMainTabsActionHandler::NewItem()
{
    // OkToCreateNew comes last, so a section is asked only when there is a list and a dialog to
    // show.
    if (!FListView || !FfrmAskNewClass || !OkToCreateNew())
        return;
    QString newUniqueId;
    QString description;
    bool created = false;
    {
        // The inner block destroys the dialog before the report window opens, so the description
        // has to be copied out first.
        std::unique_ptr<TfrmMainTabsNewParent> dialog = FfrmAskNewClass(FSite.MainForm());
        // The fourth argument is true only when row 0 is the first selected row; row 1, an item
        // row or no selection (-1) gives false.
        created = dialog->Execute(FSectionDescription, FVmDbConn, FListView, FListView->ItemIndex() == 0, newUniqueId);
        description = dialog->GetDescription();
    }
    if (created)
        OpenReportHost(newUniqueId, description);
}

void TVmCustomMainTabsActionHandler::DeleteSelectedItem()
{
    const int row = SelectedItemRow();
    // The row test must come first: SelectedItemRow answers -1 without a list, which keeps the
    // SubItem call from using a null pointer. A row with an empty id is refused too.
    if (row < 0 || FListView->SubItem(row, 0).isEmpty() || !FfrmAskDelClass)
        return;
    // Example: two "new" rows and one item make 3. After the delete the count is 2, equal to
    // kFirstItemRow, so row 1 is removed and one row stays. If the dialog deletes nothing the
    // count is still 3 and the rows are kept.
    const int countBefore = FListView->Count();
    {
        std::unique_ptr<TfrmMainTabsDelParent> dialog = FfrmAskDelClass(FSite.MainForm());
        dialog->Execute(FVmDbConn, FSectionDescription, FListView);
    }
    // The last item went: its "new" row no longer has anything to copy.
    if (countBefore > kFirstItemRow && FListView->Count() == kFirstItemRow)
        FListView->DeleteItem(1);
}

void TVmCustomMainTabsActionHandler::RenameSelectedItem()
{
    const int row = SelectedItemRow();
    // The same guards as in DeleteSelectedItem, in the same order, for the same reason.
    if (row < 0 || FListView->SubItem(row, 0).isEmpty() || !FfrmAskRenClass)
        return;
    std::unique_ptr<TfrmMainTabsRenParent> dialog = FfrmAskRenClass(FSite.MainForm());
    dialog->Execute(FVmDbConn, FSectionDescription, FListView);
}
