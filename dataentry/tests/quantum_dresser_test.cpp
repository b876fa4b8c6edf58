// The table-view dresser on a real grid (offscreen): widths, protection by
// column and cell, styles, focus, keys, refused entries and sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include "dataentry/grid_styles.h"
#include "dataentry/quantum_dresser.h"
#include "dataentry/tests/dresser_test_support.h"
#include "platform/dataset/client_data_set.h"
#include "testing/recording_message_sink.h"

namespace {

// Lets queued work run: an editor commits after its key, and a refused
// entry reopens its editor after that.
void settle()
{
    // Work queued during one pass may only run in the next, so a single pass could return before a
    // refused entry's editor is open again.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A dresser whose fields a test gives.
class FieldsDresser : public TQuantumDresser
{
public:
    using TQuantumDresser::TQuantumDresser;
    // Must be set before the fields are built: calling an empty std::function throws
    // std::bad_function_call.
    std::function<void(FieldsDresser&)> Fields;
    QHash<QString, QString> Headings;
    void BuildIndividualFields() override { Fields(*this); }
    QString GetInternalRowHeading(const QString& RecordID) override
    {
        return Headings.value(RecordID, QStringLiteral("-1"));
    }
};

class QuantumDresserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.resize(900, 500);
        grid = new DataSetGrid(&parent);
        ds = MakeFarmDataSet({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        source.SetDataSet(ds.get());
        dresser = std::make_unique<FieldsDresser>(&parent);
        dresser->SetMessageSink(&messages);
        dresser->Fields = [](FieldsDresser& d) {
            // A hidden key column comes before these, so the columns are numbered Name 1, Code 2,
            // Amount 3 and Acres 4. Code is protected as a whole, and only Amount has a footer
            // sum.
            d.CreateAField(QStringLiteral("Farm"), QStringLiteral("Name"), QString(), EditKind::Text, {}, gcpNone, 12);
            d.CreateAField(QStringLiteral("Code"), QStringLiteral("Code"), QString(), EditKind::Text, {}, gcpHard, 6);
            d.CreateAField(QStringLiteral("Amount"), QStringLiteral("Amount"), QString(), EditKind::TwoDecimals, {},
                           gcpNone, 0, true, skSum, BuildSummFltTwoDec());
            d.CreateAField(QStringLiteral("Acres"), QStringLiteral("Acres"), QString(), EditKind::WholeNumber, {},
                           gcpNone, 0, true);
        };
    }

    // Can be called again on the same grid to switch its mode; InitDresser has to receive grid,
    // source and type before BuildFields creates the columns.
    void build(bool readOnly = false, OrselGridType type = gtVariableRecords)
    {
        dresser->InitDresser(gptCenterFixedRows, type, readOnly, grid, &source, true);
        dresser->BuildFields();
    }

    void show()
    {
        // Key events and QApplication::focusWidget need a shown, active window, so tests that type
        // or click call this after build.
        parent.show();
        QApplication::setActiveWindow(&parent);
        grid->setFocus();
    }

    int chars(int count, const TcxStyle* style)
    {
        int one = 0;
        // The dresser measures the expected width as well, so the tests hold for whatever font is
        // installed and fix no pixel numbers.
        return dresser->SetCellCharWidth(count, style, one);
    }

    QString text(int record, const char* field)
    {
        const int item = dresser->ColumnIndexOf(QLatin1String(field));
        return grid->Model()->data(grid->Model()->IndexOf(record, item), Qt::DisplayRole).toString();
    }

    // The rows outlive the window: the grid's model lets go of them as the
    // window deletes it.
    std::unique_ptr<TClientDataSet> ds;
    TDataSource source;
    QWidget parent;
    DataSetGrid* grid = nullptr;
    // Declared after the window, hence destroyed before it, while the grid it works on still
    // exists.
    std::unique_ptr<FieldsDresser> dresser;
    RecordingMessageSink messages;
};

} // namespace

TEST_F(QuantumDresserTest, ColumnWidthsCountTheHiddenKeyAndTheirEditors)
{
    dresser->Fields = [](FieldsDresser& d) {
        d.CreateAField(QStringLiteral("Farm"), QStringLiteral("Name"), QString(), EditKind::Text, {}, gcpNone, 12);
        d.CreateAField(QStringLiteral("Title"), QStringLiteral("Code"), QString(), EditKind::Text, {}, gcpTitle, 12);
        d.CreateAField(QStringLiteral("Amount"), QStringLiteral("Amount"), QStringLiteral("DetailExists"),
                       EditKind::Text, {}, gcpNone, 12);
    };
    build();
    const int key = chars(10, GetStyleContent(true)); // "RecordID" + 2
    const int plain = chars(12, GetStyleContent(true));
    const int title = chars(12, GetStyleTitle(true)); // bold font
    // The DetailExists field gives the column a button, for which two characters are added: 12
    // becomes 14.
    const int withButton = chars(14, GetStyleContent(true));
    EXPECT_EQ(dresser->Column(0)->Width, key);
    EXPECT_FALSE(dresser->Column(0)->Visible);
    EXPECT_EQ(dresser->GetColumnWidth(QStringLiteral("Name")), plain);
    EXPECT_EQ(dresser->GetColumnWidth(QStringLiteral("Code")), title);
    EXPECT_EQ(dresser->GetColumnWidth(QStringLiteral("Amount")), withButton);
    // The hidden key counts in the total although it is not visible: two grid lines plus all four
    // widths.
    EXPECT_EQ(dresser->TotalWidth(), 2 * grid->GridLineWidth() + key + plain + title + withButton);
    EXPECT_EQ(grid->width(), dresser->TotalWidth());
}

TEST_F(QuantumDresserTest, RowHeadingColumnFitsTheLongestHeading)
{
    auto headed = std::make_unique<TClientDataSet>();
    headed->FieldDefs().Add(QStringLiteral("ID"), ftString, 4);
    // The rows below leave this field unset; the headings come from GetInternalRowHeading, looked
    // up by the ID of the record.
    headed->FieldDefs().Add(QStringLiteral("InternalRowHeading"), ftString, 1);
    headed->CreateDataSet();
    for (const char* id : {"1", "2"}) {
        headed->Append();
        headed->Fields()[0]->SetAsString(QLatin1String(id));
        headed->Post();
    }
    // The source must turn to the new rows before ds is assigned, because that assignment deletes
    // the old data set.
    source.SetDataSet(headed.get());
    // Kept as the fixture's rows, which outlive the window.
    ds = std::move(headed);
    dresser->Fields = [](FieldsDresser& d) {
        d.CreateAField(QStringLiteral("Row"), QStringLiteral("InternalRowHeading"), QString(), EditKind::Text, {},
                       gcpTitle);
    };
    struct Case
    {
        QString first;
        QString second;
        int expectedChars;
    };
    // The longest heading plus 3 characters: "A heading of twenty!" has 20, giving 23, and "Ten
    // chars!" has 10, giving 13. The longest stands once in the second record and once in the
    // first, so both must be measured.
    const Case cases[] = {{QStringLiteral("Short"), QStringLiteral("A heading of twenty!"), 23},
                          {QStringLiteral("Ten chars!"), QStringLiteral("Five."), 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedChars);
        dresser->Headings = {{QStringLiteral("1"), c.first}, {QStringLiteral("2"), c.second}};
        // Comes before build so that the second case is measured with its own, shorter headings
        // and not with those of the first.
        dresser->ClearInternalRowHeadings();
        build();
        EXPECT_EQ(dresser->GetColumnWidth(QStringLiteral("InternalRowHeading")),
                  chars(c.expectedChars, GetStyleTitle(true)));
        EXPECT_EQ(text(0, "InternalRowHeading"), c.first);
    }
}

TEST_F(QuantumDresserTest, ProtectedCellsNeitherTakeFocusNorEdits)
{
    build();
    show();
    // Protects one cell only: record B is row 1 and Acres is column 4. The same column in row 0
    // stays editable, as checked below.
    dresser->UpdateCellProtection(QStringLiteral("B"), QStringLiteral("Acres"), gcpHard);
    const QModelIndex name = grid->Model()->IndexOf(0, 1);
    const QModelIndex code = grid->Model()->IndexOf(0, 2);
    const QModelIndex hardCell = grid->Model()->IndexOf(1, 4);
    EXPECT_TRUE(grid->CanFocus(name));
    EXPECT_FALSE(grid->CanFocus(code));
    EXPECT_FALSE(grid->CanFocus(hardCell));
    EXPECT_FALSE(grid->Model()->flags(code) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->Model()->flags(grid->Model()->IndexOf(0, 4)) & Qt::ItemIsEditable);

    // A click on the protected column leaves the focus where it was.
    grid->SetFocusedCell(0, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(code).center());
    EXPECT_EQ(grid->FocusedItem(), 1);

    // Tab goes past the protected column; Shift+Tab comes back past it.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->FocusedItem(), 3);
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_EQ(grid->FocusedItem(), 1);
    // Enter moves on as Tab does, and from the last column into the next record.
    grid->SetFocusedCell(0, 4);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->FocusedRecord(), 1);
    // The next record starts at 1 because column 0 is the hidden key.
    EXPECT_EQ(grid->FocusedItem(), 1);
    EXPECT_EQ(ds->Fields()[0]->AsString(), QStringLiteral("B"));
}

TEST_F(QuantumDresserTest, ReadOnlyGridsAndFixedGridsKeepTheirRecords)
{
    // In a read-only grid even Name, which has no protection of its own, refuses focus and
    // editing.
    build(true);
    show();
    EXPECT_FALSE(grid->CanFocus(grid->Model()->IndexOf(0, 1)));
    EXPECT_FALSE(grid->Model()->flags(grid->Model()->IndexOf(0, 1)) & Qt::ItemIsEditable);

    build(false, gtFixedRecords);
    // Row 2 is the last of three. Down must not add a record here, while the same key in the
    // gtVariableRecords grid below starts an insert.
    grid->SetFocusedCell(2, 1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->State(), dsBrowse);

    build(false, gtVariableRecords);
    grid->SetFocusedCell(2, 1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(ds->State(), dsInsert);
    // The new row counts in the model before it is posted: three records plus one gives 4, and the
    // focus stands on row 3.
    EXPECT_EQ(grid->Model()->RecordCount(), 4);
    EXPECT_EQ(grid->FocusedRecord(), 3);
}

TEST_F(QuantumDresserTest, StylesByProtectionAndFocus)
{
    build();
    show();
    // The focus is on Name, not on the Acres cells examined below, yet row 0 must give the focused
    // styles: the variant follows the focused record, not the focused cell.
    grid->SetFocusedCell(0, 1);
    struct Case
    {
        TOGridCellProtection protection;
        const TcxStyle* unfocused;
        const TcxStyle* focused;
    };
    // Four protections have one style for both states. gcpHdrColour and gcpNoChange yield null, so
    // callers of GetContentStyle must be ready for no style.
    const Case cases[] = {
        {gcpNone, GetStyleContent(false), GetStyleContent(true)},
        {gcpDetailOnly, GetStyleContent(false), GetStyleContent(true)},
        {gcpHasDetail, GetStyleHasDetail(false), GetStyleHasDetail(true)},
        {gcpSoft, GetStyleSoft(false), GetStyleSoft(true)},
        {gcpHardGrey, GetStyleHardGrey(), GetStyleHardGrey()},
        {gcpBlank, GetStyleBlank(), GetStyleBlank()},
        {gcpHard, GetStyleHard(), GetStyleHard()},
        {gcpTitle, GetStyleTitle(false), GetStyleTitle(true)},
        {gcpInvisibleText, GetStyleInvisibleText(), GetStyleInvisibleText()},
        {gcpHdrColour, nullptr, nullptr},
        {gcpNoChange, nullptr, nullptr},
    };
    const int acres = dresser->ColumnIndexOf(QStringLiteral("Acres"));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.protection));
        // Record A is the focused row 0 and B the unfocused row 1, so each row of the table tests
        // both variants in one pass.
        dresser->UpdateCellProtection(QStringLiteral("A"), QStringLiteral("Acres"), c.protection);
        dresser->UpdateCellProtection(QStringLiteral("B"), QStringLiteral("Acres"), c.protection);
        EXPECT_EQ(dresser->GetContentStyle(0, acres), c.focused);
        EXPECT_EQ(dresser->GetContentStyle(1, acres), c.unfocused);
    }
    dresser->UpdateCellProtection(QStringLiteral("A"), QStringLiteral("Name"), gcpNone);
    grid->EditFocusedCell();
    EXPECT_EQ(dresser->GetContentStyle(0, 1), GetStyleEditingCell());
}

TEST_F(QuantumDresserTest, ZeroShowsBlankExceptWithDecimals)
{
    ds->First();
    ds->Edit();
    ds->FieldByName(QStringLiteral("Amount"))->SetAsFloat(0);
    ds->FieldByName(QStringLiteral("Acres"))->SetAsInteger(0);
    ds->Post();
    dresser->Fields = [](FieldsDresser& d) {
        d.CreateAField(QStringLiteral("Amount"), QStringLiteral("Amount"), QString(), EditKind::FourDecimals24, {},
                       gcpNone, 0, true);
        d.CreateAField(QStringLiteral("Acres"), QStringLiteral("Acres"), QString(), EditKind::WholeNumber, {}, gcpNone,
                       0, true);
        d.CreateAField(QStringLiteral("Code"), QStringLiteral("Code"), QString(), EditKind::Text);
    };
    build();
    // At least two decimals are shown, so 0 reads "0.00" and 10.5 reads "10.50", whereas a zero
    // whole number reads as nothing.
    EXPECT_EQ(text(0, "Amount"), QStringLiteral("0.00"));
    EXPECT_EQ(text(0, "Acres"), QString());
    EXPECT_EQ(text(1, "Acres"), QStringLiteral("100"));
    EXPECT_EQ(text(1, "Amount"), QStringLiteral("10.50"));
}

TEST_F(QuantumDresserTest, TypingStartsEditingAndLettersInANumberAreRefused)
{
    build();
    show();
    const int amount = dresser->ColumnIndexOf(QStringLiteral("Amount"));
    grid->SetFocusedCell(1, amount);
    // The first digit opens the editor; setText then replaces whatever that key left in it.
    QTest::keyClick(grid, Qt::Key_7);
    ASSERT_TRUE(grid->IsEditing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("12x"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("'12x' is not a valid floating point value")});
    // Looked up anew, so the check does not count on the data set still standing on record B.
    ds->Locate(QStringLiteral("ID"), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Amount"))->AsFloat(), 10.5);
    EXPECT_FALSE(dresser->DataModified());

    // A number is taken, posted, remembered and the cell moves on.
    grid->SetFocusedCell(1, amount);
    QTest::keyClick(grid, Qt::Key_4);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Read with the thousands separator: "1,234.5" is stored as 1234.5 and shown grouped again.
    editor->setText(QStringLiteral("1,234.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    ds->Locate(QStringLiteral("ID"), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Amount"))->AsFloat(), 1234.5);
    EXPECT_TRUE(dresser->DataModified());
    EXPECT_EQ(dresser->LastNumberEntered(), QVariant(1234.5));
    EXPECT_EQ(text(1, "Amount"), QStringLiteral("1,234.5"));
    EXPECT_EQ(grid->FocusedItem(), amount + 1);

    // Escape abandons an entry.
    QTest::keyClick(grid, Qt::Key_9);
    ASSERT_TRUE(grid->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(text(1, "Acres"), QStringLiteral("100"));
}

TEST_F(QuantumDresserTest, AnInvalidDateIsRefused)
{
    auto dated = std::make_unique<TClientDataSet>();
    dated->FieldDefs().Add(QStringLiteral("ID"), ftString, 4);
    dated->FieldDefs().Add(QStringLiteral("Sold"), ftDate);
    dated->CreateDataSet();
    dated->Append();
    dated->Fields()[0]->SetAsString(QStringLiteral("1"));
    dated->FieldByName(QStringLiteral("Sold"))->SetValue(QDate(2023, 3, 1));
    dated->Post();
    source.SetDataSet(dated.get());
    // Kept as the fixture's rows, which outlive the window.
    ds = std::move(dated);
    dresser->Fields = [](FieldsDresser& d) {
        d.CreateAField(QStringLiteral("Sold"), QStringLiteral("Sold"), QString(), EditKind::Date);
    };
    build();
    show();
    // "2/30/2023" has the form of a date but names no day in the calendar; "soon" has not even the
    // form. Both must be refused alike, with the stored date kept.
    for (const char* typed : {"2/30/2023", "soon"}) {
        SCOPED_TRACE(typed);
        messages.clear();
        grid->SetFocusedCell(0, 1);
        grid->EditFocusedCell();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QLatin1String(typed));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("'%1' is not a valid date").arg(QLatin1String(typed))});
        EXPECT_EQ(ds->FieldByName(QStringLiteral("Sold"))->Value().toDate(), QDate(2023, 3, 1));
        // The editor comes back with what was typed.
        EXPECT_TRUE(grid->IsEditing());
        // Closes the reopened editor so that the next entry starts from a closed cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    // Month first and without leading zeros: 1 March 2023 reads "3/1/2023".
    EXPECT_EQ(grid->Model()->data(grid->Model()->IndexOf(0, 1), Qt::DisplayRole).toString(),
              QStringLiteral("3/1/2023"));
}

TEST_F(QuantumDresserTest, NumbersAreReadAndShownWithTheLocalesSeparators)
{
    struct Case
    {
        const char* typed;
        bool accepted;
        double stored;
        const char* shown;
    };
    struct LocaleCase
    {
        const char* locale;
        const char* edited; // 10.5 as its editor opens
        std::vector<Case> cases;
    };
    // The two locales swap the roles of comma and point. A grouping mark needs three digits after
    // it, so "1,5" is refused under en_US instead of being read as 15, and "1.5" likewise under
    // de_DE.
    const LocaleCase locales[] = {
        {"en_US",
         "10.5",
         {{"1,5", false, 0, nullptr}, {"1,234.5", true, 1234.5, "1,234.5"}, {"1.234,5", false, 0, nullptr},
          {"-0.25", true, -0.25, "-0.25"}}},
        {"de_DE",
         "10,5",
         {{"1,5", true, 1.5, "1,5"}, {"1.234,5", true, 1234.5, "1.234,5"}, {"1,234.5", false, 0, nullptr},
          {"1.5", false, 0, nullptr}}},
    };
    const QLocale before;
    // The default locale holds for the whole process, so it is put back however the test ends,
    // including an ASSERT that returns early.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    build();
    show();
    const int amount = dresser->ColumnIndexOf(QStringLiteral("Amount"));
    for (const LocaleCase& l : locales) {
        SCOPED_TRACE(l.locale);
        // Set after the grid was built, so the separators must be looked up when a number is read
        // or shown, not kept from building.
        QLocale::setDefault(QLocale(QLatin1String(l.locale)));
        for (const Case& c : l.cases) {
            SCOPED_TRACE(c.typed);
            ds->Locate(QStringLiteral("ID"), QStringLiteral("B"));
            // Each case starts from 10.5 again; otherwise a value accepted before would remain,
            // and the check after a refusal could not tell an untouched field from a changed one.
            ds->Edit();
            ds->FieldByName(QStringLiteral("Amount"))->SetAsFloat(10.5);
            ds->Post();
            messages.clear();
            grid->SetFocusedCell(1, amount);
            grid->EditFocusedCell();
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            // The editor already opens in the locale's own writing: 10.5 reads "10,5" under de_DE.
            EXPECT_EQ(editor->text(), QLatin1String(l.edited));
            editor->setText(QLatin1String(c.typed));
            QTest::keyClick(editor, Qt::Key_Return);
            settle();
            ds->Locate(QStringLiteral("ID"), QStringLiteral("B"));
            if (c.accepted) {
                EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
                EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Amount"))->AsFloat(), c.stored);
                EXPECT_EQ(text(1, "Amount"), QLatin1String(c.shown));
            } else {
                EXPECT_EQ(messages.texts(),
                          QStringList{QStringLiteral("'%1' is not a valid floating point value")
                                          .arg(QLatin1String(c.typed))});
                EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Amount"))->AsFloat(), 10.5);
                // A refused entry can reopen its editor, which would still hold the wrong text
                // when the next case begins.
                if (grid->IsEditing())
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        }
    }
}

TEST_F(QuantumDresserTest, RepeatLastNumberOnlyIntoOpenCells)
{
    build();
    show();
    dresser->SetLastNumberEntered(77.0);
    const int acres = dresser->ColumnIndexOf(QStringLiteral("Acres"));
    // gcpSoft on one cell is enough to keep the repeated number out: A takes 77 while B keeps 100.
    dresser->UpdateCellProtection(QStringLiteral("B"), QStringLiteral("Acres"), gcpSoft);
    for (const char* id : {"A", "B"}) {
        ds->Locate(QStringLiteral("ID"), QLatin1String(id));
        // Locate moves the data set, so the focus is set to the row the model reports as current.
        grid->SetFocusedCell(grid->Model()->CurrentRecord(), acres);
        dresser->RepeatLastNumber();
    }
    ds->Locate(QStringLiteral("ID"), QStringLiteral("A"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Acres"))->AsInteger(), 77);
    ds->Locate(QStringLiteral("ID"), QStringLiteral("B"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Acres"))->AsInteger(), 100);
}

TEST_F(QuantumDresserTest, HeightFromTheRecordsAndFooterSummaries)
{
    build();
    dresser->SetGridHeightProperty(-1);
    // Three records take four row heights and three grid lines; header and footer come on top.
    const int expected =
        4 * grid->DataRowHeight() + 3 * grid->GridLineWidth() + grid->HeaderHeight() + grid->FooterHeight();
    EXPECT_EQ(grid->height(), expected);
    EXPECT_EQ(grid->x(), (parent.width() - grid->width()) / 2);

    // The index counts summaries, not columns: Amount, in column 3, has the only sum and is number
    // 0. An index without a summary gives 0.
    EXPECT_DOUBLE_EQ(dresser->SummaryValue(0), 31.5);
    EXPECT_DOUBLE_EQ(dresser->SummaryValue(1), 0);

    // Too many rows for the parent: capped, and wider by a scroll bar once.
    parent.resize(900, 80);
    const int width = grid->width();
    dresser->SetGridHeightProperty(-1);
    EXPECT_EQ(grid->height(), 80 - 25);
    EXPECT_GT(grid->width(), width);
    const int widened = grid->width();
    // A second call must not add the scroll bar's width again.
    dresser->SetGridHeightProperty(-1);
    EXPECT_EQ(grid->width(), widened);
}
