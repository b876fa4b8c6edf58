/*
 * Shows the update dialog and serves as the view through which the update logic reads the form and
 * writes its log. Prepare opens the master lists, lends their scripts to the logic and fills the
 * file box; Execute does the same and then runs the dialog. The dialog owns the lists, so the
 * logic's pointer to the scripts must not outlast them.
 */
#include "admin/frm_update_file.h"

#include <QInputDialog>

#include "admin/update_master_lists.h"
#include "platform/system/message_sink.h"
#include "ui_frm_update_file.h"

TfrmUpdateFile::TfrmUpdateFile(const QString& programFolder, MessageSink& messages, FileDialogs& dialogs,
                               QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmUpdateFile>()),
      FProgramFolder(programFolder),
      FMessages(messages),
      FLogic(*this, messages, dialogs)
{
    ui->setupUi(this);
    connect(ui->btnBrowse, &QToolButton::clicked, this, [this] { FLogic.Browse(); });
    connect(ui->btnUpdate, &QPushButton::clicked, this, [this] { FLogic.DoUpdates(); });
    connect(ui->btnSetStructureVersion, &QPushButton::clicked, this, [this] { FLogic.SetVersion(); });
}

TfrmUpdateFile::~TfrmUpdateFile()
{
    // Withdraws the borrowed scripts while the lists they belong to still exist.
    FLogic.SetScripts(nullptr);
}

bool TfrmUpdateFile::Prepare(const QString& fileName)
{
    // Opened in a local pointer, so a failure leaves the lists and scripts of an earlier call in
    // place.
    auto lists = std::make_unique<UpdateMasterLists>(FMessages);
    QString reason;
    if (!lists->Open(FProgramFolder, reason)) {
        FMessages.error(reason);
        return false;
    }
    FMasterDBClient = std::move(lists);
    // Must follow at once: the scripts of an earlier call went with the lists just replaced.
    FLogic.SetScripts(&FMasterDBClient->Scripts());
    SetFileName(fileName);
    return true;
}

bool TfrmUpdateFile::Execute(const QString& fileName)
{
    if (!Prepare(fileName))
        return false;
    exec();
    // True means that the dialog was shown, not that an update succeeded.
    return true;
}

QStringList TfrmUpdateFile::Results() const
{
    const QString text = ui->mmoResults->toPlainText();
    // Splitting an empty text would give one empty line instead of none.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString TfrmUpdateFile::FileName() const
{
    return ui->edtFileName->text();
}

void TfrmUpdateFile::SetFileName(const QString& fileName)
{
    ui->edtFileName->setText(fileName);
}

bool TfrmUpdateFile::StopOnErrors() const
{
    return ui->cbStopOnErrors->isChecked();
}

void TfrmUpdateFile::ClearResults()
{
    ui->mmoResults->clear();
}

void TfrmUpdateFile::AddResult(const QString& line)
{
    ui->mmoResults->appendPlainText(line);
}

QString TfrmUpdateFile::AskText(const QString& caption, const QString& prompt)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, QString(), &ok);
    // Cancelling and confirming an empty box both give an empty answer.
    return ok ? answer : QString();
}
