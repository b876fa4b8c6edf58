/*
 * Runs a farm-file scan and displays its progress from the same thread. Execute creates the
 * scanner with this window as its view; the scanner reports back through the view methods, and
 * Repaint lets a Cancel click through to it.
 */
#include "farmtools/frm_scan_for_ld_file_status.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include "ui_frm_scan_for_ld_file_status.h"

TfrmScanForLdFileStatus::TfrmScanForLdFileStatus(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmScanForLdFileStatus>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmScanForLdFileStatus::btnCancelClick);
}

TfrmScanForLdFileStatus::~TfrmScanForLdFileStatus() = default;

bool TfrmScanForLdFileStatus::Execute(TVmLocalDatabaseFile& VmDbConn, const QString& sFileLoc, int iAnalysisYear,
                                      bool bShowForm)
{
    FarmScanner scanner(VmDbConn, this);
    m_scanner = &scanner;
    m_showForm = bShowForm;
    // Destroyed before the scanner, so the pointer is cleared while its target still exists, even
    // when the scan throws; a later Cancel click then does nothing.
    const auto done = qScopeGuard([this] {
        m_scanner = nullptr;
        hide();
    });
    return scanner.Execute(sFileLoc, iAnalysisYear);
}

void TfrmScanForLdFileStatus::btnCancelClick()
{
    if (m_scanner)
        m_scanner->Cancel();
}

void TfrmScanForLdFileStatus::ShowFolder(const QString& folder)
{
    ui->lblLdFolder->setText(folder);
}

void TfrmScanForLdFileStatus::ShowFileCount(int count)
{
    ui->lblFileCount->setText(QString::number(count));
    ui->pbarProgress->setMaximum(count);
    // The bar counts the file in hand: with 3 files it starts at 1, and StepProgress stops it at
    // 3.
    ui->pbarProgress->setValue(count > 0 ? 1 : 0);
    if (m_showForm && !isVisible()) {
        // Centred over the parent's top-level window, and only when the window first appears.
        if (parentWidget())
            move(parentWidget()->window()->geometry().center() - rect().center());
        show();
    }
}

void TfrmScanForLdFileStatus::StepProgress()
{
    ui->pbarProgress->setValue(qMin(ui->pbarProgress->value() + 1, ui->pbarProgress->maximum()));
}

void TfrmScanForLdFileStatus::Repaint()
{
    // The scan runs on the window's own thread: the window paints and
    // takes a click on Cancel only here, between files.
    QCoreApplication::processEvents();
}
