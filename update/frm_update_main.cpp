/*
 * Shows the update pages and passes clicks to the logic, which calls back through the view methods
 * to change what is on the screen. Which tabs show is kept apart from the page widget:
 * m_tabVisible holds a flag for each page, and the tab bar is rebuilt from those flags whenever
 * one of them or the active page changes through the view. The first show runs the logic's start
 * once the event loop is back, and closing passes through the logic before the window goes.
 */
#include "update/frm_update_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QTabBar>
#include <QTimer>
#include <limits>

#include "ui_frm_update_main.h"
#include "update/update_texts.h"

TfrmUpdateMain::TfrmUpdateMain(TVM_Vars& vars, MessageSink& messages, HttpClient& http, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmUpdateMain>())
{
    ui->setupUi(this);
    setWindowTitle(kUpdTitle);
    m_tabBar = new QTabBar(this);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    ui->layoutMain->insertWidget(ui->layoutMain->indexOf(ui->pcMain), m_tabBar);
    // Needs one flag for each page before the first rebuildTabs, which indexes this list by page
    // number.
    m_tabVisible = QList<bool>(ui->pcMain->count(), false);
    rebuildTabs();
    // Qt reports a click beside the tabs as index -1. The page comes from the tab's data because
    // hidden pages shift the tab numbers.
    connect(m_tabBar, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            ui->pcMain->setCurrentIndex(m_tabBar->tabData(index).toInt());
    });
    ui->lblConnectTo->hide();
    ui->cboServer->hide();

    m_logic = std::make_unique<UpdateMainLogic>(vars, *this, messages, http);
    connect(ui->btnCheckForUpdates, &QPushButton::clicked, this, [this] { m_logic->CheckForUpdates(); });
    connect(ui->btnInstallNow, &QPushButton::clicked, this, [this] { m_logic->InstallNow(); });
    connect(ui->btnInstallLater, &QPushButton::clicked, this, [this] { m_logic->DownloadLater(); });
    connect(ui->btnStopDownload, &QPushButton::clicked, this, [this] { m_logic->StopDownload(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

TfrmUpdateMain::~TfrmUpdateMain()
{
    // Gives back the wait cursor if the form goes while busy; the override belongs to the whole
    // application and would outlive the form.
    SetBusyCursor(false);
}

void TfrmUpdateMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A form hidden and shown again gets another show event; the check must not start a second
    // time.
    if (m_shown)
        return;
    m_shown = true;
    // Once the form is painted: the check may take a while.
    QTimer::singleShot(0, this, [this] {
        if (!m_logic->FormShow())
            close();
    });
}

void TfrmUpdateMain::closeEvent(QCloseEvent* event)
{
    m_logic->FormClose();
    event->accept();
}

// ---- Pages ----

void TfrmUpdateMain::rebuildTabs()
{
    // Removing and adding tabs changes the current index; listeners must not take that for a
    // user's choice.
    const QSignalBlocker blocker(m_tabBar);
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(0);
    for (int page = 0; page < ui->pcMain->count(); ++page) {
        if (!m_tabVisible[page])
            continue;
        const int tab = m_tabBar->addTab(ui->pcMain->widget(page)->windowTitle());
        // With only pages 1 and 3 shown, tab 1 carries page 3.
        m_tabBar->setTabData(tab, page);
        if (page == ui->pcMain->currentIndex())
            m_tabBar->setCurrentIndex(tab);
    }
    m_tabBar->setVisible(m_tabBar->count() > 0);
}

void TfrmUpdateMain::SetTabVisible(UpdatePage page, bool visible)
{
    // The flag alone decides on the tab: hiding the active page's tab leaves that page open.
    m_tabVisible[int(page)] = visible;
    rebuildTabs();
}

void TfrmUpdateMain::SetActivePage(UpdatePage page)
{
    ui->pcMain->setCurrentIndex(int(page));
    rebuildTabs();
}

QList<UpdatePage> TfrmUpdateMain::VisibleTabs() const
{
    QList<UpdatePage> pages;
    for (int page = 0; page < m_tabVisible.size(); ++page)
        if (m_tabVisible[page])
            pages << UpdatePage(page);
    return pages;
}

UpdatePage TfrmUpdateMain::ActivePage() const
{
    return UpdatePage(ui->pcMain->currentIndex());
}

void TfrmUpdateMain::SetInformationLines(const QStringList& lines)
{
    ui->memoInfo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfrmUpdateMain::SetReleaseNotes(const QString& text)
{
    ui->memoReleaseNotes->setPlainText(text);
}

// ---- Server list, buttons, cursor ----

void TfrmUpdateMain::SetServerList(const QStringList& items, const QString& selected)
{
    ui->cboServer->clear();
    ui->cboServer->addItems(items);
    ui->cboServer->setCurrentText(selected);
    // An empty list hides both the box and its label, so no empty choice is offered.
    ui->cboServer->setVisible(!items.isEmpty());
    ui->lblConnectTo->setVisible(!items.isEmpty());
}

QString TfrmUpdateMain::ServerListText() const
{
    return ui->cboServer->currentText();
}

void TfrmUpdateMain::SetServerListEnabled(bool enabled)
{
    ui->cboServer->setEnabled(enabled);
}

void TfrmUpdateMain::SetCancelVisible(bool visible)
{
    ui->btnCancel->setVisible(visible);
}

void TfrmUpdateMain::SetBusyCursor(bool busy)
{
    // Qt stacks override cursors. Acting on changes only keeps one push matched by one pop, even
    // when the same state is set twice.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// ---- Download page ----

void TfrmUpdateMain::SetSpeedText(const QString& text)
{
    ui->lblGlobalSpeed->setText(text);
}

void TfrmUpdateMain::SetProgressVisible(bool visible)
{
    ui->ProgressBar->setVisible(visible);
}

void TfrmUpdateMain::StartProgress(qint64 maximum, const QString& text)
{
    // Keeps the range within int: a maximum of 5000000000 gives unit 3 and a range up to
    // 1666666666. A maximum of 0 or -1 gives unit 1 and the range 0 to 0, which Qt draws as a busy
    // bar.
    m_progressUnit = maximum / std::numeric_limits<int>::max() + 1;
    ui->ProgressBar->setRange(0, int(qMax<qint64>(maximum, 0) / m_progressUnit));
    ui->ProgressBar->setValue(0);
    ui->ProgressBar->setFormat(text.isEmpty() ? QStringLiteral("%p%") : text);
    ui->ProgressBar->setTextVisible(true);
    ui->ProgressBar->repaint();
}

void TfrmUpdateMain::SetProgress(qint64 position)
{
    ui->ProgressBar->setFormat(QStringLiteral("%p%"));
    // Relies on the unit of the last StartProgress, so position and maximum must be counted in the
    // same measure.
    ui->ProgressBar->setValue(int(position / m_progressUnit));
    ui->ProgressBar->repaint();
}

void TfrmUpdateMain::SetStopEnabled(bool enabled)
{
    ui->btnStopDownload->setEnabled(enabled);
}

QString TfrmUpdateMain::ChooseFolder()
{
    return QFileDialog::getExistingDirectory(this, QString(), QString(), QFileDialog::ShowDirsOnly);
}

void TfrmUpdateMain::CloseForm()
{
    close();
}

bool TfrmUpdateMain::ApplicationTerminating() const
{
    return QCoreApplication::closingDown();
}
