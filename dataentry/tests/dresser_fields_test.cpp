// Building fields: number formats and masks by edit kind, default widths,
// editors, component names, and the check of numbers typed into a cell.
#include <gtest/gtest.h>

#include <QSet>

#include "dataentry/tests/dresser_test_support.h"
#include "dataentry/virtual_dresser.h"
#include "platform/text/delphi_text.h"

// Checks the dresser's field rules by feeding kinds, captions and typed text to the functions and
// comparing the whole answer; several tests loop over a table of cases, with SCOPED_TRACE naming
// the one that failed. Tests that need a dresser put a BareDresser on a TDataSource. The width
// test also gives that source a dataset, calls Init and then BuildFields, because widths depend on
// field sizes; the editor tests call InitEditProperties straight away. Each test makes its own
// objects, so none depends on the order they run in.
TEST(DresserFieldsTest, NumberFormatsByKind)
{
    struct Case
    {
        int kind;
        // Changes the zero section of the display format alone: the two rows of kind 27 differ
        // there and share one edit format.
        bool showZero;
        const char* display;
        const char* edit;
    };
    // Number formats have three sections, for positive, negative and zero, split by semicolons.
    // Kind 0 writes 0.00##, so two decimals at least and four at most. Kind 31 has no leading
    // comma and so no thousands grouping. Kinds 17, 20 and 13 answer a mask pattern instead, the
    // same for display and edit, and 11 and 39 answer empty strings.
    const Case cases[] = {
        {27, false, ",0.##;-,0.##; ", "0.##;-0.##;"},
        {27, true, ",0.##;-,0.##;,0.##", "0.##;-0.##;"},
        {0, false, ",0.00##;-,0.00##; ", "0.00##;-0.00##;"},
        {24, true, ",0.00;-,0.00;,0.00", "0.00;-0.00;"},
        {26, false, ",0.#;-,0.#; ", "0.#;-0.#;"},
        {28, false, ",0.###;-,0.###; ", "0.###;-0.###;"},
        {29, false, ",0.####;-,0.####; ", "0.####;-0.####;"},
        {25, false, ",0;-,0; ", "0;-0;"},
        {30, true, ",0;-,0;,0", "0;-0;"},
        {31, false, "0;-0; ", "0;-0;"},
        {31, true, "0;-0;0", "0;-0;"},
        {17, false, "[1-9]|0[1-9]|1[012]", "[1-9]|0[1-9]|1[012]"},
        {20, false, "\\d{1,2}|1[9]\\d{0,2}|2[0]\\d{0,2}", "\\d{1,2}|1[9]\\d{0,2}|2[0]\\d{0,2}"},
        {13, false, "\\S+", "\\S+"},
        {11, false, "", ""},
        {39, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QString display;
        QString edit;
        BuildNumberFormats(c.kind, c.showZero, display, edit);
        EXPECT_EQ(display, QLatin1String(c.display));
        EXPECT_EQ(edit, QLatin1String(c.edit));
    }
    QString display;
    QString edit;
    // The first separator groups thousands and the second marks decimals, so ,0.## turns into
    // .0,## in both signed sections.
    BuildNumberFormats(27, false, display, edit, TNumberSeparators{QLatin1Char('.'), QLatin1Char(',')});
    EXPECT_EQ(display, QStringLiteral(".0,##;-.0,##; "));
}

TEST(DresserFieldsTest, FormatsShowZeroAsBlankOrNumber)
{
    QString blankZero;
    QString shownZero;
    QString edit;
    BuildNumberFormats(27, false, blankZero, edit);
    BuildNumberFormats(27, true, shownZero, edit);
    // The zero section is a blank and not empty, because an empty one would fall back to the
    // positive format and show 0. Trimming leaves nothing.
    EXPECT_EQ(FormatFloat(blankZero, 0).trimmed(), QString());
    EXPECT_EQ(FormatFloat(shownZero, 0), QStringLiteral("0"));
    // Two optional decimals round 1234.567 to 1,234.57, while -2.5 below gets no padding zero.
    EXPECT_EQ(FormatFloat(blankZero, 1234.567), QStringLiteral("1,234.57"));
    EXPECT_EQ(FormatFloat(blankZero, -2.5), QStringLiteral("-2.5"));
    // This zero section holds two blanks where BuildNumberFormats puts one, and the comparison is
    // exact.
    EXPECT_EQ(BuildSummFloatNoDecimal(), QStringLiteral(",0;-,0;  "));
    EXPECT_EQ(BuildSummFltNoDecAndZero(), QStringLiteral(",0;-,0;,0"));
    EXPECT_EQ(BuildSummFltTwoDec(), QStringLiteral(",0.00;-,0.00;  "));
}

TEST(DresserFieldsTest, DefaultWidthsByKindAndField)
{
    auto ds = MakeFarmDataSet({QStringLiteral("A")});
    TDataSource source;
    source.SetDataSet(ds.get());
    BareDresser dresser(&source);
    dresser.Init();
    // Must be set before BuildFields: BareDresser runs this callback when the fields are built and
    // creates nothing without it.
    dresser.Fields = [](BareDresser& d) {
        // Three letters plus 2 make 5, which the minimum raises to 7.
        d.CreateAField(QStringLiteral("Mon"), QStringLiteral("Code"), QString(), EditKind::MonthYear);
        d.CreateAField(QStringLiteral("Amount"), QStringLiteral("Amount"), QString(), EditKind::TwoDecimals);
        d.CreateAField(QStringLiteral("Name"), QStringLiteral("Name"), QString(), EditKind::Text);
        d.CreateAField(QStringLiteral("Code"), QStringLiteral("Code"), QString(), EditKind::Text);
        // ID has size 10 and would get 15 by the size rule, but being the key comes first and
        // gives 0.
        d.CreateAField(QStringLiteral("Key"), QStringLiteral("ID"), QString(), EditKind::Text);
        d.CreateAField(QStringLiteral("Nothing"), QStringLiteral("NoSuchField"), QString(), EditKind::Text);
        d.CreateAField(QStringLiteral("Acres"), QStringLiteral("Acres"), QString(), EditKind::Text);
        // A width passed in wins over the 45 that Name would get by default.
        d.CreateAField(QStringLiteral("Given"), QStringLiteral("Name"), QString(), EditKind::Text, {}, gcpNone, 22);
    };
    dresser.BuildFields();
    // Kind 19: caption + 2, at least 7; numbers 13; text fields their size
    // (size + 5 from 10 up); the key field and unknown fields 0; an integer
    // field (size 0) 5.
    const QList<int> widths = {7, 13, 45, 6, 0, 0, 5, 22};
    // Stops the test on a wrong count, since the loop below indexes Created by the expected
    // widths.
    ASSERT_EQ(dresser.Created.size(), size_t(widths.size()));
    for (int i = 0; i < widths.size(); ++i)
        EXPECT_EQ(dresser.Created[size_t(i)].width, widths[i]) << dresser.Created[size_t(i)].caption.toStdString();
    // Fields of width 0 count too, the unknown NoSuchField among them.
    EXPECT_EQ(dresser.TotalFields(), 8);
    EXPECT_EQ(dresser.FieldCount(), 8);
}

TEST(DresserFieldsTest, EditorClassesAndButtonVariants)
{
    struct Case
    {
        int kind;
        bool hasButton;
        CellEditorClass cls;
    };
    // A button turns 27 from a CurrencyEdit into a ButtonEdit, while 3, 4, 5, 6 and 9 keep an
    // editor of their own with it.
    const Case cases[] = {
        {1, false, CellEditorClass::CheckBox},      {15, false, CellEditorClass::CheckBox},
        {3, true, CellEditorClass::LookupComboBox}, {4, true, CellEditorClass::CheckComboBox},
        {5, true, CellEditorClass::CheckGroup},     {6, true, CellEditorClass::ImageComboBox},
        {9, true, CellEditorClass::PopupEdit},      {11, true, CellEditorClass::ButtonEdit},
        {27, true, CellEditorClass::ButtonEdit},    {16, false, CellEditorClass::DateEdit},
        {19, false, CellEditorClass::MaskEdit},     {27, false, CellEditorClass::CurrencyEdit},
        {8, false, CellEditorClass::None},          {14, false, CellEditorClass::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(GetEditPropertiesClass(c.kind, c.hasButton), c.cls);
    }
    const QSet<int> ownProperties = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 15};
    // Running through the whole range also catches a kind that wrongly joins the set, such as 8
    // between 7 and 9.
    for (int kind = 0; kind <= 38; ++kind)
        EXPECT_EQ(EditControlNeedsInit(kind), ownProperties.contains(kind)) << kind;
}

TEST(DresserFieldsTest, EditorSettingsAndExtraCharacters)
{
    TDataSource source;
    BareDresser dresser(&source);
    struct Case
    {
        int kind;
        bool hasButton;
        int extra;
        bool validatesNumbers;
    };
    // A button needs two characters more; so do the masks of 17, 19 and
    // 20.  A month/year is not a number: its mask is its only check.
    const Case cases[] = {{11, true, 2, false},  {27, true, 2, true},  {17, false, 2, true},
                          {19, false, 2, false}, {20, false, 2, true}, {18, false, 0, true},
                          {27, false, 0, true},  {6, true, 0, false},  {11, false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Fresh for each case, so that a validator set for one kind can't be mistaken for the next
        // one's.
        CellEditorProperties props;
        // Starts at a value no case expects, so a row with 0 proves that the call wrote it.
        int extra = -1;
        dresser.InitEditProperties(c.kind, c.hasButton, false, props, extra);
        EXPECT_EQ(extra, c.extra);
        EXPECT_EQ(bool(props.OnValidate), c.validatesNumbers);
    }
    CellEditorProperties twoState;
    int extra = 0;
    dresser.InitEditProperties(2, false, false, twoState, extra);
    // The values of kind 2 are 2 and 1 rather than true and false, and a null shows as grayed,
    // apart from both.
    EXPECT_EQ(twoState.ValueChecked, QVariant(2));
    EXPECT_EQ(twoState.ValueUnchecked, QVariant(1));
    EXPECT_TRUE(twoState.NullIsGrayed);
    // These agree with the formats above: kind 25 has no decimals, 26 one and 28 three.
    EXPECT_EQ(NumberDecimalPlaces(25), 0);
    EXPECT_EQ(NumberDecimalPlaces(26), 1);
    EXPECT_EQ(NumberDecimalPlaces(28), 3);
    EXPECT_EQ(NumberDecimalPlaces(33), 4);
}

TEST(DresserFieldsTest, AButtonCellTakesTheButtonEditorsSettingsOnly)
{
    TDataSource source;
    BareDresser dresser(&source);
    int extra = 0;
    CellEditorProperties number;
    // With a button, kind 27 is no longer a number editor, so it gets neither decimals nor a
    // display format; the plain editor at the end of the test gets both.
    dresser.InitEditProperties(27, true, false, number, extra);
    EXPECT_TRUE(number.HasButton);
    EXPECT_TRUE(number.ImmediatePost);
    EXPECT_FALSE(number.UseDisplayFormatWhenEditing);
    EXPECT_EQ(number.DecimalPlaces, -1) << "no number editor's settings under the button";
    EXPECT_TRUE(number.DisplayFormat.isEmpty());

    CellEditorProperties masked;
    dresser.InitEditProperties(17, true, false, masked, extra);
    EXPECT_FALSE(masked.EditMask.isEmpty()) << "the mask stays with the button";

    CellEditorProperties plain;
    dresser.InitEditProperties(27, false, false, plain, extra);
    EXPECT_FALSE(plain.HasButton);
    EXPECT_TRUE(plain.UseDisplayFormatWhenEditing);
    EXPECT_EQ(plain.DecimalPlaces, NumberDecimalPlaces(27));
    EXPECT_FALSE(plain.DisplayFormat.isEmpty());
}

TEST(DresserFieldsTest, ComponentNamesNeverCollide)
{
    // The space and the exclamation mark are dropped, then prefix, caption and number are joined:
    // QD, CropName, 3. What follows the underscore differs between two calls with equal arguments.
    const QString first = MakeComponentName(QStringLiteral("QD"), QStringLiteral("Crop Name!"), 3);
    const QString second = MakeComponentName(QStringLiteral("QD"), QStringLiteral("Crop Name!"), 3);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QStringLiteral("QDCropName3_"))) << first.toStdString();
    // Braces and hyphens can't be part of an identifier.
    EXPECT_FALSE(first.contains(QLatin1Char('{')) || first.contains(QLatin1Char('-')) ||
                 first.contains(QLatin1Char('}')));
}

TEST(DresserFieldsTest, LettersInANumberCellAreRefusedNotStoredAsZero)
{
    struct Case
    {
        const char* typed;
        bool accepted;
        double value;
    };
    // Outer blanks and thousands commas are accepted and an empty entry counts as 0, but a number
    // followed by a letter is refused as a whole.
    const Case cases[] = {{"12.5", true, 12.5}, {" 1,234.5 ", true, 1234.5}, {"-3", true, -3},
                          {"", true, 0},        {"abc", false, 0},           {"12a", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QVariant value = QString::fromLatin1(c.typed);
        QString error;
        EXPECT_EQ(TVirtualDresser::ValidateNumberEntry(value, error), c.accepted);
        if (c.accepted) {
            // The value is changed in place: the text " 1,234.5 " would itself convert to 0, so
            // 1234.5 shows that a number has replaced it.
            EXPECT_DOUBLE_EQ(value.toDouble(), c.value);
        } else {
            EXPECT_EQ(error, QStringLiteral("'%1' is not a valid floating point value").arg(QLatin1String(c.typed)));
            // A refused entry keeps its text, so nothing the user typed is lost.
            EXPECT_EQ(value.toString(), QLatin1String(c.typed));
        }
    }
}

TEST(DresserFieldsTest, CheckComboKeepsAtMostThirtyThreeItems)
{
    TDataSource source;
    BareDresser dresser(&source);
    TDresserItem cell;
    // The items go into the cell's own properties, so the cell needs an object for them first.
    cell.OwnProperties = std::make_unique<CellEditorProperties>();
    QStringList forty;
    for (int i = 0; i < 40; ++i)
        forty << QStringLiteral("Item %1").arg(i);
    dresser.InitCellCheckComboBox(&cell, forty);
    // Of the 40 items 7 are left out without an error.
    EXPECT_EQ(cell.OwnProperties->Items.size(), 33);
    // A null cell must be accepted; returning from the call is the whole check.
    dresser.InitCellCheckComboBox(nullptr, forty);
}
