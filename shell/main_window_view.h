// What the main window's logic asks of the window itself: its child
// windows, its menus and start panel, and the windows it starts.  The main
// window implements it; tests give a recording one.
#pragma once

#include <QString>

class RankingDatabase;

class MainWindowView
{
public:
    virtual ~MainWindowView() = default;

    // Closes every child window, asking an open data-entry window first;
    // False when that window refused (then nothing was closed).
    virtual bool CloseAllForms() = 0;
    // Opens the main tabs window of the database, captioned with its short
    // name, and frees it again.
    virtual void CreateMainTabs(RankingDatabase* database, const QString& caption) = 0;
    virtual void FreeMainTabs() = 0;
    // Sets menus, actions, caption and start panel for a menu state.
    virtual void ApplyMenuState(int state) = 0;
    virtual void SetStartPanelVisible(bool visible) = 0;
    virtual void SetApplicationTitle(const QString& title) = 0;
    // Lets queued events run, so windows released just now are gone.
    virtual void ProcessPendingMessages() = 0;
    // Closes the window, which ends the program.
    virtual void CloseWindow() = 0;

    // The farm-file status scan of the data folders for the database.
    virtual void RunFarmFileScan(RankingDatabase& database, const QString& dataFolders) = 0;
    // The web edition's start-up with its progress form; sets the program
    // state's start-up-failed flag when it fails.
    virtual void RunWebStartup(RankingDatabase& database) = 0;
};
