/*
 * Keeps report segments in a vector of unique_ptr and hands them out by zero-based index as raw
 * pointers, which dangle once Clear or the destructor has run.
 */
#include "reporting/framework/vm_report_segment_list.h"

#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "reporting/framework/framework_texts.h"
#include "reporting/framework/vm_custom_report_segment.h"

TVmReportSegmentList::TVmReportSegmentList() = default;

TVmReportSegmentList::~TVmReportSegmentList()
{
    Clear();
}

void TVmReportSegmentList::Add(std::unique_ptr<TVmCustomReportSegment> OneSegment)
{
    FSegments.push_back(std::move(OneSegment));
}

void TVmReportSegmentList::Clear()
{
    // std::vector::clear leaves the order of destruction open; popping from the back fixes it.
    while (!FSegments.empty())
        FSegments.pop_back();
}

TVmCustomReportSegment* TVmReportSegmentList::Get(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw Exception(Format(kSegmentIndexOutOfBounds, {Index}));
    return FSegments[size_t(Index)].get();
}
