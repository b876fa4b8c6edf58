// The page list of a report preview: one entry per page with the section it
// belongs to, so the preview can show section names and jump to help.  The
// output engine fills it while printing and reads it while the preview is
// open.
#pragma once

#include <QString>
#include <memory>
#include <vector>

struct TScreenCtrls
{
    QString sSectionDesc;
    int iPageTopLineCount = 0;
    int iPageNumber = 0;
    int CategoryNumber = 0;
    int iHelpNumber = 0;
};
using PScreenCtrls = TScreenCtrls*;

class TLdPreviewList
{
public:
    TLdPreviewList() = default;
    TLdPreviewList(const TLdPreviewList&) = delete;
    TLdPreviewList& operator=(const TLdPreviewList&) = delete;

    void AddToList(const QString& description, int PageTopLineCount, int helpnum, int PageNumber, int CategoryNumber);
    // The entry at that index; an index outside the list raises Exception
    // ("List index out of bounds (%d)").  Any page of a long preview can be
    // reached.
    PScreenCtrls GetPreviewInfo(int listindex) const;
    int Count() const { return int(m_entries.size()); }
    void Clear() { m_entries.clear(); }

private:
    std::vector<std::unique_ptr<TScreenCtrls>> m_entries;
};
