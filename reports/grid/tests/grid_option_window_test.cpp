// The grid report's option window offscreen: its guide by edition, the
// data page ticking the stored measures and storing the ticked ones, and
// the display page's sort and highlight choices written back.
#include <gtest/gtest.h>

#include "reports/grid/frm_grid_rep_opts.h"
#include "reports/grid/grid_rep_de_control.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/tests/grid_test_base.h"

namespace {

// Drives the real option window without a user: openHost builds it on a test database, showPage
// moves through its guide, and the tests read the rank options the pages leave behind. Pages write
// their choices when they are left, so a test changes controls first, moves to another page and
// only then checks rank(). The window reports to a recording sink, which lets a refused move be
// checked by its message. A last test goes one level up and opens the window from the section's
// list.
class GridOptionWindowTest : public GridReportTest
{
protected:
    // The window was built on the raw pointer from database.get(), so it has to go before the base
    // class runs its own teardown.
    void TearDown() override
    {
        host.reset();
        GridReportTest::TearDown();
    }

    // Can be called more than once in a test: the farm years are added and the database opened
    // only the first time, while the window is replaced on each call. The edition is set before
    // the window is built and the grid type before Execute, because the guide and the pages depend
    // on them.
    TGridRepDEControl& openHost(int type, bool velmor = true)
    {
        if (!database) {
            fixture.addFarmYear({2012});
            fixture.addFarmYear({2011});
            open();
        }
        state.velmor = velmor;
        host = std::make_unique<TGridRepDEControl>(&mainWindow, 620, 900, database.get());
        host->SetMessageSink(&hostMessages);
        host->SetCurrentRepType(type);
        EXPECT_TRUE(host->Execute(QString(), nullptr, 0));
        return *host;
    }

    QStringList guideCaptions()
    {
        QStringList captions;
        for (int i = 0; i < host->Guide()->AllCount(); ++i)
            captions << host->GetFormNameFromGuide(i);
        return captions;
    }

    // Returns whatever page is active after the move, cast to Page. If the window refuses the move
    // and stays on a page of another type, the result is null, so callers assert it before use.
    template <class Page>
    Page* showPage(int index)
    {
        host->MoveToFormInGuide(index);
        return qobject_cast<Page*>(host->ActiveChildForm());
    }

    // Declared before host, and so destroyed after it: the window holds pointers to both this
    // widget and the message sink.
    QWidget mainWindow;
    RecordingMessageSink hostMessages;
    std::unique_ptr<TGridRepDEControl> host;
};

TEST_F(GridOptionWindowTest, GuideByEdition)
{
    openHost(ReportTypeCode::GridFarm);
    EXPECT_EQ(guideCaptions(), (QStringList{"Client Criteria", "Display Details", "Data Elements"}));
    ASSERT_TRUE(host->GridModule());
    EXPECT_EQ(rank().sReportDesc, QStringLiteral("LAST - FM RANK LIST"));
    // With GRID_SHOTS=<folder> the two grid pages are saved as pictures.
    if (const QString shots = qEnvironmentVariable("GRID_SHOTS"); !shots.isEmpty()) {
        host->resize(900, 620);
        host->show();
        for (int page : {1, 2}) {
            host->MoveToFormInGuide(page);
            host->grab().save(shots + QStringLiteral("/options-page-%1.png").arg(page));
        }
    }
    // Same database, new window: only the edition differs, and with it the first guide entry.
    openHost(ReportTypeCode::GridFarm, false);
    EXPECT_EQ(guideCaptions().first(), QStringLiteral("Data Source"));
}

TEST_F(GridOptionWindowTest, PagesWriteTheRankOptions)
{
    openHost(ReportTypeCode::GridFarm);
    auto* data = showPage<TfrmGridRepOptsFm_Data>(2);
    ASSERT_TRUE(data);
    // The expected count is taken from the variable list itself, so a change to the default
    // measures does not break the test.
    int defaults = 0;
    for (int i = 0; i < rank().slVariableList->Count(); ++i)
        defaults += rank().slVariableList->Objects(i)->DefaultItem ? 1 : 0;
    EXPECT_EQ(data->lblItemsSelectCount->text(), QStringLiteral("%1 Items Selected").arg(defaults));
    data->UnselectAll();
    // No measure: the page is not left.
    host->MoveToFormInGuide(1);
    EXPECT_EQ(host->ActiveChildForm(), data);
    EXPECT_EQ(hostMessages.texts(), QStringList{GridTexts::SelectAtLeastOneItem});
    // Ticking the item directly, as a click would, must also update the count label; no page
    // method is called in between.
    data->ovcChkLstReportItems->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(data->lblItemsSelectCount->text(), QStringLiteral("1 Items Selected"));
    // Row 1 of the check list is taken to be entry 1 of the variable list, so both must keep the
    // same order.
    const TReportVarRec* second = rank().slVariableList->Objects(1);

    auto* display = showPage<TfrmGridRepOptsFm_Display>(1);
    ASSERT_TRUE(display);
    // Leaving the data page stored the ticked measure as code and data type, each followed by a
    // comma, the last one included.
    EXPECT_EQ(rank().sReportItems, QStringLiteral("%1,%2,").arg(second->HistoricCode).arg(second->DataType));
    display->rbtnOneColumn->setChecked(true);
    display->cbxSelectOneItem->setCurrentIndex(-1); // no measure picked: not sorted
    display->chkbxTopBottomPct->setChecked(true);
    display->spnedtShowPct->setValue(25);
    // Moving back to the data page is what makes the display page write its choices; the checks
    // below would read old values without it.
    showPage<TfrmGridRepOptsFm_Data>(2);
    EXPECT_EQ(rank().iSortMethod, 3);
    EXPECT_TRUE(rank().bShowPercent);
    EXPECT_EQ(rank().iPercentage, 25);
    // At 49 percent the top and bottom shares cover 98 percent together, so they cannot overlap.
    EXPECT_EQ(display->spnedtShowPct->maximum(), 49);
}

} // namespace

#include <QMdiArea>
#include <QMdiSubWindow>

#include "reports/grid/grid_section.h"
#include "shell/main_tabs_list.h"
#include "shell/tests/main_tabs_test_support.h"

namespace {

TEST_F(GridOptionWindowTest, SectionListsKindsAndOpensOnlyThoseWithData)
{
    // Both the file row and the farm year go in before open().
    fixture.exec(QStringLiteral("insert into FileInfo (FileId) values ('{6D1E0C3A-5B27-4F80-9A14-2E7C3B9D0F12}')"));
    fixture.addFarmYear({2012});
    open();
    FakeMainTabsSite site;
    site.mode.ThisIsVelmor = true;
    RegisterGridReportSection(site.sections);
    ASSERT_TRUE(site.sections.IsRegistered(MainTabsSlot::GroupListing));
    MainTabsListView list;
    TMTAGridView handler(site, database.get(), QStringLiteral("Group Listing"), &list);
    handler.FillListView();
    ASSERT_EQ(list.Count(), 7);
    EXPECT_EQ(list.Caption(1), QStringLiteral("Crop"));
    EXPECT_EQ(list.SubItem(1, 1), QStringLiteral("Crop enterprise"));
    EXPECT_FALSE(handler.FindActionByType(mtaNew)->isEnabled());

    // Cash flows only: the farm grid opens, the crop grid is refused.
    client().DbHasAnalysis = false;
    client().DbHasCashFlows = true;
    // Row 1 is the crop grid. The refusal must come as one message, with no child window created.
    list.SetItemIndex(1);
    handler.ExecuteActionByType(mtaOpen);
    EXPECT_EQ(
        site.messages.texts(),
        QStringList{QStringLiteral("You need clients with Ag Enterprise Analysis data to run this type of report.")});
    EXPECT_EQ(site.childWindows, 0);
    list.SetItemIndex(0);
    handler.ExecuteActionByType(mtaOpen);
    ASSERT_EQ(site.childWindows, 1);
    // The window sits inside an MDI subwindow, so it is looked up as a child of the first one.
    auto* opened = site.area.subWindowList().first()->findChild<TGridRepDEControl*>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Group Listing: Farm"));
    EXPECT_EQ(opened->CurrentRepType(), ReportTypeCode::GridFarm);
    EXPECT_EQ(site.dockedToolbars.size(), 1);

    site.mode.ThisIsVelmor = false;
    // The same handler fills the same list again: 7 entries become 1, so the fill has to replace
    // the old rows and read the edition afresh.
    handler.FillListView();
    EXPECT_EQ(list.Count(), 1);
}

} // namespace
