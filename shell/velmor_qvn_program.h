// The running VelmorQvn program from its start to its end: creates the
// program state, installs the crash log handler, decides between the
// desktop run and the web edition, reads the settings and opens the
// reference databases, sets the edition and title, creates the main window
// and the shared forms and hands the main window its one-time
// WM_CHECKPARAMS.  When any of that fails the reason has been shown and
// there is no main window; the program ends.  The report engines get the
// program's message boxes, print progress window and title.
//
//     VelmorQvnProgram program(messages, dialogs);
//     RegisterMyReportSections(program.Sections());   // beside the shell's own
//     if (!program.Start(arguments, QString()))
//         return 0;
//     program.Run();           // the message loop, until the window closes
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "shell/ranking_database.h"
#include "shell/section_registry.h"

class FileDialogs;
class MessageSink;
class ServerModuleRegistry;
class TVM_Vars;
class TfrmMainAppControl;
class TfrmPrinting;
class TfrmRankPleaseWait;

class VelmorQvnProgram
{
public:
    VelmorQvnProgram(MessageSink& messages, FileDialogs& dialogs);
    ~VelmorQvnProgram();
    VelmorQvnProgram(const VelmorQvnProgram&) = delete;
    VelmorQvnProgram& operator=(const VelmorQvnProgram&) = delete;

    // commandLineParams: the parameters without the program name.
    // programFolder: where the reference files lie; empty for the
    // executable's folder.  False when the program must end at once.
    bool Start(const QStringList& commandLineParams, const QString& programFolder);
    // Shows the main window and runs the message loop until it closes;
    // returns at once when the window has already closed.
    void Run();

    // Null before a successful start.
    TVM_Vars* Vars() const { return m_vars.get(); }
    TfrmMainAppControl* MainWindow() const { return m_mainWindow.get(); }
    TfrmRankPleaseWait* RankPleaseWait() const { return m_rankPleaseWait.get(); }
    TfrmPrinting* Printing() const { return m_printing.get(); }
    // The database window's sections and report windows; Start adds the
    // shell's own.
    SectionRegistry& Sections() { return m_sections; }

    // How the main window makes its database objects; the program's own
    // unless a test gives another before Start.
    void SetDatabaseFactory(RankingDatabaseFactory factory) { m_databaseFactory = std::move(factory); }
    // The box shown before a failed browser-hosted start ends; tests record it.
    void SetReleaseInfoBox(std::function<void()> show) { m_showReleaseInfoBox = std::move(show); }

private:
    void CreateMainForms();

    MessageSink& m_messages;
    FileDialogs& m_dialogs;
    RankingDatabaseFactory m_databaseFactory;
    std::function<void()> m_showReleaseInfoBox;
    SectionRegistry m_sections;
    std::unique_ptr<TVM_Vars> m_vars;
    std::unique_ptr<TfrmMainAppControl> m_mainWindow;
    std::unique_ptr<TfrmRankPleaseWait> m_rankPleaseWait;
    std::unique_ptr<TfrmPrinting> m_printing;
};

// Every server module the program serves by interface name: the reference
// databases', the ranking database's and the farm data file's.  Start does
// this first, before the program state creates its modules.
void RegisterServerModules(ServerModuleRegistry& registry);
// The title of the running edition.
QString ApplicationTitleFor(bool hostedInBrowser, bool thisIsVelmor);
// Whether the command line starts the web edition ("qvnplus:" in any
// letter case, also URL-encoded).
bool CommandLineStartsWebEdition(const QStringList& commandLineParams);
// The text of the release box: "Qvn+ Release <version>, <file date> on
// <computer>".
QString ReleaseInfoText(const QString& productVersion, const QDateTime& fileDate, const QString& computerName);
// Shows the release box modally; it closes itself after timeoutMs.
void ShowReleaseInfoBox(int timeoutMs = 10000);
