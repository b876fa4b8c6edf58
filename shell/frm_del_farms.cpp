#include "shell/frm_del_farms.h"

#include <QHeaderView>
#include <QPushButton>

#include "farmtools/frm_scan_for_ld_file_status.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client_tools_texts.h"
#include "rankingdb/dm_database_file_sql.h"
#include "rankingdb/vm_local_database_file.h"
#include "shell/client_list_model.h"
#include "shell/frm_name_adjuster.h"
#include "shell/frm_name_list.h"
#include "ui_frm_del_farms.h"

TfrmDelFarms::TfrmDelFarms(MessageSink& messages, bool thisIsVelmor, const QString& farmDataFolders, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmDelFarms>()),
      m_messages(messages),
      m_velmor(thisIsVelmor),
      m_farmDataFolders(farmDataFolders)
{
    ui->setupUi(this);
    setWindowTitle(LdTranslate(kClientReviewCaption));
    ui->btnClearNames->setVisible(m_velmor);
    ui->btnPrintList->setVisible(m_velmor);
    connect(ui->btnSelectAll, &QPushButton::clicked, this, [this] { guarded([this] { m_logic->SelectAll(true); }); });
    connect(ui->btnUnselectAll, &QPushButton::clicked, this,
            [this] { guarded([this] { m_logic->SelectAll(false); }); });
    connect(ui->btnDelete, &QPushButton::clicked, this,
            [this] { guarded([this] { m_logic->DeleteSelectedClicked(); }); });
    connect(ui->btnClearNames, &QPushButton::clicked, this,
            [this] { guarded([this] { m_logic->ClearAllNamesClicked(); }); });
    connect(ui->btnPrintList, &QPushButton::clicked, this,
            [this] { guarded([this] { m_logic->PrintListClicked(); }); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmDelFarms::~TfrmDelFarms() = default;

void TfrmDelFarms::Prepare(TVmLocalDatabaseFile& VmDbConnection)
{
    FVmDbConn = &VmDbConnection;
    m_logic = std::make_unique<ClientReviewLogic>(*this, m_messages, VmDbConnection, m_velmor);
    m_model = std::make_unique<ClientListModel>(m_logic->Rows(), m_velmor);
    connect(m_model.get(), &ClientListModel::selectionCountChanged, this,
            [this] { ui->lblFooter->setText(FooterText()); });
    ui->GridLdFiles->setModel(m_model.get());
    ui->GridLdFiles->horizontalHeader()->setStretchLastSection(true);
    ui->GridLdFiles->verticalHeader()->hide();
    m_logic->BuildList();
    ui->GridLdFiles->resizeColumnsToContents();
}

bool TfrmDelFarms::Execute(TVmLocalDatabaseFile& VmDbConnection)
{
    Prepare(VmDbConnection);
    const bool ok = exec() == QDialog::Accepted;
    guarded([this] { m_logic->Closing(); });
    return ok;
}

QString TfrmDelFarms::FooterText() const
{
    if (!m_model)
        return QString();
    return QStringLiteral("%1 selected, %2 clients").arg(m_model->SelectedCount()).arg(m_model->ClientCount());
}

void TfrmDelFarms::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Exception& error) {
        m_messages.error(error.Message());
    }
}

void TfrmDelFarms::SetControlsEnabled(bool enabled)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->GridLdFiles, ui->btnSelectAll, ui->btnUnselectAll, ui->btnDelete,
                                         ui->btnClearNames, ui->btnPrintList, ui->btnClose})
        control->setEnabled(enabled);
}

void TfrmDelFarms::ListChanged()
{
    if (m_model)
        m_model->Refresh();
}

bool TfrmDelFarms::RunNameClearing()
{
    TfrmNameAdjuster adjuster(m_messages, this);
    return adjuster.Execute(kClearNamesAction, *FVmDbConn);
}

void TfrmDelFarms::RunClientListPrint()
{
    TfrmNameList list(m_messages, this);
    list.Execute(*FVmDbConn, m_logic->Rows(), m_velmor, -1, -1);
}

void TfrmDelFarms::RunFarmFileScan()
{
    TfrmScanForLdFileStatus scan(this);
    scan.Execute(*FVmDbConn, m_farmDataFolders, 0, true);
}
