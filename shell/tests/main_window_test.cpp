// The main window on real ranking databases: the start panel, Open, New
// and Close from menus and start panel, files it must refuse with the
// window staying usable, menu states sent by child windows, tool bar
// dimming, child windows that refuse to close, and the MDI area.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <sqlite3.h>

#include "core/dm_vm_mst_file_client.h"
#include "platform/dataset/client_data_set.h"

#include "platform/system/long_run.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/category_buttons.h"
#include "platform/ui/child_close_query.h"
#include "platform/ui/window_messages.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "reporting/frm_print_progress.h"
#include "shell/frm_main_tabs.h"
#include "shell/main_mdi_area.h"
#include "shell/recent_file_list.h"
#include "shell/shell_texts.h"
#include "shell/tests/program_window_fixture.h"
#include "shell/version_info.h"

// The static member needs this one definition outside its class. Test classes derived from
// ProgramWindowTest share the one reference, and the test that starts a second program takes the
// program folder from it.
std::unique_ptr<ReferenceFixture> ProgramWindowTest::s_reference;

namespace {

using MainWindowTest = ProgramWindowTest;

QString notAvailable(const QString& feature)
{
    return Format(kNotAvailableYet, {feature});
}

// Joins the categories into one list in display order, so a comparison shows the order of the
// entries but not where a category ends. It reads the full captions, not the button texts, which
// may be shortened to fit.
QStringList startPanelCaptions(CategoryButtons* list)
{
    QStringList captions;
    for (int c = 0; c < list->CategoryCount(); ++c)
        for (int b = 0; b < list->ButtonCount(c); ++b)
            captions << list->ButtonCaption(c, b);
    return captions;
}

// Presses the first button with this caption. The click can open or create a database and change
// the panel under the loops, so the function returns straight after it. A missing caption is a
// non-fatal failure: the calling test runs on and has to check the outcome itself.
void clickStartPanel(CategoryButtons* list, const QString& caption)
{
    for (int c = 0; c < list->CategoryCount(); ++c)
        for (int b = 0; b < list->ButtonCount(c); ++b)
            if (list->ButtonCaption(c, b) == caption) {
                list->Button(c, b)->click();
                return;
            }
    ADD_FAILURE() << "no start panel button " << caption.toStdString();
}

// Reads the version with SQLite directly, so the program's own database code has no part in the
// answer. The result is -1 when the file cannot be opened, the table is missing or it has no row.
int currentVersion(const QString& file)
{
    sqlite3* db = nullptr;
    int version = -1;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "select CurrentVersion from Version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int(statement, 0);
        // A failed prepare leaves the statement null, which sqlite3_finalize accepts. In the same
        // way the handle is closed outside the condition, because a failed open can still hand
        // back a handle that must be released.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return version;
}

// A data-entry window that holds unsaved work and may refuse to close.
class EditingChild : public QWidget, public ChildCloseQuery
{
public:
    // True means that closing is refused. A new child therefore blocks the window until a test
    // sets this to false.
    bool refuse = true;
    bool BeforeCloseQuery() override { return !refuse; }
    void BeforeClose() override { }
};

} // namespace

// Goes once round the life of a database: opened through the dialog, asked for again while open,
// closed, and opened from the recent entry that the first opening left behind.
TEST_F(MainWindowTest, StartsWithTheStartPanelAndOpensAndClosesFromIt)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmor"));
    EXPECT_EQ(window->AppNameLabel(), QStringLiteral("Velmor"));
    EXPECT_EQ(window->BuildLabel(), FileVersionText());
    EXPECT_TRUE(window->StartPanelVisible());
    EXPECT_EQ(startPanelCaptions(window->StartPanelList()),
              QStringList({QStringLiteral("More..."), QStringLiteral("New...")}));
    EXPECT_FALSE(window->acFilePrint->isEnabled());
    EXPECT_TRUE(window->acFileOpen->isEnabled());

    const QString farms = rankingDatabase(QStringLiteral("Farms2023.MDB"));
    // The answer has to be queued before the click, because the file dialog is asked while the
    // click is being handled.
    dialogs.queue(farms);
    clickStartPanel(window->StartPanelList(), QStringLiteral("More..."));
    ASSERT_NE(window->Database(), nullptr);
    EXPECT_TRUE(window->Database()->IsFileOpen());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmor [Farms2023]"));
    EXPECT_FALSE(window->StartPanelVisible());
    EXPECT_TRUE(sink.shown().isEmpty()) << sink.texts().join('\n').toStdString();
    ASSERT_NE(window->MainTabs(), nullptr);
    EXPECT_EQ(window->MainTabs()->parentWidget()->windowTitle(), QStringLiteral("Farms2023"));
    EXPECT_TRUE(window->DatabaseMenuTexts().contains(QStringLiteral("&1 ") + farms));

    // The same file in other letters is the open one: nothing happens.
    sink.clear();
    RankingDatabase* open = window->Database();
    // The folders are put in lower case too, so on a file system that tells case apart this path
    // does not exist. Success here means the name was compared with the open file without regard
    // to case, before the disk was tried.
    EXPECT_TRUE(window->OpenDatabase(farms.toLower(), false));
    EXPECT_EQ(window->Database(), open);
    EXPECT_TRUE(sink.shown().isEmpty());

    window->acFileClose->trigger();
    EXPECT_EQ(window->Database(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmor"));
    EXPECT_TRUE(window->StartPanelVisible());
    EXPECT_EQ(startPanelCaptions(window->StartPanelList()),
              QStringList({QStringLiteral("Farms2023.MDB"), QStringLiteral("More..."), QStringLiteral("New...")}));

    // No dialog answer is queued this time: the recent entry has to lead to the full path by
    // itself, although its caption is only the file name.
    clickStartPanel(window->StartPanelList(), QStringLiteral("Farms2023.MDB"));
    ASSERT_NE(window->Database(), nullptr);
    EXPECT_EQ(window->Database()->FileName(), farms);
}

// The name queued for the dialog does not exist yet. The database must be created there and opened
// at once, with the same title and tabs as an existing one.
TEST_F(MainWindowTest, NewFromTheStartPanelCopiesTheTemplateAndWritesItsVersion)
{
    const QString fresh = databaseDir + QStringLiteral("Fresh.MDB");
    dialogs.queue(fresh);
    clickStartPanel(window->StartPanelList(), QStringLiteral("New..."));
    ASSERT_NE(window->Database(), nullptr) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(window->Database()->FileName(), fresh);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmor [Fresh]"));
    EXPECT_FALSE(window->StartPanelVisible());
    EXPECT_TRUE(sink.shown().isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_NE(window->MainTabs(), nullptr);
    // The database is closed first, so that the version below is read from what reached the file
    // and not through the program's open connection.
    window->acFileClose->trigger();

    // The copy carries the structure version of the master lists.
    const int expected =
        program->Vars()->MasterListsDB().cdsLdMasterLists->FieldByName(QStringLiteral("VersionVelmor"))->AsInteger();
    EXPECT_EQ(currentVersion(fresh), expected);
    // A copy that took over the permissions of a read-only template would open but could not take
    // any changes.
    EXPECT_TRUE(QFileInfo(fresh).isWritable());
}

// Each bad file is tried twice over in kind: with a good database open, which must survive the
// attempt, and, for the text file, with nothing open. The refusal has to come before the open
// database is given up.
TEST_F(MainWindowTest, FilesThatCannotBeOpenedAreReportedAndTheWindowStaysUsable)
{
    const QString missing = databaseDir + QStringLiteral("Missing.MDB");
    const QString text = databaseDir + QStringLiteral("Notes.MDB");
    ASSERT_TRUE(WriteTestFile(text, "these are not farms\n"));
    const QString newer =
        rankingDatabase(QStringLiteral("Newer.MDB"), {QStringLiteral("update Version set CurrentVersion = 999999")});
    // A farm file, or any other database, has tables of its own.
    const QString farmFile = databaseDir + QStringLiteral("SmithJ_1012.MDB");
    ASSERT_TRUE(CreateTestDatabase(farmFile, {QStringLiteral("create table FM_GENIN (FarmID integer)")}));
    const QString damaged = rankingDatabase(QStringLiteral("Damaged.MDB"));
    {
        // The damage starts at byte 12288, so the SQLite header at the start of the file stays
        // intact. The file is still recognised as a database and fails as malformed, not as
        // something else. The inner block closes the file, which writes the bytes out before the
        // program opens it.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(3 * 4096));
        ASSERT_TRUE(file.write(QByteArray(64 * 1024, char(0xab))) > 0);
    }
    struct Case
    {
        QString file;
        QString expected;
    };
    // An empty expected text stands for a message whose wording is not fixed here: it only has to
    // name the file. The other cases must match to the letter, including the reason given by
    // SQLite.
    const Case cases[] = {
        {missing, QString()},
        {text, Format(kNotADatabaseText, {text, QStringLiteral("file is not a database")})},
        {farmFile, Format(kNotADatabaseText, {farmFile, kNoVersionTableText})},
        {damaged, Format(kDamagedDatabaseText, {damaged, QStringLiteral("database disk image is malformed")})},
        {newer, kNewerVersionText},
    };
    const QString good = rankingDatabase(QStringLiteral("Good.MDB"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // After the first round the good database should still be open, and then this call changes
        // nothing. It also gives each case the same start if an earlier one went wrong.
        ASSERT_TRUE(window->OpenDatabase(good, false));
        // Cleared after the good database is opened, so the single message counted below belongs
        // to the refused file.
        sink.clear();
        dialogs.queue(c.file);
        window->acFileOpen->trigger();
        ASSERT_EQ(sink.shown().size(), 1) << sink.texts().join('\n').toStdString();
        if (c.expected.isEmpty())
            EXPECT_TRUE(sink.texts().first().contains(c.file)) << sink.texts().first().toStdString();
        else
            EXPECT_EQ(sink.texts().first(), c.expected);
        // The good database stays open with its window, and the next file
        // can be opened.
        ASSERT_NE(window->Database(), nullptr);
        EXPECT_EQ(window->Database()->FileName(), good);
        EXPECT_NE(window->MainTabs(), nullptr);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmor [Good]"));
        EXPECT_FALSE(window->StartPanelVisible());
        EXPECT_TRUE(window->acFileOpen->isEnabled());
    }
    // Without a database open the window offers the start panel again.
    window->acFileClose->trigger();
    sink.clear();
    dialogs.queue(text);
    window->acFileOpen->trigger();
    EXPECT_EQ(sink.shown().size(), 1);
    EXPECT_EQ(window->Database(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmor"));
    EXPECT_TRUE(window->StartPanelVisible());
    EXPECT_TRUE(window->OpenDatabase(good, false));
    // The refused file must be left byte for byte as it was; trying to open it may not turn it
    // into a database or add to it.
    EXPECT_EQ(ReadTestFile(text), QByteArray("these are not farms\n"));
}

// Child windows control the main window by messages alone. State 10 allows printing and preview
// but shuts the file and tools commands off, and state 0 reverses that, so a child that leaves has
// to send 0 to give the commands back.
TEST_F(MainWindowTest, ChildWindowsSetTheMenuStateAndDimTheToolBar)
{
    SendWindowMessage(window, WM_SETMENUPROP, 10);
    EXPECT_TRUE(window->acFilePrint->isEnabled());
    EXPECT_TRUE(window->acPreview->isEnabled());
    EXPECT_FALSE(window->acEditPreview->isEnabled());
    EXPECT_FALSE(window->acFileOpen->isEnabled());
    EXPECT_FALSE(window->ToolsMenu()->menuAction()->isEnabled());
    SendWindowMessage(window, WM_SETMENUPROP, 0);
    EXPECT_TRUE(window->acFileOpen->isEnabled());
    EXPECT_FALSE(window->acFilePrint->isEnabled());
    EXPECT_TRUE(window->ToolsMenu()->menuAction()->isEnabled());

    // Report hosts send these; the main window leaves them alone.
    for (int message : {DEM_CALCULATOR, DEM_PREVIEWOPTIONS, DEM_RETURNJUMP, DEM_LOANCALC})
        SendWindowMessage(window, message);
    EXPECT_TRUE(sink.shown().isEmpty());

    auto* childBar = new QToolBar;
    QAction* childAction = childBar->addAction(QStringLiteral("Save"));
    window->AssignChildToolbars({childBar});
    // Collected after the child's tool bar is assigned, so its Save button is among them. Tool
    // buttons without a default action, such as the one a QToolBar uses for entries that do not
    // fit, follow no command and would have nothing to be compared with.
    QList<QToolButton*> buttons = window->findChildren<QToolButton*>();
    buttons.removeIf([](QToolButton* b) { return !b->defaultAction(); });
    ASSERT_GE(buttons.size(), 3);

    SendWindowMessage(window, WM_DIMTOOLBAR);
    EXPECT_TRUE(window->ToolbarDimmed());
    for (QToolButton* button : buttons)
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    // Meanwhile the child's command was disabled: lighting keeps it so.
    childAction->setEnabled(false);
    // Dimming is sent a second time but lit only once. The bar must come back all the same, so
    // dimming is a state and not a count of requests.
    SendWindowMessage(window, WM_DIMTOOLBAR);
    SendWindowMessage(window, WM_LITETOOLBAR);
    EXPECT_FALSE(window->ToolbarDimmed());
    // Lighting may not simply enable each button. The state has to come from the button's action,
    // which keeps Save off because it was disabled while the bar was dim.
    for (QToolButton* button : buttons)
        EXPECT_EQ(button->isEnabled(), button->defaultAction()->isEnabled()) << button->text().toStdString();
}

// While a long run goes on the progress window shows, the database
// commands and the child windows wait, Help stays; a menu state asked
// meanwhile follows the run, and so does a close, which cancels the run.
TEST_F(MainWindowTest, ALongRunHoldsOffTheDatabaseCommandsAndACloseCancelsIt)
{
    ASSERT_TRUE(window->OpenDatabase(rankingDatabase(QStringLiteral("Work.MDB")), false));
    // A plain button serves as the child window: its click count tells whether input got through
    // during the run and again after it.
    auto* button = new QPushButton(QStringLiteral("Go"));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QMdiSubWindow* child = window->MdiArea()->addSubWindow(button);
    child->show();
    // Made the active child before the run, because the test checks afterwards that the run has
    // left it the current one.
    window->MdiArea()->setActiveSubWindow(child);
    QMap<QString, QAction*> menus;
    for (QAction* action : window->menuBar()->actions())
        menus.insert(action->text().remove(QLatin1Char('&')), action);
    {
        // The run lasts as long as this object. Leaving the block ends it, hides the progress
        // window and gives the commands back, so what must hold during the run is checked inside
        // the braces.
        LongRun run(QStringLiteral("Please wait..."));
        EXPECT_TRUE(program->Printing()->isVisible());
        EXPECT_FALSE(menus.value(QStringLiteral("Database"))->isEnabled());
        EXPECT_FALSE(menus.value(QStringLiteral("Tools"))->isEnabled());
        EXPECT_TRUE(menus.value(QStringLiteral("Help"))->isEnabled());
        EXPECT_TRUE(window->acHelpAbout->isEnabled());
        EXPECT_FALSE(window->mnuHelpSoftwareUpdates->isEnabled());
        EXPECT_FALSE(window->acFileOpen->isEnabled());
        // The child windows take no input, and look as they did.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(window->MdiArea()->isEnabled());

        // The database stays under the run, whoever asks.
        SendWindowMessage(window, WM_CLOSEFILE);
        EXPECT_NE(window->Database(), nullptr);
        // State 0 would enable Open at once outside a run. Here it is only remembered, and it
        // takes effect when the run is over.
        SendWindowMessage(window, WM_SETMENUPROP, 0);
        EXPECT_FALSE(window->acFileOpen->isEnabled());
        // The close is not lost and asks nothing: it marks the run as cancelled and leaves the
        // window standing, since the code inside the run still needs it and the database.
        window->close();
        EXPECT_TRUE(run.Cancelled());
        EXPECT_FALSE(window->WasClosed());
        EXPECT_TRUE(sink.shown().isEmpty());
    }
    EXPECT_FALSE(program->Printing()->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(window->MdiArea()->currentSubWindow(), child);
    EXPECT_TRUE(menus.value(QStringLiteral("Database"))->isEnabled());
    EXPECT_TRUE(window->mnuHelpSoftwareUpdates->isEnabled());
    // Menu state 0, asked during the run.
    EXPECT_TRUE(window->acFileOpen->isEnabled());
    EXPECT_FALSE(window->acFilePrint->isEnabled());
    // The close held back during the run comes through the event loop, not at the end of the
    // block. The checks of the restored menus therefore stand before this call, and the check for
    // the closed window after it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->WasClosed());
}

// Both ways out, the Exit command and closing the window itself, have to ask the child first. A
// single refusal must stop them before the database is closed.
TEST_F(MainWindowTest, ARefusingDataEntryWindowKeepsTheProgramAndDatabaseOpen)
{
    ASSERT_TRUE(window->OpenDatabase(rankingDatabase(QStringLiteral("Work.MDB")), false));
    auto* child = new EditingChild;
    QMdiSubWindow* sub = window->MdiArea()->addSubWindow(child);
    sub->show();
    window->MdiArea()->setActiveSubWindow(sub);

    window->acExit->trigger();
    EXPECT_FALSE(window->WasClosed());
    ASSERT_NE(window->Database(), nullptr);
    EXPECT_TRUE(window->Database()->IsFileOpen());
    EXPECT_FALSE(window->close());
    // A refused close must not leave the program marked as terminating, or later work would run as
    // if the end had begun.
    EXPECT_FALSE(window->Logic().Terminating());

    // The pointer is still good because the refusal kept the child alive. After the next Exit it
    // must not be used, as the child windows are gone.
    child->refuse = false;
    window->acExit->trigger();
    EXPECT_TRUE(window->WasClosed());
    EXPECT_EQ(window->Database(), nullptr);
    EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
}

// Help > Software Updates and Tools > Admin Utility start a companion
// program of the program folder in place of this one.
struct CompanionCommand
{
    // A pointer to a member and not to an action: the parameters are made before a test has a
    // window, so the action can only be looked up on the window of the running test.
    QAction* TfrmMainAppControl::*action;
    QString program;
    // The same text is expected when the program file is missing and when it is there but cannot
    // be started.
    QString failure;
};

class CompanionProgramTest : public ProgramWindowTest, public ::testing::WithParamInterface<CompanionCommand>
{
protected:
    // The member pointer is applied to the window at the moment of the call, so the same line
    // serves both commands.
    void trigger() { (window->*GetParam().action)->trigger(); }
};

// Takes one companion through three states in turn: no file, a file without the right to execute,
// and a file that starts. Only the last may close the database and end the program.
TEST_P(CompanionProgramTest, StartsTheProgramAndEnds)
{
    const QString folder = program->Vars()->Settings().ProgDir;
    const QString companion = folder + GetParam().program;
    // The test writes its own script to this path and removes it later, so a file already there
    // would be overwritten and lost. It would also spoil the first step, which needs the program
    // to be missing.
    ASSERT_FALSE(QFileInfo::exists(companion));
    ASSERT_TRUE(window->OpenDatabase(rankingDatabase(QStringLiteral("Work.MDB")), false));
    sink.clear();

    // Missing: said so, and the database stays open.
    trigger();
    EXPECT_EQ(sink.texts(), QStringList({GetParam().failure}));
    EXPECT_FALSE(window->WasClosed());
    ASSERT_NE(window->Database(), nullptr);

    // Present but it cannot start: said so, and the program goes on.
    QTemporaryDir output;
    const QString started = output.filePath("started.txt");
    // The script records its working directory in a file outside the program folder. It is written
    // without the right to execute, which makes it the program that is present but cannot start.
    ASSERT_TRUE(WriteTestFile(companion, ("#!/bin/sh\npwd > '" + started + "'\n").toUtf8()));
    // Removes the script also when a failed ASSERT leaves the test early, so none stays behind in
    // the program folder.
    const auto removeCompanion = qScopeGuard([&] { QFile::remove(companion); });
    sink.clear();
    trigger();
    EXPECT_EQ(sink.texts(), QStringList({GetParam().failure}));
    EXPECT_FALSE(window->WasClosed());
    EXPECT_FALSE(window->Logic().Terminating());

    // Started in the program folder (the one it writes to), after the
    // database closed; then the program ends.
    ASSERT_TRUE(window->OpenDatabase(rankingDatabase(QStringLiteral("Work.MDB")), false));
    QFile::setPermissions(companion, QFile::permissions(companion) | QFileDevice::ExeOwner);
    sink.clear();
    trigger();
    EXPECT_TRUE(sink.shown().isEmpty());
    EXPECT_EQ(window->Database(), nullptr);
    EXPECT_TRUE(window->WasClosed());
    // The companion runs on its own, so its output can come later than the return of the command.
    // The shell creates the file before pwd writes to it, hence the wait for contents and not
    // merely for the file; it gives up after 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ReadTestFile(started).isEmpty(); }, 10000));
    // Both sides are brought to one form: the line end is trimmed, links in the folder are
    // resolved, and a closing delimiter is added where it is missing.
    EXPECT_EQ(IncludeTrailingPathDelimiter(QString::fromUtf8(ReadTestFile(started)).trimmed()),
              IncludeTrailingPathDelimiter(QDir(folder).canonicalPath()));
}

INSTANTIATE_TEST_SUITE_P(Commands, CompanionProgramTest,
                         ::testing::Values(CompanionCommand{&TfrmMainAppControl::mnuHelpSoftwareUpdates,
                                                            kSoftwareUpdateProgram, kSoftwareUpdateMissing},
                                           CompanionCommand{&TfrmMainAppControl::acToolsAdminUtil, kAdminUtilityProgram,
                                                            kAdminUtilityMissing}),
                         [](const ::testing::TestParamInfo<CompanionCommand>& info) {
                             // The program name becomes part of the test name. GoogleTest wants
                             // these names to be unique and made of letters, digits and
                             // underscores, so a companion added to the list has to keep to that.
                             return info.param.program.toStdString();
                         });

// Two child windows are needed, as with one there would be nothing to change to and the test would
// pass whatever the keys did.
TEST_F(MainWindowTest, CtrlTabDoesNotCycleTheChildWindows)
{
    QMdiSubWindow* first = window->MdiArea()->addSubWindow(new QWidget);
    QMdiSubWindow* second = window->MdiArea()->addSubWindow(new QWidget);
    first->show();
    second->show();
    window->MdiArea()->setActiveSubWindow(first);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent tab(type, Qt::Key_Tab, Qt::ControlModifier);
        QCoreApplication::sendEvent(first->widget(), &tab);
    }
    // QMdiArea completes a Ctrl+Tab change when Ctrl is let go, so without this release the check
    // would come too early to see one.
    QKeyEvent control(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(first->widget(), &control);
    EXPECT_EQ(window->MdiArea()->activeSubWindow(), first);
}

TEST_F(MainWindowTest, CtrlWClosesTheDatabaseAlsoFromAChildWindow)
{
    ASSERT_TRUE(window->OpenDatabase(rankingDatabase(QStringLiteral("Work.MDB")), false));
    auto* editor = new QLineEdit;
    QMdiSubWindow* child = window->MdiArea()->addSubWindow(editor);
    child->show();
    // A widget only gets the keyboard focus in an active window. The window is activated first,
    // and the events are processed before the focus is checked.
    window->activateWindow();
    window->MdiArea()->setActiveSubWindow(child);
    editor->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor->hasFocus());
    // The two events come in the order Qt uses for a typed key. Sent straight to the editor they
    // pass by Qt's own shortcut lookup, so the command has to be found from the events that the
    // child's widget receives.
    for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
        QKeyEvent key(type, Qt::Key_W, Qt::ControlModifier);
        QCoreApplication::sendEvent(editor, &key);
    }
    EXPECT_EQ(window->Database(), nullptr);
    EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainWindowTest, CommandsOfLaterVersionsSayTheyAreNotAvailable)
{
    struct Case
    {
        QAction* action;
        QString feature;
    };
    const Case cases[] = {
        {window->acHelpContents, kFeatureHelp},
        {window->mnuHelpContact, kFeatureContact},
        {window->mnuHelpWeb, kFeatureWebSite},
    };
    // Each command has to give exactly one message with its own feature name; clearing the sink in
    // between keeps one command's text from counting for the next.
    for (const Case& c : cases) {
        sink.clear();
        c.action->trigger();
        EXPECT_EQ(sink.texts(), QStringList({notAvailable(c.feature)})) << c.feature.toStdString();
    }
    // Without a report window the preview and print messages have nothing to do.
    for (int message : {DEM_PREVIEW, DEM_PRINT, PM_DATAENTRY, GRID_PREVIEW}) {
        sink.clear();
        SendWindowMessage(window, message);
        EXPECT_TRUE(sink.shown().isEmpty()) << message;
    }
    // Outside the web edition the pull command does nothing (and is hidden).
    sink.clear();
    window->mnuPullDbFromCloud->trigger();
    EXPECT_TRUE(sink.shown().isEmpty());
    EXPECT_FALSE(window->mnuPullDbFromCloud->isVisible());
    EXPECT_TRUE(window->ToolsMenu()->menuAction()->isEnabled());
}

TEST_F(MainWindowTest, NineLongRecentNamesKeepEveryStartPanelEntryInView)
{
    // Full paths outside the database folder, each longer than the panel
    // is wide.
    const QString folder = home.filePath(
        QStringLiteral("Ranking databases of the northern district cooperative/shared with the regional office"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList files;
    for (int i = 1; i <= RecentFileList::MaxItems; ++i) {
        // The number is i + 10, so the names run from "Season 2011" upwards and differ in the
        // middle while their ends are alike. The files hold no database, since they are listed
        // here but not opened.
        files << folder + QStringLiteral("/Season 20%1 dairy, cash grain and beef farms.MDB").arg(i + 10);
        ASSERT_TRUE(WriteTestFile(files.last(), "x"));
        window->RecentFiles().Add(files.last());
    }
    // The names went straight into the recent list. The menu state message that follows brings the
    // window up to date with them, and processing the events lets the new layout settle before it
    // is measured.
    SendWindowMessage(window, WM_SETMENUPROP, 0);
    QCoreApplication::processEvents();

    CategoryButtons* list = window->StartPanelList();
    // The first category holds the recent files and "More..." after them, hence one more than the
    // limit. "New..." is in the second category.
    ASSERT_EQ(list->ButtonCount(0), RecentFileList::MaxItems + 1);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    // 443 x 321 is the design size of the panel. It must have grown both ways and still lie inside
    // the work area, which is checked next.
    EXPECT_GT(window->StartPanel()->height(), 321);
    EXPECT_GT(window->StartPanel()->width(), 443);
    const QRect client = window->MdiArea()->viewport()->rect();
    EXPECT_TRUE(client.contains(window->StartPanel()->geometry())) << window->StartPanel()->geometry().height();
    for (int c = 0; c < list->CategoryCount(); ++c) {
        for (int b = 0; b < list->ButtonCount(c); ++b) {
            QPushButton* button = list->Button(c, b);
            SCOPED_TRACE(list->ButtonCaption(c, b).toStdString());
            EXPECT_TRUE(button->isVisible());
            // A button's own position counts from its direct parent, so it is mapped to the panel
            // before the two rectangles are compared.
            const QRect inPanel(button->mapTo(window->StartPanel(), QPoint()), button->size());
            EXPECT_TRUE(window->StartPanel()->rect().contains(inPanel));
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
        }
    }
    // The newest first, shortened in the middle: the file name stays.
    QPushButton* newest = list->Button(0, 0);
    EXPECT_EQ(list->ButtonCaption(0, 0), files.last());
    EXPECT_NE(newest->text(), files.last());
    EXPECT_TRUE(newest->text().endsWith(QStringLiteral("beef farms.MDB"))) << newest->text().toStdString();
    EXPECT_EQ(newest->toolTip(), files.last());
    EXPECT_EQ(list->ButtonCaption(1, 0), QStringLiteral("New..."));
}

// The file is removed after it was put on the list, as happens when a database is moved or deleted
// between two runs.
TEST_F(MainWindowTest, AGoneRecentDatabaseIsReportedAndMayBeTakenOffTheList)
{
    const QString kept = rankingDatabase(QStringLiteral("Kept.MDB"));
    const QString gone = rankingDatabase(QStringLiteral("Gone.MDB"));
    window->RecentFiles().Add(kept);
    window->RecentFiles().Add(gone);
    ASSERT_TRUE(QFile::remove(gone));

    // The order of the answers matters: No leaves the entry in place, so the second round still
    // finds it on the list, and Yes then takes it off.
    for (const MessageButton answer : {MessageButton::No, MessageButton::Yes}) {
        sink.clear();
        sink.queueAnswer(answer);
        window->mruFileListClick(gone);
        EXPECT_EQ(sink.texts(), QStringList({Format(kRecentFileMissing, {gone})}));
        EXPECT_EQ(window->Database(), nullptr);
        EXPECT_TRUE(window->StartPanelVisible());
        // The missing file was added last and so has number 1. It keeps that place after No; after
        // Yes the other database moves up to number 1, as checked below the loop.
        EXPECT_EQ(window->DatabaseMenuTexts().contains(QStringLiteral("&1 ") + gone), answer == MessageButton::No);
    }
    EXPECT_EQ(window->RecentFiles().Items(), QStringList({kept}));
    EXPECT_TRUE(window->DatabaseMenuTexts().contains(QStringLiteral("&1 ") + kept));
}

// Two entries with the same letter in one menu would make the key only move between them instead
// of running a command. Letters are therefore compared within a menu, and may be used again in the
// next one.
TEST_F(MainWindowTest, EveryMenuItemHasItsOwnAccessLetterAndTheFileCommandsTheirKeys)
{
    for (QAction* menuAction : window->menuBar()->actions()) {
        if (!menuAction->isVisible())
            continue;
        SCOPED_TRACE(menuAction->text().toStdString());
        QSet<QChar> letters;
        for (QAction* item : menuAction->menu()->actions()) {
            // Only separators are passed over. A hidden item still needs a letter of its own,
            // because it may be shown in another edition and would then clash.
            if (item->isSeparator())
                continue;
            const QString text = item->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // Fatal on purpose: the next line reads the character after the ampersand, which must
            // exist.
            ASSERT_TRUE(amp >= 0 && amp + 1 < text.size()) << text.toStdString();
            const QChar letter = text.at(amp + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
            letters.insert(letter);
        }
    }
    const struct
    {
        QAction* action;
        QKeySequence keys;
    } cases[] = {
        {window->acFileNew, QKeySequence(QStringLiteral("Ctrl+N"))},
        {window->acFileOpen, QKeySequence(QStringLiteral("Ctrl+O"))},
        {window->acFileClose, QKeySequence(QStringLiteral("Ctrl+W"))},
        {window->acExit, QKeySequence(QStringLiteral("Ctrl+Q"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.action->shortcut(), c.keys) << c.action->objectName().toStdString();
}

TEST_F(MainWindowTest, TheStartPanelWorksFromTheKeyboardAndHintsShowInTheStatusBar)
{
    window->activateWindow();
    QCoreApplication::processEvents();
    CategoryButtons* list = window->StartPanelList();
    // Nothing recent: "More..." comes first and has the focus.
    ASSERT_EQ(list->ButtonCaption(0, 0), QStringLiteral("More..."));
    EXPECT_TRUE(list->Button(0, 0)->hasFocus());
    const QString farms = rankingDatabase(QStringLiteral("Farms2023.MDB"));
    dialogs.queue(farms);
    // Outside a dialog a QPushButton answers Space by itself but Return only when it is made to,
    // so this key needs the panel's support.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(list->Button(0, 0), &enter);
    ASSERT_NE(window->Database(), nullptr);
    EXPECT_EQ(window->Database()->FileName(), farms);

    auto* statusBar = window->findChild<QStatusBar*>();
    ASSERT_NE(statusBar, nullptr);
    EXPECT_TRUE(statusBar->isVisible());
    // Shows the action's hint in the way pointing at its menu entry does, with the window as the
    // receiver that passes it on to the status bar.
    window->acFileOpen->showStatusText(window);
    EXPECT_EQ(statusBar->currentMessage(), QStringLiteral("Open a database"));
}

TEST_F(MainWindowTest, TheRestoredWindowFitsOnTheScreen)
{
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isMaximized());
    // The window starts maximised, so its normal size and place are seen only after this call, and
    // the frame can be measured only once the events are processed.
    window->showNormal();
    QCoreApplication::processEvents();
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    // Title bar and lower edge on the screen; the test screen is narrower
    // than the window's least width, so across it is centred.
    EXPECT_GE(frame.top(), available.top()) << frame.top();
    EXPECT_LE(frame.bottom(), available.bottom()) << frame.bottom() << " on " << available.bottom();
    EXPECT_LT(frame.height(), available.height());
    EXPECT_LE(std::abs(frame.center().x() - available.center().x()), 4) << frame.center().x();
}

TEST_F(MainWindowTest, TheNextRunOpensWhereTheUserLeftTheWindow)
{
    QCoreApplication::processEvents();
    const QRect available = window->screen()->availableGeometry();
    // A place that differs from the centred default: at the left edge, 3 pixels below the top, and
    // 2 pixels higher than the least height. The check after it makes sure that the client area
    // fits on the screen used.
    const QRect left(available.left(), available.top() + 3, window->minimumWidth(), window->minimumHeight() + 2);
    ASSERT_TRUE(available.contains(left));
    // Ends the program and starts another from the same program folder, which is how the saved
    // place gets from one run to the next. The old program object is destroyed when the new one is
    // assigned, so the window pointer has to be taken anew. A failed ASSERT in here leaves only
    // the lambda, not the test.
    const auto nextRun = [this] {
        window->acExit->trigger();
        ASSERT_TRUE(window->WasClosed());
        program = std::make_unique<VelmorQvnProgram>(sink, dialogs);
        ASSERT_TRUE(program->Start({}, s_reference->programFolder()));
        window = program->MainWindow();
        window->show();
        QCoreApplication::processEvents();
    };

    window->showNormal();
    window->setGeometry(left);
    QCoreApplication::processEvents();
    nextRun();
    // Not maximised again.  (The place itself must fit the screen with the
    // window's frame, which the test screen is too narrow for.)
    EXPECT_FALSE(window->isMaximized());

    // The other direction: the first round stored a normal window, so a maximised one in the next
    // run can only come from this change.
    window->showMaximized();
    QCoreApplication::processEvents();
    nextRun();
    EXPECT_TRUE(window->isMaximized());
}

// Without a database the start panel and the options dialog share the work
// area: when the window becomes active again, the panel stays beneath the
// dialog and leaves it the focus.
TEST_F(MainWindowTest, TheStartPanelStaysBeneathTheOptionsDialog)
{
    window->acToolsOptions->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->MdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* options = window->MdiArea()->subWindowList().first();

    // Sent by hand, so the check does not depend on whether the window system really moves the
    // activation between windows.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    // Qt keeps sibling widgets in stacking order in the list of children, the topmost last. A
    // smaller index therefore means that the panel lies beneath the dialog.
    const QObjectList stack = window->MdiArea()->viewport()->children();
    EXPECT_LT(stack.indexOf(window->StartPanel()), stack.indexOf(options));
    EXPECT_FALSE(window->StartPanel()->isAncestorOf(QApplication::focusWidget()));
}
