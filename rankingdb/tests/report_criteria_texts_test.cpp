// What reports print about their selections: criteria lines, sort titles,
// column headings split into short lines, reversed category lists and
// report-variable records.
#include <gtest/gtest.h>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/queries/report_criteria_texts.h"

namespace {

// A special-sort or criteria list: Checked, FullName and SubCategory texts.
void fillList(TClientDataSet& list, const QList<std::pair<QString, bool>>& rows)
{
    // The dataset must come in without columns, because the definitions are added and the data
    // created here. One list object can therefore be filled once.
    list.FieldDefs().Add(QStringLiteral("Checked"), ftBoolean);
    list.FieldDefs().Add(QStringLiteral("FullName"), ftString, 30);
    list.FieldDefs().Add(QStringLiteral("Description"), ftString, 30);
    list.FieldDefs().Add(QStringLiteral("SubCategory"), ftString, 30);
    list.FieldDefs().Add(QStringLiteral("SubCategoryID"), ftInteger);
    list.CreateDataSet();
    int id = 0;
    // The same text goes into FullName, Description and SubCategory, so a test can read whichever
    // column its function uses. SubCategoryID counts from 0 in the order given, which the reversal
    // test relies on.
    for (const auto& [text, checked] : rows) {
        list.Append();
        list.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(checked);
        list.FieldByName(QStringLiteral("FullName"))->SetAsString(text);
        list.FieldByName(QStringLiteral("Description"))->SetAsString(text);
        list.FieldByName(QStringLiteral("SubCategory"))->SetAsString(text);
        list.FieldByName(QStringLiteral("SubCategoryID"))->SetAsInteger(id++);
        list.Post();
    }
}

const QString kTitle = QStringLiteral("     Farm Type:");
const QString kSeparator = QStringLiteral("; ");

} // namespace

// Short titles fill from the bottom: one word lands on the third line, two words on the second and
// third. With four short words the first line takes two, as in "Net Farm", "Income", "Cost".
TEST(ReportCriteriaTexts, SplitTitleIntoThreeLines)
{
    const struct
    {
        const char* title;
        const char* l1;
        const char* l2;
        const char* l3;
    } cases[] = {
        {"Net Farm Income", "Net", "Farm", "Income"},
        {"Depreciation Interest Miscellaneous", "Depreciation", "Interest", "Miscellaneous"},
        {"Net Farm Income Cost", "Net Farm", "Income", "Cost"},
        {"Gross Income", "", "Gross", "Income"},
        {"Acres", "", "", "Acres"},
        {"", "", "", ""},
        // Words that fit nowhere are dropped.
        {"Cost of Production with Labor and Management per Unit", "Cost of", "Production", "with Labor"},
    };
    for (const auto& c : cases) {
        // The lines start with an "x" so that a line the title does not reach must be cleared, not
        // merely left alone. "Acres" has to blank the first two.
        QString l1 = QStringLiteral("x"), l2 = QStringLiteral("x"), l3 = QStringLiteral("x");
        SplitTitleIntoThreeLines(QLatin1String(c.title), l1, l2, l3);
        EXPECT_EQ(l1, QLatin1String(c.l1)) << c.title;
        EXPECT_EQ(l2, QLatin1String(c.l2)) << c.title;
        EXPECT_EQ(l3, QLatin1String(c.l3)) << c.title;
    }
}

// Here a long word is shortened: "Depreciation" becomes nine letters and two dots, 11 characters
// in all, while the three-line split keeps it whole. A single word again goes to the bottom line,
// and words past the second line are dropped.
TEST(ReportCriteriaTexts, SplitTitleIntoTwoLines)
{
    const struct
    {
        const char* title;
        const char* l1;
        const char* l2;
    } cases[] = {
        {"Cost of Production per Acre", "Cost of", "Productio.."},
        {"Net Income", "Net", "Income"},
        {"Depreciation", "", "Depreciat.."},
        {"Machinery Depreciation", "Machinery", "Depreciat.."},
        {"Gross Farm Income", "Gross Farm", "Income"},
    };
    for (const auto& c : cases) {
        QString l1, l2;
        SplitTitleIntoTwoLines(QLatin1String(c.title), l1, l2);
        EXPECT_EQ(l1, QLatin1String(c.l1)) << c.title;
        EXPECT_EQ(l2, QLatin1String(c.l2)) << c.title;
    }
}

// The net type matters for codes such as 106 and 303, which name one of several income or cost
// measures. An unknown type gives no title: 303 with type 6 is empty, and 106 with type 9 leaves
// the bare prefix with its trailing space. Code 111 has no title at all.
TEST(ReportCriteriaTexts, SortByTitles)
{
    const struct
    {
        bool prefix;
        int code;
        int netType;
        const char* title;
    } cases[] = {
        {true, 60, 0, "Farms Sorted By Banch"},
        {true, 106, 9, "Farms Sorted By "},
        {true, 106, 2, "Farms Sorted By NFI Before Owner Wages - Mkt"},
        {false, 106, 6, "Rate of Return on Assets - Mkt"},
        {false, 205, 1, "Net Return"},
        {false, 303, 5, "Cost of Prod with Lbr, Mgt & Other"},
        {false, 303, 6, ""},
        {false, 2, 0, "Years"},
        {false, 207, 0, "Crop Tenure Type"},
        {false, 215, 0, "Prevous Crop"},
        {false, 309, 0, "Cost of Production"},
        {false, 307, 0, "Contract Type"},
        {false, 503, 0, "Net Return"},
        {false, 111, 0, ""},
    };
    // The message prints just the code. Since 106 and 303 occur more than once, the compared
    // titles tell which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(GetSortByTitle(c.prefix, c.code, c.netType), QLatin1String(c.title)) << c.code;
}

TEST(ReportCriteriaTexts, CheckedNamesOnOneLineOrEach)
{
    TClientDataSet sorts;
    fillList(
        sorts,
        {{QStringLiteral("Organic"), true}, {QStringLiteral("Irrigated"), false}, {QStringLiteral("Beginning"), true}});
    QStringList lines;
    // With both flags true a line of two spaces comes first, then title and names on one line. The
    // separator stands between names, and the unchecked "Irrigated" leaves no gap.
    AddCheckedNamesToLines(true, &sorts, kTitle, kSeparator, true, lines, QStringLiteral("Checked"));
    EXPECT_EQ(lines, QStringList({QStringLiteral("  "), kTitle + QStringLiteral("  Organic; Beginning")}));

    lines.clear();
    // With both flags false there is no blank line, and each name gets its own line with the
    // separator in front, even the first one: "; Organic".
    AddCheckedNamesToLines(false, &sorts, kTitle, kSeparator, false, lines, QStringLiteral("Checked"));
    EXPECT_EQ(lines, QStringList({kTitle, QStringLiteral("; Organic"), QStringLiteral("; Beginning")}));

    // With no name checked nothing is written, neither the title nor a blank line.
    // AddCheckedItemsToLines differs here when it writes separate lines, as the next test shows.
    TClientDataSet none;
    fillList(none, {{QStringLiteral("Organic"), false}});
    lines.clear();
    AddCheckedNamesToLines(false, &none, kTitle, kSeparator, true, lines, QStringLiteral("Checked"));
    EXPECT_TRUE(lines.isEmpty());
}

TEST(ReportCriteriaTexts, CheckedItemsSkipATickedAllRow)
{
    TClientDataSet years;
    // Both rows are ticked, but the ticked "All" row wins. Listing 2012 beside it would suggest a
    // selection that does not limit anything.
    fillList(years, {{QStringLiteral("All"), true}, {QStringLiteral("2012"), true}});
    QStringList lines;
    AddCheckedItemsToLines(true, &years, true, QString(), QStringLiteral("Description"), kSeparator, kTitle, false,
                           lines);
    EXPECT_TRUE(lines.isEmpty());

    TClientDataSet chosen;
    fillList(chosen, {{QStringLiteral("All"), false}, {QStringLiteral("2012"), true}, {QStringLiteral("2010"), true}});
    // The last flag adds the line of two spaces in front. The years keep the order of the list,
    // 2012 before 2010, and are not sorted.
    AddCheckedItemsToLines(true, &chosen, true, QString(), QStringLiteral("Description"), kSeparator, kTitle, true,
                           lines);
    EXPECT_EQ(lines, QStringList({QStringLiteral("  "), kTitle + QStringLiteral("  2012; 2010")}));

    // On separate lines the title comes even without a checked row.
    TClientDataSet unchecked;
    fillList(unchecked, {{QStringLiteral("All"), false}, {QStringLiteral("2012"), false}});
    lines.clear();
    AddCheckedItemsToLines(false, &unchecked, true, QStringLiteral("Checked"), QStringLiteral("Description"),
                           kSeparator, kTitle, false, lines);
    EXPECT_EQ(lines, QStringList({kTitle}));

    // Without a SubCategory field nothing is written when asked to skip.
    TClientDataSet analysts;
    // This list has neither a SubCategory column nor an "All" row. The third argument decides
    // whether such a list is passed over or written.
    analysts.FieldDefs().Add(QStringLiteral("Checked"), ftBoolean);
    analysts.FieldDefs().Add(QStringLiteral("AnalystName"), ftString, 40);
    analysts.CreateDataSet();
    analysts.Append();
    analysts.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
    analysts.FieldByName(QStringLiteral("AnalystName"))->SetAsString(QStringLiteral("Dana Reyes"));
    analysts.Post();
    lines.clear();
    AddCheckedItemsToLines(true, &analysts, true, QString(), QStringLiteral("AnalystName"), kSeparator, kTitle, true,
                           lines);
    EXPECT_TRUE(lines.isEmpty());
    // The same list is written once the third argument is false. The last flag is false as well,
    // so no blank line precedes the title.
    AddCheckedItemsToLines(true, &analysts, false, QString(), QStringLiteral("AnalystName"), kSeparator, kTitle, false,
                           lines);
    EXPECT_EQ(lines, QStringList({kTitle + QStringLiteral("  Dana Reyes")}));
}

// Only the rows after "All" are turned round: All, A, B, C becomes All, C, B, A.
TEST(ReportCriteriaTexts, CopyCdsReversedKeepsTheAllRowFirstAndRenumbers)
{
    TClientDataSet source;
    fillList(source,
             {{QStringLiteral("All"), true},
              {QStringLiteral("A"), false},
              {QStringLiteral("B"), false},
              {QStringLiteral("C"), false}});
    TClientDataSet dest;
    // The destination has no columns of its own yet, so the copy has to create the structure as
    // well as the rows.
    CopyCdsReversed(&source, &dest);
    QStringList order;
    QList<int> ids;
    for (dest.First(); !dest.Eof(); dest.Next()) {
        order << dest.FieldByName(QStringLiteral("SubCategory"))->AsString();
        ids << dest.FieldByName(QStringLiteral("SubCategoryID"))->AsInteger();
    }
    EXPECT_EQ(order,
              QStringList({QStringLiteral("All"), QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    // The numbers follow the new order. Had the old ones been carried along with their rows, this
    // would read 0, 3, 2, 1.
    EXPECT_EQ(ids, QList<int>({0, 1, 2, 3}));
    // The copy must come back with change logging off, so that later edits to it do not pile up as
    // pending changes.
    EXPECT_FALSE(dest.LogChanges());
}

TEST(ReportCriteriaTexts, ReportVarFromCdsCopiesTheRowAndClearsOrganic)
{
    TClientDataSet row;
    // The row gets its columns in groups by type. Most cells stay null after Append, so the
    // conversion also has to cope with null numbers, texts and booleans.
    row.FieldDefs().Add(QStringLiteral("HDBReportVars_GUID"), ftString, 40);
    for (const char* name : {"DisplayOrder", "ReportType", "HistoricCode", "BSAccountCode", "AssetValueMethod",
                             "LvstProductCode", "DatasetCode", "DecimalPlaces", "DataType", "DivisorCode"})
        row.FieldDefs().Add(QLatin1String(name), ftInteger);
    for (const char* name :
         {"DBFieldName", "InputListTitle", "DisplayDescription", "VarName", "ColTitle1", "ColTitle2", "ColTitle3"})
        row.FieldDefs().Add(QLatin1String(name), ftString, 80);
    for (const char* name :
         {"IsPercent", "ShowZero", "UseInVelmorGrid", "SortAscending", "DefaultItem", "DivideMe", "bIsOrganic"})
        row.FieldDefs().Add(QLatin1String(name), ftBoolean);
    row.CreateDataSet();
    row.Append();
    row.FieldByName(QStringLiteral("HistoricCode"))->SetAsInteger(5031);
    row.FieldByName(QStringLiteral("DecimalPlaces"))->SetAsInteger(2);
    row.FieldByName(QStringLiteral("DisplayDescription"))->SetAsString(QStringLiteral("Seed"));
    row.FieldByName(QStringLiteral("ColTitle3"))->SetAsString(QStringLiteral("Seed"));
    row.FieldByName(QStringLiteral("DivideMe"))->SetAsBoolean(true);
    row.FieldByName(QStringLiteral("bIsOrganic"))->SetAsBoolean(true);
    row.Post();

    TReportVarRec rec;
    // Both the record and the row say organic beforehand. A false result therefore shows that the
    // flag is cleared on purpose: neither a copied value nor an untouched one would pass.
    rec.IsOrganic = true;
    ReportVarFromCds(&row, rec);
    EXPECT_EQ(rec.HistoricCode, 5031);
    EXPECT_EQ(rec.DecimalPlaces, 2);
    EXPECT_EQ(rec.DisplayDescription, QStringLiteral("Seed"));
    EXPECT_EQ(rec.ColTitle3, QStringLiteral("Seed"));
    EXPECT_TRUE(rec.DivideMe);
    EXPECT_FALSE(rec.IsOrganic);
}
