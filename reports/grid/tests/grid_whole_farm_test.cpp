// The whole-farm grid over a dozen farm-years: every column's order,
// medians, averages and split count against the independent computation,
// and the run's outcomes (no data, no routine, a failing side query, the
// sort column not among the measures, all-zero columns).
#include <QJsonArray>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/message_sink.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "reports/grid/frm_grid_preview.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/grid_section.h"
#include "reports/grid/tests/grid_test_base.h"
#include "reports/grid/vm_grid_preview_control.h"
#include "shell/section_registry.h"
#include "testing/statement_recorder.h"

namespace {

// Runs the whole-farm grid over known rows and checks the matrix, the messages and the grid's
// description. SetUp() writes the rows first; farmGrid() then opens the database, loads the
// measures and sets the year; a test chooses measures and rank options and calls CalculateAll(),
// which fills the matrix. The rank options, the module and its matrix carry over from one run to
// the next inside a test, and several tests rely on that. A test that changes rows after
// farmGrid() calls fixture.close() before it calculates.
class WholeFarmGridTest : public GridReportTest
{
protected:
    // Twelve farm-years of 2012 with distinct figures; farm 4 (index 3) has
    // no income or expense rows.  A deleted farm-year and one of 2011 must
    // stay out.
    void writeFarms()
    {
        // The factors 7, 5 and 11 share no divisor with 12, so each figure takes twelve different
        // values in an order of its own, and a column sorted by another column's order would show.
        // For i = 1 the row gets 150000 + 70000 + 1 = 220001, -20000 + 30000 + 3 = 10003 and 0.5 +
        // 11 * 0.25 = 3.25.
        for (int i = 0; i < 12; ++i) {
            const QString fy = fixture.addFarmYear({2012, 0, 27, 53, {}, QStringLiteral("Analyst %1").arg(i % 3)});
            fixture.exec(QStringLiteral("insert into FM_PRFLQ (FM_PRFLQ_Guid, HdbMainDataId, GrossFarmIncomeAccr, "
                                        "NetFmIncBeforeExtraordinaryItems, AccrTermDebtCoverageRatio) "
                                        "values (?, ?, ?, ?, ?)"),
                         {guid(), fy, 150000.0 + ((i * 7) % 12) * 10000 + i, -20000.0 + ((i * 5) % 12) * 6000 + i * 3,
                          0.5 + ((i * 11) % 12) * 0.25});
            // This farm already has its FM_PRFLQ row, so it still has a place in the grid, with no
            // income or expense rows behind its side columns.
            if (i == 3)
                continue;
            income(fy, 4500, 6, 1000 + i * 130);
            // The amount is large so that a sum which ignores the type of sale stands out: farm 0
            // would show 100999 instead of 1000.
            income(fy, 4500, 1, 99999); // a crop sale, not a farm income
            income(fy, 4950, 6, 200 + i * 10);
            income(fy, 4990, 6, 55);
            expense(fy, 5800, 0, 300 + i * 17);
            expense(fy, 5830, 0, 100 + i * 3);
            expense(fy, 6600, 1, 40 + i * 9);
        }
        // Each of these two breaks one rule only: this one has the right year but is deleted, the
        // next is not deleted but belongs to 2011. Both get an income, so they would bring figures
        // with them if they slipped in.
        const QString deleted = fixture.addFarmYear({2012, 0, 27, 53, {}, {}, true});
        income(deleted, 4500, 6, 5);
        const QString earlier = fixture.addFarmYear({2011});
        income(earlier, 4500, 6, 7);
    }
    // IsOrganic is fixed at 0, which fits the non-organic measures that measure() looks up by
    // default.
    void income(const QString& fy, int code, int typeOfSale, double value)
    {
        fixture.exec(QStringLiteral("insert into FM_FMINC (FM_FMINC_Guid, HdbMainDataId, HistoricCode, TypeOfSale, "
                                    "IsOrganic, Value) values (?, ?, ?, ?, 0, ?)"),
                     {guid(), fy, code, typeOfSale, value});
    }
    void expense(const QString& fy, int code, int type, double value)
    {
        fixture.exec(QStringLiteral("insert into FM_FMEXP (FM_FMEXP_Guid, HdbMainDataId, HistoricCode, "
                                    "TypeOfExpense, Value) values (?, ?, ?, ?, ?)"),
                     {guid(), fy, code, type, value});
    }

    void SetUp() override { writeFarms(); }

    // The year is set after openModule() because rank() reaches the options through the open
    // database. The returned reference is to the object that module owns, so another openModule()
    // call ends it.
    TVmGridRepModule& farmGrid()
    {
        TVmGridRepModule& m = openModule(ReportTypeCode::GridFarm);
        rank().iYear = 2012;
        return m;
    }
};

// The same columns are computed twice, by the module and by the Python script over the same file,
// and then compared cell by cell.
TEST_F(WholeFarmGridTest, MatrixEqualsIndependentComputation)
{
    farmGrid();
    // The code picks the measure for the module, and the spec tells the script how to compute the
    // same figure. The order of this table is the order of the matrix columns.
    const struct
    {
        int code;
        QJsonObject spec;
    } columns[] = {
        {29010, {{"kind", "field"}, {"table", "FM_PRFLQ"}, {"column", "GrossFarmIncomeAccr"}}},
        {107, {{"kind", "field"}, {"table", "FM_PRFLQ"}, {"column", "NetFmIncBeforeExtraordinaryItems"}}},
        {1726, {{"kind", "field"}, {"table", "FM_PRFLQ"}, {"column", "AccrTermDebtCoverageRatio"}}},
        {4500, {{"kind", "income"}, {"code", 4500}}},
        {4910, {{"kind", "income"}, {"code", 4910}}},
        {6511, {{"kind", "expense"}, {"code", 6511}}},
        {5800, {{"kind", "expense"}, {"code", 5800}}},
        {62000, {{"kind", "repairs"}}},
    };
    QList<const TReportVarRec*> chosen;
    QJsonArray specs;
    for (const auto& c : columns) {
        const TReportVarRec* var = measure(c.code);
        // measure() returns null for a code the catalogue lacks, and var is dereferenced just
        // below.
        ASSERT_TRUE(var);
        chosen << var;
        QJsonObject spec = c.spec;
        // The script takes the sort direction from the measure itself, so both sides order a
        // column the same way.
        spec[QStringLiteral("asc")] = var->SortAscending;
        specs.append(spec);
    }
    choose(chosen);
    // Method 1 sorts each column by itself, so a matrix row can hold different farms in different
    // columns. That is why the farms are compared column by column below.
    rank().iSortMethod = 1;
    rank().bShowPercent = true;
    rank().iPercentage = 10;
    // Zero columns may be dropped here, so the column count checked below also says that none of
    // the eight was taken for all zero.
    rank().bDropZeroCols = true;

    auto recorder = std::make_unique<StatementRecorder>(database->DatabaseConnection().Connection().Handle());
    ASSERT_TRUE(module->CalculateAll()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(recorder->Repeats(), QStringList()) << "a statement the run ran before";
    // The recorder goes away here, so it has watched CalculateAll() and nothing after it.
    recorder.reset();
    const QJsonObject want = expected({{"year", 2012}, {"columns", specs}, {"split", 10}});
    // The loop below uses the matrix column number to index the table above, so the counts must
    // agree before it starts.
    ASSERT_EQ(matrix().iNumCols(), int(std::size(columns)));
    ASSERT_EQ(matrix().iNumRows(), want[QStringLiteral("rowCount")].toInt());
    EXPECT_EQ(matrix().iSplitRowCount(), want[QStringLiteral("splitCount")].toInt());
    EXPECT_TRUE(matrix().bShowHighLowSplit);
    // Matrix columns, medians and averages count from 1, the table and the JSON arrays from 0.
    for (int c = 1; c <= matrix().iNumCols(); ++c) {
        SCOPED_TRACE(testing::Message() << "column " << columns[c - 1].code);
        const QJsonObject col = want[QStringLiteral("columns")].toArray()[c - 1].toObject();
        QStringList farms, values;
        // Each row is a pair of farm ID and value. A null value becomes "-" and numbers get two
        // decimals, the same form that columnValues() gives.
        for (const QJsonValue row : col[QStringLiteral("rows")].toArray()) {
            farms << row.toArray()[0].toString();
            values << (row.toArray()[1].isNull() ? QStringLiteral("-")
                                                 : QString::number(row.toArray()[1].toDouble(), 'f', 2));
        }
        EXPECT_EQ(columnFarms(c), farms);
        EXPECT_EQ(columnValues(c), values);
        EXPECT_NEAR(matrix().aMedians[size_t(c)], col[QStringLiteral("median")].toDouble(), 1e-6);
        EXPECT_NEAR(matrix().aAverages[size_t(c)], col[QStringLiteral("average")].toDouble(), 1e-6);
    }
    EXPECT_EQ(database->CurrentGridDesc(), QStringLiteral("Whole Farm; All Columns Sorted"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The live preview the grid kind registers shows the calculated matrix of
// the module it is handed, and no page for a report type it does not show.
TEST_F(WholeFarmGridTest, LivePreviewHostShowsTheCalculatedMatrix)
{
    farmGrid();
    choose({measure(29010), measure(107)});
    ASSERT_TRUE(module->CalculateAll());
    SectionRegistry registry;
    RegisterGridReportSection(registry);
    ASSERT_TRUE(registry.GridPreviewHost());
    // The host receives its module before InitFormControl(), so the matrix is at hand when the
    // page is set up. ASSERT macros need a function that returns void, so the lambda uses EXPECT
    // and then tests the pointer itself.
    const auto open = [&] {
        std::unique_ptr<TfrmGridPreviewControl> host(registry.GridPreviewHost()(nullptr, 600, 900, database.get()));
        auto* handle = dynamic_cast<IVmCustomModuleHandle*>(host.get());
        EXPECT_TRUE(handle);
        if (handle)
            handle->SetMainModule(module.get());
        host->InitFormControl(-1);
        host->EnableHostActions();
        return host;
    };
    {
        // The block destroys this host before the report type changes below, and before TearDown()
        // resets the module it points to.
        const auto host = open();
        const auto* page = host->findChild<TfrmGridPreview*>();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->Caption().startsWith(database->CurrentGridDesc()));
        // The model has rows beyond those of the matrix, so only a lower bound is checked; the
        // columns match one for one.
        EXPECT_GT(page->Grid()->model()->rowCount(), matrix().iNumRows());
        EXPECT_EQ(page->Grid()->model()->columnCount(), matrix().iNumCols());
        EXPECT_TRUE(host->CalculatorAction()->isEnabled());
    }
    database->SetCurrentRepType(ReportTypeCode::GridFarm + 100);
    // The temporary host lives until the end of the full expression, so the search runs on a
    // living object.
    EXPECT_FALSE(open()->findChild<TfrmGridPreview*>());
}

// Method 2 orders the grid by one measure and keeps each farm's figures on one row.
TEST_F(WholeFarmGridTest, SortByOneMovesWholeRowsAndNamesTheColumn)
{
    farmGrid();
    choose({measure(29010), measure(107)});
    rank().iSortMethod = 2;
    rank().iSortHistcode = 107;
    ASSERT_TRUE(module->CalculateAll());
    // This is the position among the chosen measures, counted from 1, not the historic code: 107
    // was chosen second.
    EXPECT_EQ(matrix().SortColumnNumber, 2);
    // Since whole rows move, both columns must list the farms in the same order.
    EXPECT_EQ(columnFarms(1), columnFarms(2));
    EXPECT_EQ(database->CurrentGridDesc(), QStringLiteral("Whole Farm; Sorted by: Net Farm Income"));

    // A sort code that no chosen measure has sorts nothing, also after a
    // sorted run of the same module.
    rank().iSortHistcode = 1726;
    ASSERT_TRUE(module->CalculateAll());
    // The run before left 2 here, so 0 shows that each run sets the number afresh.
    EXPECT_EQ(matrix().SortColumnNumber, 0);
    EXPECT_EQ(database->CurrentGridDesc(), QStringLiteral("Whole Farm; Unsorted"));

    rank().iSortMethod = 0;
    ASSERT_TRUE(module->CalculateAll());
    // Method 0 adds no word on sorting, unlike a sort by one column that finds no match, which
    // adds "Unsorted".
    EXPECT_EQ(database->CurrentGridDesc(), QStringLiteral("Whole Farm"));
}

TEST_F(WholeFarmGridTest, Outcomes)
{
    farmGrid();
    choose({measure(29010)});

    // No farm-year in the year: not enough data, no column.
    rank().iYear = 2015;
    EXPECT_FALSE(module->CalculateAll());
    EXPECT_EQ(messages.texts(), QStringList{GridTexts::NotEnoughData});
    EXPECT_EQ(matrix().iNumCols(), 0);

    // Several reports in one go: the same answer without a box.
    messages.clear();
    database->SetCreatingMultiReps(true);
    EXPECT_FALSE(module->CalculateAll());
    EXPECT_TRUE(messages.texts().isEmpty());
    // The flag is cleared again so that the cases below can show their message.
    database->SetCreatingMultiReps(false);

    // No measure chosen, and grid types without a routine: the error box.
    rank().iYear = 2012;
    // The farm type fails for want of measures. Types 11 and 19 do get a measure, so their failure
    // comes from the type alone. The type must be set before choose(), which encodes the items for
    // the current report type.
    for (int type : {ReportTypeCode::GridFarm, 11, 19}) {
        SCOPED_TRACE(type);
        messages.clear();
        database->SetCurrentRepType(type);
        if (type == ReportTypeCode::GridFarm)
            rank().sReportItems.clear();
        else
            choose({measure(29010)});
        EXPECT_FALSE(module->CalculateAll());
        EXPECT_EQ(messages.texts(), QStringList{GridTexts::CalcError});
    }
}

// One failing side query costs only its own columns: the run still succeeds, reports one error and
// keeps the main figures.
TEST_F(WholeFarmGridTest, FailingSideQueryLeavesItsColumnsEmpty)
{
    farmGrid();
    choose({measure(29010), measure(4500)});
    // Both columns must stay for the count below, even though the second has no value at all.
    rank().bDropZeroCols = false;
    // Renaming the table makes the income query fail, while FM_PRFLQ, the source of the first
    // column, stays readable.
    fixture.exec(QStringLiteral("alter table FM_FMINC rename to FM_FMINC_GONE"));
    fixture.close();
    ASSERT_TRUE(module->CalculateAll());
    EXPECT_EQ(messages.texts(), QStringList{GridTexts::ErrIncomeGrid});
    ASSERT_EQ(matrix().iNumCols(), 2);
    // All twelve farms keep their row and show no value in the income column.
    EXPECT_EQ(columnValues(2).count(QStringLiteral("-")), 12);
    EXPECT_EQ(database->CurrentGridDesc(), QStringLiteral("Whole Farm; All Columns Sorted"));
}

// Both chosen columns are all zero; the first is dropped and the second stays, so the grid is not
// left without a column.
TEST_F(WholeFarmGridTest, AllZeroColumnsDropButTheLast)
{
    farmGrid();
    fixture.exec(QStringLiteral("update FM_PRFLQ set GrossFarmIncomeAccr = 0, NetFmIncBeforeExtraordinaryItems = 0"));
    fixture.close();
    choose({measure(29010), measure(107)});
    rank().bDropZeroCols = true;
    ASSERT_TRUE(module->CalculateAll());
    ASSERT_EQ(matrix().iNumCols(), 1);
    EXPECT_EQ(matrix().aHeaderInfo[1].iHistCode, 107);
}

// Asking for the split is not enough to turn it on: at 0 or 50 percent it stays off although
// bShowPercent is set.
TEST_F(WholeFarmGridTest, SplitNeedsTenRows)
{
    farmGrid();
    choose({measure(29010)});
    rank().bShowPercent = true;
    for (const auto& [percentage, rows, on] :
         {std::tuple{10, 12, true}, {50, 12, false}, {0, 12, false}, {10, 9, false}}) {
        SCOPED_TRACE(testing::Message() << percentage << "% of " << rows);
        fixture.exec(QStringLiteral("update HdbMainData set DeleteData = 0 where Year = 2012"));
        if (rows < 12)
            fixture.exec(QStringLiteral(
                "update HdbMainData set DeleteData = 1 where HdbMainDataId in (select HdbMainDataId from HdbMainData where Year = 2012 limit 3)"));
        fixture.close();
        // The percentage goes straight into the options, past StoreGridDisplayChoice() with its
        // cap of 49, so the calculation itself has to deal with 50.
        rank().iPercentage = percentage;
        ASSERT_TRUE(module->CalculateAll());
        EXPECT_EQ(matrix().bShowHighLowSplit, on);
    }
}

} // namespace

namespace {

// A plain search for the text "5;" would find it in all four lists, because "15;" and "105;" end
// with it too.
TEST_F(WholeFarmGridTest, SpecialSortMatchesWholeCodes)
{
    // Farms listing sort 5 (alone or after another) are in; "15;" and
    // "105;" are other sorts.
    const QStringList lists = {QStringLiteral("5;"), QStringLiteral("15;"), QStringLiteral("3;5;"),
                               QStringLiteral("105;")};
    // The farm-years from SetUp() are marked deleted, which leaves the four added below as the
    // only candidates.
    fixture.exec(QStringLiteral("update HdbMainData set DeleteData = 1 where Year = 2012"));
    QStringList keys;
    for (const QString& list : lists) {
        const QString fy = fixture.addFarmYear({2012});
        // The keys keep the order of lists, so keys[i] is the farm-year with lists[i].
        keys << fy;
        fixture.exec(QStringLiteral("insert into FM_PRFLQ (FM_PRFLQ_Guid, HdbMainDataId, GrossFarmIncomeAccr) "
                                    "values (?, ?, 1)"),
                     {guid(), fy});
        fixture.exec(QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId, SpecialSortList) "
                                    "values (?, ?, ?)"),
                     {guid(), fy, list});
    }
    farmGrid();
    choose({measure(29010)});
    // The data set of sort choices hangs on the client's run-time options, so it can be reached
    // only after farmGrid() has opened the database.
    TClientDataSet* sorts = client().RunTimeOptions().RTcdsRepOptFmSpSorts();
    sorts->Append();
    sorts->FieldByName(QStringLiteral("HistoricCode"))->SetAsInteger(5);
    sorts->FieldByName(QStringLiteral("Include_Checked"))->SetAsBoolean(true);
    sorts->FieldByName(QStringLiteral("Exclude_Checked"))->SetAsBoolean(false);
    // Post() completes the appended row; until then its fields are only being edited.
    sorts->Post();
    ASSERT_TRUE(module->CalculateAll()) << messages.texts().join(u'\n').toStdString();
    QStringList rows;
    for (int r = 1; r <= matrix().iNumRows(); ++r)
        rows << matrix().GetCellPtr(r, 1)->pFarmInfo->sHdbMainDataId;
    // All four farms have the same gross income of 1 and random keys, so the row order says
    // nothing; both lists are sorted to compare only which farms are in.
    rows.sort();
    // keys[0] has "5;" and keys[2] has "3;5;", the two lists that hold 5 as a whole code.
    QStringList want = {keys[0], keys[2]};
    want.sort();
    EXPECT_EQ(rows, want);
    EXPECT_EQ(database->CurrentGridDesc(), QStringLiteral("Whole Farm; Filtered; All Columns Sorted"));
}

} // namespace
