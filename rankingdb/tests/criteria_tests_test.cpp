// The criteria tests that report calculations run for every farm, and the
// text routines of column titles, load results, captions, semicolon lists
// and GUID identifiers.
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "rankingdb/farmfiles/load_result_code.h"
#include "rankingdb/queries/criteria_tests.h"
#include "rankingdb/tools/database_file_text_routines.h"

namespace {

// Runs the criteria tests on small in-memory lists, and the text routines on tables of inputs and
// expected results. Each Row is turned into a dataset record by CriteriaList, and the function
// under test then walks that dataset. As it stands, a Row is checked and of the range kind but has
// neither bound in use, so tests switch on what they need.
struct Row
{
    QString description = QStringLiteral("Group");
    bool checked = true;
    bool rangeType = true;
    bool useLeft = false;
    int left = 0;
    bool useRight = false;
    int right = 0;
    bool sortReverse = false;
    int subCategoryId = 0;
};

// Unchecked, with a left bound of 0 and no right bound: if it were tested like other rows, it
// would match every value above 0. Several tests rely on that to show that it is skipped.
Row allRow()
{
    Row row;
    row.description = QStringLiteral("All");
    row.checked = false;
    row.useLeft = true;
    return row;
}

// The left value is the one that comes first in the sort direction, so a reversed range is given
// from high to low, as in range(200, 100, 1, true).
Row range(int left, int right, int subCategoryId = 1, bool sortReverse = false)
{
    Row row;
    row.useLeft = row.useRight = true;
    row.left = left;
    row.right = right;
    row.sortReverse = sortReverse;
    row.subCategoryId = subCategoryId;
    return row;
}

// A criteria list as the run-time datasets hold it.
class CriteriaList : public TClientDataSet
{
public:
    // The category and the switch for searching by position are written to every row, so they hold
    // for the list as a whole.
    explicit CriteriaList(const QList<Row>& rows, int categoryId = 104, bool useRecPos = false)
    {
        FieldDefs().Add(QStringLiteral("Checked"), ftBoolean);
        FieldDefs().Add(QStringLiteral("Description"), ftString, 30);
        FieldDefs().Add(QStringLiteral("CategoryId"), ftInteger);
        FieldDefs().Add(QStringLiteral("SubCategoryID"), ftInteger);
        FieldDefs().Add(QStringLiteral("UseRecPos"), ftBoolean);
        for (const char* name : {"RangeType", "UseLeft", "UseRight", "SortReverse"})
            FieldDefs().Add(QLatin1String(name), ftBoolean);
        FieldDefs().Add(QStringLiteral("LeftValue"), ftInteger);
        FieldDefs().Add(QStringLiteral("RightValue"), ftInteger);
        // The columns have to be defined before this call, which builds the dataset from them.
        CreateDataSet();
        // Keeps no change log, as the rows are test data that will not be saved as changes.
        SetLogChanges(false);
        for (const Row& row : rows) {
            Append();
            FieldByName(QStringLiteral("Checked"))->SetAsBoolean(row.checked);
            FieldByName(QStringLiteral("Description"))->SetAsString(row.description);
            FieldByName(QStringLiteral("CategoryId"))->SetAsInteger(categoryId);
            FieldByName(QStringLiteral("SubCategoryID"))->SetAsInteger(row.subCategoryId);
            FieldByName(QStringLiteral("UseRecPos"))->SetAsBoolean(useRecPos);
            FieldByName(QStringLiteral("RangeType"))->SetAsBoolean(row.rangeType);
            FieldByName(QStringLiteral("UseLeft"))->SetAsBoolean(row.useLeft);
            FieldByName(QStringLiteral("UseRight"))->SetAsBoolean(row.useRight);
            FieldByName(QStringLiteral("SortReverse"))->SetAsBoolean(row.sortReverse);
            FieldByName(QStringLiteral("LeftValue"))->SetAsInteger(row.left);
            FieldByName(QStringLiteral("RightValue"))->SetAsInteger(row.right);
            Post();
        }
    }
};

} // namespace

TEST(CriteriaTests, OneRowAgainstAValueByItsKindAndDirection)
{
    Row single;
    single.rangeType = false;
    single.left = 7;
    // The right value 0 is left in place on purpose. If an unused bound were still tested, 101
    // could not match.
    Row lowerOnly = range(100, 0);
    lowerOnly.useRight = false;
    Row upperOnly = range(0, 200);
    upperOnly.useLeft = false;
    Row neither = range(0, 0);
    neither.useLeft = neither.useRight = false;
    Row lowerReversed = lowerOnly;
    lowerReversed.sortReverse = true;
    Row upperReversed = upperOnly;
    upperReversed.sortReverse = true;

    // A plain range takes values above the left bound up to and including the right one, so 200
    // belongs to 100-200 and not to a following 200-300. Reversing swaps this: from 200 down to
    // 100, the 100 is in and the 200 is out. With one bound, reversing turns the comparison round,
    // so a left bound of 100 accepts 99.
    const struct
    {
        const char* name;
        Row row;
        int value;
        bool matches;
    } cases[] = {
        {"single value", single, 7, true},
        {"single value, other", single, 8, false},
        {"range: lower bound excluded", range(100, 200), 100, false},
        {"range: upper bound included", range(100, 200), 200, true},
        {"range: inside", range(100, 200), 150, true},
        {"reversed range: inside", range(200, 100, 1, true), 150, true},
        {"reversed range: lower bound included", range(200, 100, 1, true), 100, true},
        {"reversed range: upper bound excluded", range(200, 100, 1, true), 200, false},
        {"lower bound only", lowerOnly, 101, true},
        {"lower bound only, on it", lowerOnly, 100, false},
        {"lower bound only, reversed", lowerReversed, 99, true},
        {"upper bound only, on it", upperOnly, 200, true},
        {"upper bound only, above", upperOnly, 201, false},
        {"upper bound only, reversed", upperReversed, 200, true},
        {"upper bound only, reversed, below", upperReversed, 199, false},
        {"no bound", neither, 0, false},
    };
    for (const auto& c : cases) {
        // Each case gets a list of its own with one row, so the answer comes from that row alone.
        CriteriaList list({c.row});
        EXPECT_EQ(ValueInCriteriaRows(c.value, &list), c.matches) << c.name;
    }
}

TEST(CriteriaTests, ValueInCriteriaRowsSkipsTheAllRowAndPassesWhenNothingRestricts)
{
    // No list and a list without rows both mean no restriction and let the value pass. This
    // differs from the list below, which has a row but none that may be tested.
    CriteriaList empty({});
    EXPECT_TRUE(ValueInCriteriaRows(5, &empty));
    EXPECT_TRUE(ValueInCriteriaRows(5, nullptr));

    // Only "All": no row to walk, so nothing matches.
    CriteriaList onlyAll({allRow()});
    EXPECT_FALSE(ValueInCriteriaRows(5, &onlyAll));

    // The "All" row's own bounds (everything above 0) are never tested.
    CriteriaList groups({allRow(), range(100, 200), range(400, 500)});
    EXPECT_FALSE(ValueInCriteriaRows(300, &groups));
    EXPECT_TRUE(ValueInCriteriaRows(450, &groups));

    // Another description field: "All" in "Description" is then an ordinary row.
    EXPECT_TRUE(ValueInCriteriaRows(300, &groups, QStringLiteral("SubCategoryID")));
}

TEST(CriteriaTests, ValueInCriteriaRowsAnswersFalseWhenARowCannotBeRead)
{
    // The dataset has a description but none of the columns for kind and bounds. The failure must
    // end as a false answer and not as an exception, so an unreadable list lets no farm through.
    TClientDataSet noBounds;
    noBounds.FieldDefs().Add(QStringLiteral("Description"), ftString, 10);
    noBounds.CreateDataSet();
    noBounds.Append();
    noBounds.FieldByName(QStringLiteral("Description"))->SetAsString(QStringLiteral("x"));
    noBounds.Post();
    EXPECT_FALSE(ValueInCriteriaRows(1, &noBounds));
}

TEST(CriteriaTests, ValuesInCriteriaRowsNeedsBothPartsAndTestsTheFirstRowToo)
{
    CriteriaList ints({range(0, 10)});
    CriteriaList floats({range(100, 200)});
    CriteriaList empty({});
    // Both parts must hold, but a part that is switched off, or whose list is null or empty,
    // counts as held. Thus 11 fails against 0-10 when tested and passes when testInt is false. The
    // float 100.0 fails on the excluded bound, while 100.25 is just above it; cutting it to a
    // whole number would lose that difference.
    const struct
    {
        int i;
        bool testInt;
        TDataSet* intList;
        double f;
        bool testFloat;
        TDataSet* floatList;
        bool expected;
    } cases[] = {
        {5, true, &ints, 150.5, true, &floats, true},
        {11, true, &ints, 150.5, true, &floats, false},
        {5, true, &ints, 100.0, true, &floats, false},
        {5, true, &ints, 100.25, true, &floats, true}, // floating point against the integer bound
        {11, false, &ints, 150.0, true, &floats, true},
        {11, true, nullptr, 0.0, true, &empty, true},
        {11, true, &ints, 0.0, false, &floats, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValuesInCriteriaRows(c.i, c.testInt, c.intList, c.f, c.testFloat, c.floatList), c.expected)
            << c.i << " " << c.f;

    // The first row takes part even when it is described "All".
    Row first = range(0, 10);
    // This is where the function differs from ValueInCriteriaRows(), which skips a row with that
    // description.
    first.description = QStringLiteral("All");
    CriteriaList withAll({first});
    EXPECT_TRUE(ValuesInCriteriaRows(5, true, &withAll, 0, false, nullptr));
}

TEST(CriteriaTests, FindValueSubCategoryByValuePositionAndCategory)
{
    // Starts at a value that is no expected answer, so the -1 for the empty list must have been
    // written by the call.
    int subCat = 99;
    CriteriaList empty({});
    FindValueSubCategory(0, 0, subCat, 5, &empty);
    EXPECT_EQ(subCat, -1);

    // Net-return bands by rank: position 3 of 8 is 38 percent (37.5 rounded up).
    CriteriaList bands({allRow(), range(0, 37, 1), range(37, 38, 2), range(38, 100, 3)}, 106, true);
    FindValueSubCategory(3, 8, subCat, 0, &bands);
    EXPECT_EQ(subCat, 2);
    // Position 0 means no rank and gives -1, although this category has a rest column in the
    // search by value further down.
    FindValueSubCategory(0, 8, subCat, 0, &bands);
    EXPECT_EQ(subCat, -1);
    // A position beyond every band falls into the rest column.
    CriteriaList lowBands({allRow(), range(0, 10, 1)}, 104, true);
    FindValueSubCategory(8, 8, subCat, 0, &lowBands);
    EXPECT_EQ(subCat, 26);

    // By value: unchecked rows do not take part, so 150 finds no group.
    Row unchecked = range(100, 200, 1);
    unchecked.checked = false;
    CriteriaList acres({allRow(), unchecked, range(200, 300, 2)}, 104);
    // Category 104 answers -1 here, while its search by position above gave 26. Whether a miss
    // lands in the rest column thus depends on the kind of search as well as on the category.
    FindValueSubCategory(0, 0, subCat, 150, &acres);
    EXPECT_EQ(subCat, -1);
    FindValueSubCategory(0, 0, subCat, 250, &acres);
    EXPECT_EQ(subCat, 2);
    // ... unless the list is filtered to its unchecked rows.
    acres.SetFilter(QStringLiteral("Checked = 0"));
    acres.SetFiltered(true);
    FindValueSubCategory(0, 0, subCat, 150, &acres);
    EXPECT_EQ(subCat, 1);

    // No group found: 26 for the categories that keep a rest column.
    for (int category : {20, 106, 205, 303}) {
        CriteriaList list({allRow(), range(0, 10, 1)}, category);
        FindValueSubCategory(0, 0, subCat, 50, &list);
        EXPECT_EQ(subCat, 26) << category;
    }

    // States and counties, genders and shares answer the row's place.
    for (int category : {20, 305, 306}) {
        Row single;
        single.rangeType = false;
        single.left = 27053;
        single.subCategoryId = 27053;
        CriteriaList list({allRow(), range(0, 10, 5), single}, category);
        FindValueSubCategory(0, 0, subCat, 27053, &list);
        EXPECT_EQ(subCat, 3) << category;
    }
}

TEST(CriteriaTests, FindValueSubCategoryGivesMinusOneOnAnError)
{
    // The row has a left value but no Checked column, so reading it fails. The 5 set beforehand
    // must be replaced, or a caller would go on with the group of an earlier search.
    TClientDataSet noChecked;
    noChecked.FieldDefs().Add(QStringLiteral("LeftValue"), ftInteger);
    noChecked.CreateDataSet();
    noChecked.Append();
    noChecked.Post();
    int subCat = 5;
    FindValueSubCategory(0, 0, subCat, 1, &noChecked);
    EXPECT_EQ(subCat, -1);
}

TEST(TextRoutines, TakeWordsFromEndCollectsWholeWordsBackwards)
{
    const QString text = QStringLiteral("net farm income per acre");
    // The position counts letters from one, so the text length means that nothing has been taken
    // yet. Each call moves it back to the last letter still left, ready for the next call.
    int pos = int(text.length());
    QString words;
    TakeWordsFromEnd(text, false, pos, words);
    EXPECT_EQ(words, QStringLiteral("Per Acre"));
    EXPECT_EQ(pos, 15); // the last letter of "income"
    TakeWordsFromEnd(text, false, pos, words);
    // The words of the call before are replaced, not extended. "Income" stays alone because "Farm
    // Income" would need 11 characters, whereas "Per Acre" fits with 8.
    EXPECT_EQ(words, QStringLiteral("Income"));
    TakeWordsFromEnd(text, true, pos, words);
    EXPECT_EQ(words, QStringLiteral("Net Farm"));

    // The first word is taken however long it is.
    const QString longWord = QStringLiteral("Total Depreciation");
    // "Depreciation" has 12 letters, more than the 11 that were too many above. Without this
    // exception a long word would leave the title empty and the position where it was.
    pos = int(longWord.length());
    TakeWordsFromEnd(longWord, false, pos, words);
    EXPECT_EQ(words, QStringLiteral("Depreciation"));
}

TEST(TextRoutines, SplitIntoColumnTitles)
{
    // Titles are filled from the bottom up, so a single word such as "Seed" lands in the third
    // line and the upper ones stay empty. With two lines the last words go to the second title and
    // the third is not touched, which is why "kept" is expected there.
    const struct
    {
        const char* description;
        bool twoLines;
        const char* t1;
        const char* t2;
        const char* t3;
    } cases[] = {
        {"net farm income per acre", false, "Net Farm", "Income", "Per Acre"},
        {"Seed", false, "", "", "Seed"},
        {"Fertilizer and lime", false, "", "Fertilizer", "And Lime"},
        {"Net Farm Income", true, "Net Farm", "Income", "kept"},
        {"", false, "", "", ""},
    };
    for (const auto& c : cases) {
        // The first two start as "x" so that an empty result shows they were cleared.
        QString t1 = QStringLiteral("x"), t2 = QStringLiteral("x"), t3 = QStringLiteral("kept");
        // Mind the argument order: the bottom title is passed before the middle one.
        SplitIntoColumnTitles(QLatin1String(c.description), c.twoLines, t1, t3, t2);
        EXPECT_EQ(t1, QLatin1String(c.t1)) << c.description;
        EXPECT_EQ(t2, QLatin1String(c.t2)) << c.description;
        EXPECT_EQ(t3, QLatin1String(c.t3)) << c.description;
    }
}

TEST(TextRoutines, LoadResultTexts)
{
    // The edition changes the text for lrNoDataToLoad. A code without a text, such as the one
    // after lrFileGuidIssue, gives an empty string and not an error.
    const struct
    {
        int code;
        bool velmor;
        const char* text;
    } cases[] = {
        {lrLoadSuccessful, false, "Load successful"},
        {lrNoDataToLoad, false, "No data to load"},
        {lrNoDataToLoad, true, "No full year Sorvik to load"},
        {lrAnalysisNotChecked, true, "<Analysis complete> not checked"},
        {lrFileGuidIssue, false, "File Guid issue"},
        {lrNoResult, false, ""},
        {lrFileGuidIssue + 1, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadResultText(c.code, c.velmor), QLatin1String(c.text)) << c.code;
}

TEST(TextRoutines, CaptionsSemicolonListsAndIdentifiers)
{
    EXPECT_EQ(PrepareCaptionText(QStringLiteral("\u00FFSmith & Sons & Co")), QStringLiteral("Smith && Sons & Co"));
    EXPECT_EQ(PrepareCaptionText(QStringLiteral("Plain")), QStringLiteral("Plain"));

    const QString list = QStringLiteral("12;x;7");
    // The position counts from zero here and moves past the separator: 0 to 3 to 5, then to 6, the
    // length of the list.
    int pos = 0;
    EXPECT_EQ(NextSemicolonValue(pos, list), 12);
    EXPECT_EQ(pos, 3);
    // Text that is no number gives 0, and so does reading past the end. A caller therefore has to
    // watch the position, not the value, to know when the list is finished.
    EXPECT_EQ(NextSemicolonValue(pos, list), 0);
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(NextSemicolonValue(pos, list), 7);
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(NextSemicolonValue(pos, list), 0);

    // The braces go and the hyphens become underscores, as neither could stand in an identifier.
    EXPECT_EQ(GuidToIdentifier(QStringLiteral("{0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9}")),
              QStringLiteral("0A1B2C3D_4E5F_4071_8293_A4B5C6D7E8F9"));
}
