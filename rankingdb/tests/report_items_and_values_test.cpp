// The grid report's variable lists with the database's items expanded in
// place and repairs totals, the crop and feed price items of a year (also
// from the web edition's service), the livestock option lists relabelled for
// an enterprise, values of the current farm-year by historic code and the
// Marbel report lists.
#include "rankingdb/tests/run_time_test_environment.h"

#include "core/ldplus_control_ticket_info.h"
#include "core/vm_decl.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "testing/fake_file_server.h"

namespace {

class ReportItemsTest : public RunTimeDatasetsTestBase
{
protected:
    // Codes come in list order, duplicates included, because the tests check positions as well as
    // contents.
    static QList<int> codesOf(const TRankRepOpts& options)
    {
        QList<int> codes;
        for (int i = 0; i < options.slVariableList->Count(); ++i)
            codes << options.slVariableList->Objects(i)->HistoricCode;
        return codes;
    }
    // Returns the first item with this code, or null when there is none, so where a code occurs
    // twice the second item has to be reached by index. The pointer leads into the options' own
    // list and should not be kept across another load.
    static const TReportVarRec* item(const TRankRepOpts& options, int code)
    {
        for (int i = 0; i < options.slVariableList->Count(); ++i) {
            if (options.slVariableList->Objects(i)->HistoricCode == code)
                return options.slVariableList->Objects(i);
        }
        return nullptr;
    }
};

} // namespace

TEST_F(ReportItemsTest, FarmItemsExpandedInPlaceWithOneRepairsTotal)
{
    // The expense entered as 5790 with flag 1 is listed as 5791, while 5800 and 5030 with flag 0
    // keep their codes. The expected list below shows both.
    const QString fy = fixture.addFarmYear({2012});
    fixture.addIncome(fy, 1010);
    fixture.addFarmExpense(fy, 5790, 1);
    fixture.addFarmExpense(fy, 5800, 0);
    fixture.addFarmExpense(fy, 5030, 0);
    open();

    TRankRepOpts options{QString()};
    database->LoadFarmRankReportItems(options);
    const QList<int> codes = codesOf(options);
    // These two codes mark the places where the farm's own income and expense items go. They must
    // be gone once the items are filled in.
    EXPECT_FALSE(codes.contains(20010));
    EXPECT_FALSE(codes.contains(20030));
    // The filter narrows the shared variable list to the rows that the farm report starts from, so
    // that its record count can be compared. The codes were collected before and are not affected.
    lists().FilterHdbVariableList(2, true);
    // Two placeholders go out; one income item, three expense items and one repairs total come in.
    // The list is thus three longer than the filtered variables.
    EXPECT_EQ(codes.size(), lists().cdsHdbReportVars->RecordCount() - 2 + 1 + 3 + 1);
    // Income, the expense block, its total, then the rest of the variables.
    EXPECT_EQ(codes.mid(0, 5), QList<int>({1010, 5791, 5030, 5800, 62000}));
    EXPECT_EQ(codes.count(62000), 1);

    // The repair item is the model for the total's format. Both pointers are asserted before use,
    // since a missing code gives null.
    const TReportVarRec* repair = item(options, 5791);
    const TReportVarRec* total = item(options, 62000);
    ASSERT_TRUE(repair && total);
    EXPECT_EQ(total->DisplayDescription, QStringLiteral("All repairs together"));
    // The text stored beside the object must agree with the object's own description. Index 4 is
    // the total's place after the income item and the three expenses.
    EXPECT_EQ(options.slVariableList->Strings(4), QStringLiteral("All repairs together"));
    EXPECT_EQ((QStringList{total->ColTitle1, total->ColTitle2, total->ColTitle3}),
              QStringList({"All", "repairs", "together"}));
    EXPECT_EQ(total->DecimalPlaces, repair->DecimalPlaces);
    EXPECT_EQ(total->SortAscending, repair->SortAscending);
    EXPECT_EQ(total->ReportType, repair->ReportType);
}

TEST_F(ReportItemsTest, EnterpriseItemsGetATotalOnlyForTheirOwnRepairs)
{
    const QString fy = fixture.addFarmYear({2012});
    const QString crop = fixture.addCrop(fy, {});
    // For a crop the flag selects the listed code: false adds 1 to the expense code and true adds
    // 2. So 5030 is listed as 5031, 5780 as 5782 and 5790 as 5792.
    fixture.addCropExpense(crop, 5030, false);
    fixture.addCropExpense(crop, 5780, true);
    fixture.addCropExpense(crop, 5790, true);
    open();

    TRankRepOpts options{QString()};
    database->LoadCropRankReportItems(options);
    const QList<int> codes = codesOf(options);
    // The two repair expenses were entered with the flag true, so 62002 appears once, behind them,
    // and its counterpart 62001 is left out. The expense 5030 alone does not bring a total.
    EXPECT_FALSE(codes.contains(62001));
    EXPECT_EQ(codes.count(62002), 1);
    EXPECT_EQ(codes.mid(0, 4), QList<int>({5031, 5782, 5792, 62002}));
    EXPECT_EQ(item(options, 62002)->DisplayDescription, QStringLiteral("All Ovhd Repairs"));
    // The heading spells out "Overhead" while the description has "Ovhd", so this total's headings
    // are not simply its description split into words.
    EXPECT_EQ(item(options, 62002)->ColTitle2, QStringLiteral("Overhead"));
}

TEST_F(ReportItemsTest, CropAndFeedPriceItemsOfTheYear)
{
    const QString fy = fixture.addFarmYear({2012});
    // The codes 950 and 1200 do not show up under their own numbers in the result; the list ends
    // with a single item 801.
    for (const auto& [code, organic] :
         QList<std::pair<int, bool>>{{125, false}, {432, true}, {950, false}, {1200, false}})
        fixture.addIncome(fy, code, 1, organic);
    fixture.addIncome(fy, 510, 6);                                                   // not a crop sale
    fixture.addIncome(fixture.addFarmYear({2011}), 200, 1);                          // another year
    fixture.addIncome(fixture.addFarmYear({2012, 0, 27, 53, {}, {}, true}), 210, 1); // deleted from reports
    const QString herd = fixture.addLivestock(fy, {});
    // The same feed is entered once organic and once not, to show that the two are separate price
    // items and are not merged by code.
    fixture.addFeed(herd, 125, true);
    fixture.addFeed(herd, 125, false);
    fixture.addFeed(herd, 900, false);
    open();

    TRankRepOpts options{QString()};
    options.iYear = 2012;
    database->LoadCpPriceRankReportItems(options);
    EXPECT_EQ(codesOf(options), QList<int>({125, 432, 801}));
    // Code 125 is preselected and 432 is not. These pointers are used before the next load, which
    // replaces the list they lead into.
    const TReportVarRec* corn = item(options, 125);
    EXPECT_TRUE(corn->DefaultItem);
    EXPECT_FALSE(corn->IsOrganic);
    EXPECT_EQ(corn->DecimalPlaces, 2);
    EXPECT_TRUE(corn->SortAscending);
    EXPECT_EQ(corn->DisplayDescription, setup().CropNameFromHistCode(125, false, 0));
    const TReportVarRec* beans = item(options, 432);
    EXPECT_TRUE(beans->IsOrganic);
    EXPECT_FALSE(beans->DefaultItem);
    // The expected headings are computed with the same split function from the item's own
    // description, so the test does not depend on the wording of the crop name.
    QString l1, l2, l3;
    SplitTitleIntoThreeLines(beans->DisplayDescription, l1, l2, l3);
    EXPECT_EQ((QStringList{beans->ColTitle1, beans->ColTitle2, beans->ColTitle3}), QStringList({l1, l2, l3}));

    // The options object is reused, and the feed items replace the crop items. Code 125 appears
    // twice with the organic one first, and feed 900 is listed as 801.
    database->LoadFdPriceRankReportItems(options);
    EXPECT_EQ(codesOf(options), QList<int>({125, 125, 801}));
    EXPECT_TRUE(options.slVariableList->Objects(0)->IsOrganic);
    EXPECT_TRUE(options.slVariableList->Objects(0)->DefaultItem);
    EXPECT_TRUE(options.slVariableList->Objects(1)->DefaultItem);
    EXPECT_EQ(options.slVariableList->Objects(2)->DisplayDescription, QStringLiteral("Other feed stuffs"));

    // No farm-year exists for 2005. The list must end up empty and not keep the items of the load
    // before.
    options.iYear = 2005;
    database->LoadCpPriceRankReportItems(options);
    EXPECT_EQ(options.slVariableList->Count(), 0);
}

TEST_F(ReportItemsTest, TheWebEditionReadsPriceItemsOfItsOwnTenantFromTheService)
{
    // The edition and both ids are set before the web database object is built. It is a second
    // object beside the fixture's own and shares its lists, setup and central data.
    state.webEdition = true;
    state.ticket->SetTenantId(QStringLiteral("{7E000000-0000-4000-8000-000000000001}"));
    state.ticket->SetOrganizationId(QStringLiteral("{0E000000-0000-4000-8000-000000000002}"));
    TVmLocalDatabaseFile web(state, &lists(), &setup(), &central(), true);

    // The service's answer needs just the two columns that the query selects. Its single row is
    // not in the local database, so finding 432 in the list shows that the item came from the
    // service.
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("HistoricCode"), ftInteger);
    rows.FieldDefs().Add(QStringLiteral("IsOrganic"), ftBoolean);
    rows.CreateDataSet();
    rows.Append();
    rows.FieldByName(QStringLiteral("HistoricCode"))->SetAsInteger(432);
    rows.FieldByName(QStringLiteral("IsOrganic"))->SetAsBoolean(false);
    rows.Post();
    FakeFileServer server;
    server.queueDataSet(QStringLiteral("GetGenericCDSasDataSet"), rows);

    TRankRepOpts options{QString()};
    options.iYear = 2012;
    web.LoadCpPriceRankReportItems(options);
    EXPECT_EQ(codesOf(options), QList<int>({432}));
    ASSERT_EQ(server.calls().size(), 1);
    // The whole text is compared, so a lost condition fails the test. The year comes from the
    // options and the two ids from the ticket; they keep other tenants' rows out. The last sort
    // term puts organic items first within a code.
    EXPECT_EQ(server.calls().first().args.at(1),
              QStringLiteral("Select HistoricCode, IsOrganic FROM FM_FMINC, HdbMainData WHERE HdbMainData.Year = 2012 "
                             "AND TypeOfSale = 1 AND DeleteData = 0 AND "
                             "HdbMainData.TenantId = '{7E000000-0000-4000-8000-000000000001}' and "
                             "HdbMainData.OrganizationId = '{0E000000-0000-4000-8000-000000000002}' and "
                             "HdbMainData.HdbMainDataId = FM_FmInc.HdbMainDataId GROUP BY HistoricCode, IsOrganic "
                             "ORDER BY HistoricCode, (IsOrganic <> 0) DESC"));

    // A ticket whose organization is no GUID never reaches the SQL text.
    state.ticket->SetOrganizationId(QStringLiteral("x' or '1'='1"));
    // The exception must come before anything is sent, which is why the number of calls below is
    // still the one from the first load.
    EXPECT_THROW(web.LoadFdPriceRankReportItems(options), Exception);
    EXPECT_EQ(server.calls().size(), 1);
}

TEST_F(ReportItemsTest, LivestockListsRelabelledForAnEnterprise)
{
    fixture.addLivestock(fixture.addFarmYear({2012}), {2140});
    TdmVelmorDbClient& c = open();

    // Enterprise 0 stands for no enterprise chosen and gives neutral texts.
    database->ResetVmMbLvstSummRepCdsDependants(0);
    // text() reads the current row, so the list has to be on its first row, the "All" row. The
    // checks that follow skip that row with mid(1).
    c.RunTimeOptions().RTcdsRepOptLvEntSize()->First();
    EXPECT_EQ(text(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "Description"), QStringLiteral("All"));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "Description").mid(1),
              QStringList({"Size Group 1", "Size Group 2", "Size Group 3", "Size Group 4", "Size Group 5"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "SubCategoryDesc2").mid(1),
              QStringList({"Group 1", "Group 2", "Group 3", "Group 4", "Group 5"}));
    // The first group has no lower bound and the last no upper bound, so their flags are false.
    // These flags are set the same way when there is no enterprise.
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "UseLeft").mid(1),
              QStringList({"False", "True", "True", "True", "True"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "UseRight").mid(1),
              QStringList({"True", "True", "True", "True", "False"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvRepUnit(), "Description"),
              QStringList({"Sales Unit", "Production Unit"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvRepUnit(), "Available"), QStringList({"True", "True"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvGender(), "Description").mid(1, 2),
              QStringList({"Female", "Male"}));
    EXPECT_EQ(c.FLvstEntSizeTitle, QStringLiteral("Enterprise Size"));

    // Wean to finish: its own size bounds, units and finishing genders.
    database->ResetVmMbLvstSummRepCdsDependants(2140);
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "Description").mid(1),
              QStringList({"Up to 1000", "1000 - 2500", "2500 - 5000", "5000 - 10000", "Over 10000"}));
    // Each group's right bound is the next group's left one. The 0 at either end is not a real
    // bound: UseLeft is false for the first row and UseRight is false for the last.
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "LeftValue").mid(1),
              QList<int>({0, 1000, 2500, 5000, 10000}));
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "RightValue").mid(1),
              QList<int>({1000, 2500, 5000, 10000, 0}));
    // The size is measured with a summing SQL expression, so the column text has to match to the
    // letter.
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "ColumnDesc").mid(1, 1),
              QStringList({"sum(PerHeadOrUnitDivisor)"}));
    // This puts the enterprise list on the row of 2140. The unit and the two divisors below are
    // read from that current row, so the check has to stay in front of them.
    ASSERT_TRUE(rowWith(c.ItemLists().RTcdsLvstEnt(), "iHistoricCode", 2140));
    EXPECT_EQ(c.FLvstEntSizeTitle,
              QStringLiteral("Enterprise Size (Unit:") + text(c.ItemLists().RTcdsLvstEnt(), "sDBUnit") +
                  QStringLiteral(")"));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvRepUnit(), "Description"),
              QStringList(
                  {text(c.ItemLists().RTcdsLvstEnt(), "sDivisor1"), text(c.ItemLists().RTcdsLvstEnt(), "sDivisor2")}));
    // The two rows after "All" change their wording with the enterprise; the next test shows them
    // going back to Female and Male.
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvGender(), "Description").mid(1, 2),
              QStringList({"Gilts", "Barrows"}));
}

TEST_F(ReportItemsTest, SizeGroupsSplitTheirTextsAtTheEnterprisesBoundsAndBack)
{
    fixture.addLivestock(fixture.addFarmYear({2012}), {2140});
    TdmVelmorDbClient& c = open();

    database->ResetVmMbLvstSummRepCdsDependants(2140);
    // The two columns hold the parts of the description. "1000 - 2500" is split into 1000 and
    // 2500, and "Up to 1000" into "Up to " with its trailing space and 1000. In the last row the
    // second part is the lower bound, 10000.
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "SubCategoryDesc1").mid(1),
              QStringList({"Up to ", "1000", "2500", "5000", "Over "}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "SubCategoryDesc2").mid(1),
              QStringList({"1000", "2500", "5000", "10000", "10000"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "UseLeft").mid(1),
              QStringList({"False", "True", "True", "True", "True"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "UseRight").mid(1),
              QStringList({"True", "True", "True", "True", "False"}));
    ASSERT_TRUE(rowWith(c.ItemLists().RTcdsLvstEnt(), "iHistoricCode", 2140));
    // Whether a unit can be chosen now follows the enterprise's own flags. Without an enterprise
    // both units are available.
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvRepUnit(), "Available"),
              QStringList({text(c.ItemLists().RTcdsLvstEnt(), "bDiv1Available"),
                           text(c.ItemLists().RTcdsLvstEnt(), "bDiv2Available")}));

    // No enterprise: the plain groups come back, without bounds.
    database->ResetVmMbLvstSummRepCdsDependants(0);
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "SubCategoryDesc1").mid(1),
              QStringList({"Size", "Size", "Size", "Size", "Size"}));
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "LeftValue").mid(1), QList<int>({0, 0, 0, 0, 0}));
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptLvEntSize(), "RightValue").mid(1), QList<int>({0, 0, 0, 0, 0}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptLvGender(), "Description").mid(1, 2),
              QStringList({"Female", "Male"}));
    EXPECT_EQ(c.FLvstEntSizeTitle, QStringLiteral("Enterprise Size"));
}

TEST_F(ReportItemsTest, ValuesByHistoricCodeFromTheCurrentFarmYear)
{
    const QString fy = fixture.addFarmYear({2012});
    // The rows are inserted directly and tied to the farm-year by its id. Valuation method 3 means
    // that both cost and market figures exist, so the first checks can read either.
    fixture.exec(QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId, SorvikBsValuationMethod) "
                                "values ('{0F1A0000-0000-4000-8000-0000000000A1}', ?, 3)"),
                 {fy});
    fixture.exec(QStringLiteral("insert into FM_GUIDE (FM_GUIDE_Guid, HdbMainDataId, RateOfRetOnFarmAssetsCost, "
                                "RateOfRetOnFarmAssetsMkt, TermDebtCoverageRatioAccr) values "
                                "('{0F1A0000-0000-4000-8000-0000000000A2}', ?, 4.5, 6.25, 1.8)"),
                 {fy});
    // The beginning sheet has method 1 and the ending one method 2, and in each sheet the cost and
    // market amounts differ. A value taken from the wrong basis or the wrong sheet therefore shows
    // up.
    fixture.exec(QStringLiteral("insert into FM_BEGBS (FM_BEGBS_Guid, HdbMainDataId, BsValuationMethod, "
                                "MktMachAndEquipment, CostMachAndEquipment, AccountsReceivable, HedgingAccounts, "
                                "GrowingCrops, OtherCurrentAssets) values "
                                "('{0F1A0000-0000-4000-8000-0000000000A3}', ?, 1, 900, 500, 1, 2, 3, 4)"),
                 {fy});
    fixture.exec(QStringLiteral("insert into FM_ENDBS (FM_ENDBS_Guid, HdbMainDataId, BsValuationMethod, "
                                "MktMachAndEquipment, CostMachAndEquipment) values "
                                "('{0F1A0000-0000-4000-8000-0000000000A4}', ?, 2, 950, 520)"),
                 {fy});
    TdmVelmorDbClient& c = open();
    // The dataset is closed before its query text changes and opened again afterwards. The query
    // is limited to the one farm-year, so the current row is the one inserted above.
    const auto openOn = [&](TClientDataSet* report, const char* table) {
        report->Close();
        report->SetCommandText(
            QStringLiteral("select * from %1 where HdbMainDataId = '%2'").arg(QLatin1String(table), fy));
        report->Open();
    };
    openOn(c.ReportValues().RepCdsFm_Genin(), "FM_GENIN");
    openOn(c.ReportValues().RepCdsFm_Guide(), "FM_GUIDE");
    openOn(c.ReportValues().RepCdsFm_BegBs(), "FM_BEGBS");
    openOn(c.ReportValues().RepCdsFm_EndBs(), "FM_ENDBS");
    openOn(c.ReportValues().RepCdsHdbMainData(), "HdbMainData");

    // With dataset code 0 and no field name, the historic code alone has to lead to the dataset
    // and the field.
    const auto value = [&](int code) { return c.ReportValues().GetFloatValueByHistCode(code, 0, QString()); };
    EXPECT_DOUBLE_EQ(value(30240), 4.5);
    EXPECT_DOUBLE_EQ(value(30250), 6.25);
    // Two codes lead to the same debt coverage ratio, so they have to agree.
    EXPECT_DOUBLE_EQ(value(30320), value(30330));
    EXPECT_DOUBLE_EQ(value(30330), 1.8);
    EXPECT_DOUBLE_EQ(value(904), 900); // the beginning sheet is valued at market
    EXPECT_DOUBLE_EQ(value(910), 900);
    EXPECT_DOUBLE_EQ(value(907), 520); // the ending one at cost
    // This code is a sum over four fields of the beginning sheet: 1 + 2 + 3 + 4 = 10.
    EXPECT_DOUBLE_EQ(value(810), 10);
    // An unknown code gives 0 and does not raise, so a caller cannot tell it from a value that
    // really is 0.
    EXPECT_DOUBLE_EQ(value(12345), 0);

    // A farm valued on one basis has no ratios of the other.
    for (const auto& [method, costValue, marketValue] :
         QList<std::tuple<int, double, double>>{{1, 0, 6.25}, {2, 4.5, 0}, {3, 4.5, 6.25}}) {
        // Edit and Post change the row in the open dataset, and the next lookup must see the new
        // method at once, without reopening. Method 1 blanks the cost ratio, method 2 the market
        // ratio, and 3 keeps both.
        c.ReportValues().RepCdsFm_Genin()->Edit();
        c.ReportValues().RepCdsFm_Genin()->FieldByName(QStringLiteral("SorvikBsValuationMethod"))->SetAsInteger(method);
        c.ReportValues().RepCdsFm_Genin()->Post();
        EXPECT_DOUBLE_EQ(value(30240), costValue) << method;
        EXPECT_DOUBLE_EQ(value(30250), marketValue) << method;
    }

    // With code 0 the dataset code and the field name choose the value. The loop above ended with
    // method 3, the one first inserted, so the market ratio is not suppressed here.
    EXPECT_DOUBLE_EQ(c.ReportValues().GetFloatValueByHistCode(0, 17, QStringLiteral("RateOfRetOnFarmAssetsMkt")), 6.25);
    EXPECT_DOUBLE_EQ(c.ReportValues().GetFloatValueByHistCode(0, 17, QStringLiteral("NoSuchField")), 0);
    // The dataset decides before the field: "Year" exists in HdbMainData, but dataset code 3 leads
    // to no dataset, so the result is 0.
    EXPECT_DOUBLE_EQ(c.ReportValues().GetFloatValueByHistCode(0, 3, QStringLiteral("Year")), 0);
    EXPECT_EQ(c.ReportValues().GetReportDatasetByCode(60), c.ReportValues().RepCdsHdbMainData());
    // An unknown dataset code gives a null pointer, which a caller has to test before using the
    // result.
    EXPECT_EQ(c.ReportValues().GetReportDatasetByCode(3), nullptr);

    EXPECT_EQ(c.ReportValues().GetStringValueByHistCode(0, 60, QStringLiteral("Year")), QStringLiteral("2012"));
    // Where no dataset belongs to the code, the text lookup gives an empty string, as the number
    // lookup gives 0.
    EXPECT_EQ(c.ReportValues().GetStringValueByHistCode(0, 0, QStringLiteral("Year")), QString());
    for (const auto& [analysisType, expected] :
         QList<std::pair<int, QString>>{{0, "Sorvik"}, {1, "Sch F"}, {7, "Unknown"}}) {
        // Historic code 180 turns the stored number into a name. A number without a name, such as
        // 7, gives "Unknown" and not the digit itself.
        c.ReportValues().RepCdsHdbMainData()->Edit();
        c.ReportValues().RepCdsHdbMainData()->FieldByName(QStringLiteral("AnalysisType"))->SetAsInteger(analysisType);
        c.ReportValues().RepCdsHdbMainData()->Post();
        EXPECT_EQ(c.ReportValues().GetStringValueByHistCode(180, 60, QStringLiteral("AnalysisType")), expected);
    }
}

TEST_F(ReportItemsTest, MarbelReportListsFollowTheRunTimeEnterpriseLists)
{
    const QString fy = fixture.addFarmYear({2012});
    // The crops are entered with 432 first, yet the list below has 125 first: the order comes from
    // the run-time crop list and not from the order of entry.
    fixture.addCrop(fy, {432});
    fixture.addCrop(fy, {125, true});
    fixture.addLivestock(fy, {2140, 1});
    fixture.addLivestock(fy, {2420});
    TdmVelmorDbClient& c = open();

    TClientDataSet* crops = central().RTcdsMarbelCropReps;
    c.ItemLists().Fill_MarbelCropRepCds(crops);
    // A second fill must leave the same two rows. If the old ones were kept, each crop would
    // appear twice.
    c.ItemLists().Fill_MarbelCropRepCds(crops); // filled anew, not added to
    EXPECT_EQ(intsOf(crops, "ReportId"), QList<int>({125, 432}));
    // Crop reports are numbered from 0 in list order, while the livestock reports below all carry
    // -1.
    EXPECT_EQ(intsOf(crops, "ReportOrder"), QList<int>({0, 1}));
    EXPECT_EQ(columnOf(crops, "IsOrganic"), QStringList({"True", "False"}));
    // No contract was given for either crop, which is stored as -1 and not as 0.
    EXPECT_EQ(intsOf(crops, "ContractCode"), QList<int>({-1, -1}));
    EXPECT_EQ(columnOf(crops, "Description"), columnOf(c.ItemLists().RTcdsCrops(), "sDescription"));

    TClientDataSet* herds = central().RTcdsMarbelLvstReps;
    c.ItemLists().Fill_MarbelLvstRepCds(herds);
    EXPECT_EQ(intsOf(herds, "ReportId"), QList<int>({2140, 2420}));
    // The enterprise entered with contract 1 keeps that code, and the one without a contract gets
    // -1.
    EXPECT_EQ(intsOf(herds, "ContractCode"), QList<int>({1, -1}));
    EXPECT_EQ(intsOf(herds, "ReportOrder"), QList<int>({-1, -1}));
    // Newly filled reports start out unselected.
    EXPECT_EQ(columnOf(herds, "Checked"), QStringList({"False", "False"}));
}
