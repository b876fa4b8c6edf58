#include "shell/frm_main_app_control.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "dataentry/data_entry_control.h"
#include "dataentry/grid_styles.h"
#include "farmtools/farm_tools_texts.h"
#include "farmtools/frm_add_farms.h"
#include "farmtools/frm_scan_for_ld_file_status.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/system/user_registry_key.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/category_buttons.h"
#include "platform/ui/child_close_query.h"
#include "platform/ui/window_messages.h"
#include "rankingdb/client_tools_texts.h"
#include "rankingdb/vm_local_database_file.h"
#include "rankingdb/vm_vars_ranking_db_state.h"
#include "reporting/preview/preview_host.h"
#include "shell/application_title.h"
#include "shell/frm_about_box.h"
#include "shell/frm_main_tabs.h"
#include "shell/frm_merge_db.h"
#include "shell/frm_options.h"
#include "shell/frm_pull_farms_from_sql.h"
#include "shell/frm_qvnplus_startup.h"
#include "shell/frm_send_file.h"
#include "shell/frm_vm_mt_detail.h"
#include "shell/main_mdi_area.h"
#include "shell/main_menu_states.h"
#include "shell/main_tabs_codes.h"
#include "shell/main_window_placement.h"
#include "shell/recent_file_list.h"
#include "shell/shell_texts.h"
#include "shell/start_panel_model.h"
#include "shell/version_info.h"
#include "ui_frm_main_app_control.h"

namespace {
// Messages that report hosts send to the main window and that it leaves
// alone.
constexpr int ignoredMessages[] = {DEM_CALCULATOR, DEM_PREVIEWOPTIONS, DEM_RETURNJUMP, DEM_LOANCALC};

constexpr int toolbarPanelHeight = 37;
constexpr int startPanelWidth = 443;
constexpr int startPanelHeight = 321;
// The window's client area as designed, where it opens when not maximised.
constexpr int designClientWidth = 800;
constexpr int designClientHeight = 598 + toolbarPanelHeight;
constexpr int mainTabsWidth = 741;
constexpr int mainTabsHeight = 521;
const QString geometryValue = QStringLiteral("WindowGeometry");

const QColor categoryColor = ColorFromBGR(kCategoryColor);
const QColor categoryGradientColor = ColorFromBGR(kCategoryGradientColor);

QIcon printerIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 7)); // paper in
    p.setBrush(QColor(70, 120, 190));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2); // body
    p.setBrush(QColor(120, 220, 120));
    p.drawEllipse(QPointF(18, 11.5), 1.2, 1.2); // power light
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7)); // paper out
    p.setPen(QColor(90, 90, 90));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
    p.drawLine(QPointF(8.5, 19.5), QPointF(13.5, 19.5));
    return QIcon(pixmap);
}

QString withoutAccelerator(QString caption)
{
    caption.remove(QLatin1Char('&'));
    return caption;
}
} // namespace

TfrmMainAppControl::TfrmMainAppControl(TVM_Vars& vars, MessageSink& messages, FileDialogs& dialogs,
                                       RankingDatabaseFactory databaseFactory, const SectionRegistry& sections,
                                       QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TfrmMainAppControl>()),
      m_vars(vars),
      m_messages(messages),
      m_dialogs(dialogs),
      m_sections(sections)
{
    ui->setupUi(this);
    setMinimumSize(800, 594);
    resize(designClientWidth, designClientHeight);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlToolbar = new QWidget(central);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar->setFixedHeight(toolbarPanelHeight);
    m_mdiArea = new MainMdiArea(central);
    m_mdiArea->setBackground(Qt::white);
    m_mdiArea->viewport()->installEventFilter(this);
    layout->addWidget(pnlToolbar);
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &TfrmMainAppControl::childWindowActivated);

    wireActions();
    wireMenus();
    createToolbar();
    createStartPanel();
    // Where the actions' and start panel entries' long hints appear.
    statusBar()->setSizeGripEnabled(true);

    m_recentFiles = std::make_unique<RecentFileList>(m_vars.Settings().RegistryKeyName);
    m_placementRestored = restoreWindowState();
    m_logic = std::make_unique<MainWindowLogic>(m_vars, *this, m_messages, dialogs, *m_recentFiles,
                                                std::move(databaseFactory));
    m_dispatch = std::make_unique<ReportDispatch>(*this);

    ApplyMenuState(0);
    FarrButtonStates.clear();
    m_toolbarDimmed = false;
    SizeToolbarButtons(tlbarMain);
}

TfrmMainAppControl::~TfrmMainAppControl()
{
    // Child windows go before the database they show.
    for (QMdiSubWindow* child : m_mdiArea->subWindowList())
        delete child;
    m_logic.reset();
}

void TfrmMainAppControl::wireActions()
{
    acFileNew = ui->acFileNew;
    acFileOpen = ui->acFileOpen;
    acFileClose = ui->acFileClose;
    acFilePrint = ui->acFilePrint;
    acPreview = ui->acPreview;
    acEditPreview = ui->acEditPreview;
    acExit = ui->acExit;
    acToolsOptions = ui->acToolsOptions;
    acToolsAdminUtil = ui->acToolsAdminUtil;
    acToolsLoadFarms = ui->acToolsLoadFarms;
    acHelpContents = ui->acHelpContents;
    acHelpAbout = ui->acHelpAbout;
    acEditCut = ui->acEditCut;
    acEditCopy = ui->acEditCopy;
    acEditPaste = ui->acEditPaste;
    mnuDBMerge = ui->mnuDBMerge;
    mnuPullDbFromCloud = ui->mnuPullDbFromCloud;
    mnuSendDatabase = ui->mnuSendDatabase;
    mnuHelpContact = ui->mnuHelpContact;
    mnuHelpWeb = ui->mnuHelpWeb;
    mnuHelpSoftwareUpdates = ui->mnuHelpSoftwareUpdates;
    // The farm loading tool names its own command.
    acToolsLoadFarms->setText(kLoadFarmsCommandText);
    acFileOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    acFilePrint->setIcon(printerIcon());
    acPreview->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    acEditPreview->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    acHelpContents->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    // The window keeps the commands' keys, whether or not a menu shows them
    // (the Edit menu never does).
    addActions({acFileNew, acFileOpen, acFileClose, acFilePrint, acPreview, acEditPreview, acExit, acToolsOptions,
                acToolsAdminUtil, acToolsLoadFarms, acHelpContents, acHelpAbout, acEditCut, acEditCopy, acEditPaste});

    connect(acFileNew, &QAction::triggered, this, [this] { m_logic->FileNew(); });
    connect(acFileOpen, &QAction::triggered, this, [this] { m_logic->FileOpen(); });
    connect(acFileClose, &QAction::triggered, this, [this] { m_logic->FileClose(); });
    connect(acExit, &QAction::triggered, this, [this] { m_logic->Exit(); });
    connect(acFilePrint, &QAction::triggered, this, &TfrmMainAppControl::acFilePrintExecute);
    connect(acToolsOptions, &QAction::triggered, this, &TfrmMainAppControl::acToolsOptionsExecute);
    connect(acToolsAdminUtil, &QAction::triggered, this, &TfrmMainAppControl::acToolsAdminUtilExecute);
    connect(acToolsLoadFarms, &QAction::triggered, this, &TfrmMainAppControl::acToolsLoadFarmsExecute);
    connect(acHelpContents, &QAction::triggered, this, &TfrmMainAppControl::acHelpContentsExecute);
    connect(acHelpAbout, &QAction::triggered, this, &TfrmMainAppControl::acHelpAboutExecute);
    connect(mnuDBMerge, &QAction::triggered, this, &TfrmMainAppControl::mnuDBMergeClick);
    connect(mnuPullDbFromCloud, &QAction::triggered, this, &TfrmMainAppControl::mnuPullDbFromCloudClick);
    connect(mnuSendDatabase, &QAction::triggered, this, &TfrmMainAppControl::mnuSendDatabaseClick);
    connect(mnuHelpSoftwareUpdates, &QAction::triggered, this, &TfrmMainAppControl::mnuHelpSoftwareUpdatesClick);
    connect(mnuHelpContact, &QAction::triggered, this, &TfrmMainAppControl::mnuHelpContactClick);
    connect(mnuHelpWeb, &QAction::triggered, this, &TfrmMainAppControl::mnuHelpWebClick);
}

void TfrmMainAppControl::wireMenus()
{
    mnuDatabase = ui->mnuDatabase;
    mnuEdit = ui->mnuEdit;
    mnuView = ui->mnuView;
    mnuTools = ui->mnuTools;
    mnuHelp = ui->mnuHelp;
    mnuDatabase->menuAction()->setStatusTip(QStringLiteral("Database related commands"));
    mnuHelp->menuAction()->setStatusTip(QStringLiteral("Help topics"));
    // Kept for the child windows' commands; nothing shows them.
    for (QMenu* hidden : {mnuEdit, mnuView}) {
        hidden->menuAction()->setVisible(false);
        hidden->menuAction()->setEnabled(false);
    }
    connect(mnuDatabase, &QMenu::aboutToShow, this, &TfrmMainAppControl::rebuildRecentMenu);
    connect(mnuTools, &QMenu::aboutToShow, this,
            [this] { acToolsLoadFarms->setEnabled(openFarmDatabase() != nullptr); });
}

void TfrmMainAppControl::createToolbar()
{
    tlbarMain = new QToolBar(pnlToolbar);
    tlbarMain->setObjectName(QStringLiteral("tlbarMain"));
    tlbarMain->setMovable(false);
    tlbarMain->setFloatable(false);
    tlbarMain->setIconSize(QSize(24, 24));
    tlbarMain->setContentsMargins(3, 0, 0, 0);
    for (QAction* action : {acFileOpen, acFilePrint}) {
        // A button of its own, so that hiding the menu item keeps the button.
        auto* button = new QToolButton(tlbarMain);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setFixedSize(36, 36);
        button->setIconSize(QSize(24, 24));
        tlbarMain->addWidget(button);
    }
    tlbarMain->move(0, 0);
    tlbarMain->adjustSize();
}

void TfrmMainAppControl::createStartPanel()
{
    auto* frame = new QFrame(m_mdiArea->viewport());
    frame->setObjectName(QStringLiteral("pnlNoFile"));
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("QFrame#pnlNoFile { background: white; border: 1px solid #9a9a9a; }"));
    frame->resize(startPanelWidth, startPanelHeight);
    pnlNoFile = frame;
    auto* layout = new QVBoxLayout(pnlNoFile);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    lblAppName = new QLabel(pnlNoFile);
    lblAppName->setObjectName(QStringLiteral("lblAppName"));
    lblAppName->setAlignment(Qt::AlignCenter);
    QFont bold = lblAppName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.8);
    lblAppName->setFont(bold);
    catNoFileOpen = new CategoryButtons(pnlNoFile);
    catNoFileOpen->setObjectName(QStringLiteral("catNoFileOpen"));
    catNoFileOpen->setStyleSheet(QStringLiteral("background: white;"));
    layout->addWidget(lblAppName);
    layout->addWidget(catNoFileOpen, 1);
    connect(catNoFileOpen, &CategoryButtons::buttonClicked, this, &TfrmMainAppControl::catNoFileOpenButtonClicked);

    lblBuild = new QLabel(m_mdiArea->viewport());
    lblBuild->setObjectName(QStringLiteral("lblBuild"));
    lblBuild->setStyleSheet(QStringLiteral("color: #606060;"));
}

void TfrmMainAppControl::rebuildStartPanel()
{
    catNoFileOpen->ClearCategories();
    const int open =
        catNoFileOpen->AddCategory(LdTranslate(kStartOpenCategory), categoryColor, categoryGradientColor, Qt::white);
    const int create =
        catNoFileOpen->AddCategory(LdTranslate(kStartNewCategory), categoryColor, categoryGradientColor, Qt::white);
    for (const StartPanelButton& button : StartPanelButtons(m_recentFiles->Items(), m_vars.Settings().DatabaseDir))
        catNoFileOpen->AddButton(open, button.caption, button.hint, button.fileName);
    catNoFileOpen->AddButton(create, withoutAccelerator(acFileNew->text()), acFileNew->statusTip());
    catNoFileOpen->SetCategoryExpanded(open, true);
    catNoFileOpen->SetCategoryExpanded(create, true);
    placeStartPanel();
}

void TfrmMainAppControl::placeStartPanel()
{
    const QMargins frame = pnlNoFile->contentsMargins();
    const QMargins margins = pnlNoFile->layout()->contentsMargins();
    // Room for a scroll bar, which the list shows once the panel stops growing.
    const int listWidth = catNoFileOpen->ContentWidth() + catNoFileOpen->verticalScrollBar()->sizeHint().width();
    const QSize wanted(frame.left() + margins.left() + std::max(listWidth, lblAppName->sizeHint().width()) +
                           margins.right() + frame.right(),
                       frame.top() + margins.top() + lblAppName->sizeHint().height() + pnlNoFile->layout()->spacing() +
                           catNoFileOpen->ContentHeight() + margins.bottom() + frame.bottom());
    pnlNoFile->setGeometry(
        StartPanelGeometry(m_mdiArea->viewport()->size(), QSize(startPanelWidth, startPanelHeight), wanted));
}

void TfrmMainAppControl::catNoFileOpenButtonClicked(int category, int button)
{
    if (LongRun::Active())
        return;
    SetStartPanelVisible(false);
    if (category == 1) {
        acFileNew->trigger();
        return;
    }
    const QString fileName = catNoFileOpen->ButtonData(category, button).toString();
    if (fileName.isEmpty())
        acFileOpen->trigger();
    else if (acFileOpen->isEnabled())
        m_logic->OpenRecentFile(fileName);
}

void TfrmMainAppControl::rebuildRecentMenu()
{
    qDeleteAll(m_recentActions);
    m_recentActions.clear();
    // Runs without local files offer no recent ones either.
    const QStringList items = m_logic->LocalRun() ? m_recentFiles->Items() : QStringList();
    for (int i = 0; i < items.size(); ++i) {
        const QString fileName = items[i];
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(fileName), mnuDatabase);
        action->setEnabled(acFileOpen->isEnabled() && acFileOpen->isVisible());
        connect(action, &QAction::triggered, this, [this, fileName] { mruFileListClick(fileName); });
        mnuDatabase->insertAction(acExit, action);
        m_recentActions << action;
    }
    if (!items.isEmpty())
        m_recentActions << mnuDatabase->insertSeparator(acExit);
}

void TfrmMainAppControl::mruFileListClick(const QString& FileName)
{
    if (acFileOpen->isEnabled())
        m_logic->OpenRecentFile(FileName);
}

QStringList TfrmMainAppControl::DatabaseMenuTexts()
{
    rebuildRecentMenu();
    QStringList texts;
    for (QAction* action : mnuDatabase->actions()) {
        if (!action->isSeparator() && action->isVisible())
            texts << action->text();
    }
    return texts;
}

// ---- Layout ----

int TfrmMainAppControl::MainWorkAreaHeight() const
{
    return centralWidget()->height() - tlbarMain->height();
}

int TfrmMainAppControl::MainWorkAreaWidth() const
{
    return centralWidget()->width();
}

void TfrmMainAppControl::DoOnFormResize()
{
    FiMainWorkAreaHeight = centralWidget()->height();
    FiMainWorkAreaWidth = centralWidget()->width();
    FChildToolbarStartLeft = tlbarMain->width();
    FChildToolbarCurrentLeft = tlbarMain->width();
    const QSize client = m_mdiArea->viewport()->size();
    placeStartPanel();
    lblBuild->adjustSize();
    lblBuild->move(client.width() - lblBuild->width() - 8, client.height() - lblBuild->height() - 6);
}

void TfrmMainAppControl::SizeToolbarButtons(QToolBar* Bar)
{
    if (!Bar)
        return;
    if (Bar != tlbarMain)
        Bar->setFixedHeight(30);
    for (QToolButton* button : Bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly ||
            button->objectName() == QLatin1String("qt_toolbar_ext_button"))
            continue;
        const int glyphSpacing = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(withoutAccelerator(button->text())) +
                                glyphSpacing + 25);
    }
}

void TfrmMainAppControl::AssignChildToolbars(const QList<QToolBar*>& AList)
{
    FChildToolbarCurrentLeft = FChildToolbarStartLeft;
    for (QToolBar* bar : AList) {
        bar->setParent(pnlToolbar);
        bar->move(FChildToolbarCurrentLeft, 0);
        bar->setVisible(true);
        SizeToolbarButtons(bar);
        bar->adjustSize();
        FChildToolbarCurrentLeft += bar->width();
    }
}

QList<QToolBar*> TfrmMainAppControl::toolbarsOnPanel() const
{
    return pnlToolbar->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
}

void TfrmMainAppControl::HideChildToolbars()
{
    for (QToolBar* bar : toolbarsOnPanel()) {
        if (bar != tlbarMain && bar->isEnabled())
            bar->hide();
    }
}

void TfrmMainAppControl::ShowChildToolbars()
{
    for (QToolBar* bar : toolbarsOnPanel()) {
        if (bar != tlbarMain && bar->isEnabled())
            bar->show();
    }
}

void TfrmMainAppControl::WMDimToolbar()
{
    if (m_toolbarDimmed)
        return;
    pnlToolbar->setUpdatesEnabled(false);
    FarrButtonStates.clear();
    for (QToolBar* bar : toolbarsOnPanel()) {
        for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (button->objectName() == QLatin1String("qt_toolbar_ext_button"))
                continue;
            FarrButtonStates.append({button, button->isEnabled()});
            button->setEnabled(false);
        }
    }
    pnlToolbar->setUpdatesEnabled(true);
    m_toolbarDimmed = true;
}

void TfrmMainAppControl::WMLiteToolbar()
{
    // The main tool bar alone has two buttons.
    if (FarrButtonStates.size() < 2)
        return;
    pnlToolbar->setUpdatesEnabled(false);
    for (const auto& [control, wasEnabled] : FarrButtonStates) {
        if (!control)
            continue;
        auto* button = qobject_cast<QToolButton*>(control.data());
        if (button && button->defaultAction())
            button->setEnabled(button->defaultAction()->isEnabled());
        else
            control->setEnabled(wasEnabled);
    }
    pnlToolbar->setUpdatesEnabled(true);
    m_toolbarDimmed = false;
}

// ---- Menu states ----

QList<QAction*> TfrmMainAppControl::elementActions(MainMenuElement element) const
{
    switch (element) {
    case MainMenuElement::FileNew:
        return {acFileNew};
    case MainMenuElement::FileOpen:
        return {acFileOpen};
    case MainMenuElement::FileClose:
        return {acFileClose};
    case MainMenuElement::FilePrint:
        return {acFilePrint};
    case MainMenuElement::Preview:
        return {acPreview};
    case MainMenuElement::EditPreview:
        return {acEditPreview};
    case MainMenuElement::Exit:
        return {acExit};
    case MainMenuElement::Merge:
        return {mnuDBMerge};
    case MainMenuElement::SaveLocally:
        return {mnuPullDbFromCloud};
    case MainMenuElement::SoftwareUpdates:
        return {mnuHelpSoftwareUpdates};
    case MainMenuElement::AdminUtility:
        return {acToolsAdminUtil};
    case MainMenuElement::ToolsMenu:
        return {mnuTools->menuAction()};
    }
    return {};
}

void TfrmMainAppControl::LongRunStarted()
{
    if (m_runLocked)
        return;
    m_runLocked = true;
    m_runLockedActions.clear();
    // Help stays, but for the update program, which closes the database.
    for (QAction* action : {mnuDatabase->menuAction(), mnuTools->menuAction(), mnuEdit->menuAction(),
                            mnuView->menuAction(), mnuHelpSoftwareUpdates, acFileNew, acFileOpen, acFileClose,
                            acFilePrint, acPreview, acEditPreview, acToolsOptions, acToolsAdminUtil,
                            acToolsLoadFarms}) {
        m_runLockedActions.append({action, action->isEnabled()});
        action->setEnabled(false);
    }
    for (QMenu* menu : {m_hostEditMenu.data(), m_hostViewMenu.data()}) {
        if (menu) {
            m_runLockedActions.append({menu->menuAction(), menu->menuAction()->isEnabled()});
            menu->menuAction()->setEnabled(false);
        }
    }
    // The tool bars, the child windows and the start panel take no input
    // meanwhile (runInputBlocked).  They are not disabled: a disabled work
    // area loses its active child window, which it would not give back.
    m_runActiveChild = m_mdiArea->currentSubWindow();
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

bool TfrmMainAppControl::runInputBlocked(QObject* watched, QEvent* event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
        break;
    default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    for (QWidget* held : {pnlToolbar, static_cast<QWidget*>(m_mdiArea), pnlNoFile}) {
        if (widget == held || held->isAncestorOf(widget))
            return true;
    }
    return false;
}

void TfrmMainAppControl::LongRunEnded()
{
    if (!m_runLocked)
        return;
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    for (const auto& [action, wasEnabled] : m_runLockedActions) {
        if (action)
            action->setEnabled(wasEnabled);
    }
    m_runLockedActions.clear();
    m_runLocked = false;
    // The progress window had the focus: the main window takes it back,
    // and the child window the run started from is active again, with its
    // menus.
    if (isVisible())
        activateWindow();
    if (m_runActiveChild && m_mdiArea->subWindowList().contains(m_runActiveChild) &&
        m_mdiArea->activeSubWindow() != m_runActiveChild)
        m_mdiArea->setActiveSubWindow(m_runActiveChild);
    m_runActiveChild = nullptr;
    const QList<int> states = std::exchange(m_menuStatesAfterRun, {});
    for (const int state : states)
        ApplyMenuState(state);
    if (m_logic && m_logic->CloseAfterRun())
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmMainAppControl::ApplyMenuState(int state)
{
    if (m_runLocked) {
        m_menuStatesAfterRun << state;
        return;
    }
    MainMenuContext context;
    context.startedFromLdplus = m_vars.StartedFromLdplus();
    context.hostedInBrowser = IsHostedInBrowser();
    context.thisIsVelmor = m_vars.ThisIsVelmor();
    context.terminating = m_logic && m_logic->Terminating();
    context.hasDatabaseObject = Database() != nullptr;
    context.applicationTitle = ApplicationTitle();
    context.shortFileName = Database() ? Database()->ShortFileName() : QString();
    const MainMenuChange change = MainMenuStateChange(state, context);

    for (auto it = change.elements.cbegin(); it != change.elements.cend(); ++it) {
        for (QAction* action : elementActions(it.key())) {
            if (it.value().enabled)
                action->setEnabled(*it.value().enabled);
            if (it.value().visible)
                action->setVisible(*it.value().visible);
        }
    }
    if (change.forgetMainTabs)
        FfrmMainTabs = nullptr;
    if (change.caption)
        setWindowTitle(*change.caption);
    if (change.appNameLabel)
        lblAppName->setText(*change.appNameLabel);
    if (change.rebuildStartPanel)
        rebuildStartPanel();
    if (change.startPanelVisible) {
        SetStartPanelVisible(*change.startPanelVisible);
        if (*change.startPanelVisible)
            pnlNoFile->update();
    }
}

void TfrmMainAppControl::SetStartPanelVisible(bool visible)
{
    pnlNoFile->setVisible(visible);
    if (!visible)
        return;
    // It shares the work area with the child windows (the options dialog
    // opens without a database): beneath them, and without their focus.
    if (!m_mdiArea->subWindowList().isEmpty()) {
        pnlNoFile->lower();
        return;
    }
    pnlNoFile->raise();
    // Enter opens the first entry at once; Tab moves to the others.
    QPushButton* first = catNoFileOpen->Button(0, 0);
    if (first && !pnlNoFile->isAncestorOf(QApplication::focusWidget()))
        first->setFocus(Qt::OtherFocusReason);
}

bool TfrmMainAppControl::StartPanelVisible() const
{
    return !pnlNoFile->isHidden();
}

QString TfrmMainAppControl::AppNameLabel() const
{
    return lblAppName->text();
}

QString TfrmMainAppControl::BuildLabel() const
{
    return lblBuild->text();
}

void TfrmMainAppControl::SetApplicationTitle(const QString& title)
{
    ::SetApplicationTitle(title);
    setWindowTitle(title);
    lblAppName->setText(title);
}

// ---- Child windows ----

bool TfrmMainAppControl::CloseAllForms()
{
    if (QMdiSubWindow* active = m_mdiArea->activeSubWindow()) {
        if (auto* query = dynamic_cast<ChildCloseQuery*>(active->widget())) {
            if (!query->BeforeCloseQuery())
                return false;
            query->BeforeClose();
            delete active;
        }
    }
    for (QMdiSubWindow* child : m_mdiArea->subWindowList()) {
        if (!FfrmMainTabs || child->widget() != FfrmMainTabs)
            delete child;
    }
    ProcessPendingMessages();
    return true;
}

void TfrmMainAppControl::CreateMainTabs(RankingDatabase* database, const QString& caption)
{
    auto* tabs = new TfrmMainTabs(*this, database ? database->LocalFile() : nullptr);
    tabs->resize(mainTabsWidth, mainTabsHeight);
    QMdiSubWindow* frame = frameChildWindow(tabs);
    if (WebOrBrowserRun()) {
        // Only the program's own close button ends the run.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        frame->setWindowTitle(ApplicationTitle());
    } else {
        frame->setWindowTitle(caption);
    }
    FfrmMainTabs = tabs;
    tabs->SetFirstPageAfterOpen();
    centreChildWindow(frame);
    frame->show();
}

TfrmMainTabs* TfrmMainAppControl::MainTabs() const
{
    return qobject_cast<TfrmMainTabs*>(FfrmMainTabs.data());
}

TfrmOptions* TfrmMainAppControl::OptionsDialog() const
{
    return m_options;
}

void TfrmMainAppControl::AddChildWindow(QWidget* Window)
{
    frameChildWindow(Window)->show();
}

QMdiSubWindow* TfrmMainAppControl::frameChildWindow(QWidget* Window)
{
    const QSize designed = Window->size();
    QMdiSubWindow* frame = m_mdiArea->addSubWindow(Window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->resize(designed.grownBy(frame->contentsMargins()).expandedTo(frame->minimumSizeHint()));
    return frame;
}

void TfrmMainAppControl::centreChildWindow(QMdiSubWindow* frame)
{
    const QSize area = m_mdiArea->viewport()->size();
    frame->move(std::max(0, (area.width() - frame->width()) / 2),
                std::max(0, (MainWorkAreaHeight() - frame->height()) / 2));
}

SectionRunMode TfrmMainAppControl::RunMode() const
{
    SectionRunMode mode;
    mode.ThisIsVelmor = m_vars.ThisIsVelmor();
    mode.VersionType = m_vars.Settings().VersionType;
    mode.WebEdition = m_vars.StartedFromLdplus();
    return mode;
}

bool TfrmMainAppControl::WebOrBrowserRun() const
{
    return m_vars.StartedFromLdplus() || IsHostedInBrowser();
}

void TfrmMainAppControl::childWindowActivated(QMdiSubWindow* window)
{
    QWidget* child = window ? window->widget() : nullptr;
    // The menus of the report option window that was active go.
    for (QMenu* menu : {m_hostEditMenu.data(), m_hostViewMenu.data()}) {
        if (menu)
            menuBar()->removeAction(menu->menuAction());
    }
    m_hostEditMenu = nullptr;
    m_hostViewMenu = nullptr;
    auto* host = qobject_cast<TfrmDataEntryControl*>(child);
    auto* preview = qobject_cast<TfrmPreviewHost*>(child);
    if (host || preview) {
        auto* window = static_cast<TfrmCustomControl*>(child);
        m_hostEditMenu = host ? host->EditMenu() : nullptr;
        m_hostViewMenu = host ? host->ViewMenu() : preview->ViewMenu();
        for (QMenu* menu : {m_hostEditMenu.data(), m_hostViewMenu.data()}) {
            if (menu)
                menuBar()->insertAction(mnuTools->menuAction(), menu->menuAction());
        }
        // Only the active window's tool bars show on the panel.
        const QList<QToolBar*> own = window->ToolbarList();
        for (QToolBar* bar : toolbarsOnPanel()) {
            if (bar != tlbarMain && !own.contains(bar))
                bar->hide();
        }
        if (!own.isEmpty())
            AssignChildToolbars(own);
    } else if (auto* tabs = qobject_cast<TfrmMainTabs*>(child)) {
        tabs->FormActivate();
    }
}

QStringList TfrmMainAppControl::MenuBarTitles() const
{
    QStringList titles;
    for (QAction* action : menuBar()->actions()) {
        if (action->isVisible())
            titles << withoutAccelerator(action->text());
    }
    return titles;
}

void TfrmMainAppControl::FreeMainTabs()
{
    if (FfrmMainTabs) {
        for (QMdiSubWindow* child : m_mdiArea->subWindowList()) {
            if (child->widget() == FfrmMainTabs)
                delete child;
        }
    }
    FfrmMainTabs = nullptr;
}

void TfrmMainAppControl::ProcessPendingMessages()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void TfrmMainAppControl::CloseWindow()
{
    close();
}

void TfrmMainAppControl::RunFarmFileScan(RankingDatabase& database, const QString& dataFolders)
{
    TVmLocalDatabaseFile* file = database.LocalFile();
    if (!file || !file->IsFileOpen())
        return;
    try {
        TfrmScanForLdFileStatus scan(this);
        scan.Execute(*file, dataFolders, 0, true);
    } catch (const Exception& e) {
        // The scan stops with its error; the database stays open.
        m_messages.error(e.Message());
    }
}

TVmLocalDatabaseFile* TfrmMainAppControl::openFarmDatabase() const
{
    RankingDatabase* database = Database();
    TVmLocalDatabaseFile* file = database ? database->LocalFile() : nullptr;
    return file && file->IsFileOpen() && !m_vars.StartedFromLdplus() ? file : nullptr;
}

void TfrmMainAppControl::acToolsLoadFarmsExecute()
{
    if (LongRun::Active())
        return;
    TVmLocalDatabaseFile* file = openFarmDatabase();
    if (!file)
        return;
    RunFarmLoadingTool(*file);
}

QString TfrmMainAppControl::FarmDataFolders(bool ReplaceParams) const
{
    return m_vars.Settings().GetDataDir(ReplaceParams);
}

void TfrmMainAppControl::RunFarmLoadingTool(TVmLocalDatabaseFile& Database)
{
    {
        TfrmAddFarms tool(m_vars.Settings(), m_messages, this);
        tool.Execute(Database);
    }
    // The status pane counts what the tool scanned and loaded.
    if (TfrmMainTabs* tabs = MainTabs(); tabs && tabs->ActiveDetailForm())
        tabs->ActiveDetailForm()->RefreshForm();
}

void TfrmMainAppControl::RunWebStartup(RankingDatabase& database)
{
    TVmLocalDatabaseFile* file = database.LocalFile();
    TdmVelmorDbClient* ranking = file ? file->VelmorFileTables() : nullptr;
    if (!ranking) {
        m_vars.SetQvnplusStartupFailed(true);
        return;
    }
    TfrmQvnplusStartup form(m_vars, m_messages, this);
    form.Execute(ranking, &m_vars.MasterSetupDB(), &m_vars.MasterListsDB(), &m_vars.VmCentralOptsDB());
}

void TfrmMainAppControl::reportNotAvailable(const QString& feature)
{
    m_messages.information(Format(LdTranslate(kNotAvailableYet), {LdTranslate(feature)}));
}

// ---- Commands ----

void TfrmMainAppControl::acFilePrintExecute()
{
    m_dispatch->FilePrint();
}

void TfrmMainAppControl::acToolsOptionsExecute()
{
    if (LongRun::Active())
        return;
    // One dialog at a time: two would edit the same settings and options.
    if (m_options) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(m_options->parentWidget()))
            m_mdiArea->setActiveSubWindow(frame);
    } else {
        OptionsPageEnvironment environment;
        environment.Settings = &m_vars.Settings();
        environment.Messages = &m_messages;
        environment.Dialogs = &m_dialogs;
        environment.ThisIsVelmor = m_vars.ThisIsVelmor();
        m_options = new TfrmOptions(this, environment, m_vars);
        QMdiSubWindow* frame = frameChildWindow(m_options);
        // The work area's free placement would put it below the database window.
        centreChildWindow(frame);
        frame->show();
        RankingDatabase* database = Database();
        // The web edition's database has no file of its own.
        const bool open = database && (database->IsFileOpen() || m_vars.StartedFromLdplus());
        m_options->Execute(open ? database->LocalFile() : nullptr);
    }
    mnuTools->menuAction()->setEnabled(true);
}

void TfrmMainAppControl::acToolsAdminUtilExecute()
{
    m_logic->AdminUtility();
}

void TfrmMainAppControl::mnuHelpSoftwareUpdatesClick()
{
    m_logic->SoftwareUpdates();
}

void TfrmMainAppControl::acHelpContentsExecute()
{
    reportNotAvailable(kFeatureHelp);
}

void TfrmMainAppControl::mnuHelpContactClick()
{
    reportNotAvailable(kFeatureContact);
}

void TfrmMainAppControl::mnuHelpWebClick()
{
    reportNotAvailable(kFeatureWebSite);
}

void TfrmMainAppControl::acHelpAboutExecute()
{
    TfrmAboutBox about(m_vars, this);
    about.exec();
}

void TfrmMainAppControl::mnuDBMergeClick()
{
    if (m_vars.StartedFromLdplus() || LongRun::Active())
        return;
    // The merge may write into the open database: it is closed first.
    if (!m_logic->FileClose())
        return;
    VmVarsRankingDbState state(m_vars, m_messages);
    const RankingFileContext context{state, &m_vars.MasterListsDB(), &m_vars.MasterSetupDB(), &m_vars.VmCentralOptsDB(),
                                     m_vars.ThisIsVelmor()};
    TfrmMergeDB merge(context, m_vars.Settings(), m_messages, this);
    merge.Execute();
}

void TfrmMainAppControl::mnuSendDatabaseClick()
{
    if (LongRun::Active())
        return;
    RankingDatabase* database = Database();
    const QString fileName = database && database->IsFileOpen() ? database->FileName() : QString();
    TfrmSendFile send(m_vars.Settings(), m_messages, this);
    try {
        send.Execute(fileName);
    } catch (const Exception& error) {
        m_messages.error(Format(LdTranslate(kSendFailed), {error.Message()}));
    }
}

void TfrmMainAppControl::mnuPullDbFromCloudClick()
{
    if (LongRun::Active())
        return;
    RankingDatabase* database = Database();
    TVmLocalDatabaseFile* file = database ? database->LocalFile() : nullptr;
    if (!m_vars.StartedFromLdplus() || !file)
        return;
    VmVarsRankingDbState state(m_vars, m_messages);
    TfrmPullFarmsFromSql pull(state, m_vars.Settings(), m_messages, this);
    pull.Execute(*file);
}

// ---- Showing, activation, closing ----

void TfrmMainAppControl::FormShow()
{
    if (m_vars.StartedFromLdplus() || IsHostedInBrowser()) {
        for (QAction* action : {acFileNew, acFileOpen, acFileClose, mnuDBMerge})
            action->setEnabled(false);
        SetStartPanelVisible(false);
    }
    lblBuild->setText(FileVersionText());
    DoOnFormResize();
    if (!isMaximized()) {
        // The place it takes when restored must lie on the screen.
        if (const QScreen* shownOn = screen())
            setGeometry(RestoredWindowGeometry(geometry(), QSize(designClientWidth, designClientHeight), minimumSize(),
                                               shownOn->availableGeometry(),
                                               windowHandle() ? windowHandle()->frameMargins() : QMargins()));
        // The first run opens maximised; later runs as the user left it.
        if (!m_placementRestored)
            showMaximized();
    }
}

void TfrmMainAppControl::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

bool TfrmMainAppControl::eventFilter(QObject* watched, QEvent* event)
{
    if (m_runLocked && runInputBlocked(watched, event))
        return true;
    if (watched == m_mdiArea->viewport() && event->type() == QEvent::Resize)
        DoOnFormResize();
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmMainAppControl::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_logic)
        m_logic->Activated();
    WindowMessageEvent* message = AsWindowMessage(event);
    if (!message)
        return QMainWindow::event(event);
    switch (message->Message()) {
    case WM_CHECKPARAMS:
        m_logic->CheckParams();
        break;
    case WM_SETMENUPROP:
        ApplyMenuState(int(message->WParam()));
        break;
    case WM_CLOSEFILE:
        m_logic->FileClose();
        break;
    case WM_DIMTOOLBAR:
        WMDimToolbar();
        break;
    case WM_LITETOOLBAR:
        WMLiteToolbar();
        break;
    case DEM_PREVIEW:
        m_dispatch->DEMPreview(message->WParam());
        break;
    case DEM_PRINT:
        m_dispatch->DEMPrint(message->WParam());
        break;
    case PM_DATAENTRY:
        m_dispatch->PMDataEntry();
        break;
    case GRID_PREVIEW:
        m_dispatch->GRIDPreview();
        break;
    default:
        if (std::find(std::begin(ignoredMessages), std::end(ignoredMessages), message->Message()) ==
            std::end(ignoredMessages))
            return QMainWindow::event(event);
        break;
    }
    return true;
}

void TfrmMainAppControl::closeEvent(QCloseEvent* event)
{
    if (!m_logic->CloseRequested()) {
        event->ignore();
        return;
    }
    saveWindowState();
    m_wasClosed = true;
    event->accept();
}

void TfrmMainAppControl::saveWindowState()
{
    try {
        UserRegistryKey(m_vars.Settings().RegistryKeyName)
            .writeString(geometryValue, QString::fromLatin1(saveGeometry().toBase64()), RecentFileList::SectionName());
    } catch (const Exception&) {
        // The next start opens maximized anyway.
    }
}

bool TfrmMainAppControl::restoreWindowState()
{
    const QString stored = UserRegistryKey(m_vars.Settings().RegistryKeyName)
                               .readString(geometryValue, QString(), RecentFileList::SectionName());
    return !stored.isEmpty() && restoreGeometry(QByteArray::fromBase64(stored.toLatin1()));
}
