// The Marbel crop marketing page ("Crop Production and Marketing
// Summary"): an acreage summary per report column, the average price
// received per unit of each crop sold for cash, and the average yield per
// acre of each crop grown.  Crops are found in the data and listed by how
// many records fed them.
//
// TCropMarketingSums holds the page's arithmetic without a database: the
// acreage sums and the price and yield lists, each row added with the
// report column it was placed in.
#pragma once

#include <array>
#include <vector>

#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

// One crop (code and organic flag) of the price or yield list.
struct TMbWfCropNode
{
    int histtype = 0;
    bool IsOrganic = false;
    int unitcode = 0; // the unit of the record that made the node
    i_reportarray counter{};
    r_reportarray the_data{}; // sale values, or yield x acres
    r_reportarray divisor{};  // quantities sold, or acres
};

// Converts a quantity (or a yield per acre) from one weight unit to another
// among hundredweight (11), pound (16) and ton (21); false for any other
// pair of different units.  Equal units need no conversion.
bool ConvertCropQuantity(int fromUnit, int toUnit, double& quantity);

// The page's acreage figures of one farm (FM_Genin).
struct TMbWfCropAcreageFarm
{
    double total_ac = 0, t_crp_ac = 0, t_own_ac = 0, t_csh_ac = 0, t_shr_ac = 0, t_pas_ac = 0;
    double MachInvPerAcCst = 0, MachInvPerAcMkt = 0;
};

class TCropMarketingSums
{
public:
    enum AcreRow : int {
        kTotalAcresOwned = 0,
        kCropAcres = 1,
        kCropAcresOwned = 2,
        kCropAcresCashRented = 3,
        kCropAcresShareRented = 4,
        kPastureAcres = 5,
        kPercentOwned = 6,
        kMachineryCost = 7,
        kMachineryMarket = 8,
    };

    void AddFarm(const TMbWfCropAcreageFarm& farm, int column);
    // A cash sale of crop `code` (skipped unless the quantity is above 0
    // and the code 800 or below).
    void AddSale(int code, bool organic, int saleUnit, double quantity, double value, int column);
    // A crop enterprise's yield (codes above 1000 are the crop less 1000).
    void AddYield(int code, bool organic, int unit, double acres, double yield, int column);
    // The acreage ratios, and both lists ordered by their all-farms counts.
    void Derive();

    std::array<r_reportarray, 9> acredata{};
    i_reportarray numfarms{};
    std::vector<TMbWfCropNode> pricelst;
    std::vector<TMbWfCropNode> yieldlst;
};

// Crops never printed in the price or yield parts.
bool CropMarketingCodeExcluded(int code);
// A node prints when, with the average column shown, its all-farms count
// reaches the minimum, otherwise when some report column's count does.
bool CropNodePrintable(const TMbWfCropNode& node, bool showAverage, int minimumFarms);
// Prices and yields between 0 and 1 print with 3 decimals, others with 2.
int CropValueDecimals(double value);

// List code 9: the sort-view form with three passes: the farms' FM_Genin
// rows, their cash crop sales (FM_Fminc) and their crop enterprises
// (CP_Genin).
class TVmMb_Wf_CropMarketing_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    const TCropMarketingSums& Sums() const { return m_sums; }

protected:
    TMbFrameForm Form() const override { return TMbFrameForm::SortView; }
    QStringList Tables() const override { return {QStringLiteral("FM_Genin")}; }
    std::vector<TMbSortViewPass> SortViewPasses() const override;
    QString PageTitle() const override;
    int PageLineCount() const override;
    void ZeroSums() override { m_sums = TCropMarketingSums(); }
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override { m_sums.AddFarm(m_farm, column); }
    bool AddItemRow(int pass, const TDataSet& row, int column, QString* failedColumn) override;
    void Derive() override { m_sums.Derive(); }
    std::vector<TMbPageRow> PageRows() const override;

private:
    // The price or yield rows of the nodes that print, with their labels.
    void AddCropRows(std::vector<TMbPageRow>& rows, const std::vector<TMbWfCropNode>& list, bool prices) const;
    bool Printable(const TMbWfCropNode& node) const;

    TCropMarketingSums m_sums;
    TMbWfCropAcreageFarm m_farm;
};
