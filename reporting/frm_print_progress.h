// TfrmPrinting, the one print progress window of the program: it shows the
// page being printed with a running progress bar and lets the user cancel
// the report through its reporter.  The rules live in TPrintProgressState;
// this class only shows them.
//
// Created once with the program's other shared windows and registered as
// the engines' progress display (SetProgramReportServices).  For each run
// the master sets page 1 and the reporter, and hides it at the end.
#pragma once

#include <QDialog>
#include <memory>

#include "reporting/print_progress.h"
#include "reporting/print_progress_state.h"

namespace Ui {
class TfrmPrinting;
}

class TfrmPrinting : public QDialog, public IPrintProgress
{
    Q_OBJECT

public:
    explicit TfrmPrinting(QWidget* parent = nullptr);
    ~TfrmPrinting() override;

    int PageNumber() const { return m_state.PageNumber(); }
    // Shows "Printing page n..." and lets pending events through, so that
    // a click on Cancel reaches the reporter while the report runs.
    void SetPageNumber(int PageNumber) override;
    void ShowProgress() override;
    TVmCustomReporter* Reporter() const override { return m_state.Reporter(); }
    void SetReporter(TVmCustomReporter* Reporter) override { m_state.SetReporter(Reporter); }
    void HideProgress() override { hide(); }
    const TPrintProgressState& State() const { return m_state; }

private Q_SLOTS:
    void btnCancelClick();

private:
    std::unique_ptr<Ui::TfrmPrinting> ui;
    TPrintProgressState m_state;
};
