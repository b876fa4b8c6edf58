// The rules of the criteria lists on small lists written as marks: "x" a
// checked row, "." an unchecked one, the first mark the "All" row (or, in
// the reporting-unit list, the sales unit).
#include <gtest/gtest.h>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "reporting/criteria/criteria_rules.h"

namespace {

// A criteria list of these marks; `available` gives the Available field
// ("1"/"0" per row) when it is not empty.
std::unique_ptr<TClientDataSet> makeList(const QString& marks, const QString& available = QString())
{
    auto list = std::make_unique<TClientDataSet>(QStringLiteral("cdsList"));
    list->FieldDefs().Add(QStringLiteral("cdsGuid"), ftString, 40);
    list->FieldDefs().Add(QStringLiteral("Checked"), ftBoolean);
    list->FieldDefs().Add(QStringLiteral("Description"), ftString, 40);
    // The field has to be defined before CreateDataSet, and only lists that ask for it get it. The
    // `available` text needs a character for each mark, because it is read at the same index.
    if (!available.isEmpty())
        list->FieldDefs().Add(QStringLiteral("Available"), ftBoolean);
    list->CreateDataSet();
    list->SetLogChanges(false);
    for (int i = 0; i < marks.size(); ++i) {
        list->Append();
        // The guid is the one-based row number, so rows stay distinguishable even when a test
        // gives them the same description.
        list->FieldByName(QStringLiteral("cdsGuid"))->SetAsString(QString::number(i + 1));
        list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(marks[i] == QLatin1Char('x'));
        list->FieldByName(QStringLiteral("Description"))
            ->SetAsString(i == 0 ? QStringLiteral("All") : QStringLiteral("Row %1").arg(i + 1));
        if (!available.isEmpty())
            list->FieldByName(QStringLiteral("Available"))->SetAsBoolean(available[i] == QLatin1Char('1'));
        list->Post();
    }
    list->First();
    return list;
}

// Reads the rows by position instead of moving the cursor, because several tests check RecNo after
// calling this.
QString marksOf(TDataSet* list)
{
    QString marks;
    for (int row = 0; row < list->RecordCount(); ++row)
        marks += list->RowValue(row, list->FieldByName(QStringLiteral("Checked"))->Index()).toBool() ? u'x' : u'.';
    return marks;
}

// The user's click: the row's mark changes and stays unposted, as a grid
// leaves it for the change handler.
void click(TDataSet* list, int row, bool mark)
{
    // Rows are counted from 1, as RecNo does, so row 3 is two steps after the first.
    list->First();
    list->MoveBy(row - 1);
    list->Edit();
    list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(mark);
}

} // namespace

// Each case runs through both variants of the rule, which must agree on the marks. With "..x..",
// unchecking row 3 leaves no mark at all, so the rule checks row 1 and the result is "x....".
// Unchecking All when nothing else is checked ends the same way, which makes that click appear to
// do nothing.
TEST(CriteriaRulesTest, AllExcludesEveryOtherMarkAndComesBackWhenTheLastGoes)
{
    const struct
    {
        const char* why;
        QString before;
        int row;
        // The mark the click gives to the row, not the one it had before.
        bool mark;
        QString after;
        int keptRow; // where the analyst/group/branch variant leaves the cursor
    } cases[] = {
        {"a specific row unchecks All", "x....", 3, true, "..x..", 3},
        {"a second specific row keeps the first", "..x..", 5, true, "..x.x", 5},
        {"the last specific row gone: All again", "..x..", 3, false, "x....", 3},
        {"one of two specific rows gone", ".x.x.", 2, false, "...x.", 2},
        {"checking All unchecks every other row", ".xx.x", 1, true, "x....", 1},
        {"clicking a checked All leaves it checked", "x....", 1, false, "x....", 1},
        {"a list with only All", ".", 1, true, "x", 1},
        {"All and one row", "x.", 2, true, ".x", 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        auto plain = makeList(k.before);
        click(plain.get(), k.row, k.mark);
        ApplyAllRule(plain.get());
        EXPECT_EQ(marksOf(plain.get()), k.after);
        // Controls that were disabled during the change must be enabled again on every path, or
        // grids bound to the list would stop following it.
        EXPECT_FALSE(plain->ControlsDisabled());

        // A second list is needed because the first one already carries the result of the rule.
        auto kept = makeList(k.before);
        click(kept.get(), k.row, k.mark);
        ApplyAllRuleKeepingRow(kept.get());
        EXPECT_EQ(marksOf(kept.get()), k.after);
        // The row kept is the clicked one, even where the rule had to check All in row 1 again.
        EXPECT_EQ(kept->RecNo(), k.keptRow);
        EXPECT_FALSE(kept->ControlsDisabled());
    }
}

// Rows 2 and 3 get the same description. Going back to the changed row by its name would stop at
// row 2, so the expected RecNo of 3 holds only if the row is found by something unique to it.
TEST(CriteriaRulesTest, TheVariantReturnsToTheChangedRowAlsoAmongRowsOfOneName)
{
    auto list = makeList(QStringLiteral("x..."));
    for (int row : {2, 3}) {
        list->First();
        list->MoveBy(row - 1);
        list->Edit();
        list->FieldByName(QStringLiteral("Description"))->SetAsString(QStringLiteral("Smith"));
        list->Post();
    }
    click(list.get(), 3, true);
    ApplyAllRuleKeepingRow(list.get());
    EXPECT_EQ(marksOf(list.get()), QStringLiteral("..x."));
    EXPECT_EQ(list->RecNo(), 3);
}

// Row 1 is the sales unit and row 2 the production unit. With `exclude` set, a change to one unit
// gives the other the opposite mark, provided that the other is available; without it, the other
// unit is left alone. A mark set on an unavailable unit is taken back in both modes.
TEST(CriteriaRulesTest, ReportingUnitsFollowAvailabilityAndExcludeEachOtherForGridAndBenchmark)
{
    const struct
    {
        const char* why;
        bool exclude;
        // One digit per unit: "01" makes the sales unit unavailable and the production unit
        // available. With "10", unchecking the sales unit leaves "..", so this rule can end with
        // no unit checked.
        QString available;
        QString before;
        int row;
        bool mark;
        QString after;
    } cases[] = {
        {"sales unit checked: production unchecked", true, "11", ".x", 1, true, "x."},
        {"sales unit unchecked: production checked again", true, "11", "x.", 1, false, ".x"},
        {"production checked: sales unchecked", true, "11", "x.", 2, true, ".x"},
        {"an unavailable unit cannot be checked", true, "01", ".x", 1, true, ".x"},
        {"an unavailable other unit keeps its mark", true, "10", "x.", 1, false, ".."},
        {"Marbel: both units may be checked", false, "11", "x.", 2, true, "xx"},
        {"Marbel: an unavailable unit cannot be checked", false, "10", "x.", 2, true, "x."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        auto units = makeList(k.before, k.available);
        click(units.get(), k.row, k.mark);
        ApplyReportingUnitRule(units.get(), k.exclude);
        EXPECT_EQ(marksOf(units.get()), k.after);
        // The cursor has to stay on the clicked unit although the rule may have changed the other
        // row.
        EXPECT_EQ(units->RecNo(), k.row);
    }
}

// Row 1 has no special role here: "x.." with row 2 checked becomes "xx.". Only an empty result is
// corrected, and by checking row 2 rather than the row just clicked, so "..x" without its third
// mark becomes ".x.".
TEST(CriteriaRulesTest, SharedListKeepsAtLeastOneMarkByCheckingRowTwo)
{
    const struct
    {
        QString before;
        int row;
        bool mark;
        QString after;
    } cases[] = {
        {".x.", 2, false, ".x."}, {"..x", 3, false, ".x."}, {"xx.", 1, false, ".x."},
        {".x.", 3, true, ".xx"},  {"x..", 2, true, "xx."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.before.toStdString() + " row " + std::to_string(k.row));
        auto shared = makeList(k.before);
        click(shared.get(), k.row, k.mark);
        ApplySharedRule(shared.get());
        EXPECT_EQ(marksOf(shared.get()), k.after);
    }
}

// Goes through ApplyCheckRule, which picks the rule by its enum value. The first row keeps its
// mark next to the new one, so the exclusion of All must not run for this kind.
TEST(CriteriaRulesTest, SpecialSortMarksAreOnlyPosted)
{
    auto sorts = makeList(QStringLiteral("x.."));
    click(sorts.get(), 2, true);
    ApplyCheckRule(CheckRule::MarkOnly, sorts.get());
    // The click left the list in edit state; browse state shows that the mark was posted.
    EXPECT_EQ(sorts->State(), dsBrowse);
    EXPECT_EQ(marksOf(sorts.get()), QStringLiteral("xx."));
}

namespace {
// A years list: the "All" row (year 0), then the years given, marked as
// the marks say.
std::unique_ptr<TClientDataSet> makeYears(const QString& marks, const QList<int>& years)
{
    auto list = std::make_unique<TClientDataSet>(QStringLiteral("cdsYears"));
    list->FieldDefs().Add(QStringLiteral("Checked"), ftBoolean);
    list->FieldDefs().Add(QStringLiteral("Year"), ftInteger);
    list->FieldDefs().Add(QStringLiteral("Description"), ftString, 4);
    list->CreateDataSet();
    list->SetLogChanges(false);
    // The marks need one character more than there are years, since the first belongs to the All
    // row put in front here.
    QList<int> all = {0};
    all += years;
    for (int i = 0; i < all.size(); ++i) {
        list->Append();
        list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(marks[i] == QLatin1Char('x'));
        list->FieldByName(QStringLiteral("Year"))->SetAsInteger(all[i]);
        list->FieldByName(QStringLiteral("Description"))
            ->SetAsString(all[i] == 0 ? QStringLiteral("All") : QString::number(all[i]));
        list->Post();
    }
    list->First();
    return list;
}
} // namespace

// The All row is not offered, so item indexes lag behind the rows: in "..xx" the first checked
// year is row 3, which is 2011 at index 1. A mark on All alone counts as no checked year and gives
// index 0, and a list without years gives -1.
TEST(CriteriaRulesTest, TheYearComboShowsTheFirstCheckedYearElseTheFirstYear)
{
    const struct
    {
        QString marks;
        QList<int> years;
        QStringList items;
        int selected;
    } cases[] = {
        {"x...", {2012, 2011, 2010}, {"2012", "2011", "2010"}, 0},
        {".x.x", {2012, 2011, 2010}, {"2012", "2011", "2010"}, 0},
        {"..xx", {2012, 2011, 2010}, {"2012", "2011", "2010"}, 1},
        {"x", {}, {}, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.marks.toStdString());
        auto years = makeYears(k.marks, k.years);
        // Starting from the last row shows that the reader rewinds by itself and finishes on row
        // 1.
        years->Last();
        const YearItems items = ReadYearItems(years.get());
        EXPECT_EQ(items.items, k.items);
        EXPECT_EQ(items.selected, k.selected);
        EXPECT_EQ(years->RecNo(), 1);
    }
}

// Saving turns the text of the combo into a single mark and a number. "2011" is row 3 of the list,
// so the marks become "..x." and both option sets receive 2011, whatever was checked before.
TEST(CriteriaRulesTest, LeavingTheYearMarksExactlyThatYearAndGivesItToBothOptionSets)
{
    const struct
    {
        const char* why;
        QString marks;
        QString text;
        QString after;
        int year;
    } cases[] = {
        {"the chosen year replaces All", "x...", "2011", "..x.", 2011},
        {"the chosen year replaces another year", ".x.x", "2012", ".x..", 2012},
        // Nothing to choose: the marks and the options stay as they were.
        {"no year to choose", "x.x.", "", "x.x.", 7},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        auto years = makeYears(k.marks, {2012, 2011, 2010});
        TSummRepOpts summ(QStringLiteral("s"));
        TRankRepOpts rank(QStringLiteral("r"));
        // 7 matches no year in the list, so a value left untouched can be told from one that was
        // written.
        summ.iOneYearValue = rank.iYear = 7;
        SaveSingleYear(years.get(), k.text, &summ, &rank);
        EXPECT_EQ(marksOf(years.get()), k.after);
        EXPECT_EQ(summ.iOneYearValue, k.year);
        EXPECT_EQ(rank.iYear, k.year);
    }
}

// Positions count from 1. Checking row 3 also clears the mark on row 1, which is why the list
// shows "..x." and not "x.x.".
TEST(CriteriaRulesTest, MarksByPositionStayInsideTheList)
{
    auto list = makeList(QStringLiteral("x..."));
    CheckOnlyRow(list.get(), 3);
    EXPECT_EQ(marksOf(list.get()), QStringLiteral("..x."));
    // A position past the end marks nothing: the list returns to no mark
    // rather than to a wrong one.
    CheckOnlyRow(list.get(), 9);
    EXPECT_EQ(marksOf(list.get()), QStringLiteral("...."));
    // Position 0 lies before the first row, so the call must change nothing instead of falling
    // back to row 1.
    SetRowChecked(list.get(), 0, true);
    EXPECT_EQ(marksOf(list.get()), QStringLiteral("...."));

    // Both units are checked but only the second is available, so row 1 fails on availability
    // alone. Row 3 does not exist and counts as not checked.
    auto units = makeList(QStringLiteral("xx"), QStringLiteral("01"));
    EXPECT_FALSE(RowCheckedAndAvailable(units.get(), 1));
    EXPECT_TRUE(RowCheckedAndAvailable(units.get(), 2));
    EXPECT_FALSE(RowCheckedAndAvailable(units.get(), 3));
}
