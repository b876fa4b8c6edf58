#include "dataentry/host_controller.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <algorithm>

#include "dataentry/data_entry_texts.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/window_messages.h"

Q_LOGGING_CATEGORY(lcDataEntry, "velmorqvn.dataentry", QtInfoMsg)

namespace {
QString shownCaption(const QString& title)
{
    QString caption = title;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString headerOf(const QString& caption)
{
    QString header = caption;
    return header.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
} // namespace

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

HostController::HostController(HostView& view) : m_view(view)
{ }

HostController::~HostController() = default;

// ---- categories and guide

int HostController::AddCategory(const QString& sCaption, const QColor& Color, const QColor& GradientColor)
{
    m_categories.push_back(GuideCategory{sCaption, Color, GradientColor, true});
    m_categoryOrder.emplace_back();
    m_view.GuideChanged();
    return int(m_categories.size()) - 1;
}

void HostController::SetCategoryExpanded(int category, bool expanded)
{
    if (category < 0 || category >= int(m_categories.size()))
        return;
    // A category of one button stays open: collapsing it would only hide
    // the page the user is on.
    if (!expanded && m_categoryOrder[size_t(category)].size() == 1)
        expanded = true;
    m_categories[size_t(category)].Expanded = expanded;
    m_view.GuideSelectionChanged();
}

void HostController::ClearCategories()
{
    m_categories.clear();
    m_categoryOrder.clear();
    m_buttons.clear();
    m_buttonIds.clear();
    m_selected = -1;
    m_view.GuideChanged();
}

void HostController::SetGuideList(std::unique_ptr<TGuideList> list)
{
    m_guide = std::move(list);
}

void HostController::CreateInputGuide()
{
    SetGuideList(std::make_unique<TInputGuideList>(FGuideType, FsReturnItem));
}

const GuideButton* HostController::Button(int position) const
{
    return position >= 0 && position < ButtonCount() ? &m_buttons[size_t(position)] : nullptr;
}

QList<int> HostController::CategoryButtons(int category) const
{
    QList<int> positions;
    if (category < 0 || category >= int(m_categoryOrder.size()))
        return positions;
    for (int id : m_categoryOrder[size_t(category)]) {
        const auto it = std::find(m_buttonIds.begin(), m_buttonIds.end(), id);
        if (it != m_buttonIds.end())
            positions << int(it - m_buttonIds.begin());
    }
    return positions;
}

int HostController::insertButton(int position, const QString& caption, int category, int insertIndex)
{
    position = std::clamp(position, 0, ButtonCount());
    const int id = m_nextButtonId++;
    m_buttons.insert(m_buttons.begin() + position, GuideButton{caption, category});
    m_buttonIds.insert(m_buttonIds.begin() + position, id);
    if (category >= 0 && category < int(m_categoryOrder.size())) {
        auto& order = m_categoryOrder[size_t(category)];
        if (insertIndex < 0 || insertIndex > int(order.size()))
            order.push_back(id);
        else
            order.insert(order.begin() + insertIndex, id);
    }
    if (m_selected >= position)
        ++m_selected;
    return position;
}

void HostController::removeButton(int position)
{
    if (position < 0 || position >= ButtonCount())
        return;
    const int id = m_buttonIds[size_t(position)];
    for (auto& order : m_categoryOrder)
        order.erase(std::remove(order.begin(), order.end(), id), order.end());
    m_buttons.erase(m_buttons.begin() + position);
    m_buttonIds.erase(m_buttonIds.begin() + position);
    if (m_selected == position)
        m_selected = -1;
    else if (m_selected > position)
        --m_selected;
}

void HostController::select(int position)
{
    m_selected = position >= 0 && position < ButtonCount() ? position : -1;
    if (m_selected >= 0) {
        const int category = m_buttons[size_t(m_selected)].Category;
        if (category >= 0 && category < int(m_categories.size()))
            m_categories[size_t(category)].Expanded = true;
    }
    m_view.GuideSelectionChanged();
}

// ---- pages

HostPage* HostController::PageAt(int index) const
{
    return index >= 0 && index < SlotCount() ? FlstAllForms[size_t(index)] : nullptr;
}

int HostController::GetStartFormNum() const
{
    return m_guide ? m_guide->GetStartForm() : -1;
}

HostPage* HostController::CreateChildForm(int Index)
{
    if (Index < 0 || !m_guide)
        return nullptr;
    if (Index >= SlotCount() || !FlstAllForms[size_t(Index)]) {
        const TFormClass cls = m_guide->GetFormClass(Index);
        if (!cls)
            return nullptr;
        m_view.ShowPleaseWait();
        const auto hide = qScopeGuard([this] { m_view.HidePleaseWait(); });
        HostPage* page = m_view.CreatePage(cls, m_guide->GetRecGuidTag(Index));
        if (SlotCount() < Index + 1)
            FlstAllForms.resize(size_t(Index) + 1, nullptr);
        FlstAllForms[size_t(Index)] = page;
    }
    HostPage* page = FlstAllForms[size_t(Index)];
    m_view.ApplyPageScrollRanges(page);
    m_view.SetChildMenuState(page);
    return page;
}

void HostController::releaseSlot(int index)
{
    HostPage* page = PageAt(index);
    if (!page)
        return;
    if (page == FfrmCurrent)
        FfrmCurrent = nullptr;
    FlstAllForms[size_t(index)] = nullptr;
    m_view.ReleasePage(page);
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
    m_view.ShowPleaseWait();
    if (!m_view.LoadData()) {
        m_view.HidePleaseWait();
        m_view.CloseWindow();
        m_view.Messages().error(LdTranslate(DataEntryTexts::kUnableToLoad));
        return false;
    }
    SetMenuState();
    m_view.PerformShowGuide(m_view.ShowInputGuide() ? 1 : 0);
    InitFormControl(-1);
    m_view.AssignModifiedEvent();
    m_view.HidePleaseWait();
    return true;
}

void HostController::SetMenuState()
{
    m_view.SendToMainWindow(WM_SETMENUPROP, FMenuState);
}

void HostController::buildGuide(int DefaultStartFormNumber)
{
    m_view.ShowPleaseWait();
    const auto hide = qScopeGuard([this] { m_view.HidePleaseWait(); });
    ReleaseAllPages();
    m_categories.clear();
    m_categoryOrder.clear();
    m_buttons.clear();
    m_buttonIds.clear();
    m_selected = -1;
    m_view.CreateGuideClass();
    FiMaxForms = m_guide ? m_guide->GetMaxForms() : 0;
    FiFormNum = DefaultStartFormNumber != -1 ? DefaultStartFormNumber : m_view.GetStartFormNum();
    for (int i = 0; i < FiMaxForms; ++i) {
        const PInputGuideItem def = m_guide->GetForm(i);
        insertButton(i, shownCaption(def->sDesc), def->Category, -1);
    }
    FlstAllForms.assign(size_t(std::max(FiMaxForms, 0)), nullptr);
    HostPage* start = FiFormNum >= 0 && FiFormNum < FiMaxForms ? m_view.GetChildForm(FiFormNum) : nullptr;
    m_view.GuideChanged();
    select(FiFormNum);
    FfrmCurrent = start;
}

void HostController::InitFormControl(int DefaultStartFormNumber)
{
    if (FfrmCurrent) {
        if (!FfrmCurrent->BeforeCloseQuery())
            return;
        BeforeClose();
        CloseChildForm();
    }
    buildGuide(DefaultStartFormNumber);
    m_view.ResizeHost();
    if (FfrmCurrent) {
        FfrmCurrent->BeforeShow();
        ShowChildForm(true);
    }
    UpdateGuideState();
}

void HostController::ShowChildForm(bool SetFocus)
{
    if (!FfrmCurrent)
        return;
    m_view.ShowPage(FfrmCurrent);
    if (SetFocus)
        FocusCurrentForm();
    FfrmCurrent->AfterShow();
}

void HostController::CloseChildForm()
{
    if (!FfrmCurrent)
        return;
    m_view.HidePage(FfrmCurrent);
    FfrmCurrent->AfterClose();
}

void HostController::FocusCurrentForm()
{
    if (FfrmCurrent && m_view.IsShowing())
        m_view.FocusPage(FfrmCurrent);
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
    if (FfrmCurrent && FfrmCurrent->DoneBeforeShow())
        FfrmCurrent->BeforeClose();
}

bool HostController::BeforeCloseQuery()
{
    const bool host = CloseQuery();
    return host && (!FfrmCurrent || FfrmCurrent->BeforeCloseQuery());
}

void HostController::UpdateGuideState()
{
    select(FiFormNum);
    if (m_guide)
        m_view.SetHelpContext(m_guide->GetHelpIndex(FiFormNum));
    UpdatePageCaption();
    m_nextEnabled = FiFormNum < FiMaxForms - 1;
    m_prevEnabled = FiFormNum != GetStartFormNum();
    m_view.SetNavigation(m_nextEnabled, m_prevEnabled);
}

void HostController::UpdatePageCaption()
{
    const QString counter = Format(LdTranslate(DataEntryTexts::kPageCounter), {FiFormNum + 1, FiMaxForms});
    const QString header = m_selected >= 0 ? headerOf(m_buttons[size_t(m_selected)].Caption) : QString();
    m_view.SetPageTitles(counter, header);
}

// ---- navigation

void HostController::closeCurrentForNavigation()
{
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

void HostController::moveBy(int step)
{
    FButtonClickMoveForm = true;
    const auto done = qScopeGuard([this] { FButtonClickMoveForm = false; });
    if (FfrmCurrent) {
        if (!FfrmCurrent->BeforeCloseQuery())
            return;
        BeforeClose();
        if (!FfrmCurrent->CloseQuery()) {
            FfrmCurrent->BeforeShow();
            return;
        }
    }
    m_view.LockDrawing();
    const auto unlock = qScopeGuard([this] {
        m_view.UnlockDrawing();
        m_view.ProcessPendingMessages();
    });
    closeCurrentForNavigation();
    if (step > 0)
        m_prevEnabled = true;
    else
        m_nextEnabled = true;
    FiFormNum += step;
    m_view.AfterFormNumChange();
    FfrmCurrent = m_view.GetChildForm(FiFormNum);
    BeforeShow();
    ShowChildForm(true);
    UpdateGuideState();
}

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
    m_view.LockDrawing();
    const auto unlock = qScopeGuard([this] {
        m_view.UnlockDrawing();
        m_view.ProcessPendingMessages();
    });
    FiFormNum = position;
    closeCurrentForNavigation();
    m_view.AfterFormNumChange();
    FfrmCurrent = m_view.GetChildForm(FiFormNum);
    int jumpMessage = 0;
    bool jumped = false;
    const QString clicked = m_buttons[size_t(position)].Caption;
    for (const TJumpFormRecord& jump : FlstJumpFormClass) {
        const bool byClass = jump.FormClass && m_guide && m_guide->GetFormClass(position) == jump.FormClass;
        if (clicked == jump.sFormName || headerOf(clicked) == jump.sFormName || byClass) {
            jumped = true;
            jumpMessage = jump.iMessage;
        }
    }
    if (jumped) {
        FiFormNum = oldNum;
        FfrmCurrent = oldPage;
        select(oldNum);
        m_view.SendToMainWindow(jumpMessage, 0, 0);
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
    select(iFormNum);
    GuideClick(iFormNum);
}

// ---- guide maintenance

void HostController::SetFormName(int iFormNum, const QString& sNewTitle)
{
    const int position = iFormNum == -1 ? m_selected : iFormNum;
    if (position < 0 || position >= ButtonCount())
        return;
    m_buttons[size_t(position)].Caption = shownCaption(sNewTitle);
    m_view.GuideChanged();
    m_view.GuideSelectionChanged();
    if (position == m_selected)
        UpdatePageCaption();
}

QString HostController::GetFormNameFromGuide(int iFormNum) const
{
    const GuideButton* button = Button(iFormNum);
    return button ? button->Caption : QString();
}

QString HostController::GetChildFormCaption() const
{
    return GetFormNameFromGuide(m_selected);
}

QString HostController::GetChildFormClassName() const
{
    return FfrmCurrent ? FfrmCurrent->PageClassName() : QString();
}

void HostController::AddFormNameToGuide(int iFormNum, const QString& sFormTitle, bool bAddToAllFormList, int Category,
                                        int InsertIndex)
{
    insertButton(iFormNum, shownCaption(sFormTitle), Category, InsertIndex);
    if (bAddToAllFormList) {
        const int at = std::clamp(iFormNum, 0, SlotCount());
        FlstAllForms.insert(FlstAllForms.begin() + at, nullptr);
    }
    ++FiMaxForms;
    m_view.GuideChanged();
    m_view.GuideSelectionChanged();
}

void HostController::DeleteFormNameFromGuide(int iFormNum)
{
    if (iFormNum < 0 || iFormNum >= ButtonCount())
        return;
    removeButton(iFormNum);
    --FiMaxForms;
    m_view.GuideChanged();
    m_view.GuideSelectionChanged();
}

void HostController::HideFormInList(TFormClass FormClass, const QString& strRecGuid)
{
    if (!m_guide)
        return;
    m_view.LockDrawing();
    const auto unlock = qScopeGuard([this] { m_view.UnlockDrawing(); });
    int index = -1;
    m_guide->SetVisibleState(FormClass, strRecGuid, index, false);
    if (index < 0)
        return;
    releaseSlot(index);
    if (index < SlotCount())
        FlstAllForms.erase(FlstAllForms.begin() + index);
    DeleteFormNameFromGuide(index);
    // The page the user is on keeps its position in the shorter guide.
    if (index < FiFormNum)
        --FiFormNum;
    if (m_selected >= 0)
        UpdatePageCaption();
}

void HostController::ShowFormInList(TFormClass FormClass, int Category, const QString& strRecGuid, int InsertIndex)
{
    if (!m_guide)
        return;
    m_view.LockDrawing();
    const auto unlock = qScopeGuard([this] { m_view.UnlockDrawing(); });
    int index = -1;
    m_guide->SetVisibleState(FormClass, strRecGuid, index, true);
    if (index < 0 || !m_view.IsShowing())
        return;
    AddFormNameToGuide(index, m_guide->GetFormTitle(index), true, Category, InsertIndex);
    if (index <= FiFormNum && FfrmCurrent)
        ++FiFormNum;
    if (m_selected >= 0)
        UpdatePageCaption();
}

void HostController::DuplicateChildForm(bool, const QString& sNewTitle, const QString& strRecGuid)
{
    if (!m_guide || !FfrmCurrent || FiFormNum < 0 || FiFormNum >= ButtonCount())
        return;
    m_view.ShowPleaseWait();
    const auto hide = qScopeGuard([this] { m_view.HidePleaseWait(); });
    HostPage* page = m_view.CreatePage(m_guide->GetFormClass(FiFormNum), strRecGuid);
    const QString oldCaption = m_buttons[size_t(FiFormNum)].Caption;
    const int category = m_buttons[size_t(FiFormNum)].Category;
    m_buttons[size_t(FiFormNum)].Caption = shownCaption(sNewTitle);
    const int id = m_buttonIds[size_t(FiFormNum)];
    int inCategory = -1;
    if (category >= 0 && category < int(m_categoryOrder.size())) {
        const auto& order = m_categoryOrder[size_t(category)];
        inCategory = int(std::find(order.begin(), order.end(), id) - order.begin()) + 1;
    }
    insertButton(FiFormNum + 1, oldCaption, category, inCategory);
    m_guide->DuplicateForm(FiFormNum, strRecGuid);
    const int at = std::min(FiFormNum + 1, SlotCount());
    FlstAllForms.insert(FlstAllForms.begin() + at, page);
    FiMaxForms = m_guide->GetMaxForms();
    m_nextEnabled = true;
    m_view.SetNavigation(m_nextEnabled, m_prevEnabled);
    m_view.GuideChanged();
    m_view.GuideSelectionChanged();
    UpdatePageCaption();
}

void HostController::DeleteForm(int iGuideIndex, int iFormIndex)
{
    releaseSlot(iFormIndex);
    if (iFormIndex >= 0 && iFormIndex < SlotCount())
        FlstAllForms.erase(FlstAllForms.begin() + iFormIndex);
    if (m_guide)
        m_guide->DeleteForm(iFormIndex);
    removeButton(iGuideIndex);
    FiMaxForms = m_guide ? m_guide->GetMaxForms() : ButtonCount();
    if (FiFormNum >= FiMaxForms - 1) {
        m_nextEnabled = false;
        m_view.SetNavigation(m_nextEnabled, m_prevEnabled);
    }
    m_view.GuideChanged();
    m_view.GuideSelectionChanged();
    if (m_deletingMany)
        return;
    m_view.ProcessPendingMessages();
    // The last page gone: the one before it takes its place.
    MoveToFormInGuide(std::min(iGuideIndex, ButtonCount() - 1));
    UpdatePageCaption();
}

void HostController::DestroyOneForm(int FormIndex)
{
    releaseSlot(FormIndex);
}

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

void HostController::SetJumpFormInfo(TFormClass clsJumpForm, const QString& sItemName, int iJumpMsg)
{
    FlstJumpFormClass.push_back(TJumpFormRecord{clsJumpForm, sItemName, iJumpMsg});
    if (iJumpMsg == DEM_RETURNJUMP) {
        FReturnButtonMessage = DEM_RETURNJUMP;
        m_view.SetReturnButton(sItemName);
    }
}

QStringList HostController::DumpFormInfo(const QString& sMsg) const
{
    QStringList lines{DataEntryTexts::kDumpTitle};
    if (!sMsg.isEmpty())
        lines << sMsg;
    const int defs = m_guide ? m_guide->AllCount() : 0;
    lines << Format(DataEntryTexts::kDumpDefinitions, {defs});
    for (int i = 0; i < defs; ++i) {
        const PInputGuideItem def = m_guide->GetAllForm(i);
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
        const GuideButton& button = m_buttons[size_t(i)];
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
    if (m_modified && !SaveData(false))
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
    m_view.ShowPleaseWait();
    m_view.LockDrawing();
    {
        const auto restore = qScopeGuard([this] {
            m_view.UnlockDrawing();
            m_view.HidePleaseWait();
        });
        m_view.ReLoadDataAfterJump();
        SetMenuState();
        releaseSlot(FiFormNum);
        FfrmCurrent = m_view.GetChildForm(FiFormNum);
        if (FfrmCurrent) {
            m_view.SetChildMenuState(FfrmCurrent);
            FfrmCurrent->BeforeShow();
            ShowChildForm(false);
        }
    }
    FocusCurrentForm();
}

// ---- modified mark, saving, closing

void HostController::MarkModified()
{
    if (m_view.GetReadOnly())
        return;
    m_modified = true;
    const QString caption = m_view.Caption();
    if (!caption.contains(DataEntryTexts::kModified))
        m_view.SetCaption(caption + QLatin1Char(' ') + DataEntryTexts::kModified);
    m_view.SendToMainWindow(WM_SETMENUPROP, HostMenuState::Modified);
}

void HostController::ClearModifiedMark()
{
    QString caption = m_view.Caption();
    const int at = caption.indexOf(DataEntryTexts::kModified);
    if (at >= 0)
        caption.truncate(at);
    m_view.SetCaption(caption.trimmed());
    m_view.SendToMainWindow(WM_SETMENUPROP, HostMenuState::Saved);
}

bool HostController::SaveData(bool SavingOnPreview)
{
    // The answer when nothing was saved: True exactly when nothing is unsaved.
    auto fallback = [this] { return !m_modified; };
    if (m_view.DetailWindowActive() || (FfrmCurrent && FfrmCurrent->ShowingDetail()))
        return fallback();
    if (!FSavingOnClose && FfrmCurrent) {
        if (!FfrmCurrent->BeforeCloseQuery())
            return fallback();
        BeforeClose();
        if (!FfrmCurrent->CloseQuery()) {
            FfrmCurrent->BeforeShow();
            return fallback();
        }
    }
    if (!m_modified || !m_view.InternalSaveData()) {
        if (FfrmCurrent)
            FfrmCurrent->BeforeShow();
        return fallback();
    }
    const bool quiet = FSavingOnClose || SavingOnPreview;
    if (!quiet && FfrmCurrent) {
        m_view.LockDrawing();
        const auto unlock = qScopeGuard([this] { m_view.UnlockDrawing(); });
        FfrmCurrent->BeforeShow();
    }
    m_modified = false;
    if (!quiet && FfrmCurrent)
        FfrmCurrent->SetAllTableModifiedFlags(false);
    ClearModifiedMark();
    if (!quiet)
        FocusCurrentForm();
    return true;
}

void HostController::AfterCloseChildForm()
{
    if (!m_dataEntry)
        return;
    if (m_view.AutoSaveEnabled() && m_modified && m_view.InternalSaveData()) {
        m_modified = false;
        ClearModifiedMark();
    }
}

bool HostController::CloseQuery()
{
    if (!m_dataEntry)
        return true;
    HostPage* page = FfrmCurrent;
    if (!m_modified) {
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
        if (page)
            page->SetShowingDetail(true);
        const auto restore = qScopeGuard([page, wasShowingDetail] {
            if (page)
                page->SetShowingDetail(wasShowingDetail);
        });
        m_view.SendToMainWindow(WM_DIMTOOLBAR);
        action = m_view.RunCloseDialog();
        m_view.SendToMainWindow(WM_LITETOOLBAR);
    }
    switch (action) {
    case deaSave: {
        FSavingOnClose = true;
        const auto done = qScopeGuard([this] { FSavingOnClose = false; });
        const bool saved = SaveData(false);
        return saved || !m_modified;
    }
    case deaAbort:
        m_modified = false;
        return true;
    case deaCancel:
    default:
        if (page)
            page->BeforeShow();
        return false;
    }
}

// ---- messages

bool HostController::HandleMessage(int Message, qintptr WParam, qintptr LParam)
{
    switch (Message) {
    case DEM_MODIFIED:
        MarkModified();
        return true;
    case WM_NEXTPAGE:
        if (m_nextEnabled)
            MoveNext();
        return true;
    case WM_PREVPAGE:
        if (m_prevEnabled)
            MovePrev();
        return true;
    default:
        break;
    }
    if (!m_dataEntry)
        return false;
    switch (Message) {
    case DEM_SHOWDETAIL:
        if (FfrmCurrent)
            FfrmCurrent->PerformMessage(Message, WParam, LParam);
        return true;
    case DEM_DELETERECORD:
    case DEM_INSERTRECORD:
    case DEM_DELETEALL:
    case TM_REPEATNUMBER:
        // A read-only host lets the user look, not change.
        if (FfrmCurrent && !m_view.GetReadOnly())
            FfrmCurrent->PerformMessage(Message, WParam, LParam);
        return true;
    default:
        return false;
    }
}
