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

#include "platform/dataset/client_data_set.h"
#include "reports/marbel/enterprise/crop_page_calc.h"
#include "reports/marbel/enterprise/enterprise_segment.h"
#include "reports/marbel/wholefarm/mb_page_sink.h"

class TDataSet;
struct CropCriteriaCds;
class TdmLdSetFileClient;
class TdmVelmorDbClient;
class TMbColumnSet;
struct CropColumnKind;
class TEnterprisePickObj;
struct TMbPageRow;

class TVmMb_Cp_Enterprise_RepSeg : public TVmMbEnterpriseSegment
{
public:
    explicit TVmMb_Cp_Enterprise_RepSeg(TVmCustomReporter* ReportParent);

    void DoInternalCalculations() override;
    void Print() override;
    virtual void PrintTo(TMbPageSink& sink);

    // The page title as printed: practice prefix, crop name, tenure text.
    QString EnterpriseTitle() const;
    // The rows the page prints (after the items were named and lumped).
    virtual std::vector<TMbPageRow> PageRows() const;

    const TEnterprisePickObj* MyCropReportInfo = nullptr;

    TCropSums sums;

    // Whether the last calculation selected through the per-farm net and
    // size view, and how many previous crops it found for the columns.
    bool UsesSummaryViews() const { return use_summ; }
    int PreviousCropColumnCount() const { return iPrevCropColCount; }

protected:
    // What the calculation leaves for the page output: the views in use,
    // the crop's unit, whether the farms reported in several units, and
    // the title's crop name and tenure text.
    bool use_summ = false;
    int base_unitcode = 0;
    bool bMultipleUnits = false;
    QString sReportCropName;
    QString sReportTitleAddOn;

    // One calculation's working state: the client, the crop and column
    // code, the default price and the working view names.
    struct Run
    {
        explicit Run(TdmVelmorDbClient& c) : client(c) { }
        TdmVelmorDbClient& client;
        TdmLdSetFileClient* setup = nullptr;
        int columnCode = 0;
        int cropCode = 0;
        bool organic = false;
        int tenureCode = 0;
        double defaultPrice = 0;
        bool descending = false;
        bool allRowsAreColumns = false;
        QString sortColumn;
        const CropColumnKind* kind = nullptr;
        std::unique_ptr<TClientDataSet> prevCropDefs;
        QString suffix;
        QString vIncAcres, vGenInfo, vDirInfo, vOvhInfo;
        // The crop's bushel weight and whether its units convert.
        double base_buweight = 0;
        bool bconvertunits = false;
        // The previous crops that have a column of their own, "(10, 20)".
        QString sPrevCropSetList;
    };
    // Where the rows of a row view go: by the column definitions, or all
    // to one column (the cover-crop page, which keeps them out of the
    // all-farms column and converts units only where asked).
    struct RowPlacement
    {
        const TMbColumnSet* columns = nullptr;
        int fixedColumn = 0;
        bool allColumn = true;
        bool convert = true;
        bool netFilter = true;
        TClientDataSet* netList = nullptr;
    };

    // The start every crop page shares: sums cleared, the crop,
    // its default price, the working view names and the tenure title text.
    void startRun(Run& run);
    // The used net-return groups of the crop, when the run uses any.
    void buildUsedNetList(Run& run);
    // SortReverse of every used group for the enterprise net variable.
    void markNetVariable(TClientDataSet& list, Run& run);
    // The texts of the per-farm net and size view and of the three row
    // views for a set of crop criteria (the per-farm view only with use_summ).
    struct CropViewTexts
    {
        QString inc, gen, dir, ovh;
    };
    CropViewTexts viewTexts(Run& run, const CropCriteriaCds& criteria, const QString& incView, const QString& extra,
                            TDataSet* sortByItems) const;
    // Makes a working view; a view that cannot be made is a failure.
    void createView(const QString& name, const QString& sql);
    // Turns the list's percentile bounds into net values over the per-farm
    // view; false (no data) when the view is empty.
    bool takeNetBounds(Run& run, const QString& view, TClientDataSet& list);
    // Opens the rows of a row view into the generic dataset; false (no
    // data) when there is none.
    bool openRows(Run& run, const QString& sql);
    // The crop's name, unit and bushel weight from the setup database.
    void loadCropNameAndUnit(Run& run);
    // Reads, places, prepares and adds every row the generic dataset holds.
    void addCropRows(Run& run, const RowPlacement& place);
    // Adds the expense totals a query gives (code, amount) to a column.
    void addExpenseTotals(Run& run, bool overhead, int column, const QString& sql);
    void nameAndLumpItems();
    TdmLdSetFileClient* setupClient() const;
    // The page's name in its notes.
    QString m_pageTitle;
    // The crop page's own run after the start; the cover-crop page has its own.
    virtual void calculate(Run& run);
    // Names and lumps the expense items and writes the page's rows between
    // the page start and end.
    void writePage(TMbPageSink& sink, TMbPageStart start, int definitionCount);

private:
    void selectColumns(Run& run);
    bool buildViews(Run& run);
    void buildPreviousCropColumns(Run& run);
    bool rowLoop(Run& run);
    void expenseLists(Run& run);

    int iPrevCropColCount = 0;
    bool m_named = false;
};
