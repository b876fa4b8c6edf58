// Menu states of the main window: for each state and kind of run, what is
// enabled, visible and shown; unknown states change nothing.
#include <gtest/gtest.h>

#include "shell/main_menu_states.h"

namespace {
using E = MainMenuElement;

// What one menu element must look like in a change. An empty value is a demand of its own: the
// change has to leave that property alone. For example, Exit with true and {} must be enabled
// while its visibility is not touched.
struct Expected
{
    E element;
    std::optional<bool> enabled;
    std::optional<bool> visible;
};

// The common starting point: a local run of the benchmark edition with a database. The tests alter
// single fields of it, so each difference in the result comes from one known cause.
MainMenuContext localRun()
{
    MainMenuContext context;
    context.thisIsVelmor = true;
    context.applicationTitle = QStringLiteral("Velmor");
    context.shortFileName = QStringLiteral("Farms2023");
    context.hasDatabaseObject = true;
    return context;
}

MainMenuContext webRun()
{
    // Built on localRun, so the file name and the database object stay the same and only the kind
    // of run and the title differ.
    MainMenuContext context = localRun();
    context.startedFromLdplus = true;
    context.applicationTitle = QStringLiteral("Lindero+ Velmor");
    return context;
}

void expectElements(const MainMenuChange& change, const QList<Expected>& expected)
{
    // Only the listed elements are checked; a change may contain others without failing here.
    for (const Expected& e : expected) {
        SCOPED_TRACE(int(e.element));
        // A fatal failure leaves just this helper, and the calling test goes on with its next
        // check.
        ASSERT_TRUE(change.elements.contains(e.element));
        EXPECT_EQ(change.elements[e.element].enabled, e.enabled);
        EXPECT_EQ(change.elements[e.element].visible, e.visible);
    }
}
} // namespace

TEST(MainMenuStatesTest, NoDatabaseAndDatabaseOpenFollowTheKindOfRun)
{
    const MainMenuChange local0 = MainMenuStateChange(0, localRun());
    expectElements(local0,
                   {{E::FileNew, true, true},
                    {E::FileOpen, true, true},
                    {E::FileClose, true, true},
                    {E::Merge, true, true},
                    {E::SaveLocally, false, false},
                    {E::SoftwareUpdates, true, true},
                    {E::AdminUtility, true, true},
                    {E::ToolsMenu, true, true},
                    {E::Exit, true, {}},
                    {E::Preview, false, {}},
                    {E::EditPreview, false, {}},
                    {E::FilePrint, false, {}}});
    EXPECT_EQ(local0.caption, QStringLiteral("Velmor"));
    EXPECT_EQ(local0.appNameLabel, QStringLiteral("Velmor"));
    // The panel value is optional, so this fails both for false and for a change that says nothing
    // about the panel.
    EXPECT_EQ(local0.startPanelVisible, true);
    EXPECT_TRUE(local0.rebuildStartPanel);
    EXPECT_TRUE(local0.forgetMainTabs);

    // The web edition's benchmark edition saves locally instead of opening
    // files; the start panel never shows.
    const MainMenuChange web0 = MainMenuStateChange(0, webRun());
    expectElements(web0,
                   {{E::FileNew, false, false},
                    {E::FileOpen, false, false},
                    {E::Merge, false, false},
                    {E::SaveLocally, true, true},
                    {E::SoftwareUpdates, false, false},
                    {E::AdminUtility, false, false},
                    {E::ToolsMenu, false, false}});
    // Here the panel is hidden outright, which differs from the empty value of state 1, where it
    // stays as it is.
    EXPECT_EQ(web0.startPanelVisible, false);
    EXPECT_FALSE(web0.rebuildStartPanel);
    MainMenuContext webQuorvane = webRun();
    webQuorvane.thisIsVelmor = false;
    // Saving locally needs both conditions, a web run and the benchmark edition. The local run
    // above fails the first and this context the second.
    expectElements(MainMenuStateChange(0, webQuorvane), {{E::SaveLocally, false, false}});

    // A local run would show the start panel in state 0, but not while the program is ending.
    MainMenuContext ending = localRun();
    ending.terminating = true;
    EXPECT_EQ(MainMenuStateChange(0, ending).startPanelVisible, false);

    // State 1 names the database, enables Tools whatever the run, and
    // leaves the start panel and the name on it alone.
    const MainMenuChange local1 = MainMenuStateChange(1, localRun());
    // The caption is the application title followed by the short file name in brackets.
    EXPECT_EQ(local1.caption, QStringLiteral("Velmor [Farms2023]"));
    expectElements(local1, {{E::ToolsMenu, true, {}}, {E::FileOpen, true, true}, {E::FilePrint, false, {}}});
    EXPECT_FALSE(local1.startPanelVisible.has_value());
    EXPECT_FALSE(local1.appNameLabel.has_value());
    EXPECT_FALSE(local1.forgetMainTabs);
    const MainMenuChange web1 = MainMenuStateChange(1, webRun());
    // The web run has the same short file name in its context, yet its caption is the title alone.
    EXPECT_EQ(web1.caption, QStringLiteral("Lindero+ Velmor"));
    expectElements(web1, {{E::ToolsMenu, true, {}}});
    MainMenuContext noObject = localRun();
    // Without a database object the name is left out in a local run too, although the context
    // still holds it.
    noObject.hasDatabaseObject = false;
    EXPECT_EQ(MainMenuStateChange(1, noObject).caption, QStringLiteral("Velmor"));
}

TEST(MainMenuStatesTest, WindowStatesLockTheFileCommands)
{
    // The start panel value is optional because most of these states do not touch the panel; state
    // 5 alone hides it.
    struct Case
    {
        int state;
        bool print;
        bool preview;
        bool editPreview;
        std::optional<bool> startPanel;
    };
    const Case cases[] = {
        {3, true, false, false, {}}, {5, false, {}, {}, false},  {10, true, true, false, {}},
        {11, true, true, false, {}}, {12, true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const MainMenuChange change = MainMenuStateChange(c.state, localRun());
        expectElements(change,
                       {{E::FileNew, false, {}},
                        {E::FileOpen, false, {}},
                        {E::FileClose, false, {}},
                        {E::ToolsMenu, false, {}},
                        {E::FilePrint, c.print, {}}});
        // The two preview values of state 5 are not used. The braces in its table row merely make
        // them false, and this condition keeps them from being checked.
        if (c.state != 5)
            expectElements(change, {{E::Preview, c.preview, {}}, {E::EditPreview, c.editPreview, {}}});
        EXPECT_EQ(change.startPanelVisible, c.startPanel);
        // These states leave the caption alone, so the database name set by state 1 stays in the
        // title bar.
        EXPECT_FALSE(change.caption.has_value());
    }
    // The numbers lie between, above and below the handled states, so a range check in place of
    // exact matches would be noticed.
    for (int other : {2, 4, 16, -1}) {
        const MainMenuChange change = MainMenuStateChange(other, localRun());
        EXPECT_TRUE(change.elements.isEmpty()) << other;
        EXPECT_FALSE(change.caption.has_value());
    }
}
