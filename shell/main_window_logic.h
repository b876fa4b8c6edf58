// The rules of the main window apart from its widgets: opening, creating
// and closing ranking databases, the one-time start-up message, Exit and
// the window's close request.  It owns the open database object and keeps
// the window's flags; the window forwards its commands and messages here
// and carries out what the logic asks through MainWindowView.  While a
// long run of the window goes on (platform/system/long_run.h), every
// command here that would touch the database does nothing.
//
//     MainWindowLogic logic(vars, view, messages, dialogs, recent, factory);
//     logic.CheckParams();            // once, before any command
//     logic.FileOpen();               // Database, Open...
//     if (logic.CloseRequested()) ... // the window's close box
#pragma once

#include <QString>
#include <memory>

#include "shell/ranking_database.h"

class FileDialogs;
class MainWindowView;
class MessageSink;
class RecentFileList;
class TVM_Vars;

class MainWindowLogic
{
public:
    MainWindowLogic(TVM_Vars& vars, MainWindowView& view, MessageSink& messages, FileDialogs& dialogs,
                    RecentFileList& recentFiles, RankingDatabaseFactory databaseFactory);
    ~MainWindowLogic();
    MainWindowLogic(const MainWindowLogic&) = delete;
    MainWindowLogic& operator=(const MainWindowLogic&) = delete;

    // WM_CHECKPARAMS: handled once; later calls do nothing.  Outside the
    // web edition it only clears the view-name suffix; in the web edition it
    // runs the web start-up and opens the main tabs, or closes the window
    // when the start-up failed.
    void CheckParams();
    bool CheckParamsDone() const { return FCheckParamsDone; }

    // Opens a ranking database in place of the open one, which is closed
    // once the new one has opened (a file that does not open leaves it
    // open, and so does a cancel while its option lists are built).  True
    // when the file is open afterwards.  Nothing happens for the file
    // already open (letter case ignored), in the web edition, when a child
    // window refuses to close, or while a long run goes on.
    bool OpenDatabase(const QString& FileName, bool bNewFile);
    // Closes the open database's child windows, empties its option datasets
    // and closes and frees it.
    void CloseDatabase();

    // Database, Close (and WM_CLOSEFILE): False when a child window refused
    // or a long run goes on.
    bool FileClose();
    // Database, Open...: the open dialog, then OpenDatabase.
    void FileOpen();
    // A recent-database entry of the menu or start panel.  A file that is
    // gone is reported, with the offer to take it off the list.
    void OpenRecentFile(const QString& FileName);
    // Database, New...: a copy of the template under a chosen name, opened
    // and prepared.
    void FileNew();
    // Database, Exit.
    void Exit();
    // Help, Software Updates: outside the web edition, closes the database,
    // starts the update program from the program folder and ends; a
    // missing update program is reported and nothing else happens.
    void SoftwareUpdates();
    // Tools, Admin Utility: the same with the administration program.
    void AdminUtility();
    // The window was asked to close: True when it may.  During a long run
    // the run is cancelled and the answer is False; the window asks again
    // when the run has ended.
    bool CloseRequested();
    bool CloseAfterRun() const { return FCloseAfterRun; }
    // The window became active.
    void Activated();

    RankingDatabase* Database() const { return FVmDbConn.get(); }
    bool ReadyForReports() const { return FReadyForReports; }
    bool Terminating() const { return FTerminating; }
    bool FileClosed() const { return FFileClosed; }
    bool TryAutoLoad() const { return FTryAutoLoad; }
    // Neither the web edition nor hosted in a browser.
    bool LocalRun() const;

private:
    void OpenMainTabs();
    void finishWebStartup();
    // Makes the complete new database and gives it fileName; False (shown)
    // leaves fileName as it was.
    bool buildNewDatabase(const QString& fileName);
    bool prepareNewDatabase(const QString& stagingFile, const QString& fileName);
    bool closeForEnding();
    // The option lists of a database just opened, in a long run; False when
    // the user cancelled it.
    bool prepareOpenedDatabase(RankingDatabase& opened);
    // Closes the database, starts the program fileName of the program folder
    // and ends; failure is shown when it is missing or does not start.
    void startCompanion(const QString& fileName, const QString& failure);

    TVM_Vars& FVars;
    MainWindowView& FView;
    MessageSink& FMessages;
    FileDialogs& FDialogs;
    RecentFileList& FRecentFiles;
    RankingDatabaseFactory FDatabaseFactory;

    std::unique_ptr<RankingDatabase> FVmDbConn;
    bool FReadyForReports = false;
    bool FTryAutoLoad = true;
    bool FTerminating = false;
    bool FFileClosed = true;
    bool FCheckParamsDone = false;
    // The window may close without running Close again.
    bool FCloseApproved = false;
    bool FCloseAfterRun = false;
};
