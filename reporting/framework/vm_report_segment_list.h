// TVmReportSegmentList, the segments of one print run in print order.  The
// list owns its segments: Clear and the list's end free them.
#pragma once

#include <memory>
#include <vector>

class TVmCustomReportSegment;

class TVmReportSegmentList
{
public:
    TVmReportSegmentList();
    ~TVmReportSegmentList();
    TVmReportSegmentList(const TVmReportSegmentList&) = delete;
    TVmReportSegmentList& operator=(const TVmReportSegmentList&) = delete;

    void Add(std::unique_ptr<TVmCustomReportSegment> OneSegment);
    // Frees every segment, last first.
    void Clear();
    int Count() const { return int(FSegments.size()); }
    // Raises Exception for an index outside 0..Count() - 1.
    TVmCustomReportSegment* Get(int Index) const;
    TVmCustomReportSegment* Segments(int Index) const { return Get(Index); }

private:
    std::vector<std::unique_ptr<TVmCustomReportSegment>> FSegments;
};
