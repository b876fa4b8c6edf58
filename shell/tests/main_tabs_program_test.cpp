// The database window and the options dialog in the running program: the
// window that comes with an open database and closes it, the Edit and View
// menus of the active report window, the one options dialog with its menu
// state, and the report engines' services registered at start-up.
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "reporting/frm_print_progress.h"
#include "reporting/report_environment.h"
#include "shell/application_title.h"
#include "shell/frm_main_tabs.h"
#include "shell/frm_mt_detail_database_info.h"
#include "shell/frm_options.h"
#include "shell/main_mdi_area.h"
#include "shell/tests/main_tabs_test_support.h"
#include "shell/tests/program_window_fixture.h"

namespace {

using MainTabsProgramTest = ProgramWindowTest;

// Counts by the widget inside each frame, not by the frame itself. The name is matched with
// inherits, so a subclass of the named class counts too. Each frame must hold a widget, since
// child->widget() is used without a check.
int childWindowsOf(TfrmMainAppControl* window, const char* className)
{
    int count = 0;
    for (QMdiSubWindow* child : window->MdiArea()->subWindowList())
        count += child->widget()->inherits(className) ? 1 : 0;
    return count;
}

} // namespace

TEST_F(MainTabsProgramTest, AnOpenDatabaseShowsItsWindowWhichClosesIt)
{
    ASSERT_TRUE(window->OpenDatabase(rankingDatabase(QStringLiteral("North 2023.MDB")), false));
    TfrmMainTabs* tabs = window->MainTabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->parentWidget()->windowTitle(), QStringLiteral("North 2023"));
    EXPECT_EQ(tabs->Sections().SectionPaths(),
              QStringList({QStringLiteral("Data/Lindero File Status"), QStringLiteral("Data/Client Information"),
                           QStringLiteral("Reports/Database Info")}));
    // The arguments are zero-based: category 1 is "Reports" and its entry 0 is "Database Info",
    // the third of the paths above.
    tabs->catMainButtonClicked(1, 0);
    auto* info = qobject_cast<TfrmMTDetailDatabaseInfo*>(tabs->ActiveDetailForm());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->List().Count(), 3);
    EXPECT_TRUE(tabs->parentWidget()->windowFlags() & Qt::WindowCloseButtonHint);
    // The frame keeps the window's design size (it used to shrink it to its minimum).
    EXPECT_EQ(tabs->size(), QSize(741, 521));

    tabs->parentWidget()->close();
    // Closing the frame only starts the work. The first call delivers the posted messages, through
    // which the main window closes the database. The second is needed because deferred deletes are
    // not delivered by a plain sendPostedEvents outside an event loop. Without both, the checks
    // below would see a half-closed window.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->Database(), nullptr);
    EXPECT_EQ(window->MainTabs(), nullptr);
    EXPECT_EQ(childWindowsOf(window, "TfrmMainTabs"), 0);
    EXPECT_TRUE(window->StartPanelVisible());
    EXPECT_TRUE(sink.shown().isEmpty()) << sink.texts().join('\n').toStdString();
}

TEST_F(MainTabsProgramTest, TheActiveReportWindowBringsItsEditAndViewMenus)
{
    ASSERT_TRUE(window->OpenDatabase(rankingDatabase(QStringLiteral("Farms.MDB")), false));
    // Taken while the database window is active, as the state the menu bar has to come back to.
    const QStringList own = window->MenuBarTitles();
    EXPECT_FALSE(own.contains(QStringLiteral("Edit")));

    auto* host = new TfrmRecordingReportHost(window, 600, 900, window->Database()->LocalFile());
    window->AddChildWindow(host);
    // The menus follow the active child window, so the test sets it explicitly instead of relying
    // on what adding a window activates.
    window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(host->parentWidget()));
    EXPECT_EQ(window->MenuBarTitles(),
              QStringList({QStringLiteral("Database"), QStringLiteral("Edit"), QStringLiteral("View"),
                           QStringLiteral("Tools"), QStringLiteral("Help")}));

    window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->MainTabs()->parentWidget()));
    EXPECT_EQ(window->MenuBarTitles(), own);
    window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(host->parentWidget()));
    // Deleting the frame takes the host with it while it is the active window. No close event and
    // no event processing come before the check, so the menus must go as part of the destruction.
    delete host->parentWidget();
    EXPECT_EQ(window->MenuBarTitles(), own);
}

TEST_F(MainTabsProgramTest, ThereIsOneOptionsDialogWhichHoldsTheMenusWhileOpen)
{
    // The pass without a database has to come first, because the database opened in the second
    // pass stays open in the same window.
    for (bool withDatabase : {false, true}) {
        SCOPED_TRACE(withDatabase);
        if (withDatabase) {
            ASSERT_TRUE(window->OpenDatabase(rankingDatabase(QStringLiteral("Farms.MDB")), false));
        }
        window->acToolsOptions->trigger();
        TfrmOptions* options = window->OptionsDialog();
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->size(), QSize(700, 520));
        EXPECT_FALSE(window->acFileOpen->isEnabled());
        EXPECT_TRUE(window->ToolsMenu()->menuAction()->isEnabled());
        // A second trigger while the dialog is open must lead to the same object, and the count
        // below shows that no second child window was made beside it.
        window->acToolsOptions->trigger();
        EXPECT_EQ(window->OptionsDialog(), options);
        EXPECT_EQ(childWindowsOf(window, "TfrmOptions"), 1);
        EXPECT_EQ(options->PageTitles(),
                  QStringList({QStringLiteral("General"), QStringLiteral("Rank Report Controls"),
                               QStringLiteral("Summary Report Controls")}));

        // Without a database the report control entries only say so.
        EXPECT_TRUE(options->SelectPage(1));
        // Page 1 keeps its title in both passes but is served by another class, so the class name
        // is what tells the two cases apart.
        EXPECT_EQ(QString::fromLatin1(options->ShownPage()->metaObject()->className()),
                  withDatabase ? QStringLiteral("TfrmOptionsDetailRankControls")
                               : QStringLiteral("TfrmOptionsDetailVMFileOpen"));
        options->btnOKClick();
        // The dialog goes by a deferred delete. It is flushed here so that OptionsDialog() is
        // checked after the removal and the next pass starts with no dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window->OptionsDialog(), nullptr);
        EXPECT_TRUE(window->acFileOpen->isEnabled());
    }
    EXPECT_TRUE(sink.shown().isEmpty()) << sink.texts().join('\n').toStdString();
}

TEST_F(MainTabsProgramTest, ReportEnginesReachTheProgramsMessagesProgressAndTitle)
{
    const TReportEnvironment environment = ProgramReportEnvironment();
    EXPECT_EQ(environment.Messages, &sink);
    EXPECT_EQ(environment.Progress, program->Printing());
    ASSERT_TRUE(environment.ApplicationTitle);
    EXPECT_EQ(environment.ApplicationTitle(), ApplicationTitle());
    program.reset();
    // The environment is asked for anew after the program is gone. The copy taken above still
    // holds the old Progress pointer and must not be used from here on.
    EXPECT_EQ(ProgramReportEnvironment().Progress, nullptr);
}
