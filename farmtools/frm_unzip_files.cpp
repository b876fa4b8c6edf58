/*
 * Unzips the archives of one folder into another and shows the progress. The source box drives the
 * archive list, which is read again whenever its text changes, and the Unzip button passes that
 * list to UnzipAll. Execute starts both boxes at the caller's folder and hands back the
 * destination only if a run was started.
 */
#include "farmtools/frm_unzip_files.h"

#include <QFileDialog>
#include <QScopeGuard>

#include "farmtools/farm_tools_texts.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/farmfiles/farm_zip.h"
#include "ui_frm_unzip_files.h"

TfrmUnzipFiles::TfrmUnzipFiles(MessageSink& messages, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmUnzipFiles>()), FMessages(messages)
{
    ui->setupUi(this);
    connect(ui->btnUnzip, &QPushButton::clicked, this, &TfrmUnzipFiles::btnUnzipClick);
    // The bar is hidden until a run starts, so its visibility tells a finished run from a
    // cancelled dialog.
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { ui->pbOverall->isVisible() ? accept() : reject(); });
    connect(ui->edtDirectory, &QLineEdit::textChanged, this, &TfrmUnzipFiles::edtDirectoryChange);
    const auto pick = [this](QLineEdit* edit) {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), FsOldDataDir);
        if (!folder.isEmpty())
            edit->setText(folder);
    };
    connect(ui->btnDirectory, &QToolButton::clicked, this, [pick, this] { pick(ui->edtDirectory); });
    connect(ui->btnDestinationMult, &QToolButton::clicked, this, [pick, this] { pick(ui->edtDestinationMult); });
}

TfrmUnzipFiles::~TfrmUnzipFiles() = default;

bool TfrmUnzipFiles::Execute(QString& LDX_Directory)
{
    FsOldDataDir = LDX_Directory;
    SetFolders(LDX_Directory, LDX_Directory, false);
    runStarted(false);
    ui->lblOneFileProgress->hide();
    const bool ok = exec() == QDialog::Accepted;
    // After a cancel the caller's folder stays as it was.
    if (ok)
        LDX_Directory = ui->edtDestinationMult->text();
    return ok;
}

void TfrmUnzipFiles::SetFolders(const QString& source, const QString& destination, bool overwrite)
{
    ui->edtDirectory->setText(source);
    ui->edtDestinationMult->setText(destination);
    ui->chkbxOverwrite->setChecked(overwrite);
    // Called directly as well, because textChanged is not emitted when the box already held the
    // same text, and the archive list would then not be read again.
    edtDirectoryChange();
}

void TfrmUnzipFiles::edtDirectoryChange()
{
    FMultFiles = ZipFilesIn(ui->edtDirectory->text());
    ui->lblMultFileCount->setText(LdTranslate(kArchiveCountText) + QString::number(FMultFiles.size()));
}

void TfrmUnzipFiles::runStarted(bool started)
{
    ui->lblProgress->setVisible(started);
    ui->pbOverall->setVisible(started);
}

void TfrmUnzipFiles::btnUnzipClick()
{
    ui->pbOverall->setValue(0);
    // No archives still gives a maximum of 1, since the range 0 to 0 would show as a busy
    // indicator.
    ui->pbOverall->setMaximum(qMax(int(FMultFiles.size()), 1));
    runStarted(true);
    ui->btnUnzip->setEnabled(false);
    ui->btnClose->setEnabled(false);
    // The buttons come back before the message is given, and both happen however the run ends.
    const auto finish = qScopeGuard([this] {
        ui->btnUnzip->setEnabled(true);
        ui->btnClose->setEnabled(true);
        FMessages.information(LdTranslate(kUnzipFinishedText));
    });
    UnzipAll(
        FMultFiles, ui->edtDestinationMult->text(), ui->chkbxOverwrite->isChecked(), FMessages,
        [this](const QString& name) {
            // This label is separate from runStarted: Execute hides it, and the first archive name
            // brings it up.
            ui->lblOneFileProgress->setText(Format(LdTranslate(kUnzippingText), {name}));
            ui->lblOneFileProgress->show();
            ui->lblOneFileProgress->repaint();
        },
        [this] {
            ui->pbOverall->setValue(ui->pbOverall->value() + 1);
            ui->pbOverall->repaint();
        });
}
