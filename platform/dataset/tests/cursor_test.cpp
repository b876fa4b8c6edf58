/*
 * Checks how a client dataset orders its rows by an index, finds them by value, reads them by
 * position and shares them between cloned cursors. A fixture fills five small rows before a test
 * runs, and expected results are mostly written as lists of Ids in display order. The tests set an
 * index or a filter, move or edit, and compare such a list with what column() collects. Because
 * column() itself walks the dataset and ends after the last row, the current row has to be checked
 * before that call or set again after it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "dataset_fixture.h"

namespace {

// The rows are chosen to collide: Apple and apple, like FRUIT and fruit, differ in letter case
// alone, Ids 3 and 4 share the amount 2.0, Id 4 lacks a name and an Active value, and Id 5 lacks
// an amount. Changing a value here shifts the expected orders throughout the tests.
class CursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        createItems(cds);
        appendItem(cds, 1, QStringLiteral("banana"), QStringLiteral("FRUIT"), true, 3.0);
        appendItem(cds, 2, QStringLiteral("Apple"), QStringLiteral("FRUIT"), false, 1.0);
        appendItem(cds, 3, QStringLiteral("carrot"), QStringLiteral("VEG"), true, 2.0);
        appendItem(cds, 4, QVariant(), QStringLiteral("VEG"), QVariant(), 2.0);
        appendItem(cds, 5, QStringLiteral("apple"), QStringLiteral("fruit"), true, QVariant());
        // Appending leaves the cursor on the row added last, while several tests count on starting
        // at Id 1.
        cds.First();
    }

    TClientDataSet cds;
};

} // namespace

TEST_F(CursorTest, IndexFieldNamesOrdersAscendingWithNullsFirst)
{
    // Letter case is settled within a field before the next field is looked at: FRUIT sorts ahead
    // of fruit, so under Category;Amount Id 5 follows Ids 2 and 1 although its amount is null. Ids
    // 3 and 4 tie on VEG and 2.0 and keep their natural order. Spaces around the names do not
    // matter, and an empty index restores the natural order.
    const struct
    {
        const char* index;
        const char* ids;
    } cases[] = {
        {"Name", "4 2 5 1 3"}, // letter case only breaks ties
        {"Amount", "5 2 3 4 1"},
        {"Category;Amount", "2 1 5 3 4"},
        {" Category ; Name ", "2 1 5 4 3"},
        {"Active;Id", "4 2 1 3 5"},
        {"", "1 2 3 4 5"},
    };
    for (const auto& c : cases) {
        cds.SetIndexFieldNames(QString::fromLatin1(c.index));
        EXPECT_EQ(column(cds), split(c.ids)) << c.index;
    }
    EXPECT_THROW(cds.SetIndexFieldNames(QStringLiteral("Nope")), EDatabaseError);
}

TEST_F(CursorTest, IndexKeepsTheCurrentRowAndFollowsEdits)
{
    cds.Locate(QStringLiteral("Id"), 3);
    cds.SetIndexFieldNames(QStringLiteral("Amount"));
    EXPECT_EQ(cds.Fields()[0]->AsInteger(), 3);
    EXPECT_EQ(cds.RecNo(), 3);
    cds.Edit();
    // The order by Amount was 5 2 3 4 1. With 10 as the largest amount Id 3 goes behind Id 1,
    // which gives 5 2 4 1 3 and record number 5.
    cds.FieldByName(QStringLiteral("Amount"))->SetAsFloat(10);
    cds.Post();
    EXPECT_EQ(cds.Fields()[0]->AsInteger(), 3);
    EXPECT_EQ(cds.RecNo(), 5);
    // 0.5 falls between the null of Id 5 and the 1.0 of Id 2, and the appended row is the current
    // one after its Post, hence record number 2.
    appendItem(cds, 6, QStringLiteral("fig"), QStringLiteral("FRUIT"), true, 0.5);
    EXPECT_EQ(cds.RecNo(), 2) << "a new row takes its place in the index";
    EXPECT_EQ(column(cds), split("5 6 2 4 1 3"));
}

TEST_F(CursorTest, AnEditedRowMovesToItsPlaceByTheIndex)
{
    // Amounts before: 1:3.0 2:1.0 3:2.0 4:2.0 5:null.  Equal amounts keep
    // the rows' natural order.
    const struct
    {
        int id;
        QVariant amount;
        const char* order;
    } cases[] = {
        {3, 2.0, "5 2 3 4 1"},        // unchanged
        {1, QVariant(), "1 5 2 3 4"}, // to the front
        {5, 9.0, "2 3 4 1 5"},        // to the end
        {1, 1.5, "5 2 1 3 4"},        // left, between two rows
        {2, 2.5, "5 3 4 2 1"},        // right, past two equal rows
        {4, 2.0, "5 2 3 4 1"},        // equal to its neighbour: stays behind it
        {3, 1.0, "5 2 3 4 1"},        // equal to the row before: natural order
        {4, 1.0, "5 2 4 3 1"},        // equal to two rows: goes between by natural order
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The edits of one case must not reach the next, so the five rows are built again; the
        // orders in the table assume the amounts listed above it.
        SetUp();
        cds.SetIndexFieldNames(QStringLiteral("Amount"));
        ASSERT_TRUE(cds.Locate(QStringLiteral("Id"), c.id));
        cds.Edit();
        cds.FieldByName(QStringLiteral("Amount"))->SetValue(c.amount);
        cds.Post();
        EXPECT_EQ(cds.Fields()[0]->AsInteger(), c.id) << "the edited row stays current";
        const QStringList order = split(c.order);
        // indexOf counts from 0 and RecNo from 1. For Id 5 moved to 9.0 the index in the list is 4
        // and the record number 5.
        EXPECT_EQ(cds.RecNo(), order.indexOf(QString::number(c.id)) + 1);
        // A cursor that sorts the rows afresh agrees, and so do lookups.
        TClientDataSet fresh;
        // Without Reset the clone takes over the index too, so its order can be compared directly
        // with that of the edited cursor.
        fresh.CloneCursor(&cds, false);
        EXPECT_EQ(column(fresh), order);
        EXPECT_EQ(column(cds), order);
        // column() left this cursor after the last row, so it has to go back first. Looking up
        // every amount, the null included, in the edited cursor would show a row left out of its
        // place if the search relies on the order.
        for (fresh.First(); !fresh.Eof(); fresh.Next()) {
            const QVariant amount = fresh.FieldByName(QStringLiteral("Amount"))->Value();
            EXPECT_TRUE(cds.Locate(QStringLiteral("Amount"), amount)) << amount.toString().toStdString();
        }
    }
}

TEST_F(CursorTest, LocateFindsTheFirstMatchWithOrWithoutAnIndex)
{
    // Null matches null, a number matches whatever type it is given in (2 and the text 2.0 both
    // find the amount 2.0), and a text that is no number, such as x for Id, finds nothing instead
    // of raising an error.
    const struct
    {
        const char* fields;
        // A single value for one field, or a list with one value per field in the order of the
        // names.
        QVariant values;
        bool caseInsensitive;
        const char* matches; // the rows that match; the first in the current order is found
    } cases[] = {
        {"Name", QStringLiteral("apple"), false, "5"},
        {"Name", QStringLiteral("APPLE"), false, ""},
        {"Name", QStringLiteral("APPLE"), true, "2 5"},
        {"Name", QVariant(), false, "4"},
        {"Category; Active", QVariantList{QStringLiteral("FRUIT"), true}, false, "1"},
        {"Category;Active", QVariantList{QStringLiteral("fruit"), true}, true, "1 5"},
        {"Amount", 2, false, "3 4"},
        {"Amount", QStringLiteral("2.0"), false, "3 4"},
        {"Id", QStringLiteral("x"), false, ""},
        {"Active;Amount", QVariantList{true, 2.0}, false, "3"},
        {"Name;Category", QStringList{QStringLiteral("carrot"), QStringLiteral("VEG")}, false, "3"},
    };
    for (const char* index : {"", "Name", "Category;Amount", "Amount;Name"}) {
        cds.SetIndexFieldNames(QString::fromLatin1(index));
        const QStringList order = column(cds);
        for (const auto& c : cases) {
            const QStringList matches = split(c.matches);
            QString expected;
            // Works out the expected row from the order on display, since the first match depends
            // on the index. For the amount 2 that is Id 3 without an index, but Id 4 under
            // Amount;Name, where the null name sorts ahead of carrot.
            for (const QString& id : order) {
                if (matches.contains(id)) {
                    expected = id;
                    break;
                }
            }
            // Puts the cursor on a known row, because a failed Locate is expected to leave it
            // there.
            cds.First();
            const QString before = cds.Fields()[0]->AsString();
            const bool found = cds.Locate(QString::fromLatin1(c.fields), c.values,
                                          c.caseInsensitive ? TLocateOptions(loCaseInsensitive) : TLocateOptions());
            EXPECT_EQ(found, !expected.isEmpty()) << index << " / " << c.fields;
            EXPECT_EQ(cds.Fields()[0]->AsString(), expected.isEmpty() ? before : expected)
                << index << " / " << c.fields;
        }
    }
}

// NaN sorts after every number and equals only NaN; letters outside the
// BMP that differ only in case (Deseret long I and its small form) sort and
// match as one without regard to case, as Qt compares them.
TEST_F(CursorTest, NaNAndLettersOutsideTheBmpHaveAConsistentOrder)
{
    // Any comparison by less-than with NaN is false, so a plain comparison would take NaN as equal
    // to both 1.0 and 3.0 and the sort would have no consistent order.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    createItems(cds);
    appendItem(cds, 1, QString::fromUtf8("\xf0\x90\x90\x80x"), QStringLiteral("A"), true, nan);
    appendItem(cds, 2, QString::fromUtf8("\xf0\x90\x90\xa8X"), QStringLiteral("A"), true, 3.0);
    appendItem(cds, 3, QStringLiteral("b"), QStringLiteral("A"), true, nan);
    appendItem(cds, 4, QStringLiteral("a"), QStringLiteral("A"), true, 1.0);
    cds.SetIndexFieldNames(QStringLiteral("Amount"));
    // The two NaN rows count as equal and keep their natural order, 1 before 3.
    EXPECT_EQ(column(cds), split("4 2 1 3"));
    // In natural order the NaN of Id 1 comes before the 3.0 of Id 2, so the search must pass over
    // it without a match.
    for (const char* index : {"", "Amount"}) {
        cds.SetIndexFieldNames(QString::fromLatin1(index));
        EXPECT_TRUE(cds.Locate(QStringLiteral("Amount"), 3.0)) << index;
        EXPECT_EQ(cds.Fields()[0]->AsInteger(), 2) << index;
    }
    cds.SetIndexFieldNames(QStringLiteral("Name"));
    EXPECT_EQ(column(cds), split("4 3 1 2"));
    cds.First();
    // The text is spelled exactly like the name of Id 2, yet Id 1 is found: without regard to case
    // both match, and Id 1 stands first.
    EXPECT_TRUE(cds.Locate(QStringLiteral("Name"), QString::fromUtf8("\xf0\x90\x90\xa8X"), loCaseInsensitive));
    EXPECT_EQ(cds.Fields()[0]->AsInteger(), 1) << "the first of the two in the order";
}

TEST_F(CursorTest, RowNumberReadsNumbersAsStoredAndLeavesTheRestToRowValue)
{
    cds.SetIndexFieldNames(QStringLiteral("Amount"));
    // Rows count from 0 in the current order, here 5 2 3 4 1, so row 4 is Id 1 with the amount
    // 3.0.
    const struct
    {
        int row;
        const char* field;
        bool number;
        double value;
    } cases[] = {
        {0, "Amount", false, 0}, // null (Id 5 sorts first)
        {1, "Amount", true, 1.0},
        {4, "Amount", true, 3.0},
        {4, "Id", true, 1.0},
        {4, "Name", false, 0},   // text
        {4, "Active", false, 0}, // Boolean
        {5, "Id", false, 0},     // past the last row
        {-1, "Id", false, 0},
    };
    for (const auto& c : cases) {
        double value = -1;
        const int field = cds.FieldByName(QLatin1String(c.field))->Index();
        EXPECT_EQ(cds.RowNumber(c.row, field, &value), c.number) << c.row << " " << c.field;
        // After a false result the value has no meaning and is not compared.
        if (c.number)
            EXPECT_EQ(value, c.value) << c.row << " " << c.field;
    }
    // Field 99 does not exist, so the call must return before it stores anything through the null
    // pointer.
    EXPECT_FALSE(cds.RowNumber(0, 99, nullptr));
}

TEST_F(CursorTest, ClonesShareRowsButKeepTheirOwnCursor)
{
    cds.SetFilter(QStringLiteral("Category = 'VEG'"));
    cds.SetFiltered(true);
    cds.SetIndexFieldNames(QStringLiteral("Id"));
    // The filter leaves Ids 3 and 4, so the source now stands on Id 4, the row on which the clones
    // are expected to start.
    cds.Last();

    TClientDataSet reset, same;
    reset.CloneCursor(&cds, true);
    same.CloneCursor(&cds, false);
    EXPECT_EQ(reset.RecordCount(), 5) << "Reset drops the source's filter";
    EXPECT_EQ(same.RecordCount(), 2) << "without Reset the clone takes the source's filter";
    EXPECT_EQ(same.Filter(), cds.Filter());
    EXPECT_EQ(reset.Fields()[0]->AsInteger(), 4) << "a clone starts on the source's row";

    reset.First();
    reset.SetIndexFieldNames(QStringLiteral("Name"));
    // Setting the index kept the clone on Id 1, so it takes another First to move to the top of
    // the new order.
    reset.First();
    EXPECT_EQ(cds.Fields()[0]->AsInteger(), 4) << "moving a clone leaves the source alone";

    // Changes through one cursor are seen through the others.
    reset.Locate(QStringLiteral("Id"), 2);
    reset.Edit();
    // Id 2 now passes the filter of the source, which therefore shows three rows instead of two.
    reset.FieldByName(QStringLiteral("Category"))->SetAsString(QStringLiteral("VEG"));
    reset.Post();
    EXPECT_EQ(column(cds), split("2 3 4"));
    reset.Locate(QStringLiteral("Id"), 3);
    reset.Delete();
    EXPECT_EQ(column(same), split("2 4"));
    EXPECT_EQ(cds.ChangeCount(), reset.ChangeCount());

    // A cursor whose row was deleted elsewhere moves to a neighbour.
    cds.Locate(QStringLiteral("Id"), 4);
    reset.Locate(QStringLiteral("Id"), 4);
    reset.Delete();
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.Fields()[0]->AsInteger(), 2);
}

TEST_F(CursorTest, DataLinksHearNothingWhileControlsAreDisabled)
{
    int changes = 0;
    // The callback holds a reference to a local counter while the dataset belongs to the fixture
    // and lives longer, so the link has to be removed before the test ends.
    const int link = cds.AddDataLink([&](TDataEvent) { ++changes; });
    cds.DisableControls();
    // Disabling is counted: after two calls the first EnableControls still leaves the controls
    // disabled, and the second sends the one notification.
    cds.DisableControls();
    cds.Next();
    cds.Edit();
    cds.Fields()[1]->SetAsString(QStringLiteral("x"));
    cds.Post();
    cds.EnableControls();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(cds.ControlsDisabled());
    cds.EnableControls();
    EXPECT_EQ(changes, 1) << "enabling tells the views once";
    cds.Next();
    EXPECT_EQ(changes, 2);
    cds.RemoveDataLink(link);
    cds.Next();
    EXPECT_EQ(changes, 2);
}

TEST_F(CursorTest, RowsDeletedThroughAnotherCursorAreNotOverwritten)
{
    TClientDataSet other;
    other.CloneCursor(&cds, true);

    cds.Locate(QStringLiteral("Id"), 3);
    cds.Edit();
    cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("lost"));
    other.Locate(QStringLiteral("Id"), 3);
    other.Delete();
    EXPECT_THROW(cds.Post(), EDatabaseError);
    // The refused Post leaves the edit open. Without Cancel, the First inside column() would try
    // to post the modified row again and raise the same error.
    cds.Cancel();
    EXPECT_EQ(column(cds, QStringLiteral("Name")),
              (QStringList{QStringLiteral("banana"), QStringLiteral("Apple"), QString(), QStringLiteral("apple")}));

    // An insert goes where its row stood even when that row went meanwhile.
    cds.Locate(QStringLiteral("Id"), 4);
    cds.Insert();
    cds.Fields()[0]->SetAsInteger(9);
    other.Locate(QStringLiteral("Id"), 4);
    other.Delete();
    cds.Post();
    // Id 9 stands between 2 and 5, where Id 4 was, and not at the end.
    EXPECT_EQ(column(cds), split("1 2 9 5"));
}

TEST_F(CursorTest, RowValueReadsRowsByPositionWithoutMovingTheCursor)
{
    cds.Locate(QStringLiteral("Id"), 3);
    cds.SetIndexFieldNames(QStringLiteral("Amount"));
    // The filter compares texts with regard to case, so fruit of Id 5 stays out and Ids 2 and 1
    // remain, in order of amount.
    cds.SetFilter(QStringLiteral("Category = 'FRUIT'"));
    cds.SetFiltered(true);
    cds.Locate(QStringLiteral("Id"), 1);
    const int before = cds.RecNo();
    QStringList ids;
    for (int row = 0; row < cds.RecordCount(); ++row)
        ids << cds.RowValue(row, 0).toString();
    EXPECT_EQ(ids, split("2 1"));
    EXPECT_EQ(cds.RecNo(), before);
    // Positions count visible rows, so 2 is already past the end although the dataset holds five
    // rows. A bad row or field gives an invalid value and no error.
    EXPECT_FALSE(cds.RowValue(2, 0).isValid());
    EXPECT_FALSE(cds.RowValue(0, 9).isValid());
    EXPECT_FALSE(cds.RowValue(-1, 0).isValid());
}

// A name found by its address is found again after the rows change shape,
// and an address that holds another name by now finds that name.
TEST_F(CursorTest, AFieldFoundByTheAddressOfItsNameFollowsTheShapeAndTheName)
{
    static const char kAmount[] = "amount";
    EXPECT_EQ(cds.FindFieldLiteral(kAmount), cds.FindField(QStringLiteral("Amount")));
    EXPECT_EQ(cds.FindFieldLiteral(kAmount)->AsFloat(), 3.0);
    EXPECT_EQ(cds.FindFieldLiteral("Missing"), nullptr);
    char name[] = "Name";
    EXPECT_EQ(cds.FindFieldLiteral(name)->AsString(), QStringLiteral("banana"));
    // The address stays the same while the text changes, so an answer remembered by address alone
    // would still give the Name field.
    qstrcpy(name, "Id");
    EXPECT_EQ(cds.FindFieldLiteral(name)->AsInteger(), 1);

    cds.Close();
    cds.FieldDefs().Clear();
    // The fields change places: Amount moves from position 4 to 0 and Id from 0 to 1, so a
    // position remembered from before would read the wrong field.
    cds.FieldDefs().Add(QStringLiteral("Amount"), ftFloat);
    cds.FieldDefs().Add(QStringLiteral("Id"), ftInteger);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName(QStringLiteral("Amount"))->SetAsFloat(7.5);
    cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(9);
    cds.Post();
    EXPECT_EQ(cds.FindFieldLiteral(kAmount)->AsFloat(), 7.5);
    EXPECT_EQ(cds.FindFieldLiteral(name)->AsInteger(), 9);
    cds.Close();
    EXPECT_EQ(cds.FindFieldLiteral(kAmount), cds.FindField(QStringLiteral("Amount")));
}
