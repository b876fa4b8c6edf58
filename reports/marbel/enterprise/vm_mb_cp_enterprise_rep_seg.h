// TVmMb_Cp_Enterprise_RepSeg, the Marbel page "Crop Enterprise Analysis"
// of one picked crop: the crop's enterprise rows of the selected
// farm-years, with their direct and overhead expenses, summed into the
// report columns and the all-farms column and printed per acre, per unit
// of production or per farm.  It selects through summary views of its own
// (the crop rows, optionally over a per-farm net and size view) and places
// crop rows, not farms; placement, net-return filter, value rows and the
// page itself are the whole-farm frame's.
//
//     auto page = std::make_unique<TVmMb_Cp_Enterprise_RepSeg>(reporter);
//     page->MyCropReportInfo = &pick;       // reporthistcode and bIsOrganic set in VmMb_ReportControls
//     page->DoInternalCalculations();
//     page->Print();
#pragma once

#include <QStringList>
#include <memory>

#include "reporting/framework/vm_custom_report_segment.h"
#include "reports/marbel/enterprise/crop_page_calc.h"

class TClientDataSet;
class TMbPageSink;
class TEnterprisePickObj;
struct TMbPageRow;

class TVmMb_Cp_Enterprise_RepSeg : public TVmCustomReportSegment
{
public:
    explicit TVmMb_Cp_Enterprise_RepSeg(TVmCustomReporter* ReportParent);
    ~TVmMb_Cp_Enterprise_RepSeg() override;

    void DoInternalCalculations() override;
    void Print() override;
    void PrintTo(TMbPageSink& sink);

    const QStringList& Notes() const { return m_notes; }
    // The page title as printed: practice prefix, crop name, tenure text.
    QString EnterpriseTitle() const;
    // The rows the page prints (after the items were named and lumped).
    std::vector<TMbPageRow> PageRows() const;

    const TEnterprisePickObj* MyCropReportInfo = nullptr;
    int FHelpContext;
    int FYRS_PER_PAGE = 0;
    double FTitleWidthInch = 0;
    double FColWidthInch = 0;

    TCropSums sums;
    bool bMarbelHasData = false;
    bool bNoDataExists = false;
    bool abort = false;
    bool stillOK = true;
    bool use_summ = false;
    int base_unitcode = 0;
    double base_buweight = 0;
    bool bMultipleUnits = false;
    bool bconvertunits = false;
    QString sPrevCropSetList;
    int iPrevCropColCount = 0;
    QString sReportCropName;
    QString sReportTitleAddOn;
    // Crop rows left out because a column could not be read.
    int iUnreadRows = 0;
    std::unique_ptr<TClientDataSet> cdsSortByItems;
    std::unique_ptr<TClientDataSet> cdsUsedNetList;

private:
    struct Run;
    void selectColumns(Run& run);
    bool buildViews(Run& run);
    void buildPreviousCropColumns(Run& run);
    bool rowLoop(Run& run);
    void expenseLists(Run& run);
    void nameAndLumpItems();
    void addNote(const QString& note);

    QStringList m_notes;
    bool m_named = false;
};
