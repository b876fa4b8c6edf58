// Report selections as list texts and back: each kind of list written from
// the ticked rows of a small option list and read into a cleared copy, the
// edge cases of reading (no final comma, codes without a row, zero codes,
// names with commas, ids in any letter case, the all-F GUID), and the test
// of whether a stored text can be read at all.
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/client/report_selection_lists.h"

namespace {

// The tests tick rows of small in-memory data sets, turn the ticks into the text a report stores,
// and turn such texts back into ticks. The code and analyst round trips read the text into a
// freshly built list, so no tick can survive from the writing side. Results are compared as
// strings in row order, so code 2019 appears as "2019" and a true flag as "True". Locating a row
// and collecting the ticks both move the cursor, so checks of its position have to come first.
struct Column
{
    const char* name;
    TFieldType type;
    // Only the string columns below give a size; integers and booleans leave it at 0.
    int size = 0;
};

// An in-memory option list with these columns and rows.
std::unique_ptr<TClientDataSet> optionList(const std::vector<Column>& columns, const QList<QVariantList>& rows)
{
    auto list = std::make_unique<TClientDataSet>();
    for (const Column& c : columns)
        list->FieldDefs().Add(QLatin1String(c.name), c.type, c.size);
    // The field definitions have to be complete by now, since the data set takes its columns from
    // them.
    list->CreateDataSet();
    // With the change log off, rows and later ticks are plain data and not pending changes.
    list->SetLogChanges(false);
    for (const QVariantList& row : rows) {
        list->Append();
        // Values go in by position, so a row must follow the order of the columns; a shorter row
        // leaves its last fields unset.
        for (int i = 0; i < row.size(); ++i)
            list->Fields()[i]->SetValue(row[i]);
        list->Post();
    }
    // Appending leaves the cursor on the last row; callers get the list standing on its first.
    list->First();
    return list;
}

// Rows of Checked and a code: an "All" row (code 0) first when withAll.
std::unique_ptr<TClientDataSet> codeList(const QList<int>& codes, bool withAll = true)
{
    QList<QVariantList> rows;
    // The All row starts ticked, so a test that wants single codes written has to untick it first.
    if (withAll)
        rows << QVariantList{true, 0};
    for (int code : codes)
        rows << QVariantList{false, code};
    return optionList({{"Checked", ftBoolean}, {"Code", ftInteger}}, rows);
}

void tick(TDataSet* list, const char* field, const QVariant& key, const char* checkField = "Checked", bool value = true)
{
    // Locate moves the cursor to the first matching row, and the edit applies there. If no row
    // matches, the assertion ends only this helper: the test is marked failed but runs on.
    ASSERT_TRUE(list->Locate(QLatin1String(field), key)) << key.toString().toStdString();
    list->Edit();
    list->FieldByName(QLatin1String(checkField))->SetAsBoolean(value);
    list->Post();
}

// The values of `field` on the ticked rows, in row order.
QStringList ticked(TDataSet* list, const char* field, const char* checkField = "Checked")
{
    QStringList values;
    // Walks to the end and leaves the cursor there.
    for (list->First(); !list->Eof(); list->Next()) {
        if (list->FieldByName(QLatin1String(checkField))->AsBoolean())
            values << list->FieldByName(QLatin1String(field))->AsString();
    }
    return values;
}

// The two ids differ only in their last character, and their letters make a lower-case copy a
// different string.
const QString kGuidA = QStringLiteral("{A1B2C3D4-0000-4000-8000-00000000000A}");
const QString kGuidB = QStringLiteral("{A1B2C3D4-0000-4000-8000-00000000000B}");

} // namespace

TEST(SelectionListsTest, CodeListsWrittenFromTicksReadBackIntoTheSameTicks)
{
    const struct
    {
        const char* name;
        bool withAll;
        // Whether the All row keeps its starting tick. In the first case it does, so the tick on
        // 2019 is lost: the text is empty and reads back as All alone, code 0.
        bool allTicked;
        QList<int> tickedCodes;
        const char* text;
        QStringList readBack;
    } cases[] = {
        {"the All row stands for every year", true, true, {2019}, "", {"0"}},
        {"two years, each with its comma", true, false, {2019, 2021}, "2019,2021,", {"2019", "2021"}},
        {"nothing ticked but All unticked", true, false, {}, "", {"0"}},
        {"a list without an All row", false, false, {2020}, "2020,", {"2020"}},
        {"nothing ticked without an All row", false, false, {}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = codeList({2019, 2020, 2021}, c.withAll);
        if (c.withAll && !c.allTicked)
            tick(list.get(), "Code", 0, "Checked", false);
        for (int code : c.tickedCodes)
            tick(list.get(), "Code", code);
        // The old content must vanish: the writer replaces the text and does not append to it.
        QString text = QStringLiteral("left over");
        // No check field is named here, while the reading call below names Checked; both work on
        // the same field.
        FieldValueListFromCds(list.get(), c.withAll, QStringLiteral("Code"), QString(), text);
        EXPECT_EQ(text, QLatin1String(c.text));
        EXPECT_EQ(list->RecNo(), 1);

        auto fresh = codeList({2019, 2020, 2021}, c.withAll);
        CheckCdsFromCodeList(fresh.get(), c.withAll, QStringLiteral("Code"), true, QStringLiteral("Checked"), false,
                             text);
        // Has to stand before the call to ticked(), which moves the cursor.
        EXPECT_EQ(fresh->RecNo(), 1);
        EXPECT_EQ(ticked(fresh.get(), "Code"), c.readBack);
    }
}

TEST(SelectionListsTest, ReadingACodeList)
{
    const struct
    {
        const char* name;
        const char* text;
        // Only tells the reader what an empty text means. The list below has an All row in every
        // case, so an empty text with false clears that row's tick and sets no other.
        bool withAll;
        // When false, the tick the All row starts with stays, so "2020," ends with both 0 and 2020
        // ticked.
        bool clearFirst;
        // Zero is the code of the All row: "0,2020," ticks that row only when this is true. A
        // piece such as "20x9" counts as zero and is skipped by the same rule.
        bool allowZero;
        QStringList ticked;
    } cases[] = {
        {"the last item without its comma", "2019,2021", true, true, false, {"2019", "2021"}},
        {"codes no row holds tick nothing, not even All", "1999,", true, true, false, {}},
        {"an empty list ticks All", "", true, true, false, {"0"}},
        {"an empty list without All ticks nothing", "", false, true, false, {}},
        {"zero is skipped", "0,2020,", true, true, false, {"2020"}},
        {"zero is a code where zero is allowed", "0,2020,", true, true, true, {"0", "2020"}},
        {"a piece that is not a number reads as zero", "20x9,2020,", true, true, false, {"2020"}},
        {"without clearing, the ticks there stay", "2020,", true, false, false, {"0", "2020"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = codeList({2019, 2020, 2021});
        // An unknown code differs from no code: "1999," clears the ticks and matches no row, and
        // All does not step in because the text is not empty.
        CheckCdsFromCodeList(list.get(), c.withAll, QStringLiteral("Code"), c.clearFirst, QString(), c.allowZero,
                             QLatin1String(c.text));
        EXPECT_EQ(ticked(list.get(), "Code"), c.ticked);
    }
}

TEST(SelectionListsTest, OrganicCodes)
{
    const struct
    {
        int code;
        bool organic;
        // The code is followed by two digits, 01 for organic and 00 for not, as in code * 100 + 1:
        // 125 gives 12501 and 7 gives 701.
        const char* text;
    } encoded[] = {{125, true, "12501"}, {125, false, "12500"}, {7, true, "701"}};
    for (const auto& c : encoded) {
        QString text;
        EncodeOrganicCode(c.code, c.organic, text);
        EXPECT_EQ(text, QLatin1String(c.text));
        // Both results start out wrong, so a decoder that leaves either one unset fails.
        int code = -1;
        bool organic = !c.organic;
        DecodeOrganicCode(text, code, organic);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(organic, c.organic);
    }
    const struct
    {
        // Only the ending 01 means organic, so 12502 is still crop 125 but not organic. A text
        // that is no number decodes to code 0.
        const char* text;
        int code;
        bool organic;
    } decoded[] = {{"12502", 125, false}, {"0", 0, false}, {"corn", 0, false}};
    for (const auto& c : decoded) {
        SCOPED_TRACE(c.text);
        int code = -1;
        bool organic = true;
        DecodeOrganicCode(QLatin1String(c.text), code, organic);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(organic, c.organic);
    }

    // The same crop grown both ways: only the organic row is meant.
    auto crops = optionList({{"Checked", ftBoolean}, {"HistoricCode", ftInteger}, {"IsOrganic", ftBoolean}},
                            {{true, 0, false}, {false, 125, false}, {false, 125, true}, {false, 130, false}});
    crops->First();
    crops->Edit();
    crops->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
    crops->Post();
    // tick() looks up one field, and 125 alone would stop at the first of the two rows, the one
    // that is not organic. Both fields are needed to reach the other.
    ASSERT_TRUE(crops->Locate(QStringLiteral("HistoricCode;IsOrganic"), QVariantList{125, true}));
    crops->Edit();
    crops->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
    crops->Post();
    tick(crops.get(), "HistoricCode", 130);
    QString text;
    CodeListWithOrganicFromCds(crops.get(), true, QStringLiteral("HistoricCode"), QString(), text);
    EXPECT_EQ(text, QStringLiteral("12501,13000,"));

    // Read into the list that was just written from, where 130 is still ticked, so clearing first
    // is tested too.
    CheckCdsFromOrganicCodeList(crops.get(), true, QStringLiteral("HistoricCode"), true, QString(), false,
                                QStringLiteral("12501,"));
    // Both rows of the crop hold 125, so only this flag tells which of them was ticked.
    EXPECT_EQ(ticked(crops.get(), "IsOrganic"), QStringList({QStringLiteral("True")}));
    EXPECT_EQ(ticked(crops.get(), "HistoricCode"), QStringList({QStringLiteral("125")}));
}

TEST(SelectionListsTest, AnalystNamesCarryTheirLength)
{
    const auto analysts = [] {
        return optionList({{"Checked", ftBoolean}, {"AnalystName", ftString, 255}},
                          {{true, QStringLiteral("All")},
                           {false, QStringLiteral("Reyes, Dana")},
                           {false, QStringLiteral("Okafor")},
                           {false, QStringLiteral("Müller")}});
    };
    const struct
    {
        const char* name;
        QStringList tickedNames;
        // Each name follows its length and a comma, with nothing between entries. "Reyes, Dana"
        // has 11 characters, so its own comma is read as part of the name and not as a separator.
        const char* text;
        // Names come back in row order, not in the order of ticking: Müller is ticked before
        // Okafor, yet Okafor's row comes first in the text and here.
        QStringList readBack;
    } cases[] = {
        {"a name with a comma", {"Reyes, Dana"}, "11,Reyes, Dana", {"Reyes, Dana"}},
        {"All alone", {"All"}, "3,All", {"All"}},
        {"All with another: both come back", {"All", "Okafor"}, "3,All6,Okafor", {"All", "Okafor"}},
        {"letters beyond ASCII count once", {"Müller", "Okafor"}, "6,Okafor6,Müller", {"Okafor", "Müller"}},
        {"nothing ticked reads as All", {}, "", {"All"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = analysts();
        // Each case starts with nothing ticked; the cases that want All tick it again in the loop.
        tick(list.get(), "AnalystName", QStringLiteral("All"), "Checked", false);
        for (const QString& name : c.tickedNames)
            tick(list.get(), "AnalystName", name);
        QString text;
        AnalystListFromCds(list.get(), text);
        // Müller is 7 bytes in UTF-8 but 6 characters, and the stored length is 6, so the expected
        // text must be converted before comparing.
        EXPECT_EQ(text, QString::fromUtf8(c.text));

        auto fresh = analysts();
        CheckCdsFromAnalystList(fresh.get(), text);
        EXPECT_EQ(ticked(fresh.get(), "AnalystName"), c.readBack);
    }

    auto list = analysts();
    // The entry is well formed but no row holds the name. The starting tick on All goes, and an
    // unknown name does not bring it back.
    CheckCdsFromAnalystList(list.get(), QStringLiteral("5,Smith"));
    EXPECT_TRUE(ticked(list.get(), "AnalystName").isEmpty());
}

TEST(SelectionListsTest, OrganizationAndBranchIdLines)
{
    const auto organizations = [](const char* idField) {
        // The field name is a parameter so that the same three rows serve organizations and
        // branches. An id with its braces has 38 characters and fits the 40.
        return optionList({{"Checked", ftBoolean}, {idField, ftString, 40}},
                          {{true, kAllFGuidText}, {false, kGuidA}, {false, kGuidB}});
    };
    auto groups = organizations("LdPlusOrgId");
    tick(groups.get(), "LdPlusOrgId", kAllFGuidText, "Checked", false);
    tick(groups.get(), "LdPlusOrgId", kGuidB);
    QString text;
    OrgIdListFromCds(groups.get(), text);
    // Every id ends with a line break, the last one too. The reader does not insist on it: the
    // first case below leaves it off after the second id.
    EXPECT_EQ(text, kGuidB + QStringLiteral("\r\n"));

    const struct
    {
        const char* name;
        QString text;
        QStringList ticked;
    } cases[] = {
        {"an id in lower-case letters", kGuidA.toLower() + QStringLiteral("\r\n") + kGuidB, {kGuidA, kGuidB}},
        {"the all-F GUID in lower case is All", kAllFGuidText.toLower(), {kAllFGuidText}},
        {"an empty list is All", QString(), {kAllFGuidText}},
        {"an id no row holds", QStringLiteral("{00000000-0000-4000-8000-000000000001}\r\n"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = organizations("LdPlusOrgId");
        CheckCdsFromOrgIdList(fresh.get(), c.text);
        EXPECT_EQ(ticked(fresh.get(), "LdPlusOrgId"), c.ticked);
    }

    // Branches follow the same rules on their own field; a ticked All row
    // gives the empty list.
    auto branches = organizations("LdPlusBranchId");
    BranchIdListFromCds(branches.get(), text);
    // text still held the organization line from above, so the writer must have emptied it.
    EXPECT_TRUE(text.isEmpty());
    CheckCdsFromBranchIdList(branches.get(), kGuidA + QStringLiteral("\r\n"));
    EXPECT_EQ(ticked(branches.get(), "LdPlusBranchId"), QStringList({kGuidA}));
}

TEST(SelectionListsTest, ReportContractPairsAndStressColumns)
{
    auto reports = optionList({{"Checked", ftBoolean}, {"ReportId", ftInteger}, {"ContractCode", ftInteger}},
                              {{false, 1, 0}, {false, 1, 1}, {false, 2, -1}});
    // Two rows share report 1, so the contract has to be part of the key to reach the second.
    ASSERT_TRUE(reports->Locate(QStringLiteral("ReportId;ContractCode"), QVariantList{1, 1}));
    reports->Edit();
    reports->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
    reports->Post();
    tick(reports.get(), "ReportId", 2);
    QString text;
    ReportContractListFromCds(reports.get(), text);
    // Report and contract alternate, and a negative contract is written like any other: report 2
    // with contract -1 gives "2,-1,".
    EXPECT_EQ(text, QStringLiteral("1,1,2,-1,"));
    // A pair of report 0 is skipped; the contract tells rows of one report apart.
    CheckCdsFromReportContractList(reports.get(), QStringLiteral("0,5,1,0,"));
    // Only the row of report 1 with contract 0 is left; the ticks on contracts 1 and -1 were
    // cleared by the reading.
    EXPECT_EQ(ticked(reports.get(), "ContractCode"), QStringList({QStringLiteral("0")}));

    auto columns = optionList(
        {{"ColumnTypeCode", ftInteger}, {"Checked", ftBoolean}, {"PercentChange", ftInteger}, {"Combine", ftBoolean}},
        {{1, true, 10, false}, {2, false, -5, true}, {3, true, 0, false}});
    StressColumnListFromCds(columns.get(), text);
    // Each row gives four numbers in the order type, ticked, percent, combine, with flags as 0 or
    // 1. Rows without a tick are written as well: type 2 gives "2,0,-5,1,".
    EXPECT_EQ(text, QStringLiteral("1,1,10,0,2,0,-5,1,3,1,0,0,"));
    // The first group of four sets column 2 to ticked, 20 percent and not combined; the second has
    // type 0 and is skipped. Columns 1 and 3 are not in the text and keep their values.
    StressColumnsFromList(columns.get(), QStringLiteral("2,1,20,0,0,1,99,1,"));
    StressColumnListFromCds(columns.get(), text);
    EXPECT_EQ(text, QStringLiteral("1,1,10,0,2,1,20,0,3,1,0,0,"));
}

TEST(SelectionListsTest, StoredTextsThatCannotBeReadAreRecognised)
{
    const struct
    {
        const char* text;
        // What each check answers for the text. "1,1,10," is a good code list, but its three
        // numbers divide into neither pairs nor fours. "9,Alice" fails because it announces 9
        // characters and only 5 follow. An empty text passes every check, as it is what a
        // selection of All is stored as.
        bool code, pairs, fours, analysts, ids;
    } cases[] = {
        {"", true, true, true, true, true},
        {"2019,2020,", true, true, false, false, false},
        {"2019,2020", true, true, false, false, false},
        {"2019,20x0,", false, false, false, false, false},
        {"1,1,10,0,", true, true, true, false, false},
        {"1,1,10,", true, false, false, false, false},
        {"5,Alice3,Bob", false, false, false, true, false},
        {"9,Alice", false, false, false, false, false},
        {"x,Bob", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QLatin1String(c.text);
        // Stricter than reading: CheckCdsFromCodeList takes a piece such as "20x9" as zero and
        // goes on, while this refuses the whole text.
        EXPECT_EQ(IsWellFormedCodeList(text), c.code);
        EXPECT_EQ(IsWellFormedNumberGroups(text, 2), c.pairs);
        EXPECT_EQ(IsWellFormedNumberGroups(text, 4), c.fours);
        EXPECT_EQ(IsWellFormedAnalystList(text), c.analysts);
        EXPECT_EQ(IsWellFormedIdLines(text), c.ids);
    }
    EXPECT_TRUE(IsWellFormedIdLines(kGuidA + QStringLiteral("\r\n") + kGuidB.toLower() + QStringLiteral("\r\n")));
    // One cut-off id spoils the whole text, although the line before it is complete.
    EXPECT_FALSE(IsWellFormedIdLines(kGuidA + QStringLiteral("\r\n{A1B2C3D4-0000\r\n")));
}
