// The farm criteria page and the data-source page in their hosts: tabs and
// captions by report type, the one-year choice, the asset valuation, the
// lists' rules through their grids, "Default Items", the data source, and
// the page's choices through the saved options and back.
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include "rankingdb/client/report_option_codes.h"
#include "reporting/criteria/frm_rep_opts_data_source.h"
#include "reporting/criteria/frm_rep_opts_fm_criteria.h"
#include "reporting/criteria/tests/criteria_pages_fixture.h"

namespace T = ReportTypeCode;

TEST_F(CriteriaPagesTest, CommercialBorrowerReportsShowTheirOwnListsCaptionsAndValuation)
{
    writeFarms();
    open();
    // The stored valuation 2 appears as radio index 1 (cost), and 1 appears as index 0 (market).
    // The checks on CostMarketIndex below rely on this shift by one.
    client().FCnI_MarketOrCost = 2;
    for (int type : {T::StressCnI, T::SummaryCnI}) {
        SCOPED_TRACE(type);
        // Each round starts from 2012 (the round before left 2011 chosen).
        SaveSingleYear(client().RunTimeOptions().RTcdsRepOptYears(), QStringLiteral("2012"), &summ(), &rank());
        openHost(type == T::StressCnI ? ReportFamily::Stress : ReportFamily::Summary, type);
        auto* farm = page<TfrmRepOpts_FmCriteria>();
        ASSERT_TRUE(farm);
        // List equality checks the order as well as the names, and "Business Type" is expected
        // twice, at the third and the eleventh tab.
        EXPECT_EQ(shownTabs(farm),
                  QStringList({"Year", "Cost/Market", "Business Type", "Crop Acres", "Net Sales", "Profitability",
                               "Total Assets", "D to E Ratio", "Age of Operator", "Years Farming", "Business Type",
                               "Sepcial Sorts", "Summary Group", "Analysts"}));
        EXPECT_EQ(activeTab(farm), QStringLiteral("Year"));

        TDressCriteria* types = farm->ListDresser(QStringLiteral("TDressFarmType"));
        // The page reuses its farm type grid for these reports and binds it to the business type
        // list, so the dresser keeps its name while its data set and caption change. The
        // profitability and debt grids below are rebound in the same way.
        EXPECT_EQ(types->DataSet(), client().RunTimeOptions().RTcdsRepOptBusType());
        EXPECT_EQ(types->GetColumnByFieldName(QStringLiteral("Description"))->Caption,
                  QStringLiteral("Type of Business"));
        // Business types get twice the room of the other lists' texts.
        EXPECT_GT(types->GetColumnWidth(QStringLiteral("Description")),
                  farm->ListDresser(QStringLiteral("TDressCropAcres"))->GetColumnWidth(QStringLiteral("Description")));
        EXPECT_EQ(farm->ListDresser(QStringLiteral("TDressProfit"))->DataSet(),
                  client().RunTimeOptions().RTcdsRepOptCNI_NetRet());
        EXPECT_EQ(farm->ListDresser(QStringLiteral("TDressDebttoAsset"))->DataSet(),
                  client().RunTimeOptions().RTcdsRepOptCnI_DtoE());
        EXPECT_EQ(farm->ListDresser(QStringLiteral("TDressDebttoAsset"))
                      ->GetColumnByFieldName(QStringLiteral("Description"))
                      ->Caption,
                  QStringLiteral("Debt to Equity Ratio"));

        // 2012 holds two market-valued borrowers and one cost-valued.
        EXPECT_EQ(child<QComboBox>(farm, "cbxYear")->currentText(), QStringLiteral("2012"));
        EXPECT_EQ(child<QRadioButton>(farm, "rbMarket")->text(), QStringLiteral("Market - 2 Instances"));
        EXPECT_EQ(child<QRadioButton>(farm, "rbCost")->text(), QStringLiteral("Cost - 1 Instances"));
        EXPECT_EQ(farm->CostMarketIndex(), 1);

        // Another year relabels the choices and keeps the one made.
        choose(child<QComboBox>(farm, "cbxYear"), 1);
        EXPECT_EQ(child<QRadioButton>(farm, "rbMarket")->text(), QStringLiteral("Market - 0 Instances"));
        EXPECT_EQ(child<QRadioButton>(farm, "rbCost")->text(), QStringLiteral("Cost - 1 Instances"));
        EXPECT_EQ(farm->CostMarketIndex(), 1);
        EXPECT_TRUE(host->Modified());

        child<QRadioButton>(farm, "rbMarket")->click();
        // The radio click alone is not checked against the client: the valuation and the year are
        // read after SaveData, which carries the page's choices into the stored options.
        EXPECT_TRUE(host->SaveData(false));
        EXPECT_EQ(client().FCnI_MarketOrCost, 1);
        EXPECT_EQ(summ().iOneYearValue, 2011);
        // The click above stored 1. The second report type expects to open on cost again, so the
        // value is put back to 2 before the loop continues.
        client().FCnI_MarketOrCost = 2;
    }
}

TEST_F(CriteriaPagesTest, TheOneYearChoiceMarksItsRowWhenThePageIsLeft)
{
    writeFarms();
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Benchmark, T::BenchmarkFarm);
    auto* farm = page<TfrmRepOpts_FmCriteria>();
    ASSERT_TRUE(farm);
    TClientDataSet* years = client().RunTimeOptions().RTcdsRepOptYears();
    auto* combo = child<QComboBox>(farm, "cbxYear");
    // No year marked: the first year listed is shown, and leaving marks it.
    EXPECT_EQ(marksOf(years), QStringLiteral("x.."));
    EXPECT_EQ(combo->currentText(), QStringLiteral("2012"));
    h.SetModified(nullptr);
    // Showing 2012 did not touch the list. Only this save moves the mark from "x.." to ".x." and
    // copies the year into both option sets.
    EXPECT_TRUE(h.SaveData(false));
    EXPECT_EQ(marksOf(years), QStringLiteral(".x."));
    EXPECT_EQ(rank().iYear, 2012);
    EXPECT_EQ(summ().iOneYearValue, 2012);

    choose(combo, 1);
    EXPECT_TRUE(h.Modified());
    EXPECT_TRUE(h.SaveData(false));
    // Marking 2011 must also clear 2012, since a one-year report may keep just one marked row.
    EXPECT_EQ(marksOf(years), QStringLiteral("..x"));
    EXPECT_EQ(rank().iYear, 2011);
    // Shown again, the page offers the marked year.
    EXPECT_EQ(combo->currentText(), QStringLiteral("2011"));
}

TEST_F(CriteriaPagesTest, WithoutYearsLeavingThePageKeepsTheMarks)
{
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Benchmark, T::BenchmarkFarm);
    auto* farm = page<TfrmRepOpts_FmCriteria>();
    ASSERT_TRUE(farm);
    EXPECT_EQ(child<QComboBox>(farm, "cbxYear")->count(), 0);
    // The combo box is empty, so there is no year to store. The value 2010 is planted to show that
    // saving neither clears it nor replaces it.
    rank().iYear = 2010;
    h.SetModified(nullptr);
    EXPECT_TRUE(h.SaveData(false));
    EXPECT_EQ(marksOf(client().RunTimeOptions().RTcdsRepOptYears()), QStringLiteral("x"));
    EXPECT_EQ(rank().iYear, 2010);
}

TEST_F(CriteriaPagesTest, TheYearsListOfTheMarbelFarmReportIsLeftAlone)
{
    writeFarms();
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Marbel, T::Farm);
    auto* farm = page<TfrmRepOpts_FmCriteria>();
    ASSERT_TRUE(farm);
    EXPECT_EQ(activeTab(farm), QStringLiteral("Years"));
    EXPECT_FALSE(shownTabs(farm).contains(QStringLiteral("Year")));
    // The rows are marked in the order 3, 2 and both marks stay, while the first row loses its
    // own. This list allows several years, so the one-year step on saving must not reduce them to
    // one.
    clickMark(farm, "TDressYears", 3, true);
    clickMark(farm, "TDressYears", 2, true);
    EXPECT_EQ(marksOf(client().RunTimeOptions().RTcdsRepOptYears()), QStringLiteral(".xx"));
    EXPECT_TRUE(h.SaveData(false));
    EXPECT_EQ(marksOf(client().RunTimeOptions().RTcdsRepOptYears()), QStringLiteral(".xx"));
}

TEST_F(CriteriaPagesTest, ListMarksFollowTheirRulesAndMarkTheHostModified)
{
    writeFarms();
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Benchmark, T::BenchmarkFarm);
    auto* farm = page<TfrmRepOpts_FmCriteria>();
    ASSERT_TRUE(farm);
    TClientDataSet* types = client().RunTimeOptions().RTcdsRepOptFmType();
    ASSERT_GE(types->RecordCount(), 3);
    // One dot for each row but the first. With three rows this is "..", so ".x" plus the string
    // without its first dot gives ".x.", and "x" plus the whole string gives "x..".
    const QString none = QString(types->RecordCount() - 1, u'.');

    clickMark(farm, "TDressFarmType", 2, true);
    // Marking row 2 takes the mark away from row 1, which stands for the unrestricted list.
    EXPECT_EQ(marksOf(types), QStringLiteral(".x") + none.mid(1));
    EXPECT_TRUE(h.Modified());
    EXPECT_TRUE(farm->ListDresser(QStringLiteral("TDressFarmType"))->DataModified());
    clickMark(farm, "TDressFarmType", 2, false);
    // Clearing the last mark does not leave the list empty: the mark goes back to the first row.
    EXPECT_EQ(marksOf(types), QStringLiteral("x") + none);

    // Analysts: the cursor stays on the row the user changed.
    TClientDataSet* analysts = client().RunTimeOptions().RTcdsRepOptAnalysts();
    EXPECT_EQ(marksOf(analysts), QStringLiteral("x.."));
    clickMark(farm, "TDressAnalyst", 3, true);
    EXPECT_EQ(marksOf(analysts), QStringLiteral("..x"));
    // Applying the rule has to visit row 1 to clear its mark, so the record number is checked to
    // make sure the cursor came back to row 3.
    EXPECT_EQ(analysts->RecNo(), 3);

    // Special sorts: include and exclude marks stand on their own.
    TClientDataSet* sorts = client().RunTimeOptions().RTcdsRepOptFmSpSorts();
    ASSERT_GE(sorts->RecordCount(), 2);
    // Row 1 receives both marks and row 2 only the include mark. The result "xx" and "x." shows
    // that neither column clears the other and that several rows may be included.
    clickMark(farm, "TDressSpecialSorts", 1, true, "Include_Checked");
    clickMark(farm, "TDressSpecialSorts", 1, true, "Exclude_Checked");
    clickMark(farm, "TDressSpecialSorts", 2, true, "Include_Checked");
    EXPECT_TRUE(marksOf(sorts, "Include_Checked").startsWith(QStringLiteral("xx")));
    EXPECT_TRUE(marksOf(sorts, "Exclude_Checked").startsWith(QStringLiteral("x.")));
}

TEST_F(CriteriaPagesTest, DefaultItemsResetTheListsButNotTheYearOrTheValuation)
{
    writeFarms();
    open();
    client().FCnI_MarketOrCost = 1;
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Stress, T::StressCnI);
    auto* farm = page<TfrmRepOpts_FmCriteria>();
    ASSERT_TRUE(farm);
    choose(child<QComboBox>(farm, "cbxYear"), 1);
    clickMark(farm, "TDressFarmType", 2, true);
    clickMark(farm, "TDressCropAcres", 2, true);
    clickMark(farm, "TDressSpecialSorts", 1, true, "Exclude_Checked");
    // Saving first marks the 2011 row and leaves the host unmodified, so the change reported after
    // the button click can come only from the button.
    EXPECT_TRUE(h.SaveData(false));
    EXPECT_FALSE(h.Modified());

    child<QPushButton>(farm, "btnDefaultOptions")->click();
    EXPECT_TRUE(h.Modified());
    EXPECT_TRUE(marksOf(client().RunTimeOptions().RTcdsRepOptBusType()).startsWith(QStringLiteral("x.")));
    // The part after the first character is searched separately, which proves that the mark on row
    // 2 is gone and that no other row was marked in its place.
    EXPECT_FALSE(marksOf(client().RunTimeOptions().RTcdsRepOptBusType()).mid(1).contains(u'x'));
    EXPECT_FALSE(marksOf(client().RunTimeOptions().RTcdsRepOptFmAcres()).mid(1).contains(u'x'));
    EXPECT_FALSE(marksOf(client().RunTimeOptions().RTcdsRepOptFmSpSorts(), "Exclude_Checked").contains(u'x'));
    EXPECT_EQ(child<QComboBox>(farm, "cbxYear")->currentText(), QStringLiteral("2011"));
    EXPECT_EQ(marksOf(client().RunTimeOptions().RTcdsRepOptYears()), QStringLiteral("..x"));
    EXPECT_EQ(farm->CostMarketIndex(), 0);
    // A second save makes sure that the reset did not leave a different valuation waiting on the
    // page to be written later.
    EXPECT_TRUE(h.SaveData(false));
    EXPECT_EQ(client().FCnI_MarketOrCost, 1);
}

TEST_F(CriteriaPagesTest, QuorvaneShowsItsFewerFarmListsAndBranches)
{
    writeFarms();
    openHost(ReportFamily::Stress, T::StressFarm, false);
    // The Quorvane stress host starts with the data source.
    ASSERT_TRUE(page<TfrmRepOpts_DataSource>());
    // The farm page is second in this host's guide, so the test moves on from the data source
    // before asking for it.
    host->MoveToFormInGuide(1);
    auto* farm = page<TfrmRepOpts_FmCriteria>();
    ASSERT_TRUE(farm);
    EXPECT_EQ(shownTabs(farm),
              QStringList(
                  {"Year", "Farm Type", "Gross Income", "Profitability", "Total Assets", "D to A Ratio", "Branches"}));
    // The numbers are compared as a set, so their order does not matter, but one too many or too
    // few fails the test.
    EXPECT_EQ(farm->GetMenuDisabled(), QSet<int>({1, 3, 4, 31, 35, 40, 50, 51, 52, 60, 61, 62}));
    EXPECT_TRUE(farm->GetMenuEnabled().isEmpty());
}

TEST_F(CriteriaPagesTest, TheDataSourceOffersTheDatabasesKindsAndFiltersTheYears)
{
    writeFarms();
    // The second value gives this farm year data source 5, the code that choosing projections
    // stores below. It is the only such year, which makes the filtered list easy to recognise.
    fixture.addFarmYear({2013, 5});
    open();
    client().FCurrRepDataSource = 7; // a kind the page does not offer
    summ().bShowAverageCol = false;
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Summary, T::Farm);
    auto* source = page<TfrmRepOpts_DataSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Choices().Texts(),
              QStringList({"Analysis (Sorvik/Schedule F)", "Projections (Trenvo/Annual Plan)", "C & I Analysis"}));
    EXPECT_EQ(source->GetMainControl()->objectName(), QStringLiteral("rgSourceOfData"));
    // Nothing chosen: the page cannot be left.
    EXPECT_EQ(source->SelectedIndex(), -1);
    EXPECT_FALSE(source->BeforeCloseQuery());
    // The page refuses to close without a choice, so the move has no effect and the same page
    // object must still be current.
    h.MoveToFormInGuide(1);
    EXPECT_EQ(page<TfrmRepOpts_DataSource>(), source);

    // Choosing projections offers their years on the next page at once.
    source->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_TRUE(h.Modified());
    h.MoveToFormInGuide(1);
    auto* farm = page<TfrmRepOpts_FmCriteria>();
    ASSERT_TRUE(farm);
    EXPECT_EQ(client().FCurrRepDataSource, 5);
    // The analysis years 2012 and 2011 are gone. The leading row with year 0 stays in the list
    // beside 2013.
    EXPECT_EQ(columnOf(client().RunTimeOptions().RTcdsRepOptYears(), "Year"), QStringList({"0", "2013"}));
    // Leaving the data source kept the option set's average column choice.
    EXPECT_FALSE(summ().bShowAverageCol);
}

TEST_F(CriteriaPagesTest, ADatabaseOfAnalysesOnlyOffersOneSource)
{
    fixture.addFarmYear({2012});
    open();
    client().FCurrRepDataSource = 0;
    openHost(ReportFamily::Summary, T::Farm);
    auto* source = page<TfrmRepOpts_DataSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Choices().items.size(), 1u);
    // Here the stored code 0 ends up on the only button, so the page can be left at once, whereas
    // the unknown code 7 in the test above left nothing selected.
    EXPECT_EQ(source->SelectedIndex(), 0);
    EXPECT_TRUE(source->BeforeCloseQuery());
}

TEST_F(CriteriaPagesTest, ThePagesChoicesComeBackThroughTheSavedOptions)
{
    writeFarms();
    open();
    summ().iReportType = T::BenchmarkFarm;
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Benchmark, T::BenchmarkFarm);
    auto* farm = page<TfrmRepOpts_FmCriteria>();
    ASSERT_TRUE(farm);
    choose(child<QComboBox>(farm, "cbxYear"), 1);
    clickMark(farm, "TDressFarmType", 3, true);
    clickMark(farm, "TDressAnalyst", 2, true);
    clickMark(farm, "TDressSpecialSorts", 2, true, "Include_Checked");
    // The chosen year reaches the years list only on saving, so this has to come before the marks
    // are copied for comparison.
    EXPECT_TRUE(h.SaveData(false));
    const QString years = marksOf(client().RunTimeOptions().RTcdsRepOptYears());
    const QString types = marksOf(client().RunTimeOptions().RTcdsRepOptFmType());
    const QString analysts = marksOf(client().RunTimeOptions().RTcdsRepOptAnalysts());
    const QString sorts = marksOf(client().RunTimeOptions().RTcdsRepOptFmSpSorts(), "Include_Checked");

    // The marks live in the run-time lists, while SaveSummRepOptions is given the summary options.
    // The pull must therefore run first, or the set would be saved without the choices just made.
    client().SelectionLists().PullSummOptsFromRTcdsItems();
    // The description is the name under which the set is found again: the object loaded below is
    // created with the same text.
    summ().sReportDesc = QStringLiteral("Round trip");
    client().SavedOptions().SaveSummRepOptions(summ());
    // The host goes before the rescan resets the lists that its pages show. The farm pointer
    // belongs to that host and is not used again until it is assigned anew.
    host.reset();
    database->ScanDatabaseForStuff(); // every mark back to its default
    TSummRepOpts loaded(QStringLiteral("Round trip"));
    bool exists = false;
    client().SavedOptions().LoadSummRepOptions(loaded, exists);
    ASSERT_TRUE(exists);
    // The saved set does not carry its report type: the host gives it.
    loaded.iReportType = T::BenchmarkFarm;
    client().RunTimeOptions().CurrSummRepOptions() = loaded;
    // The push takes the current summary options, so it follows the assignment above. It also
    // precedes openHost, because the page picks its year from the marked row when it is shown.
    client().SelectionLists().PushSummOptsIntoRTcdsItems();

    openHost(ReportFamily::Benchmark, T::BenchmarkFarm);
    farm = page<TfrmRepOpts_FmCriteria>();
    ASSERT_TRUE(farm);
    EXPECT_EQ(child<QComboBox>(farm, "cbxYear")->currentText(), QStringLiteral("2011"));
    // The rescan had put the marks back to their defaults, so matching the copies taken earlier
    // shows that they came from the saved set.
    EXPECT_EQ(marksOf(client().RunTimeOptions().RTcdsRepOptYears()), years);
    EXPECT_EQ(marksOf(client().RunTimeOptions().RTcdsRepOptFmType()), types);
    EXPECT_EQ(marksOf(client().RunTimeOptions().RTcdsRepOptAnalysts()), analysts);
    EXPECT_EQ(marksOf(client().RunTimeOptions().RTcdsRepOptFmSpSorts(), "Include_Checked"), sorts);
}
