// The grid option sets and option-page rules: kinds by edition, the open
// test, a kind's first-time defaults, the round trip of a stored set, and
// the display page's sort and highlight mapping.
#include <gtest/gtest.h>

#include "reports/grid/grid_rep_options.h"
#include "reports/grid/tests/grid_test_base.h"

namespace {

// Checks how grid options map between what the user sees and what is stored. The first two tests
// need no database: they compare the grid kinds, the type behind each stored name, and the display
// choice against the fields of a TRankRepOpts. The last one writes farm-years, opens the database,
// and loads, saves and reloads an option set. There the rank options in memory are shared by all
// steps, so each step starts from what the one before left.
TEST(GridRepOptions, KindsAndOptionSets)
{
    QStringList captions;
    for (const GridKind& kind : ListedGridKinds(true))
        captions << kind.caption;
    // List equality compares element by element, so the order of the kinds is checked as well as
    // their captions.
    EXPECT_EQ(captions,
              (QStringList{"Farm", "Crop", "Livestock", "Crop Prices", "Feed Fed", "Market Channel", "Value Added"}));
    ASSERT_EQ(ListedGridKinds(false).size(), 1);
    EXPECT_EQ(ListedGridKinds(false).first().caption, QStringLiteral("Farm"));
    // A name that fits no grid kind gives 0, the type that GridOpenRefusal answers with "Unable to
    // run this report."
    const struct
    {
        const char* id;
        int type;
    } ids[] = {{"LAST - FM RANK LIST", 12}, {"LAST - CROP PRICE LIST", 16}, {"LAST - MC RANK LIST", 111},
               {"LAST - BS RANK LIST", 11}, {"LAST - MULTI GRID", 18},      {"LAST - CnI RANK LIST", 19},
               {"LAST - XX RANK LIST", 0}};
    for (const auto& c : ids)
        EXPECT_EQ(GridReportTypeOfUniqueId(QString::fromUtf8(c.id)), c.type) << c.id;
}

TEST(GridRepOptions, DisplayPageMapping)
{
    TRankRepOpts rank(QStringLiteral("LAST - FM RANK LIST"));
    rank.CreateVariableList();
    auto var = std::make_unique<TReportVarRec>();
    var->HistoricCode = 1702;
    // The list takes ownership of the record; measure only borrows it and is valid while rank
    // keeps the list.
    const TReportVarRec* measure = rank.slVariableList->AddObject(QStringLiteral("Current Ratio"), std::move(var));
    // OneColumn without a measure is stored like Unsorted (3), and Unsorted ignores a measure it
    // is given.
    const struct
    {
        GridSortChoice sort;
        const TReportVarRec* measure;
        int method;
        int code;
    } sorts[] = {{GridSortChoice::AllColumns, nullptr, 1, 0},
                 {GridSortChoice::OneColumn, measure, 2, 1702},
                 {GridSortChoice::OneColumn, nullptr, 3, 0},
                 {GridSortChoice::Unsorted, measure, 3, 0}};
    // All rows store into the same rank, so the third row also shows that the 1702 left by the
    // second is reset to 0.
    for (const auto& c : sorts) {
        GridDisplayChoice choice;
        choice.sort = c.sort;
        choice.sortMeasure = c.measure;
        StoreGridDisplayChoice(choice, rank);
        EXPECT_EQ(rank.iSortMethod, c.method);
        EXPECT_EQ(rank.iSortHistcode, c.code);
    }
    // 0 is none of the methods stored above (1, 2, 3), yet it must still read back as Unsorted.
    rank.iSortMethod = 0;
    EXPECT_EQ(GridDisplayChoiceOf(rank).sort, GridSortChoice::Unsorted);

    // A stored separate-matrix highlight (1) reopens as none and saves 0.
    rank.iHLightCode = 1;
    GridDisplayChoice choice = GridDisplayChoiceOf(rank);
    EXPECT_FALSE(choice.highlightOne);
    StoreGridDisplayChoice(choice, rank);
    EXPECT_EQ(rank.iHLightCode, 0);

    TFarmToLightRec farm{QStringLiteral("17"), QStringLiteral("{K}"), QString(), QString(), 0, QString()};
    choice.highlightOne = true;
    // The choice holds only the address of farm, so farm must live until the choice has been
    // stored.
    choice.farm = &farm;
    choice.percent = 50; // the split accepts up to 49
    StoreGridDisplayChoice(choice, rank);
    EXPECT_EQ(rank.iHLightCode, 2);
    EXPECT_EQ(rank.sHLightMarbelID, QStringLiteral("{K}"));
    EXPECT_EQ(rank.sHLightFarmID, QStringLiteral("17"));
    EXPECT_TRUE(rank.sHLightFarmName.isEmpty());
    EXPECT_EQ(rank.iPercentage, 49);
}

class GridOptionSetTest : public GridReportTest
{ };

TEST_F(GridOptionSetTest, OpenTestDefaultsAndRoundTrip)
{
    fixture.addFarmYear({2012});
    fixture.addFarmYear({2011});
    open();
    // The flags are set by hand, whatever the rows say: cash flows alone open the farm grid, while
    // the crop grid also needs the analysis flag.
    client().DbHasAnalysis = false;
    client().DbHasCashFlows = true;
    EXPECT_TRUE(GridOpenRefusal(ReportTypeCode::GridFarm, client()).isEmpty());
    EXPECT_EQ(GridOpenRefusal(ReportTypeCode::GridCrop, client()),
              QStringLiteral("You need clients with Ag Enterprise Analysis data to run this type of report."));
    client().DbHasCashFlows = false;
    EXPECT_EQ(GridOpenRefusal(ReportTypeCode::GridFarm, client()),
              QStringLiteral("You need clients with Agricultural data to run this type of report."));
    EXPECT_EQ(GridOpenRefusal(0, client()), QStringLiteral("Unable to run this report."));

    // The test has saved no set yet, so this load must fill in the defaults.
    LoadGridReportOptions(*database, ReportTypeCode::GridFarm);
    EXPECT_EQ(rank().sReportDesc, QStringLiteral("LAST - FM RANK LIST"));
    EXPECT_EQ(rank().iSortMethod, 1);
    EXPECT_EQ(rank().iHLightCode, 0);
    EXPECT_FALSE(rank().bShowPercent);
    EXPECT_TRUE(rank().bDropZeroCols);
    EXPECT_FALSE(rank().sReportItems.endsWith(u','));
    ASSERT_FALSE(rank().tlGridVarList->isEmpty());
    for (const TReportVarRec* var : *rank().tlGridVarList)
        EXPECT_TRUE(var->DefaultItem) << var->HistoricCode;

    // The user picks two measures and sorts by one; reopening restores them.
    const int sortCode = rank().tlGridVarList->first()->HistoricCode;
    // Code and type are copied out as numbers because the reload below fills the measure list
    // anew.
    const int sortType = rank().tlGridVarList->first()->DataType;
    // The items are pairs of historic code and data type; 99999 with type 0 is a pair the
    // catalogue does not have.
    rank().sReportItems = QStringLiteral("%1,%2,99999,0,").arg(sortCode).arg(sortType);
    rank().iSortMethod = 2;
    rank().iSortHistcode = sortCode;
    SaveGridReportOptions(*database, ReportTypeCode::GridFarm);
    // Changing the options in memory after the save means the values checked below must come from
    // the stored set.
    rank().iSortMethod = 1;
    rank().sReportItems.clear();
    LoadGridReportOptions(*database, ReportTypeCode::GridFarm);
    EXPECT_EQ(rank().iSortMethod, 2);
    EXPECT_EQ(rank().iSortHistcode, sortCode);
    ASSERT_EQ(rank().tlGridVarList->size(), 1); // 99999 is no longer offered
    EXPECT_EQ(rank().tlGridVarList->first()->HistoricCode, rank().iSortHistcode);
}

} // namespace
