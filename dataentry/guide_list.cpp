/*
 * Keeps the page definitions of a guide in two lists: one owns every definition, the other holds
 * plain pointers to the visible ones in guide order. SetOneForm, DuplicateForm and DeleteForm
 * change both lists together, while SetVisibleState flips a flag and has the visible list rebuilt
 * from the owning one. A position in one list is therefore no position in the other once something
 * is hidden. The accessors go through GetForm, which turns -1 into the cursor and answers nullptr
 * outside the list. The two derived guides add the start position and, for output, a separate list
 * of files.
 */
#include "dataentry/guide_list.h"

#include <algorithm>

#include "platform/text/delphi_exception.h"

namespace {
[[noreturn]] void listIndexError(int index)
{
    throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}
} // namespace

TGuideList::TGuideList(int igType, const QString& sReturnJumpName)
    : FGuideType(igType), FsReturnJumpName(sReturnJumpName), FReturnJump(!sReturnJumpName.isEmpty())
{ }

TGuideList::~TGuideList() = default;

PInputGuideItem TGuideList::SetOneForm(int iVisibleFormNum, int iAllFormsNum, const QString& FormDescription,
                                       int Category, TFormClass FormClass, int iHelp, const QString& UniqueID)
{
    // The count itself is a valid position, because inserting there appends: with 3 visible
    // definitions 3 is accepted and 4 raises. Both checks come before the first insertion, so a
    // refused call leaves the two lists unchanged.
    if (iVisibleFormNum < 0 || iVisibleFormNum > GetMaxForms())
        listIndexError(iVisibleFormNum);
    if (iAllFormsNum < 0 || iAllFormsNum > AllCount())
        listIndexError(iAllFormsNum);
    auto item = std::make_unique<TInputGuideItem>();
    item->sDesc = FormDescription;
    item->FormClass = FormClass;
    item->iHelpIndex = iHelp;
    item->bVisible = true;
    item->strRecGuid = UniqueID;
    item->Category = Category;
    // The plain pointer has to be taken before the move below empties item.
    TInputGuideItem* raw = item.get();
    FlstVisibleFormDefs.insert(FlstVisibleFormDefs.begin() + iVisibleFormNum, raw);
    FlstAllFormDefs.insert(FlstAllFormDefs.begin() + iAllFormsNum, std::move(item));
    return raw;
}

PInputGuideItem TGuideList::GetForm(int iFormNum) const
{
    // The cursor may itself stand at -1 or past the end, so the range is checked after -1 has been
    // resolved.
    const int pos = cursorOr(iFormNum);
    return pos >= 0 && pos < GetMaxForms() ? FlstVisibleFormDefs[size_t(pos)] : nullptr;
}

PInputGuideItem TGuideList::GetAllForm(int index) const
{
    return index >= 0 && index < AllCount() ? FlstAllFormDefs[size_t(index)].get() : nullptr;
}

// Moves a cursor at or beyond the end back to the last definition: with 3 definitions, 3 becomes
// 2. On an empty list it becomes -1, which GetForm answers with nullptr.
void TGuideList::clampCursor()
{
    if (FiFormPos >= GetMaxForms())
        FiFormPos = GetMaxForms() - 1;
}

QString TGuideList::GetFormTitle(int iFormNum) const
{
    const PInputGuideItem item = GetForm(iFormNum);
    return item ? item->sDesc : QString();
}

// Not const because -1 may move the cursor. Calling it with -1 when EndOfList is true steps back
// onto the last definition, and EndOfList turns false again.
TFormClass TGuideList::GetFormClass(int iFormNum)
{
    if (iFormNum == -1)
        clampCursor();
    const PInputGuideItem item = GetForm(iFormNum);
    return item ? item->FormClass : nullptr;
}

void TGuideList::SetFormClass(int iFormNum, TFormClass NewClass)
{
    if (iFormNum == -1)
        clampCursor();
    if (PInputGuideItem item = GetForm(iFormNum))
        item->FormClass = NewClass;
}

int TGuideList::GetHelpIndex(int iFormNum) const
{
    const PInputGuideItem item = GetForm(iFormNum);
    return item ? item->iHelpIndex : 0;
}

void TGuideList::SetHelpIndex(int iFormNum, int iHelpIndex)
{
    if (iFormNum == -1)
        clampCursor();
    if (PInputGuideItem item = GetForm(iFormNum))
        item->iHelpIndex = iHelpIndex;
}

QString TGuideList::GetRecGuidTag(int iFormNum) const
{
    const PInputGuideItem item = GetForm(iFormNum);
    return item ? item->strRecGuid : QString();
}

void TGuideList::SetRecGuidTag(int iFormNum, const QString& strRG)
{
    if (iFormNum == -1)
        clampCursor();
    if (PInputGuideItem item = GetForm(iFormNum))
        item->strRecGuid = strRG;
}

// A position without a definition also gives 0, so the answer alone does not tell it from category
// 0.
int TGuideList::GetCategory(int iFormNum) const
{
    const PInputGuideItem item = GetForm(iFormNum);
    return item ? item->Category : 0;
}

int TGuideList::FindFormIndexByClass(bool bAllForms, TFormClass FormClass, const QString& strRecGuid) const
{
    const int count = bAllForms ? AllCount() : GetMaxForms();
    for (int i = 0; i < count; ++i) {
        const TInputGuideItem* item = bAllForms ? FlstAllFormDefs[size_t(i)].get() : FlstVisibleFormDefs[size_t(i)];
        if (item->FormClass == FormClass && (strRecGuid.isEmpty() || item->strRecGuid == strRecGuid))
            return i;
    }
    return -1;
}

// Compares addresses, so it tells a duplicate from its source even when class and record tag are
// equal.
int TGuideList::FindFormIndexByRef(bool bAllForms, PInputGuideItem pForm) const
{
    if (bAllForms) {
        for (int i = 0; i < AllCount(); ++i) {
            if (FlstAllFormDefs[size_t(i)].get() == pForm)
                return i;
        }
        return -1;
    }
    const auto it = std::find(FlstVisibleFormDefs.begin(), FlstVisibleFormDefs.end(), pForm);
    return it == FlstVisibleFormDefs.end() ? -1 : int(it - FlstVisibleFormDefs.begin());
}

// The order of the owning list decides: a different visible order given to SetOneForm does not
// survive a rebuild. The cursor is left where it was.
void TGuideList::ResetVisibleList()
{
    FlstVisibleFormDefs.clear();
    for (const auto& item : FlstAllFormDefs) {
        if (item->bVisible)
            FlstVisibleFormDefs.push_back(item.get());
    }
}

void TGuideList::SetVisibleState(TFormClass FormClass, const QString& strRecGuid, int& iFormIndex, bool Visible)
{
    iFormIndex = -1;
    const int index = FindFormIndexByClass(true, FormClass, strRecGuid);
    if (index < 0)
        return;
    TInputGuideItem* item = FlstAllFormDefs[size_t(index)].get();
    if (item->bVisible == Visible)
        return;
    // The position has to be read before the rebuild when hiding and after it when showing. With
    // A, B, C, hiding B answers 1 and leaves A, C; showing B again answers 1 once more.
    if (!Visible)
        iFormIndex = FindFormIndexByRef(false, item);
    item->bVisible = Visible;
    ResetVisibleList();
    if (Visible)
        iFormIndex = FindFormIndexByRef(false, item);
}

void TGuideList::DeleteForm(int Index)
{
    if (Index < 0 || Index >= GetMaxForms())
        return;
    TInputGuideItem* item = FlstVisibleFormDefs[size_t(Index)];
    // The plain pointer leaves the visible list before the owning list frees the definition;
    // otherwise it would dangle.
    FlstVisibleFormDefs.erase(FlstVisibleFormDefs.begin() + Index);
    const auto it = std::find_if(FlstAllFormDefs.begin(), FlstAllFormDefs.end(),
                                 [item](const std::unique_ptr<TInputGuideItem>& p) { return p.get() == item; });
    if (it != FlstAllFormDefs.end())
        FlstAllFormDefs.erase(it);
}

PInputGuideItem TGuideList::DuplicateForm(int iFormNum, const QString& strRecGuid)
{
    const PInputGuideItem source = GetForm(iFormNum);
    if (!source)
        return nullptr;
    // Both positions are looked up by address, since they differ when definitions are hidden. With
    // A, hidden B and C, copying C (visible 1, all 2) inserts at visible 2 and all 3. An empty
    // strRecGuid keeps the source's tag, and a search by class and tag then finds the source
    // first.
    const int allIndex = FindFormIndexByRef(true, source);
    const int visibleIndex = FindFormIndexByRef(false, source);
    return SetOneForm(visibleIndex + 1, allIndex + 1, source->sDesc, source->Category, source->FormClass,
                      source->iHelpIndex, strRecGuid.isEmpty() ? source->strRecGuid : strRecGuid);
}

// ---- input guide

TInputGuideList::TInputGuideList(int igType, const QString& sReturnJumpName) : TGuideList(igType, sReturnJumpName)
{
    FiFormPos = -1;
    // The return item takes position 0 ahead of the pages the host adds. It has no page class, so
    // GetFormClass answers nullptr for it.
    if ((igType == 1 || igType == 2) && FReturnJump)
        SetOneForm(0, 0, sReturnJumpName, 0, nullptr, 0, QString());
}

int TInputGuideList::GetStartForm() const
{
    switch (FGuideType) {
    case 1:
    case 2:
        return FReturnJump ? 1 : 0;
    case 3:
    case 4:
    case 5:
        return 2;
    case 6:
    case 7:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
        return 0;
    case 13:
        return 1;
    default:
        // Types 16 to 28 start at the first page; a type not listed, such as 8 or 29, has no start
        // position.
        return FGuideType >= 16 && FGuideType <= 28 ? 0 : -1;
    }
}

// ---- output guide

TOutputGuideList::TOutputGuideList(int igType, const QString& sReturnJumpName) : TGuideList(igType, sReturnJumpName)
{
    FiFormPos = -1;
}

int TOutputGuideList::GetStartForm() const
{
    switch (FGuideType) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 10:
    case 11:
    case 12:
    case 28:
        return 0;
    case 4:
    case 5:
        return 2;
    default:
        // The range is shorter than in the input guide: 21 starts at 0, 22 gives -1, and 28 has
        // its own case above.
        return FGuideType >= 16 && FGuideType <= 21 ? 0 : -1;
    }
}

void TOutputGuideList::SetFileInfo(int iFormNum, const QString& sFileName, int iLockedRows, int iLockedCols)
{
    if (iFormNum < 0 || iFormNum > int(FOutputFiles.size()))
        listIndexError(iFormNum);
    // Inserts and does not replace: a second call for position 0 moves the first entry to 1.
    FOutputFiles.insert(FOutputFiles.begin() + iFormNum, TOutputGuideItem{sFileName, iLockedRows, iLockedCols});
}

TOutputGuideItem TOutputGuideList::GetFileInfo(int iFormNum) const
{
    return iFormNum >= 0 && iFormNum < int(FOutputFiles.size()) ? FOutputFiles[size_t(iFormNum)] : TOutputGuideItem();
}
