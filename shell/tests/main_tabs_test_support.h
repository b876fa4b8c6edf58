// Test doubles of the database window's tests: a main window that records
// what sections ask of it, a report option window that records how it was
// opened, and an open ranking database made from the template (with or
// without a loaded farm file).
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

#include "dataentry/vm_custom_de_control.h"
#include "dataentry/vm_data_entry_child.h"
#include "platform/ui/window_messages.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/tests/ranking_db_fixture.h"
#include "shell/main_tabs_site.h"
#include "testing/recording_message_sink.h"

// A main window that records the window messages it receives.
class MessageRecordingWindow : public QWidget
{
public:
    QList<int> messages;

protected:
    bool event(QEvent* event) override
    {
        if (WindowMessageEvent* message = AsWindowMessage(event)) {
            messages << message->Message();
            return true;
        }
        return QWidget::event(event);
    }
};

class FakeMainTabsSite : public MainTabsSite
{
public:
    FakeMainTabsSite() : area(&mainForm) { area.resize(1000, 700); }

    QWidget* MainForm() override { return &mainForm; }
    void AddChildWindow(QWidget* Window) override
    {
        QMdiSubWindow* frame = area.addSubWindow(Window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        ++childWindows;
    }
    void AssignChildToolbars(const QList<QToolBar*>& AList) override { dockedToolbars << AList; }
    int MainWorkAreaHeight() const override { return 640; }
    int MainWorkAreaWidth() const override { return 980; }
    MessageSink& Messages() override { return messages; }
    const SectionRegistry& Sections() const override { return sections; }
    SectionRunMode RunMode() const override { return mode; }
    bool WebOrBrowserRun() const override { return mode.WebEdition; }
    QString FarmDataFolders(bool) const override { return dataFolders; }
    void RunFarmLoadingTool(TVmLocalDatabaseFile& Database) override { loadingToolRunOn << &Database; }

    MessageRecordingWindow mainForm;
    QMdiArea area;
    RecordingMessageSink messages;
    SectionRegistry sections;
    SectionRunMode mode;
    QString dataFolders;
    QList<TVmLocalDatabaseFile*> loadingToolRunOn;
    QList<QToolBar*> dockedToolbars;
    int childWindows = 0;
};

// A page for the report window: it shows nothing.
class TfrmEmptyReportPage : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmEmptyReportPage(QWidget* owner = nullptr) : TfrmVmDataEntryChild(owner) { }
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* GetMainControl() override { return nullptr; }
};

// A report option window that remembers what it was opened on.
class TfrmRecordingReportHost : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    TfrmRecordingReportHost(QWidget* owner, int height, int width, TVmLocalDatabaseFile* database)
        : TfrmVmCustomDEControl(owner, height, width, database)
    {
        setWindowTitle(QStringLiteral("Report Options:"));
        SetGuideType(10);
        madeWith = {height, width};
    }
    bool Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID) override
    {
        executedOn << sUniqueID;
        repTypeOnExecute = CurrentRepType();
        return TfrmVmCustomDEControl::Execute(sUniqueID, LocalData, JumpReturnMsgID);
    }
    void CreateMainModule() override { }
    void CreateGuideClass() override
    {
        TfrmVmCustomDEControl::CreateGuideClass();
        const int category = AddCategory(QStringLiteral("Options"), Qt::blue, Qt::cyan);
        Guide()->SetOneForm(0, 0, QStringLiteral("Options"), category, FormClass<TfrmEmptyReportPage>(), 0, QString());
    }
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override { return nullptr; }

    QStringList executedOn;
    int repTypeOnExecute = -1;
    QSize madeWith;
};

// Makes recording report windows and keeps the last one made.
struct RecordingHostFactory
{
    TDEControlClass factory()
    {
        return [this](QWidget* owner, int height, int width, TVmLocalDatabaseFile* database) {
            last = new TfrmRecordingReportHost(owner, height, width, database);
            ++made;
            return last;
        };
    }
    QPointer<TfrmRecordingReportHost> last;
    int made = 0;
};

// A ranking database made from the template and opened, as the program
// holds it (without the version check).
class OpenRankingDatabase
{
public:
    explicit OpenRankingDatabase(bool withFarm = false, bool velmor = true)
    {
        registerRankingServers();
        state.velmor = velmor;
        path = folder.copyOfTemplate(QStringLiteral("Farms.MDB"));
        if (withFarm) {
            auto db = openDirect(path);
            addFile(*db, testGuid('A', 1), testGuid('F', 1), QStringLiteral("North.LDX"));
        }
        file = std::make_unique<TVmLocalDatabaseFile>(state, nullptr, nullptr, nullptr, velmor);
        if (!file->OpenLocalFile(path, JetOleDbProvider, false))
            ADD_FAILURE() << file->LastOpenError().toStdString();
    }

    TVmLocalDatabaseFile* operator->() const { return file.get(); }
    TVmLocalDatabaseFile* get() const { return file.get(); }

    RankingDbFolder folder;
    TestProgramState state;
    QString path;
    std::unique_ptr<TVmLocalDatabaseFile> file;
};
