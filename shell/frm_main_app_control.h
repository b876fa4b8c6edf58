// The program's main window: the Database, Tools and Help menus (and the
// Edit and View menus of the active report option window), the tool bar
// panel on which the active child window docks its own tool bars, the
// start panel shown while no database is open, and the area in which the
// database window, report option windows, the options dialog and previews
// open as child windows.  It owns the open ranking database (through
// MainWindowLogic) and receives the program's window messages
// (WM_SETMENUPROP, WM_CLOSEFILE, WM_CHECKPARAMS, ...).
//
//     TfrmMainAppControl window(vars, messages, dialogs, databaseFactory, sections);
//     SendWindowMessage(&window, WM_CHECKPARAMS);   // once, before the loop
//     window.show();
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/system/long_run.h"
#include "shell/main_tabs_site.h"
#include "shell/main_window_logic.h"
#include "shell/main_window_view.h"
#include "shell/ranking_database.h"
#include "shell/report_dispatch.h"

class CategoryButtons;
class FileDialogs;
class MainMdiArea;
class MessageSink;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class RecentFileList;
class TfrmMainTabs;
class TfrmDataEntryControl;
class TfrmOptions;
class TfrmPreviewHost;
class TfrmVmPrintDialog;
class TVM_Vars;
class TVmLocalDatabaseFile;
enum class MainMenuElement;
namespace Ui {
class TfrmMainAppControl;
}

class TfrmMainAppControl : public QMainWindow,
                           public MainWindowView,
                           public MainTabsSite,
                           public ReportDispatchView,
                           public ILongRunObserver
{
    Q_OBJECT

public:
    // sections: the database window's sections and report windows.
    TfrmMainAppControl(TVM_Vars& vars, MessageSink& messages, FileDialogs& dialogs,
                       RankingDatabaseFactory databaseFactory, const SectionRegistry& sections,
                       QWidget* parent = nullptr);
    ~TfrmMainAppControl() override;

    // Docks the tool bars of a child window on the tool bar panel, left to
    // right after the main tool bar.
    void AssignChildToolbars(const QList<QToolBar*>& AList) override;
    // Hides (shows) the enabled tool bars of child windows on the panel.
    void HideChildToolbars();

    bool OpenDatabase(const QString& FileName, bool bNewFile) { return FLogic->OpenDatabase(FileName, bNewFile); }
    void CloseDatabase() { FLogic->CloseDatabase(); }

    // The height and width child windows may take.
    int MainWorkAreaHeight() const override;
    int MainWorkAreaWidth() const override;

    MainWindowLogic& Logic() { return *FLogic; }
    RankingDatabase* Database() const { return FLogic->Database(); }
    MainMdiArea* MdiArea() const { return FMdiArea; }
    RecentFileList& RecentFiles() { return *FRecentFiles; }
    CategoryButtons* StartPanelList() const { return catNoFileOpen; }
    QWidget* StartPanel() const { return pnlNoFile; }
    bool StartPanelVisible() const;
    QString AppNameLabel() const;
    QString BuildLabel() const;
    bool ToolbarDimmed() const { return FToolbarDimmed; }
    // The window closed (the program ends).
    bool WasClosed() const { return FWasClosed; }
    // The Database menu's entries as the user sees them (recent files
    // included), without separators.
    QStringList DatabaseMenuTexts();
    QMenu* ToolsMenu() const { return mnuTools; }
    // The menus of the menu bar that are shown, in order, without accelerators.
    QStringList MenuBarTitles() const;
    // The database window, while a database is open.
    TfrmMainTabs* MainTabs() const;
    // The options dialog while it is open.
    TfrmOptions* OptionsDialog() const;

    // The Database menu's recent-file entry, as if clicked.
    void mruFileListClick(const QString& FileName);

    // ---- MainWindowView ----
    bool CloseAllForms() override;
    void CreateMainTabs(RankingDatabase* database, const QString& caption) override;
    void FreeMainTabs() override;
    void ApplyMenuState(int state) override;
    void SetStartPanelVisible(bool visible) override;
    void SetApplicationTitle(const QString& title) override;
    void ProcessPendingMessages() override;
    void CloseWindow() override;
    void RunFarmFileScan(RankingDatabase& database, const QString& dataFolders) override;
    void RunWebStartup(RankingDatabase& database) override;

    // The preview and print road (DEM_PREVIEW, GRID_PREVIEW, PM_DATAENTRY,
    // DEM_PRINT and the Print command).
    ReportDispatch& Dispatch() { return *FDispatch; }
    // Answers the print dialog in place of the user (tests).
    void SetPrintDialogRunner(std::function<int(TfrmVmPrintDialog&)> runner)
    {
        FPrintDialogRunner = std::move(runner);
    }

    // ---- ReportDispatchView ----
    ActiveChildKind ActiveChild() const override;
    TVmCustomModule* ActiveModule() const override;
    QString HostPageCaption() const override;
    bool HostPageBeforeCloseQuery() override;
    void HostSendModified() override;
    bool HostSaveData(bool SavingOnPreview) override;
    void HostDoBeforePrinting() override;
    void HostBeforeClose() override;
    void HostCloseChildForm() override;
    int HostLastPreviewPosition() const override;
    void SetHostLastPreviewPosition(int Position) override;
    void HostSetMenuState() override;
    void ShowHostFirstPage(bool ShowWindow) override;
    int PreviewPosition() const override;
    void ReleaseActiveChild() override;
    void ShowPdfPreview(TVmCustomModule& Module, int Position) override;
    bool ShowGridPreview(TVmCustomModule& Module) override;
    void ShowChildToolbars() override;
    void ShowPleaseWait() override;
    void HidePleaseWait() override;
    bool HostedInBrowser() const override;
    std::optional<QString> AskDownloadFileName() override;
    QString DatabaseDir() const override;
    void DownloadToBrowser(const QString& FileName, const QString& ShownName, const QString& MimeType) override;
    PrintDialogChoice RunPrintDialog(TVmCustomModule& Module) override;
    void SetPrintActionEnabled(bool Enabled) override;

    // ---- ILongRunObserver ----
    // While a long run goes on the window repaints, moves, resizes and
    // answers Help; the other menus, the tool bars and the child windows
    // wait for its end (the menu states asked meanwhile come after it).  A
    // close request cancels the run and closes the window once it ended.
    void LongRunStarted() override;
    void LongRunEnded() override;
    bool RunLocked() const { return FRunLocked; }

    // ---- MainTabsSite ----
    QWidget* MainForm() override { return this; }
    void AddChildWindow(QWidget* Window) override;
    MessageSink& Messages() override { return FMessages; }
    const SectionRegistry& Sections() const override { return FSections; }
    SectionRunMode RunMode() const override;
    bool WebOrBrowserRun() const override;
    QString FarmDataFolders(bool ReplaceParams) const override;
    void RunFarmLoadingTool(TVmLocalDatabaseFile& Database) override;

    // Actions, as the menus, tool bar and start panel use them.
    QAction* acFileNew;
    QAction* acFileOpen;
    QAction* acFileClose;
    QAction* acFilePrint;
    QAction* acPreview;
    QAction* acEditPreview;
    QAction* acExit;
    QAction* acToolsOptions;
    QAction* acToolsAdminUtil;
    // Opens the farm loading tool for the open database (the database
    // window's "Lindero Data Status" pane opens it too).
    QAction* acToolsLoadFarms;
    QAction* acHelpContents;
    QAction* acHelpAbout;
    QAction* acEditCut;
    QAction* acEditCopy;
    QAction* acEditPaste;
    QAction* mnuDBMerge;
    QAction* mnuPullDbFromCloud;
    QAction* mnuSendDatabase;
    QAction* mnuHelpContact;
    QAction* mnuHelpWeb;
    QAction* mnuHelpSoftwareUpdates;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireActions();
    void wireMenus();
    void createToolbar();
    void createStartPanel();
    void rebuildStartPanel();
    // Sizes the start panel to its list and places it in the client area.
    void placeStartPanel();
    void rebuildRecentMenu();
    void DoOnFormResize();
    void FormShow();
    void SizeToolbarButtons(QToolBar* Bar);
    void WMDimToolbar();
    void WMLiteToolbar();
    void catNoFileOpenButtonClicked(int category, int button);
    void reportNotAvailable(const QString& feature);
    // The window's size, place and maximised state, kept for the next run.
    void saveWindowState();
    // True when a placement of an earlier run was restored.
    bool restoreWindowState();
    QList<QAction*> elementActions(MainMenuElement element) const;
    QList<QToolBar*> toolbarsOnPanel() const;
    // A child window became active: its Edit and View menus and tool bars
    // (a report option window), or its refreshed list (the database window).
    void childWindowActivated(QMdiSubWindow* window);
    // Frames a window as a child window at the size it was given (its
    // design size), which the frame would otherwise shrink to the layout's
    // minimum.
    QMdiSubWindow* frameChildWindow(QWidget* Window);
    void centreChildWindow(QMdiSubWindow* frame);
    QWidget* activeChildWidget() const;
    TfrmDataEntryControl* activeHost() const;
    // Shows a preview in place of the option window (menu state 3).
    void showPreviewWindow(TfrmPreviewHost* preview);
    // While a run goes on: an input event for the tool bars, the child
    // windows or the start panel, which wait for the run's end.
    bool runInputBlocked(QObject* watched, QEvent* event) const;

    // ---- Commands ----
    void acFilePrintExecute();
    void acToolsOptionsExecute();
    void acToolsAdminUtilExecute();
    void acToolsLoadFarmsExecute();
    // The open database's file object when a local file is open.
    TVmLocalDatabaseFile* openFarmDatabase() const;
    void acHelpContentsExecute();
    void acHelpAboutExecute();
    void mnuDBMergeClick();
    void mnuSendDatabaseClick();
    void mnuPullDbFromCloudClick();
    void mnuHelpSoftwareUpdatesClick();
    void mnuHelpContactClick();
    void mnuHelpWebClick();

    std::unique_ptr<Ui::TfrmMainAppControl> ui;
    TVM_Vars& FVars;
    MessageSink& FMessages;
    FileDialogs& FDialogs;
    const SectionRegistry& FSections;
    std::unique_ptr<RecentFileList> FRecentFiles;
    std::unique_ptr<MainWindowLogic> FLogic;
    std::unique_ptr<ReportDispatch> FDispatch;
    std::function<int(TfrmVmPrintDialog&)> FPrintDialogRunner;

    QWidget* pnlToolbar = nullptr;
    QToolBar* tlbarMain = nullptr;
    MainMdiArea* FMdiArea = nullptr;
    QWidget* pnlNoFile = nullptr;
    QLabel* lblAppName = nullptr;
    CategoryButtons* catNoFileOpen = nullptr;
    QLabel* lblBuild = nullptr;
    QMenu* mnuDatabase = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QList<QAction*> FRecentActions;

    int FiMainWorkAreaHeight = 0;
    int FiMainWorkAreaWidth = 0;
    int FChildToolbarStartLeft = 0;
    int FChildToolbarCurrentLeft = 0;
    QPointer<QWidget> FfrmMainTabs;
    QPointer<TfrmOptions> FOptions;
    // The Edit and View menus of the active report option window.
    QPointer<QMenu> FHostEditMenu;
    QPointer<QMenu> FHostViewMenu;
    // Remembered by button, so a tool bar that comes or goes meanwhile
    // cannot shift the states onto other buttons.
    QList<QPair<QPointer<QWidget>, bool>> FarrButtonStates;
    bool FToolbarDimmed = false;
    // A long run holds these off; their own states come back after it.
    bool FRunLocked = false;
    QList<QPair<QPointer<QAction>, bool>> FRunLockedActions;
    QList<int> FMenuStatesAfterRun;
    QPointer<QMdiSubWindow> FRunActiveChild;
    bool FShown = false;
    bool FPlacementRestored = false;
    bool FWasClosed = false;
};
