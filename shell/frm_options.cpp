/*
 * Hosts the options window: a tree of page titles on one side and the chosen page in a panel. The
 * decisions lie with an OptionsDialogLogic object that Execute creates and that is given this
 * window to work on; tree changes and buttons are passed to it, and the page and window methods
 * below carry out single steps. FSelecting marks tree changes made by the code, so that they are
 * not taken for the user's. Execute has to run before pages can be selected.
 */
#include "shell/frm_options.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QScopeGuard>

#include "core/dm_ld_set_file_client.h"
#include "core/vm_vars.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/window_messages.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/frm_options_detail_rank_controls.h"
#include "shell/frm_options_detail_summ_controls.h"
#include "shell/frm_options_detail_vm_file_open.h"
#include "shell/frm_options_detail_vm_general.h"
#include "shell/frm_options_vm_user_logo.h"
#include "shell/main_tabs_texts.h"
#include "shell/shell_texts.h"
#include "ui_frm_options.h"

namespace {

// The cast yields null for a null page or one that is not a TfrmOptionsVMDetail, which the callers
// test for.
TfrmOptionsVMDetail* pageWidget(OptionsPage* page)
{
    return dynamic_cast<TfrmOptionsVMDetail*>(page);
}

} // namespace

TfrmOptions::TfrmOptions(QWidget* MainWindow, const OptionsPageEnvironment& Environment, TVM_Vars& Vars,
                         QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::TfrmOptions>()),
      FMainWindow(MainWindow),
      FEnvironment(Environment),
      FVars(Vars)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(LdTranslate(kOptionsCaption));
    // A picker supplied by the caller is kept; only an empty one gets the standard folder dialog,
    // with this window as its parent.
    if (!FEnvironment.PickFolder) {
        FEnvironment.PickFolder = [this](const QString& title, const QString& start) {
            return QFileDialog::getExistingDirectory(this, title, start);
        };
    }
    connect(ui->tvOptions, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { tvOptionsChange(current); });
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmOptions::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmOptions::btnCancelClick);
    connect(ui->btnHelp, &QPushButton::clicked, this, [this] {
        FEnvironment.Messages->information(Format(LdTranslate(kNotAvailableYet), {LdTranslate(kFeatureHelp)}));
    });
}

TfrmOptions::~TfrmOptions()
{
    // Freed with the other child windows when the database closes: the
    // setup database's lock and the menu state are settled all the same.
    if (FLogic)
        FLogic->Closing();
}

void TfrmOptions::Execute(TVmLocalDatabaseFile* Database)
{
    FVMDatabase = Database;
    OptionsContext context;
    context.ThisIsVelmor = FEnvironment.ThisIsVelmor;
    context.HasDatabase = Database != nullptr;
    FLogic = std::make_unique<OptionsDialogLogic>(*this, *FEnvironment.Messages, context);
    // Copies the report settings into the open database. With no database, or none of its client
    // tables, there is nothing to write to.
    FLogic->SetOnOk([this] {
        if (TdmVelmorDbClient* client = FVMDatabase ? FVMDatabase->VelmorFileTables() : nullptr)
            client->SavedOptions().SetReportControlData(FVars.RepControlData);
    });
    {
        // Clearing and filling the tree can change its current item. The flag mutes
        // tvOptionsChange meanwhile, and the guard lowers it however the block is left.
        FSelecting = true;
        const auto done = qScopeGuard([this] { FSelecting = false; });
        ui->tvOptions->clear();
        // One top-level item per node, in the same order: the item's index is the node number that
        // the logic works with.
        for (const OptionsNode& node : OptionsTreeNodes(context))
            new QTreeWidgetItem(ui->tvOptions, {node.Text});
    }
    FLogic->Execute();
}

QTreeWidget* TfrmOptions::tvOptions() const
{
    return ui->tvOptions;
}

QStringList TfrmOptions::PageTitles() const
{
    QStringList titles;
    for (int i = 0; i < ui->tvOptions->topLevelItemCount(); ++i)
        titles << ui->tvOptions->topLevelItem(i)->text(0);
    return titles;
}

TfrmOptionsVMDetail* TfrmOptions::ShownPage() const
{
    return FLogic ? pageWidget(FLogic->ShownPage()) : nullptr;
}

// Setting the current item runs tvOptionsChange before the next line. If node 0 is shown and the
// logic refuses node 2, the tree is put back to 0 and the answer is False. Asking for the node
// already shown gives True.
bool TfrmOptions::SelectPage(int Node)
{
    ui->tvOptions->setCurrentItem(ui->tvOptions->topLevelItem(Node));
    return FLogic->CurrentNode() == Node;
}

void TfrmOptions::tvOptionsChange(QTreeWidgetItem* current)
{
    if (FSelecting || !FLogic || !current)
        return;
    const int node = ui->tvOptions->indexOfTopLevelItem(current);
    if (FLogic->Select(node))
        return;
    // The user stays on the page: the tree goes back to it.
    SelectTreeNode(FLogic->CurrentNode());
}

// Moves the tree only. Without the flag this would come back through tvOptionsChange as a new
// request to change the page.
void TfrmOptions::SelectTreeNode(int Node)
{
    FSelecting = true;
    const auto done = qScopeGuard([this] { FSelecting = false; });
    ui->tvOptions->setCurrentItem(ui->tvOptions->topLevelItem(Node));
}

OptionsPage* TfrmOptions::CreatePage(OptionsPageKind Kind, const QString&)
{
    // The switch must cover each page kind, since the page is used right after it without a null
    // check. The panel is the page's Qt parent and so deletes it.
    TfrmOptionsVMDetail* page = nullptr;
    switch (Kind) {
    case OptionsPageKind::General:
        page = new TfrmOptionsDetailVMGeneral(FEnvironment, ui->pnlDetail);
        break;
    case OptionsPageKind::UserLogo:
        page = new TfrmOptionsVMUserLogo(FEnvironment, ui->pnlDetail);
        break;
    case OptionsPageKind::RankControls:
        page = new TfrmOptionsDetailRankControls(FEnvironment, ui->pnlDetail);
        break;
    case OptionsPageKind::SummControls:
        page = new TfrmOptionsDetailSummControls(FEnvironment, ui->pnlDetail);
        break;
    case OptionsPageKind::NeedsOpenFile:
        page = new TfrmOptionsDetailVMFileOpen(FEnvironment, ui->pnlDetail);
        break;
    }
    page->SetVelmorDatabase(FVMDatabase);
    page->SetReadOnly(false);
    // Stays hidden until ShowPage, so that creating a page does not put it beside the one on view.
    page->hide();
    ui->pnlDetail->layout()->addWidget(page);
    return page;
}

void TfrmOptions::ShowPage(OptionsPage* Page)
{
    if (TfrmOptionsVMDetail* page = pageWidget(Page))
        page->show();
}

void TfrmOptions::HidePage(OptionsPage* Page)
{
    if (TfrmOptionsVMDetail* page = pageWidget(Page))
        page->hide();
}

void TfrmOptions::SetHelpContext(int HelpContext)
{
    // Kept as a dynamic property of the window, under a name that a reader of it has to match.
    setProperty("HelpContext", HelpContext);
}

void TfrmOptions::SendMenuState(int State)
{
    SendWindowMessage(FMainWindow, WM_SETMENUPROP, State);
}

void TfrmOptions::CloseWindow()
{
    // As an MDI child the window sits in a frame. Closing the frame closes this widget too, while
    // closing the widget alone would be the wrong end to start from.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void TfrmOptions::UnlockSetupDB()
{
    FVars.MasterSetupDB().UnlockSetupDB();
}

void TfrmOptions::btnOKClick()
{
    if (FLogic)
        FLogic->Ok();
}

void TfrmOptions::btnCancelClick()
{
    if (FLogic)
        FLogic->Cancel();
}

void TfrmOptions::closeEvent(QCloseEvent* event)
{
    // The destructor calls Closing as well, so a window that is closed and then deleted calls it
    // twice; Closing has to stand being repeated.
    if (FLogic)
        FLogic->Closing();
    event->accept();
}
