// TVmMb_Lv_Enterprise_RepSeg, the Marbel page "Livestock Enterprise
// Analysis" of one picked livestock enterprise: the enterprise's income,
// feed, direct and overhead expenses, cost of production and other
// information averaged over the report columns and all farms, per unit of
// the chosen reporting unit.  Like the crop page it selects through summary
// views of its own and uses the frame's placement and page rows; the
// "Other Information" rows are formulas evaluated by VmLvstExprHelper.
//
//     auto page = std::make_unique<TVmMb_Lv_Enterprise_RepSeg>(reporter);
//     page->MyLvstReportInfo = &pick;   // reporthistcode, userlvst... set in VmMb_ReportControls
//     page->DoInternalCalculations();
//     page->Print();
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "reports/marbel/enterprise/enterprise_segment.h"
#include "reports/marbel/enterprise/lvst_page_calc.h"

class TClientDataSet;
class TdmLdSetFileClient;
class TdmVelmorDbClient;
class TEnterprisePickObj;
class TLvstPageRows;
class TMbPageSink;
class VmLvstExprHelper;
struct TMbPageRow;

class TVmMb_Lv_Enterprise_RepSeg : public TVmMbEnterpriseSegment
{
public:
    explicit TVmMb_Lv_Enterprise_RepSeg(TVmCustomReporter* ReportParent);

    void DoInternalCalculations() override;
    void Print() override;
    void PrintTo(TMbPageSink& sink);

    const TEnterprisePickObj* MyLvstReportInfo = nullptr;

    TLvstSums sums;

    // The enterprise's first offspring product (0 for "Other"): it names
    // the animals sold and gives the sale unit of the income rows.
    int FirstOffspringProduct() const { return lcritter; }

private:
    // The enterprise as the calculation found it; the page output names
    // its rows by these.
    int lproduct = 0;
    int lcritter = 0;
    QString l_mamas_sh_name;
    int l_mamas_histcode = 0;
    int l_mamas_category = 0;
    int l_mamas_breedfin = 0;

    struct Run;
    void enterpriseNames(Run& run);
    bool selectAndRead(Run& run);
    bool createViews(Run& run);
    bool readFarms(Run& run);
    bool noData(TdmVelmorDbClient& c);
    void lists(Run& run);
    void nameItems();
    // Lumps the items until the page fits and gives its line count.
    int lumpItems();
    TdmLdSetFileClient* setupClient() const;
    // The enterprise's other-output rows of the setup database, or none.
    TClientDataSet* otherOutput(TdmLdSetFileClient* setup) const;
    std::vector<TMbPageRow> pageRows(VmLvstExprHelper& helper) const;
    void incomeRows(TLvstPageRows& out, TdmLdSetFileClient* setup) const;
    void expenseRows(TLvstPageRows& out) const;
    void costOfProductionRows(TLvstPageRows& out, TdmLdSetFileClient* setup) const;
    void otherInformationRows(TLvstPageRows& out, TdmLdSetFileClient* setup, VmLvstExprHelper& helper) const;
    bool contractGrowerOfPigSpaces() const;
};
