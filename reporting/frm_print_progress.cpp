#include "reporting/frm_print_progress.h"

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

void TfrmPrinting::SetPageNumber(int PageNumber)
{
    m_state.SetPageNumber(PageNumber);
    ui->lblPage->setText(m_state.PageText());
    ui->lblPage->repaint();
    QCoreApplication::processEvents();
}

void TfrmPrinting::ShowProgress()
{
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
    repaint();
    QCoreApplication::processEvents();
}

void TfrmPrinting::btnCancelClick()
{
    m_state.Cancel();
}
