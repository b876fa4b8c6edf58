/*
 * Counts finished reports on a bar and keeps a cancel flag that the button sets, the batch loop
 * polls between reports and ResetProgressBar clears, so a click takes effect at the next poll.
 */
#include "shell/frm_rank_please_wait.h"

#include <QApplication>
#include <QStyle>

#include "ui_frm_rank_please_wait.h"

TfrmRankPleaseWait::TfrmRankPleaseWait(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmRankPleaseWait>())
{
    ui->setupUi(this);
    // A single blank: the window shows no title, yet has one.
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(192, 200);
    ui->imgWait->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmRankPleaseWait::btnCancelClick);
}

TfrmRankPleaseWait::~TfrmRankPleaseWait() = default;

void TfrmRankPleaseWait::ResetProgressBar(int iTotalReports)
{
    ui->pbarHowLong->setMaximum(iTotalReports);
    ui->pbarHowLong->setValue(0);
    m_bCancelReports = false;
}

void TfrmRankPleaseWait::ShowProgressBar(bool bShowMe)
{
    ui->pbarHowLong->setVisible(bShowMe);
    ui->lblProgress->setVisible(bShowMe);
}

void TfrmRankPleaseWait::StepProgressBar()
{
    // The minimum keeps extra steps at the end: with maximum 3 and value 3 the bar stays at 3.
    ui->pbarHowLong->setValue(std::min(ui->pbarHowLong->value() + 1, ui->pbarHowLong->maximum()));
}

int TfrmRankPleaseWait::Position() const
{
    return ui->pbarHowLong->value();
}

int TfrmRankPleaseWait::Maximum() const
{
    return ui->pbarHowLong->maximum();
}

bool TfrmRankPleaseWait::ProgressBarShown() const
{
    // isHidden asks about the bar alone; isVisible would also answer False while the dialog itself
    // is not on screen.
    return !ui->pbarHowLong->isHidden();
}

void TfrmRankPleaseWait::btnCancelClick()
{
    m_bCancelReports = true;
}
