// The database window itself: its sections and first pane, the command
// buttons bound to the pane's handler, the list pane's keys and refresh, the
// web edition's close button, and closing, which closes the database
// through the main window.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include "platform/text/delphi_exception.h"
#include "platform/ui/category_buttons.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "shell/frm_main_tabs.h"
#include "shell/frm_mt_detail_database_info.h"
#include "shell/frm_mt_detail_load_farms.h"
#include "shell/frm_mt_detail_rich_edit.h"
#include "shell/main_tabs_texts.h"
#include "shell/mta_database_info.h"
#include "shell/shell_sections.h"
#include "shell/tests/main_tabs_test_support.h"
#include "testing/test_files.h"

namespace {

// A page of text whose link opens the section.
class TfrmMTDetailTestText : public TfrmMTDetailRichEdit
{
    Q_OBJECT

public:
    using TfrmMTDetailRichEdit::TfrmMTDetailRichEdit;
    static int ImageIndex() { return MainTabsImage::FarmFileStatus; }
    // The bar separates the category from the section's name. A title without one makes the
    // window's constructor throw, as AMalformedSectionStopsTheWindow shows.
    static QString Title(TVmLocalDatabaseFile*) { return QStringLiteral("Data|Text"); }
    static inline QString textFile;
    // Both values are static because the window makes the pane itself from its class, which leaves
    // the test no instance to set up beforehand. They outlive a test, so a test sets them before
    // it builds the window.
    static inline int opened = 0;

protected:
    // Supplies a handler whose Open action only counts. The pane's link runs that action, so a
    // click on it can be read from the counter without opening a report.
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override
    {
        auto handler = std::make_unique<TVmCustomMainTabsActionHandler>(MainTabs().Site(), VmDatabase(),
                                                                        QStringLiteral("Data"), nullptr, nullptr);
        handler->FindActionByType(mtaOpen)->OnExecute = [] { ++opened; };
        return handler;
    }
    // Hands back the path of a file, not the text itself; the page then shows what the file
    // contains.
    QString GetRTFText() const override { return textFile; }
};

class MainTabsWindowTest : public ::testing::Test
{
protected:
    // Fills the site before a test builds its window, since the window takes its sections from
    // there. Registering the recording factory under the report host's class name makes Open
    // create a TfrmRecordingReportHost that the test can inspect.
    void SetUp() override
    {
        RegisterShellSections(site.sections);
        site.sections.RegisterReportHost(TMTADatabaseInfo::MarbelHostClassName, hosts.factory());
        database->VelmorFileTables()->DbHasAnalysis = true;
        site.mode.ThisIsVelmor = true;
    }

    // Declared first and so destroyed last: the site's windows and the recorded hosts keep a plain
    // pointer to this database.
    OpenRankingDatabase database{true};
    FakeMainTabsSite site;
    RecordingHostFactory hosts;
};

} // namespace

TEST_F(MainTabsWindowTest, OpensItsFirstSectionWithTheCommandsOfItsHandler)
{
    TfrmMainTabs tabs(site, database.get());
    // The constructor alone opens no section for the test to check; this call selects the first
    // one.
    tabs.SetFirstPageAfterOpen();
    EXPECT_EQ(tabs.Sections().SectionPaths(),
              QStringList({QStringLiteral("Data/Lindero File Status"), QStringLiteral("Data/Client Information"),
                           QStringLiteral("Reports/Database Info")}));
    EXPECT_EQ(tabs.SectionLabel(), kSectionLinderoFileStatus);
    tabs.catMainButtonClicked(1, 0);
    EXPECT_EQ(tabs.SectionLabel(), kSectionDatabaseInfo);
    EXPECT_FALSE(tabs.TopPanelVisible());
    auto* pane = qobject_cast<TfrmMTDetailDatabaseInfo*>(tabs.ActiveDetailForm());
    ASSERT_NE(pane, nullptr);
    // 640 and 980 are the work area sizes that FakeMainTabsSite reports, so the handler has taken
    // its limits from the site.
    EXPECT_EQ(pane->ActionHandler()->DECMaxHeight(), 640);
    EXPECT_EQ(pane->ActionHandler()->DECMaxWidth(), 980);

    // Open is the section's; New and Delete are not offered.
    EXPECT_TRUE(tabs.btnOpen()->isEnabled());
    EXPECT_FALSE(tabs.btnNew()->isEnabled());
    EXPECT_FALSE(tabs.btnDelete()->isEnabled());
    EXPECT_FALSE(pane->mnuRename->isEnabled());
    EXPECT_FALSE(pane->mnuLock->isVisible());

    // The unique id column is hidden.
    QTreeView* view = pane->ListView1();
    EXPECT_EQ(pane->List().Count(), 3);
    EXPECT_FALSE(view->isColumnHidden(0));
    // Column 1 holds the id; it stays in the model for the code and is only hidden from view.
    EXPECT_TRUE(view->isColumnHidden(1));
    EXPECT_EQ(view->columnWidth(0), 200);

    // Enter on a row runs Open, as the Open button does.
    pane->List().SetItemIndex(2);
    // The key goes straight to the view, so the test needs neither a shown window nor the keyboard
    // focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    ASSERT_EQ(hosts.made, 1);
    // The host starts out titled "Report Options:". Row 2, the third one, adds its report's name
    // to that.
    EXPECT_EQ(hosts.last->windowTitle(), QStringLiteral("Report Options: Error Check Report"));
    tabs.btnOpen()->click();
    // Each Open makes a new report window; the first one is not used again.
    EXPECT_EQ(hosts.made, 2);
}

TEST_F(MainTabsWindowTest, FarmFileStatusPaneShowsTheFoldersAndScanAndItsLinkRunsTheLoadingTool)
{
    // Set before the window is built, because the pane writes its lines when it is created. One
    // folder is shown on the same line as its label.
    site.dataFolders = QStringLiteral("/farms/north/");
    TfrmMainTabs tabs(site, database.get());
    tabs.SetFirstPageAfterOpen();
    auto* pane = qobject_cast<TfrmMTDetailLoadFarms*>(tabs.ActiveDetailForm());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(
        pane->RichEdit1()->toPlainText(),
        QStringLiteral("\nLindero folder:  /farms/north/\n\nNo information available. Scan the files for an update."));
    EXPECT_TRUE(pane->OvcURL1()->text().contains(QStringLiteral("Click here to add / update data from Lindero.")));
    EXPECT_TRUE(tabs.btnOpen()->isEnabled());
    EXPECT_FALSE(tabs.btnNew()->isEnabled());
    EXPECT_FALSE(tabs.btnDelete()->isEnabled());

    // Emitting the signal stands for a click on the link. The link and the button each run the
    // tool once, which gives the same database twice in the list below.
    Q_EMIT pane->OvcURL1()->linkActivated(QStringLiteral("open"));
    tabs.btnOpen()->click();
    EXPECT_EQ(site.loadingToolRunOn, QList<TVmLocalDatabaseFile*>({database.get(), database.get()}));

    // A refresh writes the lines anew from the folders setting.
    site.dataFolders = QStringLiteral("\"/farms/north/\",\"/farms/south/\"");
    // With two quoted folders separated by a comma, the label turns plural and each folder gets
    // its own line without quotes. Only the start is compared, since more text follows the
    // folders.
    pane->RefreshForm();
    EXPECT_TRUE(pane->RichEdit1()->toPlainText().startsWith(
        QStringLiteral("\nLindero folders:\n  /farms/north/\n  /farms/south/\n")))
        << pane->RichEdit1()->toPlainText().toStdString();
}

TEST_F(MainTabsWindowTest, ActivationRefreshesTheListAndSwitchingSectionsFreesThePane)
{
    QTemporaryDir dir;
    TfrmMTDetailTestText::textFile = dir.filePath(QStringLiteral("section.html"));
    ASSERT_TRUE(WriteTestFile(TfrmMTDetailTestText::textFile, "<p>Farm files of <b>North</b></p>"));
    // The counter is static and may hold clicks from an earlier test.
    TfrmMTDetailTestText::opened = 0;
    // Replaces the pane that SetUp registered for this slot. It has to happen before the window is
    // built.
    site.sections.Register(MainTabsSlot::LinderoFileStatus, PaneClassOf<TfrmMTDetailTestText>());
    TfrmMainTabs tabs(site, database.get());
    tabs.SetFirstPageAfterOpen();
    EXPECT_EQ(tabs.Sections().SectionPaths(),
              QStringList({QStringLiteral("Data/Lindero File Status"), QStringLiteral("Data/Client Information"),
                           QStringLiteral("Reports/Database Info")}));
    auto* text = qobject_cast<TfrmMTDetailTestText*>(tabs.ActiveDetailForm());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->RichEdit1()->toPlainText().contains(QStringLiteral("Farm files of North")));
    text->SetLinkText(QStringLiteral("Click here"));
    Q_EMIT text->OvcURL1()->linkActivated(QStringLiteral("open"));
    EXPECT_EQ(TfrmMTDetailTestText::opened, 1);

    QPointer<QWidget> first = text;
    tabs.catMainButtonClicked(1, 0);
    // The pane is gone as soon as the section changes, with no events processed in between. The
    // plain pointer text must not be used after the click.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(tabs.SectionLabel(), kSectionDatabaseInfo);
    auto* info = qobject_cast<TfrmMTDetailDatabaseInfo*>(tabs.ActiveDetailForm());
    ASSERT_NE(info, nullptr);
    // Emptied by hand, so that the three rows counted below can only come from the refresh on
    // activation.
    info->List().Clear();
    tabs.FormActivate();
    EXPECT_EQ(info->List().Count(), 3);
}

TEST_F(MainTabsWindowTest, ClosingClosesTheOtherWindowsButReportWindowsAndAsksForTheDatabaseToClose)
{
    // Made on the heap because the frame takes the window over and deletes it on close. The
    // QPointer lets the test see whether that has happened.
    QPointer<TfrmMainTabs> tabs = new TfrmMainTabs(site, database.get());
    site.AddChildWindow(tabs);
    auto* other = new QWidget;
    site.AddChildWindow(other);
    QPointer<QWidget> otherAlive = other;
    auto* host = hosts.factory()(&site.mainForm, 600, 900, database.get());
    site.AddChildWindow(host);
    QPointer<QWidget> hostAlive = host;

    tabs->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(otherAlive.isNull());
    EXPECT_FALSE(hostAlive.isNull());
    // The window stays until the main window has closed the database.
    ASSERT_FALSE(tabs.isNull());
    // The frames left are those of the database window and the report window.
    EXPECT_EQ(site.area.subWindowList().size(), 2);
    // The recording main form only notes the request and closes nothing, which is why the database
    // window is still there. In the program the main window would answer it by closing the
    // database.
    EXPECT_EQ(site.mainForm.messages, QList<int>({WM_CLOSEFILE}));
}

TEST_F(MainTabsWindowTest, TheWebEditionsWindowOffersTheButtonThatEndsTheProgram)
{
    for (bool velmor : {true, false}) {
        SCOPED_TRACE(velmor);
        site.mode = {velmor, 4, true};
        // The site serves both passes, so the messages of the first must not count in the second.
        site.mainForm.messages.clear();
        TfrmMainTabs tabs(site, database.get());
        tabs.SetFirstPageAfterOpen();
        EXPECT_TRUE(tabs.TopPanelVisible());
        EXPECT_EQ(tabs.btnLdPlusCloseApp()->text(), velmor ? kCloseVelmor : kCloseQuorvane);
        // No "Data" category: the database information opens first.
        EXPECT_EQ(tabs.SectionLabel(), kSectionDatabaseInfo);
        tabs.btnLdPlusCloseApp()->click();
        QCoreApplication::sendPostedEvents();
        // Exactly one message: the button asks for the program to end and does not also send
        // WM_CLOSEFILE.
        EXPECT_EQ(site.mainForm.messages, QList<int>({WM_CLOSE}));
    }
}

TEST_F(MainTabsWindowTest, AMalformedSectionStopsTheWindow)
{
    MainTabsPaneClass broken;
    broken.Title = [](TVmLocalDatabaseFile*) { return QStringLiteral("NoCategory"); };
    site.sections.Register(MainTabsSlot::GroupListing, broken);
    // Only the title is set, and it lacks the bar between category and name. The constructor
    // itself must throw, so no half-built window is left for a caller to use.
    EXPECT_THROW(TfrmMainTabs(site, database.get()), Exception);
}

#include "main_tabs_window_test.moc"
