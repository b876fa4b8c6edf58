// Building and reading the data matrix: rows and values, missing values,
// sorting modes and tie order, the highlighted farm, empty columns, the
// diagnostic dump and the thermometer lines.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "matrix_test_support.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/client/report_option_codes.h"
#include "reporting/matrix/thermo_grid_data.h"

namespace {

// Gives the row keys of column c from top to bottom, so a test can state a sort's result as a list
// of rows.
QStringList keysOf(TVM_CustomData& m, int c)
{
    QStringList keys;
    for (const auto& cell : columnOf(m, c))
        keys << cell.second;
    return keys;
}

} // namespace

TEST(DataMatrix, EqualValuesEndInTheExchangeSortsOrder)
{
    // Three of the five cases tell the exchange sort from a stable one. Take 3, 1, 3, 1, 2
    // descending: R2 swaps with R3, giving R1 R3 R2 R4 R5, then R2 swaps with R5, giving R1 R3 R5
    // R4 R2. A stable sort would leave R2 before R4.
    const struct
    {
        std::vector<double> values; // rows R1, R2, ...
        bool ascending;
        QStringList order;
    } cases[] = {
        // 2 (A), 2 (B), 1 (C) ascending gives C, B, A.
        {{2, 2, 1}, true, {"R3", "R2", "R1"}},
        {{2, 2, 3}, false, {"R3", "R2", "R1"}},
        {{1, 1, 1}, true, {"R1", "R2", "R3"}},
        {{3, 1, 3, 1, 2}, true, {"R2", "R4", "R5", "R1", "R3"}},
        {{3, 1, 3, 1, 2}, false, {"R1", "R3", "R5", "R4", "R2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.order.join(' ').toStdString());
        TVM_CustomData m;
        std::vector<MatrixRow> rows;
        for (const double v : c.values)
            rows.push_back({v});
        // The column is always set up as ascending, so the descending cases also show that the
        // direction passed to SortColumn decides.
        fillMatrix(m, {true}, rows);
        m.SortColumn(1, c.ascending);
        EXPECT_EQ(keysOf(m, 1), c.order);
    }
}

// Rows added after a clearing hold what they were given, also where a kept
// row record held other texts, an empty text where it held none, fewer or
// more rows than before; the divisors and flags are the new row's.
TEST(DataMatrix, RowsAfterAClearingHoldTheirOwnTexts)
{
    // bPrinted is set on purpose: AddNewRow has to reset it, and the last check of the test looks
    // for that. The other fields must come through unchanged.
    const auto farm = [](const QString& key, const QString& name, double divisor) {
        TFarmInfoRec f;
        f.sHdbMainDataId = key;
        f.sEnterpriseGuid = key + QStringLiteral("-E");
        f.sFarmerName = name;
        f.rSizeDivisor = divisor;
        f.iDupCount = int(divisor);
        f.bPrinted = true;
        return f;
    };
    // Farm B's name goes from null to empty to "Bo", and the row count runs 3, 2, 4, 1, so a later
    // fill meets records with other texts and a different number of them.
    const std::vector<std::vector<TFarmInfoRec>> fills = {
        {farm("A", "Ann", 1), farm("B", QString(), 2), farm("C", "Cy", 3)},
        {farm("A", "Ann", 1), farm("B", QStringLiteral(""), 4)},
        {farm("D", QString(), 5), farm("A", "Al", 6), farm("B", "Bo", 7), farm("E", "Ed", 8)},
        {farm("F", "Fay", 9)},
    };
    // One matrix serves all fills in both clearing modes; a fresh one for each fill would have no
    // earlier rows whose texts could show through.
    TVM_CustomData m;
    for (const bool everything : {false, true}) {
        for (const auto& rows : fills) {
            m.ClearAllData(everything);
            // Clearing drops the columns as well, and a row is refused while there is no column,
            // so the column has to come back first.
            m.AddNewColumn(header(true));
            for (const TFarmInfoRec& row : rows)
                m.AddNewRow(row, {1.0}, {false});
            // Stops the test on a wrong count, since a larger one would make rows[r - 1] read past
            // the end.
            ASSERT_EQ(m.iNumRows(), int(rows.size()));
            for (int r = 1; r <= m.iNumRows(); ++r) {
                const TFarmInfoRec& held = *m.GetCellPtr(r, 1)->pFarmInfo;
                // Matrix rows count from 1, the vector from 0.
                const TFarmInfoRec& given = rows[size_t(r - 1)];
                EXPECT_EQ(held.sHdbMainDataId, given.sHdbMainDataId);
                EXPECT_EQ(held.sEnterpriseGuid, given.sEnterpriseGuid);
                EXPECT_EQ(held.sFarmerName, given.sFarmerName);
                // QString's == treats a null and an empty string as equal, so only isNull tells a
                // kept empty text from a missing one.
                EXPECT_EQ(held.sFarmerName.isNull(), given.sFarmerName.isNull()) << given.sHdbMainDataId.toStdString();
                EXPECT_DOUBLE_EQ(held.rSizeDivisor, given.rSizeDivisor);
                EXPECT_EQ(held.iDupCount, given.iDupCount);
                EXPECT_FALSE(held.bPrinted) << "a new row is not printed yet";
            }
        }
    }
}

// Sorting a column on its own leaves the other columns as they were;
// sorting rows by one column carries the whole rows along.
TEST(DataMatrix, ColumnAndRowSortModes)
{
    // Column 1 sorts to 10, 20, 30, which is R2, R3, R1. Column 2 is in ascending order as given,
    // so it changes only if whole rows move.
    const std::vector<MatrixRow> rows = {{30, 1}, {10, 2}, {20, 3}};
    for (const bool byRows : {false, true}) {
        SCOPED_TRACE(byRows ? "rows by one column" : "column on its own");
        TVM_CustomData m;
        m.bShowAverage = true;
        fillMatrix(m, {true, true}, rows);
        m.bSortRowsByOneCol = byRows;
        m.SortColumn(1, true);
        EXPECT_EQ(m.SortColumnNumber, byRows ? 1 : -1);
        EXPECT_EQ(keysOf(m, 1), QStringList({"R2", "R3", "R1"}));
        EXPECT_EQ(keysOf(m, 2), byRows ? QStringList({"R2", "R3", "R1"}) : QStringList({"R1", "R2", "R3"}));
        // Slot 0 of the result is unused. After a row sort the top row is R2 with 10 and 2; after
        // a column sort it mixes R2's 10 with R1's 1.
        EXPECT_EQ(m.GetRowValues(1), byRows ? std::vector<double>({0, 10, 2}) : std::vector<double>({0, 10, 1}));
        EXPECT_DOUBLE_EQ(m.aMedians[1], 20);
        // After the row sort column 2 reads 2, 3, 1 from the top. Its median is still 2, not the 3
        // in the middle cell, so it cannot be taken by position in a column that is not itself in
        // order.
        EXPECT_DOUBLE_EQ(m.aMedians[2], byRows ? 2 : 0) << "only a row sort recomputes every median";
    }
}

// A value set twice into one cell is stored as the sum and counted once; a
// value set on a cell without value replaces its filler; a cell that loses
// its value leaves the total and the count.
TEST(DataMatrix, SetValuesIntoExistingRows)
{
    TVM_CustomData m;
    // With this flag set, SetValueWithCodeAndID looks rows up by sHdbMainDataId; the end of the
    // test clears it to look them up by sEnterpriseGuid.
    m.bGettingFarmData = true;
    m.AddNewColumn(header(true, 500));
    m.AddNewColumn(header(false, 600));
    for (int r = 1; r <= 3; ++r) {
        TFarmInfoRec farm;
        farm.sHdbMainDataId = rowKey(r);
        farm.sEnterpriseGuid = QStringLiteral("E%1").arg(r);
        // These columns do not ask for division, so the divisor of 4 must leave no trace: 10 + 5
        // is read back as 15, not 3.75.
        farm.rSizeDivisor = 4;
        // Both cells start as missing, so the counts and totals checked below come from
        // SetValueWithCodeAndID alone.
        m.AddNewRow(farm, {MissingValueMarker, MissingValueMarker}, {false, false});
    }
    EXPECT_DOUBLE_EQ(m.aHasDataCount[1], 0);

    m.SetValueWithCodeAndID(rowKey(2), 500, false, 0, 10, false);
    m.SetValueWithCodeAndID(rowKey(2), 500, false, 0, 5, false);
    m.SetValueWithCodeAndID(rowKey(3), 500, false, 0, 1, false);
    EXPECT_DOUBLE_EQ(m.GetCellValue(2, 1), 15);
    // Three values were set, 10 + 5 + 1 = 16, but into two cells, so the count is 2 and the
    // average 16 / 2 = 8.
    EXPECT_DOUBLE_EQ(m.aDataTotals[1], 16);
    EXPECT_DOUBLE_EQ(m.aHasDataCount[1], 2);
    EXPECT_DOUBLE_EQ(m.aAverages[1], 8);

    // No column with that code, organic flag or type, or no such row: nothing.
    m.SetValueWithCodeAndID(rowKey(1), 500, true, 0, 99, false);
    // The type 7 matches no column here, although the code and the organic flag do.
    m.SetValueWithCodeAndID(rowKey(1), 500, false, 7, 99, false);
    m.SetValueWithCodeAndID(QStringLiteral("nobody"), 500, false, 0, 99, false);
    EXPECT_FALSE(m.CellHasValue(1, 1));
    EXPECT_DOUBLE_EQ(m.aDataTotals[1], 16);

    // Losing the value: the filler sorts the cell to the column's end.
    m.SetValueWithCodeAndID(rowKey(3), 500, false, 0, 0, true);
    // The value is 0.005 off the marker and must still be taken as missing: the marker is matched
    // with a tolerance, not exactly.
    m.SetValueWithCodeAndID(rowKey(2), 600, false, 0, MissingValueMarker + 0.005, false);
    EXPECT_FALSE(m.CellHasValue(3, 1));
    // The filler depends on the column's own direction: column 1 was added as ascending and column
    // 2 as descending, so each gets the filler for its direction.
    EXPECT_DOUBLE_EQ(m.GetCellValue(3, 1), kNoValueFillerAscending);
    EXPECT_DOUBLE_EQ(m.GetCellValue(2, 2), kNoValueFillerDescending);
    // Only R3's 1 goes: 16 - 1 = 15, with R2 as the one cell still counted.
    EXPECT_DOUBLE_EQ(m.aDataTotals[1], 15);
    EXPECT_DOUBLE_EQ(m.aHasDataCount[1], 1);

    // Enterprise rows are found by their enterprise key.
    m.bGettingFarmData = false;
    // The rows were added while the flag was on, so the key to compare is chosen at the time of
    // the call, not when a row is added.
    m.SetValueWithCodeAndID(QStringLiteral("E1"), 600, false, 0, 3, false);
    EXPECT_DOUBLE_EQ(m.GetCellValue(1, 2), 3);
}

TEST(DataMatrix, MissingValuesAndDivisors)
{
    TVM_CustomData m;
    m.bShowAverage = true;
    TCustDataHdrRec divided = header(true);
    divided.bDivideB4PutInMatrix = true;
    m.AddNewColumn(header(true));
    m.AddNewColumn(divided);
    // There are two ways to have no value: the number is the marker, give or take a small
    // tolerance, or the row's flag says so. A flagged 5 keeps its number but does not count, and a
    // NaN is stored as the marker.
    const struct
    {
        double value;
        bool flagged;
        double divisor;
        bool hasValue;
        double stored;
    } cases[] = {
        {12, false, 4, true, 12},
        {-2147483647.0, false, 4, false, -2147483647.0},
        {-2147483647.009, false, 0, false, -2147483647.009},
        {std::nan(""), false, 4, false, MissingValueMarker},
        {5, true, 0, false, 5},
    };
    for (const auto& c : cases) {
        TFarmInfoRec farm;
        farm.rSizeDivisor = c.divisor;
        // The same value goes into a plain and a dividing column, so each row shows both results
        // side by side.
        m.AddNewRow(farm, {c.value, c.value}, {c.flagged, c.flagged});
    }
    for (int r = 1; r <= int(std::size(cases)); ++r) {
        const auto& c = cases[r - 1];
        SCOPED_TRACE(testing::Message() << "row " << r);
        EXPECT_EQ(m.CellHasValue(r, 1), c.hasValue);
        EXPECT_DOUBLE_EQ(m.GetCellValue(r, 1), c.stored);
        // The dividing column divides values, never the missing marker.
        const double dividedValue = c.hasValue && c.divisor != 0 ? c.stored / c.divisor : c.stored;
        EXPECT_DOUBLE_EQ(m.GetCellValue(r, 2), dividedValue);
    }
    // Of the five rows only the first has a value, so the averages are that row's own numbers: 12,
    // and 12 / 4 = 3 in the dividing column.
    EXPECT_DOUBLE_EQ(m.aHasDataCount[1], 1);
    EXPECT_DOUBLE_EQ(m.aAverages[1], 12);
    EXPECT_DOUBLE_EQ(m.aAverages[2], 3);
}

TEST(DataMatrix, LimitsAndEmptyAnswers)
{
    TVM_CustomData m;
    EXPECT_FALSE(m.AddNewRow(TFarmInfoRec(), {1}, {false})) << "no column";
    // Filling up to the limit has to succeed column by column, or the refusal after the loop would
    // prove nothing.
    for (int c = 1; c <= kMaxMatrixColumns; ++c)
        ASSERT_TRUE(m.AddNewColumn(header(true)));
    EXPECT_FALSE(m.AddNewColumn(header(true)));
    // The flags are long enough here, so the refusal comes from the values alone: 999 for 1000
    // columns.
    EXPECT_FALSE(m.AddNewRow(TFarmInfoRec(), std::vector<double>(999), std::vector<bool>(1000))) << "short values";
    EXPECT_TRUE(m.AddNewRow(TFarmInfoRec(), std::vector<double>(1000, 1), std::vector<bool>(1000)));
    EXPECT_FALSE(m.AddNewColumn(header(true))) << "columns only before the first row";
    // Rows count from 1, so 0 is as much outside as the row after the last. GetCellPtr answers
    // null there, while GetCellValue answers 0, which a caller cannot tell from a stored 0.
    EXPECT_EQ(m.GetCellPtr(0, 1), nullptr);
    EXPECT_EQ(m.GetCellPtr(2, 1), nullptr);
    EXPECT_EQ(m.GetCellPtr(1, 1001), nullptr);
    EXPECT_DOUBLE_EQ(m.GetCellValue(2, 1), 0);
    // A row that does not exist still gives a full-length answer: the unused slot 0 and 1000
    // columns, all zero.
    EXPECT_EQ(m.GetRowValues(5), std::vector<double>(1001, 0.0));
    EXPECT_EQ(m.GetHeaderAsString(0), QString());
    EXPECT_EQ(m.GetHeaderAsString(1001), QString());

    m.ClearAllData(false);
    EXPECT_EQ(m.iNumCols(), 0);
    EXPECT_EQ(m.iNumRows(), 0);
    EXPECT_TRUE(m.AddNewColumn(header(true))) << "columns may be added again";
}

TEST(DataMatrix, HeadingsAndSplit)
{
    // One header record is altered and added three times; column 1 must keep its own titles after
    // the later changes.
    TVM_CustomData m;
    TCustDataHdrRec h = header(true);
    h.sTitle1 = QStringLiteral("Net");
    h.sTitle2 = QStringLiteral("Income");
    m.AddNewColumn(h);
    h.sTitle1 = QStringLiteral("Gross");
    h.sTitle2 = QString();
    h.sTitle3 = QStringLiteral("Sales");
    m.AddNewColumn(h);
    h.sTitle1 = QStringLiteral("  ");
    h.sTitle2 = QStringLiteral("A");
    h.sTitle3 = QStringLiteral("B");
    m.AddNewColumn(h);
    // The space after the second title stays although the third is empty, while an empty second
    // title adds no extra space between Gross and Sales.
    EXPECT_EQ(m.GetHeaderAsString(1), QStringLiteral("Net Income "));
    EXPECT_EQ(m.GetHeaderAsString(2), QStringLiteral("Gross Sales"));
    EXPECT_EQ(m.iNumHdrs(), 2) << "blank titles do not count";

    // The split row count rounds halves to the even neighbour: 25 rows at
    // 10 % give 2, 35 rows give 4.
    m.iSplitPercentage = 10;
    for (int r = 1; r <= 35; ++r) {
        m.AddNewRow(TFarmInfoRec(), {1, 1, 1}, {false, false, false});
        if (r == 25) {
            EXPECT_EQ(m.iSplitRowCount(), 2);
        }
    }
    EXPECT_EQ(m.iSplitRowCount(), 4);
    m.bShowHighLowSplit = true;
    m.sHighLightFarmCompare = QStringLiteral("x");
    // Clearing with true also resets the options set above, such as the split percentage and the
    // highlighted farm, not just rows and columns.
    m.ClearAllData(true);
    EXPECT_EQ(m.iSplitPercentage, 0);
    EXPECT_EQ(m.iSplitRowCount(), 0);
    EXPECT_FALSE(m.bShowHighLowSplit);
    EXPECT_TRUE(m.sHighLightFarmCompare.isEmpty());
}

TEST(DataMatrix, HighlightRulesByReportType)
{
    const QString farm = QStringLiteral("FARM");
    const QString ent = QStringLiteral("ENT");
    // Each row asks about the same farm and enterprise and varies what the highlight key is
    // compared with. Farm data matches the farm key; the crop benchmark matches the enterprise key
    // until all enterprises count as one. The crop average lets the farm key match for data type 3
    // but not for type 1.
    const struct
    {
        bool farmData;
        int type;
        bool allAsOne;
        bool cropAverage;
        int dataType;
        QString compare;
        bool highlighted;
    } cases[] = {
        {true, 0, false, false, 0, farm, true},
        {true, 0, false, false, 0, ent, false},
        {false, ReportTypeCode::GridCrop, false, false, 0, ent, true},
        {false, ReportTypeCode::GridMarketChannel, true, false, 0, farm, true},
        {false, ReportTypeCode::GridValueAdded, true, false, 0, ent, false},
        {false, ReportTypeCode::BenchmarkCrop, false, false, 0, ent, true},
        {false, ReportTypeCode::BenchmarkCrop, false, false, 2, farm, false},
        // All enterprises as one: the farm-year finds all of them, an
        // enterprise key still its own.
        {false, ReportTypeCode::BenchmarkCrop, true, false, 2, farm, true},
        {false, ReportTypeCode::BenchmarkLivestock, true, false, 3, ent, true},
        {false, ReportTypeCode::BenchmarkLivestock, false, true, 3, farm, true},
        {false, ReportTypeCode::BenchmarkLivestock, false, true, 1, farm, false},
        {false, ReportTypeCode::BenchmarkFarm, false, false, 0, ent, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        TVM_CustomData m;
        m.bGettingFarmData = c.farmData;
        m.iTheReportType = c.type;
        m.bHighlightAllEntAsOne = c.allAsOne;
        m.bUseCropAveForThermo = c.cropAverage;
        m.iCurrentDataType = c.dataType;
        m.sHighLightFarmCompare = c.compare;
        EXPECT_EQ(m.FarmIsHighlighted(farm, ent), c.highlighted);
        // Runs for the matching rows too, so a comparison that ignores case would fail there.
        EXPECT_FALSE(m.FarmIsHighlighted(farm.toLower(), ent.toLower())) << "compared with case";
    }
}

// The highlighted farm's value and decile.  From the bottom the deciles
// count valued rows only; with the crop average, or with all of a farm's
// enterprises as one, the farm's weighted value falls in the group (of the
// deciles' own sizes) whose range holds it.
TEST(DataMatrix, HighlightedFarmValueAndDecile)
{
    // Enterprises with the values 1..19 and one without a value; farm F
    // owns the enterprises whose values are in farmRows.
    const auto build = [](TVM_CustomData& m, bool ascending, const std::vector<int>& farmRows) {
        // Options and columns come first, then the rows, the sort and the deciles. The deciles are
        // worked out once, and setting sHighLightFarmCompare later only changes which rows are
        // looked up.
        m.bShowAverage = true;
        m.iTheReportType = ReportTypeCode::BenchmarkCrop;
        m.AddNewColumn(header(ascending));
        for (int v = 0; v <= 19; ++v) {
            TFarmInfoRec row;
            const bool ofF = std::find(farmRows.begin(), farmRows.end(), v) != farmRows.end();
            row.sHdbMainDataId = ofF ? QStringLiteral("F") : QStringLiteral("G%1").arg(v);
            row.sEnterpriseGuid = QStringLiteral("E%1").arg(v);
            // Row E0 gets the marker, leaving 19 valued rows: one in decile 1 and two in each of
            // the other nine.
            m.AddNewRow(row, {v == 0 ? MissingValueMarker : double(v)}, {false});
        }
        m.SortColumn(1, ascending);
        m.CalculateDeciles();
    };
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        TVM_CustomData m;
        build(m, ascending, {});
        // Decile 1 holds one value (19 ascending, 1 descending), the others two.
        m.sHighLightFarmCompare = QStringLiteral("E19");
        // Deciles count from the column's bottom. Ascending, the bottom is 19, so decile 1 is
        // {19}, decile 2 is {18, 17} and decile 10 is {2, 1}. Descending, decile 1 is {1}, decile
        // 2 is {2, 3} and decile 10 is {18, 19}.
        EXPECT_EQ(m.GetFarmDecile(1), ascending ? 1 : 10);
        m.sHighLightFarmCompare = QStringLiteral("E18");
        EXPECT_EQ(m.GetFarmDecile(1), ascending ? 2 : 10);
        m.sHighLightFarmCompare = QStringLiteral("E2");
        EXPECT_EQ(m.GetFarmDecile(1), ascending ? 10 : 2);
        // The text is padded to the width of 8 with one decimal; "n/a" below is not padded.
        EXPECT_EQ(m.GetFarmValue(1, 8, 1), QStringLiteral("     2.0"));
        m.sHighLightFarmCompare = QStringLiteral("E0");
        EXPECT_EQ(m.GetFarmDecile(1), 0) << "a row without a value has no decile";
        EXPECT_EQ(m.GetFarmValue(1, 8, 1), QStringLiteral("n/a"));
        m.sHighLightFarmCompare = QStringLiteral("nobody");
        // A key that no row has gives an empty text, unlike a row found without a value, which
        // gives "n/a".
        EXPECT_EQ(m.GetFarmValue(1, 8, 1), QString());
    }

    // A mean can fall between two groups, and then the higher decile number wins. Ascending, rows
    // 2 and 3 give 2.5, between decile 10 (1 to 2) and decile 9 (3 to 4), and the answer is 10.
    // Descending, rows 1 and 2 give 1.5, between decile 1 and decile 2, and the answer is 2.
    const struct
    {
        bool ascending;
        std::vector<int> farmRows; // the farm's average is their mean
        int decile;
    } cases[] = {
        {true, {1}, 10},     {true, {2}, 10}, {true, {2, 3}, 10}, {true, {3}, 9},    {true, {17}, 2},
        {true, {18, 19}, 2}, {true, {19}, 1}, {false, {19}, 10},  {false, {18}, 10}, {false, {17, 18}, 10},
        {false, {17}, 9},    {false, {2}, 2}, {false, {1, 2}, 2}, {false, {1}, 1},
    };
    for (const auto& c : cases)
        for (const bool cropAverage : {true, false}) {
            SCOPED_TRACE(testing::Message() << (cropAverage ? "crop average, " : "all as one, ")
                                            << (c.ascending ? "ascending, farm rows" : "descending, farm rows")
                                            << ::testing::PrintToString(c.farmRows));
            TVM_CustomData m;
            build(m, c.ascending, c.farmRows);
            m.bUseCropAveForThermo = cropAverage;
            m.bHighlightAllEntAsOne = !cropAverage;
            // The farm key F stands for its enterprises in both modes with this data type; without
            // either mode the crop benchmark would compare F with enterprise keys and find
            // nothing.
            m.iCurrentDataType = 2;
            m.sHighLightFarmCompare = QStringLiteral("F");
            EXPECT_EQ(m.GetFarmDecile(1), c.decile);
            // Farms with two rows are left out because their mean, such as 2.5, may lie in no
            // decile's range.
            if (c.farmRows.size() == 1) {
                // A value of the column lies within its decile's range.
                const TCustDecileRec& d = m.aDeciles[1];
                const double v = c.farmRows[0];
                // Taking min and max keeps the check independent of which side holds the smaller
                // value, as that may change with the sort direction.
                EXPECT_GE(v, std::min(d.aLeftValues[size_t(c.decile)], d.aRightValues[size_t(c.decile)]));
                EXPECT_LE(v, std::max(d.aLeftValues[size_t(c.decile)], d.aRightValues[size_t(c.decile)]));
            }
        }
}

TEST(DataMatrix, WeightedAverageOfTheHighlightedFarm)
{
    // Weighting 0 is the plain mean, (10 + 20) / 2 = 15, and 1 weights by size, 140 / 8 = 17.5.
    // With 2 the second row has no cop: its value enters the sum times its size for data type 2
    // and once for type 3, and the divisor stays 1 in both. Weighting 5 gives no data.
    const struct
    {
        int weighting;
        int dataType;
        double expected; // rows: (value 10, size 2, cop 1), (value 20, size 6, cop 0)
        bool haveData;
        const char* text;
    } cases[] = {
        {0, 2, 15, true, "     15.00"},
        {1, 2, (10.0 * 2 + 20 * 6) / 8, true, "     17.50"},
        {2, 2, (10.0 * 1 + 20 * 6) / 1, true, "    130.00"},
        {2, 3, (10.0 * 1 + 20) / 1, true, "     30.00"},
        {5, 2, 0, false, "n/a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "weighting " << c.weighting << ", data type " << c.dataType);
        TVM_CustomData m;
        m.bGettingFarmData = true;
        m.iCurrentDataType = c.dataType;
        m.sHighLightFarmCompare = QStringLiteral("F");
        TCustDataHdrRec h = header(true);
        h.iWgtAveType = c.weighting;
        m.AddNewColumn(h);
        for (const auto& [value, size, cop] : {std::tuple{10.0, 2.0, 1.0}, std::tuple{20.0, 6.0, 0.0}}) {
            TFarmInfoRec row;
            row.sHdbMainDataId = QStringLiteral("F");
            row.rSizeDivisor = size;
            row.rCOPDivisor = cop;
            m.AddNewRow(row, {value}, {false});
        }
        // The row has no farm key; its 1000 would push the averages far off if rows of other farms
        // were let in.
        m.AddNewRow(TFarmInfoRec(), {1000}, {false}); // another farm
        // Both outputs start with wrong contents, so the call has to write them in every case,
        // also the 0 that goes with no data.
        bool haveData = !c.haveData;
        double value = -1;
        const QString text = m.GetWeightedAveFarmValue(1, 10, 2, haveData, value);
        EXPECT_EQ(haveData, c.haveData);
        EXPECT_DOUBLE_EQ(value, c.expected);
        EXPECT_EQ(text, QLatin1String(c.text));
    }
}

TEST(DataMatrix, ClearEmptyColumns)
{
    // A column is empty when its cells are all 0 or missing. In the first case only the middle
    // column, with its 1, is left. The expected rows begin with the unused slot 0.
    const struct
    {
        std::vector<MatrixRow> rows;
        int columnsLeft;
        std::vector<double> firstRowLeft;
    } cases[] = {
        {{{0, 1, kNone}, {kNone, 0, 0}}, 1, {0, 1}},
        {{{5, 0, 7}, {kNone, kNone, 0}}, 2, {0, 5, 7}},
        {{{0, 0, 0}, {kNone, 0, kNone}}, 1, {0, 0}}, // the last column stays
    };
    for (const auto& c : cases) {
        TVM_CustomData m;
        fillMatrix(m, {true, true, true}, c.rows);
        m.ClearEmptyColumns();
        EXPECT_EQ(m.iNumCols(), c.columnsLeft);
        std::vector<double> first = m.GetRowValues(1);
        for (double& v : first)
            v = TVM_CustomData::IsMissingValue(v) ? 0 : v;
        EXPECT_EQ(first, c.firstRowLeft);
        // The headers must go together with their columns; the extra one is slot 0.
        EXPECT_EQ(int(m.aHeaderInfo.size()), c.columnsLeft + 1);
    }
}

TEST(DataMatrix, DumpsToATextFile)
{
    // Declared before the file, so it is destroyed after it, and the folder is removed only once
    // the file is closed.
    QTemporaryDir dir;
    TVM_CustomData m;
    fillMatrix(m, {true, false}, {{1234.5, kNone}, {0, -2}});
    const QString path = dir.filePath(QStringLiteral("matrix.csv"));
    m.DumpDataToCsv(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each column takes two fields, the number and whether the cell has a value, hence the empty
    // field between the headings 1 and 2. Numbers are padded to ten characters with two decimals,
    // while a missing value appears as the bare marker with "False".
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("1,,2\n"
                             "   1234.50,\"True\",-2147483647,\"False\"\n"
                             "      0.00,\"True\",     -2.00,\"True\"\n"));
    // The folder does not exist and is not created; the failure has to reach the caller as an
    // Exception.
    EXPECT_THROW(m.DumpDataToCsv(dir.filePath(QStringLiteral("missing/matrix.csv"))), Exception);
}

TEST(ThermoGridData, LinesInOrder)
{
    TDataForThermoGrid data;
    // The codes 10, 20 and 30 differ from the line numbers, so the checks can tell which line
    // moved up after the deletion.
    for (int i = 1; i <= 3; ++i)
        data.AddOneMoreLine()->iLineCode = i * 10;
    data.DeleteOneLine(2);
    // A number beyond the last line is ignored.
    data.DeleteOneLine(7);
    ASSERT_EQ(data.iTotalLines(), 2);
    EXPECT_EQ(data.Line(1)->iLineCode, 10);
    EXPECT_EQ(data.Line(2)->iLineCode, 30);
    EXPECT_EQ(data.Line(3), nullptr);
    while (data.iTotalLines() < kMaxThermoLines)
        data.AddOneMoreLine();
    // At the limit the answer is null, so a caller has to check the pointer before writing to the
    // line.
    EXPECT_EQ(data.AddOneMoreLine(), nullptr);
    data.Clear();
    EXPECT_EQ(data.iTotalLines(), 0);
}
