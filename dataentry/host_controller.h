// The rules of a host window, apart from its widgets: the guide of pages
// in categories, which page is current, moving with Next, Previous and the
// guide, jumps to other windows, the modified mark, saving, the close query
// with its Save / Abort / Cancel choice, and the routing of record messages
// to the current page.
//
//     HostController logic(view);                 // view: the host window
//     logic.SetDataEntry(true);                   // an editing host
//     logic.Execute(id, jumpMessage);             // load, build the guide, show the start page
//     logic.MoveNext();  logic.GuideClick(3);
//     logic.MarkModified();                       // caption gets " [modified]"
//     bool mayClose = logic.CloseQuery();         // asks the user when modified
//
// Positions are guide positions (0-based) over the visible page
// definitions of the guide list.  Pages are created on first visit and
// hidden, not freed, when left.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "dataentry/data_entry_codes.h"
#include "dataentry/guide_list.h"
#include "dataentry/host_page.h"
#include "dataentry/host_view.h"

struct TJumpFormRecord
{
    TFormClass FormClass = nullptr;
    QString sFormName;
    int iMessage = 0;
};

struct GuideCategory
{
    QString Caption;
    QColor Color;
    QColor GradientColor;
    bool Expanded = true;
};

struct GuideButton
{
    QString Caption; // as shown: every "&" of the title doubled
    int Category = -1;
};

class HostController
{
public:
    explicit HostController(HostView& view);
    ~HostController();
    HostController(const HostController&) = delete;
    HostController& operator=(const HostController&) = delete;

    // An editing host: creates its pages on demand, saves, asks before it
    // closes, auto-saves when a page is left.
    void SetDataEntry(bool value) { FDataEntry = value; }
    bool DataEntry() const { return FDataEntry; }

    // ---- guide list and categories
    int AddCategory(const QString& sCaption, const QColor& Color, const QColor& GradientColor);
    const std::vector<GuideCategory>& Categories() const { return FCategories; }
    void SetCategoryExpanded(int category, bool expanded);
    void ClearCategories();
    // Replaces the guide list (the data-entry hosts' CreateGuideClass).
    void SetGuideList(std::unique_ptr<TGuideList> list);
    // A new input guide of the host's guide type and return item.
    void CreateInputGuide();
    TGuideList* GuideList() const { return FGuide.get(); }
    int GuideType() const { return FGuideType; }
    void SetGuideType(int value) { FGuideType = value; }
    const QString& ReturnItem() const { return FsReturnItem; }
    // Closing a host with a return name closes only that host.
    void SetReturnName(const QString& sReturn) { FsReturnItem = sReturn; }

    // ---- buttons (guide order) and their display order per category
    int ButtonCount() const { return int(FButtons.size()); }
    const GuideButton* Button(int position) const;
    // The buttons of a category in the order they are shown.
    QList<int> CategoryButtons(int category) const;
    int SelectedButton() const { return FSelected; }

    // ---- pages
    int MaxForms() const { return FiMaxForms; }
    int CurrentFormNumber() const { return FiFormNum; }
    // The guide position without showing another page (hosts whose entries
    // all show one page, scrolled to another place).
    void SetCurrentFormNumber(int value) { FiFormNum = value; }
    HostPage* ActiveChildForm() const { return FfrmCurrent; }
    // The page in a slot, nullptr when not created.
    HostPage* PageAt(int index) const;
    int SlotCount() const { return int(FlstAllForms.size()); }
    // The data-entry hosts' GetChildForm: creates the page of the slot
    // when needed (with please-wait), hands it the scroll ranges and menu
    // state; nullptr for a negative index or a definition without a class.
    HostPage* CreateChildForm(int Index);
    int GetStartFormNum() const;

    // ---- building and showing
    bool Execute(const QString& sUniqueID, int JumpReturnMsgID);
    void InitFormControl(int DefaultStartFormNumber);
    void ShowChildForm(bool SetFocus);
    void CloseChildForm();
    void FocusCurrentForm();
    void UpdateGuideState();
    void UpdatePageCaption();
    bool NextEnabled() const { return FNextEnabled; }
    bool PrevEnabled() const { return FPrevEnabled; }

    // ---- navigation
    void MoveNext();
    void MovePrev();
    void GuideClick(int position);
    void MoveToFormInGuide(int iFormNum);
    bool ButtonClickMoveForm() const { return FButtonClickMoveForm; }

    // ---- guide maintenance
    void SetFormName(int iFormNum, const QString& sNewTitle);
    QString GetFormNameFromGuide(int iFormNum) const;
    QString GetChildFormCaption() const;
    QString GetChildFormClassName() const;
    void AddFormNameToGuide(int iFormNum, const QString& sFormTitle, bool bAddToAllFormList, int Category,
                            int InsertIndex);
    void DeleteFormNameFromGuide(int iFormNum);
    void HideFormInList(TFormClass FormClass, const QString& strRecGuid);
    void ShowFormInList(TFormClass FormClass, int Category, const QString& strRecGuid, int InsertIndex);
    void DuplicateChildForm(bool bDupChildren, const QString& sNewTitle, const QString& strRecGuid);
    void DeleteForm(int iGuideIndex, int iFormIndex);
    void DestroyOneForm(int FormIndex);
    void FreeChildForm(int iFormNum) { DestroyOneForm(iFormNum); }
    void DestroySetOfForms(const QList<TFormClass>& ChildForms);
    void SetDeletingMany(bool value) { FDeletingMany = value; }
    void SetJumpFormInfo(TFormClass clsJumpForm, const QString& sItemName, int iJumpMsg);
    const std::vector<TJumpFormRecord>& Jumps() const { return FlstJumpFormClass; }
    int ReturnButtonMessage() const { return FReturnButtonMessage; }
    // The diagnostic listing of definitions, pages and buttons (also
    // written to the debug log).
    QStringList DumpFormInfo(const QString& sMsg) const;

    // ---- jumps from another window
    bool OkToJump();
    void ReturnFromJump();

    // ---- modified mark, saving, closing
    bool Modified() const { return FModified; }
    void MarkModified();
    void ClearModifiedMark();
    void SetMenuState();
    int MenuState() const { return FMenuState; }
    void SetMenuStateValue(int state) { FMenuState = state; }
    bool SaveData(bool SavingOnPreview);
    void AfterCloseChildForm();
    // The form's close query; False keeps the host open.
    bool CloseQuery();
    // The host's own close query and the page's.
    bool BeforeCloseQuery();
    void BeforeShow();
    void AfterShow();
    void BeforeClose();
    bool SavingOnClose() const { return FSavingOnClose; }

    // ---- messages
    // Handles a message sent or performed on the host; False when it is
    // not one of the host's.
    bool HandleMessage(int Message, qintptr WParam, qintptr LParam);
    int JumpReturnMessage() const { return FJumpReturnMessage; }
    const QString& UniqueID() const { return FsUniqueID; }
    int LastPreviewPosition() const { return FiLastPreviewPosition; }
    void SetLastPreviewPosition(int value) { FiLastPreviewPosition = value; }

    // Releases every page (the host is going).
    void ReleaseAllPages();

private:
    void buildGuide(int DefaultStartFormNumber);
    void select(int position);
    void releaseSlot(int index);
    int insertButton(int position, const QString& caption, int category, int insertIndex);
    void removeButton(int position);
    void closeCurrentForNavigation();
    void moveBy(int step);

    HostView& FView;
    bool FDataEntry = false;
    std::unique_ptr<TGuideList> FGuide;
    std::vector<GuideCategory> FCategories;
    std::vector<GuideButton> FButtons;
    std::vector<std::vector<int>> FCategoryOrder; // per category: button ids in display order
    std::vector<int> FButtonIds;                  // per guide position: its id
    int FNextButtonId = 0;
    int FSelected = -1;
    std::vector<HostPage*> FlstAllForms;
    HostPage* FfrmCurrent = nullptr;
    int FiMaxForms = 0;
    int FiFormNum = 0;
    int FGuideType = 0;
    QString FsReturnItem;
    std::vector<TJumpFormRecord> FlstJumpFormClass;
    int FReturnButtonMessage = 1727;
    bool FButtonClickMoveForm = false;
    bool FModified = false;
    bool FNextEnabled = false;
    bool FPrevEnabled = false;
    int FJumpReturnMessage = 0;
    QString FsUniqueID;
    int FMenuState = 0;
    bool FDeletingMany = false;
    int FiLastPreviewPosition = -1;
    bool FSavingOnClose = false;
};

// The Edit commands a page's menu sets leave enabled: for codes 1 to 4, the
// enabled set switches actions on, then the disabled set switches them off;
// codes in neither keep their state.
void ApplyPageMenuCodes(const QSet<int>& Enabled, const QSet<int>& Disabled, QHash<int, bool>& ActionStates);
