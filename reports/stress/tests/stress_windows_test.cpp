// The stress options window over a small ranking database: its pages by
// report kind, the shock grid over the shock list, the review text, and the
// defaults it loads; with STRESS_SHOTS_DIR set it saves a picture of each page.
#include <QCoreApplication>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/vm_decl.h"
#include "dataentry/guide_list.h"
#include "platform/dataset/field.h"
#include "platform/ui/data_set_grid.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "reports/stress/frm_stress_rep_opts.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_rep_de_control.h"
#include "reports/stress/stress_section.h"
#include "reports/stress/stress_texts.h"
#include "reports/stress/tests/stress_test_support.h"
#include "reports/stress/vm_stress_rep_module.h"
#include "shell/main_tabs_list.h"
#include "shell/tests/main_tabs_test_support.h"

// Builds the stress options window over a database filled by each test. The window reads the
// report type and run-time options from that database, so openHost() sets them up in a fixed
// order, and the tests then move through the pages and read the controls.
class StressWindowsTest : public RunTimeDatasetsTestBase
{
protected:
    // The window was given a plain pointer to the database, so it is destroyed first, while the
    // database still exists.
    void TearDown() override { host.reset(); }

    // Fills and opens the database only when none is open, so a test can prepare its own first.
    // The commercial record hangs on a farm-year of its own with analysis type 8, beside the three
    // plain farm-years.
    TStressRepDEControl& openHost(const QString& report, int type)
    {
        if (!database) {
            for (int year : {2010, 2011, 2012})
                fixture.addFarmYear({.year = year});
            fixture.addCommercial(fixture.addFarmYear({.year = 2012, .analysisType = 8}), 1);
            open();
        }
        // The report type is set before the window is built and executed, since the choice of
        // pages and shocks depends on it.
        database->SetCurrentRepType(type);
        host = std::make_unique<TStressRepDEControl>(&mainWindow, 620, 900, database.get());
        // Set before Execute, so that whatever opening the report has to say is recorded too.
        host->SetMessageSink(&hostMessages);
        EXPECT_TRUE(host->Execute(report, nullptr, 0));
        host->resize(900, 620);
        host->show();
        // Lets the show and resize events run, so pages and column widths have their final size
        // when a test measures them.
        QCoreApplication::processEvents();
        return *host;
    }

    // The position in this list is the index MoveToFormInGuide takes: with a data source page, the
    // shocks are at 1 and the review at 3.
    static QStringList pageTitles(TStressRepDEControl& h)
    {
        QStringList titles;
        for (int i = 0; i < h.Guide()->GetMaxForms(); ++i)
            titles << h.Guide()->GetFormTitle(i);
        return titles;
    }

    QWidget mainWindow;
    RecordingMessageSink hostMessages;
    std::unique_ptr<TStressRepDEControl> host;
};

TEST_F(StressWindowsTest, FarmOptionsWindowPagesShocksAndReview)
{
    TStressRepDEControl& h = openHost(kFarmReport, kStressAgriculture);
    EXPECT_EQ(h.windowTitle(), kStressCaption);
    EXPECT_EQ(pageTitles(h), QStringList({"Data Source", "Shock Selection", "Client Criteria", "Review Selections"}));
    ASSERT_TRUE(h.GetStressModule());
    EXPECT_EQ(h.GetStressModule()->UniqueGuid, kFarmReport);
    // Held by reference, so the changes a page makes later in the test can be seen through it.
    TSummRepOpts& options = database->VelmorFileTables()->RunTimeOptions().CurrSummRepOptions();
    EXPECT_EQ(options.sReportDesc, kSavedFarmStressSet);
    EXPECT_TRUE(options.bShowAverageCol);

    grabTo(h, QStringLiteral("stress_options_data_source"));
    h.MoveToFormInGuide(1);
    auto* shocks = qobject_cast<TfrmStressRepOptsFm_Cols*>(h.ActiveChildForm());
    ASSERT_TRUE(shocks);
    grabTo(h, QStringLiteral("stress_options_shocks"));
    // The farm data source offers the five farm shocks.
    EXPECT_EQ(shocks->cxdbgColumns->Model()->rowCount(), 5);
    // Columns are looked up by field name, as their order in the grid is not part of what is
    // tested; only their presence and caption are.
    for (const auto& [field, caption] : {std::pair{"Description", kShockColumn},
                                         {"Checked", kShockDisplay},
                                         {"PercentChange", kShockPercentChange},
                                         {"Combine", kShockCombine}}) {
        const int column = shocks->TDresser->ColumnIndexOf(QLatin1String(field));
        ASSERT_GE(column, 0) << field;
        EXPECT_EQ(shocks->cxdbgColumns->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                  caption);
    }
    // Switched off by hand so that the check after the move proves that going to the review page
    // switches it on again.
    options.bShowAverageCol = false;
    h.MoveToFormInGuide(3);
    EXPECT_TRUE(options.bShowAverageCol);
    auto* review = qobject_cast<TfrmStressRepOptsFm_Main*>(h.ActiveChildForm());
    ASSERT_TRUE(review);
    EXPECT_TRUE(review->RichEdit1->toPlainText().startsWith(kReviewReportCriteria));
    grabTo(h, QStringLiteral("stress_options_review"));
    // Checked last, so it covers opening the report and every page visited.
    EXPECT_TRUE(hostMessages.texts().isEmpty()) << hostMessages.texts().join('\n').toStdString();
}

TEST_F(StressWindowsTest, BorrowerOptionsWindowHasNoDataSourcePage)
{
    // With no database open, openHost() is certain to fill and open one.
    database.reset();
    TStressRepDEControl& h = openHost(kBorrowerReport, kStressCommercial);
    EXPECT_EQ(pageTitles(h), QStringList({"Shock Selection", "Client Criteria", "Review Selections"}));
    EXPECT_EQ(database->VelmorFileTables()->FCurrRepDataSource, kCommercialDataSource);
    // No move is needed: without the data source page, the shocks are the first page shown.
    auto* shocks = qobject_cast<TfrmStressRepOptsFm_Cols*>(h.ActiveChildForm());
    ASSERT_TRUE(shocks);
    // The borrowers' six shocks, every column in view on the first page.
    EXPECT_EQ(shocks->cxdbgColumns->Model()->rowCount(), 6);
    // Hidden columns count as zero. The visible widths together must fit the viewport, or the grid
    // would need to scroll sideways.
    int columns = 0;
    for (int c = 0; c < shocks->cxdbgColumns->Model()->columnCount(); ++c)
        columns += shocks->cxdbgColumns->isColumnHidden(c) ? 0 : shocks->cxdbgColumns->columnWidth(c);
    EXPECT_GE(shocks->cxdbgColumns->viewport()->width(), columns);
    grabTo(h, QStringLiteral("stress_options_borrower_shocks"));
}

TEST_F(StressWindowsTest, SectionListsReportsAndOpensOnlyThoseWithData)
{
    fixture.exec(QStringLiteral("insert into FileInfo (FileId) values ('{6D1E0C3A-5B27-4F80-9A14-2E7C3B9D0F11}')"));
    for (int year : {2010, 2011})
        fixture.addFarmYear({.year = year});
    fixture.addCommercial(fixture.addFarmYear({.year = 2011, .analysisType = 8}), 1);
    open();
    FakeMainTabsSite site;
    RegisterStressReportSection(site.sections);
    ASSERT_TRUE(site.sections.IsRegistered(MainTabsSlot::StressTestingReports));
    MainTabsListView list;
    TMTAStressReps handler(site, database.get(), kSectionDescription, &list);
    handler.FillListView();
    // The rows are addressed by position from here on: 1 is the farm report and 2 the borrower
    // report.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Caption(1), QStringLiteral("Farm Financial Stress Test"));
    EXPECT_EQ(list.SubItem(1, 1), kKindAgriculture);
    EXPECT_TRUE(handler.FindActionByType(mtaOpen)->isEnabled());
    EXPECT_FALSE(handler.FindActionByType(mtaNew)->isEnabled());

    // Commercial data only: the farm report is refused.
    database->VelmorFileTables()->DbHasAnalysis = false;
    // The farm-years stay in the database; clearing the two flags is enough to make the handler
    // refuse.
    database->VelmorFileTables()->DbHasCashFlows = false;
    list.SetItemIndex(1);
    handler.ExecuteActionByType(mtaOpen);
    // The whole list is compared, so exactly one message may appear, and no window may open along
    // with it.
    EXPECT_EQ(site.messages.texts(), QStringList({kStressNeedAgriculturalData}));
    EXPECT_EQ(site.childWindows, 0);

    // The same handler, after refusing once, must still open the report that has data.
    list.SetItemIndex(2);
    handler.ExecuteActionByType(mtaOpen);
    ASSERT_EQ(site.childWindows, 1);
    auto* opened = site.area.subWindowList().first()->findChild<TStressRepDEControl*>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Stress Testing Report: Commercial Borrower Stress Test"));
    EXPECT_EQ(opened->FiReportType, kStressCommercial);
    ASSERT_EQ(site.dockedToolbars.size(), 1);
    // Live preview asks the main window for the grid preview.
    auto* live = site.dockedToolbars.first()->findChild<QToolButton*>(QStringLiteral("tbLivePreview"));
    ASSERT_TRUE(live);
    // Checked before the click, so that the message found afterwards can only come from the
    // button.
    EXPECT_FALSE(site.mainForm.messages.contains(GRID_PREVIEW));
    live->click();
    EXPECT_EQ(site.mainForm.messages.last(), GRID_PREVIEW);
}
