// The Marbel report control: the pages planned from the checked report rows
// (crops times tenures, livestock times report units), the segments the
// master makes of them through the page registry (value methods, the
// last-page and batch flags, unplaceable entries), the sorting offered once
// per page list, and the report names of the run.
#include <gtest/gtest.h>

#include "core/server_module_registry.h"
#include "opened_ranking.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_report_options.h"
#include "reports/marbel/vm_marbel_rep_module.h"
#include "reports/marbel/vm_marbel_report_master.h"
#include "reports/marbel/vm_marbel_reporter.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"

namespace {

// An in-memory list with the given columns ("Name:i" integer, ":b" Boolean, text otherwise).
std::unique_ptr<TClientDataSet> table(const QStringList& columns, const QList<QVariantList>& rows)
{
    auto cds = std::make_unique<TClientDataSet>();
    for (const QString& c : columns) {
        // "Checked:b" splits into the name "Checked" and the kind "b". "Description" has no kind
        // and becomes text of size 40. Another letter would give text of size 0, so use only i, b
        // or no kind.
        const QString name = c.section(':', 0, 0);
        const QString kind = c.section(':', 1, 1);
        cds->FieldDefs().Add(name,
                             kind == "i"       ? ftInteger
                                 : kind == "b" ? ftBoolean
                                               : ftString,
                             kind.isEmpty() ? 40 : 0);
    }
    // The columns must be complete before the data set is created, and it must exist before rows
    // are appended.
    cds->CreateDataSet();
    for (const QVariantList& row : rows) {
        cds->Append();
        // Values are set by position, so a row must follow the column order and may not have more
        // values than there are columns.
        for (int i = 0; i < row.size(); ++i)
            cds->Fields()[i]->SetValue(row[i]);
        cds->Post();
    }
    return cds;
}

QStringList descriptions(const TMarbelReportList& list)
{
    return list.Texts();
}

// The pick lists behind most tests below. Besides plain checked rows they hold unchecked ones and
// one herd without a match, so that a planner that ignored either would give other pages. Tests
// change the check marks in place, so each test makes its own object.
struct Lists
{
    std::unique_ptr<TClientDataSet> crops =
        table({"Checked:b", "ReportId:i", "IsOrganic:b", "Description"},
              {{true, 125, false, "Corn"}, {false, 130, false, "Soybeans"}, {true, 140, true, "Wheat"}});
    // Three tenures are checked and "All" is not, so each checked crop gets three pages.
    std::unique_ptr<TClientDataSet> tenures = table({"Checked:b", "SubCategoryID:i", "Description"},
                                                    {{false, 0, "All"},
                                                     {false, 1, "Owned"},
                                                     {true, 2, "Cash Rented"},
                                                     {true, 3, "Share Rented"},
                                                     {true, 4, "Rented Out"}});
    // Code 9999 is checked but has no row in herds, which is why it must give no page.
    std::unique_ptr<TClientDataSet> livestock =
        table({"Checked:b", "ReportId:i", "ContractCode:i", "Description"},
              {{true, 2420, -1, "Dairy"}, {true, 2040, 1, "Beef"}, {true, 9999, -1, "Gone"}});
    // Unit 1 leads to the herd's sDivisor1 and unit 2 to sDivisor2. Unit 2 is marked as not
    // available, yet the expected pages include it because it is checked.
    std::unique_ptr<TClientDataSet> units = table({"Checked:b", "HistoricCode:i", "Description", "Available:b"},
                                                  {{true, 1, "Unit 1", true}, {true, 2, "Unit 2", false}});
    std::unique_ptr<TClientDataSet> herds =
        table({"iHistoricCode:i", "iContractCode:i", "sDBUnit", "sDivisor1", "sDivisor2", "sLvInfoGuidNorm",
               "sLvInfoGuidCtee", "bLvstHasMales:b", "bLvstHasFemales:b", "bLvstHasShares:b"},
              {{2420, -1, "Cow", "Per Cow", "Per Cwt", "", "", false, true, false},
               {2040, 1, "Cow", "Per Cow", "Per Cwt", "", "", true, true, false}});
    // The codes are deliberately out of numeric order, so the tests can tell row order from code
    // order.
    std::unique_ptr<TClientDataSet> farm = table({"Checked:b", "ReportId:i", "Description"},
                                                 {{true, 5, "BS cost"},
                                                  {true, 6, "BS market"},
                                                  {false, 3, "Profit"},
                                                  {true, 14, "Summary"},
                                                  {true, 114, "Summary 2"},
                                                  {true, 10, "None"}});

    // Fills in every list whatever the type; the planner chooses by reportType. The pointers are
    // borrowed, so this object must outlive the input made from it.
    TMarbelPagePlanInput input(int type) const
    {
        TMarbelPagePlanInput in;
        in.reportType = type;
        in.farmReports = farm.get();
        in.cropReports = crops.get();
        in.livestockReports = livestock.get();
        in.cropTenures = tenures.get();
        in.reportUnits = units.get();
        in.livestockEnterprises = herds.get();
        return in;
    }
};

} // namespace

TEST(MarbelPagePlan, PagesByReportType)
{
    Lists lists;
    // Whole-farm pages are the checked rows in list order. "None" is planned too, because planning
    // does not ask whether a page can be made for a section.
    EXPECT_EQ(descriptions(PlanMarbelPages(lists.input(mrtWholeFarm))),
              QStringList({"BS cost", "BS market", "Summary", "Summary 2", "None"}));
    // Crops times the checked tenures, crop by crop.
    const TMarbelReportList crops = PlanMarbelPages(lists.input(mrtCropEnterprise));
    // Two checked crops times three checked tenures make six pages; Soybeans is unchecked and
    // gives none.
    EXPECT_EQ(descriptions(crops),
              QStringList({"Corn, Cash Rented", "Corn, Share Rented", "Corn, Rented Out", "Wheat, Cash Rented",
                           "Wheat, Share Rented", "Wheat, Rented Out"}));
    // Pick counts from 0, so 3 is the first Wheat page, after the three of Corn.
    EXPECT_EQ(crops.Pick(3).iHistCode, 140);
    EXPECT_TRUE(crops.Pick(3).bIsOrganic);
    EXPECT_EQ(crops.Pick(2).iTenureCode, 4);
    EXPECT_TRUE(crops.Pick(2).bAdjTenList);
    // The "All" row checked: every tenure counts, checked or not.
    lists.tenures->First();
    lists.tenures->Edit();
    lists.tenures->FieldByName("Checked")->SetAsBoolean(true);
    lists.tenures->Post();
    // Two crops times four tenures make eight. Owned now counts although it is unchecked, and
    // "All" itself makes no page.
    EXPECT_EQ(PlanMarbelPages(lists.input(mrtCropEnterprise)).Count(), 8);
    TMarbelPagePlanInput grouped = lists.input(mrtCropEnterprise);
    grouped.groupTenures = true;
    // Grouped tenures share one page per crop, and the tenure drops out of the description.
    EXPECT_EQ(descriptions(PlanMarbelPages(grouped)), QStringList({"Corn", "Wheat"}));
    grouped.groupTenures = false;
    grouped.columnCodeUsed = kColumnCodeCropTenures;
    // When the tenures are the columns of the report, the page is not tied to one of them and its
    // tenure code is 0.
    EXPECT_EQ(PlanMarbelPages(grouped).Pick(0).iTenureCode, 0);
    // Livestock times the checked units, unit 1 first; a herd not in the list gives no page.
    const TMarbelReportList herds = PlanMarbelPages(lists.input(mrtLivestockEnterprise));
    EXPECT_EQ(descriptions(herds), QStringList({"Dairy, Per Cow", "Dairy, Per Cwt", "Beef, Per Cow", "Beef, Per Cwt"}));
    // Pick 3 is "Beef, Per Cwt", the second unit of the second herd. Its contract code comes from
    // the herd's row.
    EXPECT_EQ(herds.Pick(3).iContractCode, 1);
    // For livestock pages iTenureCode holds the number of the report unit, here 2, and not a
    // tenure.
    EXPECT_EQ(herds.Pick(3).iTenureCode, 2);
    EXPECT_TRUE(herds.Pick(3).bLvstHasMales);
    // This type is not planned from pick rows: its page carries the report type itself as its
    // code.
    EXPECT_EQ(PlanMarbelPages(lists.input(mrtEnterpriseInstances)).Pick(0).iHistCode, mrtEnterpriseInstances);
    EXPECT_EQ(PlanMarbelPages(lists.input(mrtErrorCheck)).Count(), 0);
}

namespace {

// A page that says what it was made for.
class NamedPage : public TVmCustomReportSegment
{
public:
    // The name records which registered factory made the page, so a test can tell the pages apart.
    NamedPage(TVmCustomReporter* reporter, QString name) : TVmCustomReportSegment(reporter), name(std::move(name)) { }
    QString name;
};

// An empty ranking database, opened.
struct ClosedFixture
{
    ClosedFixture() { fixture.close(); }
    RankingFixture fixture;
};
// The order of the bases matters. ClosedFixture is built first, so the file exists and is closed
// before OpenedRanking opens its path; on destruction the ranking goes first.
struct OpenRanking : ClosedFixture, OpenedRanking
{
    OpenRanking() : OpenedRanking(fixture.path()) { }
};

// A module whose page list is planned from the test's lists.
class ListModule : public TVmMarbelRepModule
{
public:
    using TVmMarbelRepModule::TVmMarbelRepModule;
    // Has to be set after New and before a page list is made, since PlanInput uses it without a
    // null check.
    Lists* lists = nullptr;

protected:
    // The type is read from the connection at each call, so a test sets the current report type
    // before it has the list made.
    TMarbelPagePlanInput PlanInput() const override { return lists->input(VmDbConn()->CurrentRepType()); }
};

} // namespace

TEST(MarbelReportMaster, WholeFarmPagesFromTheRegistry)
{
    OpenRanking ranking;
    ASSERT_TRUE(ranking.opened);
    Lists lists;
    TVmCustomReportEngine engine(TReportEnvironment{}, QString());
    ranking.database.SetCurrentRepType(mrtWholeFarm);
    auto module = TVmCustomModule::New<ListModule>(&ranking.database, QString(), &engine);
    module->lists = &lists;
    TMarbelPageRegistry registry;
    // Four of the five checked sections get a page; 10 is left out on purpose. The code is
    // captured by value because the factory runs after the loop has ended.
    for (int code : {5, 6, 14, 114})
        registry.RegisterWholeFarmPage(code, [code](const TMarbelPageRequest& r) {
            return std::make_unique<NamedPage>(r.Reporter, QString::number(code));
        });
    module->Master()->SetPageRegistry(&registry);
    module->MakeAndSortReportList();
    // The planned list still holds section 10. It falls away only when the segments are created,
    // which leaves four.
    ASSERT_EQ(ranking.database.slMarbelReportList->size(), 5);
    module->Master()->CreateAllReportSegments();
    TVmReportSegmentList& pages = module->Master()->Segments();
    ASSERT_EQ(pages.Count(), 4);
    // What each page must carry: sections 5 and 6 show cost and market value, the others market.
    // Only the last page made has the last-page flag.
    struct Expected
    {
        const char* name;
        int valueMethod;
        bool last;
    };
    // Section 10 has no page: the last page made carries the last-page flag.
    const Expected expected[] = {
        {"5", mvmCost, false}, {"6", mvmMarket, false}, {"14", mvmMarket, false}, {"114", mvmMarket, true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The cast holds because each factory registered above makes a NamedPage.
        auto* page = static_cast<NamedPage*>(pages.Get(i));
        EXPECT_EQ(page->name, expected[i].name);
        EXPECT_EQ(page->VmMb_ValueMethod, expected[i].valueMethod);
        EXPECT_EQ(page->VmMb_bLastPage, expected[i].last);
        EXPECT_TRUE(page->VmMb_DoingBatchReps);
        EXPECT_EQ(page->VmMb_ReportControls.reporthistcode, QString(expected[i].name).toInt());
    }
    module->Master()->ClearReportSegments();
    EXPECT_EQ(module->Master()->GetReportType(), "Summary Report");
}

TEST(MarbelRepModule, SortingIsOfferedOncePerList)
{
    OpenRanking ranking;
    ASSERT_TRUE(ranking.opened);
    Lists lists;
    TdmVelmorDbClient& client = *ranking.database.VelmorFileTables();
    // Without this option the sort dialog is not to be expected, whatever the length of the list.
    client.RunTimeOptions().CurrSummRepOptions().bSortReports = true;
    ranking.database.SetCurrentRepType(mrtCropEnterprise);
    auto module = TVmCustomModule::New<ListModule>(&ranking.database, QString(), nullptr);
    module->lists = &lists;
    int shown = 0;
    module->SortDialog = [&](TMarbelReportList& pages, const QString& caption) {
        ++shown;
        EXPECT_EQ(caption, "Sort Reports Before Generating");
        // Moves "Wheat, Rented Out" from the end to the front, then removes "Corn, Cash Rented",
        // now second. Six pages become five, which the checks below look for.
        pages.Move(5, 0);
        pages.Remove(1);
    };
    // The main window reaches the list through the framework's hooks.
    TVmCustomModule& asDispatched = *module;
    EXPECT_TRUE(asDispatched.IsMarbelModule());
    asDispatched.MakeAndSortReportList();
    // The second call finds the list already made and keeps it, so the dialog is not shown again
    // and the user's order is not lost.
    asDispatched.MakeAndSortReportList();
    EXPECT_EQ(shown, 1);
    // The user's order is the print order, until the list is destroyed.
    EXPECT_EQ(ranking.database.slMarbelReportList->first(), "Wheat, Rented Out");
    EXPECT_EQ(ranking.database.slMarbelReportList->size(), 5);
    module->DestroyTheReportList();
    EXPECT_EQ(ranking.database.slMarbelReportList, nullptr);
    // With the list destroyed, this call plans a new one and offers it again, which makes the
    // second showing.
    module->MakeAndSortReportList();
    EXPECT_EQ(shown, 2);
    // One page is never offered for sorting.
    ranking.database.SetCurrentRepType(mrtEnterpriseInstances);
    // The old list has to go first: while it stands, a new call keeps it, even though the report
    // type has changed.
    module->DestroyTheReportList();
    module->MakeAndSortReportList();
    EXPECT_EQ(shown, 2);
    // The list hangs on the database object, which lives on. The module's end must therefore clear
    // the pointer too.
    module.reset();
    EXPECT_EQ(ranking.database.slMarbelReportList, nullptr);
}

TEST(MarbelRepModule, RunPreparationAndReportNames)
{
    OpenRanking ranking;
    ASSERT_TRUE(ranking.opened);
    TdmVelmorDbClient& client = *ranking.database.VelmorFileTables();
    TReportControlData& controls = ranking.state.repControlData;
    // Set to true beforehand, so that the check after the loop shows the run turned it off.
    controls.PanelDataReport = true;
    client.RunTimeOptions().CurrSummRepOptions().iMinimumID = 10;
    client.RunTimeOptions().CurrSummRepOptions().iMaximumID = 20;
    struct Case
    {
        int code;
        int contract;
        const char* name;
    };
    // The contract code picks the ending of the name: -1 adds nothing, 0 adds "Contractor" and 5
    // adds "Contract Grower". For 2420 the code itself stands as the name.
    const Case cases[] = {{101, -1, "Dairy and Replacement Heifers"},
                          {101, 0, "Dairy and Replacement Heifers - Contractor"},
                          {101, 5, "Dairy and Replacement Heifers - Contract Grower"},
                          {2420, -1, "2420"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ranking.database.SetCurrentRepType(mrtLivestockEnterprise);
        client.RunTimeOptions().CurrRankRepOptions().iEntHistCode = c.code;
        client.RunTimeOptions().CurrRankRepOptions().iLvstContractCode = c.contract;
        auto module = TVmCustomModule::New<TVmMarbelRepModule>(&ranking.database, QString(), nullptr);
        EXPECT_TRUE(module->CalculateAll());
        // The name of the run is held in two places, the database and the report master, and both
        // must agree.
        EXPECT_EQ(ranking.database.CurrentRepName(), c.name);
        EXPECT_EQ(module->Master()->GetReportDescription(), c.name);
    }
    EXPECT_FALSE(controls.PanelDataReport);
    EXPECT_EQ(controls.useAn_AnxOrBoth, 2);
    // The id bounds set in the summary options, 10 and 20, must have been carried into the report
    // controls.
    EXPECT_EQ(controls.iMinReportID, 10);
    EXPECT_EQ(controls.iMaxReportID, 20);
    // The first entry spells out std::pair so that the braced entries after it take the same type.
    // The type name is asked for without CalculateAll, so it must follow from the report type
    // alone.
    for (const auto& [type, name] : {std::pair{mrtDataSource, "Instance Report"},
                                     {mrtErrorCheck, "Error Check Report"},
                                     {mrtSpecialSortInstances, "Instance Report"},
                                     {mrtWholeFarm, "Summary Report"}}) {
        ranking.database.SetCurrentRepType(type);
        auto module = TVmCustomModule::New<TVmMarbelRepModule>(&ranking.database, QString(), nullptr);
        EXPECT_EQ(module->Master()->GetReportType(), name);
    }
}

TEST(MarbelReportOptions, DefaultsOfADatabaseWithoutSavedSets)
{
    TMarbelOptionSet farm(mrtWholeFarm);
    // Filled in before the reset to show that the reset keeps the state codes while it replaces
    // the years and the description.
    farm.summary.sStateCodes = "27,";
    ResetMarbelReportOptions(farm, 2022);
    EXPECT_EQ(farm.summary.sReportDesc, "LAST - FARM SUMMARY REPORTS");
    EXPECT_EQ(farm.summary.sYearsList, "2022,");
    EXPECT_EQ(farm.summary.iColumnCodeUsed, 1);
    EXPECT_TRUE(farm.summary.bShowAverageCol);
    EXPECT_FALSE(farm.summary.bSortReports);
    EXPECT_EQ(farm.summary.sStateCodes, "27,");
    TMarbelOptionSet crop(mrtCropEnterprise);
    ResetMarbelReportOptions(crop, 0);
    // Year 0 stands for no known year. Crop reports then start with an empty year list, while the
    // error check and the instance report below fall back to 2014.
    EXPECT_EQ(crop.summary.sYearsList, "");
    EXPECT_EQ(crop.summary.sTypeList, "1,");
    EXPECT_EQ(crop.summary.sOrganic, "2,3,");
    TMarbelOptionSet check(mrtErrorCheck);
    // Switched on first, to show that the reset returns to the general farm checks alone.
    check.errorCheck.CropRent = true;
    ResetMarbelReportOptions(check, 0);
    EXPECT_EQ(check.rank.iYear, 2014);
    EXPECT_TRUE(check.errorCheck.FarmGeneral);
    EXPECT_FALSE(check.errorCheck.CropRent);
    TMarbelOptionSet instances(mrtEnterpriseInstances);
    ResetMarbelReportOptions(instances, 0);
    // The instance report takes a single year, so its text has no trailing comma, unlike the
    // "2022," of the farm report.
    EXPECT_EQ(instances.summary.sYearsList, "2014");
    EXPECT_TRUE(instances.summary.bSortReports);
    EXPECT_EQ(instances.summary.iColumnCodeUsed, 0);
    EXPECT_EQ(MarbelSavedSetDescription(mrtDataSource), "");
}

TEST(MarbelReportOptions, InstancePagesStoreInTheirFields)
{
    TSummRepOpts o{QString()};
    TEntInstPageValues page;
    page.year = 2019;
    page.countMarketChannels = true;
    page.countFarms = false;
    page.oneCropCode = 125;
    page.oneCropOrganic = true;
    page.crossTabItem = 3;
    page.ToOptions(o);
    // A crop is stored as its code times 100, plus 1 if organic: 125 organic becomes 12501, and
    // conventional would be 12500.
    EXPECT_EQ(o.sReportCodes, "12501");
    EXPECT_EQ(o.iPrevCropCode, 1);
    EXPECT_EQ(o.sYearsFarmList, "True");
    // The choice between farms and fields is kept in bSortReports: true counts farms, false counts
    // fields.
    EXPECT_FALSE(o.bSortReports);
    const TEntInstPageValues back = TEntInstPageValues::FromOptions(o);
    EXPECT_EQ(back.oneCropCode, 125);
    EXPECT_TRUE(back.oneCropOrganic);
    EXPECT_EQ(back.year, 2019);
    EXPECT_EQ(back.crossTabItem, 3);
    // Two years cannot be shown on a page with one year, so the value falls back to 2014 instead
    // of taking the first.
    o.sYearsList = "2019,2020,";
    EXPECT_EQ(TSpSortInstPageValues::FromOptions(o).year, 2014);
}

TEST(MarbelReportOptions, CheckedReportRowsRoundTrip)
{
    Lists lists;
    // Section 0 is a real section; the trailing comma names none.
    EXPECT_EQ(MarbelReportCodes(mrtWholeFarm, lists.farm.get()), "5,6,14,114,10,");
    // Checking replaces the earlier marks instead of adding to them, so 5, 6, 114 and 10 are no
    // longer checked.
    CheckMarbelReportRows(mrtWholeFarm, lists.farm.get(), "14,3,");
    // The codes come back in row order: 3 stands before 14 in the list, although the text named 14
    // first.
    EXPECT_EQ(MarbelReportCodes(mrtWholeFarm, lists.farm.get()), "3,14,");
    EXPECT_EQ(MarbelReportCodes(mrtCropEnterprise, lists.crops.get()), "12500,14001,");
    // 14000 means conventional Wheat, but the Wheat row is organic, 14001, so it matches nothing.
    // Only 13000, Soybeans, is checked.
    CheckMarbelReportRows(mrtCropEnterprise, lists.crops.get(), "14000,13000,");
    EXPECT_EQ(MarbelReportCodes(mrtCropEnterprise, lists.crops.get()), "13000,");
    // Livestock codes are read in pairs of code and contract. 2040 with 1 matches Beef; 2420 with
    // 1 does not match Dairy, whose contract is -1.
    CheckMarbelReportRows(mrtLivestockEnterprise, lists.livestock.get(), "2040,1,2420,1,");
    EXPECT_EQ(MarbelReportCodes(mrtLivestockEnterprise, lists.livestock.get()), "2040,1,");
}

TEST(MarbelReportOptions, ErrorCheckPageByEdition)
{
    TMarbelOptionSet set(mrtErrorCheck);
    ResetMarbelReportOptions(set, 2020);
    set.errorCheck.CropRent = true;
    set.errorCheck.CropDollarValueOnCrpEtc = true;
    // Set so that the lender's page can be seen to show 0 instead, while the full page carries the
    // 7 through and stores it again.
    set.summary.iMinimumID = 7;
    // The lender's edition shows only the year; its boxes stand at the general checks.
    const TErrorCheckPageValues lender = TErrorCheckPageValues::FromOptions(set, false);
    EXPECT_TRUE(lender.checks.FarmGeneral);
    EXPECT_FALSE(lender.checks.CropRent);
    EXPECT_EQ(lender.minimumId, 0);
    EXPECT_TRUE(lender.showNames);
    EXPECT_EQ(lender.year, 2020);
    TErrorCheckPageValues page = TErrorCheckPageValues::FromOptions(set, true);
    EXPECT_TRUE(page.checks.CropRent);
    // This check was on in the set but is not taken over by the page. SetAllChecks leaves it off
    // as well, so writing the page back turns it off in the set.
    EXPECT_FALSE(page.checks.CropDollarValueOnCrpEtc);
    page.SetAllChecks(true);
    page.showNames = false;
    page.ToOptions(set);
    EXPECT_TRUE(set.errorCheck.LvstNegativeExp);
    EXPECT_FALSE(set.errorCheck.CropDollarValueOnCrpEtc);
    EXPECT_EQ(set.errorCheck.sReportDesc, "LAST - ERROR CHECK REPORT");
    EXPECT_EQ(set.summary.iMinimumID, 7);
}

TEST(MarbelReportOptions, ReportSelectionClosed)
{
    Lists lists;
    TMarbelOptionSet set(mrtLivestockEnterprise);
    // An enterprise is picked by code and contract together, as in the livestock rows; both must
    // be set to find its row.
    TEnterprisePickObj beef;
    beef.iHistCode = 2040;
    beef.iContractCode = 1;
    // One report: no sorting whatever the box says; the criteria follow its enterprise.
    EXPECT_EQ(MarbelReportSelectionClosed(mrtLivestockEnterprise, lists.livestock.get(), {beef}, true, true, set),
              2040);
    // Sorting was asked for in the call, but a single report leaves nothing to sort. The call
    // returns that report's code, 2040.
    EXPECT_FALSE(set.summary.bSortReports);
    EXPECT_TRUE(set.rank.bShowAllExpenses);
    // The picks replace the old marks: Dairy and the row with code 9999 were checked before and no
    // longer are.
    EXPECT_EQ(MarbelReportCodes(mrtLivestockEnterprise, lists.livestock.get()), "2040,1,");
    TEnterprisePickObj dairy;
    dairy.iHistCode = 2420;
    dairy.iContractCode = -1;
    // With two picks there is no single enterprise to return, so the result is 0, and the wish to
    // sort is now kept.
    EXPECT_EQ(
        MarbelReportSelectionClosed(mrtLivestockEnterprise, lists.livestock.get(), {beef, dairy}, true, false, set), 0);
    EXPECT_TRUE(set.summary.bSortReports);
    // Dairy comes first although Beef was picked first, because the codes follow the rows of the
    // list and not the order of picking.
    EXPECT_EQ(MarbelReportCodes(mrtLivestockEnterprise, lists.livestock.get()), "2420,-1,2040,1,");
}
