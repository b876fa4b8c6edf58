/*
 * Runs a host window that shows one page at a time, chosen from a guide of buttons, and reaches
 * the window itself through HostView. Execute loads the data, builds the guide and shows the start
 * page; MoveNext, MovePrev and GuideClick then ask the current page for leave, close it and show
 * another. FiFormNum, the buttons, the page slots and the visible definitions of FGuide are meant
 * to share one index, so whatever inserts or removes in one has to do so in the others. FModified
 * carries the unsaved state through saving, jumping and closing.
 */
#include "dataentry/host_controller.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <algorithm>

#include "dataentry/data_entry_texts.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/window_messages.h"

// Starting at info level keeps debug lines out of the log until logging rules enable them.
// DumpFormInfo returns its lines either way.
Q_LOGGING_CATEGORY(lcDataEntry, "velmorqvn.dataentry", QtInfoMsg)

namespace {
// Doubles each ampersand so that a button shows it instead of taking it as a shortcut mark: "Cows
// & Calves" becomes "Cows && Calves".
QString shownCaption(const QString& title)
{
    QString caption = title;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The way back from shownCaption, for text that is shown without shortcut marks.
QString headerOf(const QString& caption)
{
    QString header = caption;
    return header.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
} // namespace

// The disabling pass runs second, so a code in both sets ends up disabled. A code in neither set
// keeps the state it had, and codes outside mcDetail to mcInsertLine are ignored.
void ApplyPageMenuCodes(const QSet<int>& Enabled, const QSet<int>& Disabled, QHash<int, bool>& ActionStates)
{
    for (int code = mcDetail; code <= mcInsertLine; ++code) {
        if (Enabled.contains(code))
            ActionStates[code] = true;
    }
    for (int code = mcDetail; code <= mcInsertLine; ++code) {
        if (Disabled.contains(code))
            ActionStates[code] = false;
    }
}

HostController::HostController(HostView& view) : FView(view)
{ }

HostController::~HostController() = default;

// ---- categories and guide

int HostController::AddCategory(const QString& sCaption, const QColor& Color, const QColor& GradientColor)
{
    FCategories.push_back(GuideCategory{sCaption, Color, GradientColor, true});
    // FCategoryOrder has one entry per category at the same index; the two must grow and be
    // cleared together.
    FCategoryOrder.emplace_back();
    FView.GuideChanged();
    return int(FCategories.size()) - 1;
}

void HostController::SetCategoryExpanded(int category, bool expanded)
{
    if (category < 0 || category >= int(FCategories.size()))
        return;
    // A category of one button stays open: collapsing it would only hide
    // the page the user is on.
    if (!expanded && FCategoryOrder[size_t(category)].size() == 1)
        expanded = true;
    FCategories[size_t(category)].Expanded = expanded;
    // Sent even when the collapse was turned down, so that the view can draw the category open
    // again.
    FView.GuideSelectionChanged();
}

// The buttons go too, since they refer to categories by index. Page slots and FiMaxForms stay;
// buildGuide is the one that resets everything.
void HostController::ClearCategories()
{
    FCategories.clear();
    FCategoryOrder.clear();
    FButtons.clear();
    FButtonIds.clear();
    FSelected = -1;
    FView.GuideChanged();
}

// Takes ownership and destroys the former list, so definition pointers obtained from that one are
// no longer valid.
void HostController::SetGuideList(std::unique_ptr<TGuideList> list)
{
    FGuide = std::move(list);
}

void HostController::CreateInputGuide()
{
    SetGuideList(std::make_unique<TInputGuideList>(FGuideType, FsReturnItem));
}

const GuideButton* HostController::Button(int position) const
{
    return position >= 0 && position < ButtonCount() ? &FButtons[size_t(position)] : nullptr;
}

// Categories remember button ids, because positions shift with every insertion. The ids are turned
// into positions here: order {4, 7} with FButtonIds {4, 9, 7} gives 0 and 2.
QList<int> HostController::CategoryButtons(int category) const
{
    QList<int> positions;
    if (category < 0 || category >= int(FCategoryOrder.size()))
        return positions;
    for (int id : FCategoryOrder[size_t(category)]) {
        const auto it = std::find(FButtonIds.begin(), FButtonIds.end(), id);
        if (it != FButtonIds.end())
            positions << int(it - FButtonIds.begin());
    }
    return positions;
}

// Position is forced into 0 .. count, and the place actually used is returned. An insertIndex
// outside the category's order, such as -1, appends; a button whose category does not exist gets
// no place in any order.
int HostController::insertButton(int position, const QString& caption, int category, int insertIndex)
{
    position = std::clamp(position, 0, ButtonCount());
    const int id = FNextButtonId++;
    FButtons.insert(FButtons.begin() + position, GuideButton{caption, category});
    FButtonIds.insert(FButtonIds.begin() + position, id);
    if (category >= 0 && category < int(FCategoryOrder.size())) {
        auto& order = FCategoryOrder[size_t(category)];
        if (insertIndex < 0 || insertIndex > int(order.size()))
            order.push_back(id);
        else
            order.insert(order.begin() + insertIndex, id);
    }
    // Keeps the selection on the same button: with button 2 selected, an insertion at 2 moves the
    // selection to 3.
    if (FSelected >= position)
        ++FSelected;
    return position;
}

void HostController::removeButton(int position)
{
    if (position < 0 || position >= ButtonCount())
        return;
    // The id is read before the erasures, because it is the only link to the button's place in the
    // category order.
    const int id = FButtonIds[size_t(position)];
    for (auto& order : FCategoryOrder)
        order.erase(std::remove(order.begin(), order.end(), id), order.end());
    FButtons.erase(FButtons.begin() + position);
    FButtonIds.erase(FButtonIds.begin() + position);
    // Removing the selected button leaves nothing selected; with 3 selected, removing 1 makes it
    // 2.
    if (FSelected == position)
        FSelected = -1;
    else if (FSelected > position)
        --FSelected;
}

// Only marks the button and opens its category so that it can be seen; no page changes. A position
// outside the guide clears the selection.
void HostController::select(int position)
{
    FSelected = position >= 0 && position < ButtonCount() ? position : -1;
    if (FSelected >= 0) {
        const int category = FButtons[size_t(FSelected)].Category;
        if (category >= 0 && category < int(FCategories.size()))
            FCategories[size_t(category)].Expanded = true;
    }
    FView.GuideSelectionChanged();
}

// ---- pages

HostPage* HostController::PageAt(int index) const
{
    return index >= 0 && index < SlotCount() ? FlstAllForms[size_t(index)] : nullptr;
}

int HostController::GetStartFormNum() const
{
    return FGuide ? FGuide->GetStartForm() : -1;
}

// Creates a page on the first visit and hands out the same instance afterwards. Index is both the
// slot and the visible position in FGuide. The return item has no class, so it gets no page and
// the answer is nullptr.
HostPage* HostController::CreateChildForm(int Index)
{
    if (Index < 0 || !FGuide)
        return nullptr;
    if (Index >= SlotCount() || !FlstAllForms[size_t(Index)]) {
        const TFormClass cls = FGuide->GetFormClass(Index);
        if (!cls)
            return nullptr;
        FView.ShowPleaseWait();
        const auto hide = qScopeGuard([this] { FView.HidePleaseWait(); });
        HostPage* page = FView.CreatePage(cls, FGuide->GetRecGuidTag(Index));
        // The slots grow only after the page exists, so an exception from CreatePage leaves the
        // list as it was. Slots in between stay null until they are visited.
        if (SlotCount() < Index + 1)
            FlstAllForms.resize(size_t(Index) + 1, nullptr);
        FlstAllForms[size_t(Index)] = page;
    }
    HostPage* page = FlstAllForms[size_t(Index)];
    FView.ApplyPageScrollRanges(page);
    FView.SetChildMenuState(page);
    return page;
}

// Empties the slot but keeps it, so the other pages keep their index; a caller that removes the
// page for good erases the slot afterwards. FfrmCurrent is cleared before the release so that it
// never points to a freed page.
void HostController::releaseSlot(int index)
{
    HostPage* page = PageAt(index);
    if (!page)
        return;
    if (page == FfrmCurrent)
        FfrmCurrent = nullptr;
    FlstAllForms[size_t(index)] = nullptr;
    FView.ReleasePage(page);
}

void HostController::ReleaseAllPages()
{
    for (int i = 0; i < SlotCount(); ++i)
        releaseSlot(i);
    FlstAllForms.clear();
    FfrmCurrent = nullptr;
}

// ---- building and showing

bool HostController::Execute(const QString& sUniqueID, int JumpReturnMsgID)
{
    FsUniqueID = sUniqueID;
    FJumpReturnMessage = JumpReturnMsgID;
    FView.ShowPleaseWait();
    // On a failed load the wait notice and the window are gone before the error is reported, and
    // no guide is built.
    if (!FView.LoadData()) {
        FView.HidePleaseWait();
        FView.CloseWindow();
        FView.Messages().error(LdTranslate(DataEntryTexts::kUnableToLoad));
        return false;
    }
    SetMenuState();
    FView.PerformShowGuide(FView.ShowInputGuide() ? 1 : 0);
    // With -1 the start page is the one the view names in GetStartFormNum.
    InitFormControl(-1);
    FView.AssignModifiedEvent();
    FView.HidePleaseWait();
    return true;
}

void HostController::SetMenuState()
{
    FView.SendToMainWindow(WM_SETMENUPROP, FMenuState);
}

// Rebuilds the guide from nothing. Old pages are released first, and FGuide is read only after
// CreateGuideClass, since the view may set a new list there. Only the start page is created; the
// other slots stay null until CreateChildForm fills them.
void HostController::buildGuide(int DefaultStartFormNumber)
{
    FView.ShowPleaseWait();
    const auto hide = qScopeGuard([this] { FView.HidePleaseWait(); });
    ReleaseAllPages();
    FCategories.clear();
    FCategoryOrder.clear();
    FButtons.clear();
    FButtonIds.clear();
    FSelected = -1;
    FView.CreateGuideClass();
    FiMaxForms = FGuide ? FGuide->GetMaxForms() : 0;
    FiFormNum = DefaultStartFormNumber != -1 ? DefaultStartFormNumber : FView.GetStartFormNum();
    for (int i = 0; i < FiMaxForms; ++i) {
        const PInputGuideItem def = FGuide->GetForm(i);
        // The categories must exist by now: a button whose category is missing gets no place in
        // any order. With -1 the buttons of a category stand in definition order.
        insertButton(i, shownCaption(def->sDesc), def->Category, -1);
    }
    FlstAllForms.assign(size_t(std::max(FiMaxForms, 0)), nullptr);
    HostPage* start = FiFormNum >= 0 && FiFormNum < FiMaxForms ? FView.GetChildForm(FiFormNum) : nullptr;
    FView.GuideChanged();
    select(FiFormNum);
    // Set last, so view calls made during the build find no current page.
    FfrmCurrent = start;
}

void HostController::InitFormControl(int DefaultStartFormNumber)
{
    if (FfrmCurrent) {
        // A page that refuses to close keeps the whole guide as it is; nothing has been released
        // yet.
        if (!FfrmCurrent->BeforeCloseQuery())
            return;
        BeforeClose();
        CloseChildForm();
    }
    buildGuide(DefaultStartFormNumber);
    FView.ResizeHost();
    if (FfrmCurrent) {
        FfrmCurrent->BeforeShow();
        ShowChildForm(true);
    }
    UpdateGuideState();
}

// The caller runs the page's BeforeShow first; this part shows the page, focuses it if asked and
// ends with AfterShow.
void HostController::ShowChildForm(bool SetFocus)
{
    if (!FfrmCurrent)
        return;
    FView.ShowPage(FfrmCurrent);
    if (SetFocus)
        FocusCurrentForm();
    FfrmCurrent->AfterShow();
}

// Hides the page without freeing it: it stays in its slot and remains FfrmCurrent until the caller
// sets another.
void HostController::CloseChildForm()
{
    if (!FfrmCurrent)
        return;
    FView.HidePage(FfrmCurrent);
    FfrmCurrent->AfterClose();
}

void HostController::FocusCurrentForm()
{
    if (FfrmCurrent && FView.IsShowing())
        FView.FocusPage(FfrmCurrent);
}

void HostController::BeforeShow()
{
    if (FfrmCurrent)
        FfrmCurrent->BeforeShow();
}

void HostController::AfterShow()
{
    if (FfrmCurrent)
        FfrmCurrent->AfterShow();
}

void HostController::BeforeClose()
{
    // Skips a page whose BeforeShow has not been done, so the two calls stay paired even when
    // several paths close the same page.
    if (FfrmCurrent && FfrmCurrent->DoneBeforeShow())
        FfrmCurrent->BeforeClose();
}

bool HostController::BeforeCloseQuery()
{
    // The host's own CloseQuery runs first and may ask about unsaved data; if it refuses, the page
    // is not asked here.
    const bool host = CloseQuery();
    return host && (!FfrmCurrent || FfrmCurrent->BeforeCloseQuery());
}

void HostController::UpdateGuideState()
{
    select(FiFormNum);
    if (FGuide)
        FView.SetHelpContext(FGuide->GetHelpIndex(FiFormNum));
    UpdatePageCaption();
    // With 4 pages and start position 1, page 1 allows only next (1 < 3) and page 3 only previous.
    // The return item at 0 lies before the start and is not reached by stepping back.
    FNextEnabled = FiFormNum < FiMaxForms - 1;
    FPrevEnabled = FiFormNum != GetStartFormNum();
    FView.SetNavigation(FNextEnabled, FPrevEnabled);
}

void HostController::UpdatePageCaption()
{
    // The counter is one-based: position 0 of 5 shows 1 and 5. The header follows FSelected, so
    // select has to run before this.
    const QString counter = Format(LdTranslate(DataEntryTexts::kPageCounter), {FiFormNum + 1, FiMaxForms});
    const QString header = FSelected >= 0 ? headerOf(FButtons[size_t(FSelected)].Caption) : QString();
    FView.SetPageTitles(counter, header);
}

// ---- navigation

void HostController::closeCurrentForNavigation()
{
    // The page is hidden before AfterCloseChildForm gets its chance to save automatically.
    CloseChildForm();
    AfterCloseChildForm();
}

void HostController::MoveNext()
{
    if (FiFormNum < FiMaxForms - 1)
        moveBy(1);
}

void HostController::MovePrev()
{
    if (GetStartFormNum() < FiFormNum)
        moveBy(-1);
}

// Leaves the current page and shows its neighbour. The callers check the bounds; this method does
// not.
void HostController::moveBy(int step)
{
    FButtonClickMoveForm = true;
    const auto done = qScopeGuard([this] { FButtonClickMoveForm = false; });
    if (FfrmCurrent) {
        if (!FfrmCurrent->BeforeCloseQuery())
            return;
        BeforeClose();
        // BeforeClose has already run here, so a refusal needs BeforeShow to make the page usable
        // again. The refusal above comes earlier and needs nothing undone.
        if (!FfrmCurrent->CloseQuery()) {
            FfrmCurrent->BeforeShow();
            return;
        }
    }
    FView.LockDrawing();
    // Guards unwind in reverse order: drawing is released and waiting messages are handled while
    // FButtonClickMoveForm is still true.
    const auto unlock = qScopeGuard([this] {
        FView.UnlockDrawing();
        FView.ProcessPendingMessages();
    });
    closeCurrentForNavigation();
    if (step > 0)
        FPrevEnabled = true;
    else
        FNextEnabled = true;
    // The number changes only after the old page is closed, so an automatic save still runs under
    // the old one.
    FiFormNum += step;
    FView.AfterFormNumChange();
    FfrmCurrent = FView.GetChildForm(FiFormNum);
    BeforeShow();
    ShowChildForm(true);
    UpdateGuideState();
}

// Goes to the clicked page, or, if the button stands for a jump, stays put and tells the main
// window. A click on the current page runs through the same steps.
void HostController::GuideClick(int position)
{
    if (position < 0 || position >= ButtonCount())
        return;
    FButtonClickMoveForm = true;
    const auto done = qScopeGuard([this] { FButtonClickMoveForm = false; });
    const int oldNum = FiFormNum;
    HostPage* oldPage = FfrmCurrent;
    if (oldPage) {
        if (!oldPage->BeforeCloseQuery()) {
            // The click may already have moved the selection in the view, so a refusal puts it
            // back on the old page.
            select(oldNum);
            return;
        }
        BeforeClose();
        if (!oldPage->CloseQuery()) {
            select(oldNum);
            oldPage->BeforeShow();
            FocusCurrentForm();
            return;
        }
    }
    FView.LockDrawing();
    const auto unlock = qScopeGuard([this] {
        FView.UnlockDrawing();
        FView.ProcessPendingMessages();
    });
    // Unlike in moveBy, the number changes before the old page is closed; view calls made
    // meanwhile see the new number with the old page.
    FiFormNum = position;
    closeCurrentForNavigation();
    FView.AfterFormNumChange();
    FfrmCurrent = FView.GetChildForm(FiFormNum);
    int jumpMessage = 0;
    bool jumped = false;
    const QString clicked = FButtons[size_t(position)].Caption;
    for (const TJumpFormRecord& jump : FlstJumpFormClass) {
        // Testing jump.FormClass first keeps a record without a class from matching the return
        // item, whose class is null as well. The loop does not stop at a match, so with several
        // the last record's message is sent.
        const bool byClass = jump.FormClass && FGuide && FGuide->GetFormClass(position) == jump.FormClass;
        if (clicked == jump.sFormName || headerOf(clicked) == jump.sFormName || byClass) {
            jumped = true;
            jumpMessage = jump.iMessage;
        }
    }
    if (jumped) {
        // A jump leaves the host on the page it came from, because ReturnFromJump rebuilds
        // whatever page FiFormNum names. That page has already been closed above and is not shown
        // again here.
        FiFormNum = oldNum;
        FfrmCurrent = oldPage;
        select(oldNum);
        FView.SendToMainWindow(jumpMessage, 0, 0);
        return;
    }
    BeforeShow();
    ShowChildForm(true);
    UpdateGuideState();
    FocusCurrentForm();
}

void HostController::MoveToFormInGuide(int iFormNum)
{
    if (iFormNum < 0 || iFormNum >= ButtonCount())
        return;
    // If the current page refuses to close, GuideClick moves the selection back.
    select(iFormNum);
    GuideClick(iFormNum);
}

// ---- guide maintenance

void HostController::SetFormName(int iFormNum, const QString& sNewTitle)
{
    // Here -1 means the selected button. Only the caption changes; the definition in FGuide keeps
    // its title.
    const int position = iFormNum == -1 ? FSelected : iFormNum;
    if (position < 0 || position >= ButtonCount())
        return;
    FButtons[size_t(position)].Caption = shownCaption(sNewTitle);
    FView.GuideChanged();
    FView.GuideSelectionChanged();
    if (position == FSelected)
        UpdatePageCaption();
}

// Answers the caption as stored, with doubled ampersands, and unlike SetFormName gives an empty
// string for -1.
QString HostController::GetFormNameFromGuide(int iFormNum) const
{
    const GuideButton* button = Button(iFormNum);
    return button ? button->Caption : QString();
}

QString HostController::GetChildFormCaption() const
{
    return GetFormNameFromGuide(FSelected);
}

QString HostController::GetChildFormClassName() const
{
    return FfrmCurrent ? FfrmCurrent->PageClassName() : QString();
}

// Adds the button and, when asked, an empty slot whose page is created on its first visit. FGuide
// is not touched: the definition has to be visible there already, as ShowFormInList arranges.
void HostController::AddFormNameToGuide(int iFormNum, const QString& sFormTitle, bool bAddToAllFormList, int Category,
                                        int InsertIndex)
{
    insertButton(iFormNum, shownCaption(sFormTitle), Category, InsertIndex);
    if (bAddToAllFormList) {
        const int at = std::clamp(iFormNum, 0, SlotCount());
        FlstAllForms.insert(FlstAllForms.begin() + at, nullptr);
    }
    ++FiMaxForms;
    FView.GuideChanged();
    FView.GuideSelectionChanged();
}

// Removes the button and lowers the count only; slot and definition are the caller's to remove, as
// in HideFormInList.
void HostController::DeleteFormNameFromGuide(int iFormNum)
{
    if (iFormNum < 0 || iFormNum >= ButtonCount())
        return;
    removeButton(iFormNum);
    --FiMaxForms;
    FView.GuideChanged();
    FView.GuideSelectionChanged();
}

void HostController::HideFormInList(TFormClass FormClass, const QString& strRecGuid)
{
    if (!FGuide)
        return;
    FView.LockDrawing();
    const auto unlock = qScopeGuard([this] { FView.UnlockDrawing(); });
    int index = -1;
    // The definition is hidden first because that yields the position for slot and button. With
    // the user on page 3, hiding page 1 releases and erases slot 1, removes button 1 and makes
    // FiFormNum 2. An index of -1 means nothing changed.
    FGuide->SetVisibleState(FormClass, strRecGuid, index, false);
    if (index < 0)
        return;
    releaseSlot(index);
    if (index < SlotCount())
        FlstAllForms.erase(FlstAllForms.begin() + index);
    DeleteFormNameFromGuide(index);
    // The page the user is on keeps its position in the shorter guide.
    if (index < FiFormNum)
        --FiFormNum;
    if (FSelected >= 0)
        UpdatePageCaption();
}

void HostController::ShowFormInList(TFormClass FormClass, int Category, const QString& strRecGuid, int InsertIndex)
{
    if (!FGuide)
        return;
    FView.LockDrawing();
    const auto unlock = qScopeGuard([this] { FView.UnlockDrawing(); });
    int index = -1;
    FGuide->SetVisibleState(FormClass, strRecGuid, index, true);
    // In a host that is not showing, only the definition becomes visible; its button appears when
    // buildGuide next runs over FGuide.
    if (index < 0 || !FView.IsShowing())
        return;
    AddFormNameToGuide(index, FGuide->GetFormTitle(index), true, Category, InsertIndex);
    // An insertion at or before the current page pushes it back: on page 2, showing one at 1 or at
    // 2 makes FiFormNum 3.
    if (index <= FiFormNum && FfrmCurrent)
        ++FiFormNum;
    if (FSelected >= 0)
        UpdatePageCaption();
}

// The user stays on the current page, whose button takes the new title; the new page goes right
// behind it under the old caption. Button, definition and slot are all inserted at FiFormNum + 1.
void HostController::DuplicateChildForm(bool, const QString& sNewTitle, const QString& strRecGuid)
{
    if (!FGuide || !FfrmCurrent || FiFormNum < 0 || FiFormNum >= ButtonCount())
        return;
    FView.ShowPleaseWait();
    const auto hide = qScopeGuard([this] { FView.HidePleaseWait(); });
    // Created before any list changes, so an exception here leaves the guide intact.
    HostPage* page = FView.CreatePage(FGuide->GetFormClass(FiFormNum), strRecGuid);
    const QString oldCaption = FButtons[size_t(FiFormNum)].Caption;
    const int category = FButtons[size_t(FiFormNum)].Category;
    FButtons[size_t(FiFormNum)].Caption = shownCaption(sNewTitle);
    const int id = FButtonIds[size_t(FiFormNum)];
    int inCategory = -1;
    if (category >= 0 && category < int(FCategoryOrder.size())) {
        const auto& order = FCategoryOrder[size_t(category)];
        // The place right after the current button within its category: ids {5, 8} with 5 current
        // give 1, so the new button lands between them. If the id is not found the result exceeds
        // the size, and insertButton appends.
        inCategory = int(std::find(order.begin(), order.end(), id) - order.begin()) + 1;
    }
    insertButton(FiFormNum + 1, oldCaption, category, inCategory);
    FGuide->DuplicateForm(FiFormNum, strRecGuid);
    const int at = std::min(FiFormNum + 1, SlotCount());
    FlstAllForms.insert(FlstAllForms.begin() + at, page);
    FiMaxForms = FGuide->GetMaxForms();
    FNextEnabled = true;
    FView.SetNavigation(FNextEnabled, FPrevEnabled);
    FView.GuideChanged();
    FView.GuideSelectionChanged();
    UpdatePageCaption();
}

// Removes page, slot, definition and button, then opens the button that moved into the gap.
// Deleting button 4 of 0 to 4 leaves four, so min(4, 3) opens 3. If the deleted page was the
// current one, releaseSlot has cleared FfrmCurrent and GuideClick has no page to ask.
void HostController::DeleteForm(int iGuideIndex, int iFormIndex)
{
    releaseSlot(iFormIndex);
    if (iFormIndex >= 0 && iFormIndex < SlotCount())
        FlstAllForms.erase(FlstAllForms.begin() + iFormIndex);
    if (FGuide)
        FGuide->DeleteForm(iFormIndex);
    removeButton(iGuideIndex);
    FiMaxForms = FGuide ? FGuide->GetMaxForms() : ButtonCount();
    if (FiFormNum >= FiMaxForms - 1) {
        FNextEnabled = false;
        FView.SetNavigation(FNextEnabled, FPrevEnabled);
    }
    FView.GuideChanged();
    FView.GuideSelectionChanged();
    // While several pages are being deleted, no page is opened in between.
    if (FDeletingMany)
        return;
    FView.ProcessPendingMessages();
    // The last page gone: the one before it takes its place.
    MoveToFormInGuide(std::min(iGuideIndex, ButtonCount() - 1));
    UpdatePageCaption();
}

void HostController::DestroyOneForm(int FormIndex)
{
    releaseSlot(FormIndex);
}

// Matches by class name, so every instance of a class goes, duplicates included. The slots stay,
// and a later visit creates the page anew.
void HostController::DestroySetOfForms(const QList<TFormClass>& ChildForms)
{
    for (TFormClass cls : ChildForms) {
        const QString name = FormClassName(cls);
        for (int i = 0; i < SlotCount(); ++i) {
            if (HostPage* page = PageAt(i); page && page->PageClassName() == name)
                releaseSlot(i);
        }
    }
}

// Records a guide entry that GuideClick turns into a message instead of a page, found by caption
// or by class. The return jump also gets the host's return button.
void HostController::SetJumpFormInfo(TFormClass clsJumpForm, const QString& sItemName, int iJumpMsg)
{
    FlstJumpFormClass.push_back(TJumpFormRecord{clsJumpForm, sItemName, iJumpMsg});
    if (iJumpMsg == DEM_RETURNJUMP) {
        FReturnButtonMessage = DEM_RETURNJUMP;
        FView.SetReturnButton(sItemName);
    }
}

// Lists all definitions, hidden ones included, then the page slots and the buttons. Slots and
// buttons share the visible index, while definitions are numbered in the full list.
QStringList HostController::DumpFormInfo(const QString& sMsg) const
{
    QStringList lines{DataEntryTexts::kDumpTitle};
    if (!sMsg.isEmpty())
        lines << sMsg;
    const int defs = FGuide ? FGuide->AllCount() : 0;
    lines << Format(DataEntryTexts::kDumpDefinitions, {defs});
    for (int i = 0; i < defs; ++i) {
        const PInputGuideItem def = FGuide->GetAllForm(i);
        lines << Format(DataEntryTexts::kDumpDefinition,
                        {i, def->sDesc, def->strRecGuid, def->Category, FormClassName(def->FormClass)});
    }
    lines << QString() << Format(DataEntryTexts::kDumpInstances, {SlotCount()});
    for (int i = 0; i < SlotCount(); ++i) {
        const HostPage* page = FlstAllForms[size_t(i)];
        lines << (page ? Format(DataEntryTexts::kDumpInstance, {i, page->PageClassName()})
                       : Format(DataEntryTexts::kDumpNotInstantiated, {i}));
    }
    lines << QString() << Format(DataEntryTexts::kDumpButtons, {ButtonCount()});
    for (int i = 0; i < ButtonCount(); ++i) {
        const GuideButton& button = FButtons[size_t(i)];
        lines << (button.Category >= 0 ? Format(DataEntryTexts::kDumpButton, {i, button.Caption, button.Category})
                                       : Format(DataEntryTexts::kDumpButtonNoCategory, {i, button.Caption}));
    }
    lines << QString() << QString() << QString();
    for (const QString& line : lines)
        qCDebug(lcDataEntry).noquote() << line;
    return lines;
}

// ---- jumps

bool HostController::OkToJump()
{
    // SaveData prepares the page again with BeforeShow after a successful save, so the page still
    // has to be asked and closed below.
    if (FModified && !SaveData(false))
        return false;
    if (FfrmCurrent) {
        if (!FfrmCurrent->BeforeCloseQuery())
            return false;
        BeforeClose();
    }
    return true;
}

void HostController::ReturnFromJump()
{
    FView.ShowPleaseWait();
    FView.LockDrawing();
    {
        const auto restore = qScopeGuard([this] {
            FView.UnlockDrawing();
            FView.HidePleaseWait();
        });
        FView.ReLoadDataAfterJump();
        SetMenuState();
        // The page is released only after the data has been reloaded, and a new one is then
        // requested for the same position, so it starts from the reloaded data.
        releaseSlot(FiFormNum);
        FfrmCurrent = FView.GetChildForm(FiFormNum);
        if (FfrmCurrent) {
            FView.SetChildMenuState(FfrmCurrent);
            FfrmCurrent->BeforeShow();
            ShowChildForm(false);
        }
    }
    // Outside the block on purpose: by now drawing is unlocked and the wait notice is gone.
    // ShowChildForm(false) above left the focus for this call.
    FocusCurrentForm();
}

// ---- modified mark, saving, closing

void HostController::MarkModified()
{
    if (FView.GetReadOnly())
        return;
    FModified = true;
    const QString caption = FView.Caption();
    // The message comes with every change, but the caption gets the mark only once.
    if (!caption.contains(DataEntryTexts::kModified))
        FView.SetCaption(caption + QLatin1Char(' ') + DataEntryTexts::kModified);
    FView.SendToMainWindow(WM_SETMENUPROP, HostMenuState::Modified);
}

// Cuts the caption from the mark onwards and trims the blank MarkModified put before it. FModified
// is not touched; the callers reset it.
void HostController::ClearModifiedMark()
{
    QString caption = FView.Caption();
    const int at = caption.indexOf(DataEntryTexts::kModified);
    if (at >= 0)
        caption.truncate(at);
    FView.SetCaption(caption.trimmed());
    FView.SendToMainWindow(WM_SETMENUPROP, HostMenuState::Saved);
}

// Answers whether the data is free of unsaved changes, so a call with nothing to save gives true.
// The page is closed first, which gives it the chance to refuse, and every way out after a failure
// prepares it again with BeforeShow.
bool HostController::SaveData(bool SavingOnPreview)
{
    // The answer when nothing was saved: True exactly when nothing is unsaved.
    auto fallback = [this] { return !FModified; };
    if (FView.DetailWindowActive() || (FfrmCurrent && FfrmCurrent->ShowingDetail()))
        return fallback();
    // On closing, CloseQuery has already asked the page and run BeforeClose, so this step is left
    // out.
    if (!FSavingOnClose && FfrmCurrent) {
        if (!FfrmCurrent->BeforeCloseQuery())
            return fallback();
        BeforeClose();
        if (!FfrmCurrent->CloseQuery()) {
            FfrmCurrent->BeforeShow();
            return fallback();
        }
    }
    if (!FModified || !FView.InternalSaveData()) {
        if (FfrmCurrent)
            FfrmCurrent->BeforeShow();
        return fallback();
    }
    // When closing or previewing, the page is not prepared again, and its table flags and the
    // focus are left alone.
    const bool quiet = FSavingOnClose || SavingOnPreview;
    if (!quiet && FfrmCurrent) {
        FView.LockDrawing();
        const auto unlock = qScopeGuard([this] { FView.UnlockDrawing(); });
        FfrmCurrent->BeforeShow();
    }
    // Cleared after BeforeShow, so a change mark set while that call runs goes as well.
    FModified = false;
    if (!quiet && FfrmCurrent)
        FfrmCurrent->SetAllTableModifiedFlags(false);
    ClearModifiedMark();
    if (!quiet)
        FocusCurrentForm();
    return true;
}

void HostController::AfterCloseChildForm()
{
    if (!FDataEntry)
        return;
    // InternalSaveData is reached only with automatic saving on and changes present. If it fails
    // the data stays marked as modified and the move goes on.
    if (FView.AutoSaveEnabled() && FModified && FView.InternalSaveData()) {
        FModified = false;
        ClearModifiedMark();
    }
}

// Decides whether a data-entry host may close; other hosts always may. Without changes only the
// page is asked, otherwise the user chooses between saving, discarding and staying.
bool HostController::CloseQuery()
{
    if (!FDataEntry)
        return true;
    HostPage* page = FfrmCurrent;
    if (!FModified) {
        if (!page)
            return true;
        if (!page->BeforeCloseQuery())
            return false;
        BeforeClose();
        return true;
    }
    if (page) {
        if (!page->BeforeCloseQuery())
            return false;
        BeforeClose();
    }
    TCloseDEAction action = deaCancel;
    {
        const bool wasShowingDetail = page && page->ShowingDetail();
        // SaveData does nothing while a page shows a detail, so a save request arriving while the
        // dialog is open is held off. The guard restores the earlier value before the answer is
        // acted on.
        if (page)
            page->SetShowingDetail(true);
        const auto restore = qScopeGuard([page, wasShowingDetail] {
            if (page)
                page->SetShowingDetail(wasShowingDetail);
        });
        FView.SendToMainWindow(WM_DIMTOOLBAR);
        action = FView.RunCloseDialog();
        FView.SendToMainWindow(WM_LITETOOLBAR);
    }
    switch (action) {
    case deaSave: {
        // Tells SaveData that the page has already been asked and need not be prepared again after
        // the save.
        FSavingOnClose = true;
        const auto done = qScopeGuard([this] { FSavingOnClose = false; });
        const bool saved = SaveData(false);
        return saved || !FModified;
    }
    case deaAbort:
        // Discarding only drops the flag; nothing is written, and the host may close.
        FModified = false;
        return true;
    case deaCancel:
    default:
        // The page went through BeforeClose before the dialog, so staying requires BeforeShow.
        if (page)
            page->BeforeShow();
        return false;
    }
}

// ---- messages

bool HostController::HandleMessage(int Message, qintptr WParam, qintptr LParam)
{
    // True means the message is dealt with, even when nothing happened, as with a page message
    // whose direction is disabled. This first group applies to every host, the second only to data
    // entry.
    switch (Message) {
    case DEM_MODIFIED:
        MarkModified();
        return true;
    case WM_NEXTPAGE:
        if (FNextEnabled)
            MoveNext();
        return true;
    case WM_PREVPAGE:
        if (FPrevEnabled)
            MovePrev();
        return true;
    default:
        break;
    }
    if (!FDataEntry)
        return false;
    switch (Message) {
    case DEM_SHOWDETAIL:
        // Showing a detail changes no data, so unlike the record messages below it also reaches
        // the page in a read-only host.
        if (FfrmCurrent)
            FfrmCurrent->PerformMessage(Message, WParam, LParam);
        return true;
    case DEM_DELETERECORD:
    case DEM_INSERTRECORD:
    case DEM_DELETEALL:
    case TM_REPEATNUMBER:
        // A read-only host lets the user look, not change.
        if (FfrmCurrent && !FView.GetReadOnly())
            FfrmCurrent->PerformMessage(Message, WParam, LParam);
        return true;
    default:
        return false;
    }
}
