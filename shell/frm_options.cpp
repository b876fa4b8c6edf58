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
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/vm_local_database_file.h"
#include "shell/frm_options_detail_rank_controls.h"
#include "shell/frm_options_detail_summ_controls.h"
#include "shell/frm_options_detail_vm_file_open.h"
#include "shell/frm_options_detail_vm_general.h"
#include "shell/frm_options_vm_user_logo.h"
#include "shell/main_tabs_texts.h"
#include "shell/shell_texts.h"
#include "ui_frm_options.h"

namespace {

TfrmOptionsVMDetail* pageWidget(OptionsPage* page)
{
    return dynamic_cast<TfrmOptionsVMDetail*>(page);
}

} // namespace

TfrmOptions::TfrmOptions(QWidget* MainWindow, const OptionsPageEnvironment& Environment, TVM_Vars& Vars,
                         QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::TfrmOptions>()),
      m_mainWindow(MainWindow),
      m_environment(Environment),
      m_vars(Vars)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(LdTranslate(kOptionsCaption));
    if (!m_environment.PickFolder) {
        m_environment.PickFolder = [this](const QString& title, const QString& start) {
            return QFileDialog::getExistingDirectory(this, title, start);
        };
    }
    connect(ui->tvOptions, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { tvOptionsChange(current); });
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmOptions::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmOptions::btnCancelClick);
    connect(ui->btnHelp, &QPushButton::clicked, this, [this] {
        m_environment.Messages->information(Format(LdTranslate(kNotAvailableYet), {LdTranslate(kFeatureHelp)}));
    });
}

TfrmOptions::~TfrmOptions()
{
    // Freed with the other child windows when the database closes: the
    // setup database's lock and the menu state are settled all the same.
    if (m_logic)
        m_logic->Closing();
}

void TfrmOptions::Execute(TVmLocalDatabaseFile* Database)
{
    FVMDatabase = Database;
    OptionsContext context;
    context.ThisIsVelmor = m_environment.ThisIsVelmor;
    context.HasDatabase = Database != nullptr;
    m_logic = std::make_unique<OptionsDialogLogic>(*this, *m_environment.Messages, context);
    m_logic->SetOnOk([this] {
        if (TdmVelmorDbClient* client = FVMDatabase ? FVMDatabase->VelmorFileTables() : nullptr)
            client->SetReportControlData(m_vars.RepControlData);
    });
    {
        m_selecting = true;
        const auto done = qScopeGuard([this] { m_selecting = false; });
        ui->tvOptions->clear();
        for (const OptionsNode& node : OptionsTreeNodes(context))
            new QTreeWidgetItem(ui->tvOptions, {node.Text});
    }
    m_logic->Execute();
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
    return m_logic ? pageWidget(m_logic->ShownPage()) : nullptr;
}

bool TfrmOptions::SelectPage(int Node)
{
    ui->tvOptions->setCurrentItem(ui->tvOptions->topLevelItem(Node));
    return m_logic->CurrentNode() == Node;
}

void TfrmOptions::tvOptionsChange(QTreeWidgetItem* current)
{
    if (m_selecting || !m_logic || !current)
        return;
    const int node = ui->tvOptions->indexOfTopLevelItem(current);
    if (m_logic->Select(node))
        return;
    // The user stays on the page: the tree goes back to it.
    SelectTreeNode(m_logic->CurrentNode());
}

void TfrmOptions::SelectTreeNode(int Node)
{
    m_selecting = true;
    const auto done = qScopeGuard([this] { m_selecting = false; });
    ui->tvOptions->setCurrentItem(ui->tvOptions->topLevelItem(Node));
}

OptionsPage* TfrmOptions::CreatePage(OptionsPageKind Kind, const QString&)
{
    TfrmOptionsVMDetail* page = nullptr;
    switch (Kind) {
    case OptionsPageKind::General:
        page = new TfrmOptionsDetailVMGeneral(m_environment, ui->pnlDetail);
        break;
    case OptionsPageKind::UserLogo:
        page = new TfrmOptionsVMUserLogo(m_environment, ui->pnlDetail);
        break;
    case OptionsPageKind::RankControls:
        page = new TfrmOptionsDetailRankControls(m_environment, ui->pnlDetail);
        break;
    case OptionsPageKind::SummControls:
        page = new TfrmOptionsDetailSummControls(m_environment, ui->pnlDetail);
        break;
    case OptionsPageKind::NeedsOpenFile:
        page = new TfrmOptionsDetailVMFileOpen(m_environment, ui->pnlDetail);
        break;
    }
    page->SetVelmorDatabase(FVMDatabase);
    page->SetReadOnly(false);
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
    setProperty("HelpContext", HelpContext);
}

void TfrmOptions::SendMenuState(int State)
{
    SendWindowMessage(m_mainWindow, WM_SETMENUPROP, State);
}

void TfrmOptions::CloseWindow()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void TfrmOptions::UnlockSetupDB()
{
    m_vars.MasterSetupDB().UnlockSetupDB();
}

void TfrmOptions::btnOKClick()
{
    if (m_logic)
        m_logic->Ok();
}

void TfrmOptions::btnCancelClick()
{
    if (m_logic)
        m_logic->Cancel();
}

void TfrmOptions::closeEvent(QCloseEvent* event)
{
    if (m_logic)
        m_logic->Closing();
    event->accept();
}
