// The report criteria pushed into the run-time option datasets of an open
// database and pulled back out, by report type: farm reports with their
// livestock lists and report column, crop reports setting the field types
// of the ranking options, stress reports with their stress columns and the
// commercial lists, one-year Marbel reports, and stored lists that cannot
// be read.
#include "rankingdb/tests/run_time_test_environment.h"

#include "platform/text/delphi_text.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_texts.h"

namespace {

// The spelling in capitals matters: one test pushes a key in lower case and expects this form back
// from the dataset.
const QString kNorthValley = QStringLiteral("{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}");
const QString kRiverBend = QStringLiteral("{1F6B9A3C-D842-4E17-B5A0-9C3E2F81D621}");

// The farm-years go in before the database is opened, so that the lists of years, counties,
// analysts and groups have rows to tick. The tests then share one cycle: fill the options, push
// them into the datasets, look at the ticks, and pull them back into the same options object.
class PushPullSelectionsTest : public RunTimeDatasetsTestBase
{
protected:
    void SetUp() override
    {
        // State 27 and county 53 appear in the lists as the combined code 27053. Analyst names
        // contain commas on purpose, since a plain comma-separated list could not hold them.
        fixture.addFarmYear({2012, 0, 27, 53, kRiverBend, QStringLiteral("O'Brien, Pat")});
        fixture.addFarmYear({2011, 0, 27, 53, kNorthValley, QStringLiteral("Reyes, Dana")});
        fixture.addFarmYear({2010, 0, 19, 169, kNorthValley, QStringLiteral("Okafor")});
        c = &open();
        // Points at the client's own current options, not at a copy: what a test sets here is what
        // the push reads, and the pull writes its results to the same place.
        options = &c->RunTimeOptions().CurrSummRepOptions();
    }

    // The key of a dataset's row at that position (1 is the first).
    static QString keyAt(TDataSet* data, const char* field, int position)
    {
        data->First();
        // Position 1 moves by 0 and stays on the first row. The dataset's cursor is left on the
        // row found.
        data->MoveBy(position - 1);
        return data->FieldByName(QLatin1String(field))->AsString();
    }

    static QStringList tickedKeys(TDataSet* data, const char* field, const char* check = "Checked")
    {
        QStringList keys;
        // The keys come out in the dataset's row order, not in the order of the pushed list. Lists
        // with two check columns, such as the special sorts, need the column named in the last
        // argument.
        for (data->First(); !data->Eof(); data->Next()) {
            if (data->FieldByName(QLatin1String(check))->AsBoolean())
                keys << data->FieldByName(QLatin1String(field))->AsString();
        }
        return keys;
    }

    TdmVelmorDbClient* c = nullptr;
    TSummRepOpts* options = nullptr;
};

} // namespace

TEST_F(PushPullSelectionsTest, AFarmReportsCriteriaTickTheirListsAndComeBackUnchanged)
{
    // Keys are taken from the datasets instead of being written out, so the test does not depend
    // on particular codes in these lists.
    const QString netGroup = keyAt(c->RunTimeOptions().RTcdsRepOptFmNetRet(), "GroupCode", 3);
    const QString lvstNetGroup = keyAt(c->RunTimeOptions().RTcdsRepOptLvNetRet(), "GroupCode", 2);
    const QString sort = keyAt(c->RunTimeOptions().RTcdsRepOptFmSpSorts(), "HistoricCode", 2);
    const int column = keyAt(c->RunTimeOptions().RTcdsRepOptFmCols(), "CategoryID", 3).toInt();
    options->iReportType = ReportTypeCode::Farm;
    options->iColumnCodeUsed = column;
    options->sYearsList = QStringLiteral("2010,2012,");
    options->sStateCntyCodes = QStringLiteral("27053,");
    options->sNetIncList = netGroup + QLatin1Char(',');
    options->sSpecialExclude = sort + QLatin1Char(',');
    // Each name is preceded by its length, and nothing separates one entry from the next: "Reyes,
    // Dana" has 11 characters, so the 6 right after it starts the entry for "Okafor". The comma
    // within the name is thereby no end of entry.
    options->sAnalystNames = QStringLiteral("11,Reyes, Dana6,Okafor");
    options->sGroupOrgGuids = kRiverBend.toLower() + QStringLiteral("\r\n");
    options->sLvstNetIncList = lvstNetGroup + QLatin1Char(',');
    options->sLvstGender = QStringLiteral("0,");
    c->SelectionLists().PushSummOptsIntoRTcdsItems();

    // 2010 was pushed first, yet 2012 comes first, because the ticks are read in row order.
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptYears(), "Year"), QStringList({"2012", "2010"}));
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptStCnty(), "CombinedCode"), QStringList({"27053"}));
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptFmNetRet(), "GroupCode"), QStringList({netGroup}));
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptFmSpSorts(), "HistoricCode", "Exclude_Checked"),
              QStringList({sort}));
    EXPECT_TRUE(tickedKeys(c->RunTimeOptions().RTcdsRepOptFmSpSorts(), "HistoricCode", "Include_Checked").isEmpty());
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName"),
              QStringList({"Okafor", "Reyes, Dana"}));
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptGroups(), "LdPlusOrgId"), QStringList({kRiverBend}));
    // No branch was chosen, and an empty selection ticks the row that stands for all. The farm
    // type below behaves the same way, with key 0.
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptBranchInfo(), "LdPlusBranchId"), QStringList({kAllFGuidText}));
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptFmCols(), "CategoryID"),
              QStringList({QString::number(column)}));
    // A farm report's own livestock selections.
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptLvNetRet(), "GroupCode"), QStringList({lvstNetGroup}));
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptLvGender(), "SubCategoryId"), QStringList({"0"}));
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptFmType(), "SubCategoryId"), QStringList({"0"}));

    // A copy, because the pull overwrites the options. The fields cleared next must be refilled
    // from the datasets, so a pull that does nothing cannot pass.
    TSummRepOpts pushed(*options);
    options->sYearsList.clear();
    options->sAnalystNames.clear();
    options->iColumnCodeUsed = 0;
    options->sLvstNetIncList = QStringLiteral("kept,");
    c->SelectionLists().PullSummOptsFromRTcdsItems();
    EXPECT_EQ(options->sYearsList, QStringLiteral("2012,2010,"));
    EXPECT_EQ(options->sAnalystNames, QStringLiteral("6,Okafor11,Reyes, Dana"));
    EXPECT_EQ(options->sGroupOrgGuids, kRiverBend + QStringLiteral("\r\n"));
    EXPECT_EQ(options->sNetIncList, pushed.sNetIncList);
    EXPECT_EQ(options->sSpecialExclude, pushed.sSpecialExclude);
    // The way back of the empty selection: a ticked row for all is pulled as an empty list, not as
    // its key 0.
    EXPECT_TRUE(options->sTypeList.isEmpty());
    EXPECT_EQ(options->iColumnCodeUsed, column);
    // The livestock lists of a farm report are pushed, never pulled.
    EXPECT_EQ(options->sLvstNetIncList, QStringLiteral("kept,"));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(PushPullSelectionsTest, CropPracticesSetTheFieldTypesOfTheRankingOptions)
{
    // The practice rows whose codes are 1 (established) and 8 (normal).
    TClientDataSet* practices = c->RunTimeOptions().RTcdsRepOptCpPractice();
    // The stored list holds SubCategoryId values, while the rows are looked up by SubCategoryCode;
    // the two must not be mixed up.
    QStringList ids;
    for (int code : {1, 8}) { // in row order
        ASSERT_TRUE(practices->Locate(QStringLiteral("SubCategoryCode"), code));
        ids << practices->FieldByName(QStringLiteral("SubCategoryId"))->AsString() + QLatin1Char(',');
    }
    for (int type : {ReportTypeCode::GridCrop, ReportTypeCode::BenchmarkCrop}) {
        SCOPED_TRACE(type);
        options->iReportType = type;
        options->sLandPractice = ids.join(QString());
        c->SelectionLists().PushSummOptsIntoRTcdsItems();
        // Set beforehand so that the pull has something to clear. It must write the unchosen field
        // types as false, not just switch on the chosen ones.
        c->RunTimeOptions().CurrRankRepOptions().bFieldTypeI = true;
        c->SelectionLists().PullSummOptsFromRTcdsItems();
        EXPECT_EQ(options->sLandPractice, ids.join(QString()));
        // A reference, so the check after the second pull sees the new values without fetching the
        // options again.
        const TRankRepOpts& rank = c->RunTimeOptions().CurrRankRepOptions();
        EXPECT_TRUE(rank.bFieldTypeE);
        EXPECT_TRUE(rank.bFieldTypeN);
        EXPECT_FALSE(rank.bFieldTypeD);
        EXPECT_FALSE(rank.bFieldTypeI);

        // The "All" practice row stands for every field type.
        options->sLandPractice.clear();
        c->SelectionLists().PushSummOptsIntoRTcdsItems();
        c->SelectionLists().PullSummOptsFromRTcdsItems();
        EXPECT_TRUE(rank.bFieldTypeE && rank.bFieldTypeD && rank.bFieldTypeI && rank.bFieldTypeN);
    }

    // A crop summary report has no ranking options to set.
    options->iReportType = ReportTypeCode::Crop;
    options->sLandPractice = ids.join(QString());
    c->SelectionLists().PushSummOptsIntoRTcdsItems();
    c->SelectionLists().PullSummOptsFromRTcdsItems();
    // Still true from the last pull of the loop, where all practices were chosen. The practices
    // pushed now leave this type out, so a pull that touched the ranking options would have
    // cleared it.
    EXPECT_TRUE(c->RunTimeOptions().CurrRankRepOptions().bFieldTypeD);
}

TEST_F(PushPullSelectionsTest, StressReportsMoveTheirStressColumnsAndTheCommercialLists)
{
    const QString sector = keyAt(c->RunTimeOptions().RTcdsRepOptBusType(), "SectorCode", 2);
    const QString firstColumn = keyAt(c->RunTimeOptions().RTcdsRepOptStressRepCol(), "ColumnTypeCode", 1);
    // Taken before the first push. The farm stress report runs first and must leave these ticks
    // alone; after the commercial report they would no longer be the original ones.
    const QStringList sectorsBefore = tickedKeys(c->RunTimeOptions().RTcdsRepOptBusType(), "SectorCode");
    for (int type : {ReportTypeCode::StressFarm, ReportTypeCode::StressCnI}) {
        SCOPED_TRACE(type);
        const bool commercial = type == ReportTypeCode::StressCnI;
        options->iReportType = type;
        options->sTypeList = sector + QLatin1Char(',');
        // Four values per column: its code, the tick, the percentage and the combine flag. Here
        // the column is unticked, changed by -15 percent and combined.
        options->sShockColCodes = firstColumn + QStringLiteral(",0,-15,1,");
        c->SelectionLists().PushSummOptsIntoRTcdsItems();
        TClientDataSet* columns = c->RunTimeOptions().RTcdsRepOptStressRepCol();
        ASSERT_TRUE(columns->Locate(QStringLiteral("ColumnTypeCode"), firstColumn.toInt()));
        EXPECT_FALSE(flag(columns, "Checked"));
        EXPECT_EQ(integer(columns, "PercentChange"), -15);
        EXPECT_TRUE(flag(columns, "Combine"));
        // The commercial report types its borrowers by business sector.
        EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptBusType(), "SectorCode"),
                  commercial ? QStringList({sector}) : sectorsBefore);

        options->sShockColCodes.clear();
        c->SelectionLists().PullSummOptsFromRTcdsItems();
        // Only the beginning is compared, as the pulled list may go on with other columns. The
        // entry leads because it belongs to the first row.
        EXPECT_TRUE(options->sShockColCodes.startsWith(firstColumn + QStringLiteral(",0,-15,1,")));
        // The farm stress report reads the list as farm types, of which
        // none has the sector's code.
        EXPECT_EQ(options->sTypeList, commercial ? sector + QLatin1Char(',') : QString());
    }
}

TEST_F(PushPullSelectionsTest, OneYearReportsTakeTheirYearAndTouchNoList)
{
    // Pushing a farm report first leaves 2011 ticked, a mark by which the one-year reports below
    // can be seen to leave the list alone.
    options->sYearsList = QStringLiteral("2011,");
    options->iReportType = ReportTypeCode::Farm;
    c->SelectionLists().PushSummOptsIntoRTcdsItems();
    const struct
    {
        // For these reports the text is a single year without a trailing comma. An empty text and
        // one that is no number both give the default year.
        const char* years;
        int oneYear;
    } cases[] = {{"", kDefaultOneYearValue}, {"2016", 2016}, {"twenty", kDefaultOneYearValue}};
    for (const auto& c1 : cases) {
        SCOPED_TRACE(c1.years);
        options->iReportType = ReportTypeCode::MarbelOneYearA;
        options->sYearsList = QLatin1String(c1.years);
        c->SelectionLists().PushSummOptsIntoRTcdsItems();
        EXPECT_EQ(options->iOneYearValue, c1.oneYear);
        EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptYears(), "Year"), QStringList({"2011"}));
        c->SelectionLists().PullSummOptsFromRTcdsItems();
        // Had the pull read the ticks, the text would now be "2011,".
        EXPECT_EQ(options->sYearsList, QLatin1String(c1.years));
    }
}

TEST_F(PushPullSelectionsTest, AListThatCannotBeReadIsResetAndTheOthersStillApply)
{
    options->iReportType = ReportTypeCode::Farm;
    options->sReportDesc = QStringLiteral("LAST - FARM SUMMARY REPORTS");
    // One bad entry rejects its whole list: 2011 is readable, but is not ticked either. Among the
    // analysts the second entry announces 12 characters and only 3 follow, and the group is not a
    // GUID. The county list is sound and must still apply.
    options->sYearsList = QStringLiteral("2011,20x2,");
    options->sAnalystNames = QStringLiteral("11,Reyes, Dana12,Oka");
    options->sGroupOrgGuids = QStringLiteral("River Bend\r\n");
    options->sStateCntyCodes = QStringLiteral("27053,");
    c->SelectionLists().PushSummOptsIntoRTcdsItems();
    // One message names the three rejected lists together, instead of one message for each.
    EXPECT_EQ(messages.texts(),
              QStringList({Format(kUnreadableSelectionsText,
                                  {options->sReportDesc, QStringLiteral("YearList, AnalystNames, GroupOrgGuids")})}));
    // A rejected list falls back to its row for all, just like an empty selection, so no tick from
    // the readable part remains.
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptYears(), "Year"), QStringList({"0"}));
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName"), QStringList({"All"}));
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptGroups(), "LdPlusOrgId"), QStringList({kAllFGuidText}));
    EXPECT_EQ(tickedKeys(c->RunTimeOptions().RTcdsRepOptStCnty(), "CombinedCode"), QStringList({"27053"}));
}
