/*
 * Runs a farm load and acts as its view: FarmLoadRun calls back into Start, ShowFile, StepProgress
 * and Repaint while Execute waits for it to finish. Load and window share one thread, so the
 * window reacts only when Repaint handles events. The run lives on Execute's stack, and only its
 * notes outlast it.
 */
#include "farmtools/frm_add_farm_progress.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include "farmtools/farm_tools_texts.h"
#include "platform/text/delphi_text.h"
#include "ui_frm_add_farm_progress.h"

TfrmAddFarmProgress::TfrmAddFarmProgress(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAddFarmProgress>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    connect(ui->btnStop, &QPushButton::clicked, this, &TfrmAddFarmProgress::btnStopClick);
}

TfrmAddFarmProgress::~TfrmAddFarmProgress() = default;

void TfrmAddFarmProgress::Execute(TVmLocalDatabaseFile& VmDbConn, int FromYear, int ToYear)
{
    FarmLoadRun run(VmDbConn, this);
    m_run = &run;
    // Stop stays off until Start reports the number of files.
    ui->btnStop->setEnabled(false);
    // With the parent's centre at (500, 400) and a dialog of 300 by 120, whose own centre is (149,
    // 59), the window moves to (351, 341).
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    show();
    Repaint();
    // Closed when the run ends, also when it ends with an error.
    const auto done = qScopeGuard([this, &run] {
        m_notes = run.Notes();
        m_run = nullptr;
        hide();
    });
    run.Execute(FromYear, ToYear);
}

void TfrmAddFarmProgress::btnStopClick()
{
    if (m_run)
        m_run->Stop();
}

void TfrmAddFarmProgress::Start(int count)
{
    // A maximum of 0 would make Qt show a busy indicator, so an empty load gets the range 0 to 1.
    ui->pbarProgress->setMaximum(qMax(count, 1));
    ui->pbarProgress->setValue(0);
    ui->btnStop->setEnabled(true);
}

void TfrmAddFarmProgress::ShowFile(const QString& fileName, int position, int count)
{
    ui->lblLdFile->setText(fileName);
    ui->lblFileCount->setText(Format(LdTranslate(kFileOfFilesText), {position, count}));
}

void TfrmAddFarmProgress::StepProgress()
{
    ui->pbarProgress->setValue(ui->pbarProgress->value() + 1);
}

void TfrmAddFarmProgress::Repaint()
{
    // The load runs on the window's own thread: the window paints and
    // takes a click on Stop only here, between files.
    QCoreApplication::processEvents();
}
