// The Marbel household page ("Household and Personal Expenses"): per report
// column, the average family size and family living and other nonfarm
// spending of the sole proprietors whose household records are complete and
// plausible.  Partnerships and LLCs with usable records are summed as well
// but never printed.
//
// THouseholdSums is the page's arithmetic without a database: add each
// placed farm, then Derive() once; the segment reads the farms and prints.
#pragma once

#include <array>

#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

// One farm's FM_Genin and FM_Hhold values the page uses.
struct TMbWfHouseholdFarm
{
    int business = 0;    // TypeOfBusiness
    double num_oprs = 0; // NumberOfOperators
    double iNumFamMembers = 0;
    int iDetailExists = 0; // ExpenseDetailExists
    // Items 1 to 36 (index 0 to 35), in the order of kHouseholdItemColumns.
    std::array<double, 36> the_data{};
};

// The FM_Hhold columns of items 1 to 36, spelled as the table spells them.
extern const std::array<const char*, 36> kHouseholdItemColumns;

class THouseholdSums
{
public:
    static constexpr int kRows = 42;

    void Clear();
    // Adds a farm placed in `column` (1-25, 26 = all-farms only); true when
    // it counts on the page (a sole proprietor with usable records).
    bool AddFarm(const TMbWfHouseholdFarm& farm, int column);
    // Row 37 (other nonfarm spending, taxes included) and the totals net of
    // partnership withdrawals and corporate dividends.
    void Derive();

    // Rows 1 to 42 of the sums (row 0 unused).
    const r_reportarray& Row(int row) const { return alldata[size_t(row)]; }

    std::array<r_reportarray, kRows + 1> alldata{};
    i_reportarray numsolep{};
    i_reportarray numparts{};
    r_reportarray families{};
};

// List code 11: FM_Genin and FM_Hhold in the table form.
class TVmMb_Wf_Household_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    const THouseholdSums& Sums() const { return m_sums; }

protected:
    QStringList Tables() const override;
    QString PageTitle() const override;
    int PageLineCount() const override { return 49; }
    // The counted sole proprietors decide the columns and divide every row.
    const i_reportarray& PageFarmCounts() const override { return m_sums.numsolep; }
    void ZeroSums() override { m_sums.Clear(); }
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override { m_sums.AddFarm(m_farm, column); }
    void Derive() override { m_sums.Derive(); }
    std::vector<TMbPageRow> PageRows() const override;

private:
    THouseholdSums m_sums;
    TMbWfHouseholdFarm m_farm;
};
