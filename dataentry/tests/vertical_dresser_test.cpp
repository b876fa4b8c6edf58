// The vertical-grid dresser on a real grid (offscreen): header and value
// widths, rows by field name, scroll bars by placement, formats of number
// fields, and Tab between records.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "dataentry/grid_styles.h"
#include "dataentry/tests/dresser_test_support.h"
#include "dataentry/vertical_dresser.h"
#include "platform/text/delphi_exception.h"

namespace {

// Each test supplies its rows through Fields and, if it needs to, a validity rule through Valid.
// Fields must be set before build(), since calling an empty std::function throws. With no Valid
// rule, a record counts as valid.
class RowsDresser : public TVerticalDresser
{
public:
    using TVerticalDresser::TVerticalDresser;
    std::function<void(RowsDresser&)> Fields;
    std::function<bool(TDataSet*)> Valid;
    void BuildIndividualFields() override { Fields(*this); }
    bool ValidRecord() override { return Valid ? Valid(FDataSet) : true; }
};

class VerticalDresserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.resize(900, 500);
        grid = new DataSetGrid(&parent);
        // Three records, so the record indexes run from 0 to 2 and the tests can reach a first, a
        // middle and a last one.
        ds = MakeFarmDataSet({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        source.SetDataSet(ds.get());
        dresser = std::make_unique<RowsDresser>(&parent);
        // The dresser puts a hidden key row at item 0, so these fields become items 1, 2 and 3.
        // Code is gcpHard, which gives the Tab and Enter test a row that cannot take the focus.
        dresser->Fields = [](RowsDresser& d) {
            d.CreateAField(QStringLiteral("Farm name"), QStringLiteral("Name"), QString(), EditKind::Text, {}, gcpNone,
                           10);
            d.CreateAField(QStringLiteral("Net income"), QStringLiteral("Amount"), QString(), EditKind::TwoDecimals, {},
                           gcpNone, 20);
            d.CreateAField(QStringLiteral("Code"), QStringLiteral("Code"), QString(), EditKind::Text, {}, gcpHard, 15);
        };
    }

    // The defaults give a writable grid with one column per record. The dresser must be bound to
    // the grid before its fields are built, because each field is added to the grid's model.
    void build(OrselGridPlaceType placement = gptCenterFixedRows, bool single = false)
    {
        dresser->InitDresser(placement, gtFixedRecords, false, single, grid, &source, true);
        dresser->BuildFields();
    }

    // Expected widths come from the dresser's own measuring function, so the tests hold for
    // whatever font the machine uses. The count starts from zero on each call.
    int chars(int count, const TcxStyle* style)
    {
        int one = 0;
        return dresser->SetCellCharWidth(count, style, one);
    }

    // The rows outlive the window: the grid's model lets go of them as the
    // window deletes it.
    std::unique_ptr<TClientDataSet> ds;
    TDataSource source;
    QWidget parent;
    DataSetGrid* grid = nullptr;
    // Declared last, so it is destroyed first: the dresser's destructor still uses the grid, which
    // goes away with parent.
    std::unique_ptr<RowsDresser> dresser;
};

} // namespace

TEST_F(VerticalDresserTest, HeaderFitsTheWidestCaptionAndValuesTheWidestField)
{
    dresser->Fields = [](RowsDresser& d) {
        d.CreateAField(QStringLiteral("A caption of thirty characters"), QStringLiteral("Name"), QString(),
                       EditKind::Text, {}, gcpNone, 10);
        d.CreateAField(QStringLiteral("Short"), QStringLiteral("Amount"), QString(), EditKind::TwoDecimals, {}, gcpNone,
                       20);
        d.CreateAField(QStringLiteral("Code"), QStringLiteral("Code"), QString(), EditKind::Text, {}, gcpNone, 15);
    };
    build();
    // The longest caption has 30 characters, against 5 and 4 for the others, and the header adds
    // 20 pixels to its bold width.
    EXPECT_EQ(dresser->MaxHeaderWidth(), chars(30, GetStyleTitleBold()) + 20);
    // Of the widths 10, 20 and 15 the widest wins, and it applies to every value column.
    EXPECT_EQ(dresser->ValueWidth(), chars(20, GetStyleContent(false)));
    EXPECT_EQ(grid->verticalHeader()->width(), dresser->MaxHeaderWidth());
    EXPECT_EQ(grid->columnWidth(0), dresser->ValueWidth());
    // Row 0 is the hidden key row, so the first field built by the test is item 1.
    EXPECT_TRUE(grid->isRowHidden(0));
    EXPECT_EQ(grid->Model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(),
              QStringLiteral("A caption of thirty characters"));
}

TEST_F(VerticalDresserTest, RowsByFieldNameInAnyCase)
{
    dresser->Fields = [](RowsDresser& d) {
        d.CreateAField(QStringLiteral("First"), QStringLiteral("Amount"), QString(), EditKind::TwoDecimals);
        d.CreateAField(QStringLiteral("Name"), QStringLiteral("Name"), QString(), EditKind::Text);
        // Amount appears twice so that the search below has a second match to find.
        d.CreateAField(QStringLiteral("Again"), QStringLiteral("Amount"), QString(), EditKind::TwoDecimals);
    };
    build();
    EXPECT_EQ(dresser->GetRowByFieldName(QStringLiteral("amount"))->Caption, QStringLiteral("First"));
    EXPECT_EQ(dresser->GetRowByFieldName(QStringLiteral("None")), nullptr);
    // Any value other than -1 will do here, as it shows that the search overwrites it.
    int cell = 5;
    int start = 0;
    QStringList visited;
    // The search carries on through start: it returns item 1 and sets start to 2, returns item 3
    // and sets it to 4, then finds nothing and ends the loop.
    while (TDresserItem* row = dresser->GetRowByFieldName(QStringLiteral("AMOUNT"), cell, start))
        visited << row->Caption;
    EXPECT_EQ(visited, (QStringList{QStringLiteral("First"), QStringLiteral("Again")}));
    EXPECT_EQ(cell, -1);
    // The row exists but has a text editor, so asking for check-group settings throws rather than
    // returning the wrong kind.
    EXPECT_THROW(dresser->GetCheckGroupProperties(dresser->GetRowByFieldName(QStringLiteral("Name"))), Exception);
}

// A read-only grid (a preview) keeps its detail cells reachable: they take
// the focus and open their read-only editor with its detail button.
TEST_F(VerticalDresserTest, ReadOnlyGridKeepsDetailCellsOpen)
{
    dresser->Fields = [](RowsDresser& d) {
        d.CreateAField(QStringLiteral("Name"), QStringLiteral("Name"), QString(), EditKind::Text, {}, gcpNone, 10);
        d.CreateAField(QStringLiteral("Net income"), QStringLiteral("Amount"), QStringLiteral("Amount"),
                       EditKind::TwoDecimals, {}, gcpDetailInPreview, 20);
    };
    // The first true makes the whole dresser read-only, which build() cannot do.
    dresser->InitDresser(gptCenterFixedRows, gtFixedRecords, true, false, grid, &source, true);
    dresser->BuildFields();
    const Qt::ItemFlags open = Qt::ItemIsSelectable | Qt::ItemIsEditable;
    // Comparing with open demands both flags: the detail cell at item 2 must be selectable and
    // editable, while the plain cell at item 1 must be neither.
    EXPECT_EQ(grid->Model()->flags(grid->Model()->index(2, 0)) & open, open);
    EXPECT_EQ(grid->Model()->flags(grid->Model()->index(1, 0)) & open, Qt::ItemFlags());
}

TEST_F(VerticalDresserTest, ScrollBarsByPlacementAndLayout)
{
    struct Case
    {
        OrselGridPlaceType placement;
        bool single;
        bool vertical;
        bool horizontal;
    };
    // gptFixedLeftHeightScroll is listed twice because its horizontal bar depends on the
    // single-record layout. The last two placements take the default branch, which allows both
    // bars.
    const Case cases[] = {
        {gptCenterFixedRows, false, false, false},      {gptFixedLeftRowsHeight, false, false, false},
        {gptCenterFixedRowsScroll, false, true, false}, {gptFixedLeftHeightScroll, true, true, false},
        {gptFixedLeftHeightScroll, false, true, true},  {gptCenterHeightScroll, true, true, true},
        {gptFixedLeftWidScroll, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.placement));
        // The same grid is bound again for each case, so the results must not depend on the
        // placement before it.
        build(c.placement, c.single);
        EXPECT_EQ(dresser->VerticalScrollBars(), c.vertical);
        EXPECT_EQ(dresser->HorizontalScrollBars(), c.horizontal);
        // The single-record layout has one column for the current record, the other one column for
        // each of the three records.
        EXPECT_EQ(grid->Model()->columnCount(), c.single ? 1 : 3);
    }
}

TEST_F(VerticalDresserTest, NumberFieldsTakeTheKindsFormats)
{
    // Only the first record gets a zero amount, so the same field can be checked for zero and for
    // an ordinary number.
    ds->First();
    ds->Edit();
    ds->FieldByName(QStringLiteral("Amount"))->SetAsFloat(0);
    ds->Post();
    dresser->Fields = [](RowsDresser& d) {
        d.CreateAField(QStringLiteral("Net income"), QStringLiteral("Amount"), QString(), EditKind::TwoDecimals);
        d.CreateAField(QStringLiteral("Acres"), QStringLiteral("Acres"), QString(), EditKind::Text);
        // The final true asks for zeros to be shown, the one setting in which this row differs
        // from the first.
        d.CreateAField(QStringLiteral("Shown"), QStringLiteral("Amount"), QString(), EditKind::TwoDecimals, {}, gcpNone,
                       0, true);
    };
    build();
    auto text = [&](int record, int item) {
        return grid->Model()->data(grid->Model()->IndexOf(record, item), Qt::DisplayRole).toString();
    };
    // This flag follows the type of the dataset field, here a float, and not the editor kind.
    EXPECT_TRUE(dresser->Row(1)->FieldPrecision4);
    // A zero is blank at item 1 but reads "0" at item 3, where zeros are shown.
    EXPECT_TRUE(text(0, 1).trimmed().isEmpty());
    EXPECT_EQ(text(0, 3), QStringLiteral("0"));
    // The two-decimals kind does not pad the number to "10.50".
    EXPECT_EQ(text(1, 1), QStringLiteral("10.5"));
    // An integer field shown as text keeps its own format.
    EXPECT_EQ(dresser->Row(2)->FieldDisplayFormat, QString());
    EXPECT_EQ(text(1, 2), QStringLiteral("100"));
}

TEST_F(VerticalDresserTest, TabMovesBetweenRecordsWithinTheirBounds)
{
    build();
    parent.show();
    QApplication::setActiveWindow(&parent);
    grid->setFocus();
    // Goes to the first record and focuses item 1, the first row after the hidden key.
    dresser->PositionForDataEntry();
    EXPECT_EQ(grid->FocusedItem(), 1);
    EXPECT_EQ(dresser->FirstFocusField(), QStringLiteral("Name"));

    // Tab changes the record, from A to B, and not the field.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(ds->Fields()[0]->AsString(), QStringLiteral("B"));
    QTest::keyClick(grid, Qt::Key_Tab);
    // On the last record Tab no longer changes the record.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(ds->Fields()[0]->AsString(), QStringLiteral("C"));
    EXPECT_EQ(grid->FocusedRecord(), 2);

    ds->First();
    // On the first record there is nothing before it, so the dresser does not take the key and the
    // record stays.
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_EQ(ds->Fields()[0]->AsString(), QStringLiteral("A"));

    // An invalid record is not left by Tab: the focus goes down a field.
    dresser->Valid = [](TDataSet* data) { return data->Fields()[0]->AsString() != QStringLiteral("A"); };
    grid->SetFocusedCell(0, 1);
    // The failed check makes the dresser decline Tab, and the grid's own handling then moves from
    // item 1 to item 2.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(ds->Fields()[0]->AsString(), QStringLiteral("A"));
    EXPECT_EQ(grid->FocusedItem(), 2);
    dresser->Valid = {};

    // Enter goes down to the next field that takes the focus.
    grid->SetFocusedCell(0, 1);
    // The key goes to the widget that has the focus, since a cell editor may be open over the
    // grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->FocusedItem(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(grid->FocusedItem(), 3); // the hard row is passed over
}

TEST_F(VerticalDresserTest, WidthAndHeightFollowThePlacement)
{
    build();
    dresser->SetGridWidth();
    // For three records the width is seven grid lines (the record count plus 4), three value
    // columns and the header.
    const int expected = grid->GridLineWidth() * (3 + 4) + 3 * dresser->ValueWidth() + dresser->MaxHeaderWidth();
    EXPECT_EQ(grid->width(), expected);
    // A centred placement splits the space left over in the 900 pixel parent evenly.
    EXPECT_EQ(grid->x(), (parent.width() - expected) / 2);
    dresser->SetGridHeight();
    EXPECT_GT(grid->height(), 3 * grid->verticalHeader()->defaultSectionSize());
    // The parent is 500 pixels high, so the grid may take at most 475.
    EXPECT_LE(grid->height(), parent.height() - 25);
}
