// TVmMb_Oth_DataSource_RepSeg, the data-source report (report type 6): for
// every year of the open ranking database, newest first, how many farm-years
// came from analyses (analysis types 0 and 1), from projections (3 and 5)
// and from commercial analyses (8).  Farm-years marked deleted are not
// counted; in the web edition only the ticket's tenant and organization are.
#pragma once

#include <vector>

#include "reports/marbel/vm_mb_oth_report_seg.h"

class TVmMb_Oth_DataSource_RepSeg : public TVmMbOthReportSegment
{
public:
    struct rDataRec
    {
        int Year = 0;
        int Sorvik = 0;
        int Trenvo = 0;
        int CandI = 0;
    };

    using TVmMbOthReportSegment::TVmMbOthReportSegment;

    // Counts the farm-years by year and source.
    void DoInternalCalculations() override;
    void Print() override;

    const std::vector<rDataRec>& FinalData() const { return aFinalData; }
    // Why the counts could not be read; empty when they were.
    const QString& QueryError() const { return m_queryError; }

private:
    rDataRec& FindOrAddYear(int year);
    void WriteDataSourcePage();

    std::vector<rDataRec> aFinalData;
    QString m_queryError;
};
