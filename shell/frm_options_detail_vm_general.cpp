/*
 * Connects the page's widgets to m_logic, which holds the edited folders and the scan choice and
 * is asked to validate, apply or cancel them. The user's edits go to the logic at once; showLogic
 * fills all widgets from it, while the folder buttons update just the widget they concern. The
 * folder list and m_logic.Folders() must keep the same order, because deletion passes the list's
 * row to the logic.
 */
#include "shell/frm_options_detail_vm_general.h"

#include <QFileDialog>

#include "core/vm_program_settings.h"
#include "platform/text/delphi_text.h"
#include "shell/main_tabs_codes.h"
#include "shell/main_tabs_texts.h"
#include "ui_frm_options_detail_vm_general.h"

TfrmOptionsDetailVMGeneral::TfrmOptionsDetailVMGeneral(const OptionsPageEnvironment& Environment, QWidget* parent)
    : TfrmOptionsVMDetail(Environment, parent),
      ui(std::make_unique<Ui::TfrmOptionsDetailVMGeneral>()),
      m_logic(*Environment.Settings)
{
    ui->setupUi(this);
    connect(ui->btnBrowse, &QToolButton::clicked, this, &TfrmOptionsDetailVMGeneral::browseDatabaseFolder);
    connect(ui->btnAdd, &QPushButton::clicked, this, &TfrmOptionsDetailVMGeneral::addFolder);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmOptionsDetailVMGeneral::deleteFolder);
    // textEdited and clicked come from the user only, so showLogic can set the controls without
    // sending the values back to the logic.
    connect(ui->edtDatabaseDir, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.EditDatabaseFolder(text); });
    connect(ui->chkAutoScan, &QCheckBox::clicked, this, [this](bool checked) { m_logic.SetAutoScan(checked); });
}

TfrmOptionsDetailVMGeneral::~TfrmOptionsDetailVMGeneral() = default;

QString TfrmOptionsDetailVMGeneral::Title()
{
    return kPageGeneral;
}

int TfrmOptionsDetailVMGeneral::HelpContext() const
{
    return OptionsHelp::General;
}

void TfrmOptionsDetailVMGeneral::SetReadOnlyControls()
{
    const QList<QWidget*> controls = {ui->edtDatabaseDir, ui->btnBrowse, ui->btnAdd, ui->btnDelete, ui->chkAutoScan};
    for (QWidget* control : controls)
        control->setEnabled(false);
}

void TfrmOptionsDetailVMGeneral::BeforeShow()
{
    // The logic goes first because showLogic copies from it; the base call disables the controls
    // of a read-only page.
    m_logic.BeforeShow();
    showLogic();
    TfrmOptionsVMDetail::BeforeShow();
}

void TfrmOptionsDetailVMGeneral::showLogic()
{
    ui->lstFolders->clear();
    ui->lstFolders->addItems(m_logic.Folders());
    ui->edtDatabaseDir->setText(m_logic.DatabaseFolder());
    ui->chkAutoScan->setChecked(m_logic.AutoScan());
}

void TfrmOptionsDetailVMGeneral::browseDatabaseFolder()
{
    const QString chosen = Environment().PickFolder(LdTranslate(kSelectDatabaseFolder), ui->edtDatabaseDir->text());
    if (m_logic.BrowseDatabaseFolder(chosen))
        ui->edtDatabaseDir->setText(m_logic.DatabaseFolder());
}

void TfrmOptionsDetailVMGeneral::addFolder()
{
    const QString chosen = Environment().PickFolder(LdTranslate(kSelectDataFileFolder), QString());
    // The logic decides whether the folder is taken, and is also given the empty path of a
    // cancelled dialog. The widget appends the last folder of the logic's list, which keeps the
    // rows in step.
    if (m_logic.AddFolder(chosen))
        ui->lstFolders->addItem(m_logic.Folders().last());
}

void TfrmOptionsDetailVMGeneral::deleteFolder()
{
    const int row = ui->lstFolders->currentRow();
    // The row is -1 when no folder is current.
    if (row < 0)
        return;
    m_logic.DeleteFolder(row);
    // takeItem hands over the ownership of the item, so it is deleted here.
    delete ui->lstFolders->takeItem(row);
}

bool TfrmOptionsDetailVMGeneral::ValidateChanges()
{
    if (m_logic.ValidateChanges(*Environment().Messages))
        return true;
    ui->edtDatabaseDir->setFocus();
    return false;
}

bool TfrmOptionsDetailVMGeneral::ApplyChanges()
{
    if (m_logic.ApplyChanges(*Environment().Messages))
        return true;
    ui->edtDatabaseDir->setFocus();
    return false;
}

void TfrmOptionsDetailVMGeneral::CancelChanges()
{
    m_logic.CancelChanges();
}
