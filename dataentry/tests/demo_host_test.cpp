// A whole editing screen, offscreen: the host with its guide, a table-view
// page and a vertical-grid page over the same rows; editing marks the host,
// saving clears the mark, and a host with unsaved edits does not close
// without asking.  With VM_SCREENSHOT_DIR set, the screens are written
// there as PNG files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "dataentry/grid_styles.h"
#include "dataentry/tests/demo_host.h"
#include "platform/ui/category_buttons.h"
#include "platform/ui/window_messages.h"
#include "testing/recording_message_sink.h"

namespace {

// The main window as the hosts see it: it hears their messages.
class RecordingMainWindow : public QWidget
{
public:
    // Message number and WParam of each message in order of arrival; the LParam is not kept.
    QList<QPair<int, qintptr>> messages;

protected:
    bool event(QEvent* e) override
    {
        // Window messages are recorded and end here; other events, such as painting and resizing,
        // go on to QWidget.
        if (WindowMessageEvent* message = AsWindowMessage(e)) {
            messages.append({message->Message(), message->WParam()});
            return true;
        }
        return QWidget::event(e);
    }
};

class DemoHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rows and DemoData::current must be ready before a host opens, because the pages read
        // their source through that pointer.
        data.farms = MakeDemoFarms(6);
        data.source.SetDataSet(data.farms.get());
        DemoData::current = &data;
        mainWindow.resize(1000, 700);
        area = new QMdiArea(&mainWindow);
        area->resize(1000, 700);
        mainWindow.show();
        // Needed for the tests that set the focus and type: Qt gives keyboard focus to widgets of
        // the active window.
        QApplication::setActiveWindow(&mainWindow);
    }
    void TearDown() override
    {
        // Deleting the area also deletes the hosts still open in it. This comes first, while the
        // demo data their grids show still exists and DemoData::current still points to it.
        delete area;
        DemoData::current = nullptr;
    }

    // Opens a host in its own frame and runs it up to its first page. The frame owns the host, so
    // the returned pointer dangles once the frame has closed; tests that close a host watch it
    // through a QPointer.
    TDemoHost* openHost(const QString& caption)
    {
        auto* host = new TDemoHost(&mainWindow, 640, 960);
        host->SetMessageSink(&messages);
        host->setWindowTitle(caption);
        QMdiSubWindow* frame = area->addSubWindow(host);
        // Closing then destroys the frame and the host in it instead of hiding them. The deletion
        // is deferred, which is why tests call processEvents before they check that a host is
        // gone.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        EXPECT_TRUE(host->Execute(QStringLiteral("{DEMO}"), nullptr, 0));
        QApplication::processEvents();
        return host;
    }

    void screenshot(QWidget* widget, const QString& name)
    {
        // Without the variable the text is empty and nothing is written.
        const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            widget->grab().save(QDir(dir).filePath(name));
    }

    DemoData data;
    RecordingMainWindow mainWindow;
    QMdiArea* area = nullptr;
    RecordingMessageSink messages;
};

} // namespace

TEST_F(DemoHostTest, OpensWithItsGuideAndMovesThroughThePages)
{
    TDemoHost* host = openHost(QStringLiteral("Demo Options"));
    CategoryButtons* guide = host->GuideButtons();
    ASSERT_EQ(guide->CategoryCount(), 2);
    EXPECT_EQ(guide->ButtonCount(0), 2);
    // A single & in a button's text would mark a shortcut key, so the guide doubles it; the header
    // label below shows the name with one.
    EXPECT_EQ(guide->ButtonCaption(1, 0), QStringLiteral("Notes && Remarks"));
    EXPECT_EQ(host->PageLabel()->text(), QStringLiteral("Page 1 of 3     "));
    EXPECT_EQ(host->HeaderLabel()->text(), QStringLiteral("Farms"));
    EXPECT_FALSE(host->PrevButton()->isEnabled());
    auto* farms = qobject_cast<TfrmDemoFarms*>(host->ActiveChildForm());
    ASSERT_NE(farms, nullptr);
    EXPECT_TRUE(farms->isVisible());
    EXPECT_EQ(farms->grid->Model()->RecordCount(), 6);

    // The guide follows WM_SHOWGUIDE, and the Input Guide action follows
    // the guide (1 and 0 only).
    QAction* inputGuide = host->Action(QStringLiteral("acViewInputGuide"));
    // The message takes effect before SendWindowMessage returns, so the checks follow without
    // processEvents.
    SendWindowMessage(host, WM_SHOWGUIDE, 1);
    EXPECT_TRUE(host->GuideVisible());
    EXPECT_TRUE(inputGuide->isChecked());
    SendWindowMessage(host, WM_SYNCVIEWMENUSHOWGUIDE, 2);
    EXPECT_TRUE(inputGuide->isChecked());
    SendWindowMessage(host, WM_SHOWGUIDE, 0);
    EXPECT_FALSE(host->GuideVisible());
    EXPECT_FALSE(inputGuide->isChecked());
    SendWindowMessage(host, WM_SHOWGUIDE, 1);
    QApplication::processEvents();
    screenshot(host->window(), QStringLiteral("host_table_view.png"));

    // Page Down from inside the grid goes to the next page.
    farms->grid->setFocus();
    QTest::keyClick(farms->grid, Qt::Key_PageDown);
    auto* card = qobject_cast<TfrmDemoCard*>(host->ActiveChildForm());
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(farms->isVisible());
    EXPECT_EQ(host->HeaderLabel()->text(), QStringLiteral("Farm Card"));
    // In the vertical grid the records are the columns: six columns for the six farms, not for the
    // four fields of the card.
    EXPECT_EQ(card->grid->Model()->columnCount(), 6);
    screenshot(host->window(), QStringLiteral("host_vertical_grid.png"));

    // Category 1, button 0 is the third page. CurrentFormNumber counts from 0 and gives 2, while
    // the page label counts from 1.
    host->GuideButtons()->Button(1, 0)->click();
    EXPECT_EQ(host->CurrentFormNumber(), 2);
    EXPECT_EQ(host->HeaderLabel()->text(), QStringLiteral("Notes & Remarks"));
    EXPECT_FALSE(host->NextButton()->isEnabled());
    // On the last page Page Down stays at 2 and does not wrap round; Page Up then goes to 1.
    QTest::keyClick(host->ActiveChildForm(), Qt::Key_PageDown);
    EXPECT_EQ(host->CurrentFormNumber(), 2);
    QTest::keyClick(host->ActiveChildForm(), Qt::Key_PageUp);
    EXPECT_EQ(host->CurrentFormNumber(), 1);
}

namespace {
// The demo host with pages whose names are longer than the usual guide.
class LongCaptionHost : public TDemoHost
{
public:
    using TDemoHost::TDemoHost;

protected:
    void CreateGuideClass() override
    {
        // Calls the base of TDemoHost directly, past TDemoHost's own version, which would add its
        // three pages to the guide as well.
        TfrmDataEntryControl::CreateGuideClass();
        const int data = AddCategory(QStringLiteral("Database Information Reports"), GetGuideCategoryColor(),
                                     GetGuideCategoryGradientColor());
        TGuideList* guide = Guide();
        guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), QStringLiteral("Error Check Report"), data,
                          FormClass<TfrmDemoFarms>(), 127, QString());
        guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), QStringLiteral("Special Sort Instance Report"),
                          data, FormClass<TfrmDemoCard>(), 129, QString());
    }
};
} // namespace

// The guide widens so that every page's name shows whole, also the selected
// one in bold, and leaves the pages the most of the window.
TEST_F(DemoHostTest, GuideShowsEveryPageNameWhole)
{
    // Takes the same steps as openHost, which can make only a plain TDemoHost.
    auto* host = new LongCaptionHost(&mainWindow, 640, 960);
    host->SetMessageSink(&messages);
    QMdiSubWindow* frame = area->addSubWindow(host);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    ASSERT_TRUE(host->Execute(QStringLiteral("{DEMO}"), nullptr, 0));
    SendWindowMessage(host, WM_SHOWGUIDE, 1);
    QApplication::processEvents();
    screenshot(host->window(), QStringLiteral("host_long_guide.png"));
    CategoryButtons* guide = host->GuideButtons();
    ASSERT_EQ(guide->ButtonCount(0), 2);
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(guide->ButtonCaption(0, b).toStdString());
        // Selecting a button turns it bold and so wider; each is clicked in turn, so that both
        // names are measured at their widest.
        guide->Button(0, b)->click();
        QApplication::processEvents();
        // The text equals the caption only when it was not shortened to fit.
        EXPECT_EQ(guide->Button(0, b)->text(), guide->ButtonCaption(0, b));
    }
    EXPECT_GT(guide->width(), 150);
    // The guide may take a third of the host; the 1 allows for rounding. A host 960 wide gives a
    // limit of 321.
    EXPECT_LE(guide->width(), host->width() / 3 + 1);
}

TEST_F(DemoHostTest, EditingMarksTheHostAndSavingClearsTheMark)
{
    TDemoHost* host = openHost(QStringLiteral("Demo Options"));
    auto* farms = qobject_cast<TfrmDemoFarms*>(host->ActiveChildForm());
    ASSERT_NE(farms, nullptr);
    DataSetGrid* grid = farms->grid;
    grid->setFocus();
    const int name = farms->FarmDresser()->ColumnIndexOf(QStringLiteral("Name"));
    // Records count from 0, so this is the third farm.
    grid->SetFocusedCell(2, name);
    // Typing on a focused cell opens its editor, which takes the focus; that is how the next line
    // finds it.
    QTest::keyClick(grid, Qt::Key_R);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Replaces whatever the key press put in the editor, so the result does not depend on it.
    editor->setText(QStringLiteral("Riverside"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->Model()->data(grid->Model()->IndexOf(2, name), Qt::DisplayRole).toString(),
              QStringLiteral("Riverside"));
    EXPECT_EQ(host->windowTitle(), QStringLiteral("Demo Options [modified]"));
    EXPECT_TRUE(mainWindow.messages.contains({WM_SETMENUPROP, 2}));
    screenshot(host->window(), QStringLiteral("host_modified.png"));

    // The vertical grid on the next page shows the same rows.
    host->NextButton()->click();
    auto* card = qobject_cast<TfrmDemoCard*>(host->ActiveChildForm());
    ASSERT_NE(card, nullptr);
    // Fields are rows in the vertical grid, so the item index comes from RowIndexOf. IndexOf still
    // takes the record first, as in the table view.
    const int cardName =
        card->CardDresser()->RowIndexOf(card->CardDresser()->GetRowByFieldName(QStringLiteral("Name")));
    EXPECT_EQ(card->grid->Model()->data(card->grid->Model()->IndexOf(2, cardName), Qt::DisplayRole).toString(),
              QStringLiteral("Riverside"));

    EXPECT_TRUE(host->SaveData(false));
    EXPECT_EQ(data.saves, 1);
    EXPECT_EQ(host->windowTitle(), QStringLiteral("Demo Options"));
    EXPECT_TRUE(mainWindow.messages.contains({WM_SETMENUPROP, 4}));
}

TEST_F(DemoHostTest, UnsavedChangesKeepTheHostOpenUntilTheUserChooses)
{
    TDemoHost* host = openHost(QStringLiteral("Demo Options"));
    // Becomes null when the host is deleted, so it can be tested after a close where the plain
    // pointer cannot.
    QPointer<TDemoHost> alive(host);
    // Marks the host as changed without going through a cell editor.
    SendWindowMessage(host, DEM_MODIFIED);
    ASSERT_TRUE(host->Modified());

    // The runner answers in place of the close dialog; deaCancel leaves both the host and its
    // edits as they were.
    host->SetCloseDialogRunner([] { return deaCancel; });
    host->CloseButton()->click();
    QApplication::processEvents();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(host->isVisible());
    EXPECT_TRUE(host->Modified());

    // The user chooses to save but the save fails, so the host must stay open or the edits would
    // be lost.
    data.saveOk = false;
    host->SetCloseDialogRunner([] { return deaSave; });
    host->CloseButton()->click();
    QApplication::processEvents();
    ASSERT_TRUE(alive);

    data.saveOk = true;
    // The runner still answers deaSave, and this time the save succeeds and the host closes. The
    // count of 2 is the failed attempt plus this one.
    host->CloseButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(alive);
    EXPECT_EQ(data.saves, 2);
    EXPECT_TRUE(mainWindow.messages.contains({WM_SETMENUPROP, 1}));
}

TEST_F(DemoHostTest, ClosingOneHostAsksTheOthersAboutTheirEdits)
{
    TDemoHost* first = openHost(QStringLiteral("First"));
    TDemoHost* second = openHost(QStringLiteral("Second"));
    QPointer<TDemoHost> firstAlive(first);
    QPointer<TDemoHost> secondAlive(second);
    SendWindowMessage(second, DEM_MODIFIED);
    int asked = 0;
    // Counts the questions as well as answering them, to show that closing the first host asks the
    // second exactly once.
    second->SetCloseDialogRunner([&asked] {
        ++asked;
        return deaCancel;
    });
    first->CloseButton()->click();
    QApplication::processEvents();
    // The other host's edits stay: its user chose to go back to them.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(firstAlive);
    ASSERT_TRUE(secondAlive);
    EXPECT_TRUE(second->Modified());

    // Without edits the other hosts close with it.
    TDemoHost* third = openHost(QStringLiteral("Third"));
    // The second host is still marked as modified from above. With deaAbort as the answer it
    // closes along with the third, where deaCancel had kept it open.
    second->SetCloseDialogRunner([] { return deaAbort; });
    QPointer<TDemoHost> thirdAlive(third);
    third->CloseButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(thirdAlive);
    EXPECT_FALSE(secondAlive);
}
