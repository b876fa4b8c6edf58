/*
 * Fills the database window: a list of categories and buttons, and beside it the detail pane of
 * the chosen button. BuildSections takes the sections from the site's registry for the current run
 * mode and copies them into the list in the same order, so the category and button numbers a click
 * reports also index FSections. A click deletes the old pane before the new one is made, so one
 * pane at most is alive. Closing is left to the main window: the close event is refused and
 * WM_CLOSEFILE is posted instead.
 */
#include "shell/frm_main_tabs.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include "dataentry/grid_styles.h"
#include "dataentry/vm_custom_de_control.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/category_buttons.h"
#include "platform/ui/window_messages.h"
#include "shell/application_title.h"
#include "shell/frm_vm_mt_detail.h"
#include "shell/main_tabs_action_handler.h"
#include "shell/main_tabs_images.h"
#include "shell/main_tabs_site.h"
#include "shell/main_tabs_texts.h"
#include "ui_frm_main_tabs.h"

namespace {

constexpr int sectionListWidth = 292;

} // namespace

TfrmMainTabs::TfrmMainTabs(MainTabsSite& Site, TVmLocalDatabaseFile* VmDbConnection, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmMainTabs>()), FSite(Site), FVmDbConn(VmDbConnection)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmMainTabs"));
    ui->btnOpen->setText(LdTranslate(kButtonOpen));
    ui->btnNew->setText(LdTranslate(kButtonNew));
    ui->btnDelete->setText(LdTranslate(kButtonDelete));
    // The list asks for its fixed width and the pane gets the rest: a window 1000 wide is split
    // into 292 and 708.
    ui->Splitter1->setSizes({sectionListWidth, width() - sectionListWidth});
    ui->Splitter1->setStretchFactor(1, 1);
    ui->catMain->setStyleSheet(QStringLiteral("background: white;"));

    if (FSite.WebOrBrowserRun()) {
        ui->btnLdPlusCloseApp->setText(LdTranslate(FSite.RunMode().ThisIsVelmor ? kCloseVelmor : kCloseQuorvane));
        ui->pnlQvnPlus->setVisible(true);
        // The program ends through the button; the main window gives the
        // window's frame no buttons.
        setWindowTitle(ApplicationTitle());
    } else {
        ui->pnlQvnPlus->setVisible(false);
    }
    setProperty("HelpContext", kMainTabsHelpContext);
    // Posted, not sent, so the click handler has returned before the main window starts to close
    // and takes this window with it.
    connect(ui->btnLdPlusCloseApp, &QPushButton::clicked, this,
            [this] { PostWindowMessage(FSite.MainForm(), WM_CLOSE); });
    connect(ui->catMain, &CategoryButtons::buttonClicked, this, &TfrmMainTabs::catMainButtonClicked);
    // A category cannot be folded away.
    connect(ui->catMain, &CategoryButtons::categoryClicked, this,
            [this](int category) { ui->catMain->SetCategoryExpanded(category, true); });

    // Comes last because it needs the ui, the site and the connection. No pane is open yet; that
    // waits for SetFirstPageAfterOpen or a click.
    BuildSections();
}

TfrmMainTabs::~TfrmMainTabs()
{
    // The pane must go while ui and the sections still exist. Left to the QWidget destructor, it
    // would be deleted as a child only after these members were gone.
    freeActiveDetailForm();
    ClearSections();
}

TfrmVmMTDetail* TfrmMainTabs::ActiveDetailForm() const
{
    return ActiveDetailFormPtr;
}

QString TfrmMainTabs::SectionLabel() const
{
    return ui->lblDesc->text();
}
CategoryButtons* TfrmMainTabs::catMain() const
{
    return ui->catMain;
}
QToolButton* TfrmMainTabs::btnOpen() const
{
    return ui->btnOpen;
}
QToolButton* TfrmMainTabs::btnNew() const
{
    return ui->btnNew;
}
QToolButton* TfrmMainTabs::btnDelete() const
{
    return ui->btnDelete;
}
QPushButton* TfrmMainTabs::btnLdPlusCloseApp() const
{
    return ui->btnLdPlusCloseApp;
}
// isHidden tells whether the panel itself was hidden, so the answer also holds before the window
// is on screen, when isVisible would be false.
bool TfrmMainTabs::TopPanelVisible() const
{
    return !ui->pnlQvnPlus->isHidden();
}

void TfrmMainTabs::ClearSections()
{
    FSections.ClearSections();
    ui->catMain->ClearCategories();
}

void TfrmMainTabs::BuildSections()
{
    ClearSections();
    FSections.BuildSections(FSite.Sections(), FSite.RunMode(), FVmDbConn);
    for (int c = 0; c < FSections.Categories().size(); ++c) {
        const MainTabsCategory& category = FSections.Categories()[c];
        const int index = ui->catMain->AddCategory(LdTranslate(category.Caption), ColorFromBGR(kCategoryColor),
                                                   ColorFromBGR(kCategoryGradientColor), Qt::white);
        // A button without a pane maker is added too; leaving it out would shift the numbers of
        // those after it. A click on it just empties the right side.
        for (const MainTabsButton& button : category.Buttons) {
            const int b = ui->catMain->AddButton(index, LdTranslate(button.Caption), QString());
            ui->catMain->Button(index, b)->setIcon(MainTabsModuleImage(button.ImageIndex));
        }
        ui->catMain->SetCategoryExpanded(index, true);
    }
}

// Opens the first pane by calling the click handler itself. Without categories nothing happens; if
// the first category has no buttons, no pane opens.
void TfrmMainTabs::SetFirstPageAfterOpen()
{
    if (ui->catMain->CategoryCount() < 1)
        return;
    ui->catMain->SetCategoryExpanded(0, true);
    if (ui->catMain->ButtonCount(0) > 0) {
        ui->catMain->SetSelected(0, 0);
        catMainButtonClicked(0, 0);
    }
    if (ui->catMain->CategoryCount() > 1)
        ui->catMain->SetCategoryExpanded(1, true);
}

void TfrmMainTabs::freeActiveDetailForm()
{
    // Deleted at once and not by deleteLater, so the old pane has left the layout before the next
    // is added. Without a pane this does nothing.
    delete ActiveDetailFormPtr.data();
    ActiveDetailFormPtr = nullptr;
}

void TfrmMainTabs::catMainButtonClicked(int Category, int Button)
{
    ui->pnlRight->setUpdatesEnabled(false);
    // The guard turns painting back on at every return, the early ones included, so the swap of
    // panes shows as one repaint.
    const auto unlock = qScopeGuard([this] { ui->pnlRight->setUpdatesEnabled(true); });
    ui->lblDesc->clear();
    // Label and pane are cleared before the numbers are checked, so a click outside the tables,
    // such as category 2 of 2, leaves the right side empty.
    freeActiveDetailForm();
    if (Category < 0 || Category >= FSections.Categories().size())
        return;
    const MainTabsCategory& category = FSections.Categories()[Category];
    if (Button < 0 || Button >= category.Buttons.size() || !category.Buttons[Button].PaneClass.Create)
        return;
    const MainTabsButton& button = category.Buttons[Button];
    ui->catMain->SetSelected(Category, Button);
    ui->lblDesc->setText(LdTranslate(button.Caption));
    TfrmVmMTDetail* pane = button.PaneClass.Create(*this);
    pane->setParent(ui->pnlDetail);
    ui->pnlDetail->layout()->addWidget(pane);
    // setParent hides a widget, so the pane has to be shown explicitly.
    pane->show();
    ActiveDetailFormPtr = pane;
}

void TfrmMainTabs::AssignButtonProperties(QToolButton* AButton, TVmMainTabsAction* AAction)
{
    // Drops every receiver of clicked, whoever connected it. Without this a button assigned twice
    // would run both the old and the new action on one click.
    QObject::disconnect(AButton, &QToolButton::clicked, nullptr, nullptr);
    if (!AAction) {
        AButton->setEnabled(false);
        return;
    }
    // State, text and icon are copied once; nothing here follows later changes of the action, so a
    // change shows only after another assignment. A negative ImageIndex means text without an
    // icon.
    AButton->setEnabled(AAction->isEnabled());
    AButton->setText(AAction->text());
    AButton->setIcon(MainTabsModuleImage(AAction->ImageIndex));
    AButton->setToolButtonStyle(AAction->ImageIndex < 0 ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    connect(AButton, &QToolButton::clicked, AAction, &TVmMainTabsAction::Execute);
}

// Follows the same rules as AssignButtonProperties; without an action the entry is disabled but
// keeps its old text and icon.
void TfrmMainTabs::AssignPopupMenuProperties(QAction* AMenuItem, TVmMainTabsAction* AAction)
{
    QObject::disconnect(AMenuItem, &QAction::triggered, nullptr, nullptr);
    if (!AAction) {
        AMenuItem->setEnabled(false);
        return;
    }
    AMenuItem->setEnabled(AAction->isEnabled());
    AMenuItem->setText(AAction->text());
    AMenuItem->setIcon(MainTabsModuleImage(AAction->ImageIndex));
    connect(AMenuItem, &QAction::triggered, AAction, &TVmMainTabsAction::Execute);
}

void TfrmMainTabs::FormActivate()
{
    if (ActiveDetailFormPtr)
        ActiveDetailFormPtr->RefreshForm();
}

void TfrmMainTabs::closeEvent(QCloseEvent* event)
{
    // The window stays until the main window has closed the database: a
    // report window that refuses to close keeps both open.
    event->ignore();
    // Outside an MDI frame the loop is skipped, but the close message is still posted.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (QMdiArea* area = frame ? frame->mdiArea() : nullptr) {
        const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::CreationOrder);
        for (int i = int(children.size()) - 1; i >= 0; --i) {
            QMdiSubWindow* child = children[i];
            // Closing the own frame would lead back into this event. Report windows are left for
            // the main window, as they may refuse to close.
            if (child != frame && !qobject_cast<TfrmVmCustomDEControl*>(child->widget()))
                child->close();
        }
    }
    // Posted so that this event is finished before the main window frees this window.
    PostWindowMessage(FSite.MainForm(), WM_CLOSEFILE);
}
