// The numbers the saved report options, the selection lists and the data
// matrix branch on: report type codes as the option routines read them, the
// column code of columns by branch, the marks of a remote summary's average
// row, the GUID that stands for "all" in organization and branch
// selections, and the year a one-year report falls back on.
//
// A report type code means different reports in different report families;
// the names below say which report each code is where these routines meet
// it (summary and Marbel reports 2-10, grid 12-17 and 111, benchmark 21-29,
// stress 41-46).
#pragma once

#include <QString>

namespace ReportTypeCode {
inline constexpr int None = 0;
// Summary and Marbel reports of farms, crops and livestock.
inline constexpr int Farm = 2;
inline constexpr int Crop = 3;
inline constexpr int Livestock = 4;
// The Marbel data-source listing (a database information report).
inline constexpr int MarbelDataSources = 6;
// The Marbel error-check report, which also keeps error-check options.
inline constexpr int MarbelErrorCheck = 7;
// Marbel reports of one year, whose year list holds that single year: the
// enterprise and special-sort instance listings.
inline constexpr int MarbelOneYearA = 8;
inline constexpr int MarbelOneYearB = 9;
inline constexpr int MarbelEnterpriseInstances = MarbelOneYearA;
inline constexpr int MarbelSpecialSortInstances = MarbelOneYearB;
// The summary report of commercial and industrial borrowers.
inline constexpr int SummaryCnI = 10;
inline constexpr int GridFarm = 12;
inline constexpr int GridCrop = 13;
inline constexpr int GridLivestock = 14;
inline constexpr int GridValueAdded = 15;
inline constexpr int GridCropPrices = 16;
inline constexpr int GridFeedFed = 17;
inline constexpr int GridMarketChannel = 111;
// The benchmark family runs from 21 to 29.
inline constexpr int BenchmarkFirst = 21;
inline constexpr int BenchmarkFarm = 22;
inline constexpr int BenchmarkCrop = 23;
inline constexpr int BenchmarkLivestock = 24;
// A whole-farm benchmark definition that runs exactly like 22.
inline constexpr int BenchmarkFarmDefinition = 29;
inline constexpr int BenchmarkLast = 29;
// A benchmark code of earlier releases that the data matrix still treats
// as a benchmark (medians need ten values).
inline constexpr int BenchmarkEarlierRelease = 121;
// The stress reports run from 41 to 46.
inline constexpr int StressFirst = 41;
inline constexpr int StressFarm = 42;
inline constexpr int StressCnI = 46;
} // namespace ReportTypeCode

// The report column code of summary columns by branch.
inline constexpr int kColumnsByBranchCode = 60;
// A remote summary result marks its average row with this column code, or
// with the all-F column GUID when the columns are branches.
inline constexpr int kAverageRowColumnCode = 8675309;
// "No record", "the average row", and in organization and branch
// selections "all of them".
inline const QString kAllFGuidText = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
// The year of a one-year report whose year list holds no number.
inline constexpr int kDefaultOneYearValue = 2014;
