/*
 * Asks for confirmation and then clears the names in a database while the dialog is still open.
 * Prepare stores the action and the database and words the dialog, Execute shows it, and
 * btnOKClick does the work on the calling thread before it closes the dialog as accepted. The
 * stored action and database are the link between these steps, so Prepare must come before the
 * click.
 */
#include "shell/frm_name_adjuster.h"

#include <QCoreApplication>
#include <QPushButton>

#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_review.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "ui_frm_name_adjuster.h"

TfrmNameAdjuster::TfrmNameAdjuster(MessageSink& messages, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmNameAdjuster>()), FMessages(messages)
{
    ui->setupUi(this);
    ui->lblAction->setText(LdTranslate(kWorkingOnDatabase));
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmNameAdjuster::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmNameAdjuster::~TfrmNameAdjuster() = default;

void TfrmNameAdjuster::Prepare(int iAction, TVmLocalDatabaseFile& VmDbConnection)
{
    FiActionNeeded = iAction;
    // Only the address is kept, so the database must stay alive until the dialog has closed.
    FVmDbConn = &VmDbConnection;
    // Other actions are stored but get no texts, and Execute returns False for them without
    // showing the dialog.
    if (iAction != kClearNamesAction)
        return;
    setWindowTitle(LdTranslate(kClearNamesCaption));
    ui->btnOK->setText(QStringLiteral("YES"));
    ui->btnCancel->setText(QStringLiteral("NO"));
    ui->lblDirections->setText(LdTranslate(kClearNamesDirections) + QStringLiteral("\n\n") +
                               LdTranslate(kClearNamesWhatGoes));
    ui->pnlWorking->hide();
    // Enter therefore means YES as soon as the dialog opens.
    ui->btnOK->setDefault(true);
    ui->btnOK->setFocus();
}

bool TfrmNameAdjuster::Execute(int iAction, TVmLocalDatabaseFile& VmDbConnection)
{
    Prepare(iAction, VmDbConnection);
    if (iAction != kClearNamesAction)
        return false;
    return exec() == QDialog::Accepted;
}

void TfrmNameAdjuster::btnOKClick()
{
    ui->lblDirections->hide();
    ui->lblAction->setText(LdTranslate(kClearNamesWorking));
    ui->pnlWorking->show();
    // Both buttons go before events are processed below, so a second click waiting in the queue
    // cannot start the clearing again or reject the dialog halfway.
    for (QPushButton* button : {ui->btnOK, ui->btnCancel}) {
        button->hide();
        button->setEnabled(false);
    }
    // Lets the working panel appear before the clearing blocks the thread.
    QCoreApplication::processEvents();
    // If no database was set by Prepare, the click clears nothing and just closes the dialog.
    if (FiActionNeeded == kClearNamesAction && FVmDbConn)
        RunClientNameClearing(FVmDbConn->DatabaseConnection().Connection(), FMessages);
    QCoreApplication::processEvents();
    accept();
}
