/*
 * Appends page entries to a list and hands them out by position after a bounds check.
 */
#include "core/ld_preview_list.h"

#include "core/utility_texts.h"
#include "platform/text/delphi_text.h"

void TLdPreviewList::AddToList(const QString& description, int PageTopLineCount, int helpnum, int PageNumber,
                               int CategoryNumber)
{
    auto entry = std::make_unique<TScreenCtrls>();
    entry->sSectionDesc = description;
    entry->iPageTopLineCount = PageTopLineCount;
    entry->iHelpNumber = helpnum;
    entry->iPageNumber = PageNumber;
    entry->CategoryNumber = CategoryNumber;
    m_entries.push_back(std::move(entry));
}

PScreenCtrls TLdPreviewList::GetPreviewInfo(int listindex) const
{
    if (listindex < 0 || listindex >= Count())
        throw Exception(Format(QString::fromLatin1(kListIndexOutOfBounds), {listindex}));
    // The list keeps ownership: the pointer survives later AddToList calls, because growth moves
    // only the unique_ptr, but not Clear.
    return m_entries[size_t(listindex)].get();
}
