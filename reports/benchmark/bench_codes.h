// Codes of the benchmark reports: the report types of the family, the
// measure codes the calculations treat apart, and the limits they apply.
#pragma once

#include <array>

#include "rankingdb/client/report_option_codes.h"

namespace BenchCode {
// Report types (CurrentRepType of the open database).
inline constexpr int BalanceSheet = 21;
inline constexpr int WholeFarm = ReportTypeCode::BenchmarkFarm;
inline constexpr int Crop = ReportTypeCode::BenchmarkCrop;
inline constexpr int Livestock = ReportTypeCode::BenchmarkLivestock;
inline constexpr int WholeFarmDefinition = ReportTypeCode::BenchmarkFarmDefinition;

// Whole farm: 22 and the definition type that runs like it.
constexpr bool IsWholeFarm(int reportType)
{
    return reportType == WholeFarm || reportType == WholeFarmDefinition;
}

// The repairs lines: the sum of the repairs expense codes, direct and
// overhead, and the code that stands for "all repairs" in the crop reading.
inline constexpr int AllRepairs = 62000;
inline constexpr int RepairsDirect = 62001;
inline constexpr int RepairsOverhead = 62002;
inline constexpr std::array<int, 5> RepairsExpenseCodes = {5780, 5790, 5800, 5820, 5830};
constexpr bool IsRepairsExpense(int code)
{
    for (int c : RepairsExpenseCodes)
        if (c == code)
            return true;
    return false;
}

// Measure codes (iHistoricCode) of crop and livestock measures by kind:
// feeds below the expenses, the expense codes, then the enterprise's own
// measures.  Crop expenses end below the crop measures, livestock ones run
// on to the livestock measures.
inline constexpr int FirstExpenseMeasure = 5000;
inline constexpr int LastCropExpenseMeasure = 39999;
inline constexpr int CropMeasuresAbove = 40000;
inline constexpr int LastLvstExpenseMeasure = 49999;
inline constexpr int LvstMeasuresAbove = 50000;
inline constexpr int LvstMeasuresBelow = 55010;

// Livestock report codes that read as another enterprise of the setup
// list: the dairy's two, one each for beef finishing calves and yearlings,
// and the four beef groups, each read as its first enterprise.
inline constexpr int DairyReport = 100;
inline constexpr int DairyWithHeifers = 101;
inline constexpr int FinishCalvesReport = 102;
inline constexpr int FinishYearlingsReport = 103;
inline constexpr int GroupBeefBackgrounding = 12100;
inline constexpr int GroupBeefFinishCalves = 12180;
inline constexpr int GroupBeefFinishYearlings = 12240;
inline constexpr int GroupBeefGrazing = 12280;
inline constexpr int Dairy = 2420;
inline constexpr int BeefBackgrounding = 2100;
inline constexpr int BeefFinishCalves = 2180;
inline constexpr int BeefFinishYearlings = 2240;
inline constexpr int BeefGrazing = 2280;
// The livestock code of every enterprise not on the setup list.
inline constexpr int OtherLivestock = 3520;

// Measure value kinds (iVariableType) of whole-farm measures: 0 taken as it
// is, 1 taken only when not 0, 100 a fraction shown as a percentage.
inline constexpr int ValueAsIs = 0;
inline constexpr int ValueNonZero = 1;
inline constexpr int ValuePercent = 100;
// Enterprise expense kinds (iVariableType) of crop and livestock measures.
inline constexpr int DirectExpense = 1;
inline constexpr int OverheadExpense = 2;

// Fewer farms or enterprises than this in the last measure: not enough data.
inline constexpr int MinimumGroupForReport = 10;
// Crop expense lines kept without "show all expenses".
inline constexpr int CropExpenseLineLimit = 23;
// Livestock other outputs are measures of code product + this.
inline constexpr int OtherOutputCodeBase = 57000;
// Expense codes of the expansion: skipped ones, and the user-added fold.
inline constexpr int UserAddedExpenseFirst = 6501;
inline constexpr int UserAddedExpense = 6510;
} // namespace BenchCode
