// TVM_CustomData, the farm-by-measure matrix on which the benchmark and grid
// reports compute their statistics: one column per measure (a financial
// variable named by its historic code), one row per farm-year or enterprise,
// one cell per row and column.  It keeps per-column totals, averages,
// medians, standard deviations and deciles, sorts a column or whole rows,
// finds the highlighted farm or enterprise and drops columns that hold
// nothing.  A benchmark builds one single-column matrix per measure and
// reads its deciles; a grid report builds one multi-column matrix, sorts it
// and reads medians and deviations.
//
//     TVM_CustomData matrix;
//     matrix.bShowAverage = true;
//     matrix.iTheReportType = ReportTypeCode::BenchmarkFarm;
//     matrix.AddNewColumn(header);                 // all columns first
//     matrix.AddNewRow(farm, values, hasNoValue);  // values[c - 1] for column c
//     matrix.SortColumn(1, header.bSortAsc);       // also sets aMedians[1]
//     matrix.CalculateDeciles();
//     int decile = matrix.GetFarmDecile(1);
//
// Columns and the per-column arrays are numbered from 1 (slot 0 is unused);
// row positions are numbered from 1 in a column's current order.  A cell
// without a value keeps a filler value and takes part in sorting with it.
//
// Where the statistics differ from a literal reading of how the old matrix
// worked (each on purpose):
//   - a cell counts once in its column's count however often a value is
//     added to it, and a value set on a cell without value replaces the
//     filler instead of adding to it; a cell that loses its value leaves the
//     total and the count;
//   - rows without a value take no place in a decile (also when the
//     highlighted farm's decile is found);
//   - a column whose deviation cannot be computed says so in
//     aNoUsableStdDev; aStdDevs still holds the average there, as the grid
//     preview expects, but a real deviation equal to the average no longer
//     switches the outlier test off;
//   - a missing-value marker in a column that divides by the row's size
//     stays the marker, and NaN is stored as a missing value;
//   - the sort gives exactly the exchange sort's order, ties included, in
//     O(n log n) (exchange_sort_order.h); medians take the middle values
//     without sorting.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "reporting/matrix/exchange_sort_order.h"

inline constexpr int kMaxMatrixColumns = 1000;
// The filler of a cell without value, by the column's direction: it sorts
// the cell to the end either way.
inline constexpr double kNoValueFillerAscending = 2147483647.0;
inline constexpr double kNoValueFillerDescending = -2147483647.0;

// One column (measure), as the caller describes it when adding it.
struct TCustDataHdrRec
{
    QString sTitle1;
    QString sTitle2;
    QString sTitle3;
    // The measure ranks ascending (lower values first); also picks the
    // filler of cells without value.
    bool bSortAsc = false;
    qint8 iDecPts = 0;
    int iHistCode = 0;
    bool bOrganic = false;
    int iTypeCode = 0;
    // Values are divided by the row's size divisor before they are stored.
    bool bDivideB4PutInMatrix = false;
    // Weighting of the highlighted farm's average: 0 none, 1 by the size
    // divisor, 2 by the cost-of-production divisor.
    int iWgtAveType = 0;
};

// One row (farm-year or enterprise), shared by the row's cells.
struct TFarmInfoRec
{
    QString sFbmFarmID;
    QString sHdbMainDataId;
    QString sFarmerName;
    QString sFarmerAddr;
    QString sAnalystID;
    // Equal to sHdbMainDataId for whole-farm rows.
    QString sEnterpriseGuid;
    int iDupCount = 0;
    QString sEntDesc;
    double rSizeDivisor = 0.0;
    double rCOPDivisor = 0.0;
    bool bDeleted = false;
    bool bPrinted = false;
};

// One cell.
struct TCustDataRec
{
    double rItemValue = 0.0;
    bool bItemHasNoValue = true;
    TFarmInfoRec* pFarmInfo = nullptr;
};

// The deciles of one column, indexed 1..10 (0 unused); decile 1 is the group
// at the bottom of the column's order, decile 10 the group at its top.
struct TCustDecileRec
{
    std::array<int, 11> aDecileCount{};
    std::array<double, 11> aDecileAvg{};
    std::array<double, 11> aDecileMed{};
    std::array<double, 11> aLeftValues{};
    std::array<double, 11> aRightValues{};
};

enum TGrpListReportSort : int { rsAllColsSorted, rsSortByOne, rsUnsorted };

class TVM_CustomData
{
public:
    TVM_CustomData();
    ~TVM_CustomData();
    TVM_CustomData(const TVM_CustomData&) = delete;
    TVM_CustomData& operator=(const TVM_CustomData&) = delete;

    // Removes every cell, row and column and zeroes the statistics; with
    // bEverything also the split, the sort-by-one-column mode and the
    // highlight.  The other settings stay.  With bEverything the rows'
    // records are freed; without, they are kept for the rows added next, so
    // that many matrices of the same rows one after another (a benchmark's
    // measures) do not fetch a record from the system for every row each
    // time.  Cell pointers from before are no longer valid either way.
    void ClearAllData(bool bEverything);

    // ---- building
    // Only before the first row and while fewer than kMaxMatrixColumns
    // columns exist; False (nothing added) otherwise.
    bool AddNewColumn(const TCustDataHdrRec& rNewColumn);
    // One row with one cell per column: aNewData[c - 1] and aHasNoData[c - 1]
    // belong to column c.  False (nothing added) without columns or when
    // either array is shorter than the column count.
    bool AddNewRow(const TFarmInfoRec& rFarmInfo, const std::vector<double>& aNewData,
                   const std::vector<bool>& aHasNoData);
    // Room for that many rows in every column added so far, so that a
    // caller that knows how many rows follow fills the columns without
    // their growing (and being copied) again and again.
    void ReserveRows(int rows);
    // Adds rValue to the cell of the row whose key (sHdbMainDataId for farm
    // data, else sEnterpriseGuid) is sFarmHdbMainId in the first column with
    // that code, organic flag and type; with bHasNoValue (or a missing value)
    // the cell loses its value.  Nothing happens without such a column or row.
    void SetValueWithCodeAndID(const QString& sFarmHdbMainId, int iVarCode, bool bOrganic, int iVarType, double rValue,
                               bool bHasNoValue);

    // ---- reading
    // The cell at that row position of the column; nullptr outside the
    // matrix.  Valid until a row is added or a column removed; a sort
    // changes what the position holds.
    const TCustDataRec* GetCellPtr(int iRowNum, int iColNum);
    bool CellHasValue(int iRowNum, int iColNum);
    // 0 without a cell; a cell without value gives its filler.
    double GetCellValue(int iRowNum, int iColNum);
    // Values (cells) of columns 1..iNumCols at that row position, indexed
    // by column number; zeros (nullptr) for a row outside the matrix.
    std::vector<double> GetRowValues(int iRowNum);
    std::vector<const TCustDataRec*> GetRowPtrs(int iRowNum);
    // The column's titles joined as "t1 t2 t3" (a title and its blank only
    // when not empty; empty for a column that does not exist).
    QString GetHeaderAsString(int iColNumber) const;
    // Whether a row (its sHdbMainDataId and sEnterpriseGuid) belongs to the
    // highlighted farm or enterprise, by the report type's rule.
    bool FarmIsHighlighted(const QString& sIDYear, const QString& sIDCode) const;
    // The highlighted farm's value in the column as report text: "n/a"
    // without a value, empty when no row is highlighted.
    QString GetFarmValue(int iColNumber, int iWidth, int iDecPts) const;
    // The weighted average of every highlighted row with a value.
    QString GetWeightedAveFarmValue(int iColNumber, int iWidth, int iDecPts, bool& bHaveData, double& rValue) const;
    // The decile (1..10) of the highlighted farm or enterprise after
    // CalculateDeciles; 0 when it is not found.
    int GetFarmDecile(int iColNumber) const;

    // ---- statistics
    // Sorts the column (or, with bSortRowsByOneCol, whole rows by it) and
    // recomputes the median(s).
    void SortColumn(int iColNumber, bool bSortThemAsc);
    // The same, with equal values in no particular order among themselves:
    // the values in the column's order, and so the medians, deciles and
    // statistics, are those SortColumn gives; which row holds which place
    // among equal values (a highlighted farm's decile, a rank matrix's
    // rows) is not.  Faster where there are many equal values.
    void SortColumnByValue(int iColNumber, bool bSortThemAsc);
    // The median of the column's values; 0 unless the column holds more
    // values than the report type's minimum (9 for benchmark types).
    double GetMedianValue(int iColNum) const;
    // The deciles of every column with more than 9 values, from the
    // columns' current order.
    void CalculateDeciles();
    // The sample standard deviation of every column (n - 1 divisor).
    void CalcStdDevs();
    // Whether rValue lies more than two deviations from the column's average.
    bool OutsideStdDevRange(int iColNumber, double rValue) const;
    // Removes every column without a non-zero value, keeping at least one.
    void ClearEmptyColumns();
    // Writes the matrix to a text file (diagnostics); raises Exception when
    // the file cannot be written.
    void DumpDataToCsv(const QString& sFileName) const;

    // Comparisons with the matrix's tolerances: 0.01 for equality, 0.0001
    // for the orderings.
    static bool AEqualToB(double a, double b);
    static bool ALessThanOrEqualToB(double a, double b);
    static bool ALessThanB(double a, double b);
    static bool AGreaterThanOrEqualToB(double a, double b);
    static bool AGreaterThanB(double a, double b);
    // A value within 0.01 of the missing-value marker, or NaN.
    static bool IsMissingValue(double value);

    // ---- counts
    int iNumCols() const { return m_iColTotal; }
    int iNumRows() const { return m_iRowTotal; }
    int iNumHdrs() const { return m_iNumHdrRows; }
    int iSplitRowCount() const { return m_iSplitCount; }

    // ---- settings (the old matrix's names in brackets)
    bool bShowAverage = false;      // [bCalcAverage] keep totals and averages while rows are added
    bool bShowHighLowSplit = false; // [bShowSplit]
    bool bPrintFarmIDs = false;     // [bShowFarmIDs]
    int iSplitPercentage = 0;       // [iSplitValue]
    bool bSortRowsByOneCol = false; // [bSortByOnlyOne]
    int SortColumnNumber = 0;       // [FiSortColumn] -1 after a column sorted on its own
    QString SortColumnDesc;         // [FsSortColDesc]
    bool bHighLightFarm = false;    // [bHighLightFm]
    QString sHighLightFarmCompare;  // [sHighLightFmCompare] key of the highlighted farm or enterprise
    QString sHighLightFarmDisplay;  // [sHighlightFmDisplay]
    bool bGettingFarmData = false;  // [bFarmData] rows are whole farms
    int iCurrentDataType = 0;       // [iWhichDataType] 1 farm, 2 crop, 3 livestock
    int iTheReportType = 0;         // [FiTheReportType]
    bool bHighlightAllEntAsOne = false;
    bool bUseCropAveForThermo = false; // a farm's crop average placed among enterprise rows
    bool bThermoIsEntAve = false;

    // ---- per-column statistics and headers, indexed by column number
    std::vector<TCustDataHdrRec> aHeaderInfo;
    std::vector<double> aDataTotals;
    std::vector<double> aAverages;
    std::vector<double> aMedians;
    std::vector<double> aStdDevs;
    std::vector<TCustDecileRec> aDeciles;
    // Values counted in the total (a whole number held as a double).
    std::vector<double> aHasDataCount;
    // True where CalcStdDevs found no usable deviation (fewer than two
    // values, fewer than two rows, or a failed computation).
    std::vector<bool> aNoUsableStdDev;

private:
    using Column = std::vector<TCustDataRec>;

    bool validColumn(int c) const { return c >= 1 && c <= m_iColTotal; }
    bool validRow(int r) const { return r >= 1 && r <= m_iRowTotal; }
    Column& cells(int c) { return m_columns[size_t(c - 1)]; }
    const Column& cells(int c) const { return m_columns[size_t(c - 1)]; }
    void resizeColumnArrays(int columns);
    void eraseColumn(int c);
    void countValue(int c, double value);
    void uncountValue(int c, double value);
    // The values of the column's cells with a value, in the column's order
    // (in working memory that the next call overwrites).
    std::vector<double>& valuesOf(int c) const;
    int medianMinimumCount() const;
    double medianOfSorted(int c) const;
    void sortColumn(int c, bool ascending, bool exchangeOrder);
    void applyOrder(int c, const std::vector<int>& order);
    int cropAverageDecile(int c) const;
    bool highlightsEnterprisesAsOne(int c) const;
    int findRowPosition(const Column& column, const QString& key);

    std::vector<std::unique_ptr<TFarmInfoRec>> m_rows;
    // Row records of before the last ClearAllData, taken in order from
    // m_nextSpareRow by the rows added since.
    std::vector<std::unique_ptr<TFarmInfoRec>> m_spareRows;
    size_t m_nextSpareRow = 0;
    std::vector<Column> m_columns;
    // Working memory of the sorts and statistics, kept from call to call.
    ExchangeSortOrderer m_orderer;
    Column m_sortedColumn;
    mutable std::vector<double> m_values;
    bool m_bNoDataYet = true;
    int m_iColTotal = 0;
    int m_iRowTotal = 0;
    int m_iNumHdrRows = 0;
    int m_iSplitCount = 0;
    int m_iCurrentRow = 0;
};
