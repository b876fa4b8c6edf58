// Pages and detail windows: the dresser that has the focus, record messages,
// the order in which grids stop editing, and leaving a detail window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "dataentry/dtl_data_entry_child.h"
#include "dataentry/tests/dresser_test_support.h"
#include "dataentry/tests/test_pages.h"
#include "platform/ui/window_messages.h"
#include "testing/recording_message_sink.h"

namespace {

// A dresser that records when it stops editing.
class StopRecorder : public BareDresser
{
public:
    // The name is taken by value and moved in; the log is kept by reference, so recorders that
    // share one list write to it in the order they are stopped.
    StopRecorder(TDataSource* source, QString name, QStringList& log)
        : BareDresser(source), m_name(std::move(name)), m_log(log)
    { }
    // The base method is not called, so a stop leaves one entry in the log and does nothing else.
    void StopGridEditing() override { m_log << m_name; }

private:
    QString m_name;
    QStringList& m_log;
};

// A detail window whose two answers the test sets beforehand: modified decides the modal result of
// a close, and refuse makes FormCloseQuery return false so that the window stays open.
class TfrmTestDetailWindow : public TfrmDtlDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmTestDetailWindow(QWidget* owner = nullptr) : TfrmDtlDataEntryChild(owner) { }
    bool modified = false;
    bool refuse = false;
    bool IsDetailModified() override { return modified; }
    bool FormCloseQuery() override { return !refuse; }
};

class DataEntryChildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds = MakeFarmDataSet({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        source.SetDataSet(ds.get());
    }

    // Hands a ready dresser to the page and returns a plain pointer to it. The page owns the
    // dresser from then on, so the pointer is good only while the page keeps it. A null grid makes
    // a dresser without a grid widget.
    BareDresser* addDresser(TfrmDataEntryChild& page, QWidget* grid)
    {
        auto dresser = std::make_unique<BareDresser>(&source);
        dresser->Init();
        // Taken before the move, which leaves the unique_ptr empty.
        BareDresser* raw = dresser.get();
        page.AddDresser(std::move(dresser), grid);
        return raw;
    }

    // Declared before the source, so it is destroyed after it: the source holds only a plain
    // pointer to this data set.
    std::unique_ptr<TClientDataSet> ds;
    TDataSource source;
};

} // namespace

TEST_F(DataEntryChildTest, DeletingARecordLeavesTheCursorBesideIt)
{
    TfrmTestPageA page;
    addDresser(page, nullptr);
    struct Case
    {
        const char* deleted;
        const char* landsOn;
    };
    // The record after it; the one before when it was the last.
    for (const Case c : {Case{"B", "C"}, Case{"C", "A"}}) {
        SCOPED_TRACE(c.deleted);
        ds->Locate(QStringLiteral("ID"), QLatin1String(c.deleted));
        SendWindowMessage(&page, DEM_DELETERECORD);
        EXPECT_FALSE(RecordIds(*ds).contains(QLatin1String(c.deleted)));
        EXPECT_EQ(ds->Fields()[0]->AsString(), QLatin1String(c.landsOn));
        EXPECT_FALSE(ds->ControlsDisabled());
    }
    EXPECT_TRUE(page.DataModified());
    EXPECT_FALSE(page.ShowingDetail());
}

TEST_F(DataEntryChildTest, RecordMessagesGoToTheGridWithTheFocus)
{
    TfrmTestPageA page;
    auto* first = new QWidget(&page);
    auto* second = new QWidget(&page);
    auto* elsewhere = new QWidget(&page);
    for (QWidget* w : {first, second, elsewhere})
        w->setFocusPolicy(Qt::StrongFocus);
    addDresser(page, first);
    BareDresser* other = addDresser(page, second);
    page.show();
    // Qt moves the focus only within the active window, so without this the setFocus calls below
    // would not change which grid counts as focused.
    QApplication::setActiveWindow(&page);

    // With two grids and the focus in neither, nothing happens.
    elsewhere->setFocus();
    EXPECT_EQ(page.GetActiveTableDresser(), nullptr);
    SendWindowMessage(&page, DEM_INSERTRECORD);
    EXPECT_EQ(ds->State(), dsBrowse);

    second->setFocus();
    EXPECT_EQ(page.GetActiveTableDresser(), other);
    SendWindowMessage(&page, DEM_INSERTRECORD);
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_TRUE(other->DataModified());
    // Takes the data set out of the insert state before the second page uses it.
    ds->Cancel();

    // A page with one grid uses it wherever the focus is.
    TfrmTestPageA single;
    // This dresser has no grid at all and is still found, as it is the only one on its page.
    BareDresser* only = addDresser(single, nullptr);
    EXPECT_EQ(single.GetActiveTableDresser(), only);
}

TEST_F(DataEntryChildTest, GridsStopDetailsFirstThenMastersThenTheRest)
{
    TfrmTestPageA page;
    QStringList log;
    // The pair holds the linked master flag first and the linked detail flag second. The dressers
    // are added in mixed order, so the log cannot come out right by the order of adding alone.
    const QList<QPair<QString, QPair<bool, bool>>> dressers = {
        {QStringLiteral("plain1"), {false, false}},
        {QStringLiteral("master"), {true, false}},
        {QStringLiteral("detail"), {false, true}},
        {QStringLiteral("plain2"), {false, false}},
    };
    for (const auto& [name, link] : dressers) {
        auto dresser = std::make_unique<StopRecorder>(&source, name, log);
        dresser->SetDataSetIsLinkedMaster(link.first);
        dresser->SetDataSetIsLinkedDetail(link.second);
        page.AddDresser(std::move(dresser), nullptr);
    }
    // Turns table editing on, as the next check shows; BeforeCloseQuery then has something to
    // stop.
    page.BeforeShow();
    EXPECT_TRUE(page.InTableEditing());
    EXPECT_TRUE(page.BeforeCloseQuery());
    // Four dressers give six entries: detail and master are stopped again ahead of each plain
    // dresser, and the plain ones go from the last added to the first, plain2 before plain1.
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("detail"), QStringLiteral("master"), QStringLiteral("plain2"),
                           QStringLiteral("detail"), QStringLiteral("master"), QStringLiteral("plain1")}));
    // Once editing has stopped, a stop that is not forced does nothing.
    log.clear();
    page.BeforeClose();
    EXPECT_FALSE(page.DoneBeforeShow());
    EXPECT_TRUE(log.isEmpty());
    page.StopAllTableEditing(false);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(DataEntryChildTest, LeavingADetailWindowAnswersWhetherItChanged)
{
    struct Case
    {
        bool modified;
        bool refuse;
        bool closed;
        int result;
    };
    // A changed window closes with mrOk and an unchanged one with mrCancel. One that refuses stays
    // visible with mrNone, even though it is changed.
    const Case cases[] = {{true, false, true, mrOk}, {false, false, true, mrCancel}, {true, true, false, mrNone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modified);
        TfrmTestDetailWindow window;
        QObject mainWindow;
        window.SetMainWindow(&mainWindow);
        window.modified = c.modified;
        window.refuse = c.refuse;
        window.show();
        window.findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
        EXPECT_EQ(window.isVisible(), !c.closed);
        EXPECT_EQ(ModalResultOf(&window), c.result);
    }
}

TEST_F(DataEntryChildTest, DeleteAllAsksFirst)
{
    for (MessageButton answer : {MessageButton::No, MessageButton::Yes}) {
        // Each answer gets its own two rows, because Yes empties them. The window is declared
        // after the rows and their source, so it is destroyed before them.
        auto rows = MakeFarmDataSet({QStringLiteral("A"), QStringLiteral("B")});
        TDataSource rowsSource;
        rowsSource.SetDataSet(rows.get());
        TfrmTestDetailWindow window;
        RecordingMessageSink messages;
        // Queued before the action is triggered, so the question finds its answer waiting and the
        // test does not stop for a user.
        messages.queueAnswer(answer);
        window.SetMessageSink(&messages);
        auto dresser = std::make_unique<BareDresser>(&rowsSource);
        dresser->Init();
        window.AddDresser(std::move(dresser), nullptr);
        window.show();
        window.Action(QStringLiteral("acDeleteAll"))->trigger();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("This will delete ALL entries in detail. Proceed?")});
        // Yes leaves 0 rows and closes the window; No leaves both rows and the window open.
        EXPECT_EQ(rows->RecordCount(), answer == MessageButton::Yes ? 0 : 2);
        EXPECT_EQ(window.DeletedAllDetail(), answer == MessageButton::Yes);
        EXPECT_EQ(window.isVisible(), answer != MessageButton::Yes);
    }
}

TEST_F(DataEntryChildTest, AReadOnlyDetailWindowKeepsOnlyClose)
{
    TfrmTestDetailWindow window;
    // A control in the client area, to show that read-only reaches the window's content while
    // btnClose stays usable.
    auto* edit = new QPushButton(window.ClientArea());
    window.SetAllReadOnly();
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("btnClose"))->isEnabled());
    for (const char* name : {"acInsertRow", "acDeleteRow", "acDeleteAll", "acRepeat", "acEditPaste"})
        EXPECT_FALSE(window.Action(QLatin1String(name))->isEnabled()) << name;
    // The tool buttons have to exist before the loop below, which looks at whatever buttons the
    // window has at that moment.
    window.EnsureToolbars();
    SendWindowMessage(&window, WM_DIMTOOLBAR);
    for (QToolButton* button : window.findChildren<QToolButton*>())
        EXPECT_FALSE(button->isEnabled());
}

#include "data_entry_child_test.moc"
