// The grid preview host with a report kind's one page: no guide even when
// the output guide is switched on, one guide list however often it is
// built, the output-guide action, and the tool bars' sent and posted
// messages.
#include <QCoreApplication>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/vm_program_settings.h"
#include "dataentry/guide_list.h"
#include "platform/ui/window_messages.h"
#include "reporting/preview/grid_preview_control.h"
#include "reporting/preview/report_toolbars.h"
#include "reporting/preview/tests/preview_test_support.h"
#include "testing/temporary_home.h"

namespace {

class GridPreviewTest : public ::testing::Test
{
protected:
    TemporaryHome home;
    TVMProgramSettings settings;
    RecordingMainWindow main;
};

TEST_F(GridPreviewTest, OpensWithoutGuideAndTheActionOpensIt)
{
    settings.ShowOutputGuide = true;
    TestGridPreview preview(&main, 600, 800);
    preview.InitFormControl(-1);
    preview.InitFormControl(-1); // built again: still one list with its one entry
    ASSERT_EQ(preview.Logic().ButtonCount(), 1);
    EXPECT_EQ(preview.Guide()->GetMaxForms(), 1);
    preview.EnableHostActions();
    preview.BeforeShow();
    preview.show();
    preview.AfterShow();
    EXPECT_FALSE(preview.GuideVisible());
    auto* page = dynamic_cast<TestResultsPage*>(preview.ActiveChildForm());
    ASSERT_NE(page, nullptr);
    preview.Logic().FocusCurrentForm();
    EXPECT_EQ(preview.focusWidget(), page->grid);

    preview.OutputGuideAction()->trigger(); // the setting was on: now off
    EXPECT_FALSE(settings.ShowOutputGuide);
    preview.OutputGuideAction()->trigger();
    EXPECT_TRUE(settings.ShowOutputGuide);
    EXPECT_TRUE(preview.GuideVisible());
    EXPECT_EQ(settings.GetLocalSettingAsInteger(QStringLiteral("ShowOutputGuide"), -1), 1);
}

TEST_F(GridPreviewTest, PreviewButtonsPostOrSendTheirMessage)
{
    struct Case
    {
        std::function<std::unique_ptr<TfrmPreviewToolbarBase>()> make;
        QString button;
        int message;
        qintptr wParam;
        bool posted;
    };
    const std::vector<Case> cases = {
        {[this] { return std::make_unique<TfrmToolBarStressPreview>(&main); }, "tbPreview", DEM_PREVIEW, 1, true},
        {[this] { return std::make_unique<TfrmToolBarStressPreview>(&main); }, "tbGridPreview", PM_DATAENTRY, 0, true},
        {[this] { return std::make_unique<TfrmToolbarReportOptions>(&main); }, "tbPreview", DEM_PREVIEW, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toStdString() + " " + std::to_string(c.message));
        main.received.clear();
        std::unique_ptr<TfrmPreviewToolbarBase> form = c.make();
        ASSERT_EQ(form->GetToolbarList().size(), 1);
        form->ButtonNamed(c.button)->click();
        EXPECT_EQ(main.received.isEmpty(), c.posted);
        QCoreApplication::sendPostedEvents(&main);
        ASSERT_EQ(main.received.size(), 1);
        EXPECT_EQ(main.received[0].first, c.message);
        EXPECT_EQ(main.received[0].second, c.wParam);
    }
}

} // namespace
