// Tab layouts of the criteria pages by edition and report type: the shown
// tabs in page order with their captions, and the active tab.
#include <gtest/gtest.h>

#include "rankingdb/client/report_option_codes.h"
#include "reporting/criteria/criteria_tabs.h"

namespace {
// Builds the expected captions. The comparisons cover the whole list, so a missing, extra or
// misplaced tab fails a case.
QStringList tabs(std::initializer_list<const char*> captions)
{
    QStringList list;
    for (const char* caption : captions)
        list << QString::fromUtf8(caption);
    return list;
}
} // namespace

// The edition step runs first and the report type step narrows or renames what it left. The
// edition shows in the results: the Velmor cases never contain Branches, and the Quorvane cases
// have neither Crop Acres nor Analysts. Type 41 shows what remains when the type step hides
// nothing more.
TEST(CriteriaTabsTest, FarmPageByEditionAndReportType)
{
    const struct
    {
        bool velmor;
        int type;
        // Captions as displayed, not keys. For type 46 "Business Type" appears twice, because the
        // Farm Type tab is renamed to it while the tab of that name is shown as well.
        QStringList shown;
        // The key of the active tab. Years and Year are separate tabs: type 2 opens on the first,
        // and the types that report on one year open on the second.
        QString active;
    } cases[] = {
        {true, 2,
         tabs({"Years", "Farm Type", "Crop Acres", "Gross Income", "Profitability", "Total Assets", "D to A Ratio",
               "Age of Operator", "Years Farming", "Business Type", "Sepcial Sorts", "Summary Group", "Analysts"}),
         "Years"},
        // The commercial borrower reports rename three tabs.
        {true, 46,
         tabs({"Year", "Cost/Market", "Business Type", "Crop Acres", "Net Sales", "Profitability", "Total Assets",
               "D to E Ratio", "Age of Operator", "Years Farming", "Business Type", "Sepcial Sorts", "Summary Group",
               "Analysts"}),
         "Year"},
        {false, 10,
         tabs({"Year", "Cost/Market", "Business Type", "Net Sales", "Profitability", "Total Assets", "D to E Ratio",
               "Branches"}),
         "Year"},
        {true, 12,
         tabs({"Year", "Farm Type", "Crop Acres", "Gross Income", "Total Assets", "D to A Ratio", "Age of Operator",
               "Years Farming", "Business Type", "Sepcial Sorts", "Summary Group", "Analysts"}),
         "Year"},
        {true, 16, tabs({"Year"}), "Year"},
        {false, 17, tabs({"Year", "Branches"}), "Year"},
        {false, 42,
         tabs({"Year", "Farm Type", "Gross Income", "Profitability", "Total Assets", "D to A Ratio", "Branches"}),
         "Year"},
        // The whole-farm benchmark definition runs like the benchmark.
        {true, 29,
         tabs({"Year", "Farm Type", "Crop Acres", "Gross Income", "Profitability", "Total Assets", "D to A Ratio",
               "Age of Operator", "Years Farming", "Business Type", "Sepcial Sorts", "Summary Group", "Analysts"}),
         "Year"},
        // Any other type: what the edition left, the first tab active.
        {true, 41,
         tabs({"Years", "Year", "Cost/Market", "Farm Type", "Crop Acres", "Gross Income", "Profitability",
               "Total Assets", "D to A Ratio", "Age of Operator", "Years Farming", "Business Type", "Sepcial Sorts",
               "Summary Group", "Analysts"}),
         "Years"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + (k.velmor ? " Velmor" : " Quorvane"));
        // Both steps change the layout in place, so each case needs a new one.
        TabLayout layout = FarmCriteriaTabs();
        ApplyFarmEditionStep(layout, k.velmor);
        ApplyFarmReportTypeStep(layout, k.type);
        EXPECT_EQ(layout.ShownCaptions(), k.shown);
        EXPECT_EQ(layout.ActiveKey(), k.active);
    }
}

// Runs the steps in the opposite order, as happens when a layout that already served one report
// type is prepared again. Tabs are looked up by key, which a rename does not change, so each
// caption can be compared with its original. If the edition step kept the renamed captions, they
// would show up under the next report type.
TEST(CriteriaTabsTest, TheEditionStepGivesRenamedTabsTheirCaptionsBack)
{
    TabLayout layout = FarmCriteriaTabs();
    ApplyFarmReportTypeStep(layout, ReportTypeCode::StressCnI);
    ApplyFarmEditionStep(layout, true);
    EXPECT_EQ(layout.Caption(QStringLiteral("Farm Type")), QStringLiteral("Farm Type"));
    EXPECT_EQ(layout.Caption(QStringLiteral("Gross Income")), QStringLiteral("Gross Income"));
    EXPECT_EQ(layout.Caption(QStringLiteral("D to A Ratio")), QStringLiteral("D to A Ratio"));
}

// Here the report type step comes before the edition step, unlike on the farm page. Type 3 offers
// Years and Previous Crop but no Enterprise tab; types 13 and 23 offer a single Year and
// Enterprise instead, and 13 also loses Profitability and Enterprise Size.
TEST(CriteriaTabsTest, CropPageAndItsGroupTenureBoxByReportType)
{
    const struct
    {
        bool velmor;
        int type;
        QStringList shown;
        QString active;
        // The box state the type step returns. Type 3 leaves the box to the user, enabled and not
        // forced; types 13 and 23 disable it and force its value.
        bool hasBox;
        bool boxEnabled;
        bool boxForced;
    } cases[] = {
        {true, 3,
         tabs({"Years", "Tenure Type", "Farming Practice", "Profitability", "Enterprise Size", "Tillage System",
               "Row Width", "GMO Technology", "Organic Transition", "Manure", "Cover Crop", "Grown after Cover Crop",
               "Previous Crop", "Sepcial Sorts", "Summary Group", "Analysts"}),
         "Years", true, true, false},
        {true, 13,
         tabs({"Year", "Enterprise", "Tenure Type", "Farming Practice", "Tillage System", "Row Width", "GMO Technology",
               "Organic Transition", "Manure", "Cover Crop", "Grown after Cover Crop", "Sepcial Sorts", "Summary Group",
               "Analysts"}),
         "Year", true, false, true},
        {false, 23,
         tabs({"Year", "Enterprise", "Tenure Type", "Farming Practice", "Profitability", "Enterprise Size",
               "Tillage System", "Row Width", "GMO Technology", "Organic Transition", "Manure", "Cover Crop",
               "Grown after Cover Crop", "Sepcial Sorts", "Summary Group"}),
         "Year", true, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        TabLayout layout = CropCriteriaTabs();
        const std::optional<GroupTenureBox> box = ApplyCropReportTypeStep(layout, k.type);
        ApplyEnterpriseEditionStep(layout, k.velmor);
        EXPECT_EQ(layout.ShownCaptions(), k.shown);
        EXPECT_EQ(layout.ActiveKey(), k.active);
        // This check has to stop the test when it fails, since the next lines read the optional,
        // which is not allowed while it is empty.
        ASSERT_EQ(box.has_value(), k.hasBox);
        EXPECT_EQ(box->enabled, k.boxEnabled);
        EXPECT_EQ(box->forced, k.boxForced);
    }
    // A type without a row keeps the tabs and the active tab as they are.
    TabLayout other = CropCriteriaTabs();
    // An unknown type returns no box state and touches nothing. The edition step is not run here,
    // so the 18 tabs are the full set of the crop page, and no tab is active yet because no step
    // has chosen one.
    EXPECT_FALSE(ApplyCropReportTypeStep(other, 99).has_value());
    EXPECT_EQ(other.ShownCaptions().size(), 18);
    EXPECT_TRUE(other.ActiveKey().isEmpty());
}

// The livestock types follow the pattern of the crop page: type 4 covers several years and has no
// Enterprise tab, while 14 and 24 take one year and one enterprise. Type 14 differs from 24 only
// in lacking Profitability and Enterprise Size.
TEST(CriteriaTabsTest, LivestockAndEnterpriseGridPages)
{
    const struct
    {
        int type;
        QStringList shown;
        QString active;
    } cases[] = {
        {4,
         tabs({"Years", "Livestock Unit", "Profitability", "Enterprise Size", "Gender", "Shared", "Sepcial Sorts",
               "Summary Group", "Analysts"}),
         "Years"},
        {14,
         tabs({"Year", "Enterprise", "Livestock Unit", "Gender", "Shared", "Sepcial Sorts", "Summary Group",
               "Analysts"}),
         "Year"},
        {24,
         tabs({"Year", "Enterprise", "Livestock Unit", "Profitability", "Enterprise Size", "Gender", "Shared",
               "Sepcial Sorts", "Summary Group", "Analysts"}),
         "Year"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        TabLayout layout = LivestockCriteriaTabs();
        ApplyLivestockReportTypeStep(layout, k.type);
        // With the Velmor edition the Analysts tab stays, so the livestock cases do not cover its
        // removal; the loop below does that for the enterprise grid page.
        ApplyEnterpriseEditionStep(layout, true);
        EXPECT_EQ(layout.ShownCaptions(), k.shown);
        EXPECT_EQ(layout.ActiveKey(), k.active);
    }

    // The enterprise grid step takes no report type, so the edition is the only thing that varies.
    // It decides on the Analysts tab alone, and Year is active either way.
    for (bool velmor : {true, false}) {
        TabLayout layout = EnterpriseGridCriteriaTabs();
        ApplyEnterpriseGridStep(layout);
        ApplyEnterpriseEditionStep(layout, velmor);
        EXPECT_EQ(layout.ShownCaptions(),
                  velmor ? tabs({"Year", "Enterprise", "Summary Group", "Analysts"})
                         : tabs({"Year", "Enterprise", "Summary Group"}));
        EXPECT_EQ(layout.ActiveKey(), QStringLiteral("Year"));
    }
}
