// The crop, livestock, market-channel and value-added criteria pages in
// their hosts: the enterprise and previous-crop choices, the group-tenure
// box, the reporting unit that must be chosen, and "Default Items".
#include <QCheckBox>
#include <QPushButton>

#include "rankingdb/client/report_option_codes.h"
#include "reporting/criteria/frm_rep_opts_cp_criteria.h"
#include "reporting/criteria/frm_rep_opts_ent_criteria.h"
#include "reporting/criteria/frm_rep_opts_lv_criteria.h"
#include "reporting/criteria/tests/criteria_pages_fixture.h"

namespace T = ReportTypeCode;

// The stored choice is spoiled before the host opens, because the page settles its enterprise
// choice and tenure grouping while it is being opened. Setting these values after openHost would
// leave nothing for the checks to see.
TEST_F(CriteriaPagesTest, AMissingCropIsReplacedByTheFirstAndThePageCountsAsChanged)
{
    writeFarms();
    open();
    rank().iEntHistCode = 999;
    summ().bGroupTenures = false;
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Benchmark, T::BenchmarkCrop);
    auto* crop = page<TfrmRepOpts_CpCriteria>();
    ASSERT_TRUE(crop);
    TClientDataSet* crops = client().ItemLists().RTcdsCrops();
    // FieldByName reads the current record, so the cursor is put on the first row before the
    // stored code and organic flag are compared with it.
    crops->First();
    EXPECT_EQ(child<QComboBox>(crop, "cbxEnterprise")->currentIndex(), 0);
    EXPECT_EQ(rank().iEntHistCode, crops->FieldByName(QStringLiteral("iHistoricCode"))->AsInteger());
    EXPECT_EQ(rank().bIsOrganic, crops->FieldByName(QStringLiteral("bIsOrganic"))->AsBoolean());
    // Replacing 999 changed the stored options without any user action, and the host has to report
    // that as a change.
    EXPECT_TRUE(h.Modified());
    EXPECT_EQ(activeTab(crop), QStringLiteral("Year"));
    EXPECT_FALSE(shownTabs(crop).contains(QStringLiteral("Previous Crop")));

    // The benchmark always groups the tenure types.
    auto* group = child<QCheckBox>(crop, "chkbxGroupTenure");
    // The flag was set to false above, so a checked box together with a true flag shows that the
    // page overwrote the stored value and did not merely draw the box differently.
    EXPECT_TRUE(group->isChecked());
    EXPECT_FALSE(group->isEnabled());
    EXPECT_TRUE(summ().bGroupTenures);

    // Choosing the organic corn stores that row.
    const int organic = crop->Crops().Texts().size() > 1 ? 1 : 0;
    // Row 1 is used when the list holds at least two crops and row 0 otherwise, which keeps the
    // index within a one-row list.
    choose(child<QComboBox>(crop, "cbxEnterprise"), organic);
    EXPECT_EQ(rank().iEntHistCode, crop->Crops().At(organic)->historicCode);
    EXPECT_EQ(rank().bIsOrganic, crop->Crops().At(organic)->organic);
}

TEST_F(CriteriaPagesTest, WithoutCropsTheChoiceBecomesNone)
{
    fixture.addFarmYear({2012});
    open();
    // A nonzero code is stored first, so the 0 expected below can only come from the page clearing
    // a choice that the empty list cannot offer.
    rank().iEntHistCode = 125;
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Grid, T::GridCrop);
    auto* crop = page<TfrmRepOpts_CpCriteria>();
    ASSERT_TRUE(crop);
    EXPECT_EQ(child<QComboBox>(crop, "cbxEnterprise")->count(), 0);
    EXPECT_EQ(rank().iEntHistCode, 0);
    EXPECT_TRUE(h.Modified());
}

TEST_F(CriteriaPagesTest, TheMarbelCropReportChoosesAPreviousCropAndItsOwnTenureGrouping)
{
    writeFarms();
    open();
    summ().iPrevCropCode = 0;
    summ().bGroupTenures = false;
    // The (hidden) enterprise choice names a crop of the list, so opening
    // changes nothing.
    rank().iEntHistCode = 125;
    // Each crop row carries a code and an organic flag, so both are set to make the stored choice
    // match a row.
    rank().bIsOrganic = false;
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Marbel, T::Crop);
    auto* crop = page<TfrmRepOpts_CpCriteria>();
    ASSERT_TRUE(crop);
    EXPECT_FALSE(h.Modified());
    EXPECT_EQ(activeTab(crop), QStringLiteral("Years"));
    EXPECT_FALSE(shownTabs(crop).contains(QStringLiteral("Enterprise")));
    auto* previous = child<QComboBox>(crop, "cbxPrevCrop");
    // Two entries are expected: the "None Selected" line at index 0 and one crop, code 125, at
    // index 1. Index 0 is stored as code 0, which is why the stored 0 opens on it.
    ASSERT_EQ(previous->count(), 2);
    EXPECT_EQ(previous->itemText(0), QStringLiteral("None Selected"));
    EXPECT_EQ(previous->currentIndex(), 0);
    choose(previous, 1);
    EXPECT_EQ(summ().iPrevCropCode, 125);
    // Going back to the first entry must write 0 again; otherwise the earlier 125 would stay in
    // the options.
    choose(previous, 0);
    EXPECT_EQ(summ().iPrevCropCode, 0);

    auto* group = child<QCheckBox>(crop, "chkbxGroupTenure");
    EXPECT_TRUE(group->isEnabled());
    EXPECT_FALSE(group->isChecked());
    // The box starts from the stored false here and is free to change, unlike in the benchmark, so
    // one click has to reach the summary options.
    group->click();
    EXPECT_TRUE(summ().bGroupTenures);
}

TEST_F(CriteriaPagesTest, CropDefaultItemsMarkTheirRowsByPosition)
{
    writeFarms();
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Grid, T::GridCrop);
    auto* crop = page<TfrmRepOpts_CpCriteria>();
    ASSERT_TRUE(crop);
    TdmVelmorDbClient& c = client();
    // The checks below look at the fifth practice row and at the third and fourth transition rows,
    // so shorter lists stop the test here.
    ASSERT_GE(c.RunTimeOptions().RTcdsRepOptCpPractice()->RecordCount(), 5);
    ASSERT_GE(c.RunTimeOptions().RTcdsRepOptCpOrgTran()->RecordCount(), 4);
    // Marks are put where the defaults have none, so the button has something to undo: tillage
    // must go from row 2 back to row 1, and the special sort must lose its include mark.
    clickMark(crop, "TDressTillage", 2, true);
    clickMark(crop, "TDressSpSorts", 1, true, "Include_Checked");
    child<QPushButton>(crop, "btnDefaultOptions")->click();
    EXPECT_TRUE(h.Modified());
    // The prefix and the count work together: ".x" places a mark on row 2, and a count of one
    // rules out further marks below it.
    EXPECT_TRUE(marksOf(c.RunTimeOptions().RTcdsRepOptCpTenure()).startsWith(QStringLiteral(".x")));
    EXPECT_EQ(marksOf(c.RunTimeOptions().RTcdsRepOptCpTenure()).count(u'x'), 1);
    EXPECT_EQ(marksOf(c.RunTimeOptions().RTcdsRepOptCpPractice()).indexOf(u'x'), 4);
    EXPECT_EQ(marksOf(c.RunTimeOptions().RTcdsRepOptCpPractice()).count(u'x'), 1);
    EXPECT_TRUE(marksOf(c.RunTimeOptions().RTcdsRepOptCpOrgTran()).startsWith(QStringLiteral("..xx")));
    EXPECT_EQ(marksOf(c.RunTimeOptions().RTcdsRepOptCpTillage()).count(u'x'), 1);
    EXPECT_TRUE(marksOf(c.RunTimeOptions().RTcdsRepOptCpTillage()).startsWith(u'x'));
    EXPECT_FALSE(marksOf(c.RunTimeOptions().RTcdsRepOptCpSpSorts(), "Include_Checked").contains(u'x'));
}

TEST_F(CriteriaPagesTest, TheLivestockGridNeedsOneReportingUnit)
{
    writeFarms();
    open();
    rank().iEntHistCode = 2420;
    rank().iLvstContractCode = -1;
    rank().iLvstDivCode = 0;
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Grid, T::GridLivestock);
    auto* herd = page<TfrmRepOpts_LvCriteria>();
    ASSERT_TRUE(herd);
    // The code and the contract code -1 together name a listed herd, so opening keeps the choice
    // and reports no change.
    EXPECT_FALSE(h.Modified());
    EXPECT_EQ(herd->Enterprises().selected, child<QComboBox>(herd, "cbxEnterprise")->currentIndex());
    TClientDataSet* units = client().RunTimeOptions().RTcdsRepOptLvRepUnit();
    ASSERT_EQ(units->RecordCount(), 2);
    // The rows are unchecked on the data set itself to reach a state with no unit at all. Clearing
    // the last mark through the grid does not lead there, as the end of this test shows.
    for (int row : {1, 2})
        SetRowChecked(units, row, false);

    EXPECT_FALSE(herd->BeforeCloseQuery());
    EXPECT_EQ(hostMessages.texts(), QStringList({"NOTE: You must select a Livestock Unit"}));

    // The units exclude each other on the grid.
    clickMark(herd, "TDressRepUnit", 1, true);
    clickMark(herd, "TDressRepUnit", 2, true);
    EXPECT_EQ(marksOf(units), QStringLiteral(".x"));
    clickMark(herd, "TDressRepUnit", 1, true);
    EXPECT_EQ(marksOf(units), QStringLiteral("x."));
    // BeforeCloseQuery does more than allow leaving: it also stores the marked unit, so row 1
    // turns the divisor code from 0 into 1.
    EXPECT_TRUE(herd->BeforeCloseQuery());
    EXPECT_EQ(rank().iLvstDivCode, 1);
    // With "x." on the grid, clearing row 1 still lets the page close and stores 2, so the choice
    // has passed to the other unit.
    clickMark(herd, "TDressRepUnit", 1, false);
    EXPECT_TRUE(herd->BeforeCloseQuery());
    EXPECT_EQ(rank().iLvstDivCode, 2);
}

TEST_F(CriteriaPagesTest, TheMarbelLivestockReportTakesBothUnitsAndKeepsItsDivisor)
{
    writeFarms();
    open();
    // The value 7 matches neither code that the grid report stores for its two units, so finding
    // it unchanged proves that closing this page writes no divisor.
    rank().iLvstDivCode = 7;
    openHost(ReportFamily::Marbel, T::Livestock);
    auto* herd = page<TfrmRepOpts_LvCriteria>();
    ASSERT_TRUE(herd);
    EXPECT_EQ(activeTab(herd), QStringLiteral("Years"));
    clickMark(herd, "TDressRepUnit", 1, true);
    clickMark(herd, "TDressRepUnit", 2, true);
    EXPECT_EQ(marksOf(client().RunTimeOptions().RTcdsRepOptLvRepUnit()), QStringLiteral("xx"));
    EXPECT_TRUE(herd->BeforeCloseQuery());
    EXPECT_EQ(rank().iLvstDivCode, 7);
}

TEST_F(CriteriaPagesTest, AMissingHerdIsReplacedByTheFirstWithItsContractCode)
{
    writeFarms();
    open();
    rank().iEntHistCode = 2140;
    rank().iLvstContractCode = 0; // the herd is kept under contract code 1
    TfrmCriteriaTestHost& h = openHost(ReportFamily::Benchmark, T::BenchmarkLivestock);
    auto* herd = page<TfrmRepOpts_LvCriteria>();
    ASSERT_TRUE(herd);
    const EnterpriseItem* first = herd->Enterprises().At(0);
    ASSERT_TRUE(first);
    // A herd is matched by code and contract code together. 2140 with contract code 0 therefore
    // counts as absent, and both values are replaced from the same first row.
    EXPECT_EQ(rank().iEntHistCode, first->historicCode);
    EXPECT_EQ(rank().iLvstContractCode, first->contractCode);
    EXPECT_TRUE(h.Modified());
    // The size groups' caption follows the enterprise.
    EXPECT_EQ(shownTabs(herd).at(4), client().FLvstEntSizeTitle);
}

TEST_F(CriteriaPagesTest, LivestockDefaultItemsTakeTheProductionUnitAndTheSecondSharedRow)
{
    writeFarms();
    openHost(ReportFamily::Grid, T::GridLivestock);
    auto* herd = page<TfrmRepOpts_LvCriteria>();
    ASSERT_TRUE(herd);
    TdmVelmorDbClient& c = client();
    ASSERT_GE(c.RunTimeOptions().RTcdsRepOptLvShared()->RecordCount(), 2);
    // Each click picks a row other than the default one: unit 1 against 2, shared row 1 against 2,
    // gender row 2 against 1. A button that did nothing would fail all three checks.
    clickMark(herd, "TDressRepUnit", 1, true);
    clickMark(herd, "TDressShared", 1, true);
    clickMark(herd, "TDressGender", 2, true);
    child<QPushButton>(herd, "btnDefaultOptions")->click();
    EXPECT_EQ(marksOf(c.RunTimeOptions().RTcdsRepOptLvRepUnit()), QStringLiteral(".x"));
    EXPECT_EQ(marksOf(c.RunTimeOptions().RTcdsRepOptLvShared()).indexOf(u'x'), 1);
    EXPECT_EQ(marksOf(c.RunTimeOptions().RTcdsRepOptLvShared()).count(u'x'), 1);
    EXPECT_TRUE(marksOf(c.RunTimeOptions().RTcdsRepOptLvGender()).startsWith(u'x'));
    EXPECT_EQ(marksOf(c.RunTimeOptions().RTcdsRepOptLvGender()).count(u'x'), 1);

    // Unchecking the last shared row checks row 2 again.
    clickMark(herd, "TDressShared", 2, false);
    EXPECT_EQ(marksOf(c.RunTimeOptions().RTcdsRepOptLvShared()).indexOf(u'x'), 1);
}

TEST_F(CriteriaPagesTest, MarketChannelAndValueAddedPagesByEdition)
{
    writeFarms();
    open();
    for (bool velmor : {true, false}) {
        SCOPED_TRACE(velmor);
        // The value-added half of each round leaves code 10 and a cleared organic flag behind, so
        // the starting values are set again for the second edition.
        rank().iEntHistCode = 20;
        rank().iLvstContractCode = -1;
        rank().bIsOrganic = true;
        TfrmCriteriaTestHost& h = openHost(ReportFamily::Grid, T::GridMarketChannel, velmor);
        auto* channel = page<TfrmRepOpts_McCriteria>();
        ASSERT_TRUE(channel);
        EXPECT_EQ(shownTabs(channel),
                  velmor ? QStringList({"Year", "Enterprise", "Summary Group", "Analysts"})
                         : QStringList({"Year", "Enterprise", "Summary Group"}));
        EXPECT_EQ(channel->Enterprises().At(child<QComboBox>(channel, "cbxEnterprise")->currentIndex())->historicCode,
                  20);
        EXPECT_FALSE(h.Modified());

        openHost(ReportFamily::Grid, T::GridValueAdded, velmor);
        auto* added = page<TfrmRepOpts_VaCriteria>();
        ASSERT_TRUE(added);
        // Value added: the saved code 20 is gone, the first enterprise is
        // stored, and never as organic.
        EXPECT_EQ(rank().iEntHistCode, 10);
        EXPECT_FALSE(rank().bIsOrganic);
        // The reference h was bound to the market-channel host, so the fixture's current host is
        // asked here.
        EXPECT_TRUE(host->Modified());
        EXPECT_EQ(shownTabs(added).size(), velmor ? 4 : 3);
    }
}
