// The please-wait nesting rules through a recording view, and the real form's
// visibility on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStringList>

#include "core/please_wait_form.h"
#include "core/please_wait_state.h"

namespace {

// Logs the view calls as words, so a test can check which steps ran and in what order without a
// window.
class RecordingView : public IPleaseWaitView
{
public:
    QStringList calls;
    void ShowForm() override { calls << "show"; }
    void HideForm() override { calls << "hide"; }
    void SetHourglassCursor() override { calls << "hourglass"; }
    void SetDefaultCursor() override { calls << "default"; }
};

TEST(PleaseWaitState, OnlyTheOutermostPairShowsAndHides)
{
    RecordingView view;
    PleaseWaitState state(view);
    state.Show();
    // The count goes from 1 to 2 without a view call; only the step up from 0 shows the form and
    // sets the cursor.
    state.Show();
    EXPECT_EQ(view.calls, (QStringList{"show", "hourglass"}));
    state.Hide(false);
    EXPECT_EQ(state.Count(), 1);
    EXPECT_EQ(view.calls.size(), 2);
    state.Hide(false);
    EXPECT_EQ(state.Count(), 0);
    EXPECT_EQ(view.calls, (QStringList{"show", "hourglass", "hide", "default"}));
}

TEST(PleaseWaitState, ForceAndExtraHidesEndAtZero)
{
    RecordingView view;
    PleaseWaitState state(view);
    state.Show();
    state.Show();
    state.Show();
    // Force drops the count from 3 to 0 in one call and hides the form a single time.
    state.Hide(true);
    EXPECT_EQ(state.Count(), 0);
    EXPECT_EQ(view.calls, (QStringList{"show", "hourglass", "hide", "default"}));

    // A Hide too many keeps the count at 0 and hides once more.
    view.calls.clear();
    state.Hide(false);
    EXPECT_EQ(state.Count(), 0);
    EXPECT_EQ(view.calls, (QStringList{"hide", "default"}));

    // And the next Show starts from the outermost level again.
    view.calls.clear();
    state.Show();
    EXPECT_EQ(view.calls, (QStringList{"show", "hourglass"}));
}

// These functions work on one form and one nesting level shared by the tests, so each test has to
// end with no level open.
TEST(PleaseWaitForm, VisibleAcrossNestedShowHideAndForce)
{
    ShowPleaseWait();
    TfrmPleaseWait* form = PleaseWaitForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), " ");
    EXPECT_EQ(form->findChild<QLabel*>("Label1")->text(), "Please wait...");
    EXPECT_EQ(form->size(), QSize(127, 125));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    ShowPleaseWait();
    HidePleaseWait(false);
    EXPECT_TRUE(form->isVisible());
    HidePleaseWait(false);
    EXPECT_FALSE(form->isVisible());
    // Null means that no override cursor is left in Qt, so the wait cursor was taken off as often
    // as it was set, despite the nested calls.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    ShowPleaseWait();
    ShowPleaseWait();
    ShowPleaseWait();
    HidePleaseWait(true);
    EXPECT_FALSE(form->isVisible());

    // The force left no level open: one pair shows and hides again.
    ShowPleaseWait();
    // The same pointer as before shows that hiding keeps the form for the next use.
    EXPECT_EQ(PleaseWaitForm(), form);
    EXPECT_TRUE(form->isVisible());
    HidePleaseWait(false);
    EXPECT_FALSE(form->isVisible());
}

TEST(PleaseWaitForm, ClosingPutsTheCursorBack)
{
    ShowPleaseWait();
    // Closing the window directly has to restore the cursor too, as no hide call has run at this
    // point.
    PleaseWaitForm()->close();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Leaves the count at 0 for the tests that follow.
    HidePleaseWait(true);
}

} // namespace
