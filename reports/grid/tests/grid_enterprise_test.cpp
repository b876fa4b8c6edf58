// The crop and livestock grids: their rows and divisors, the side queries'
// columns (direct and overhead expenses with their repairs totals, feeds,
// other items), and their descriptions.
#include <gtest/gtest.h>
#include <map>

#include "core/dm_ld_set_file_client.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/tests/grid_test_base.h"

namespace {

// Helpers for finding results by enterprise and measure code, so that the tests need not know
// where sorting has put a row or a column.
class EnterpriseGridTest : public GridReportTest
{
protected:
    // A value of the row of that enterprise in the column of that code and
    // type; "-" without a value, "?" when there is no such cell.
    QString cell(const QString& enterprise, int code, int type = 0)
    {
        for (int c = 1; c <= matrix().iNumCols(); ++c) {
            const TCustDataHdrRec& h = matrix().aHeaderInfo[size_t(c)];
            // The code alone is not enough: the three feed measures of one feed share it and
            // differ only in type.
            if (h.iHistCode != code || h.iTypeCode != type)
                continue;
            for (int r = 1; r <= matrix().iNumRows(); ++r) {
                const TCustDataRec* p = matrix().GetCellPtr(r, c);
                // The row is looked for anew in each column through the cell's own record, because
                // separately sorted columns hold the enterprises in different orders.
                if (p->pFarmInfo->sEnterpriseGuid == enterprise)
                    return p->bItemHasNoValue ? QStringLiteral("-") : QString::number(p->rItemValue, 'f', 2);
            }
        }
        return QStringLiteral("?");
    }

    // A measure the catalogue lists only once the database has such rows.
    const TReportVarRec* addMeasure(int code, int dataType, const char* description, bool divide = false)
    {
        auto var = std::make_unique<TReportVarRec>();
        var->HistoricCode = code;
        var->DataType = dataType;
        var->DisplayDescription = QString::fromUtf8(description);
        var->ColTitle1 = var->DisplayDescription;
        var->DivideMe = divide;
        // Copied first: the order in which call arguments are evaluated is not fixed, so reading
        // the description beside the move could go through an emptied pointer.
        const QString text = var->DisplayDescription;
        return rank().slVariableList->AddObject(text, std::move(var));
    }
};

// Four crops are stored but only two belong to the grid. Their expenses, divisors and description
// are checked, then the description alone under other field and organic choices.
TEST_F(EnterpriseGridTest, CropRowsExpensesAndDescription)
{
    const QString north = fixture.addCrop(fixture.addFarmYear({2012}), {125});
    const QString south = fixture.addCrop(fixture.addFarmYear({2012}), {125});
    fixture.addCrop(fixture.addFarmYear({2012}), {125, true}); // organic: another grid
    // Another crop code, which must stay out of the grid for 125.
    fixture.addCrop(fixture.addFarmYear({2012}), {432});
    // These numbers carry the divisors checked below: 100 acres for the size, and 100 * 150 =
    // 15000 for the cost of production.
    fixture.exec(QStringLiteral("update CP_GENIN set NormalAcres = 100, Yield = 150, NetReturn = 12000, "
                                "GeneralDescription = 'North', DuplicateCount = 0 where CP_GENIN_Guid = ?"),
                 {north});
    // This crop gets acres but no expense rows, to show how a measure without data comes out.
    fixture.exec(QStringLiteral("update CP_GENIN set NormalAcres = 50, Yield = 180, NetReturn = 3000, "
                                "GeneralDescription = '', DuplicateCount = 1 where CP_GENIN_Guid = ?"),
                 {south});
    // Expense rows are 25 each: 5790 is a repair, 7000 a user-added expense.
    fixture.addCropExpense(north, 5790, false);
    fixture.addCropExpense(north, 7000, false);
    // Same code as the first row but with the other flag. The three rows are 25 each, so a row
    // landing in a wrong column as well would turn a 0.25 into 0.50.
    fixture.addCropExpense(north, 5790, true);
    openModule(ReportTypeCode::GridCrop);
    rank().iYear = 2012;
    rank().iEntHistCode = 125;
    // Unanswered and No are both accepted and Yes is not, which keeps the organic crop out.
    rank().bOrganicNoAnswer = true;
    rank().bOrganicNo = true;
    rank().bDropZeroCols = false;
    const TReportVarRec* netReturn = measure(40090);
    choose({netReturn, measure(5791), measure(62001), measure(6511), measure(5792), measure(62002)});

    // On failure the select statement is printed, as the likeliest place to look for the cause.
    ASSERT_TRUE(module->CalculateAll()) << module->GridOutput()->sMainSelect.toStdString();
    ASSERT_EQ(matrix().iNumRows(), 2);
    // Per-acre expenses: 25 over 100 acres.
    const QStringList northCells = {cell(north, 40090), cell(north, 5791), cell(north, 62001),
                                    cell(north, 6511),  cell(north, 5792), cell(north, 62002)};
    // The catalogue decides whether the measure is divided, so the test follows its flag: 12000 /
    // 100 acres is 120, otherwise the plain 12000.
    const double perAcre = netReturn->DivideMe ? 120.0 : 12000.0;
    EXPECT_EQ(northCells, (QStringList{QString::number(perAcre, 'f', 2), "0.25", "0.25", "0.25", "0.25", "0.25"}));
    // No expense rows means no value, which is not the same as an expense of zero.
    EXPECT_EQ(cell(south, 5791), QStringLiteral("-"));
    for (int r = 1; r <= 2; ++r) {
        const TFarmInfoRec& row = *matrix().GetCellPtr(r, 1)->pFarmInfo;
        // The rows are searched rather than indexed, since their order depends on the sort.
        if (row.sEnterpriseGuid == north) {
            EXPECT_EQ(row.sEntDesc, QStringLiteral("North"));
            EXPECT_DOUBLE_EQ(row.rSizeDivisor, 100.0);
            EXPECT_DOUBLE_EQ(row.rCOPDivisor, 15000.0);
        }
    }
    // Taken from the setup data, so the expected text follows the crop's name there.
    const QString crop = setup().CropNameFromHistCode(125, false, 0);
    EXPECT_EQ(database->CurrentGridDesc(), crop + QStringLiteral("; All Tenures; All Columns Sorted"));

    // Practices show only with E, D or I; the organic part follows its rule.
    const struct
    {
        // The flags stand in the order in which the loop assigns them. In the first case normal
        // fields alone add no text. In the second, irrigation brings in the practices, and with
        // unanswered allowed only Yes is named. In the third, with unanswered left out, Yes and No
        // are both named.
        bool n, e, d, i, noAnswer, yes, no;
        const char* tail;
    } descriptions[] = {
        {true, false, false, false, true, false, true, "; All Tenures; All Columns Sorted"},
        {true, false, false, true, true, true, true, "; All Tenures; Normal,Irr; Org Tran Yes; All Columns Sorted"},
        {false, true, true, false, false, true, true,
         "; All Tenures; Est,DC; Org Tran Yes,Org Tran No; All Columns Sorted"},
    };
    for (const auto& d : descriptions) {
        SCOPED_TRACE(d.tail);
        rank().bFieldTypeN = d.n;
        rank().bFieldTypeE = d.e;
        rank().bFieldTypeD = d.d;
        rank().bFieldTypeI = d.i;
        rank().bOrganicNoAnswer = d.noAnswer;
        rank().bOrganicYes = d.yes;
        rank().bOrganicNo = d.no;
        // The result is left unchecked on purpose: these choices may match few or no crops, and
        // only the description matters here.
        module->CalculateAll();
        EXPECT_EQ(database->CurrentGridDesc(), crop + QString::fromUtf8(d.tail));
    }
}

// Covers feeds summed over several rows, a feed without quantity, other items that share a column,
// and the text for an unsorted grid.
TEST_F(EnterpriseGridTest, LivestockFeedsOtherItemsAndDivisor)
{
    const QString herdA = fixture.addLivestock(fixture.addFarmYear({2012}), {2420});
    const QString herdB = fixture.addLivestock(fixture.addFarmYear({2012}), {2420});
    // There is no where clause, so both herds get the same figures: a return of 1000 over a
    // divisor of 10.
    fixture.exec(QStringLiteral("update LV_GENIN set PerHeadOrUnitDivisor = 10, CopDivisor = 5, "
                                "NetReturnForEnterprise = 1000, DuplicateCount = 0"));
    const auto feed = [&](const QString& herd, int code, double quantity, double value) {
        fixture.exec(QStringLiteral("insert into LV_FDEXP (LV_FDEXP_Guid, LV_GENIN_Guid, FeedCode, IsOrganic, "
                                    "FeedQuantity, FeedValue) values (?, ?, ?, 0, ?, ?)"),
                     {guid(), herd, code, quantity, value});
    };
    const auto other = [&](const QString& herd, int code, double value) {
        fixture.exec(QStringLiteral("insert into LV_OTH_O (LV_OTH_O_Guid, LV_GENIN_Guid, ItemHistoricCode, ItemValue) "
                                    "values (?, ?, ?, ?)"),
                     {guid(), herd, code, value});
    };
    // Stored under 900 but expected under 801, the code that gathers feeds added by users.
    feed(herdA, 900, 0, 50);  // a user-added feed without quantity
    feed(herdB, 120, 10, 30); // two rows of one feed: 80 over 40
    feed(herdB, 120, 30, 50);
    // Codes 103 and 107 are both expected in the 55110 column, with 5.00 as the mean of 4 and 6
    // rather than their sum. Code 110 stands alone in 55120 and keeps its 8.00.
    other(herdA, 103, 4);
    other(herdA, 107, 6);
    other(herdA, 110, 8);
    openModule(ReportTypeCode::GridLivestock);
    rank().iYear = 2012;
    rank().iEntHistCode = 2420;
    rank().iLvstContractCode = -1;
    rank().iLvstDivCode = 2;
    rank().bDropZeroCols = false;
    rank().iSortMethod = 3;
    // The feed measures: the catalogue's where it lists the feed (per head
    // when it divides), else our own.
    QList<const TReportVarRec*> chosen = {measure(50080)};
    // Remembers the divisor of each feed measure by code and type, because the catalogue's
    // measures may divide while those added here do not.
    std::map<std::pair<int, int>, double> perHead;
    for (int code : {801, 120}) {
        // The types are value, quantity and price, in the order that the figures helper below
        // takes them.
        for (int type : {10, 11, 12}) {
            const TReportVarRec* var = nullptr;
            // The search stops at the first match, as the loop condition also tests var.
            for (int i = 0; i < rank().slVariableList->Count() && !var; ++i) {
                const TReportVarRec* candidate = rank().slVariableList->Objects(i);
                if (candidate->HistoricCode == code && candidate->DataType == type)
                    var = candidate;
            }
            if (!var)
                var = addMeasure(code, type, "Feed");
            chosen << var;
            // The 10 is the PerHeadOrUnitDivisor stored for both herds above, so the two must
            // change together.
            perHead[{code, type}] = var->DivideMe ? 10.0 : 1.0;
        }
    }
    chosen << addMeasure(55110, 0, "Other 100") << addMeasure(55120, 0, "Other 110");
    choose(chosen);

    ASSERT_TRUE(module->CalculateAll()) << messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(matrix().iNumRows(), 2);
    const bool divided = measure(50080)->DivideMe;
    EXPECT_EQ(cell(herdA, 50080), divided ? QStringLiteral("100.00") : QStringLiteral("1000.00"));
    // Builds the expected texts from undivided amounts, so that the checks hold whichever way the
    // catalogue divides.
    const auto figures = [&](int code, double value, double quantity, double price) {
        return QStringList{QString::number(value / perHead[{code, 10}], 'f', 2),
                           QString::number(quantity / perHead[{code, 11}], 'f', 2),
                           QString::number(price / perHead[{code, 12}], 'f', 2)};
    };
    // With a quantity of 0 there is no price to work out; 0 is expected, and not a failed
    // division.
    EXPECT_EQ((QStringList{cell(herdA, 801, 10), cell(herdA, 801, 11), cell(herdA, 801, 12)}), figures(801, 50, 0, 0));
    // Two rows of one feed: 80 over 40, not the sum of their prices (3 + 1.67).
    EXPECT_EQ((QStringList{cell(herdB, 120, 10), cell(herdB, 120, 11), cell(herdB, 120, 12)}), figures(120, 80, 40, 2));
    EXPECT_EQ(cell(herdA, 55110), QStringLiteral("5.00"));
    EXPECT_EQ(cell(herdA, 55120), QStringLiteral("8.00"));
    // This herd has no other items, so the column shows no value for it.
    EXPECT_EQ(cell(herdB, 55110), QStringLiteral("-"));
    EXPECT_TRUE(database->CurrentGridDesc().endsWith(QStringLiteral("; Unsorted")));

    // A herd the run-time list does not know is described by its code.
    rank().iEntHistCode = 2421;
    // No herd was stored under 2421, so the run finds nothing, and the last message must say so.
    module->CalculateAll();
    EXPECT_EQ(messages.texts().last(), GridTexts::NotEnoughData);
}

// Calls the criteria builder directly, without calculating a grid, so no herds are needed and only
// the text of the condition is checked.
TEST_F(EnterpriseGridTest, LivestockCriteriaReadTheSharedListWithItsFirstRow)
{
    openModule(ReportTypeCode::GridLivestock);
    TdmVelmorDbClient& c = *database->VelmorFileTables();
    // Rows on different columns show which row names the condition: the
    // gender list skips its "All" row, the shared list reads its first row.
    const auto mark = [](TDataSet* list, const QString& column, std::initializer_list<bool> checks) {
        // Starts again from the first row, as the shared list is marked twice and the first pass
        // leaves it at its end.
        list->First();
        for (bool checked : checks) {
            list->Edit();
            list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(checked);
            // Only the first row gets the telltale column name; the others keep their own, so the
            // condition shows which row was read.
            if (list->RecNo() == 1)
                list->FieldByName(QStringLiteral("ColumnDesc"))->SetAsString(column);
            // The edit is posted before moving on, so that the checked flags are stored when the
            // builder reads the list.
            list->Post();
            list->Next();
        }
    };
    mark(c.RunTimeOptions().RTcdsRepOptLvGender(), QStringLiteral("GenderAll"), {false, true, false});
    // The third row is the checked one, yet the condition must name the first row's column. That
    // is what tells this list from the gender list.
    mark(c.RunTimeOptions().RTcdsRepOptLvShared(), QStringLiteral("SharedAll"), {false, false, true});
    GridSelectParts parts;
    module->GridOutput()->AddLvstCriteriaToSelectCondition(parts);
    EXPECT_FALSE(parts.sSelectCondition.contains(QStringLiteral("GenderAll")));
    // The start and the end are tested apart: the gender condition comes first and the shared one
    // closes the text.
    EXPECT_TRUE(parts.sSelectCondition.startsWith(QStringLiteral(" and LV_Genin.")))
        << parts.sSelectCondition.toStdString();
    EXPECT_TRUE(parts.sSelectCondition.endsWith(QStringLiteral(" and LV_Genin.SharedAll IN (1)")))
        << parts.sSelectCondition.toStdString();

    // Only the shared list's "All" row checked restricts nothing.
    mark(c.RunTimeOptions().RTcdsRepOptLvShared(), QStringLiteral("SharedAll"), {true, false, false});
    // A fresh object, so that the text from the first call cannot be mistaken for a result of this
    // one.
    GridSelectParts all;
    module->GridOutput()->AddLvstCriteriaToSelectCondition(all);
    EXPECT_FALSE(all.sSelectCondition.contains(QStringLiteral("SharedAll"))) << all.sSelectCondition.toStdString();
}

} // namespace

#include <QDir>

#include "reports/grid/frm_grid_preview.h"

namespace {

// The preview page over a calculated grid of each kind shows every matrix
// row and the two statistics rows.  With GRID_SHOTS=<folder> the pages are
// also saved as pictures and the grids printed to PDF there, to be looked at.
TEST_F(EnterpriseGridTest, PreviewPagesOfCalculatedGrids)
{
    // Unset, this is empty, and the test then checks row counts only, without writing files.
    const QString shots = qEnvironmentVariable("GRID_SHOTS");
    // The factors 7, 5 and 11 share no divisor with 12, so each spreads the twelve farms over
    // twelve different figures in an order of its own. Farm 1, for example, gets 150000 + 7 *
    // 10000 = 220000. Farm 4 has no debt coverage ratio, which puts a cell without a value in the
    // grid.
    for (int i = 0; i < 12; ++i) {
        const QString fy = fixture.addFarmYear({2012, 0, 27, 53, {}, QStringLiteral("Analyst %1").arg(i % 3)});
        fixture.exec(QStringLiteral("update HdbMainData set ClientFirstLastName = ? where HdbMainDataId = ?"),
                     {QStringLiteral("Farmer %1").arg(i), fy});
        fixture.exec(
            QStringLiteral("insert into FM_PRFLQ (FM_PRFLQ_Guid, HdbMainDataId, GrossFarmIncomeAccr, "
                           "NetFmIncBeforeExtraordinaryItems, AccrTermDebtCoverageRatio) values (?, ?, ?, ?, ?)"),
            {guid(), fy, 150000.0 + ((i * 7) % 12) * 10000, -20000.0 + ((i * 5) % 12) * 6000,
             i == 4 ? QVariant() : QVariant(0.5 + ((i * 11) % 12) * 0.25)});
        const QString crop = fixture.addCrop(fy, {125});
        // Net return runs from -50 up in steps of 17, so the first three crops lose money and the
        // grid has negative figures to show.
        fixture.exec(QStringLiteral("update CP_GENIN set NormalAcres = ?, Yield = ?, NetReturn = ?, GrossReturn = ? "
                                    "where CP_GENIN_Guid = ?"),
                     {100.0 + i * 20, 140.0 + i * 3, -50.0 + i * 17, 600.0 + i * 11, crop});
        fixture.addCropExpense(crop, 5790, false);
        const QString herd = fixture.addLivestock(fy, {2420});
        // The return falls by 2500 for each herd: it is 0 for herd 8 and negative for the last
        // three, so a zero is covered as well.
        fixture.exec(QStringLiteral("update LV_GENIN set PerHeadOrUnitDivisor = ?, CopDivisor = 5, "
                                    "NetReturnForEnterprise = ?, TotalAllProductionValue = ? where LV_GENIN_Guid = ?"),
                     {50.0 + i * 5, 20000.0 - i * 2500, 150000.0 + i * 1000, herd});
    }
    const struct
    {
        int type;
        QList<int> codes;
        const char* name;
    } grids[] = {{ReportTypeCode::GridFarm, {29010, 107, 1726}, "whole-farm"},
                 {ReportTypeCode::GridCrop, {40010, 40020, 40090, 40040}, "crop"},
                 {ReportTypeCode::GridLivestock, {50080, 50020}, "livestock"}};
    for (const auto& grid : grids) {
        SCOPED_TRACE(grid.name);
        openModule(grid.type);
        rank().iYear = 2012;
        rank().iEntHistCode = grid.type == ReportTypeCode::GridCrop ? 125 : 2420;
        rank().iLvstContractCode = -1;
        rank().iLvstDivCode = 2;
        rank().bShowIDs = true;
        // Only the whole-farm grid asks for the high and low part, so both ways of counting rows
        // are met below.
        rank().bShowPercent = grid.type == ReportTypeCode::GridFarm;
        rank().iPercentage = 20;
        rank().iHLightCode = 2;
        QList<const TReportVarRec*> chosen;
        for (int code : grid.codes)
            chosen << measure(code);
        choose(chosen);
        ASSERT_TRUE(module->CalculateAll()) << messages.texts().join(u'\n').toStdString();
        const QString firstKey = matrix().GetCellPtr(2, 1)->pFarmInfo->sHdbMainDataId;
        matrix().bHighLightFarm = true;
        // The key must match the kind of grid: farm rows are compared by main data ID, enterprise
        // rows by enterprise ID. Row 2 is picked in either case.
        matrix().sHighLightFarmCompare =
            grid.type == ReportTypeCode::GridFarm ? firstKey : matrix().GetCellPtr(2, 1)->pFarmInfo->sEnterpriseGuid;
        TfrmGridPreview page;
        page.resize(900, 420);
        page.ShowMatrix(matrix(), {}, nullptr, database->CurrentGridDesc());
        // A split shows the top and bottom rows with one row between them: a split count of 2
        // would give 5 rows. The two statistics rows are added in the check.
        const int shown = matrix().bShowHighLowSplit ? 2 * matrix().iSplitRowCount() + 1 : matrix().iNumRows();
        EXPECT_EQ(page.Grid()->model()->rowCount(), shown + 2);
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            page.show();
            page.Grid()->resizeRowsToContents();
            page.grab().save(shots + QStringLiteral("/%1-preview.png").arg(QLatin1String(grid.name)));
            // Prints the same matrix with its highlight still set, so the picture and the PDF can
            // be compared.
            EXPECT_TRUE(module->PrintReport(rdPDFFile, shots + QStringLiteral("/%1.pdf").arg(QLatin1String(grid.name)),
                                            poLandscape, false));
        }
    }
}

} // namespace

namespace {

// The price must be total value over total quantity, kept apart for organic sales, with sales that
// have no quantity left out.
TEST_F(EnterpriseGridTest, CropPricesFromSummedValueAndQuantity)
{
    const auto sale = [&](const QString& fy, int code, bool organic, double quantity, double value) {
        fixture.exec(QStringLiteral("insert into FM_FMINC (FM_FMINC_Guid, HdbMainDataId, HistoricCode, TypeOfSale, "
                                    "IsOrganic, Quantity, Value) values (?, ?, ?, 1, ?, ?, ?)"),
                     {guid(), fy, code, organic ? 1 : 0, quantity, value});
    };
    const QString a = fixture.addFarmYear({2012});
    const QString b = fixture.addFarmYear({2012});
    const QString c = fixture.addFarmYear({2012});
    sale(a, 123, false, 100, 450);
    // 750 / 150 is 5.00, while the mean of the two prices, 4.50 and 6.00, would be 5.25.
    sale(a, 123, false, 50, 300); // two sales of one crop: 750 over 150
    // If its value were counted, the price would be 830 / 150, or 5.53.
    sale(a, 123, false, 0, 80);   // a sale without quantity adds nothing
    sale(b, 810, false, 10, 30);  // a user-added crop counts as 801
    // The organic sale of the same crop: 100 / 20 gives 5.00 in the second column, and the farm's
    // first column must stay without a value.
    sale(b, 123, true, 20, 100);
    // A farm whose only sale is empty still gets its row, which is why three rows are expected,
    // but it has no price.
    sale(c, 123, false, 0, 0);
    openModule(ReportTypeCode::GridCropPrices);
    rank().iYear = 2012;
    loadMeasures(ReportTypeCode::GridCropPrices);
    // The prices are read by column number below, so no column may drop out.
    rank().bDropZeroCols = false;
    rank().iSortMethod = 2;
    // The order here fixes the column numbers: 1 for the crop, 2 for its organic sales, 3 for
    // crops added by users.
    choose({measure(123, 0), measure(123, 0, true), measure(801, 0)});
    ASSERT_TRUE(module->CalculateAll()) << messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(matrix().iNumRows(), 3);
    const auto price = [&](const QString& farm, int column) {
        for (int r = 1; r <= matrix().iNumRows(); ++r) {
            const TCustDataRec* p = matrix().GetCellPtr(r, column);
            // Found by farm and not by row number, so the check does not rely on the order of an
            // unsorted grid.
            if (p->pFarmInfo->sHdbMainDataId == farm)
                return p->bItemHasNoValue ? QStringLiteral("-") : QString::number(p->rItemValue, 'f', 2);
        }
        return QStringLiteral("?");
    };
    EXPECT_EQ((QStringList{price(a, 1), price(b, 1), price(c, 1)}), (QStringList{"5.00", "-", "-"}));
    EXPECT_EQ(price(b, 2), QStringLiteral("5.00"));
    EXPECT_EQ(price(b, 3), QStringLiteral("3.00"));
    EXPECT_EQ(database->CurrentGridDesc(), QStringLiteral("Whole Farm Crop Prices; Unsorted"));
}

} // namespace
