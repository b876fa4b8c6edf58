/*
 * Presents the client list in a grid and passes the button clicks to a ClientReviewLogic object,
 * which calls back into this dialog to disable controls, refresh the list or open further dialogs.
 * Prepare has to run first, as Execute does, because it creates the logic and the model and stores
 * the database connection that the callbacks use. Errors raised by the button work are shown as
 * messages.
 */
#include "shell/frm_del_farms.h"

#include <QHeaderView>
#include <QPushButton>

#include "farmtools/frm_scan_for_ld_file_status.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/client_list_model.h"
#include "shell/frm_name_adjuster.h"
#include "shell/frm_name_list.h"
#include "ui_frm_del_farms.h"

TfrmDelFarms::TfrmDelFarms(MessageSink& messages, bool thisIsVelmor, const QString& farmDataFolders, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmDelFarms>()),
      FMessages(messages),
      FVelmor(thisIsVelmor),
      FFarmDataFolders(farmDataFolders)
{
    ui->setupUi(this);
    setWindowTitle(LdTranslate(kClientReviewCaption));
    ui->btnClearNames->setVisible(FVelmor);
    ui->btnPrintList->setVisible(FVelmor);
    // The lambdas look up FLogic at click time, so connecting here is fine although Prepare
    // creates it later.
    connect(ui->btnSelectAll, &QPushButton::clicked, this, [this] { guarded([this] { FLogic->SelectAll(true); }); });
    connect(ui->btnUnselectAll, &QPushButton::clicked, this, [this] { guarded([this] { FLogic->SelectAll(false); }); });
    connect(ui->btnDelete, &QPushButton::clicked, this,
            [this] { guarded([this] { FLogic->DeleteSelectedClicked(); }); });
    connect(ui->btnClearNames, &QPushButton::clicked, this,
            [this] { guarded([this] { FLogic->ClearAllNamesClicked(); }); });
    connect(ui->btnPrintList, &QPushButton::clicked, this, [this] { guarded([this] { FLogic->PrintListClicked(); }); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmDelFarms::~TfrmDelFarms() = default;

void TfrmDelFarms::Prepare(TVmLocalDatabaseFile& VmDbConnection)
{
    FVmDbConn = &VmDbConnection;
    FLogic = std::make_unique<ClientReviewLogic>(*this, FMessages, VmDbConnection, FVelmor);
    // The model is built on the logic's rows, so the logic must exist first and a new logic needs
    // a new model.
    FModel = std::make_unique<ClientListModel>(FLogic->Rows(), FVelmor);
    connect(FModel.get(), &ClientListModel::selectionCountChanged, this,
            [this] { ui->lblFooter->setText(FooterText()); });
    ui->GridLdFiles->setModel(FModel.get());
    ui->GridLdFiles->horizontalHeader()->setStretchLastSection(true);
    ui->GridLdFiles->verticalHeader()->hide();
    // Built once model and footer are connected, so that changes reach the grid; the columns are
    // sized afterwards, when there is text to measure.
    FLogic->BuildList();
    ui->GridLdFiles->resizeColumnsToContents();
}

bool TfrmDelFarms::Execute(TVmLocalDatabaseFile& VmDbConnection)
{
    Prepare(VmDbConnection);
    const bool ok = exec() == QDialog::Accepted;
    // Runs however the dialog was ended, and an error in it does not alter the result.
    guarded([this] { FLogic->Closing(); });
    return ok;
}

QString TfrmDelFarms::FooterText() const
{
    if (!FModel)
        return QString();
    // Gives, for example, "2 selected, 15 clients".
    return QStringLiteral("%1 selected, %2 clients").arg(FModel->SelectedCount()).arg(FModel->ClientCount());
}

void TfrmDelFarms::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Exception& error) {
        // Caught here so that a failed action leaves the dialog open and usable.
        FMessages.error(error.Message());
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
    // There is no model until Prepare has made it, so an earlier notice is ignored.
    if (FModel)
        FModel->Refresh();
}

bool TfrmDelFarms::RunNameClearing()
{
    // A child dialog made for this one run; its result goes back to the logic unchanged.
    TfrmNameAdjuster adjuster(FMessages, this);
    return adjuster.Execute(kClearNamesAction, *FVmDbConn);
}

void TfrmDelFarms::RunClientListPrint()
{
    TfrmNameList list(FMessages, this);
    // Hands over the rows the logic already holds, together with the connection.
    list.Execute(*FVmDbConn, FLogic->Rows(), FVelmor, -1, -1);
}

void TfrmDelFarms::RunFarmFileScan()
{
    TfrmScanForLdFileStatus scan(this);
    // Uses the folders given to the constructor and the database given to Prepare.
    scan.Execute(*FVmDbConn, FFarmDataFolders, 0, true);
}
