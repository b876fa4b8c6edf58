/*
 * Works out a menu state as plain data, without touching a widget. The state number picks a case,
 * the case fills a MainMenuChange through the helpers, and the caller applies the result. An
 * element missing from the map, or an optional left empty, means that part stays as it is.
 */
#include "shell/main_menu_states.h"

namespace {
using E = MainMenuElement;

// Without the last argument the visibility stays empty, so only the enabled state changes. A
// second call for the same element replaces its whole entry, visibility included.
void set(MainMenuChange& change, E element, std::optional<bool> enabled, std::optional<bool> visible = {})
{
    change.elements[element] = MainMenuElementState{enabled, visible};
}

// States 0 and 1 share the file commands: available only to a local run.
void setFileCommands(MainMenuChange& change, const MainMenuContext& context)
{
    const bool local = context.local();
    for (E element : {E::FileNew, E::FileOpen, E::FileClose})
        set(change, element, local, local);
    set(change, E::Merge, local, local);
    // The reverse of the file commands: with thisIsVelmor true and hostedInBrowser true, local is
    // false and the item is shown; in a local run it is hidden.
    const bool saveLocally = context.thisIsVelmor && !local;
    set(change, E::SaveLocally, saveLocally, saveLocally);
    set(change, E::SoftwareUpdates, local, local);
    set(change, E::AdminUtility, local, local);
    set(change, E::Exit, true);
    for (E element : {E::Preview, E::EditPreview, E::FilePrint})
        set(change, element, false);
}

// A child window that previews or prints owns the database meanwhile.
void lockFileCommands(MainMenuChange& change)
{
    for (E element : {E::FileNew, E::FileOpen, E::FileClose})
        set(change, element, false);
    set(change, E::ToolsMenu, false);
}
} // namespace

MainMenuChange MainMenuStateChange(int state, const MainMenuContext& context)
{
    MainMenuChange change;
    switch (state) {
    case 0: {
        setFileCommands(change, context);
        set(change, E::ToolsMenu, context.local(), context.local());
        change.forgetMainTabs = true;
        change.caption = context.applicationTitle;
        change.appNameLabel = context.applicationTitle;
        const bool showPanel = context.local() && !context.terminating;
        // Set in both cases, so a run that is not local, or is ending, hides the panel explicitly
        // instead of leaving it as it was.
        change.startPanelVisible = showPanel;
        change.rebuildStartPanel = showPanel;
        break;
    }
    case 1:
        setFileCommands(change, context);
        set(change, E::ToolsMenu, true);
        // With the title "App" and the file "a.db" the caption is "App [a.db]"; without a database
        // object, or when not local, it is just "App".
        change.caption = context.hasDatabaseObject && context.local()
            ? context.applicationTitle + QStringLiteral(" [") + context.shortFileName + QLatin1Char(']')
            : context.applicationTitle;
        break;
    case 3:
        lockFileCommands(change);
        set(change, E::FilePrint, true);
        set(change, E::Preview, false);
        set(change, E::EditPreview, false);
        break;
    case 5:
        lockFileCommands(change);
        set(change, E::FilePrint, false);
        change.startPanelVisible = false;
        break;
    case 10:
    case 11:
    case 12:
        // States 10 and 11 give the same answer; only 12 enables EditPreview.
        lockFileCommands(change);
        set(change, E::FilePrint, true);
        set(change, E::Preview, true);
        set(change, E::EditPreview, state == 12);
        break;
    default:
        break;
    }
    return change;
}
