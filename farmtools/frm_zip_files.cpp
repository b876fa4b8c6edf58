/*
 * Packs the selected files of a list into one archive, with a progress bar. Execute stores the
 * list, clears the archive name and opens the dialog; the Zip button passes the list, the name and
 * the default folder to ZipSelectedFiles. The bar appears with the first progress step, and its
 * visibility decides whether closing accepts or rejects.
 */
#include "farmtools/frm_zip_files.h"

#include <QFileDialog>
#include <QScopeGuard>

#include "farmtools/farm_tools_texts.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/farmfiles/farm_zip.h"
#include "ui_frm_zip_files.h"

TfrmZipFiles::TfrmZipFiles(MessageSink& messages, QString defaultFolder, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmZipFiles>()),
      FMessages(messages),
      FDefaultFolder(std::move(defaultFolder))
{
    ui->setupUi(this);
    connect(ui->btnZip, &QPushButton::clicked, this, &TfrmZipFiles::btnZipClick);
    // OK once a run has started (its progress shows), else Cancel.
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { ui->pbOverall->isVisible() ? accept() : reject(); });
    connect(ui->btnZipFileDest, &QToolButton::clicked, this, [this] {
        const QString name = QFileDialog::getSaveFileName(this, QString(), FsOldDataDir, QStringLiteral("*.ZIP"));
        if (!name.isEmpty())
            ui->edtZipFileDest->setText(name);
    });
}

TfrmZipFiles::~TfrmZipFiles() = default;

bool TfrmZipFiles::Execute(int iFileCount, int iAnalysisYear, TClientDataSet& cdsLdFileInfo)
{
    ui->lblFileCount->setText(LdTranslate(kFileCountText) + QLatin1Char(' ') + QString::number(iFileCount));
    ui->edtZipFileDest->clear();
    // Only the address is kept, so the list must exist for as long as the button can be used.
    cdsFileList = &cdsLdFileInfo;
    runStarted(false);
    ui->pbOverall->setMaximum(qMax(iFileCount, 1));
    Q_UNUSED(iAnalysisYear);
    return exec() == QDialog::Accepted;
}

QString TfrmZipFiles::ArchiveName() const
{
    // After a successful run this is the path that ZipSelectedFiles returned, not the name as
    // typed.
    return ui->edtZipFileDest->text();
}

void TfrmZipFiles::SetArchiveName(const QString& name)
{
    // Execute clears this box, so a name set before it is lost; the overwrite box keeps its
    // setting.
    ui->edtZipFileDest->setText(name);
}

void TfrmZipFiles::SetOverwrite(bool overwrite)
{
    ui->chkbxOverwrite->setChecked(overwrite);
}

void TfrmZipFiles::runStarted(bool started)
{
    ui->lblProgress->setVisible(started);
    ui->pbOverall->setVisible(started);
}

void TfrmZipFiles::btnZipClick()
{
    if (!cdsFileList)
        return;
    ui->pbOverall->setValue(0);
    ui->btnZip->setEnabled(false);
    ui->btnClose->setEnabled(false);
    const auto finish = qScopeGuard([this] {
        ui->btnZip->setEnabled(true);
        ui->btnClose->setEnabled(true);
    });
    try {
        const QString path = ZipSelectedFiles(*cdsFileList, ui->edtZipFileDest->text(), FDefaultFolder,
                                              ui->chkbxOverwrite->isChecked(), FMessages, [this] {
                                                  // Shown at the first step rather than at the click,
                                                  // so a run that ends before any step leaves Close as
                                                  // a cancel.
                                                  if (!ui->pbOverall->isVisible())
                                                      runStarted(true);
                                                  ui->pbOverall->setValue(ui->pbOverall->value() + 1);
                                                  ui->pbOverall->repaint();
                                              });
        // An empty path ends the run with no finished message and leaves the name box alone.
        if (path.isEmpty())
            return;
        // Needed when no step was reported, so that Close still accepts after a successful run.
        runStarted(true);
        ui->edtZipFileDest->setText(path);
        FMessages.information(LdTranslate(kZipFinishedText));
    } catch (const Exception& e) {
        // The run ends with its error; no half archive is left.
        runStarted(true);
        FMessages.information(LdTranslate(kZipFinishedText));
        FMessages.error(e.Message());
    }
}
