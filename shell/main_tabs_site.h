// What the database window and its sections need of the main window: the
// window that owns report option windows and shows them as its children,
// the tool bar panel their tool bars dock on, the work area they are sized
// to, the message boxes, the program's sections and report windows, and the
// run's edition, the farm data folders and the farm loading tool.  The main window implements it; tests give their own.
#pragma once

#include <QList>

#include "shell/section_registry.h"

class MessageSink;
class QToolBar;
class QWidget;
class TVmLocalDatabaseFile;

class MainTabsSite
{
public:
    virtual ~MainTabsSite() = default;

    // The owner of report option windows; it receives their messages.
    virtual QWidget* MainForm() = 0;
    // Shows a window as a child window of the main window.
    virtual void AddChildWindow(QWidget* Window) = 0;
    // Docks a child window's tool bars on the main window's tool bar panel.
    virtual void AssignChildToolbars(const QList<QToolBar*>& AList) = 0;
    virtual int MainWorkAreaHeight() const = 0;
    virtual int MainWorkAreaWidth() const = 0;
    virtual MessageSink& Messages() = 0;
    virtual const SectionRegistry& Sections() const = 0;
    virtual SectionRunMode RunMode() const = 0;
    // The web edition or a run hosted in a browser: the database window
    // then cannot be closed by the user and offers a button that ends the
    // program.
    virtual bool WebOrBrowserRun() const = 0;
    // The farm data folders setting (folders joined as the settings keep them);
    // with ReplaceParams the user's name is put in, as a scan of the folders
    // needs it, and a missing folder of that name is created.
    virtual QString FarmDataFolders(bool ReplaceParams) const = 0;
    // Runs the farm loading tool (modal) on the open database.
    virtual void RunFarmLoadingTool(TVmLocalDatabaseFile& Database) = 0;
};
