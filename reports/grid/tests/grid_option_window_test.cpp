// The grid report's option window offscreen: its guide by edition, the
// data page ticking the stored measures and storing the ticked ones, and
// the display page's sort and highlight choices written back.
#include <gtest/gtest.h>

#include "reports/grid/frm_grid_rep_opts.h"
#include "reports/grid/grid_rep_de_control.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/tests/grid_test_base.h"

namespace {

class GridOptionWindowTest : public GridReportTest
{
protected:
    void TearDown() override
    {
        host.reset();
        GridReportTest::TearDown();
    }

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

    template <class Page>
    Page* showPage(int index)
    {
        host->MoveToFormInGuide(index);
        return qobject_cast<Page*>(host->ActiveChildForm());
    }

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
    openHost(ReportTypeCode::GridFarm, false);
    EXPECT_EQ(guideCaptions().first(), QStringLiteral("Data Source"));
}

TEST_F(GridOptionWindowTest, PagesWriteTheRankOptions)
{
    openHost(ReportTypeCode::GridFarm);
    auto* data = showPage<TfrmGridRepOptsFm_Data>(2);
    ASSERT_TRUE(data);
    int defaults = 0;
    for (int i = 0; i < rank().slVariableList->Count(); ++i)
        defaults += rank().slVariableList->Objects(i)->DefaultItem ? 1 : 0;
    EXPECT_EQ(data->lblItemsSelectCount->text(), QStringLiteral("%1 Items Selected").arg(defaults));
    data->UnselectAll();
    data->ovcChkLstReportItems->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(data->lblItemsSelectCount->text(), QStringLiteral("1 Items Selected"));
    const TReportVarRec* second = rank().slVariableList->Objects(1);

    auto* display = showPage<TfrmGridRepOptsFm_Display>(1);
    ASSERT_TRUE(display);
    EXPECT_EQ(rank().sReportItems, QStringLiteral("%1,%2,").arg(second->HistoricCode).arg(second->DataType));
    display->rbtnOneColumn->setChecked(true);
    display->cbxSelectOneItem->setCurrentIndex(-1); // no measure picked: not sorted
    display->chkbxTopBottomPct->setChecked(true);
    display->spnedtShowPct->setValue(25);
    showPage<TfrmGridRepOptsFm_Data>(2);
    EXPECT_EQ(rank().iSortMethod, 3);
    EXPECT_TRUE(rank().bShowPercent);
    EXPECT_EQ(rank().iPercentage, 25);
    EXPECT_EQ(display->spnedtShowPct->maximum(), 49);
}

} // namespace
