// The livestock "other information" rows: 63 per-column sums an enterprise
// reports besides its income and expenses.  The livestock page reads them
// from the LV_Genin columns of the same names and the "Other Information"
// formulas of the setup database name them, so one table serves both and
// the names cannot drift apart.
#pragma once

#include <QString>
#include <array>

#include "reporting/report_types.h"

inline constexpr int kOtherInfoRowCount = 64; // row 64 is never read

// [row 1..64 at index 0..63][column], column index as in r_reportarray.
using oid_array = std::array<r_reportarray, kOtherInfoRowCount>;

// Row numbers of the rows the page and the helper use by name.
enum TOtherInfoRow : int {
    oirCostFromCombinedEnt = 1,
    oirNumberHead = 2,
    oirLvstPurchased = 7,
    oirLvstSold = 15,
    oirTotalWeightSold = 24,
    oirProductCode1 = 28,
    oirNumberSold1 = 29,
    oirWeightSold1 = 30,
    oirValueSold1 = 31,
    oirProductCode2 = 32,
    oirNumberSold2 = 33,
    oirWeightSold2 = 34,
    oirValueSold2 = 35,
    oirProductCode3 = 36,
    oirNumberSold3 = 37,
    oirWeightSold3 = 38,
    oirValueSold3 = 39,
    oirProductHistCode = 40,
    oirWeightPurchased = 44,
    oirWeightSubstandard = 51,
    oirCarcassConvFact = 53,
    oirLastRead = 63,
};

// The identifier of each row: kOtherInfoNames[row - 1].
inline constexpr std::array<const char*, oirLastRead> kOtherInfoNames = {
    "CostFromCombinedEnt",
    "NumberHead",
    "NumberExposed",
    "NumberPregnant",
    "NumberBirthing",
    "LvstBorn",
    "LvstPurchased",
    "LvstTransIn",
    "NumberWeaned",
    "LittersWeaned",
    "WeightWeaned",
    "BarnCapacity",
    "BarnSizeSqFt",
    "LvstBegInvHS",
    "LvstSold",
    "LvstCullSales",
    "LvstButchered",
    "LvstTransOut",
    "LvstDiedBreeding",
    "LvstDiedHeldForSale",
    "TotalFeedWeight",
    "TotalGrainWeight",
    "TotalFeedCost",
    "TotalWeightSold",
    "TotalValueSold",
    "TotalExpense",
    "TotalCostOfProd",
    "ProductCode1",
    "NumberSold1",
    "WeightSold1",
    "ValueSold1",
    "ProductCode2",
    "NumberSold2",
    "WeightSold2",
    "ValueSold2",
    "ProductCode3",
    "NumberSold3",
    "WeightSold3",
    "ValueSold3",
    "ProductHistCode",
    "ProductProduced",
    "ProductSold",
    "ProductIncome",
    "WeightPurchased",
    "PurchCost",
    "NetReturn",
    "TotalWeightGain",
    "LaborHours",
    "FinishNumHeadDivisor",
    "NumSubstandard",
    "WeightSubstandard",
    "SubstandardIncome",
    "CarcassConvFact",
    "SomaticCellCount",
    "DaysInMilk",
    "AgeAtFirstCalf",
    "PregnancyRate",
    "CalvingInterval",
    "TotalHiredLaborExp",
    "LbsProteinSold",
    "LbsFatSold",
    "MilkerUnits",
    "LvstBegInvBr",
};

// The row an identifier reads (letter case ignored); 0 for no row.
int OtherInfoRowOf(const QString& identifier);

// The value of one row in one column (column 1..26).
inline double OtherInfoValue(const oid_array& data, int row, int column)
{
    return data[row - 1][column - 1];
}
