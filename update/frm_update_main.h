// The update program's one form, "Software Update": pages switched by the
// program (a page's tab shows only when the logic shows it), the "Connect
// to" list above them and Cancel below.  A thin widget over
// UpdateMainLogic, which it owns; closing the form ends the program, which
// then asks the logic whether to install.
//
//     TfrmUpdateMain form(vars, messages, http);
//     form.show();                 // the check runs once the form is on the screen
//     app.exec();
//     if (form.Logic().LaunchInstallOnClose()) ...
#pragma once

#include <QWidget>
#include <memory>

#include "update/update_main_logic.h"
#include "update/update_main_view.h"

namespace Ui {
class TfrmUpdateMain;
}
class QTabBar;

class TfrmUpdateMain : public QWidget, public UpdateMainView
{
    Q_OBJECT

public:
    TfrmUpdateMain(TVM_Vars& vars, MessageSink& messages, HttpClient& http, QWidget* parent = nullptr);
    ~TfrmUpdateMain() override;

    UpdateMainLogic& Logic() { return *m_logic; }
    // The pages whose tabs show, in page order.
    QList<UpdatePage> VisibleTabs() const;
    UpdatePage ActivePage() const;

    // ---- UpdateMainView ----
    void SetTabVisible(UpdatePage page, bool visible) override;
    void SetActivePage(UpdatePage page) override;
    void SetInformationLines(const QStringList& lines) override;
    void SetReleaseNotes(const QString& text) override;
    void SetServerList(const QStringList& items, const QString& selected) override;
    QString ServerListText() const override;
    void SetServerListEnabled(bool enabled) override;
    void SetCancelVisible(bool visible) override;
    void SetBusyCursor(bool busy) override;
    void SetSpeedText(const QString& text) override;
    void SetProgressVisible(bool visible) override;
    void StartProgress(qint64 maximum, const QString& text) override;
    void SetProgress(qint64 position) override;
    void SetStopEnabled(bool enabled) override;
    QString ChooseFolder() override;
    void CloseForm() override;
    bool ApplicationTerminating() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void rebuildTabs();

    std::unique_ptr<Ui::TfrmUpdateMain> ui;
    QTabBar* m_tabBar = nullptr;
    QList<bool> m_tabVisible;
    std::unique_ptr<UpdateMainLogic> m_logic;
    bool m_shown = false;
    bool m_busy = false;
    // QProgressBar counts in int: large ranges are shown in units of this.
    qint64 m_progressUnit = 1;
};
