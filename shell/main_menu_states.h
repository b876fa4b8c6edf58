// The menu states of the main window: which commands are enabled and
// visible, what the title says and whether the start panel shows, for each
// state number that windows send with WM_SETMENUPROP (0 no database, 1
// database open, 3 print only, 5 options dialog, 10 and 11 print and
// preview, 12 also edit preview).  A state changes only what it names; the
// window applies the answer to its actions, menus and start panel.
//
//     MainMenuContext context{...};
//     const MainMenuChange change = MainMenuStateChange(1, context);
//     for (auto it = change.elements.cbegin(); ...) apply(it.key(), it.value());
#pragma once

#include <QMap>
#include <QString>
#include <optional>

// The states this program's own windows ask for.
namespace MainMenuState {
constexpr int NoDatabase = 0;
constexpr int DatabaseOpen = 1;
constexpr int OptionsDialog = 5;
} // namespace MainMenuState

// The commands and menus whose state the menu states set.
enum class MainMenuElement {
    FileNew, // action and menu item
    FileOpen,
    FileClose,
    FilePrint,
    Preview,
    EditPreview,
    Exit,
    Merge,       // menu item "Merge Databases..."
    SaveLocally, // menu item "Save Data Locally"
    SoftwareUpdates,
    AdminUtility,
    ToolsMenu,
};

struct MainMenuElementState
{
    std::optional<bool> enabled;
    // For FileNew, FileOpen and FileClose: the menu item's visibility (the
    // action's enabled state is in enabled).
    std::optional<bool> visible;

    bool operator==(const MainMenuElementState&) const = default;
};

// What a state depends on.
struct MainMenuContext
{
    bool startedFromLdplus = false; // the web edition
    bool hostedInBrowser = false;
    bool thisIsVelmor = false;
    bool terminating = false; // the program is ending
    bool hasDatabaseObject = false;
    QString applicationTitle;
    QString shortFileName; // of the open database

    // Neither the web edition nor hosted in a browser.
    bool local() const { return !startedFromLdplus && !hostedInBrowser; }
};

struct MainMenuChange
{
    QMap<MainMenuElement, MainMenuElementState> elements;
    std::optional<QString> caption;
    // The application name on the start panel.
    std::optional<QString> appNameLabel;
    std::optional<bool> startPanelVisible;
    // The start panel's buttons are built anew (only with the panel shown).
    bool rebuildStartPanel = false;
    // The main tabs window is forgotten (it has gone with the database).
    bool forgetMainTabs = false;
};

// The change a state makes; an unknown state changes nothing.
MainMenuChange MainMenuStateChange(int state, const MainMenuContext& context);
