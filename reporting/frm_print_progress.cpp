/*
 * Shows the progress of a print or a long run in one reused dialog, with m_state holding the page,
 * stage, run and reporter. SetPageNumber and ShowProgress pump the event queue, so slots such as
 * btnCancelClick can run inside those calls. The button, Escape and the close box share one cancel
 * path.
 */
#include "reporting/frm_print_progress.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "ui_frm_print_progress.h"

TfrmPrinting::TfrmPrinting(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmPrinting>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmPrinting::btnCancelClick);
}

TfrmPrinting::~TfrmPrinting() = default;

void TfrmPrinting::showText()
{
    ui->lblPage->setText(m_state.Text());
    // Draws at once, since the long run's calls do not pump events here.
    ui->lblPage->repaint();
}

void TfrmPrinting::SetPageNumber(int PageNumber)
{
    m_state.SetPageNumber(PageNumber);
    showText();
    QCoreApplication::processEvents();
}

void TfrmPrinting::showCentred()
{
    // Centred only while hidden, so a window the user has moved stays put.
    if (!isVisible() && parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
    raise();
    repaint();
}

void TfrmPrinting::ShowProgress()
{
    showCentred();
    QCoreApplication::processEvents();
}

void TfrmPrinting::HideProgress()
{
    if (m_state.MayHide())
        hide();
}

void TfrmPrinting::LongRunStarted(LongRun& Run)
{
    m_state.StartRun(&Run, Run.Stage());
    // A cancelled earlier run left the button disabled.
    ui->btnCancel->setEnabled(true);
    showText();
    showCentred();
}

void TfrmPrinting::LongRunStage(const QString& Stage)
{
    m_state.SetStage(Stage);
    showText();
}

void TfrmPrinting::LongRunEnded()
{
    m_state.EndRun();
    hide();
}

void TfrmPrinting::btnCancelClick()
{
    m_state.Cancel();
    // Once is enough; the run ends at its next yield point.
    if (m_state.Run())
        ui->btnCancel->setEnabled(false);
}

// Escape and the close box stop a report like the button; the window goes
// when the report has ended.
void TfrmPrinting::reject()
{
    if (m_state.Run() || m_state.Reporter())
        btnCancelClick();
    else
        QDialog::reject();
}

void TfrmPrinting::closeEvent(QCloseEvent* event)
{
    if (m_state.Run() || m_state.Reporter()) {
        btnCancelClick();
        // Keeps the window open until LongRunEnded or HideProgress hides it.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
