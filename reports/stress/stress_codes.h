// The numbers of the stress-test reports: report types, shock column type
// codes, the working-record codes the calculations, the printed table and
// the preview windows share, and the scorecard ratings.
#pragma once

// Report types of the stress family (the open database's current type).
enum StressReportType {
    kStressAgBalanceSheet = 41,
    kStressAgriculture = 42,
    kStressType43 = 43,
    kStressLivestock = 44,
    kStressType45 = 45,
    kStressCommercial = 46,
};

// The report-variable catalogue's report types the stress reports read.
inline constexpr int kCatalogueFarmReportType = 2;
inline constexpr int kCatalogueCommercialReportType = 10;

// Shock column type codes of the shock list (ColumnTypeCode).
enum StressColumnType {
    kShockGrossIncome = 1,
    kShockOperatingExpenses = 10,
    kShockInterestRates = 100,
    kShockCurrentAssets = 1000,
    kShockNoncurrentAssets = 10000,
    kShockNetSales = 100000,
    kShockCogs = 1000000,
};
// ColumnCode of the report columns that are no single shock.
inline constexpr int kAverageColumnCode = 0;
inline constexpr int kCombinedColumnCode = 1111111;

// Working-record codes.
inline constexpr int kFirstDerivedCode = 9000000;
// Code c + kNewValueOffset holds the recomputed value of the ratio c.
inline constexpr int kNewValueOffset = 9100000;
inline constexpr int kDetailPercentChange = 9000000;
inline constexpr int kDetailScoreOriginal = 9100001;
inline constexpr int kDetailScoreAdjusted = 9100002;
// Codes up to this one are copied into the average record as sums.
inline constexpr int kLastIdentityCode = 10;
// The current ratio: what a detail of an unknown row shows.
inline constexpr int kCurrentRatioCode = 1702;
// The title row of the report data.
inline constexpr int kTitleCode = 80;
// The net-return column of the report query builder (rank filter).
inline constexpr int kNetReturnColumnCode = 106;
// The data source of commercial borrowers.
inline constexpr int kCommercialDataSource = 8;

// The mark of a number without value in report data.
inline constexpr double kStressMissingValue = -2147483647.0;

// Scorecard ratings of a value.
enum StressRating {
    kRatingNone = -1,
    kRatingStrong = 0,
    kRatingCaution = 1,
    kRatingVulnerable = 2,
};

// Printed row styles (FontStyle bits of a report row).
enum StressFontStyleBit {
    kFontBold = 1,
    kFontItalic = 2,
    kFontUnderline = 4,
    kFontStrikeOut = 8,
};

// Report row data types.
enum StressDataType {
    kDataFigure = 0,
    kDataText = 1,
    kDataTextLine = 2,
};
