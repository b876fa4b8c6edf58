// The stress options window's and section's rules over small ranking
// databases: which reports a database can open, the section's rows, the
// defaults of a first opening, the saved set and the review page's text.
#include <gtest/gtest.h>

#include "core/vm_decl.h"
#include "platform/dataset/field.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_options_logic.h"
#include "reports/stress/stress_texts.h"

// Builds the ranking database for each test from the kinds of data it asks for, so a test can
// check what happens when one kind is absent.
class StressOptionsTest : public RunTimeDatasetsTestBase
{
protected:
    // The rows are added before open(), so the client returned starts on a database that already
    // holds them. Two different years give the tests a second row in the year list.
    TdmVelmorDbClient& openWith(bool farms, bool borrowers)
    {
        if (farms) {
            fixture.addFarmYear({.year = 2010});
            fixture.addFarmYear({.year = 2011});
        }
        // A borrower record hangs on a farm year of its own, here one with analysis type 8, so
        // asking for borrowers alone still adds a farm year.
        if (borrowers)
            fixture.addCommercial(fixture.addFarmYear({.year = 2011, .analysisType = 8}), 1);
        return open();
    }
};

// Checks both the answer and the refusal text, since the text depends on which kind of data is
// lacking.
TEST_F(StressOptionsTest, ADatabaseOpensOnlyTheKindsItHasDataFor)
{
    TdmVelmorDbClient& c = openWith(false, true);
    struct Case
    {
        int type;
        bool ok;
        QString refusal;
    };
    // Only the agriculture report gets the message about missing agricultural data here; the
    // balance sheet, type 43 and type 0 share the general refusal.
    const Case commercialOnly[] = {{kStressAgBalanceSheet, false, kStressUnableToRun},
                                   {kStressAgriculture, false, kStressNeedAgriculturalData},
                                   {kStressCommercial, true, QString()},
                                   {kStressType43, false, kStressUnableToRun},
                                   {0, false, kStressUnableToRun}};
    for (const Case& k : commercialOnly) {
        // A fresh string for each case shows that an accepted report leaves the refusal empty.
        QString refusal;
        EXPECT_EQ(StressOkToOpen(c, k.type, refusal), k.ok) << k.type;
        EXPECT_EQ(refusal, k.refusal) << k.type;
    }
    // Switching the flags on the open client reverses the situation without a second database:
    // agriculture is now accepted and commercial refused.
    c.DbHasCommercial = false;
    c.DbHasCashFlows = true;
    QString refusal;
    EXPECT_TRUE(StressOkToOpen(c, kStressAgriculture, refusal));
    EXPECT_FALSE(StressOkToOpen(c, kStressCommercial, refusal));
    EXPECT_EQ(refusal, kStressNeedCommercialData);
}

TEST_F(StressOptionsTest, SectionListsTheActiveStressKindsOnly)
{
    TClientDataSet* all = setup().cdsAllHDBReports;
    ASSERT_TRUE(all->Active());
    // Joining description and kind name lets one comparison check the texts, their pairing, the
    // order and that no further row appears.
    QStringList rows;
    for (const StressSectionRow& row : StressSectionRows(all))
        rows << row.Description + QLatin1Char('|') + row.KindName;
    EXPECT_EQ(rows,
              QStringList({"Balance Sheet Stress Test|Ag Balance Sheet", "Farm Financial Stress Test|Agriculture",
                           "Commercial Borrower Stress Test|Commercial"}));
    EXPECT_EQ(StressReportTypeOf(all, QStringLiteral("{9a1c2e47-5b80-4f36-8d24-6e0b3f7a1c46}")), kStressCommercial);
    EXPECT_EQ(StressReportTypeOf(all, QStringLiteral("{00000000-0000-0000-0000-000000000000}")), 0);
}

TEST_F(StressOptionsTest, FirstOpeningTakesTheDefaultsAndASavedSetComesBack)
{
    TdmVelmorDbClient& c = openWith(true, true);
    TSummRepOpts& o = c.RunTimeOptions().CurrSummRepOptions();
    // Both options start away from their defaults, so the checks below prove that the first
    // opening reset them.
    o.sTypeList = QStringLiteral("3,");
    o.bShowAverageCol = false;
    StressPrepareOptions(c, kStressAgriculture);
    StressFinishLoad(c, kStressAgriculture);
    EXPECT_EQ(o.sReportDesc, kSavedFarmStressSet);
    EXPECT_EQ(o.iReportType, kStressAgriculture);
    TClientDataSet* years = c.RunTimeOptions().RTcdsRepOptYears();
    // The default year is expected to be the second row of the year list, so the cursor is moved
    // there before reading it.
    years->First();
    years->Next();
    const int secondYear = years->FieldByName(QStringLiteral("Year"))->AsInteger();
    // Rules out an empty year, which would let the next comparisons pass on 0.
    EXPECT_GT(secondYear, 0);
    EXPECT_EQ(o.iOneYearValue, secondYear);
    // The list ends each entry with a comma, so a single year 2010 is written as "2010,".
    EXPECT_EQ(o.sYearsList, QString::number(secondYear) + QLatin1Char(','));
    EXPECT_TRUE(o.sTypeList.isEmpty());
    EXPECT_TRUE(o.bShowAverageCol);
    EXPECT_EQ(o.sOrganic, QStringLiteral("2,3,"));
    EXPECT_EQ(c.FCnI_MarketOrCost, 1);
    EXPECT_EQ(c.FCurrRepDataSource, 0);

    // The borrower kind reads the borrowers' data, saved or not.
    StressPrepareOptions(c, kStressCommercial);
    StressFinishLoad(c, kStressCommercial);
    EXPECT_EQ(o.sReportDesc, kSavedCnIStressSet);
    EXPECT_EQ(c.FCurrRepDataSource, kCommercialDataSource);
    // The 17 is saved and then overwritten in memory, so finding it again shows that it came from
    // the saved set.
    o.iMinimumID = 17;
    StressSaveOptions(c);
    o.iMinimumID = 0;
    c.FCurrRepDataSource = 0;
    // Preparing alone must bring back the saved minimum and the commercial data source;
    // StressFinishLoad is not called this time.
    StressPrepareOptions(c, kStressCommercial);
    EXPECT_EQ(o.iMinimumID, 17);
    EXPECT_EQ(c.FCurrRepDataSource, kCommercialDataSource);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(StressOptionsTest, ReviewListsTheCheckedRowsOfRestrictedCriteria)
{
    TdmVelmorDbClient& c = openWith(true, false);
    StressPrepareOptions(c, kStressAgriculture);
    StressFinishLoad(c, kStressAgriculture);
    QStringList lines = StressReviewLines(c, kStressAgriculture);
    // Stops the test here if lines are missing, because the next checks index the first three.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], kReviewReportCriteria);
    EXPECT_EQ(lines[1], kReviewYears);
    EXPECT_TRUE(lines[2].startsWith(QString(10, QLatin1Char(' '))));
    // With no farm type restriction made yet, the heading must be absent.
    EXPECT_FALSE(lines.contains(kReviewFarmType));

    // A farm type chosen: its list appears with a blank line before it.
    TClientDataSet* types = c.RunTimeOptions().RTcdsRepOptFmType();
    types->First();
    types->Edit();
    // Clearing the first row and checking the second makes the choice a real restriction, which is
    // what brings the list into the review.
    types->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
    types->Post();
    types->Next();
    types->Edit();
    types->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
    types->Post();
    // Read while the cursor is still on the row just checked, before the review is built.
    const QString chosen = types->FieldByName(QStringLiteral("Description"))->AsString();
    lines = StressReviewLines(c, kStressAgriculture);
    const int at = int(lines.indexOf(kReviewFarmType));
    // A missing heading gives -1 and one at the top gives 0; both must stop the test, since the
    // line before it is read next.
    ASSERT_GT(at, 0) << lines.join('\n').toStdString();
    // The separating line holds two spaces and is not an empty string.
    EXPECT_EQ(lines[at - 1], QStringLiteral("  "));
    EXPECT_EQ(lines[at + 1], QString(10, QLatin1Char(' ')) + chosen);
}
