/*
 * Lets the user make one-year extracts from a file list and follow the run on a progress bar.
 * Execute stores the list and the year and opens the dialog; the Create button then hands both to
 * CreateDbcs with the current contents of the boxes. The bar's visibility doubles as the record
 * that a run has started, so it also decides the dialog's result.
 */
#include "farmtools/frm_dbc_files.h"

#include <QFileDialog>
#include <QScopeGuard>

#include "farmtools/farm_tools_texts.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "ui_frm_dbc_files.h"

TfrmDbcFiles::TfrmDbcFiles(MessageSink& messages, const QString& provider, bool velmor, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmDbcFiles>()),
      FMessages(messages),
      FExtractor(provider, messages),
      FVelmor(velmor)
{
    ui->setupUi(this);
    connect(ui->btnCreate, &QPushButton::clicked, this, &TfrmDbcFiles::btnCreateClick);
    // A visible bar means a run was started and not called off, so closing accepts; otherwise
    // Execute returns false.
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { ui->pbOverall->isVisible() ? accept() : reject(); });
    connect(ui->btnDestDirectory, &QToolButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), FsOldDataDir);
        if (!folder.isEmpty())
            ui->edtDestDirectory->setText(folder);
    });
    connect(ui->btnZipFileDest, &QToolButton::clicked, this, [this] {
        const QString name = QFileDialog::getSaveFileName(this, QString(), FsOldDataDir, QStringLiteral("*.ZIP"));
        if (!name.isEmpty())
            ui->edtZipFileDest->setText(name);
    });
}

TfrmDbcFiles::~TfrmDbcFiles() = default;

bool TfrmDbcFiles::Execute(int iFileCount, int iAnalysisYear, TClientDataSet& cdsLdFileInfo)
{
    ui->lblFileCount->setText(LdTranslate(kFileCountText) + QLatin1Char(' ') + QString::number(iFileCount));
    ui->edtDestDirectory->setText(sStartingDirectory);
    ui->edtZipFileDest->setText(sStartingDirectory + kDbcArchiveName);
    iAnYear = iAnalysisYear;
    cdsFileList = &cdsLdFileInfo;
    runStarted(false);
    // An empty list still gets a maximum of 1, because Qt draws the range 0 to 0 as a busy
    // indicator.
    ui->pbOverall->setMaximum(qMax(iFileCount, 1));
    return exec() == QDialog::Accepted;
}

void TfrmDbcFiles::runStarted(bool started)
{
    ui->lblProgress->setVisible(started);
    ui->pbOverall->setVisible(started);
}

void TfrmDbcFiles::StepProgress()
{
    // The run blocks the event loop, so the bar is painted at once.
    ui->pbOverall->setValue(ui->pbOverall->value() + 1);
    ui->pbOverall->repaint();
}

void TfrmDbcFiles::btnCreateClick()
{
    if (!cdsFileList)
        return;
    ui->pbOverall->setValue(0);
    ui->btnCreate->setEnabled(false);
    ui->btnClose->setEnabled(false);
    // Declared outside the try block, so the buttons come back on every way out, after the closing
    // messages.
    const auto finish = qScopeGuard([this] {
        ui->btnCreate->setEnabled(true);
        ui->btnClose->setEnabled(true);
    });
    try {
        runStarted(true);
        if (!CreateDbcs(*cdsFileList, FExtractor, ui->edtDestDirectory->text(), iAnYear,
                        ui->chkbxOverwrite->isChecked(), ui->chkbxMakeZip->isChecked(), ui->edtZipFileDest->text(),
                        FMessages, FVelmor, this)) {
            // Hiding the bar makes Close reject again.
            runStarted(false);
            return;
        }
        FMessages.information(LdTranslate(kDbcFinishedText));
    } catch (const Exception& e) {
        // The run ends with its error; the rows made so far keep their
        // results and no half archive is left.
        FMessages.information(LdTranslate(kDbcFinishedText));
        FMessages.error(e.Message());
    }
}
