// What the update program's tests share: an installation (a program folder
// with a main program that carries its version and a keyring that trusts the
// service's key, a home with its settings file), the update service on
// 127.0.0.1, a recording message sink, and a
// recording stand-in for the form.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/vm_vars.h"
#include "platform/net/http_client.h"
#include "platform/system/ini_file.h"
#include "platform/system/system_environment.h"
#include "platform/system/version_resource.h"
#include "testing/mock_update_service.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"
#include "testing/test_files.h"
#include "update/update_main_logic.h"
#include "update/update_main_view.h"

// Texts as they read in a failure.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The form as the logic drives it.
class RecordingUpdateView : public UpdateMainView
{
public:
    void SetTabVisible(UpdatePage page, bool visible) override { tabs[int(page)] = visible; }
    void SetActivePage(UpdatePage page) override { active = page; }
    void SetInformationLines(const QStringList& lines) override { information = lines; }
    void SetReleaseNotes(const QString& text) override { releaseNotes = text; }
    void SetServerList(const QStringList& items, const QString& selected) override
    {
        serverItems = items;
        serverText = selected;
    }
    QString ServerListText() const override { return serverText; }
    void SetServerListEnabled(bool enabled) override { serverListEnabled = enabled; }
    void SetCancelVisible(bool visible) override { cancelVisible = visible; }
    void SetBusyCursor(bool value) override { busy = value; }
    void SetSpeedText(const QString& text) override { speedTexts << text; }
    void SetProgressVisible(bool visible) override { progressVisible = visible; }
    void StartProgress(qint64 maximum, const QString& text) override
    {
        progressMaximum = maximum;
        progressText = text;
        progress.clear();
    }
    void SetProgress(qint64 position) override { progress << position; }
    void SetStopEnabled(bool enabled) override { stopEnabled = enabled; }
    QString ChooseFolder() override { return folderAnswer; }
    void CloseForm() override { closed = true; }
    bool ApplicationTerminating() const override { return false; }

    QList<UpdatePage> VisibleTabs() const
    {
        QList<UpdatePage> pages;
        for (int page = 0; page < 5; ++page)
            if (tabs[page])
                pages << UpdatePage(page);
        return pages;
    }

    bool tabs[5] = {true, true, true, true, true};
    UpdatePage active = UpdatePage::Downloading;
    QStringList information;
    QString releaseNotes;
    QStringList serverItems;
    QString serverText;
    bool serverListEnabled = true;
    bool cancelVisible = true;
    bool busy = false;
    QStringList speedTexts;
    bool progressVisible = false;
    qint64 progressMaximum = 0;
    QString progressText;
    QList<qint64> progress;
    bool stopEnabled = true;
    QString folderAnswer;
    bool closed = false;
};

class UpdateTest : public ::testing::Test
{
protected:
    UpdateTest()
    {
        programFolder = IncludeTrailingPathDelimiter(programDir.path());
        WriteTestFile(programFolder + "VelmorQvn",
                      QByteArray("\x7f"
                                 "ELF",
                                 4) +
                          VM_VERSION_RESOURCE_MARKER + QByteArray("2013.1\0", 7));
        // The installation trusts the service's test key, and only through
        // its program folder's keyring.
        TrustKey(service.PublicKeyLine());
    }

    // The keyring of the program folder holds this line alone.
    void TrustKey(const QByteArray& keyLine) { WriteTestFile(programFolder + "VMUpdateKeys.pub", keyLine); }

    // A value of the local settings file.
    void WriteSetting(const QString& section, const QString& key, const QString& value)
    {
        IniFile ini(CommonAppDataFolder() + "VelmorQvn/VELMORQVN.INI");
        ini.writeString(section, key, value);
        ini.save(true);
    }
    // The settings' main server is the service.
    void UseServiceAsMainServer() { WriteSetting("SoftwareUpdate", "MainServer", service.Url("")); }
    void WriteOverrideFile(const QByteArray& text) { WriteTestFile(programFolder + "VMSoftwareUpdt.ini", text); }

    // The logic over a fresh program state, as the program makes them.
    UpdateMainLogic& Logic()
    {
        if (!logic) {
            vars = std::make_unique<TVM_Vars>(sink, QStringList(), programFolder);
            logic = std::make_unique<UpdateMainLogic>(*vars, view, sink, http);
        }
        return *logic;
    }
    // Shown with the check run against the service; true when the update
    // is offered.
    bool OfferUpdate()
    {
        UseServiceAsMainServer();
        return Logic().FormShow() && view.active == UpdatePage::UpdateAvailable;
    }
    bool WaitForDownload()
    {
        return QTest::qWaitFor([this] { return logic->DownloadState() != TSetupDownloadState::Downloading; }, 10000);
    }
    // The files of a folder.
    static QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    TemporaryHome home;
    QTemporaryDir programDir;
    QString programFolder;
    MockUpdateService service;
    RecordingMessageSink sink;
    RecordingUpdateView view;
    HttpClient http;
    std::unique_ptr<TVM_Vars> vars;
    std::unique_ptr<UpdateMainLogic> logic;
};
