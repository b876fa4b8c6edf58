/*
 * Builds the main window: a tool bar strip above an MDI work area, with a start panel and a build
 * label lying on the work area's viewport. Commands leave as QActions for FLogic, for FDispatch
 * (print and preview) or for a dialog opened here, while menu states, window messages and child
 * activation come back through event(), ApplyMenuState and childWindowActivated. LongRunStarted
 * and LongRunEnded bracket a long run: between them input to the strip and the work area is
 * swallowed and menu states are queued. The constructor makes widgets and actions first, then the
 * recent file list, then the logic that is handed it. The saved placement is read there, but
 * corrected and completed at the first show.
 */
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
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/database/vm_vars_ranking_db_state.h"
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

// One pixel more than the 36-pixel buttons that createToolbar makes, so they fit the strip without
// being cut off.
constexpr int toolbarPanelHeight = 37;
constexpr int startPanelWidth = 443;
constexpr int startPanelHeight = 321;
// The window's client area as designed, where it opens when not maximised.
constexpr int designClientWidth = 800;
// The tool bar strip is added to the designed height: 598 + 37 = 635, which stays above the
// minimum height of 594 set in the constructor.
constexpr int designClientHeight = 598 + toolbarPanelHeight;
// The size of the page itself; frameChildWindow adds the sub-window's borders and title to it.
constexpr int mainTabsWidth = 741;
constexpr int mainTabsHeight = 521;
// saveWindowState and restoreWindowState share this value name; a new name would make windows
// placed by earlier runs open maximised once.
const QString geometryValue = QStringLiteral("WindowGeometry");

const QColor categoryColor = ColorFromBGR(kCategoryColor);
const QColor categoryGradientColor = ColorFromBGR(kCategoryGradientColor);

// Drawn in paint order: the body (from y 8.5) covers the lower edge of the paper going in (down to
// 9.5), and the paper coming out (from 14.5) covers the bottom of the body. The half-pixel
// coordinates centre the 1-pixel pen on whole pixels, which keeps the straight edges sharp under
// antialiasing.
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

// For text shown or measured outside a menu: "&New" becomes "New", since the ampersand is only
// Qt's mark for the accelerator key.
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
      FVars(vars),
      FMessages(messages),
      FDialogs(dialogs),
      FSections(sections)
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
    FMdiArea = new MainMdiArea(central);
    FMdiArea->setBackground(Qt::white);
    // It is the viewport's resize that drives DoOnFormResize, because the start panel and the
    // build label are placed in viewport coordinates. eventFilter picks it up.
    FMdiArea->viewport()->installEventFilter(this);
    layout->addWidget(pnlToolbar);
    layout->addWidget(FMdiArea, 1);
    setCentralWidget(central);
    connect(FMdiArea, &QMdiArea::subWindowActivated, this, &TfrmMainAppControl::childWindowActivated);

    // wireActions fills the action pointers that createToolbar puts on its buttons, so it runs
    // first. createStartPanel needs FMdiArea, made above.
    wireActions();
    wireMenus();
    createToolbar();
    createStartPanel();
    // Where the actions' and start panel entries' long hints appear.
    statusBar()->setSizeGripEnabled(true);

    // Made before the logic, which is given the list by reference, and before the first
    // ApplyMenuState, since rebuilding the start panel reads it.
    FRecentFiles = std::make_unique<RecentFileList>(FVars.Settings().RegistryKeyName);
    // The result is kept for FormShow, which opens the window maximised when no placement could be
    // restored.
    FPlacementRestored = restoreWindowState();
    // Until this line FLogic is null, and events can reach the window before then or after the
    // destructor's reset; that is why ApplyMenuState, LongRunEnded and the activation branch of
    // event() test it.
    FLogic = std::make_unique<MainWindowLogic>(FVars, *this, FMessages, dialogs, *FRecentFiles,
                                                std::move(databaseFactory));
    FDispatch = std::make_unique<ReportDispatch>(*this);

    ApplyMenuState(0);
    FarrButtonStates.clear();
    FToolbarDimmed = false;
    SizeToolbarButtons(tlbarMain);
}

TfrmMainAppControl::~TfrmMainAppControl()
{
    // Child windows go before the database they show.
    for (QMdiSubWindow* child : FMdiArea->subWindowList())
        delete child;
    // The logic was handed this window and the recent file list, so it is destroyed here, while
    // both still exist, instead of being left to the order of the member declarations.
    FLogic.reset();
}

// Copies the designer's actions into the window's own pointers, sets texts and icons, and connects
// the commands. File commands go to FLogic, the others to methods of this class.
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

    // The lambdas read FLogic when the command runs, not now, so they can be connected before the
    // constructor has made it.
    connect(acFileNew, &QAction::triggered, this, [this] { FLogic->FileNew(); });
    connect(acFileOpen, &QAction::triggered, this, [this] { FLogic->FileOpen(); });
    connect(acFileClose, &QAction::triggered, this, [this] { FLogic->FileClose(); });
    connect(acExit, &QAction::triggered, this, [this] { FLogic->Exit(); });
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

// Besides keeping the menu pointers, this arranges for two things to be worked out at the moment a
// menu opens instead of being kept up to date: the recent file entries and whether farms can be
// loaded.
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
    // ApplyMenuState has no element for this command, so its state is looked up here. The command
    // can also be triggered without the menu being opened, which is why acToolsLoadFarmsExecute
    // asks openFarmDatabase again.
    connect(mnuTools, &QMenu::aboutToShow, this,
            [this] { acToolsLoadFarms->setEnabled(openFarmDatabase() != nullptr); });
}

void TfrmMainAppControl::createToolbar()
{
    // A plain child of the strip, placed by hand instead of docked in the main window, so that
    // AssignChildToolbars can line up the child windows' bars to the right of it.
    tlbarMain = new QToolBar(pnlToolbar);
    tlbarMain->setObjectName(QStringLiteral("tlbarMain"));
    tlbarMain->setMovable(false);
    tlbarMain->setFloatable(false);
    tlbarMain->setIconSize(QSize(24, 24));
    tlbarMain->setContentsMargins(3, 0, 0, 0);
    for (QAction* action : {acFileOpen, acFilePrint}) {
        // A button of its own, so that hiding the menu item keeps the button.
        auto* button = new QToolButton(tlbarMain);
        // The default action supplies icon, tip and enabled state, and a click triggers it; the
        // button therefore follows ApplyMenuState without code of its own. WMDimToolbar overrides
        // the enabled state for a while.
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
    // The parent is the viewport, where the MDI child windows live too, so the panel can be raised
    // above them or lowered beneath them in SetStartPanelVisible.
    auto* frame = new QFrame(FMdiArea->viewport());
    frame->setObjectName(QStringLiteral("pnlNoFile"));
    frame->setFrameShape(QFrame::Box);
    // The rule names the object because QLabel is a QFrame as well: a bare QFrame rule would also
    // draw a border round the title label inside the panel.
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

    // Stays without text until FormShow sets the version; DoOnFormResize then sizes it and moves
    // it to the lower right corner.
    lblBuild = new QLabel(FMdiArea->viewport());
    lblBuild->setObjectName(QStringLiteral("lblBuild"));
    lblBuild->setStyleSheet(QStringLiteral("color: #606060;"));
}

void TfrmMainAppControl::rebuildStartPanel()
{
    // The order of the two categories is relied on elsewhere: catNoFileOpenButtonClicked takes
    // category 1 as "new", and SetStartPanelVisible gives the focus to button 0 of category 0.
    // Swapping the AddCategory calls would break both.
    catNoFileOpen->ClearCategories();
    const int open =
        catNoFileOpen->AddCategory(LdTranslate(kStartOpenCategory), categoryColor, categoryGradientColor, Qt::white);
    const int create =
        catNoFileOpen->AddCategory(LdTranslate(kStartNewCategory), categoryColor, categoryGradientColor, Qt::white);
    // The file name travels as the button's data and comes back through ButtonData on a click; an
    // entry with an empty name leads to the open command instead.
    for (const StartPanelButton& button : StartPanelButtons(FRecentFiles->Items(), FVars.Settings().DatabaseDir))
        catNoFileOpen->AddButton(open, button.caption, button.hint, button.fileName);
    catNoFileOpen->AddButton(create, withoutAccelerator(acFileNew->text()), acFileNew->statusTip());
    catNoFileOpen->SetCategoryExpanded(open, true);
    catNoFileOpen->SetCategoryExpanded(create, true);
    placeStartPanel();
}

// Works out the size the contents ask for and lets StartPanelGeometry settle it against the work
// area and the designed size. With a list 400 wide, a scroll bar of 16 and a title of 300, the
// wanted width is 400 + 16 + 2 * 12 = 440 plus the frame. It has to run again whenever the entries
// or the viewport change, as rebuildStartPanel and DoOnFormResize do.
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
        StartPanelGeometry(FMdiArea->viewport()->size(), QSize(startPanelWidth, startPanelHeight), wanted));
}

void TfrmMainAppControl::catNoFileOpenButtonClicked(int category, int button)
{
    if (LongRun::Active())
        return;
    // The panel goes before the command runs, so it does not lie over what the command opens; a
    // later menu state can bring it back.
    SetStartPanelVisible(false);
    if (category == 1) {
        acFileNew->trigger();
        return;
    }
    // trigger() does nothing on a disabled action, but OpenRecentFile goes past the action, so
    // that branch has to ask acFileOpen itself.
    const QString fileName = catNoFileOpen->ButtonData(category, button).toString();
    if (fileName.isEmpty())
        acFileOpen->trigger();
    else if (acFileOpen->isEnabled())
        FLogic->OpenRecentFile(fileName);
}

void TfrmMainAppControl::rebuildRecentMenu()
{
    // Deleting an action also takes it out of the menu. The separator added below is in the list
    // too, so nothing of the previous build remains; the list must be cleared at once, as it now
    // holds dead pointers.
    qDeleteAll(FRecentActions);
    FRecentActions.clear();
    // Runs without local files offer no recent ones either.
    const QStringList items = FLogic->LocalRun() ? FRecentFiles->Items() : QStringList();
    for (int i = 0; i < items.size(); ++i) {
        const QString fileName = items[i];
        // The number becomes the accelerator, as in "&1 C:\data\a.db". It is filled in before the
        // file name, so a "%1" inside a file name is not mistaken for a place marker.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(fileName), mnuDatabase);
        // Recent entries follow the open command: where opening is disabled or hidden, they are
        // shown but cannot be chosen.
        action->setEnabled(acFileOpen->isEnabled() && acFileOpen->isVisible());
        connect(action, &QAction::triggered, this, [this, fileName] { mruFileListClick(fileName); });
        // Inserting each entry before Exit keeps them in list order; the separator, inserted last,
        // ends up between them and Exit.
        mnuDatabase->insertAction(acExit, action);
        FRecentActions << action;
    }
    if (!items.isEmpty())
        FRecentActions << mnuDatabase->insertSeparator(acExit);
}

void TfrmMainAppControl::mruFileListClick(const QString& FileName)
{
    if (acFileOpen->isEnabled())
        FLogic->OpenRecentFile(FileName);
}

QStringList TfrmMainAppControl::DatabaseMenuTexts()
{
    // The entries are otherwise built only when the menu is about to show, so they are brought up
    // to date first. The texts keep their ampersands, unlike those of MenuBarTitles.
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

// Runs on each viewport resize and once from FormShow. It takes the main bar's width as the place
// where child tool bars begin, then places the panel and the build label. A label of 100 by 16 in
// a viewport of 800 by 500 goes to x = 800 - 100 - 8 = 692 and y = 500 - 16 - 6 = 478.
void TfrmMainAppControl::DoOnFormResize()
{
    FiMainWorkAreaHeight = centralWidget()->height();
    FiMainWorkAreaWidth = centralWidget()->width();
    FChildToolbarStartLeft = tlbarMain->width();
    FChildToolbarCurrentLeft = tlbarMain->width();
    const QSize client = FMdiArea->viewport()->size();
    placeStartPanel();
    lblBuild->adjustSize();
    lblBuild->move(client.width() - lblBuild->width() - 8, client.height() - lblBuild->height() - 6);
}

// Widens buttons that show text so the caption has room; icon-only buttons and Qt's own overflow
// button keep their size. A caption 40 wide with a 16-pixel icon gets at least 40 + (16 + 4) + 25
// = 85, without an icon 65. A null bar is ignored, and bars other than the main one are set to a
// height of 30.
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

// Lines the bars up from the right edge of the main bar. With that edge at 80 and bars 120 and 60
// wide, they go to 80 and 200, and the next free place is 260. The bars become children of the
// strip, which is how toolbarsOnPanel finds them later.
void TfrmMainAppControl::AssignChildToolbars(const QList<QToolBar*>& AList)
{
    FChildToolbarCurrentLeft = FChildToolbarStartLeft;
    for (QToolBar* bar : AList) {
        bar->setParent(pnlToolbar);
        bar->move(FChildToolbarCurrentLeft, 0);
        // setParent hides a widget, so the bar has to be shown again after the move to the strip.
        bar->setVisible(true);
        SizeToolbarButtons(bar);
        // The width is read on the next line, so the bar must first take the size its widened
        // buttons need.
        bar->adjustSize();
        FChildToolbarCurrentLeft += bar->width();
    }
}

QList<QToolBar*> TfrmMainAppControl::toolbarsOnPanel() const
{
    return pnlToolbar->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
}

// The main bar stays. A disabled bar is passed over here and in ShowChildToolbars alike, so it
// keeps whatever visibility it has.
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
    // A second dimming would record the buttons as disabled, and WMLiteToolbar would then have
    // lost the states to go back to.
    if (FToolbarDimmed)
        return;
    pnlToolbar->setUpdatesEnabled(false);
    FarrButtonStates.clear();
    for (QToolBar* bar : toolbarsOnPanel()) {
        for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (button->objectName() == QLatin1String("qt_toolbar_ext_button"))
                continue;
            // The state is noted before the button is disabled. The button is held by a guarded
            // pointer, as a child window may take its tool bar away before WMLiteToolbar runs.
            FarrButtonStates.append({button, button->isEnabled()});
            button->setEnabled(false);
        }
    }
    pnlToolbar->setUpdatesEnabled(true);
    FToolbarDimmed = true;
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
        // The action may have been enabled or disabled while the bar was dimmed, so its present
        // state wins. The remembered state serves buttons without an action.
        if (button && button->defaultAction())
            button->setEnabled(button->defaultAction()->isEnabled());
        else
            control->setEnabled(wasEnabled);
    }
    pnlToolbar->setUpdatesEnabled(true);
    FToolbarDimmed = false;
}

// ---- Menu states ----

QList<QAction*> TfrmMainAppControl::elementActions(MainMenuElement element) const
{
    // Translates the elements of a MainMenuChange into this window's actions for ApplyMenuState.
    // Without a default label, a compiler that checks switches can report an element added later;
    // an unmatched value gives an empty list and so changes nothing.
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
    // Only the first start counts: a nested one would record the actions as disabled, and
    // LongRunEnded would leave them so.
    if (FRunLocked)
        return;
    FRunLocked = true;
    FRunLockedActions.clear();
    // Help stays, but for the update program, which closes the database.
    for (QAction* action : {mnuDatabase->menuAction(), mnuTools->menuAction(), mnuEdit->menuAction(),
                            mnuView->menuAction(), mnuHelpSoftwareUpdates, acFileNew, acFileOpen, acFileClose,
                            acFilePrint, acPreview, acEditPreview, acToolsOptions, acToolsAdminUtil,
                            acToolsLoadFarms}) {
        FRunLockedActions.append({action, action->isEnabled()});
        action->setEnabled(false);
    }
    for (QMenu* menu : {FHostEditMenu.data(), FHostViewMenu.data()}) {
        if (menu) {
            FRunLockedActions.append({menu->menuAction(), menu->menuAction()->isEnabled()});
            menu->menuAction()->setEnabled(false);
        }
    }
    // The tool bars, the child windows and the start panel take no input
    // meanwhile (runInputBlocked).  They are not disabled: a disabled work
    // area loses its active child window, which it would not give back.
    FRunActiveChild = FMdiArea->currentSubWindow();
    // Installed on the application, the filter sees events before their receivers do; eventFilter
    // then drops those that runInputBlocked names.
    qApp->installEventFilter(this);
    // Qt stacks override cursors, so this call needs exactly one restoreOverrideCursor. FRunLocked
    // pairs it with the one in LongRunEnded.
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

// Stops keyboard, mouse, wheel, context menu and shortcut events for the strip, the work area and
// the start panel. Other kinds, such as paint and resize, pass, so the window still redraws during
// the run.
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
    // An application-wide filter also sees events for objects that are not widgets; these are let
    // through.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // isAncestorOf does not count the widget itself, hence the separate comparison. It also stops
    // at window borders, so a dialog with its own window, such as a progress window, goes on
    // taking input.
    for (QWidget* held : {pnlToolbar, static_cast<QWidget*>(FMdiArea), pnlNoFile}) {
        if (widget == held || held->isAncestorOf(widget))
            return true;
    }
    return false;
}

void TfrmMainAppControl::LongRunEnded()
{
    if (!FRunLocked)
        return;
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    // The recorded states come back first and the queued menu states are applied afterwards, so a
    // change asked for during the run overrides the state from before it.
    for (const auto& [action, wasEnabled] : FRunLockedActions) {
        if (action)
            action->setEnabled(wasEnabled);
    }
    FRunLockedActions.clear();
    // Must be cleared before the queued states are applied below, or ApplyMenuState would put them
    // straight back in the queue.
    FRunLocked = false;
    // The progress window had the focus: the main window takes it back,
    // and the child window the run started from is active again, with its
    // menus.
    if (isVisible())
        activateWindow();
    // The child may have been closed during the run, so it is looked up in the list before it is
    // activated.
    if (FRunActiveChild && FMdiArea->subWindowList().contains(FRunActiveChild) &&
        FMdiArea->activeSubWindow() != FRunActiveChild)
        FMdiArea->setActiveSubWindow(FRunActiveChild);
    FRunActiveChild = nullptr;
    // The queue is emptied before its states are applied, so none of them can be applied again
    // after the next run.
    const QList<int> states = std::exchange(FMenuStatesAfterRun, {});
    for (const int state : states)
        ApplyMenuState(state);
    // A close asked for during the run is carried out now, but from the event loop, so that the
    // caller of this method returns before the window closes.
    if (FLogic && FLogic->CloseAfterRun())
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmMainAppControl::ApplyMenuState(int state)
{
    // During a long run the states are only noted: if 3 and then 5 arrive, LongRunEnded applies 3
    // and then 5.
    if (FRunLocked) {
        FMenuStatesAfterRun << state;
        return;
    }
    // The decisions lie in MainMenuStateChange, which gets everything it needs in the context; the
    // code after it only carries out the answer. Fields left unset in the change mean "leave as it
    // is", hence the tests before each step.
    MainMenuContext context;
    context.startedFromLdplus = FVars.StartedFromLdplus();
    context.hostedInBrowser = IsHostedInBrowser();
    context.thisIsVelmor = FVars.ThisIsVelmor();
    context.terminating = FLogic && FLogic->Terminating();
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
    // This only drops the pointer; the window itself is deleted in FreeMainTabs or by its own
    // close.
    if (change.forgetMainTabs)
        FfrmMainTabs = nullptr;
    if (change.caption)
        setWindowTitle(*change.caption);
    if (change.appNameLabel)
        lblAppName->setText(*change.appNameLabel);
    // The entries are rebuilt before the panel is shown, because showing it moves the focus to the
    // first button.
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
    if (!FMdiArea->subWindowList().isEmpty()) {
        pnlNoFile->lower();
        return;
    }
    pnlNoFile->raise();
    // Enter opens the first entry at once; Tab moves to the others.
    QPushButton* first = catNoFileOpen->Button(0, 0);
    // The focus is left alone when it is already inside the panel, so showing a visible panel
    // again does not take the user back to the first entry. The button is null when the category
    // has no entries.
    if (first && !pnlNoFile->isAncestorOf(QApplication::focusWidget()))
        first->setFocus(Qt::OtherFocusReason);
}

bool TfrmMainAppControl::StartPanelVisible() const
{
    // Asks whether the panel was hidden explicitly. isVisible() would also be false as long as the
    // main window itself is not shown.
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

// The leading :: in the body reaches the free function of the same name; without it the method
// would call itself without end.
void TfrmMainAppControl::SetApplicationTitle(const QString& title)
{
    ::SetApplicationTitle(title);
    setWindowTitle(title);
    lblAppName->setText(title);
}

// ---- Child windows ----

bool TfrmMainAppControl::CloseAllForms()
{
    // The active window is the one that can object, and it is asked before anything is deleted, so
    // a refusal leaves the windows as they were. After that the others go without a question,
    // except the main tabs, which FreeMainTabs removes.
    if (QMdiSubWindow* active = FMdiArea->activeSubWindow()) {
        if (auto* query = dynamic_cast<ChildCloseQuery*>(active->widget())) {
            if (!query->BeforeCloseQuery())
                return false;
            query->BeforeClose();
            delete active;
        }
    }
    for (QMdiSubWindow* child : FMdiArea->subWindowList()) {
        if (!FfrmMainTabs || child->widget() != FfrmMainTabs)
            delete child;
    }
    // Lets deletions and messages already posted take effect before the caller goes on.
    ProcessPendingMessages();
    return true;
}

void TfrmMainAppControl::CreateMainTabs(RankingDatabase* database, const QString& caption)
{
    auto* tabs = new TfrmMainTabs(*this, database ? database->LocalFile() : nullptr);
    // The size must be set before the page is framed: frameChildWindow reads it to work out the
    // size of the frame.
    tabs->resize(mainTabsWidth, mainTabsHeight);
    QMdiSubWindow* frame = frameChildWindow(tabs);
    if (WebOrBrowserRun()) {
        // Only the program's own close button ends the run.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        frame->setWindowTitle(ApplicationTitle());
    } else {
        frame->setWindowTitle(caption);
    }
    // Set before the first page is chosen and the frame is shown, so MainTabs() already answers
    // for this window while those steps run.
    FfrmMainTabs = tabs;
    tabs->SetFirstPageAfterOpen();
    centreChildWindow(frame);
    frame->show();
}

TfrmMainTabs* TfrmMainAppControl::MainTabs() const
{
    // Null when there are no main tabs or their window has been deleted; callers have to test it.
    return qobject_cast<TfrmMainTabs*>(FfrmMainTabs.data());
}

TfrmOptions* TfrmMainAppControl::OptionsDialog() const
{
    return FOptions;
}

void TfrmMainAppControl::AddChildWindow(QWidget* Window)
{
    frameChildWindow(Window)->show();
}

// Puts a window into the work area without showing it, so callers can place it first. Closing the
// frame deletes it together with its contents instead of hiding it.
QMdiSubWindow* TfrmMainAppControl::frameChildWindow(QWidget* Window)
{
    // Taken before addSubWindow, which may resize the window. With borders of 4 at the sides and
    // bottom and 30 at the top, a page of 741 by 521 gets a frame of 749 by 555.
    const QSize designed = Window->size();
    QMdiSubWindow* frame = FMdiArea->addSubWindow(Window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->resize(designed.grownBy(frame->contentsMargins()).expandedTo(frame->minimumSizeHint()));
    return frame;
}

// In an area 800 wide, a frame of 749 goes to x = 25. A frame larger than the area goes to 0
// instead of a negative place, which keeps its title bar within reach.
void TfrmMainAppControl::centreChildWindow(QMdiSubWindow* frame)
{
    const QSize area = FMdiArea->viewport()->size();
    frame->move(std::max(0, (area.width() - frame->width()) / 2),
                std::max(0, (MainWorkAreaHeight() - frame->height()) / 2));
}

SectionRunMode TfrmMainAppControl::RunMode() const
{
    SectionRunMode mode;
    mode.ThisIsVelmor = FVars.ThisIsVelmor();
    mode.VersionType = FVars.Settings().VersionType;
    mode.WebEdition = FVars.StartedFromLdplus();
    return mode;
}

bool TfrmMainAppControl::WebOrBrowserRun() const
{
    return FVars.StartedFromLdplus() || IsHostedInBrowser();
}

void TfrmMainAppControl::childWindowActivated(QMdiSubWindow* window)
{
    // Qt reports a null window when no child is active any more; then the previous window's menus
    // are still removed, and nothing is added.
    QWidget* child = window ? window->widget() : nullptr;
    // The menus of the report option window that was active go.
    for (QMenu* menu : {FHostEditMenu.data(), FHostViewMenu.data()}) {
        if (menu)
            menuBar()->removeAction(menu->menuAction());
    }
    FHostEditMenu = nullptr;
    FHostViewMenu = nullptr;
    auto* host = qobject_cast<TfrmDataEntryControl*>(child);
    auto* preview = qobject_cast<TfrmPreviewHost*>(child);
    if (host || preview) {
        auto* window = static_cast<TfrmCustomControl*>(child);
        // A preview window brings a View menu only. Both menus go in just before Tools, Edit
        // first; they still belong to the child window, so the guarded pointers become null if it
        // is deleted.
        FHostEditMenu = host ? host->EditMenu() : nullptr;
        FHostViewMenu = host ? host->ViewMenu() : preview->ViewMenu();
        for (QMenu* menu : {FHostEditMenu.data(), FHostViewMenu.data()}) {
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
        // The frame is deleted, and the page goes with it as its child. subWindowList returns a
        // copy, so deleting during the loop does not disturb it.
        for (QMdiSubWindow* child : FMdiArea->subWindowList()) {
            if (child->widget() == FfrmMainTabs)
                delete child;
        }
    }
    FfrmMainTabs = nullptr;
}

void TfrmMainAppControl::ProcessPendingMessages()
{
    // processEvents alone does not reliably carry out deleteLater requests when called from
    // running code, so they are sent explicitly first.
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
        // The dialog lives inside the try block, so it is already gone when the handler shows the
        // error.
        TfrmScanForLdFileStatus scan(this);
        scan.Execute(*file, dataFolders, 0, true);
    } catch (const Exception& e) {
        // The scan stops with its error; the database stays open.
        FMessages.error(e.Message());
    }
}

// Gives the open local file, or null without a database, without an open file, or in a run where
// StartedFromLdplus is set. The Tools menu and the command both rely on it, so they follow the
// same rule. The pointer still belongs to the database.
TVmLocalDatabaseFile* TfrmMainAppControl::openFarmDatabase() const
{
    RankingDatabase* database = Database();
    TVmLocalDatabaseFile* file = database ? database->LocalFile() : nullptr;
    return file && file->IsFileOpen() && !FVars.StartedFromLdplus() ? file : nullptr;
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
    return FVars.Settings().GetDataDir(ReplaceParams);
}

void TfrmMainAppControl::RunFarmLoadingTool(TVmLocalDatabaseFile& Database)
{
    {
        // The inner block ends the dialog's life before the status pane is refreshed.
        TfrmAddFarms tool(FVars.Settings(), FMessages, this);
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
    // Without the ranking tables the startup form is not shown at all; the failure is recorded in
    // FVars instead.
    if (!ranking) {
        FVars.SetQvnplusStartupFailed(true);
        return;
    }
    TfrmQvnplusStartup form(FVars, FMessages, this);
    form.Execute(ranking, &FVars.MasterSetupDB(), &FVars.MasterListsDB(), &FVars.VmCentralOptsDB());
}

void TfrmMainAppControl::reportNotAvailable(const QString& feature)
{
    FMessages.information(Format(LdTranslate(kNotAvailableYet), {LdTranslate(feature)}));
}

// ---- Commands ----

void TfrmMainAppControl::acFilePrintExecute()
{
    FDispatch->FilePrint();
}

void TfrmMainAppControl::acToolsOptionsExecute()
{
    if (LongRun::Active())
        return;
    // One dialog at a time: two would edit the same settings and options.
    if (FOptions) {
        // addSubWindow made the frame the dialog's parent, so the frame to activate is found
        // through it.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(FOptions->parentWidget()))
            FMdiArea->setActiveSubWindow(frame);
    } else {
        OptionsPageEnvironment environment;
        environment.Settings = &FVars.Settings();
        environment.Messages = &FMessages;
        environment.Dialogs = &FDialogs;
        environment.ThisIsVelmor = FVars.ThisIsVelmor();
        FOptions = new TfrmOptions(this, environment, FVars);
        QMdiSubWindow* frame = frameChildWindow(FOptions);
        // The work area's free placement would put it below the database window.
        centreChildWindow(frame);
        frame->show();
        RankingDatabase* database = Database();
        // The web edition's database has no file of its own.
        const bool open = database && (database->IsFileOpen() || FVars.StartedFromLdplus());
        // The dialog is already framed and on view here. Null tells it that no database is open.
        FOptions->Execute(open ? database->LocalFile() : nullptr);
    }
    mnuTools->menuAction()->setEnabled(true);
}

void TfrmMainAppControl::acToolsAdminUtilExecute()
{
    FLogic->AdminUtility();
}

void TfrmMainAppControl::mnuHelpSoftwareUpdatesClick()
{
    FLogic->SoftwareUpdates();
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
    TfrmAboutBox about(FVars, this);
    about.exec();
}

void TfrmMainAppControl::mnuDBMergeClick()
{
    // Rejected before FileClose, so a click during a long run, or in a run where merging is ruled
    // out, does not cost the user the open database.
    if (FVars.StartedFromLdplus() || LongRun::Active())
        return;
    // The merge may write into the open database: it is closed first.
    if (!FLogic->FileClose())
        return;
    // Declared before the context and the dialog, which are built from it, so it is destroyed
    // after both.
    VmVarsRankingDbState state(FVars, FMessages);
    const RankingFileContext context{state, &FVars.MasterListsDB(), &FVars.MasterSetupDB(), &FVars.VmCentralOptsDB(),
                                     FVars.ThisIsVelmor()};
    TfrmMergeDB merge(context, FVars.Settings(), FMessages, this);
    merge.Execute();
}

void TfrmMainAppControl::mnuSendDatabaseClick()
{
    if (LongRun::Active())
        return;
    RankingDatabase* database = Database();
    // An empty name means that no database file is open; the dialog is run all the same.
    const QString fileName = database && database->IsFileOpen() ? database->FileName() : QString();
    TfrmSendFile send(FVars.Settings(), FMessages, this);
    try {
        send.Execute(fileName);
    } catch (const Exception& error) {
        FMessages.error(Format(LdTranslate(kSendFailed), {error.Message()}));
    }
}

void TfrmMainAppControl::mnuPullDbFromCloudClick()
{
    if (LongRun::Active())
        return;
    RankingDatabase* database = Database();
    TVmLocalDatabaseFile* file = database ? database->LocalFile() : nullptr;
    // The opposite condition to loading and merging: this command works only where
    // StartedFromLdplus is set, and needs a local file object to fill.
    if (!FVars.StartedFromLdplus() || !file)
        return;
    VmVarsRankingDbState state(FVars, FMessages);
    TfrmPullFarmsFromSql pull(state, FVars.Settings(), FMessages, this);
    pull.Execute(*file);
}

// ---- Showing, activation, closing ----

void TfrmMainAppControl::FormShow()
{
    if (FVars.StartedFromLdplus() || IsHostedInBrowser()) {
        for (QAction* action : {acFileNew, acFileOpen, acFileClose, mnuDBMerge})
            action->setEnabled(false);
        SetStartPanelVisible(false);
    }
    // Set before DoOnFormResize, which fits the label to its text before moving it into the
    // corner.
    lblBuild->setText(FileVersionText());
    DoOnFormResize();
    // A placement saved while maximised is left alone. Otherwise the geometry is corrected first
    // and the window maximised after that, so restoring it from a maximised first start leads to a
    // place on the screen.
    if (!isMaximized()) {
        // The place it takes when restored must lie on the screen.
        if (const QScreen* shownOn = screen())
            setGeometry(RestoredWindowGeometry(geometry(), QSize(designClientWidth, designClientHeight), minimumSize(),
                                               shownOn->availableGeometry(),
                                               windowHandle() ? windowHandle()->frameMargins() : QMargins()));
        // The first run opens maximised; later runs as the user left it.
        if (!FPlacementRestored)
            showMaximized();
    }
}

void TfrmMainAppControl::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events also come when the window is shown again after being hidden; FShown limits the
    // first-time set-up to a single run.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

bool TfrmMainAppControl::eventFilter(QObject* watched, QEvent* event)
{
    // This filter serves two installations: permanently on the viewport, and on the application
    // during a long run. Returning true swallows the event, so the check comes first; resizes are
    // not among the blocked kinds and still reach the layout below.
    if (FRunLocked && runInputBlocked(watched, event))
        return true;
    if (watched == FMdiArea->viewport() && event->type() == QEvent::Resize)
        DoOnFormResize();
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmMainAppControl::event(QEvent* event)
{
    // Activation is passed to the logic and then still goes to QMainWindow, as it is not one of
    // the window messages handled below.
    if (event->type() == QEvent::WindowActivate && FLogic)
        FLogic->Activated();
    WindowMessageEvent* message = AsWindowMessage(event);
    if (!message)
        return QMainWindow::event(event);
    switch (message->Message()) {
    case WM_CHECKPARAMS:
        FLogic->CheckParams();
        break;
    case WM_SETMENUPROP:
        ApplyMenuState(int(message->WParam()));
        break;
    case WM_CLOSEFILE:
        FLogic->FileClose();
        break;
    case WM_DIMTOOLBAR:
        WMDimToolbar();
        break;
    case WM_LITETOOLBAR:
        WMLiteToolbar();
        break;
    case DEM_PREVIEW:
        FDispatch->DEMPreview(message->WParam());
        break;
    case DEM_PRINT:
        FDispatch->DEMPrint(message->WParam());
        break;
    case PM_DATAENTRY:
        FDispatch->PMDataEntry();
        break;
    case GRID_PREVIEW:
        FDispatch->GRIDPreview();
        break;
    default:
        // The listed report messages are taken as handled without doing anything; an unknown
        // message goes on to QMainWindow.
        if (std::find(std::begin(ignoredMessages), std::end(ignoredMessages), message->Message()) ==
            std::end(ignoredMessages))
            return QMainWindow::event(event);
        break;
    }
    return true;
}

void TfrmMainAppControl::closeEvent(QCloseEvent* event)
{
    // A refusal from the logic keeps the window open. The placement is saved after that question,
    // so an abandoned close does not write it.
    if (!FLogic->CloseRequested()) {
        event->ignore();
        return;
    }
    saveWindowState();
    FWasClosed = true;
    event->accept();
}

void TfrmMainAppControl::saveWindowState()
{
    try {
        // saveGeometry returns raw bytes, while the registry value is a string, so they are stored
        // as Base64; restoreWindowState undoes this.
        UserRegistryKey(FVars.Settings().RegistryKeyName)
            .writeString(geometryValue, QString::fromLatin1(saveGeometry().toBase64()), RecentFileList::SectionName());
    } catch (const Exception&) {
        // The next start opens maximized anyway.
    }
}

bool TfrmMainAppControl::restoreWindowState()
{
    const QString stored = UserRegistryKey(FVars.Settings().RegistryKeyName)
                               .readString(geometryValue, QString(), RecentFileList::SectionName());
    // False both when nothing is stored and when Qt rejects the stored bytes; FormShow treats the
    // two alike and opens maximised.
    return !stored.isEmpty() && restoreGeometry(QByteArray::fromBase64(stored.toLatin1()));
}
