// The grid preview page's logic over a small matrix: the row mapping with
// and without the split, cell texts and paint, menu figures, status-bar and
// details texts by edition and name option, the highlight toggle, and the
// deletion marks (asked, refused, not allowed).
#include <gtest/gtest.h>

#include "reporting/matrix/vm_custom_data.h"
#include "reports/grid/grid_preview_logic.h"
#include "reports/grid/grid_report_texts.h"
#include "testing/recording_message_sink.h"

namespace {

// n farm rows of one or two columns; farm i has value i * 10 (column 2:
// negative, the last row without value).
void fill(TVM_CustomData& m, int rows, bool split)
{
    // Some tests fill the same matrix twice, so earlier rows and columns must go first. The split
    // flag is only switched on further down, never off.
    m.ClearAllData(true);
    m.bShowAverage = true;
    m.bGettingFarmData = true;
    m.iCurrentDataType = 1;
    m.iTheReportType = 12;
    TCustDataHdrRec a;
    a.sTitle1 = QStringLiteral("Gross");
    a.sTitle2 = QStringLiteral("Farm");
    a.sTitle3 = QStringLiteral("Income");
    a.iDecPts = 0;
    TCustDataHdrRec b = a;
    // This heading uses only its last two lines, while the first column uses all three, so the
    // grid still gets three heading rows.
    b.sTitle1 = QString();
    b.sTitle2 = QStringLiteral("Net");
    b.sTitle3 = QStringLiteral("Worth");
    b.iWgtAveType = 2;
    m.AddNewColumn(a);
    m.AddNewColumn(b);
    if (split) {
        m.bShowHighLowSplit = true;
        m.iSplitPercentage = 10;
    }
    for (int i = 1; i <= rows; ++i) {
        TFarmInfoRec farm;
        farm.sFbmFarmID = QString::number(100 + i);
        farm.sHdbMainDataId = QStringLiteral("{F%1}").arg(i);
        // Both keys are the same, so a highlight test expecting {F2} does not depend on which of
        // them is compared.
        farm.sEnterpriseGuid = farm.sHdbMainDataId;
        farm.sFarmerName = QStringLiteral("Farmer %1").arg(i);
        farm.sFarmerAddr = QStringLiteral("Town %1").arg(i);
        farm.sAnalystID = QStringLiteral("Ann");
        farm.rCOPDivisor = i == 2 ? 0.0 : 1.0;
        // The flags mark missing values, one per column: only the last row lacks its second value.
        // With a single row, that row is the last.
        m.AddNewRow(farm, {i * 10.0, -i * 1.0}, {false, i == rows});
    }
    // Medians are worked out from the rows, so this comes after they are added. The columns count
    // from 1 here, while the grid's columns count from 0.
    for (int c = 1; c <= 2; ++c)
        m.aMedians[size_t(c)] = m.GetMedianValue(c);
}

TEST(GridPreviewLogic, RowMappingWithAndWithoutSplit)
{
    TVM_CustomData m;
    fill(m, 25, true);
    GridPreviewLogic logic(m, {}, nullptr);
    // Has to run after the matrix is filled and again after each refill, since the row mapping
    // comes from the matrix as it stands.
    logic.BeforeShow();
    ASSERT_EQ(logic.FixedRows(), 3);
    // 10 percent of 25 rows is 2.5, which gives 2 rows at each end.
    EXPECT_EQ(m.iSplitRowCount(), 2);
    // 3 heading rows, then 2 top rows, the split row and 2 bottom rows, then 2 statistics rows: 10
    // in all. The split row is 3 + 2 = 5.
    EXPECT_EQ(logic.RowCount(), 3 + 5 + 2);
    EXPECT_EQ(logic.DataSplitRow(), 5);
    // Rows 3 and 4 show the first two farms. Row 5 is the split, after which the mapping jumps to
    // the last two, 124 and 125. The heading row 2 and the statistics rows 8 and 9 have no cell.
    const struct
    {
        int gridRow;
        QString farm; // empty: no data row
    } rows[] = {{2, {}}, {3, "101"}, {4, "102"}, {5, {}}, {6, "124"}, {7, "125"}, {8, {}}, {9, {}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gridRow);
        const TCustDataRec* cell = logic.GetCellAt(r.gridRow, 0);
        EXPECT_EQ(cell ? cell->pFarmInfo->sFbmFarmID : QString(), r.farm);
        EXPECT_EQ(logic.IsDataRow(r.gridRow), !r.farm.isEmpty());
    }
    EXPECT_EQ(logic.CellText(5, 0), GridTexts::SplitText);
    EXPECT_EQ(logic.CellPaint(5, 0).kind, GridCellPaint::Split);
    EXPECT_EQ(logic.CellText(8, 1), GridTexts::Median);
    EXPECT_EQ(logic.CellPaint(8, 1).kind, GridCellPaint::Label);
    EXPECT_EQ(logic.CellText(0, 0), QStringLiteral("Gross"));

    // The logic object is kept and only the matrix changes, so the second BeforeShow must drop the
    // old split mapping. Farms 101 to 104 now run through rows 3 to 6 without a gap, and row 7 is
    // the first statistics row.
    fill(m, 4, false);
    logic.BeforeShow();
    EXPECT_EQ(logic.DataSplitRow(), -1);
    EXPECT_EQ(logic.GetCellAt(3, 0)->pFarmInfo->sFbmFarmID, QStringLiteral("101"));
    EXPECT_EQ(logic.GetCellAt(6, 0)->pFarmInfo->sFbmFarmID, QStringLiteral("104"));
    EXPECT_FALSE(logic.IsDataRow(7));
}

TEST(GridPreviewLogic, CellTextsPaintAndMenu)
{
    TVM_CustomData m;
    fill(m, 4, false);
    GridPreviewLogic logic(m, {}, nullptr);
    logic.BeforeShow();
    // Row 3 is farm 101.  Column 2 weights by the cost divisor: farm 102
    // (no divisor) and 104 (no value) read n/a.
    EXPECT_EQ(logic.CellText(3, 0), QStringLiteral("        10"));
    // Farm 101 has a divisor of 1, so the stored -1 is shown unchanged. Numbers are padded to ten
    // characters.
    EXPECT_EQ(logic.CellText(3, 1), QStringLiteral("        -1"));
    EXPECT_EQ(logic.CellText(4, 1), GridTexts::NotAvailable);
    EXPECT_EQ(logic.CellText(6, 1), GridTexts::NotAvailable);
    // Negative numbers are red. Farm 102 also holds a negative value, but its cell reads n/a and
    // so stays black.
    EXPECT_EQ(logic.CellPaint(3, 1).text, QColor(0xFF, 0, 0));
    EXPECT_EQ(logic.CellPaint(4, 1).text, QColor(Qt::black));

    const GridPreviewMenu menu = logic.Menu(3, 0);
    EXPECT_EQ(menu.count, QStringLiteral("Count:  4"));
    // (10 + 20 + 30 + 40) / 4 = 25.
    EXPECT_EQ(menu.average, QStringLiteral("Avg:  25"));
    EXPECT_EQ(menu.highlight, GridTexts::HighlightEnterprise);
    EXPECT_FALSE(menu.highlightChecked);

    // One value only: no usable deviation.
    fill(m, 1, false);
    logic.BeforeShow();
    EXPECT_EQ(logic.Menu(3, 0).stdDev, QStringLiteral("StdDev:  0"));
}

TEST(GridPreviewLogic, HeadingRowsShowTheLastTitleLinesAndAZeroAsTheDash)
{
    // Titles sit on their last lines: fewer heading rows keep the last ones.
    const auto header = [](const char* t1, const char* t2, const char* t3) {
        TCustDataHdrRec h;
        h.sTitle1 = QLatin1String(t1);
        h.sTitle2 = QLatin1String(t2);
        h.sTitle3 = QLatin1String(t3);
        h.iDecPts = 2;
        return h;
    };
    // The number of heading rows is the largest number of title lines a column needs. A column
    // with fewer lines is blank at the top, so Acres ends up beside Worth or Income.
    const struct
    {
        std::vector<TCustDataHdrRec> headers;
        std::vector<QStringList> rows; // heading rows, column by column
    } cases[] = {
        {{header("", "", "Acres")}, {{"Acres"}}},
        {{header("", "Net", "Worth"), header("", "", "Acres")}, {{"Net", ""}, {"Worth", "Acres"}}},
        {{header("Gross", "Farm", "Income"), header("", "", "Acres")}, {{"Gross", ""}, {"Farm", ""}, {"Income", "Acres"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headers.size());
        TVM_CustomData m;
        m.bShowAverage = true;
        m.bGettingFarmData = true;
        for (const TCustDataHdrRec& h : c.headers)
            m.AddNewColumn(h);
        // Two rows are enough: a zero for the dash and 12.5 for a plain number with two decimals.
        for (double value : {0.0, 12.5}) {
            TFarmInfoRec farm;
            farm.sHdbMainDataId = QStringLiteral("{F%1}").arg(value);
            farm.rCOPDivisor = 1;
            m.AddNewRow(farm, std::vector<double>(c.headers.size(), value),
                        std::vector<bool>(c.headers.size(), false));
        }
        // The median is set by hand so that the statistics row has a zero to show. The average of
        // 0 and 12.5 would be 6.25 and could not produce a dash.
        m.aMedians[1] = 0;
        GridPreviewLogic logic(m, {}, nullptr);
        logic.BeforeShow();
        // An assert rather than an expect, because the loop below uses the row number as an index
        // into the expected rows.
        ASSERT_EQ(logic.FixedRows(), int(c.rows.size()));
        for (int r = 0; r < logic.FixedRows(); ++r) {
            for (int col = 0; col < int(c.headers.size()); ++col)
                EXPECT_EQ(logic.CellText(r, col), c.rows[size_t(r)][col]) << r << "," << col;
        }
        // A zero reads as the printed rank matrix writes it.
        const int first = logic.FixedRows();
        // The dash is followed by a space and padded to the same ten characters as the number
        // below.
        EXPECT_EQ(logic.CellText(first, 0), QStringLiteral("        - "));
        EXPECT_EQ(logic.CellText(first + 1, 0), QStringLiteral("     12.50"));
        // Two data rows come first, then the label row, so the statistics values are three rows
        // below the first farm.
        EXPECT_EQ(logic.CellText(first + 3, 0), QStringLiteral("        - "));
    }
}

TEST(GridPreviewLogic, HighlightToggleAndPaint)
{
    TVM_CustomData m;
    fill(m, 4, false);
    GridPreviewOptions options;
    // With names hidden, the display text falls back to the farm ID and analyst, as checked below.
    options.ShowNameInPopUpBox = false;
    GridPreviewLogic logic(m, options, nullptr);
    logic.BeforeShow();
    // Grid row 4 is the second farm, after three heading rows and farm 101. The toggle writes to
    // the matrix itself, where paint and menu then find it.
    logic.ToggleHighlight(4);
    EXPECT_TRUE(m.bHighLightFarm);
    EXPECT_EQ(m.sHighLightFarmCompare, QStringLiteral("{F2}"));
    EXPECT_EQ(m.sHighLightFarmDisplay, QStringLiteral("102 - Analyst: Ann"));
    EXPECT_EQ(logic.CellPaint(4, 0).background, QColor(0xFF, 0xFF, 0x00));
    EXPECT_TRUE(logic.Menu(4, 0).highlightChecked);
    // The same row again switches the highlight off and clears the key, so no stale key is left to
    // match.
    logic.ToggleHighlight(4);
    EXPECT_FALSE(m.bHighLightFarm);
    EXPECT_TRUE(m.sHighLightFarmCompare.isEmpty());
}

TEST(GridPreviewLogic, StatusAndDetailsByEditionAndNameOption)
{
    TVM_CustomData m;
    fill(m, 2, false);
    // Code 0 shows nothing, 1 the ID, 2 the name and 3 both. Outside Velmor only the name can
    // appear, so code 1 is blank there, and so is code 3 with names hidden.
    const struct
    {
        int code;
        bool velmor;
        bool names;
        const char* status;
    } cases[] = {
        {0, true, true, ""},
        {1, true, true, "Farm:  101 - Analyst: Ann"},
        {2, true, true, "Farm:  Farmer 1 - Analyst: Ann"},
        {3, true, true, "Farm:  101 - Farmer 1 - Analyst: Ann"},
        {2, false, true, "Client:  Farmer 1"},
        {1, false, true, ""},
        // Names hidden: never shown, the farm ID stands in.
        {2, true, false, "Farm:  101 - Analyst: Ann"},
        {3, true, false, "Farm:  101 - Analyst: Ann"},
        {3, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << c.velmor << c.names);
        GridPreviewOptions options;
        options.StatusBarContentCode = c.code;
        options.ThisIsVelmor = c.velmor;
        options.ShowNameInPopUpBox = c.names;
        GridPreviewLogic logic(m, options, nullptr);
        logic.BeforeShow();
        EXPECT_EQ(logic.StatusText(3), QString::fromUtf8(c.status));
    }
    GridPreviewOptions options;
    GridPreviewLogic velmor(m, options, nullptr);
    velmor.BeforeShow();
    // The parts are separated by a bare carriage return, not a line feed.
    EXPECT_EQ(velmor.CellDetails(3), QStringLiteral("Farmer ID: 101\rName: Farmer 1\rAddress: Town 1\rAnalyst: Ann"));
    options.ThisIsVelmor = false;
    options.ShowNameInPopUpBox = false;
    GridPreviewLogic other(m, options, nullptr);
    other.BeforeShow();
    // Outside Velmor with names hidden the whole text is empty, the address included.
    EXPECT_EQ(other.CellDetails(3), QString());
}

TEST(GridPreviewLogic, DeletionMarks)
{
    TVM_CustomData m;
    fill(m, 3, false);
    RecordingMessageSink sink;
    GridPreviewLogic logic(m, {}, nullptr);
    logic.BeforeShow();
    // Answers are queued before the call that asks for them. No must leave the row unmarked and
    // make DeleteRow return false.
    sink.queueAnswer(MessageButton::No);
    EXPECT_FALSE(logic.DeleteRow(3, true, sink));
    EXPECT_FALSE(logic.GetCellAt(3, 0)->pFarmInfo->bDeleted);
    // Only the end is compared; the text before it is left open.
    EXPECT_TRUE(sink.texts().last().endsWith(QStringLiteral("\r\rDelete Enterprise from reports?")));
    sink.queueAnswer(MessageButton::Yes);
    EXPECT_TRUE(logic.DeleteRow(3, true, sink));
    EXPECT_TRUE(logic.GetCellAt(3, 0)->pFarmInfo->bDeleted);
    EXPECT_EQ(logic.CellPaint(3, 0).text, QColor(0xC0, 0xC0, 0xC0));
    // The second argument is false here, so no question is asked and no answer needs to be queued.
    EXPECT_FALSE(logic.DeleteRow(3, false, sink)); // already marked
    // Also clears the mark for the loop below, which expects row 3 to be unmarked after each
    // refused deletion.
    EXPECT_TRUE(logic.UndeleteRow(3));
    EXPECT_FALSE(logic.DeleteRow(logic.RowCount() - 1, false, sink)); // statistics row

    // Each pair has a single reason to refuse: the web edition despite permission, then missing
    // permission outside the web edition. Either one must be enough.
    for (const auto& [web, allowed] : {std::pair{true, true}, std::pair{false, false}}) {
        GridPreviewOptions options;
        options.WebEdition = web;
        options.MayMarkDeleted = allowed;
        GridPreviewLogic denied(m, options, nullptr);
        denied.BeforeShow();
        EXPECT_FALSE(denied.Menu(3, 0).deleteVisible);
        // Hiding the menu entry is not relied on: the direct call must refuse as well and leave
        // the row as it was.
        EXPECT_FALSE(denied.DeleteRow(3, false, sink));
        EXPECT_FALSE(denied.GetCellAt(3, 0)->pFarmInfo->bDeleted);
    }
    // With a null first argument the second one decides alone: true refuses, false allows.
    EXPECT_FALSE(GridRowMarkAllowed(nullptr, true));
    EXPECT_TRUE(GridRowMarkAllowed(nullptr, false));
}

} // namespace
