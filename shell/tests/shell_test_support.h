// Test doubles of the shell's tests: ranking databases whose opening and
// set-up a test decides, and a main window view that records what the logic
// asked of it (file dialogs from a script: testing/scripted_file_dialogs.h).
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/vm_vars.h"
#include "platform/ui/file_dialogs.h"
#include "shell/main_window_view.h"
#include "shell/ranking_database.h"
#include "testing/scripted_file_dialogs.h"

// What the fake databases of one test share: which files fail to open,
// whether set-up fails, and a log of every call.
struct FakeDatabaseWorld
{
    QSet<QString> failingFiles;
    bool failSetup = false;
    // Called while a database is being prepared (what a New killed then
    // would leave behind is on disk).
    std::function<void()> onSetup;
    // Called while a database's option lists are built.
    std::function<void()> onScan;
    // The files whose report control options were loaded, in order.
    QStringList optionsLoaded;
    int created = 0;
    int alive = 0;
    QStringList log;
};

class FakeRankingDatabase : public RankingDatabase
{
public:
    explicit FakeRankingDatabase(FakeDatabaseWorld& world) : m_world(world)
    {
        ++m_world.created;
        ++m_world.alive;
    }
    ~FakeRankingDatabase() override { --m_world.alive; }

    bool OpenLocalFile(const QString& FileName, const QString&, bool, bool) override
    {
        m_world.log << QStringLiteral("open ") + FileName;
        if (m_world.failingFiles.contains(FileName)) {
            m_error = QStringLiteral("cannot open ") + FileName;
            return false;
        }
        m_fileName = FileName;
        return true;
    }
    void CloseLocalFile() override
    {
        m_world.log << QStringLiteral("close ") + m_fileName;
        m_fileName.clear();
    }
    bool IsFileOpen() const override { return !m_fileName.isEmpty(); }
    QString FileName() const override { return m_fileName; }
    QString ShortFileName() const override
    {
        QString name = m_fileName.section(QLatin1Char('/'), -1);
        name.chop(4);
        return name;
    }
    QString LastOpenError() const override { return m_error; }
    bool LastOpenErrorShown() const override { return false; }
    bool LoadRepControlOpts() override
    {
        m_world.optionsLoaded << m_fileName;
        return true;
    }
    void ScanDatabaseForStuff() override
    {
        m_world.log << QStringLiteral("scan");
        if (m_world.onScan)
            m_world.onScan();
    }
    void EmptyDatabaseStuff() override { m_world.log << QStringLiteral("empty"); }
    bool SetupDataFromScratch() override
    {
        m_world.log << QStringLiteral("setup ") + m_fileName;
        if (m_world.onSetup)
            m_world.onSetup();
        return !m_world.failSetup;
    }
    bool MyInternal_ThisIsVelmor() const override { return m_thisIsVelmor; }
    void SetMyInternal_ThisIsVelmor(bool Value) override { m_thisIsVelmor = Value; }

private:
    FakeDatabaseWorld& m_world;
    QString m_fileName;
    QString m_error;
    bool m_thisIsVelmor = false;
};

inline RankingDatabaseFactory FakeDatabaseFactory(FakeDatabaseWorld& world)
{
    return [&world] { return std::make_unique<FakeRankingDatabase>(world); };
}

class RecordingMainWindowView : public MainWindowView
{
public:
    bool refuseClose = false;
    bool webStartupFails = false;
    TVM_Vars* vars = nullptr;

    QList<int> menuStates;
    QStringList mainTabs;
    int mainTabsFreed = 0;
    int farmFileScans = 0;
    int windowCloses = 0;
    bool startPanelVisible = true;
    QString title;

    bool CloseAllForms() override { return !refuseClose; }
    void CreateMainTabs(RankingDatabase*, const QString& caption) override { mainTabs << caption; }
    void FreeMainTabs() override { ++mainTabsFreed; }
    void ApplyMenuState(int state) override
    {
        menuStates << state;
        if (state == 0)
            startPanelVisible = true;
    }
    void SetStartPanelVisible(bool visible) override { startPanelVisible = visible; }
    void SetApplicationTitle(const QString& t) override { title = t; }
    void ProcessPendingMessages() override { }
    void CloseWindow() override { ++windowCloses; }
    void RunFarmFileScan(RankingDatabase&, const QString&) override { ++farmFileScans; }
    void RunWebStartup(RankingDatabase&) override
    {
        if (webStartupFails && vars)
            vars->SetQvnplusStartupFailed(true);
    }
};
