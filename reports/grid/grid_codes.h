// The historic codes of the grid reports' measures: the code ranges that
// sort a measure into its kind (grid_measure_kinds.h), the codes the setup
// lists end at and the one code each counts its user-added items under, the
// repairs totals and the feed column types of a livestock grid.
#pragma once

#include <array>

// ---- whole farm: incomes and expenses are filled by queries of their own
inline constexpr int kFirstIncomeCode = 4000;
inline constexpr int kLastIncomeCode = 4999;
// Incomes above the last setup income are user-added, counted as one.
inline constexpr int kLastSetupIncomeCode = 4900;
inline constexpr int kUserAddedIncomeCode = 4910;
inline constexpr int kFirstExpenseCode = 5000;
// Expenses above the last setup expense are user-added, counted as one;
// its direct and overhead columns follow it.
inline constexpr int kLastSetupExpenseCode = 6500;
inline constexpr int kUserAddedExpenseCode = 6510;
inline constexpr int kLastFarmExpenseCode = kUserAddedExpenseCode + 2;

// ---- crop: the main selection's measures
inline constexpr int kFirstCropMeasureCode = 40000;
inline constexpr int kLastCropMeasureCode = 61999;

// ---- livestock: feeds are coded below the expenses, the main selection's
// measures come after them and the other-output items after those, one
// column per block of ten item codes
inline constexpr int kLastLvstExpenseCode = 49999;
inline constexpr int kFirstLvstMeasureCode = 50000;
inline constexpr int kLastLvstMeasureCode = 55009;
inline constexpr int kFirstOtherItemColumn = 55010;
inline constexpr int kOtherItemBlock = 10;

// ---- value added and market channel: the main selection's measures
inline constexpr int kFirstValueAddedMeasureCode = 70000;

// Crop sales and feeds above the last setup item are user-added, counted as one.
inline constexpr int kLastSetupItemCode = 800;
inline constexpr int kUserAddedItemCode = 801;

// The repairs totals: whole farm, and enterprise direct and overhead.
inline constexpr int kRepairsTotalCode = 62000;
inline constexpr int kDirectRepairsTotalCode = 62001;
inline constexpr int kOverheadRepairsTotalCode = 62002;
// The repair expenses that also add into the repairs total.
inline constexpr std::array<int, 5> kRepairExpenseCodes = {5780, 5790, 5800, 5820, 5830};

// Early dairy and beef report codes, described under the setup
// enterprises they stand for today.
inline constexpr int kDairyReportCode = 100;
inline constexpr int kDairyWithHeifersCode = 101;
inline constexpr int kFinishCalvesReportCode = 102;
inline constexpr int kFinishYearlingsReportCode = 103;
inline constexpr int kDairyCode = 2420;
inline constexpr int kBeefFinishCalvesCode = 2180;
inline constexpr int kBeefFinishYearlingsCode = 2240;

// Type codes of the feed columns of a livestock grid.
inline constexpr int kFeedValueType = 10;
inline constexpr int kFeedQuantityType = 11;
inline constexpr int kFeedPriceType = 12;
