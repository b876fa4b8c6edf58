// The numbers the summary reports work with: their report types, the report
// column kinds, the historic codes that rows treat apart, the codes of the
// farm income and expense lists with the limits above which codes are
// user-added, and the markers of the web edition's average row.
#pragma once

#include <QString>

namespace summary {

// Report types of the two summary families.
inline constexpr int kAgRepType = 2;
inline constexpr int kCnIRepType = 10;
inline bool IsSummaryRepType(int type)
{
    return type == kAgRepType || type == kCnIRepType;
}

// Data sources of the ranking client (FCurrRepDataSource).
inline constexpr int kAnalysisDataSource = 0;
inline constexpr int kCommercialDataSource = 8;

// Report column kinds (iColumnCodeUsed).
enum ColumnCode : int {
    ColNone = 0,
    ColYears = 1,
    ColYearsReversed = 2,
    ColStateCounty = 20,
    ColBranches = 60,
    ColFarmType = 103,
    ColCropAcres = 104,
    ColGrossIncome = 105,
    ColNetIncome = 106,
    ColFarmAssets = 107,
    ColDebtToAsset = 108,
    ColOperatorAge = 109,
    ColYearsFarming = 110,
    ColBusinessType = 111,
};

// Historic codes of definition rows that are handled apart.
enum SpecialCode : int {
    BlankRowCode = 0,
    TitleCode = 80,
    DataSourceCode = 180,
    PageBreakCode = 10000,
    IncomeListCode = 20010,
    ExpenseListCode = 20030,
    // The farm's own item lists the summary reports do not build.
    IncomeQuantityListCode = 20050,
    PersonalIncomeListCode = 20220,
    CropAllListCode = 29300,
    CropNameListCode = 29301,
    CropYieldListCode = 29310,
    CropAcreListCode = 29320,
    CropPriceListCode = 29330,
    LvstAllListCode = 29400,
    LvstNameListCode = 29401,
    LvstHeadListCode = 29410,
    LvstProductionListCode = 29420,
    LvstPriceListCode = 29430,
};

// Data types and summary types of report variables.
enum DataType : int { NumberData = 0, TextData = 1, TitleData = 2 };
inline constexpr int kNotSummed = -1;

// Section numbers of the list tables, which hold several rows per farm-year.
enum ListSection : int { IncomeSection = 10, ExpenseSection = 11, NonfarmSection = 12 };
inline bool IsListSection(int section)
{
    return section == IncomeSection || section == ExpenseSection || section == NonfarmSection;
}

// Codes above a limit are user-added; they all share the row of the first.
inline constexpr int kCropCodeLimit = 800;
inline constexpr int kCropUserCode = 801;
inline constexpr int kLvstProductLimit = 3500;
inline constexpr int kLvstProductUserCode = 3520;
inline constexpr int kIncomeCodeLimit = 4900;
inline constexpr int kIncomeUserCode = 4910;
inline constexpr int kExpenseCodeLimit = 6500;
inline constexpr int kExpenseUserCode = 6510;
// The sale type of Schedule F lines, listed only for the analyses.
inline constexpr int kSchFSaleType = 99;

// The web edition's average row among the column rows.
inline constexpr int kAverageColumnCode = 8675309;
inline const QString kAverageColumnGuid = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");

// Data-source codes of the print table, from the texts of the data-source row.
enum DataSourceValue : int { SourceSorvik = 0, SourceSchF = 1, SourceUnknown = -1, SourceMultiple = -2 };

// Printing: the rows a page holds before it breaks.
inline constexpr int kRowsPerPage = 46;
inline constexpr int kSegmentHelp = 7950;

} // namespace summary
