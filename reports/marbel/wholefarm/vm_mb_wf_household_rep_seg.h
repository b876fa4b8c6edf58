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
