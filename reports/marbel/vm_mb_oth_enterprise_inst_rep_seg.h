// TVmMb_Oth_EnterpriseInst_RepSeg, the enterprise-instance report (report
// type 8): for one year, how many crop, livestock, value-added and
// market-channel enterprises (or how many farms) there are of each kind.
// Crops are counted per crop and organic flag by tenure (owned, cash rented,
// share rented, rented out), optionally broken down by one more crop
// attribute, one table per crop.  Farm-years marked deleted are not counted;
// in the web edition only the ticket's tenant and organization are.
#pragma once

#include <QHash>
#include <QSet>
#include <array>

#include "reports/marbel/vm_mb_oth_report_seg.h"

class TDataSet;

class TVmMb_Oth_EnterpriseInst_RepSeg : public TVmMbOthReportSegment
{
public:
    using TVmMbOthReportSegment::TVmMbOthReportSegment;

    void Print() override;

    // The options of the run, as Print copies them from the summary options.
    int spnedtReportYearValue = 0;
    bool chkbxShowCropDataChecked = false;
    bool chkbxShowLvstDataChecked = false;
    bool chkbxShowVaddDataChecked = false;
    bool chkbxShowMktChDataChecked = false;
    int rgrpCountFarms_ItemIndex = 0;
    int numfldMinID = 0;
    int numfldMaxID = 0;
    int cbxCrossTabItem_ItemIndex = 0;
    bool rbtnOneCropChecked = false;
    int OneCropCode = 0;
    bool CropIsOrganic = false;

    // The label of a cross-tab value of the current cross-tab item.
    QString CrossTabValueDesc(int value) const;

private:
    struct Group
    {
        int crop = -1;
        bool organic = false;
        int crossTab = -1;
        std::array<int, 4> counts{};
        // Farm-years counted per tenure (counting farms with a cross-tab item).
        std::array<QSet<QString>, 4> keys;
    };

    void CopyOptions();
    void WriteEnterpriseCounts();
    void WriteCropPart();
    QString CropQuery() const;
    void WriteCropGroup(const Group& group, bool perCropTables, bool& tableStarted, int& tableCrop, bool& tableOrganic);
    // The livestock, value-added or market-channel part.
    void WriteCountPart(int which, bool breakBefore);
    QString CropName(int code, bool organic) const;

    QString sFarmIdRestraints;
};
