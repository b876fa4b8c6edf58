// The report-option host and its pages: the module behind the host, the
// Edit actions from the page's menu codes, the modified time, the change
// stamp while a page shows, and detail windows on datasets whose controls
// were off.
#include <gtest/gtest.h>

#include <QMdiArea>

#include "dataentry/tests/dresser_test_support.h"
#include "dataentry/tests/test_pages.h"
#include "dataentry/vm_custom_de_control.h"
#include "dataentry/vm_data_entry_child.h"
#include "platform/ui/window_messages.h"
#include "testing/recording_message_sink.h"

namespace {

// Stands in for the report module: it counts saves, answers them with saveOk and keeps each time
// offset it is given, so the tests can check the calls the host makes.
class FakeModule : public QObject, public TVmCustomModuleBase
{
public:
    bool SaveToDatabase() override
    {
        ++saves;
        return saveOk;
    }
    void UpdateLastModifiedDateTime(int SecondsOffset) override { offsets << SecondsOffset; }
    // No database is behind this module, so callers get null.
    TVmLocalDatabaseFile* VmDbConn() const override { return nullptr; }

    int saves = 0;
    bool saveOk = true;
    QList<int> offsets;
};

// A page that reports Delete Line both enabled and disabled, and Detail
// enabled.
class TfrmCodesPage : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmCodesPage(QWidget* owner = nullptr) : TfrmVmDataEntryChild(owner) { }
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* GetMainControl() override { return nullptr; }
    QSet<int> GetMenuEnabled() const override { return {mcDetail, mcDeleteLine}; }
    QSet<int> GetMenuDisabled() const override { return {mcDeleteLine}; }
};

// A host with one page, TfrmCodesPage, and a module of its own. The created counter shows how
// often the host asked for the module.
class TfrmTestOptionHost : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    explicit TfrmTestOptionHost(QWidget* owner) : TfrmVmCustomDEControl(owner, 600, 900, nullptr) { SetGuideType(10); }
    void CreateMainModule() override
    {
        ++created;
        // The module is a member, so it lives exactly as long as the host and is not allocated
        // here.
        SetMainModule(&module);
    }
    void CreateGuideClass() override
    {
        // The base call comes first because Guide() is used just below to add the page.
        TfrmVmCustomDEControl::CreateGuideClass();
        const int category = AddCategory(QStringLiteral("Options"), Qt::blue, Qt::cyan);
        Guide()->SetOneForm(0, 0, QStringLiteral("Codes"), category, FormClass<TfrmCodesPage>(), 0, QString());
    }
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override { return nullptr; }

    FakeModule module;
    int created = 0;
};

class TfrmTestVmDetail : public TfrmVmDtlDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmTestVmDetail(QWidget* owner = nullptr) : TfrmVmDtlDataEntryChild(owner) { }
};

} // namespace

TEST(VmHostTest, TheHostCreatesItsModuleOnceAndSavesThroughIt)
{
    QWidget mainWindow;
    auto* host = new TfrmTestOptionHost(&mainWindow);
    RecordingMessageSink messages;
    host->SetMessageSink(&messages);
    // Execute is what leads to CreateMainModule; a host that is only constructed has no module.
    ASSERT_TRUE(host->Execute(QStringLiteral("{ID}"), nullptr, 0));
    EXPECT_EQ(host->created, 1);
    EXPECT_EQ(host->GetMainModule(), &host->module);
    EXPECT_FALSE(host->GetReadOnly());

    host->SetModified(nullptr);
    // One change stamps the module once, with an offset of -5.
    EXPECT_EQ(host->module.offsets, QList<int>{-5});
    EXPECT_TRUE(host->SaveData(false));
    EXPECT_EQ(host->module.saves, 1);
    host->SetModified(nullptr);
    // When the module refuses the save, the host reports failure and keeps its modified mark, so
    // the change can still be saved later.
    host->module.saveOk = false;
    EXPECT_FALSE(host->SaveData(false));
    EXPECT_TRUE(host->Modified());
    // Deleted before the test ends, because the message sink is a local that would otherwise go
    // away first.
    delete host;
}

TEST(VmHostTest, AHostWithoutAModuleStillMarksItsData)
{
    QWidget mainWindow;
    auto* host = new TfrmTestOptionHost(&mainWindow);
    // Execute was not called, so the host has no module yet.
    EXPECT_EQ(host->GetMainModule(), nullptr);
    host->SetModified(nullptr);
    EXPECT_TRUE(host->Modified());
    EXPECT_TRUE(host->windowTitle().endsWith(QStringLiteral("[modified]")));
    // With no module to save through, saving reports failure.
    EXPECT_FALSE(host->InternalSaveData());
    delete host;
}

TEST(VmHostTest, MenuCodesInBothSetsEndDisabled)
{
    QWidget mainWindow;
    auto* host = new TfrmTestOptionHost(&mainWindow);
    // The states set here differ from what Execute must produce for Detail, and match what it must
    // leave alone for Notes and Insert Line.
    host->Action(QStringLiteral("acEditNotes"))->setEnabled(true);
    host->Action(QStringLiteral("acEditInsertLine"))->setEnabled(false);
    host->Action(QStringLiteral("acEditDetail"))->setEnabled(false);
    ASSERT_TRUE(host->Execute(QString(), nullptr, 0));
    EXPECT_TRUE(host->Action(QStringLiteral("acEditDetail"))->isEnabled());
    // The page lists Delete Line as both enabled and disabled, and disabled wins.
    EXPECT_FALSE(host->Action(QStringLiteral("acEditDeleteLine"))->isEnabled());
    // Codes in neither set keep their state.
    EXPECT_TRUE(host->Action(QStringLiteral("acEditNotes"))->isEnabled());
    EXPECT_FALSE(host->Action(QStringLiteral("acEditInsertLine"))->isEnabled());
    // The option screens keep the record commands off the Edit menu.
    EXPECT_FALSE(host->EditMenu()->actions().contains(host->Action(QStringLiteral("acEditDetail"))));
    EXPECT_TRUE(host->EditMenu()->actions().contains(host->Action(QStringLiteral("acEditCopy"))));
    delete host;
}

TEST(VmHostTest, PagesFindTheModuleThroughTheirHost)
{
    QWidget mainWindow;
    auto* host = new TfrmTestOptionHost(&mainWindow);
    ASSERT_TRUE(host->Execute(QString(), nullptr, 0));
    // The host's only page is active after Execute, and the cast checks that it belongs to the
    // report-option family.
    auto* page = qobject_cast<TfrmVmDataEntryChild*>(host->ActiveChildForm());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetVM_Module(), &host->module);
    TfrmCodesPage orphan;
    // A page without a host has no way to a module, so it throws instead of returning null.
    EXPECT_THROW(orphan.GetVM_Module(), Exception);
    delete host;
}

TEST(VmHostTest, LoanCalculatorWithoutAPageThatOffersIt)
{
    QWidget mainWindow;
    auto* host = new TfrmTestOptionHost(&mainWindow);
    ASSERT_TRUE(host->Execute(QString(), nullptr, 0));
    // Both arguments start out filled, so the checks below prove that the call clears them and
    // does not merely leave them alone.
    QString title = QStringLiteral("old");
    auto payments = MakeFarmDataSet({});
    // Ownership stays with payments; the call only resets this plain pointer.
    TClientDataSet* given = payments.get();
    host->GetActiveLoanCalcDetail(title, given, 2024);
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(given, nullptr);
    delete host;
}

TEST(VmHostTest, DetailWindowOnADataSetWithControlsOff)
{
    auto rows = MakeFarmDataSet({QStringLiteral("A")});
    // The window must find the controls off, turn them on while it is in use and turn them off
    // again in ExitForm.
    rows->DisableControls();
    QObject mainWindow;
    TfrmTestVmDetail window;
    window.SetMainWindow(&mainWindow);
    window.InitializeDetailForm(rows.get(), false, QStringLiteral("Payments"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Payments"));
    EXPECT_FALSE(rows->ControlsDisabled());
    window.ExitForm();
    EXPECT_TRUE(rows->ControlsDisabled());
    // Balances the DisableControls call above, so the second window starts with the controls on.
    rows->EnableControls();

    // Read-only: printing and closing stay, the row commands go.
    TfrmTestVmDetail readOnly;
    readOnly.InitializeDetailForm(rows.get(), true, QString());
    EXPECT_TRUE(readOnly.Action(QStringLiteral("acPrint"))->isEnabled());
    EXPECT_FALSE(readOnly.Action(QStringLiteral("acDeleteRow"))->isEnabled());
}

#include "vm_host_test.moc"
