// The options dialog's rules: its pages by edition and open database, leaving
// a changed page, OK (every page validated before any is applied), Cancel,
// and closing, which always releases the setup database and restores the
// main window's menus.
#include <gtest/gtest.h>

#include "platform/text/delphi_text.h"
#include "shell/main_tabs_texts.h"
#include "shell/options_dialog_logic.h"
#include "testing/recording_message_sink.h"

namespace {

// One log is shared by all pages of a view, which lets the tests check the order of calls across
// pages and not just within one.
struct PageLog
{
    QStringList calls;
};

// A page without widgets: it writes each step of its life to the shared log and answers from
// public fields that the tests set directly.
class FakePage : public OptionsPage
{
public:
    // The log is kept by reference, so it has to outlive the page.
    FakePage(PageLog& log, QString name) : m_log(log), m_name(std::move(name)) { }
    void BeforeShow() override { record("show"); }
    bool ValidateChanges() override
    {
        // The call is logged before the answer is given, so a page that refuses still shows up as
        // asked.
        record("validate");
        return valid;
    }
    bool ApplyChanges() override
    {
        record("apply");
        // Applying and cancelling both leave the page unchanged again, as a real page would be
        // with its edits saved or dropped.
        modified = false;
        return true;
    }
    void CancelChanges() override
    {
        record("cancel");
        modified = false;
    }
    bool IsModified() const override { return modified; }
    int HelpContext() const override { return help; }

    bool valid = true;
    bool modified = false;
    int help = 0;

private:
    // An entry is the page's title and the step, so "General" and "show" give "General show".
    void record(const char* what) { m_log.calls << m_name + QLatin1Char(' ') + QLatin1String(what); }
    PageLog& m_log;
    QString m_name;
};

// Stands in for the dialog window: it owns the pages it is asked to create and counts or lists
// what the logic tells it to do.
class FakeOptionsView : public OptionsDialogView
{
public:
    OptionsPage* CreatePage(OptionsPageKind Kind, const QString& Title) override
    {
        kinds << Kind;
        // Each page sits behind its own pointer, so the address handed to the logic stays good
        // when the vector grows.
        pages.push_back(std::make_unique<FakePage>(log, Title));
        // Each page gets a help number of its own from its place in the order of creation: the
        // first has 101, the second 102.
        pages.back()->help = 100 + int(pages.size());
        return pages.back().get();
    }
    void ShowPage(OptionsPage*) override { }
    // Logged without the page's name, so the entry is just "hide".
    void HidePage(OptionsPage*) override { log.calls << QStringLiteral("hide"); }
    void SelectTreeNode(int) override { }
    void SetHelpContext(int HelpContext) override { help = HelpContext; }
    // The whole sequence is kept, not only the last state, so a state sent twice would be noticed.
    void SendMenuState(int State) override { menuStates << State; }
    void CloseWindow() override { ++closes; }
    void UnlockSetupDB() override { ++unlocks; }

    // The index follows the order of creation, not the tree. A page that has not been visited does
    // not exist yet, and at() then throws.
    FakePage& page(int i) { return *pages.at(size_t(i)); }

    // Declared before the pages, which refer to it, so that it is destroyed after them.
    PageLog log;
    std::vector<std::unique_ptr<FakePage>> pages;
    QList<OptionsPageKind> kinds;
    QList<int> menuStates;
    int help = 0;
    int closes = 0;
    int unlocks = 0;
};

// Reduces the nodes to their captions so that a whole tree can be compared with one list; kinds()
// does the same for the page kinds.
QStringList texts(const QList<OptionsNode>& nodes)
{
    QStringList result;
    for (const OptionsNode& node : nodes)
        result << node.Text;
    return result;
}

QList<OptionsPageKind> kinds(const QList<OptionsNode>& nodes)
{
    QList<OptionsPageKind> result;
    for (const OptionsNode& node : nodes)
        result << node.Kind;
    return result;
}

class OptionsDialogTest : public ::testing::Test
{
protected:
    // The benchmark edition with a database: General, Rank, Summary.
    OptionsDialogLogic& start(bool hasDatabase = true)
    {
        // The first flag of the context selects the benchmark edition. A second call replaces the
        // logic of the pass before.
        logic = std::make_unique<OptionsDialogLogic>(view, messages, OptionsContext{true, hasDatabase});
        // The callback is in place before the dialog starts, and counts how often OK tells the
        // main window to refresh.
        logic->SetOnOk([this] { ++refreshes; });
        logic->Execute();
        return *logic;
    }

    // The view and the messages come before the logic that uses them, so the logic is destroyed
    // first.
    FakeOptionsView view;
    RecordingMessageSink messages;
    std::unique_ptr<OptionsDialogLogic> logic;
    int refreshes = 0;
};

} // namespace

TEST(OptionsTreeTest, PagesFollowEditionAndOpenDatabase)
{
    using K = OptionsPageKind;
    // The edition decides only whether the logo page is added at the end. A missing database keeps
    // the same captions but turns the two report pages into NeedsOpenFile.
    const struct
    {
        const char* name;
        OptionsContext context;
        QStringList texts;
        QList<K> kinds;
    } cases[] = {
        {"benchmark with a database",
         {true, true},
         {kPageGeneral, kPageRankControls, kPageSummControls},
         {K::General, K::RankControls, K::SummControls}},
        {"portfolio with a database",
         {false, true},
         {kPageGeneral, kPageRankControls, kPageSummControls, kPageUserLogo},
         {K::General, K::RankControls, K::SummControls, K::UserLogo}},
        {"portfolio without a database",
         {false, false},
         {kPageGeneral, kPageRankControls, kPageSummControls, kPageUserLogo},
         {K::General, K::NeedsOpenFile, K::NeedsOpenFile, K::UserLogo}},
        {"benchmark without a database",
         {true, false},
         {kPageGeneral, kPageRankControls, kPageSummControls},
         {K::General, K::NeedsOpenFile, K::NeedsOpenFile}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<OptionsNode> nodes = OptionsTreeNodes(c.context);
        EXPECT_EQ(texts(nodes), c.texts);
        EXPECT_EQ(kinds(nodes), c.kinds);
    }
}

TEST_F(OptionsDialogTest, OpensOnTheFirstPageWithTheOptionsMenuState)
{
    start();
    EXPECT_EQ(view.menuStates, QList<int>({5}));
    // Only the first page is created on opening; the others have to wait until they are selected.
    EXPECT_EQ(view.kinds, QList<OptionsPageKind>({OptionsPageKind::General}));
    EXPECT_EQ(view.log.calls, QStringList({QStringLiteral("General show")}));
    // 101 is the number given to the first page, so the help context was taken from the page
    // itself.
    EXPECT_EQ(view.help, 101);
    EXPECT_EQ(logic->CurrentNode(), 0);
}

TEST_F(OptionsDialogTest, LeavingAChangedPageAsksWhatToDoWithTheChanges)
{
    const struct
    {
        const char* name;
        bool modified;
        // None marks the case in which no question may be asked.
        MessageButton answer;
        bool moved;
        QString pageCall; // what happened to the changes
    } cases[] = {
        {"unchanged", false, MessageButton::None, true, {}},
        {"changed, OK saves", true, MessageButton::Ok, true, QStringLiteral("General apply")},
        {"changed, Cancel drops", true, MessageButton::Cancel, true, QStringLiteral("General cancel")},
        {"changed, Retry stays", true, MessageButton::Retry, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case, so that the counts of pages and calls start from nothing.
        view = FakeOptionsView();
        messages.clear();
        start();
        view.page(0).modified = c.modified;
        // Drops the "General show" of the opening, leaving only what Select causes.
        view.log.calls.clear();
        if (c.answer != MessageButton::None)
            messages.queueAnswer(c.answer);

        EXPECT_EQ(logic->Select(1), c.moved);
        EXPECT_EQ(logic->CurrentNode(), c.moved ? 1 : 0);
        // When the move is refused the target page is not even created, so there is still one
        // page.
        EXPECT_EQ(view.pages.size(), c.moved ? 2u : 1u);
        // With no call expected both sides are false, since no log entry is ever empty.
        EXPECT_EQ(view.log.calls.contains(c.pageCall), !c.pageCall.isEmpty());
        // The question names the page being left, and is asked once.
        if (c.modified)
            EXPECT_EQ(messages.texts(), QStringList({Format(kPageSettingsChanged, {kPageGeneral})}));
        else
            EXPECT_TRUE(messages.shown().isEmpty());
    }
}

TEST_F(OptionsDialogTest, OkAppliesNothingUnlessEveryPageValidates)
{
    start();
    // Visiting the two other pages creates them, so that OK has three pages to deal with.
    logic->Select(1);
    logic->Select(2);
    // The middle page refuses. General has passed its check by then, so logic that applied each
    // page straight after checking it would be caught.
    view.page(1).valid = false;
    view.log.calls.clear();

    EXPECT_FALSE(logic->Ok());
    for (const QString& call : view.log.calls)
        EXPECT_FALSE(call.endsWith(QStringLiteral(" apply"))) << call.toStdString();
    // After a refusal the dialog stays open and the main window is not told to refresh.
    EXPECT_EQ(view.closes, 0);
    EXPECT_EQ(refreshes, 0);

    view.page(1).valid = true;
    view.log.calls.clear();
    EXPECT_TRUE(logic->Ok());
    // The exact order counts: three validations first, then three applications, both in page
    // order.
    EXPECT_EQ(
        view.log.calls,
        QStringList({QStringLiteral("General validate"), QStringLiteral("Rank Report Controls validate"),
                     QStringLiteral("Summary Report Controls validate"), QStringLiteral("General apply"),
                     QStringLiteral("Rank Report Controls apply"), QStringLiteral("Summary Report Controls apply")}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(view.closes, 1);
}

TEST_F(OptionsDialogTest, CancelAndTheCloseBoxDropEveryPagesChanges)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        view = FakeOptionsView();
        // Each pass covers two things at once: Cancel with a database open, and the close box
        // without one.
        start(!closeBox);
        logic->Select(1);
        view.log.calls.clear();
        // The close box gives no Cancel call, so there Closing alone has to drop the changes.
        if (!closeBox)
            logic->Cancel();
        logic->Closing();
        // The second call must do nothing more; otherwise there would be two unlocks and a third
        // menu state.
        logic->Closing();
        EXPECT_TRUE(view.log.calls.contains(QStringLiteral("General cancel")));
        // Without a database the second page is only the NeedsOpenFile one, but it bears the same
        // title and is cancelled just the same.
        EXPECT_TRUE(view.log.calls.contains(QStringLiteral("Rank Report Controls cancel")));
        EXPECT_EQ(view.unlocks, 1);
        // Back to the menus of an open database, or of none.
        EXPECT_EQ(view.menuStates, QList<int>({5, closeBox ? 0 : 1}));
    }
    // Checked after the loop, as the counter belongs to the fixture and runs on through both
    // passes.
    EXPECT_EQ(refreshes, 0);
}

TEST_F(OptionsDialogTest, ClosingAfterOkKeepsWhatWasApplied)
{
    start();
    view.page(0).modified = true;
    EXPECT_TRUE(logic->Ok());
    view.log.calls.clear();
    logic->Closing();
    // Hiding the page is all that may happen; a "General cancel" here would mean that the applied
    // values are being taken back.
    EXPECT_EQ(view.log.calls, QStringList({QStringLiteral("hide")}));
    EXPECT_EQ(view.menuStates, QList<int>({5, 1}));
}
