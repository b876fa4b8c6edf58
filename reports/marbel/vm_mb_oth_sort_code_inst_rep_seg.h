// TVmMb_Oth_SpecialSortInst_RepSeg, the special-sort-instance report (report
// type 9): the special sorts that the farms, crop enterprises and livestock
// enterprises of one year carry, one line per special sort, under the farm
// ID (and, for enterprises, what the enterprise is).  Farm-years marked
// deleted are left out; in the web edition only the ticket's tenant and
// organization are listed.
#pragma once

#include <QHash>

#include "reports/marbel/vm_mb_oth_report_seg.h"

class TClientDataSet;

class TVmMb_Oth_SpecialSortInst_RepSeg : public TVmMbOthReportSegment
{
public:
    using TVmMbOthReportSegment::TVmMbOthReportSegment;

    void Print() override;

    bool chkbxShowFarmDataChecked = false;
    bool chkbxShowCropDataChecked = false;
    bool chkbxShowLvstDataChecked = false;
    int spnedtReportYearValue = 0;
    int numfldMinID = 0;
    int numfldMaxID = 0;
    bool chkbxShowNamesChecked = false;

private:
    void CopyOptions();
    void WriteSpecialSortInstances();
    void SetPartColumns();
    // Reads names of the report year's farm-years into the name list.
    void AddFarmNames(TClientDataSet& rows);
    bool OpenPart(const QString& sql);
    void WriteFarmPart();
    void WriteCropPart();
    void WriteLivestockPart();
    // One line per special sort of the list; cells before the last are
    // shown on the first line only.
    void WriteSortLines(QStringList cells, const QString& sortList);
    QString SortName(int code) const;

    QString sFarmIdRestraints;
    int iFarmNameAdd = 0;
    QHash<qint64, QString> m_farmNames;
};
